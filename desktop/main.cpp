// The desktop program: the game in a window (or headless), with a stand-in for the host app.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/game_application.h"
#include "app/native_entry_points.h"
#include "app/scene_table.h"
#include "data_folder.h"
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
#include "startup_checks.h"

namespace {

std::string defaultAssets() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? std::string(base) + "assets" : std::string("assets");
  SDL_free(base);
  return dir;
}

// What a run uses, settled and checked before anything opens.
struct Run {
  DesktopOptions options;
  std::string assets;
  std::string data;
  std::string script;   // the script's text, checked; empty without --script
  std::string shotDir;  // where its shot lines write
};

// A device's host calls the entry points on a thread of its own; so does the script.
void onHostThread(void (*entry)()) {
  std::thread(entry).join();
}

int runScriptedGame(const Run& run, eng::ScriptHost& host) {
  eng::ScriptHostHooks hooks;
  hooks.backConfirm = [] { onHostThread(KeybackCalled); };
  hooks.reward = [] { onHostThread(callCppMethod); };
  hooks.scale = [&host](std::optional<float> answer) {
    host.setMissing("getScaleLevel", !answer);
    if (answer) host.setFloatAnswer("getScaleLevel", *answer);
  };
  const DesktopOptions& o = run.options;
  const eng::ScriptResult result =
      eng::runScript(run.script, eng::Platform::get(), hooks, run.shotDir);
  if (result.exitCode != 0) {
    std::fprintf(stderr, "vesperine: %s: %s\n", o.script.c_str(), result.error.c_str());
    return result.exitCode;
  }
  if (!o.headless && !result.quit) return eng::Platform::get().runLoop();
  return 0;
}

int runGame(const Run& run) {
  const DesktopOptions& o = run.options;
  eng::ScriptHost* scriptHost = nullptr;
  if (!o.script.empty()) {
    auto host = std::make_unique<eng::ScriptHost>();
    host->setFloatAnswer("getScaleLevel", o.hostScale);
    scriptHost = host.get();
    eng::HostChannel::set(std::move(host));
  } else {
    eng::HostChannel::set(std::make_unique<StandInHost>(o.hostScale, StandInHost::Timings{}));
  }

  eng::ImageCache::get().setSearchPath(run.assets);
  eng::Audio::get().setSearchPath(run.assets);

  std::error_code ignored;
  std::filesystem::create_directories(run.data, ignored);
  eng::Store::get().open((std::filesystem::path(run.data) / "progress.store").string());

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
    code = runScriptedGame(run, *scriptHost);
  } else if (o.headless) {
    for (int i = 0; i < o.frames && !eng::SceneManager::get().isEnded(); ++i) platform.step();
  } else {
    code = platform.runLoop();
  }
  platform.close();
  return code;
}

// Settles the assets, the script and its shot folder; false (the message printed) when the
// run cannot use them.
bool prepare(Run& run) {
  const DesktopOptions& o = run.options;
  run.assets = o.assets.empty() ? defaultAssets() : o.assets;
  if (const std::string error = assetsFolderError(run.assets); !error.empty()) {
    std::fprintf(stderr, "vesperine: %s\n", error.c_str());
    return false;
  }
  if (o.script.empty()) return true;
  ScriptFile script = loadScript(o.script);
  if (!script.error.empty()) {
    std::fprintf(stderr, "vesperine: %s: %s\n", o.script.c_str(), script.error.c_str());
    return false;
  }
  run.script = std::move(script.text);
  if (o.shots.empty()) {
    const std::filesystem::path beside = std::filesystem::path(o.script).parent_path();
    run.shotDir = beside.empty() ? std::filesystem::path(".") : beside;
    return true;
  }
  run.shotDir = o.shots;
  std::error_code error;
  std::filesystem::create_directories(run.shotDir, error);
  if (error) {
    std::fprintf(stderr, "vesperine: cannot make the shot folder '%s': %s\n", o.shots.c_str(),
                 error.message().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "vesperine: %s\n%s", parsed.error.c_str(), usageText().c_str());
    return 2;
  }
  const DesktopOptions& o = parsed.options;
  if (o.help || o.version) {
    std::fputs((o.help ? usageText() : versionText()).c_str(), stdout);
    return 0;
  }
  Run run;
  run.options = o;
  if (!prepare(run)) return 2;
  if (!o.trace.empty() && !eng::Trace::get().openFile(o.trace)) {
    std::fprintf(stderr, "vesperine: cannot write the trace to %s\n", o.trace.c_str());
    return 1;
  }
  // A headless run is a test or a bug report: it must not read or rewrite the player's progress.
  std::optional<TemporaryDataFolder> temporary;
  run.data = o.data;
  if (run.data.empty() && o.headless) {
    temporary.emplace();
    if (temporary->path().empty()) {
      std::fprintf(stderr, "vesperine: %s\n", temporary->error().c_str());
      return 1;
    }
    run.data = temporary->path();
    std::fprintf(stderr, "vesperine: headless: the progress lives in %s, removed at exit\n",
                 run.data.c_str());
  } else if (run.data.empty()) {
    run.data = perUserDataFolder();
  }
  int code = runGame(run);
  // The stand-in host's pending answers end here, while the frame loop's queue still exists.
  eng::HostChannel::set(nullptr);
  if (!eng::Trace::get().closeFile()) {
    // A trace with holes would mislead whoever reads the bug report.
    std::fprintf(stderr, "vesperine: cannot write the trace to %s\n", o.trace.c_str());
    if (code == 0) code = 1;
  }
  return code;
}
