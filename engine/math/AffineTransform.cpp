/*
 * Maps boxes and combines, inverts and widens 2D affine maps; every operation returns a new value
 * and leaves its operands alone. concat is the base: translate, rotate and scale each build a
 * small map and concat this transform after it.
 */
#include "math/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "math/Mat4.h"

namespace mirel2d {

const AffineTransform AffineTransform::IDENTITY;

Rect AffineTransform::apply(const Rect& r) const {
  Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                     apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
  // A rotation or negative scale can make any corner the lowest, so all four are compared.
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& p : corners) {
    lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y));
    hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
  return {t.a * a + t.c * b, t.b * a + t.d * b,          t.a * c + t.c * d,
          t.b * c + t.d * d, t.a * tx + t.c * ty + t.tx, t.b * tx + t.d * ty + t.ty};
}

AffineTransform AffineTransform::translate(float x, float y) const {
  return AffineTransform(1, 0, 0, 1, x, y).concat(*this);
}

AffineTransform AffineTransform::rotate(float angle) const {
  float s = std::sin(angle), k = std::cos(angle);
  return AffineTransform(k, s, -s, k, 0, 0).concat(*this);
}

// Runs before this map: scaling a translation by (10, 0) with (2, 2) sends (1, 0) to (12, 0), not
// (22, 0).
AffineTransform AffineTransform::scale(float sx, float sy) const {
  return AffineTransform(sx, 0, 0, sy, 0, 0).concat(*this);
}

AffineTransform AffineTransform::invert() const {
  // In double, as Mat4::inverse: extreme scales still invert.
  const double da = a, db = b, dc = c, dd = d, dx = tx, dy = ty;
  const double det = da * dd - db * dc;
  if (det == 0.0 || !std::isfinite(det)) return IDENTITY;
  // The last two undo the translation: minus the inverse linear part applied to (tx, ty).
  const double r[6] = {dd / det, -db / det, -dc / det, da / det, (dc * dy - dd * dx) / det, (db * dx - da * dy) / det};
  // Written as a negated comparison so that NaN fails too.
  for (double v : r)
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return IDENTITY;
  return {static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]),
          static_cast<float>(r[3]), static_cast<float>(r[4]), static_cast<float>(r[5])};
}

Mat4 AffineTransform::toMat4() const {
  Mat4 r;
  r.m[0] = a;
  r.m[1] = b;
  r.m[4] = c;
  r.m[5] = d;
  r.m[12] = tx;
  r.m[13] = ty;
  return r;
}

}  // namespace mirel2d
