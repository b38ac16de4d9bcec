// What tells the hand spa from the leg spa: a row of values per screen. Everything else, the
// step machine included, is the same in both (limb_spa.h).
#pragma once

#include <vector>

#include "engine/math.h"

class Setting_Playarea;

namespace spa {

struct LimbTwin {
  const char* screen_name;
  const char* background;
  const char* button_format;  // filled with the button index 1..9
  const char* bowl;
  eng::Vec2 bowl_at;
  const char* limb;
  eng::Vec2 limb_at;
  const char* dirt;
  eng::Vec2 dirt_at;
  const char* foam;
  const char* creams[4];
  eng::Vec2 overlay_at;  // foam and creams alike
  float probe_scale;
  const std::vector<eng::Vec2>& (*probe_places)();
  int probes_to_complete;
  eng::Vec2 hair_at[10];
  eng::Vec2 drop_at[10];
  const char* razor;
  // The process-wide pointer to the settings panel the screen builds.
  Setting_Playarea** settings_panel;
};

}  // namespace spa
