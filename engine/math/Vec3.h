/*
 * A plain three-float value whose operators return new vectors, leaving set and direct field
 * writes as the ways to change one. Mat4 and Quaternion use it for points, directions and axes.
 */
#pragma once

namespace mirel2d {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  void set(float x_, float y_, float z_) {
    x = x_;
    y = y_;
    z = z_;
  }
  float length() const;
  float lengthSquared() const { return x * x + y * y + z * z; }
  float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  // Order matters, since swapping the operands negates the result: (1, 0, 0) cross (0, 1, 0) is
  // (0, 0, 1).
  Vec3 cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  // Unit vector of the same direction; a zero vector stays zero.
  Vec3 getNormalized() const;

  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // Exact comparison without tolerance, so values that differ by rounding are unequal.
  bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const Vec3& o) const { return !(*this == o); }

  static const Vec3 ZERO;
};

}  // namespace mirel2d
