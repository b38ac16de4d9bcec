#include "scene_table.h"

#include <array>

#include "engine/layer.h"
#include "engine/log.h"

namespace scene_table {
namespace {

// Constant-initialised, so a program's start-up code may fill it before anything else runs.
constinit std::array<Factory, static_cast<size_t>(SceneId::count)> table{};

}  // namespace

void set(SceneId id, Factory factory) {
  table.at(static_cast<size_t>(id)) = factory;
}

Factory factory(SceneId id) {
  return table.at(static_cast<size_t>(id));
}

eng::Scene* create(SceneId id) {
  if (const Factory make = factory(id)) return make();
  eng::log("no scene is wired for scene id %d", static_cast<int>(id));
  return eng::Scene::create();
}

}  // namespace scene_table
