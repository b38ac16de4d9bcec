// The tool buttons: what each tag does, the dimmed and live looks, and the tool slides.
#include "engine/layer.h"
#include "engine/menu.h"
#include "spa_common/tool_buttons.h"
#include "spa_hand_leg/spa_fixture.h"

namespace {

using Screen = Hand_Spa_Playarea;

struct TagCase {
  int tag;
  int tool_state;                // expected after the tap
  eng::Sprite* Screen::*single;  // the tool that flies in (null: none or a painting hand)
  int hand;                      // painting hand k that flies in, and is_maskOn[k] set
  eng::Vec2 place;               // where the tool is after 1 s
  std::vector<int> stopped;      // buttons whose pulse stops
};

const eng::Vec2 kToolPlace{615.618774f, 875.401978f};

TEST_F(SpaTest, EveryTagSetsItsToolAndFliesItIn) {
  const std::vector<TagCase> cases = {
      {0, 1, nullptr, 0, {}, {}},
      {1, 1, &Screen::image_soap, 0, kToolPlace, {1, 2}},
      {2, 1, &Screen::image_soap, 0, kToolPlace, {1, 2}},
      {3, 2, &Screen::image_shower, 0, kToolPlace, {3}},
      {4, 3, &Screen::image_towel, 0, kToolPlace, {4}},
      {5, 4, &Screen::image_razor, 0, kToolPlace, {5}},
      {6, 5, nullptr, 1, {250, 300}, {6}},
      {7, 6, nullptr, 2, {250, 300}, {7}},
      {8, 7, nullptr, 3, {250, 300}, {8}},
      {9, 8, nullptr, 4, {250, 300}, {9}},
      {10, 1, nullptr, 0, {}, {}},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE("tag " + std::to_string(c.tag));
    sm().reset();
    eng::Trace::get().clear();
    Screen* s = open<Screen>();
    const eng::Vec2 shower_before = s->image_shower->getPosition();
    eng::ImageItem* sender = c.tag >= 1 && c.tag <= 9 ? s->tools.tool_item[c.tag] : nullptr;
    eng::ImageItem* stray = eng::ImageItem::create("", "", {});
    stray->setTag(c.tag);
    s->Tool_clicked(sender ? sender : stray);

    EXPECT_EQ(countPrefix("audio", "effect play Tap.mp3 once"), 1);
    EXPECT_EQ(s->tool_state, c.tool_state);
    for (int k : c.stopped) {
      EXPECT_EQ(s->tools.tool_item[k]->getNumberOfRunningActions(), 0u) << "button " << k;
      EXPECT_EQ(s->tools.tool_item[k]->getScale(), 1.0f) << "button " << k;
    }
    if (c.stopped.empty()) {
      EXPECT_EQ(s->tools.tool_item[1]->getNumberOfRunningActions(), 1u);
    }
    if (c.tag == 3) {
      // Placed from where the shower was when tapped, not where it flies to.
      EXPECT_EQ(s->image_showerProbe->getPosition(), shower_before + eng::Vec2(-100, -150));
    }
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(s->is_maskOn[k], k == c.hand) << "cream " << k;
    // No look changes: the buttons that were dimmed stay dimmed.
    EXPECT_EQ(s->tools.tool_item[3]->getOpacity(), 150);

    wait(1.0);
    eng::Sprite* flown = c.single ? s->*c.single : c.hand ? s->image_hand[c.hand] : nullptr;
    if (flown) {
      EXPECT_EQ(flown->getPosition(), c.place);
    }
    if (c.tool_state == 1 && !c.single) {
      EXPECT_EQ(s->image_soap->getPositionX(), 3280.092041f);
    }
  }
}

// Only the live buttons take a touch; a touch on a dimmed one reaches the screen, which in the
// soap step takes the soap and captures the cover there.
TEST_F(SpaTest, DimmedButtonsLetTheTouchThroughLiveOnesKeepIt) {
  Screen* s = open<Screen>();
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(s->tools.tool_item[k]->getOpacity(), k <= 2 ? 255 : 150) << k;
    EXPECT_EQ(s->tools.tool_menu[k]->isEnabled(), k <= 2) << k;
  }
  // A live button pulses between its size and a tenth larger, a second each way.
  float most = 0, least = 10;
  for (int f = 0; f < 120; ++f) {
    step();
    most = std::max(most, s->tools.tool_item[1]->getScale());
    least = std::min(least, s->tools.tool_item[1]->getScale());
  }
  EXPECT_NEAR(most, 1.1f, 0.005f);
  EXPECT_NEAR(least, 1.0f, 0.005f);

  const eng::Vec2 button3 = s->tools.tool_menu[3]->getPosition();
  tap(button3);
  EXPECT_EQ(countPrefix("audio", "effect play Tap.mp3"), 0);
  EXPECT_EQ(s->image_soap->getOpacity(), 250);
  EXPECT_EQ(s->image_soap->getPosition(), button3);
  EXPECT_EQ(count("target", "begin clear"), 1);

  // Dimmed while pulsing: the pulse goes on at 150 and the button takes no tap.
  s->Tool_Desable(1.0f);
  wait(0.5);
  EXPECT_EQ(s->tools.tool_item[1]->getOpacity(), 150);
  EXPECT_GT(s->tools.tool_item[1]->getScale(), 1.0f);
  tap(s->tools.tool_menu[1]->getPosition());
  EXPECT_EQ(countPrefix("audio", "effect play Tap.mp3"), 0);

  s->enable_tool(4);
  tap(s->tools.tool_menu[4]->getPosition());
  EXPECT_EQ(countPrefix("audio", "effect play Tap.mp3"), 1);
  EXPECT_EQ(s->tool_state, 3);
}

// The slides with layout factors other than 1: in to the place times the factors, out to an
// unscaled x of 1024 after half a second.
TEST_F(SpaTest, ToolSlidesEndExactlyOnTheirPlaces) {
  sm().setWinSizeOverride({1536, 1024});
  eng::Scene* scene = eng::Scene::create();
  eng::Layer* layer = eng::Layer::create();
  scene->addChild(layer);
  eng::Sprite* in = eng::Sprite::create("face_spa_soap.png");
  eng::Sprite* out = eng::Sprite::create("face_spa_soap.png");
  ASSERT_TRUE(in && out);
  in->setPosition(3000, 330);
  out->setPosition(200, 300);
  layer->addChild(in);
  layer->addChild(out);
  sm().runWithScene(scene);

  spa::slide_tool_in(in, {100, 200});
  spa::slide_tool_out(out, 300);
  // The tool flying in springs past its place before it settles; the one leaving first draws
  // back from where it goes.
  float in_least = 1e9f, out_least = 1e9f;
  for (int f = 0; f < 29; ++f) {
    step();
    in_least = std::min(in_least, in->getPositionX());
  }
  EXPECT_EQ(out->getPosition(), eng::Vec2(200, 300));
  for (int f = 0; f < 31; ++f) {
    step();
    in_least = std::min(in_least, in->getPositionX());
    out_least = std::min(out_least, out->getPositionX());
  }
  EXPECT_EQ(in->getPosition(), eng::Vec2(200, 200));
  EXPECT_LT(in_least, 200 - 20);
  for (int f = 0; f < 60; ++f) {
    step();
    out_least = std::min(out_least, out->getPositionX());
  }
  EXPECT_EQ(out->getPosition(), eng::Vec2(1024, 300));
  EXPECT_LT(out_least, 200 - 20);
}

}  // namespace
