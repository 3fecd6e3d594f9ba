#include "2d/ClippingNode.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "2d/DrawNode.h"
#include "base/Log.h"
#include "base/ScriptRefs.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"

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

namespace {
// Textured nodes of the stencil; draw nodes keep their own program (they have no texture to test).
void collect_subtree(Node* node, std::vector<Node*>* out) {
  if (!dynamic_cast<DrawNode*>(node)) out->push_back(node);
  for (Node* child : node->getChildren()) collect_subtree(child, out);
}
}  // namespace

ClippingNode::~ClippingNode() {
  holdRef(this, _stencil, static_cast<Node*>(nullptr));
  if (_alphaTestState) _alphaTestState->release();
}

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

namespace mirel2d {

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!_visible || !hasContent()) return;
  if (!renderer || !_stencil || !_stencil->isVisible()) {
    // Nothing masks: an inverted clip shows everything, a plain one nothing.
    if (_inverted || !renderer) Node::visit(renderer, parentTransform, parentFlags);
    return;
  }
  const Mat4 modelView = parentTransform * getNodeToParentTransform();
  _level.queueBegin(renderer, _globalZOrder, this, _inverted);
  visitStencil(renderer, modelView, parentFlags);
  _level.queueMaskDone(renderer, _globalZOrder, this);
  Node::visit(renderer, parentTransform, parentFlags);
  _level.queueEnd(renderer, _globalZOrder, this);
}

void ClippingNode::visitStencil(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (_alphaThreshold >= 1.0f) {
    _stencil->visit(renderer, transform, flags);
    return;
  }
  // The stencil's quads are batched in world space: the alpha test without model-view.
  if (!_alphaTestState) {
    GLProgram* program =
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV);
    _alphaTestState = GLProgramState::create(program);
    if (!_alphaTestState) {
      _stencil->visit(renderer, transform, flags);
      return;
    }
    _alphaTestState->retain();
  }
  _alphaTestState->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, _alphaThreshold);
  // Commands keep the state they were given, so the nodes get theirs back at once.
  std::vector<Node*> nodes;
  collect_subtree(_stencil, &nodes);
  std::vector<std::pair<Node*, GLProgramState*>> saved;
  for (Node* node : nodes) {
    GLProgramState* own = node->getGLProgramState();
    if (own) own->retain();
    node->retain();
    saved.emplace_back(node, own);
    node->setGLProgramState(_alphaTestState);
  }
  _stencil->visit(renderer, transform, flags);
  for (auto& entry : saved) {
    entry.first->setGLProgramState(entry.second);
    if (entry.second) entry.second->release();
    entry.first->release();
  }
}

}  // namespace mirel2d
