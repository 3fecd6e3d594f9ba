#include "2d/ClippingNode.h"

#include <GL/glew.h>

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
// The nesting level being drawn (-1: none); one stencil bit per level.
int s_stencilLayer = -1;
constexpr int kStencilBits = 8;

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
  CustomCommand before;
  before.init(_globalZOrder);
  before.func = [this]() { onBeforeVisit(); };
  renderer->addCommand(&before, this);
  visitStencil(renderer, modelView, parentFlags);
  CustomCommand afterStencil;
  afterStencil.init(_globalZOrder);
  afterStencil.func = [this]() { onAfterDrawStencil(); };
  renderer->addCommand(&afterStencil, this);
  Node::visit(renderer, parentTransform, parentFlags);
  CustomCommand after;
  after.init(_globalZOrder);
  after.func = [this]() { onAfterVisit(); };
  renderer->addCommand(&after, this);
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

void ClippingNode::onBeforeVisit() {
  ++s_stencilLayer;
  _layer = s_stencilLayer;
  if (_layer >= kStencilBits) {
    log("ClippingNode: more than %d nested clipping nodes; the deeper ones do not clip", kStencilBits);
    return;
  }
  const GLint maskLayer = 1 << _layer;
  _saved.enabled = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
  glGetIntegerv(GL_STENCIL_WRITEMASK, &_saved.writeMask);
  glGetIntegerv(GL_STENCIL_FUNC, &_saved.func);
  glGetIntegerv(GL_STENCIL_REF, &_saved.ref);
  glGetIntegerv(GL_STENCIL_VALUE_MASK, &_saved.valueMask);
  glGetIntegerv(GL_STENCIL_FAIL, &_saved.fail);
  glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &_saved.depthFail);
  glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &_saved.pass);
  GLboolean depthWrite = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
  _saved.depthWrite = depthWrite;

  glEnable(GL_STENCIL_TEST);
  // Only this level's bit: set where the children may show once the stencil is drawn.
  glStencilMask(static_cast<GLuint>(maskLayer));
  glClearStencil(_inverted ? 0xFF : 0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glClearStencil(0);
  // The stencil writes its bit (clears it when inverted) and never shows.
  glStencilFunc(GL_NEVER, maskLayer, static_cast<GLuint>(maskLayer));
  glStencilOp(_inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
  glDepthMask(GL_FALSE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void ClippingNode::onAfterDrawStencil() {
  if (_layer < 0 || _layer >= kStencilBits) return;
  const GLint maskLayerLe = (1 << (_layer + 1)) - 1;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(_saved.depthWrite);
  // Children show where this level's bit and every enclosing level's bit are set.
  glStencilFunc(GL_EQUAL, maskLayerLe, static_cast<GLuint>(maskLayerLe));
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void ClippingNode::onAfterVisit() {
  if (_layer >= 0 && _layer < kStencilBits) {
    glStencilFunc(static_cast<GLenum>(_saved.func), _saved.ref, static_cast<GLuint>(_saved.valueMask));
    glStencilOp(static_cast<GLenum>(_saved.fail), static_cast<GLenum>(_saved.depthFail),
                static_cast<GLenum>(_saved.pass));
    glStencilMask(static_cast<GLuint>(_saved.writeMask));
    if (!_saved.enabled) glDisable(GL_STENCIL_TEST);
  }
  if (s_stencilLayer >= 0) --s_stencilLayer;
  _layer = -1;
}

}  // namespace mirel2d
