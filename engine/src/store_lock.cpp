#include "store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace eng {

namespace {

std::mutex registryMutex;
// The locks this process holds, found by the lock file's identity so that any spelling of its
// path finds them.
std::vector<std::weak_ptr<StoreLock>>& registry() {
  static auto* held = new std::vector<std::weak_ptr<StoreLock>>();
  return *held;
}

}  // namespace

StoreLock::StoreLock(int fd, dev_t device, ino_t inode)
    : fd_(fd), device_(device), inode_(inode), process_(::getpid()) {}

StoreLock::~StoreLock() {
  // Closing the last descriptor releases the lock.
  ::close(fd_);
}

StoreLock::Result StoreLock::take(const std::string& lockFile) {
  // Read-only is enough to lock, and opens an existing lock file in a read-only folder.
  const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return {Outcome::NoLockFile, nullptr};
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return {Outcome::Unsupported, nullptr};
  }

  std::lock_guard<std::mutex> guard(registryMutex);
  auto& held = registry();
  std::erase_if(held, [](const std::weak_ptr<StoreLock>& lock) { return lock.expired(); });
  for (const auto& entry : held) {
    auto lock = entry.lock();
    if (lock && lock->device_ == info.st_dev && lock->inode_ == info.st_ino &&
        lock->process_ == ::getpid()) {
      ::close(fd);
      return {Outcome::Shared, lock};
    }
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return {err == EWOULDBLOCK ? Outcome::InUse : Outcome::Unsupported, nullptr};
  }
  std::shared_ptr<StoreLock> lock(new StoreLock(fd, info.st_dev, info.st_ino));
  held.push_back(lock);
  return {Outcome::Taken, lock};
}

}  // namespace eng
