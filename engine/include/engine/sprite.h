// Textures, the image cache and sprites.
//
// Missing images. A file that does not load is logged once by name, traced as "missing NAME" on
// the asset channel, and remembered, so it is not tried again. What is made from it:
// - `Sprite::create` gives null, so whoever places a sprite from a file checks for null;
// - `ImageItem::create` (menu.h) never gives null: when its normal image is missing it is an
//   empty 0 x 0 item that nothing hits, so the button is simply not there and needs no check;
// - `Sprite::setTexture` with a missing file keeps the image the sprite shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"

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
  // Decodes `path`, converts to RGBA and premultiplies; null (with the reason) when it fails.
  static Texture* fromFile(const std::string& name, const std::string& path, std::string* error);
  // The same from an image file's bytes held in memory; the pixels are kept, as there is no
  // file to decode again.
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

// File name -> texture, loaded once and shared. A file that cannot be loaded gives null and is
// logged once by name; the failure is remembered.
class ImageCache {
 public:
  static ImageCache& get();
  // Folder searched for files; the desktop option --assets sets it.
  void setSearchPath(std::string dir);
  // Tests: make `name` resolve to a solid image of this size without a file.
  void registerVirtual(const std::string& name, int width, int height,
                       Colour4B fill = {255, 255, 255, 255});
  Texture* addImage(const std::string& name);
  // An image carried inside another file as text (a particle file's textureImageData), decoded
  // once under `name` and shared like a file's; a failure is logged once and remembered.
  Texture* addEmbeddedImage(const std::string& name, std::string_view text);
  // Where a file of that name is looked for (also used for particle files).
  std::string resolve(const std::string& name) const;
  // Drops every texture and remembered failure (tests and shutdown); virtual sizes stay.
  void clear();
  // Low memory: drops the textures nothing else holds. The next request for one of those names
  // loads it again; remembered failures and virtual sizes stay.
  void releaseUnused();
  // Whether a texture of that name is held by the cache now.
  bool isLoaded(const std::string& name) const;

 private:
  struct State;
  ImageCache();
  // The texture cached under `name`, else the one `load` makes (null with the reason).
  Texture* remember(const std::string& name,
                    const std::function<Texture*(std::string& error)>& load);
  std::string dir_;
  std::unique_ptr<State> state_;
};

class Sprite : public Node {
 public:
  // Null when the file does not load (see the top).
  static Sprite* create(const std::string& file);
  // Null for a null texture.
  static Sprite* createWithTexture(Texture* texture);
  Sprite();
  ~Sprite() override;

  // Texture change keeping the sprite's rectangle (worn layers): content size and box stay.
  // A null texture keeps the current image.
  void setTexture(Texture* texture);
  void setTexture(const std::string& file);
  // Whole-image replacement: rectangle and content size follow the new image.
  void setSpriteImage(Texture* texture);
  Texture* getTexture() const { return texture_; }
  // Source rectangle in image pixels, origin at the image's top left.
  const Rect& getTextureRect() const { return textureRect_; }
  void setTextureRect(const Rect& r);

  // Mirrors the image inside the content rectangle; box and anchor unchanged.
  void setFlippedX(bool f) { flipX_ = f; }
  bool isFlippedX() const { return flipX_; }
  void setBlendFunc(BlendPair b) { blend_ = b; }

  void draw(Renderer& r, const Affine& nodeToView) override;

 protected:
  bool initWithTexture(Texture* texture);

 private:
  Texture* texture_ = nullptr;
  Rect textureRect_;
  bool flipX_ = false;
  BlendPair blend_ = BlendPair::normal();
};

}  // namespace eng
