// The desktop program: the game in a window (or headless), with a stand-in for the host app.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/game_application.h"
#include "app/native_entry_points.h"
#include "app/scene_table.h"
#include "engine/audio.h"
#include "engine/host_channel.h"
#include "engine/image_cache.h"
#include "engine/platform.h"
#include "engine/scene_manager.h"
#include "engine/script.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "options.h"
#include "stand_in_host.h"

namespace {

std::string defaultAssets() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? std::string(base) + "assets" : std::string("assets");
  SDL_free(base);
  return dir;
}

std::string defaultData() {
  char* pref = SDL_GetPrefPath("vesperine", "makeover");
  std::string dir = pref ? pref : ".";
  SDL_free(pref);
  return dir;
}

// A device's host calls the entry points on a thread of its own; so does the script.
void onHostThread(void (*entry)()) {
  std::thread(entry).join();
}

int runScriptedGame(const DesktopOptions& o, eng::ScriptHost& host) {
  eng::ScriptHostHooks hooks;
  hooks.backConfirm = [] { onHostThread(KeybackCalled); };
  hooks.reward = [] { onHostThread(callCppMethod); };
  hooks.scale = [&host](std::optional<float> answer) {
    host.setMissing("getScaleLevel", !answer);
    if (answer) host.setFloatAnswer("getScaleLevel", *answer);
  };
  const std::string shotDir = std::filesystem::path(o.script).parent_path().string();
  const eng::ScriptResult result =
      eng::runScriptFile(o.script, eng::Platform::get(), hooks, shotDir.empty() ? "." : shotDir);
  if (result.exitCode != 0) {
    std::fprintf(stderr, "vesperine: %s: %s\n", o.script.c_str(), result.error.c_str());
    return result.exitCode;
  }
  if (!o.headless && !result.quit) return eng::Platform::get().runLoop();
  return 0;
}

int runGame(const DesktopOptions& o) {
  eng::ScriptHost* scriptHost = nullptr;
  if (!o.script.empty()) {
    auto host = std::make_unique<eng::ScriptHost>();
    host->setFloatAnswer("getScaleLevel", o.hostScale);
    scriptHost = host.get();
    eng::HostChannel::set(std::move(host));
  } else {
    eng::HostChannel::set(std::make_unique<StandInHost>(o.hostScale, StandInHost::Timings{}));
  }

  const std::string assets = o.assets.empty() ? defaultAssets() : o.assets;
  eng::ImageCache::get().setSearchPath(assets);
  eng::Audio::get().setSearchPath(assets);

  const std::string data = o.data.empty() ? defaultData() : o.data;
  std::error_code ignored;
  std::filesystem::create_directories(data, ignored);
  eng::Store::get().open((std::filesystem::path(data) / "progress.store").string());

  app_start_hook(nullptr);
  GameApplication::firstScene = scene_table::factory(SceneId::title);

  eng::PlatformOptions platformOptions = GameApplication::platformOptions();
  platformOptions.headless = o.headless;
  platformOptions.windowW = o.width;
  platformOptions.windowH = o.height;
  platformOptions.renderer = o.renderer;
  eng::Platform& platform = eng::Platform::get();
  const std::string failure = platform.open(platformOptions);
  if (!failure.empty()) {
    std::fprintf(stderr, "vesperine: %s\n", failure.c_str());
    return 1;
  }

  int code = 0;
  if (scriptHost) {
    code = runScriptedGame(o, *scriptHost);
  } else if (o.headless) {
    for (int i = 0; i < o.frames && !eng::SceneManager::get().isEnded(); ++i) platform.step();
  } else {
    code = platform.runLoop();
  }
  platform.close();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "vesperine: %s\n%s", parsed.error.c_str(), usageText().c_str());
    return 2;
  }
  const DesktopOptions& o = parsed.options;
  if (o.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (!o.trace.empty() && !eng::Trace::get().openFile(o.trace)) {
    std::fprintf(stderr, "vesperine: cannot write the trace to %s\n", o.trace.c_str());
    return 1;
  }
  int code = runGame(o);
  // The stand-in host's pending answers end here, while the frame loop's queue still exists.
  eng::HostChannel::set(nullptr);
  if (!eng::Trace::get().closeFile()) {
    // A trace with holes would mislead whoever reads the bug report.
    std::fprintf(stderr, "vesperine: cannot write the trace to %s\n", o.trace.c_str());
    if (code == 0) code = 1;
  }
  return code;
}
