// The face spa played from the chooser through every step by the harness script, as a person
// would, with the screenshots kept in the build tree for people to look at.
#include <filesystem>
#include <string>

#include "screens/activity_chooser.h"
#include "spa_face/spa_screen_playarea.h"
#include "support/harness_test.h"

namespace {

using FacePlaythrough = HarnessTest;

TEST_F(FacePlaythrough, ChooserThroughEveryStep) {
  ASSERT_EQ(startGame(&level_screen::createScene), "");
  // No host hooks: this script answers no host dialog.
  const eng::ScriptResult result = runHarnessScript("face_spa.txt", {}, SHOT_DIR);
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
  for (const char* shot :
       {"chooser.png", "face_start.png", "soap_taken.png", "soap_half.png", "soap_done.png",
        "shower_done.png", "eyebrows_ready.png", "eyebrows_done.png", "slice_left.png",
        "slices_done.png", "pink_half.png", "pink_done.png", "blue_done.png", "face_done.png"}) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SHOT_DIR) / shot)) << shot;
  }
}

}  // namespace
