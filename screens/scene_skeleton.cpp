/*
 * Holds the parts of the skeleton that need no screen type: layout factors, sprite set-up, the
 * input switch, touch forwarding and the back key. The templates in the header call these from
 * each screen's build step and timers.
 */
#include "screens/scene_skeleton.h"

namespace skeleton {

float posx() {
  return eng::SceneManager::get().getWinSize().width / 768;
}

float posy() {
  return eng::SceneManager::get().getWinSize().height / 1024;
}

void scale_sprite(eng::Node* node, float k) {
  node->setScale(k * posx(), k * posy());
}

void run(eng::Node* node, eng::Action* action) {
  if (node) {
    node->runAction(action);
  } else {
    // No node took the action over, so it is freed here.
    delete action;
  }
}

eng::Sprite* add_sprite(eng::Node* parent, const std::string& file, float x, float y, float k,
                        int z) {
  eng::Sprite* sprite = eng::Sprite::create(file);
  if (!sprite) return nullptr;
  sprite->setPosition(at(x, y));
  scale_sprite(sprite, k);
  parent->addChild(sprite, z);
  return sprite;
}

void input_on() {
  eng::SceneManager::get().dispatcher().setEnabled(true);
}

void input_off() {
  eng::SceneManager::get().dispatcher().setEnabled(false);
}

void register_touch(eng::Layer* screen) {
  eng::TouchListener listener;
  listener.onTouchBegan = [screen](eng::Touch* t, eng::Event* e) {
    return screen->onTouchBegan(t, e);
  };
  listener.onTouchMoved = [screen](eng::Touch* t, eng::Event* e) { screen->onTouchesMoved(t, e); };
  listener.onTouchEnded = [screen](eng::Touch* t, eng::Event* e) { screen->onTouchesEnded(t, e); };
  listener.onTouchCancelled = [screen](eng::Touch* t, eng::Event* e) {
    screen->onTouchesCancelled(t, e);
  };
  listener.swallowTouches = false;
  eng::SceneManager::get().dispatcher().addTouchListener(screen, std::move(listener));
}

void on_exit_key(eng::KeyCode code) {
  if (code != eng::KeyCode::Back) return;
  eng::log("You pressed back button");
  AdmobHelper::exitDialog();
}

void back_poll(SceneId target) {
  // The exchange reads and clears the flag in one step, so one confirmation causes one switch
  // although the poll runs every frame.
  if (Is_keyBackClicked.exchange(false))
    eng::SceneManager::get().replaceScene(scene_table::create(target));
}

void log_touch(const eng::Touch* touch) {
  const eng::Vec2 p = touch->getLocation();
  eng::log("x= %f  y = %f", static_cast<double>(p.x), static_cast<double>(p.y));
}

eng::Vec2 touch_correction(eng::Vec2 point, float threshold) {
  const float POSY = posy();
  // With POSY 1.5 and threshold 512 the limit is 768: a touch at y 700 becomes 640, one at 800
  // stays. A scale_view of 1.0 changes nothing.
  if (point.y <= threshold * POSY && scale_view != 1.0f) point.y -= 40 * POSY;
  return point;
}

}  // namespace skeleton
