// The screens that open one another across folders, named by what they are. The chooser opens
// every activity and every activity returns to the chooser, yet neither folder includes the
// other: each asks this table, which the program fills as it starts (game/scene_wiring.cpp).
#pragma once

namespace eng {
class Scene;
}

// `count` is not a screen: it sizes the table, so a new id added before it always has a slot.
enum class SceneId {
  title,
  chooser,
  hand_spa,
  leg_spa,
  face_spa,
  back_spa,
  makeup,
  dressup,
  count
};

namespace scene_table {

using Factory = eng::Scene* (*)();

void set(SceneId id, Factory factory);
// The factory of `id`; null while the table has none.
Factory factory(SceneId id);
// A new scene of `id`. While the table has no factory for it the scene is empty (logged), so a
// switch never hands the scene manager a null scene.
eng::Scene* create(SceneId id);

}  // namespace scene_table
