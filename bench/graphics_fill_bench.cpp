// GraphicsNode::fill over one ring of n points and of 4n, in the same run:
// ms per fill and their ratio. A fill in (n + k) log n of the points and
// crossings gives about 4.5 when the crossings grow as the points (16 would
// be the square of the points). Three rings: a circle (every point convex), a
// star whose points alternate between two radii (every other one reflex, so
// the sweep cuts it into many pieces), and a braid going twice round on two
// wavy laps that cross each other n / 4 times.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "ostrum/GraphicsNode.h"

using ostrum::GraphicsNode;

namespace {
using Clock = std::chrono::steady_clock;

enum class Shape { CIRCLE, STAR, BRAID };
constexpr double kTau = 6.283185307179586;

// A path of one closed ring of `points` points (a multiple of 8).
void ring(GraphicsNode* node, int points, Shape shape) {
  node->clear();
  node->beginPath();
  for (int i = 0; i < points; ++i) {
    double a = kTau * i / points, r = 1000.0;
    if (shape == Shape::STAR && i % 2) r = 500.0;
    if (shape == Shape::BRAID) {
      // Half a wave more than points / 8 per lap: the second lap is the first upside down.
      a *= 2;
      r += 100.0 * std::sin((points / 8 + 0.5) * a);
    }
    node->lineTo(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
  }
  node->close();
}

// The best of a few fills of the ring, in ms.
double fillMs(GraphicsNode* node, int points, Shape shape) {
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    ring(node, points, shape);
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
  for (const Shape shape : {Shape::CIRCLE, Shape::STAR, Shape::BRAID}) {
    const double a = fillMs(node, small, shape), b = fillMs(node, large, shape);
    const char* what = shape == Shape::CIRCLE ? "circle" : shape == Shape::STAR ? "star" : "braid";
    std::printf("%s of %d points:  %.3f ms per fill\n", what, small, a);
    std::printf("%s of %d points:  %.3f ms per fill\n", what, large, b);
    std::printf("ratio %d / %d points (%s): %.2f (n log n: about 4.5; n squared: 16)\n", large, small, what, b / a);
  }
  node->release();
  return 0;
}
