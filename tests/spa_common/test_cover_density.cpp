// The cover at the window's pixel density. Right after the first touch of a painting step the
// limb looks as it did, hair by hair, whatever the window's size, and the first stroke reveals
// the foam where the finger went in design units. Built once per window size
// (COVER_WINDOW_W x COVER_WINDOW_H): a test program opens one window.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "spa_hand_leg/hand_spa_playarea.h"
#include "spa_hand_leg/leg_spa_playarea.h"
#include "support/platform_test.h"

namespace {

const bool kPlatform = registerHeadlessPlatform("cover_density_" + std::to_string(COVER_WINDOW_W),
                                                COVER_WINDOW_W, COVER_WINDOW_H);

template <class S>
class CoverDensityTest : public PlatformTest {};

// Test names carry the window size, so the programs' tests stay apart in one listing.
struct ScreenAndWindow {
  template <class S>
  static std::string GetName(int) {
    const std::string window =
        std::to_string(COVER_WINDOW_W) + "x" + std::to_string(COVER_WINDOW_H);
    return (std::is_same_v<S, Hand_Spa_Playarea> ? "hand_" : "leg_") + window;
  }
};
using Screens = testing::Types<Hand_Spa_Playarea, Leg_Spa_Playarea>;
TYPED_TEST_SUITE(CoverDensityTest, Screens, ScreenAndWindow);

int difference(eng::Colour4B a, eng::Colour4B b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TYPED_TEST(CoverDensityTest, CaptureLeavesTheLimbAsItWasAndStrokesStayInDesignUnits) {
  TypeParam* s = this->template open<TypeParam>();
  this->wait(1.0);
  const eng::Rect limb = s->image_char->getBoundingBox();
  const eng::Vec2 finger{limb.getMidX() - 50, limb.getMidY() - 25};
  // The soap follows the finger; put it there first, so that only the cover could change.
  s->image_soap->setPosition(finger);
  const Pixels before = this->shown();
  ASSERT_EQ(before.width(), COVER_WINDOW_W);

  this->down(finger);
  ASSERT_EQ(this->count("target", "begin clear"), 1);
  const Pixels captured = this->shown();
  const double changed = captured.changedShare(before, limb, 16);
  EXPECT_LE(changed, 0.001) << "share of the limb's pixels changed by the capture: " << changed;

  // The stamps run 50 units above the finger, the brush at five times its size; 90 units below
  // the track nothing changes.
  this->move(finger + eng::Vec2(100, 0));
  const Pixels rubbed = this->shown();
  EXPECT_GT(
      difference(captured.at(finger + eng::Vec2(50, 50)), rubbed.at(finger + eng::Vec2(50, 50))),
      20);
  EXPECT_LE(
      difference(captured.at(finger + eng::Vec2(50, -40)), rubbed.at(finger + eng::Vec2(50, -40))),
      2);
  this->up(finger + eng::Vec2(100, 0));
}

}  // namespace
