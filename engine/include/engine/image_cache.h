// The image cache: every image the game shows by name, loaded once and shared.
//
// Missing images. A file that does not load is logged once by name, traced as "missing NAME" on
// the asset channel, and remembered, so it is not tried again. What is made from it:
// - `Sprite::create` (sprite.h) gives null, so whoever places a sprite from a file checks for null;
// - `ImageItem::create` (menu.h) never gives null: when its normal image is missing it is an
//   empty 0 x 0 item that nothing hits, so the button is simply not there and needs no check;
// - `Sprite::setTexture` with a missing file keeps the image the sprite shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace eng {

class Texture;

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

}  // namespace eng
