// The desktop's host activity: answers the game's host calls the way a device would, within
// what a desktop can show. The back-key dialog confirms itself shortly after it is asked for, a
// rewarded video is granted after about a second, and the exit dialog ends the program. Both
// answers come from another thread, as a device's do.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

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
  // Runs `fn` on a thread of its own after `seconds`, unless the host is destroyed first.
  void answerLater(double seconds, std::function<void()> fn);

  float scaleAnswer_;
  Timings timings_;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::vector<std::thread> answers_;
};
