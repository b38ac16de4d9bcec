/*
 * Launches the application object against the fixture's store, trace and scene manager, and checks
 * what the launch leaves behind. The fixture swaps in a factory for the first scene, so no real
 * screen is built and the test can compare the running scene with the one it made. Most checks
 * read the trace, whose order of entries shows the order of the launch steps. Tests therefore
 * clear it after their own preparations and before the step they examine.
 */
#include <optional>

#include "app/game_application.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/layer.h"
#include "support/app_test.h"

namespace {

class LaunchTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The factory captures this fixture, so TearDown has to clear the static before the fixture is
    // destroyed, or a later launch would call into a dead object.
    GameApplication::firstScene = [this] {
      firstScene_ = eng::Scene::create();
      return firstScene_;
    };
  }
  void TearDown() override {
    GameApplication::firstScene = nullptr;
    AppTest::TearDown();
  }

  eng::Scene* firstScene_ = nullptr;
};

struct FirstLaunchCase {
  std::optional<int> stored;  // "temp" before launch; none = absent
  bool writes;
  friend void PrintTo(const FirstLaunchCase& c, std::ostream* os) {
    *os << (c.stored ? std::to_string(*c.stored) : "absent");
  }
};

class FirstLaunchMarker : public LaunchTest, public testing::WithParamInterface<FirstLaunchCase> {};

// Stores the case's value, launches, and compares the writes: a stored 2 gives "set temp 1" then
// "flush", a stored 1 gives nothing. Either way a reopened store reads 1.
TEST_P(FirstLaunchMarker, WrittenOnlyWhenNotOne) {
  if (GetParam().stored) {
    eng::Store::get().setIntegerForKey("temp", *GetParam().stored);
    eng::Store::get().flush();
    // Flushed and reopened, so the launch finds the value as a new process would, from the file.
    restart();
  }
  // The preparation above also traced a set and a flush, which must not count as the launch's
  // writes.
  eng::Trace::get().clear();

  GameApplication app;
  EXPECT_TRUE(app.applicationDidFinishLaunching());

  const std::vector<std::string> expected = GetParam().writes
                                                ? std::vector<std::string>{"set temp 1", "flush"}
                                                : std::vector<std::string>{};
  EXPECT_EQ(storeWrites(), expected);
  EXPECT_EQ(temp, &eng::Store::get());
  restart();
  EXPECT_EQ(eng::Store::get().getIntegerForKey("temp"), 1);
}

// An absent key and a stored 0 both read as 0; 2 and -7 show that the test is for exactly 1 and
// not for any non-zero value.
INSTANTIATE_TEST_SUITE_P(Values, FirstLaunchMarker,
                         testing::Values(FirstLaunchCase{std::nullopt, true},
                                         FirstLaunchCase{0, true}, FirstLaunchCase{1, false},
                                         FirstLaunchCase{2, true}, FirstLaunchCase{-7, true}));

TEST_F(LaunchTest, AppliesSettingsInOrderAndRunsFirstScene) {
  // Starts from values that differ from the expected ones, so the checks below cannot pass on
  // settings already in place.
  eng::SceneManager::get().setDesignResolution(100, 100);
  eng::SceneManager::get().setAnimationInterval(1.0);
  GameApplication app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());

  EXPECT_EQ(eng::SceneManager::get().getAnimationInterval(), 1.0 / 60);
  EXPECT_EQ(eng::SceneManager::get().getDesignResolution().width, 768);
  EXPECT_EQ(eng::SceneManager::get().getDesignResolution().height, 1024);
  ASSERT_NE(firstScene_, nullptr);
  EXPECT_EQ(eng::SceneManager::get().getRunningScene(), firstScene_);

  std::vector<std::string> audio = eng::Trace::get().lines("audio");
  const std::vector<std::string> expected{"music play Tinselwickmakeover.mp3 loop",
                                          "music volume 0.50", "effects volume 1.00"};
  // A missing music file may add its own line; the three calls come in this order.
  std::vector<std::string> calls;
  for (const std::string& l : audio) {
    if (l.rfind("music", 0) == 0 || l.rfind("effects", 0) == 0) calls.push_back(l);
  }
  EXPECT_EQ(calls, expected);
  // The first-launch marker is handled before the first scene is built.
  const auto entries = eng::Trace::get().entries();
  // The size stands for "not found". Without a flush, flushAt stays at the size, no run index is
  // greater, and the check fails.
  std::size_t flushAt = entries.size(), runAt = entries.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].channel == "store" && entries[i].text == "flush") flushAt = i;
    if (entries[i].channel == "scene" && entries[i].text.rfind("run ", 0) == 0) runAt = i;
  }
  EXPECT_LT(flushAt, runAt);
}

TEST_F(LaunchTest, NullFirstSceneRunsAnEmptyScene) {
  // The cast gives the lambda a scene pointer as its return type, which a bare nullptr would not.
  GameApplication::firstScene = [] { return static_cast<eng::Scene*>(nullptr); };
  GameApplication app;
  EXPECT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_NE(eng::SceneManager::get().getRunningScene(), nullptr);
  // The log says why the screen stays empty; the headless program's test looks for it too.
  EXPECT_TRUE(
      eng::Trace::get().contains("log", "first scene could not be built; running an empty scene"));
  eng::SceneManager::get().tick(1.0 / 60);
}

TEST_F(LaunchTest, SurfaceAttributes) {
  // All ones first, so that the sizes read back can only come from initGLContextAttrs.
  eng::Application::setSurfaceAttributes({1, 1, 1, 1, 1, 1});
  GameApplication app;
  app.initGLContextAttrs();
  const eng::SurfaceAttributes a = eng::Application::getSurfaceAttributes();
  EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
            std::vector<int>({8, 8, 8, 8, 24, 8}));
}

// The volumes last set, whatever they are, survive a trip to the background, and neither hook
// makes any audio call.
TEST_F(LaunchTest, BackgroundAndForegroundOnlyStopAndStartTheLoop) {
  GameApplication app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  // The first pair equals what the launch sets; the second would expose a hook that puts fixed
  // volumes back instead of leaving them alone.
  for (const auto& [music, effects] : {std::pair{0.5f, 1.0f}, std::pair{0.0f, 0.0f}}) {
    eng::Audio::get().setBackgroundMusicVolume(music);
    eng::Audio::get().setEffectsVolume(effects);
    // Setting the volumes leaves audio lines of its own, so the trace is emptied before the hooks
    // run.
    eng::Trace::get().clear();

    app.applicationDidEnterBackground();
    EXPECT_FALSE(eng::SceneManager::get().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(eng::SceneManager::get().isAnimating());

    EXPECT_TRUE(eng::Trace::get().lines("audio").empty());
    EXPECT_EQ(eng::Audio::get().getBackgroundMusicVolume(), music);
    EXPECT_EQ(eng::Audio::get().getEffectsVolume(), effects);
  }
}

TEST_F(AppTest, StartHookLogsUnderMainAndCreatesTheApplication) {
  app_start_hook(nullptr);
  eng::Application* created = eng::Application::getInstance();
  // The cast yields null for any other application type, so this checks the type as well as the
  // existence.
  ASSERT_NE(dynamic_cast<GameApplication*>(created), nullptr);
  const auto entries = eng::Trace::get().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].tag, "main");
  EXPECT_EQ(entries[0].text, "app_start_hook");
  delete created;  // the program never deletes it; the test process must not leak it
}

}  // namespace
