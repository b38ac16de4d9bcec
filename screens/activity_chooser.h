// The activity chooser: six swinging signs around the character, each opening one activity a
// second after its tap, plus the Home and video-ads buttons.
#pragma once

#include "engine/particles.h"
#include "engine/sprite.h"
#include "screens/skeleton_screen.h"

class level_screen : public skeleton::Screen<level_screen, skeleton::Back::to_title>,
                     public skeleton::Layout {
 public:
  bool init() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

  // The sign-tap timeline: burst after 0.1 s, interstitial after 0.3 s, switch after 1.0 s.
  void particle(float);
  void Ad_show(float);
  void backspa_replace(float);
  void legspa_replace(float);
  void handspa_replace(float);
  void spa_replace(float);
  void makeup_replace(float);
  void dress_replace(float);

  eng::Sprite* image_bg{};
  eng::Sprite* image_char{};
  // Signs 1..6.
  eng::Sprite* image_level[7]{};
  eng::Sprite* image_videoAds{};
  eng::Sprite* image_home{};
  // 1 spa activities, 2 makeup, 3 dress-up; read when the burst is made.
  int particle_kind{};
  eng::Emitter* image_particle{};
};
