// Per-node timers: every frame, at an interval, or once after a delay. Time accumulates in
// double and a timer is due once its elapsed time reaches the interval within 1e-4 s, so sums of
// 1/60 land on the expected tick.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/node.h"

namespace eng {

class Scheduler {
 public:
  // What a test can read about one timer of a node.
  struct TimerInfo {
    std::string key;  // empty for member-function timers
    bool once = false;
    double interval = 0;  // the delay of a one-shot
    double elapsed = 0;   // time counted so far towards the next run
  };

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Identity is (node, selector) or (node, key). Scheduling an existing timer only updates the
  // interval of a repeating one; a pending one-shot keeps its first due time.
  void schedule(Node* node, Selector sel, double intervalOrDelay, bool once);
  void scheduleKeyed(Node* node, const std::string& key, std::function<void(float)> fn,
                     double intervalOrDelay, bool once);
  void unschedule(Node* node, Selector sel);
  void unscheduleKeyed(Node* node, const std::string& key);
  void unscheduleAll(Node* node);
  bool isScheduled(const Node* node, Selector sel) const;
  std::vector<TimerInfo> timersOf(const Node* node) const;

  // The timer step of a tick. Only timers of running nodes count time; due timers run in
  // due-time order, ties in scheduling order; timers added meanwhile wait for the next step.
  void update(double dt);
  // Drops every timer (scene manager reset).
  void clear();

 private:
  struct Timer;
  Timer* find(const Node* node, Selector sel, const std::string* key) const;
  // Scheduling what exists: a repeating timer takes the new interval, a pending one-shot keeps
  // its due time. False when there is no such timer.
  static bool reschedule(Timer* existing, double interval);
  // A new timer, last in scheduling order.
  Timer* add(Node* node, double interval, bool once);
  void remove(Timer* t);
  void compact();

  std::vector<Timer*> timers_;  // scheduling order
  std::unordered_map<const Node*, std::vector<Timer*>> byNode_;
  std::vector<Timer*> due_;  // reused every step
  uint64_t nextSeq_ = 0;
  bool dirty_ = false;
};

}  // namespace eng
