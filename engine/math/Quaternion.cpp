#include "math/Quaternion.h"

#include <algorithm>
#include <cmath>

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

Vec3 Quaternion::operator*(const Vec3& v) const {
  Vec3 u(x, y, z);
  Vec3 t = u.cross(v) * 2.0f;
  return v + t * w + u.cross(t);
}

bool Quaternion::inverse() {
  float n = x * x + y * y + z * z + w * w;
  if (n == 0.0f) return false;
  float inv = 1.0f / n;
  set(-x * inv, -y * inv, -z * inv, w * inv);
  return true;
}

void Quaternion::normalize() {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n == 0.0f) return;
  float inv = 1.0f / n;
  set(x * inv, y * inv, z * inv, w * inv);
}

float Quaternion::toAxisAngle(Vec3* axis) const {
  Quaternion q = *this;
  q.normalize();
  float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  if (axis) *axis = s > 1e-6f ? Vec3(q.x / s, q.y / s, q.z / s) : Vec3(1.0f, 0.0f, 0.0f);
  return 2.0f * std::acos(std::fmin(1.0f, std::fmax(-1.0f, q.w)));
}

Quaternion Quaternion::slerp(const Quaternion& from, const Quaternion& to, float t) {
  float cosine = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
  Quaternion end = to;
  if (cosine < 0.0f) {  // the shorter arc
    cosine = -cosine;
    end.set(-to.x, -to.y, -to.z, -to.w);
  }
  float a = 1.0f - t, b = t;
  if (cosine < 0.9995f) {  // otherwise nearly parallel: linear is exact enough
    float angle = std::acos(cosine);
    float s = std::sin(angle);
    a = std::sin((1.0f - t) * angle) / s;
    b = std::sin(t * angle) / s;
  }
  Quaternion r(a * from.x + b * end.x, a * from.y + b * end.y, a * from.z + b * end.z, a * from.w + b * end.w);
  r.normalize();
  return r;
}

}  // namespace mirel2d
