/*
 * Builds, multiplies and inverts 4x4 matrices kept column by column: m[column * 4 + row], with the
 * translation in m[12] to m[14]. Vectors are columns, so in a * b the right operand acts first.
 * The translation, scale and projection factories start from the identity that the default
 * constructor sets and fill in only what differs. Inversion works in double from 2x2 minors and
 * writes back only when every entry fits a float.
 */
#include "math/Mat4.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "math/Quaternion.h"

namespace mirel2d {

namespace {
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

const Mat4 Mat4::IDENTITY;

Mat4::Mat4() { setIdentity(); }

Mat4::Mat4(const float* values) { std::memcpy(m, values, sizeof m); }

// Arguments come row by row and are stored by column, so m12 lands in m[4].
Mat4::Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31, float m32,
           float m33, float m34, float m41, float m42, float m43, float m44)
    : m{m11, m21, m31, m41, m12, m22, m32, m42, m13, m23, m33, m43, m14, m24, m34, m44} {}

void Mat4::setIdentity() { std::memcpy(m, kIdentity, sizeof m); }

// Compares bytes, so an entry of -0 makes it not the identity, while operator== takes -0 and 0 as
// equal.
bool Mat4::isIdentity() const { return std::memcmp(m, kIdentity, sizeof m) == 0; }

bool Mat4::operator==(const Mat4& o) const {
  for (int i = 0; i < 16; ++i)
    if (m[i] != o.m[i]) return false;
  return true;
}

Mat4 Mat4::createTranslation(float x, float y, float z) {
  Mat4 r;
  r.m[12] = x;
  r.m[13] = y;
  r.m[14] = z;
  return r;
}

Mat4 Mat4::createScale(float x, float y, float z) {
  Mat4 r;
  r.m[0] = x;
  r.m[5] = y;
  r.m[10] = z;
  return r;
}

// Holds for a unit quaternion. A quarter turn about z has z = w = 0.7071, so zz = zw = 0.5: m11
// becomes 0, m12 -1 and m21 1, which takes (1, 0, 0) to (0, 1, 0).
Mat4 Mat4::createRotation(const Quaternion& q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float xw = q.x * q.w, yw = q.y * q.w, zw = q.z * q.w;
  return Mat4(1 - 2 * (yy + zz), 2 * (xy - zw), 2 * (xz + yw), 0,  //
              2 * (xy + zw), 1 - 2 * (xx + zz), 2 * (yz - xw), 0,  //
              2 * (xz - yw), 2 * (yz + xw), 1 - 2 * (xx + yy), 0,  //
              0, 0, 0, 1);
}

Mat4 Mat4::createRotation(const Vec3& axis, float angle) { return createRotation(Quaternion(axis, angle)); }
Mat4 Mat4::createRotationX(float angle) { return createRotation(Vec3(1, 0, 0), angle); }
Mat4 Mat4::createRotationY(float angle) { return createRotation(Vec3(0, 1, 0), angle); }
Mat4 Mat4::createRotationZ(float angle) { return createRotation(Vec3(0, 0, 1), angle); }

Mat4 Mat4::createOrthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  Mat4 r;
  // An empty range would divide by zero; the identity is returned instead.
  if (right == left || top == bottom || zFar == zNear) return r;
  r.m[0] = 2 / (right - left);
  r.m[5] = 2 / (top - bottom);
  r.m[10] = -2 / (zFar - zNear);
  // Centres the range: with left 0 and right 800, x = 0 gives -1 and x = 800 gives 1.
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[14] = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Mat4 Mat4::createPerspective(float fieldOfView, float aspect, float zNear, float zFar) {
  Mat4 r;
  // The angle is the full vertical one, in degrees: 90 gives a half angle of 45, a tangent of 1
  // and f = 1.
  float half = fieldOfView * 0.5f * static_cast<float>(M_PI) / 180.0f;
  float tangent = std::tan(half);
  if (aspect == 0 || zFar == zNear || tangent == 0) return r;
  float f = 1 / tangent;
  r.m[0] = f / aspect;
  r.m[5] = f;
  r.m[10] = (zFar + zNear) / (zNear - zFar);
  // Puts -z into w, so that dividing by w shrinks what is farther away; the identity's 1 in m[15]
  // has to go for that.
  r.m[11] = -1;
  r.m[14] = 2 * zFar * zNear / (zNear - zFar);
  r.m[15] = 0;
  return r;
}

// The six 2x2 minors of the top two rows and of the bottom two rows; the
// determinant and the adjugate both come from them. In double: the products
// of float entries are exact there, and a determinant far outside float's
// range (a matrix scaled by 1e-13 or 1e13) still gives an inverse whose
// entries float holds.
namespace {
struct Minors {
  double a0, a1, a2, a3, a4, a5, b0, b1, b2, b3, b4, b5;
  explicit Minors(const double* m)
      : a0(m[0] * m[5] - m[1] * m[4]),
        a1(m[0] * m[6] - m[2] * m[4]),
        a2(m[0] * m[7] - m[3] * m[4]),
        a3(m[1] * m[6] - m[2] * m[5]),
        a4(m[1] * m[7] - m[3] * m[5]),
        a5(m[2] * m[7] - m[3] * m[6]),
        b0(m[8] * m[13] - m[9] * m[12]),
        b1(m[8] * m[14] - m[10] * m[12]),
        b2(m[8] * m[15] - m[11] * m[12]),
        b3(m[9] * m[14] - m[10] * m[13]),
        b4(m[9] * m[15] - m[11] * m[13]),
        b5(m[10] * m[15] - m[11] * m[14]) {}
  // Each top minor is paired with the bottom one of the other two columns. For diag(2, 3, 4, 5),
  // only a0 * b5 = 6 * 20 is left.
  double determinant() const { return a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0; }
};

void widen(const float* in, double* out) {
  for (int i = 0; i < 16; ++i) out[i] = in[i];
}
}  // namespace

float Mat4::determinant() const {
  double w[16];
  widen(m, w);
  return static_cast<float>(Minors(w).determinant());
}

bool Mat4::inverse() {
  double w[16];
  widen(m, w);
  const Minors k(w);
  const double det = k.determinant();
  if (det == 0.0 || !std::isfinite(det)) return false;
  const double adj[16] = {w[5] * k.b5 - w[6] * k.b4 + w[7] * k.b3,     -w[1] * k.b5 + w[2] * k.b4 - w[3] * k.b3,
                          w[13] * k.a5 - w[14] * k.a4 + w[15] * k.a3,  -w[9] * k.a5 + w[10] * k.a4 - w[11] * k.a3,
                          -w[4] * k.b5 + w[6] * k.b2 - w[7] * k.b1,    w[0] * k.b5 - w[2] * k.b2 + w[3] * k.b1,
                          -w[12] * k.a5 + w[14] * k.a2 - w[15] * k.a1, w[8] * k.a5 - w[10] * k.a2 + w[11] * k.a1,
                          w[4] * k.b4 - w[5] * k.b2 + w[7] * k.b0,     -w[0] * k.b4 + w[1] * k.b2 - w[3] * k.b0,
                          w[12] * k.a4 - w[13] * k.a2 + w[15] * k.a0,  -w[8] * k.a4 + w[9] * k.a2 - w[11] * k.a0,
                          -w[4] * k.b3 + w[5] * k.b1 - w[6] * k.b0,    w[0] * k.b3 - w[1] * k.b1 + w[2] * k.b0,
                          -w[12] * k.a3 + w[13] * k.a1 - w[14] * k.a0, w[8] * k.a3 - w[9] * k.a1 + w[10] * k.a0};
  // Filled apart from m, so that a failure halfway leaves the matrix as it was.
  float out[16];
  for (int i = 0; i < 16; ++i) {
    const double v = adj[i] / det;
    // An inverse float cannot hold is as good as none.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
    out[i] = static_cast<float>(v);
  }
  std::memcpy(m, out, sizeof m);
  return true;
}

// Gives back an unchanged copy when there is no inverse; call inverse() to tell the two apart.
Mat4 Mat4::getInversed() const {
  Mat4 r = *this;
  r.inverse();
  return r;
}

// Only pairs off one side of the diagonal are visited; going over all would swap each pair back.
void Mat4::transpose() {
  for (int c = 0; c < 4; ++c)
    for (int r = c + 1; r < 4; ++r) std::swap(m[c * 4 + r], m[r * 4 + c]);
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = sum;
    }
  return r;
}

void Mat4::multiply(const Mat4& other) { *this = *this * other; }

Vec4 Mat4::transformVector(const Vec4& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// w = 1 lets the translation count. The resulting w is dropped without dividing by it, so a
// perspective matrix needs the Vec4 form and the caller's own division.
Vec3 Mat4::transformPoint(const Vec3& p) const {
  Vec4 r = transformVector(Vec4(p.x, p.y, p.z, 1));
  return {r.x, r.y, r.z};
}

// w = 0 leaves the translation out, as fits directions.
Vec3 Mat4::transformVector(const Vec3& v) const {
  Vec4 r = transformVector(Vec4(v.x, v.y, v.z, 0));
  return {r.x, r.y, r.z};
}

}  // namespace mirel2d
