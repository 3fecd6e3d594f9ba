#pragma once
// Nodes drawn by a node without being its children (a grid node's target, a
// clipping node's stencil) could make a visit reach itself and recurse
// without end; these tell such a link before it is made.

namespace mirel2d {

class Node;

// Whether `owner` drawing `drawn` would have a visit of `owner` come back to
// it: `drawn` is `owner`, one of its ancestors, or draws it in any other way
// (through children, targets and stencils).
bool wouldDrawItself(const Node* owner, const Node* drawn);

}  // namespace mirel2d
