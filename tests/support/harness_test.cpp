/*
 * Starts the game headless for a playthrough and closes it again afterwards.
 */
#include "support/harness_test.h"

#include <utility>

#include "engine/platform.h"

void HarnessTest::TearDown() {
  eng::Platform::get().close();
  // A static: left set, it would carry this test's first scene into the next.
  GameApplication::firstScene = nullptr;
  ScreenTest::TearDown();
}

std::string HarnessTest::startGame(std::function<eng::Scene*()> first,
                                   const std::string& renderer) {
  GameApplication::firstScene = std::move(first);
  eng::PlatformOptions options = GameApplication::platformOptions();
  options.headless = true;
  options.renderer = renderer;
  return eng::Platform::get().open(options);
}
