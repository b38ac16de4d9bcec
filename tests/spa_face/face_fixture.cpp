#include "face_fixture.h"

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
#include "screens/scene_skeleton.h"

namespace {

class PlatformEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    eng::setLogQuiet(true);
    eng::ImageCache::get().setSearchPath(TEST_ASSET_DIR);
    eng::Audio::get().setSearchPath(TEST_ASSET_DIR);
    eng::HostChannel::set(std::make_unique<eng::ScriptHost>());
    const std::string store =
        (std::filesystem::path(testing::TempDir()) / "spa_face.store").string();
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

void FaceTest::SetUp() {
  ASSERT_TRUE(platform().isOpen());
  sm().reset();
  resetGameState();
  eng::HostChannel::set(std::make_unique<eng::ScriptHost>());
  eng::Audio::get().stopAllEffects();
  eng::Audio::get().setEffectsVolume(1.0f);
  eng::Random::get().clearScript();
  eng::Random::get().seed(7);
  sm().dispatcher().setEnabled(true);
  eng::Trace::get().clear();
}

void FaceTest::TearDown() {
  sm().reset();
}

Face* FaceTest::open() {
  sm().runWithScene(Face::createScene());
  step();
  return static_cast<Face*>(sm().getRunningScene()->getChildren().front());
}

void FaceTest::drag(eng::Vec2 from, eng::Vec2 to, int moves, const std::function<void()>& after) {
  down(from);
  for (int i = 1; i <= moves; ++i) {
    move(from + (to - from) * (static_cast<float>(i) / moves));
    if (after) after();
  }
  up(to);
}

void FaceTest::tapButton(int k) {
  tap(skeleton::at(face_spa::kButtonPlaces[k - 1].x, face_spa::kButtonPlaces[k - 1].y));
}

void FaceTest::rubFace(Face* s, const std::function<void()>& after) {
  const int state = s->tool_state;
  // The probes span x 252..491, y 349..615; one move per 13 units is finer than any tool.
  for (float y = 340; y <= 625 && s->tool_state == state; y += 40) {
    drag({230, y}, {510, y}, 22, after);
  }
}

unsigned FaceTest::lastEffectId(const std::string& file) {
  unsigned id = 0;
  const std::string prefix = "effect play " + file + " ";
  for (const std::string& l : lines("audio")) {
    if (l.rfind(prefix, 0) != 0) continue;
    const size_t at = l.find(" id ");
    if (at != std::string::npos) id = static_cast<unsigned>(std::stoul(l.substr(at + 4)));
  }
  return id;
}

std::vector<uint8_t> FaceTest::frame(int& w, int& h) {
  const std::string file =
      (std::filesystem::path(testing::TempDir()) / "spa_face_frame.png").string();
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
