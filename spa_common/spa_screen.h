// The base of every spa screen: the scene skeleton with the back key to the chooser, and the
// loop sound a touch may leave running, which stops when the screen leaves the running scene.
#pragma once

#include "engine/audio.h"
#include "screens/skeleton_screen.h"

namespace spa {

template <class T>
class SpaScreen : public skeleton::Screen<T, skeleton::Back::to_chooser> {
 public:
  void onExit() override {
    eng::Audio::get().stopEffect(sound_id);
    eng::Layer::onExit();
  }

  // The last loop started; stopped when the touch ends.
  unsigned sound_id{};
};

}  // namespace spa
