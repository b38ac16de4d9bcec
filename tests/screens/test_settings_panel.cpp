// The two settings panels: fold end points for every home and direction, the 1-s lock and a
// re-tap during a running fold, the sound switch across panels, the Menu button.
#include <functional>
#include <string>
#include <vector>

#include "screens/settings_panel.h"
#include "support/screen_test.h"

namespace {

class PanelTest : public ScreenTest {
 protected:
  // A plain screen holding only the panel, as its owner adds it.
  template <class P>
  P* show(const std::function<void(P*)>& place = nullptr) {
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    P* panel = P::create();
    if (place) place(panel);
    layer->addChild(panel, 5);
    scene->addChild(layer);
    run(scene);
    tick();
    return panel;
  }

  // Where menu k stands on screen.
  template <class P>
  static eng::Vec2 menuAt(P* panel, int k) {
    return panel->getPosition() + panel->panel_menus[k]->getPosition();
  }

  template <class P>
  static void expectRow(P* panel, eng::Vec2 home, eng::Vec2 step) {
    for (int k = 1; k <= 5; ++k) {
      const eng::Vec2 want = home + step * static_cast<float>(k - 1);
      const eng::Vec2 got = menuAt(panel, k);
      EXPECT_NEAR(got.x, want.x, 1e-3) << "menu " << k;
      EXPECT_NEAR(got.y, want.y, 1e-3) << "menu " << k;
    }
  }
};

struct FoldCase {
  const char* name;
  bool title_panel;
  eng::Vec2 layer;  // where the owner moves the panel
  int direction;    // 0: the panel's own
  eng::Vec2 home;   // on screen
  eng::Vec2 step;   // between neighbours folded out
};

void PrintTo(const FoldCase& c, std::ostream* os) {
  *os << c.name;
}

class FoldTest : public PanelTest, public testing::WithParamInterface<FoldCase> {
 protected:
  template <class P>
  void check() {
    const FoldCase& c = GetParam();
    P* panel = show<P>([&c](P* p) {
      p->setPosition(c.layer);
      if (c.direction) p->open_direction = c.direction;
    });
    expectRow(panel, c.home, {0, 0});
    tap(c.home.x, c.home.y);
    wait(1.5);
    EXPECT_TRUE(panel->is_open);
    expectRow(panel, c.home, c.step);
    tap(c.home.x, c.home.y);  // the Setting button never leaves home
    wait(1.5);
    EXPECT_FALSE(panel->is_open);
    expectRow(panel, c.home, {0, 0});
    EXPECT_EQ(effects("tap_sound.mp3"), 2);
  }
};

TEST_P(FoldTest, FoldsOutInARowAndBackHome) {
  if (GetParam().title_panel) {
    check<Velmo_setting_panel>();
  } else {
    check<Setting_Playarea>();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, FoldTest,
    testing::Values(FoldCase{"activity", false, {0, 0}, 0, {700, 960}, {-120, 0}},
                    FoldCase{"title", true, {0, 0}, 0, {700, 200}, {0, 120}},
                    FoldCase{"makeup", false, {-635, -900}, 3, {65, 60}, {120, 0}},
                    FoldCase{"dressup", false, {0, -750}, 0, {700, 210}, {-120, 0}}));

TEST_F(PanelTest, SecondTapWithinASecondIsIgnored) {
  Setting_Playarea* panel = show<Setting_Playarea>();
  tap(700, 960);
  wait(0.5);
  tap(700, 960);
  wait(1.5);
  EXPECT_TRUE(panel->is_open);
  EXPECT_EQ(effects("tap_sound.mp3"), 1);
  expectRow(panel, {700, 960}, {-120, 0});
  EXPECT_NEAR(panel->panel_items[1]->getRotation(), 180, 1e-3);
}

TEST_F(PanelTest, RetapDuringTheFoldReversesAndEndsHome) {
  Setting_Playarea* panel = show<Setting_Playarea>();
  tap(700, 960);
  wait(1.1);  // the slower menus are still on their way out
  tap(700, 960);
  wait(2.0);
  EXPECT_FALSE(panel->is_open);
  expectRow(panel, {700, 960}, {0, 0});
  EXPECT_NEAR(panel->panel_items[1]->getRotation(), 0, 1e-3);
}

TEST_F(PanelTest, SoundSwitchSetsVolumesAndCarriesIntoTheNextPanel) {
  // Building with the sound on applies the volumes and resumes the music.
  show<Setting_Playarea>();
  EXPECT_EQ(audioLines(),
            (std::vector<std::string>{"music volume 0.50", "effects volume 1.00", "music resume"}));
  tap(700, 960);
  wait(1.5);
  eng::Trace::get().clear();
  tap(460, 960);  // sound, third in the row
  EXPECT_FALSE(is_music_on);
  EXPECT_EQ(audioLines(), (std::vector<std::string>{"effect play tap_sound.mp3 once",
                                                    "effects volume 0.00", "music volume 0.00"}));

  // The next screen's panel builds with the sound off, effects first; the title panel's switch
  // turns it back on with a second tap sound.
  eng::Trace::get().clear();
  show<Velmo_setting_panel>();
  EXPECT_EQ(audioLines(), (std::vector<std::string>{"effects volume 0.00", "music volume 0.00"}));
  tap(700, 200);
  wait(1.5);
  tap(700, 440);
  EXPECT_TRUE(is_music_on);
  EXPECT_EQ(effects("tap_sound.mp3"), 3);
  EXPECT_EQ(count("audio", "effects volume 1.00"), 1);
  EXPECT_EQ(count("audio", "music volume 0.50"), 1);
  EXPECT_EQ(count("audio", "music resume"), 0);
}

TEST_F(PanelTest, MenuButtonAsksForAnInterstitialAndOpensTheChooserHalfASecondLater) {
  show<Setting_Playarea>();
  tap(700, 960);
  wait(1.5);
  tap(580, 960);
  const long tapped = static_cast<long>(sm().frame());
  EXPECT_EQ(hostCalls("showFullAd"), 1);
  wait(0.6);
  EXPECT_EQ(screenName(), "level_screen");
  EXPECT_NEAR(frameOf("scene", "replace level_screen") - tapped, 30, 1);
}

TEST_F(PanelTest, TitlePanelButtonsLogAndCallTheHost) {
  show<Velmo_setting_panel>();
  tap(700, 200);
  wait(1.5);
  tap(700, 320);  // rate us
  wait(1.1);
  tap(700, 560);  // share
  wait(1.1);
  tap(700, 680);  // more games
  EXPECT_EQ(count("log", "RATE US"), 1);
  EXPECT_EQ(hostCalls("rateUs"), 1);
  EXPECT_EQ(hostCalls("shareApp"), 1);
  EXPECT_EQ(count("log", "More_games"), 1);
  EXPECT_EQ(hostCalls("moreGames"), 1);
  EXPECT_EQ(effects("tap_sound.mp3"), 5);  // share plays it twice
}

}  // namespace
