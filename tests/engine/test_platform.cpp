// The platform layer headless: start-up order, the game's view settings, frames, screenshots,
// SDL events mapped to touches and keys and paced like a device's, lifecycle and low-memory
// events.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/image_cache.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/platform.h"
#include "engine/renderer.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "test_platform_app.h"

namespace eng {
namespace {

// Drives a headless Platform from both of its input sides, the SDL event queue and the inject
// calls, and checks what reaches the application hooks, the running scene and the trace. Most
// tests call open(), queue events with the push helpers, then call platform_.step(), which
// delivers them to a recording layer that writes each one as text into touches_ or keys_. Nothing
// arrives until that step, so expectations come after it. The scene manager, image cache and trace
// are shared by the whole process; SetUp resets just the first, so a test that counts trace lines
// clears the trace itself.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::get().reset();
    // Runs inside platform_.open(), when the application's launch hook fires, so the recording
    // scene is in place before the first step. Both callbacks write into this fixture's vectors
    // through the captured pointer.
    app_.onLaunch = [this] {
      testing::runInputRecordingScene([this](const std::string& t) { touches_.push_back(t); },
                                      [this](const std::string& k) { keys_.push_back(k); });
    };
  }
  // Also runs after tests whose open was refused, so close() has to accept a platform that is not
  // open.
  void TearDown() override { platform_.close(); }

  void open(int w, int h) {
    PlatformOptions o;
    o.designSize = {768, 1024};
    o.headless = true;
    o.windowW = w;
    o.windowH = h;
    ASSERT_EQ(platform_.open(o), "");
    // Runs the first frame here, so that a test's own first step handles just what the test
    // queued. The clear that follows drops touches but not keys_.
    platform_.step();
    touches_.clear();
  }

  // SDL_Event is a union, so only the member matching the type is filled. Coordinates are window
  // pixels with y counted downwards. A which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID
  // marks the copies SDL makes from finger events.
  static void pushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
      // Set on every motion, even one sent after the release. The event's own state therefore
      // cannot tell a drag from a stray move; that has to follow from the button events before it.
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  // SDL gives finger positions as fractions of the window from its top-left corner. In a 768 x
  // 1024 window (0.25, 0.75) is pixel (192, 768), which is design point (192, 256). The touch
  // device is always 1, so fingers differ by fingerId alone.
  static void pushFinger(Uint32 type, SDL_FingerID finger, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    SDL_PushEvent(&e);
  }
  // Fills the keycode and leaves the scancode zero, so the mapping under test must go by
  // keysym.sym.
  static void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  static void pushPlain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }

  // Declared before platform_, so the application is constructed first and destroyed last, and
  // outlives the platform that calls its hooks.
  testing::TestApp app_;
  Platform platform_;
  std::vector<std::string> touches_;
  std::vector<std::string> keys_;
};

TEST_F(PlatformTest, OpensOffscreenAsksForAttributesBeforeLaunchAndDraws) {
  open(768, 1024);
  EXPECT_EQ(app_.hooks, (std::vector<std::string>{"attributes", "launched"}));
  ASSERT_NE(platform_.renderer(), nullptr);
  // Counted from here rather than from zero because open() has already run a frame. Each step must
  // add exactly one.
  const uint64_t before = SceneManager::get().frame();
  for (int i = 0; i < 3; ++i) platform_.step();
  EXPECT_EQ(SceneManager::get().frame(), before + 3);

  const std::string file = ::testing::TempDir() + "platform_smoke.png";
  // Removes a picture left by an earlier run, which would otherwise let the load below succeed
  // even if nothing was written.
  std::filesystem::remove(file);
  ASSERT_TRUE(platform_.screenshot(file));
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 768);
  EXPECT_EQ(png->h, 1024);
  SDL_FreeSurface(png);
  // The default options have no design size, which is an error of its own, so this message also
  // shows that the check for an open platform comes first.
  EXPECT_EQ(platform_.open(PlatformOptions{}), "the platform is already open");
}

