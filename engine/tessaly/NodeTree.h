#pragma once
// What addChild refuses, asked before a node is taken from where it is.

#include "2d/Node.h"

namespace mireltessaly {

// Whether child may hang below parent once it left its own parent: it is
// neither the parent nor one of the parent's ancestors.
inline bool canHang(const mirel2d::Node* child, const mirel2d::Node* parent) {
  for (const mirel2d::Node* at = parent; at; at = at->getParent())
    if (at == child) return false;
  return true;
}

}  // namespace mireltessaly
