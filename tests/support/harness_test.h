// Set-up of the playthroughs: the whole game started as on a device, on the headless platform,
// and played by a harness script.
#pragma once

#include <functional>
#include <string>

#include "app/game_application.h"
#include "support/harness_script.h"
#include "support/screen_test.h"

// The whole game started as on a device, first scene `first`, on the headless platform.
class HarnessTest : public ScreenTest {
 protected:
  void TearDown() override;

  // Opens the platform, which starts the game: "" or why it failed. `renderer` as in the
  // platform's options (empty: as the environment says).
  static std::string startGame(std::function<eng::Scene*()> first,
                               const std::string& renderer = "");

  GameApplication app_;
};
