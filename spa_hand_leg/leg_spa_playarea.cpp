/*
 * Supplies the leg spa's row of values and names the shared step machine's instantiation for this
 * class. The row is read through twin(), with hair k and drop k at entry k - 1. Unlike the hand's,
 * the two lists differ: hair 1 stands near (273, 426), drop 1 near (245, 434).
 */
#include "spa_hand_leg/leg_spa_playarea.h"

#include "app/game_state.h"
#include "spa_hand_leg/limb_spa.h"
#include "spa_hand_leg/probe_places.h"

namespace {

// What tells this screen from its twin.
const spa::LimbTwin kTwin = {
    "Leg_Spa_Playarea",
    "Leg-spa-view-bg.png",
    "leg_spa_panel_item_%d.png",
    "legspa_Water-Bowl.png",
    {442.903046f, 110.645699f},
    "LegSpa_Char.png",
    {306.128174f, 326.305603f},
    "legspa_dirty-mask.png",
    {306.128174f, 326.305603f},
    "legspa_Soap-Mask.png",
    {"legspa_Mask-1.png", "legspa_Mask-2.png", "legspa_Mask-3.png", "legspa_Mask-4.png"},
    {306.128174f, 325.307251f},
    1.0f,
    &spa::leg_probe_places,
    275,
    {{273.182404f, 426.141296f},
     {321.103516f, 393.195526f},
     {337.07724f, 336.289185f},
     {388.991821f, 311.330231f},
     {273.182404f, 301.34668f},
     {309.12323f, 250.430481f},
     {295.14624f, 273.3927f},
     {237.241547f, 451.10022f},
     {419.940857f, 282.377899f},
     {281.16925f, 384.210297f}},
    {{245.228378f, 434.128174f},
     {295.14624f, 393.195526f},
     {338.075562f, 350.266144f},
     {384.998352f, 303.343384f},
     {435.914551f, 261.412384f},
     {258.207062f, 323.310547f},
     {283.165955f, 268.400909f},
     {315.113373f, 222.476471f},
     {353.050934f, 175.553696f},
     {194.31218f, 445.110107f}},
    "legspa_Razer-Use.png",
    &Setting_Playarealegspa,
};

}  // namespace

// Hands out the one static row by reference; nothing is copied, and it outlives each screen.
const spa::LimbTwin& Leg_Spa_Playarea::twin() {
  return kTwin;
}

// Needs limb_spa.h included above, since the template's member bodies are defined there, not in
// limb_spa_screen.h.
template class spa::LimbSpaScreen<Leg_Spa_Playarea>;
