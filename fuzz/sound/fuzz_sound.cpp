// A sound file from outside, played as the game plays an effect: opened, checked against the
// effect limits, then decoded whole by the mixer. Nothing here may crash, overflow or exhaust
// memory; a file that cannot be used plays nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "../scratch_dir.h"
#include "engine/audio.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Audio& audio = []() -> eng::Audio& {
    // No sound device: the decoding is what is under test.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::setLogQuiet(true);
    eng::Audio& opened = eng::Audio::get();
    if (!opened.open()) std::abort();
    opened.setSearchPath(fuzz::scratchDir().string());
    return opened;
  }();
  static const std::string file = (fuzz::scratchDir() / "input.mp3").string();
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) std::abort();
  std::fwrite(data, 1, size, out);
  std::fclose(out);

  audio.playEffect("input.mp3");
  // Every run decodes its own file, not the one kept from the run before.
  audio.forgetEffects();
  return 0;
}
