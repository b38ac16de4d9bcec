#include "engine/layer.h"

#include "engine/scene_manager.h"

namespace eng {

Layer* Layer::create() {
  return make<Layer>();
}

Layer::Layer() {
  placedByCorner_ = true;
  setAnchorPoint({0.5f, 0.5f});
}

Layer::~Layer() = default;

bool Layer::init() {
  setContentSize(SceneManager::get().getWinSize());
  setAnchorPoint({0.5f, 0.5f});
  setPosition(0, 0);
  return true;
}

bool Layer::onTouchBegan(Touch*, Event*) {
  return false;
}

void Layer::onTouchesMoved(Touch*, Event*) {}

void Layer::onTouchesEnded(Touch*, Event*) {}

void Layer::onTouchesCancelled(Touch*, Event*) {}

void Layer::onKeyReleased(KeyCode, Event*) {}

// Both switches share the layer's single keyboard listener, so a screen that turns on keypad
// and keyboard (or either twice) still gets each key release once.
void Layer::setKeypadEnabled(bool on) {
  if (on == keyListening_) return;
  keyListening_ = on;
  Dispatcher& d = SceneManager::get().dispatcher();
  if (!on) {
    d.removeKeyListenersOf(this);
    return;
  }
  KeyListener l;
  l.onKeyReleased = [this](KeyCode code, Event* e) { onKeyReleased(code, e); };
  d.addKeyListener(this, std::move(l));
}

void Layer::setKeyboardEnabled(bool on) {
  setKeypadEnabled(on);
}

}  // namespace eng
