#include "2d/NodeGrid.h"

#include "base/ScriptRefs.h"

namespace mirel2d {

NodeGrid* NodeGrid::create() {
  auto* node = new NodeGrid();
  node->init();
  node->autorelease();
  return node;
}

NodeGrid::~NodeGrid() {
  holdRef(this, _grid, static_cast<GridBase*>(nullptr));
  holdRef(this, _target, static_cast<Node*>(nullptr));
}

void NodeGrid::setGrid(GridBase* grid) { holdRef(this, _grid, grid); }

void NodeGrid::setTarget(Node* target) { holdRef(this, _target, target); }

}  // namespace mirel2d
