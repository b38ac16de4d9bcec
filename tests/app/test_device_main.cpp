// The device entry point, run as SDL's Android activity runs it: after the load hook, on a
// working directory holding the assets (as the app's package does), until the activity goes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game_application.h"
#include "engine/host_channel.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/trace.h"
#include "screens/title_screen.h"

extern "C" int SDL_main(int argc, char* argv[]);

namespace {

TEST(DeviceMainTest, RunsTheTitleWithTheStoreInTheAppsStorageUntilTheActivityGoes) {
  eng::setLogQuiet(true);
  std::string home = (std::filesystem::temp_directory_path() / "device-main-XXXXXX").string();
  ASSERT_NE(mkdtemp(home.data()), nullptr);
  setenv("XDG_DATA_HOME", home.c_str(), 1);  // where SDL keeps an app's private files here
  ASSERT_EQ(chdir(TEST_ASSET_DIR), 0);

  // What the load hook does before the activity calls in.
  eng::HostChannel::set(std::make_unique<eng::ScriptHost>());
  app_start_hook(nullptr);
  GameApplication::firstScene = &HelloWorld::createScene;
  // The activity going away: SDL reports it as a quit.
  int frames = 0;
  eng::SceneManager::get().post([&frames] { frames = 1; });
  eng::SceneManager::get().post([] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });

  EXPECT_EQ(SDL_main(0, nullptr), 0);
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(eng::Trace::get().contains("scene", "run HelloWorld"));
  EXPECT_TRUE(eng::Trace::get().lines("asset").empty()) << "assets found by relative names";
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(home) / "vesperine" / "makeover" /
                                      "progress.store"))
      << "the first-launch key was written to the app's storage";
  std::filesystem::remove_all(home);
}

}  // namespace
