// The back spa played from the chooser through every step by the harness script, the way a
// person would, with the screenshots kept in the build tree.
#include <filesystem>
#include <string>
#include <vector>

#include "screens/activity_chooser.h"
#include "support/harness_test.h"

namespace {

using BackSpaPlaythrough = HarnessTest;

TEST_F(BackSpaPlaythrough, FromTheChooserThroughEveryStepAndBack) {
  ASSERT_EQ(startGame(&level_screen::createScene), "");
  // Only this run's screenshots, so that the size check below sees none left from an older one.
  std::filesystem::remove_all(SHOT_DIR);
  const eng::ScriptResult result = runHarnessScript("back_spa.txt", deviceHooks(host_), SHOT_DIR);
  ASSERT_EQ(result.exitCode, 0) << result.error;

  EXPECT_EQ(linesWithPrefix("scene", {"run ", "switch "}),
            (std::vector<std::string>{"run level_screen", "switch backspa_playarea",
                                      "switch level_screen"}));
  // Each step's own mark in the trace, once per step.
  EXPECT_EQ(count("log", "Dummy_bubble_count=88"), 2);  // both paintings
  EXPECT_EQ(count("log", "water..drop..."), 2);         // both showers
  EXPECT_EQ(count("log", "opacity increase...."), 1);   // the rub
  EXPECT_EQ(effects("cool.mp3"), 2);
  // Two paintings, the ice, two tattoos.
  EXPECT_EQ(effects("spa_glitter.mp3"), 5);
  EXPECT_EQ(count("particle", "create like.plist"), 5);
  for (const char* shot :
       {"back_01_start.png", "back_02_pour.png", "back_03_painting.png", "back_04_purple_mask.png",
        "back_05_shower.png", "back_06_washed.png", "back_07_rub.png", "back_08_glow.png",
        "back_09_brush.png", "back_10_orange_mask.png", "back_11_orange_shower.png",
        "back_12_rings.png", "back_13_ice.png", "back_14_ice_done.png", "back_15_tattoo_panel.png",
        "back_16_tattoo_3.png", "back_17_tattoo_5.png", "back_18_chooser.png"}) {
    const std::filesystem::path file = std::filesystem::path(SHOT_DIR) / shot;
    EXPECT_TRUE(std::filesystem::exists(file) && std::filesystem::file_size(file) > 0) << shot;
  }
}

}  // namespace
