/*
 * A four-float value with componentwise arithmetic, which Mat4 transforms with w taken from the
 * vector itself.
 */
#pragma once

namespace mirel2d {

struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  // Zero by default, so a matrix's translation has no effect until w is set.
  float w = 0.0f;

  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  void set(float x_, float y_, float z_, float w_) {
    x = x_;
    y = y_;
    z = z_;
    w = w_;
  }
  float length() const;
  // Includes w, and so does length, which is built on it.
  float dot(const Vec4& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }

  Vec4 operator+(const Vec4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  Vec4 operator-(const Vec4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  bool operator==(const Vec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
  bool operator!=(const Vec4& o) const { return !(*this == o); }
};

}  // namespace mirel2d
