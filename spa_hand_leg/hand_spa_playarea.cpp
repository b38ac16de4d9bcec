/*
 * Supplies the hand spa's row of values and builds the shared step machine for it. The build reads
 * the row through twin() for images, places and probe settings, so the rows' order matters: hair k
 * and drop k take entry k - 1. The row is constant, yet init() writes the new settings panel
 * through its last pointer.
 */
#include "spa_hand_leg/hand_spa_playarea.h"

#include "app/game_state.h"
#include "spa_hand_leg/limb_spa.h"
#include "spa_hand_leg/probe_places.h"

namespace {

// What tells this screen from its twin.
const spa::LimbTwin kTwin = {
    "Hand_Spa_Playarea",
    "Hand-spa-view-bg.png",
    "hand_spa_panel_item_%d.png",
    "handspa_Water-Bowl.png",
    {400.972076f, 269.399261f},
    "HandSpa_Char.png",
    {253.215271f, 330.253021f},
    "handspa_dirty-mask.png",
    {229.254684f, 321.313812f},
    "handspa_Soap-Mask.png",
    {"handspa_Mask-1.png", "handspa_Mask-2.png", "handspa_Mask-3.png", "handspa_Mask-4.png"},
    {247.225113f, 332.295746f},
    1.1f,
    &spa::hand_probe_places,
    100,
    {{58.535656f, 379.218506f},
     {100.466629f, 366.239868f},
     {160.368057f, 351.264526f},
     {210.285904f, 345.274384f},
     {280.170898f, 334.29245f},
     {351.05423f, 321.313812f},
     {64.52581f, 333.294098f},
     {119.435455f, 325.307251f},
     {184.328613f, 318.318756f},
     {253.215271f, 311.330231f}},
    // The drops stand on the hairs.
    {{58.535656f, 379.218506f},
     {100.466629f, 366.239868f},
     {160.368057f, 351.264526f},
     {210.285904f, 345.274384f},
     {280.170898f, 334.29245f},
     {351.05423f, 321.313812f},
     {64.52581f, 333.294098f},
     {119.435455f, 325.307251f},
     {184.328613f, 318.318756f},
     {253.215271f, 311.330231f}},
    "handspa_Razer-Use.png",
    &Setting_Playareahandspa,
};

}  // namespace

// The row has static storage, so the reference init() holds stays valid.
const spa::LimbTwin& Hand_Spa_Playarea::twin() {
  return kTwin;
}

// Pairs with the header's extern template: the member bodies from limb_spa.h are emitted here, and
// without this line they would not link.
template class spa::LimbSpaScreen<Hand_Spa_Playarea>;
