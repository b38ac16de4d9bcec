// The makeup and the dress-up screen as one class template: each derives from
// MakeoverScreen<itself> and defines only its build (init and the build parts it does
// differently). What they share hands over to the item panel or the scene skeleton. A drag does
// nothing (the layer's default onTouchesMoved): moving the dress-up's arm would leave it off the
// body for good.
#pragma once

#include "makeover/makeover_members.h"
#include "screens/settings_panel.h"
#include "screens/skeleton_screen.h"

namespace makeover {

template <class T>
class MakeoverScreen : public skeleton::Screen<T, skeleton::Back::to_chooser>,
                       public MakeoverMembers {
 public:
  bool onTouchBegan(eng::Touch* touch, eng::Event*) override {
    return item_panel.touchDown(touch->getLocation());
  }
  void onTouchesEnded(eng::Touch* touch, eng::Event*) override {
    skeleton::log_touch(touch);
    item_panel.touchEnded();
  }

  void SidePanel_Item(float) { item_panel.buildThumbnails(); }
  void lock_open(float) { item_panel.lock_open(); }
  void finel_particle(float) { item_panel.finel_particle(); }

 protected:
  // The layer the character and the worn layers are drawn on, at (5, 0) under everything else;
  // false when it cannot be built.
  bool add_character_layer() {
    character_layer = eng::ColourLayer::create({0, 0, 0, 0}, 384 * POSX, 512 * POSY);
    if (!character_layer) return false;
    character_layer->setPosition(skeleton::at(5, 0));
    this->addChild(character_layer, 0);
    return true;
  }
  // The settings panel kept in `slot`, at `at` in window units (not multiplied), at z 5. Null
  // when it cannot be built.
  Setting_Playarea* add_settings_panel(Setting_Playarea*& slot, eng::Vec2 at) {
    slot = Setting_Playarea::create();
    if (!slot) return nullptr;
    slot->setPosition(at);
    this->addChild(slot, 5);
    return slot;
  }
  // The item panel bound to `table`, to the fields both screens hold and to the screen's own
  // buttons, thumbnails, badges and worn layers given in `own`.
  void bind_panel(const PanelTable* table, PanelFields own) {
    own.screen = this;
    own.lockInput = &lockInput;
    own.item_counter = &item_counter;
    own.selected_category = &selected_category;
    own.image_next = &image_next;
    own.image_prev = &image_prev;
    own.image_particle = &image_particle;
    item_panel.bind(table, own);
  }
  // The end of both builds: the lock-state poll every frame, then the skeleton's tail.
  bool finish_build() {
    this->schedule(&T::lock_open);
    skeleton::tail<skeleton::KeysOn::after_1s>(static_cast<T*>(this));
    return true;
  }

  // The item panel's input lock on this screen, released by the skeleton's set_touch_enable.
  static void lockInput(eng::Layer* screen, float t) {
    skeleton::lock_input(static_cast<T*>(screen), t);
  }
};

}  // namespace makeover
