// Set-up of the hand- and leg-spa tests and of the shared spa parts' tests on them: the shared
// platform fixture (each test program registers its platform), with a raster sweep of the finger
// and one set of tests for both twin screens.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "spa_hand_leg/hand_spa_playarea.h"
#include "spa_hand_leg/leg_spa_playarea.h"
#include "support/platform_test.h"

class SpaTest : public PlatformTest {
 protected:
  // The finger sweeps the rectangle [lo, hi] (finger positions, clamped to the window) in rows
  // `row` apart, one drag per row, stopping early once `done` holds.
  static void sweep(eng::Vec2 lo, eng::Vec2 hi, float row, const std::function<bool()>& done,
                    const std::function<void()>& after = {});
};

// Both twins through one set of tests: the screen class and its probe threshold.
template <class S>
struct Twin;
template <>
struct Twin<Hand_Spa_Playarea> {
  static constexpr int kProbes = 110;
  static constexpr int kThreshold = 100;
};
template <>
struct Twin<Leg_Spa_Playarea> {
  static constexpr int kProbes = 280;
  static constexpr int kThreshold = 275;
};
using Twins = testing::Types<Hand_Spa_Playarea, Leg_Spa_Playarea>;

// Finger rectangle that brings a contact at `offset` from the finger over every probe, with
// `reach` (half the contact plus half a probe) to spare.
template <class S>
std::pair<eng::Vec2, eng::Vec2> finger_area(S* s, eng::Vec2 offset, float reach) {
  eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (int i = 1; i <= s->probes.size(); ++i) {
    const eng::Vec2 p = s->probes.image_dummyBubble[i]->getPosition();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo - offset - eng::Vec2(reach, reach), hi - offset + eng::Vec2(reach, reach)};
}
