/*
 * Moves, scales, turns, fades and shows nodes over time, and combines such changes into larger
 * ones through the factories in act. Work starts with start(), which takes the target and resets
 * progress; then each advance(dt) returns -1 while the action runs, or the time it did not need
 * once it has ended. Sequence and RepeatForever hand that unused time to whatever runs next, so a
 * chain keeps its timing whatever the step length. Interval turns elapsed time into progress for
 * update(), and Ease bends that progress on its way to an inner Interval.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "engine/node.h"

namespace eng {

namespace {

// An action with a length: the progress t in [0, 1] is handed to update(), and the final step
// calls update(1) so the target value is written exactly.
class Interval : public Action {
 public:
  // A negative duration counts as 0, so the action ends on its first advance().
  explicit Interval(double duration) : duration_(std::max(0.0, duration)) {}
  void start(Node* target) override {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
  }
  double advance(double dt) override {
    elapsed_ += dt;
    // This test also guards the division below: with a duration of 0 it already holds on the first
    // step.
    if (elapsed_ >= duration_ - kTimeTolerance) {
      update(1.0);
      done_ = true;
      // With a duration of 0.5, 0.4 already elapsed and a dt of 0.3, this returns 0.2. The max
      // matters when the tolerance ends the action slightly early: a tiny negative result would
      // read as still running.
      return std::max(0.0, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return -1;
  }
  bool isDone() const override { return done_; }
  double duration() const override { return duration_; }
  // Applies progress t (possibly eased outside [0, 1]; exactly 1 on the last step).
  virtual void update(double t) = 0;

 private:
  double duration_;
  double elapsed_ = 0;
  bool done_ = false;
};

// Does not clamp t, because eased progress may leave [0, 1] and the overshoot has to reach the
// node.
Vec2 lerp(Vec2 from, Vec2 to, double t) {
  return {float(from.x + (double(to.x) - from.x) * t), float(from.y + (double(to.y) - from.y) * t)};
}

class MoveTo : public Interval {
 public:
  MoveTo(double d, Vec2 to) : Interval(d), to_(to) {}
  void start(Node* target) override {
    Interval::start(target);
    // Read here and not in the constructor, so a later step of a sequence, or a new round of a
    // repeat, moves from where the node is by then.
    from_ = target->getPosition();
  }
  // Writes an absolute position, so it replaces what another action did to the position earlier in
  // the same step. The target itself is written at 1, free of rounding.
  void update(double t) override { target_->setPosition(t == 1.0 ? to_ : lerp(from_, to_, t)); }

 private:
  Vec2 from_, to_;
};

// A change by an amount: each update adds the change of the eased progress since the last one
// to the current value, so overlapping changes add up.
class ByInterval : public Interval {
 public:
  using Interval::Interval;
  void start(Node* target) override {
    Interval::start(target);
    last_ = 0;
  }

 protected:
  // The progress made since the last update.
  double sinceLast(double t) {
    // Call this once per update, as a second call with the same t gives 0. Eased progress of 0.5,
    // 1.1 and 1 gives steps of 0.5, 0.6 and -0.1, which still add up to 1.
    const double step = t - last_;
    last_ = t;
    return step;
  }

 private:
  double last_ = 0;
};

class MoveBy : public ByInterval {
 public:
  MoveBy(double d, Vec2 delta) : ByInterval(d), delta_(delta) {}
  void update(double t) override {
    const double step = sinceLast(t);
    // Starts from the current position, not a stored one, so moves made by other actions are kept.
    const Vec2 p = target_->getPosition();
    target_->setPosition(float(p.x + delta_.x * step), float(p.y + delta_.y * step));
  }

 private:
  Vec2 delta_;
};

class ScaleTo : public Interval {
 public:
  ScaleTo(double d, float sx, float sy) : Interval(d), toX_(sx), toY_(sy) {}
  void start(Node* target) override {
    Interval::start(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
  }
  void update(double t) override {
    if (t == 1.0) {
      target_->setScale(toX_, toY_);
      return;
    }
    target_->setScale(float(fromX_ + (double(toX_) - fromX_) * t),
                      float(fromY_ + (double(toY_) - fromY_) * t));
  }

 private:
  float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class RotateTo : public Interval {
 public:
  RotateTo(double d, float to) : Interval(d), to_(to) {}
  void start(Node* target) override {
    Interval::start(target);
    from_ = target->getRotation();
    // Turn the short way round; for the angles the game uses this leaves the target as it is.
    double diff = std::fmod(double(to_) - from_, 360.0);
    // fmod leaves a value between -360 and 360, so one correction is enough. From 350 to 10 the
    // difference is -340, which becomes 20. A half turn of exactly 180 keeps its sign.
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    diff_ = diff;
    // False when a whole turn was taken out. From 350 to 10 the node ends at 370, the same
    // heading, and writing 10 on the last step would make the value jump back by 360.
    exactEnd_ = std::abs((double(to_) - from_) - diff) < 1e-9;
  }
  void update(double t) override {
    if (t == 1.0 && exactEnd_) {
      target_->setRotation(to_);
      return;
    }
    target_->setRotation(float(from_ + diff_ * t));
  }

 private:
  float from_ = 0, to_;
  double diff_ = 0;
  bool exactEnd_ = true;
};

class RotateBy : public ByInterval {
 public:
  RotateBy(double d, float by) : ByInterval(d), by_(by) {}
  void update(double t) override {
    target_->setRotation(float(target_->getRotation() + by_ * sinceLast(t)));
  }

 private:
  float by_;
};

class FadeOut : public Interval {
 public:
  explicit FadeOut(double d) : Interval(d) {}
  void start(Node* target) override {
    Interval::start(target);
    from_ = target->getOpacity();
  }
  void update(double t) override {
    // An eased t can pass 1. Without the clamp, t = 1.1 on an opacity of 255 would round to -26
    // and wrap to 230, a flash of near full opacity.
    const double left = std::clamp(1.0 - t, 0.0, 1.0);
    target_->setOpacity(uint8_t(std::lround(from_ * left)));
  }

 private:
  uint8_t from_ = 255;
};

// Touches nothing on the node; the time counted by Interval is its whole effect.
class Delay : public Interval {
 public:
  explicit Delay(double d) : Interval(d) {}
  void update(double) override {}
};

// Acts once when reached and lets a sequence go on in the same step.
class Instant : public Action {
 public:
  void start(Node* target) override {
    Action::start(target);
    done_ = false;
  }
  double advance(double dt) override {
    apply();
    done_ = true;
    return dt;
  }
  bool isDone() const override { return done_; }
  double duration() const override { return 0; }
  virtual void apply() = 0;

 private:
  bool done_ = false;
};

class Show : public Instant {
  void apply() override { target_->setVisible(true); }
};
class Hide : public Instant {
  void apply() override { target_->setVisible(false); }
};
class JumpTo : public Instant {
 public:
  explicit JumpTo(Vec2 p) : p_(p) {}
  void apply() override { target_->setPosition(p_); }

 private:
  Vec2 p_;
};

using Steps = std::vector<std::unique_ptr<Action>>;

// Takes ownership of the actions and drops nulls, so an optional step can be passed as nullptr.
Steps own(std::initializer_list<Action*> list) {
  Steps steps;
  for (Action* a : list)
    if (a) steps.emplace_back(a);
  return steps;
}

// Each step starts when reached, so it takes its start values from the node as it is then.
class Sequence : public Action {
 public:
  explicit Sequence(Steps steps) : steps_(std::move(steps)) {
    // Reads the member, since the parameter has been moved from. One endless step makes the sum
    // infinite.
    for (const auto& s : steps_) duration_ += s->duration();
  }
  void start(Node* target) override {
    Action::start(target);
    index_ = 0;
    currentStarted_ = false;
  }
  // Runs as many steps as dt covers. With steps of 0.3 and 0.5 and a dt of 0.4, the first returns
  // 0.1 and the second starts and advances by 0.1 in the same call. An empty sequence returns dt
  // at once.
  double advance(double dt) override {
    while (index_ < steps_.size()) {
      Action& step = *steps_[index_];
      if (!currentStarted_) {
        step.start(target_);
        currentStarted_ = true;
      }
      const double left = step.advance(dt);
      // Zero means ended with nothing to spare, so the next step is still started now and an
      // instant action there takes effect without waiting.
      if (left < 0) return -1;
      dt = left;
      ++index_;
      currentStarted_ = false;
    }
    return dt;
  }
  bool isDone() const override { return index_ >= steps_.size(); }
  double duration() const override { return duration_; }

 private:
  Steps steps_;
  double duration_ = 0;
  size_t index_ = 0;
  bool currentStarted_ = false;
};

// Runs its actions side by side, in list order within a step, and ends when the last of them has
// ended.
class Parallel : public Action {
 public:
  explicit Parallel(Steps steps) : steps_(std::move(steps)), running_(steps_.size()) {
    for (const auto& s : steps_) duration_ = std::max(duration_, s->duration());
  }
  void start(Node* target) override {
    Action::start(target);
    for (size_t i = 0; i < steps_.size(); ++i) {
      steps_[i]->start(target);
      running_[i] = true;
    }
    elapsed_ = 0;
    done_ = false;
  }
  double advance(double dt) override {
    elapsed_ += dt;
    bool anyRunning = false;
    for (size_t i = 0; i < steps_.size(); ++i) {
      // An ended child must not be advanced again: an instant would act a second time, and a
      // MoveTo would keep pulling the node back to its target.
      if (!running_[i]) continue;
      if (steps_[i]->advance(dt) >= 0)
        running_[i] = false;
      else
        anyRunning = true;
    }
    if (anyRunning) return -1;
    done_ = true;
    // Only the time beyond the longest child is unused. Children of 0.2 and 0.5 advanced by 0.3
    // twice leave 0.1.
    return std::max(0.0, elapsed_ - duration_);
  }
  bool isDone() const override { return done_; }
  double duration() const override { return duration_; }

 private:
  Steps steps_;
  // Must stay declared after steps_: the constructor sizes it from steps_, and members are
  // initialised in declaration order.
  std::vector<char> running_;
  double duration_ = 0;
  double elapsed_ = 0;
  bool done_ = false;
};

class RepeatForever : public Action {
 public:
  explicit RepeatForever(Action* inner) : inner_(inner) {}
  void start(Node* target) override {
    Action::start(target);
    inner_->start(target);
  }
  double advance(double dt) override {
    double left = inner_->advance(dt);
    // Carry the overshoot into the next round; a round of no length waits for the next step.
    while (left >= 0) {
      // An inner action of 0.2 advanced by 0.5 leaves 0.3, then 0.1 after a second round, and the
      // third round is 0.1 in when this returns.
      inner_->start(target_);
      // An action of no length returns all the time it is given, so without this break the loop
      // would not end.
      if (inner_->duration() <= kTimeTolerance) break;
      left = inner_->advance(left);
    }
    return -1;
  }
  bool isDone() const override { return false; }
  double duration() const override { return std::numeric_limits<double>::infinity(); }

 private:
  std::unique_ptr<Action> inner_;
};

// Keeps time itself and calls only start() and update() on the inner action, whose own advance()
// is not used.
class Ease : public Interval {
 public:
  Ease(Interval* inner, double (*curve)(double, double), double param)
      : Interval(inner->duration()), inner_(inner), curve_(curve), param_(param) {}
  void start(Node* target) override {
    Interval::start(target);
    inner_->start(target);
  }
  void update(double t) override { inner_->update(t == 1.0 ? 1.0 : curve_(t, param_)); }

 private:
  std::unique_ptr<Interval> inner_;
  double (*curve_)(double, double);
  double param_;
};

// Ownership of inner moves into the Ease, or goes back to the caller with the same pointer. Null
// comes back as null, and an Ease can be eased again because it is an Interval.
Action* eased(Action* inner, double (*curve)(double, double), double param) {
  auto* interval = dynamic_cast<Interval*>(inner);
  if (!interval) return inner;  // nothing to ease on an instant or composite action
  return new Ease(interval, curve, param);
}

}  // namespace

namespace ease {

// Every curve gives exactly 0 and 1 at its ends.
double backOut(double t) {
  if (t == 0 || t == 1) return t;
  constexpr double s = 1.70158;
  const double u = t - 1;
  // Passes 1 before settling: at t = 0.5, u is -0.5 and the result is about 1.088.
  return u * u * ((s + 1) * u + s) + 1;
}

double backInOut(double t) {
  if (t == 0 || t == 1) return t;
  constexpr double s = 1.70158 * 1.525;
  const double t2 = t * 2;
  // The first half dips below 0, to about -0.1 at t = 0.25; the second mirrors it above 1. Both
  // give 0.5 where they meet.
  if (t2 < 1) return 0.5 * t2 * t2 * ((s + 1) * t2 - s);
  const double u = t2 - 2;
  return 0.5 * (u * u * ((s + 1) * u + s) + 2);
}

// The period is a divisor and must not be 0; a shorter one gives more swings.
double elasticOut(double t, double period) {
  if (t == 0 || t == 1) return t;
  return std::pow(2.0, -10 * t) * std::sin((t - period / 4) * 2 * std::numbers::pi / period) + 1;
}

}  // namespace ease

namespace act {

// The factories return owning raw pointers. Combining or easing an action hands it over, so the
// same pointer must not be used in two places.
Action* moveTo(float duration, Vec2 target) {
  return new MoveTo(duration, target);
}
Action* moveBy(float duration, Vec2 delta) {
  return new MoveBy(duration, delta);
}
Action* scaleTo(float duration, float scale) {
  return new ScaleTo(duration, scale, scale);
}
Action* scaleTo(float duration, float sx, float sy) {
  return new ScaleTo(duration, sx, sy);
}
Action* rotateTo(float duration, float degrees) {
  return new RotateTo(duration, degrees);
}
Action* rotateBy(float duration, float degrees) {
  return new RotateBy(duration, degrees);
}
Action* fadeOut(float duration) {
  return new FadeOut(duration);
}
Action* delay(float duration) {
  return new Delay(duration);
}
Action* show() {
  return new Show();
}
Action* hide() {
  return new Hide();
}
Action* jumpTo(Vec2 p) {
  return new JumpTo(p);
}

Action* sequence(std::initializer_list<Action*> steps) {
  return new Sequence(own(steps));
}
Action* parallel(std::initializer_list<Action*> steps) {
  return new Parallel(own(steps));
}
Action* repeatForever(Action* inner) {
  // A null result is dropped by own() when it is listed in a sequence or parallel.
  return inner ? new RepeatForever(inner) : nullptr;
}

Action* easeBackOut(Action* inner) {
  return eased(
      inner, [](double t, double) { return ease::backOut(t); }, 0);
}
Action* easeBackInOut(Action* inner) {
  return eased(
      inner, [](double t, double) { return ease::backInOut(t); }, 0);
}
Action* easeElasticOut(Action* inner, float period) {
  return eased(inner, ease::elasticOut, period);
}

}  // namespace act

}  // namespace eng
