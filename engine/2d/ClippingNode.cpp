#include "2d/ClippingNode.h"

#include <algorithm>

#include "base/Log.h"
#include "base/ScriptRefs.h"

namespace mirel2d {

ClippingNode* ClippingNode::create() {
  auto* node = new ClippingNode();
  node->init();
  node->autorelease();
  return node;
}

ClippingNode* ClippingNode::create(Node* stencil) {
  auto* node = new ClippingNode();
  if (!node->init(stencil)) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

ClippingNode::~ClippingNode() { holdRef(this, _stencil, static_cast<Node*>(nullptr)); }

bool ClippingNode::init() {
  setStencil(nullptr);
  return Node::init();
}

bool ClippingNode::init(Node* stencil) {
  if (!stencil) {
    log("ClippingNode::init: the stencil is null");
    return false;
  }
  setStencil(stencil);
  return Node::init();
}

void ClippingNode::setStencil(Node* stencil) { holdRef(this, _stencil, stencil); }

void ClippingNode::setAlphaThreshold(float threshold) { _alphaThreshold = std::clamp(threshold, 0.0f, 1.0f); }

}  // namespace mirel2d
