// The node tree: ordering, enter/exit, cleanup, deferred release, transforms and boxes.
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/renderer.h"
#include "engine/scheduler.h"
#include "test_core_fixture.h"

namespace eng::testing {
namespace {

// Records enter/exit/draw calls and its own destruction into a shared log.
class Probe : public Node {
 public:
  static Probe* make(std::vector<std::string>* log, std::string name) {
    Probe* p = createZeroFilled<Probe>();
    p->log_ = log;
    p->setName(std::move(name));
    return p;
  }
  ~Probe() override { log_->push_back("free " + getName()); }
  void onEnter() override {
    log_->push_back("enter " + getName());
    Node::onEnter();
  }
  void onExit() override {
    log_->push_back("exit " + getName() + (isScheduled(&Probe::tickle) ? " timed" : ""));
    Node::onExit();
  }
  void draw(Renderer&, const Affine& nodeToView) override {
    log_->push_back("draw " + getName());
    lastToView = nodeToView;
  }
  void tickle(float) {}
  Affine lastToView;

 private:
  std::vector<std::string>* log_ = nullptr;
};

// A node whose build step may fail, to see what the factory does with each outcome.
class Built : public Node {
 public:
  ~Built() override { log_->push_back("free " + getName()); }
  bool build(std::vector<std::string>* log, const std::string& name, bool ok) {
    log_ = log;
    setName(name);
    return ok;
  }

 private:
  std::vector<std::string>* log_ = nullptr;
};

class TreeTest : public CoreTest {
 protected:
  // Outlives the nodes: the fixture's tear-down releases the scene after each test body.
  std::vector<std::string> log;
};

// Nothing in the tree calls the renderer, so the draw tests hand over storage that is never used.
Renderer& unusedRenderer() {
  alignas(Renderer) static unsigned char storage[sizeof(Renderer)];
  return *reinterpret_cast<Renderer*>(storage);
}

TEST_F(TreeTest, ChildrenSortByZStablyAndVisitDrawsNegativeZFirst) {
  Probe* parent = Probe::make(&log, "parent");
  layer_->addChild(parent);
  parent->addChild(Probe::make(&log, "a0"), 0);
  parent->addChild(Probe::make(&log, "m1"), -1);
  parent->addChild(Probe::make(&log, "b0"), 0);
  parent->addChild(Probe::make(&log, "c5"), 5);
  Probe* hidden = Probe::make(&log, "hidden");
  parent->addChild(hidden, 2);
  hidden->addChild(Probe::make(&log, "under_hidden"));
  hidden->setVisible(false);
  log.clear();
  parent->visit(unusedRenderer(), Affine::identity());
  EXPECT_EQ(log,
            (std::vector<std::string>{"draw m1", "draw parent", "draw a0", "draw b0", "draw c5"}));
}

TEST_F(TreeTest, EnterAndExitPropagateAndAChildOfARunningParentEntersAtOnce) {
  Probe* parent = Probe::make(&log, "p");
  parent->addChild(Probe::make(&log, "c"));
  EXPECT_FALSE(parent->isRunning());
  layer_->addChild(parent);
  EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c"}));
  parent->addChild(Probe::make(&log, "late"));
  EXPECT_EQ(log.back(), "enter late");
  EXPECT_TRUE(parent->getChildren().back()->isRunning());
}

TEST_F(TreeTest, SceneReleaseRunsExitHooksThenCleanupThenFrees) {
  Probe* p = Probe::make(&log, "p");
  layer_->addChild(p);
  p->schedule(&Probe::tickle);
  p->runAction(act::moveTo(5, {1, 1}));
  manager().dispatcher().addTouchListener(p, TouchListener{});
  log.clear();
  manager().replaceScene(Scene::create());
  EXPECT_EQ(log, (std::vector<std::string>{}));  // nothing happens inside the request
  ticks(1);
  // The exit hook still sees its timer; the scene and its nodes are gone after the switch.
  EXPECT_EQ(log, (std::vector<std::string>{"exit p timed", "free p"}));
}

TEST_F(TreeTest, CleanupRemovesActionsTimersAndListenersOfTheSubtree) {
  Node* parent = addNode();
  Node* child = Node::create();
  parent->addChild(child);
  for (Node* n : {parent, child}) {
    n->runAction(act::delay(10));
    n->scheduleKeyed(
        "k", [](float) {}, 0, false);
  }
  parent->cleanup();
  for (Node* n : {parent, child}) {
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(manager().scheduler().timersOf(n).empty());
  }
}

TEST_F(TreeTest, NothingIsFreedBeforeTheEndOfTheTick) {
  Probe::make(&log, "loose");
  EXPECT_TRUE(log.empty());
  ticks(1);
  EXPECT_EQ(log, std::vector<std::string>{"free loose"});
}

TEST_F(TreeTest, FactoryFreesAFailedBuildAtOnceAndDefersTheRest) {
  EXPECT_EQ(make<Built>(&Built::build, &log, "refused", false), nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"free refused"});
  Built* made = make<Built>(&Built::build, &log, "made", true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getName(), "made");
  ticks(1);
  EXPECT_EQ(log, (std::vector<std::string>{"free refused", "free made"}));
}

TEST_F(TreeTest, NullChildIsIgnored) {
  layer_->addChild(nullptr);
  EXPECT_EQ(layer_->getChildren().size(), 0u);
  EXPECT_EQ(Trace::get().lines("log").size(), 1u);
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.getMinX(), x, 1e-3);
  EXPECT_NEAR(r.getMinY(), y, 1e-3);
  EXPECT_NEAR(r.size.width, w, 1e-3);
  EXPECT_NEAR(r.size.height, h, 1e-3);
}

