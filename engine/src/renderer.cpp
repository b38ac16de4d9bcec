/*
 * Turns quads, rectangles and triangle lists into SDL geometry, gathering neighbours that share a
 * texture and blend pair into one batch. Draw calls work out pixel positions at once, drop shapes
 * outside the surface and append the rest. The batch goes to SDL when the texture or pair changes,
 * and before anything that would alter its meaning or order, such as a new target, a clear, a read
 * or the end of a frame. Colours are premultiplied throughout. A list of live renderers lets other
 * code find the current one.
 */
#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/log.h"
#include "engine/texture.h"

namespace eng {

namespace {

// Live renderers, newest last: the newest is the current one.
std::vector<Renderer*>& liveRenderers() {
  // Allocated once and never freed, so a renderer or texture that goes away during process exit
  // can still reach the list.
  static auto* live = new std::vector<Renderer*>();
  return *live;
}

SDL_BlendFactor sdlFactor(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero:
      return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One:
      return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor:
      return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha:
      return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha:
      return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DstColor:
      return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
  }
  return SDL_BLENDFACTOR_ONE;
}

const char* factorName(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero:
      return "ZERO";
    case BlendFactor::One:
      return "ONE";
    case BlendFactor::SrcColor:
      return "SRC_COLOR";
    case BlendFactor::OneMinusSrcColor:
      return "ONE_MINUS_SRC_COLOR";
    case BlendFactor::SrcAlpha:
      return "SRC_ALPHA";
    case BlendFactor::OneMinusSrcAlpha:
      return "ONE_MINUS_SRC_ALPHA";
    case BlendFactor::DstAlpha:
      return "DST_ALPHA";
    case BlendFactor::OneMinusDstAlpha:
      return "ONE_MINUS_DST_ALPHA";
    case BlendFactor::DstColor:
      return "DST_COLOR";
    case BlendFactor::OneMinusDstColor:
      return "ONE_MINUS_DST_COLOR";
  }
  return "?";
}

std::string describe(const char* label, BlendPair p) {
  return std::string(label) + " (" + factorName(p.src) + ", " + factorName(p.dst) + ")";
}

// Colour and alpha use the same factors and are added. With (One, OneMinusSrcAlpha) each channel
// becomes src + dst * (1 - src alpha), which is the usual "over" for premultiplied pixels.
SDL_BlendMode compose(BlendPair p) {
  const SDL_BlendFactor src = sdlFactor(p.src), dst = sdlFactor(p.dst);
  return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst,
                                    SDL_BLENDOPERATION_ADD);
}

// Exact fit with y flipped: design (0, 0) is the surface's bottom-left pixel corner.
Affine viewMapping(int pixelW, int pixelH, Size design) {
  // A 200 x 100 design on 400 x 200 pixels gives x' = 2x and y' = 200 - 2y, so design (0, 100)
  // lands on the top row. The design's sides must not be zero.
  return {float(pixelW) / design.width, 0, 0, -float(pixelH) / design.height, 0, float(pixelH)};
}

uint8_t scaled(uint8_t c, uint8_t opacity) {
  // Adding 127 rounds to nearest: 101 at opacity 100 is 39.6 and gives 40. Opacity 255 returns the
  // colour unchanged.
  return uint8_t((unsigned(c) * opacity + 127) / 255);
}

SDL_Color premultipliedTint(Colour3B c, uint8_t opacity) {
  return {scaled(c.r, opacity), scaled(c.g, opacity), scaled(c.b, opacity), opacity};
}

// The content rectangle's corners in view pixels: lower left, lower right, upper right, upper left.
using Quad = std::array<Vec2, 4>;
Quad corners(Size content, const Affine& nodeToView) {
  return {nodeToView.apply({0, 0}), nodeToView.apply({content.width, 0}),
          nodeToView.apply({content.width, content.height}), nodeToView.apply({0, content.height})};
}

// With these pairs a fully transparent source leaves the destination as it is.
bool transparentIsNoOp(BlendPair p) {
  return p == BlendPair::normal() || p == BlendPair::eraser() || p == BlendPair::additive();
}

}  // namespace

