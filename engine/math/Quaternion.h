#pragma once

#include "math/Vec3.h"

namespace mirel2d {

// A rotation as x i + y j + z k + w; the identity is (0, 0, 0, 1).
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Rotation by angle radians around axis (need not be unit length).
  Quaternion(const Vec3& axis, float angle);

  void set(float x_, float y_, float z_, float w_) {
    x = x_;
    y = y_;
    z = z_;
    w = w_;
  }
  bool isIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }

  // this = this * q: the rotation q first, then this one.
  void multiply(const Quaternion& q);
  Quaternion operator*(const Quaternion& q) const;
  // The vector rotated by this (unit) quaternion.
  Vec3 operator*(const Vec3& v) const;

  Quaternion getConjugated() const { return {-x, -y, -z, w}; }
  // False (and unchanged) for the zero quaternion, or one whose inverse
  // float cannot hold. Both work in double.
  bool inverse();
  // A zero (or infinite) quaternion stays as it is.
  void normalize();
  // Angle in radians; the axis is unit length, (1, 0, 0) for no rotation.
  float toAxisAngle(Vec3* axis) const;

  // Spherical interpolation along the shorter arc, t in [0, 1].
  static Quaternion slerp(const Quaternion& from, const Quaternion& to, float t);

  bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
  bool operator!=(const Quaternion& o) const { return !(*this == o); }

  static const Quaternion IDENTITY;
};

}  // namespace mirel2d
