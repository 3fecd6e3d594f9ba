#pragma once
// A float-to-integer cast is undefined outside the target's range: numbers
// from scripts and data files are clamped first, and NaN gives 0. So is a
// double-to-float cast past the float range.

#include <cmath>
#include <limits>

namespace mirel2d {

template <class Int>
Int clamp_to(double d) {
  if (std::isnan(d)) return 0;
  if (d <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (d >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(d);
}

// A double as the float that holds it; false for NaN, an infinity or a number
// past the float range, whose cast would be undefined.
inline bool float_from(double d, float* out) {
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
  *out = static_cast<float>(d);
  return true;
}

}  // namespace mirel2d
