// The makeup and dress-up screens played from the chooser by the harness scripts, the way a
// person would, with the screenshots kept in the build tree.
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/native_entry_points.h"
#include "app/persistent_keys.h"
#include "screens/activity_chooser.h"
#include "support/harness_test.h"
#include "support/pixels.h"
#include "support/shots.h"

namespace {

// Places of the character where a worn layer is read, in design units.
struct Looks {
  eng::Vec2 worn;           // a layer that shows another item at the end than at the build
  eng::Vec2 unlocked_worn;  // the layer of the item the video unlocks
  const char* locked;       // shots: the locked item tapped, the video granted
  const char* unlocked;
};

struct Play {
  const char* script;
  const char* screen;
  ItemCategory unlocked;  // the locked item the script has a video unlock
  int item;
  int worn;  // items worn, each with its burst
  std::vector<const char*> shots;
  Looks looks;
};

// Side of the squares sampled as mean colours, wide enough that no single pixel decides.
constexpr float kSample = 8;

// The worn layers and the burst as a player sees them.
void expectLooksSeen(const Play& p) {
  const std::string name = std::string(p.script).substr(0, std::string(p.script).find('.'));
  const Pixels built = shot(name + "_built.png"), locked = shot(p.looks.locked),
               unlocked = shot(p.looks.unlocked), feedback = shot(name + "_feedback.png"),
               done = shot(name + "_done.png");
  for (const Pixels* s : {&built, &locked, &unlocked, &feedback, &done}) ASSERT_FALSE(s->empty());
  EXPECT_GT(differs(built, p.looks.worn, done, p.looks.worn, kSample), 30);
  // The video only unlocks; the tap after it puts the item on.
  EXPECT_LT(differs(locked, p.looks.unlocked_worn, unlocked, p.looks.unlocked_worn, kSample), 8);
  EXPECT_GT(differs(unlocked, p.looks.unlocked_worn, done, p.looks.unlocked_worn, kSample), 30);
  // The burst of the last item worn shows above the character and is gone a second later.
  EXPECT_GT(feedback.changedShare(done, {290, 550, 140, 60}, 24), 0.02);
}

void PrintTo(const Play& p, std::ostream* os) {
  *os << p.script;
}

class PlaythroughTest : public HarnessTest, public testing::WithParamInterface<Play> {};

TEST_P(PlaythroughTest, WearsAnItemInEveryCategoryAndGoesBack) {
  const Play& p = GetParam();
  ASSERT_EQ(startGame(&level_screen::createScene), "");

  eng::ScriptHostHooks hooks = deviceHooks(host_);
  hooks.reward = [] { std::thread(callCppMethod).join(); };
  const eng::ScriptResult result = runHarnessScript(p.script, hooks, shotDir());
  ASSERT_EQ(result.exitCode, 0) << result.error;

  EXPECT_EQ(linesWithPrefix("scene", {"switch "}),
            (std::vector<std::string>{std::string("switch ") + p.screen, "switch level_screen"}));
  EXPECT_TRUE(isItemUnlocked(p.unlocked, p.item));
  EXPECT_EQ(hostCalls("callRewardedVideo"), 1);
  EXPECT_EQ(countPrefix("particle", "create "), p.worn + 1);  // and the chooser's sign burst
  EXPECT_EQ(countPrefix("asset", "missing"), 0);
  for (const char* shot : p.shots) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(shotDir()) / shot)) << shot;
  }
  expectLooksSeen(p);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, PlaythroughTest,
    testing::Values(
        Play{"makeup.txt",
             "makeup_screen_playarea",
             ItemCategory::lips,
             2,
             9,
             {"makeup_built.png", "makeup_lens_page.png", "makeup_eyelash_page2.png",
              "makeup_half.png", "makeup_locked_lips.png", "makeup_lips_unlocked.png",
              "makeup_feedback.png", "makeup_done.png", "makeup_panel.png", "makeup_back.png"},
             {{250, 400}, {364, 337}, "makeup_locked_lips.png", "makeup_lips_unlocked.png"}},
        Play{"dressup.txt",
             "dressup_screen_playarea",
             ItemCategory::dress,
             4,
             6,
             {"dressup_built.png", "dressup_dress_page.png", "dressup_dress_unlocked.png",
              "dressup_tiara_page2.png", "dressup_feedback.png", "dressup_done.png",
              "dressup_panel.png", "dressup_back.png"},
             {{280, 784}, {300, 300}, "dressup_dress_page.png", "dressup_dress_unlocked.png"}}));

}  // namespace
