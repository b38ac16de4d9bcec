// Coverage probes: hidden sprites spread over a body part whose boxes measure how much of it a
// tool has passed over. A step is done when enough of them have been covered.
#pragma once

#include <functional>
#include <vector>

#include "engine/sprite.h"

namespace spa {

struct ProbeField {
  // Probe i in image_dummyBubble[i], indexed from 1 (slot 0 unused).
  std::vector<eng::Sprite*> image_dummyBubble{};
  // Probe i not yet covered in the current step.
  std::vector<bool> is_dummyBubble{};
  // Probes covered in the current step.
  int Dummy_bubble_count{};
  // The step completes at this many covered probes.
  int threshold{};

  // One hidden probe of `image` at each place (design units), scaled k * (POSX, POSY), at `z`.
  void build(eng::Node* layer, const char* image, float k, const std::vector<eng::Vec2>& places,
             int z, int complete_at);
  int size() const { return static_cast<int>(image_dummyBubble.size()) - 1; }

  // Tests every armed probe, in index order, against `contact`. Each newly covered one first runs
  // `on_new_hit` (loop sound, fade), then is disarmed, counted and logged. Returns true when this
  // pass reached the threshold; the probes after the completing one are not tested.
  bool count_probes(const eng::Rect& contact, const std::function<void()>& on_new_hit);
  // Every probe armed again, count back to 0.
  void rearm_probes();
};

}  // namespace spa
