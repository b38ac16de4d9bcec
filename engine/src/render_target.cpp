/*
 * A node that owns a texture which other nodes can be drawn into, and shows it through a child
 * sprite. Drawing goes between begin and end: opening saves the renderer's target and points it at
 * the texture, visits draw nodes there, and ending puts the saved target back. Without a current
 * renderer the calls are still traced but draw nothing.
 */
#include "engine/render_target.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/trace.h"

namespace eng {

namespace {

void trace(const std::string& text) {
  Trace::get().add("target", text);
}

// Targets hold premultiplied pixels, so a straight clear colour is premultiplied first.
Colour4B premultipliedColour(float r, float g, float b, float a) {
  // Clamps and rounds to a byte. Straight red at half alpha (1, 0, 0, 0.5) becomes (128, 0, 0,
  // 128).
  auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  a = std::clamp(a, 0.0f, 1.0f);
  return {byte(r * a), byte(g * a), byte(b * a), byte(a)};
}

}  // namespace

RenderTarget* RenderTarget::create(int width, int height) {
  return make<RenderTarget>(&RenderTarget::initWithSize, width, height);
}

RenderTarget::RenderTarget() {
  setAnchorPoint({0.5f, 0.5f});
}

RenderTarget::~RenderTarget() {
  // Ends an open target first, so the renderer is not left pointing at a texture this node is
  // about to release.
  if (open_) end();
  if (texture_) texture_->release();
}

bool RenderTarget::initWithSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("render target of %d x %d refused", width, height);
    return false;
  }
  design_ = Size(float(width), float(height));
  Renderer* r = Renderer::current();
  const Vec2 density = r ? r->windowDensity() : Vec2(1, 1);
  auto pixels = [](float units, float perUnit) {
    // Design units times density, rounded: 100 units at 1.5 make 150 pixels. At least 1, so a
    // small size at low density still gives a usable texture.
    return std::max(1, int(std::lround(units * perUnit)));
  };
  texture_ = Texture::makeTarget("render target", pixels(design_.width, density.x),
                                 pixels(design_.height, density.y));
  // Made now when a renderer exists, so it is transparent from the start, not on first draw.
  if (r) texture_->upload(r->sdl());
  sprite_ = Sprite::createWithTexture(texture_);
  sprite_->setAnchorPoint({0, 0});
  sprite_->setPosition(0, 0);
  // The texture is measured in pixels, so the sprite is given the design size to cover the node
  // exactly at any density.
  sprite_->setContentSize(design_);
  addChild(sprite_);
  setContentSize(design_);
  return true;
}

void RenderTarget::open() {
  // Opening twice must not save again, or previous_ would become this target's own texture and
  // end() could not return to the real one.
  if (open_) return;
  open_ = true;
  if (Renderer* r = Renderer::current()) {
    previous_ = r->getTarget();
    previousDesign_ = r->getTargetDesign();
    r->setTarget(texture_, design_);
  }
}

void RenderTarget::begin() {
  trace("begin");
  open();
}

void RenderTarget::beginWithClear(float r, float g, float b, float a) {
  trace(r == 0 && g == 0 && b == 0 && a == 0
            ? std::string("begin clear")
            : formatString("begin clear %g %g %g %g", double(r), double(g), double(b), double(a)));
  open();
  if (Renderer* renderer = Renderer::current()) renderer->clear(premultipliedColour(r, g, b, a));
}

void RenderTarget::visitNode(Node* node) {
  if (!node) return;
  if (Trace::get().isRecording())
    trace(formatString(
        "visit %s %g %g",
        node->getName().empty() ? std::to_string(node->getTag()).c_str() : node->getName().c_str(),
        double(node->getPositionX()), double(node->getPositionY())));
  Renderer* r = Renderer::current();
  if (!open_ || !r) return;
  // The target's own mapping as the parent: the node's local transform alone places it, and
  // positions are computed now, so moving the node before its next visit is safe.
  node->visit(*r, r->designToView());
}

void RenderTarget::end() {
  trace("end");
  if (!open_) return;
  open_ = false;
  if (Renderer* r = Renderer::current()) {
    r->flush();
    // A null previous_ means the window, so targets opened inside one another unwind correctly
    // when ended in reverse order.
    r->setTarget(previous_, previousDesign_);
  }
  previous_ = nullptr;
}

void RenderTarget::clear(float r, float g, float b, float a) {
  trace("clear");
  Renderer* renderer = Renderer::current();
  if (!renderer) return;
  // Works whether or not this target is open: the renderer's target and design are put back
  // afterwards, so a clear between another target's begin and end does not disturb it.
  Texture* before = renderer->getTarget();
  const Size beforeDesign = renderer->getTargetDesign();
  renderer->setTarget(texture_, design_);
  renderer->clear(premultipliedColour(r, g, b, a));
  renderer->flush();
  renderer->setTarget(before, beforeDesign);
}

}  // namespace eng
