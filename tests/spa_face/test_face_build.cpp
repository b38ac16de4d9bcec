// The face spa as built: what stands where, what is live, and the skeleton's face-spa variant
// (keys from the first frame, touch-down correction, no layout members).
#include <set>

#include "app/game_state.h"
#include "engine/host_channel.h"
#include "engine/texture.h"
#include "face_fixture.h"
#include "screens/settings_panel.h"

namespace {

bool live(const Face* s, int k) {
  return s->tools.tool_menu[k]->isEnabled() && s->tools.tool_item[k]->getOpacity() == 255;
}

TEST_F(FaceTest, BuildLeavesOnlyTheSoapButtonsLive) {
  Face* s = open();
  EXPECT_EQ(s->tool_state, Face::kNoTool);
  EXPECT_EQ(s->log_index, 1);

  ASSERT_EQ(s->probes.size(), 100);
  for (int i = 1; i <= 100; ++i) {
    EXPECT_FALSE(s->probes.image_dummyBubble[i]->isVisible()) << i;
    EXPECT_TRUE(s->probes.is_dummyBubble[i]) << i;
  }
  for (int k = 1; k <= face_spa::kDrops; ++k) {
    EXPECT_EQ(s->image_waterDrop[k]->getPosition(), s->waterDrop_pos[k]) << k;
    EXPECT_EQ(s->image_waterDrop[k]->getOpacity(), 0) << k;
    EXPECT_TRUE(s->image_waterDrop[k]->isVisible()) << k;
  }
  EXPECT_EQ(s->waterDrop_pos[25], eng::Vec2(489.825836f, 568.906372f));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(s->is_leftEyebrow[i] && s->is_rightEyebrow[i] && s->is_pimple[i]) << i;
    EXPECT_TRUE(s->image_leftEyebrow[i]->isVisible() && s->image_pimple[i]->isVisible()) << i;
  }
  EXPECT_TRUE(s->is_orangeLeft && s->is_orangeRight);
  EXPECT_FALSE(s->image_orangeLeft->isVisible() || s->image_orangeRight->isVisible());
  EXPECT_TRUE(s->image_dirtyMask->isVisible());
  for (const eng::Sprite* hidden :
       {s->image_soapMask, s->image_pinkCreamMask, s->image_blueCreamMask, s->image_toolProbe}) {
    EXPECT_FALSE(hidden->isVisible()) << hidden->getName();
  }
  for (const eng::Sprite* tool :
       {s->image_soap, s->image_shower, s->image_towel, s->image_eyebrowRemover,
        s->image_pimpleRemover, s->image_pinkBrush, s->image_blueBrush, s->image_orangeTool}) {
    EXPECT_EQ(tool->getPosition(), eng::Vec2(3819.004883f, 586.87677f)) << tool->getName();
  }
  EXPECT_EQ(s->cover.image_eraser->getPosition(), eng::Vec2(12000, 12000));
  EXPECT_EQ(s->cover.image_eraser->getScale(), 5.0f);

  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(live(s, k), k <= 2) << k;
    EXPECT_EQ(s->tools.tool_item[k]->getNumberOfRunningActions(), k <= 2 ? 1u : 0u) << k;
  }
  // The settings panel lies between the face and the tools.
  EXPECT_EQ(Setting_Playareaspa->getLocalZOrder(), 5);
  EXPECT_EQ(s->image_soap->getLocalZOrder(), 10);

  EXPECT_EQ(countPrefix("audio", "effect play"), 0);
  EXPECT_EQ(count("host", "call isDataConnection ()V found"), 1);
  EXPECT_EQ(count("log", " Internet check"), 1);
}

// Before a tool is chosen a drag over the face changes nothing.
TEST_F(FaceTest, NothingHappensBeforeAToolIsChosen) {
  Face* s = open();
  drag({240, 400}, {500, 550}, 20);
  EXPECT_EQ(s->probes.Dummy_bubble_count, 0);
  EXPECT_EQ(countPrefix("audio", "effect play"), 0);
  EXPECT_EQ(countPrefix("target", "begin"), 0);
  EXPECT_EQ(s->image_dirtyMask->getOpacity(), 255);
}

TEST_F(FaceTest, BackKeyWorksFromTheFirstFrame) {
  open();
  backKey();
  EXPECT_EQ(count("log", "You pressed back button"), 1);
  EXPECT_EQ(count("host", "call keybackNativeAdDialog ()V found"), 1);
}

