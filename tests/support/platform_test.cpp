/*
 * Runs the application headless for a whole test program and resets the shared singletons before
 * each test. The registered environment opens the platform once; PlatformTest::SetUp requires it
 * to be open and resets scene, game state, host, audio, random numbers and trace around it. The
 * touch helpers build on the header's down, move and up, which each run one frame.
 */
#include "support/platform_test.h"

#include <unistd.h>

#include <filesystem>

#include "app/game_application.h"
#include "engine/audio.h"
#include "engine/image_cache.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/random.h"
#include "support/fresh_state.h"

namespace {

class HeadlessPlatform : public testing::Environment {
 public:
  HeadlessPlatform(std::string name, int windowW, int windowH)
      : name_(std::move(name)), windowW_(windowW), windowH_(windowH) {}

  void SetUp() override {
    eng::setLogQuiet(true);
    eng::ImageCache::get().setSearchPath(TEST_ASSET_DIR);
    eng::Audio::get().setSearchPath(TEST_ASSET_DIR);
    installScriptHost();
    openFreshStore(name_);
    app_start_hook(nullptr);
    eng::PlatformOptions options = GameApplication::platformOptions();
    options.headless = true;
    options.windowW = windowW_;
    options.windowH = windowH_;
    // An empty string from open means success; otherwise the assertion prints the returned text.
    ASSERT_EQ(eng::Platform::get().open(options), "");
  }
  void TearDown() override {
    eng::Platform::get().close();
    eng::HostChannel::set(nullptr);
  }

 private:
  std::string name_;
  int windowW_, windowH_;
};

}  // namespace

bool registerHeadlessPlatform(const std::string& name, int windowW, int windowH) {
  // GoogleTest takes ownership of the environment and deletes it, so nothing here may.
  testing::AddGlobalTestEnvironment(new HeadlessPlatform(name, windowW, windowH));
  return true;
}

void PlatformTest::SetUp() {
  ASSERT_TRUE(platform().isOpen());
  sm().reset();
  resetGameState();
  host_ = installScriptHost();
  eng::Audio::get().stopAllEffects();
  eng::Audio::get().setEffectsVolume(1.0f);
  eng::Random::get().clearScript();
  eng::Random::get().seed(7);
  // Cleared last, so that lines traced by the resets above do not count in the test.
  eng::Trace::get().clear();
}

void PlatformTest::TearDown() {
  sm().reset();
}

eng::Node* PlatformTest::running() {
  eng::Scene* scene = sm().getRunningScene();
  return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

void PlatformTest::moves(eng::Vec2 from, eng::Vec2 to, int n, int id,
                         const std::function<void()>& after) {
  for (int i = 1; i <= n; ++i) {
    // Starts at i = 1 because the finger is already at `from`: with n = 4 the moves land at 1/4,
    // 2/4, 3/4 and the full way.
    move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)), id);
    if (after) after();
  }
}

void PlatformTest::drag(eng::Vec2 from, eng::Vec2 to, int n, const std::function<void()>& after) {
  down(from);
  moves(from, to, n, 0, after);
  up(to);
}

Pixels PlatformTest::shown() {
  // Each test runs in a process of its own, several at a time: the file is this process's own.
  const std::string file =
      (std::filesystem::path(testing::TempDir()) / ("frame_" + std::to_string(getpid()) + ".png"))
          .string();
  Pixels pixels = platform().screenshot(file) ? Pixels::load(file) : Pixels();
  // Safe to call after a failed screenshot too, as removing a missing file only returns false.
  std::filesystem::remove(file);
  return pixels;
}
