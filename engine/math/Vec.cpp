/*
 * Holds the out-of-line parts of the vector and rectangle types: lengths, normalizing, rectangle
 * tests and a ray exit from the unit square. Each function computes a new value and leaves its
 * operands untouched.
 */
#include <algorithm>
#include <cmath>

#include "math/Geometry.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

namespace mirel2d {

const Vec2 Vec2::ZERO;
const Vec3 Vec3::ZERO;
const Size Size::ZERO;
const Rect Rect::ZERO;

float Vec2::length() const { return std::sqrt(lengthSquared()); }

Vec2 Vec2::getNormalized() const {
  float n = length();
  return n > 0.0f ? *this / n : *this;
}

bool Vec2::isFinite() const { return std::isfinite(x) && std::isfinite(y); }

Vec2 Vec2::rotated(float angle) const {
  float c = std::cos(angle), s = std::sin(angle);
  return {x * c - y * s, x * s + y * c};
}

float Vec3::length() const { return std::sqrt(lengthSquared()); }

// The test is also false for a NaN length, so such a vector comes back unchanged.
Vec3 Vec3::getNormalized() const {
  float n = length();
  return n > 0.0f ? *this * (1.0f / n) : *this;
}

float Vec4::length() const { return std::sqrt(dot(*this)); }

bool Rect::containsPoint(const Vec2& p) const {
  return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

// Rectangles that merely share an edge do not intersect, although containsPoint counts edge points
// as inside.
bool Rect::intersectsRect(const Rect& o) const {
  return !(getMaxX() <= o.getMinX() || o.getMaxX() <= getMinX() || getMaxY() <= o.getMinY() ||
           o.getMaxY() <= getMinY());
}

Rect Rect::unionWithRect(const Rect& o) const {
  float left = std::min(getMinX(), o.getMinX());
  float bottom = std::min(getMinY(), o.getMinY());
  float right = std::max(getMaxX(), o.getMaxX());
  float top = std::max(getMaxY(), o.getMaxY());
  return {left, bottom, right - left, top - bottom};
}

// Takes the smallest step t to a side the direction faces. From (0.5, 0.5) along (1, 0.5), the
// steps are 0.5 and 1, giving (1, 0.75). A zero direction returns from itself.
Vec2 unitSquareExit(const Vec2& from, float dx, float dy) {
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1 - from.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -from.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - from.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -from.y / dy);
  return Vec2(from.x + dx * t, from.y + dy * t);
}

}  // namespace mirel2d
