/*
 * Hands out one shared texture per name, built on first request from a registered size and fill,
 * an image file or embedded text. Both ways of loading go through one routine that looks among the
 * loaded textures, then among the failed names, and only then runs the loader it was given. The
 * cache owns one reference to each texture it holds, which is how it later tells used textures
 * from unused ones.
 */
#include "engine/image_cache.h"

#include <map>
#include <set>

#include "embedded_image.h"
#include "engine/asset_path.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "engine/trace.h"

namespace eng {

struct ImageCache::State {
  struct Virtual {
    int width, height;
    Colour4B fill;
  };
  std::map<std::string, Texture*> textures;  // each holds one reference
  // Names whose load failed; they answer null without another try until clear() or a
  // registerVirtual() of that name removes them.
  std::set<std::string> failed;
  std::map<std::string, Virtual> virtuals;
};

ImageCache& ImageCache::get() {
  // Never destroyed: its textures must not outlive SDL at process exit.
  static auto* cache = new ImageCache();
  return *cache;
}

ImageCache::ImageCache() : state_(std::make_unique<State>()) {}

void ImageCache::setSearchPath(std::string dir) {
  dir_ = std::move(dir);
}

std::string ImageCache::resolve(const std::string& name) const {
  return assetPath(dir_, name);
}

void ImageCache::registerVirtual(const std::string& name, int width, int height, Colour4B fill) {
  state_->virtuals[name] = {width, height, fill};
  // Old results for the name must go, or remember() would keep answering from them and the new
  // size and fill would never be used.
  state_->failed.erase(name);
  if (auto it = state_->textures.find(name); it != state_->textures.end()) {
    it->second->release();
    state_->textures.erase(it);
  }
}

Texture* ImageCache::addImage(const std::string& name) {
  return remember(name, [&](std::string& error) -> Texture* {
    if (auto v = state_->virtuals.find(name); v != state_->virtuals.end()) {
      return new Texture(name, v->second.width, v->second.height, v->second.fill);
    }
    if (name.empty()) {
      error = "no file name";
      return nullptr;
    }
    if (error = assetNameRefusal(name); !error.empty()) return nullptr;
    return Texture::fromFile(name, resolve(name), &error);
  });
}

Texture* ImageCache::addEmbeddedImage(const std::string& name, std::string_view text) {
  return remember(name, [&](std::string& error) -> Texture* {
    const std::vector<uint8_t> bytes = decodeEmbeddedImage(text, Texture::maxSide(), error);
    return bytes.empty() ? nullptr : Texture::fromBytes(name, bytes, &error);
  });
}

Texture* ImageCache::remember(const std::string& name,
                              const std::function<Texture*(std::string& error)>& load) {
  State& s = *state_;
  // Files, virtuals and embedded images share these names: once one is loaded, later requests get
  // it whatever text they bring.
  if (auto it = s.textures.find(name); it != s.textures.end()) return it->second;
  if (s.failed.contains(name)) return nullptr;
  std::string error;
  Texture* texture = load(error);
  if (!texture) {
    s.failed.insert(name);
    log("image %s could not be loaded: %s", printableName(name).c_str(),
        printableName(error).c_str());
    Trace::get().add("asset", "missing " + name);
    return nullptr;
  }
  s.textures[name] = texture;
  return texture;
}

void ImageCache::releaseUnused() {
  std::erase_if(state_->textures, [](const auto& entry) {
    Texture* texture = entry.second;
    // A count of 1 is the cache's own reference; anyone else's makes it at least 2.
    if (texture->referenceCount() > 1) return false;
    texture->release();
    return true;
  });
}

bool ImageCache::isLoaded(const std::string& name) const {
  return state_->textures.contains(name);
}

// Failed names may be tried again afterwards, and registered virtuals stay, to be rebuilt on
// request.
void ImageCache::clear() {
  for (auto& [name, texture] : state_->textures) texture->release();
  state_->textures.clear();
  state_->failed.clear();
}

}  // namespace eng
