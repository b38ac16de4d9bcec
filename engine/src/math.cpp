/*
 * Builds and inverts 2D affine transforms and finds the upright box around a transformed
 * rectangle.
 */
#include "engine/math.h"

#include <algorithm>
#include <numbers>

namespace eng {

Affine Affine::rotation(float degrees) {
  // Clockwise on screen with y up: x' = cos*x + sin*y, y' = -sin*x + cos*y.
  if (degrees == 0) return identity();  // most nodes: no trigonometry per transform
  const double r = double(degrees) * std::numbers::pi / 180.0;
  const float c = float(std::cos(r)), s = float(std::sin(r));
  return {c, -s, s, c, 0, 0};
}

Affine Affine::inverse() const {
  const float det = a * d - b * c;
  // A transform squashed flat, such as a zero scale on one axis, has no inverse; callers that care
  // test the determinant first.
  if (det == 0) return identity();
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // With scale 2 and tx 10, ia is 0.5 and the new tx is -5, so 10 maps back to 0.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Rotation can make any corner the extreme one, so all four are mapped.
Rect transformRect(const Rect& rect, const Affine& t) {
  const Vec2 corners[4] = {
      t.apply({rect.getMinX(), rect.getMinY()}), t.apply({rect.getMaxX(), rect.getMinY()}),
      t.apply({rect.getMinX(), rect.getMaxY()}), t.apply({rect.getMaxX(), rect.getMaxY()})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
