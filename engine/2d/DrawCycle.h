#pragma once
// Nodes drawn by a node without being its children (a grid node's target, a
// clipping node's stencil) could make a visit reach itself and recurse
// without end; these tell such a link before it is made, and stop one made
// after.

namespace mirel2d {

class Node;

// Whether `owner` drawing `drawn` would have a visit of `owner` come back to
// it: `drawn` is `owner`, one of its ancestors, or draws it in any other way
// (through children, targets and stencils).
bool wouldDrawItself(const Node* owner, const Node* drawn);

// Kept by a node that draws nodes other than its children.
struct DrawCycleMark {
  bool visiting = false;
  bool logged = false;
};

// Holds the mark for the length of one visit. A visit that finds it held has
// come back through the nodes drawn (linked since into a cycle): it is not
// entered, and `message` is logged once for the node.
class DrawCycleGuard {
 public:
  DrawCycleGuard(DrawCycleMark& mark, const char* message);
  ~DrawCycleGuard() {
    if (_entered) _mark.visiting = false;
  }
  DrawCycleGuard(const DrawCycleGuard&) = delete;
  DrawCycleGuard& operator=(const DrawCycleGuard&) = delete;

  bool entered() const { return _entered; }

 private:
  DrawCycleMark& _mark;
  bool _entered;
};

}  // namespace mirel2d
