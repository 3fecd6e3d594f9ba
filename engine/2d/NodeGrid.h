#pragma once
// A node whose children are drawn through a grid (for grid effects); the
// grid is held for as long as it is set.

#include "2d/GridTypes.h"
#include "2d/Node.h"

namespace mirel2d {

class NodeGrid : public Node {
 public:
  static NodeGrid* create();
  NodeGrid() = default;
  ~NodeGrid() override;

  GridBase* getGrid() const { return _grid; }
  // Null removes the grid.
  void setGrid(GridBase* grid);
  Node* getTarget() const { return _target; }
  void setTarget(Node* target);

 private:
  GridBase* _grid = nullptr;
  Node* _target = nullptr;
};

}  // namespace mirel2d
