// One running copy of the game saves to a data folder: an advisory lock (flock) on a file beside
// the store, held while a Store of this process has that store open. Every Store of one process
// on the same file shares the lock, so only another process finds the folder in use. The lock
// file stays in place: removing it would let a copy starting meanwhile lock a file of its own.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

namespace eng {

class StoreLock {
 public:
  enum class Outcome {
    Taken,        // no other copy runs: nothing in the folder is being written
    Shared,       // another Store of this process holds it
    InUse,        // another running copy holds it
    NoLockFile,   // the lock file cannot be opened (no folder, or a read-only one)
    Unsupported,  // the file system refuses the lock; errno says why
  };
  struct Result {
    Outcome outcome;
    std::shared_ptr<StoreLock> lock;  // set when Taken or Shared
  };
  static Result take(const std::string& lockFile);

  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  StoreLock(int fd, dev_t device, ino_t inode);

  int fd_;
  dev_t device_;
  ino_t inode_;
  // A lock inherited through fork belongs to the parent, which goes on writing.
  pid_t process_;
};

}  // namespace eng
