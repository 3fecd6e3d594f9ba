#include "2d/NodeGrid.h"

#include <unordered_set>
#include <vector>

#include "2d/ClippingNode.h"
#include "2d/DrawCycle.h"
#include "base/Log.h"
#include "base/ScriptRefs.h"

namespace mirel2d {

bool wouldDrawItself(const Node* owner, const Node* drawn) {
  if (!owner || !drawn) return false;
  std::vector<const Node*> pending{drawn};
  std::unordered_set<const Node*> seen;
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    if (node == owner) return true;
    if (!seen.insert(node).second) continue;
    for (const Node* child : node->getChildren()) pending.push_back(child);
    if (const auto* grid = dynamic_cast<const NodeGrid*>(node)) {
      if (grid->getTarget()) pending.push_back(grid->getTarget());
    } else if (const auto* clip = dynamic_cast<const ClippingNode*>(node)) {
      if (clip->getStencil()) pending.push_back(clip->getStencil());
    }
  }
  return false;
}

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
  if (_visiting) {
    if (!_cycleLogged) log("NodeGrid: the target draws the grid node again; that part is skipped");
    _cycleLogged = true;
    return;
  }
  _visiting = true;
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{_visiting};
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
