// IK, transform and path constraints: each changes the world transforms of
// its bones after they are posed, the way the editor shows them.
#include "constraints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace spinternal {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kPi2 = kPi * 2;
constexpr float kRadDeg = 180 / kPi;
constexpr float kEpsilon = 0.00001f;

float wrapRadians(float r) {
  if (r > kPi) return r - kPi2;
  if (r < -kPi) return r + kPi2;
  return r;
}

float wrapDegrees180(float r) {
  if (r > 180) return r - 360;
  if (r < -180) return r + 360;
  return r;
}

bool finite(float v) { return std::isfinite(v); }

// Turns the bone's world matrix by r radians.
void rotateBy(spBone* bone, float cs, float sn) {
  float a = bone->a, b = bone->b, c = bone->c, d = bone->d;
  bone->a = cs * a - sn * c;
  bone->b = cs * b - sn * d;
  bone->c = sn * a + cs * c;
  bone->d = sn * b + cs * d;
}

void rotateBy(spBone* bone, const AxisTurn& t) { rotateBy(bone, t.cos, t.sin); }

void turn(spBone* bone, float r) { rotateBy(bone, std::cos(r), std::sin(r)); }

// Sets the angle of the bone's y axis, keeping its length.
void shearTo(spBone* bone, float r) {
  float s = std::sqrt(bone->b * bone->b + bone->d * bone->d);
  bone->b = std::cos(r) * s;
  bone->d = std::sin(r) * s;
}

// atan2(y, x), kept with the bits it was found from.
float keptAtan2(float& keptY, float& keptX, float& kept, float y, float x) {
  if (!(sameBits(keptY, y) && sameBits(keptX, x))) {
    keptY = y;
    keptX = x;
    kept = std::atan2(y, x);
  }
  return kept;
}

AxisAngles& anglesOf(const spBone* bone) {
  return static_cast<SkeletonImpl*>(bone->skeleton)->angles[static_cast<size_t>(bone->data->index)];
}

// atan2(c, a) and atan2(d, b) of the bone's world matrix.
float xAngleOf(const spBone* bone) {
  AxisAngles& m = anglesOf(bone);
  return keptAtan2(m.c, m.a, m.x, bone->c, bone->a);
}

float yAngleOf(const spBone* bone) {
  AxisAngles& m = anglesOf(bone);
  return keptAtan2(m.d, m.b, m.y, bone->d, bone->b);
}

// ---------------------------------------------------------------- IK

void ikOne(spBone* bone, float targetX, float targetY, bool compress, bool stretch, bool uniform, float alpha) {
  if (!bone->appliedValid) spBone_updateAppliedTransform(bone);
  const spBone* p = bone->parent;
  if (!p) return;
  float pa = p->a, pb = p->b, pc = p->c, pd = p->d;
  float rotationIK = -bone->ashearX - bone->arotation, tx, ty;
  switch (bone->data->transformMode) {
    case SP_TRANSFORMMODE_ONLYTRANSLATION:
      tx = targetX - bone->worldX;
      ty = targetY - bone->worldY;
      break;
    case SP_TRANSFORMMODE_NOROTATIONORREFLECTION: {
      float s = pa * pa + pc * pc;
      s = s > 0 ? std::fabs(pa * pd - pb * pc) / s : 0;
      pb = -pc * s;
      pd = pa * s;
      rotationIK += std::atan2(pc, pa) * kRadDeg;
    }
      [[fallthrough]];
    default: {
      float x = targetX - p->worldX, y = targetY - p->worldY, d = pa * pd - pb * pc;
      if (d == 0) return;
      tx = (x * pd - y * pb) / d - bone->ax;
      ty = (y * pa - x * pc) / d - bone->ay;
    }
  }
  rotationIK += std::atan2(ty, tx) * kRadDeg;
  if (bone->ascaleX < 0) rotationIK += 180;
  rotationIK = wrapDegrees180(rotationIK);
  float sx = bone->ascaleX, sy = bone->ascaleY;
  if (compress || stretch) {
    if (bone->data->transformMode == SP_TRANSFORMMODE_NOSCALE ||
        bone->data->transformMode == SP_TRANSFORMMODE_NOSCALEORREFLECTION) {
      tx = targetX - bone->worldX;
      ty = targetY - bone->worldY;
    }
    float b = bone->data->length * sx, dd = std::sqrt(tx * tx + ty * ty);
    if (((compress && dd < b) || (stretch && dd > b)) && b > 0.0001f) {
      float s = (dd / b - 1) * alpha + 1;
      sx *= s;
      if (uniform) sy *= s;
    }
  }
  poseByConstraint(bone, bone->ax, bone->ay, bone->arotation + rotationIK * alpha, sx, sy, bone->ashearX,
                   bone->ashearY);
}

