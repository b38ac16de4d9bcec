// What the library-load hook binds when a Java host loads the game.
#include "engine/jni_host.h"
#include "game_application.h"
#include "game_state.h"
#include "native_entry_points.h"
#include "scene_table.h"

eng::jni::LoadHooks eng::jni::gameLoadHooks() {
  // Reads the table now, so the title factory must be set before this runs; a null one leaves
  // firstScene empty, and launch then falls back to an empty scene.
  GameApplication::firstScene = scene_table::factory(SceneId::title);
  eng::jni::LoadHooks hooks;
  hooks.hostClass = AppActivityClassName;
  hooks.entryPoints = {{"KeybackCalled", KeybackCalled},
                       {"callCppMethod", callCppMethod},
                       {"TimerStart", TimerStart},
                       {"LevelScreenCalled", LevelScreenCalled},
                       {"NextLevelCalled", NextLevelCalled}};
  hooks.start = app_start_hook;
  return hooks;
}
