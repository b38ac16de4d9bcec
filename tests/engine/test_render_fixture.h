// A hidden 768 x 1024 window with the real OpenGL (or GLES2) renderer, offscreen, shared by the
// rendering tests; small images are virtual or written as PNGs into a temporary folder.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/image_cache.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/renderer.h"
#include "engine/scene_manager.h"
#include "engine/trace.h"

namespace eng::testing {

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setLogQuiet(true);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string failure;
    const GlView view = createGlView("render test", 768, 1024, SDL_WINDOW_HIDDEN,
                                     SurfaceAttributes{}, chooseRenderer(""), failure);
    window_ = view.window;
    sdl_ = view.renderer;
    ASSERT_NE(sdl_, nullptr) << failure;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    renderer_ = new Renderer(sdl_, w, h, Size(768, 1024));
    // Tests of one program run as parallel processes: each needs a folder no other one removes.
    std::string pattern = (std::filesystem::temp_directory_path() / "render-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }

  static void TearDownTestSuite() {
    SceneManager::get().reset();
    AutoreleasePool::get().drain();
    ImageCache::get().clear();
    delete renderer_;
    renderer_ = nullptr;
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    sdl_ = nullptr;
    window_ = nullptr;
    std::filesystem::remove_all(dir_);
    SDL_Quit();
  }

  void SetUp() override {
    SceneManager::get().reset();
    ImageCache::get().clear();
    ImageCache::get().setSearchPath(dir_.string());
    Trace::get().clear();
    renderer_->setTarget(nullptr);
  }

  void TearDown() override {
    SceneManager::get().reset();
    AutoreleasePool::get().drain();
  }

  static Renderer& renderer() { return *renderer_; }

  // Writes a PNG of w x h straight RGBA pixels into the test folder; returns its file name.
  static std::string writePng(const std::string& name, int w, int h,
                              const std::function<Colour4B(int x, int y)>& pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Colour4B c = pixel(x, y);
        auto* p = static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch + ptrdiff_t(x) * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
      }
    EXPECT_EQ(IMG_SavePNG(s, (dir_ / name).string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return name;
  }

  static void writeFile(const std::string& name, const std::string& text) {
    FILE* f = std::fopen((dir_ / name).string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }

  // The current surface read back: pixel (x, row) with rows counted from the top.
  struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> data;
    Colour4B at(int x, int row) const {
      const uint8_t* p = &data[(size_t(row) * size_t(w) + size_t(x)) * 4];
      return {p[0], p[1], p[2], p[3]};
    }
  };
  static Pixels readBack() {
    Pixels p;
    p.data = renderer_->readPixels(p.w, p.h);
    return p;
  }

  static inline SDL_Window* window_ = nullptr;
  static inline SDL_Renderer* sdl_ = nullptr;
  static inline Renderer* renderer_ = nullptr;
  static inline std::filesystem::path dir_;
};

// Byte colours compared with a tolerance for the GPU's rounding.
inline ::testing::AssertionResult near(Colour4B actual, Colour4B expected, int tolerance = 2) {
  auto off = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a))
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ", " << int(expected.a) << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace eng::testing
