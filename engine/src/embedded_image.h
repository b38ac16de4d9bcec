// Particle files may carry their image inline: the base64 text of an image file, usually gzip- or
// zlib-compressed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The image file's bytes; empty, with the reason, when the text is not base64 or does not
// inflate. Inflating is capped, and stops at once when the first bytes are not a PNG of at most
// maxSide x maxSide pixels, so a hostile file cannot exhaust memory.
std::vector<uint8_t> decodeEmbeddedImage(std::string_view text, int maxSide, std::string& error);

}  // namespace eng
