// The harness script: malformed lines stop before anything runs; every command drives the
// headless platform with the right events at the right frames; a small demo scene end to end.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/image_cache.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/platform.h"
#include "engine/scene_manager.h"
#include "engine/script.h"
#include "engine/trace.h"
#include "test_platform_app.h"

namespace eng {
namespace {

// Host hooks that only note what was asked of them.
ScriptHostHooks recordingHooks(std::vector<std::string>& log) {
  // Each hook holds a reference to the caller's vector, so the log must outlive the returned
  // hooks.
  ScriptHostHooks h;
  h.backConfirm = [&log] { log.push_back("back-confirm"); };
  h.reward = [&log] { log.push_back("reward"); };
  // An empty optional stands for a scale the script gave as missing. NaN is picked out before
  // formatting because its printed form varies between C libraries. Six digits of %g hide the
  // float's widening, so 0.9f logs as "scale 0.9".
  h.scale = [&log](std::optional<float> v) {
    log.push_back(!v               ? "scale missing"
                  : std::isnan(*v) ? "scale nan"
                                   : formatString("scale %g", double(*v)));
  };
  return h;
}

std::string repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

TEST(ScriptParseTest, MalformedLineStopsTheRunBeforeAnythingHappens) {
  // The error is written as if the script stood alone, so its line number counts from the case's
  // own first line.
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"jump 1 2", "line 1: unknown command 'jump'"},
      {"# comment\n\n  frames", "line 3: expected 'frames N', got 0 arguments"},
      {"frames 1.5", "line 1: N must be a whole number >= 0, got '1.5'"},
      {"frames -1", "line 1: N must be a whole number >= 0, got '-1'"},
      {"wait soon", "line 1: SECONDS must be a number, got 'soon'"},
      {"wait -0.5", "line 1: SECONDS must not be negative, got '-0.5'"},
      {"wait 1e300", "line 1: SECONDS is out of range, got '1e300'"},
      {"drag 0 0 1 1 1e12", "line 1: SECONDS is out of range, got '1e12'"},
      {"down 1", "line 1: expected 'down X Y [ID]', got 1 argument"},
      {"move 1 2 3 4", "line 1: expected 'move X Y [ID]', got 4 arguments"},
      {"up x 2", "line 1: X must be a number, got 'x'"},
      {"down 1 inf", "line 1: Y must be a number, got 'inf'"},
      {"move nan 1", "line 1: X must be a number, got 'nan'"},
      {"up 1 -inf", "line 1: Y must be a number, got '-inf'"},
      {"tap 1e999 0", "line 1: X must be a number, got '1e999'"},
      {"drag 0 0 1 NAN 1", "line 1: Y2 must be a number, got 'NAN'"},
      {"wait infinity", "line 1: SECONDS must be a number, got 'infinity'"},
      {"move 1e39 0", "line 1: X is out of range, got '1e39'"},
      {"up 1 2 -1", "line 1: ID must be a whole number >= 0, got '-1'"},
      {"cancel 1 2", "line 1: expected 'cancel [ID]', got 2 arguments"},
      {"tap 1 2 3", "line 1: expected 'tap X Y', got 3 arguments"},
      {"drag 0 0 1 1", "line 1: expected 'drag X1 Y1 X2 Y2 SECONDS [ID]', got 4 arguments"},
      {"key menu", "line 1: unknown key 'menu' (only 'back')"},
      {"host", "line 1: expected 'host back-confirm|reward|scale VALUE|missing'"},
      {"host dance", "line 1: unknown host command 'dance'"},
      {"host reward now", "line 1: expected 'host reward', got 2 arguments"},
      {"host scale big", "line 1: VALUE must be a number or 'missing', got 'big'"},
      {"shot a.jpg", "line 1: shot file must end in .png, got 'a.jpg'"},
      {"shot /tmp/a.png", "line 1: shot file must be a relative path, got '/tmp/a.png'"},
      {"shot ../a.png", "line 1: shot file must not leave the shot folder"},
      {"background now", "line 1: expected 'background', got 1 argument"},
      {"quit please", "line 1: expected 'quit', got 1 argument"},
  };
  Platform never;  // not opened: nothing may touch it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::vector<std::string> log;
    // The bad line sits between two good host lines. If lines ran as they were read, the first
    // "host reward" would reach the log before the error was found, so an empty log shows that the
    // whole text is checked first.
    const std::string text = std::string("host reward\nframes 1\n") + c.script + "\nhost reward\n";
    const ScriptResult r = runScript(text, never, recordingHooks(log));
    EXPECT_EQ(r.exitCode, 2);
    // The case's own line number shifts by the two lines in front of it.
    const std::string error = c.error;
    const int line = std::stoi(error.substr(5)) + 2;
    EXPECT_EQ(r.error, "line " + std::to_string(line) + error.substr(error.find(':')));
    EXPECT_TRUE(log.empty()) << "the first host line must not have run";
  }
}

