#include "native_entry_points.h"

#include "engine/scene_manager.h"
#include "game_state.h"
#include "reward_work.h"

void KeybackCalled() {
  Is_keyBackClicked.store(true);
}

// The get-free flags and pending indices are frame-loop state, so the work must not run on the
// host's thread.
void callCppMethod() {
  eng::SceneManager::get().post(runRewardWork);
}

void TimerStart() {}

void LevelScreenCalled() {}

void NextLevelCalled() {}
