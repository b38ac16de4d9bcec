// The persistent key-value store: integers and booleans by verbatim key, read from memory,
// flushed crash-safely (temporary file, fsync, rename). Traced on the store channel.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace eng {

class Store {
 public:
  static Store& get();

  // Loads `file` (absent: empty). A file that cannot be parsed is renamed aside and the store
  // starts from defaults.
  void open(const std::string& file);
  const std::string& path() const { return path_; }

  int getIntegerForKey(const std::string& key) const;   // absent -> 0
  bool getBoolForKey(const std::string& key) const;     // absent -> false
  void setIntegerForKey(const std::string& key, int value);
  void setBoolForKey(const std::string& key, bool value);
  // Writes when dirty; a clean store touches no disk. Returns false on an I/O failure.
  bool flush();
  bool isDirty() const { return dirty_; }

 private:
  using Value = std::variant<int, bool>;
  std::map<std::string, Value> values_;
  std::string path_;
  bool dirty_ = false;
};

}  // namespace eng
