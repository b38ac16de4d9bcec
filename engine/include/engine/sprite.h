// Sprites: nodes that show a texture, or a rectangle of one. A sprite made from a file name that
// does not load is null (see image_cache.h).
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/renderer.h"

namespace eng {

class Texture;

class Sprite : public Node {
 public:
  // Null when the file does not load (see image_cache.h).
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
