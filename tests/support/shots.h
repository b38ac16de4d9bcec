// The screenshots a test's harness run wrote, read back as a player sees them. Only for test
// programs built with a screenshot folder (SHOTS in their CMakeLists.txt), which names SHOT_DIR.
#pragma once

#include <cstdlib>
#include <string>

#include "support/pixels.h"

#ifndef SHOT_DIR
#error "support/shots.h needs a test program built with a screenshot folder"
#endif

// The test program's screenshot folder. A run that asks for a renderer (VESPERINE_RENDERER) has
// a folder of its own, so that the runs under each renderer can go at the same time.
inline std::string shotDir() {
  const char* renderer = std::getenv("VESPERINE_RENDERER");
  return std::string(SHOT_DIR) + (renderer && *renderer ? std::string("_") + renderer : "");
}

// The screenshot file `name` of the test program's folder; empty when it was not written.
inline Pixels shot(const std::string& name) {
  return Pixels::load(shotDir() + "/" + name);
}
