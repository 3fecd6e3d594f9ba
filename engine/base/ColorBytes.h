#pragma once
// Colours of 0..1 components as bytes: rounded, clamped, NaN as 0.

#include <cstdint>

#include "base/Types.h"

namespace mirel2d {

inline uint8_t unitToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

inline Color4B toColor4B(const Color4F& c) {
  return Color4B(unitToByte(c.r), unitToByte(c.g), unitToByte(c.b), unitToByte(c.a));
}

}  // namespace mirel2d
