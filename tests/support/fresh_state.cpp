/*
 * Puts process-wide state back to its start, so that one test cannot hand its globals, stored
 * values or host answers to the next. The three functions do not depend on one another: each
 * replaces one global thing, be it the game variables, the open store or the host channel.
 */
#include "support/fresh_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_state.h"
#include "engine/store.h"

void resetGameState() {
  scale_view = 1.0f;
  is_music_on = true;
  Is_keyBackClicked = false;
  LanguageID = 0;
  FullScreen_ad = 0;
  // A counter missing from this list would keep its value from one test to the next.
  for (int* v : {&getfree_dress_var,
                 &getfree_hair_var,
                 &getfree_earing_var,
                 &getfree_shoes_var,
                 &getfree_flower_var,
                 &getfree_crown_var,
                 &getfree_EYE_LENCE_USE_var,
                 &getfree_EYE_LASH_USE_var,
                 &getfree_EYE_LINER_USE_var,
                 &getfree_EYE_SHADOW_USE_var,
                 &getfree_BLUSH_USE_var,
                 &getfree_HAIR_USE_var,
                 &getfree_EARING_USE_var,
                 &getfree_LIPS_USE_var,
                 &getfree_CROWN_USE_var,
                 &dress_count,
                 &hair_count,
                 &earing_count,
                 &shoes_count,
                 &flower_count,
                 &crown_count,
                 &lence_count,
                 &lash_count,
                 &liner_count,
                 &shadow_count,
                 &blush_count,
                 &makeuphair_count,
                 &makeupearing_count,
                 &lips_count,
                 &makeupcrown_count}) {
    *v = 0;
  }
  // Only the pointers are dropped; nothing they pointed at is freed here.
  temp = nullptr;
  set_language = nullptr;
}

std::string openFreshStore(const std::string& name) {
  // Tests of one program run as parallel processes: the file carries this process's id too.
  std::string file = (std::filesystem::path(testing::TempDir()) /
                      (name + "_" + std::to_string(getpid()) + ".store"))
                         .string();
  // Removed first, since a repeat of the same test in one process gets the same path.
  std::filesystem::remove(file);
  eng::Store::get().open(file);
  return file;
}

eng::ScriptHost* installScriptHost() {
  auto host = std::make_unique<eng::ScriptHost>();
  // Taken before the move, which leaves `host` empty; it is good only while the channel keeps this
  // host.
  eng::ScriptHost* raw = host.get();
  eng::HostChannel::set(std::move(host));
  return raw;
}
