// An image file from outside, loaded as the game loads one: by name through the image cache,
// from a file with a .png name whatever it holds. Nothing here may crash, overflow or exhaust
// memory; a file that is not a PNG within the size limit is refused before it is decoded.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "../scratch_dir.h"
#include "engine/image_cache.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = [] {
    eng::setLogQuiet(true);
    eng::ImageCache::get().setSearchPath(fuzz::scratchDir().string());
    return (fuzz::scratchDir() / "input.png").string();
  }();
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) std::abort();
  std::fwrite(data, 1, size, out);
  std::fclose(out);

  eng::ImageCache::get().addImage("input.png");
  // Every run decodes its own file, not the one remembered from the run before.
  eng::ImageCache::get().clear();
  return 0;
}
