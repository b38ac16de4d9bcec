// Keys of the persistent store and the fifteen item categories that unlock through rewarded
// videos. The reward work, the item taps and the lock badges all read kItemCategories, so they
// cannot disagree on a spelling.
//
// Spellings are as stored and must never change, or earlier unlocks are lost: dress-up earrings
// are "earning[%d]", dress-up bracelets "hair[%d]", makeup necklaces "makeupcrown[%d]"; "lash"
// holds eyelashes and "liner" eyebrows.
#pragma once

#include <array>
#include <string>

#include "game_state.h"

// Integer keys.
inline constexpr const char* kFirstLaunchKey = "temp";       // 1 once the app has launched
inline constexpr const char* kLanguageKey = "set_language";  // picked language + 1; 0 = never

enum class ItemScreen { dressup, makeup };

// In reward order (the order of kItemCategories).
enum class ItemCategory {
  dress,
  bracelet,
  earring,
  shoes,
  flower,
  tiara,
  lens,
  eyelash,
  eyebrow,
  shadow,
  blush,
  hair,
  makeupEarring,
  lips,
  necklace,
};

struct CategoryInfo {
  ItemCategory category;
  ItemScreen screen;
  int* getFreeFlag;       // 1 = a rewarded video was asked for this category
  int* pendingIndex;      // item tapped last
  const char* keyFormat;  // bool unlock key, "%d" = item index
  const char* flagName;   // the flag's name, as the reward work logs it (dress-up only)
};

inline constexpr std::array<CategoryInfo, 15> kItemCategories{{
    {ItemCategory::dress, ItemScreen::dressup, &getfree_dress_var, &dress_count, "dress[%d]",
     "getfree_dress_var"},
    {ItemCategory::bracelet, ItemScreen::dressup, &getfree_hair_var, &hair_count, "hair[%d]",
     "getfree_hair_var"},
    {ItemCategory::earring, ItemScreen::dressup, &getfree_earing_var, &earing_count, "earning[%d]",
     "getfree_earing_var"},
    {ItemCategory::shoes, ItemScreen::dressup, &getfree_shoes_var, &shoes_count, "shoes[%d]",
     "getfree_shoes_var"},
    {ItemCategory::flower, ItemScreen::dressup, &getfree_flower_var, &flower_count, "flower[%d]",
     "getfree_flower_var"},
    {ItemCategory::tiara, ItemScreen::dressup, &getfree_crown_var, &crown_count, "crown[%d]",
     "getfree_crown_var"},
    {ItemCategory::lens, ItemScreen::makeup, &getfree_EYE_LENCE_USE_var, &lence_count, "lence[%d]",
     "getfree_EYE_LENCE_USE_var"},
    {ItemCategory::eyelash, ItemScreen::makeup, &getfree_EYE_LASH_USE_var, &lash_count, "lash[%d]",
     "getfree_EYE_LASH_USE_var"},
    {ItemCategory::eyebrow, ItemScreen::makeup, &getfree_EYE_LINER_USE_var, &liner_count,
     "liner[%d]", "getfree_EYE_LINER_USE_var"},
    {ItemCategory::shadow, ItemScreen::makeup, &getfree_EYE_SHADOW_USE_var, &shadow_count,
     "shadow[%d]", "getfree_EYE_SHADOW_USE_var"},
    {ItemCategory::blush, ItemScreen::makeup, &getfree_BLUSH_USE_var, &blush_count, "blush[%d]",
     "getfree_BLUSH_USE_var"},
    {ItemCategory::hair, ItemScreen::makeup, &getfree_HAIR_USE_var, &makeuphair_count,
     "makeuphair[%d]", "getfree_HAIR_USE_var"},
    {ItemCategory::makeupEarring, ItemScreen::makeup, &getfree_EARING_USE_var, &makeupearing_count,
     "makeupearing[%d]", "getfree_EARING_USE_var"},
    {ItemCategory::lips, ItemScreen::makeup, &getfree_LIPS_USE_var, &lips_count, "lips[%d]",
     "getfree_LIPS_USE_var"},
    {ItemCategory::necklace, ItemScreen::makeup, &getfree_CROWN_USE_var, &makeupcrown_count,
     "makeupcrown[%d]", "getfree_CROWN_USE_var"},
}};

constexpr const CategoryInfo& categoryInfo(ItemCategory c) {
  return kItemCategories[static_cast<std::size_t>(c)];
}

// A get-free flag counts only when it is exactly 1.
constexpr bool isGetFreeSet(int flag) {
  return flag == 1;
}

// "dress[4]", "makeupcrown[10]": the index in decimal, no padding.
std::string unlock_key(ItemCategory c, int index);

// Reads the unlock key (absent: locked).
bool isItemUnlocked(ItemCategory c, int index);
// Writes true under the unlock key and flushes at once (keys are only ever written true).
void storeUnlock(ItemCategory c, int index);
