// The application object: launch settings, first scene, and the background/foreground hooks.
#pragma once

#include <functional>

#include "engine/application.h"
#include "engine/platform.h"

namespace eng {
class Scene;
}

class GameApplication : public eng::Application {
 public:
  // Builds the first scene (the title screen's createScene). Set by the program before launch,
  // which keeps this library free of the screens.
  static std::function<eng::Scene*()> firstScene;

  // The view the program opens for the game: named "vesperine_makeover" (the window's title),
  // with the 768 x 1024 design size every screen is laid out in. Programs add their own choices.
  static eng::PlatformOptions platformOptions();

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

// Called once by the library-load hook (env: the JNI environment, unused; null on the desktop).
// Logs its name under the tag "main" and creates the one GameApplication, which lives until
// the process ends.
void app_start_hook(void* env);
