#include "startup_checks.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/platform.h"
#include "engine/script.h"

namespace {

// Far beyond any script written or recorded, and what the harness accepts.
constexpr size_t kMaxScriptBytes = size_t(64) << 20;

// The harness parses a whole script before it runs any of it, and stops at its first malformed
// line. A line no script can hold, put after the last one, is then where a sound script stops:
// it is checked, and nothing runs, whatever it asks for.
std::string scriptError(const std::string& text) {
  const std::string stop = "\nend-of-check";
  int stopLine = 2;  // the line the stop ends up on
  for (const char c : text) stopLine += c == '\n' ? 1 : 0;
  eng::ScriptHostHooks hooks;
  hooks.backConfirm = [] {};
  hooks.reward = [] {};
  hooks.scale = [](std::optional<float>) {};
  const eng::ScriptResult checked = eng::runScript(text + stop, eng::Platform::get(), hooks);
  const std::string stopped = "line " + std::to_string(stopLine) + ": ";
  return checked.error.starts_with(stopped) ? std::string() : checked.error;
}

}  // namespace

std::string assetsFolderError(const std::string& dir) {
  const std::string cannot = "cannot read the assets folder '" + dir + "'";
  std::error_code error;
  if (!std::filesystem::exists(dir, error)) return cannot + ": no such folder";
  if (!std::filesystem::is_directory(dir, error)) return cannot + ": it is not a folder";
  std::filesystem::directory_iterator listing(dir, error);
  if (error) return cannot + ": " + error.message();
  return {};
}

ScriptFile loadScript(const std::string& file) {
  const std::string cannot = "cannot read script '" + file + "'";
  // A folder opens as a stream that reads nothing, which would pass for an empty script.
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored)) return {{}, cannot + ": it is a folder"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, cannot};
  // Pipes are welcome (a script made on the fly), and read once; an endless device is not.
  ScriptFile script;
  std::array<char, 65536> chunk;
  do {
    in.read(chunk.data(), chunk.size());
    script.text.append(chunk.data(), size_t(in.gcount()));
    if (script.text.size() > kMaxScriptBytes) return {{}, cannot + ": larger than 64 MiB"};
  } while (in);
  if (in.bad()) return {{}, cannot};
  script.error = scriptError(script.text);
  return script;
}
