// The makeup screen: the character's face in nine worn layers, nine category buttons on stands
// (five at the right edge, four at the left) and a side panel along the top that shows the chosen
// category's thumbnails, five at a time. A tapped thumbnail is worn at once; even items stay
// locked until a rewarded video unlocks them.
#pragma once

#include "engine/sprite.h"
#include "makeover/makeover_screen.h"

class makeup_screen_playarea : public makeover::MakeoverScreen<makeup_screen_playarea> {
 public:
  bool init() override;

  // Build parts.
  void Charcter_Create(float);
  void TOOL_PANEL(float);

  // Worn layers.
  eng::Sprite* image_eyeball{};
  eng::Sprite* image_eyebrow{};
  eng::Sprite* image_eyelash{};
  eng::Sprite* image_eyeshadow{};
  eng::Sprite* image_blush{};
  eng::Sprite* image_hair{};
  eng::Sprite* image_earing{};
  eng::Sprite* image_lips{};
  eng::Sprite* image_necklace{};
  // Index k = 1..9.
  eng::Sprite* image_stand[10]{};
  eng::Sprite* image_categoryButton[10]{};
  // Thumbnails, index n = 1..10.
  eng::Sprite* image_eyeballThumb[20]{};
  eng::Sprite* image_eyebrowThumb[20]{};
  eng::Sprite* image_eyelashThumb[20]{};
  eng::Sprite* image_eyeshadowThumb[20]{};
  eng::Sprite* image_blushThumb[20]{};
  eng::Sprite* image_hairThumb[20]{};
  eng::Sprite* image_earingThumb[20]{};
  eng::Sprite* image_lipsThumb[20]{};
  eng::Sprite* image_necklaceThumb[20]{};
  // Lock badges on the even thumbnails; null at odd n.
  eng::Sprite* image_eyeballBadge[20]{};
  eng::Sprite* image_eyebrowBadge[20]{};
  eng::Sprite* image_eyelashBadge[20]{};
  eng::Sprite* image_eyeshadowBadge[20]{};
  eng::Sprite* image_blushBadge[20]{};
  eng::Sprite* image_hairBadge[20]{};
  eng::Sprite* image_earingBadge[20]{};
  eng::Sprite* image_lipsBadge[20]{};
  eng::Sprite* image_necklaceBadge[20]{};
};
