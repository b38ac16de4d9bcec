// The store's worst bursts: a reward's 75 write + flush pairs (five passes over 15 unlock
// categories), and the makeup screen's 45 bool reads of one frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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

// A store shaped like a played-through game: about 160 unlock keys plus the two ints.
std::vector<std::string> unlockKeys() {
  std::vector<std::string> keys;
  for (int category = 0; category < 15; ++category)
    for (int n = 1; n <= 11; ++n)
      keys.push_back("category" + std::to_string(category) + "[" + std::to_string(n) + "]");
  return keys;
}

void BM_RewardWriteFlushPairs(benchmark::State& state) {
  StoreDir dir;
  eng::Store store;
  store.open(dir.file());
  const std::vector<std::string> keys = unlockKeys();
  for (const std::string& key : keys) store.setBoolForKey(key, false);
  store.setIntegerForKey("temp", 1);
  store.flush();
  bool value = true;
  for (auto _ : state) {
    // Every write changes a value, so each of the 75 flushes really writes.
    for (int pass = 0; pass < 5; ++pass)
      for (int category = 0; category < 15; ++category) {
        store.setBoolForKey(keys[category * 11 + pass], value);
        store.flush();
      }
    value = !value;
  }
  state.SetItemsProcessed(state.iterations() * 75);
}
BENCHMARK(BM_RewardWriteFlushPairs)->Unit(benchmark::kMillisecond);

// The reward's repeated passes mostly rewrite keys already set: those flushes skip the disk.
void BM_RewardUnchangedWriteFlushPairs(benchmark::State& state) {
  StoreDir dir;
  eng::Store store;
  store.open(dir.file());
  const std::vector<std::string> keys = unlockKeys();
  for (const std::string& key : keys) store.setBoolForKey(key, true);
  store.flush();
  for (auto _ : state) {
    for (int pass = 0; pass < 5; ++pass)
      for (int category = 0; category < 15; ++category) {
        store.setBoolForKey(keys[category * 11 + pass], true);
        store.flush();
      }
  }
  state.SetItemsProcessed(state.iterations() * 75);
}
BENCHMARK(BM_RewardUnchangedWriteFlushPairs)->Unit(benchmark::kMicrosecond);

void BM_MakeupFrameReads(benchmark::State& state) {
  eng::Store store;
  store.open("");
  const std::vector<std::string> keys = unlockKeys();
  for (size_t i = 0; i < keys.size(); i += 2) store.setBoolForKey(keys[i], true);
  for (auto _ : state) {
    int unlocked = 0;
    for (int i = 0; i < 45; ++i) unlocked += store.getBoolForKey(keys[i]);
    benchmark::DoNotOptimize(unlocked);
  }
  state.SetItemsProcessed(state.iterations() * 45);
}
BENCHMARK(BM_MakeupFrameReads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
