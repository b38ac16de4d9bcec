// A folder, a pipe or a huge sparse file where an image, a sound, music or a particle file
// should be: every loader returns at once with nothing loaded and one log line, twice asked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/audio.h"
#include "engine/image_cache.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/ref.h"
#include "engine/trace.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Opening a pipe for reading waits for a writer. A loader that does so gets one after a while,
// so the test fails instead of hanging.
class PipeRescue {
 public:
  explicit PipeRescue(const std::string& pipe)
      : thread_([this, pipe] {
          const auto until = std::chrono::steady_clock::now() + 2s;
          while (!done_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(5ms);
          while (!done_) {
            rescued_ = true;
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(5ms);
          }
        }) {}
  // True when the loader had to be let go.
  bool finish() {
    done_ = true;
    thread_.join();
    return rescued_;
  }

 private:
  std::atomic<bool> done_{false}, rescued_{false};
  std::thread thread_;
};

enum class Odd { Folder, Pipe, Huge };

const char* nameOf(Odd odd) {
  return odd == Odd::Folder ? "folder" : odd == Odd::Pipe ? "pipe" : "huge";
}

// What the log line says of the file.
const char* reasonOf(Odd odd) {
  return odd == Odd::Huge ? "larger than 64 MiB" : "not a regular file";
}

struct Kind {
  const char* name;
  const char* extension;
  // True when something was loaded.
  std::function<bool(Audio&, const std::string& path)> load;
  // The sounds' log line says only "sound file not found", whatever the reason.
  bool logsReason;
};

void PrintTo(const Kind& kind, std::ostream* out) {
  *out << kind.name;
}

void PrintTo(Odd odd, std::ostream* out) {
  *out << nameOf(odd);
}

class OddAssetTest : public ::testing::TestWithParam<std::tuple<Kind, Odd>> {
 protected:
  static void SetUpTestSuite() {
    setLogQuiet(true);
    std::string pattern = (fs::temp_directory_path() / "asset-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  void SetUp() override {
    ASSERT_TRUE(audio_.open());
    Trace::get().clear();
  }
  void TearDown() override {
    audio_.close();
    AutoreleasePool::get().drain();
  }

  static inline fs::path dir_;
  Audio audio_;
};

const Kind kKinds[] = {
    {"image", ".png",
     [](Audio&, const std::string& path) { return ImageCache::get().addImage(path) != nullptr; },
     true},
    {"particles", ".plist",
     [](Audio&, const std::string& path) { return Emitter::create(path) != nullptr; }, true},
    {"effect", ".wav",
     [](Audio& audio, const std::string& path) {
       return audio.isEffectPlaying(audio.playEffect(path, true));
     },
     false},
    {"music", ".mp3",
     [](Audio& audio, const std::string& path) {
       audio.playBackgroundMusic(path, true);
       return audio.isBackgroundMusicPlaying();
     },
     false},
};

TEST_P(OddAssetTest, NothingLoadsAndOneLineIsLogged) {
  const auto& [kind, odd] = GetParam();
  const char* oddName = nameOf(odd);
  const std::string path = (dir_ / (std::string(oddName) + "_" + kind.name + kind.extension));
  switch (odd) {
    case Odd::Folder:
      ASSERT_TRUE(fs::create_directory(path));
      break;
    case Odd::Pipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Odd::Huge: {
      // Sparse: a terabyte of nothing costs no disk.
      std::FILE* file = std::fopen(path.c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::fclose(file);
      std::error_code failed;
      fs::resize_file(path, uint64_t(1) << 40, failed);
      if (failed) GTEST_SKIP() << "no sparse file here: " << failed.message();
      break;
    }
  }
  PipeRescue rescue(path);
  const bool first = kind.load(audio_, path);
  const bool second = kind.load(audio_, path);
  EXPECT_FALSE(rescue.finish()) << "the loader waited on the " << oddName;
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  std::vector<std::string> lines;
  for (const std::string& line : Trace::get().lines("log"))
    if (line.find(path) != std::string::npos) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  if (kind.logsReason) {
    EXPECT_NE(lines[0].find(reasonOf(odd)), std::string::npos) << lines[0];
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, OddAssetTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(Odd::Folder, Odd::Pipe, Odd::Huge)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  nameOf(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace eng
