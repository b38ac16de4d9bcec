// A running scene with one screen layer, on the manual clock, shared by the core engine tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/trace.h"

namespace eng::testing {

constexpr double kDt = 1.0 / 60;

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogQuiet(true);
    SceneManager::get().reset();
    SceneManager::get().setDesignResolution(768, 1024);
    Trace::get().clear();
    layer_ = makeScreen("test_layer");
    SceneManager::get().runWithScene(scene_);
  }
  void TearDown() override {
    SceneManager::get().reset();
    Trace::get().clear();
  }

  // A new (auto-released) scene holding one named layer; scene_ is set to it.
  Layer* makeScreen(const std::string& name) {
    scene_ = Scene::create();
    Layer* layer = Layer::create();
    layer->setName(name);
    scene_->addChild(layer);
    return layer;
  }

  static void ticks(int n, double dt = kDt) {
    for (int i = 0; i < n; ++i) SceneManager::get().tick(dt);
  }
  static uint64_t frame() { return SceneManager::get().frame(); }
  static SceneManager& manager() { return SceneManager::get(); }

  // A node added to the running layer.
  Node* addNode(Size size = {100, 50}) {
    Node* n = Node::create();
    n->setContentSize(size);
    layer_->addChild(n);
    return n;
  }

  Scene* scene_ = nullptr;
  Layer* layer_ = nullptr;
};

}  // namespace eng::testing
