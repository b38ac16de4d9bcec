// A particle file from outside: the property-list reader, the emitter settings it feeds and the
// image a file may carry inline (base64, maybe compressed, then decoded as an image). Nothing
// here may crash, overflow or exhaust memory; a file that cannot be used is a null emitter.
#include <cstdint>
#include <cstdio>

#include "../scratch_dir.h"
#include "engine/image_cache.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/ref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Looked for by name in the asset folder, as the game does.
  static const std::string file = [] {
    eng::setLogQuiet(true);
    eng::ImageCache::get().setSearchPath(fuzz::scratchDir().string());
    return (fuzz::scratchDir() / "input.plist").string();
  }();
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) std::abort();
  std::fwrite(data, 1, size, out);
  std::fclose(out);

  eng::Emitter::create("input.plist");
  eng::AutoreleasePool::get().drain();
  // Every run reads and decodes its own file, not the one remembered from the run before.
  eng::Emitter::forgetDefinitions();
  eng::ImageCache::get().clear();
  return 0;
}
