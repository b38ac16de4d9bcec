// Lock badges and rewarded unlocks: the per-frame refresh that hides the badges of unlocked
// items, and which item a watched video unlocks.
#include <algorithm>

#include "app/native_entry_points.h"
#include "makeover_fixture.h"

namespace {

class LockTest : public MakeoverTest {
 protected:
  // The host reports a watched video; the unlock is stored at the next frame.
  void reward() {
    callCppMethod();
    tick();
  }
  static std::vector<std::string> badgeLog() {
    std::vector<std::string> out;
    for (const std::string& l : logLines()) {
      if (l.rfind("getfree_cone", 0) == 0) out.push_back(l);
    }
    return out;
  }
};

struct PassCase {
  Which which;
  ItemCategory first;  // first in the pass: the only one that logs
  int firstK;
  ItemCategory other;
  int otherK;
};

void PrintTo(const PassCase& c, std::ostream* os) {
  *os << nameOf(c.which);
}

class PassTest : public LockTest, public testing::WithParamInterface<PassCase> {};

TEST_P(PassTest, BadgesOfUnlockedItemsGoOnTheFirstPassAndNeverComeBack) {
  const PassCase& c = GetParam();
  storeUnlock(c.first, 2);
  storeUnlock(c.first, 6);
  storeUnlock(c.other, 4);
  const PanelView v = open(c.which);
  for (int k = 1; k <= v.categories; ++k) {
    for (int n = 2; n <= 10; n += 2) {
      SCOPED_TRACE(testing::Message() << "k " << k << " n " << n);
      const bool unlocked = (k == c.firstK && (n == 2 || n == 6)) || (k == c.otherK && n == 4);
      EXPECT_EQ(v.badge(k, n)->isVisible(), !unlocked);
      if (unlocked) {
        EXPECT_EQ(v.badge(k, n)->getPosition(), eng::Vec2(2000, 2000));
      }
    }
  }

  // Each frame logs a pair per unlocked item of the first category only, in increasing n.
  eng::Trace::get().clear();
  tick();
  const std::vector<std::string> pair = {"getfree_cone_sidepanel method",
                                         "getfree_cone_sidepanel outtttttttt"};
  std::vector<std::string> twice = pair;
  twice.insert(twice.end(), pair.begin(), pair.end());
  EXPECT_EQ(badgeLog(), twice);

  // An unlock stored while the screen runs hides its badge on the next pass; nothing shows a
  // badge again, whatever the panel does with its thumbnail.
  storeUnlock(c.first, 8);
  tick();
  EXPECT_FALSE(v.badge(c.firstK, 8)->isVisible());
  show(v, c.firstK);
  tapNode(*v.next);
  wait(1.0);
  EXPECT_FALSE(v.badge(c.firstK, 8)->isVisible());
  EXPECT_FALSE(v.badge(c.firstK, 6)->isVisible());
  EXPECT_TRUE(v.badge(c.firstK, 10)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PassTest,
    testing::Values(PassCase{Which::dressup, ItemCategory::dress, 1, ItemCategory::bracelet, 2},
                    PassCase{Which::makeup, ItemCategory::lens, 1, ItemCategory::lips, 8}));

// A category's two pages, its last item included, at both ends of the pass over the categories:
// an item unlocked by its video loses its badge, and only that item.
struct BadgeCase {
  const char* label;
  Which which;
  int k;
  std::vector<int> items;  // locked items tapped and unlocked one video each, in this order
};

void PrintTo(const BadgeCase& c, std::ostream* os) {
  *os << c.label;
}

class BadgeTest : public LockTest, public testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeTest, AnItemUnlockedByItsVideoLosesItsBadgeOnEitherPage) {
  const BadgeCase& c = GetParam();
  const PanelView v = open(c.which);
  std::vector<int> unlocked;
  for (const int n : c.items) {
    SCOPED_TRACE(testing::Message() << "item " << n);
    ASSERT_TRUE(v.badge(c.k, n)->isVisible());
    show(v, c.k, n);
    tapThumb(v, c.k, n);
    reward();
    tick();
    unlocked.push_back(n);
    for (int even = 2; even <= 10; even += 2) {
      const bool gone = std::find(unlocked.begin(), unlocked.end(), even) != unlocked.end();
      EXPECT_EQ(v.badge(c.k, even)->isVisible(), !gone) << "badge " << even;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPage, BadgeTest,
    testing::Values(BadgeCase{"dressup_first_in_pass_dress", Which::dressup, 1, {2, 10}},
                    BadgeCase{"dressup_last_in_pass_tiara", Which::dressup, 3, {4, 10}},
                    BadgeCase{"makeup_first_in_pass_lens", Which::makeup, 1, {10, 2}},
                    BadgeCase{"makeup_last_in_pass_necklace", Which::makeup, 9, {4, 10}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LockTest, VideoUnlocksTheLockedItemTappedAndTheNextTapWearsIt) {
  const PanelView v = open(Which::dressup);
  show(v, 1);
  tapThumb(v, 1, 4);  // locked: a video is asked for
  tapThumb(v, 1, 3);  // free: worn
  wait(0.8);
  EXPECT_EQ(dress_count, 4);

  reward();
  EXPECT_TRUE(isItemUnlocked(ItemCategory::dress, 4));
  EXPECT_FALSE(eng::Store::get().getBoolForKey("dress[3]"));
  tick();  // within a frame or two the badge is gone; the character keeps its dress
  EXPECT_FALSE(v.badge(1, 4)->isVisible());
  EXPECT_EQ(image(*v.worn[1]), "DressupView_Use_dress_03.png");

  eng::Trace::get().clear();
  tapThumb(v, 1, 4);
  EXPECT_EQ(image(*v.worn[1]), "DressupView_Use_dress_04.png");
  EXPECT_EQ(hostCalls("callRewardedVideo"), 0);
  EXPECT_EQ(countPrefix("particle", "create "), 1);
}

struct Tap {
  Which which;
  int k, n;
};

struct RewardCase {
  const char* label;
  std::vector<Tap> taps;  // locked items tapped before one video is watched
  std::vector<std::string> unlocked, locked;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
  *os << c.label;
}

class RewardTargetTest : public LockTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTargetTest, OneVideoUnlocksThePendingItemOfEveryFlaggedCategory) {
  const RewardCase& c = GetParam();
  for (const Tap& t : c.taps) {
    const PanelView v = open(t.which);
    show(v, t.k, t.n);
    tapThumb(v, t.k, t.n);
  }
  reward();
  for (const std::string& key : c.unlocked)
    EXPECT_TRUE(eng::Store::get().getBoolForKey(key)) << key;
  for (const std::string& key : c.locked) EXPECT_FALSE(eng::Store::get().getBoolForKey(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RewardTargetTest,
    testing::Values(RewardCase{"last_locked_tap_wins",
                               {{Which::dressup, 1, 4}, {Which::dressup, 1, 6}},
                               {"dress[6]"},
                               {"dress[4]"}},
                    // A dismissed dress video is granted with the next video of any category.
                    RewardCase{"dismissed_video_granted_later",
                               {{Which::dressup, 1, 6}, {Which::makeup, 8, 2}},
                               {"dress[6]", "lips[2]"},
                               {}},
                    RewardCase{"each_category_its_own_item",
                               {{Which::makeup, 3, 2}, {Which::makeup, 2, 8}},
                               {"lash[2]", "liner[8]"},
                               {"lash[8]", "liner[2]"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
