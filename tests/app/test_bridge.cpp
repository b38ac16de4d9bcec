#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#include "app/admob_helper.h"
#include "app/native_entry_points.h"
#include "app/persistent_keys.h"
#include "engine/layer.h"
#include "support/app_test.h"

namespace {

using BridgeTest = AppTest;

struct OperationCase {
  void (*operation)();
  const char* hostCall;
  const char* alwaysLog;  // null: the operation logs nothing
  friend void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.hostCall; }
};

class HostOperation : public AppTest, public testing::WithParamInterface<OperationCase> {};

// Each operation calls its own host method by its exact name; the "always" lines follow the
// call, and also follow a skipped call when the method is missing.
TEST_P(HostOperation, CallsItsMethodAndLogs) {
  const OperationCase& c = GetParam();
  const std::string method = std::string(c.hostCall).substr(0, std::string(c.hostCall).find(' '));
  const std::vector<std::string> expectedLog =
      c.alwaysLog ? std::vector<std::string>{c.alwaysLog} : std::vector<std::string>{};

  c.operation();
  EXPECT_EQ(host_->calls(), std::vector<std::string>{c.hostCall});
  EXPECT_EQ(logLines(), expectedLog);
  const auto entries = eng::Trace::get().entries();
  if (c.alwaysLog) {
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].channel, "host");
    EXPECT_EQ(entries[1].channel, "log");
  }

  eng::Trace::get().clear();
  host_->setMissing(method);
  c.operation();
  EXPECT_EQ(logLines(), expectedLog);
  EXPECT_TRUE(eng::Trace::get().contains("host", std::string("call ") + c.hostCall + " missing"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostOperation,
    testing::Values(OperationCase{AdmobHelper::keybackNativeAdDialog, "keybackNativeAdDialog ()V",
                                  nullptr},
                    OperationCase{AdmobHelper::exitDialog, "extiDialog ()V", nullptr},
                    OperationCase{AdmobHelper::showAdFullScreen, "showFullAd ()V",
                                  "Android full screen called"},
                    OperationCase{AdmobHelper::showVideo, "displayVideoAds ()V", "showVideo"},
                    OperationCase{AdmobHelper::shareApp, "shareApp ()V", nullptr},
                    OperationCase{AdmobHelper::rateUs, "rateUs ()V", nullptr},
                    OperationCase{AdmobHelper::moreGames, "moreGames ()V", nullptr},
                    OperationCase{AdmobHelper::isDataConnection, "isDataConnection ()V", nullptr},
                    OperationCase{AdmobHelper::hint_rewarded, "callRewardedVideo ()V",
                                  "Android callRewardedVideo"},
                    OperationCase{AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd ()V",
                                  "AppLovin_FullAd CALLED"}));

struct ScaleCase {
  const char* label;
  std::optional<float> answer;  // none: the host has no "getScaleLevel"
  bool throws;
  float stored;        // scale_view afterwards
  const char* logged;  // null: no line
  friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.label; }
};

class ScaleAnswer : public AppTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleAnswer, StoredOnlyWhenUsable) {
  const ScaleCase& c = GetParam();
  if (c.answer) {
    host_->setFloatAnswer("getScaleLevel", *c.answer);
  } else {
    host_->setMissing("getScaleLevel");
  }
  host_->setThrows("getScaleLevel", c.throws);

  AdmobHelper::getScale_View();
  EXPECT_EQ(scale_view, c.stored);
  const std::vector<std::string> expectedLog =
      c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{};
  EXPECT_EQ(logLines(), expectedLog);
  // The screens' poll asks again while scale_view is 1.0: the next call reaches the host.
  AdmobHelper::getScale_View();
  EXPECT_EQ(host_->calls().size(), 2u);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Answers, ScaleAnswer,
    testing::Values(ScaleCase{"squeezed", 0.9f, false, 0.9f, "Get Scale Height 0.900000"},
                    ScaleCase{"stretched", 1.5f, false, 1.5f, "Get Scale Height 1.500000"},
                    ScaleCase{"one", 1.0f, false, 1.0f, "Get Scale Height 1.000000"},
                    ScaleCase{"missing", std::nullopt, false, 1.0f, nullptr},
                    ScaleCase{"throws", 0.9f, true, 1.0f, nullptr},
                    ScaleCase{"zero", 0.0f, false, 1.0f, nullptr},
                    ScaleCase{"negative", -1.0f, false, 1.0f, nullptr},
                    ScaleCase{"nan", std::nanf(""), false, 1.0f, nullptr},
                    ScaleCase{"infinite", kInf, false, 1.0f, nullptr},
                    ScaleCase{"minus_infinite", -kInf, false, 1.0f, nullptr}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return info.param.label; });

// A throwing method counts as not called, but the "always" line still follows.
TEST_F(BridgeTest, ThrowingVoidMethodStillLogsAlwaysLine) {
  host_->setThrows("callRewardedVideo");
  AdmobHelper::hint_rewarded();
  EXPECT_EQ(logLines(), std::vector<std::string>{"Android callRewardedVideo"});
  EXPECT_TRUE(eng::Trace::get().contains("host", "call callRewardedVideo ()V threw"));
}

// A confirmation that comes while nobody polls stays set for the next poll.
TEST_F(BridgeTest, KeybackFromAnotherThreadStaysSet) {
  std::thread([] { KeybackCalled(); }).join();
  EXPECT_TRUE(Is_keyBackClicked.load());
  for (int i = 0; i < 3; ++i) eng::SceneManager::get().tick(1.0 / 60);
  EXPECT_TRUE(Is_keyBackClicked.load());
  EXPECT_TRUE(logLines().empty());
  EXPECT_TRUE(storeWrites().empty());
}

struct EntryCase {
  const char* name;
  void (*entry)();
  bool keyBack;  // Is_keyBackClicked afterwards
  bool unlocks;  // the item waiting for its video is unlocked at the next frame
  friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

class EntryPoint : public AppTest, public testing::WithParamInterface<EntryCase> {};

// The host calls an entry point on a thread of its own while a scene runs and a locked dress
// waits for its video: each does only its own part, as seen by the next frame, and the ones
// with no part leave the game, the store, the host and the trace untouched.
TEST_P(EntryPoint, DoesOnlyItsOwnPart) {
  const EntryCase& c = GetParam();
  eng::SceneManager& scenes = eng::SceneManager::get();
  eng::Scene* running = eng::Scene::create();
  scenes.runWithScene(running);
  scenes.tick(1.0 / 60);
  getfree_dress_var = 1;
  dress_count = 4;
  eng::Trace::get().clear();

  std::thread(c.entry).join();
  scenes.tick(1.0 / 60);
  EXPECT_EQ(Is_keyBackClicked.load(), c.keyBack);
  EXPECT_EQ(scenes.getRunningScene(), running);
  EXPECT_TRUE(host_->calls().empty());
  if (!c.keyBack && !c.unlocks) {
    EXPECT_TRUE(eng::Trace::get().entries().empty());
  }
  EXPECT_EQ(isItemUnlocked(ItemCategory::dress, 4), c.unlocks);
}

INSTANTIATE_TEST_SUITE_P(Table, EntryPoint,
                         testing::Values(EntryCase{"Keyback", KeybackCalled, true, false},
                                         EntryCase{"Reward", callCppMethod, false, true},
                                         EntryCase{"TimerStart", TimerStart, false, false},
                                         EntryCase{"LevelScreen", LevelScreenCalled, false, false},
                                         EntryCase{"NextLevel", NextLevelCalled, false, false}),
                         [](const testing::TestParamInfo<EntryCase>& info) {
                           return info.param.name;
                         });

}  // namespace
