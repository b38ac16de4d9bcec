// A minimal application object for tests that open the platform: it records the order of the
// hooks and stops / starts the frame loop like the game's does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/scene_manager.h"

namespace eng::testing {

class TestApp : public Application {
 public:
  std::vector<std::string> hooks;
  std::function<void()> onLaunch;
  SurfaceAttributes attributes;

  void initGLContextAttrs() override {
    hooks.push_back("attributes");
    setSurfaceAttributes(attributes);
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

// Runs a scene whose one layer reports every touch as "PHASE X Y ID" and every key as
// "press CODE" / "release CODE".
inline void runInputRecordingScene(const std::function<void(const std::string&)>& onTouch,
                                   const std::function<void(const std::string&)>& onKey) {
  Scene* scene = Scene::create();
  Layer* layer = Layer::create();
  scene->addChild(layer);
  auto touch = [onTouch](const char* phase, const Touch& t) {
    onTouch(formatString("%s %g %g %d", phase, double(t.location.x), double(t.location.y), t.id));
  };
  TouchListener l;
  l.onTouchBegan = [touch](Touch* t, Event*) {
    touch("began", *t);
    return true;
  };
  l.onTouchMoved = [touch](Touch* t, Event*) { touch("moved", *t); };
  l.onTouchEnded = [touch](Touch* t, Event*) { touch("ended", *t); };
  l.onTouchCancelled = [touch](Touch* t, Event*) { touch("cancelled", *t); };
  SceneManager::get().dispatcher().addTouchListener(layer, l);
  KeyListener k;
  k.onKeyPressed = [onKey](KeyCode c, Event*) { onKey(formatString("press %d", int(c))); };
  k.onKeyReleased = [onKey](KeyCode c, Event*) { onKey(formatString("release %d", int(c))); };
  SceneManager::get().dispatcher().addKeyListener(layer, k);
  SceneManager::get().runWithScene(scene);
}

}  // namespace eng::testing
