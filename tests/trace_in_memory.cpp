// Tests read what the game did back from the trace, so every test program keeps it in memory.
#include "engine/trace.h"

namespace {
const bool kTraceInMemory = [] {
  eng::Trace::get().setKeepInMemory(true);
  return true;
}();
}  // namespace