void ikTwo(spBone* parent, spBone* child, float targetX, float targetY, int bendDir, bool stretch, float softness,
           float alpha) {
  if (alpha == 0) {
    spBone_updateWorldTransformWith(child, child->x, child->y, child->rotation, child->scaleX, child->scaleY,
                                    child->shearX, child->shearY);
    return;
  }
  if (!parent->appliedValid) spBone_updateAppliedTransform(parent);
  if (!child->appliedValid) spBone_updateAppliedTransform(child);
  const spBone* pp = parent->parent;
  if (!pp) return;
  float px = parent->ax, py = parent->ay, psx = parent->ascaleX, sx = psx, psy = parent->ascaleY;
  float csx = child->ascaleX;
  int os1, os2, s2;
  if (psx < 0) {
    psx = -psx;
    os1 = 180;
    s2 = -1;
  } else {
    os1 = 0;
    s2 = 1;
  }
  if (psy < 0) {
    psy = -psy;
    s2 = -s2;
  }
  if (csx < 0) {
    csx = -csx;
    os2 = 180;
  } else {
    os2 = 0;
  }
  float cx = child->ax, cy, cwx, cwy, a = parent->a, b = parent->b, c = parent->c, d = parent->d;
  bool u = std::fabs(psx - psy) <= 0.0001f;
  if (!u) {
    cy = 0;
    cwx = a * cx + parent->worldX;
    cwy = c * cx + parent->worldY;
  } else {
    cy = child->ay;
    cwx = a * cx + b * cy + parent->worldX;
    cwy = c * cx + d * cy + parent->worldY;
  }
  a = pp->a;
  b = pp->b;
  c = pp->c;
  d = pp->d;
  float det = a * d - b * c;
  if (det == 0) return;
  float id = 1 / det, x = cwx - pp->worldX, y = cwy - pp->worldY;
  float dx = (x * d - y * b) * id - px, dy = (y * a - x * c) * id - py;
  float l1 = std::sqrt(dx * dx + dy * dy), l2 = child->data->length * csx, a1, a2;
  if (l1 < 0.0001f) {
    // The child sits on the parent's origin: only the parent can aim.
    ikOne(parent, targetX, targetY, false, stretch, false, alpha);
    poseByConstraint(child, cx, cy, 0, child->ascaleX, child->ascaleY, child->ashearX, child->ashearY);
    return;
  }
  x = targetX - pp->worldX;
  y = targetY - pp->worldY;
  float tx = (x * d - y * b) * id - px, ty = (y * a - x * c) * id - py;
  float dd = tx * tx + ty * ty;
  if (softness != 0) {
    softness *= psx * (csx + 1) / 2;
    float td = std::sqrt(dd), sd = td - l1 - l2 * psx + softness;
    if (sd > 0 && td > 0) {
      float p = std::min(1.f, sd / (softness * 2)) - 1;
      p = (sd - softness * (1 - p * p)) / td;
      tx -= p * tx;
      ty -= p * ty;
      dd = tx * tx + ty * ty;
    }
  }
  // The child's angle follows from a2 alone: its turn is found as soon as a2
  // is, so that its calls run beside those the parent's angle still needs.
  AxisAngles& childAngles = anglesOf(child);
  const float os = keptAtan2(childAngles.ay, childAngles.ax, childAngles.position, cy, cx) * s2;
  float childRotation = 0;
  LocalTurn childTurn;
  auto turnChild = [&](float a2) {
    const float rotation = child->arotation;
    float r = wrapDegrees180(((a2 + os) * kRadDeg - child->ashearX) * s2 + os2 - rotation);
    if (!finite(r)) r = 0;
    childRotation = rotation + r * alpha;
    return turnOf(childRotation, child->ashearX, child->ashearY);
  };
  if (u) {
    l2 *= psx;
    float cosine = l2 != 0 ? (dd - l1 * l1 - l2 * l2) / (2 * l1 * l2) : 0;
    if (cosine < -1) {
      cosine = -1;
    } else if (cosine > 1) {
      cosine = 1;
      if (stretch) sx *= (std::sqrt(dd) / (l1 + l2) - 1) * alpha + 1;
    }
    a2 = std::acos(cosine) * bendDir;
    // The child's turn does not wait for the parent's angle.
    childTurn = turnChild(a2);
    a = l1 + l2 * cosine;
    b = l2 * std::sin(a2);
    a1 = std::atan2(ty * a - tx * b, tx * a + ty * b);
  } else {
    a = psx * l2;
    b = psy * l2;
    float aa = a * a, bb = b * b, ta = std::atan2(ty, tx);
    c = bb * l1 * l1 + aa * dd - aa * bb;
    float c1 = -2 * bb * l1, c2 = bb - aa;
    d = c1 * c1 - 4 * c2 * c;
    bool solved = false;
    if (d >= 0 && c2 != 0) {
      float q = std::sqrt(d);
      if (c1 < 0) q = -q;
      q = -(c1 + q) / 2;
      float r0 = q / c2, r1 = q != 0 ? c / q : r0;
      float r = std::fabs(r0) < std::fabs(r1) ? r0 : r1;
      if (r * r <= dd) {
        y = std::sqrt(dd - r * r) * bendDir;
        a1 = ta - std::atan2(y, r);
        a2 = std::atan2(y / psy, (r - l1) / psx);
        solved = true;
      }
    }
    if (!solved) {
      float minAngle = kPi, minX = l1 - a, minDist = minX * minX, minY = 0;
      float maxAngle = 0, maxX = l1 + a, maxDist = maxX * maxX, maxY = 0;
      c = aa != bb ? -a * l1 / (aa - bb) : 2;
      if (c >= -1 && c <= 1) {
        c = std::acos(c);
        x = a * std::cos(c) + l1;
        y = b * std::sin(c);
        d = x * x + y * y;
        if (d < minDist) {
          minAngle = c;
          minDist = d;
          minX = x;
          minY = y;
        }
        if (d > maxDist) {
          maxAngle = c;
          maxDist = d;
          maxX = x;
          maxY = y;
        }
      }
      if (dd <= (minDist + maxDist) / 2) {
        a1 = ta - std::atan2(minY * bendDir, minX);
        a2 = minAngle * bendDir;
      } else {
        a1 = ta - std::atan2(maxY * bendDir, maxX);
        a2 = maxAngle * bendDir;
      }
    }
    childTurn = turnChild(a2);
  }
  float rotation = parent->arotation;
  a1 = wrapDegrees180((a1 - os) * kRadDeg + os1 - rotation);
  if (!finite(a1)) a1 = 0;
  const float parentRotation = rotation + a1 * alpha;
  const LocalTurn parentTurn = turnOf(parentRotation, 0, 0);
  poseByConstraint(parent, px, py, parentRotation, sx, parent->ascaleY, 0, 0, parentTurn);
  poseByConstraint(child, cx, cy, childRotation, child->ascaleX, child->ascaleY, child->ashearX, child->ashearY,
                   childTurn);
}

