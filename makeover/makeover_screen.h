// The makeup and the dress-up screen as one class template: each derives from
// MakeoverScreen<itself> and defines only its build (init and the build parts it does
// differently). What they share hands over to the item panel or the scene skeleton. A drag does
// nothing (the skeleton's onTouchesMoved): moving the dress-up's arm would leave it off the body
// for good.
#pragma once

#include "makeover/makeover_members.h"
#include "screens/skeleton_screen.h"

template <class T>
class MakeoverScreen : public skeleton::Screen<T, skeleton::Back::to_chooser>,
                       public MakeoverMembers {
 public:
  bool onTouchBegan(eng::Touch* touch, eng::Event*) override {
    return item_panel.touchDown(touch->getLocation());
  }
  void onTouchesEnded(eng::Touch* touch, eng::Event*) {
    skeleton::log_touch(touch);
    item_panel.touchEnded();
  }

  void SidePanel_Item(float) { item_panel.buildThumbnails(); }
  void lock_open(float) { item_panel.lock_open(); }
  void finel_particle(float) { item_panel.finel_particle(); }

 protected:
  // The item panel's input lock on this screen, released by the skeleton's set_touch_enable.
  static void lockInput(eng::Layer* screen, float t) {
    skeleton::lock_input(static_cast<T*>(screen), t);
  }
};
