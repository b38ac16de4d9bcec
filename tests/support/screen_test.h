// Set-up of the tests that drive screens without a window: the game state of a fresh process,
// the placeholder assets, a scriptable host, and a frame loop driven tick by tick with touches
// and keys fed through the real dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/image_cache.h"
#include "engine/language.h"
#include "engine/layer.h"
#include "support/app_test.h"
#include "support/trace_queries.h"

class ScreenTest : public AppTest, public TraceQueries {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    eng::ImageCache::get().clear();
    eng::ImageCache::get().setSearchPath(TEST_ASSET_DIR);
    eng::Audio::get().setSearchPath(TEST_ASSET_DIR);
    eng::setDeviceLanguageOverride(eng::Language::English);
    sm().dispatcher().setEnabled(true);
  }

  void TearDown() override {
    AppTest::TearDown();
    eng::ImageCache::get().clear();
    eng::setDeviceLanguageOverride(eng::Language::None);
  }

  static eng::SceneManager& sm() { return eng::SceneManager::get(); }

  void run(eng::Scene* scene) { sm().runWithScene(scene); }

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) sm().tick(1.0 / 60);
  }
  // Whole frames for `seconds` of game time.
  void wait(double seconds) { tick(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }

  static void touch(eng::TouchPhase phase, float x, float y, int id = 0) {
    sm().dispatcher().dispatchTouch(phase, id, {x, y}, {x, 1024 - y});
  }
  // Down, one frame, up, one frame.
  void tap(float x, float y) {
    touch(eng::TouchPhase::Began, x, y);
    tick();
    touch(eng::TouchPhase::Ended, x, y);
    tick();
  }
  // Key release of the back key, delivered before the next frame.
  static void backKey() { sm().dispatcher().dispatchKey(eng::KeyCode::Back, false); }

  // The screen layer of the running scene.
  static eng::Layer* screen() {
    eng::Scene* scene = sm().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return static_cast<eng::Layer*>(scene->getChildren().front());
  }
  static std::string screenName() {
    const eng::Layer* s = screen();
    return s ? s->getName() : "";
  }

  // The audio channel with effect ids left out (they are unique for the whole process).
  static std::vector<std::string> audioLines() {
    std::vector<std::string> out;
    for (std::string l : eng::Trace::get().lines("audio")) {
      if (const size_t id = l.find(" id "); id != std::string::npos) l.erase(id);
      out.push_back(l);
    }
    return out;
  }
  static int hostCalls(const std::string& name, const std::string& sig = "()V") {
    return count("host", "call " + name + " " + sig + " found");
  }
};
