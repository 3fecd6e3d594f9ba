#pragma once

#include "math/Vec2.h"

namespace mirel2d {

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  explicit constexpr Size(const Vec2& v) : width(v.x), height(v.y) {}

  void setSize(float w, float h) {
    width = w;
    height = h;
  }
  bool equals(const Size& o) const { return *this == o; }
  Size operator*(float s) const { return {width * s, height * s}; }
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }

  static const Size ZERO;
};

// An axis-aligned rectangle: (x, y) is its lower-left corner. Kept flat so the
// window code and its callers read the fields directly; origin() and size()
// give the usual two-part view.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(const Vec2& origin, const Size& size)
      : x(origin.x), y(origin.y), width(size.width), height(size.height) {}

  Vec2 origin() const { return {x, y}; }
  Size size() const { return {width, height}; }
  void setRect(float x_, float y_, float w, float h) {
    x = x_;
    y = y_;
    width = w;
    height = h;
  }

  float getMinX() const { return x; }
  float getMidX() const { return x + width * 0.5f; }
  float getMaxX() const { return x + width; }
  float getMinY() const { return y; }
  float getMidY() const { return y + height * 0.5f; }
  float getMaxY() const { return y + height; }

  // Edges included.
  bool containsPoint(const Vec2& p) const;
  // Rectangles that only touch do not intersect.
  bool intersectsRect(const Rect& o) const;
  // The smallest rectangle holding both.
  Rect unionWithRect(const Rect& o) const;

  bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
  bool operator!=(const Rect& o) const { return !(*this == o); }

  static const Rect ZERO;
};

// Where the ray from `from` (inside the unit square) in direction (dx, dy)
// leaves the square.
Vec2 unitSquareExit(const Vec2& from, float dx, float dy);

}  // namespace mirel2d
