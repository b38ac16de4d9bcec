// Item taps: the free, locked and unlocked branches with their sounds, logs, host calls, worn
// image, bounce and feedback; the input locks; the eyelash/eyebrow exclusion; one touch on two
// overlapping thumbnails; a burst that cannot be made; the interstitial counter both screens share.
#include <filesystem>

#include "engine/image_cache.h"
#include "engine/random.h"
#include "makeover_fixture.h"

namespace {

using ItemTest = MakeoverTest;

struct TapCase {
  const char* label;
  Which which;
  int k, n;
  ItemCategory category;
  bool unlockedBefore;  // the item's key is stored true before the screen is built
  uint32_t random;      // picks the feedback row when the item is worn
  std::vector<std::string> events;
  const char* worn;  // the worn layer's image afterwards
  int pending, flag;
};

void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.label;
}

const std::vector<std::string> kLockedDress = {
    "play click.mp3",         "play texture_change.mp3",   "videos4",
    "host callRewardedVideo", "Android callRewardedVideo", "getfree_dress_var1"};

class TapTest : public ItemTest, public testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, BranchSoundsLogsWornImageAndFeedback) {
  const TapCase& c = GetParam();
  if (c.unlockedBefore) storeUnlock(c.category, c.n);
  sm().setWinSizeOverride({1536, 1024});
  const PanelView v = open(c.which);
  show(v, c.k, c.n);
  eng::Sprite* thumb = v.thumb(c.k, c.n);
  const float builtX = thumb->getScaleX(), builtY = thumb->getScaleY();
  eng::Random::get().script({c.random});
  eng::Trace::get().clear();

  tapThumb(v, c.k, c.n);
  EXPECT_EQ(events(), c.events);
  EXPECT_EQ(image(*v.worn[c.k]), c.worn);
  EXPECT_EQ(*categoryInfo(c.category).pendingIndex, c.pending);
  EXPECT_EQ(*categoryInfo(c.category).getFreeFlag, c.flag);
  EXPECT_EQ(FullScreen_ad, 1);

