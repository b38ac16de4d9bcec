// What a watched rewarded video unlocks: for every category whose get-free flag is set, the item
// at its pending index is stored as unlocked. Runs on the frame loop.
#pragma once

void runRewardWork();
