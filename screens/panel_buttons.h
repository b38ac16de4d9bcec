// What the two settings panels share: building the button stack, the 1-s lock after a tap,
// the fold, the bounces and the sound switch. The panels differ only in the rows their own
// sources pass in.
#pragma once

#include <initializer_list>

#include "engine/actions.h"
#include "engine/menu.h"
#include "engine/scene_manager.h"
#include "screens/scene_skeleton.h"

namespace panel {

inline constexpr int kButtons = 5;
inline constexpr int kSettingTag = 1;
inline constexpr int kSoundTag = 3;

// Volumes for the current sound switch, and the sound button's image for it.
const char* apply_sound_volumes();
// Flips is_music_on and applies it to the volumes and the sound button.
void toggle_sound(eng::ImageItem* sound_item);

// One step of a bounce: scale to factor * a in `seconds`.
struct BounceStep {
  float seconds;
  float factor;
};
// A sequence of scale-tos on the button itself, a being the menu-item factor.
void bounce(eng::ImageItem* item, std::initializer_list<BounceStep> steps);

// The move of menu k (1-based) folding out in `direction` (1 down, 2 up, 3 right, 4 left).
eng::Vec2 fold_vector(int direction, int k);

// Buttons in tag order 2, 3, 4, 5, 1, each in its own menu at z 100 on the home point (design
// units); `tag2_image` is the panel's own second button.
template <class P>
void build_buttons(P* p, eng::Vec2 home, const char* tag2_image) {
  const float a = skeleton::item_scale();
  for (int tag : {2, 3, 4, 5, 1}) {
    const char* file = "";
    switch (tag) {
      case 1:
        file = "Setting.png";
        break;
      case 2:
        file = tag2_image;
        break;
      case 3:
        file = apply_sound_volumes();
        break;
      case 4:
        file = "Share.png";
        break;
      case 5:
        file = "More.png";
        break;
    }
    eng::ImageItem* item =
        eng::ImageItem::create(file, file, [p](eng::ImageItem* it) { p->panel_clicked(it); });
    item->setScale(tag == kSettingTag ? 1.2f * a : a);
    item->setTag(tag);
    eng::Menu* menu = eng::Menu::create(item);
    menu->setPosition(skeleton::at(home.x, home.y));
    p->addChild(menu, 100);
    p->panel_items[tag] = item;
    p->panel_menus[tag] = menu;
  }
}

template <class P>
void set_menus_enabled(P* p, bool on) {
  for (int k = 1; k <= p->item_count; ++k) p->panel_menus[k]->setEnabled(on);
}

// The panel's own buttons off for 1 s; the rest of the screen keeps reacting.
template <class P>
void lock(P* p) {
  p->panel_desable(0);
  p->scheduleOnce(&P::panel_enable, 1.0f);
}

// Moves are relative, so a fold tapped while another still runs adds to it and every menu still
// ends where the last fold sends it.
template <class P>
void fold(P* p) {
  p->is_open = !p->is_open;
  const float sign = p->is_open ? 1.0f : -1.0f;
  float seconds = 0.5f;
  for (int k = 1; k <= p->item_count; ++k) {
    const eng::Vec2 v = fold_vector(p->open_direction, k) * sign;
    p->panel_menus[k]->runAction(eng::act::sequence(
        {eng::act::delay(0), eng::act::easeBackOut(eng::act::moveBy(seconds, v))}));
    seconds += 0.2f;
  }
}

}  // namespace panel
