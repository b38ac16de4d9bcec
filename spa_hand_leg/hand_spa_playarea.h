// The hand spa: soap, wash, dry, shave and cream the character's arm, step by step, with the
// tools picked from the buttons along the sides. Its twin is the leg spa; both run the step
// machine of spa::LimbSpaScreen with their own props (limb_spa_screen.h).
#pragma once

#include "spa_hand_leg/limb_spa_screen.h"

class Hand_Spa_Playarea : public spa::LimbSpaScreen<Hand_Spa_Playarea> {
 public:
  // What tells this screen from its twin.
  static const spa::LimbTwin& twin();
};

extern template class spa::LimbSpaScreen<Hand_Spa_Playarea>;
