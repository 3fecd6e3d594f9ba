#pragma once

namespace mirel2d {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  void set(float x_, float y_) {
    x = x_;
    y = y_;
  }
  float length() const;
  float lengthSquared() const { return x * x + y * y; }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  // The z of the 3D cross product: positive when o is counter-clockwise of this.
  float cross(const Vec2& o) const { return x * o.y - y * o.x; }
  // Unit vector of the same direction; a zero vector stays zero.
  Vec2 getNormalized() const;
  // Rotated by angle radians (counter-clockwise) around the origin.
  Vec2 rotated(float angle) const;
  Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
  // Neither NaN nor infinite (a point converted into a node without area is NaN).
  bool isFinite() const;

  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator-() const { return {-x, -y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec2& o) const { return !(*this == o); }

  static const Vec2 ZERO;
};

using Point = Vec2;

}  // namespace mirel2d
