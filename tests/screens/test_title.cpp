// The title screen (title image by stored choice and device language, its three buttons) and
// the language pop-up over it.
#include <filesystem>
#include <string>

#include "app/persistent_keys.h"
#include "engine/image_cache.h"
#include "engine/texture.h"
#include "screens/language_popup.h"
#include "screens/title_screen.h"
#include "support/screen_test.h"

namespace {

// Taps go in as fixed screen coordinates, so each test waits until the target has settled or shown
// before touching it. Counts of effects and log lines add up from the start of the test unless the
// trace is cleared.
class TitleTest : public ScreenTest {
 protected:
  HelloWorld* title() { return static_cast<HelloWorld*>(screen()); }
  // A closed pop-up remains a child of the title, so this counts parked ones as well as the open
  // one.
  int popups() {
    int n = 0;
    for (const eng::Node* child : title()->getChildren())
      n += child->getName() == "LanguageSelection";
    return n;
  }
};

// One row of the table: the stored number, the device language, the title image expected from the
// two, and whether the build logs its "lockopen" and "ID0" lines.
struct TitleImageCase {
  int stored;
  eng::Language device;
  const char* image;
  bool lockopen;
};

void PrintTo(const TitleImageCase& c, std::ostream* os) {
  *os << "stored " << c.stored << ", " << c.image;
}

class TitleImageTest : public TitleTest, public testing::WithParamInterface<TitleImageCase> {};

TEST_P(TitleImageTest, StoredChoiceFirstThenDeviceLanguage) {
  const TitleImageCase& c = GetParam();
  eng::Store::get().setIntegerForKey(kLanguageKey, c.stored);
  eng::setDeviceLanguageOverride(c.device);
  // Cleared before the scene is built, so the log counts below come from that build alone.
  eng::Trace::get().clear();
  run(HelloWorld::createScene());

  ASSERT_NE(title()->image_title, nullptr);
  EXPECT_EQ(title()->image_title->getTexture()->getName(), c.image);
  EXPECT_EQ(count("log", "lockopen"), c.lockopen ? 1 : 0);
  EXPECT_EQ(count("log", "ID0"), c.lockopen ? 1 : 0);
}

// Stored 6 beats a French device and gives image 6, and 11 is still accepted. 0, 12 and -1 count
// as no choice: 12 on a French device falls back to image 4, -1 on a German one to image 5. Other
// and None both end at image 3. The log lines appear only when the stored number is used.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleImageTest,
    testing::Values(TitleImageCase{0, eng::Language::Japanese, "Language_title_8.png", false},
                    TitleImageCase{0, eng::Language::Other, "Language_title_3.png", false},
                    TitleImageCase{0, eng::Language::None, "Language_title_3.png", false},
                    TitleImageCase{0, eng::Language::Arabic, "Language_title_1.png", false},
                    TitleImageCase{0, eng::Language::Spanish, "Language_title_11.png", false},
                    TitleImageCase{6, eng::Language::French, "Language_title_6.png", true},
                    TitleImageCase{11, eng::Language::French, "Language_title_11.png", true},
                    TitleImageCase{12, eng::Language::French, "Language_title_4.png", false},
                    TitleImageCase{-1, eng::Language::German, "Language_title_5.png", false}));

TEST_F(TitleTest, WithoutItsImagesTheTitleStillBuildsAndTakesTouches) {
  // An existing but empty folder as the search path makes the image lookups fail, which leaves
  // image_title null.
  const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "no_assets";
  std::filesystem::create_directories(empty);
  eng::ImageCache::get().setSearchPath(empty.string());
  run(HelloWorld::createScene());
  EXPECT_EQ(title()->image_title, nullptr);
  wait(1.5);
  tap(407, 473);
  tap(700, 200);
  EXPECT_EQ(screenName(), "HelloWorld");
  EXPECT_EQ(effects("play_btn.mp3"), 0);
}

TEST_F(TitleTest, PlayDuringTheZoomMeetsTheUnzoomedBox) {
  run(HelloWorld::createScene());
  // Three frames in, the title is still scaled above 1.5, yet Play is hit at the place where it
  // stands once the zoom is over.
  tick(3);
  EXPECT_GT(title()->getScaleY(), 1.5f);
  touch(eng::TouchPhase::Began, 407, 473);
  EXPECT_EQ(effects("play_btn.mp3"), 1);
  // The change of scene takes effect with the next frame, not inside the touch.
  tick();
  EXPECT_EQ(screenName(), "level_screen");
}

TEST_F(TitleTest, VideoAdsAsksTheHostAndLocksInput) {
  run(HelloWorld::createScene());
  wait(1.0);
  tap(710, 964);
  EXPECT_EQ(effects("click.mp3"), 1);
  EXPECT_EQ(hostCalls("displayVideoAds"), 1);
  EXPECT_EQ(count("log", "showVideo"), 1);
  EXPECT_FALSE(sm().dispatcher().isEnabled());
}

TEST_F(TitleTest, PopUpTakesNothingUntilItsItemsShowThenAPickRebuildsTheTitle) {
  run(HelloWorld::createScene());
  wait(0.6);
  tap(56, 964);
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(effects("click.mp3"), 1);

  // Pop-up times run from the tap that opened it: 0.3 s here, then 1.1 s after the second wait. By
  // then item 0 can be picked, while the close item is still hidden.
  wait(0.3);
  tap(380, 570);  // an item still hidden: the backdrop takes it
  tap(407, 473);  // Play under the backdrop
  wait(0.8);
  tap(670, 830);  // where the close item will show at 2.0 s
  // Still the one click that opened the pop-up: none of the three taps since then got through.
  EXPECT_EQ(effects("click.mp3"), 1);
  EXPECT_EQ(effects("play_btn.mp3"), 0);
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(screenName(), "HelloWorld");

  // From here the trace holds only what the pick does, so the store writes can be compared as a
  // whole list.
  eng::Trace::get().clear();
  tap(180, 740);  // item 0
  EXPECT_EQ(LanguageID, 0);
  EXPECT_EQ(count("log", "lang_id0"), 1);
  // The store holds the item's index plus one, because 0 there means no choice: item 0 writes 1
  // and item 8 writes 9.
  EXPECT_EQ(storeWrites(), (std::vector<std::string>{"set set_language 1", "flush"}));
  EXPECT_EQ(countPrefix("audio", "effect play"), 0);
  tick();
  EXPECT_EQ(title()->image_title->getTexture()->getName(), "Language_title_1.png");
}

TEST_F(TitleTest, ClosedPopUpStaysParkedAndTheTitleReactsAgain) {
  run(HelloWorld::createScene());
  tap(56, 964);
  wait(2.1);
  tap(670, 830);  // close
  EXPECT_EQ(effects("click.mp3"), 2);
  eng::Node* closed = title()->getChildren().back();
  // Closing moves the pop-up far off to the right instead of removing it, so the next one makes
  // two.
  EXPECT_GT(closed->getPositionX(), 1e8f);

  // A second pop-up over the first; its pick works and both go with the title.
  tap(56, 964);
  EXPECT_EQ(popups(), 2);
  wait(2.1);
  tap(580, 400);  // item 8
  EXPECT_EQ(eng::Store::get().getIntegerForKey(kLanguageKey), 9);
  tick();
  // title() looks up the running screen anew, so this asks the rebuilt title, which has no
  // pop-ups.
  EXPECT_EQ(popups(), 0);
  EXPECT_EQ(title()->image_title->getTexture()->getName(), "Language_title_9.png");

  tap(407, 473);
  tick();
  EXPECT_EQ(screenName(), "level_screen");
}

}  // namespace
