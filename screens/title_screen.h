// The title screen: background, title image in the player's language, character, Play,
// video-ads and language buttons (sprites tested by box), and the title's settings panel.
#pragma once

#include "engine/layer.h"
#include "engine/sprite.h"

class HelloWorld : public eng::Layer {
 public:
  static HelloWorld* create();
  static eng::Scene* createScene();
  bool init() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onKeyReleased(eng::KeyCode code, eng::Event* event) override;
  void onTouchesMoved(eng::Touch*, eng::Event*) {}
  void onTouchesEnded(eng::Touch* touch, eng::Event* event);

  // Makes image_title from the stored language choice.
  void lockopen(float);

  void delay_5_second(float);
  void getscale_method(float);
  void view_scale(float);
  void set_keypad_enable(float);
  void set_touch_enable(float);

  eng::Size win_size;
  float POSX, POSY;
  eng::Sprite* image_bg;
  eng::Sprite* image_char;
  // Null when the title image does not load.
  eng::Sprite* image_title;
  eng::Sprite* image_play;
  eng::Sprite* image_videoAds;
  eng::Sprite* image_language;
};
