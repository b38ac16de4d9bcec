// On a device, SDL's Android activity loads this library (its load hook has already run the
// start hook) and then calls SDL_main on a thread of its own: the game's frame loop runs there
// until the activity goes.
#include <SDL.h>
#include <jni.h>

#include <string>

#include "app/game_application.h"
#include "engine/audio.h"
#include "engine/image_cache.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/store.h"

// Exported (JNIEXPORT) on every platform, as SDL_main.h does on Android only: the activity finds
// it by name, and the rest of the library is hidden.
extern "C" JNIEXPORT int SDL_main(int /*argc*/, char* /*argv*/[]) {
  // The app's private storage; the store writes there with plain file calls.
  char* pref = SDL_GetPrefPath("vesperine", "makeover");
  eng::Store::get().open(std::string(pref ? pref : "") + "progress.store");
  SDL_free(pref);
  // Asset names stay relative: SDL's file calls find them inside the app's package.
  eng::ImageCache::get().setSearchPath("");
  eng::Audio::get().setSearchPath("");

  eng::Platform& platform = eng::Platform::get();
  const std::string failure = platform.open(GameApplication::platformOptions());
  if (!failure.empty()) {
    eng::log("the game cannot start: %s", failure.c_str());
    return 1;
  }
  const int code = platform.runLoop();
  platform.close();
  return code;
}
