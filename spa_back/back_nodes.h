// The guarded node operations the back spa's steps use: the spa screens' shared ones, and the
// placements and moves in design units that only the back spa needs.
#pragma once

#include "engine/actions.h"
#include "engine/node.h"
#include "screens/scene_skeleton.h"
#include "spa_common/node_guards.h"

namespace back_spa {

using skeleton::hit;
using spa::meets;
using spa::set_opacity;
using spa::set_scale;
using spa::set_visible;
using spa::stop;

inline int opacity_of(const eng::Node* node) {
  return node ? node->getOpacity() : 0;
}

// At a design point (multiplied by the layout factors).
inline void place(eng::Node* node, float x, float y) {
  if (node) node->setPosition(skeleton::at(x, y));
}

// At a layer point, used as it is.
inline void place_fixed(eng::Node* node, eng::Vec2 p) {
  if (node) node->setPosition(p);
}

// A move to a design point (multiplied by the layout factors).
inline eng::Action* move_to(float seconds, eng::Vec2 design) {
  return eng::act::moveTo(seconds, skeleton::at(design.x, design.y));
}

}  // namespace back_spa
