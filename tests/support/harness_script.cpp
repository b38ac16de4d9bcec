/*
 * Ties harness scripts to the open platform and turns their device commands into calls on the game
 * or the script host.
 */
#include "support/harness_script.h"

#include <filesystem>
#include <optional>
#include <thread>

#include "app/native_entry_points.h"
#include "engine/platform.h"

eng::ScriptResult runHarnessScript(const std::string& script, const eng::ScriptHostHooks& hooks,
                                   const std::string& shot_dir) {
  std::filesystem::create_directories(shot_dir);
  return eng::runScriptFile(std::string(TEST_SOURCE_DIR) + "/tests/scripts/" + script,
                            eng::Platform::get(), hooks, shot_dir);
}

eng::ScriptHostHooks deviceHooks(eng::ScriptHost* host) {
  eng::ScriptHostHooks hooks;
  // Joined at once, so KeybackCalled has returned before the hook does.
  hooks.backConfirm = [] { std::thread(KeybackCalled).join(); };
  hooks.scale = [host](std::optional<float> v) {
    // No value marks the answer as missing; a value lifts that mark, then sets the answer.
    host->setMissing("getScaleLevel", !v);
    if (v) host->setFloatAnswer("getScaleLevel", *v);
  };
  return hooks;
}
