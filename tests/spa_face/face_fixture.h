// Set-up of the face-spa tests: the headless platform opened once per test program (real
// renderer, dummy audio), and per test a fresh game state, trace, host and scene, with touches
// fed through the platform's injection and frames stepped on the manual clock.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/scene_manager.h"
#include "engine/trace.h"
#include "spa_face/spa_screen_playarea.h"

using Face = spa_screen_playarea;

class FaceTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static eng::Platform& platform() { return eng::Platform::get(); }
  static eng::SceneManager& sm() { return eng::SceneManager::get(); }

  // Runs a fresh face spa and lets its first frame pass.
  static Face* open();

  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) platform().step();
  }
  static void wait(double seconds) { step(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }

  static void down(eng::Vec2 p, int id = 0) {
    platform().injectTouch(eng::TouchPhase::Began, p, id);
    step();
  }
  static void move(eng::Vec2 p, int id = 0) {
    platform().injectTouch(eng::TouchPhase::Moved, p, id);
    step();
  }
  static void up(eng::Vec2 p, int id = 0) {
    platform().injectTouch(eng::TouchPhase::Ended, p, id);
    step();
  }
  static void tap(eng::Vec2 p) {
    down(p);
    up(p);
  }
  static void backKey() {
    platform().injectKey(eng::KeyCode::Back, false);
    step();
  }
  // Down at `from`, `moves` moves evenly to `to` (one a frame, `after` run after each), up there.
  static void drag(eng::Vec2 from, eng::Vec2 to, int moves,
                   const std::function<void()>& after = {});

  // The tool button k, tapped where it is drawn.
  static void tapButton(int k);

  // Raster sweep of the finger over every probe with a tool at the finger, rows 40 units apart,
  // until the step in progress is over; `after` runs after every move.
  static void rubFace(Face* s, const std::function<void()>& after = {});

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
  static int plays(const std::string& file) {
    return countPrefix("audio", "effect play " + file + " ");
  }
  // The id of the last effect of this file started (0: none).
  static unsigned lastEffectId(const std::string& file);

  // The frame as RGBA rows (top row first), drawn now.
  static std::vector<uint8_t> frame(int& w, int& h);
};