// Bytes a text editor hides: a NUL ends a word early for the number readers, a byte-order mark
// or a control byte makes a right command look wrong. The error names them, escaped, and
// keeps everything after them.
TEST(ScriptParseTest, HiddenBytesAreMalformedAndShownEscaped) {
  using namespace std::string_literals;
  // These are std::string, not char pointers, because some scripts contain a NUL. The s suffix on
  // those literals keeps the bytes after it, which a plain literal would lose in conversion.
  struct Case {
    std::string script, error;
  };
  // Columns count bytes from 1: in "tap 407" the last 7 is column 7, so the NUL is column 8. Of
  // two byte-order marks only the first is skipped. The quoted text is limited after escaping: ten
  // "\x02" of four characters each fill 40, while the size in brackets counts the 30 raw bytes.
  const Case cases[] = {
      {"tap 407\0zzz 473"s, "line 1: NUL byte at column 8, in 'tap 407\\x00zzz 473'"},
      {"frames 1\ntap 1 2\0"s, "line 2: NUL byte at column 8, in 'tap 1 2\\x00'"},
      {"frames 1 # a note\0"s, "line 1: NUL byte at column 18, in 'frames 1 # a note\\x00'"},
      {"tap\t1\0 2"s, "line 1: NUL byte at column 6, in 'tap\\t1\\x00 2'"},
      {"frames 1\n\xef\xbb\xbfwait 1", "line 2: unknown command '\\xef\\xbb\\xbfwait'"},
      {"\xef\xbb\xbf\xef\xbb\xbfwait 1", "line 1: unknown command '\\xef\\xbb\\xbfwait'"},
      {"wa\x01it 1", "line 1: unknown command 'wa\\x01it'"},
      {"wait\x7f 1", "line 1: unknown command 'wait\\x7f'"},
      {"tap 1\x1b[2J 2", "line 1: X must be a number, got '1\\x1b[2J'"},
      {"tap \xff\x31 2", "line 1: X must be a number, got '\\xff1'"},  // \x31 is '1'
      // 0xF5 and above start no character, whatever follows them.
      {"tap \xf8\x80\x80\x80 2", "line 1: X must be a number, got '\\xf8\\x80\\x80\\x80'"},
      {"frames " + std::string(30, '\x02'),
       "line 1: N must be a whole number >= 0, got '" + repeat("\\x02", 10) + "...' (30 bytes)"},
  };
  Platform never;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const ScriptResult r = runScript(c.script, never, {});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.error, c.error);
  }
  // At the start of the file the mark is skipped.
  std::vector<std::string> host;
  const ScriptResult r = runScript("\xef\xbb\xbfhost reward\njump", never, recordingHooks(host));
  EXPECT_EQ(r.error, "line 2: unknown command 'jump'");
}

TEST(ScriptParseTest, HostLineWithoutAHookIsMalformed) {
  Platform never;
  ScriptHostHooks none;
  // The host line is well formed, so the absent hook is the sole reason to refuse it. Exit code 2
  // puts this with the malformed scripts, found before "frames 1" could use the unopened platform.
  const ScriptResult r = runScript("frames 1\nhost scale 0.9", never, none);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.error, "line 2: this program has no host hook for 'scale'");
}

TEST(ScriptParseTest, AHugeWordIsQuotedByItsStartOnly) {
  Platform never;
  // The word is 2 bytes of e-acute plus 10485760 of x, which makes the 10485762 in the message.
  // The quote keeps 40 bytes: the two of the e-acute and 38 x.
  const std::string blob = "\xc3\xa9" + std::string(10 << 20, 'x');  // starts with an e-acute
  const ScriptResult r = runScript("frames 1\ntap " + blob + " 1", never, {});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.error, "line 2: X must be a number, got '\xc3\xa9" + std::string(38, 'x') +
                         "...' (10485762 bytes)");
  // A cut inside a character keeps the whole character out.
  const ScriptResult cut = runScript(std::string(39, 'y') + "\xc3\xa9", never, {});
  // Here the two-byte character would fill bytes 40 and 41, so a cut at 40 would split it. The
  // quote stops at 39 bytes, and the size still reports all 41.
  EXPECT_EQ(cut.error, "line 1: unknown command '" + std::string(39, 'y') + "...' (41 bytes)");
}

