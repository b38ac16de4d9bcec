// The back spa. For now a stand-in on the scene skeleton: background, character, its sign as a
// label, the settings panel, the layout-scale poll and the back key.
#pragma once

#include "engine/layer.h"

class backspa_playarea : public eng::Layer {
 public:
  static backspa_playarea* create();
  static eng::Scene* createScene();
  bool init() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onKeyReleased(eng::KeyCode code, eng::Event* event) override;
  void onTouchesMoved(eng::Touch*, eng::Event*) {}
  void onTouchesEnded(eng::Touch* touch, eng::Event* event);

  void delay_5_second(float);
  void getscale_method(float);
  void view_scale(float);
  void set_keypad_enable(float);
  void keyBackClicked(float);
  void settouchenable_true(float);

  eng::Size win_size;
  float POSX, POSY;
};
