// The stand-in host answers on one thread of its own: a long session of back-key confirmations
// and rewarded videos leaves no finished threads behind. A finished thread that nobody joined
// keeps its stack mapped, so the process's address space tells.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/game_state.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "eventually.h"
#include "stand_in_host.h"

namespace {

// Mapped address space of this process, in kB.
long mappedKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
  }
  return -1;
}

TEST(StandInHostThreads, ManyAnswersHoldOneThread) {
  eng::setLogQuiet(true);
  eng::SceneManager::get().reset();
  long mappedAfterFirst = 0;
  {
    StandInHost host(1.0f, StandInHost::Timings{0.0, 0.0});
    for (int i = 0; i < 40; ++i) {
      Is_keyBackClicked = false;
      host.callStaticVoid("any", "keybackNativeAdDialog");
      ASSERT_TRUE(eventually([] { return Is_keyBackClicked.load(); })) << "answer " << i;
      host.callStaticVoid("any", "callRewardedVideo");
      if (i == 0) mappedAfterFirst = mappedKb();
    }
    // 80 answers with one stack each would map hundreds of megabytes.
    EXPECT_LT(mappedKb() - mappedAfterFirst, 64 * 1024);
  }
  eng::SceneManager::get().reset();
}

TEST(StandInHostThreads, AnswersComeInOrderOfTheirTime) {
  eng::setLogQuiet(true);
  eng::SceneManager::get().reset();
  Is_keyBackClicked = false;
  StandInHost host(1.0f, StandInHost::Timings{0.05, 3600.0});
  // A reward due in an hour must not hold back a confirmation due in 50 ms.
  host.callStaticVoid("any", "callRewardedVideo");
  host.callStaticVoid("any", "keybackNativeAdDialog");
  EXPECT_TRUE(eventually([] { return Is_keyBackClicked.load(); }));
  eng::SceneManager::get().reset();
}

}  // namespace
