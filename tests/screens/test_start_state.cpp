// Every screen, panel and pop-up starts from its fields' own initialisers: built into memory
// filled with 0xAB and default-initialised, so that no byte of the factory's zero fill reaches
// it, it plays a short session exactly as the one built by its factory does, trace for trace.
#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "makeover/dressup_screen_playarea.h"
#include "makeover/makeup_screen_playarea.h"
#include "screens/activity_chooser.h"
#include "screens/language_popup.h"
#include "screens/settings_panel.h"
#include "screens/title_screen.h"
#include "spa_back/backspa_playarea.h"
#include "spa_face/spa_screen_playarea.h"
#include "spa_hand_leg/hand_spa_playarea.h"
#include "spa_hand_leg/leg_spa_playarea.h"
#include "support/platform_test.h"

namespace {

const bool kPlatform = registerHeadlessPlatform("start_state_test");

// The factory's steps with a pattern in place of the zero fill, and no value-initialisation
// (which would zero the fields itself): a field without an initialiser keeps the pattern.
template <class S>
S* pattern_filled() {
  void* mem = ::operator new(sizeof(S));
  std::memset(mem, 0xAB, sizeof(S));
  S* s = new (mem) S;
  return eng::detail::handOver(s, s->init());
}

template <class S>
class StartState : public PlatformTest {
 protected:
  // The screen alone in a scene, a second for the timers of its build, two drags across it
  // and a tap, then the whole trace.
  std::vector<std::string> session(S* screen) {
    eng::Scene* scene = eng::Scene::create();
    if (screen) scene->addChild(screen, 0);
    sm().runWithScene(scene);
    wait(1.1);
    drag({60, 330}, {700, 330}, 12);
    drag({700, 600}, {60, 600}, 12);
    tap({384, 512});
    wait(1.1);
    std::vector<std::string> out;
    for (const eng::TraceEntry& e : eng::Trace::get().entries())
      out.push_back(e.channel + " " + renumbered(e.text));
    return out;
  }

  // Sound effect ids count on across the process: each session's are numbered from 1 in the
  // order they appear.
  std::string renumbered(const std::string& text) {
    for (const char* before : {"id ", "effect stop "}) {
      const size_t at = text.find(before);
      if (at == std::string::npos) continue;
      const size_t from = at + std::strlen(before);
      const size_t to = text.find_first_not_of("0123456789", from);
      const std::string id = text.substr(from, to - from);
      if (id.empty()) continue;
      const auto [it, added] = ids_.try_emplace(id, ids_.size() + 1);
      return text.substr(0, from) + std::to_string(it->second) +
             (to == std::string::npos ? "" : text.substr(to));
    }
    return text;
  }
  std::map<std::string, size_t> ids_;
};

using Screens =
    testing::Types<HelloWorld, LanguageSelection, level_screen, Setting_Playarea,
                   Velmo_setting_panel, Hand_Spa_Playarea, Leg_Spa_Playarea, spa_screen_playarea,
                   backspa_playarea, makeup_screen_playarea, dressup_screen_playarea>;
TYPED_TEST_SUITE(StartState, Screens);

TYPED_TEST(StartState, PatternFilledMemoryPlaysAsTheFactorysZeroFilledOne) {
  const std::vector<std::string> expected = this->session(TypeParam::create());
  ASSERT_FALSE(expected.empty());
  this->TearDown();
  this->SetUp();
  this->ids_.clear();
  const std::vector<std::string> got = this->session(pattern_filled<TypeParam>());
  // The first line that differs says which field was left to the pattern.
  const auto [e, g] = std::mismatch(expected.begin(), expected.end(), got.begin(), got.end());
  EXPECT_TRUE(e == expected.end() && g == got.end())
      << "line " << (e - expected.begin()) << ": expected \"" << (e == expected.end() ? "" : *e)
      << "\", got \"" << (g == got.end() ? "" : *g) << "\"";
}

}  // namespace
