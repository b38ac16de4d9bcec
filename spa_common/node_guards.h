// Guarded node operations the spa screens share: a missing image gives a null sprite, which hits
// nothing, meets nothing and ignores every change.
#pragma once

#include <cstdint>

#include "engine/node.h"

namespace spa {

// The two boxes intersect; a box of scale 0 meets a box that holds its position.
inline bool meets(const eng::Node* a, const eng::Node* b) {
  return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

inline void set_opacity(eng::Node* node, int opacity) {
  if (node) node->setOpacity(static_cast<uint8_t>(opacity));
}

inline void set_scale(eng::Node* node, float s) {
  if (node) node->setScale(s);
}

inline void set_visible(eng::Node* node, bool v) {
  if (node) node->setVisible(v);
}

inline void stop(eng::Node* node) {
  if (node) node->stopAllActions();
}

// The finger takes the tool: whatever it was doing (flying in) stops, so the drag wins.
inline void take(eng::Node* tool, eng::Vec2 point) {
  if (!tool) return;
  tool->stopAllActions();
  tool->setPosition(point);
}

}  // namespace spa
