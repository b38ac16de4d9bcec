// The spa screens' props are sprites with node names, so the trace and the tests find each by
// the name of the field that holds it (arrays as "name[k]").
#pragma once

#include <string>

#include "engine/log.h"
#include "engine/sprite.h"
#include "screens/scene_skeleton.h"

namespace spa {

// A sprite of `file` at design point `at`, at the layout scale, added to `layer` at `z`, named
// and shown or hidden. Null, and nothing added, when the file does not load.
inline eng::Sprite* add(eng::Node* layer, const std::string& file, eng::Vec2 at, int z,
                        const std::string& name, bool shown = true) {
  eng::Sprite* sprite = skeleton::add_sprite(layer, file, at.x, at.y, 1.0f, z);
  if (!sprite) return nullptr;
  sprite->setName(name);
  sprite->setVisible(shown);
  return sprite;
}

// The node name of element k of the array field `name`.
inline std::string indexed(const char* name, int k) {
  return eng::formatString("%s[%d]", name, k);
}

}  // namespace spa
