// Work posted to the frame loop: a host that posts on and on while no frame runs cannot grow the
// queue past its bound, and a quit ends the loop within the frame whatever is still queued.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "test_core_fixture.h"

namespace eng::testing {
namespace {

using PostedWorkTest = CoreTest;

constexpr size_t kBound = SceneManager::kPostedWorkLimit;

TEST_F(PostedWorkTest, PostsPastTheBoundAreDroppedWithOneLogLinePerBurst) {
  size_t ran = 0;
  auto postFromThreads = [&](int threads, size_t each) {
    std::vector<std::thread> posters;
    posters.reserve(size_t(threads));
    for (int t = 0; t < threads; ++t)
      posters.emplace_back([&] {
        for (size_t i = 0; i < each; ++i) manager().post([&ran] { ++ran; });
      });
    for (std::thread& poster : posters) poster.join();
  };
  const std::vector<std::string> burst{
      "posted work: " + std::to_string(kBound) +
      " items wait for the frame loop; further posts are dropped until it runs them"};

  // No frame runs meanwhile, as in the background.
  postFromThreads(16, kBound / 4);
  EXPECT_EQ(Trace::get().lines("log"), burst) << "one line for the whole burst";
  ticks(1);
  EXPECT_EQ(ran, kBound) << "the queue kept the first ones only";

  // The tick drained the queue, which ended the burst: the next one is told again.
  postFromThreads(4, kBound / 2);
  ticks(1);
  EXPECT_EQ(ran, 2 * kBound);
  EXPECT_EQ(Trace::get().lines("log").size(), 2u);

  // Below the bound every post runs, unremarked.
  postFromThreads(1, kBound - 1);
  ticks(1);
  EXPECT_EQ(ran, 3 * kBound - 1);
  EXPECT_EQ(Trace::get().lines("log").size(), 2u);
}

// A quit from the host's thread (the exit dialog), or posted as work itself: the rest of the
// queue is dropped and the tick, the last frame, goes on to its end.
class PostedWorkQuit : public CoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PostedWorkQuit, EndsTheLoopWithinAFrameWhateverIsPending) {
  const bool postedQuit = GetParam();
  size_t ran = 0;
  manager().post([&ran] { ++ran; });
  if (postedQuit) {
    manager().post([] { manager().end(); });
  } else {
    std::thread([] { manager().end(); }).join();
  }
  for (size_t i = 2; i < kBound; ++i) manager().post([&ran] { ++ran; });
  bool timerRan = false;
  addNode()->scheduleKeyed(
      "t", [&](float) { timerRan = true; }, 0, false);

  ticks(1);
  EXPECT_TRUE(manager().isEnded());
  EXPECT_EQ(ran, postedQuit ? 1u : 0u);
  EXPECT_TRUE(timerRan) << "the frame itself runs to its end";
  ticks(1);
  EXPECT_EQ(ran, postedQuit ? 1u : 0u) << "nothing left over runs later";
}

INSTANTIATE_TEST_SUITE_P(Quit, PostedWorkQuit, ::testing::Values(false, true),
                         [](const auto& info) {
                           return info.param ? "Posted" : "FromAHostThread";
                         });

}  // namespace
}  // namespace eng::testing
