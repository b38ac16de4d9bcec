// Process-wide game state shared by the screens. Plain globals: they live for the whole process,
// start at the values given in game_state.cpp and are never restored from the store.
//
// Only Is_keyBackClicked crosses threads (the host sets it); everything else is read and written
// on the frame loop alone, which is why the reward work is posted there.
#pragma once

#include <atomic>

namespace eng {
class Store;
}
class Setting_Playarea;

// Layout scale reported by the host; 1.0 means "not reported yet" (screens keep asking).
extern float scale_view;
// Sound switch of the settings panels, for this run only.
extern bool is_music_on;
// The host confirmed its back-key dialog.
extern std::atomic<bool> Is_keyBackClicked;
// 0-based index of the language last picked in this run.
extern int LanguageID;
// Item-tap counter shared by the makeup and dress-up screens (interstitial every 15 taps).
extern int FullScreen_ad;

// Get-free flags: 1 = a rewarded video was asked for a locked item of the category.
// Only exactly 1 counts as set; nothing ever clears them.
// Dress-up categories.
extern int getfree_dress_var;   // dresses
extern int getfree_hair_var;    // bracelets
extern int getfree_earing_var;  // earrings
extern int getfree_shoes_var;   // shoes
extern int getfree_flower_var;  // flowers
extern int getfree_crown_var;   // tiaras
// Makeup categories.
extern int getfree_EYE_LENCE_USE_var;   // eye lenses
extern int getfree_EYE_LASH_USE_var;    // eyelashes
extern int getfree_EYE_LINER_USE_var;   // eyebrows
extern int getfree_EYE_SHADOW_USE_var;  // eye shadows
extern int getfree_BLUSH_USE_var;       // blushes
extern int getfree_HAIR_USE_var;        // hair
extern int getfree_EARING_USE_var;      // earrings
extern int getfree_LIPS_USE_var;        // lips
extern int getfree_CROWN_USE_var;       // necklaces

// Pending item indices: the item (1..10) of the category that was tapped last.
extern int dress_count;
extern int hair_count;
extern int earing_count;
extern int shoes_count;
extern int flower_count;
extern int crown_count;
extern int lence_count;
extern int lash_count;
extern int liner_count;
extern int shadow_count;
extern int blush_count;
extern int makeuphair_count;
extern int makeupearing_count;
extern int lips_count;
extern int makeupcrown_count;

// The settings panel each activity built; only valid inside that screen's build step.
extern Setting_Playarea* Setting_Playareahandspa;
extern Setting_Playarea* Setting_Playarealegspa;
extern Setting_Playarea* Setting_Playareaspa;
extern Setting_Playarea* Setting_Playareabackspa;
extern Setting_Playarea* Setting_PlayareaMakeup;
extern Setting_Playarea* Setting_PlayareaDressup;

// Store handles fetched right before writing the key of the same name.
extern eng::Store* set_language;
extern eng::Store* temp;

// JNI class path (slash-separated) of the host activity whose static methods the bridge calls.
extern const char* const AppActivityClassName;
