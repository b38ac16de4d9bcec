// Every screen of the game, started as on a device on the headless platform and reached with the
// test scripts' own touches: one frame's update and draw (a platform step), the draw alone, and
// a plain SDL replay of that frame's triangles (with the GPU finished as the step finishes it, and
// as the draw alone is measured), all in main-thread CPU; then the resident memory once every
// screen has been visited.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/native_entry_points.h"
#include "engine/platform.h"
#include "engine/renderer.h"
#include "engine/scene_manager.h"
#include "engine/script.h"
#include "headless_game.h"
#include "headless_renderer.h"
#include "screens/title_screen.h"
#include "sdl_replay.h"

namespace {

using namespace eng;

// A screen: which script leads there from the previous screen, up to which of its shots (the
// lines before it, shots left out), and how to leave it again.
struct Screen {
  const char* name;
  const char* script;
  const char* fromShot;  // "" : from the script's start
  const char* toShot;
  const char* leave;
};

constexpr const char* kBack = "key back\nhost back-confirm\nwait 0.3\n";

const Screen kScreens[] = {
    {"title", "road.txt", "", "title.png", ""},
    {"popup", "road.txt", "title.png", "popup.png", ""},
    {"chooser", "road.txt", "popup.png", "chooser.png", ""},
    {"hand_spa", "hand_spa.txt", "", "hand_01a_soap_rubbing.png", kBack},
    {"leg_spa", "leg_spa.txt", "", "leg_01a_soap_rubbing.png", kBack},
    {"face_spa", "face_spa.txt", "", "soap_half.png", kBack},
    {"back_spa", "back_spa.txt", "", "back_03_painting.png", kBack},
    {"makeup", "makeup.txt", "", "makeup_lens_page.png", kBack},
    {"dressup", "dressup.txt", "", "dressup_dress_page.png", kBack},
};
constexpr int kScreenCount = int(std::size(kScreens));

// The script's lines after `shot from` and before `shot to`, without shots. A finger still down
// at the end is lifted where it last was, so the screen waits mid-step, untouched.
std::string segment(const Screen& s) {
  std::ifstream in(std::string(SCRIPT_DIR) + "/" + s.script);
  std::string line, out, lastX, lastY;
  bool started = *s.fromShot == 0, down = false;
  while (std::getline(in, line)) {
    if (line == std::string("shot ") + s.toShot) break;
    if (line.starts_with("shot ")) {
      started = started || line == std::string("shot ") + s.fromShot;
      continue;
    }
    if (!started) continue;
    std::istringstream words(line);
    std::string command, x, y;
    words >> command >> x >> y;
    if (command == "down" || command == "move") {
      down = true;
      lastX = x;
      lastY = y;
    } else if (command == "up" || command == "cancel" || command == "drag" || command == "tap") {
      down = false;
    }
    out += line + "\n";
  }
  if (down) out += "up " + lastX + " " + lastY + "\nframes 1\n";
  return out;
}

void onHostThread(void (*entry)()) {
  std::thread(entry).join();
}

void run(const std::string& script) {
  ScriptHostHooks hooks;
  hooks.backConfirm = [] { onHostThread(KeybackCalled); };
  hooks.reward = [] { onHostThread(callCppMethod); };
  const ScriptResult r =
      runScript(script, Platform::get(), hooks, std::filesystem::temp_directory_path().string());
  if (r.exitCode != 0) {
    std::fprintf(stderr, "screen_frames: %s\n", r.error.c_str());
    std::exit(1);
  }
}

void startGame() {
  static bool started = false;
  if (started) return;
  started = true;
  const std::string failure = bench::startHeadlessGame(
      &HelloWorld::createScene, std::filesystem::temp_directory_path() / "screen_frames.store");
  if (!failure.empty()) {
    std::fprintf(stderr, "screen_frames: %s\n", failure.c_str());
    std::exit(1);
  }
}

// Leaves the screen on show and walks on until screen `index` shows (each at most once, in order).
void reach(int index) {
  static int at = -1;
  startGame();
  while (at < index) {
    if (at >= 0) run(kScreens[at].leave);
    ++at;
    run(segment(kScreens[at]));
    // SCREEN_FRAMES_SHOTS=DIR keeps a picture of each screen as it is measured.
    if (const char* dir = std::getenv("SCREEN_FRAMES_SHOTS"))
      Platform::get().screenshot(std::string(dir) + "/" + kScreens[at].name + ".png");
  }
}

Renderer& renderer() {
  return *Platform::get().renderer();
}

// Update and draw: what the frame loop does once a frame. The platform's step finishes the GPU's
// work itself every 30 frames, so this case needs no drain of its own (and pays for that finish).
void BM_Frame(benchmark::State& state, int screen) {
  reach(screen);
  bench::drainGpu(renderer().sdl());
  const uint64_t before = renderer().submissions();
  for (auto _ : state) Platform::get().step();
  state.counters["submissions/frame"] =
      double(renderer().submissions() - before) / double(state.iterations());
}

// The draw alone, as the frame loop draws the running scene.
void BM_Draw(benchmark::State& state, int screen) {
  reach(screen);
  bench::drainGpu(renderer().sdl());
  Renderer& r = renderer();
  Scene* scene = SceneManager::get().getRunningScene();
  int64_t frame = 0;
  for (auto _ : state) {
    r.beginFrame({0, 0, 0, 255});
    scene->visit(r, r.designToView());
    r.endFrame();
    bench::drainEvery(state, renderer().sdl(), ++frame);
  }
}

// One frame's submissions, recorded during a step, through plain SDL. With `finishTimed` the GPU
// work is finished every 30 frames inside the timing, as the platform's step does it: the
// baseline of the update-and-draw case. Without, untimed: the baseline of the draw alone.
void replayFrames(benchmark::State& state, int screen, bool finishTimed) {
  reach(screen);
  std::vector<Renderer::Batch> batches;
  renderer().recordSubmissions(&batches);
  Platform::get().step();
  renderer().recordSubmissions(nullptr);
  const bench::SdlReplay replay(batches);
  SDL_Renderer* sdl = renderer().sdl();
  bench::drainGpu(sdl);
  int64_t frame = 0;
  for (auto _ : state) {
    replay.frame(sdl);
    ++frame;
    if (!finishTimed) {
      bench::drainEvery(state, sdl, frame);
    } else if (frame % bench::kFramesBetweenDrains == 0) {
      bench::drainGpu(sdl);
    }
  }
  state.counters["submissions/frame"] = double(replay.submissions());
  state.counters["triangles/frame"] = double(replay.triangles());
}

void BM_Replay(benchmark::State& state, int screen) {
  replayFrames(state, screen, false);
}

void BM_ReplayFinished(benchmark::State& state, int screen) {
  replayFrames(state, screen, true);
}

long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// After the last screen: back to the chooser, the GPU idle, then the process's resident set.
void BM_ResidentAfterEveryScreen(benchmark::State& state) {
  reach(kScreenCount - 1);
  static bool left = false;
  if (!left) run(kScreens[kScreenCount - 1].leave);
  left = true;
  bench::drainGpu(renderer().sdl());
  for (auto _ : state) benchmark::DoNotOptimize(residentKiB());
  state.counters["resident_MiB"] = double(residentKiB()) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // VESPERINE_RENDERER picks the renderer; the report names the one that opened.
  startGame();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer().sdl(), &info);
  benchmark::AddCustomContext("renderer", info.name ? info.name : "unknown");
  std::vector<bench::RatioReporter::Pair> pairs;
  for (int i = 0; i < kScreenCount; ++i) {
    const std::string name = kScreens[i].name;
    // Fixed frame counts: every case sees the same stretch of game time.
    for (auto [kind, fn] :
         {std::pair{"frame", &BM_Frame}, std::pair{"draw", &BM_Draw},
          std::pair{"replay", &BM_Replay}, std::pair{"replay_finished", &BM_ReplayFinished}})
      benchmark::RegisterBenchmark((std::string(kind) + "/" + name).c_str(), fn, i)
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(300)
          ->Repetitions(3);
    pairs.push_back(
        {name + " update and draw / replay", "frame/" + name, "replay_finished/" + name});
    pairs.push_back({name + " draw / replay", "draw/" + name, "replay/" + name});
  }
  benchmark::RegisterBenchmark("resident_after_every_screen", &BM_ResidentAfterEveryScreen)
      ->Iterations(1);
  bench::RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
