#include "engine/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/log.h"
#include "engine/trace.h"
#include "store_lock.h"

namespace eng {

// File layout, one record a line, keys length-prefixed so that any byte string round-trips:
//   vesperine-store 1
//   i <len>:<key> <int>
//   b <len>:<key> 0|1
//   end
// The closing "end" line tells a complete file from a cut one.
namespace {

constexpr std::string_view kHeader = "vesperine-store 1\n";
constexpr std::string_view kFooter = "end\n";

using Values = std::map<std::string, std::variant<int, bool>>;

void trace(const std::string& text) {
  Trace::get().add("store", text);
}

std::string encode(const Values& values) {
  std::string out(kHeader);
  for (const auto& [key, value] : values) {
    bool isBool = std::holds_alternative<bool>(value);
    out += isBool ? "b " : "i ";
    out += std::to_string(key.size()) + ":" + key + " ";
    out += isBool ? (std::get<bool>(value) ? "1" : "0") : std::to_string(std::get<int>(value));
    out += "\n";
  }
  out += kFooter;
  return out;
}

// Reads a decimal number up to `stop`; advances `pos` past `stop`.
template <typename T>
std::optional<T> number(std::string_view text, size_t& pos, char stop) {
  size_t end = text.find(stop, pos);
  if (end == std::string_view::npos || end == pos) return std::nullopt;
  T value{};
  auto [ptr, ec] = std::from_chars(text.data() + pos, text.data() + end, value);
  if (ec != std::errc() || ptr != text.data() + end) return std::nullopt;
  pos = end + 1;
  return value;
}

std::optional<Values> decode(std::string_view text) {
  if (!text.starts_with(kHeader)) return std::nullopt;
  Values values;
  size_t pos = kHeader.size();
  while (pos < text.size()) {
    if (text.substr(pos) == kFooter) return values;
    if (text.size() - pos < 2 || text[pos + 1] != ' ') return std::nullopt;
    char type = text[pos];
    pos += 2;
    auto length = number<size_t>(text, pos, ':');
    if (!length || *length >= text.size() - pos) return std::nullopt;
    std::string key(text.substr(pos, *length));
    pos += *length;
    if (text[pos++] != ' ') return std::nullopt;
    std::variant<int, bool> value;
    if (type == 'i') {
      auto n = number<int>(text, pos, '\n');
      if (!n) return std::nullopt;
      value = *n;
    } else if (type == 'b') {
      if (text.substr(pos, 2) == "0\n" || text.substr(pos, 2) == "1\n") {
        value = text[pos] == '1';
        pos += 2;
      } else {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
    if (!values.emplace(std::move(key), value).second) return std::nullopt;
  }
  return std::nullopt;  // no closing line: the file was cut short
}

bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

enum class Found { Absent, LinkToNothing, Unreadable, NotRegular, TooLarge, Regular };

// Reads the store file without ever blocking: a FIFO or a device there is never read from. No
// more than the limit and one byte is read, whatever size the file gives (it may be growing).
// On Unreadable, errno tells why.
Found readStoreFile(const std::string& path, std::string& content) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT && errno != ELOOP) return Found::Unreadable;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return Found::Absent;
    return S_ISLNK(info.st_mode) ? Found::LinkToNothing : Found::Absent;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Found::NotRegular;
  }
  if (uintmax_t(info.st_size) > Store::kFileLimit) {
    ::close(fd);
    return Found::TooLarge;
  }
  char buffer[4096];
  while (content.size() <= Store::kFileLimit) {
    const size_t wanted = std::min(sizeof buffer, Store::kFileLimit + 1 - content.size());
    ssize_t n = ::read(fd, buffer, wanted);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      errno = err;
      return Found::Unreadable;
    }
    if (n == 0) break;
    content.append(buffer, size_t(n));
  }
  ::close(fd);
  return content.size() > Store::kFileLimit ? Found::TooLarge : Found::Regular;
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable.
void syncDirectoryOf(const std::string& path) {
  int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporary files are named FILE.tmp.<pid>.<stamp> (older builds wrote FILE.tmp): a name of
// their own for every write, so that nobody else's write ever truncates or renames one.
bool isTemporaryOf(const std::string& storeName, const std::string& name) {
  const std::string temporary = storeName + ".tmp";
  return name == temporary || name.starts_with(temporary + ".");
}

// Creates a temporary file of its own beside `path` (O_EXCL: never one that exists already);
// its mode is what the process's umask makes of 0644, as for the store itself.
int createTemporary(const std::string& path, std::string& name) {
  static std::atomic<uint64_t> writes{0};
  for (int attempt = 0; attempt < 8; ++attempt) {
    // The process id tells running processes apart; the clock, processes of other pid
    // namespaces sharing the folder.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const uint64_t suffix = uint64_t(now.count()) + writes++;
    name = formatString("%s.tmp.%d.%" PRIx64, path.c_str(), int(::getpid()), suffix);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A temporary file still there once no other copy runs was cut short: it is never complete
// until renamed.
void removeTemporaries(const std::string& file) {
  const std::string storeName = std::filesystem::path(file).filename().string();
  std::error_code error;
  for (std::filesystem::directory_iterator it(folderOf(file), error), end; !error && it != end;
       it.increment(error)) {
    if (isTemporaryOf(storeName, it->path().filename().string())) ::unlink(it->path().c_str());
  }
}

// Temporary file beside the target, fsync, rename over it: a crash leaves old or new content.
bool writeAtomically(const std::string& path, std::string_view data) {
  std::string tmp;
  int fd = createTemporary(path, tmp);
  if (fd < 0) {
    log("store: cannot create %s: %s", tmp.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  int err = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) {
    syncDirectoryOf(path);
    return true;
  }
  if (!ok) errno = err;
  log("store: cannot write %s: %s", path.c_str(), std::strerror(errno));
  ::unlink(tmp.c_str());
  return false;
}

}  // namespace

Store& Store::get() {
  static Store store;
  return store;
}

void Store::open(const std::string& file) {
  values_.clear();
  path_ = file;
  dirty_ = false;
  keepOff_ = false;
  writeWaiting_ = false;
  if (file.empty()) {
    lock_.reset();
    return;
  }
  // Opening the same file again keeps the lock held meanwhile.
  const bool inUse = claimFolder();

  std::string content;
  std::string problem = "unreadable";
  switch (readStoreFile(file, content)) {
    case Found::Absent:
      return;
    case Found::LinkToNothing:
      // Writing where the link points would follow a name into a folder that may not exist or
      // not be ours; the save replaces the link as it replaces any old store file.
      log("store: %s is a link to nothing; starting from defaults, saving replaces the link",
          file.c_str());
      return;
    case Found::Unreadable:
      log("store: cannot read %s: %s; starting from defaults", file.c_str(), std::strerror(errno));
      keepOff_ = true;
      return;
    case Found::Regular:
      if (auto values = decode(content)) {
        values_ = std::move(*values);
        return;
      }
      break;
    case Found::TooLarge:
      problem = formatString("larger than %zu bytes", kFileLimit);
      break;
    case Found::NotRegular:
      break;
  }
  if (inUse) {
    // The copy that saves here decides what becomes of it.
    log("store: %s %s; starting from defaults, left in place", file.c_str(), problem.c_str());
    return;
  }
  // Never overwrite what might still be recovered by hand: move it to a name not yet taken.
  std::string aside;
  for (int n = 1; aside.empty() || exists(aside); ++n)
    aside = file + ".corrupt-" + std::to_string(n);
  if (::rename(file.c_str(), aside.c_str()) == 0) {
    log("store: %s %s, moved to %s; starting from defaults", file.c_str(), problem.c_str(),
        aside.c_str());
  } else {
    log("store: %s %s and cannot be moved aside (%s); starting from defaults, not saving",
        file.c_str(), problem.c_str(), std::strerror(errno));
    keepOff_ = true;
  }
}

bool Store::claimFolder() {
  const StoreLock::Result folder = StoreLock::take(path_ + ".lock");
  const int reason = errno;  // before dropping an earlier lock, whose close may set it
  lock_ = folder.lock;
  switch (folder.outcome) {
    case StoreLock::Outcome::Taken:
      removeTemporaries(path_);
      return false;
    case StoreLock::Outcome::Shared:
      return false;
    case StoreLock::Outcome::InUse:
      // A second copy still plays (a child may well start the game twice), at once: waiting
      // would hold its start-up until the other quits. Saving too would undo the other copy's
      // progress with this one's older view of it.
      log("store: %s is in use by another running copy; progress of this copy will not be saved",
          folderOf(path_).c_str());
      keepOff_ = true;
      return true;
    case StoreLock::Outcome::Unsupported:
      // Every write is still whole; with two copies the last one to save wins.
      log("store: cannot lock %s.lock: %s; saving without it", path_.c_str(),
          std::strerror(reason));
      return false;
    case StoreLock::Outcome::NoLockFile:
      // Mostly no folder, or a read-only one, where saving fails too and says so then.
      return false;
  }
  return false;
}

int Store::getIntegerForKey(const std::string& key) const {
  auto it = values_.find(key);
  int value = 0;
  if (it != values_.end())
    value = std::visit([](auto v) { return static_cast<int>(v); }, it->second);
  if (Trace::get().isRecording()) trace("get " + key + " " + std::to_string(value));
  return value;
}

bool Store::getBoolForKey(const std::string& key) const {
  auto it = values_.find(key);
  bool value = false;
  if (it != values_.end())
    value = std::visit([](auto v) { return static_cast<bool>(v); }, it->second);
  if (Trace::get().isRecording()) trace("get " + key + (value ? " true" : " false"));
  return value;
}

void Store::setIntegerForKey(const std::string& key, int value) {
  set(key, value, std::to_string(value));
}

void Store::setBoolForKey(const std::string& key, bool value) {
  set(key, value, value ? "true" : "false");
}

void Store::set(const std::string& key, Value value, const std::string& shown) {
  trace("set " + key + " " + shown);
  auto [it, inserted] = values_.try_emplace(key, value);
  if (inserted || it->second != value) {
    it->second = value;
    dirty_ = true;
  }
}

bool Store::flush() {
  trace("flush");
  if (!dirty_) return !keepOff_;
  if (batches_ > 0) {
    writeWaiting_ = true;
    return !keepOff_;
  }
  return write();
}

bool Store::write() {
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  if (keepOff_) return false;
  if (!writeAtomically(path_, encode(values_))) return false;
  dirty_ = false;
  return true;
}

Store::Batch::Batch(Store& store) : store_(store) {
  ++store_.batches_;
}

Store::Batch::~Batch() {
  if (--store_.batches_ > 0 || !store_.writeWaiting_) return;
  store_.writeWaiting_ = false;
  // A failed write leaves the store dirty: the next flush tries again.
  if (store_.dirty_) store_.write();
}

}  // namespace eng
