/*
 * Each slide wraps a linear move in an action that shares a boolean switch with the map. A new
 * slide or jump throws the previous switch first, so one live move at most, of those started here,
 * steers a thumbnail.
 */
#include "makeover/thumb_moves.h"

#include <utility>

#include "engine/actions.h"

namespace makeover {

namespace {

// A move that ends at once, writing nothing more, once its switch is thrown.
class StoppableMove : public eng::Action {
 public:
  StoppableMove(eng::Action* inner, std::shared_ptr<bool> calledOff)
      : inner_(inner), calledOff_(std::move(calledOff)) {}
  void start(eng::Node* target) override {
    eng::Action::start(target);
    inner_->start(target);
  }
  double advance(double dt) override {
    // Handing back the whole dt without stepping the inner move leaves a position written by jump
    // untouched.
    if (*calledOff_) {
      done_ = true;
      return dt;
    }
    const double left = inner_->advance(dt);
    done_ = left >= 0;
    return left;
  }
  bool isDone() const override { return done_ || inner_->isDone(); }
  double duration() const override { return inner_->duration(); }

 private:
  std::unique_ptr<eng::Action> inner_;
  std::shared_ptr<bool> calledOff_;
  bool done_ = false;
};

}  // namespace

void ThumbMoves::stop(const eng::Sprite* thumb) {
  auto it = calledOff_.find(thumb);
  if (it == calledOff_.end()) return;
  *it->second = true;
  // Only the map's reference goes; the running action holds its own, so the thrown switch stays
  // readable on its next step.
  calledOff_.erase(it);
}

void ThumbMoves::slide(eng::Sprite* thumb, eng::Vec2 to, float duration) {
  if (!thumb) return;
  stop(thumb);
  auto calledOff = std::make_shared<bool>(false);
  calledOff_[thumb] = calledOff;
  thumb->runAction(new StoppableMove(eng::act::moveTo(duration, to), std::move(calledOff)));
}

void ThumbMoves::jump(eng::Sprite* thumb, eng::Vec2 to) {
  if (!thumb) return;
  stop(thumb);
  thumb->setPosition(to);
}

}  // namespace makeover
