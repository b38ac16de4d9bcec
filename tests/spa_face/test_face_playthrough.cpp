// The face spa played from the chooser through every step by the harness script, as a person
// would, checked on the trace and on what the screenshots show. The screenshots stay in the
// build tree for people to look at.
#include <string>

#include "screens/activity_chooser.h"
#include "spa_face/spa_screen_playarea.h"
#include "support/harness_test.h"
#include "support/pixels.h"
#include "support/shots.h"

namespace {

using FacePlaythrough = HarnessTest;

// Side of the squares sampled as mean colours, wide enough that no single pixel decides.
constexpr float kSample = 10;

// What a player sees of the pink mask, the step bursts, the washes and the buttons.
void expectFaceSeen() {
  const Pixels before = shot("slices_done.png"), half = shot("pink_half.png"),
               done = shot("pink_done.png"), shower = shot("shower_done.png"),
               later = shot("eyebrows_ready.png"), blue = shot("blue_done.png"),
               end = shot("face_done.png");
  for (const Pixels* p : {&before, &half, &done, &shower, &later, &blue, &end}) {
    ASSERT_FALSE(p->empty());
  }
  const eng::Vec2 skin{150, 450};  // bare skin beside the masks
  // Two rows rubbed so far, 80 apart, the brush 50 above the finger: the mask shows under them
  // (the upper place only thanks to that offset) and the cover still shows the bare face above.
  for (const eng::Vec2 rubbed : {eng::Vec2{530, 400}, eng::Vec2{460, 560}}) {
    EXPECT_GT(differs(done, rubbed, before, rubbed, kSample), 30) << rubbed.x << "," << rubbed.y;
    EXPECT_LT(differs(half, rubbed, done, rubbed, kSample), 8) << rubbed.x << "," << rubbed.y;
  }
  const eng::Vec2 unrubbed{500, 605};
  EXPECT_GT(differs(done, unrubbed, before, unrubbed, kSample), 30);
  EXPECT_LT(differs(half, unrubbed, before, unrubbed, kSample), 8);
  // The brush erases the cover only: the skin it crossed beside the mask keeps its colour.
  EXPECT_LT(differs(half, {200, 380}, before, {200, 380}, kSample), 8);

  // The ring of the shower's completion is visible on the skin left of the mask; a later shot
  // of the same place shows none.
  EXPECT_GT(shower.changedShare(later, {165, 430, 70, 130}, 24), 0.02);

  // Each mask is gone after its wash: where the blue one lay the face looks like bare skin.
  for (const eng::Vec2 mask : {eng::Vec2{530, 400}, eng::Vec2{500, 605}}) {
    EXPECT_GT(differs(blue, mask, blue, skin, kSample), 30) << mask.x << "," << mask.y;
    EXPECT_LT(differs(end, mask, end, skin, kSample), 8) << mask.x << "," << mask.y;
  }

  // After the pink mask the shower's button 3 is live and button 10 dimmed: the dimmed one
  // stands out less from the background, and button 3 did too while the mask was on.
  const eng::Vec2 button3{698, 435}, button10{703, 93}, background{757, 500};
  const auto standsOut = [&](const Pixels& p, eng::Vec2 button) {
    return p.mean(square(button, 50)).differs(p.mean(square(background, 12)));
  };
  EXPECT_GT(standsOut(done, button3), standsOut(done, button10) + 20);
  EXPECT_GT(standsOut(done, button3), standsOut(half, button3) + 20);
}

TEST_F(FacePlaythrough, ChooserThroughEveryStep) {
  ASSERT_EQ(startGame(&level_screen::createScene), "");
  // No host hooks: this script answers no host dialog.
  const eng::ScriptResult result = runHarnessScript("face_spa.txt", {}, shotDir());
  ASSERT_EQ(result.exitCode, 0) << result.error;

  ASSERT_EQ(screenName(), "spa_screen_playarea");
  const auto* s = static_cast<const spa_screen_playarea*>(screen());
  EXPECT_EQ(s->tool_state, spa_screen_playarea::kNoStep);
  // Ten steps, ten rewards; every button is off at the end.
  EXPECT_EQ(effects("spa_glitter.mp3"), 10);
  EXPECT_EQ(effects("Tap.mp3"), 10);
  EXPECT_EQ(effects("close.mp3"), 12);
  EXPECT_EQ(effects("Particle_sound.mp3"), 2);
  for (int k = 1; k <= 10; ++k) EXPECT_FALSE(s->tools.tool_menu[k]->isEnabled()) << k;
  for (const eng::Sprite* mask :
       {s->image_dirtyMask, s->image_soapMask, s->image_pinkCreamMask, s->image_blueCreamMask}) {
    EXPECT_EQ(mask->getOpacity(), 0) << mask->getName();
  }
  expectFaceSeen();
}

}  // namespace