// ---------------------------------------------------------------- transform

// In world space: absolute moves the bones toward the target's world
// transform, relative adds the target's transform to theirs.
void worldTransform(spTransformConstraint* self, bool relative) {
  const spTransformConstraintData* data = self->data;
  float rotateMix = self->rotateMix, translateMix = self->translateMix, scaleMix = self->scaleMix,
        shearMix = self->shearMix;
  const spBone* target = self->target;
  float ta = target->a, tb = target->b, tc = target->c, td = target->d;
  float degRadReflect = ta * td - tb * tc > 0 ? 1 / kRadDeg : -1 / kRadDeg;
  float offsetRotation = data->offsetRotation * degRadReflect, offsetShearY = data->offsetShearY * degRadReflect;
  // What only the target decides, once for all the bones.
  const float targetAngle = rotateMix != 0 || shearMix > 0 ? xAngleOf(target) : 0;
  const float targetShear = shearMix > 0 ? yAngleOf(target) : 0;
  const float targetScaleX = scaleMix > 0 ? std::sqrt(ta * ta + tc * tc) : 0,
              targetScaleY = scaleMix > 0 ? std::sqrt(tb * tb + td * td) : 0;
  for (int i = 0; i < self->bonesCount; ++i) {
    spBone* bone = self->bones[i];
    bool modified = false;
    if (rotateMix != 0) {
      float r = targetAngle + offsetRotation;
      // The bone was just posed, mostly anew each frame: its angle is found,
      // not looked up.
      if (!relative) r -= std::atan2(bone->c, bone->a);
      turn(bone, wrapRadians(r) * rotateMix);
      modified = true;
    }
    if (translateMix != 0) {
      float tx, ty;
      spBone_localToWorld(target, data->offsetX, data->offsetY, &tx, &ty);
      bone->worldX += (relative ? tx : tx - bone->worldX) * translateMix;
      bone->worldY += (relative ? ty : ty - bone->worldY) * translateMix;
      modified = true;
    }
    if (scaleMix > 0) {
      float targetX = targetScaleX, targetY = targetScaleY;
      float sx = std::sqrt(bone->a * bone->a + bone->c * bone->c);
      if (relative)
        sx = (targetX - 1 + data->offsetScaleX) * scaleMix + 1;
      else if (sx > kEpsilon)
        sx = (sx + (targetX - sx + data->offsetScaleX) * scaleMix) / sx;
      bone->a *= sx;
      bone->c *= sx;
      float sy = std::sqrt(bone->b * bone->b + bone->d * bone->d);
      if (relative)
        sy = (targetY - 1 + data->offsetScaleY) * scaleMix + 1;
      else if (sy > kEpsilon)
        sy = (sy + (targetY - sy + data->offsetScaleY) * scaleMix) / sy;
      bone->b *= sy;
      bone->d *= sy;
      modified = true;
    }
    if (shearMix > 0) {
      float by = yAngleOf(bone);
      if (relative) {
        float r = wrapRadians(targetShear - targetAngle);
        shearTo(bone, by + (r - kPi / 2 + offsetShearY) * shearMix);
      } else {
        float r = wrapRadians(targetShear - targetAngle - (by - xAngleOf(bone)));
        shearTo(bone, by + (r + offsetShearY) * shearMix);
      }
      modified = true;
    }
    if (modified) bone->appliedValid = 0;
  }
}

