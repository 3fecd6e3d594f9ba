#include "2d/ClippingNode.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "2d/DrawCycle.h"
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

// What the clipping nodes holding a stencil make of its life. Each holder
// retains its stencil, so an entry's node lives as long as the entry.
struct StencilUse {
  int held = 0;     // clipping nodes holding it
  int running = 0;  // of them, counted as running
  int staying = 0;  // of those, without their exit transition started
  bool enterTransitionFinished = false;
};

std::unordered_map<const Node*, StencilUse>& stencil_uses() {
  static auto* uses = new std::unordered_map<const Node*, StencilUse>();
  return *uses;
}

void hold_stencil(const Node* stencil, int change) {
  if (!stencil) return;
  auto& uses = stencil_uses();
  if ((uses[stencil].held += change) <= 0) uses.erase(stencil);
}
}  // namespace

ClippingNode::~ClippingNode() {
  if (_stencil && _stencilPart != StencilPart::None) {
    StencilUse& use = stencil_uses()[_stencil];
    --use.running;
    if (_stencilPart == StencilPart::Running) --use.staying;
  }
  hold_stencil(_stencil, -1);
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

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == _stencil) return;
  // The stencil is drawn by this node's visit: one that draws this node would never end.
  if (wouldDrawItself(this, stencil)) {
    log("ClippingNode::setStencil: the stencil draws this node (itself or an ancestor); refused");
    return;
  }
  // The stencil lives with the clipping node: its actions and schedules run while the node runs.
  RefPtr<ClippingNode> self(this);
  RefPtr<Node> keep(stencil);
  const bool running = _running;
  if (running) leaveStencil();
  // The old stencil's exit may have set another one meanwhile: this call's stencil wins.
  if (stencil == _stencil) return;
  hold_stencil(_stencil, -1);
  hold_stencil(stencil, 1);
  holdRef(this, _stencil, stencil);
  if (running && _running && _stencilPart == StencilPart::None) {
    joinStencil();
    finishStencilEnterTransition();
  }
}

// ---------------------------------------------------------------- life: the stencil follows the node

// A stencil with a parent of its own lives with that parent instead.
// Not again from within: a stencil that draws this node (a cycle made after
// it was set) would pass the event round for ever.
void ClippingNode::forOwnStencil(void (Node::*event)()) {
  Node* stencil = _stencil;
  if (!stencil || stencil->getParent() || _passingToStencil) return;
  _passingToStencil = true;
  stencil->retain();
  (stencil->*event)();
  stencil->release();
  _passingToStencil = false;
}

// Counts and flags change before the stencil hears of it: its handlers may
// add, remove or re-stencil any of its holders.
void ClippingNode::joinStencil() {
  if (!_stencil || _stencilPart != StencilPart::None) return;
  _stencilPart = StencilPart::Running;
  StencilUse& use = stencil_uses()[_stencil];
  ++use.staying;
  if (++use.running > 1) return;
  use.enterTransitionFinished = false;
  RefPtr<Node> stencil(_stencil);
  forOwnStencil(&Node::onEnter);
  settleStencil(stencil.get());
}

// While the stencil handled an event of this node, events this node would
// have passed on were not (see forOwnStencil): should its handler have left
// it with no running holder, or with one, it exits or enters now.
void ClippingNode::settleStencil(Node* stencil) {
  if (!stencil || stencil->getParent() || _passingToStencil) return;
  auto use = stencil_uses().find(stencil);
  const bool held = use != stencil_uses().end() && use->second.running > 0;
  if (held == stencil->isRunning()) return;
  RefPtr<Node> keep(stencil);
  if (held) {
    stencil->onEnter();
  } else {
    stencil->onExitTransitionDidStart();
    stencil->onExit();
  }
}

void ClippingNode::startLeavingStencil() {
  if (!_stencil || _stencilPart != StencilPart::Running) return;
  _stencilPart = StencilPart::Leaving;
  if (--stencil_uses()[_stencil].staying == 0) forOwnStencil(&Node::onExitTransitionDidStart);
}

void ClippingNode::leaveStencil() {
  if (!_stencil || _stencilPart == StencilPart::None) return;
  RefPtr<Node> stencil(_stencil);
  startLeavingStencil();
  // Meanwhile gone, replaced, or left already (through a nested call).
  if (_stencil != stencil.get() || _stencilPart != StencilPart::Leaving) return;
  _stencilPart = StencilPart::None;
  if (--stencil_uses()[_stencil].running != 0) return;
  forOwnStencil(&Node::onExit);
  settleStencil(stencil.get());
}

void ClippingNode::onEnter() {
  if (scriptHandlesLifeEvent(kLifeEnter)) return;
  Node::onEnter();
  joinStencil();
}

void ClippingNode::onEnterTransitionDidFinish() {
  if (scriptHandlesLifeEvent(kLifeEnterTransitionDidFinish)) return;
  Node::onEnterTransitionDidFinish();
  finishStencilEnterTransition();
}

void ClippingNode::finishStencilEnterTransition() {
  if (!_stencil || _stencilPart != StencilPart::Running) return;
  StencilUse& use = stencil_uses()[_stencil];
  if (use.enterTransitionFinished) return;
  use.enterTransitionFinished = true;
  forOwnStencil(&Node::onEnterTransitionDidFinish);
}

void ClippingNode::onExitTransitionDidStart() {
  if (scriptHandlesLifeEvent(kLifeExitTransitionDidStart)) return;
  startLeavingStencil();
  Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
  if (scriptHandlesLifeEvent(kLifeExit)) return;
  leaveStencil();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (scriptHandlesLifeEvent(kLifeCleanup)) return;
  Node::cleanup();
  // Another clipping node holding the stencil may still show it.
  if (_stencil && stencil_uses()[_stencil].held == 1) forOwnStencil(&Node::cleanup);
}

void ClippingNode::setAlphaThreshold(float threshold) {
  if (std::isnan(threshold)) {
    log("ClippingNode::setAlphaThreshold: NaN refused");
    return;
  }
  _alphaThreshold = std::clamp(threshold, 0.0f, 1.0f);
}

}  // namespace mirel2d

namespace mirel2d {

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!_visible || !hasContent()) return;
  if (!renderer || !_stencil || !_stencil->isVisible()) {
    // Nothing masks: an inverted clip shows everything, a plain one nothing.
    if (_inverted || !renderer) Node::visit(renderer, parentTransform, parentFlags);
    return;
  }
  // A cycle made after the stencil was set (the stencil adopted as an ancestor since).
  DrawCycleGuard guard(_cycle, "ClippingNode: the stencil draws the clipping node again; that part is skipped");
  if (!guard.entered()) return;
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
