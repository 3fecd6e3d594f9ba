#pragma once
// A float-to-integer cast is undefined outside the target's range: numbers
// from scripts and data files are clamped first, and NaN gives 0.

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

}  // namespace mirel2d
