// A harness script from outside: the parser must turn any text into commands or one short,
// readable "line N: ..." error. A last line that is always malformed keeps anything from
// running, so the game itself is never started here.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform.h"
#include "engine/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = std::string(reinterpret_cast<const char*>(data), size) + "\n!stop";
  eng::ScriptHostHooks hooks;
  hooks.backConfirm = [] { std::abort(); };
  hooks.reward = [] { std::abort(); };
  hooks.scale = [](std::optional<float>) { std::abort(); };
  eng::Platform never;  // not opened: a parsed command that ran would touch it
  const eng::ScriptResult result = eng::runScript(text, never, hooks);

  if (result.exitCode != 2 || result.quit || result.error.rfind("line ", 0) != 0) std::abort();
  // The line named is one of the script's, and a long word is quoted by its start only.
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (std::strtoul(result.error.c_str() + 5, nullptr, 10) > lines) std::abort();
  if (result.error.size() > 200) std::abort();
  // Readable whatever the script held: no byte a terminal would hide, act on or stop at.
  for (const char c : result.error)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  return 0;
}
