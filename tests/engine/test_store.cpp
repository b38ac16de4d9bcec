// The key-value store: verbatim keys across restarts, reads from memory, no needless disk
// writes, corrupt files set aside, and a flush that a SIGKILL cannot leave half-written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/store.h"
#include "engine/trace.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

ino_t inodeOf(const fs::path& path) {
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
  void TearDown() override { fs::remove_all(dir_); }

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

TEST_F(StoreTest, KeysRoundTripVerbatimAcrossRestart) {
  const std::pair<std::string, int> ints[] = {
      {"temp", 1},        {"set_language", 3}, {"", 7},
      {"with space", -4}, {"line\nbreak", 9},  {"i 3:fake 1\nend\n", 11},
      {"min", INT_MIN},   {"max", INT_MAX},    {"\xc3\xa9t\xc3\xa9", 5},
  };
  const std::pair<std::string, bool> bools[] = {
      {"dress[4]", true}, {"makeupcrown[10]", true}, {"earning[6]", true}, {"dress[5]", false}};
  {
    Store store = restart();
    for (const auto& [key, value] : ints) store.setIntegerForKey(key, value);
    for (const auto& [key, value] : bools) store.setBoolForKey(key, value);
    ASSERT_TRUE(store.flush());
  }
  Store store = restart();
  for (const auto& [key, value] : ints) EXPECT_EQ(store.getIntegerForKey(key), value) << key;
  for (const auto& [key, value] : bools) EXPECT_EQ(store.getBoolForKey(key), value) << key;
  // Neighbours of bracketed keys are distinct keys.
  EXPECT_FALSE(store.getBoolForKey("dress"));
  EXPECT_FALSE(store.getBoolForKey("dress[40]"));
  EXPECT_FALSE(store.getBoolForKey("makeupcrown[1]"));
}

TEST_F(StoreTest, AbsentKeysReadDefaultsAndWritesAreSeenBeforeFlush) {
  Store store = restart();
  EXPECT_EQ(store.getIntegerForKey("temp"), 0);
  EXPECT_FALSE(store.getBoolForKey("dress[4]"));

  store.setIntegerForKey("temp", 1);
  store.setBoolForKey("dress[4]", true);
  EXPECT_EQ(store.getIntegerForKey("temp"), 1);
  EXPECT_TRUE(store.getBoolForKey("dress[4]"));
  EXPECT_FALSE(fs::exists(file_)) << "nothing reaches the disk before a flush";
  EXPECT_EQ(restart().getIntegerForKey("temp"), 0);

  EXPECT_TRUE(store.flush());
  EXPECT_EQ(restart().getIntegerForKey("temp"), 1);
}

TEST_F(StoreTest, EveryCallIsTracedWithKeyAndValue) {
  Store store = restart();
  store.getIntegerForKey("temp");
  store.setBoolForKey("dress[4]", true);
  store.setIntegerForKey("temp", 1);
  store.getBoolForKey("dress[4]");
  store.flush();
  EXPECT_EQ(Trace::get().lines("store"),
            (std::vector<std::string>{"get temp 0", "set dress[4] true", "set temp 1",
                                      "get dress[4] true", "flush"}));
}

TEST_F(StoreTest, UnchangedWritesAndCleanFlushesTouchNoDisk) {
  Store store = restart();
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(fs::exists(file_)) << "a clean store writes nothing";

  store.setIntegerForKey("temp", 1);
  store.setBoolForKey("dress[4]", true);
  ASSERT_TRUE(store.flush());
  const ino_t written = inodeOf(file_);

  store.setIntegerForKey("temp", 1);
  store.setBoolForKey("dress[4]", true);
  EXPECT_FALSE(store.isDirty());
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(inodeOf(file_), written) << "an unchanged value must not rewrite the file";

  Store reopened = restart();
  EXPECT_FALSE(reopened.isDirty());
  EXPECT_TRUE(reopened.flush());
  EXPECT_EQ(inodeOf(file_), written);
  EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));

  // A write of the other type is a change.
  reopened.setIntegerForKey("dress[4]", 1);
  EXPECT_TRUE(reopened.isDirty());
}