TEST_F(PlatformTest, ItemOpacityDimsItsOwnImageButNotItsChildren) {
  ImageCache::get().registerVirtual("red.png", 100, 100, {255, 0, 0, 255});
  ImageCache::get().registerVirtual("green.png", 20, 20, {0, 255, 0, 255});
  open(768, 1024);
  ImageItem* item = ImageItem::create("red.png", "red.png", nullptr);
  item->setOpacity(128);
  Sprite* badge = Sprite::create("green.png");
  badge->setPosition(50, 50);  // the item's centre, counted from its lower-left corner
  item->addChild(badge);
  Menu* menu = Menu::create(item);
  // Puts the 100 x 100 item's centre at design (200, 800): red covers x 150 to 250 and y 750 to
  // 850, and the 20 x 20 badge covers x 190 to 210 in the middle of it.
  menu->setPosition(200, 800);
  // Child 0 of the running scene is the recording layer added at launch.
  SceneManager::get().getRunningScene()->getChildren().at(0)->addChild(menu);
  platform_.step();

  const std::string file = ::testing::TempDir() + "platform_opacity.png";
  ASSERT_TRUE(platform_.screenshot(file));
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr);
  // On a little-endian machine this format lies in memory as R, G, B, A, the order in which the
  // lambda below reads bytes. Rows are stepped by pitch, since a surface may pad them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
  auto pixel = [rgba](int x, int y) {
    const auto* p =
        static_cast<const uint8_t*>(rgba->pixels) + ptrdiff_t(y) * rgba->pitch + ptrdiff_t(x) * 4;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  // Design (x, y) is image row 1024 - y.
  const std::vector<int> dimRed = pixel(170, 224);
  // Full red at opacity 128 over black gives 255 * 128 / 255 = 128; the tolerance allows for
  // blending and rounding. The sample at x 170 lies on the item but left of the badge.
  EXPECT_NEAR(dimRed[0], 128, 2);
  EXPECT_EQ(dimRed[1], 0);
  EXPECT_EQ(pixel(200, 224), (std::vector<int>{0, 255, 0})) << "the child keeps full opacity";
  // Image row 800 is design y 224, far below the item. A picture written upside down would show
  // the badge here.
  EXPECT_EQ(pixel(200, 800), (std::vector<int>{0, 0, 0}));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

TEST_F(PlatformTest, RunLoopTicksUntilTheGameEnds) {
  open(768, 1024);
  Node* clock = SceneManager::get().getRunningScene();
  int ticks = 0;
  clock->scheduleKeyed(
      "count",
      [&](float) {
        // Ending the manager from inside a tick is what lets runLoop() return. The count must stay
        // at 5, so no further frame may start after the one that asked for the end.
        if (++ticks == 5) SceneManager::get().end();
      },
      0, false);
  EXPECT_EQ(platform_.runLoop(), 0);
  EXPECT_EQ(ticks, 5);
}

TEST_F(PlatformTest, MouseIsTouchZeroMappedByExactFit) {
  open(1536, 1024);  // twice as wide as the design: x halves, y flips
  pushMouse(SDL_MOUSEBUTTONDOWN, 300, 100);
  pushMouse(SDL_MOUSEMOTION, 600, 1024);
  pushMouse(SDL_MOUSEBUTTONUP, 1536, 0);
  pushMouse(SDL_MOUSEMOTION, 10, 10);  // no button held: not a touch
  platform_.step();
  // The press at (300, 100) becomes x = 300 * 768 / 1536 = 150 and y = 1024 - 100 = 924. The other
  // two points lie on the window's edges and land exactly on the design's edges, 0 and 768 or
  // 1024.
  EXPECT_EQ(touches_,
            (std::vector<std::string>{"began 150 924 0", "moved 300 0 0", "ended 768 1024 0"}));
}

TEST_F(PlatformTest, SynthesisedMouseEventsFromTouchesAreDropped) {
  open(768, 1024);
  pushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
  // The copy SDL would make of the finger press, at the same spot: 0.25 * 768 = 192 and 0.75 *
  // 1024 = 768. Were it let through, the one finger would show up a second time as touch 0.
  pushMouse(SDL_MOUSEBUTTONDOWN, 192, 768, SDL_TOUCH_MOUSEID);
  pushFinger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
  pushMouse(SDL_MOUSEMOTION, 384, 512, SDL_TOUCH_MOUSEID);
  pushFinger(SDL_FINGERUP, 77, 0.5f, 0.5f);
  pushMouse(SDL_MOUSEBUTTONUP, 384, 512, SDL_TOUCH_MOUSEID);
  platform_.step();
  EXPECT_EQ(touches_,
            (std::vector<std::string>{"began 192 256 1", "moved 384 512 1", "ended 384 512 1"}));
}

TEST_F(PlatformTest, FingersGetTheirOwnSmallIds) {
  open(768, 1024);
  pushFinger(SDL_FINGERDOWN, 900001, 0.5f, 0.5f);
  pushFinger(SDL_FINGERDOWN, 900002, 0.25f, 0.5f);
  pushFinger(SDL_FINGERUP, 900001, 0.5f, 0.5f);
  pushFinger(SDL_FINGERDOWN, 900003, 0.75f, 0.5f);  // takes the freed id
  platform_.step();
  // Ids count from 1 because 0 belongs to the mouse. The first two fingers get 1 and 2; lifting
  // the first frees 1, so the third gets 1 rather than 3, whatever SDL's own large ids are.
  EXPECT_EQ(touches_, (std::vector<std::string>{"began 384 512 1", "began 192 512 2",
                                                "ended 384 512 1", "began 576 512 1"}));
}

TEST_F(PlatformTest, BackKeysMapToCodeSixOnPressAndRelease) {
  open(768, 1024);
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a}) {
    SCOPED_TRACE(SDL_GetKeyName(key));
    // Needed in each round, since the keys of the previous one would otherwise still be in the
    // list.
    keys_.clear();
    pushKey(SDL_KEYDOWN, key);
    pushKey(SDL_KEYUP, key);
    platform_.step();
    // The letter key is the counterexample: it still reaches the listener, but with code 0 instead
    // of the back code.
    const std::string c = key == SDLK_a ? "0" : "6";
    EXPECT_EQ(keys_, (std::vector<std::string>{"press " + c, "release " + c}));
  }
}