// In the bones' local (applied) transforms: absolute moves each value toward
// the target's, relative adds the target's to it.
void localTransform(spTransformConstraint* self, bool relative) {
  const spTransformConstraintData* data = self->data;
  spBone* target = self->target;
  if (!target->appliedValid) spBone_updateAppliedTransform(target);
  // What a mix of 1 adds to the bone's value.
  auto delta = [relative](float value, float targetValue, float offset) {
    return targetValue - (relative ? 0 : value) + offset;
  };
  // Absolute local scales come out as the ratio to the bone's own scale, as
  // the editor's players compute them.
  auto scale = [relative, mix = self->scaleMix](float value, float targetValue, float offset) {
    if (!(value > kEpsilon)) return value;
    return relative ? value * ((targetValue - 1 + offset) * mix + 1)
                    : (value + (targetValue - value + offset) * mix) / value;
  };
  for (int i = 0; i < self->bonesCount; ++i) {
    spBone* bone = self->bones[i];
    if (!bone->appliedValid) spBone_updateAppliedTransform(bone);
    float rotation = bone->arotation;
    if (self->rotateMix != 0) {
      float r = delta(rotation, target->arotation, data->offsetRotation);
      rotation += (relative ? r : wrapDegrees(r)) * self->rotateMix;
    }
    float x = bone->ax, y = bone->ay;
    if (self->translateMix != 0) {
      x += delta(x, target->ax, data->offsetX) * self->translateMix;
      y += delta(y, target->ay, data->offsetY) * self->translateMix;
    }
    float scaleX = bone->ascaleX, scaleY = bone->ascaleY;
    if (self->scaleMix != 0) {
      scaleX = scale(scaleX, target->ascaleX, data->offsetScaleX);
      scaleY = scale(scaleY, target->ascaleY, data->offsetScaleY);
    }
    float shearY = bone->ashearY;
    if (self->shearMix != 0) {
      float r = delta(shearY, target->ashearY, data->offsetShearY);
      // The editor's players move an absolute constraint's shear into the
      // bone's own pose, not into this pose: it shows the next time the bone
      // is posed, a frame late.
      if (relative)
        shearY += r * self->shearMix;
      else
        bone->shearY += wrapDegrees(r) * self->shearMix;
    }
    poseByConstraint(bone, x, y, rotation, scaleX, scaleY, bone->ashearX, shearY);
  }
}

// ---------------------------------------------------------------- path

void beforeStart(float p, const float* temp, float* out) {
  float x1 = temp[0], y1 = temp[1], dx = temp[2] - x1, dy = temp[3] - y1, r = std::atan2(dy, dx);
  out[0] = x1 + p * std::cos(r);
  out[1] = y1 + p * std::sin(r);
  out[2] = r;
}

void afterEnd(float p, const float* temp, float* out) {
  float x1 = temp[2], y1 = temp[3], dx = x1 - temp[0], dy = y1 - temp[1], r = std::atan2(dy, dx);
  out[0] = x1 + p * std::cos(r);
  out[1] = y1 + p * std::sin(r);
  out[2] = r;
}

inline void onCurve(float p, const float* k, float* out, bool tangents) {
  float x1 = k[0], y1 = k[1], cx1 = k[2], cy1 = k[3], cx2 = k[4], cy2 = k[5], x2 = k[6], y2 = k[7];
  if (p < kEpsilon || std::isnan(p)) {
    out[0] = x1;
    out[1] = y1;
    out[2] = std::atan2(cy1 - y1, cx1 - x1);
    return;
  }
  float tt = p * p, ttt = tt * p, u = 1 - p, uu = u * u, uuu = uu * u;
  float ut = u * p, ut3 = ut * 3, uut3 = u * ut3, utt3 = ut3 * p;
  float x = x1 * uuu + cx1 * uut3 + cx2 * utt3 + x2 * ttt, y = y1 * uuu + cy1 * uut3 + cy2 * utt3 + y2 * ttt;
  out[0] = x;
  out[1] = y;
  if (!tangents) return;
  if (p < 0.001f)
    out[2] = std::atan2(cy1 - y1, cx1 - x1);
  else
    out[2] = std::atan2(y - (y1 * uu + cy1 * ut * 2 + cy2 * tt), x - (x1 * uu + cx1 * ut * 2 + cx2 * tt));
}

// Which of the cumulative lengths holds p (bounded, so bad lengths cannot
// run past the array), and p made a fraction of that piece.
inline int pieceAt(const float* lengths, int count, int from, float& p) {
  int i = std::max(0, std::min(from, count - 1));
  while (i < count - 1 && p > lengths[i]) ++i;
  float end = lengths[i], start = i ? lengths[i - 1] : 0;
  p = end > start ? (p - start) / (end - start) : 0;
  return i;
}

using spinternal::sameBits;
bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// n floats compared bit for bit, in a loop (n is a few).
bool sameBits(const float* a, const float* b, int n) {
  std::uint32_t diff = 0;
  for (int i = 0; i < n; ++i) {
    std::uint32_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    diff |= x ^ y;
  }
  return diff == 0;
}

// Whether any value is infinite or NaN: those have every exponent bit set,
// and adding one to the exponent field then carries into the sign bit.
bool anyNonFinite(const float* v, size_t n) {
  std::uint32_t carries = 0;
  for (size_t i = 0; i < n; ++i) {
    std::uint32_t bits;
    std::memcpy(&bits, &v[i], sizeof bits);
    carries |= (bits & 0x7f800000u) + 0x00800000u;
  }
  return (carries & 0x80000000u) != 0;
}

// atan2(c, a), or the length of the bone's x axis at its setup length, kept
// while the bits they come from stay the same.
inline float angleOf(PathConstraintImpl::Measure& m, float a, float c) {
  if (!(m.valid && sameBits(m.a, a) && sameBits(m.c, c))) m = {true, a, c, 0, std::atan2(c, a)};
  return m.result;
}
inline float lengthOf(PathConstraintImpl::Measure& m, float a, float c, float setupLength) {
  if (!(m.valid && sameBits(m.a, a) && sameBits(m.c, c) && sameBits(m.setupLength, setupLength))) {
    float x = setupLength * a, y = setupLength * c;
    m = {true, a, c, setupLength, std::sqrt(x * x + y * y)};
  }
  return m.result;
}

