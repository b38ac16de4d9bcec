// The leg spa: soap, wash, dry, shave and cream the character's leg, step by step, with the
// tools picked from the buttons along the sides. Its twin is the hand spa; both run the step
// machine of limb_spa.h with their own props, hold the same fields (limb_spa_members.h) and
// share the definitions of the members below (limb_spa_screen.inc).
#pragma once

#include "engine/layer.h"
#include "engine/menu.h"
#include "spa_hand_leg/limb_spa_members.h"
#include "spa_hand_leg/limb_spa_twin.h"

class Leg_Spa_Playarea : public eng::Layer, public spa::LimbSpaMembers {
 public:
  static Leg_Spa_Playarea* create();
  static eng::Scene* createScene();
  static const spa::LimbTwin& twin();

  bool init() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onKeyReleased(eng::KeyCode code, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event);
  void onTouchesEnded(eng::Touch* touch, eng::Event* event);
  // Leaving the running scene stops a loop sound the player's touch left running.
  void onExit() override;

  // The props, the tool buttons and what the buttons do.
  void Char_And_Use_Item(float);
  void Tool_Panel(float);
  void Tool_Desable(float);
  void enable_tool(int k);
  void Tool_clicked(eng::ImageItem* sender);

  // Rub-to-reveal painting and the coverage probes.
  void setMask();
  void erase_stroke(eng::Touch* touch);
  bool count_probes(const eng::Rect& contact, const char* loop_sound, bool& guard);
  void rearm_probes();
  void complete_step(eng::Node* overlay, eng::Node* tool, eng::Node* contact, int next_button);
  void shower_complete();
  void towel_complete();
  void shave_hairs();
  void water_drop_finish(float);
  void partice(float);

  // The scene skeleton.
  void delay_5_second(float);
  void getscale_method(float);
  void view_scale(float);
  void set_keypad_enable(float);
  void keyBackClicked(float);
};
