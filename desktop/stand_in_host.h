// The desktop's host activity: answers the game's host calls the way a device would, within
// what a desktop can show. The back-key dialog confirms itself shortly after it is asked for, a
// rewarded video is granted after about a second, and the exit dialog ends the program. Both
// answers come from another thread, as a device's do: one answer thread for the host's life,
// which takes every answer in turn, so a long session holds no finished threads.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "engine/host_channel.h"

class StandInHost : public eng::HostChannel {
 public:
  struct Timings {
    double backConfirmSeconds = 0.3;
    double rewardSeconds = 1.0;
  };

  explicit StandInHost(float scaleAnswer, Timings timings);
  StandInHost(const StandInHost&) = delete;
  StandInHost& operator=(const StandInHost&) = delete;
  // Waits for answers still on their way (none is delivered after this returns).
  ~StandInHost() override;

  bool callStaticVoid(const std::string& classPath, const std::string& name) override;
  std::optional<float> callStaticFloat(const std::string& classPath,
                                       const std::string& name) override;

 private:
  using Clock = std::chrono::steady_clock;

  // Runs `fn` on the answer thread after `seconds`, unless the host is destroyed first.
  void answerLater(double seconds, std::function<void()> fn);
  // The answer thread: delivers each answer when it falls due, in order of due time.
  void answerLoop();

  float scaleAnswer_;
  Timings timings_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  // Due answers by time; equal times keep the order they were asked in.
  std::multimap<Clock::time_point, std::function<void()>> due_;
  std::thread answers_;
};
