// Small guarded node operations the back spa's steps share: a missing image gives a null sprite,
// which hits nothing, meets nothing and ignores every change.
#pragma once

#include <cstdint>

#include "engine/sprite.h"
#include "screens/scene_skeleton.h"

namespace back_spa {

// The point lies inside the node's box (edges included), whether it is visible or not.
inline bool contains(const eng::Node* node, eng::Vec2 p) {
  return node && node->getBoundingBox().containsPoint(p);
}

// The two boxes intersect; a box of scale 0 meets a box that holds its position.
inline bool meets(const eng::Node* a, const eng::Node* b) {
  return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

inline int opacity_of(const eng::Node* node) {
  return node ? node->getOpacity() : 0;
}

inline void set_opacity(eng::Node* node, int opacity) {
  if (node) node->setOpacity(static_cast<uint8_t>(opacity));
}

// At a design point (multiplied by the layout factors).
inline void place(eng::Node* node, float x, float y) {
  if (node) node->setPosition(skeleton::at(x, y));
}

// At a layer point, used as it is.
inline void place_fixed(eng::Node* node, eng::Vec2 p) {
  if (node) node->setPosition(p);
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

}  // namespace back_spa
