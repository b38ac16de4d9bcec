// Set-up of the back-spa tests: the shared platform fixture, with each step of the back spa done
// the way a player does it.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "spa_back/backspa_playarea.h"
#include "support/platform_test.h"

// Both coordinates of a position within `tolerance`.
inline void expect_near(eng::Vec2 got, eng::Vec2 want, float tolerance = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

class BackSpaTest : public PlatformTest {
 protected:
  // Runs a fresh back spa and lets its first frame pass.
  static backspa_playarea* open() { return PlatformTest::open<backspa_playarea>(); }

  // `n` moves on one spot: the finger goes back and forth between `finger` and 10 to its right.
  static void wiggle(eng::Vec2 finger, int n);
  // The steps before `s` done the way a player does them.
  void pour(backspa_playarea* s);
  // Takes the tool and sweeps its star over every probe until `state` is 2.
  void paint(backspa_playarea* s, eng::Sprite* tool, eng::Vec2 star_offset, const int& state);
  // Grabs the shower and washes over the back until `state` is 2.
  void shower(eng::Sprite* button, eng::Vec2 spray_offset, const int& state);
  void rub(backspa_playarea* s);
  // Step n (1 pour ... 6 orange shower, 7 ice) done the way a player does it; every step up to
  // and including the one named.
  void play_step(backspa_playarea* s, int n);
  void play_up_to(backspa_playarea* s, int last_step);
  // Takes the next piece from the bowl and lifts it at `at`.
  void drop_ice(backspa_playarea* s, eng::Vec2 at);

  // The finger, down at `from`, brings a star at `star_offset` from it over every probe: rows of
  // moves through the rectangle the probes span, until `done`. Returns where the finger is.
  static eng::Vec2 sweep_probes(backspa_playarea* s, eng::Vec2 from, eng::Vec2 star_offset,
                                const std::function<bool()>& done);
};
