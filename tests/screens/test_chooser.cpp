// The activity chooser: each sign's timeline (sound, burst, interstitial, switch), repeated taps
// under the re-scheduling rule, Home and video-ads.
#include <string>

#include "screens/activity_chooser.h"
#include "support/screen_test.h"

namespace {

class ChooserTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    run(level_screen::createScene());
    tick();
  }
  // Frames from the last tap to the first trace entry (-1: none).
  long after(const std::string& channel, const std::string& text) const {
    // frameOf gives an absolute frame, so the tap's own is taken off; a negative result means no
    // such entry and must not be mixed into the subtraction.
    const long f = frameOf(channel, text);
    return f < 0 ? -1 : f - tapped_;
  }
  // The frame is noted before the tap is sent, so frames that pass inside tap() count in after().
  void tapSign(eng::Vec2 p) {
    tapped_ = static_cast<long>(sm().frame());
    tap(p.x, p.y);
  }
  long tapped_ = 0;
};

// A point on each sign, below its top edge where it hangs.
constexpr eng::Vec2 kSign[7] = {{},         {393, 920}, {597, 767}, {606, 469},
                                {371, 393}, {151, 503}, {166, 799}};

// `opens` serves twice: as the text after "replace " in the trace and as the name of the screen
// reached.
struct SignCase {
  int sign;
  const char* burst;
  const char* opens;
};

void PrintTo(const SignCase& c, std::ostream* os) {
  *os << "sign " << c.sign;
}

class SignTest : public ChooserTest, public testing::WithParamInterface<SignCase> {};

// At 60 frames a second the marks are 0.1 s for the burst (6), 0.3 s for the interstitial (18) and
// 1 s for the switch (60), each with a frame of slack. The wait of 1.1 s ends just past the last.
TEST_P(SignTest, SoundNowBurstInterstitialAndSwitchLater) {
  const SignCase& c = GetParam();
  tapSign(kSign[c.sign]);
  EXPECT_EQ(effects("level_viewtap.mp3"), 1);
  wait(1.1);
  EXPECT_NEAR(after("particle", std::string("create ") + c.burst), 6, 1);
  EXPECT_NEAR(after("host", "call showFullAd ()V found"), 18, 1);
  EXPECT_NEAR(after("scene", std::string("replace ") + c.opens), 60, 1);
  EXPECT_EQ(screenName(), c.opens);
  EXPECT_EQ(countPrefix("particle", "create "), 1);
}

const SignCase kSignCases[] = {
    {1, "ExplodingRing.plist", "backspa_playarea"},
    {2, "ExplodingRing.plist", "Leg_Spa_Playarea"},
    {3, "ExplodingRing.plist", "Hand_Spa_Playarea"},
    {4, "ExplodingRing.plist", "spa_screen_playarea"},
    {5, "dress.plist", "makeup_screen_playarea"},
    {6, "Complete_Star_Blue_Particle.plist", "dressup_screen_playarea"},
};

INSTANTIATE_TEST_SUITE_P(Signs, SignTest, testing::ValuesIn(kSignCases));

// The second tap comes about 3 frames after the first, before the burst at 6, so the whole
// timeline is still pending. The sound plays again, but nothing is scheduled twice or moved.
TEST_F(ChooserTest, SameSignTwiceWhilePendingKeepsTheFirstTimes) {
  tapSign(kSign[4]);
  const long first = tapped_;
  tick(1);  // the two taps are 0.05 s apart
  tapSign(kSign[4]);
  // tapSign moved the mark to the second tap. Without putting it back, the switch would measure
  // about 57 frames and miss 60 by more than the slack.
  tapped_ = first;
  wait(1.1);
  EXPECT_EQ(effects("level_viewtap.mp3"), 2);
  EXPECT_EQ(countPrefix("particle", "create "), 1);
  EXPECT_EQ(hostCalls("showFullAd"), 1);
  EXPECT_NEAR(after("scene", "replace spa_screen_playarea"), 60, 1);
}

