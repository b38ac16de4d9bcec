// The dress-up screen: the character in six worn layers (dress, bracelet, tiara, earring, flower,
// shoes), six category buttons in a column at the left edge and a side panel at the right edge
// that shows the chosen category's thumbnails, five at a time. A tapped thumbnail is worn at once;
// even items stay locked until a rewarded video unlocks them.
#pragma once

#include "engine/layer.h"
#include "engine/sprite.h"
#include "makeover/makeover_members.h"

class dressup_screen_playarea : public eng::Layer, public MakeoverMembers {
 public:
  static dressup_screen_playarea* create();
  static eng::Scene* createScene();
  bool init() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onKeyReleased(eng::KeyCode code, eng::Event* event) override;
  // Dragging does nothing here: moving the arm would leave it off the body for good.
  void onTouchesMoved(eng::Touch*, eng::Event*) {}
  void onTouchesEnded(eng::Touch* touch, eng::Event* event);

  void delay_5_second(float);
  void getscale_method(float);
  void view_scale(float);
  void set_keypad_enable(float);
  void keyBackClicked(float);
  void set_touch_enable(float);
  void lock_open(float);
  void finel_particle(float);

  // Build parts.
  void Charcter_Create(float);
  void TOOL_PANEL(float);
  void SidePanel_Item(float);

  // The character's arm, drawn over the dress.
  eng::Sprite* image_charHand;
  // Worn layers.
  eng::Sprite* image_dress;
  eng::Sprite* image_bracelet;
  eng::Sprite* image_earing;
  eng::Sprite* image_tiara;
  eng::Sprite* image_flower;
  eng::Sprite* image_shoes;
  // Index k = 1..6.
  eng::Sprite* image_categoryButton[7];
  // Thumbnails, index n = 1..10.
  eng::Sprite* image_dressThumb[20];
  eng::Sprite* image_braceletThumb[20];
  eng::Sprite* image_earingThumb[20];
  eng::Sprite* image_tiaraThumb[20];
  eng::Sprite* image_flowerThumb[20];
  eng::Sprite* image_shoesThumb[20];
  // Lock badges on the even thumbnails; null at odd n.
  eng::Sprite* image_dressBadge[20];
  eng::Sprite* image_braceletBadge[20];
  eng::Sprite* image_earingBadge[20];
  eng::Sprite* image_tiaraBadge[20];
  eng::Sprite* image_flowerBadge[20];
  eng::Sprite* image_shoesBadge[20];
};
