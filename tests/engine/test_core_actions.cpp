// Actions: no synchronous step, start values taken when each step starts, exact end values,
// concurrent and incremental actions, stop-all, zero-length steps and the easing curves.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "test_core_fixture.h"

namespace eng::testing {
namespace {

// Runs actions on nodes of the fixture's live layer and steps the clock by hand, 1/60 s per tick,
// so a length in seconds becomes a fixed tick count (0.5 s is 30 ticks). A test attaches actions
// with runAction, calls ticks, then compares the node's properties and its count of running
// actions. Nothing moves between ticks, so a check can sit on the exact step where an action
// should end. The easing curves are checked apart from this, as plain functions with no scene.
class ActionTest : public CoreTest {};

TEST_F(ActionTest, RunningAnActionChangesNothingUntilTheNextStep) {
  Node* n = addNode();
  n->setPosition(10, 20);
  n->runAction(act::moveTo(1.0f, {110, 20}));
  EXPECT_EQ(n->getPosition(), Vec2(10, 20));
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  ticks(1);
  EXPECT_GT(n->getPositionX(), 10);
}

TEST_F(ActionTest, IntervalsEndExactlyOnTheirTarget) {
  // Each row's tick count is its total length times 60, so a changed duration needs a changed
  // count: 0.3 s gives 18, 0.7 s gives 42, and a 0.5 s delay plus a 1.5 s move gives 120.
  const struct {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<Action*()> make;
    std::function<bool(const Node*)> atTarget;
    int ticks;
  } cases[] = {
      {"scale-to 2 -> 1", [](Node* n) { n->setScale(2.0f); },
       [] { return act::scaleTo(0.5f, 1.0f); },
       [](const Node* n) { return n->getScaleX() == 1.0f && n->getScaleY() == 1.0f; }, 30},
      {"non-uniform scale-to", [](Node* n) { n->setScale(0.3f); },
       [] { return act::sequence({act::scaleTo(0.3f, 1.0f, 0.9f)}); },
       [](const Node* n) { return n->getScaleX() == 1.0f && n->getScaleY() == 0.9f; }, 18},
      {"move-to odd point", [](Node* n) { n->setPosition(3.3f, 7.7f); },
       [] {
         // The check on this point uses ==, so the last step has to land on the target itself;
         // start + (target - start) in float may differ in the last bit.
         return act::moveTo(1.0f, {1024.618774f, 875.401978f});
       },
       [](const Node* n) { return n->getPosition() == Vec2(1024.618774f, 875.401978f); }, 60},
      {"elastic move-to", [](Node* n) { n->setPosition(1024.6f, 875.4f); },
       [] {
         // The elastic curve also touches 1.0 at a quarter and three quarters of its length, so
         // being near the target does not mean the action is over.
         return act::easeElasticOut(act::moveTo(1.0f, {100.1f, 200.3f}), 1.0f);
       },
       [](const Node* n) { return n->getPosition() == Vec2(100.1f, 200.3f); }, 60},
      {"back in-out move-to", [](Node* n) { n->setPosition(300.7f, 500.1f); },
       [] {
         return act::sequence(
             {act::delay(0.5f), act::easeBackInOut(act::moveTo(1.5f, {1024, 500.1f}))});
       },
       [](const Node* n) { return n->getPosition() == Vec2(1024, 500.1f); }, 120},
      {"rotate-to", [](Node* n) { n->setRotation(0.1f); },
       [] { return act::rotateTo(0.7f, -2.0f); },
       [](const Node* n) { return n->getRotation() == -2.0f; }, 42},
      {"fade-out", [](Node* n) { n->setOpacity(200); }, [] { return act::fadeOut(1.0f); },
       [](const Node* n) { return n->getOpacity() == 0; }, 60},
  };
  for (const auto& c : cases) {
    Node* n = addNode();
    c.prepare(n);
    n->runAction(c.make());
    // Stopping one tick short proves the length from below, and the single tick after it proves it
    // from above.
    ticks(c.ticks - 1);
    EXPECT_FALSE(c.atTarget(n)) << c.name << " ended early";
    ticks(1);
    EXPECT_TRUE(c.atTarget(n)) << c.name;
    // The action must leave the node in the same tick that writes its final value, not one tick
    // later.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name;
  }
}

TEST_F(ActionTest, OverlappingMoveBysAddUpAndEndHome) {
  // A panel fold out, then a fold in tapped 1.1 s later while the first still runs.
  Node* menu = addNode();
  const Vec2 home(384, 900);
  menu->setPosition(home);
  // 1.3 s, or 78 ticks. The second move starts at tick 66, so both run together for 12 ticks; it
  // ends at tick 144, well inside the 166 ticks run here.
  const float d = 0.5f + 0.2f * 4;
  menu->runAction(act::sequence({act::delay(0), act::easeBackOut(act::moveBy(d, {0, -480}))}));
  ticks(66);
  menu->runAction(act::sequence({act::delay(0), act::easeBackOut(act::moveBy(d, {0, 480}))}));
  ticks(100);
  EXPECT_EQ(menu->getNumberOfRunningActions(), 0u);
  // Each move-by adds its own change to the position, so -480 and +480 cancel whatever the
  // overlap. The many float additions leave a rounding rest, hence a tolerance where move-to is
  // compared exactly.
  EXPECT_NEAR(menu->getPositionX(), home.x, 1e-3);
  EXPECT_NEAR(menu->getPositionY(), home.y, 1e-3);
}

TEST_F(ActionTest, FadeOutWritesWholeBytesFromTheCurrentOpacity) {
  Node* shown = addNode();
  Node* dark = addNode();
  dark->setOpacity(0);
  shown->runAction(act::fadeOut(1.0f));
  // This fade runs from tick 6 to tick 36 on a node already at 0. If it assumed a start of 255,
  // the node would flash bright in the middle of the loop.
  dark->runAction(act::sequence({act::delay(0.1f), act::fadeOut(0.5f)}));
  int last = 255;
  for (int i = 0; i < 60; ++i) {
    ticks(1);
    EXPECT_LE(shown->getOpacity(), last);
    last = shown->getOpacity();
    EXPECT_EQ(dark->getOpacity(), 0);
  }
  EXPECT_EQ(shown->getOpacity(), 0);
  EXPECT_EQ(shown->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceStepsTakeStartValuesWhenTheyStart) {
  Node* tool = addNode();
  tool->setPosition(500, 500);
  const Vec2 jump(1024.618774f, 875.401978f), place(300, 200);
  // The delay ends at tick 30, where the jump and the show take no time, and the move then fills
  // ticks 30 to 90.
  tool->runAction(act::sequence(
      {act::hide(), act::delay(0.5f), act::jumpTo(jump), act::show(), act::moveTo(1.0f, place)}));
  ticks(29);
  EXPECT_FALSE(tool->isVisible());
  EXPECT_EQ(tool->getPosition(), Vec2(500, 500));
  ticks(31);  // half-way through the move
  EXPECT_TRUE(tool->isVisible());
  // The middle is about (662.3, 537.7) when the move starts from the jump point. Had it taken its
  // start at runAction, from (500, 500), the middle would be (400, 350).
  EXPECT_NEAR(tool->getPositionX(), (jump.x + place.x) / 2, 0.5);
  EXPECT_NEAR(tool->getPositionY(), (jump.y + place.y) / 2, 0.5);
  ticks(30);
  EXPECT_EQ(tool->getPosition(), place);
}

TEST_F(ActionTest, LatestStartedAbsoluteActionWins) {
  Node* bottle = addNode();
  bottle->runAction(act::rotateTo(0.5f, 90));
  ticks(15);
  const float turned = bottle->getRotation();
  // The first rotation ends at tick 30, this one at tick 45. Its start must be taken before the
  // older action steps again: from 45 degrees the next value is 43.5, but from 48 it would be 46.4
  // and fail the first comparison below.
  bottle->runAction(act::rotateTo(0.5f, 0));
  // Both run for the next 15 steps; the later one writes last each step.
  float last = turned;
  for (int i = 0; i < 15; ++i) {
    ticks(1);
    EXPECT_LT(bottle->getRotation(), last);
    last = bottle->getRotation();
  }
  ticks(15);
  EXPECT_EQ(bottle->getRotation(), 0.0f);
  EXPECT_EQ(bottle->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatedScaleTosApproachTheirTarget) {
  // A new 0.5-s scale-to 1.0 every 0.1 s, each from the current scale: 1 - 0.8^n.
  Node* drop = addNode();
  drop->setScale(0);
  for (int k = 1; k <= 5; ++k) {
    drop->runAction(act::scaleTo(0.5f, 1.0f));
    ticks(6);
    // Six of 30 ticks close a fifth of the gap left by the previous round: 0.2, 0.36, 0.488,
    // 0.5904, 0.67232.
    EXPECT_NEAR(drop->getScaleX(), 1 - std::pow(0.8, k), 1e-4) << k;
  }
  // The first scale-to finishes on this very tick (5 x 6 = 30) and writes 1.0, but the newer ones
  // write after it.
  EXPECT_LT(drop->getScaleX(), 1.0f);
}

TEST_F(ActionTest, MoveToPutsTheNodeBackOnItsPath) {
  Node* n = addNode();
  n->runAction(act::moveTo(1.0f, {60, 0}));
  ticks(30);
  n->setPosition(500, 500);
  ticks(1);
  // Move-to works out its position from start, target and elapsed time, so the outside change is
  // overwritten: 60 * 31 / 60 = 31.
  EXPECT_NEAR(n->getPositionX(), 31, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 0, 1e-3);
}

TEST_F(ActionTest, HiddenNodesRunTheirActionsButUnenteredOnesWait) {
  Node* hidden = addNode();
  hidden->setVisible(false);
  hidden->runAction(act::moveTo(0.5f, {100, 0}));
  Node* waiting = Node::create();
  // The node has no parent while the clock runs, so the test holds its own reference until the
  // layer has taken it.
  waiting->retain();
  waiting->runAction(act::moveTo(0.5f, {100, 0}));
  ticks(30);
  EXPECT_EQ(hidden->getPosition(), Vec2(100, 0));
  EXPECT_EQ(waiting->getPosition(), Vec2(0, 0));
  layer_->addChild(waiting);
  waiting->release();
  // The full 30 ticks are needed again, because no time was counted before the node entered the
  // scene.
  ticks(30);
  EXPECT_EQ(waiting->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTest, StopAllAppliesNoFinalStep) {
  Node* n = addNode();
  n->runAction(act::moveTo(1.0f, {60, 0}));
  n->runAction(
      act::repeatForever(act::sequence({act::scaleTo(1.0f, 1.1f), act::scaleTo(1.0f, 1.0f)})));
  ticks(30);
  const Vec2 at = n->getPosition();
  const float scale = n->getScaleX();
  n->stopAllActions();
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  // Runs past the time when the move would have ended, so a late jump to x = 60 or a further scale
  // step would show.
  ticks(60);
  EXPECT_EQ(n->getPosition(), at);
  EXPECT_EQ(n->getScaleX(), scale);
}

TEST_F(ActionTest, ZeroLengthStepsGoOnInTheSameStep) {
  Node* n = addNode();
  n->setVisible(false);
  n->runAction(act::sequence({act::delay(0), act::moveBy(0, {0, 0}), act::show(),
                              act::moveBy(0, {5, 5}), act::moveTo(1.0f, {65, 5})}));
  ticks(1);
  EXPECT_TRUE(n->isVisible());
  EXPECT_FALSE(std::isnan(n->getPositionX()));
  // The zero-length steps leave the node at x = 5 and use up no time, so the move gets the whole
  // first tick: 5 + 60 / 60 = 6. Dividing elapsed time by a zero length would give NaN instead.
  EXPECT_NEAR(n->getPositionX(), 6, 1e-4);
  EXPECT_NEAR(n->getPositionY(), 5, 1e-4);
}

TEST_F(ActionTest, ParallelAndRepeatForever) {
  Node* hair = addNode();
  hair->setPosition(200, 400);
  hair->runAction(
      act::parallel({act::moveTo(1.0f, {200, 100}), act::rotateBy(1.0f, 360), act::fadeOut(1.0f)}));
  Node* title = addNode();
  title->runAction(
      act::repeatForever(act::sequence({act::rotateTo(0.5f, -3), act::rotateTo(0.5f, 3)})));
  ticks(30);
  EXPECT_EQ(title->getRotation(), -3.0f);
  ticks(30);
  EXPECT_EQ(hair->getPosition(), Vec2(200, 100));
  EXPECT_NEAR(hair->getRotation(), 360, 1e-3);
  EXPECT_EQ(hair->getOpacity(), 0);
  EXPECT_EQ(hair->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(title->getRotation(), 3.0f);
  // Five more whole cycles must end on the same exact angle, so no timing error may build up from
  // one repeat to the next.
  ticks(300);
  EXPECT_EQ(title->getRotation(), 3.0f);
  EXPECT_EQ(title->getNumberOfRunningActions(), 1u);
}

TEST(EaseTest, CurvesMatchTheirSampleValues) {
  const double ts[] = {0.1, 0.25, 0.5, 0.75, 0.9};
  const double backOut[] = {0.408828, 0.817410, 1.087697, 1.064137, 1.014314};
  const double backInOut[] = {-0.037519, -0.099682, 0.5, 1.099682, 1.037519};
  // These samples fit 1 + 2^(-10t) * sin(2 pi (t - 0.25)); at t = 0.5 that is 1 + 1/32 = 1.03125.
  const double elastic[] = {0.595492, 1.0, 1.03125, 1.0, 0.998420};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(ease::backOut(ts[i]), backOut[i], 1e-5) << ts[i];
    EXPECT_NEAR(ease::backInOut(ts[i]), backInOut[i], 1e-5) << ts[i];
    EXPECT_NEAR(ease::elasticOut(ts[i], 1.0), elastic[i], 1e-5) << ts[i];
  }
  // Both ends must be exact, or actions would miss their targets. The elastic formula alone gives
  // about 0.99902 at t = 1, so that end needs its own case.
  for (double t : {0.0, 1.0}) {
    EXPECT_EQ(ease::backOut(t), t);
    EXPECT_EQ(ease::backInOut(t), t);
    EXPECT_EQ(ease::elasticOut(t, 1.0), t);
  }
}

}  // namespace
}  // namespace eng::testing
