// µs per resize of the outermost of 24 nested layouts, each sized and placed
// from its parent by a layout component (95% of the parent, centred), beside
// the plain counterpart (the same nest sized and placed by the widgets' own
// percent size and position), and the ratio (components / plain; target at
// most 2). Then the components' time per level at 24 levels against 12:
// near 1 when a resize costs what the nest's size says, 2^12 if each level
// went down twice. CPU time of this thread, best of interleaved rounds.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/AutoreleasePool.h"
#include "bench_compare.h"
#include "ui/UILayout.h"
#include "ui/UILayoutComponent.h"

using namespace mirel2d;
using namespace mirel2d::ui;

namespace {

constexpr float kShare = 0.95f;

struct Nest {
  Layout* root;
  Layout* innermost;
};

Nest build(int depth, bool components) {
  Layout* root = Layout::create();
  root->retain();
  root->setContentSize(Size(1000, 1000));
  Layout* parent = root;
  for (int d = 0; d < depth; ++d) {
    Layout* level = Layout::create();
    parent->addChild(level);
    if (components) {
      LayoutComponent* c = LayoutComponent::bindLayoutComponent(level);
      c->setPercentWidthEnabled(true);
      c->setPercentHeightEnabled(true);
      c->setPercentWidth(kShare);
      c->setPercentHeight(kShare);
      c->setHorizontalEdge(LayoutComponent::HorizontalEdge::Center);
      c->setVerticalEdge(LayoutComponent::VerticalEdge::Center);
    } else {
      level->setSizeType(SizeType::PERCENT);
      level->setSizePercent(Vec2(kShare, kShare));
      level->setPositionType(PositionType::PERCENT);
      level->setPositionPercent(Vec2((1 - kShare) / 2, (1 - kShare) / 2));
    }
    parent = level;
  }
  PoolManager::getInstance()->getCurrentPool()->clear();
  return {root, parent};
}

// µs of CPU per resize of the root (alternating two sizes, so each is a
// change), over at least `budget` seconds.
double us_per_resize(const Nest& nest, double budget) {
  const double start = bench::cpuSeconds();
  int resizes = 0;
  double spent = 0;
  do {
    const float side = resizes % 2 ? 1000.0f : 1010.0f;
    nest.root->setContentSize(Size(side, side));
    ++resizes;
    spent = bench::cpuSeconds() - start;
  } while (spent < budget);
  return spent * 1e6 / resizes;
}

}  // namespace

int main() {
  const double budget = 0.05;
  const int rounds = 7;
  const Nest plain = build(24, false), pinned = build(24, true), half = build(12, true);
  double bestPlain = 1e30, bestPinned = 1e30, bestHalf = 1e30;
  for (int r = 0; r < rounds; ++r) {
    bestPlain = std::min(bestPlain, us_per_resize(plain, budget));
    bestPinned = std::min(bestPinned, us_per_resize(pinned, budget));
    bestHalf = std::min(bestHalf, us_per_resize(half, budget));
  }
  // Both nests size their innermost layout alike.
  plain.root->setContentSize(Size(1000, 1000));
  pinned.root->setContentSize(Size(1000, 1000));
  const float expected = 1000 * std::pow(kShare, 24.0f);
  std::printf("innermost width: %.3f with components, %.3f plain (%.3f expected)\n",
              pinned.innermost->getContentSize().width, plain.innermost->getContentSize().width, expected);
  std::printf("24 nested layouts, one resize: %.2f us with layout components, %.2f us plain\n", bestPinned, bestPlain);
  std::printf("ratio components / plain: %.2fx (target at most 2)\n", bestPinned / bestPlain);
  std::printf("components, time per level at 24 against 12 levels: %.2fx (1 is linear)\n",
              (bestPinned / 24) / (bestHalf / 12));
  for (const Nest& n : {plain, pinned, half}) n.root->release();
  return 0;
}
