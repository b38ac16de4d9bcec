// The dress-up screen: the character in six worn layers (dress, bracelet, tiara, earring, flower,
// shoes), six category buttons in a column at the left edge and a side panel at the right edge
// that shows the chosen category's thumbnails, five at a time. A tapped thumbnail is worn at once;
// even items stay locked until a rewarded video unlocks them.
#pragma once

#include "engine/layer.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "makeover/item_panel.h"

class dressup_screen_playarea : public eng::Layer {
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

  eng::Size win_size;
  float POSX, POSY;
  int item_counter;
  // Category whose thumbnails the side panel shows; 0 until a button is tapped.
  int selected_category;
  eng::Sprite* image_bg;
  eng::ColourLayer* character_layer;
  eng::Sprite* image_char;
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
  eng::Sprite* image_panel;
  eng::Sprite* image_next;
  eng::Sprite* image_prev;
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
  // The newest item-feedback burst.
  eng::Emitter* image_particle;

  ItemPanel item_panel;
};
