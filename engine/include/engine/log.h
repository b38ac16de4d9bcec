// The log: debug lines with a tag, printf-style, never truncated. Goes to stderr on the desktop,
// the platform log on a device, and the trace (log channel) as the exact formatted text.
#pragma once

#include <functional>
#include <string>

namespace eng {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats like printf into a std::string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Silences stderr output (the trace still gets every line).
void setLogQuiet(bool quiet);

}  // namespace eng
