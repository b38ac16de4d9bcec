// The hand spa: soap, wash, dry, shave and cream the character's arm, step by step, with the
// tools picked from the buttons along the sides. Its twin is the leg spa; both run the step
// machine of limb_spa.h with their own props.
#pragma once

#include "engine/layer.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "spa_hand_leg/limb_spa_twin.h"
#include "spa_hand_leg/probe_field.h"
#include "spa_hand_leg/reveal_cover.h"
#include "spa_hand_leg/tool_buttons.h"

class Hand_Spa_Playarea : public eng::Layer {
 public:
  static Hand_Spa_Playarea* create();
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

  eng::Size win_size;
  float POSX, POSY;

  // 1 soap, 2 shower, 3 towel, 4 razor, 4 + k painting hand k; 100 between two steps.
  int tool_state;
  spa::ToolButtons tools;
  spa::RevealCover cover;
  spa::ProbeField probes;

  eng::Sprite* image_bg;
  eng::Sprite* image_panelRight;
  eng::Sprite* image_panelLeft;
  eng::Sprite* image_waterBowl;
  eng::Sprite* image_char;
  eng::Sprite* image_dirtyMask;
  eng::Sprite* image_soapMask;
  eng::Sprite* image_mask[5];
  eng::Sprite* image_dustHair[11];
  bool is_dustHair[11];
  int dustHair_count;
  eng::Sprite* image_waterDrop[11];

  eng::Sprite* image_soap;
  eng::Sprite* image_shower;
  eng::Sprite* image_towel;
  eng::Sprite* image_razor;
  eng::Sprite* image_hand[5];
  // Hidden contact sprites: their boxes stand for the touching surface of their tools.
  eng::Sprite* image_soapProbe;
  eng::Sprite* image_showerProbe;
  eng::Sprite* image_razorProbe;
  eng::Sprite* image_handProbe[5];

  // Cream k has been taken and not washed off yet.
  bool is_maskOn[5];
  bool is_creamSound, is_showerSound, is_towelSound;
  unsigned sound_id;

  float particle_x, particle_y;
  eng::Emitter* image_particle;
};
