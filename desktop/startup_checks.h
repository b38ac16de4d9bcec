// What the desktop program checks before it opens anything, so that input it cannot use ends
// the run at once with a clear message, before the game starts or writes a trace line.
#pragma once

#include <string>

// Empty when `dir` is a folder the program can list; else a message naming it.
std::string assetsFolderError(const std::string& dir);

struct ScriptFile {
  std::string text;   // the whole script
  std::string error;  // empty when the script may run; else "cannot read ..." or "line N: ..."
};

// Reads a harness script whole (a pipe too) and checks every line of it, running none.
ScriptFile loadScript(const std::string& file);
