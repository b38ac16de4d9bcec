// One frame of a screen-like tree (background, 50 sprites, the cover render target, one particle
// burst) drawn headless through our draw path, against a plain SDL replay of the very triangles
// that path submitted. The ratio is the cost of our tree walk, transforms and batching.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/layer.h"
#include "engine/particles.h"
#include "engine/render_target.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "headless_renderer.h"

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

void BM_DrawFrameEngine(benchmark::State& state) {
  Scene* s = screen();
  Renderer& r = *bench::headless().renderer;
  const uint64_t before = r.submissions();
  for (auto _ : state) drawWithEngine(r, s);
  state.counters["submissions/frame"] =
      double(r.submissions() - before) / double(state.iterations());
}
// The rasteriser is shared with whatever else the machine runs, so each side is repeated and
// compared by its median.
BENCHMARK(BM_DrawFrameEngine)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same frame as SDL calls only: triangles recorded once, converted up front.
void BM_DrawFrameSdlReplay(benchmark::State& state) {
  Scene* s = screen();
  Renderer& r = *bench::headless().renderer;
  std::vector<Renderer::Batch> batches;
  r.recordSubmissions(&batches);
  drawWithEngine(r, s);
  r.recordSubmissions(nullptr);

  struct Replay {
    SDL_Texture* texture;
    SDL_BlendMode mode;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  std::vector<Replay> replay;
  size_t triangles = 0;
  for (const Renderer::Batch& b : batches) {
    Replay out{b.texture ? b.texture->gpuCopy() : nullptr,
               SDL_BlendMode(Renderer::sdlBlendMode(b.blend)),
               {},
               b.indices};
    for (const Vertex& v : b.vertices)
      out.vertices.push_back({{v.position.x, v.position.y},
                              {v.colour.r, v.colour.g, v.colour.b, v.colour.a},
                              {v.uv.x, v.uv.y}});
    triangles += b.indices.size() / 3;
    replay.push_back(std::move(out));
  }
  SDL_Renderer* sdl = r.sdl();
  for (auto _ : state) {
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Replay& b : replay) {
      if (b.texture)
        SDL_SetTextureBlendMode(b.texture, b.mode);
      else
        SDL_SetRenderDrawBlendMode(sdl, b.mode);
      SDL_RenderGeometry(sdl, b.texture, b.vertices.data(), int(b.vertices.size()),
                         b.indices.data(), int(b.indices.size()));
    }
    SDL_RenderPresent(sdl);
  }
  state.counters["submissions/frame"] = double(replay.size());
  state.counters["triangles/frame"] = double(triangles);
}
BENCHMARK(BM_DrawFrameSdlReplay)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Prints the engine / replay ratios (medians, else single runs) after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      times_[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto engine = find("BM_DrawFrameEngine"), replay = find("BM_DrawFrameSdlReplay");
    if (engine.first > 0 && replay.first > 0 && replay.second > 0)
      std::printf("draw path / plain SDL replay: real time %.2f, cpu time %.2f\n",
                  engine.first / replay.first, engine.second / replay.second);
  }

 private:
  // Run names carry the repetition suffix, e.g. "BM_DrawFrameEngine/repeats:5_median".
  std::pair<double, double> find(const std::string& name) const {
    std::pair<double, double> single{0, 0};
    for (const auto& [key, times] : times_) {
      if (!key.starts_with(name + "/") && key != name) continue;
      if (key.ends_with("_median")) return times;
      if (key.find('_', name.size()) == std::string::npos) single = times;
    }
    return single;
  }
  std::map<std::string, std::pair<double, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;  // plain text: it also goes into logs
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