TEST_F(TreeTest, BoundingBoxes) {
  Node* n = addNode({100, 50});
  n->setPosition(300, 400);
  n->setAnchorPoint({1, 1});
  expectRect(n->getBoundingBox(), 200, 350, 100, 50);

  n->setAnchorPoint({0.5f, 0.5f});
  n->setScale(2, 0.5f);
  expectRect(n->getBoundingBox(), 200, 387.5f, 200, 25);

  // A sign rotated 2 degrees about its top centre: the upright box grows.
  n->setScale(1);
  n->setAnchorPoint({0.5f, 1});
  n->setRotation(2);
  const Rect box = n->getBoundingBox();
  const double c = std::cos(2 * M_PI / 180), s = std::sin(2 * M_PI / 180);
  EXPECT_NEAR(box.size.width, 100 * c + 50 * s, 1e-3);
  EXPECT_NEAR(box.size.height, 50 * c + 100 * s, 1e-3);
  EXPECT_NEAR(box.getMaxY(), 400 + 50 * s, 1e-3);  // the right end (positive turn) rises

  // Scale 0: a zero box at the position that touches only that point.
  n->setRotation(0);
  n->setScale(0);
  const Rect zero = n->getBoundingBox();
  expectRect(zero, 300, 400, 0, 0);
  EXPECT_TRUE(zero.intersectsRect(Rect(250, 350, 50, 50)));
  EXPECT_TRUE(zero.intersectsRect(zero));
  EXPECT_TRUE(zero.containsPoint({300, 400}));
  EXPECT_FALSE(zero.containsPoint({300.01f, 400}));
}

TEST_F(TreeTest, PositiveRotationTurnsClockwise) {
  Node* n = addNode({100, 0});
  n->setAnchorPoint({0, 0});
  n->setRotation(90);
  const Vec2 tip = n->convertToWorldSpace({100, 0});
  EXPECT_NEAR(tip.x, 0, 1e-3);
  EXPECT_NEAR(tip.y, -100, 1e-3);
}

TEST_F(TreeTest, LayersArePlacedByTheirCornerAndScaleAboutTheirAnchor) {
  // The screen layer: anchor top centre, squeezed vertically; the top edge stays put.
  layer_->setAnchorPoint({0.5f, 1});
  layer_->setScale(1, 0.9f);
  EXPECT_NEAR(layer_->convertToWorldSpace({0, 1024}).y, 1024, 1e-3);
  EXPECT_NEAR(layer_->convertToWorldSpace({0, 0}).y, 102.4f, 1e-3);
  layer_->setScale(1);

  // A corner-placed layer at (5, 0): its child's coordinates start at the corner.
  Layer* character = Layer::create();
  character->setContentSize({384, 512});
  character->setPosition(5, 0);
  layer_->addChild(character);
  Node* body = Node::create();
  body->setPosition(10, 10);
  character->addChild(body);
  EXPECT_EQ(body->convertToWorldSpace({0, 0}), Vec2(15, 10));
  expectRect(character->getBoundingBox(), 5, 0, 384, 512);

  // A badge on a scaled thumbnail is measured from the thumbnail's lower-left corner.
  Node* thumb = addNode({100, 100});
  thumb->setPosition(200, 300);
  thumb->setAnchorPoint({0.5f, 0.5f});
  thumb->setScale(0.8f);
  Node* badge = Node::create();
  badge->setPosition(40, 30);
  thumb->addChild(badge);
  const Vec2 at = badge->convertToWorldSpace({0, 0});
  EXPECT_NEAR(at.x, 192, 1e-3);
  EXPECT_NEAR(at.y, 284, 1e-3);
  const Vec2 back = badge->convertToNodeSpace(at);
  EXPECT_NEAR(back.x, 0, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(TreeTest, VisitHandsEachNodeItsViewTransformFromTheCurrentState) {
  Probe* p = Probe::make(&log, "p");
  p->setContentSize({10, 10});
  p->setPosition(100, 100);
  layer_->addChild(p);
  layer_->setScale(2);
  layer_->setAnchorPoint({0, 0});
  scene_->visit(unusedRenderer(), Affine::identity());
  EXPECT_EQ(p->lastToView.apply({0, 0}), Vec2(200, 200));
  layer_->setScale(1);
  scene_->visit(unusedRenderer(), Affine::identity());
  EXPECT_EQ(p->lastToView.apply({0, 0}), Vec2(100, 100));
}

TEST_F(TreeTest, OpacityIsAnExactByteWithoutCascade) {
  Node* parent = addNode();
  Node* child = Node::create();
  parent->addChild(child);
  for (int o : {0, 9, 49, 200, 230, 239, 250, 254, 255}) {
    parent->setOpacity(uint8_t(o));
    EXPECT_EQ(parent->getOpacity(), o);
    EXPECT_EQ(child->getOpacity(), 255);
  }
}

TEST_F(TreeTest, ParkedFarAwayNodesStayFinite) {
  Node* n = addNode({200, 100});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(564654592.0f, 56456456.0f);
  const Rect box = n->getBoundingBox();
  EXPECT_TRUE(std::isfinite(box.getMinX()) && std::isfinite(box.getMaxY()));
  EXPECT_NEAR(box.getMidX(), 564654592.0f, 64);
  EXPECT_FALSE(box.intersectsRect(Rect(0, 0, 768, 1024)));
}

}  // namespace
}  // namespace eng::testing
