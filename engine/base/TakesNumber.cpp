/*
 * Checks numbers before a setter stores them: true means go ahead, false means the refusal is
 * already logged and the setter must return without storing.
 */
#include "base/TakesNumber.h"

#include <cmath>

#include "base/Log.h"
#include "base/Types.h"
#include "math/Vec2.h"

namespace mirel2d {

bool takesNumber(double value, const char* setter, Infinity infinity) {
  // NaN fails both tests, so it is refused even with CLAMPED.
  if (std::isfinite(value) || (std::isinf(value) && infinity == Infinity::CLAMPED)) return true;
  log("%s: %g is not a number it takes; the value is kept", setter, value);
  return false;
}

bool takesNumber(const Vec2& value, const char* setter) {
  // One bad component refuses the whole vector, so no half-updated value is stored.
  if (std::isfinite(value.x) && std::isfinite(value.y)) return true;
  log("%s: (%g, %g) is not a number it takes; the value is kept", setter, double(value.x), double(value.y));
  return false;
}

bool takesNumber(const Color4F& value, const char* setter) {
  if (std::isfinite(value.r) && std::isfinite(value.g) && std::isfinite(value.b) && std::isfinite(value.a)) return true;
  log("%s: (%g, %g, %g, %g) is not a number it takes; the value is kept", setter, double(value.r), double(value.g),
      double(value.b), double(value.a));
  return false;
}

}  // namespace mirel2d
