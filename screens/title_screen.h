// The title screen: background, title image in the player's language, character, Play,
// video-ads and language buttons (sprites tested by box), and the title's settings panel.
#pragma once

#include "engine/sprite.h"
#include "screens/skeleton_screen.h"

class HelloWorld : public skeleton::Screen<HelloWorld, skeleton::Back::exit_dialog>,
                   public skeleton::Layout {
 public:
  bool init() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

  // Makes image_title from the stored language choice.
  void lockopen(float);

  eng::Sprite* image_bg{};
  eng::Sprite* image_char{};
  // Null when the title image does not load.
  eng::Sprite* image_title{};
  eng::Sprite* image_play{};
  eng::Sprite* image_videoAds{};
  eng::Sprite* image_language{};
};
