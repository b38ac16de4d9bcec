// The skeleton every screen shares: the layout-scale poll, the back key in both variants with
// its poll, touch correction and the input lock.
#include <string>
#include <vector>

#include "app/native_entry_points.h"
#include "makeover/dressup_screen_playarea.h"
#include "makeover/makeup_screen_playarea.h"
#include "screens/activity_chooser.h"
#include "screens/scene_skeleton.h"
#include "screens/title_screen.h"
#include "spa_back/backspa_playarea.h"
#include "spa_face/spa_screen_playarea.h"
#include "spa_hand_leg/hand_spa_playarea.h"
#include "spa_hand_leg/leg_spa_playarea.h"
#include "support/screen_test.h"

namespace {

class SkeletonTest : public ScreenTest {
 protected:
  // The poll's log lines, in order.
  static std::vector<std::string> pollLines() {
    std::vector<std::string> out;
    // rfind with position 0 matches at the start or not at all, so this is a prefix test; log
    // lines from other parts of a screen are left out.
    for (const std::string& l : logLines()) {
      if (l.rfind("continues", 0) == 0 || l.rfind("not zero", 0) == 0 ||
          l.rfind("tarvel", 0) == 0) {
        out.push_back(l);
      }
    }
    return out;
  }
};

TEST_F(SkeletonTest, PollSqueezesAboutTheTopEdgeOnceTheHostAnswersAndNeverAsksAgain) {
  run(level_screen::createScene());
  tick(3);  // the poll starts on the second frame: two answers of 1.0
  // Changed after two answers of 1.0, so the third question gets 0.9 and is the last: the count of
  // 3 below still holds after a further second of frames.
  host_->setFloatAnswer("getScaleLevel", 0.9f);
  wait(1.0);

  EXPECT_EQ(pollLines(),
            (std::vector<std::string>{"continues call= 1.000000", "continues call= 1.000000",
                                      "continues call= 0.900000", "not zero call= 0.900000",
                                      "tarvel_VIEW_SCALE= 0.900000"}));
  EXPECT_EQ(hostCalls("getScaleLevel", "()F"), 3);
  EXPECT_EQ(screen()->getScaleX(), 1.0f);
  EXPECT_EQ(screen()->getScaleY(), 0.9f);
  // The height shrinks to 0.9 * 1024 = 921.6 with the top edge fixed, so the bottom edge rises by
  // 102.4.
  EXPECT_NEAR(screen()->convertToWorldSpace({384, 1024}).y, 1024, 1e-3);
  EXPECT_NEAR(screen()->convertToWorldSpace({384, 0}).y, 102.4, 1e-3);

  // A later screen goes straight to the squeeze, the title only once its zoom has ended.
  eng::Trace::get().clear();
  tap(60, 940);  // Home
  // The trace was cleared before the tap, so this finds the switch caused by Home and not an
  // earlier one.
  const long switched = frameOf("scene", "switch HelloWorld");
  wait(1.0);
  EXPECT_EQ(hostCalls("getScaleLevel", "()F"), 0);
  EXPECT_EQ(pollLines(),
            (std::vector<std::string>{"not zero call= 0.900000", "tarvel_VIEW_SCALE= 0.900000"}));
  // 30 frames are half a second, the least time the title's zoom holds the squeeze back.
  EXPECT_GE(frameOf("log", "tarvel_VIEW_SCALE= 0.900000") - switched, 30);
  EXPECT_EQ(screen()->getScaleY(), 0.9f);
}

TEST_F(SkeletonTest, HostAnsweringOneForeverIsAskedEveryFrameAndNothingIsSqueezed) {
  run(spa_screen_playarea::createScene());
  wait(2.0);
  // Two seconds are 120 frames, and the poll starts on the second of them, which leaves 119
  // questions.
  EXPECT_EQ(hostCalls("getScaleLevel", "()F"), 119);
  EXPECT_EQ(countPrefix("log", "not zero"), 0);
  EXPECT_EQ(screen()->getScaleY(), 1.0f);
  EXPECT_EQ(skeleton::touch_correction({100, 500}, skeleton::kWholeWindow).y, 500);
}

// One press of the back key on a fresh screen: `make` builds it, and `pressAt` is how many seconds
// it has run by then.
struct BackCase {
  const char* screen;
  eng::Scene* (*make)();
  double pressAt;
  const char* dialog;  // host method asked for, or null: the key does nothing yet
  const char* target;  // screen after the host confirms, or null: no switch
};

void PrintTo(const BackCase& c, std::ostream* os) {
  *os << c.screen << " at " << c.pressAt << " s";
}

class BackKeyTest : public SkeletonTest, public testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, WorksByVariantAndSwitchesOnceConfirmed) {
  const BackCase& c = GetParam();
  run(c.make());
  wait(c.pressAt);
  // Another key is sent first. If a screen took it for the back key, the counts of 1 or 0 below
  // would be exceeded.
  sm().dispatcher().dispatchKey(eng::KeyCode::Other, false);
  backKey();
  tick();
  // The host's confirmation is given in each case, even where the key did nothing, to show that a
  // screen with no poll running does not act on it.
  KeybackCalled();
  tick(2);