TEST_F(PlatformTest, InjectedEventsArriveInOrderAtTheNextStep) {
  open(1536, 1024);
  // Injected positions are already design points. The window is twice as wide as the design, so if
  // they were mapped like mouse pixels, x 384 would arrive as 192.
  platform_.injectTouch(TouchPhase::Began, {384, 512}, 0);
  platform_.injectTouch(TouchPhase::Moved, {400, 500}, 0);
  platform_.injectKey(KeyCode::Back, true);
  EXPECT_TRUE(touches_.empty()) << "queued, not delivered inside the call";
  platform_.step();
  EXPECT_EQ(touches_, (std::vector<std::string>{"began 384 512 0", "moved 400 500 0"}));
  EXPECT_EQ(keys_, std::vector<std::string>{"press 6"});
  const auto input = Trace::get().lines("input");
  EXPECT_NE(std::find(input.begin(), input.end(), "down 384 512 0"), input.end());
}

TEST_F(PlatformTest, LifecycleEventsCallTheHooksOnceAndStopTheLoop) {
  open(768, 1024);
  pushMouse(SDL_MOUSEBUTTONDOWN, 384, 512);
  platform_.step();
  pushPlain(SDL_APP_WILLENTERBACKGROUND);
  // Sent twice on purpose; the full hook list at the end of the test must still hold a single
  // "background".
  pushPlain(SDL_APP_WILLENTERBACKGROUND);
  platform_.step();
  EXPECT_EQ(app_.hooks.back(), "background");
  EXPECT_EQ(touches_, (std::vector<std::string>{"began 384 512 0", "cancelled 384 512 0"}))
      << "a touch held when the app leaves is cancelled";

  const uint64_t frame = SceneManager::get().frame();
  // The background hook of the test application stops the animation, so this step must neither
  // advance the frame nor hand the touch on.
  platform_.injectTouch(TouchPhase::Began, {1, 1}, 3);
  platform_.step();
  EXPECT_EQ(SceneManager::get().frame(), frame) << "a stopped loop does not tick";
  EXPECT_EQ(touches_.size(), 2u) << "nor take input";

  pushPlain(SDL_APP_DIDENTERFOREGROUND);
  // A step must go on reading SDL events while the loop is stopped, or this one could not start it
  // again. The same step already runs a frame.
  platform_.step();
  EXPECT_EQ(SceneManager::get().frame(), frame + 1);
  EXPECT_EQ(app_.hooks,
            (std::vector<std::string>{"attributes", "launched", "background", "foreground"}));
}