// The cumulative lengths of a path's curves (world points x1 y1, then per
// curve cx1 cy1 cx2 cy2 x2 y2), each measured in 4 steps.
void measureCurves(const float* w, int curveCount, std::vector<float>& curves) {
  curves.resize(static_cast<size_t>(curveCount));
  float pathLength = 0;
  float x1 = w[0], y1 = w[1];
  for (int i = 0, k = 2; i < curveCount; ++i, k += 6) {
    float cx1 = w[k], cy1 = w[k + 1], cx2 = w[k + 2], cy2 = w[k + 3], x2 = w[k + 4], y2 = w[k + 5];
    float tmpx = (x1 - cx1 * 2 + cx2) * 0.1875f, tmpy = (y1 - cy1 * 2 + cy2) * 0.1875f;
    float dddfx = ((cx1 - cx2) * 3 - x1 + x2) * 0.09375f, dddfy = ((cy1 - cy2) * 3 - y1 + y2) * 0.09375f;
    float ddfx = tmpx * 2 + dddfx, ddfy = tmpy * 2 + dddfy;
    float dfx = (cx1 - x1) * 0.75f + tmpx + dddfx * 0.16666667f, dfy = (cy1 - y1) * 0.75f + tmpy + dddfy * 0.16666667f;
    pathLength += std::sqrt(dfx * dfx + dfy * dfy);
    dfx += ddfx;
    dfy += ddfy;
    ddfx += dddfx;
    ddfy += dddfy;
    pathLength += std::sqrt(dfx * dfx + dfy * dfy);
    dfx += ddfx;
    dfy += ddfy;
    pathLength += std::sqrt(dfx * dfx + dfy * dfy);
    dfx += ddfx + dddfx;
    dfy += ddfy + dddfy;
    pathLength += std::sqrt(dfx * dfx + dfy * dfy);
    curves[static_cast<size_t>(i)] = pathLength;
    x1 = x2;
    y1 = y2;
  }
}

// The cumulative lengths of one curve's 10 segments (c: its 8 world values).
void measureSegments(const float* c, float* segments) {
  float x1 = c[0], y1 = c[1], cx1 = c[2], cy1 = c[3], cx2 = c[4], cy2 = c[5], x2 = c[6], y2 = c[7];
  float tmpx = (x1 - cx1 * 2 + cx2) * 0.03f, tmpy = (y1 - cy1 * 2 + cy2) * 0.03f;
  float dddfx = ((cx1 - cx2) * 3 - x1 + x2) * 0.006f, dddfy = ((cy1 - cy2) * 3 - y1 + y2) * 0.006f;
  float ddfx = tmpx * 2 + dddfx, ddfy = tmpy * 2 + dddfy;
  float dfx = (cx1 - x1) * 0.3f + tmpx + dddfx * 0.16666667f, dfy = (cy1 - y1) * 0.3f + tmpy + dddfy * 0.16666667f;
  float curveLength = std::sqrt(dfx * dfx + dfy * dfy);
  segments[0] = curveLength;
  for (int ii = 1; ii < 8; ++ii) {
    dfx += ddfx;
    dfy += ddfy;
    ddfx += dddfx;
    ddfy += dddfy;
    curveLength += std::sqrt(dfx * dfx + dfy * dfy);
    segments[ii] = curveLength;
  }
  dfx += ddfx;
  dfy += ddfy;
  curveLength += std::sqrt(dfx * dfx + dfy * dfy);
  segments[8] = curveLength;
  dfx += ddfx + dddfx;
  dfy += ddfy + dddfy;
  curveLength += std::sqrt(dfx * dfx + dfy * dfy);
  segments[9] = curveLength;
}

// Whether the attachment is unweighted and every one of its world points can
// be made (the points a curve at a time would make are then the same).
bool wholeUnweighted(const spVertexAttachment* v, const spSlot* slot) {
  if (v->bones) return false;
  const int n = v->worldVerticesLength;
  const bool deformed =
      slot->attachmentVerticesCount > 0 && slot->attachmentVertices && slot->attachmentVerticesCount >= n;
  return (deformed || v->vertices) && n > 0 && n <= v->verticesCount;
}

// The measure of the path as the slot shows it; the constraint remembers
// which it used last.
PathMeasure& measureOf(PathScratch& scratch, PathConstraintImpl* c, const spPathAttachment* path, const spSlot* slot) {
  if (c->measureIndex < scratch.measures.size()) {
    PathMeasure& m = scratch.measures[c->measureIndex];
    if (m.path == path && m.slot == slot) return m;
  }
  for (size_t i = 0; i < scratch.measures.size(); ++i) {
    if (scratch.measures[i].path == path && scratch.measures[i].slot == slot) {
      c->measureIndex = i;
      return scratch.measures[i];
    }
  }
  c->measureIndex = scratch.measures.size();
  PathMeasure& m = scratch.measures.emplace_back();
  m.path = path;
  m.slot = slot;
  return m;
}

