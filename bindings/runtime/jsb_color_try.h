#pragma once
// A colour argument of natives that take a Color4B or else a Color3B: an
// object with an "a" of its own is a Color4B; one without is a Color3B
// (opaque), so {r, g, b} never reads its missing alpha as 0.

#include "bindings/runtime/jsb_arg_conversions.h"

struct ColorTry {
  mirel2d::Color4B color;
  bool hasAlpha = false;
  mirel2d::Color3B rgb() const { return mirel2d::Color3B(color.r, color.g, color.b); }
};

template <>
struct jsb_native::Arg<ColorTry> : SimpleArg<const ColorTry&, ColorTry> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, ColorTry& out);
};
