/*
 * Turns the base64 text of an embedded image into the bytes of an image. The decoded data is
 * returned as it is unless its first two bytes mark it as gzip or zlib, in which case it is
 * inflated under limits on image side and total size. On failure the result is empty and error
 * holds the reason.
 */
#include "embedded_image.h"

#include <zlib.h>

#include <array>

#include "png_header.h"

namespace eng {

namespace {

constexpr size_t kMaxInflated = size_t(32) << 20;

// Value of a base64 digit; -1 for anything else.
constexpr std::array<int, 256> kDigits = [] {
  std::array<int, 256> digits{};
  digits.fill(-1);
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) digits[uint8_t(alphabet[i])] = i;
  return digits;
}();

bool isSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Whitespace (files wrap the text) is skipped; padding ends the data.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out) {
  uint32_t bits = 0;
  int count = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] != '='; ++i) {
    if (isSpace(text[i])) continue;
    // The cast keeps the index in 0 to 255 where char is signed.
    const int digit = kDigits[uint8_t(text[i])];
    if (digit < 0) return false;
    bits = (bits << 6) | uint32_t(digit);
    if (++count == 4) {
      out.push_back(uint8_t(bits >> 16));
      out.push_back(uint8_t(bits >> 8));
      out.push_back(uint8_t(bits));
      bits = 0;
      count = 0;
    }
  }
  for (; i < text.size(); ++i)
    if (text[i] != '=' && !isSpace(text[i])) return false;
  // One left-over digit carries 6 bits, too few for a byte. Two carry 12 and give one byte, three
  // carry 18 and give two, with the spare low bits dropped. For "TQ==", 19 and 16 make 1232, and
  // shifting by 4 gives 77, the letter M. Missing padding is accepted.
  if (count == 1) return false;
  if (count == 2) out.push_back(uint8_t(bits >> 4));
  if (count == 3) {
    out.push_back(uint8_t(bits >> 10));
    out.push_back(uint8_t(bits >> 2));
  }
  return true;
}

bool isCompressed(const std::vector<uint8_t>& data) {
  if (data.size() < 2) return false;
  const bool gzip = data[0] == 0x1f && data[1] == 0x8b;
  // Low nibble 8 means deflate, and the two bytes read as one number must divide by 31: 0x78 0x9c
  // is 30876, or 31 * 996. A PNG starts with 0x89, so it does not match.
  const bool zlib = (data[0] & 0x0f) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
  return gzip || zlib;
}

// Gzip or zlib framing, told apart by zlib itself. Stops as soon as the first bytes out are not
// the header of a PNG within maxSide, so a small file cannot make it inflate a huge image.
bool inflateAll(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, int maxSide,
                std::string& error) {
  z_stream z{};
  // 15 is the largest window, and adding 32 turns on detection of the gzip or zlib header.
  if (inflateInit2(&z, 15 + 32) != Z_OK) {
    error = "cannot start inflating";
    return false;
  }
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = uInt(in.size());
  std::array<uint8_t, 16384> chunk{};
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = chunk.data();
    z.avail_out = uInt(chunk.size());
    status = inflate(&z, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    const size_t before = out.size();
    out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - z.avail_out));
    // True only in the round where the output first reaches the header length, so the header is
    // checked once.
    if (before < kPngHeaderBytes && out.size() >= kPngHeaderBytes) {
      if (std::string problem = pngHeaderProblem(out.data(), out.size(), maxSide);
          !problem.empty()) {
        error = "is " + problem;
        status = Z_DATA_ERROR;
        break;
      }
    }
    if (out.size() > kMaxInflated) {
      status = Z_MEM_ERROR;
      break;
    }
    // A full chunk may mean more output is waiting, so running out of input counts as an early end
    // only when there was room left.
    if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
      status = Z_DATA_ERROR;  // input ended before the stream did
    }
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) {
    // A header problem found above keeps its own message.
    if (error.empty())
      error = out.size() > kMaxInflated ? "inflates beyond 32 MiB" : "does not inflate";
    out.clear();
    return false;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> decodeEmbeddedImage(std::string_view text, int maxSide, std::string& error) {
  std::vector<uint8_t> raw;
  if (!decodeBase64(text, raw) || raw.empty()) {
    error = "embedded image is not base64";
    return {};
  }
  if (!isCompressed(raw)) return raw;
  std::vector<uint8_t> image;
  if (!inflateAll(raw, image, maxSide, error)) error = "embedded image " + error;
  return image;
}

}  // namespace eng