  const int pressed = c.dialog ? 1 : 0;
  EXPECT_EQ(count("log", "You pressed back button"), pressed);
  if (c.dialog) {
    EXPECT_EQ(hostCalls(c.dialog), 1);
  }
  // The sum over both dialogs also catches a screen that asks for the other variant's dialog as
  // well as its own.
  EXPECT_EQ(hostCalls("keybackNativeAdDialog") + hostCalls("extiDialog"), pressed);
  EXPECT_EQ(screenName(), c.target ? c.target : c.screen);
  // Without a poll the confirmation stays pending.
  EXPECT_EQ(Is_keyBackClicked.load(), c.target == nullptr);
}

// Screens listed at 0.5 and 1.5 s ignore the key during their first second, so one case falls on
// either side of it. The chooser and the face spa answer from the start and have one case at 0.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTest,
    testing::Values(
        BackCase{"HelloWorld", &HelloWorld::createScene, 0.5, nullptr, nullptr},
        BackCase{"HelloWorld", &HelloWorld::createScene, 1.5, "extiDialog", nullptr},
        BackCase{"level_screen", &level_screen::createScene, 0.0, "keybackNativeAdDialog",
                 "HelloWorld"},
        BackCase{"spa_screen_playarea", &spa_screen_playarea::createScene, 0.0,
                 "keybackNativeAdDialog", "level_screen"},
        BackCase{"Hand_Spa_Playarea", &Hand_Spa_Playarea::createScene, 0.5, nullptr, nullptr},
        BackCase{"Hand_Spa_Playarea", &Hand_Spa_Playarea::createScene, 1.5, "keybackNativeAdDialog",
                 "level_screen"},
        BackCase{"Leg_Spa_Playarea", &Leg_Spa_Playarea::createScene, 0.5, nullptr, nullptr},
        BackCase{"Leg_Spa_Playarea", &Leg_Spa_Playarea::createScene, 1.5, "keybackNativeAdDialog",
                 "level_screen"},
        BackCase{"backspa_playarea", &backspa_playarea::createScene, 0.5, nullptr, nullptr},
        BackCase{"backspa_playarea", &backspa_playarea::createScene, 1.5, "keybackNativeAdDialog",
                 "level_screen"},
        BackCase{"makeup_screen_playarea", &makeup_screen_playarea::createScene, 0.5, nullptr,
                 nullptr},
        BackCase{"makeup_screen_playarea", &makeup_screen_playarea::createScene, 1.5,
                 "keybackNativeAdDialog", "level_screen"},
        BackCase{"dressup_screen_playarea", &dressup_screen_playarea::createScene, 0.5, nullptr,
                 nullptr},
        BackCase{"dressup_screen_playarea", &dressup_screen_playarea::createScene, 1.5,
                 "keybackNativeAdDialog", "level_screen"}));

// Each press asks the host and may start polling, yet one confirmation must give one switch. The
// extra frames after it leave room for a second replace to show up in the count.
TEST_F(SkeletonTest, TwoBackPressesAskTwiceAndOneConfirmationSwitchesOnce) {
  run(level_screen::createScene());
  tick();
  backKey();
  tick();
  backKey();
  tick();
  EXPECT_EQ(count("log", "You pressed back button"), 2);
  EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 2);
  KeybackCalled();
  tick(3);
  EXPECT_EQ(count("scene", "replace HelloWorld"), 1);
  EXPECT_EQ(screenName(), "HelloWorld");
}

