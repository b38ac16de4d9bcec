// What the host activity's native methods do. The host may call them on any thread.
#pragma once

// The host's back-key dialog was confirmed: sets Is_keyBackClicked, nothing else.
void KeybackCalled();
// A rewarded video was watched to the end: the reward work runs at the frame loop's next tick.
void callCppMethod();
// These three have no effect.
void TimerStart();
void LevelScreenCalled();
void NextLevelCalled();
