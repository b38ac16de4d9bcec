// How long a sound can play once decoded, read from its bytes before any decoder sees them.
// Effects are decoded whole into memory, so a small file that would play for hours must be
// refused first: the mixer's decoders neither bound nor check the length they build up.
#pragma once

#include <string>
#include <string_view>

namespace eng {

struct PlayBound {
  // The most the mixer's WAV or MP3 decoder can make of the bytes, in seconds.
  double seconds = 0;
  // Not empty when the bytes must not be decoded at all, with the reason: a format whose
  // length no header bounds (the mixer would hand unknown data to a module player, for one).
  std::string unbounded;
};

// Reads the format the way the mixer does, from the first bytes; then a WAV's format chunk, or
// every position of an MP3 at which a decoder could find a frame.
PlayBound playBound(std::string_view bytes);

}  // namespace eng
