// The scene manager and frame loop (run, replace, tick order, window size), plus the log, the
// random source, the device language and the application object.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/application.h"
#include "engine/language.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "test_core_fixture.h"

namespace eng::testing {
namespace {

// Queues scene changes, timers and closures, runs ticks, and compares the order in which they
// leave entries in events_ and in the trace. A replace request only marks the next scene; the
// switch comes at the end of the tick, after the timers and before the draw. The later tests need
// no scene and work directly on state shared by the whole process, such as the log, the random
// source, the environment and the application instance.
class SceneTest : public CoreTest {
 protected:
  // Must outlive the Screen objects, whose destructors write to it. TearDown resets the manager
  // while this vector still exists.
  std::vector<std::string> events_;
};

// A screen layer that notes when it enters, leaves and goes.
class Screen : public Layer {
 public:
  static Screen* make(std::vector<std::string>* events, const std::string& name) {
    Screen* s = createZeroFilled<Screen>();
    // Set straight after creation, because entering, leaving and destruction all write through
    // this pointer without testing it.
    s->events_ = events;
    s->setName(name);
    return s;
  }
  // The name can still be read here, since the base class parts are destroyed only after this
  // body.
  ~Screen() override { events_->push_back("free " + getName()); }
  void onEnter() override {
    // Noted before the base call, so this entry comes ahead of anything that entering the layer
    // sets off.
    events_->push_back("enter " + getName());
    Layer::onEnter();
  }
  void onExit() override {
    events_->push_back("exit " + getName());
    Layer::onExit();
  }

 private:
  std::vector<std::string>* events_ = nullptr;
};

Scene* sceneWith(Layer* layer) {
  Scene* s = Scene::create();
  s->addChild(layer);
  return s;
}

TEST_F(SceneTest, FirstReplaceOfATickWinsAndTheLoserNeverEnters) {
  Screen* a = Screen::make(&events_, "chooser_a");
  Screen* b = Screen::make(&events_, "chooser_b");
  // Would leave an entry if the losing scene ever ran; the five ticks below give it time to do so.
  b->scheduleKeyed(
      "t", [this](float) { events_.push_back("loser timer"); }, 0, true);
  manager().replaceScene(sceneWith(a));
  manager().replaceScene(sceneWith(b));
  ticks(5);
  // The loser is refused at the second replace call, as the trace shows, but its memory goes only
  // later, after the winner has entered.
  EXPECT_EQ(events_, (std::vector<std::string>{"enter chooser_a", "free chooser_b"}));
  EXPECT_EQ(manager().getRunningScene()->getChildren().front(), a);
  EXPECT_EQ(Trace::get().lines("scene"),
            (std::vector<std::string>{"run test_layer", "replace chooser_a", "discard chooser_b",
                                      "release test_layer", "switch chooser_a"}));
}

TEST_F(SceneTest, ReplaceInsideACallbackSwitchesAtTheEndOfTheTick) {
  Screen* next = Screen::make(&events_, "next");
  Node* n = addNode();
  n->scheduleKeyed(
      "go",
      [&](float) {
        manager().replaceScene(sceneWith(next));
        // The old layer must still be running at this point, so code after a replace call can go
        // on using its own nodes.
        events_.push_back(std::string("rest of callback, old running: ") +
                          (layer_->isRunning() ? "yes" : "no"));
      },
      0, true);
  manager().setDrawHandler(
      [&](Scene* s) { events_.push_back("draw " + s->getChildren().front()->getName()); });
  manager().post([&] { events_.push_back("closure"); });
  ticks(1);
  // The handler refers to this test object, so it is taken out before the test ends.
  manager().setDrawHandler(nullptr);
  EXPECT_EQ(events_, (std::vector<std::string>{"closure", "rest of callback, old running: yes",
                                               "enter next", "draw next"}));
  const auto entries = Trace::get().entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().text, "switch next");
  // SetUp resets the manager, so the single tick run here is frame 1.
  EXPECT_EQ(entries.back().frame, 1u);
}

TEST_F(SceneTest, ActionsStepBeforeTimersInATick) {
  Node* n = addNode();
  n->runAction(act::moveTo(1.0f, {60, 0}));
  std::vector<float> seen;
  n->scheduleKeyed(
      "t", [&](float) { seen.push_back(n->getPositionX()); }, 0, false);
  ticks(1);
  ASSERT_EQ(seen.size(), 1u);
  // The move covers 60 units in 60 ticks, so the timer sees about 1. With timers first it would
  // see 0.
  EXPECT_GT(seen[0], 0);
}

TEST_F(SceneTest, WindowSizeIsTheDesignSizeUnlessOverridden) {
  manager().setDesignResolution(768, 1024);
  EXPECT_EQ(manager().getWinSize(), Size(768, 1024));
  manager().setWinSizeOverride({1024, 1024});
  // Created after the override, because the layer takes its size from the window size.
  Layer* wide = Layer::create();
  EXPECT_EQ(wide->getContentSize(), Size(1024, 1024));
  EXPECT_EQ(wide->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(wide->getPosition(), Vec2(0, 0));
  // Reset drops the override, and the design size shows through again.
  manager().reset();
  EXPECT_EQ(manager().getWinSize(), Size(768, 1024));
}

TEST(LogTest, FormatsExactlyIntoTheTraceWithItsTag) {
  setLogQuiet(true);
  Trace::get().clear();
  logTagged("main", "x= %f  y = %f", 12.5, 3.0);
  // The 2 is a minimum width and not a precision, so six decimals are still printed.
  log("%2f", 0.9f);
  log("Get Scale Height %f", double(0.9f));
  // Long enough to overrun a small fixed buffer; the "!" at the end shows that nothing was cut
  // off.
  const std::string longText(5000, 'z');
  log("%s!", longText.c_str());
  const auto entries = Trace::get().entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].text, "x= 12.500000  y = 3.000000");
  EXPECT_EQ(entries[0].tag, "main");
  EXPECT_EQ(entries[0].channel, "log");
  EXPECT_EQ(entries[1].text, "0.900000");
  EXPECT_EQ(entries[2].text, "Get Scale Height 0.900000");
  EXPECT_EQ(entries[3].text, longText + "!");
  EXPECT_EQ(formatString("image[%d]->setPosition(Vec2(POSX*%2f,POSY*%2f));", 3, 0.5, 0.25),
            "image[3]->setPosition(Vec2(POSX*0.500000,POSY*0.250000));");
  Trace::get().clear();
}

