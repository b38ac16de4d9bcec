#include "engine/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <unordered_set>

#include "engine/asset_file.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "png_header.h"

namespace eng {

namespace {

// Every live texture, so a renderer going away can drop the GPU copies it made.
std::unordered_set<Texture*>& liveTextures() {
  static auto* live = new std::unordered_set<Texture*>();
  return *live;
}

uint8_t premultiplied(uint8_t c, uint8_t a) {
  return uint8_t((unsigned(c) * a + 127) / 255);
}

// RGBA32 is byte order R, G, B, A whatever the host's endianness.
void premultiply(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* p = static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
    for (int x = 0; x < s->w; ++x, p += 4) {
      p[0] = premultiplied(p[0], p[3]);
      p[1] = premultiplied(p[1], p[3]);
      p[2] = premultiplied(p[2], p[3]);
    }
  }
}

// The sprite limit: 64 MiB of pixels, far beyond any image of the game.
constexpr int kMaxSpriteSide = 4096;

// Takes the stream (null: the reason SDL gives). Only a PNG within the size limit reaches the
// decoder.
SDL_Surface* loadPremultiplied(SDL_RWops* stream, std::string* error) {
  auto fail = [error](const std::string& reason) -> SDL_Surface* {
    if (error) *error = reason;
    return nullptr;
  };
  if (!stream) return fail(SDL_GetError());
  uint8_t header[kPngHeaderBytes];
  const size_t got = SDL_RWread(stream, header, 1, sizeof header);
  std::string problem = pngHeaderProblem(header, got, Texture::maxSide());
  if (problem.empty() && SDL_RWseek(stream, 0, RW_SEEK_SET) != 0) problem = SDL_GetError();
  SDL_Surface* decoded = problem.empty() ? IMG_LoadPNG_RW(stream) : nullptr;
  if (problem.empty() && !decoded) problem = IMG_GetError();
  SDL_RWclose(stream);
  if (!decoded) return fail(problem);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return fail(SDL_GetError());
  premultiply(rgba);
  return rgba;
}

SDL_Surface* filledSurface(int w, int h, Colour4B c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const uint8_t px[4] = {premultiplied(c.r, c.a), premultiplied(c.g, c.a), premultiplied(c.b, c.a),
                         c.a};
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
    for (int x = 0; x < w; ++x) SDL_memcpy(row + ptrdiff_t(x) * 4, px, 4);
  }
  return s;
}

}  // namespace

Texture::Texture(std::string name, int width, int height, Colour4B fill)
    : fill_(fill), name_(std::move(name)), width_(width), height_(height) {
  liveTextures().insert(this);
}

Texture::~Texture() {
  Renderer::textureGone(this);
  liveTextures().erase(this);
  if (surface_) SDL_FreeSurface(surface_);
  if (gpu_) SDL_DestroyTexture(gpu_);
}

Texture* Texture::fromFile(const std::string& name, const std::string& path, std::string* error) {
  SDL_RWops* stream = openAsset(path, error);
  if (!stream) return nullptr;
  SDL_Surface* s = loadPremultiplied(stream, error);
  if (!s) return nullptr;
  auto* t = new Texture(name, s->w, s->h);
  t->surface_ = s;
  t->path_ = path;
  return t;
}

Texture* Texture::fromBytes(const std::string& name, const std::vector<uint8_t>& bytes,
                            std::string* error) {
  SDL_Surface* s = loadPremultiplied(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), error);
  if (!s) return nullptr;
  auto* t = new Texture(name, s->w, s->h);
  t->surface_ = s;
  return t;
}

int Texture::maxSide() {
  int side = kMaxSpriteSide;
  SDL_RendererInfo info;
  const Renderer* current = Renderer::current();
  if (current && current->sdl() && SDL_GetRendererInfo(current->sdl(), &info) == 0) {
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
  }
  return side;
}

Texture* Texture::makeTarget(std::string name, int width, int height) {
  auto* t = new Texture(std::move(name), width, height);
  t->target_ = true;
  return t;
}

SDL_Texture* Texture::upload(SDL_Renderer* sdl) {
  if (gpu_ || failedOn_ == sdl || !sdl || width_ <= 0 || height_ <= 0) return gpu_;
  if (target_) {
    gpu_ =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (gpu_) {
      // Fresh target memory is undefined; a new target must start transparent.
      SDL_Texture* previous = SDL_GetRenderTarget(sdl);
      SDL_SetRenderTarget(sdl, gpu_);
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
      SDL_RenderClear(sdl);
      SDL_SetRenderTarget(sdl, previous);
    }
  } else {
    if (!surface_ && !path_.empty()) surface_ = loadPremultiplied(openAsset(path_), nullptr);
    if (!surface_) surface_ = filledSurface(width_, height_, fill_);
    if (surface_) {
      gpu_ =
          SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
      if (gpu_) SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch);
      // The pixels live on the GPU now; a file-backed image can be decoded again if needed.
      if (!path_.empty()) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
      }
    }
  }
  if (!gpu_) {
    failedOn_ = sdl;
    log("texture %s: no GPU copy (%s)", name_.c_str(), SDL_GetError());
    return nullptr;
  }
  // Premultiplied data filters without dark fringes.
  SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
  owner_ = sdl;
  return gpu_;
}

void Texture::dropGpuCopies(SDL_Renderer* sdl) {
  for (Texture* t : liveTextures()) {
    // A later renderer may be given the same address: it tries afresh.
    if (t->failedOn_ == sdl) t->failedOn_ = nullptr;
    if (!t->gpu_ || t->owner_ != sdl) continue;
    SDL_DestroyTexture(t->gpu_);
    t->gpu_ = nullptr;
    t->owner_ = nullptr;
  }
}

}  // namespace eng
