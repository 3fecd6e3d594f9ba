#include "platform/GLView.h"

namespace mirel2d {

namespace {
GLContextAttrs s_contextAttrs = {8, 8, 8, 8, 24, 8};
}

void GLView::setGLContextAttrs(GLContextAttrs& attrs) { s_contextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return s_contextAttrs; }

GLView::GLView() = default;

GLView::~GLView() = default;

void GLView::pollEvents() {}

Size GLView::getFrameSize() const { return _frameSize; }

void GLView::setFrameSize(float width, float height) { _frameSize = Size(width, height); }

const std::string& GLView::getViewName() const { return _viewName; }

void GLView::setViewName(const std::string& viewName) { _viewName = viewName; }

bool GLView::isResizable() const { return _resizable; }

float GLView::getFrameZoomFactor() const { return _frameZoomFactor; }

}  // namespace mirel2d
