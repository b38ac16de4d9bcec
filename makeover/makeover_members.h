// The fields the makeup and the dress-up screen both hold, by the same names: the layout
// factors, the background, the character's layer, the side panel with its arrows, and the item
// panel that drives them. Plain data with no behaviour of its own; MakeoverScreen inherits it next
// to the skeleton, and each twin keeps its own worn layers, buttons, thumbnails and badges. Every
// pointer and counter starts at zero by its own initialiser, whatever memory the screen is built
// in.
#pragma once

#include "engine/layer.h"
#include "engine/math.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "makeover/item_panel.h"
#include "screens/skeleton_screen.h"

namespace makeover {

struct MakeoverMembers : skeleton::Layout {
  int item_counter{};
  // Category whose thumbnails the side panel shows; 0 until a button is tapped.
  int selected_category{};
  eng::Sprite* image_bg{};
  eng::ColourLayer* character_layer{};
  eng::Sprite* image_char{};
  eng::Sprite* image_panel{};
  eng::Sprite* image_next{};
  eng::Sprite* image_prev{};
  // The newest item-feedback burst.
  eng::Emitter* image_particle{};

  ItemPanel item_panel{};
};

}  // namespace makeover
