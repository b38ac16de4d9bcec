#include "reward_work.h"

#include "engine/log.h"
#include "persistent_keys.h"

namespace {

// The dress-up and makeup passes each run five times; every write is of true, so the repeats
// only show in the log.
constexpr int kPasses = 5;

void dressupPass() {
  eng::log("getfree_dress_video_Play");
  for (const CategoryInfo& c : kItemCategories) {
    if (c.screen != ItemScreen::dressup || !isGetFreeSet(*c.getFreeFlag)) continue;
    if (c.category == ItemCategory::dress) {
      eng::log("getfree_dress_var_dress_count%d", dress_count);
      eng::log("getfree_dress_var_FREE%d", getfree_dress_var);
    } else {
      eng::log("%s", c.flagName);
    }
    storeUnlock(c.category, *c.pendingIndex);
  }
}

void makeupPass() {
  for (const CategoryInfo& c : kItemCategories) {
    if (c.screen == ItemScreen::makeup && isGetFreeSet(*c.getFreeFlag)) {
      storeUnlock(c.category, *c.pendingIndex);
    }
  }
}

}  // namespace

void runRewardWork() {
  for (int pass = 0; pass < kPasses; ++pass) dressupPass();
  for (int pass = 0; pass < kPasses; ++pass) makeupPass();
  eng::log("get_free_item_video callRewardedVideo");
}
