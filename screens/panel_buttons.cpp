/*
 * Keeps the sound switch, the volumes and the sound button's image in step, and supplies the
 * motion of the button stack. build_buttons calls apply_sound_volumes while building, later
 * switches go through toggle_sound, and fold asks fold_vector for each menu's offset.
 */
#include "screens/panel_buttons.h"

#include "app/game_state.h"
#include "engine/audio.h"

namespace panel {

const char* apply_sound_volumes() {
  eng::Audio& audio = eng::Audio::get();
  if (!is_music_on) {
    audio.setEffectsVolume(0);
    audio.setBackgroundMusicVolume(0);
    return "Sound-off.png";
  }
  audio.setBackgroundMusicVolume(0.5f);
  audio.setEffectsVolume(1.0f);
  audio.resumeBackgroundMusic();
  return "Sound-on.png";
}

// The music keeps playing at volume 0 while the sound is off: nothing pauses or resumes it.
void toggle_sound(eng::ImageItem* sound_item) {
  eng::Audio& audio = eng::Audio::get();
  if (!is_music_on) {
    is_music_on = true;
    sound_item->setNormalImage("Sound-on.png");
    sound_item->setSelectedImage("Sound-on.png");
    audio.setEffectsVolume(1.0f);
    audio.setBackgroundMusicVolume(0.5f);
    audio.playEffect("tap_sound.mp3");
  } else {
    is_music_on = false;
    sound_item->setNormalImage("Sound-off.png");
    sound_item->setSelectedImage("Sound-off.png");
    audio.setEffectsVolume(0);
    audio.setBackgroundMusicVolume(0);
  }
}

// Three steps become sequence(s1, sequence(s2, s3)); an empty list runs nothing.
void bounce(eng::ImageItem* item, std::initializer_list<BounceStep> steps) {
  const float a = skeleton::item_scale();
  // Chained from the last step back: seq(first, seq(second, ...)).
  eng::Action* chain = nullptr;
  for (auto it = steps.end(); it != steps.begin();) {
    --it;
    eng::Action* step = eng::act::scaleTo(it->seconds, it->factor * a);
    chain = chain ? eng::act::sequence({step, chain}) : step;
  }
  if (chain) item->runAction(chain);
}

// Menu 1 gets a zero offset and stays on the home point; each further one lands 120 design units
// on. Menu 3 in direction 3 moves 240 * posx to the right. An unknown direction moves nothing.
eng::Vec2 fold_vector(int direction, int k) {
  const float d = 120.0f * static_cast<float>(k - 1);
  switch (direction) {
    case 1:
      return {0, -d * skeleton::posy()};
    case 2:
      return {0, d * skeleton::posy()};
    case 3:
      return {d * skeleton::posx(), 0};
    case 4:
      return {-d * skeleton::posx(), 0};
    default:
      return {0, 0};
  }
}

}  // namespace panel
