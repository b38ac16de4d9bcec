// The persistent key-value store: integers and booleans by verbatim key, read from memory,
// flushed crash-safely (temporary file, fsync, rename). Traced on the store channel.
// Inside a batch (the frame loop opens one per tick) flushes only mark the store for writing;
// the batch writes it once when it closes, so a tick costs one durable write at most.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace eng {

class StoreLock;

class Store {
 public:
  static Store& get();

  // The real file holds under a hundred keys; a larger one is set aside unread.
  static constexpr size_t kFileLimit = size_t(1) << 20;

  // Flushes of `store` while one is open are written when the outermost one closes.
  class Batch {
   public:
    explicit Batch(Store& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Store& store_;
  };

  // Loads `file` (absent: empty). A file that cannot be parsed, one larger than kFileLimit, or
  // anything there that is not a regular file, is renamed aside to FILE.corrupt-N (a name not
  // yet taken) and the store starts from defaults; a link to nothing is logged and replaced by
  // the first write. Opening again, or a new Store over the same file, sees what was last
  // flushed. An empty path keeps the store in memory only.
  // One running copy of the game saves to a folder: the store locks FILE.lock there until the
  // last Store of the process lets the file go. While another process holds it, this one reads
  // the file, sets nothing aside and never writes (flushes return false), as one log line says.
  void open(const std::string& file);
  const std::string& path() const { return path_; }

  // A key written with the other type reads as that value converted (true <-> 1).
  int getIntegerForKey(const std::string& key) const;  // absent -> 0
  bool getBoolForKey(const std::string& key) const;    // absent -> false
  void setIntegerForKey(const std::string& key, int value);
  void setBoolForKey(const std::string& key, bool value);
  // Writes when dirty; a clean store touches no disk. Returns false on an I/O failure (the
  // store stays dirty), or when the file found at open could not be set aside. Inside a batch
  // the write waits for the batch's end, which logs its failure.
  bool flush();
  bool isDirty() const { return dirty_; }

 private:
  using Value = std::variant<int, bool>;
  // Takes the data folder's lock: true when another running copy holds it.
  bool claimFolder();
  void set(const std::string& key, Value value, const std::string& shown);
  bool write();

  std::map<std::string, Value> values_;
  std::string path_;
  bool dirty_ = false;
  // Never write: the file on disk could not be read or set aside, or another running copy of
  // the game saves to it.
  bool keepOff_ = false;
  std::shared_ptr<StoreLock> lock_;
  int batches_ = 0;
  bool writeWaiting_ = false;
};

}  // namespace eng
