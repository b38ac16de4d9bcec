/*
 * Formats printf-style messages and passes each to the trace and, unless quiet is set, to stderr
 * as well.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/trace.h"

namespace eng {

namespace {

std::atomic<bool> quiet{false};

std::string vformat(const char* format, va_list args) {
  va_list copy;
  // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
  // writing pass.
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string out(size_t(n), '\0');
  // The size counts the terminating zero: for "abc", n is 3 and 4 is passed, the zero landing on
  // the string's own terminator.
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  return out;
}

void emit(const char* tag, const std::string& text) {
  // One lock around trace and stderr keeps the two in the same order across threads.
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  Trace::get().addLog(tag, text);
  if (!quiet) std::fprintf(stderr, "D/%s: %s\n", tag, text.c_str());
}

}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = vformat(format, args);
  va_end(args);
  emit("game", text);
}

void logTagged(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = vformat(format, args);
  va_end(args);
  emit(tag ? tag : "game", text);
}

std::string formatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  return text;
}

void setLogQuiet(bool q) {
  quiet = q;
}

}  // namespace eng
