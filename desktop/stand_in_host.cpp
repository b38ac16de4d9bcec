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
  stopped_.notify_all();
  for (std::thread& t : answers_) t.join();
}

void StandInHost::answerLater(double seconds, std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stopping_) return;
  answers_.emplace_back([this, seconds, fn = std::move(fn)] {
    std::unique_lock<std::mutex> wait(mutex_);
    const auto delay = std::chrono::duration<double>(seconds);
    if (stopped_.wait_for(wait, delay, [this] { return stopping_; })) return;
    wait.unlock();
    fn();
  });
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
