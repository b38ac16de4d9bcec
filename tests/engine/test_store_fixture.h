// A fresh folder for each store test, and what a new start of the program would read from it.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene_manager.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace eng::testing {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void writeFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

inline ino_t inodeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "store-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "store.dat";
    Trace::get().clear();
  }
  void TearDown() override {
    SceneManager::get().reset();
    Store::get().open("");
    fs::remove_all(dir_);
  }

  // What a fresh start of the program would read.
  Store restart() {
    Store store;
    store.open(file_.string());
    return store;
  }

  int logLinesMentioning(const std::string& word) {
    int n = 0;
    for (const std::string& line : Trace::get().lines("log"))
      if (line.find(word) != std::string::npos) ++n;
    return n;
  }

  fs::path dir_;
  fs::path file_;
};

}  // namespace eng::testing
