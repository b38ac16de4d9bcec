/*
 * Checks the start of an image in order, signature, header chunk, then size, and returns the first
 * problem as text, so later checks can rely on the bytes that earlier ones proved present.
 */
#include "png_header.h"

#include <cstring>

namespace eng {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Most significant byte first: 00 00 01 00 gives 256. Widening before the shift keeps a high top
// byte out of the sign bit.
uint32_t bigEndian(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

std::string pngHeaderProblem(const uint8_t* data, size_t size, int maxSide) {
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
    return "not a PNG image";
  // The header chunk: length 13, type IHDR, then width and height.
  if (size < kPngHeaderBytes || bigEndian(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
    return "not a PNG image: no image header";
  const uint32_t width = bigEndian(data + 16);
  const uint32_t height = bigEndian(data + 20);
  if (width == 0 || height == 0) return "not a PNG image: no pixels";
  if (width > uint32_t(maxSide) || height > uint32_t(maxSide))
    return std::to_string(width) + " x " + std::to_string(height) + " pixels, larger than " +
           std::to_string(maxSide) + " x " + std::to_string(maxSide);
  return {};
}

}  // namespace eng
