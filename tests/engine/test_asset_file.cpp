// A folder, a pipe, a huge sparse file or a link that loops where an image, a sound, music or a
// particle file should be, or a name that leaves the asset folder: every loader returns at once
// with nothing loaded and one log line, twice asked.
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

enum class Odd { Folder, Pipe, Huge, Loop, Climbs, Absolute };

const char* nameOf(Odd odd) {
  switch (odd) {
    case Odd::Folder:
      return "folder";
    case Odd::Pipe:
      return "pipe";
    case Odd::Huge:
      return "huge";
    case Odd::Loop:
      return "loop";
    case Odd::Climbs:
      return "climbs";
    case Odd::Absolute:
      return "absolute";
  }
  return "";
}

// What the log line says of the file.
const char* reasonOf(Odd odd) {
  switch (odd) {
    case Odd::Huge:
      return "larger than 64 MiB";
    case Odd::Loop:
      return "a symbolic link that loops";
    case Odd::Climbs:
      return "climbs out of the assets with ..";
    case Odd::Absolute:
      return "an absolute name, outside the assets";
    default:
      return "not a regular file";
  }
}

struct Kind {
  const char* name;
  const char* extension;
  // A shipped file of the kind, which loads where its name may be used.
  const char* shipped;
  // True when something was loaded; `name` is looked for in the test's asset folder.
  std::function<bool(Audio&, const std::string& name)> load;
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
    // "sub" is there, so a name that climbs out through it reaches a real file.
    fs::create_directories(dir_ / "assets" / "sub");
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  void SetUp() override {
    ASSERT_TRUE(audio_.open());
    ImageCache::get().setSearchPath((dir_ / "assets").string());
    audio_.setSearchPath((dir_ / "assets").string());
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
    {"image", ".png", "Main_Bg.png",
     [](Audio&, const std::string& name) { return ImageCache::get().addImage(name) != nullptr; }},
    {"particles", ".plist", "ExplodingRing.plist",
     [](Audio&, const std::string& name) { return Emitter::create(name) != nullptr; }},
    {"effect", ".wav", "Cool!.mp3",
     [](Audio& audio, const std::string& name) {
       return audio.isEffectPlaying(audio.playEffect(name, true));
     }},
    {"music", ".mp3", "Cool!.mp3",
     [](Audio& audio, const std::string& name) {
       audio.playBackgroundMusic(name, true);
       return audio.isBackgroundMusicPlaying();
     }},
};

TEST_P(OddAssetTest, NothingLoadsAndOneLineIsLogged) {
  const auto& [kind, odd] = GetParam();
  const char* oddName = nameOf(odd);
  const std::string file = std::string(oddName) + "_" + kind.name + kind.extension;
  // The name the game asks for, and where it lies (outside the asset folder for the last two).
  std::string name = file;
  fs::path path = dir_ / "assets" / file;
  switch (odd) {
    case Odd::Folder:
      ASSERT_TRUE(fs::create_directory(path));
      break;
    case Odd::Pipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Odd::Huge: {
      // Sparse: a terabyte of nothing costs no disk.
      std::FILE* out = std::fopen(path.c_str(), "wb");
      ASSERT_NE(out, nullptr);
      std::fclose(out);
      std::error_code failed;
      fs::resize_file(path, uint64_t(1) << 40, failed);
      if (failed) GTEST_SKIP() << "no sparse file here: " << failed.message();
      break;
    }
    case Odd::Loop:
      fs::create_symlink(path.filename(), path);
      break;
    case Odd::Climbs:
    case Odd::Absolute: {
      // A real, readable file of the kind beside the asset folder: only its name is wrong.
      path = dir_ / file;
      fs::copy_file(fs::path(TEST_ASSET_DIR) / kind.shipped, path,
                    fs::copy_options::overwrite_existing);
      name = odd == Odd::Climbs ? "sub/../../" + file : path.string();
      break;
    }
  }
  PipeRescue rescue(path);
  const bool first = kind.load(audio_, name);
  const bool second = kind.load(audio_, name);
  EXPECT_FALSE(rescue.finish()) << "the loader waited on the " << oddName;
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  std::vector<std::string> lines;
  for (const std::string& line : Trace::get().lines("log"))
    if (line.find(name) != std::string::npos) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(reasonOf(odd)), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(EveryKind, OddAssetTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(Odd::Folder, Odd::Pipe, Odd::Huge,
                                                              Odd::Loop, Odd::Climbs,
                                                              Odd::Absolute)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  nameOf(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace eng
