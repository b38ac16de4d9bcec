// The loop sounds of a touch and the step-completion feedback, on the hand spa.
#include "app/game_state.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "screens/activity_chooser.h"
#include "spa_hand_leg/spa_fixture.h"

namespace {

using Hand = Hand_Spa_Playarea;

// A rub that finishes within one touch: the completion stops every effect, and the touch's
// end then stops the stale loop id, sparing the praise voice.
TEST_F(SpaTest, LoopSoundOncePerTouchStoppedAtItsEnd) {
  Hand* s = open<Hand>();
  // Nothing covered: no loop.
  drag({600, 150}, {700, 150}, 5);
  EXPECT_EQ(countPrefix("audio", "effect play Cream_playing.mp3"), 0);

  drag({20, 330}, {400, 330}, 20);
  EXPECT_GT(s->probes.Dummy_bubble_count, 5);
  EXPECT_EQ(countPrefix("audio", "effect play Cream_playing.mp3 loop"), 1);
  const unsigned loop = lastEffectId("Cream_playing.mp3");
  EXPECT_EQ(count("audio", "effect stop " + std::to_string(loop) + " playing"), 1);
  EXPECT_FALSE(s->is_creamSound);

  drag({20, 390}, {400, 390}, 20);
  EXPECT_EQ(countPrefix("audio", "effect play Cream_playing.mp3 loop"), 2);

  s->probes.threshold = s->probes.Dummy_bubble_count + 3;
  eng::Trace::get().clear();
  drag({20, 270}, {400, 270}, 20);
  const unsigned loop3 = lastEffectId("Cream_playing.mp3");
  const unsigned voice = std::max({lastEffectId("Cool!.mp3"), lastEffectId("Fantastic!.mp3"),
                                   lastEffectId("I like it.mp3"), lastEffectId("nice.mp3"),
                                   lastEffectId("Perfect.mp3")});
  ASSERT_GT(voice, loop3);
  const std::vector<std::string> audio = lines("audio");
  const auto at = [&](const std::string& text) {
    return std::find(audio.begin(), audio.end(), text) - audio.begin();
  };
  EXPECT_LT(at("effects stop all"), at("effect play spa_glitter.mp3 once id " +
                                       std::to_string(lastEffectId("spa_glitter.mp3"))));
  EXPECT_EQ(count("audio", "effect stop " + std::to_string(loop3) + " idle"), 1);
  EXPECT_EQ(countPrefix("audio", "effect stop " + std::to_string(voice)), 0);
}

// With the sound switched off the completion leaves the effects silent; with it on, it
// restores full volume.
TEST_F(SpaTest, CompletionRestoresEffectsVolumeOnlyWithTheSoundOn) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    sm().reset();
    is_music_on = sound;
    eng::Audio::get().setEffectsVolume(sound ? 0.3f : 0.0f);
    Hand* s = open<Hand>();
    eng::Trace::get().clear();
    s->probes.threshold = 1;
    drag({20, 330}, {200, 330}, 10);
    ASSERT_EQ(s->tool_state, 100);
    EXPECT_EQ(eng::Audio::get().getEffectsVolume(), sound ? 1.0f : 0.0f);
    EXPECT_EQ(count("audio", "effects volume 1.00"), sound ? 1 : 0);
  }
}

TEST_F(SpaTest, PraiseVoiceFollowsTheRandomDraw) {
  const std::vector<std::pair<uint32_t, const char*>> draws = {
      {0, "Cool!.mp3"},   {1, "Fantastic!.mp3"}, {2, "I like it.mp3"},      {3, "nice.mp3"},
      {4, "Perfect.mp3"}, {5, "Cool!.mp3"},      {4294967295u, "Cool!.mp3"}};
  Hand* s = open<Hand>();
  s->particle_x = 123;
  s->particle_y = 456;
  for (const auto& [r, voice] : draws) {
    eng::Random::get().script({r});
    eng::Trace::get().clear();
    s->partice(1.0f);
    EXPECT_EQ(countPrefix("audio", std::string("effect play ") + voice + " once"), 1) << r;
    EXPECT_EQ(count("particle", "create like.plist"), 1);
    EXPECT_EQ(s->image_particle->getPosition(), eng::Vec2(123, 456));
    EXPECT_EQ(s->image_particle->getLocalZOrder(), 100);
  }
}

// A loop sound never outlives its touch or its screen: a cancelled touch counts as its end,
// and leaving the screen mid-rub stops it.
TEST_F(SpaTest, LoopStopsOnCancelAndWhenTheScreenGoes) {
  Hand* s = open<Hand>();
  down({20, 330});
  move({200, 330});
  const unsigned loop = lastEffectId("Cream_playing.mp3");
  ASSERT_NE(loop, 0u);
  platform().injectTouch(eng::TouchPhase::Cancelled, {200, 330});
  step();
  EXPECT_EQ(count("audio", "effect stop " + std::to_string(loop) + " playing"), 1);
  EXPECT_FALSE(s->is_creamSound);

  down({20, 390});
  move({200, 390});
  const unsigned second = lastEffectId("Cream_playing.mp3");
  ASSERT_NE(second, loop);
  sm().replaceScene(level_screen::createScene());
  step();
  EXPECT_EQ(count("audio", "effect stop " + std::to_string(second) + " playing"), 1);
  EXPECT_FALSE(eng::Audio::get().isEffectPlaying(second));
}

}  // namespace
