// Where the 88 coverage probes of the back stand, in design units; element i - 1 is the place of
// probe i.
#pragma once

#include <vector>

#include "engine/math.h"

namespace back_spa {

// Thirteen slanting bands from the upper right of the back to its lower left; within a band the
// index rises from the upper left to the lower right.
const std::vector<eng::Vec2>& back_probe_places();

}  // namespace back_spa
