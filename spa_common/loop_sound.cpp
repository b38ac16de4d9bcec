/*
 * Starts a looping effect once per guard flag, then stops it by id and clears the guards when the
 * touch ends.
 */
#include "spa_common/loop_sound.h"

#include "engine/audio.h"

namespace spa {

void start_loop_once(bool& guard, unsigned& sound_id, const char* file) {
  if (guard) return;
  guard = true;
  sound_id = eng::Audio::get().playEffect(file, true);
}

void end_touch_sounds(unsigned sound_id, std::initializer_list<bool*> guards) {
  eng::Audio::get().stopEffect(sound_id);
  for (bool* guard : guards) *guard = false;
}

}  // namespace spa
