#pragma once
// The one rule of setters that take numbers from scripts: a number that is
// not finite is refused (an infinity is taken only by a setter that clamps
// what it takes into its limits), with one log line naming the setter, and
// the setter keeps the value it had.

namespace mirel2d {

struct Vec2;
struct Color4F;

enum class Infinity { REFUSED, CLAMPED };

// `setter` names the setter as the log line should ("Class::setter").
bool takesNumber(double value, const char* setter, Infinity infinity = Infinity::REFUSED);
// Every component finite.
bool takesNumber(const Vec2& value, const char* setter);
bool takesNumber(const Color4F& value, const char* setter);

}  // namespace mirel2d