TEST_F(StoreTest, CorruptFilesAreSetAsideNeverOverwritten) {
  const std::string cases[] = {
      "not a store at all",
      "",
      "vesperine-store 1\n",                               // cut before the closing line
      "vesperine-store 1\ni 4:temp 1\n",                   // cut after a record
      "vesperine-store 2\ni 4:temp 1\nend\n",              // unknown version
      "vesperine-store 1\nb 4:temp 2\nend\n",              // bool neither 0 nor 1
      "vesperine-store 1\ni 40:temp 1\nend\n",             // length past the end
      "vesperine-store 1\ni 4:temp 99999999999\nend\n",    // out of range
      "vesperine-store 1\ni 4:temp 1\ni 4:temp 2\nend\n",  // duplicate key
      "vesperine-store 1\ni 4:temp 1\nend\ntrailing",
  };
  for (const std::string& content : cases) {
    SCOPED_TRACE(content);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    writeFile(file_, content);
    Trace::get().clear();

    Store store = restart();
    EXPECT_EQ(store.getIntegerForKey("temp"), 0);
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(readFile(file_.string() + ".corrupt-1"), content);
    EXPECT_EQ(Trace::get().lines("log").size(), 1u);

    // Saving again goes to a fresh file; a second bad file takes the next free name.
    store.setIntegerForKey("temp", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(restart().getIntegerForKey("temp"), 1);
    writeFile(file_, content);
    restart();
    EXPECT_EQ(readFile(file_.string() + ".corrupt-1"), content);
    EXPECT_EQ(readFile(file_.string() + ".corrupt-2"), content);
  }
}

TEST_F(StoreTest, LeftoverTemporaryFileDoesNotMaskTheStore) {
  {
    Store store = restart();
    store.setIntegerForKey("temp", 1);
    ASSERT_TRUE(store.flush());
  }
  // As if a flush died after writing part of its temporary file.
  writeFile(file_.string() + ".tmp", "vesperine-store 1\ni 4:te");
  Store store = restart();
  EXPECT_EQ(store.getIntegerForKey("temp"), 1);
  store.setIntegerForKey("temp", 2);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(restart().getIntegerForKey("temp"), 2);
  EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

TEST_F(StoreTest, FailedFlushReportsFailureAndStaysDirty) {
  Store store;
  store.open((dir_ / "no-such-dir" / "store.dat").string());
  store.setBoolForKey("dress[4]", true);
  Trace::get().clear();
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(store.isDirty());
  EXPECT_EQ(logLinesMentioning("store"), 1);
}

// A writer killed at a random moment of its flush loop always leaves a readable file holding
// one complete generation: every key of the same pass, never a mix and never a broken file.
TEST_F(StoreTest, KillDuringFlushLeavesOldOrNewContent) {
  constexpr int kKeys = 150;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    int before = restart().getIntegerForKey("pass");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Store store;
      store.open(file_.string());
      for (int pass = before + 1; pass < before + 1000000; ++pass) {
        store.setIntegerForKey("pass", pass);
        for (int k = 0; k < kKeys; ++k)
          store.setIntegerForKey("makeupcrown[" + std::to_string(k) + "]", pass);
        store.flush();
        Trace::get().clear();
      }
      ::_exit(0);
    }
    // Let it get a few flushes done, then kill it somewhere inside the loop.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (restart().getIntegerForKey("pass") <= before + 2 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Store store = restart();
    ASSERT_FALSE(fs::exists(file_.string() + ".corrupt-1")) << "a reader found a broken file";
    int pass = store.getIntegerForKey("pass");
    EXPECT_GT(pass, before);
    for (int k = 0; k < kKeys; ++k)
      ASSERT_EQ(store.getIntegerForKey("makeupcrown[" + std::to_string(k) + "]"), pass) << k;
    Trace::get().clear();
  }
}

}  // namespace
}  // namespace eng
