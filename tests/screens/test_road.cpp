// The whole road through the menus, played by the harness script the way a person would, with a
// screenshot of every screen kept in the build tree.
#include <string>
#include <vector>

#include "screens/title_screen.h"
#include "support/harness_test.h"
#include "support/pixels.h"
#include "support/shots.h"

namespace {

using RoadTest = HarnessTest;

const eng::Rect kScreen{0, 0, 768, 1024};

// Each screen of the road as a player sees it.
void expectRoadSeen() {
  const Pixels title = shot("title.png"), popup = shot("popup.png"),
               picked = shot("title_picked.png"), panel = shot("title_panel.png"),
               chooser = shot("chooser.png"), face = shot("face_spa.png"),
               face_panel = shot("face_spa_panel.png"), home = shot("home.png");
  for (const Pixels* p : {&title, &popup, &picked, &panel, &chooser, &face, &face_panel, &home}) {
    ASSERT_FALSE(p->empty());
  }
  // The pop-up covers the title's still left part (character and Multi button) and dims the
  // rest; picking a language closes it.
  const eng::Rect still{0, 150, 280, 874};
  EXPECT_GT(popup.changedShare(title, still, 24), 0.5);
  EXPECT_LT(popup.mean({0, 0, 768, 100}).luma(), title.mean({0, 0, 768, 100}).luma() - 30);
  EXPECT_LT(picked.changedShare(title, still, 24), 0.02);
  // The settings panel shows its first button above the Setting button, and folds back.
  EXPECT_GT(differs(panel, {700, 681}, picked, {700, 681}, 30), 30);
  EXPECT_LT(home.changedShare(picked, still, 24), 0.02);
  EXPECT_LT(home.changedShare(picked, {600, 120, 168, 320}, 24), 0.02);

  // Every sign opens a screen of its own.
  std::vector<Pixels> activities;
  for (const char* name : {"back_spa.png", "leg_spa.png", "hand_spa.png", "face_spa.png",
                           "makeup.png", "dressup.png"}) {
    activities.push_back(shot(name));
    ASSERT_FALSE(activities.back().empty()) << name;
    EXPECT_GT(activities.back().changedShare(chooser, kScreen, 24), 0.3) << name;
  }
  for (size_t i = 0; i < activities.size(); ++i) {
    for (size_t k = i + 1; k < activities.size(); ++k) {
      EXPECT_GT(activities[i].changedShare(activities[k], kScreen, 24), 0.1) << i << " " << k;
    }
  }
  EXPECT_GT(chooser.changedShare(title, kScreen, 24), 0.3);
  EXPECT_GT(face_panel.changedShare(face, kScreen, 24), 0.01);
}

TEST_F(RoadTest, TitleToEveryActivityAndBackHome) {
  ASSERT_EQ(startGame(&HelloWorld::createScene), "");
  const eng::ScriptResult result = runHarnessScript("road.txt", deviceHooks(host_), shotDir());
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
  expectRoadSeen();
}

}  // namespace
