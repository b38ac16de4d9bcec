#include "sound_check.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

uint32_t le16(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}

uint32_t le32(std::string_view b, size_t at) {
  return le16(b, at) | le16(b, at + 2) << 16;
}

// SDL walks the chunks from the start and takes the first format chunk, which must come before
// the samples; so does this. Every byte of the file is taken for a sample, and a sample for no
// fewer bits than the least a WAV codec spends (4, ADPCM): a bound, whatever the chunks claim.
PlayBound wavBound(std::string_view b) {
  size_t at = b.substr(0, 4) == "RIFF" ? 12 : 4;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const uint64_t length = le32(b, at + 4);
    const size_t body = at + 8;
    if (id == "data") break;
    if (id == "fmt ") {
      if (length < 16 || body + 16 > b.size()) break;
      const uint32_t channels = le16(b, body + 2);
      const uint32_t rate = le32(b, body + 4);
      const uint32_t bits = std::clamp(le16(b, body + 14), 4u, 32u);
      if (channels == 0 || rate == 0) return {0, "a WAV format without channels or rate"};
      return {double(b.size()) * 8 / (double(bits) * channels) / rate, {}};
    }
    // Chunks are padded to an even length.
    at = size_t(body + length + (length & 1));
  }
  return {0, "a WAV without a format chunk before its samples"};
}

// One MPEG audio frame as a decoder reads its four header bytes: its length in bytes and the
// time it plays. A length of 0: no frame can start here.
struct Frame {
  size_t length = 0;
  double seconds = 0;
};

Frame mpegFrame(const uint8_t* h) {
  // The decoder's own test: 11 sync bits, a layer, a bitrate and a sample rate that exist.
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return {};
  const int layer = 4 - ((h[1] >> 1) & 3);
  const int bitrateIndex = h[2] >> 4;
  const int rateIndex = (h[2] >> 2) & 3;
  if (layer == 4 || bitrateIndex == 15 || rateIndex == 3) return {};
  // Version bits 00 and the reserved 01 both read as MPEG 2.5.
  const bool mpeg25 = (h[1] & 0x10) == 0;
  const bool mpeg1 = !mpeg25 && (h[1] & 0x08) != 0;
  static constexpr std::array<int, 3> kRates = {44100, 48000, 32000};
  const int rate = kRates[size_t(rateIndex)] >> (mpeg1 ? 0 : mpeg25 ? 2 : 1);
  // kbit/s by [MPEG-1?][layer - 1][index].
  static constexpr int kBitrates[2][3][15] = {
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}}};
  const long bitrate = long(kBitrates[mpeg1][layer - 1][bitrateIndex]) * 1000;
  const int samples = layer == 1 ? 384 : layer == 2 || mpeg1 ? 1152 : 576;
  const long padding = (h[2] >> 1) & 1;
  Frame frame;
  frame.seconds = double(samples) / rate;
  if (bitrate == 0)
    frame.length = 4;  // free format: its length is unknown, no less than its header
  else if (layer == 1)
    frame.length = size_t((12 * bitrate / rate + padding) * 4);
  else
    frame.length = size_t((layer == 3 && !mpeg1 ? 72 : 144) * bitrate / rate + padding);
  return frame;
}

// A decoder may resynchronise anywhere, so the bound is the most time any chain of frames that
// do not overlap can play: best[p] = max(best[p + 1], frame at p + best[p + its length]), from
// the end backwards. No frame is longer than 2,881 bytes, so a window of positions suffices.
double mp3Bound(std::string_view b) {
  constexpr size_t kWindow = 4096;
  std::vector<double> best(kWindow, 0.0);
  const auto* bytes = reinterpret_cast<const uint8_t*>(b.data());
  const size_t size = b.size();
  auto after = [&](size_t p) { return p >= size ? 0.0 : best[p % kWindow]; };
  for (size_t p = size; p-- > 0;) {
    double most = after(p + 1);
    if (p + 4 <= size) {
      const Frame frame = mpegFrame(bytes + p);
      if (frame.length > 0) most = std::max(most, frame.seconds + after(p + frame.length));
    }
    best[p % kWindow] = most;
  }
  return after(0);
}

// An ID3v2 header: "ID3", version, revision, flags, then the size of what follows in four
// bytes of seven bits each.
constexpr size_t kId3Header = 10;

bool blankId3Tags(std::string& bytes, std::string& reason) {
  size_t at = 0;
  while (bytes.compare(at, 3, "ID3") == 0) {
    if (at + kId3Header > bytes.size()) return true;  // too short to be read as a tag at all
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[at + i]); };
    if (byte(3) == 0xFF || byte(4) == 0xFF || ((byte(6) | byte(7) | byte(8) | byte(9)) & 0x80)) {
      reason = "a broken ID3 tag";
      return false;
    }
    const size_t size =
        size_t(byte(6)) << 21 | size_t(byte(7)) << 14 | size_t(byte(8)) << 7 | byte(9);
    // Version 4 may close the tag with a footer of another ten bytes.
    const bool footer = byte(3) == 4 && (byte(5) & 0x10) != 0;
    const size_t end = std::min(bytes.size(), at + kId3Header + size + (footer ? kId3Header : 0));
    bytes[at + 5] = '\0';
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at + kId3Header),
              bytes.begin() + static_cast<std::ptrdiff_t>(end), '\0');
    at = end;
  }
  return true;
}

void putLe32(std::string& b, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Walked as the bound walks them; the first chunk that claims more than the file holds is cut
// to what it holds, and it ends the walk.
void clampWavChunks(std::string& b) {
  const std::string_view magic = std::string_view(b).substr(0, 4);
  if (magic != "RIFF" && magic != "WAVE") return;
  if (magic == "RIFF" && b.size() >= 8)
    putLe32(b, 4, static_cast<uint32_t>(std::min<uint64_t>(le32(b, 4), b.size() - 8)));
  size_t at = magic == "RIFF" ? 12 : 4;
  while (at + 8 <= b.size()) {
    const uint64_t length = le32(b, at + 4);
    const size_t room = b.size() - (at + 8);
    if (length > room) {
      putLe32(b, at + 4, static_cast<uint32_t>(room));
      return;
    }
    at = size_t(at + 8 + length + (length & 1));
  }
}

}  // namespace

bool tidyForMixer(std::string& bytes, std::string& reason) {
  clampWavChunks(bytes);
  return blankId3Tags(bytes, reason);
}

PlayBound playBound(std::string_view bytes) {
  const std::string_view magic = bytes.substr(0, 4);
  if (magic == "RIFF" || magic == "WAVE") return wavBound(bytes);
  const bool mpegSync =
      bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && (uint8_t(bytes[1]) & 0xE6) == 0xE2;
  if (bytes.substr(0, 3) == "ID3" || mpegSync) return {mp3Bound(bytes), {}};
  return {0, "neither WAV nor MP3 data"};
}

}  // namespace eng
