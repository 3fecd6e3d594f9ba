/*
 * Computes easing curves as plain functions without state, so a result depends on the arguments
 * alone. The power, exponential, circular and back in-out curves double t, use one formula below 1
 * and another from 1 on, and the two meet at 0.5. Back and elastic curves leave the range 0 to 1
 * on their way. Nothing here clamps t, so keeping it in range is up to the caller.
 */
#include "actions/TweenFunctions.h"

#include <cmath>

namespace mirel2d {
namespace tweenfunc {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float linear(float t) { return t; }

float easeIn(float t, float rate) { return std::pow(t, rate); }

// Inverse of easeIn at the same rate: with rate 2, t = 0.25 gives 0.5, which easeIn turns back
// into 0.25.
float easeOut(float t, float rate) { return std::pow(t, 1.0f / rate); }

float easeInOut(float t, float rate) {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * std::pow(t, rate);
  // Mirrors the first half about the midpoint: with rate 2, t = 0.25 gives 0.125 and t = 0.75
  // gives 0.875.
  return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float sineEaseIn(float t) { return -1.0f * std::cos(t * kHalfPi) + 1.0f; }
float sineEaseOut(float t) { return std::sin(t * kHalfPi); }
float sineEaseInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float quadEaseIn(float t) { return t * t; }
float quadEaseOut(float t) { return -1.0f * t * (t - 2.0f); }
float quadEaseInOut(float t) {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * t * t;
  t -= 1.0f;
  return -0.5f * (t * (t - 2.0f) - 1.0f);
}

float cubicEaseIn(float t) { return t * t * t; }
float cubicEaseOut(float t) {
  t -= 1.0f;
  return t * t * t + 1.0f;
}
float cubicEaseInOut(float t) {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * t * t * t;
  t -= 2.0f;
  return 0.5f * (t * t * t + 2.0f);
}

float quartEaseIn(float t) { return t * t * t * t; }
float quartEaseOut(float t) {
  t -= 1.0f;
  // A fourth power is positive on both sides of zero, so the sign is flipped, unlike in the cubic
  // and quintic curves: t = 0.5 gives 1 - 0.0625 = 0.9375.
  return -(t * t * t * t - 1.0f);
}
float quartEaseInOut(float t) {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * t * t * t * t;
  t -= 2.0f;
  return -0.5f * (t * t * t * t - 2.0f);
}

float quintEaseIn(float t) { return t * t * t * t * t; }
float quintEaseOut(float t) {
  t -= 1.0f;
  return t * t * t * t * t + 1.0f;
}
float quintEaseInOut(float t) {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * t * t * t * t * t;
  t -= 2.0f;
  return 0.5f * (t * t * t * t * t + 2.0f);
}

// At 0 the power is still 2^-10, about 0.001, so the start is returned exactly instead.
float expoEaseIn(float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float expoEaseOut(float t) { return t == 1.0f ? 1.0f : -std::pow(2.0f, -10.0f * t) + 1.0f; }
float expoEaseInOut(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
  return 0.5f * (-std::pow(2.0f, -10.0f * (t - 1.0f)) + 2.0f);
}

float circEaseIn(float t) { return -1.0f * (std::sqrt(1.0f - t * t) - 1.0f); }
float circEaseOut(float t) {
  t -= 1.0f;
  return std::sqrt(1.0f - t * t);
}
float circEaseInOut(float t) {
  t *= 2.0f;
  if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
  t -= 2.0f;
  return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
}

// Dips below 0 before rising: t = 0.5 gives about -0.088.
float backEaseIn(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
float backEaseOut(float t) {
  t -= 1.0f;
  return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
}
float backEaseInOut(float t) {
  const float s = kBackOvershoot * 1.525f;
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
  t -= 2.0f;
  return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// Four parabolas of equal steepness. 7.5625 is 2.75 squared, so the first reaches 1 at t = 1 /
// 2.75; the last ends at 0.015625 + 0.984375 = 1.
float bounceEaseOut(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
float bounceEaseIn(float t) { return 1.0f - bounceEaseOut(1.0f - t); }
float bounceEaseInOut(float t) {
  if (t < 0.5f) return bounceEaseIn(t * 2.0f) * 0.5f;
  return bounceEaseOut(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

// Amplitude 1: the shift s of the sine is a quarter period.
float elasticEaseIn(float t, float period) {
  // A zero period would divide by zero below, so it falls back to linear progress.
  if (t == 0.0f || t == 1.0f || period == 0.0f) return t;
  const float s = period / 4.0f;
  t -= 1.0f;
  return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
}
float elasticEaseOut(float t, float period) {
  if (t == 0.0f || t == 1.0f || period == 0.0f) return t;
  const float s = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}
float elasticEaseInOut(float t, float period) {
  if (t == 0.0f || t == 1.0f || period == 0.0f) return t;
  const float s = period / 4.0f;
  t = t * 2.0f - 1.0f;
  if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) * 0.5f + 1.0f;
}

// The four weights add up to 1 for any t; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
float bezieratFunction(float p0, float p1, float p2, float p3, float t) {
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * t * u * u * p1 + 3.0f * t * t * u * p2 + t * t * t * p3;
}

}  // namespace tweenfunc
}  // namespace mirel2d
