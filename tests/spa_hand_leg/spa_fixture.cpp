#include "spa_fixture.h"

#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "app/app_fixture.h"
#include "app/game_application.h"
#include "engine/audio.h"
#include "engine/host_channel.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/store.h"

namespace {

class PlatformEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    eng::setLogQuiet(true);
    eng::ImageCache::get().setSearchPath(TEST_ASSET_DIR);
    eng::Audio::get().setSearchPath(TEST_ASSET_DIR);
    eng::HostChannel::set(std::make_unique<eng::ScriptHost>());
    const std::string store =
        (std::filesystem::path(testing::TempDir()) / "spa_hand_leg.store").string();
    std::filesystem::remove(store);
    eng::Store::get().open(store);
    app_start_hook(nullptr);
    eng::PlatformOptions options;
    options.headless = true;
    const std::string failure = eng::Platform::get().open(options);
    ASSERT_EQ(failure, "");
  }
  void TearDown() override {
    eng::Platform::get().close();
    eng::HostChannel::set(nullptr);
  }
};

const bool kRegistered = [] {
  testing::AddGlobalTestEnvironment(new PlatformEnvironment);
  return true;
}();

}  // namespace

void SpaTest::SetUp() {
  ASSERT_TRUE(platform().isOpen());
  sm().reset();
  resetGameState();
  eng::HostChannel::set(std::make_unique<eng::ScriptHost>());
  eng::Audio::get().stopAllEffects();
  eng::Audio::get().setEffectsVolume(1.0f);
  eng::Random::get().clearScript();
  eng::Random::get().seed(7);
  eng::Trace::get().clear();
}

void SpaTest::TearDown() {
  sm().reset();
}

void SpaTest::drag(eng::Vec2 from, eng::Vec2 to, int moves, const std::function<void()>& after) {
  down(from);
  for (int i = 1; i <= moves; ++i) {
    move(from + (to - from) * (static_cast<float>(i) / moves));
    if (after) after();
  }
  up(to);
}

void SpaTest::sweep(eng::Vec2 lo, eng::Vec2 hi, float row, const std::function<bool()>& done,
                    const std::function<void()>& after) {
  auto clampX = [](float x) { return std::clamp(x, 0.0f, 767.0f); };
  auto clampY = [](float y) { return std::clamp(y, 0.0f, 1023.0f); };
  const float x0 = clampX(lo.x), x1 = clampX(hi.x);
  // One move per 30 units: finer than any contact plus probe (80 at the least).
  const int moves = std::max(1, static_cast<int>((x1 - x0) / 30));
  for (float y = lo.y; y <= hi.y + row / 2 && !done(); y += row) {
    drag({x0, clampY(y)}, {x1, clampY(y)}, moves, after);
  }
}

unsigned SpaTest::lastEffectId(const std::string& file) {
  unsigned id = 0;
  const std::string prefix = "effect play " + file + " ";
  for (const std::string& l : lines("audio")) {
    if (l.rfind(prefix, 0) != 0) continue;
    const size_t at = l.find(" id ");
    if (at != std::string::npos) id = static_cast<unsigned>(std::stoul(l.substr(at + 4)));
  }
  return id;
}

std::vector<uint8_t> SpaTest::frame(int& w, int& h) {
  const std::string file =
      (std::filesystem::path(testing::TempDir()) / "spa_hand_leg_frame.png").string();
  std::vector<uint8_t> pixels;
  w = h = 0;
  if (!platform().screenshot(file)) return pixels;
  SDL_Surface* loaded = IMG_Load(file.c_str());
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
