// What a sound's bytes pass before the mixer sees them. Effects are decoded whole into memory,
// so a small file that would play for hours must be refused first: the mixer's decoders
// neither bound nor check the length they build up. And the mixer trusts sizes written inside
// the files.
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

// Rewrites, in place, what the mixer's readers would trust: the ID3 tags in front of an MP3
// (names and pictures the game never shows) are blanked, their flags cleared and their frames
// turned to padding, so a decoder still skips each by its size and finds nothing inside; the
// lengths a WAV's chunks declare, which are allocated before anything is read, are cut to what
// the file holds. False, with the reason, when a tag's own header is broken.
bool tidyForMixer(std::string& bytes, std::string& reason);

}  // namespace eng
