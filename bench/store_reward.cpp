// The store's worst bursts: a reward tick (five passes over the pending unlock categories, one
// write + flush per category and pass), and the makeup screen's 45 bool reads of one frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene_manager.h"
#include "engine/store.h"

namespace {

namespace fs = std::filesystem;

struct StoreDir {
  StoreDir() {
    std::string pattern = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~StoreDir() { fs::remove_all(path); }
  std::string file() const { return (path / "store.dat").string(); }
  fs::path path;
};

constexpr int kCategories = 15, kItemsPerCategory = 11, kPasses = 5;

// A store shaped like a played-through game: about 160 unlock keys plus the two ints.
std::vector<std::string> unlockKeys() {
  std::vector<std::string> keys;
  for (int category = 0; category < kCategories; ++category)
    for (int n = 1; n <= kItemsPerCategory; ++n)
      keys.push_back("category" + std::to_string(category) + "[" + std::to_string(n) + "]");
  return keys;
}

eng::Store& openPlayedStore(const StoreDir& dir, const std::vector<std::string>& keys) {
  eng::Store& store = eng::Store::get();
  store.open(dir.file());
  for (const std::string& key : keys) store.setBoolForKey(key, false);
  store.setIntegerForKey("temp", 1);
  store.flush();
  return store;
}

// What the reward does: five passes, each writing and flushing the pending item of every
// pending category. The first pass changes each value, the repeats change nothing.
void grantReward(eng::Store& store, const std::vector<std::string>& keys, int pending, bool value) {
  for (int pass = 0; pass < kPasses; ++pass)
    for (int category = 0; category < pending; ++category) {
      store.setBoolForKey(keys[size_t(category * kItemsPerCategory)], value);
      store.flush();
    }
}

// The reward run outside any frame loop: every changing flush is a durable write of its own
// (what a reward tick cost before the frame loop batched its flushes).
void BM_RewardOutsideTick(benchmark::State& state) {
  StoreDir dir;
  const std::vector<std::string> keys = unlockKeys();
  eng::Store& store = openPlayedStore(dir, keys);
  const int pending = int(state.range(0));
  bool value = true;
  for (auto _ : state) {
    grantReward(store, keys, pending, value);
    value = !value;
  }
  state.SetItemsProcessed(state.iterations() * pending);
}
BENCHMARK(BM_RewardOutsideTick)->Arg(1)->Arg(6)->Arg(15)->Unit(benchmark::kMillisecond);

// The same reward as the host's posted work runs it: inside one tick of the frame loop.
void BM_RewardTick(benchmark::State& state) {
  StoreDir dir;
  const std::vector<std::string> keys = unlockKeys();
  eng::Store& store = openPlayedStore(dir, keys);
  eng::SceneManager& frames = eng::SceneManager::get();
  const int pending = int(state.range(0));
  bool value = true;
  for (auto _ : state) {
    frames.post([&] { grantReward(store, keys, pending, value); });
    frames.tick(1.0 / 60);
    value = !value;
  }
  state.SetItemsProcessed(state.iterations() * pending);
}
BENCHMARK(BM_RewardTick)->Arg(1)->Arg(6)->Arg(15)->Unit(benchmark::kMillisecond);

// A reward whose items were all unlocked already: no flush reaches the disk.
void BM_RewardUnchangedTick(benchmark::State& state) {
  StoreDir dir;
  const std::vector<std::string> keys = unlockKeys();
  eng::Store& store = openPlayedStore(dir, keys);
  grantReward(store, keys, kCategories, true);
  eng::SceneManager& frames = eng::SceneManager::get();
  for (auto _ : state) {
    frames.post([&] { grantReward(store, keys, kCategories, true); });
    frames.tick(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * kCategories);
}
BENCHMARK(BM_RewardUnchangedTick)->Unit(benchmark::kMicrosecond);

void BM_MakeupFrameReads(benchmark::State& state) {
  eng::Store store;
  store.open("");
  const std::vector<std::string> keys = unlockKeys();
  for (size_t i = 0; i < keys.size(); i += 2) store.setBoolForKey(keys[i], true);
  for (auto _ : state) {
    int unlocked = 0;
    for (int i = 0; i < 45; ++i) unlocked += store.getBoolForKey(keys[size_t(i)]);
    benchmark::DoNotOptimize(unlocked);
  }
  state.SetItemsProcessed(state.iterations() * 45);
}
BENCHMARK(BM_MakeupFrameReads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
