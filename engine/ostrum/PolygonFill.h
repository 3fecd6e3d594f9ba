#pragma once
// Triangles covering a polygon in O(n log n) of its points: a sweep from top
// to bottom cuts it into y-monotone pieces, each of which is triangulated in
// one pass. A simple polygon (touching itself at points allowed) is covered
// exactly; one that crosses itself gets triangles between its points, never
// more than n - 2 in all, and the work stays bounded.

#include <cstdint>
#include <vector>

#include "math/Vec2.h"

namespace ostrum {

// `polygon`: counter-clockwise, no point repeating its neighbour. Appends
// index triples into it, each counter-clockwise.
void triangulatePolygon(const std::vector<mirel2d::Vec2>& polygon, std::vector<uint32_t>* triangles);

}  // namespace ostrum
