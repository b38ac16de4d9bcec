// One frame of a screen-like tree (background, 50 sprites, the cover render target, one particle
// burst) drawn headless through our draw path, against a plain SDL replay of the very triangles
// that path submitted. The ratio is the cost of our tree walk, transforms and batching.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/image_cache.h"
#include "engine/layer.h"
#include "engine/particles.h"
#include "engine/render_target.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "headless_renderer.h"
#include "sdl_replay.h"

namespace {

using namespace eng;

const char* const kBurst = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>textureFileName</key><string>spark.png</string>
<key>maxParticles</key><integer>70</integer>
<key>duration</key><real>-1</real>
<key>emissionRate</key><real>100</real>
<key>particleLifespan</key><real>0.7</real>
<key>emitterType</key><integer>0</integer>
<key>angleVariance</key><real>360</real>
<key>speed</key><real>200</real>
<key>startParticleSize</key><real>40</real>
<key>finishParticleSize</key><real>0</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.6</real>
<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>770</integer>
<key>blendFuncDestination</key><integer>1</integer>
</dict></plist>
)";

// A screen as the spa screens build it, made once.
Scene* screen() {
  static Scene* scene = [] {
    bench::headless();
    ImageCache& cache = ImageCache::get();
    cache.registerVirtual("bg.png", 768, 1024, {232, 224, 248, 255});
    for (int i = 0; i < 5; ++i)
      cache.registerVirtual("prop" + std::to_string(i) + ".png", 64 + 16 * i, 96,
                            {uint8_t(40 * i), 120, 200, 255});
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "draw_frame_bench";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "burst.plist") << kBurst;
    cache.registerVirtual((dir / "spark.png").string(), 32, 32);

    Scene* s = Scene::create();
    s->retain();
    Layer* layer = Layer::create();
    layer->setAnchorPoint({0.5f, 1.0f});
    s->addChild(layer);
    Sprite* bg = Sprite::create("bg.png");
    bg->setPosition(384, 512);
    layer->addChild(bg);
    // Props grouped by image, as a screen adds them, so neighbours share a texture.
    for (int i = 0; i < 50; ++i) {
      Sprite* prop = Sprite::create("prop" + std::to_string(i / 10) + ".png");
      prop->setPosition(float(60 + (i * 137) % 650), float(80 + (i * 211) % 880));
      prop->setRotation(float((i * 7) % 30) - 15);
      prop->setScale(0.8f + 0.01f * float(i));
      layer->addChild(prop, 1);
    }
    RenderTarget* cover = RenderTarget::create(768, 1024);
    cover->setPosition(384, 512);
    cover->beginWithClear(0.5f, 0.3f, 0.2f, 1);
    cover->end();
    layer->addChild(cover, 3);
    Emitter* burst = Emitter::create((dir / "burst.plist").string());
    burst->setPosition(384, 512);
    layer->addChild(burst, 100);
    SceneManager::get().runWithScene(s);
    for (int i = 0; i < 60; ++i) SceneManager::get().tick(1.0 / 60);
    return s;
  }();
  return scene;
}

void drawWithEngine(Renderer& r, Scene* s) {
  r.beginFrame({0, 0, 0, 255});
  s->visit(r, r.designToView());
  r.endFrame();
}

// A few frames drawn and finished before any case: the driver compiles its shaders on first use,
// which would otherwise land on whichever case runs first.
Scene* warmScreen() {
  static Scene* s = [] {
    Scene* scene = screen();
    Renderer& r = *bench::headless().renderer;
    for (int i = 0; i < 3; ++i) drawWithEngine(r, scene);
    bench::drainGpu(bench::headless().sdl);
    return scene;
  }();
  return s;
}

void BM_DrawFrameEngine(benchmark::State& state) {
  Scene* s = warmScreen();
  Renderer& r = *bench::headless().renderer;
  bench::drainGpu(r.sdl());
  const uint64_t before = r.submissions();
  int64_t frame = 0;
  for (auto _ : state) {
    drawWithEngine(r, s);
    bench::drainEvery(state, bench::headless().sdl, ++frame);
  }
  state.counters["submissions/frame"] =
      double(r.submissions() - before) / double(state.iterations());
}
// The rasteriser is shared with whatever else the machine runs, so each side is repeated, the
// repetitions interleaved, and compared by its median.
BENCHMARK(BM_DrawFrameEngine)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same frame as SDL calls only: triangles recorded once, converted up front.
void BM_DrawFrameSdlReplay(benchmark::State& state) {
  Scene* s = warmScreen();
  Renderer& r = *bench::headless().renderer;
  std::vector<Renderer::Batch> batches;
  r.recordSubmissions(&batches);
  drawWithEngine(r, s);
  r.recordSubmissions(nullptr);
  const bench::SdlReplay replay(batches);
  bench::drainGpu(r.sdl());
  int64_t frame = 0;
  for (auto _ : state) {
    replay.frame(r.sdl());
    bench::drainEvery(state, bench::headless().sdl, ++frame);
  }
  state.counters["submissions/frame"] = double(replay.submissions());
  state.counters["triangles/frame"] = double(replay.triangles());
}
BENCHMARK(BM_DrawFrameSdlReplay)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  // Interleaved repetitions unless told otherwise: both sides see the same machine load.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = int(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  // Plain text: it also goes into logs.
  bench::RatioReporter reporter(
      {{"draw path / plain SDL replay", "BM_DrawFrameEngine", "BM_DrawFrameSdlReplay"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
