// The scene manager and frame loop. One tick: input -> posted work -> actions -> timers ->
// scene switch -> draw -> drain the auto-release pool.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace eng {

class Scene;
class ActionManager;
class Scheduler;

class SceneManager {
 public:
  static SceneManager& get();

  void runWithScene(Scene* scene);
  // The new scene is built by the caller at once; the swap happens at this tick's scene switch.
  // The first request of a tick wins; a later one is released without entering.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_; }

  // The design size, unless overridden for tests of other layout factors.
  Size getWinSize() const { return winSize_; }
  void setWinSizeOverride(Size s) { winSize_ = s; }
  void setDesignResolution(float w, float h);
  Size getDesignResolution() const { return design_; }

  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  // Stopped, nothing ticks or draws; the first tick after a start has dt = 0.
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return animating_; }

  // One tick of the frame loop; the draw step calls the draw handler (none: nothing drawn).
  void tick(double dt);
  void setDrawHandler(std::function<void(Scene*)> draw) { draw_ = std::move(draw); }
  // Ticks begun so far; trace entries are stamped with it (input fed before tick N carries N - 1).
  uint64_t frame() const { return frame_.load(std::memory_order_relaxed); }
  double time() const { return time_; }

  // Thread-safe: runs `fn` once on the frame loop at the next tick, in arrival order. With
  // kPostedWorkLimit items waiting (the loop stopped, or a host posting without end), further
  // posts are dropped, with one log line until the next tick has run the queue.
  static constexpr size_t kPostedWorkLimit = 10000;
  void post(std::function<void()> fn);

  Dispatcher& dispatcher() { return *dispatcher_; }
  Scheduler& scheduler() { return *scheduler_; }
  ActionManager& actions() { return *actions_; }

  // Ends the running scene and clears every engine table (tests and shutdown).
  void reset();
  // Asks the platform loop to end, from any thread; posted work not yet run is dropped.
  void end() { ended_ = true; }
  bool isEnded() const { return ended_; }

  SceneManager();
  ~SceneManager();

 private:
  void switchScene();
  // Exit hooks, then every action, timer and listener of the subtree, then the release.
  void endScene(Scene* scene, const char* what);

  Scene* running_ = nullptr;
  Scene* pending_ = nullptr;
  // None until the game sets its design size.
  Size winSize_;
  Size design_;
  double interval_ = 1.0 / 60;
  bool animating_ = true;
  bool restarted_ = false;
  std::atomic<bool> ended_{false};
  std::atomic<uint64_t> frame_{0};
  double time_ = 0;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  bool dropping_ = false;  // posts are dropped: the queue is full
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actions_;
  std::function<void(Scene*)> draw_;
};

}  // namespace eng
