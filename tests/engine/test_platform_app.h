// A minimal application object for tests that open the platform: it records the order of the
// hooks and stops / starts the frame loop like the game's does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/scene_manager.h"

namespace eng::testing {

class TestApp : public Application {
 public:
  std::vector<std::string> hooks;
  std::function<void()> onLaunch;

  void initGLContextAttrs() override {
    hooks.push_back("attributes");
    setSurfaceAttributes(SurfaceAttributes{});
  }
  bool applicationDidFinishLaunching() override {
    hooks.push_back("launched");
    if (onLaunch) onLaunch();
    return true;
  }
  void applicationDidEnterBackground() override {
    hooks.push_back("background");
    SceneManager::get().stopAnimation();
  }
  void applicationWillEnterForeground() override {
    hooks.push_back("foreground");
    SceneManager::get().startAnimation();
  }
};

}  // namespace eng::testing
