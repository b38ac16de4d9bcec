// One ordered trace of what the game does: FRAME<TAB>CHANNEL<TAB>TEXT, one line per event.
// Channels: log, audio, host, store, scene, input, particle, target, asset, platform.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

struct TraceEntry {
  uint64_t frame;
  std::string channel;
  std::string text;
  std::string tag;  // log lines only
};

class Trace {
 public:
  static Trace& get();
  // Thread-safe (host calls come from other threads).
  void add(const std::string& channel, const std::string& text);
  // A log line: the text exactly as formatted, with its tag.
  void addLog(const std::string& tag, const std::string& text);
  std::vector<TraceEntry> entries() const;
  // Entries of one channel, text only.
  std::vector<std::string> lines(const std::string& channel) const;
  bool contains(const std::string& channel, const std::string& text) const;
  void clear();
  // Also writes every entry to this file as it comes (empty: none).
  bool openFile(const std::string& path);
  // False when an entry could not be written since the file was opened (a full disk, say).
  bool closeFile();
  // Off unless asked: the game's programs send entries to a file or nowhere, so a long session
  // never grows; tests turn it on to read entries back.
  void setKeepInMemory(bool keep);
  // False when entries go nowhere: hot paths (store reads every frame, brush stamps) skip
  // formatting their lines then.
  bool isRecording() const { return recording_.load(std::memory_order_relaxed); }

 private:
  mutable std::mutex mutex_;
  std::vector<TraceEntry> entries_;
  void append(TraceEntry entry);
  bool keep_ = false;
  std::atomic<bool> recording_{false};
  void updateRecording() { recording_ = keep_ || file_ != nullptr; }

  std::FILE* file_ = nullptr;
};

}  // namespace eng
