// Every step can be finished with the placeholder art: the painting steps by sweeping the tool's
// star over the back in rows, the showers and the rub by moving over the back, the ice by
// dragging each piece onto its ring, then the tattoos.
#include "back_fixture.h"
#include "engine/texture.h"

namespace {

TEST_F(BackSpaTest, ARasterSweepFinishesEveryStepInOrder) {
  backspa_playarea* s = open();
  // The state of each step, and of the one it opens.
  const std::vector<std::pair<const int*, const int*>> order = {
      {&s->bottle_state, &s->purple_state},
      {&s->purple_state, &s->shower_state},
      {&s->shower_state, &s->rub_state},
      {&s->rub_state, &s->orange_state},
      {&s->orange_state, &s->orange_shower_state},
      {&s->orange_shower_state, &s->ice_state},
      {&s->ice_state, &s->tattoo_state}};
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    const auto [state, next] = order[n - 1];
    ASSERT_EQ(*state, 1);
    ASSERT_EQ(*next, 0);
    play_step(s, n);
    // The ice step stays open; it ends by opening the tattoos.
    ASSERT_EQ(*state, n == 7 ? 1 : 2);
    ASSERT_EQ(*next, 1);
  }
  // Both paintings met every probe once.
  EXPECT_EQ(count("log", "Dummy_bubble_count=88"), 2);
  EXPECT_EQ(count("log", "Dummy_Mask_Enable"), 176);
  EXPECT_EQ(plays("cool.mp3"), 2);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(s->image_ice[k]->getPosition(), s->image_iceRing[k]->getPosition());
  }

  tap(s->image_tattooBox->getPosition());
  wait(0.6);
  const int bursts = plays("spa_glitter.mp3");
  for (int k = 1; k <= 5; ++k) {
    tap(s->image_tattooChoice[k]->getPosition());
    EXPECT_EQ(s->image_tattoo->getTexture()->getName(), "Tattoo-" + std::to_string(k) + ".png");
  }
  EXPECT_EQ(plays("spa_glitter.mp3"), bursts + 5);
}

}  // namespace
