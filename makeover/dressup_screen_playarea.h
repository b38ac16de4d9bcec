// The dress-up screen: the character in six worn layers (dress, bracelet, tiara, earring, flower,
// shoes), six category buttons in a column at the left edge and a side panel at the right edge
// that shows the chosen category's thumbnails, five at a time. A tapped thumbnail is worn at once;
// even items stay locked until a rewarded video unlocks them.
#pragma once

#include "engine/sprite.h"
#include "makeover/makeover_screen.h"

class dressup_screen_playarea : public makeover::MakeoverScreen<dressup_screen_playarea> {
 public:
  bool init() override;

  // Build parts.
  void Charcter_Create(float);
  void TOOL_PANEL(float);

  // The character's arm, drawn over the dress.
  eng::Sprite* image_charHand{};
  // Worn layers.
  eng::Sprite* image_dress{};
  eng::Sprite* image_bracelet{};
  eng::Sprite* image_earing{};
  eng::Sprite* image_tiara{};
  eng::Sprite* image_flower{};
  eng::Sprite* image_shoes{};
  // Index k = 1..6.
  eng::Sprite* image_categoryButton[7]{};
  // Thumbnails, index n = 1..10.
  eng::Sprite* image_dressThumb[20]{};
  eng::Sprite* image_braceletThumb[20]{};
  eng::Sprite* image_earingThumb[20]{};
  eng::Sprite* image_tiaraThumb[20]{};
  eng::Sprite* image_flowerThumb[20]{};
  eng::Sprite* image_shoesThumb[20]{};
  // Lock badges on the even thumbnails; null at odd n.
  eng::Sprite* image_dressBadge[20]{};
  eng::Sprite* image_braceletBadge[20]{};
  eng::Sprite* image_earingBadge[20]{};
  eng::Sprite* image_tiaraBadge[20]{};
  eng::Sprite* image_flowerBadge[20]{};
  eng::Sprite* image_shoesBadge[20]{};
};
