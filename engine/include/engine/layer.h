// Layers, colour layers and scenes: placed by their lower-left corner, sized to the window.
#pragma once

#include "engine/input.h"
#include "engine/node.h"

namespace eng {

class Layer : public Node {
 public:
  static Layer* create();
  Layer();
  ~Layer() override;
  // Sizes the layer to the window (design) size, anchor (0.5, 0.5), position (0, 0).
  bool init() override;

  // The handlers a screen overrides; the screen's own touch listener and the layer's key
  // listener call them. By default a began claims nothing and the others do nothing.
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchesMoved(Touch* touch, Event* event);
  virtual void onTouchesEnded(Touch* touch, Event* event);
  virtual void onTouchesCancelled(Touch* touch, Event* event);
  virtual void onKeyReleased(KeyCode code, Event* event);

  // Turning either on registers the layer's one keyboard listener (key releases go to
  // onKeyReleased); turning it on again changes nothing.
  void setKeypadEnabled(bool on);
  void setKeyboardEnabled(bool on);

 private:
  bool keyListening_ = false;
};

// A solid rectangle in its colour and opacity; its opacity does not pass to its children.
class ColourLayer : public Layer {
 public:
  static ColourLayer* create(Colour4B colour, float width, float height);
  bool initWithColour(Colour4B colour, float width, float height);
  void draw(Renderer& r, const Affine& nodeToView) override;
};

class Scene : public Node {
 public:
  static Scene* create();
  Scene();
  bool init() override;
};

}  // namespace eng