TEST(ScriptParseTest, UnreadableFileIsReported) {
  // The process id keeps test programs running at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("script-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string huge = (dir / "huge.txt").string();
  std::ofstream(huge) << "frames 1\n";
  // One byte past the 64 MiB limit. The temporary stream above is closed at the end of its
  // statement, so the file can be grown here without writing the bytes out.
  std::filesystem::resize_file(huge, (64 << 20) + 1);
  struct Case {
    std::string file, error;
  };
  const Case cases[] = {
      {"no/such/script.txt", "cannot read script 'no/such/script.txt'"},
      {dir.string(), "cannot read script '" + dir.string() + "': it is a folder"},
      {huge, "cannot read script '" + huge + "': larger than 64 MiB"},
  };
  Platform never;
  for (const Case& c : cases) {
    const ScriptResult r = runScriptFile(c.file, never, {});
    EXPECT_EQ(r.exitCode, 2) << c.file;
    EXPECT_EQ(r.error, c.error);
  }
  std::filesystem::remove_all(dir);
}

// Opens a headless 768 by 1024 platform whose launch starts a scene that reports its input, so
// that a test can run a script and compare events_ with the frames it expects.
class ScriptRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene manager and the trace are shared by the whole process, so what an earlier test
    // left in them must go before the platform opens.
    SceneManager::get().reset();
    Trace::get().clear();
    app_.onLaunch = [this] {
      // Both recorder arguments get the same function, so touches and keys land in one list in the
      // order they came. The local name hides the member, hence this->note.
      auto note = [this](const std::string& what) { this->note(what); };
      testing::runInputRecordingScene(note, note);
    };
    PlatformOptions o;
    o.headless = true;
    o.windowW = 768;
    o.windowH = 1024;
    // open() returns an error text, empty on success. A fatal failure here keeps the test body
    // from running, but TearDown still does.
    ASSERT_EQ(platform_.open(o), "");
  }
  void TearDown() override { platform_.close(); }

  // Events with the frame they came at, counted from the first one.
  void note(const std::string& what) {
    // The first event sets the zero point, so expectations do not depend on how many frames
    // start-up took. first_ must be set before the push, since an empty list is what marks the
    // first event.
    const uint64_t f = SceneManager::get().frame();
    if (events_.empty()) first_ = f;
    events_.push_back(what + " @" + std::to_string(f - first_));
  }

  // Members are destroyed in reverse order, so the platform goes before the app, and events_ is
  // gone before either.
  testing::TestApp app_;
  Platform platform_;
  std::vector<std::string> events_;
  uint64_t first_ = 0;
};

TEST_F(ScriptRunTest, TouchAndKeyCommandsArriveAtTheirFrames) {
  std::vector<std::string> host;
  // Events between two frame commands share a frame, as move and up do at 1. The drag lasts 0.05
  // s, three frames at 60 a second, so X goes 10, 20, 30 at frames 5 to 7 and the release follows
  // at 8. Commands without an ID use 0, and cancel, which takes no position, reports the last one,
  // 5 5. From frame 11 the waits add 30 and 1, which puts the last down at 42.
  const ScriptResult r = runScript(
      "down 10 20\n"
      "frames 1\n"
      "move 30 40\n"
      "up 50 60\n"
      "frames 1\n"
      "tap 100 200            # down, frame, up, frame\n"
      "drag 0 0 30 0 0.05 2   # three frames of moves\n"
      "key back\n"
      "frames 1\n"
      "down 5 5 3\n"
      "frames 1\n"
      "cancel 3\n"
      "wait 0.5\n"
      "wait 0.01\n"
      "down 1 1\n"
      "frames 1\n",
      platform_, recordingHooks(host));
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(events_,
            (std::vector<std::string>{"began 10 20 0 @0", "moved 30 40 0 @1", "ended 50 60 0 @1",
                                      "began 100 200 0 @2", "ended 100 200 0 @3", "began 0 0 2 @4",
                                      "moved 10 0 2 @5", "moved 20 0 2 @6", "moved 30 0 2 @7",
                                      "ended 30 0 2 @8", "press 6 @9", "release 6 @9",
                                      "began 5 5 3 @10", "cancelled 5 5 3 @11", "began 1 1 0 @42"}))
      << "wait 0.5 is 30 frames, wait 0.01 one";
}

