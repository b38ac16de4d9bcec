// Plain geometry and colour types of the engine. Design units, origin bottom left, y up.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
  float x = 0;
  float y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  // Float sqrt of the squared difference, as the game's stroke loops expect.
  float distance(Vec2 o) const {
    float dx = x - o.x, dy = y - o.y;
    return std::sqrt(dx * dx + dy * dy);
  }
};

struct Size {
  float width = 0;
  float height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

// An upright rectangle. Edges count: a point on an edge is inside, touching rects intersect.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidX() const { return origin.x + size.width / 2; }
  constexpr float getMidY() const { return origin.y + size.height / 2; }
  constexpr bool containsPoint(Vec2 p) const {
    return getMinX() <= p.x && p.x <= getMaxX() && getMinY() <= p.y && p.y <= getMaxY();
  }
  constexpr bool intersectsRect(const Rect& o) const {
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Affine map p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static constexpr Affine identity() { return {}; }
  static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Positive degrees turn clockwise on screen (y up).
  static Affine rotation(float degrees);
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (this * o): apply o first, then this.
  constexpr Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine inverse() const;
};

struct Colour3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Colour3B&) const = default;
};
struct Colour4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Colour4B&) const = default;
};
struct Colour4F {
  float r = 0, g = 0, b = 0, a = 0;
};

// Upright bounding box of `rect` mapped through `t`.
Rect transformRect(const Rect& rect, const Affine& t);

}  // namespace eng