// Unweighted and undeformed, a path's world points follow from the slot's
// bone alone: the same bone bits as measured give the same points.
struct BoneBits {
  bool byBone;
  float bits[6];
  BoneBits(const spPathAttachment* path, const spSlot* slot) {
    const spBone* b = slot->bone;
    byBone = !path->super.bones && slot->attachmentVerticesCount == 0;
    const float m[6] = {b->a, b->b, b->c, b->d, b->worldX, b->worldY};
    std::memcpy(bits, m, sizeof bits);
  }
  bool gave(const PathMeasure& m) const { return byBone && m.byBone && sameBits<6>(bits, m.bone); }
  void keep(PathMeasure& m) const {
    m.byBone = byBone;
    std::memcpy(m.bone, bits, sizeof bits);
  }
};

// Whether the positions last placed hold again: the same measure of the path
// (by its generation), modes, position, setup length and spaces. The
// constraint's positions and spaces are then still those it placed.
bool placedAgain(const PathConstraintImpl* c, unsigned generation, int modes, float position, float setupLength) {
  return c->placed && c->placedGeneration == generation && c->placedModes == modes &&
         sameBits(position, c->placedPosition) && sameBits(setupLength, c->placedSetupLength) &&
         sameBits(c->spacesIn, c->placedSpaces, c->spacesCount);
}

// What the positions about to be placed are made from.
void placing(PathConstraintImpl* c, unsigned generation, int modes, float position, float setupLength) {
  c->placedGeneration = generation;
  c->placedModes = modes;
  c->placedPosition = position;
  c->placedSetupLength = setupLength;
  std::copy_n(c->spacesIn, c->spacesCount, c->placedSpaces);
}