TEST_F(SkeletonTest, StaleConfirmationSwitchesOnTheNextPollsFirstRun) {
  run(level_screen::createScene());
  tick();
  // Polling begins with a press of the back key, and there has been none on this screen, so a
  // whole second passes without a switch.
  KeybackCalled();  // no screen polls yet: stays pending
  wait(1.0);
  EXPECT_EQ(screenName(), "level_screen");

  // The pending confirmation outlives the change of screen. It does nothing during the first two
  // frames here, until the key starts a poll.
  run(spa_screen_playarea::createScene());
  tick(2);
  EXPECT_EQ(screenName(), "spa_screen_playarea");
  backKey();
  tick(2);
  EXPECT_EQ(screenName(), "level_screen");
  // The dialog was asked for once and not answered since: the switch came from the confirmation
  // given on the chooser.
  EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 1);
}

// One row of the table: a touch at height `y` and what touch_correction makes of it.
struct CorrectionCase {
  float threshold;
  float scale;
  float posy;  // window height / 1024
  float y;
  float corrected;
};

class TouchCorrectionTest : public SkeletonTest,
                            public testing::WithParamInterface<CorrectionCase> {};

TEST_P(TouchCorrectionTest, LowersPointsAtOrBelowTheThresholdWhileScaled) {
  const CorrectionCase& c = GetParam();
  // The window is made posy times 1024 high, so a posy of 2 gives 2048.
  sm().setWinSizeOverride({768, 1024 * c.posy});
  // Set directly, in place of the poll that would fetch it from the host.
  scale_view = c.scale;
  const eng::Vec2 p = skeleton::touch_correction({123, c.y}, c.threshold);
  EXPECT_EQ(p.x, 123);
  EXPECT_EQ(p.y, c.corrected);
}

// The drop is 40 times posy and applies when the scale is not 1, above it as well as below. The
// threshold grows with posy too: with 512 and posy 2 the limit is 1024, so 1024 becomes 1024 - 80
// = 944 while 1025 stays. The result is not held at 0, as 10 becomes -30.
INSTANTIATE_TEST_SUITE_P(Table, TouchCorrectionTest,
                         testing::Values(CorrectionCase{1024, 0.9f, 1, 1024, 984},
                                         CorrectionCase{512, 0.9f, 1, 600, 600},
                                         CorrectionCase{512, 0.9f, 1, 512, 472},
                                         CorrectionCase{1024, 1.0f, 1, 500, 500},
                                         CorrectionCase{1024, 1.2f, 1, 10, -30},
                                         CorrectionCase{512, 0.9f, 2, 1024, 944},
                                         CorrectionCase{512, 0.9f, 2, 1025, 1025}));

// The lock can end in two ways, tried in turn on the same title screen: by its own timed release,
// and by another screen being built while it still holds.
TEST_F(SkeletonTest, InputLockEndsWithItsReleaseOrWithTheNextScreensBuild) {
  run(HelloWorld::createScene());
  wait(0.6);
  tap(710, 964);  // video-ads: input off for 0.8 s
  EXPECT_FALSE(sm().dispatcher().isEnabled());
  // A tap during the lock is lost and not kept for later, so the missing sound shows that Play did
  // not get it.
  tap(407, 473);  // Play, dropped
  EXPECT_EQ(effects("play_btn.mp3"), 0);
  wait(0.8);
  EXPECT_TRUE(sm().dispatcher().isEnabled());

  // Locked, then replaced before the release: the next screen's build switches input on.
  tap(710, 964);
  EXPECT_FALSE(sm().dispatcher().isEnabled());
  sm().replaceScene(level_screen::createScene());
  // Checked before the next frame runs, so it is the building of the chooser that switches input
  // on, not a timer.
  EXPECT_TRUE(sm().dispatcher().isEnabled());
  tick();
  // The chooser logs the touch, which shows that input reaches the new screen and is not just
  // flagged as on.
  tap(100, 100);
  EXPECT_EQ(count("log", "x= 100.000000  y = 100.000000"), 1);
}

}  // namespace
