// Every asset the game reads (images, sounds, music, particle files) is opened here, so a name
// that is missing, a folder, a pipe or a device, a link that loops, or absurdly large fails the
// same way everywhere: a null and the reason, never a loader that blocks, crashes or exhausts
// memory. (Names that would leave the asset folder are refused before they get here:
// asset_path.h.)
#pragma once

#include <cstdint>
#include <string>

struct SDL_RWops;

namespace eng {

// The reason openAsset gives for a name that is not there (loaders may word that case their own
// way).
inline constexpr const char* kAssetNotFound = "file not found";

// No asset of the game comes near this; a file beyond it is broken, not art.
inline constexpr int64_t kMaxAssetBytes = int64_t(64) << 20;

// A stream over the file, to be closed by the caller (or a loader told to), or null with the
// reason in `error` when one is given. Names SDL resolves itself (inside an app package) are
// bounded by their reported size.
SDL_RWops* openAsset(const std::string& path, std::string* error = nullptr);

// The whole file, or false with the reason.
bool readAsset(const std::string& path, std::string& bytes, std::string& error);

}  // namespace eng
