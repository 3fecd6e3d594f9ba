#include "2d/NodeGrid.h"

#include <vector>

#include "base/Log.h"
#include "base/ScriptRefs.h"

namespace mirel2d {

NodeGrid* NodeGrid::create() {
  auto* node = new NodeGrid();
  node->init();
  node->autorelease();
  return node;
}

NodeGrid* NodeGrid::create(const Rect& rect) {
  NodeGrid* node = create();
  node->setGridRect(rect);
  return node;
}

NodeGrid::~NodeGrid() {
  holdRef(this, _grid, static_cast<GridBase*>(nullptr));
  holdRef(this, _target, static_cast<Node*>(nullptr));
}

void NodeGrid::setGrid(GridBase* grid) { holdRef(this, _grid, grid); }

void NodeGrid::setTarget(Node* target) {
  // The target is drawn by this node's visit: one that draws this node would never end.
  if (wouldDrawItself(this, target)) {
    log("NodeGrid::setTarget: the target draws this node (itself or an ancestor); refused");
    return;
  }
  holdRef(this, _target, target);
}

void NodeGrid::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!_visible) return;
  // A cycle made after the target was set (the target adopted as an ancestor since).
  DrawCycleGuard guard(_cycle, "NodeGrid: the target draws the grid node again; that part is skipped");
  if (!guard.entered()) return;
  const uint32_t flags = processParentFlags(parentTransform, parentFlags);
  const Mat4 modelView = _modelViewTransform;
  // Kept alive for the visit: a child may swap the grid.
  GridBase* grid = _grid && _grid->isActive() ? _grid : nullptr;
  if (grid) {
    grid->retain();
    grid->beforeDraw();
  }
  sortAllChildren();
  std::vector<Node*> children(_children.begin(), _children.end());
  for (Node* child : children) child->retain();
  if (_target) {
    Node* target = _target;
    target->retain();
    target->visit(renderer, modelView, flags);
    target->release();
  }
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    if (children[i]->getParent() == this) children[i]->visit(renderer, modelView, flags);
  draw(renderer, modelView, flags);
  for (; i < children.size(); ++i)
    if (children[i]->getParent() == this) children[i]->visit(renderer, modelView, flags);
  for (Node* child : children) child->release();
  if (grid) {
    grid->afterDraw(this);
    grid->release();
  }
}

}  // namespace mirel2d
