/*
 * Answers questions about the in-memory trace by scanning it afresh on each call, so a result
 * reflects the entries kept at that moment. Text must match exactly, or from the first character
 * where a prefix is asked for.
 */
#include "support/trace_queries.h"

#include <algorithm>

int TraceQueries::count(const std::string& channel, const std::string& text) {
  const std::vector<std::string> l = lines(channel);
  return static_cast<int>(std::count(l.begin(), l.end(), text));
}

int TraceQueries::countPrefix(const std::string& channel, const std::string& prefix) {
  int n = 0;
  for (const std::string& l : lines(channel)) n += l.rfind(prefix, 0) == 0;
  return n;
}

std::vector<std::string> TraceQueries::linesWithPrefix(
    const std::string& channel, std::initializer_list<const char*> prefixes) {
  std::vector<std::string> out;
  for (const std::string& l : lines(channel)) {
    // A line matching several prefixes is still added once.
    if (std::any_of(prefixes.begin(), prefixes.end(),
                    [&l](const char* p) { return l.rfind(p, 0) == 0; })) {
      out.push_back(l);
    }
  }
  return out;
}

long TraceQueries::frameOf(const std::string& channel, const std::string& text) {
  for (const eng::TraceEntry& e : eng::Trace::get().entries()) {
    if (e.channel == channel && e.text == text) return static_cast<long>(e.frame);
  }
  return -1;
}

unsigned TraceQueries::lastEffectId(const std::string& file) {
  unsigned id = 0;
  // The closing space stops a file name from matching a longer one that begins the same way.
  const std::string prefix = "effect play " + file + " ";
  for (const std::string& l : lines("audio")) {
    if (l.rfind(prefix, 0) != 0) continue;
    const size_t at = l.find(" id ");
    // Skips the four characters of " id ", so " id 12" yields 12; later lines overwrite earlier
    // ones.
    if (at != std::string::npos) id = static_cast<unsigned>(std::stoul(l.substr(at + 4)));
  }
  return id;
}
