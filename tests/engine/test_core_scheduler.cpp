// Timers and the tick: due ticks on the 1/60 clock, identity and re-scheduling, pausing,
// ordering, the restart gap and the queue onto the frame loop.
#include <string>
#include <thread>
#include <vector>

#include "engine/scheduler.h"
#include "test_core_fixture.h"

namespace eng::testing {
namespace {

// Runs timers and posted closures through whole ticks and compares the frame numbers on which they
// ran. record() schedules a keyed timer whose callback appends its name and the current frame to
// runs_, and framesOf() filters that log by name, so an expectation like {6, 12, 18} pins both how
// often and when a timer ran. Time advances when a test calls ticks() or, for one step of another
// length, manager().tick(). The last tests mix manager().post() with timers to pin the order
// inside a single tick.
class SchedulerTest : public CoreTest {
 protected:
  // Schedules a keyed timer on `n` that records the frame of every run under `name`.
  void record(Node* n, const std::string& name, double interval, bool once) {
    // The callback holds its own copy of name, because it runs long after record() has returned.
    n->scheduleKeyed(
        name,
        [this, name](float) {
          runs_.push_back({name, frame()});
        },
        float(interval), once);
  }
  // Keeps the order of the runs and returns an empty list for a timer that never ran.
  std::vector<uint64_t> framesOf(const std::string& name) const {
    std::vector<uint64_t> out;
    for (const auto& [n, f] : runs_)
      if (n == name) out.push_back(f);
    return out;
  }
  // One log for all names, so the ordering tests can compare entries of different timers directly.
  std::vector<std::pair<std::string, uint64_t>> runs_;
};

TEST_F(SchedulerTest, OneShotFiresOnTheExpectedTick) {
  // A float sum of 1/60 would land a tick late on the first two.
  const struct {
    double delay;
    // The delay times 60, for example 0.8 * 60 = 48. A delay of 0 still waits for the next tick,
    // hence 1 and not 0.
    uint64_t tick;
  } cases[] = {{1.0, 60}, {0.8, 48}, {0.1, 6}, {0.5, 30}, {0.0, 1}, {3.0, 180}};
  for (const auto& c : cases) {
    // Each case needs a fresh frame count, since the expected ticks are absolute. runs_ belongs to
    // this class and is cleared separately.
    SetUp();
    runs_.clear();
    record(addNode(), "t", c.delay, true);
    // Goes 20 ticks past the longest delay, so a one-shot that fired twice would have room to show
    // it.
    ticks(200);
    EXPECT_EQ(framesOf("t"), std::vector<uint64_t>{c.tick}) << "delay " << c.delay;
    TearDown();
  }
}

TEST_F(SchedulerTest, PendingOneShotKeepsItsFirstDueTime) {
  Node* n = addNode();
  record(n, "t", 0.1, true);
  ticks(3);
  // Restarting the delay here would move the run to tick 3 + 6 = 9.
  record(n, "t", 0.1, true);  // re-scheduled at 0.05 s
  ticks(20);
  EXPECT_EQ(framesOf("t"), std::vector<uint64_t>{6});
}

TEST_F(SchedulerTest, OneShotThatRanIsScheduledAfresh) {
  Node* n = addNode();
  record(n, "t", 0.1, true);
  ticks(30);  // ran at tick 6
  record(n, "t", 0.1, true);
  ticks(30);
  // The second delay counts from the call at frame 30, so it ends at 30 + 6 = 36.
  EXPECT_EQ(framesOf("t"), (std::vector<uint64_t>{6, 36}));
}

TEST_F(SchedulerTest, EveryFrameScheduledTwiceRunsOncePerTick) {
  Node* n = addNode();
  record(n, "poll", 0, false);
  ticks(2);
  // A second entry under the same key would log frames 3, 4 and 5 twice.
  record(n, "poll", 0, false);
  ticks(3);
  EXPECT_EQ(framesOf("poll"), (std::vector<uint64_t>{1, 2, 3, 4, 5}));
}

TEST_F(SchedulerTest, IntervalRescheduledMidwayKeepsItsPhase) {
  Node* n = addNode();
  record(n, "drops", 0.1, false);
  ticks(9);
  // Restarting the interval at frame 9 would give 15 as the next run instead of 12.
  record(n, "drops", 0.1, false);
  ticks(10);
  EXPECT_EQ(framesOf("drops"), (std::vector<uint64_t>{6, 12, 18}));
}

TEST_F(SchedulerTest, LongTickRunsAnIntervalOnceWithoutCatchUp) {
  Node* n = addNode();
  record(n, "drops", 0.1, false);
  // This single step covers five intervals but gives one run, at frame 1. The next follows 0.1 s
  // later, six ticks on, at frame 7.
  manager().tick(0.5);
  ticks(6);
  EXPECT_EQ(framesOf("drops"), (std::vector<uint64_t>{1, 7}));
}

// Member-function timers, identified by (node, selector).
class Poller : public Node {
 public:
  static Poller* create() { return createZeroFilled<Poller>(); }
  void poll(float) {
    ++polls;
    // Removes the timer that is running at this moment. The one scheduled next first runs on the
    // following tick, so follow logs 2 and 3 but not 1.
    unschedule(&Poller::poll);
    schedule(&Poller::follow);
  }
  void follow(float) { followFrames.push_back(SceneManager::get().frame()); }
  void once(float) { ++onces; }
  int polls = 0, onces = 0;
  std::vector<uint64_t> followFrames;
};

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndScheduleAnother) {
  Poller* p = Poller::create();
  layer_->addChild(p);
  p->schedule(&Poller::poll);
  ticks(3);
  EXPECT_EQ(p->polls, 1);
  EXPECT_FALSE(p->isScheduled(&Poller::poll));
  EXPECT_EQ(p->followFrames, (std::vector<uint64_t>{2, 3}));
}

TEST_F(SchedulerTest, SelectorsAreTheIdentity) {
  Poller* p = Poller::create();
  layer_->addChild(p);
  p->scheduleOnce(&Poller::once, 0.1f);
  // Both delays, 3 and 6 ticks, end within the ten ticks below, so two separate timers would make
  // onces 2.
  p->scheduleOnce(&Poller::once, 0.05f);
  p->schedule(&Poller::follow);
  ticks(10);
  EXPECT_EQ(p->onces, 1);
  EXPECT_EQ(p->followFrames.size(), 10u);
  EXPECT_FALSE(p->isScheduled(&Poller::once));
}

TEST_F(SchedulerTest, TimersWaitUntilTheirNodeEnters) {
  Node* n = Node::create();
  // Without a parent the node would be freed at the end of the first tick. The extra reference is
  // given back once the layer holds it.
  n->retain();
  record(n, "t", 0.5, true);
  record(n, "poll", 0, false);
  ticks(60);
  EXPECT_TRUE(runs_.empty());
  layer_->addChild(n);
  n->release();
  ticks(30);
  // The 60 ticks spent outside the tree don't count: the delay starts on entry, 60 + 30 = 90.
  EXPECT_EQ(framesOf("t"), std::vector<uint64_t>{90});
  EXPECT_EQ(framesOf("poll").size(), 30u);
}

TEST_F(SchedulerTest, ReplacedSceneDropsItsPendingTimers) {
  record(addNode(), "t", 1.0, true);
  ticks(10);
  manager().replaceScene(Scene::create());
  ticks(100);
  EXPECT_TRUE(runs_.empty());
}

TEST_F(SchedulerTest, DueTimersRunInDueOrderTiesInSchedulingOrder) {
  // a enters the tree before b, so b running first below can't come from tree order.
  Node* a = addNode();
  Node* b = addNode();
  record(b, "b", 0.5, true);
  ticks(6);
  record(a, "a", 0.4, true);  // due at the same time as b, scheduled later
  ticks(24);
  ASSERT_EQ(runs_.size(), 2u);
  EXPECT_EQ(runs_[0].first, "b");
  EXPECT_EQ(runs_[1].first, "a");

  // Within one long tick the earlier due time goes first, whatever the scheduling order.
  runs_.clear();
  record(a, "late", 0.3, true);
  record(b, "early", 0.2, true);
  manager().tick(0.5);
  ASSERT_EQ(runs_.size(), 2u);
  EXPECT_EQ(runs_[0].first, "early");
  EXPECT_EQ(runs_[1].first, "late");
}

TEST_F(SchedulerTest, RestartAfterAStopStartsWithAZeroStep) {
  Node* n = addNode();
  record(n, "t", 0.5, true);
  ticks(10);
  manager().stopAnimation();
  // Ten seconds in all, far beyond the 0.5 s delay, so any time let through would fire the timer.
  ticks(5, 2.0);  // stopped: nothing ticks
  EXPECT_EQ(frame(), 10u);
  manager().startAnimation();
  manager().tick(10.0);  // the background gap
  EXPECT_TRUE(runs_.empty());
  ticks(19);
  EXPECT_TRUE(runs_.empty());
  ticks(1);
  // The restart tick counts as frame 11 but adds no time. The timer needs 30 ticks of time, 10
  // before the stop and 20 after the restart, which ends at frame 31.
  EXPECT_EQ(framesOf("t"), std::vector<uint64_t>{31});
}

TEST_F(SchedulerTest, PostedClosuresRunOnceAtTheNextTickInOrder) {
  std::vector<std::string> got;
  std::thread other([&] {
    manager().post([&] { got.push_back("first " + std::to_string(frame())); });
    manager().post([&] { got.push_back("second " + std::to_string(frame())); });
  });
  // Joining first means got is not touched by two threads, and shows that posting alone runs
  // nothing.
  other.join();
  EXPECT_TRUE(got.empty());
  ticks(3);
  EXPECT_EQ(got, (std::vector<std::string>{"first 1", "second 1"}));
}

TEST_F(SchedulerTest, ClosurePostedWhileTheQueueDrainsWaitsATick) {
  std::vector<uint64_t> got;
  manager().post([&] {
    got.push_back(frame());
    // Runs on tick 2, so a closure that posts another can't prolong the current drain.
    manager().post([&] { got.push_back(frame()); });
  });
  ticks(3);
  EXPECT_EQ(got, (std::vector<uint64_t>{1, 2}));
}

TEST_F(SchedulerTest, PostedWorkRunsBeforeThatTicksTimers) {
  Node* n = addNode();
  bool key = false;
  std::vector<bool> seen;
  n->scheduleKeyed(
      "lock_open", [&](float) { seen.push_back(key); }, 0, false);
  manager().post([&] { key = true; });
  ticks(1);
  EXPECT_EQ(seen, std::vector<bool>{true});
}

TEST_F(SchedulerTest, UnscheduleAllDuringTheStepStopsLaterDueTimers) {
  Node* a = addNode();
  Node* b = addNode();
  // Scheduled before the victim and due on the same tick, so it runs first and must stop a timer
  // that is already due in this step.
  a->scheduleKeyed(
      "killer", [b](float) { b->unscheduleAll(); }, 0, false);
  record(b, "victim", 0, false);
  ticks(2);
  EXPECT_TRUE(runs_.empty());
  EXPECT_TRUE(manager().scheduler().timersOf(b).empty());
}

}  // namespace
}  // namespace eng::testing