TEST_F(PlatformTest, ResizedWindowChangesTheTouchMapping) {
  open(768, 1024);
  SDL_SetWindowSize(platform_.window(), 384, 512);
  // Lets the platform take in the new size before the press is queued.
  platform_.step();
  pushMouse(SDL_MOUSEBUTTONDOWN, 96, 128);
  platform_.step();
  // The window is now half the design: 96 * 2 = 192 and 1024 - 128 * 2 = 768. The old mapping
  // would have given 96 896.
  EXPECT_EQ(touches_, std::vector<std::string>{"began 192 768 0"});
}

TEST_F(PlatformTest, TheViewTakesTheGamesTitleAndDesignSize) {
  PlatformOptions o;
  o.headless = true;
  // A refused open leaves the object usable: the same platform opens below once the size is given.
  EXPECT_EQ(platform_.open(o), "no design size was given");
  EXPECT_FALSE(platform_.isOpen());

  o.title = "some game";
  o.designSize = {300, 400};
  ASSERT_EQ(platform_.open(o), "");
  EXPECT_STREQ(SDL_GetWindowTitle(platform_.window()), "some game");
  int w = 0, h = 0;
  SDL_GetWindowSize(platform_.window(), &w, &h);
  EXPECT_EQ(w, 300) << "no window size: the design size";
  EXPECT_EQ(h, 400);
  EXPECT_EQ(SceneManager::get().getDesignResolution(), Size(300, 400));
  EXPECT_EQ(SceneManager::get().getWinSize(), Size(300, 400));
  platform_.step();
  touches_.clear();
  platform_.injectTouch(TouchPhase::Began, {150, 100}, 0);
  pushMouse(SDL_MOUSEBUTTONDOWN, 30, 40);
  platform_.step();
  // The mouse press was queued second yet arrives first, so a step handles SDL's events before the
  // injected ones. The window has the design's size, so only y changes: 400 - 40 = 360.
  EXPECT_EQ(touches_, (std::vector<std::string>{"began 30 360 0", "began 150 100 0"}));
}

// VESPERINE_RENDERER for the length of a test (null: unset), then as it was.
class RendererEnvironment {
 public:
  explicit RendererEnvironment(const char* value) {
    // Copies the text before the variable is changed, because the pointer from getenv may not stay
    // valid after that.
    if (const char* was = std::getenv(kName)) saved_ = was;
    if (value)
      setenv(kName, value, 1);
    else
      unsetenv(kName);
  }
  ~RendererEnvironment() {
    if (saved_)
      setenv(kName, saved_->c_str(), 1);
    else
      unsetenv(kName);
  }
  // A copy would put the variable back a second time, possibly after a later test had set it.
  RendererEnvironment(const RendererEnvironment&) = delete;
  RendererEnvironment& operator=(const RendererEnvironment&) = delete;

 private:
  static constexpr const char* kName = "VESPERINE_RENDERER";
  // Empty when the variable was unset, which differs from set to an empty string; the destructor
  // restores either state.
  std::optional<std::string> saved_;
};

