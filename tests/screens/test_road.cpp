// The whole road through the menus, played by the harness script the way a person would, with a
// screenshot of every screen kept in the build tree.
#include <filesystem>
#include <string>
#include <vector>

#include "screens/title_screen.h"
#include "support/harness_test.h"

namespace {

using RoadTest = HarnessTest;

TEST_F(RoadTest, TitleToEveryActivityAndBackHome) {
  ASSERT_EQ(startGame(&HelloWorld::createScene), "");
  const eng::ScriptResult result = runHarnessScript("road.txt", deviceHooks(host_), SHOT_DIR);
  ASSERT_EQ(result.exitCode, 0) << result.error;

  std::vector<std::string> expected = {"run HelloWorld", "switch HelloWorld",
                                       "switch level_screen"};
  for (const char* activity :
       {"backspa_playarea", "Leg_Spa_Playarea", "Hand_Spa_Playarea", "spa_screen_playarea",
        "makeup_screen_playarea", "dressup_screen_playarea"}) {
    expected.push_back(std::string("switch ") + activity);
    expected.push_back("switch level_screen");
  }
  expected.push_back("switch HelloWorld");
  EXPECT_EQ(linesWithPrefix("scene", {"run ", "switch "}), expected);
  EXPECT_EQ(eng::Store::get().getIntegerForKey("set_language"), 5);
  for (const char* shot :
       {"title.png", "popup.png", "title_picked.png", "title_panel.png", "chooser.png",
        "back_spa.png", "leg_spa.png", "hand_spa.png", "face_spa.png", "face_spa_panel.png",
        "makeup.png", "dressup.png", "home.png"}) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SHOT_DIR) / shot)) << shot;
  }
}

}  // namespace
