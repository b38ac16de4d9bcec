// Where an asset named by the game is found: inside the asset folder, unless the name is already
// an absolute path (tests) or no folder is set.
#pragma once

#include <string>

namespace eng {

inline std::string assetPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.starts_with('/')) return name;
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

}  // namespace eng
