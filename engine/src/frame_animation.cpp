// The frame animation lives apart from the other actions because it is the one action that needs
// sprites and the image cache.
#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/image_cache.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace eng {

namespace {

// Shows each file as the sprite's whole image for `perFrame` seconds; the first frame shows on
// the first step.
class Animate : public Action {
 public:
  Animate(std::vector<std::string> frames, double perFrame)
      : frames_(std::move(frames)), perFrame_(std::max(0.0, perFrame)) {}
  void start(Node* target) override {
    Action::start(target);
    elapsed_ = 0;
    shown_ = -1;
    done_ = false;
  }
  double advance(double dt) override {
    elapsed_ += dt;
    if (!frames_.empty()) {
      const double n = double(frames_.size());
      const double index =
          perFrame_ > 0 ? std::floor((elapsed_ + kTimeTolerance) / perFrame_) : n - 1;
      showFrame(int(std::min(index, n - 1)));
    }
    if (elapsed_ >= duration() - kTimeTolerance) {
      done_ = true;
      return std::max(0.0, elapsed_ - duration());
    }
    return -1;
  }
  bool isDone() const override { return done_; }
  double duration() const override { return perFrame_ * double(frames_.size()); }

 private:
  void showFrame(int index) {
    if (index == shown_) return;
    shown_ = index;
    auto* sprite = dynamic_cast<Sprite*>(target_);
    Texture* texture = ImageCache::get().addImage(frames_[size_t(index)]);
    if (sprite && texture) sprite->setSpriteImage(texture);
  }

  std::vector<std::string> frames_;
  double perFrame_;
  double elapsed_ = 0;
  int shown_ = -1;
  bool done_ = false;
};

}  // namespace

Action* act::animate(std::vector<std::string> frames, float perFrame) {
  return new Animate(std::move(frames), perFrame);
}

}  // namespace eng
