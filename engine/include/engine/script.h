// The harness script: one command a line, '#' comments. Drives the headless platform so the
// same scripts serve tests, benchmarks and bug reports.
//
//   frames N | wait SECONDS | down X Y [ID] | move X Y [ID] | up X Y [ID] | cancel [ID]
//   tap X Y | drag X1 Y1 X2 Y2 SECONDS [ID] | key back | host back-confirm | host reward
//   host scale VALUE|missing | shot FILE.png | background | foreground | quit
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Platform;

// What the script's host lines do; the app supplies them (they call the native entry points
// from another thread, as a real host does).
struct ScriptHostHooks {
  std::function<void()> backConfirm;
  std::function<void()> reward;
  // No value: the host has no "getScaleLevel".
  std::function<void(std::optional<float>)> scale;
};

struct ScriptResult {
  int exitCode = 0;  // 0 ok, 2 malformed line
  std::string error;  // "line N: ..." when malformed
};

// Parses the whole script first; a malformed line stops the run before anything happens.
ScriptResult runScript(const std::string& text, Platform& platform, const ScriptHostHooks& hooks,
                       const std::string& shotDir = ".");
ScriptResult runScriptFile(const std::string& file, Platform& platform,
                           const ScriptHostHooks& hooks, const std::string& shotDir = ".");

}  // namespace eng
