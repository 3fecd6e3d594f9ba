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
  // The handler may push, pop or load any stack (the director's script
  // methods): each is put back as deep as it was, with the same top.
  const MATRIX_STACK_TYPE stacks[] = {MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW,
                                      MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION,
                                      MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE};
  size_t depths[3];
  Mat4 tops[3];
  for (int i = 0; i < 3; ++i) {
    depths[i] = director->getMatrixStackDepth(stacks[i]);
    tops[i] = director->getMatrix(stacks[i]);
  }
  director->pushMatrix(stacks[0]);
  director->loadMatrix(stacks[0], transform);
  handler(this);
  for (int i = 0; i < 3; ++i) {
    while (director->getMatrixStackDepth(stacks[i]) > depths[i]) director->popMatrix(stacks[i]);
    while (director->getMatrixStackDepth(stacks[i]) < depths[i]) director->pushMatrix(stacks[i]);
    director->loadMatrix(stacks[i], tops[i]);
  }
  // Whatever the script enabled, bound or left pointing at its buffers, the
  // engine sets what it uses next.
  GL::detachVertexAttribs();
  GL::invalidateStateCache();
}

}  // namespace mirel2d
