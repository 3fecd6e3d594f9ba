#include "2d/GLNode.h"

#include <GL/glew.h>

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
  // The script starts without the engine's client-memory vertex arrays, so
  // a draw call of its own never reads through a stale engine pointer.
  GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_NONE);
  director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, transform);
  handler(this);
  director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  // Whatever the script bound, the engine rebinds what it uses next.
  if (GL::hasContext()) {
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  }
  GL::invalidateStateCache();
}

}  // namespace mirel2d
