#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assets {

// One line of the asset manifest. Sounds and particle files have no size; `look` describes how
// the placeholder is made (see tools/README.md) and `label` is the text written on an image.
struct ManifestEntry {
  std::string file;
  std::string kind;  // "image", "sound" or "particle"
  int width = 0;
  int height = 0;
  std::string look;
  std::string label;
};

// Reads the tab-separated manifest; columns are found by their header names, so extra columns
// may sit anywhere. Throws std::runtime_error naming the line on a malformed entry.
std::vector<ManifestEntry> read_manifest(const std::filesystem::path& path);

}  // namespace assets
