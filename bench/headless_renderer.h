// A hidden 768 x 1024 window with the OpenGL (or GLES2) renderer on SDL's offscreen driver, for
// the drawing benchmarks.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform.h"
#include "engine/renderer.h"

namespace bench {

struct HeadlessRenderer {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  eng::Renderer* renderer = nullptr;

  HeadlessRenderer() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("SDL_Init");
    std::string failure;
    const eng::GlView view =
        eng::createGlView("bench", 768, 1024, SDL_WINDOW_HIDDEN, eng::SurfaceAttributes{},
                          eng::chooseRenderer(""), failure);
    window = view.window;
    sdl = view.renderer;
    if (!sdl) fail(failure.c_str());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    renderer = new eng::Renderer(sdl, w, h, eng::Size(768, 1024));
    if (!renderer->checkBlendSupport().empty()) fail("blend modes");
  }

  [[noreturn]] static void fail(const char* what) {
    std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
    std::exit(1);
  }
};

// Kept for the whole run: the engine's textures and nodes are made once and drawn many times.
inline HeadlessRenderer& headless() {
  static auto* h = new HeadlessRenderer();
  return *h;
}

// Waits until the GPU has done everything submitted so far. The software driver otherwise keeps
// queuing frames, so a case would pay for the work the case before it left behind.
inline void drainGpu(SDL_Renderer* sdl) {
  using Finish = void (*)();
  static const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
  SDL_RenderFlush(sdl);
  if (finish) finish();
}

// The software driver queues frames until asked to draw them; a long queue makes every later
// submission pay for fresh memory. Every drawing case drains it after each `kFramesBetweenDrains`
// frames, untimed, as the platform does on a headless run.
constexpr int64_t kFramesBetweenDrains = 30;

inline void drainEvery(benchmark::State& state, SDL_Renderer* sdl, int64_t frame) {
  if (frame % kFramesBetweenDrains != 0) return;
  state.PauseTiming();
  drainGpu(sdl);
  state.ResumeTiming();
}

}  // namespace bench
