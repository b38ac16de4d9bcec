// The two playthrough scripts: from the activity chooser through all twelve steps, checked on
// the trace. Their screenshots stay in the build tree for a look.
#include <filesystem>

#include "screens/activity_chooser.h"
#include "spa_fixture.h"
#include "support/harness_script.h"

namespace {

struct Playthrough {
  const char* script;
  const char* screen;
  const char* shot_prefix;
  bool (*all_dimmed)();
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

INSTANTIATE_TEST_SUITE_P(Scripts, Playthroughs,
                         testing::Values(Playthrough{"hand_spa.txt", "Hand_Spa_Playarea", "hand",
                                                     &all_dimmed<Hand_Spa_Playarea>},
                                         Playthrough{"leg_spa.txt", "Leg_Spa_Playarea", "leg",
                                                     &all_dimmed<Leg_Spa_Playarea>}),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                           return std::string(info.param.shot_prefix);
                         });

TEST_P(Playthroughs, FinishEveryStep) {
  const Playthrough& play = GetParam();
  sm().runWithScene(level_screen::createScene());
  step();
  const std::string shots = std::string(SHOT_DIR) + "/" + play.screen;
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
  EXPECT_TRUE(
      std::filesystem::exists(shots + "/" + play.shot_prefix + std::string("_12_wash4.png")));
}

}  // namespace
