/*
 * Plays the finished-step feedback and fades a washed overlay. The fade's progress is kept only in
 * the target's own opacity.
 */
#include "spa_common/step_feedback.h"

#include "app/game_state.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "screens/scene_skeleton.h"

namespace spa {

const char* praise_voice(unsigned r) {
  static const char* const kVoices[5] = {"Cool!.mp3", "Fantastic!.mp3", "I like it.mp3", "nice.mp3",
                                         "Perfect.mp3"};
  return kVoices[r % 5];
}

eng::Emitter* partice(eng::Node* layer, const char* plist, float x, float y) {
  eng::Audio& audio = eng::Audio::get();
  // Runs before the two sounds start, since it would cut them off too.
  audio.stopAllEffects();
  if (is_music_on) audio.setEffectsVolume(1.0f);
  audio.playEffect("spa_glitter.mp3");
  audio.playEffect(praise_voice(eng::random_u32()));
  eng::Emitter* burst = eng::Emitter::create(plist);
  if (!burst) return nullptr;
  skeleton::scale_sprite(burst);
  burst->setPosition(x, y);
  layer->addChild(burst, 100);
  return burst;
}

void wash_fade(eng::Node* target, eng::Node* companion) {
  if (!target) return;
  // From 255, 246 calls bring the opacity down to 9 and the next one sets it to 0.
  if (target->getOpacity() > 9) {
    target->setOpacity(static_cast<uint8_t>(target->getOpacity() - 1));
    return;
  }
  target->setOpacity(0);
  if (companion) companion->setOpacity(0);
}

}  // namespace spa
