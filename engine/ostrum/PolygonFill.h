#pragma once
// Triangles covering where a ring of points winds round a nonzero number of
// times, as canvas-style fills do: a ring that crosses itself is filled in
// full (a pentagram with its centre, a bow tie as its two triangles). One
// sweep from top to bottom keeps the edges it meets in order, finds their
// crossings as neighbours, and triangulates the y-monotone pieces between
// neighbouring edges as it goes: (n + k) log n for n points and k crossings.

#include <cstddef>
#include <vector>

#include "math/Vec2.h"

namespace ostrum {

// Most crossings of one ring, and points where it touches itself, that are
// worked out; past them the ring is not filled.
constexpr size_t kMaxFillCrossings = 100000;

// `ring`: closed (its last point joins its first), in either direction.
// Appends three points per triangle, counter-clockwise, covering the inside
// once. Returns false, appending nothing, when the ring crosses or touches
// itself more than kMaxFillCrossings times. A point that is not finite fills
// nothing.
bool fillNonzero(const std::vector<mirel2d::Vec2>& ring, std::vector<mirel2d::Vec2>* triangles);

}  // namespace ostrum