  const bool worn = c.flag == 0;
  EXPECT_EQ(sm().dispatcher().isEnabled(), !worn);
  // A worn item's thumbnail dips to 0.6 * (POSX + POSY) / 2 and comes back to one uniform size,
  // 0.8 * (POSX + POSY) / 2, 0.2 s each way; a locked one stays as built.
  // Built wider than tall on this window, it is narrowest at the bottom of the dip.
  eng::Vec2 narrowest{thumb->getScaleX(), thumb->getScaleY()};
  for (int i = 0; i < 30; ++i) {
    tick();
    if (thumb->getScaleX() < narrowest.x) narrowest = {thumb->getScaleX(), thumb->getScaleY()};
  }
  EXPECT_NEAR(narrowest.x, worn ? 0.9f : builtX, 0.01);
  EXPECT_NEAR(narrowest.y, worn ? 0.9f : builtY, 0.01);
  EXPECT_FLOAT_EQ(thumb->getScaleX(), worn ? 1.2f : builtX);
  EXPECT_FLOAT_EQ(thumb->getScaleY(), worn ? 1.2f : builtY);
  if (worn) {
    // The newest burst is the screen's last child, above the settings panel.
    eng::Emitter* burst = *v.particle;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(v.layer->getChildren().back(), burst);
    EXPECT_EQ(burst->getLocalZOrder(), 5);
    EXPECT_EQ(burst->getPosition(), eng::Vec2(716, 560));
    EXPECT_EQ(burst->getScaleX(), 2);
    EXPECT_EQ(burst->getScaleY(), 1);
  } else {
    EXPECT_EQ(*v.particle, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Branches, TapTest,
    testing::Values(
        TapCase{"dress_free",
                Which::dressup,
                1,
                3,
                ItemCategory::dress,
                false,
                0,
                {"play click.mp3", "play texture_change.mp3", "play texture_change.mp3", "case1",
                 "play pretty.mp3", "burst like.plist"},
                "DressupView_Use_dress_03.png",
                0,
                0},
        TapCase{"dress_locked", Which::dressup, 1, 4, ItemCategory::dress, false, 0, kLockedDress,
                "DressupView_Use_dress_06.png", 4, 1},
        TapCase{"dress_unlocked_ten",
                Which::dressup,
                1,
                10,
                ItemCategory::dress,
                true,
                1,
                {"play click.mp3", "play texture_change.mp3", "DRESS_USE_Else",
                 "play texture_change.mp3", "case2", "play ohwow.mp3",
                 "burst ToolCompleteParticle.plist"},
                "DressupView_Use_dress_010.png",
                0,
                0},
        // Only the dress logs its flag on the dress-up.
        TapCase{"bracelet_locked",
                Which::dressup,
                2,
                2,
                ItemCategory::bracelet,
                false,
                0,
                {"play click.mp3", "play texture_change.mp3", "videos2", "host callRewardedVideo",
                 "Android callRewardedVideo"},
                "DressupView_Use_bracelet_06.png",
                2,
                1},
        // The tiara, built at 1.0, ends at 0.8 like every worn thumbnail.
        TapCase{"tiara_unlocked",
                Which::dressup,
                3,
                8,
                ItemCategory::tiara,
                true,
                2,
                {"play click.mp3", "play texture_change.mp3", "play texture_change.mp3", "case3",
                 "play Perfect.mp3", "burst dress.plist"},
                "DressupView_Use_tiara_08.png",
                0,
                0},
        // The eye lens logs before every wear, odd items too.
        TapCase{"lens_free",
                Which::makeup,
                1,
                3,
                ItemCategory::lens,
                false,
                0,
                {"play click.mp3", "play texture_change.mp3", "DRESS_USE_Else",
                 "play texture_change.mp3", "case1", "play pretty.mp3", "burst like.plist"},
                "MakeupView_Use_Eyeball_3.png",
                0,
                0},
        TapCase{"eyebrow_free",
                Which::makeup,
                2,
                9,
                ItemCategory::eyebrow,
                false,
                1,
                {"play click.mp3", "play texture_change.mp3", "play texture_change.mp3", "case2",
                 "play ohwow.mp3", "burst ToolCompleteParticle.plist"},
                "MakeupView_Use_Eyebro_9.png",
                0,
                0},
        // Every makeup category logs its flag.
        TapCase{"lips_locked",
                Which::makeup,
                8,
                2,
                ItemCategory::lips,
                false,
                0,
                {"play click.mp3", "play texture_change.mp3", "videos2", "host callRewardedVideo",
                 "Android callRewardedVideo", "getfree_dress_var1"},
                "MakeupView_Use_Lips_1.png",
                2,
                1},
        TapCase{"necklace_unlocked_ten",
                Which::makeup,
                9,
                10,
                ItemCategory::necklace,
                true,
                2,
                {"play click.mp3", "play texture_change.mp3", "play texture_change.mp3", "case3",
                 "play Perfect.mp3", "burst dress.plist"},
                "MakeupView_Use_Neackless_10.png",
                0,
                0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ItemTest, WornLayerKeepsItsRectangleAndPlace) {
  // Larger than the built item, so that taking the new image's whole rectangle would show.
  eng::ImageCache::get().registerVirtual("DressupView_Use_dress_05.png", 400, 500);
  const PanelView v = open(Which::dressup);
  eng::Sprite* dress = *v.worn[1];
  const eng::Rect rect = dress->getTextureRect();
  const eng::Rect box = dress->getBoundingBox();
  show(v, 1, 5);
  tapThumb(v, 1, 5);
  EXPECT_EQ(image(dress), "DressupView_Use_dress_05.png");
  EXPECT_EQ(dress->getTextureRect(), rect);
  EXPECT_EQ(dress->getBoundingBox(), box);
}

struct LockCase {
  const char* label;
  Which which;
  int ticks;  // frames from the touch down until input is back
};

void PrintTo(const LockCase& c, std::ostream* os) {
  *os << c.label;
}

class LockLengthTest : public ItemTest, public testing::WithParamInterface<LockCase> {};

TEST_P(LockLengthTest, InputComesBackWhenItsLockEnds) {
  const LockCase& c = GetParam();
  const PanelView v = open(c.which);
  const std::string what = c.label;
  if (what != "button") show(v, 1, 1);
  eng::Node* target = what == "button" ? v.button[1] : what == "next" ? *v.next : v.thumb(1, 1);
  tapNode(target);  // down and two frames
  tick(c.ticks - 3);
  EXPECT_FALSE(sm().dispatcher().isEnabled());
  tick();
  EXPECT_TRUE(sm().dispatcher().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Locks, LockLengthTest,
                         testing::Values(LockCase{"button", Which::dressup, 42},
                                         LockCase{"next", Which::makeup, 48},
                                         LockCase{"wear", Which::makeup, 42}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ItemTest, EyelashAndEyebrowShowOnlyTheOneTappedLast) {
  const PanelView v = open(Which::makeup);
  eng::Sprite* eyebrow = *v.worn[2];
  eng::Sprite* eyelash = *v.worn[3];
  ASSERT_TRUE(eyebrow->isVisible());
  ASSERT_TRUE(eyelash->isVisible());

  struct Step {
    int k, n;
    bool eyelashShown, eyebrowShown;
    const char* eyelashImage;
    const char* eyebrowImage;
  };
  const Step steps[] = {
      {3, 3, true, false, "MakeupView_Use_EyeLash_3.png", "MakeupView_Use_Eyebro_1.png"},
      // A locked eyelash still swaps the layers, with the image the eyelash had.
      {3, 2, true, false, "MakeupView_Use_EyeLash_3.png", "MakeupView_Use_Eyebro_1.png"},
      {2, 4, false, true, "MakeupView_Use_EyeLash_3.png", "MakeupView_Use_Eyebro_1.png"},
      {2, 5, false, true, "MakeupView_Use_EyeLash_3.png", "MakeupView_Use_Eyebro_5.png"},
      // Another category leaves both alone.
      {4, 1, false, true, "MakeupView_Use_EyeLash_3.png", "MakeupView_Use_Eyebro_5.png"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "k " << s.k << " n " << s.n);
    show(v, s.k, s.n);
    tapThumb(v, s.k, s.n);
    wait(0.8);
    EXPECT_EQ(eyelash->isVisible(), s.eyelashShown);
    EXPECT_EQ(eyebrow->isVisible(), s.eyebrowShown);
    EXPECT_EQ(image(eyelash), s.eyelashImage);
    EXPECT_EQ(image(eyebrow), s.eyebrowImage);
  }
}

TEST_F(ItemTest, OneTouchOnTwoOverlappingThumbnailsTapsBothInOrder) {
  storeUnlock(ItemCategory::dress, 2);
  const PanelView v = open(Which::dressup);
  show(v, 1, 1);
  // Grown taller than the slot pitch, items 1 and 2 overlap between their slots.
  v.thumb(1, 1)->setScale(1.6f);
  v.thumb(1, 2)->setScale(1.6f);
  eng::Trace::get().clear();

  tap(688.5f, 837);
  EXPECT_EQ(FullScreen_ad, 2);
  EXPECT_EQ(countPrefix("particle", "create "), 2);
  EXPECT_EQ(image(*v.worn[1]), "DressupView_Use_dress_02.png");
  tick(39);  // 41 frames after the touch
  EXPECT_FALSE(sm().dispatcher().isEnabled());
  tick();
  EXPECT_TRUE(sm().dispatcher().isEnabled());
}

TEST_F(ItemTest, BurstThatCannotBeMadeStillSpeaksAndLocks) {
  const PanelView v = open(Which::dressup);
  show(v, 1, 1);
  // The worn image is in the cache already; the burst's file is looked for where none is.
  eng::ImageCache::get().addImage("DressupView_Use_dress_01.png");
  const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "no_bursts";
  std::filesystem::create_directories(empty);
  eng::ImageCache::get().setSearchPath(empty.string());
  eng::Random::get().script({0});
  const size_t children = v.layer->getChildren().size();
  eng::Trace::get().clear();

  tapThumb(v, 1, 1);
  eng::ImageCache::get().setSearchPath(TEST_ASSET_DIR);
  EXPECT_EQ(image(*v.worn[1]), "DressupView_Use_dress_01.png");
  EXPECT_EQ(count("log", "case1"), 1);
  EXPECT_EQ(effects("pretty.mp3"), 1);
  EXPECT_EQ(*v.particle, nullptr);
  EXPECT_EQ(v.layer->getChildren().size(), children);
  EXPECT_FALSE(sm().dispatcher().isEnabled());
}

TEST_F(ItemTest, InterstitialEveryFifteenTapsCountedOverBothScreens) {
  // Taps 1-10 and 21-46 on the dress-up, 11-20 on the makeup; locked items count.
  std::vector<int> interstitials;
  int taps = 0;
  auto tapItems = [&](const PanelView& v, int k, int n, int times) {
    for (int i = 0; i < times; ++i) {
      eng::Trace::get().clear();
      tapThumb(v, k, n);
      ++taps;
      if (n % 2) wait(0.8);  // a worn item locks input
      if (hostCalls("AppLovin_FullAd") == 0) continue;
      interstitials.push_back(taps);
      // A locked tap asks for the interstitial before the video.
      std::vector<std::string> host;
      for (const std::string& e : events()) {
        if (e.rfind("host ", 0) == 0) host.push_back(e);
      }
      EXPECT_EQ(host, (std::vector<std::string>{"host AppLovin_FullAd", "host callRewardedVideo"}))
          << taps;
    }
  };
  PanelView v = open(Which::dressup);
  show(v, 1, 1);
  tapItems(v, 1, 2, 10);

  sm().replaceScene(makeup_screen_playarea::createScene());
  tick();
  v = viewOf(static_cast<makeup_screen_playarea*>(screen()));
  show(v, 1, 1);
  tapItems(v, 1, 1, 2);
  tapItems(v, 1, 4, 8);

  sm().replaceScene(dressup_screen_playarea::createScene());
  tick();
  v = viewOf(static_cast<dressup_screen_playarea*>(screen()));
  show(v, 5, 1);
  tapItems(v, 5, 3, 1);
  tapItems(v, 5, 2, 25);

  EXPECT_EQ(interstitials, (std::vector<int>{16, 31, 46}));
  EXPECT_EQ(FullScreen_ad, 1);
}

}  // namespace
