// The screenshots a test's harness run wrote, read back as a player sees them. Only for test
// programs built with a screenshot folder (SHOTS in their CMakeLists.txt), which names SHOT_DIR.
#pragma once

#include <string>

#include "support/pixels.h"

#ifndef SHOT_DIR
#error "support/shots.h needs a test program built with a screenshot folder"
#endif

// The screenshot file `name` of the test program's folder; empty when it was not written.
inline Pixels shot(const std::string& name) {
  return Pixels::load(std::string(SHOT_DIR) + "/" + name);
}