// The renderer that opens: one named in the options wins over the environment, and with neither
// OpenGL goes first. A name nobody knows fails the open, saying who asked, rather than falling
// back to a renderer nobody asked for.
struct RendererCase {
  // An empty string leaves the choice to the environment.
  const char* option;
  const char* environment;  // null: unset
  const char* opened;       // null: the platform does not open
  const char* error;        // the start of the message, logged as well
};

// GoogleTest finds this by its name and argument type when it prints a failing case. An unset
// environment is null and must not be streamed as a string, hence the replacement word.
void PrintTo(const RendererCase& c, std::ostream* os) {
  *os << "option '" << c.option << "', environment " << (c.environment ? c.environment : "unset");
}

class RendererChoiceTest : public PlatformTest,
                           public ::testing::WithParamInterface<RendererCase> {};

TEST_P(RendererChoiceTest, OpensTheOneAskedForAndNamesIt) {
  const RendererCase& c = GetParam();
  // Must exist before open() reads the variable and stay alive until the test is over.
  const RendererEnvironment environment(c.environment);
  Trace::get().clear();
  PlatformOptions o;
  o.designSize = {768, 1024};
  o.headless = true;
  o.renderer = c.option;
  const std::string message = platform_.open(o);
  if (!c.opened) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // case may therefore leave out the tail of a long message.
    EXPECT_EQ(message.rfind(c.error, 0), 0u) << message;
    EXPECT_FALSE(platform_.isOpen());
    EXPECT_TRUE(Trace::get().contains("log", message));
    EXPECT_TRUE(Trace::get().lines("platform").empty());
    return;
  }
  ASSERT_EQ(message, "");
  // Asks SDL which renderer is really in use, so the trace line below is compared with more than
  // the platform's own word.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(platform_.renderer()->sdl(), &info);
  EXPECT_STREQ(info.name, c.opened);
  // Takes whole entries rather than text lines, because the frame number checked below is kept in
  // the entry.
  const std::vector<TraceEntry> entries = Trace::get().entries();
  const auto line = std::find_if(entries.begin(), entries.end(),
                                 [](const TraceEntry& e) { return e.channel == "platform"; });
  ASSERT_NE(line, entries.end());
  EXPECT_EQ(line->text, std::string("renderer ") + c.opened);
  EXPECT_EQ(line->frame, SceneManager::get().frame()) << "traced at open";
  EXPECT_EQ(Trace::get().lines("platform").size(), 1u);
}

// The first two rows show that an unset and an empty variable both mean the default. Then each
// source names a renderer alone, and both together in either direction. The last row shows that
// names are case-sensitive and that a bad option is refused even though the environment names a
// good one.
INSTANTIATE_TEST_SUITE_P(
    Table, RendererChoiceTest,
    ::testing::Values(
        RendererCase{"", nullptr, "opengl", nullptr}, RendererCase{"", "", "opengl", nullptr},
        RendererCase{"opengles2", nullptr, "opengles2", nullptr},
        RendererCase{"", "opengles2", "opengles2", nullptr},
        RendererCase{"opengl", "opengles2", "opengl", nullptr},
        RendererCase{"opengles2", "opengl", "opengles2", nullptr},
        RendererCase{"", "vulkan", nullptr,
                     "unknown renderer 'vulkan' asked for by VESPERINE_RENDERER (known: opengl, "
                     "opengles2)"},
        RendererCase{"OpenGL", "opengl", nullptr,
                     "unknown renderer 'OpenGL' asked for by the platform option"}));

// A renderer asked for that cannot open (here: no surface with 16-bit red exists) fails the open
// with its own reason; the other one is not tried in its place.
TEST_F(PlatformTest, ARendererAskedForThatCannotOpenIsNotReplaced) {
  const RendererEnvironment environment(nullptr);
  Trace::get().clear();
  // Handed over by the application's attribute hook, which runs during open(), so it has to be set
  // before that call.
  app_.attributes.red = 16;
  PlatformOptions o;
  o.designSize = {768, 1024};
  o.headless = true;
  o.renderer = "opengles2";
  const std::string message = platform_.open(o);
  const std::string start =
      "the renderer opengles2 asked for by the platform option could not be created (opengles2: ";
  EXPECT_EQ(message.rfind(start, 0), 0u) << message;
  // Asks for at least two characters past the prefix, so a lone closing bracket does not pass for
  // a reason.
  EXPECT_GT(message.size(), start.size() + 1) << "SDL's reason";
  // The colon matters: "opengl:" does not occur within "opengles2:", so a match could come only
  // from an attempt with the other renderer.
  EXPECT_EQ(message.find("opengl:"), std::string::npos) << message;
  EXPECT_FALSE(platform_.isOpen());
  EXPECT_TRUE(Trace::get().contains("log", message));
}

