#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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
  const ParsedOptions p =
      parseOptions({"--assets", "a", "--data", "d", "--host-scale", "0.9", "--size", "384x512",
                    "--headless", "--script", "s.txt", "--shots", "p", "--trace", "t.tsv",
                    "--frames", "30", "--renderer", "opengles2"});
  ASSERT_EQ(p.error, "");
  const DesktopOptions& o = p.options;
  EXPECT_EQ(o.assets, "a");
  EXPECT_EQ(o.data, "d");
  EXPECT_EQ(o.hostScale, 0.9f);
  EXPECT_EQ(o.width, 384);
  EXPECT_EQ(o.height, 512);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.shots, "p");
  EXPECT_EQ(o.trace, "t.tsv");
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.renderer, "opengles2");
  EXPECT_TRUE(parseOptions({"--help"}).options.help);
  EXPECT_TRUE(parseOptions({"--version"}).options.version);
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
namespace fs = std::filesystem;

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // stderr and stdout
};

// `env` comes first on the command line: variables for the program alone.
ProgramRun runProgram(const std::string& args, const std::string& env = "") {
  const std::string command = env + " " + VESPERINE_PROGRAM + " " + args + " 2>&1";
  ProgramRun run;
  std::FILE* out = ::popen(command.c_str(), "r");
  if (!out) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) run.output.append(buffer, n);
  const int status = ::pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under `dir` with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = readFile(e.path());
  }
  return files;
}

class DesktopProgram : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("desktop-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "tmp");  // the program's TMPDIR
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void write(const std::string& name, const std::string& text) const {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  fs::path dir_;
};

// What the program reports and how it ends when it is given something it cannot use. An input
// error ends the run before the game starts: no trace is written.
TEST_F(DesktopProgram, InputItCannotUseEndsTheRun) {
  fs::create_directories(dir_ / "a_folder");
  write("blob.txt", "tap " + std::string(10 << 20, 'x') + " 1\n");
  // Every line before the bad one would do something a player could see.
  write("bad_third_line.txt", "frames 2\nshot early.png\ntap 1\nquit\n");
  write("a_file", "");
  struct Case {
    std::string args;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {"--script " + path("missing.txt"), 2, "cannot read script"},
      {"--script " + path("a_folder"), 2, "it is a folder"},
      {"--script " + path("blob.txt"), 2, "line 1: X must be a number, got 'xxxx"},
      {"--script " + path("bad_third_line.txt"), 2,
       "bad_third_line.txt: line 3: expected 'tap X Y', got 1 argument"},
      {"--assets " + path("no_such_folder"), 2,
       "vesperine: cannot read the assets folder '" + path("no_such_folder") + "': no such folder"},
      {"--assets " + path("a_file"), 2,
       "vesperine: cannot read the assets folder '" + path("a_file") + "': it is not a folder"},
      {"--frames 1 --shots /dev/full/shots --script /dev/null", 2,
       "vesperine: cannot make the shot folder '/dev/full/shots'"},
      {"--size 0x0", 2, "vesperine: bad value for --size: 0x0"},
      {"--frames 1 --renderer OpenGL", 2, "vesperine: bad value for --renderer: OpenGL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string trace = path("run.trace");
    const ProgramRun run =
        runProgram("--headless --trace " + trace + " " + c.args, "TMPDIR=" + path("tmp"));
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output.substr(0, 2000);
    EXPECT_LT(run.output.size(), 64u << 10) << "a flood of output";
    EXPECT_FALSE(fs::exists(trace)) << readFile(trace).substr(0, 2000);
    EXPECT_FALSE(fs::exists(dir_ / "early.png"));
    fs::remove(trace);
  }
  // A trace that could not be written all fails the run, which still removes its data folder.
  const ProgramRun full =
      runProgram("--headless --frames 3 --trace /dev/full", "TMPDIR=" + path("tmp"));
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_NE(full.output.find("vesperine: cannot write the trace to /dev/full"), std::string::npos)
      << full.output;
  EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
}

// Help and version need no display, and say what they are asked without starting the game.
TEST_F(DesktopProgram, HelpAndVersionNeedNoDisplay) {
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  const ProgramRun help = runProgram("--help", noDisplay);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.output.rfind("usage: vesperine [options]\n", 0), 0u) << help.output;
  EXPECT_NE(help.output.find("--shots DIR"), std::string::npos);
  const ProgramRun version = runProgram("--version", noDisplay);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output.rfind("vesperine ", 0), 0u) << version.output;
  EXPECT_EQ(std::count(version.output.begin(), version.output.end(), '\n'), 1);
}

