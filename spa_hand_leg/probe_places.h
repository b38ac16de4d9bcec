// Where the coverage probes of the arm and of the leg stand, in design units; element i - 1 is
// the place of probe i.
#pragma once

#include <vector>

#include "engine/math.h"

namespace spa {

// 110 places in rough rows across the arm.
const std::vector<eng::Vec2>& hand_probe_places();
// 280 places in diagonal lanes along the leg.
const std::vector<eng::Vec2>& leg_probe_places();

}  // namespace spa