// Takes OpenGL's blend factor numbers, which are cast straight to BlendFactor; a number outside
// the accepted ones falls back to One for the source and OneMinusSrcAlpha for the destination. The
// common straight-alpha pair (0x0302, 0x0303) therefore comes out as (One, OneMinusSrcAlpha).
BlendPair BlendPair::fromStraightAlphaGl(int glSrc, int glDst) {
  auto factor = [](int gl, BlendFactor fallback) {
    if (gl == 0 || gl == 1 || (gl >= 0x0300 && gl <= 0x0307)) return BlendFactor(gl);
    return fallback;
  };
  BlendPair p{factor(glSrc, BlendFactor::One), factor(glDst, BlendFactor::OneMinusSrcAlpha)};
  // Our colours already carry alpha; weighting them by it again would square it.
  if (p.src == BlendFactor::SrcAlpha) p.src = BlendFactor::One;
  return p;
}

// Holds the window's mapping and the target's side by side, so leaving a target needs no
// recomputing. The target fields count only while `target` is set; viewW and viewH follow
// whichever surface is drawn to now.
struct Renderer::State {
  SDL_Renderer* sdl = nullptr;
  Size design;
  int windowW = 0, windowH = 0;
  Affine windowMap;
  Texture* target = nullptr;
  Size targetDesign;
  Affine targetMap;
  bool discard = false;  // a target without GPU memory swallows what is drawn into it
  float viewW = 0, viewH = 0;

  // The open batch: consecutive triangles of one texture and one blend pair.
  Texture* batchTexture = nullptr;
  BlendPair batchBlend;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  uint64_t submissions = 0;
  std::vector<Batch>* recorder = nullptr;

  void submit();
  // Starts a new batch unless the open one has this texture and pair.
  void use(Texture* texture, BlendPair blend) {
    if (!vertices.empty() && (texture != batchTexture || !(blend == batchBlend))) submit();
    batchTexture = texture;
    batchBlend = blend;
  }
  // True when the points lie wholly outside the surface (or are not finite).
  bool outside(const Vec2* p, int n) const {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < n; ++i) {
      minX = std::min(minX, p[i].x);
      maxX = std::max(maxX, p[i].x);
      minY = std::min(minY, p[i].y);
      maxY = std::max(maxY, p[i].y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) ||
        !std::isfinite(maxY))
      return true;
    // Compares the bounding box only, so a slanted shape near a corner may count as inside and be
    // submitted without showing. Touching an edge counts as inside.
    return maxX < 0 || maxY < 0 || minX > viewW || minY > viewH;
  }
  // Room for `n` more vertices and `m` more indices at the open batch's end: written in place,
  // one size check per shape instead of one per element.
  SDL_Vertex* grow(size_t n, size_t m, int& base, int*& index) {
    // The returned pointer and `index` hold only until the next grow, because a resize may move
    // the storage.
    base = int(vertices.size());
    vertices.resize(vertices.size() + n);
    indices.resize(indices.size() + m);
    index = indices.data() + indices.size() - m;
    return vertices.data() + base;
  }
  // Two triangles over the corners, with one texture coordinate per corner.
  void pushQuad(const Quad& q, SDL_Color c, const std::array<Vec2, 4>& uv) {
    int base = 0;
    int* index = nullptr;
    SDL_Vertex* v = grow(4, 6, base, index);
    for (size_t i = 0; i < 4; ++i) v[i] = {{q[i].x, q[i].y}, c, {uv[i].x, uv[i].y}};
    // Indices count from the start of the batch, not of the quad: the second quad has base 4 and
    // uses 4, 5, 6 and 4, 6, 7.
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    std::copy(quad, quad + 6, index);
  }
};

