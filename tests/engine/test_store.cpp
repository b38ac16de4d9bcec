// The key-value store: verbatim keys across restarts, reads from memory, no needless disk
// writes, corrupt files set aside, and a flush that a SIGKILL cannot leave half-written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "test_store_fixture.h"

namespace eng::testing {
namespace {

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
  EXPECT_FALSE(fs::exists(file_.string() + ".tmp")) << "cleaned up at open";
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

  // Inside a batch the failure shows when the batch writes.
  Trace::get().clear();
  {
    Store::Batch batch(store);
    store.flush();
    EXPECT_EQ(logLinesMentioning("store"), 0);
  }
  EXPECT_TRUE(store.isDirty());
  EXPECT_EQ(logLinesMentioning("store"), 1);
}

// A reward unlocks many items in one tick: the tick's flushes reach the disk together, once,
// when it ends. Outside a tick (start-up, a tap before the tick, shutdown) a flush writes at once.
TEST_F(StoreTest, FlushesOfOneTickAreWrittenOnceWhenItEnds) {
  Store& store = Store::get();
  store.open(file_.string());
  store.setIntegerForKey("temp", 1);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(restart().getIntegerForKey("temp"), 1);

  const ino_t before = inodeOf(file_);
  SceneManager::get().post([&] {
    for (int k = 0; k < 15; ++k) {
      store.setBoolForKey("dress[" + std::to_string(k) + "]", true);
      EXPECT_TRUE(store.flush());
      ASSERT_EQ(inodeOf(file_), before) << "written inside the tick, at flush " << k;
    }
  });
  Trace::get().clear();
  SceneManager::get().tick(1.0 / 60);
  EXPECT_NE(inodeOf(file_), before);
  EXPECT_FALSE(store.isDirty());
  EXPECT_EQ(Trace::get().lines("store").size(), 30u) << "every set and flush is still traced";
  Store reopened = restart();
  for (int k = 0; k < 15; ++k)
    EXPECT_TRUE(reopened.getBoolForKey("dress[" + std::to_string(k) + "]")) << k;
}

// Killed right after a tick, the program has lost nothing that tick flushed.
TEST_F(StoreTest, KillAfterATickKeepsWhatItFlushed) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    Store& store = Store::get();
    store.open(file_.string());
    SceneManager::get().post([&] {
      store.setBoolForKey("dress[4]", true);
      store.flush();
      store.setIntegerForKey("temp", 3);
      store.flush();
    });
    SceneManager::get().tick(1.0 / 60);
    const char done = 1;
    if (::write(ready[1], &done, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char done = 0;
  EXPECT_EQ(::read(ready[0], &done, 1), 1) << "the child did not finish its tick";
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  Store store = restart();
  EXPECT_TRUE(store.getBoolForKey("dress[4]"));
  EXPECT_EQ(store.getIntegerForKey("temp"), 3);
}

// Whatever sits at the store's path, start-up goes on at once and the game keeps saving.
TEST_F(StoreTest, OddEntriesAtTheStorePathNeitherBlockNorStopSaving) {
  const fs::path nowhere = dir_ / "gone" / "store.dat";
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    // Where the odd entry is afterwards (empty: replaced by the store file).
    const char* keptAt;
    fs::file_type keptAs;
  } cases[] = {
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, ".corrupt-1",
       fs::file_type::fifo},
      {"directory", [](const fs::path& p) { fs::create_directory(p); }, ".corrupt-1",
       fs::file_type::directory},
      {"link to nothing", [&](const fs::path& p) { fs::create_symlink(nowhere, p); }, "",
       fs::file_type::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    c.make(file_);
    Trace::get().clear();

    Store store;
    auto opening = std::async(std::launch::async, [&] { store.open(file_.string()); });
    if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Give the blocked reader its end of file so that the test can go on.
      ::close(::open(file_.c_str(), O_WRONLY | O_NONBLOCK));
      opening.wait();
      ADD_FAILURE() << "opening the store blocked";
    }
    EXPECT_EQ(Trace::get().lines("log").size(), 1u);
    EXPECT_EQ(store.getIntegerForKey("temp"), 0);

    store.setIntegerForKey("temp", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(fs::symlink_status(file_).type(), fs::file_type::regular);
    EXPECT_EQ(restart().getIntegerForKey("temp"), 1);
    if (*c.keptAt) {
      EXPECT_EQ(fs::symlink_status(file_.string() + c.keptAt).type(), c.keptAs);
    }
    EXPECT_FALSE(fs::exists(nowhere)) << "nothing is written through the link";
  }
}

// The real file holds under a hundred keys. A far larger one, a sparse file of gigabytes too, is
// set aside unread (kept whole, never deleted): the game starts from defaults in little memory
// and goes on saving.
TEST_F(StoreTest, OversizedFilesAreSetAsideUnread) {
  // A well-formed store of exactly `size` bytes: one record whose key takes up the rest (the
  // header, "i ", ":", " 1\n" and "end\n" take 28 bytes, the key's length its digits).
  auto longKey = [](size_t size) {
    const size_t rest = size - 28;
    return std::string(rest - std::to_string(rest).size(), 'k');
  };
  auto wellFormed = [&](size_t size) {
    const std::string key = longKey(size);
    std::string content =
        "vesperine-store 1\ni " + std::to_string(key.size()) + ":" + key + " 1\nend\n";
    EXPECT_EQ(content.size(), size);
    return content;
  };
  const off_t kSparse = off_t(8) << 30;
  const struct {
    const char* what;
    off_t size;  // past the written content: a hole
    std::string content;
    bool setAside;
  } cases[] = {
      {"at the limit", 0, wellFormed(Store::kFileLimit), false},
      {"one byte over", 0, wellFormed(Store::kFileLimit + 1), true},
      {"8 GiB, sparse", kSparse, "vesperine-store 1\ni 4:temp 1\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    writeFile(file_, c.content);
    if (c.size > 0) fs::resize_file(file_, uintmax_t(c.size));
    const uintmax_t size = fs::file_size(file_);
    const ino_t inode = inodeOf(file_);
    Trace::get().clear();

    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    Store store = restart();
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "KiB more memory at the peak";

    if (!c.setAside) {
      EXPECT_TRUE(Trace::get().lines("log").empty());
      EXPECT_EQ(store.getIntegerForKey(longKey(c.content.size())), 1);
      continue;
    }
    EXPECT_EQ(logLinesMentioning("larger than 1048576 bytes"), 1);
    EXPECT_EQ(Trace::get().lines("log").size(), 1u);
    EXPECT_FALSE(fs::exists(file_));
    const fs::path aside = file_.string() + ".corrupt-1";
    EXPECT_EQ(inodeOf(aside), inode);
    std::error_code missing;
    EXPECT_EQ(fs::file_size(aside, missing), size);
    EXPECT_EQ(store.getIntegerForKey("temp"), 0);
    store.setIntegerForKey("temp", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(restart().getIntegerForKey("temp"), 2);
  }
}

// A file whose size says nothing (one growing while it is read, or a system file that reports
// 0 bytes) is read no further than the limit and one byte.
TEST_F(StoreTest, AFileLongerThanItsSizeIsReadOnlyToTheLimit) {
  const fs::path endless = "/proc/kallsyms";  // 0 bytes by its size, megabytes when read
  std::ifstream probe(endless, std::ios::binary);
  std::string head(Store::kFileLimit + 1, '\0');
  probe.read(head.data(), std::streamsize(head.size()));
  if (probe.gcount() <= std::streamsize(Store::kFileLimit) || fs::file_size(endless) != 0)
    GTEST_SKIP() << "no file here reads on past its size";
  fs::create_symlink(endless, file_);

  Store store = restart();
  EXPECT_EQ(logLinesMentioning("larger than 1048576 bytes"), 1);
  EXPECT_EQ(fs::read_symlink(file_.string() + ".corrupt-1"), endless) << "set aside, not deleted";
  store.setIntegerForKey("temp", 1);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(restart().getIntegerForKey("temp"), 1);
}

// A writer killed at a random moment of its flush loop always leaves a readable file holding
// one complete generation: every key of the same pass, never a mix and never a broken file.
// Both ways of writing are killed: a flush outside the frame loop, and the write at a tick's end.
TEST_F(StoreTest, KillDuringFlushLeavesOldOrNewContent) {
  constexpr int kKeys = 150;
  for (int round = 0; round < 12; ++round) {
    const bool inTicks = round % 2 == 1;
    SCOPED_TRACE(round);
    int before = restart().getIntegerForKey("pass");
    int opened[2];
    ASSERT_EQ(::pipe(opened), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Store& store = Store::get();
      store.open(file_.string());
      // Started first, it is the copy that saves; the readers below only look.
      ::close(opened[1]);
      for (int pass = before + 1; pass < before + 1000000; ++pass) {
        auto writePass = [&store, pass, inTicks] {
          store.setIntegerForKey("pass", pass);
          for (int k = 0; k < kKeys; ++k) {
            store.setIntegerForKey("makeupcrown[" + std::to_string(k) + "]", pass);
            if (inTicks) store.flush();
          }
          store.flush();
        };
        if (inTicks) {
          SceneManager::get().post(writePass);
          SceneManager::get().tick(1.0 / 60);
        } else {
          writePass();
        }
        Trace::get().clear();
      }
      ::_exit(0);
    }
    ::close(opened[1]);
    char ignored;
    ASSERT_EQ(::read(opened[0], &ignored, 1), 0);
    ::close(opened[0]);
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
}  // namespace eng::testing
