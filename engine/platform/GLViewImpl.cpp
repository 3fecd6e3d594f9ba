#include "platform/GLViewImpl.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "platform/Application.h"

namespace mirel2d {

namespace {
// glfwTerminate only when the last view dies.
int s_liveViews = 0;

void onGlfwError(int code, const char* description) {
    log("GLFW error %d: %s", code, description ? description : "");
}
}  // namespace

GLViewImpl::GLViewImpl() = default;

GLViewImpl::~GLViewImpl() {
    if (_window) {
        glfwDestroyWindow(_window);
        _window = nullptr;
    }
    if (_countedLive && --s_liveViews == 0) glfwTerminate();
}

GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor,
                                       bool resizable) {
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || !(frameZoomFactor > 0.0f) || !std::isfinite(frameZoomFactor)) {
        log("GLViewImpl::createWithRect: invalid size %gx%g zoom %g", static_cast<double>(rect.width),
            static_cast<double>(rect.height), static_cast<double>(frameZoomFactor));
        return nullptr;
    }
    auto* view = new GLViewImpl();
    view->_resizable = resizable;
    view->_frameZoomFactor = frameZoomFactor;
    view->_frameSize = Size(rect.width, rect.height);
    int w = std::max(1, static_cast<int>(std::lround(rect.width * frameZoomFactor)));
    int h = std::max(1, static_cast<int>(std::lround(rect.height * frameZoomFactor)));
    if (!view->initWindow(viewName, w, h, false)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

GLViewImpl* GLViewImpl::createWithFullScreen(const std::string& viewName) {
    auto* view = new GLViewImpl();
    if (!view->initWindow(viewName, 0, 0, true)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool GLViewImpl::initWindow(const std::string& viewName, int width, int height, bool fullScreen) {
    _viewName = viewName;
    glfwSetErrorCallback(onGlfwError);
    if (!glfwInit()) {
        log("GLViewImpl: GLFW could not initialise (no display?)");
        return false;
    }
    ++s_liveViews;
    _countedLive = true;

    GLFWmonitor* monitor = nullptr;
    if (fullScreen) {
        monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) {
            log("GLViewImpl: no primary monitor for a full screen window");
            return false;
        }
        width = mode->width;
        height = mode->height;
        _frameSize = Size(static_cast<float>(width), static_cast<float>(height));
    }

    const GLContextAttrs attrs = getGLContextAttrs();
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RED_BITS, attrs.redBits);
    glfwWindowHint(GLFW_GREEN_BITS, attrs.greenBits);
    glfwWindowHint(GLFW_BLUE_BITS, attrs.blueBits);
    glfwWindowHint(GLFW_ALPHA_BITS, attrs.alphaBits);
    glfwWindowHint(GLFW_DEPTH_BITS, attrs.depthBits);
    glfwWindowHint(GLFW_STENCIL_BITS, attrs.stencilBits);
    glfwWindowHint(GLFW_RESIZABLE, _resizable ? GLFW_TRUE : GLFW_FALSE);

    _window = glfwCreateWindow(width, height, viewName.c_str(), monitor, nullptr);
    if (!_window) {
        log("GLViewImpl: could not create a %dx%d window", width, height);
        return false;
    }
    glfwSetWindowUserPointer(_window, this);
    glfwMakeContextCurrent(_window);
    glewExperimental = GL_TRUE;
    GLenum glewResult = glewInit();
    if (glewResult != GLEW_OK) {
        // Some setups (e.g. EGL-only) report a missing GLX display although GL works.
        log("GLViewImpl: glewInit: %s", reinterpret_cast<const char*>(glewGetErrorString(glewResult)));
    }
    glfwSetWindowFocusCallback(_window, &GLViewImpl::onWindowFocus);
    return true;
}

void GLViewImpl::onWindowFocus(GLFWwindow*, int focused) {
    Application* app = Application::getInstance();
    if (!app) return;
    if (focused) {
        app->onEnterForeground();
    } else {
        app->onEnterBackground();
    }
}

void GLViewImpl::end() {
    if (!_window) return;
    glfwSetWindowShouldClose(_window, GLFW_TRUE);
    glfwDestroyWindow(_window);
    _window = nullptr;
}

bool GLViewImpl::isOpenGLReady() { return _window != nullptr; }

void GLViewImpl::swapBuffers() {
    if (_window) glfwSwapBuffers(_window);
}

bool GLViewImpl::windowShouldClose() { return !_window || glfwWindowShouldClose(_window); }

void GLViewImpl::pollEvents() {
    if (s_liveViews > 0) glfwPollEvents();
}

}  // namespace mirel2d
