// Set-up of the game-logic tests: fresh globals, an empty store file of the test's own, a
// scriptable host, a clean trace and scene manager.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_application.h"
#include "app/game_state.h"
#include "engine/host_channel.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "support/fresh_state.h"

class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    eng::setLogQuiet(true);
    resetGameState();
    eng::SceneManager::get().reset();
    const eng::Size design = GameApplication::platformOptions().designSize;
    eng::SceneManager::get().setDesignResolution(design.width, design.height);
    host_ = installScriptHost();
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    storeFile_ = openFreshStore(name);
    eng::Trace::get().clear();
  }

  void TearDown() override {
    eng::SceneManager::get().reset();
    eng::HostChannel::set(nullptr);
  }

  // Reopens the store file as a new process would find it.
  void restart() { eng::Store::get().open(storeFile_); }

  static std::vector<std::string> logLines() { return eng::Trace::get().lines("log"); }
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
