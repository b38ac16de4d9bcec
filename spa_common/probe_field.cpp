/*
 * Measures how much of an area a moving box has touched. Hidden sprites are laid out and armed,
 * each is disarmed and counted at its first contact until the threshold is reached, and rearming
 * resets them all for another step.
 */
#include "spa_common/probe_field.h"

#include "engine/log.h"
#include "screens/scene_skeleton.h"

namespace spa {

void ProbeField::build(eng::Node* layer, const char* image, float k,
                       const std::vector<eng::Vec2>& places, int z, int complete_at) {
  threshold = complete_at;
  Dummy_bubble_count = 0;
  // Slot 0 is a filler, so 88 places give 89 slots and size() returns 88.
  image_dummyBubble.assign(places.size() + 1, nullptr);
  is_dummyBubble.assign(places.size() + 1, false);
  for (size_t i = 1; i <= places.size(); ++i) {
    eng::Sprite* probe = skeleton::add_sprite(layer, image, places[i - 1].x, places[i - 1].y, k, z);
    if (probe) probe->setVisible(false);
    image_dummyBubble[i] = probe;
    is_dummyBubble[i] = true;
  }
}

bool ProbeField::count_probes(const eng::Rect& contact, const std::function<void()>& on_new_hit) {
  for (int i = 1; i <= size(); ++i) {
    // A probe whose image did not load is null and never counts towards the threshold.
    if (!is_dummyBubble[i] || !image_dummyBubble[i]) continue;
    if (!image_dummyBubble[i]->getBoundingBox().intersectsRect(contact)) continue;
    if (on_new_hit) on_new_hit();
    is_dummyBubble[i] = false;
    ++Dummy_bubble_count;
    eng::log("Dummy_bubble_count=%d", Dummy_bubble_count);
    if (Dummy_bubble_count >= threshold) return true;
  }
  return false;
}

void ProbeField::rearm_probes() {
  Dummy_bubble_count = 0;
  for (int i = 1; i <= size(); ++i) is_dummyBubble[i] = true;
}

}  // namespace spa
