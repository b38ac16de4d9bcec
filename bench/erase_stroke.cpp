// One long rub stroke into the 768 x 1024 cover: begin, 1,300 visits of one brush sprite moved
// between visits, end. Reported with and without waiting for the GPU to finish; each case starts
// with the GPU idle.
#include <benchmark/benchmark.h>

#include "engine/image_cache.h"
#include "engine/render_target.h"
#include "engine/texture.h"
#include "headless_renderer.h"

namespace {

using namespace eng;

constexpr int kStamps = 1300;

struct Stroke {
  RenderTarget* cover = nullptr;
  Sprite* brush = nullptr;
};

Stroke& stroke() {
  static Stroke s = [] {
    bench::headless();
    ImageCache::get().registerVirtual("brush.png", 16, 16);
    Stroke out;
    out.cover = RenderTarget::create(768, 1024);
    out.cover->retain();
    out.brush = Sprite::create("brush.png");
    out.brush->retain();
    out.brush->setBlendFunc(BlendPair::eraser());
    out.brush->setScale(5);
    return out;
  }();
  return s;
}

void drawStroke(Stroke& s) {
  s.cover->beginWithClear(0, 0, 0, 0);
  for (int i = 0; i < kStamps; ++i) {
    s.brush->setPosition(40 + 0.5f * float(i), 60 + 0.7f * float(i));
    s.cover->visitNode(s.brush);
  }
  s.cover->end();
}

void BM_EraseStroke(benchmark::State& state) {
  Stroke& s = stroke();
  Renderer& r = *bench::headless().renderer;
  bench::drainGpu(bench::headless().sdl);
  const uint64_t before = r.submissions();
  int64_t strokes = 0;
  for (auto _ : state) {
    drawStroke(s);
    bench::drainEvery(state, bench::headless().sdl, ++strokes);
  }
  state.counters["submissions/stroke"] =
      double(r.submissions() - before) / double(state.iterations());
  state.counters["stamps/s"] =
      benchmark::Counter(double(kStamps) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EraseStroke)->Unit(benchmark::kMicrosecond);

// The same, plus a one-pixel read-back, which waits until the GPU has drawn the stroke.
void BM_EraseStrokeFinished(benchmark::State& state) {
  Stroke& s = stroke();
  SDL_Renderer* sdl = bench::headless().sdl;
  uint8_t pixel[4];
  const SDL_Rect one{0, 0, 1, 1};
  bench::drainGpu(bench::headless().sdl);
  for (auto _ : state) {
    drawStroke(s);
    SDL_SetRenderTarget(sdl, s.cover->getTexture()->gpuCopy());
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    SDL_SetRenderTarget(sdl, nullptr);
    benchmark::DoNotOptimize(pixel);
  }
}
BENCHMARK(BM_EraseStrokeFinished)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