// After half a second the burst (6) and the interstitial (18) have run, so the second tap
// schedules them afresh, for about frames 38 and 50. The switch at 60 is still pending and keeps
// its time.
TEST_F(ChooserTest, SameSignHalfASecondLaterBurstsAndAsksAgainButSwitchesOnce) {
  tapSign(kSign[4]);
  const long first = tapped_;
  wait(0.5);
  tapSign(kSign[4]);
  tapped_ = first;
  wait(1.1);
  EXPECT_EQ(countPrefix("particle", "create "), 2);
  EXPECT_EQ(hostCalls("showFullAd"), 2);
  EXPECT_EQ(count("scene", "replace spa_screen_playarea"), 1);
  EXPECT_NEAR(after("scene", "replace spa_screen_playarea"), 60, 1);
}

// Sign 5's own switch would fall due near frame 92, long after sign 1's at 60 has replaced the
// chooser, while its burst near 38 still shows.
TEST_F(ChooserTest, LaterSignShowsItsBurstButTheFirstSwitchWins) {
  tapSign(kSign[1]);
  wait(0.5);
  tapSign(kSign[5]);
  wait(1.1);
  EXPECT_EQ(eng::Trace::get().lines("particle")[1], "create dress.plist");
  EXPECT_EQ(hostCalls("showFullAd"), 2);
  EXPECT_EQ(screenName(), "backspa_playarea");
  EXPECT_EQ(count("scene", "replace makeup_screen_playarea"), 0);
}

TEST_F(ChooserTest, SignThenVideoAdsOpensTheActivityWithInputBackOn) {
  tapSign(kSign[4]);
  wait(0.5);
  tap(720, 968);
  EXPECT_FALSE(sm().dispatcher().isEnabled());
  EXPECT_EQ(hostCalls("displayVideoAds"), 1);
  // The switch comes about here, before the 0.8 s lock of video-ads, taken near frame 32, would
  // run out near 80. Input is therefore on again because of the new screen, not because the lock
  // expired.
  wait(0.6);
  EXPECT_EQ(screenName(), "spa_screen_playarea");
  EXPECT_TRUE(sm().dispatcher().isEnabled());
  tap(300, 300);  // the face spa logs every touch end: input reaches the new screen
  EXPECT_EQ(
      count("log", "image_dummyBubble[1]->setPosition(Vec2(POSX*300.000000,POSY*300.000000));"), 1);
}

TEST_F(ChooserTest, HomeAndSignInOneTouchGoHomeAndDropTheSignsTimeline) {
  // A Home button as large as the screen, so one point lies in both boxes.
  eng::Sprite* home = static_cast<level_screen*>(screen())->image_home;
  // Running actions are stopped first, as one that animates the scale would overwrite the 30 set
  // next.
  home->stopAllActions();
  home->setScale(30);
  eng::Trace::get().clear();
  tapSign(kSign[3]);
  EXPECT_EQ(effects("click.mp3"), 1);
  EXPECT_EQ(effects("level_viewtap.mp3"), 1);
  wait(1.1);
  EXPECT_EQ(screenName(), "HelloWorld");
  // Both buttons answered the touch with their sounds, yet neither the burst nor the interstitial
  // follows, though both would have been due well within the wait.
  EXPECT_EQ(countPrefix("particle", "create "), 0);
  EXPECT_EQ(hostCalls("showFullAd"), 0);
}

TEST_F(ChooserTest, VideoAdsKeepsSignsFromBeingTappedForItsLock) {
  tap(720, 968);
  tapSign(kSign[4]);
  // Longer than the second a switch takes, so a sign tap that got through would show here.
  wait(1.1);
  EXPECT_EQ(effects("level_viewtap.mp3"), 0);
  EXPECT_EQ(screenName(), "level_screen");
}

}  // namespace
