// The game's random source: uniform 32-bit values, seedable, and scriptable in tests.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace eng {

class Random {
 public:
  static Random& get();
  uint32_t next();
  void seed(uint32_t s);
  // Values returned before the generator is used again, in order.
  void script(std::initializer_list<uint32_t> values);
  void clearScript() { scripted_.clear(); }

 private:
  std::mt19937 gen_{12345u};
  std::deque<uint32_t> scripted_;
};

// The C-style entry the game uses (rand() % 5 + 1 and the like).
inline uint32_t random_u32() {
  return Random::get().next();
}

}  // namespace eng
