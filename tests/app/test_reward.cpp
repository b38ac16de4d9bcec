/*
 * Checks how a rewarded video turns into stored unlocks, from the spelling of the keys to the
 * thread the work runs on. A test sets a category's flag and pending index, then either runs the
 * reward work directly or goes through the host's entry point, which only queues it until the next
 * tick. Results are read back from the trace and the store. One reward makes five passes over the
 * flags, which is why the expected writes and log lines come in fives.
 */
#include <algorithm>
#include <set>
#include <thread>

#include "app/native_entry_points.h"
#include "app/persistent_keys.h"
#include "app/reward_work.h"
#include "support/app_test.h"

namespace {

using RewardTest = AppTest;

// Every key in its stored spelling, at an odd, an even and a two-digit index.
TEST(UnlockKey, SpellingsAsStored) {
  // The stems do not always match the category names: bracelet is stored as "hair", while hair is
  // stored as "makeuphair". Saved unlocks are found only by these spellings, so changing one would
  // lock items that players already have.
  const std::vector<std::pair<ItemCategory, std::string>> spellings{
      {ItemCategory::dress, "dress"},
      {ItemCategory::bracelet, "hair"},
      {ItemCategory::earring, "earning"},
      {ItemCategory::shoes, "shoes"},
      {ItemCategory::flower, "flower"},
      {ItemCategory::tiara, "crown"},
      {ItemCategory::lens, "lence"},
      {ItemCategory::eyelash, "lash"},
      {ItemCategory::eyebrow, "liner"},
      {ItemCategory::shadow, "shadow"},
      {ItemCategory::blush, "blush"},
      {ItemCategory::hair, "makeuphair"},
      {ItemCategory::makeupEarring, "makeupearing"},
      {ItemCategory::lips, "lips"},
      {ItemCategory::necklace, "makeupcrown"}};
  // A category added without a row here fails the test.
  ASSERT_EQ(spellings.size(), kItemCategories.size());
  for (const auto& [category, stem] : spellings) {
    for (int n : {2, 3, 10}) {
      EXPECT_EQ(unlock_key(category, n), stem + "[" + std::to_string(n) + "]");
    }
    // Looking up a category must return its own entry, not a neighbour's.
    EXPECT_EQ(categoryInfo(category).category, category);
  }
}

TEST_F(RewardTest, FreshStoreReadsDefaults) {
  EXPECT_EQ(eng::Store::get().getIntegerForKey(kFirstLaunchKey), 0);
  EXPECT_EQ(eng::Store::get().getIntegerForKey(kLanguageKey), 0);
  // With nothing stored, the even indices up to 10 read as locked in every category.
  for (const CategoryInfo& c : kItemCategories) {
    for (int n : {2, 4, 6, 8, 10}) EXPECT_FALSE(isItemUnlocked(c.category, n));
  }
}

struct RewardCase {
  const char* label;
  std::vector<std::pair<int*, int>> set;  // globals set before the reward
  std::set<std::string> unlocked;         // keys stored true afterwards
  friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.label; }
};

class RewardKeys : public AppTest, public testing::WithParamInterface<RewardCase> {};

// Collects the distinct keys written and counts writes and flushes separately, since the set alone
// would hide the repeats.
TEST_P(RewardKeys, StoresUnlocksOfSetFlagsOnly) {
  for (const auto& [variable, value] : GetParam().set) *variable = value;
  runRewardWork();

  std::set<std::string> written;
  std::size_t writes = 0, flushes = 0;
  for (const std::string& l : storeWrites()) {
    if (l == "flush") {
      ++flushes;
    } else {
      ++writes;
      ASSERT_EQ(l.substr(l.size() - 5), " true");
      // Cuts off "set " (4 characters) and " true" (5): "set dress[4] true" has 17 characters, and
      // 17 - 9 leaves the 8 of "dress[4]".
      written.insert(l.substr(4, l.size() - 9));
    }
  }
  EXPECT_EQ(written, GetParam().unlocked);
  EXPECT_EQ(writes, flushes);  // each write flushed at once
  // Each of the five passes writes the key again, so one unlocked item gives 5 writes and two give
  // 10.
  EXPECT_EQ(writes, 5 * GetParam().unlocked.size());

  // Reopening the file shows that the unlocks reached it and were not only held in memory.
  restart();
  for (const std::string& key : GetParam().unlocked)
    EXPECT_TRUE(eng::Store::get().getBoolForKey(key));
  // Neither the flags nor the pending indices change.
  for (const auto& [variable, value] : GetParam().set) EXPECT_EQ(*variable, value);
}

// The case "flag_two" shows that a flag counts only at exactly 1. The last case pairs the two
// categories whose globals and keys are named after other items.
INSTANTIATE_TEST_SUITE_P(
    Flags, RewardKeys,
    testing::Values(RewardCase{"none", {}, {}},
                    RewardCase{"dress", {{&getfree_dress_var, 1}, {&dress_count, 4}}, {"dress[4]"}},
                    RewardCase{"lips", {{&getfree_LIPS_USE_var, 1}, {&lips_count, 6}}, {"lips[6]"}},
                    RewardCase{"flag_two", {{&getfree_dress_var, 2}, {&dress_count, 4}}, {}},
                    RewardCase{"dress_and_lips",
                               {{&getfree_dress_var, 1},
                                {&dress_count, 4},
                                {&getfree_LIPS_USE_var, 1},
                                {&lips_count, 6}},
                               {"dress[4]", "lips[6]"}},
                    RewardCase{"bracelet_and_necklace",
                               {{&getfree_hair_var, 1},
                                {&hair_count, 8},
                                {&getfree_CROWN_USE_var, 1},
                                {&makeupcrown_count, 10}},
                               {"hair[8]", "makeupcrown[10]"}}),
    [](const testing::TestParamInfo<RewardCase>& info) { return info.param.label; });

