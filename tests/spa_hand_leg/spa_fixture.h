// Set-up of the hand- and leg-spa tests: the headless platform opened once per test program
// (real renderer, dummy audio), and per test a fresh game state, trace, host and scene, with
// touches fed through the platform's injection and frames stepped on the manual clock.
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
#include "spa_hand_leg/hand_spa_playarea.h"
#include "spa_hand_leg/leg_spa_playarea.h"

class SpaTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static eng::Platform& platform() { return eng::Platform::get(); }
  static eng::SceneManager& sm() { return eng::SceneManager::get(); }

  // Runs a fresh screen of class S and lets its first frame pass.
  template <class S>
  S* open() {
    sm().runWithScene(S::createScene());
    step();
    return static_cast<S*>(sm().getRunningScene()->getChildren().front());
  }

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
  // Down at `from`, `moves` moves evenly to `to` (one a frame, `after` run after each), up there.
  static void drag(eng::Vec2 from, eng::Vec2 to, int moves,
                   const std::function<void()>& after = {});

  // The finger sweeps the rectangle [lo, hi] (finger positions, clamped to the window) in rows
  // `row` apart, one drag per row, stopping early once `done` holds.
  static void sweep(eng::Vec2 lo, eng::Vec2 hi, float row, const std::function<bool()>& done,
                    const std::function<void()>& after = {});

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
  // The id of the last effect of this file started (0: none).
  static unsigned lastEffectId(const std::string& file);

  // The frame as RGBA rows, drawn now.
  static std::vector<uint8_t> frame(int& w, int& h);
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
