// Where an asset named by the game is found: inside the asset folder (the name as it is when no
// folder is set, as on a device, where SDL looks inside the app's package).
//
// A name is kept inside the folder: an absolute name, or one whose ".." components climb above
// it, is refused. Every loader asks `assetNameRefusal` before it opens a name (images, particle
// files and the images beside them, effects, music), so a refused name fails the way a missing
// file does, with its reason.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// The reason a name may not be used, or empty when it stays inside the folder.
inline std::string assetNameRefusal(std::string_view name) {
  if (name.starts_with('/')) return "an absolute name, outside the assets";
  int depth = 0;
  while (!name.empty()) {
    const size_t slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    depth += part == ".." ? -1 : 1;
    if (depth < 0) return "climbs out of the assets with ..";
  }
  return {};
}

// The path of `name` inside `folder`.
inline std::string assetPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// A name as a log line may show it: control bytes written as \xNN.
inline std::string printableName(std::string_view name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(name.size());
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

}  // namespace eng
