// Actions: interval, instant and composite actions and eases. Factories return a new action
// that the receiving node (runAction) or composite takes ownership of.
//
// Rules the game relies on: running an action changes nothing until the next action step;
// start values are taken when the action is run and, inside a sequence, when each step is
// reached; an interval ends exactly on its target;
// absolute actions write every step (the latest started wins); move-by and rotate-by are
// incremental, so two of them add up; stop-all applies no final step.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace eng {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  // Called when the action (or this step of a composite) starts on `target`.
  virtual void start(Node* target) { target_ = target; }
  // Advances by dt seconds; returns the part of dt left over after the action finished
  // (so a sequence can go on in the same step), or a negative number while still running.
  virtual double advance(double dt) = 0;
  virtual bool isDone() const = 0;
  // Total length in seconds (infinite for repeat-forever).
  virtual double duration() const = 0;
  Node* getTarget() const { return target_; }

 protected:
  Node* target_ = nullptr;
};

namespace act {

Action* moveTo(float duration, Vec2 target);
Action* moveBy(float duration, Vec2 delta);
Action* scaleTo(float duration, float scale);
Action* scaleTo(float duration, float sx, float sy);
Action* rotateTo(float duration, float degrees);
Action* rotateBy(float duration, float degrees);
// To 0 from the opacity the node has when the fade starts, in whole bytes, ending exactly on 0.
Action* fadeOut(float duration);
Action* delay(float duration);
Action* show();
Action* hide();
// Moves at once to `p` when reached.
Action* jumpTo(Vec2 p);
// Sets the whole image of a sprite to each file in turn, `perFrame` seconds each.
Action* animate(std::vector<std::string> frames, float perFrame);

Action* sequence(std::initializer_list<Action*> steps);
Action* parallel(std::initializer_list<Action*> steps);
Action* repeatForever(Action* inner);

Action* easeBackOut(Action* inner);
Action* easeBackInOut(Action* inner);
Action* easeElasticOut(Action* inner, float period);

}  // namespace act

// Easing curves, t in [0, 1], exposed for tests.
namespace ease {
double backOut(double t);
double backInOut(double t);
double elasticOut(double t, double period);
}  // namespace ease

}  // namespace eng
