// Set-up of the tests that play a screen on the real platform: the headless platform opened once
// per test program (real renderer, dummy audio, placeholder assets), and per test a fresh game
// state, trace, host and scene, with touches fed through the platform's injection and frames
// stepped on the manual clock.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/host_channel.h"
#include "engine/platform.h"
#include "engine/scene_manager.h"
#include "support/pixels.h"
#include "support/trace_queries.h"

// Opens the headless platform around the whole test program, with a fresh store `name`.store,
// in a window of `windowW` x `windowH` pixels (0: the design size); call once, from a static
// initialiser of the test program.
bool registerHeadlessPlatform(const std::string& name, int windowW = 0, int windowH = 0);

class PlatformTest : public testing::Test, public TraceQueries {
 protected:
  void SetUp() override;
  void TearDown() override;

  static eng::Platform& platform() { return eng::Platform::get(); }
  static eng::SceneManager& sm() { return eng::SceneManager::get(); }

  // Runs a fresh screen of class S and lets its first frame pass.
  template <class S>
  static S* open() {
    sm().runWithScene(S::createScene());
    step();
    return static_cast<S*>(running());
  }
  // The running scene's screen layer.
  static eng::Node* running();

  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) platform().step();
  }
  static void wait(double seconds) { step(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }

  // Each event is delivered at the start of the next frame, which is then run.
  static void touch(eng::TouchPhase phase, eng::Vec2 p, int id) {
    platform().injectTouch(phase, p, id);
    step();
  }
  static void down(eng::Vec2 p, int id = 0) { touch(eng::TouchPhase::Began, p, id); }
  static void move(eng::Vec2 p, int id = 0) { touch(eng::TouchPhase::Moved, p, id); }
  static void up(eng::Vec2 p, int id = 0) { touch(eng::TouchPhase::Ended, p, id); }
  static void tap(eng::Vec2 p) {
    down(p);
    up(p);
  }
  static void backKey() {
    platform().injectKey(eng::KeyCode::Back, false);
    step();
  }
  // `n` moves evenly from `from` to `to`, one a frame, the finger already down; `after` runs
  // after each.
  static void moves(eng::Vec2 from, eng::Vec2 to, int n, int id = 0,
                    const std::function<void()>& after = {});
  // Down at `from`, `n` moves evenly to `to` (one a frame, `after` run after each), up there.
  static void drag(eng::Vec2 from, eng::Vec2 to, int n, const std::function<void()>& after = {});

  // The frame as a player sees it, drawn now, sampled in design units.
  static Pixels shown();

  eng::ScriptHost* host_ = nullptr;
};
