/*
 * Draws a rectangle of a texture, scaled to the node's content size, and holds a reference on that
 * texture while using it. A first image goes through setSpriteImage, which sets the rectangle and
 * the content size to the whole image. A later setTexture swaps only the texture and keeps both,
 * so draw has to fit the kept rectangle to the current image each time.
 */
#include "engine/sprite.h"

#include <algorithm>

#include "engine/image_cache.h"
#include "engine/texture.h"

namespace eng {

Sprite* Sprite::create(const std::string& file) {
  return createWithTexture(ImageCache::get().addImage(file));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  if (!texture) return nullptr;
  return make<Sprite>(&Sprite::initWithTexture, texture);
}

Sprite::Sprite() {
  setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() {
  if (texture_) texture_->release();
}

bool Sprite::initWithTexture(Texture* texture) {
  setSpriteImage(texture);
  return texture != nullptr;
}

void Sprite::setTexture(Texture* texture) {
  if (!texture) return;
  if (!texture_) {
    // Nothing to keep yet: the first image brings its own rectangle.
    setSpriteImage(texture);
    return;
  }
  // Retain comes first: if the same texture is passed again and this sprite holds its last
  // reference, releasing first would destroy it.
  texture->retain();
  texture_->release();
  texture_ = texture;
}

void Sprite::setTexture(const std::string& file) {
  setTexture(ImageCache::get().addImage(file));
}

void Sprite::setSpriteImage(Texture* texture) {
  if (!texture) return;
  texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
  setTextureRect(Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
}

void Sprite::setTextureRect(const Rect& r) {
  textureRect_ = r;
  setContentSize(r.size);
}

void Sprite::draw(Renderer& r, const Affine& nodeToView) {
  if (!texture_) return;
  const Rect& rect = textureRect_;
  const Size content = getContentSize();
  // Also keeps the divisions for kx and ky below from dividing by zero.
  if (rect.size.width <= 0 || rect.size.height <= 0) return;
  // A kept rectangle may reach past a smaller image: only the part inside the image is drawn,
  // on the matching part of the content rectangle.
  const float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
  const float left = std::max(rect.getMinX(), 0.0f), right = std::min(rect.getMaxX(), tw);
  const float top = std::max(rect.getMinY(), 0.0f), bottom = std::min(rect.getMaxY(), th);
  if (left >= right || top >= bottom) return;
  // Exact float comparison works here, as max and min return one of their arguments unchanged.
  if (left == rect.getMinX() && right == rect.getMaxX() && top == rect.getMinY() &&
      bottom == rect.getMaxY()) {
    r.drawQuad(texture_, rect, flipX_, content, nodeToView, getColor(), getOpacity(), blend_);
    return;
  }
  // With a 100x100 rectangle and content size over an 80x60 image, x runs 0 to 80 and y 40 to 100:
  // the top left part.
  const float kx = content.width / rect.size.width, ky = content.height / rect.size.height;
  float x0 = (left - rect.getMinX()) * kx, x1 = (right - rect.getMinX()) * kx;
  // Image rows run downwards, local y upwards.
  const float y0 = content.height - (bottom - rect.getMinY()) * ky;
  const float y1 = content.height - (top - rect.getMinY()) * ky;
  if (flipX_) {
    // Mirrors the span within the content width: 0 to 80 of 100 becomes 20 to 100. The swap keeps
    // x0 below x1.
    std::swap(x0, x1);
    x0 = content.width - x0;
    x1 = content.width - x1;
  }
  r.drawQuad(texture_, Rect(left, top, right - left, bottom - top), flipX_, Size(x1 - x0, y1 - y0),
             nodeToView * Affine::translation(x0, y0), getColor(), getOpacity(), blend_);
}

}  // namespace eng
