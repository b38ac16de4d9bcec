// The harness script: one command a line, '#' comments. Drives the headless platform so the
// same scripts serve tests, benchmarks and bug reports.
//
//   frames N | wait SECONDS | down X Y [ID] | move X Y [ID] | up X Y [ID] | cancel [ID]
//   tap X Y | drag X1 Y1 X2 Y2 SECONDS [ID] | key back | host back-confirm | host reward
//   host scale VALUE|missing | shot FILE.png | background | foreground | quit
//
// Positions are design units, origin bottom left; ID defaults to 0. Touch and key lines only queue
// their events: they reach the dispatcher at the start of the next frame. `wait` runs whole frames
// (rounded up), `tap` is down, one frame, up, one frame; `drag` is down, one frame, then one move
// a frame along the line (at least one), then up at the end point and one frame. `shot` names a
// relative .png inside the shot folder. `quit` ends the script (ScriptResult::quit). A UTF-8
// byte-order mark at the start of the text is skipped; a NUL byte anywhere, even in a comment,
// makes its line malformed. Errors show control bytes, byte-order marks and bytes that start no
// UTF-8 character escaped ("\x00", "\t"), so an error never hides or stops at what is wrong.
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
  int exitCode = 0;   // 0 ok, 1 a command failed (a screenshot not written), 2 malformed script
  std::string error;  // "line N: ..." when not ok
  bool quit = false;  // the script ended on `quit`: the program should end too
};

// The first malformed line, as runScript reports it ("line N: ..."), or empty; runs nothing.
// `hooks` says which host lines this program can run.
std::string checkScript(const std::string& text, const ScriptHostHooks& hooks);
// Reads a script file whole (a pipe too): false with "cannot read script ..." in `error` when it is
// missing, a folder, or beyond 64 MiB.
bool readScriptFile(const std::string& file, std::string& text, std::string& error);

// Parses the whole script first; a malformed line stops the run before anything happens.
ScriptResult runScript(const std::string& text, Platform& platform, const ScriptHostHooks& hooks,
                       const std::string& shotDir = ".");
// Exit code 2 as well when the file cannot be read: missing, a folder, or beyond 64 MiB.
ScriptResult runScriptFile(const std::string& file, Platform& platform,
                           const ScriptHostHooks& hooks, const std::string& shotDir = ".");

}  // namespace eng