void Renderer::State::submit() {
  if (vertices.empty()) return;
  SDL_Texture* gpu = batchTexture ? batchTexture->gpuCopy() : nullptr;
  const SDL_BlendMode mode = compose(batchBlend);
  // SDL takes the blend mode from the texture when there is one and from the renderer's draw state
  // otherwise, so it is set on the matching one for each batch.
  if (gpu)
    SDL_SetTextureBlendMode(gpu, mode);
  else
    SDL_SetRenderDrawBlendMode(sdl, mode);
  SDL_RenderGeometry(sdl, gpu, vertices.data(), int(vertices.size()), indices.data(),
                     int(indices.size()));
  ++submissions;
  // The recorder gets its own copy, made before the batch is emptied below.
  if (recorder) {
    Batch b{target, batchTexture, batchBlend, {}, indices};
    b.vertices.reserve(vertices.size());
    for (const SDL_Vertex& v : vertices)
      b.vertices.push_back({{v.position.x, v.position.y},
                            {v.color.r, v.color.g, v.color.b, v.color.a},
                            {v.tex_coord.x, v.tex_coord.y}});
    recorder->push_back(std::move(b));
  }
  // Clearing keeps the capacity, so later batches can reuse the memory.
  vertices.clear();
  indices.clear();
}

Renderer::Renderer(SDL_Renderer* sdl, int pixelW, int pixelH, Size design)
    : state_(std::make_unique<State>()) {
  state_->sdl = sdl;
  state_->design = design;
  // Needs the design size set above, which the window mapping divides by.
  setSurfaceSize(pixelW, pixelH);
  liveRenderers().push_back(this);
}

Renderer::~Renderer() {
  auto& live = liveRenderers();
  // Once this renderer is off the list, current() gives the next newest one. The SDL renderer is
  // not destroyed here; that is left to whoever passed it in.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  Texture::dropGpuCopies(state_->sdl);
}

Renderer* Renderer::current() {
  const auto& live = liveRenderers();
  return live.empty() ? nullptr : live.back();
}

// An open batch keeps a bare pointer to its texture, so it has to be drawn while that texture is
// still usable. Any live renderer may hold such a batch, not just the current one.
void Renderer::textureGone(const Texture* texture) {
  for (Renderer* r : liveRenderers())
    if (r->state_->batchTexture == texture) r->state_->submit();
}

int Renderer::sdlBlendMode(BlendPair pair) {
  return int(compose(pair));
}

const Affine& Renderer::designToView() const {
  return state_->target ? state_->targetMap : state_->windowMap;
}

void Renderer::setSurfaceSize(int pixelW, int pixelH) {
  State& s = *state_;
  // The open batch holds pixel positions made with the old mapping, so it is drawn before the
  // mapping changes.
  s.submit();
  s.windowW = pixelW;
  s.windowH = pixelH;
  s.windowMap = viewMapping(pixelW, pixelH, s.design);
  // While a target is set the view size stays the target's; setTarget(nullptr) picks up the new
  // window size later.
  if (!s.target) {
    s.viewW = float(pixelW);
    s.viewH = float(pixelH);
  }
}

