#include "game_application.h"

#include "engine/audio.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/store.h"
#include "game_state.h"
#include "persistent_keys.h"

std::function<eng::Scene*()> GameApplication::firstScene;

namespace {
constexpr eng::Size kDesignSize{768, 1024};
}  // namespace

eng::PlatformOptions GameApplication::platformOptions() {
  eng::PlatformOptions options;
  options.title = "vesperine_makeover";
  options.designSize = kDesignSize;
  return options;
}

void GameApplication::initGLContextAttrs() {
  eng::SurfaceAttributes attributes;
  attributes.red = 8;
  attributes.green = 8;
  attributes.blue = 8;
  attributes.alpha = 8;
  attributes.depth = 24;
  attributes.stencil = 8;
  setSurfaceAttributes(attributes);
}

bool GameApplication::applicationDidFinishLaunching() {
  // The platform creates the drawing view (platformOptions) before launch finishes.
  eng::SceneManager& scenes = eng::SceneManager::get();
  scenes.setAnimationInterval(1.0 / 60);
  scenes.setDesignResolution(kDesignSize.width, kDesignSize.height);

  // The volumes match is_music_on's initial true; the settings panels change them later.
  eng::Audio& audio = eng::Audio::get();
  audio.playBackgroundMusic("Tinselwickmakeover.mp3", true);
  audio.setBackgroundMusicVolume(0.5f);
  audio.setEffectsVolume(1.0f);

  temp = &eng::Store::get();
  if (temp->getIntegerForKey(kFirstLaunchKey) != 1) {
    temp->setIntegerForKey(kFirstLaunchKey, 1);
    temp->flush();
  }

  eng::Scene* scene = firstScene ? firstScene() : nullptr;
  if (!scene) {
    // Running nothing would leave the loop without a scene; an empty one keeps it alive.
    eng::log("first scene could not be built; running an empty scene");
    scene = eng::Scene::create();
  }
  scenes.runWithScene(scene);
  return true;
}

// Only the frame loop stops and starts: audio is the platform's business in the background.
void GameApplication::applicationDidEnterBackground() {
  eng::SceneManager::get().stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
  eng::SceneManager::get().startAnimation();
}

// The application object lives as long as the process: its constructor registers it as the
// process-wide instance, which the platform reaches at every launch and lifecycle hook.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void app_start_hook(void* /*env*/) {
  eng::logTagged("main", "app_start_hook");
  new GameApplication;
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
