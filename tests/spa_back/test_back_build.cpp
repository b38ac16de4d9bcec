// The back spa as built: what waits where, in which layer, and how it starts; the probes' places;
// the touch correction and the back key of its scene skeleton.
#include <set>
#include <utility>

#include "app/game_state.h"
#include "back_fixture.h"
#include "engine/audio.h"
#include "screens/settings_panel.h"
#include "spa_back/back_probe_places.h"

namespace {

TEST_F(BackSpaTest, OnlyThePourIsOpenWhenBuilt) {
  backspa_playarea* s = open();
  EXPECT_EQ(s->bottle_state, 1);
  for (int v :
       {s->purple_state, s->shower_state, s->rub_state, s->orange_state, s->orange_shower_state,
        s->ice_state, s->tattoo_state, s->bottle_hold, s->purple_hold, s->shower_hold, s->rub_hold,
        s->orange_hold, s->orange_shower_hold, s->ice_hold}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_FLOAT_EQ(s->touch_delay, 1.0f);
  EXPECT_FALSE(s->is_creamSound || s->is_showerSound);
  EXPECT_EQ(s->particle_x, 0.0f);
  EXPECT_EQ(s->probes.size(), 88);
  EXPECT_EQ(s->probes.Dummy_bubble_count, 0);
  for (int i = 1; i <= 88; ++i) {
    EXPECT_TRUE(s->probes.is_dummyBubble[i]);
    EXPECT_FALSE(s->probes.image_dummyBubble[i]->isVisible());
    EXPECT_EQ(s->probes.image_dummyBubble[i]->getLocalZOrder(), 10);
  }
}

// Only the painting hand, the brush and the probes draw above the cover and the settings panel;
// every other tool, the held showers too, lies under both.
TEST_F(BackSpaTest, LayersAndStartingLooks) {
  backspa_playarea* s = open();
  const std::vector<std::pair<eng::Node*, int>> layers = {{s->image_bg, 0},
                                                          {s->image_char, 0},
                                                          {s->cover.render_texture, 3},
                                                          {s->cover.image_eraser, -1},
                                                          {s->image_hand, 10},
                                                          {s->image_orangeBrush, 10},
                                                          {s->image_shower, 1},
                                                          {s->image_orangeShower, 1},
                                                          {s->image_rubTool, 1},
                                                          {s->image_ice[1], 1},
                                                          {Setting_Playareabackspa, 5}};
  for (const auto& [node, z] : layers) {
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getLocalZOrder(), z) << node->getName();
  }
  EXPECT_EQ(Setting_Playareabackspa->getPosition(), eng::Vec2(0, 0));
  EXPECT_TRUE(s->image_standRight1->isFlippedX() && s->image_standRight2->isFlippedX());
  EXPECT_EQ(s->image_shower->getAnchorPoint(), eng::Vec2(1, 1));

  for (eng::Node* hidden : {(eng::Node*)s->image_purpleMask, (eng::Node*)s->image_orangeMask,
                            (eng::Node*)s->image_pourTarget, (eng::Node*)s->image_rubArea,
                            (eng::Node*)s->image_handProbe, (eng::Node*)s->image_showerProbe}) {
    EXPECT_FALSE(hidden->isVisible()) << hidden->getName();
  }
  std::vector<eng::Node*> at_zero = {s->image_tattoo, s->image_tattooPanel};
  for (int k = 1; k <= 5; ++k) at_zero.push_back(s->image_waterDrop[k]);
  for (int k = 1; k <= 6; ++k) at_zero.push_back(s->image_iceRing[k]);
  for (int k = 1; k <= 5; ++k) at_zero.push_back(s->image_tattooChoice[k]);
  for (eng::Node* n : at_zero) EXPECT_EQ(n->getScale(), 0.0f) << n->getName();

  EXPECT_EQ(s->image_rubEffect->getOpacity(), 0);
  EXPECT_EQ(s->image_purpleDrop1->getOpacity(), 250);
  EXPECT_EQ(s->image_ice[1]->getOpacity(), 255);
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(s->image_ice[k]->getOpacity(), 200);
  EXPECT_EQ(s->image_iceBowlIce->getOpacity(), 255);
  // Parked tools stay off the screen.
  for (eng::Node* n : {(eng::Node*)s->image_hand, (eng::Node*)s->image_rubTool,
                       (eng::Node*)s->image_ice[1], (eng::Node*)s->image_shower,
                       (eng::Node*)s->image_orangeShower, (eng::Node*)s->image_purpleDrop1}) {
    const eng::Rect box = n->getBoundingBox();
    EXPECT_FALSE(box.intersectsRect({0, 0, 768, 1024})) << n->getName();
  }
}

// On a window twice as wide every node stands twice as far right and is stretched to match, but
// the cover and its eraser, which are placed in window units, and the settings panel.
TEST_F(BackSpaTest, AWideWindowStretchesEveryPlaceButTheCover) {
  struct Look {
    eng::Vec2 at, scale;
  };
  auto looks = [](backspa_playarea* s) {
    std::vector<Look> out;
    for (const eng::Node* n : s->getChildren()) {
      out.push_back({n->getPosition(), {n->getScaleX(), n->getScaleY()}});
    }
    return out;
  };
  const std::vector<Look> narrow = looks(open());
  sm().reset();
  sm().setWinSizeOverride({1536, 1024});
  backspa_playarea* s = open();
  const std::vector<Look> wide = looks(s);
  ASSERT_EQ(wide.size(), narrow.size());
  for (size_t i = 0; i < wide.size(); ++i) {
    const eng::Node* n = s->getChildren()[i];
    SCOPED_TRACE(n->getName());
    if (n == s->cover.render_texture || n == s->cover.image_eraser) {
      EXPECT_EQ(wide[i].at, narrow[i].at);
      EXPECT_EQ(wide[i].scale, narrow[i].scale);
      continue;
    }
    if (n == Setting_Playareabackspa) continue;
    EXPECT_FLOAT_EQ(wide[i].at.x, 2 * narrow[i].at.x);
    EXPECT_FLOAT_EQ(wide[i].at.y, narrow[i].at.y);
    EXPECT_FLOAT_EQ(wide[i].scale.x, 2 * narrow[i].scale.x);
    EXPECT_FLOAT_EQ(wide[i].scale.y, narrow[i].scale.y);
  }
}

// Each band runs from its first centre to its last, rising to the lower right in steps of 3-27
// right and 7-25 down, all within the back.
TEST(BackProbePlaces, EightyEightUniquePlacesInTheirBands) {
  const std::vector<eng::Vec2>& places = back_spa::back_probe_places();
  ASSERT_EQ(places.size(), 88u);
  std::set<std::pair<float, float>> unique;
  for (const eng::Vec2& p : places) {
    unique.insert({p.x, p.y});
    EXPECT_GE(p.x, 296.144592f);
    EXPECT_LE(p.x, 528.761780f);
    EXPECT_GE(p.y, 214.489609f);
    EXPECT_LE(p.y, 504.013153f);
  }
  EXPECT_EQ(unique.size(), 88u);
  const int band_ends[] = {8, 17, 25, 33, 40, 47, 54, 61, 67, 74, 80, 85, 88};
  EXPECT_EQ(places[0], eng::Vec2(418.942535f, 504.013153f));
  EXPECT_EQ(places[7], eng::Vec2(528.761780f, 405.175812f));
  EXPECT_EQ(places[85], eng::Vec2(296.144592f, 257.418976f));
  EXPECT_EQ(places[87], eng::Vec2(326.095276f, 227.468262f));
  int first = 1;
  for (int last : band_ends) {
    for (int i = first + 1; i <= last; ++i) {
      const eng::Vec2 d = places[i - 1] - places[i - 2];
      EXPECT_TRUE(d.x >= 3 && d.x <= 27 && -d.y >= 7 && -d.y <= 25) << "probe " << i;
    }
    first = last + 1;
  }
}

// Once the host has reported a layout scale, every touch down is tested 40 lower, the top edge
// too; moves are used as they come.
TEST_F(BackSpaTest, TouchDownsAreLoweredOnlyWhileTheLayoutScaleIsInForce) {
  for (const float squeeze : {1.0f, 0.9f}) {
    SCOPED_TRACE(squeeze);
    sm().reset();
    eng::Trace::get().clear();
    scale_view = squeeze;
    backspa_playarea* s = open();
    // The bottle's box reaches y 965.4; a touch at 1000 lands in it only when lowered to 960.
    down({55, 1000});
    EXPECT_EQ(s->bottle_hold, squeeze == 1.0f ? 0 : 1);
    move({200, 1024});
    if (squeeze != 1.0f) {
      EXPECT_EQ(s->image_purpleBottle->getPosition(), eng::Vec2(200, 1024));
    }
    up({200, 1024});
  }
}

TEST_F(BackSpaTest, BackKeyWorksAfterTheFirstSecondAndLeadsToTheChooser) {
  open();
  platform().injectKey(eng::KeyCode::Back, false);
  step();
  EXPECT_EQ(count("log", "You pressed back button"), 0);
  wait(1.0);
  platform().injectKey(eng::KeyCode::Back, false);
  step();
  EXPECT_EQ(count("log", "You pressed back button"), 1);
  Is_keyBackClicked = true;
  step(2);
  EXPECT_EQ(running()->getName(), "level_screen");
}

// A second visit starts over; only the panel global moves on to the new panel.
TEST_F(BackSpaTest, ASecondVisitStartsAgainFromThePour) {
  backspa_playarea* first = open();
  pour(first);
  ASSERT_EQ(first->purple_state, 1);
  sm().replaceScene(backspa_playarea::createScene());
  step(2);
  auto* second = static_cast<backspa_playarea*>(running());
  EXPECT_EQ(second->bottle_state, 1);
  EXPECT_EQ(second->purple_state, 0);
  EXPECT_EQ(second->image_hand->getPosition(), eng::Vec2(-430, 350));
  EXPECT_EQ(Setting_Playareabackspa->getParent(), second);
}

}  // namespace
