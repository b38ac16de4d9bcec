// Set-up of the back-spa tests: the headless platform opened once per test program (real
// renderer, dummy audio), and per test a fresh game state, trace, host and back-spa screen, with
// touches fed through the platform's injection and frames stepped on the manual clock.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/host_channel.h"
#include "engine/platform.h"
#include "engine/scene_manager.h"
#include "engine/trace.h"
#include "spa_back/backspa_playarea.h"

class BackSpaTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static eng::Platform& platform() { return eng::Platform::get(); }
  static eng::SceneManager& sm() { return eng::SceneManager::get(); }

  // Runs a fresh back spa and lets its first frame pass.
  backspa_playarea* open();
  // The running scene's screen layer.
  static eng::Node* running();

  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) platform().step();
  }
  static void wait(double seconds) { step(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }

  static void down(eng::Vec2 p, int id = 0) { touch(eng::TouchPhase::Began, p, id); }
  static void move(eng::Vec2 p, int id = 0) { touch(eng::TouchPhase::Moved, p, id); }
  static void up(eng::Vec2 p, int id = 0) { touch(eng::TouchPhase::Ended, p, id); }
  // Each event is delivered at the start of the next frame, which is then run.
  static void touch(eng::TouchPhase phase, eng::Vec2 p, int id) {
    platform().injectTouch(phase, p, id);
    step();
  }
  static void tap(eng::Vec2 p) {
    down(p);
    up(p);
  }
  // `n` moves on one spot: the finger goes back and forth between `finger` and 10 to its right.
  static void wiggle(eng::Vec2 finger, int n);
  // `moves` moves evenly from `from` to `to`, one a frame, the finger already down.
  static void moves(eng::Vec2 from, eng::Vec2 to, int moves, int id = 0);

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

  static std::vector<std::string> lines(const std::string& channel) {
    return eng::Trace::get().lines(channel);
  }
  static int count(const std::string& channel, const std::string& text) {
    const std::vector<std::string> l = lines(channel);
    return static_cast<int>(std::count(l.begin(), l.end(), text));
  }
  static int countPrefix(const std::string& channel, const std::string& prefix) {
    int n = 0;
    for (const std::string& l : lines(channel)) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  // Effects of this file started (once or looped).
  static int played(const std::string& file) {
    return countPrefix("audio", "effect play " + file + " ");
  }
  // The id of the last effect of this file started (0: none).
  static unsigned lastEffectId(const std::string& file);

  eng::ScriptHost* host_ = nullptr;
};
