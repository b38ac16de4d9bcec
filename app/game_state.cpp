/*
 * Defines the one copy of each global that the screens, the host bridge and the reward work share.
 * Every initial value is a constant, so all of them are set before any start-up code runs and no
 * initialisation order has to be kept. The get-free flags and pending indices are also reached
 * through the pointers in kItemCategories, so a search by name does not find every use.
 */
#include "game_state.h"

#ifndef APP_ACTIVITY_CLASS_NAME
// Used unless the build defines the macro itself.
#define APP_ACTIVITY_CLASS_NAME "org/vesperine/makeover/AppActivity"
#endif

float scale_view = 1.0f;
bool is_music_on = true;
std::atomic<bool> Is_keyBackClicked{false};
int LanguageID = 0;
int FullScreen_ad = 0;

int getfree_dress_var = 0;
int getfree_hair_var = 0;
int getfree_earing_var = 0;
int getfree_shoes_var = 0;
int getfree_flower_var = 0;
int getfree_crown_var = 0;
int getfree_EYE_LENCE_USE_var = 0;
int getfree_EYE_LASH_USE_var = 0;
int getfree_EYE_LINER_USE_var = 0;
int getfree_EYE_SHADOW_USE_var = 0;
int getfree_BLUSH_USE_var = 0;
int getfree_HAIR_USE_var = 0;
int getfree_EARING_USE_var = 0;
int getfree_LIPS_USE_var = 0;
int getfree_CROWN_USE_var = 0;

int dress_count = 0;
int hair_count = 0;
int earing_count = 0;
int shoes_count = 0;
int flower_count = 0;
int crown_count = 0;
int lence_count = 0;
int lash_count = 0;
int liner_count = 0;
int shadow_count = 0;
int blush_count = 0;
int makeuphair_count = 0;
int makeupearing_count = 0;
int lips_count = 0;
int makeupcrown_count = 0;

Setting_Playarea* Setting_Playareahandspa = nullptr;
Setting_Playarea* Setting_Playarealegspa = nullptr;
Setting_Playarea* Setting_Playareaspa = nullptr;
Setting_Playarea* Setting_Playareabackspa = nullptr;
Setting_Playarea* Setting_PlayareaMakeup = nullptr;
Setting_Playarea* Setting_PlayareaDressup = nullptr;

eng::Store* set_language = nullptr;
eng::Store* temp = nullptr;

const char* const AppActivityClassName = APP_ACTIVITY_CLASS_NAME;
