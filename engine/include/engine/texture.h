// Textures: an image's pixels, decoded from a file or from bytes in memory, with their GPU copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// An image: its pixel size is known at load (from the decoded file, or from a registered virtual
// size in tests), its GPU copy is made on first draw. Render targets are textures too.
class Texture : public Ref {
 public:
  // A texture without pixels of its own: it draws as a solid `fill` (virtual test images).
  Texture(std::string name, int width, int height, Colour4B fill = {});
  ~Texture() override;
  // The largest width and height an image file may declare: 4096, or less when the current
  // renderer cannot hold a texture that large (OpenGL ES 2 promises as little as 64; phones give
  // 2048 or more).
  static int maxSide();
  // Decodes the PNG file `path`, converts to RGBA and premultiplies; null (with the reason) when
  // it is not a PNG, declares a size beyond maxSide(), or fails to decode.
  static Texture* fromFile(const std::string& name, const std::string& path, std::string* error);
  // The same from a PNG file's bytes held in memory; the pixels are kept, as there is no file
  // to decode again.
  static Texture* fromBytes(const std::string& name, const std::vector<uint8_t>& bytes,
                            std::string* error);
  // A texture that can be drawn into, transparent when made.
  static Texture* makeTarget(std::string name, int width, int height);

  const std::string& getName() const { return name_; }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return Size(float(width_), float(height_)); }

  // The GPU copy, made on first use by `sdl` (null if `sdl` cannot make it).
  SDL_Texture* upload(SDL_Renderer* sdl);
  // The GPU copy if there is one, without making it (null before the first upload and after
  // its renderer went).
  SDL_Texture* gpuCopy() const { return gpu_; }
  // Destroys every GPU copy made by `sdl` (its renderer is going). File-backed textures reload
  // from their file on the next upload; targets come back transparent.
  static void dropGpuCopies(SDL_Renderer* sdl);

 private:
  // Premultiplied RGBA pixels kept from the file until uploaded (null for virtual/target).
  SDL_Surface* surface_ = nullptr;
  // The GPU texture once uploaded or created as a target.
  SDL_Texture* gpu_ = nullptr;
  Colour4B fill_;
  std::string name_;
  std::string path_;  // empty for virtual images and targets
  int width_, height_;
  bool target_ = false;
  // The renderer that could not take it: logged once, not tried every frame, tried afresh by
  // the next renderer.
  SDL_Renderer* failedOn_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
};

}  // namespace eng
