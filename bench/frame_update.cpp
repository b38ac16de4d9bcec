// Per-frame update of a busy scene: 2,000 running nodes, each with repeating actions and a timer.
#include <benchmark/benchmark.h>

#include "engine/actions.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/scene_manager.h"

namespace {

class Busy : public eng::Node {
 public:
  static Busy* create() { return eng::createZeroFilled<Busy>(); }
  void pulse(float) { ++runs; }
  int runs = 0;
};

void BM_FrameUpdate(benchmark::State& state) {
  eng::setLogQuiet(true);
  eng::SceneManager& sm = eng::SceneManager::get();
  // The scene manager is process-wide, so it is reset before and after the run to leave no scene
  // behind.
  sm.reset();
  eng::Scene* scene = eng::Scene::create();
  eng::Layer* layer = eng::Layer::create();
  scene->addChild(layer);
  const int nodes = int(state.range(0));
  for (int i = 0; i < nodes; ++i) {
    Busy* n = Busy::create();
    n->setContentSize({64, 64});
    n->setPosition(float(i % 768), float(i % 1024));
    layer->addChild(n, i % 7);
    n->runAction(eng::act::repeatForever(
        eng::act::sequence({eng::act::scaleTo(1.0f, 1.1f), eng::act::scaleTo(1.0f, 1.0f)})));
    // One round lasts 0.5 + 0.5 + 0.7 + 0.7 = 2.4 s and its moves cancel out, so nodes do not
    // drift however long the run.
    n->runAction(eng::act::repeatForever(eng::act::sequence(
        {eng::act::easeBackOut(eng::act::moveBy(0.5f, {20, 0})), eng::act::moveBy(0.5f, {-20, 0}),
         eng::act::rotateTo(0.7f, 2), eng::act::rotateTo(0.7f, -2)})));
    // Odd nodes use a member-function timer and even ones a keyed lambda, so both kinds are
    // measured.
    if (i % 2)
      n->schedule(&Busy::pulse, 0.1f);
    else
      n->scheduleKeyed(
          "poll", [n](float) { ++n->runs; }, 0, false);
  }
  sm.runWithScene(scene);
  // The first tick of the new scene stays outside the timed loop.
  sm.tick(1.0 / 60);
  for (auto _ : state) sm.tick(1.0 / 60);
  // Items are node updates: 10 iterations with 2000 nodes count as 20000.
  state.SetItemsProcessed(state.iterations() * nodes);
  sm.reset();
}
BENCHMARK(BM_FrameUpdate)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
