#include "support/platform_test.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/game_application.h"
#include "engine/audio.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/sprite.h"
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
    move(from + (to - from) * (static_cast<float>(i) / n), id);
    if (after) after();
  }
}

void PlatformTest::drag(eng::Vec2 from, eng::Vec2 to, int n, const std::function<void()>& after) {
  down(from);
  moves(from, to, n, 0, after);
  up(to);
}

std::vector<uint8_t> PlatformTest::frame(int& w, int& h) {
  // Each test runs in a process of its own, several at a time: the file is this process's own.
  const std::string file =
      (std::filesystem::path(testing::TempDir()) / ("frame_" + std::to_string(getpid()) + ".png"))
          .string();
  std::vector<uint8_t> pixels;
  w = h = 0;
  const bool shot = platform().screenshot(file);
  SDL_Surface* loaded = shot ? IMG_Load(file.c_str()) : nullptr;
  std::filesystem::remove(file);
  if (!loaded) return pixels;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return pixels;
  w = rgba->w;
  h = rgba->h;
  pixels.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + static_cast<size_t>(w) * 4,
              pixels.begin() + static_cast<size_t>(y) * w * 4);
  }
  SDL_FreeSurface(rgba);
  return pixels;
}

Pixels PlatformTest::shown() {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba = frame(w, h);
  return Pixels(std::move(rgba), w, h);
}
