/*
 * Stamps each entry with the scene manager's current frame and sends it to a file, to memory, or
 * to both, as openFile and setKeepInMemory have set. The queries see only entries kept in memory.
 * One mutex guards the file handle and the entries, and updateRecording is called with it held, so
 * it must not lock it again.
 */
#include "engine/trace.h"

#include "engine/scene_manager.h"

namespace eng {

Trace& Trace::get() {
  // Never deleted, so code running during static destruction can still use it.
  static Trace* instance = new Trace();
  return *instance;
}

void Trace::add(const std::string& channel, const std::string& text) {
  append({SceneManager::get().frame(), channel, text, {}});
}

void Trace::addLog(const std::string& tag, const std::string& text) {
  append({SceneManager::get().frame(), "log", text, tag});
}

void Trace::append(TraceEntry entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) {
    // The tag is left out of the file; only the entry in memory carries it.
    std::fprintf(file_, "%llu\t%s\t%s\n", static_cast<unsigned long long>(entry.frame),
                 entry.channel.c_str(), entry.text.c_str());
    // Flushing each line keeps it in the file even if the process crashes next.
    std::fflush(file_);
  }
  // Moving the entry comes last, since the file line above still reads it.
  if (keep_) entries_.push_back(std::move(entry));
}

void Trace::setKeepInMemory(bool keep) {
  std::lock_guard<std::mutex> lock(mutex_);
  keep_ = keep;
  if (!keep) entries_.clear();
  updateRecording();
}

std::vector<TraceEntry> Trace::entries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_;
}

std::vector<std::string> Trace::lines(const std::string& channel) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const TraceEntry& e : entries_)
    if (e.channel == channel) out.push_back(e.text);
  return out;
}

bool Trace::contains(const std::string& channel, const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const TraceEntry& e : entries_)
    if (e.channel == channel && e.text == text) return true;
  return false;
}

void Trace::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

bool Trace::openFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) std::fclose(file_);
  // Mode "w" empties an existing file; an empty path just ends file output and counts as success.
  file_ = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
  updateRecording();
  return path.empty() || file_ != nullptr;
}

bool Trace::closeFile() {
  std::lock_guard<std::mutex> lock(mutex_);
  bool written = true;
  if (file_) {
    // The error flag sticks: one failed line since opening fails the whole file.
    written = !std::ferror(file_);
    // fclose stands first so that it runs even after an earlier error.
    written = std::fclose(file_) == 0 && written;
  }
  file_ = nullptr;
  updateRecording();
  return written;
}

}  // namespace eng
