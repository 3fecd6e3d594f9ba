/*
 * Keeps children at positions that offset this node's own movement, so each one seems to move at
 * its own ratio. The four-argument addChild records child, ratio and offset as a point holding its
 * own reference, beside the reference from the child list of Node. At each visit updateParallax
 * first drops points whose child has left, then places the rest again if the node's summed
 * position has changed, and only then does Node draw them. Both removal overrides keep the points
 * in step with the child list.
 */
#include "2d/ParallaxNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Log.h"

namespace mirel2d {

// Returns null if init fails, after releasing the half-made node; otherwise the autorelease pool
// owns it until someone retains it.
ParallaxNode* ParallaxNode::create() {
  auto* node = new ParallaxNode();
  if (!node->init()) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

ParallaxNode::ParallaxNode() = default;

ParallaxNode::~ParallaxNode() {
  for (Point& point : _points) point.child->release();
}

// Only positions are added up: scale and rotation of the ancestors do not enter, so under a scaled
// parent this is not the point on screen.
Vec2 ParallaxNode::absolutePosition() const {
  Vec2 position = getPosition();
  for (const Node* n = getParent(); n; n = n->getParent()) {
    position.x += n->getPosition().x;
    position.y += n->getPosition().y;
  }
  return position;
}

// Subtracting the absolute position cancels the node's own movement, and the ratio adds part of it
// back. With absolute x 100, ratio 0.5 and offset 10 the child is set to -100 + 50 + 10 = -40,
// which shows at 100 - 40 = 60, that is 0.5 * 100 + 10.
void ParallaxNode::place(const Point& point, const Vec2& absolute) {
  point.child->setPosition(Vec2(-absolute.x + absolute.x * point.ratio.x + point.offset.x,
                                -absolute.y + absolute.y * point.ratio.y + point.offset.y));
}

void ParallaxNode::addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset) {
  if (!child) {
    log("ParallaxNode::addChild: the child is null");
    return;
  }
  // A ratio or offset that is no finite number would put the child nowhere.
  for (float v : {ratio.x, ratio.y, offset.x, offset.y}) {
    if (!std::isfinite(v)) {
      log("ParallaxNode::addChild: the ratio and the offset must be finite numbers");
      return;
    }
  }
  // Asked before anything is recorded, so a refused child leaves no point and no extra reference
  // behind.
  if (!canAdopt(child)) return;
  child->retain();
  _points.push_back(Point{child, ratio, offset});
  // A new child is placed here because updateParallax returns early while the node stands still
  // and would not reach it.
  place(_points.back(), absolutePosition());
  Node::addChild(child, localZOrder, child->getName());
}

void ParallaxNode::addChild(Node*) { log("ParallaxNode::addChild: give a ratio and an offset"); }
void ParallaxNode::addChild(Node*, int) { log("ParallaxNode::addChild: give a ratio and an offset"); }
void ParallaxNode::addChild(Node*, int, int) { log("ParallaxNode::addChild: give a ratio and an offset"); }
void ParallaxNode::addChild(Node*, int, const std::string&) {
  log("ParallaxNode::addChild: give a ratio and an offset");
}

void ParallaxNode::forget(Node* child) {
  auto it = std::find_if(_points.begin(), _points.end(), [child](const Point& p) { return p.child == child; });
  if (it == _points.end()) return;
  // The entry goes before the release, which may destroy the child, so _points does not hold a
  // dead pointer at that moment.
  Node* held = it->child;
  _points.erase(it);
  held->release();
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
  if (child) child->retain();  // our point may hold the last reference
  forget(child);
  Node::removeChild(child, cleanup);
  if (child) child->release();
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Point> points;
  // Emptied before the base class runs, so code called during the removal finds no stale points,
  // while the local list keeps the children alive until it is over.
  points.swap(_points);
  Node::removeAllChildrenWithCleanup(cleanup);
  for (Point& point : points) point.child->release();
}

void ParallaxNode::updateParallax() {
  // Children that left by another way are forgotten.
  for (size_t i = _points.size(); i-- > 0;) {
    // The walk runs backwards because forget erases the entry at i, and that shifts only entries
    // already checked.
    if (_points[i].child->getParent() != this) forget(_points[i].child);
  }
  const Vec2 absolute = absolutePosition();
  // _placed forces the first placing even when the node happens to stand at the initial value of
  // _lastPosition. After that, a child moved by other code keeps its position until this node or
  // an ancestor moves.
  if (_placed && absolute == _lastPosition) return;
  for (const Point& point : _points) place(point, absolute);
  _lastPosition = absolute;
  _placed = true;
}

void ParallaxNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  updateParallax();
  Node::visit(renderer, parentTransform, parentFlags);
}

std::string ParallaxNode::getDescription() const {
  char text[48];
  std::snprintf(text, sizeof text, "<ParallaxNode | Tag = %d>", _tag);
  return text;
}

}  // namespace mirel2d
