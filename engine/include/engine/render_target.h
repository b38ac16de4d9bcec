// Render-to-texture. A target of w x h design units, shown by a sprite child over that size. Its
// pixels have the window's density when it is made (one a unit without a renderer), so what is
// drawn into it shows as sharply as if it were drawn into the frame.
#pragma once

#include "engine/sprite.h"
#include "engine/texture.h"

namespace eng {

class RenderTarget : public Node {
 public:
  // Transparent when created; keeps its content across frames.
  static RenderTarget* create(int width, int height);
  RenderTarget();
  ~RenderTarget() override;

  void begin();
  void beginWithClear(float r, float g, float b, float a);
  // Draws `node` and its visible subtree with its own local transform only (no parent, layer or
  // scene transform). Leaves the node's on-screen placement untouched.
  void visitNode(Node* node);
  // Ends and executes the queued drawing at once.
  void end();
  // Clears to (r, g, b, a) outside begin/end.
  void clear(float r, float g, float b, float a);

  Texture* getTexture() const { return texture_; }

 private:
  bool initWithSize(int width, int height);
  // Points the current renderer at the target, remembering where it drew before.
  void open();
  Texture* texture_ = nullptr;
  Sprite* sprite_ = nullptr;
  Size design_;
  Texture* previous_ = nullptr;
  Size previousDesign_;
  bool open_ = false;
};

}  // namespace eng
