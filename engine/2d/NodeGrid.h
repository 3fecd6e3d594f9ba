#pragma once
// A node whose children (and target, when set) are drawn through its grid
// while the grid is active: captured into the grid's texture, then drawn
// through the grid's mesh. The grid and target are held while set.

#include "2d/DrawCycle.h"
#include "2d/Grid.h"
#include "2d/Node.h"

namespace mirel2d {

class NodeGrid : public Node {
 public:
  static NodeGrid* create();
  static NodeGrid* create(const Rect& rect);
  NodeGrid() = default;
  ~NodeGrid() override;

  GridBase* getGrid() const { return _grid; }
  // Null removes the grid.
  void setGrid(GridBase* grid);
  Node* getTarget() const { return _target; }
  // Drawn before the children, with this node's transform; not a child.
  // Refused (logged) when the target draws this node: itself or an ancestor.
  void setTarget(Node* target);
  // The rectangle grids of effects on this node cover (empty: the window).
  const Rect& getGridRect() const { return _gridRect; }
  void setGridRect(const Rect& rect) { _gridRect = rect; }

  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

 private:
  GridBase* _grid = nullptr;
  Node* _target = nullptr;
  Rect _gridRect;
  DrawCycleMark _cycle;
};

}  // namespace mirel2d
