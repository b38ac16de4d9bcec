#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>

namespace eng {

struct Scheduler::Timer {
  Node* node = nullptr;
  Selector sel = nullptr;
  std::string key;  // keyed timers only
  std::function<void(float)> fn;
  double interval = 0;
  double elapsed = 0;
  bool once = false;
  bool removed = false;
  uint64_t seq = 0;
  // Set while collecting due timers: how long ago, within this step, the timer became due.
  double overshoot = 0;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
  clear();
}

Scheduler::Timer* Scheduler::find(const Node* node, Selector sel, const std::string* key) const {
  auto it = byNode_.find(node);
  if (it == byNode_.end()) return nullptr;
  for (Timer* t : it->second) {
    if (t->removed) continue;
    if (key ? (t->fn && t->key == *key) : (!t->fn && t->sel == sel)) return t;
  }
  return nullptr;
}

bool Scheduler::reschedule(Timer* existing, double interval) {
  if (!existing) return false;
  if (!existing->once) existing->interval = interval;
  return true;
}

Scheduler::Timer* Scheduler::add(Node* node, double interval, bool once) {
  auto* t = new Timer();
  t->node = node;
  t->interval = interval;
  t->once = once;
  t->seq = nextSeq_++;
  timers_.push_back(t);
  byNode_[t->node].push_back(t);
  return t;
}

void Scheduler::schedule(Node* node, Selector sel, double intervalOrDelay, bool once) {
  if (!node || !sel) return;
  const double interval = std::max(0.0, intervalOrDelay);
  if (reschedule(find(node, sel, nullptr), interval)) return;
  Timer* t = add(node, interval, once);
  t->sel = sel;
}

void Scheduler::scheduleKeyed(Node* node, const std::string& key, std::function<void(float)> fn,
                              double intervalOrDelay, bool once) {
  if (!node || !fn) return;
  const double interval = std::max(0.0, intervalOrDelay);
  if (reschedule(find(node, nullptr, &key), interval)) return;
  Timer* t = add(node, interval, once);
  t->key = key;
  t->fn = std::move(fn);
}

void Scheduler::remove(Timer* t) {
  t->removed = true;
  dirty_ = true;
}

// Removed timers are only marked; the next step's end frees them, so removal is safe at any time.
void Scheduler::unschedule(Node* node, Selector sel) {
  if (Timer* t = find(node, sel, nullptr)) remove(t);
}

void Scheduler::unscheduleKeyed(Node* node, const std::string& key) {
  if (Timer* t = find(node, nullptr, &key)) remove(t);
}

void Scheduler::unscheduleAll(Node* node) {
  auto it = byNode_.find(node);
  if (it == byNode_.end()) return;
  for (Timer* t : it->second) remove(t);
  byNode_.erase(it);
}

bool Scheduler::isScheduled(const Node* node, Selector sel) const {
  return find(node, sel, nullptr) != nullptr;
}

std::vector<Scheduler::TimerInfo> Scheduler::timersOf(const Node* node) const {
  std::vector<TimerInfo> out;
  auto it = byNode_.find(node);
  if (it == byNode_.end()) return out;
  for (const Timer* t : it->second)
    if (!t->removed) out.push_back({t->key, t->once, t->interval, t->elapsed});
  return out;
}

void Scheduler::update(double dt) {
  // Count time for the timers that exist now; those added by callbacks start next step.
  due_.clear();
  const size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    Timer* t = timers_[i];
    if (t->removed || !t->node->isRunning()) continue;
    t->elapsed += dt;
    if (t->elapsed >= t->interval - kTimeTolerance) {
      t->overshoot = t->elapsed - t->interval;
      due_.push_back(t);
    }
  }
  if (due_.size() > 1) {
    // Earlier due first; equal due times (to the microsecond) keep the scheduling order.
    std::stable_sort(due_.begin(), due_.end(), [](const Timer* a, const Timer* b) {
      return std::llround(a->overshoot * 1e6) > std::llround(b->overshoot * 1e6);
    });
  }
  for (Timer* t : due_) {
    if (t->removed) continue;  // unscheduled by an earlier callback of this step
    if (t->once) {
      // Gone before the call, so the callback can schedule it afresh.
      remove(t);
    } else if (t->interval <= 0) {
      t->elapsed = 0;
    } else {
      // At most one run per step: no catch-up burst after a long step.
      t->elapsed -= t->interval;
      if (t->elapsed >= t->interval - kTimeTolerance)
        t->elapsed = std::fmod(t->elapsed, t->interval);
      if (t->elapsed >= t->interval - kTimeTolerance) t->elapsed = 0;
    }
    // A timer unscheduled by its own callback stays allocated until the step ends.
    if (t->fn) {
      t->fn(float(dt));
    } else {
      (t->node->*(t->sel))(float(dt));
    }
  }
  due_.clear();
  if (dirty_) compact();
}

void Scheduler::compact() {
  if (!dirty_) return;
  for (auto it = byNode_.begin(); it != byNode_.end();) {
    std::erase_if(it->second, [](const Timer* t) { return t->removed; });
    it = it->second.empty() ? byNode_.erase(it) : std::next(it);
  }
  std::erase_if(timers_, [](Timer* t) {
    if (!t->removed) return false;
    delete t;
    return true;
  });
  dirty_ = false;
}

void Scheduler::clear() {
  for (Timer* t : timers_) delete t;
  timers_.clear();
  byNode_.clear();
  due_.clear();
  dirty_ = false;
}

}  // namespace eng
