// A frame's submissions replayed with plain SDL calls: the floor our draw path is measured
// against. Triangles are converted once up front, so a replayed frame costs only what SDL and the
// GL driver spend on them.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/renderer.h"
#include "engine/texture.h"

namespace bench {

class SdlReplay {
 public:
  explicit SdlReplay(const std::vector<eng::Renderer::Batch>& batches) {
    for (const eng::Renderer::Batch& b : batches) {
      Call call{b.target ? b.target->gpuCopy() : nullptr,
                b.texture ? b.texture->gpuCopy() : nullptr,
                SDL_BlendMode(eng::Renderer::sdlBlendMode(b.blend)),
                {},
                b.indices};
      for (const eng::Vertex& v : b.vertices)
        call.vertices.push_back({{v.position.x, v.position.y},
                                 {v.colour.r, v.colour.g, v.colour.b, v.colour.a},
                                 {v.uv.x, v.uv.y}});
      triangles_ += b.indices.size() / 3;
      calls_.push_back(std::move(call));
    }
  }

  // Clear, every submission into the surface it went to, present.
  void frame(SDL_Renderer* sdl) const {
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_Texture* target = nullptr;
    for (const Call& c : calls_) {
      if (c.target != target) SDL_SetRenderTarget(sdl, target = c.target);
      if (c.texture)
        SDL_SetTextureBlendMode(c.texture, c.mode);
      else
        SDL_SetRenderDrawBlendMode(sdl, c.mode);
      SDL_RenderGeometry(sdl, c.texture, c.vertices.data(), int(c.vertices.size()),
                         c.indices.data(), int(c.indices.size()));
    }
    if (target) SDL_SetRenderTarget(sdl, nullptr);
    SDL_RenderPresent(sdl);
  }

  size_t submissions() const { return calls_.size(); }
  size_t triangles() const { return triangles_; }

 private:
  struct Call {
    SDL_Texture* target;
    SDL_Texture* texture;
    SDL_BlendMode mode;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  std::vector<Call> calls_;
  size_t triangles_ = 0;
};

// The usual table, then one line per pair of benchmarks: the ratio of their medians (or of their
// single runs) in real and in CPU time.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Pair {
    std::string label, numerator, denominator;
  };
  explicit RatioReporter(std::vector<Pair> pairs)
      : ConsoleReporter(OO_Tabular), pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      times_[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Pair& p : pairs_) {
      const auto n = find(p.numerator), d = find(p.denominator);
      if (n.first > 0 && d.first > 0 && d.second > 0)
        std::printf("%s: real time %.2f, cpu time %.2f\n", p.label.c_str(), n.first / d.first,
                    n.second / d.second);
    }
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
  std::vector<Pair> pairs_;
  std::map<std::string, std::pair<double, double>> times_;
};

}  // namespace bench
