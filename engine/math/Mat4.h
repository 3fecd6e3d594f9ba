#pragma once

#include "math/Vec3.h"
#include "math/Vec4.h"

namespace mirel2d {

struct Quaternion;

// A 4x4 matrix in column-major storage: m[column * 4 + row], so the
// translation sits in m[12], m[13], m[14] (the GL layout).
class Mat4 {
 public:
  float m[16];

  // The identity.
  Mat4();
  // Sixteen values in storage (column-major) order.
  explicit Mat4(const float* values);
  // Row by row, as the matrix is written on paper.
  Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31, float m32,
       float m33, float m34, float m41, float m42, float m43, float m44);

  static Mat4 createTranslation(float x, float y, float z);
  static Mat4 createTranslation(const Vec3& t) { return createTranslation(t.x, t.y, t.z); }
  static Mat4 createScale(float x, float y, float z);
  // Rotation by angle radians around axis (need not be unit length).
  static Mat4 createRotation(const Vec3& axis, float angle);
  static Mat4 createRotation(const Quaternion& q);
  static Mat4 createRotationX(float angle);
  static Mat4 createRotationY(float angle);
  static Mat4 createRotationZ(float angle);
  static Mat4 createOrthographic(float left, float right, float bottom, float top, float zNear, float zFar);
  // fieldOfView in degrees, along y.
  static Mat4 createPerspective(float fieldOfView, float aspect, float zNear, float zFar);

  float get(int row, int column) const { return m[column * 4 + row]; }
  void setIdentity();
  bool isIdentity() const;
  float determinant() const;
  // Inverts in place (computed in double); false (and unchanged) when the
  // matrix is singular or its inverse has an entry beyond float's range.
  bool inverse();
  Mat4 getInversed() const;
  void transpose();

  // this = this * other: other applies to a vector first.
  void multiply(const Mat4& other);
  Mat4 operator*(const Mat4& other) const;

  // w = 1: translation applies.
  Vec3 transformPoint(const Vec3& p) const;
  // w = 0: translation does not apply.
  Vec3 transformVector(const Vec3& v) const;
  Vec4 transformVector(const Vec4& v) const;
  Vec3 getTranslation() const { return {m[12], m[13], m[14]}; }

  bool operator==(const Mat4& o) const;
  bool operator!=(const Mat4& o) const { return !(*this == o); }

  static const Mat4 IDENTITY;
};

}  // namespace mirel2d
