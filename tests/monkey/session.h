// Random sessions for the monkey: a seeded generator of harness-script lines (taps, drags,
// several fingers, cancels, the back key, host answers, the app going to the background and
// back), so a failing session is replayed from its seed alone.
#pragma once

#include <cstdint>
#include <string>

namespace monkey {

// The script of one session: `events` random lines after a tap on chooser sign `sign` (1..6),
// then the way home (the back key, confirmed, twice), which must reach the title from anywhere.
std::string session(uint32_t seed, int sign, int events);

}  // namespace monkey
