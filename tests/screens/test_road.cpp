// The whole road through the menus, played by the harness script the way a person would, with a
// screenshot of every screen kept in the build tree.
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/game_application.h"
#include "app/native_entry_points.h"
#include "engine/platform.h"
#include "engine/script.h"
#include "screen_fixture.h"
#include "screens/title_screen.h"

namespace {

class RoadTest : public ScreenTest {
 protected:
  void TearDown() override {
    eng::Platform::get().close();
    GameApplication::firstScene = nullptr;
    ScreenTest::TearDown();
  }
  GameApplication app_;
};

// Scene switches in the order they happened.
std::vector<std::string> switches() {
  std::vector<std::string> out;
  for (const std::string& l : eng::Trace::get().lines("scene")) {
    if (l.rfind("switch ", 0) == 0 || l.rfind("run ", 0) == 0) out.push_back(l);
  }
  return out;
}

TEST_F(RoadTest, TitleToEveryActivityAndBackHome) {
  GameApplication::firstScene = &HelloWorld::createScene;
  eng::PlatformOptions options;
  options.headless = true;
  ASSERT_EQ(eng::Platform::get().open(options), "");

  eng::ScriptHostHooks hooks;
  hooks.backConfirm = [] { std::thread(KeybackCalled).join(); };
  hooks.scale = [this](std::optional<float> v) {
    host_->setMissing("getScaleLevel", !v);
    if (v) host_->setFloatAnswer("getScaleLevel", *v);
  };
  std::filesystem::create_directories(ROAD_SHOT_DIR);
  const eng::ScriptResult result =
      eng::runScriptFile(std::string(TEST_SOURCE_DIR) + "/tests/scripts/road.txt",
                         eng::Platform::get(), hooks, ROAD_SHOT_DIR);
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
  EXPECT_EQ(switches(), expected);
  EXPECT_EQ(eng::Store::get().getIntegerForKey("set_language"), 5);
  for (const char* shot :
       {"title.png", "popup.png", "title_picked.png", "title_panel.png", "chooser.png",
        "back_spa.png", "leg_spa.png", "hand_spa.png", "face_spa.png", "face_spa_panel.png",
        "makeup.png", "dressup.png", "home.png"}) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ROAD_SHOT_DIR) / shot)) << shot;
  }
}

}  // namespace
