/*
 * Makes scenes that take the manager's window size at init and are anchored at their centre.
 */
#include "engine/layer.h"
#include "engine/scene_manager.h"

namespace eng {

Scene* Scene::create() {
  return make<Scene>();
}

Scene::Scene() {
  placedByCorner_ = true;
  setAnchorPoint({0.5f, 0.5f});
}

bool Scene::init() {
  setContentSize(SceneManager::get().getWinSize());
  return true;
}

}  // namespace eng
