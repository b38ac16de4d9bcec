// The game's images are PNG files (particle files carry PNGs inline too). A file is taken as an
// image only when its first bytes say PNG, and its size is read from them before anything is
// decoded, so a small file that declares a huge image, or a file of another format behind a
// .png name, is refused before a decoder allocates for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

// The signature and the image header chunk, which a PNG must start with.
inline constexpr size_t kPngHeaderBytes = 24;

// Empty when `data` (at least its first kPngHeaderBytes) starts a PNG of at most
// maxSide x maxSide pixels, else the reason.
std::string pngHeaderProblem(const uint8_t* data, size_t size, int maxSide);

}  // namespace eng
