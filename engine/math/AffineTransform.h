#pragma once

#include "math/Geometry.h"

namespace mirel2d {

class Mat4;

// The 2D affine map (x, y) -> (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float tx = 0.0f, ty = 0.0f;

  constexpr AffineTransform() = default;
  constexpr AffineTransform(float a_, float b_, float c_, float d_, float tx_, float ty_)
      : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Sizes are vectors: no translation.
  Size apply(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
  // The bounding box of the mapped corners.
  Rect apply(const Rect& r) const;

  // Each returns this transform with the operation applied first to a point.
  AffineTransform translate(float x, float y) const;
  AffineTransform rotate(float angle) const;
  AffineTransform scale(float sx, float sy) const;
  // this first, then t.
  AffineTransform concat(const AffineTransform& t) const;
  // The inverse (computed in double); the identity when the transform is
  // singular or its inverse is beyond float's range.
  AffineTransform invert() const;
  // The same map as a 4x4 matrix acting on (x, y, 0, 1).
  Mat4 toMat4() const;

  bool operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
  }
  bool operator!=(const AffineTransform& o) const { return !(*this == o); }

  static const AffineTransform IDENTITY;
};

}  // namespace mirel2d
