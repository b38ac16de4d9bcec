// The back spa played from the chooser through every step by the harness script, the way a
// person would, checked on the trace and on what the screenshots show. The screenshots stay in
// the build tree.
#include <filesystem>
#include <string>
#include <vector>

#include "screens/activity_chooser.h"
#include "support/harness_test.h"
#include "support/pixels.h"
#include "support/shots.h"

namespace {

using BackSpaPlaythrough = HarnessTest;

// Side of the squares sampled as mean colours, wide enough that no single pixel decides.
constexpr float kSample = 10;

// What a player sees of the masks, the glow, the rub button, the tattoos and the burst.
void expectBackSeen() {
  const Pixels poured = shot("back_02_pour.png"), painting = shot("back_03_painting.png"),
               purple = shot("back_04_purple_mask.png"), washed = shot("back_06_washed.png"),
               glow = shot("back_08_glow.png"), brushing = shot("back_09_brush.png"),
               orange = shot("back_10_orange_mask.png"), tattoo3 = shot("back_16_tattoo_3.png"),
               tattoo5 = shot("back_17_tattoo_5.png");
  for (const Pixels* p :
       {&poured, &painting, &purple, &washed, &glow, &brushing, &orange, &tattoo3, &tattoo5}) {
    ASSERT_FALSE(p->empty());
  }
  // On the mask: a place the first rows painted over and one above them.
  const eng::Vec2 painted{450, 230}, unpainted{530, 520}, skin{620, 100};
  EXPECT_GT(differs(purple, painted, poured, painted, kSample), 30);
  EXPECT_GT(differs(purple, unpainted, poured, unpainted, kSample), 30);
  EXPECT_LT(differs(painting, painted, purple, painted, kSample), 8);
  EXPECT_LT(differs(painting, unpainted, poured, unpainted, kSample), 8);

  // The shower leaves bare skin where the purple mask lay.
  for (const eng::Vec2 p : {painted, unpainted}) {
    EXPECT_LT(differs(washed, p, washed, skin, kSample), 8) << p.x << "," << p.y;
  }
  // The rub brings up the glow; while the orange mask is painted on, the glow still shows
  // where the brush has not been yet, and the mask where it has.
  EXPECT_GT(differs(glow, unpainted, washed, unpainted, kSample), 15);
  EXPECT_LT(differs(brushing, unpainted, glow, unpainted, kSample), 8);
  EXPECT_GT(differs(orange, painted, glow, painted, kSample), 30);
  EXPECT_LT(differs(brushing, painted, orange, painted, kSample), 8);

  // After the rub its button is dimmed: it stands out less from the stand behind it.
  const eng::Vec2 rub_button{51, 770}, stand{100, 700};
  EXPECT_GT(differs(washed, rub_button, washed, stand, kSample),
            differs(glow, rub_button, glow, stand, kSample) + 10);

  // Each pick puts its own tattoo on the back, with a burst just above it that is gone a
  // second later.
  EXPECT_GT(tattoo5.changedShare(tattoo3, square({412, 424}, 80), 24), 0.05);
  EXPECT_GT(tattoo3.changedShare(tattoo5, {290, 510, 180, 70}, 24), 0.02);
}

TEST_F(BackSpaPlaythrough, FromTheChooserThroughEveryStepAndBack) {
  ASSERT_EQ(startGame(&level_screen::createScene), "");
  // Only this run's screenshots, so that the size check below sees none left from an older one.
  std::filesystem::remove_all(shotDir());
  const eng::ScriptResult result = runHarnessScript("back_spa.txt", deviceHooks(host_), shotDir());
  ASSERT_EQ(result.exitCode, 0) << result.error;

  EXPECT_EQ(linesWithPrefix("scene", {"run ", "switch "}),
            (std::vector<std::string>{"run level_screen", "switch backspa_playarea",
                                      "switch level_screen"}));
  // Each step's own mark in the trace, once per step.
  EXPECT_EQ(count("log", "Dummy_bubble_count=88"), 2);  // both paintings
  EXPECT_EQ(count("log", "water..drop..."), 2);         // both showers
  EXPECT_EQ(count("log", "opacity increase...."), 1);   // the rub
  EXPECT_EQ(effects("cool.mp3"), 2);
  // Two paintings, the ice, two tattoos.
  EXPECT_EQ(effects("spa_glitter.mp3"), 5);
  EXPECT_EQ(count("particle", "create like.plist"), 5);
  expectBackSeen();
  for (const char* shot :
       {"back_01_start.png", "back_02_pour.png", "back_03_painting.png", "back_04_purple_mask.png",
        "back_05_shower.png", "back_06_washed.png", "back_07_rub.png", "back_08_glow.png",
        "back_09_brush.png", "back_10_orange_mask.png", "back_11_orange_shower.png",
        "back_12_rings.png", "back_13_ice.png", "back_14_ice_done.png", "back_15_tattoo_panel.png",
        "back_16_tattoo_3.png", "back_17_tattoo_5.png", "back_18_chooser.png"}) {
    const std::filesystem::path file = std::filesystem::path(shotDir()) / shot;
    EXPECT_TRUE(std::filesystem::exists(file) && std::filesystem::file_size(file) > 0) << shot;
  }
}

}  // namespace