std::vector<std::string> repeat(const std::vector<std::string>& block, int times) {
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), block.begin(), block.end());
  return out;
}

TEST_F(RewardTest, LogWithoutFlags) {
  runRewardWork();
  // The opening line of a pass is logged even when no flag is set; the closing line comes once,
  // after all five.
  std::vector<std::string> expected = repeat({"getfree_dress_video_Play"}, 5);
  expected.push_back("get_free_item_video callRewardedVideo");
  EXPECT_EQ(logLines(), expected);
}

// The lips flag is set as well but adds no line, although the same flag does store an unlock in
// the cases above. The dress flag adds two lines to each pass, one ending in the index and one in
// the flag's value.
TEST_F(RewardTest, LogOfDressFlagAndSilentMakeup) {
  getfree_dress_var = 1;
  dress_count = 4;
  getfree_LIPS_USE_var = 1;
  lips_count = 6;
  runRewardWork();
  std::vector<std::string> expected = repeat(
      {"getfree_dress_video_Play", "getfree_dress_var_dress_count4", "getfree_dress_var_FREE1"}, 5);
  expected.push_back("get_free_item_video callRewardedVideo");
  EXPECT_EQ(logLines(), expected);
}

// The dress-up flags are logged by their own names, in reward order.
TEST_F(RewardTest, LogOfOtherDressupFlags) {
  // The dress flag stays 0, so its two lines must be absent; the indices stay 0 too, as these
  // lines do not show them.
  for (int* flag : {&getfree_hair_var, &getfree_earing_var, &getfree_shoes_var, &getfree_flower_var,
                    &getfree_crown_var}) {
    *flag = 1;
  }
  runRewardWork();
  std::vector<std::string> expected =
      repeat({"getfree_dress_video_Play", "getfree_hair_var", "getfree_earing_var",
              "getfree_shoes_var", "getfree_flower_var", "getfree_crown_var"},
             5);
  expected.push_back("get_free_item_video callRewardedVideo");
  EXPECT_EQ(logLines(), expected);
}

// Rewards from several host threads: nothing runs before the tick, then each runs whole, once,
// on the ticking thread.
TEST_F(RewardTest, RewardsFromOtherThreadsRunOnTheLoopOnce) {
  std::vector<std::thread> hosts;
  hosts.reserve(4);
  for (int i = 0; i < 4; ++i) hosts.emplace_back(callCppMethod);
  // Joining first means all four calls have returned, so the empty log below shows that they only
  // queued their work.
  for (std::thread& t : hosts) t.join();
  EXPECT_TRUE(logLines().empty());

  eng::SceneManager::get().tick(1.0 / 60);
  std::vector<std::string> oneReward = repeat({"getfree_dress_video_Play"}, 5);
  oneReward.push_back("get_free_item_video callRewardedVideo");
  // Four unbroken blocks: had the rewards overlapped, their lines would be mixed.
  EXPECT_EQ(logLines(), repeat(oneReward, 4));

  // A second tick adds nothing, so the queue was emptied by the first: still 4 times 6 lines.
  eng::SceneManager::get().tick(1.0 / 60);
  EXPECT_EQ(logLines().size(), 4 * oneReward.size());
}

// Two rewards in a row run in arrival order: the first sees the state the loop left before it.
TEST_F(RewardTest, RewardsRunInArrivalOrder) {
  getfree_dress_var = 1;
  dress_count = 2;
  callCppMethod();
  // Posted rather than assigned directly: a plain assignment would happen before the tick, and
  // both rewards would then see 6.
  eng::SceneManager::get().post([] { dress_count = 6; });
  callCppMethod();
  eng::SceneManager::get().tick(1.0 / 60);

  std::vector<std::string> counts;
  for (const std::string& l : logLines()) {
    if (l.rfind("getfree_dress_var_dress_count", 0) == 0) counts.push_back(l);
  }
  // Five passes with index 2, then five with 6; any mixing would show the change landing in the
  // middle of a reward.
  std::vector<std::string> expected(5, "getfree_dress_var_dress_count2");
  expected.insert(expected.end(), 5, "getfree_dress_var_dress_count6");
  EXPECT_EQ(counts, expected);
}

TEST_F(RewardTest, RewardPostedWhileStoppedWaitsForRestart) {
  getfree_shoes_var = 1;
  shoes_count = 10;
  eng::SceneManager::get().stopAnimation();
  std::thread(callCppMethod).join();
  // A tick while stopped must leave the posted reward in the queue, neither running nor dropping
  // it.
  eng::SceneManager::get().tick(1.0 / 60);
  EXPECT_FALSE(eng::Store::get().getBoolForKey("shoes[10]"));

  eng::SceneManager::get().startAnimation();
  eng::SceneManager::get().tick(1.0 / 60);
  EXPECT_TRUE(eng::Store::get().getBoolForKey("shoes[10]"));
}

}  // namespace