// A script that picks a language, run headless as the README shows, leaves the player's saved
// progress exactly as it was, keeps its own in a temporary folder that is gone afterwards, and
// writes its screenshot where it is told.
TEST_F(DesktopProgram, HeadlessRunLeavesThePlayersProgressAlone) {
  auto pickLanguage = [](const char* at) {
    return std::string("wait 1.2\ntap 56 964\nwait 2.2\ntap ") + at +
           "\nwait 1.2\nshot picked.png\nquit\n";
  };
  write("scripts/pick_first.txt", pickLanguage("180 740"));
  write("scripts/pick_fifth.txt", pickLanguage("380 570"));
  // An empty XDG_DATA_HOME counts as unset: the player's folder is then under HOME.
  const std::string home = "HOME=" + path("home") + " XDG_DATA_HOME= TMPDIR=" + path("tmp");
  const fs::path players = dir_ / "home/.local/share/vesperine/makeover";

  // The player picks the first language in a window (offscreen here, so no display is needed).
  const ProgramRun played = runProgram("--script " + path("scripts/pick_first.txt") + " --shots " +
                                           path("seed_shots") + " --trace " + path("played.trace"),
                                       home + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(played.exitCode, 0) << played.output;
  EXPECT_NE(readFile(path("played.trace")).find("\tstore\tset set_language 1\n"),
            std::string::npos);
  ASSERT_TRUE(fs::exists(players / "progress.store")) << played.output;
  const auto before = snapshot(dir_ / "home");

  const ProgramRun headless =
      runProgram("--headless --script " + path("scripts/pick_fifth.txt") + " --shots " +
                     path("shots") + " --trace " + path("headless.trace"),
                 home);
  ASSERT_EQ(headless.exitCode, 0) << headless.output;
  // The fifth language was picked and saved, only not into the player's folder.
  EXPECT_NE(readFile(path("headless.trace")).find("\tstore\tset set_language 5\n"),
            std::string::npos);
  EXPECT_EQ(snapshot(dir_ / "home"), before);
  // It said once where it kept the progress, a folder of its own in TMPDIR, gone now.
  const std::string lead = "vesperine: headless: the progress lives in ";
  const size_t at = headless.output.find(lead);
  ASSERT_NE(at, std::string::npos) << headless.output;
  EXPECT_EQ(headless.output.find(lead, at + 1), std::string::npos);
  const size_t from = at + lead.size();
  const fs::path folder =
      headless.output.substr(from, headless.output.find(", removed", from) - from);
  EXPECT_EQ(folder.parent_path(), dir_ / "tmp");
  EXPECT_FALSE(fs::exists(folder)) << folder;
  EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
  // The screenshot went where --shots said, nothing beside the scripts.
  EXPECT_TRUE(fs::exists(dir_ / "shots/picked.png"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "scripts"), fs::directory_iterator()), 2);
}

// The renderer asked for on the command line is the one the trace names.
TEST_F(DesktopProgram, OpensTheRendererAskedFor) {
  const std::string trace = path("trace");
  const ProgramRun run = runProgram("--headless --frames 1 --renderer opengles2 --trace " + trace +
                                    " --data " + path("data"));
  EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
  EXPECT_NE(readFile(trace).find("0\tplatform\trenderer opengles2\n"), std::string::npos)
      << readFile(trace);
}
#endif

}  // namespace
