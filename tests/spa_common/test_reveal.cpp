// Rub-to-reveal: the brush stroke, the capture and the probe pass, on the hand spa.
#include "app/game_state.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "spa_common/probe_field.h"
#include "spa_hand_leg/spa_fixture.h"

namespace {

// The headless platform of this test program.
const bool kPlatform = registerHeadlessPlatform("spa_common");

using Hand = Hand_Spa_Playarea;

std::vector<std::string> stamps() {
  std::vector<std::string> out;
  for (const std::string& l : eng::Trace::get().lines("target")) {
    if (l.rfind("visit image_eraser", 0) == 0) out.push_back(l);
  }
  return out;
}

// A move of length d stamps ceil(d) times, one unit apart, from the current point back towards
// the previous one (the down point for the first move), 50 units above the finger.
TEST_F(SpaTest, StrokeStampsOncePerUnitAboveTheFinger) {
  Hand* s = open<Hand>();
  const eng::Vec2 from{200, 300};
  for (const auto& [d, expected] :
       std::vector<std::pair<float, int>>{{0.0f, 0}, {2.0f, 2}, {2.3f, 3}, {10.0f, 10}}) {
    SCOPED_TRACE("d = " + std::to_string(d));
    down(from);
    eng::Trace::get().clear();
    const eng::Vec2 to{from.x + d, from.y};
    move(to);
    std::vector<std::string> want;
    for (int i = 0; i < expected; ++i) {
      const float t = static_cast<float>(i) / d;
      want.push_back(eng::formatString("visit image_eraser %g %g",
                                       static_cast<double>(to.x + (from.x - to.x) * t),
                                       static_cast<double>(to.y + (from.y - to.y) * t + 50)));
    }
    EXPECT_EQ(stamps(), want);
    EXPECT_EQ(s->cover.image_eraser->getScale(), expected ? 5.0f : 1.0f);
    up(to);
  }
}

// The capture must leave the arm as it was, also while the host's layout scale squeezes the
// layer; the first stroke then shows the foam in a track above the finger.
TEST_F(SpaTest, CaptureLeavesTheScreenUnchangedAndStrokesRevealTheFoam) {
  for (float squeeze : {1.0f, 0.9f}) {
    SCOPED_TRACE("scale_view " + std::to_string(squeeze));
    sm().reset();
    eng::Trace::get().clear();
    scale_view = squeeze;
    Hand* s = open<Hand>();
    wait(1.0);
    ASSERT_FLOAT_EQ(s->getScaleY(), squeeze);
    // A half-washed overlay must enter the snapshot as it looks now, not at full strength.
    s->image_dirtyMask->setOpacity(120);
    const eng::Vec2 finger{150, 300};
    s->image_soap->setPosition(finger);
    const Pixels before = shown();
    ASSERT_EQ(before.width(), 768);
    // The look a finished rub leaves: the foam shown, nothing over it.
    s->image_soapMask->setVisible(true);
    const Pixels foam = shown();
    s->image_soapMask->setVisible(false);

    down(finger);
    ASSERT_EQ(count("target", "begin clear"), 1);
    ASSERT_TRUE(s->image_soapMask->isVisible());
    const Pixels captured = shown();
    // Layer point -> screen point: the layer keeps its top edge when squeezed.
    auto on_screen = [squeeze](eng::Vec2 p) {
      return eng::Vec2(p.x, 1024 - (1024 - p.y) * squeeze);
    };
    // The arm and all that lies on it; the soap buttons elsewhere pulse from frame to frame.
    const eng::Rect arm = s->image_char->getBoundingBox();
    const eng::Vec2 lo = on_screen(arm.origin), hi = on_screen({arm.getMaxX(), arm.getMaxY()});
    const eng::Rect area(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    if (squeeze == 1.0f) {
      // Only rounding: no pixel of the arm moves by more than a few levels.
      EXPECT_EQ(captured.changedShare(before, area, 8), 0.0);
    } else {
      // The cover is resampled by the squeeze, which softens thin edges (hairs, labels); a cover
      // out of line with the arm would change a large part of it.
      EXPECT_LT(captured.changedShare(before, area, 16), 0.03);
    }

    move({250, 300});
    const Pixels rubbed = shown();
    const eng::Rect track = square(on_screen({200, 350}), 8);
    ASSERT_GT(foam.changedShare(before, track, 20), 0.9);
    EXPECT_LE(rubbed.changedShare(foam, track, 8), 0.1);
    EXPECT_EQ(rubbed.changedShare(captured, square(on_screen({200, 260}), 8), 2), 0.0);
    up({250, 300});
  }
}

// What a rub shows: the foam wherever the track has passed, the look taken at the first touch
// everywhere else, over the arm and over the background alike, and a later touch of the same
// step takes no new snapshot. A brush that painted instead of thinning the cover would leave a
// white track; a second snapshot would show the whole foam at once.
TEST_F(SpaTest, RubShowsTheFoamAlongItsTrackOnly) {
  Hand* s = open<Hand>();
  wait(1.0);
  // The tool is hidden so that the screen under it can be seen.
  s->image_soap->setVisible(false);
  const Pixels before = shown();
  s->image_soapMask->setVisible(true);
  const Pixels foam = shown();
  s->image_soapMask->setVisible(false);

  // The track runs 50 units above the finger and is about 150 wide.
  drag({100, 300}, {300, 300}, 1);
  drag({160, 500}, {300, 500}, 1);
  const Pixels rubbed = shown();

  expectRubbed(
      {
          {"on the track", {200, 350}, true},
          {"50 above the track's middle", {150, 400}, true},
          {"under the finger", {250, 300}, true},
          {"100 below the track", {200, 250}, false},
          {"100 beyond the track's end", {400, 350}, false},
          {"85 before the track's start", {15, 350}, false},
      },
      rubbed, foam, before);
  // Over the background the cover holds nothing, so the track changes nothing there: where
  // the second stroke started (the brush's last stamp) and along it.
  for (const eng::Vec2 p : {eng::Vec2(165, 550), eng::Vec2(250, 560), eng::Vec2(250, 610)}) {
    SCOPED_TRACE(testing::Message() << "background " << p.x << "," << p.y);
    EXPECT_EQ(rubbed.changedShare(before, square(p, 8), 8), 0.0);
  }
}

TEST_F(SpaTest, ProbePassStopsAtTheThresholdAndRearms) {
  eng::Scene* scene = eng::Scene::create();
  eng::Layer* layer = eng::Layer::create();
  scene->addChild(layer);
  sm().runWithScene(scene);
  spa::ProbeField field{};
  field.build(layer, "fire.png", 1.0f, {{100, 100}, {104, 100}, {108, 100}, {112, 100}, {116, 100}},
              10, 3);
  ASSERT_EQ(field.size(), 5);
  int hits = 0;
  // Probes are 32 wide: probe 1 spans x 84..116, so a contact starting at 116 only touches it.
  EXPECT_TRUE(field.count_probes(eng::Rect(116, 90, 10, 10), [&] { ++hits; }));
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(field.Dummy_bubble_count, 3);
  EXPECT_EQ(field.is_dummyBubble, (std::vector<bool>{false, false, false, false, true, true}));
  EXPECT_EQ(count("log", "Dummy_bubble_count=3"), 1);

  // Covered probes never count again.
  field.threshold = 100;
  EXPECT_FALSE(field.count_probes(eng::Rect(116, 90, 10, 10), [&] { ++hits; }));
  EXPECT_EQ(field.Dummy_bubble_count, 5);
  EXPECT_FALSE(field.count_probes(eng::Rect(116, 90, 10, 10), [&] { ++hits; }));
  EXPECT_EQ(hits, 5);

  field.rearm_probes();
  EXPECT_EQ(field.Dummy_bubble_count, 0);
  EXPECT_EQ(field.is_dummyBubble, (std::vector<bool>{false, true, true, true, true, true}));
  EXPECT_FALSE(field.count_probes(eng::Rect(300, 300, 10, 10), {}));
}

}  // namespace
