#include "engine/scene_manager.h"

#include "engine/action_manager.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scheduler.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace eng {

namespace {

// A scene is known by its screen layer's name (the game names it after its class).
std::string sceneName(const Scene* scene) {
  const auto& children = scene->getChildren();
  return children.empty() ? std::string() : children.front()->getName();
}

}  // namespace

SceneManager& SceneManager::get() {
  // Never destroyed: nodes released at process exit still reach the engine tables.
  static SceneManager* instance = new SceneManager();
  return *instance;
}

SceneManager::SceneManager()
    : dispatcher_(std::make_unique<Dispatcher>()),
      scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()) {}

SceneManager::~SceneManager() = default;

void SceneManager::runWithScene(Scene* scene) {
  if (!scene) return;
  if (running_) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  running_ = scene;
  Trace::get().add("scene", "run " + sceneName(scene));
  scene->onEnter();
}

void SceneManager::replaceScene(Scene* scene) {
  if (!scene || scene == running_ || scene == pending_) return;
  if (pending_) {
    // The first request of a tick wins; this one never enters and goes with the pool.
    Trace::get().add("scene", "discard " + sceneName(scene));
    scene->cleanup();
    return;
  }
  scene->retain();
  pending_ = scene;
  Trace::get().add("scene", "replace " + sceneName(scene));
}

void SceneManager::endScene(Scene* scene, const char* what) {
  Trace::get().add("scene", what + sceneName(scene));
  if (scene->isRunning()) scene->onExit();
  scene->cleanup();
  scene->release();
}

void SceneManager::switchScene() {
  Scene* next = pending_;
  pending_ = nullptr;
  if (running_) endScene(running_, "release ");
  running_ = next;
  Trace::get().add("scene", "switch " + sceneName(next));
  next->onEnter();
}

void SceneManager::setDesignResolution(float w, float h) {
  design_ = {w, h};
  winSize_ = design_;
}

void SceneManager::stopAnimation() {
  animating_ = false;
}

void SceneManager::startAnimation() {
  if (animating_) return;
  animating_ = true;
  // The wall-clock gap while stopped must not fire pending one-shots or end running actions.
  restarted_ = true;
}

void SceneManager::tick(double dt) {
  if (!animating_) return;
  // Every flush of the tick goes to disk once, when the tick ends.
  const Store::Batch storeWrites(Store::get());
  if (restarted_) {
    dt = 0;
    restarted_ = false;
  }
  frame_.fetch_add(1, std::memory_order_relaxed);
  time_ += dt;

  // Work posted from now on waits for the next tick.
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    work.swap(posted_);
    dropping_ = false;
  }
  // After a quit nothing more of it runs, so the loop ends with this frame whatever is queued.
  // What is dropped arrived as the game closed: the host grants one reward per watched video.
  for (auto& fn : work) {
    if (isEnded()) break;
    fn();
  }

  actions_->update(dt);
  scheduler_->update(dt);
  if (pending_) switchScene();
  if (draw_ && running_) draw_(running_);
  AutoreleasePool::get().drain();
}

void SceneManager::post(std::function<void()> fn) {
  if (!fn) return;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    if (posted_.size() < kPostedWorkLimit) {
      posted_.push_back(std::move(fn));
      return;
    }
    if (dropping_) return;
    dropping_ = true;
  }
  log("posted work: %zu items wait for the frame loop; further posts are dropped until it runs "
      "them",
      kPostedWorkLimit);
}

void SceneManager::reset() {
  if (pending_) {
    pending_->cleanup();
    pending_->release();
    pending_ = nullptr;
  }
  if (running_) {
    endScene(running_, "release ");
    running_ = nullptr;
  }
  AutoreleasePool::get().drain();
  actions_->clear();
  scheduler_->clear();
  dispatcher_->clear();
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.clear();
    dropping_ = false;
  }
  winSize_ = design_;
  animating_ = true;
  restarted_ = false;
  ended_ = false;
  frame_ = 0;
  time_ = 0;
}

}  // namespace eng