TEST_F(ScriptRunTest, HostLifecycleShotAndQuitCommands) {
  std::vector<std::string> host;
  const std::string dir = ::testing::TempDir();
  // A picture left by an earlier run would let the exists() check pass without a shot being taken.
  std::filesystem::remove(dir + "/script_shot.png");
  const ScriptResult r = runScript(
      "host back-confirm\nhost reward\nhost scale 0.9\nhost scale missing\nhost scale nan\n"
      "background\nforeground\nshot script_shot.png\nquit\nhost reward\n",
      platform_, recordingHooks(host), dir);
  // Quitting is a successful end: the code stays 0 and the separate flag tells it from a script
  // that ran out of lines.
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_TRUE(r.quit);
  EXPECT_EQ(host, (std::vector<std::string>{"back-confirm", "reward", "scale 0.9", "scale missing",
                                            "scale nan"}))
      << "nothing after quit";
  // No script line asks for the first two entries; they come from starting the app. The last two
  // match the background and foreground commands.
  EXPECT_EQ(app_.hooks,
            (std::vector<std::string>{"attributes", "launched", "background", "foreground"}));
  EXPECT_TRUE(std::filesystem::exists(dir + "/script_shot.png"));
}

TEST_F(ScriptRunTest, ShotThatCannotBeWrittenFailsTheRun) {
  const ScriptResult r = runScript("frames 1\nshot missing_dir/x.png\nframes 1\n", platform_, {},
                                   ::testing::TempDir() + "/no_such_dir");
  EXPECT_EQ(r.exitCode, 1);
  // rfind with position 0 tests for a prefix; the rest of the message depends on the machine's
  // temporary folder.
  EXPECT_EQ(r.error.rfind("line 2: could not write '", 0), 0u) << r.error;
}

// A tiny game: one red button above the middle of a black screen that logs when tapped.
TEST(ScriptDemoTest, TapOnAMenuItemThenScreenshot) {
  SceneManager::get().reset();
  Trace::get().clear();
  // Gives the name a plain red 200 by 100 image with no file behind it. This comes before open()
  // so that the launch code can build its item from it.
  ImageCache::get().registerVirtual("demo_button.png", 200, 100, {255, 0, 0, 255});
  testing::TestApp app;
  app.onLaunch = [] {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    // The script taps (300, 680), which is 84 left of and 20 below the menu's position (384, 700).
    // That is within half the image's size, 100 by 50, so the tap hits away from the centre.
    ImageItem* item =
        ImageItem::create("demo_button.png", "demo_button.png", [](ImageItem*) { log("tapped"); });
    Menu* menu = Menu::create(item);
    menu->setPosition(384, 700);
    layer->addChild(menu);
    SceneManager::get().runWithScene(scene);
  };
  Platform platform;
  PlatformOptions o;
  o.headless = true;
  o.windowW = 768;
  o.windowH = 1024;
  ASSERT_EQ(platform.open(o), "");

  const std::string dir = ::testing::TempDir();
  std::filesystem::remove(dir + "/demo.png");
  // The tap takes two frames of its own, down and up, so the item's callback has run by the time
  // the shot is taken.
  const ScriptResult r = runScript("frames 2\ntap 300 680\nshot demo.png\n", platform, {}, dir);
  ASSERT_EQ(r.exitCode, 0) << r.error;

  // Other log lines are left out so that they cannot upset the comparison. The order shows that
  // the item fires on release, not on press.
  std::vector<std::string> order;
  for (const TraceEntry& e : Trace::get().entries())
    if (e.channel == "input" || (e.channel == "log" && e.text == "tapped"))
      order.push_back(e.channel + " " + e.text);
  EXPECT_EQ(order,
            (std::vector<std::string>{"input down 300 680 0", "input up 300 680 0", "log tapped"}));

  SDL_Surface* png = IMG_Load((dir + "/demo.png").c_str());
  ASSERT_NE(png, nullptr);
  // This format is a packed 32-bit value with red in the lowest byte, so on a little-endian
  // machine the bytes lie as R, G, B, A, the order in which pixel() reads them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
  auto pixel = [rgba](int x, int y) {
    // Rows are stepped by pitch, not by width times 4, because a surface may pad its rows.
    const auto* p =
        static_cast<const uint8_t*>(rgba->pixels) + ptrdiff_t(y) * rgba->pitch + ptrdiff_t(x) * 4;
    return Colour4B{p[0], p[1], p[2], p[3]};
  };
  // Design y 700 is image row 324: rows run top down.
  EXPECT_EQ(pixel(384, 324), (Colour4B{255, 0, 0, 255})) << "the button";
  // Row 700 is design y 324, well below the button. An image saved upside down would show red here
  // and black at row 324, so the two checks together also fix the row order.
  EXPECT_EQ(pixel(384, 700), (Colour4B{0, 0, 0, 255})) << "black around it";
  // The conversion made a second surface, so both are freed. pixel() reads through rgba and must
  // not be called after this.
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  platform.close();
}

}  // namespace
}  // namespace eng
