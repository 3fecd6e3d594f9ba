/*
 * Walks everything a node would draw, looking for a way back to that node, and keeps a running
 * visit from being entered a second time.
 */
#include "2d/DrawCycle.h"

#include <unordered_set>
#include <vector>

#include "2d/ClippingNode.h"
#include "2d/NodeGrid.h"
#include "base/Log.h"

namespace mirel2d {

bool wouldDrawItself(const Node* owner, const Node* drawn) {
  if (!owner || !drawn) return false;
  std::vector<const Node*> pending{drawn};
  std::unordered_set<const Node*> seen;
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    if (node == owner) return true;
    // Without this a cycle that bypasses owner would keep the loop running for ever.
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

// _entered is decided before the mark is set, so a refused inner guard leaves the outer visit's
// mark alone when destroyed.
DrawCycleGuard::DrawCycleGuard(DrawCycleMark& mark, const char* message) : _mark(mark), _entered(!mark.visiting) {
  if (_entered) {
    _mark.visiting = true;
  } else if (!_mark.logged) {
    log("%s", message);
    _mark.logged = true;
  }
}

}  // namespace mirel2d