// Tries the engine's blend pairs on a 2 x 2 texture and returns an empty string, or the first
// problem, which is also logged.
std::string Renderer::checkBlendSupport() {
  State& s = *state_;
  s.submit();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(s.sdl, &info);
  const std::string name = std::string("'") + (info.name ? info.name : "unknown") + "'";
  SDL_Texture* probe =
      SDL_CreateTexture(s.sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 2, 2);
  if (!probe) {
    std::string m = "renderer " + name + " cannot draw into textures: " + SDL_GetError();
    log("%s", m.c_str());
    return m;
  }
  struct Mode {
    const char* label;
    BlendPair pair;
  };
  // Particles add as well; every pair is an ADD of factors, all of which OpenGL ES 2 has too.
  const Mode modes[] = {{"eraser", BlendPair::eraser()},
                        {"normal", BlendPair::normal()},
                        {"additive", BlendPair::additive()}};
  std::string message;
  for (const Mode& m : modes) {
    const SDL_BlendMode mode = compose(m.pair);
    if (SDL_SetTextureBlendMode(probe, mode) != 0 || SDL_SetRenderDrawBlendMode(s.sdl, mode) != 0) {
      message = "renderer " + name + " refuses the blend mode " + describe(m.label, m.pair) + ": " +
                SDL_GetError();
      break;
    }
  }

  // Accepted is not the same as applied: draw each pair once into the probe and read it back.
  SDL_Texture* previous = SDL_GetRenderTarget(s.sdl);
  auto probeAlpha = [&](SDL_Color clear, BlendPair pair, SDL_Color paint) {
    SDL_SetRenderTarget(s.sdl, probe);
    SDL_SetRenderDrawColor(s.sdl, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(s.sdl);
    SDL_SetRenderDrawBlendMode(s.sdl, compose(pair));
    const SDL_Vertex quad[4] = {{{0, 0}, paint, {0, 0}},
                                {{2, 0}, paint, {0, 0}},
                                {{2, 2}, paint, {0, 0}},
                                {{0, 2}, paint, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(s.sdl, nullptr, quad, 4, idx, 6);
    uint8_t px[4] = {0, 0, 0, 0};
    const SDL_Rect one{0, 0, 1, 1};
    // A failed read gives -1, which fails both checks below: it is not 0, and it is 129 away from
    // 128.
    if (SDL_RenderReadPixels(s.sdl, &one, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return -1;
    return int(px[3]);
  };
  // Opaque white erasing an opaque pixel must leave alpha 0.
  if (message.empty() &&
      probeAlpha({255, 0, 0, 255}, BlendPair::eraser(), {255, 255, 255, 255}) != 0)
    message = "renderer " + name + " draws the blend mode " +
              describe("eraser", BlendPair::eraser()) + " wrongly";
  // Half alpha over a transparent pixel must stay near 128; a difference of 2 is allowed for
  // rounding in the driver.
  if (message.empty() &&
      std::abs(probeAlpha({0, 0, 0, 0}, BlendPair::normal(), {128, 128, 128, 128}) - 128) > 2)
    message = "renderer " + name + " draws the blend mode " +
              describe("normal", BlendPair::normal()) + " wrongly";
  // The old target comes back before the probe is destroyed, so SDL is never left drawing into a
  // dead texture.
  SDL_SetRenderTarget(s.sdl, previous);
  SDL_DestroyTexture(probe);
  if (!message.empty()) log("%s", message.c_str());
  return message;
}

void Renderer::drawQuad(Texture* texture, const Rect& rect, bool flipX, Size content,
                        const Affine& nodeToView, Colour3B tint, uint8_t opacity, BlendPair blend) {
  State& s = *state_;
  if (!texture || s.discard || rect.size.width <= 0 || rect.size.height <= 0) return;
  if (opacity == 0 && transparentIsNoOp(blend)) return;
  const Quad q = corners(content, nodeToView);
  // The bounds test comes first, so a texture is not uploaded for a quad that would not show.
  if (s.outside(q.data(), 4) || !texture->upload(s.sdl)) return;

  const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
  // Pixels become fractions of the texture: 25 to 75 in a texture 100 wide gives 0.25 to 0.75, and
  // a flip swaps the two.
  float u0 = rect.getMinX() / tw, u1 = rect.getMaxX() / tw;
  const float vTop = rect.getMinY() / th, vBottom = rect.getMaxY() / th;
  if (flipX) std::swap(u0, u1);
  s.use(texture, blend);
  // Texture rows count from the top while the corners start at the lower left, so the first two
  // corners take the bottom coordinate.
  s.pushQuad(q, premultipliedTint(tint, opacity),
             {Vec2(u0, vBottom), Vec2(u1, vBottom), Vec2(u1, vTop), Vec2(u0, vTop)});
}

void Renderer::drawRect(Size content, const Affine& nodeToView, Colour3B colour, uint8_t opacity,
                        BlendPair blend) {
  State& s = *state_;
  if (s.discard || (opacity == 0 && transparentIsNoOp(blend))) return;
  const Quad q = corners(content, nodeToView);
  if (s.outside(q.data(), 4)) return;
  s.use(nullptr, blend);
  // No texture is bound, so the empty coordinates have no effect.
  s.pushQuad(q, premultipliedTint(colour, opacity), {});
}

// Positions must already be in view pixels and colours premultiplied, since neither is converted
// here. Each three vertices form one triangle, and one or two left over at the end are ignored: 7
// vertices draw 2 triangles.
void Renderer::drawTriangles(Texture* texture, const std::vector<Vertex>& vertices,
                             BlendPair blend) {
  State& s = *state_;
  if (s.discard || (texture && !texture->upload(s.sdl))) return;
  bool started = false;
  for (size_t i = 0; i + 3 <= vertices.size(); i += 3) {
    const Vec2 p[3] = {vertices[i].position, vertices[i + 1].position, vertices[i + 2].position};
    if (s.outside(p, 3)) continue;
    // The batch is switched only once a triangle is known to show, so a list that lies wholly
    // outside does not break up the open batch.
    if (!started) {
      s.use(texture, blend);
      started = true;
    }
    int base = 0;
    int* index = nullptr;
    SDL_Vertex* out = s.grow(3, 3, base, index);
    for (size_t k = 0; k < 3; ++k) {
      const Vertex& v = vertices[i + k];
      out[k] = {{v.position.x, v.position.y},
                {v.colour.r, v.colour.g, v.colour.b, v.colour.a},
                {v.uv.x, v.uv.y}};
      index[k] = base + int(k);
    }
  }
}

void Renderer::flush() {
  state_->submit();
  // submit() only hands geometry to SDL, which may queue it; this makes SDL carry out what it has
  // queued.
  SDL_RenderFlush(state_->sdl);
}

void Renderer::setTarget(Texture* target, Size design) {
  State& s = *state_;
  // The open batch belongs to the old target and must be drawn before SDL is redirected.
  s.submit();
  SDL_Texture* gpu = target ? target->upload(s.sdl) : nullptr;
  SDL_SetRenderTarget(s.sdl, gpu);
  s.target = target;
  // Without a GPU texture SDL has just been given null, which means the window. The flag makes the
  // draw methods skip their work, so shapes meant for the target do not appear on screen.
  s.discard = target && !gpu;
  if (target) {
    const int w = target->getPixelsWide(), h = target->getPixelsHigh();
    // Without a usable design size, one unit is one pixel.
    if (design.width <= 0 || design.height <= 0) design = Size(float(w), float(h));
    s.targetDesign = design;
    s.targetMap = viewMapping(w, h, design);
    s.viewW = float(w);
    s.viewH = float(h);
  } else {
    s.viewW = float(s.windowW);
    s.viewH = float(s.windowH);
  }
}

Texture* Renderer::getTarget() const {
  return state_->target;
}

// Falls back to the window's design, so a caller can save this with getTarget() and hand both to
// setTarget() later, which ignores the design for a null target.
Size Renderer::getTargetDesign() const {
  return state_->target ? state_->targetDesign : state_->design;
}

// Pixels per design unit on each axis: a 1920 x 1080 window with a 960 x 540 design gives (2, 2).
Vec2 Renderer::windowDensity() const {
  const State& s = *state_;
  return {float(s.windowW) / s.design.width, float(s.windowH) / s.design.height};
}

void Renderer::clear(Colour4B colour) {
  // Shapes drawn before the clear must reach SDL first, or they would appear on top of the cleared
  // surface.
  state_->submit();
  SDL_SetRenderDrawColor(state_->sdl, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderClear(state_->sdl);
}

void Renderer::beginFrame(Colour4B colour) {
  // Each frame starts on the window, even if a target was left set.
  setTarget(nullptr);
  clear(colour);
}

void Renderer::endFrame() {
  state_->submit();
  SDL_RenderPresent(state_->sdl);
}

// Reads the surface being drawn to, the target if one is set, as four bytes per pixel in R, G, B,
// A order with the top row first. On failure the result is empty and both sizes are 0.
std::vector<uint8_t> Renderer::readPixels(int& w, int& h) {
  State& s = *state_;
  s.submit();
  w = int(s.viewW);
  h = int(s.viewH);
  std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
  if (pixels.empty() ||
      SDL_RenderReadPixels(s.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
    w = h = 0;
    return {};
  }
  return pixels;
}

bool Renderer::savePng(const std::string& file) {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels = readPixels(w, h);
  if (pixels.empty()) return false;
  // The surface borrows the pixel buffer rather than copying it, so `pixels` has to live until the
  // surface is freed.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

SDL_Renderer* Renderer::sdl() const {
  return state_->sdl;
}

uint64_t Renderer::submissions() const {
  return state_->submissions;
}

void Renderer::recordSubmissions(std::vector<Batch>* out) {
  // Shapes already waiting go to the old recorder, if any, so the new one sees only what is drawn
  // after this call. The vector is not owned and must outlive its use here; null stops recording.
  state_->submit();
  state_->recorder = out;
}

}  // namespace eng
