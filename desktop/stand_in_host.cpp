#include "stand_in_host.h"

#include <chrono>

#include "app/native_entry_points.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/trace.h"

StandInHost::StandInHost(float scaleAnswer, Timings timings)
    : scaleAnswer_(scaleAnswer), timings_(timings) {}

StandInHost::~StandInHost() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (answers_.joinable()) answers_.join();
}

void StandInHost::answerLater(double seconds, std::function<void()> fn) {
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(seconds));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    due_.emplace(due, std::move(fn));
    // Started on the first answer: a host that is never asked runs no thread.
    if (!answers_.joinable()) answers_ = std::thread([this] { answerLoop(); });
  }
  changed_.notify_all();
}

void StandInHost::answerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (due_.empty()) {
      changed_.wait(lock);
      continue;
    }
    const auto next = due_.begin();
    if (Clock::now() < next->first) {
      // Woken early by a sooner answer or by the host going away: look again.
      changed_.wait_until(lock, next->first);
      continue;
    }
    std::function<void()> fn = std::move(next->second);
    due_.erase(next);
    // An answer may call back into the host (a reward posts to the loop); never under the lock.
    lock.unlock();
    fn();
    lock.lock();
  }
}

bool StandInHost::callStaticVoid(const std::string& /*classPath*/, const std::string& name) {
  eng::Trace::get().add("host", "call " + name + " ()V found");
  if (name == "keybackNativeAdDialog") {
    eng::logTagged("host", "back-key dialog: confirmed");
    answerLater(timings_.backConfirmSeconds, KeybackCalled);
  } else if (name == "callRewardedVideo") {
    eng::logTagged("host", "rewarded video: watched to the end");
    answerLater(timings_.rewardSeconds, callCppMethod);
  } else if (name == "extiDialog") {
    eng::logTagged("host", "exit dialog: leaving");
    eng::SceneManager::get().post([] { eng::SceneManager::get().end(); });
  } else {
    eng::logTagged("host", "%s: nothing to show on the desktop", name.c_str());
  }
  return true;
}

std::optional<float> StandInHost::callStaticFloat(const std::string& /*classPath*/,
                                                  const std::string& name) {
  // A device's host has no other float method.
  const bool found = name == "getScaleLevel";
  eng::Trace::get().add("host", "call " + name + " ()F" + (found ? " found" : " missing"));
  if (!found) return std::nullopt;
  return scaleAnswer_;
}