TEST(TraceTest, RecordsOnlyWhileEntriesGoSomewhere) {
  Trace& trace = Trace::get();
  const std::string file = ::testing::TempDir() + "trace_recording.tsv";
  // Memory and file are the two places an entry can go, and recording is on while at least one of
  // them is open.
  trace.setKeepInMemory(false);
  EXPECT_FALSE(trace.isRecording());
  ASSERT_TRUE(trace.openFile(file));
  EXPECT_TRUE(trace.isRecording());
  trace.closeFile();
  EXPECT_FALSE(trace.isRecording());
  // Turned on again because other tests read their entries from memory.
  trace.setKeepInMemory(true);
  EXPECT_TRUE(trace.isRecording());
  std::remove(file.c_str());
}

TEST(RandomTest, ScriptedValuesComeFirstThenTheSeededGenerator) {
  Random& r = Random::get();
  r.seed(7);
  const uint32_t first = r.next(), second = r.next();
  r.seed(7);
  // The values are raw and the caller applies its own modulo: 4 % 5 + 1 = 5 and 24 % 25 + 1 = 25,
  // the top of each range.
  r.script({4, 0, 24});
  EXPECT_EQ(random_u32() % 5 + 1, 5u);
  EXPECT_EQ(random_u32() % 3, 0u);
  EXPECT_EQ(random_u32() % 25 + 1, 25u);
  // Scripted draws do not advance the generator, so it starts at its first value for seed 7.
  EXPECT_EQ(r.next(), first);
  EXPECT_EQ(r.next(), second);
}

TEST(LanguageTest, CodesLocalesAndOverride) {
  const struct {
    const char* code;
    Language lang;
  } cases[] = {{"en", Language::English},    {"de_DE.UTF-8", Language::German},
               {"zh_CN", Language::Chinese}, {"ja", Language::Japanese},
               {"ko-KR", Language::Korean},  {"ru_RU", Language::Russian},
               {"es", Language::Spanish},    {"fr_CA", Language::French},
               {"ar", Language::Arabic},     {"it_IT", Language::Other},
               {"pt_BR", Language::Other},   {"nl", Language::Other},
               {"C", Language::None},        {"", Language::None},
               {"POSIX", Language::None}};
  // The part before "_" or "-" decides. A real language outside the supported set is Other, while
  // an empty, "C" or "POSIX" locale names no language and gives None.
  for (const auto& c : cases) EXPECT_EQ(languageFromCode(c.code), c.lang) << c.code;

  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
  ::setenv("LANG", "en_US.UTF-8", 1);
  // An empty LC_ALL counts as not set, so LC_MESSAGES decides ahead of LANG.
  EXPECT_EQ(deviceLanguage(), Language::French);
  setDeviceLanguageOverride(Language::Japanese);
  EXPECT_EQ(deviceLanguage(), Language::Japanese);
  // None removes the override instead of forcing a result of None.
  setDeviceLanguageOverride(Language::None);
  EXPECT_EQ(deviceLanguage(), Language::French);
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(deviceLanguage(), Language::English);
}

class TestApp : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

TEST(ApplicationTest, RegistersTheInstanceAndForwardsTheFrameInterval) {
  {
    // The inner scope destroys the application early, so the check after it can see the instance
    // pointer cleared.
    TestApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    app.setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(SceneManager::get().getAnimationInterval(), 1.0 / 30);
    // The manager is shared by the tests in this process, so the usual interval is put back.
    SceneManager::get().setAnimationInterval(1.0 / 60);
  }
  EXPECT_EQ(Application::getInstance(), nullptr);
  const SurfaceAttributes a = Application::getSurfaceAttributes();
  // Only the total of 32 bits is fixed here, not how the channels share it.
  EXPECT_EQ(a.red + a.green + a.blue + a.alpha, 32);
  EXPECT_EQ(a.depth, 24);
  EXPECT_EQ(a.stencil, 8);
}

}  // namespace
}  // namespace eng::testing
