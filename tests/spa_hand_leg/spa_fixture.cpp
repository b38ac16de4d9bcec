#include "spa_fixture.h"

void SpaTest::sweep(eng::Vec2 lo, eng::Vec2 hi, float row, const std::function<bool()>& done,
                    const std::function<void()>& after) {
  auto clampX = [](float x) { return std::clamp(x, 0.0f, 767.0f); };
  auto clampY = [](float y) { return std::clamp(y, 0.0f, 1023.0f); };
  const float x0 = clampX(lo.x), x1 = clampX(hi.x);
  // One move per 30 units: finer than any contact plus probe (80 at the least).
  const int moves = std::max(1, static_cast<int>((x1 - x0) / 30));
  for (float y = lo.y; y <= hi.y + row / 2 && !done(); y += row) {
    drag({x0, clampY(y)}, {x1, clampY(y)}, moves, after);
  }
}