// Motion events come as fast as the hardware sends them; the game sees at most one move per
// touch and frame, to the latest position, as a phone's finger moves.
struct PacingCase {
  const char* name;
  // Functions rather than ready events, because the table is built before a platform is open; the
  // events are pushed when the test calls them.
  std::vector<std::function<void()>> frames;  // each pushes the SDL events of one frame
  std::vector<std::string> expected;
};

void PrintTo(const PacingCase& c, std::ostream* os) {
  *os << c.name;
}

class MovePacing : public PlatformTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(MovePacing, OneMovePerTouchAndFrame) {
  open(768, 1024);
  // One step per entry is what makes an entry a frame: whatever it pushes is handled together.
  for (const auto& frame : GetParam().frames) {
    frame();
    platform_.step();
  }
  EXPECT_EQ(touches_, GetParam().expected);
}

// Pushes one motion per pixel, both ends included, at y 24, which is design y 1000. These helpers
// stand outside the fixture because the table's lambdas cannot reach its protected ones.
void mouseMoves(int from, int to) {
  for (int x = from; x <= to; ++x) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = 24;
    e.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&e);
  }
}

void mouseButton(Uint32 type, int x) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = 24;
  SDL_PushEvent(&e);
}

// The fixed height of 0.5 is design y 512, so only x tells the moves apart.
void finger(Uint32 type, SDL_FingerID id, float nx) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = nx;
  e.tfinger.y = 0.5f;
  SDL_PushEvent(&e);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovePacing,
    ::testing::Values(PacingCase{"ManyMouseMotionsInOneFrame",
                                 {[] {
                                    mouseButton(SDL_MOUSEBUTTONDOWN, 10);
                                    // These 69 motions must come out as one move to 79, and the
                                    // second frame's 11 as one move to 90.
                                    mouseMoves(11, 79);
                                  },
                                  [] { mouseMoves(80, 90); }},
                                 {"began 10 1000 0", "moved 79 1000 0", "moved 90 1000 0"}},
                      PacingCase{"TwoFingersEachMoveOnce",
                                 {[] {
                                   finger(SDL_FINGERDOWN, 501, 0.25f);
                                   finger(SDL_FINGERDOWN, 502, 0.5f);
                                   // The two fingers' motions alternate, so merging only
                                   // neighbouring events would not be enough; each touch needs its
                                   // own pending move. The last round gives 0.26 * 768 = 199.68
                                   // and 0.75 * 768 = 576.
                                   for (int i = 1; i <= 20; ++i) {
                                     finger(SDL_FINGERMOTION, 501, 0.25f + 0.01f * float(i) / 20);
                                     finger(SDL_FINGERMOTION, 502, 0.5f + 0.25f * float(i) / 20);
                                   }
                                 }},
                                 {"began 192 512 1", "began 384 512 2", "moved 199.68 512 1",
                                  "moved 576 512 2"}},
                      PacingCase{"TheMoveBeforeALiftElsewhereIsKept",
                                 {[] {
                                   mouseButton(SDL_MOUSEBUTTONDOWN, 10);
                                   mouseMoves(11, 40);
                                   // The lift is at 60 but the last move was to 40. That move must
                                   // go out before the end, not be dropped or replaced by the
                                   // lift's position.
                                   mouseButton(SDL_MOUSEBUTTONUP, 60);
                                 }},
                                 {"began 10 1000 0", "moved 40 1000 0", "ended 60 1000 0"}},
                      PacingCase{"PressesAndLiftsAreNeverMerged",
                                 {[] {
                                   mouseButton(SDL_MOUSEBUTTONDOWN, 10);
                                   mouseMoves(11, 12);
                                   mouseButton(SDL_MOUSEBUTTONUP, 12);
                                   // A second press within the same frame starts a new series: the
                                   // pending move to 12 has gone out before the first lift, so it
                                   // cannot merge with the moves to 33.
                                   mouseButton(SDL_MOUSEBUTTONDOWN, 30);
                                   mouseMoves(31, 33);
                                   mouseButton(SDL_MOUSEBUTTONUP, 33);
                                 }},
                                 {"began 10 1000 0", "moved 12 1000 0", "ended 12 1000 0",
                                  "began 30 1000 0", "moved 33 1000 0", "ended 33 1000 0"}},
                      PacingCase{"AFingerLeavesTheOtherFingersMovePending",
                                 {[] {
                                   finger(SDL_FINGERDOWN, 501, 0.25f);
                                   finger(SDL_FINGERDOWN, 502, 0.5f);
                                   finger(SDL_FINGERMOTION, 502, 0.75f);
                                   finger(SDL_FINGERMOTION, 501, 0.5f);
                                   // This lift sends out finger 501's own pending move and nothing
                                   // else. Finger 502's move to 0.75 keeps waiting and is
                                   // overtaken by the one to 1.0, so 576 does not appear and 768
                                   // comes after the end.
                                   finger(SDL_FINGERUP, 501, 0.5f);
                                   finger(SDL_FINGERMOTION, 502, 1.0f);
                                 }},
                                 {"began 192 512 1", "began 384 512 2", "moved 384 512 1",
                                  "ended 384 512 1", "moved 768 512 2"}}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

TEST_F(PlatformTest, InjectedMovesAreEachDelivered) {
  open(768, 1024);
  platform_.injectTouch(TouchPhase::Began, {10, 10}, 0);
  platform_.injectTouch(TouchPhase::Moved, {20, 10}, 0);
  // Unlike SDL motions, two injected moves of one touch in the same frame both arrive, so a script
  // sees every position it sent.
  platform_.injectTouch(TouchPhase::Moved, {30, 10}, 0);
  platform_.step();
  EXPECT_EQ(touches_,
            (std::vector<std::string>{"began 10 10 0", "moved 20 10 0", "moved 30 10 0"}));
}

TEST_F(PlatformTest, LowMemoryReleasesTheImagesNoNodeHolds) {
  ImageCache::get().registerVirtual("held.png", 10, 10);
  ImageCache::get().registerVirtual("loose.png", 10, 10);
  open(768, 1024);
  Sprite* sprite = Sprite::create("held.png");
  SceneManager::get().getRunningScene()->addChild(sprite);
  // Loads the image without giving it to a node. Without this the later check that it is gone
  // would prove nothing.
  ASSERT_NE(ImageCache::get().addImage("loose.png"), nullptr);
  platform_.step();

  pushPlain(SDL_APP_LOWMEMORY);
  platform_.step();
  EXPECT_TRUE(ImageCache::get().isLoaded("held.png"));
  // The same texture pointer shows that the held image was kept, not released and loaded anew.
  EXPECT_EQ(ImageCache::get().addImage("held.png"), sprite->getTexture());
  EXPECT_FALSE(ImageCache::get().isLoaded("loose.png"));

  // Clears earlier lines so that the asset check below covers just the reload.
  Trace::get().clear();
  // The release drops the loaded texture but not the virtual registration, so the name can still
  // be resolved, at its registered width of 10.
  Texture* again = ImageCache::get().addImage("loose.png");
  ASSERT_NE(again, nullptr) << "loaded again on demand";
  EXPECT_EQ(again->getPixelsWide(), 10);
  EXPECT_TRUE(Trace::get().lines("asset").empty()) << "not taken for a missing file";
}

}  // namespace
}  // namespace eng
