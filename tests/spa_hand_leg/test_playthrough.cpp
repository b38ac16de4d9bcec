// The two playthrough scripts: from the activity chooser through all twelve steps, checked on
// the trace and on what their screenshots show. The screenshots stay in the build tree for a look.
#include "screens/activity_chooser.h"
#include "spa_fixture.h"
#include "support/harness_script.h"
#include "support/pixels.h"
#include "support/shots.h"

namespace {

// Places of the limb's layout where the first cream step is read, in design units.
struct CreamPlaces {
  const char* partial;     // shot taken while the first cream is partly rubbed on
  eng::Vec2 rubbed;        // on the limb, under the finger's rows so far
  eng::Vec2 unrubbed;      // on the limb, not reached yet
  eng::Vec2 rubbed_floor;  // the background beside the limb that those rows crossed
  eng::Rect limb;          // where the creams lie
};

struct Playthrough {
  const char* script;
  const char* screen;
  const char* shot_prefix;
  bool (*all_dimmed)();
  CreamPlaces cream;
};

// Names the case in test listings.
void PrintTo(const Playthrough& play, std::ostream* out) {
  *out << play.script;
}

bool is_voice(const std::string& line) {
  for (const char* voice :
       {"Cool!.mp3", "Fantastic!.mp3", "I like it.mp3", "nice.mp3", "Perfect.mp3"}) {
    if (line.rfind(std::string("effect play ") + voice + " once", 0) == 0) return true;
  }
  return false;
}

// After the last step no step is open and no button takes a tap.
template <class S>
bool all_dimmed() {
  const auto* s =
      static_cast<const S*>(eng::SceneManager::get().getRunningScene()->getChildren().front());
  if (s->tool_state != 100) return false;
  for (int k = 1; k <= 9; ++k) {
    if (s->tools.tool_menu[k]->isEnabled() || s->tools.tool_item[k]->getOpacity() != 150)
      return false;
  }
  return true;
}

class Playthroughs : public SpaTest, public testing::WithParamInterface<Playthrough> {};

// Side of the squares sampled as mean colours, wide enough that no single pixel decides.
constexpr float kSample = 16;

// The first cream as a player sees it: rubbed on where the finger went, a burst at the
// completion, gone after the wash that follows, and the button of the next cream lit.
void expectFirstCreamAndWashSeen(const Playthrough& play, const std::string& shots) {
  const auto shot = [&](const std::string& name) {
    return Pixels::load(shots + "/" + play.shot_prefix + name);
  };
  const Pixels bare = shot("_04_razor.png"), cream = shot("_05_cream1.png"),
               burst = shot("_05b_burst.png"), washed = shot("_06_wash1.png");
  const Pixels partial = Pixels::load(shots + "/" + play.cream.partial);
  for (const Pixels* p : {&bare, &cream, &burst, &washed, &partial}) ASSERT_FALSE(p->empty());
  const CreamPlaces& at = play.cream;

  // The cream and the bare limb differ at both places, so the checks after can tell them apart.
  EXPECT_GT(differs(cream, at.rubbed, bare, at.rubbed, kSample), 30);
  EXPECT_GT(differs(cream, at.unrubbed, bare, at.unrubbed, kSample), 30);
  // Under the finger's rows the cream shows; further on the cover still shows the bare limb.
  EXPECT_LT(differs(partial, at.rubbed, cream, at.rubbed, kSample), 8);
  EXPECT_LT(differs(partial, at.unrubbed, bare, at.unrubbed, kSample), 8);
  // The brush only erases the cover: it leaves no paint on the background it crossed.
  EXPECT_LT(differs(partial, at.rubbed_floor, bare, at.rubbed_floor, kSample), 8);

  // The burst shows at the screen centre right after the completion and is gone later.
  EXPECT_GT(burst.changedShare(cream, square({384, 512}, 160), 24), 0.02);

  // The wash takes the cream off: the limb looks as it did before the cream.
  EXPECT_GT(cream.changedShare(bare, at.limb, 24), 0.5);
  EXPECT_LT(washed.changedShare(bare, at.limb, 24), 0.02);

  // After that wash button 7 is live and button 9 dimmed: the dimmed one stands out less from
  // the panel behind both, and button 7 stood out less while it was dimmed itself.
  const MeanColour panel = washed.mean(square({700, 212}, 12));
  const auto standsOut = [&](const Pixels& p, eng::Vec2 button) {
    return p.mean(square(button, 50)).differs(panel);
  };
  const eng::Vec2 button7{715.5f, 527.0f}, button9{715.5f, 270.4f};
  EXPECT_GT(standsOut(washed, button7), standsOut(washed, button9) + 20);
  EXPECT_GT(standsOut(washed, button7), standsOut(cream, button7) + 20);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Playthroughs,
                         testing::Values(Playthrough{"hand_spa.txt",
                                                     "Hand_Spa_Playarea",
                                                     "hand",
                                                     &all_dimmed<Hand_Spa_Playarea>,
                                                     {"hand_05_two_rows.png",
                                                      {200, 255},
                                                      {200, 370},
                                                      {200, 170},
                                                      {20, 240, 420, 150}}},
                                         Playthrough{"leg_spa.txt",
                                                     "Leg_Spa_Playarea",
                                                     "leg",
                                                     &all_dimmed<Leg_Spa_Playarea>,
                                                     {"leg_05a_cream1_rubbing.png",
                                                      {300, 250},
                                                      {300, 480},
                                                      {150, 80},
                                                      {50, 120, 510, 250}}}),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                           return std::string(info.param.shot_prefix);
                         });

TEST_P(Playthroughs, FinishEveryStep) {
  const Playthrough& play = GetParam();
  sm().runWithScene(level_screen::createScene());
  step();
  const std::string shots = shotDir() + "/" + play.screen;
  const eng::ScriptResult result = runHarnessScript(play.script, deviceHooks(host_), shots);
  ASSERT_EQ(result.exitCode, 0) << result.error;
  ASSERT_EQ(count("scene", std::string("switch ") + play.screen), 1);

  // Each completion: glitter with a praise voice right after it, and a burst.
  const std::vector<eng::TraceEntry> entries = eng::Trace::get().entries();
  std::vector<uint64_t> glitter, taps;
  int bursts = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const eng::TraceEntry& e = entries[i];
    if (e.channel == "particle" && e.text == "create like.plist") ++bursts;
    if (e.channel != "audio") continue;
    if (e.text.rfind("effect play Tap.mp3 once", 0) == 0) taps.push_back(e.frame);
    if (e.text.rfind("effect play spa_glitter.mp3 once", 0) != 0) continue;
    glitter.push_back(e.frame);
    ASSERT_LT(i + 1, entries.size());
    EXPECT_TRUE(entries[i + 1].channel == "audio" && is_voice(entries[i + 1].text))
        << entries[i + 1].text;
  }
  EXPECT_EQ(glitter.size(), 12u);
  EXPECT_EQ(bursts, 12);
  // The button after each of the first eleven completions was live when the script tapped it.
  ASSERT_EQ(taps.size(), 11u);
  for (size_t k = 0; k < taps.size(); ++k) EXPECT_LT(glitter[k], taps[k]) << k;
  EXPECT_TRUE(play.all_dimmed());
  expectFirstCreamAndWashSeen(play, shots);
}

}  // namespace
