// Shared set-up of the game-logic tests: fresh globals, an empty store file, a scriptable host,
// a clean trace and scene manager.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/host_channel.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/store.h"
#include "engine/trace.h"

// The globals live as long as the test process, so a value left by one test would reach the next.
// A global that a test changes needs its reset here.
inline void resetGameState() {
  scale_view = 1.0f;
  is_music_on = true;
  Is_keyBackClicked = false;
  LanguageID = 0;
  FullScreen_ad = 0;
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
  // A launch points temp at the store, so starting from null lets a test see that the launch did
  // it.
  temp = nullptr;
  set_language = nullptr;
}

class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    eng::setLogQuiet(true);
    resetGameState();
    eng::SceneManager::get().reset();
    auto host = std::make_unique<eng::ScriptHost>();
    // The channel takes ownership in the move below, so the plain pointer must be taken first; it
    // is good only while the channel keeps this host.
    host_ = host.get();
    eng::HostChannel::set(std::move(host));
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Names of parameterised tests hold slashes, which a path would read as directories:
    // "Values/FirstLaunchMarker" and "WrittenOnlyWhenNotOne/0" become
    // "Values_FirstLaunchMarker_WrittenOnlyWhenNotOne_0".
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    storeFile_ = (std::filesystem::path(testing::TempDir()) / (name + ".store")).string();
    // A file left by an earlier run would bring back its keys, so it goes before the store opens.
    std::filesystem::remove(storeFile_);
    eng::Store::get().open(storeFile_);
    // Cleared last, so that nothing traced during set-up counts in a test's expectations.
    eng::Trace::get().clear();
  }

  void TearDown() override {
    eng::SceneManager::get().reset();
    eng::HostChannel::set(nullptr);
  }

  // Reopens the store file as a new process would find it.
  void restart() { eng::Store::get().open(storeFile_); }

  static std::vector<std::string> logLines() { return eng::Trace::get().lines("log"); }
  // Keeps only the "set ..." and "flush" lines, in trace order, so tests can compare the exact
  // sequence of writes.
  static std::vector<std::string> storeWrites() {
    std::vector<std::string> out;
    for (const std::string& l : eng::Trace::get().lines("store")) {
      if (l.rfind("set ", 0) == 0 || l == "flush") out.push_back(l);
    }
    return out;
  }

  eng::ScriptHost* host_ = nullptr;
  std::string storeFile_;
};
