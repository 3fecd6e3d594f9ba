// GraphicsNode::fill over one ring of n points and of 4n, in the same run:
// ms per fill and their ratio. A fill in n log n of the points gives about
// 4.5 (16 would be the square of the points). Two rings: a circle (every
// point convex) and a star whose points alternate between two radii (every
// other one reflex, so the sweep cuts it into many pieces).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "ostrum/GraphicsNode.h"

using ostrum::GraphicsNode;

namespace {
using Clock = std::chrono::steady_clock;

// A path of one closed ring of `points` points.
void ring(GraphicsNode* node, int points, bool star) {
  node->clear();
  node->beginPath();
  for (int i = 0; i < points; ++i) {
    const double a = 6.283185307179586 * i / points, r = star && i % 2 ? 500.0 : 1000.0;
    node->lineTo(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
  }
  node->close();
}

// The best of a few fills of the ring, in ms.
double fillMs(GraphicsNode* node, int points, bool star) {
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    ring(node, points, star);
    const auto start = Clock::now();
    node->fill();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}
}  // namespace

int main() {
  auto* node = new GraphicsNode();
  node->init();
  const int small = 24000, large = 4 * small;
  for (const bool star : {false, true}) {
    const double a = fillMs(node, small, star), b = fillMs(node, large, star);
    const char* what = star ? "star" : "circle";
    std::printf("%s of %d points:  %.3f ms per fill\n", what, small, a);
    std::printf("%s of %d points:  %.3f ms per fill\n", what, large, b);
    std::printf("ratio %d / %d points (%s): %.2f (n log n: about 4.5; n squared: 16)\n", large, small, what, b / a);
  }
  node->release();
  return 0;
}