// The touch-down point is lowered by 40 once the host has reported a layout scale, on the
// first frames already; moves never are.
TEST_F(FaceTest, TouchDownIsCorrectedWhileTheLayoutScaleHolds) {
  struct Case {
    float scale;
    float y;
    float soap_y;
  };
  for (const Case& c : {Case{1.0f, 1024, 1024}, Case{1.0f, 0, 0}, Case{0.9f, 1024, 984},
                        Case{0.9f, 500, 460}, Case{0.9f, 0, -40}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " y " << c.y);
    sm().reset();
    scale_view = c.scale;
    Face* s = open();
    wait(0.5);
    EXPECT_FLOAT_EQ(s->getScaleY(), c.scale);
    s->Tool_clicked(s->tools.tool_item[1]);
    down({400, c.y});
    EXPECT_EQ(s->image_soap->getPosition(), eng::Vec2(400, c.soap_y));
    move({401, c.y});
    EXPECT_EQ(s->image_soap->getPosition(), eng::Vec2(401, c.y));
    EXPECT_EQ(s->image_toolProbe->getPosition(), eng::Vec2(401, c.y));
    up({401, c.y});
  }
}

// A dimmed button lets the touch through to the screen, whose touch end counts it.
TEST_F(FaceTest, DimmedButtonsPassTheTouchToTheScreen) {
  Face* s = open();
  tapButton(3);
  EXPECT_EQ(plays("Tap.mp3"), 0);
  EXPECT_EQ(s->log_index, 2);
  tapButton(1);
  EXPECT_EQ(plays("Tap.mp3"), 1);
  EXPECT_EQ(s->log_index, 2);
  EXPECT_EQ(s->tool_state, Face::kSoap);
  // The touch end prints where the touch ended, numbered from 1 up.
  tap({300, 300});
  EXPECT_EQ(
      count("log", "image_dummyBubble[2]->setPosition(Vec2(POSX*300.000000,POSY*300.000000));"), 1);
  EXPECT_EQ(s->log_index, 3);
  // A tag outside the buttons only plays the sound.
  eng::ImageItem* stray =
      eng::ImageItem::create("face_spa_panel_item_1.png", "face_spa_panel_item_1.png", nullptr);
  stray->setTag(11);
  s->Tool_clicked(stray);
  EXPECT_EQ(plays("Tap.mp3"), 2);
  EXPECT_EQ(s->tool_state, Face::kSoap);
}

// Eyes open for 3.0 s, closed for 0.2 s, from the first frame on.
TEST_F(FaceTest, EyesBlinkForAFifthOfASecondEveryThreePointTwo) {
  // Open before the first frame is drawn, then closed from 3.0 s after the screen entered.
  sm().runWithScene(Face::createScene());
  Face* s = static_cast<Face*>(sm().getRunningScene()->getChildren().front());
  EXPECT_EQ(s->image_eyes->getTexture()->getName(), "face_spa_char_Open_eyes.png");
  int frames = 0;
  for (const auto& [at, image] :
       std::vector<std::pair<int, const char*>>{{0, "face_spa_char_Open_eyes.png"},
                                                {179, "face_spa_char_Open_eyes.png"},
                                                {180, "face_spa_char_close_eyes.png"},
                                                {191, "face_spa_char_close_eyes.png"},
                                                {192, "face_spa_char_Open_eyes.png"},
                                                {378, "face_spa_char_close_eyes.png"}}) {
    step(at - frames);
    frames = at;
    EXPECT_EQ(s->image_eyes->getTexture()->getName(), image) << at / 60.0 << " s";
  }
}

TEST(FaceProbePlaces, UniqueInBoundsWithTheirLandmarks) {
  const std::vector<eng::Vec2>& places = face_spa::probe_places();
  ASSERT_EQ(places.size(), 100u);
  const std::vector<std::pair<int, eng::Vec2>> landmarks = {
      {1, {480.840607f, 565.911255f}},  {2, {460.873535f, 585.878479f}},
      {7, {344.065735f, 614.83075f}},   {11, {266.193878f, 562.916199f}},
      {21, {490.824219f, 536.958923f}}, {45, {382.003296f, 349.267822f}},
      {69, {252.216888f, 519.986877f}}, {71, {311.119934f, 554.929321f}},
      {100, {370.02301f, 427.139679f}}};
  for (const auto& [i, at] : landmarks) EXPECT_EQ(places[i - 1], at) << i;
  // Every other place lies strictly inside the extremes that probes 69, 21, 45 and 7 mark.
  std::set<std::pair<float, float>> seen;
  for (int i = 1; i <= 100; ++i) {
    const eng::Vec2 p = places[i - 1];
    EXPECT_TRUE(seen.insert({p.x, p.y}).second) << i;
    EXPECT_TRUE(i == 69 || p.x > places[68].x) << i;
    EXPECT_TRUE(i == 21 || p.x < places[20].x) << i;
    EXPECT_TRUE(i == 45 || p.y > places[44].y) << i;
    EXPECT_TRUE(i == 7 || p.y < places[6].y) << i;
  }
}

}  // namespace