// Positions (x, y, rotation) along the path for each space, the bone origins,
// into the constraint's positions; its spaces start as its spaces in and may
// be made lengths along the path. Returns whether any position is infinite
// or NaN.
bool pathPositions(PathConstraintImpl* self, const spPathAttachment* path, PathScratch& scratch, bool tangents,
                   bool percentPosition, bool percentSpacing) {
  PathConstraintImpl* last = self;
  const spSlot* target = self->target;
  float position = self->position;
  const int spacesCount = self->spacesCount;
  float* spaces = self->spaces;
  const size_t outCount = static_cast<size_t>(spacesCount) * 3 + 2;
  float* out = self->positions;
  const int modes = (tangents ? 1 : 0) | (percentPosition ? 2 : 0) | (percentSpacing ? 4 : 0);
  // The spaces to place by; what a short path leaves unset stays 0. Until
  // placed again, the positions are no placement to reuse.
  auto start = [&] {
    self->placed = false;
    std::copy_n(self->spacesIn, spacesCount, spaces);
    std::fill_n(out, outCount, 0.f);
  };
  auto none = [&start] {
    start();
    return false;
  };
  bool closed = path->closed;
  int verticesLength = path->super.worldVerticesLength, curveCount = verticesLength / 6;
  const int kNone = -1, kBefore = -2, kAfter = -3;
  int prevCurve = kNone;
  float world[8];

  if (!path->constantSpeed) {
    const float* lengths = path->lengths;
    curveCount -= closed ? 1 : 2;
    if (curveCount < 0 || curveCount >= path->lengthsLength) return none();
    float pathLength = lengths[curveCount];
    if (!(pathLength > 0)) return none();
    // The world points of the curves the bones fall on. Unweighted, each point
    // comes from the slot's bone alone, the same made in one pass or a curve at
    // a time: one pass when it is no longer than the curves the spaces can visit.
    // Kept in the path's measure while the slot's bone keeps its bits; new
    // points of other bits take a new generation, and the same generation
    // with the same position and spaces places the bones where they were.
    const float* all = nullptr;
    unsigned generation = 0;
    if (wholeUnweighted(&path->super, target) && verticesLength <= spacesCount * 8 + 8) {
      PathMeasure& measure = measureOf(scratch, last, path, target);
      const BoneBits bone(path, target);
      if (!(measure.generation != 0 && bone.gave(measure))) {
        std::vector<float>& now = measure.fresh;
        now.resize(static_cast<size_t>(verticesLength));
        spVertexAttachment_computeWorldVerticesRange(&path->super, target, 0, verticesLength, now.data(), 0, 2);
        if (measure.generation == 0 || !sameBits(now, measure.world)) {
          measure.generation = ++scratch.generations;
          measure.world.swap(now);
        }
        bone.keep(measure);
      }
      all = measure.world.data();
      generation = measure.generation;
      if (placedAgain(last, generation, modes, position, 0)) return last->placedNonFinite;
    }
    start();
    if (generation) placing(last, generation, modes, position, 0);
    auto points = [&](int start, int count, int offset) {
      if (all)
        std::copy(all + start, all + start + count, world + offset);
      else
        spVertexAttachment_computeWorldVerticesRange(&path->super, target, start, count, world, offset, 2);
    };
    if (percentPosition) position *= pathLength;
    if (percentSpacing)
      for (int i = 1; i < spacesCount; ++i) spaces[i] *= pathLength;
    for (int i = 0, o = 0, curve = 0; i < spacesCount; ++i, o += 3) {
      float space = spaces[i];
      position += space;
      float p = position;
      if (closed) {
        p = fmodPeriod(p, pathLength);
        if (p < 0) p += pathLength;
        curve = 0;
      } else if (p < 0) {
        if (prevCurve != kBefore) {
          prevCurve = kBefore;
          points(2, 4, 0);
        }
        beforeStart(p, world, &out[o]);
        continue;
      } else if (p > pathLength) {
        if (prevCurve != kAfter) {
          prevCurve = kAfter;
          points(verticesLength - 6, 4, 0);
        }
        afterEnd(p - pathLength, world, &out[o]);
        continue;
      }
      curve = pieceAt(lengths, curveCount + 1, curve, p);
      if (curve != prevCurve) {
        prevCurve = curve;
        if (closed && curve == curveCount) {
          points(verticesLength - 4, 4, 0);
          points(0, 4, 4);
        } else {
          points(curve * 6 + 2, 8, 0);
        }
      }
      onCurve(p, world, &out[o], tangents || (i > 0 && space == 0));
    }
    last->placedNonFinite = anyNonFinite(out, outCount);
    last->placed = generation != 0;
    return last->placedNonFinite;
  }

  // Constant speed: measure the curves in world space.
  if (closed) {
    verticesLength += 2;
  } else {
    curveCount--;
    verticesLength -= 4;
    if (verticesLength < 8) return none();
  }
  if (curveCount < 1) return none();
  PathMeasure* measure = &measureOf(scratch, last, path, target);
  const BoneBits bone(path, target);
  if (!(measure->generation != 0 && bone.gave(*measure))) {
    // Every point is set below.
    std::vector<float>& now = measure->fresh;
    now.resize(static_cast<size_t>(verticesLength));
    float* w = now.data();
    if (closed) {
      spVertexAttachment_computeWorldVerticesRange(&path->super, target, 2, verticesLength - 4, w, 0, 2);
      spVertexAttachment_computeWorldVerticesRange(&path->super, target, 0, 2, w, verticesLength - 4, 2);
      w[verticesLength - 2] = w[0];
      w[verticesLength - 1] = w[1];
    } else {
      spVertexAttachment_computeWorldVerticesRange(&path->super, target, 2, verticesLength, w, 0, 2);
    }
    if (measure->generation == 0 || !sameBits(now, measure->world)) {
      measure->generation = ++scratch.generations;
      measure->world.swap(now);
      measureCurves(measure->world.data(), curveCount, measure->curves);
      measure->segments.resize(static_cast<size_t>(curveCount) * 10);
      measure->segmented.assign(static_cast<size_t>(curveCount), 0);
    }
    bone.keep(*measure);
  }
  const float* w = measure->world.data();
  const float* curves = measure->curves.data();
  float pathLength = curves[curveCount - 1];
  if (!(pathLength > 0)) return none();
  float setupLength = !percentPosition && curveCount - 1 < path->lengthsLength ? path->lengths[curveCount - 1] : 0;
  // The same path, position and spaces place the bones where they were.
  if (placedAgain(last, measure->generation, modes, position, setupLength)) return last->placedNonFinite;
  start();
  placing(last, measure->generation, modes, position, setupLength);
  if (percentPosition)
    position *= pathLength;
  else
    position *= setupLength > 0 ? pathLength / setupLength : 1;
  if (percentSpacing)
    for (int i = 1; i < spacesCount; ++i) spaces[i] *= pathLength;
  const float* segments = nullptr;
  for (int i = 0, o = 0, curve = 0, segment = 0; i < spacesCount; ++i, o += 3) {
    float space = spaces[i];
    position += space;
    float p = position;
    if (closed) {
      p = fmodPeriod(p, pathLength);
      if (p < 0) p += pathLength;
      curve = 0;
    } else if (p < 0) {
      beforeStart(p, w, &out[o]);
      continue;
    } else if (p > pathLength) {
      afterEnd(p - pathLength, w + verticesLength - 4, &out[o]);
      continue;
    }
    curve = pieceAt(curves, curveCount, curve, p);
    if (curve != prevCurve) {
      prevCurve = curve;
      float* measuredSegments = &measure->segments[static_cast<size_t>(curve) * 10];
      if (!measure->segmented[static_cast<size_t>(curve)]) {
        measureSegments(w + curve * 6, measuredSegments);
        measure->segmented[static_cast<size_t>(curve)] = 1;
      }
      segments = measuredSegments;
      segment = 0;
    }
    // Even speed along the curve: by the lengths of its 10 segments.
    p *= segments[9];
    segment = pieceAt(segments, 10, segment, p);
    onCurve((segment + p) * 0.1f, w + curve * 6, &out[o], tangents || (i > 0 && space == 0));
  }
  last->placedNonFinite = anyNonFinite(out, outCount);
  last->placed = true;
  return last->placedNonFinite;
}

}  // namespace

void applyIkConstraint(spIkConstraint* self) {
  if (self->mix == 0 && self->bonesCount != 2) return;
  const spBone* target = self->target;
  switch (self->bonesCount) {
    case 1:
      ikOne(self->bones[0], target->worldX, target->worldY, self->compress, self->stretch, self->data->uniform,
            self->mix);
      break;
    case 2:
      ikTwo(self->bones[0], self->bones[1], target->worldX, target->worldY, self->bendDirection, self->stretch,
            self->softness, self->mix);
      break;
    default:
      break;
  }
}

