#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/game_state.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/trace.h"
#include "eventually.h"
#include "options.h"
#include "stand_in_host.h"

namespace {

TEST(DesktopOptions, Defaults) {
  const ParsedOptions p = parseOptions({});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.hostScale, 1.0f);
  EXPECT_FALSE(p.options.headless);
  EXPECT_TRUE(p.options.assets.empty());
  EXPECT_TRUE(p.options.data.empty());
  EXPECT_EQ(p.options.width, 0);
}

TEST(DesktopOptions, EveryOption) {
  const ParsedOptions p = parseOptions(
      {"--assets", "a", "--data", "d", "--host-scale", "0.9", "--size", "384x512", "--headless",
       "--script", "s.txt", "--trace", "t.tsv", "--frames", "30", "--renderer", "opengles2"});
  ASSERT_EQ(p.error, "");
  const DesktopOptions& o = p.options;
  EXPECT_EQ(o.assets, "a");
  EXPECT_EQ(o.data, "d");
  EXPECT_EQ(o.hostScale, 0.9f);
  EXPECT_EQ(o.width, 384);
  EXPECT_EQ(o.height, 512);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.trace, "t.tsv");
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.renderer, "opengles2");
  EXPECT_TRUE(parseOptions({"--help"}).options.help);
  EXPECT_TRUE(std::isnan(parseOptions({"--host-scale", "nan"}).options.hostScale));
}

TEST(DesktopOptions, Rejected) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--bogus"},
                                             {"--assets"},
                                             {"--size", "768"},
                                             {"--size", "0x10"},
                                             {"--size", "10x-4"},
                                             {"--size", "99999x10"},
                                             {"--host-scale", "abc"},
                                             {"--frames", "-1"},
                                             {"--frames", "12x"},
                                             {"--renderer", "vulkan"},
                                             {"--renderer", ""}}) {
    EXPECT_NE(parseOptions(args).error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
}

class StandInHostTest : public testing::Test {
 protected:
  void SetUp() override {
    eng::setLogQuiet(true);
    eng::SceneManager::get().reset();
    eng::Trace::get().clear();
    Is_keyBackClicked = false;
  }
  void TearDown() override { eng::SceneManager::get().reset(); }

  StandInHost host_{0.9f, StandInHost::Timings{0.0, 0.0}};
};

TEST_F(StandInHostTest, ConfirmsBackKeyFromAnotherThread) {
  EXPECT_TRUE(host_.callStaticVoid("any", "keybackNativeAdDialog"));
  EXPECT_TRUE(eventually([] { return Is_keyBackClicked.load(); }));
}

TEST_F(StandInHostTest, GrantsRewardThroughTheFrameLoop) {
  EXPECT_TRUE(host_.callStaticVoid("any", "callRewardedVideo"));
  // The reward reaches the loop's queue from the host's thread; a tick then runs it.
  EXPECT_TRUE(eventually([] {
    eng::SceneManager::get().tick(1.0 / 60);
    return eng::Trace::get().contains("log", "get_free_item_video callRewardedVideo");
  }));
}

TEST_F(StandInHostTest, ExitDialogEndsTheProgramAtTheNextTick) {
  EXPECT_TRUE(host_.callStaticVoid("any", "extiDialog"));
  EXPECT_FALSE(eng::SceneManager::get().isEnded());
  eng::SceneManager::get().tick(1.0 / 60);
  EXPECT_TRUE(eng::SceneManager::get().isEnded());
}

TEST_F(StandInHostTest, AnswersScaleAndOnlyScale) {
  EXPECT_EQ(host_.callStaticFloat("any", "getScaleLevel"), 0.9f);
  EXPECT_EQ(host_.callStaticFloat("any", "somethingElse"), std::nullopt);
  EXPECT_TRUE(host_.callStaticVoid("any", "showFullAd"));
  EXPECT_FALSE(Is_keyBackClicked.load());
}

TEST(StandInHostLifetime, PendingAnswersDieWithTheHost) {
  Is_keyBackClicked = false;
  {
    StandInHost host(1.0f, StandInHost::Timings{3600.0, 3600.0});
    host.callStaticVoid("any", "keybackNativeAdDialog");
  }  // must return at once, without confirming
  EXPECT_FALSE(Is_keyBackClicked.load());
}

#ifdef VESPERINE_PROGRAM
struct ProgramRun {
  int exitCode = -1;
  std::string output;  // stderr and stdout
};

ProgramRun runProgram(const std::string& args) {
  const std::string command = std::string(VESPERINE_PROGRAM) + " --headless " + args + " 2>&1";
  ProgramRun run;
  std::FILE* out = ::popen(command.c_str(), "r");
  if (!out) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) run.output.append(buffer, n);
  const int status = ::pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// What the program reports and how it ends when it is given something it cannot use.
TEST(DesktopProgram, BadScriptsAndUnwritableTracesFail) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("desktop-test-" + std::to_string(::getpid()));
  fs::create_directories(dir / "a_folder");
  const std::string blob = (dir / "blob.txt").string();
  std::ofstream(blob) << "tap " << std::string(10 << 20, 'x') << " 1\n";
  const std::string data = " --data " + (dir / "data").string();
  struct Case {
    std::string args;
    int exitCode;
    std::string error;  // the program's own line
  };
  const Case cases[] = {
      {"--script " + (dir / "missing.txt").string(), 2, "cannot read script"},
      {"--script " + (dir / "a_folder").string(), 2, "it is a folder"},
      {"--script " + blob, 2, "line 1: X must be a number, got 'xxxx"},
      {"--frames 3 --trace /dev/full", 1, "vesperine: cannot write the trace to /dev/full"},
      {"--frames 1 --renderer OpenGL", 2, "vesperine: bad value for --renderer: OpenGL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ProgramRun run = runProgram(c.args + data);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.output.find(c.error), std::string::npos) << run.output.substr(0, 2000);
    EXPECT_LT(run.output.size(), 64u << 10) << "a flood of output";
  }
  fs::remove_all(dir);
}

// The renderer asked for on the command line is the one the trace names.
TEST(DesktopProgram, OpensTheRendererAskedFor) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("desktop-renderer-" + std::to_string(::getpid()));
  const std::string trace = (dir / "trace").string();
  fs::create_directories(dir);
  const ProgramRun run = runProgram("--frames 1 --renderer opengles2 --trace " + trace +
                                    " --data " + (dir / "data").string());
  EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
  std::ifstream in(trace);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("0\tplatform\trenderer opengles2\n"), std::string::npos) << text;
  fs::remove_all(dir);
}
#endif

}  // namespace
