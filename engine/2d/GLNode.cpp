#include "2d/GLNode.h"

#include "base/Director.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace mirel2d {

namespace {
GLNode::DrawHandler drawHandler = nullptr;
}

void GLNode::setDrawHandler(DrawHandler handler) { drawHandler = handler; }
GLNode::DrawHandler GLNode::getDrawHandler() { return drawHandler; }

GLNode::~GLNode() = default;

void GLNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer) return;
  _customCommand.init(_globalZOrder);
  _customCommand.func = [this, copy = Mat4(transform), flags]() mutable { onDraw(copy, flags); };
  // The renderer holds the node until the command has run.
  renderer->addCommand(&_customCommand, this);
}

void GLNode::onDraw(Mat4& transform, uint32_t) {
  DrawHandler handler = drawHandler;
  Director* director = Director::getInstance();
  if (!handler || !director) return;
  // The script starts with no array pointing into client memory (the
  // renderer's batches may be gone by the time it draws), and with no buffer
  // bound, so an array it enables without a pointer of its own holds nothing
  // of the engine's.
  GL::detachVertexAttribs();
  director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, transform);
  handler(this);
  director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  // Whatever the script enabled, bound or left pointing at its buffers, the
  // engine sets what it uses next.
  GL::detachVertexAttribs();
  GL::invalidateStateCache();
}

}  // namespace mirel2d
