// Every test program runs headless unless the caller chose otherwise: offscreen video through
// EGL, dummy audio. Set before main, so SDL sees it whatever the test runner passes on.
#include <cstdlib>

namespace {
const bool kHeadless = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
}  // namespace
