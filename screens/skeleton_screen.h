// The scene skeleton as a base class: a screen derives from skeleton::Screen<itself, back> and
// inherits the factories, the back key, the default touch handlers and the timer callbacks the
// skeleton schedules on it, so its own class holds only what it does differently:
//
//   class my_screen : public skeleton::Screen<my_screen, skeleton::Back::to_chooser>,
//                     public skeleton::Layout {
//    public:
//     // skeleton::head(this, "my_screen"), content, skeleton::tail<skeleton::KeysOn::...>(this)
//     bool init() override;
//     bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
//   };
//
// The touch and key handlers are the engine layer's virtuals: a screen overrides them, marked
// `override`, so a misspelt handler does not build. A timer callback the screen declares itself
// hides the inherited one, and the skeleton schedules it through the screen's own type.
#pragma once

#include "app/scene_table.h"
#include "engine/layer.h"
#include "screens/scene_skeleton.h"

namespace skeleton {

// What the back key does: the title asks for the host's exit dialog; every other screen asks
// for the back-key dialog and, once it is confirmed, goes to the title or to the chooser.
enum class Back { exit_dialog, to_title, to_chooser };

// The layout members of every screen but the face spa, which computes the factors where used.
struct Layout {
  eng::Size win_size{};
  float POSX{}, POSY{};
};

template <class T, Back back>
class Screen : public eng::Layer {
 public:
  static T* create() { return skeleton::create<T>(); }
  static eng::Scene* createScene() { return skeleton::createScene<T>(); }

  void onKeyReleased(eng::KeyCode code, eng::Event*) override {
    if constexpr (back == Back::exit_dialog) {
      on_exit_key(code);
    } else {
      on_back_key(self(), code);
    }
  }
  // A drag does nothing (the layer's default); a cancelled touch counts as an end, so a loop
  // sound started by the touch is stopped all the same.
  void onTouchesEnded(eng::Touch* touch, eng::Event*) override { log_touch(touch); }
  void onTouchesCancelled(eng::Touch* touch, eng::Event* event) override {
    this->onTouchesEnded(touch, event);
  }

  void delay_5_second(float) { skeleton::delay_5_second(self()); }
  void getscale_method(float) { skeleton::getscale_method(self()); }
  void view_scale(float) { skeleton::view_scale(self()); }
  void set_keypad_enable(float) { keys_on(self()); }
  void set_touch_enable(float) { input_on(); }
  void keyBackClicked(float) requires(back != Back::exit_dialog) {
    back_poll(back == Back::to_title ? SceneId::title : SceneId::chooser);
  }

 private:
  T* self() { return static_cast<T*>(this); }
};

}  // namespace skeleton
