// The monkey: random sessions from each of the chooser's signs, in one process on the headless
// platform, in rounds of one session per sign. The game must survive them (a crash or a
// sanitizer report ends the program), reach every scene, find its way home afterwards, and not
// run away with memory: the first round fills the image cache with every screen's art, so the
// later rounds may swing around the room the first one ended with but must not grow it by half.
// That memory stays flat is shown by a benchmark, not here.
//
// MONKEY_SEED (default 1) seeds the first session, the next ones count on from it;
// MONKEY_EVENTS (default 60) is the length of each session; MONKEY_ROUNDS (default 2);
// MONKEY_SIGN (1..6) plays one sign only.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/native_entry_points.h"
#include "engine/image_cache.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "screens/activity_chooser.h"
#include "session.h"
#include "support/harness_script.h"
#include "support/harness_test.h"

namespace {

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Resident memory of this process, in kB.
long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// The end of the trace, for a failure message.
std::string lastSteps(size_t n) {
  const std::vector<eng::TraceEntry>& all = eng::Trace::get().entries();
  std::string out;
  for (size_t i = all.size() > n ? all.size() - n : 0; i < all.size(); ++i) {
    out += std::to_string(all[i].frame) + " " + all[i].channel + " " + all[i].text + "\n";
  }
  return out;
}

const char* const kActivities[7] = {nullptr,
                                    "backspa_playarea",
                                    "Leg_Spa_Playarea",
                                    "Hand_Spa_Playarea",
                                    "spa_screen_playarea",
                                    "makeup_screen_playarea",
                                    "dressup_screen_playarea"};

using Monkey = HarnessTest;

TEST_F(Monkey, RandomSessionsFromEverySignLeaveTheGameWhole) {
  ASSERT_EQ(startGame(&level_screen::createScene), "");
  eng::ScriptHostHooks hooks = deviceHooks(host_);
  hooks.reward = [] { std::thread(callCppMethod).join(); };

  const auto seed = static_cast<uint32_t>(envNumber("MONKEY_SEED", 1));
  const int events = static_cast<int>(envNumber("MONKEY_EVENTS", 60));
  const int rounds = static_cast<int>(envNumber("MONKEY_ROUNDS", 2));
  const int only = static_cast<int>(envNumber("MONKEY_SIGN", 0));
  std::filesystem::create_directories(SHOT_DIR);
  std::set<std::string> reached;
  long afterFirst = 0;
  int sessions = 0;
  for (int round = 0; round < rounds; ++round) {
    for (int sign = 1; sign <= 6; ++sign) {
      if (only && sign != only) continue;
      const uint32_t s = seed + static_cast<uint32_t>(round * 6 + sign - 1);
      const std::string replay = "MONKEY_SEED=" + std::to_string(s - uint32_t(sign - 1)) +
                                 " MONKEY_EVENTS=" + std::to_string(events) +
                                 " MONKEY_ROUNDS=1 MONKEY_SIGN=" + std::to_string(sign);
      SCOPED_TRACE("session seed " + std::to_string(s) + "; replay with " + replay);
      const std::string script = monkey::session(s, sign, events);
      std::ofstream(std::string(SHOT_DIR) + "/session_" + std::to_string(s) + ".txt") << script;

      eng::Random::get().seed(s);
      eng::Trace::get().clear();
      sm().replaceScene(level_screen::createScene());
      const eng::ScriptResult result =
          eng::runScript(script, eng::Platform::get(), hooks, SHOT_DIR);
      ASSERT_EQ(result.exitCode, 0) << result.error;

      const std::vector<std::string> switches = linesWithPrefix("scene", {"switch "});
      for (const std::string& line : switches) reached.insert(line.substr(7));
      EXPECT_NE(
          std::find(switches.begin(), switches.end(), std::string("switch ") + kActivities[sign]),
          switches.end())
          << "the sign opened its activity";
      ASSERT_FALSE(switches.empty());
      EXPECT_EQ(switches.back(), "switch HelloWorld")
          << "the way home ends on the title; the session's last steps:\n"
          << lastSteps(40);

      eng::Trace::get().clear();
      ++sessions;
    }
    // Images of items worn once are cached for good; later rounds wear others. What the cache
    // alone holds is let go, as the platform does when the system runs low on memory.
    eng::ImageCache::get().releaseUnused();
    if (round == 0) afterFirst = residentKb();
    std::printf("monkey: round %d, resident %ld kB\n", round + 1, residentKb());
  }
  std::printf(
      "monkey: %d sessions of %d events, %llu frames; resident %ld kB after the first round, "
      "%ld kB at the end\n",
      sessions, events, static_cast<unsigned long long>(sm().frame()), afterFirst, residentKb());
  if (only || rounds < 2) return;
  for (const char* scene : {"level_screen", "HelloWorld", kActivities[1], kActivities[2],
                            kActivities[3], kActivities[4], kActivities[5], kActivities[6]}) {
    EXPECT_TRUE(reached.count(scene)) << scene << " never reached";
  }
  // Later rounds of the same kind must fit in about the room the first one ended with. The
  // driver's and the allocator's own pools swing by a fifth between rounds, so only growth by
  // half is caught here; the flat memory of each screen over ten minutes is shown by
  // bench/headless_memory.
  const long end = residentKb();
  EXPECT_LT(end, afterFirst * 3 / 2)
      << "resident " << afterFirst << " kB after the first round, " << end << " kB at the end";
}

}  // namespace
