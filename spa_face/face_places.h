// Where the face spa's pieces stand, in design units: tool buttons, stray eyebrow hairs,
// pimples, the homes of the water drops and the coverage probes. Element i - 1 holds piece i.
#pragma once

#include <vector>

#include "engine/math.h"

namespace face_spa {

inline constexpr int kButtons = 10;
inline constexpr int kHairsPerSide = 4;
inline constexpr int kPimples = 4;
inline constexpr int kDrops = 25;
inline constexpr int kProbes = 100;

extern const eng::Vec2 kButtonPlaces[kButtons];
extern const eng::Vec2 kLeftHairPlaces[kHairsPerSide];
extern const eng::Vec2 kRightHairPlaces[kHairsPerSide];
extern const eng::Vec2 kPimplePlaces[kPimples];
extern const eng::Vec2 kDropHomes[kDrops];

// 100 places in runs over the face, from the top of the forehead down to the chin, so that a
// tool drawn over the whole face meets every one of them.
const std::vector<eng::Vec2>& probe_places();

}  // namespace face_spa
