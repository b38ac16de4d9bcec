// Questions the tests ask of the trace, as static members so that fixtures can inherit them and
// test bodies call them unqualified.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/trace.h"

struct TraceQueries {
  static std::vector<std::string> lines(const std::string& channel) {
    return eng::Trace::get().lines(channel);
  }
  static int count(const std::string& channel, const std::string& text);
  // Entries of a channel that start with `prefix`.
  static int countPrefix(const std::string& channel, const std::string& prefix);
  // The entries of a channel that start with any of `prefixes`, in order.
  static std::vector<std::string> linesWithPrefix(const std::string& channel,
                                                  std::initializer_list<const char*> prefixes);
  // Frame of the first entry (-1: none).
  static long frameOf(const std::string& channel, const std::string& text);

  // Effects of this file started, once or looped.
  static int plays(const std::string& file) {
    return countPrefix("audio", "effect play " + file + " ");
  }
  // Effects of this file started once (not looped).
  static int effects(const std::string& file) {
    return countPrefix("audio", "effect play " + file + " once");
  }
  // The id of the last effect of this file started (0: none).
  static unsigned lastEffectId(const std::string& file);
};
