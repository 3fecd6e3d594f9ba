/*
 * Implements rotation arithmetic on quaternions: composing, rotating vectors, inverting, and
 * interpolating. The formulas for rotating a vector and reading an angle hold only at unit length,
 * so toAxisAngle and slerp normalize for themselves, while the product and the vector rotation
 * leave that to the caller.
 */
#include "math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mirel2d {

const Quaternion Quaternion::IDENTITY;

Quaternion::Quaternion(const Vec3& axis, float angle) {
  Vec3 n = axis.getNormalized();
  float s = std::sin(angle * 0.5f);
  set(n.x * s, n.y * s, n.z * s, std::cos(angle * 0.5f));
}

Quaternion Quaternion::operator*(const Quaternion& q) const {
  return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
          w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
}

void Quaternion::multiply(const Quaternion& q) { *this = *this * q; }

// Expands q * v * conjugate(q) into two cross products, v + 2w(u x v) + 2u x (u x v), which equals
// a rotation only at unit length.
Vec3 Quaternion::operator*(const Vec3& v) const {
  Vec3 u(x, y, z);
  Vec3 t = u.cross(v) * 2.0f;
  return v + t * w + u.cross(t);
}

// In double, as the matrix inverses: the squares of a float leave float's
// range long before they leave double's.
bool Quaternion::inverse() {
  const double dx = x, dy = y, dz = z, dw = w;
  const double n = dx * dx + dy * dy + dz * dz + dw * dw;
  if (n == 0.0 || !std::isfinite(n)) return false;
  const double r[4] = {-dx / n, -dy / n, -dz / n, dw / n};
  // A tiny quaternion can have an inverse too large for float: a lone x of 1e-40 gives about 1e40.
  for (double v : r)
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
  set(static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]), static_cast<float>(r[3]));
  return true;
}

void Quaternion::normalize() {
  const double dx = x, dy = y, dz = z, dw = w;
  const double n = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
  if (n == 0.0 || !std::isfinite(n)) return;
  set(static_cast<float>(dx / n), static_cast<float>(dy / n), static_cast<float>(dz / n), static_cast<float>(dw / n));
}

float Quaternion::toAxisAngle(Vec3* axis) const {
  Quaternion q = *this;
  q.normalize();
  // Rounding can leave w slightly beyond 1, so the clamp keeps the root from becoming NaN.
  float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  if (axis) *axis = s > 1e-6f ? Vec3(q.x / s, q.y / s, q.z / s) : Vec3(1.0f, 0.0f, 0.0f);
  return 2.0f * std::acos(std::fmin(1.0f, std::fmax(-1.0f, q.w)));
}

Quaternion Quaternion::slerp(const Quaternion& from, const Quaternion& to, float t) {
  float cosine = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
  Quaternion end = to;
  // q and -q are the same rotation, so flipping the end changes the path but not the destination.
  if (cosine < 0.0f) {  // the shorter arc
    cosine = -cosine;
    end.set(-to.x, -to.y, -to.z, -to.w);
  }
  float a = 1.0f - t, b = t;
  // Also keeps s, the divisor below, away from zero.
  if (cosine < 0.9995f) {  // otherwise nearly parallel: linear is exact enough
    float angle = std::acos(cosine);
    float s = std::sin(angle);
    a = std::sin((1.0f - t) * angle) / s;
    b = std::sin(t * angle) / s;
  }
  // Linear weights cut inside the unit sphere, so the blend needs its length restored.
  Quaternion r(a * from.x + b * end.x, a * from.y + b * end.y, a * from.z + b * end.z, a * from.w + b * end.w);
  r.normalize();
  return r;
}

}  // namespace mirel2d
