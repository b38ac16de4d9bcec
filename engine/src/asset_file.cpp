#include "engine/asset_file.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

const std::string kTooLarge = "larger than " + std::to_string(kMaxAssetBytes >> 20) + " MiB";

}  // namespace

SDL_RWops* openAsset(const std::string& path, std::string* error) {
  auto fail = [error](const std::string& reason) -> SDL_RWops* {
    if (error) *error = reason;
    return nullptr;
  };
  // Opening a pipe would block and a folder "opens" with a size of 2^63 - 1: look first. A name
  // that is not on the filesystem may still be one SDL finds (an app package on a device).
  struct stat info;
  const bool onDisk = ::stat(path.c_str(), &info) == 0;
  // Only a name that is not there may still be one SDL finds; any other failure is the reason.
  if (!onDisk && errno == ELOOP) return fail("a symbolic link that loops");
  if (!onDisk && errno != ENOENT && errno != ENOTDIR)
    return fail(std::string("cannot open: ") + std::strerror(errno));
  if (onDisk) {
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    if (info.st_size > kMaxAssetBytes) return fail(kTooLarge);
  }
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  if (!stream) return fail(onDisk ? std::string("cannot open: ") + SDL_GetError() : kAssetNotFound);
  const Sint64 size = SDL_RWsize(stream);
  if (size < 0 || size > kMaxAssetBytes) {
    SDL_RWclose(stream);
    return fail(size < 0 ? "size unknown" : kTooLarge);
  }
  return stream;
}

bool readAsset(const std::string& path, std::string& bytes, std::string& error) {
  SDL_RWops* stream = openAsset(path, &error);
  if (!stream) return false;
  bytes.assign(size_t(SDL_RWsize(stream)), '\0');
  const size_t read = bytes.empty() ? 0 : SDL_RWread(stream, bytes.data(), 1, bytes.size());
  SDL_RWclose(stream);
  if (read != bytes.size()) {
    error = "read failed";
    return false;
  }
  return true;
}

}  // namespace eng
