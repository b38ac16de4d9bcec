/*
 * One shared random source: draws take scripted values first, in the order they were added, and
 * come from the seeded generator once those run out.
 */
#include "engine/random.h"

namespace eng {

Random& Random::get() {
  static Random instance;
  return instance;
}

uint32_t Random::next() {
  if (!scripted_.empty()) {
    const uint32_t v = scripted_.front();
    scripted_.pop_front();
    return v;
  }
  return uint32_t(gen_());
}

void Random::seed(uint32_t s) {
  gen_.seed(s);
}

void Random::script(std::initializer_list<uint32_t> values) {
  scripted_.insert(scripted_.end(), values.begin(), values.end());
}

}  // namespace eng
