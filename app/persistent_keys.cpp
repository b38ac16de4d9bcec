/*
 * Turns a category and item index into a store key, then reads or writes that key.
 */
#include "persistent_keys.h"

#include <cstdio>

#include "engine/store.h"

std::string unlock_key(ItemCategory c, int index) {
  // Widest case: "makeupearing[" + an int with sign + "]".
  char buffer[48];
  // The widest key takes 13 + 11 + 1 characters plus the terminator, 26 of 48.
  std::snprintf(buffer, sizeof buffer, categoryInfo(c).keyFormat, index);
  return buffer;
}

bool isItemUnlocked(ItemCategory c, int index) {
  return eng::Store::get().getBoolForKey(unlock_key(c, index));
}

void storeUnlock(ItemCategory c, int index) {
  eng::Store& store = eng::Store::get();
  store.setBoolForKey(unlock_key(c, index), true);
  store.flush();
}