void applyTransformConstraint(spTransformConstraint* self) {
  if (self->data->local)
    localTransform(self, self->data->relative);
  else
    worldTransform(self, self->data->relative);
}

void applyPathConstraint(spPathConstraint* self) {
  const spAttachment* attachment = self->target->attachment;
  if (!attachment || attachment->type != SP_ATTACHMENT_PATH) return;
  float rotateMix = self->rotateMix, translateMix = self->translateMix;
  bool translate = translateMix > 0, rotate = rotateMix > 0;
  if (!translate && !rotate) return;
  const spPathConstraintData* data = self->data;
  bool lengthSpacing = data->spacingMode == SP_SPACING_MODE_LENGTH;
  spRotateMode rotateMode = data->rotateMode;
  bool tangents = rotateMode == SP_ROTATE_MODE_TANGENT, scale = rotateMode == SP_ROTATE_MODE_CHAIN_SCALE;
  int boneCount = self->bonesCount, spacesCount = tangents ? boneCount : boneCount + 1;
  if (boneCount == 0) return;
  PathScratch& scratch = static_cast<SkeletonImpl*>(self->target->bone->skeleton)->pathScratch;
  PathConstraintImpl* measured = static_cast<PathConstraintImpl*>(self);
  if (measured->spacesCount != spacesCount) measured->size(boneCount, spacesCount);
  float* spaces = measured->spacesIn;
  spaces[0] = 0;
  float* lengths = measured->lengths;
  float spacing = self->spacing;
  bool percentSpacing = data->spacingMode == SP_SPACING_MODE_PERCENT;
  PathConstraintImpl::BoneKept* kept = measured->kept.data();
  if (scale || lengthSpacing) {
    for (int i = 0, n = spacesCount - 1; i < n;) {
      const spBone* bone = self->bones[i];
      float setupLength = bone->data->length;
      if (setupLength < kEpsilon) {
        if (scale) lengths[i] = 0;
        spaces[++i] = 0;
      } else {
        float length = lengthOf(kept[i].length, bone->a, bone->c, setupLength);
        if (scale) lengths[i] = length;
        // A share of the path stays that share however long the bone is now;
        // its length only sets the chain's scale.
        spaces[++i] =
            percentSpacing ? spacing : (lengthSpacing ? setupLength + spacing : spacing) * length / setupLength;
      }
    }
  } else {
    for (int i = 1; i < spacesCount; ++i) spaces[i] = spacing;
  }
  if (pathPositions(measured, reinterpret_cast<const spPathAttachment*>(attachment), scratch, tangents,
                    data->positionMode == SP_POSITION_MODE_PERCENT, percentSpacing))
    return;  // a path with no length poses nothing
  const float* positions = measured->positions;
  spaces = measured->spaces;
  float boneX = positions[0], boneY = positions[1], offsetRotation = data->offsetRotation;
  bool tip;
  if (offsetRotation == 0) {
    tip = rotateMode == SP_ROTATE_MODE_CHAIN;
  } else {
    tip = false;
    const spBone* p = self->target->bone;
    offsetRotation *= p->a * p->d - p->b * p->c > 0 ? 1 / kRadDeg : -1 / kRadDeg;
  }
  for (int i = 0, p = 3; i < boneCount; ++i, p += 3) {
    spBone* bone = self->bones[i];
    bone->worldX += (boneX - bone->worldX) * translateMix;
    bone->worldY += (boneY - bone->worldY) * translateMix;
    float x = positions[p], y = positions[p + 1], dx = x - boneX, dy = y - boneY;
    if (scale) {
      float length = lengths[i];
      if (length != 0) {
        float s = (std::sqrt(dx * dx + dy * dy) / length - 1) * rotateMix + 1;
        bone->a *= s;
        bone->c *= s;
      }
    }
    boneX = x;
    boneY = y;
    if (rotate) {
      float a = bone->a, c = bone->c, r;
      if (tangents)
        r = positions[p - 1];
      else if (spaces[i + 1] == 0)
        r = positions[p + 2];
      else
        r = angleOf(kept[i].direction, dx, dy);
      // The editor's player converts the offset to radians twice here and
      // then adds it again: artists see (and tune) that turn, so it is kept.
      r -= angleOf(kept[i].angle, a, c) - offsetRotation * kDegRad;
      // A chain the frame leaves as it was turns its bones by the same angles.
      AxisTurn& turned = kept[i].turn;
      if (tip) {
        const AxisTurn& tipTurn = turnTo(kept[i].tipTurn, r);
        float cs = tipTurn.cos, sn = tipTurn.sin, length = bone->data->length;
        boneX += (length * (cs * a - sn * c) - dx) * rotateMix;
        boneY += (length * (sn * a + cs * c) - dy) * rotateMix;
        float turnBy = wrapRadians(r) * rotateMix;
        if (turnBy == r)  // the same turn: its sine and cosine are known
          rotateBy(bone, cs, sn);
        else
          rotateBy(bone, turnTo(turned, turnBy));
      } else {
        rotateBy(bone, turnTo(turned, wrapRadians(r + offsetRotation) * rotateMix));
      }
    }
    bone->appliedValid = 0;
  }
}

}  // namespace spinternal
