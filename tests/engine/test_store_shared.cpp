// Two running copies of the game on one data folder (a child starting the game twice): the first
// saves, the second plays on the saved progress without saving and says so once. Between them the
// store on disk is never torn, emptied or set aside.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "test_store_fixture.h"

namespace eng::testing {
namespace {

// Runs `body` in a child process, which exits with its result.
pid_t spawn(const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  return child;
}

int exitCodeOf(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Another copy of the game with the store open, running until released.
class OtherCopy {
 public:
  explicit OtherCopy(const fs::path& file) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    child_ = spawn([&] {
      ::close(ready[0]);
      ::close(release[1]);
      Store::get().open(file.string());
      const char byte = 1;
      if (::write(ready[1], &byte, 1) != 1) return 1;
      char ignored;
      while (::read(release[0], &ignored, 1) > 0) {
      }
      return 0;
    });
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 0;
    started_ = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~OtherCopy() { quit(); }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;

  bool started() const { return started_; }
  void quit() {
    if (child_ <= 0) return;
    ::close(release_);
    exitCodeOf(child_);
    child_ = 0;
  }

 private:
  pid_t child_ = 0;
  int release_ = -1;
  bool started_ = false;
};

std::vector<std::string> temporariesIn(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("store.dat.tmp"))
      found.push_back(entry.path().filename().string());
  return found;
}

TEST_F(StoreTest, ASecondCopyPlaysWithoutSavingAndSaysSoOnce) {
  {
    Store first = restart();
    first.setIntegerForKey("temp", 1);
    first.setBoolForKey("dress[4]", true);
    ASSERT_TRUE(first.flush());
  }
  OtherCopy other(file_);
  ASSERT_TRUE(other.started());
  // A write of the other copy under way, or what a copy killed inside its write left behind.
  const fs::path leftover = file_.string() + ".tmp.4242.1f2e3d";
  writeFile(leftover, "vesperine-store 1\ni 4:te");

  Trace::get().clear();
  Store& second = Store::get();
  second.open(file_.string());
  EXPECT_EQ(Trace::get().lines("log"),
            std::vector<std::string>{"store: " + dir_.string() +
                                     " is in use by another running copy; progress of this copy "
                                     "will not be saved"});
  EXPECT_EQ(second.getIntegerForKey("temp"), 1) << "it plays on the saved progress";
  EXPECT_TRUE(second.getBoolForKey("dress[4]"));
  EXPECT_TRUE(fs::exists(leftover)) << "another copy may be writing it";

  // Neither a flush outside the frame loop nor the write at a tick's end saves, or says more.
  const ino_t saved = inodeOf(file_);
  second.setIntegerForKey("temp", 2);
  EXPECT_FALSE(second.flush());
  SceneManager::get().post([&] {
    second.setBoolForKey("dress[5]", true);
    second.flush();
  });
  SceneManager::get().tick(1.0 / 60);
  EXPECT_EQ(second.getIntegerForKey("temp"), 2) << "the game still sees what it set";
  EXPECT_EQ(inodeOf(file_), saved);
  EXPECT_EQ(Trace::get().lines("log").size(), 1u);

  // Once the first copy is gone, the next start owns the folder: it cleans up and saves.
  other.quit();
  Trace::get().clear();
  Store next = restart();
  EXPECT_TRUE(Trace::get().lines("log").empty());
  EXPECT_EQ(next.getIntegerForKey("temp"), 1);
  EXPECT_FALSE(fs::exists(leftover));
  next.setIntegerForKey("temp", 3);
  EXPECT_TRUE(next.flush());
  EXPECT_EQ(restart().getIntegerForKey("temp"), 3);
}

// Both copies start together, then each starts again and again, saving as fast as it can
// between starts, many rounds over one folder. A start reads what the other copy is writing;
// the store always reads back whole, one start's last save, and no temporary file is left over.
TEST_F(StoreTest, TwoCopiesSavingAtOnceNeverTearTheStore) {
  constexpr int kRounds = 20, kStarts = 8, kPasses = 3, kKeys = 30;
  auto play = [&](int copy) {
    bool saved = false;
    for (int start = 0; start < kStarts; ++start) {
      Trace::get().clear();
      Store store;
      store.open(file_.string());
      for (const std::string& line : Trace::get().lines("log"))
        if (line.find("unreadable") != std::string::npos) return 4;
      for (int pass = start * kPasses + 1; pass <= (start + 1) * kPasses; ++pass) {
        store.setIntegerForKey("writer", copy);
        store.setIntegerForKey("pass", pass);
        for (int k = 0; k < kKeys; ++k)
          store.setIntegerForKey("makeupcrown[" + std::to_string(k) + "]", copy * 1000 + pass);
        saved = store.flush() || saved;
      }
    }
    return saved ? 0 : 3;
  };
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    Trace::get().clear();
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t copies[2];
    for (int copy = 0; copy < 2; ++copy) {
      copies[copy] = spawn([&, copy] {
        ::close(go[1]);
        char ignored;
        if (::read(go[0], &ignored, 1) != 0) return 2;
        return play(copy);
      });
      ASSERT_GT(copies[copy], 0);
    }
    ::close(go[0]);
    ::close(go[1]);  // both start
    const int first = exitCodeOf(copies[0]), second = exitCodeOf(copies[1]);
    EXPECT_TRUE(first == 0 || first == 3) << first << " (4: a start found a broken store)";
    EXPECT_TRUE(second == 0 || second == 3) << second << " (4: a start found a broken store)";
    EXPECT_TRUE(first == 0 || second == 0) << "one of them saved";

    ASSERT_FALSE(fs::exists(file_.string() + ".corrupt-1")) << "a start found a broken store";
    Store store = restart();
    ASSERT_TRUE(Trace::get().lines("log").empty()) << Trace::get().lines("log").front();
    const int writer = store.getIntegerForKey("writer");
    const int pass = store.getIntegerForKey("pass");
    EXPECT_GT(pass, 0);
    EXPECT_EQ(pass % kPasses, 0) << "the last save of a start";
    for (int k = 0; k < kKeys; ++k)
      ASSERT_EQ(store.getIntegerForKey("makeupcrown[" + std::to_string(k) + "]"),
                writer * 1000 + pass)
          << k;
    EXPECT_EQ(temporariesIn(dir_), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace eng::testing
