/*
 * Opens a GLFW window with a GL context and ties it to the engine's view. GLFW's callbacks find
 * their view through the window's user pointer, turn positions into frame coordinates and keys
 * into engine codes, and pass them to the view's handlers, the input method or the application. In
 * the other direction, design points go through the view's scaling, the frame zoom and the
 * framebuffer scale to become GL pixels. All views share a count of live ones, which decides when
 * GLFW shuts down, and a mark for being inside GLFW, which puts off window resizes until
 * pollEvents has delivered its events.
 */
#include "platform/GLViewImpl.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "base/IMEDispatcher.h"
#include "base/Log.h"
#include "base/StringUTF8.h"
#include "event/EventMouse.h"
#include "platform/Application.h"
#include "renderer/GLStateCache.h"

namespace mirel2d {

namespace {
// glfwTerminate only when the last view dies.
int s_liveViews = 0;

// GLFW may not be entered again from its own callbacks (a listener they run
// may call into the view): while it runs one of its calls that deliver
// events, calls that would re-enter it wait for the frame loop.
int s_insideGlfw = 0;
// The count goes up for the length of a scope and down again on every way out of it, so an early
// return cannot leave polling blocked for good.
struct InsideGlfw {
  InsideGlfw() { ++s_insideGlfw; }
  ~InsideGlfw() { --s_insideGlfw; }
  // A copy would lower the count on its death without ever having raised it.
  InsideGlfw(const InsideGlfw&) = delete;
  InsideGlfw& operator=(const InsideGlfw&) = delete;
};

// GLFW may hand over a null description, which %s must not get.
void onGlfwError(int code, const char* description) { log("GLFW error %d: %s", code, description ? description : ""); }

// Window sides beyond this are refused: no window system makes them.
constexpr double kMaxWindowSide = 16384.0;

// The window side (pixels, at least 1) of a frame side at a zoom, or 0 when
// out of range.
int window_side(float frameSide, float zoom) {
  // Worked out in double and rounded to the nearest: a side of 101 at zoom 1.5 is 151.5 and gives
  // 152.
  const double side = std::round(static_cast<double>(frameSide) * static_cast<double>(zoom));
  // A NaN fails the comparison and so gives 0 as well. A side that rounds to 0 is raised to 1,
  // which keeps 0 free to mean refused.
  return side <= kMaxWindowSide ? std::max(1, static_cast<int>(side)) : 0;
}

// A viewport or scissor coordinate in GL pixels, to the nearest: clamped
// before the cast (scripts set these; NaN gives 0).
GLint gl_pixels(float v) {
  // 2^24 is held exactly by a float, and so is every whole number below it, so the clamp itself
  // adds no rounding.
  constexpr float kLimit = 1 << 24;
  // The test is written as a negation so that NaN comes in here too; it then fails the second
  // comparison and gives 0.
  if (!(v > -kLimit)) return v <= -kLimit ? -static_cast<GLint>(kLimit) : 0;
  return static_cast<GLint>(std::lround(std::min(v, kLimit)));
}
}  // namespace

GLViewImpl::GLViewImpl() = default;

// After end() the window is already null and only the count is left to settle. The GL side is told
// of the loss while the window handle still exists.
GLViewImpl::~GLViewImpl() {
  if (_window) {
    GL::contextDestroyed(_window);
    glfwDestroyWindow(_window);
    _window = nullptr;
  }
  // Only a view whose glfwInit succeeded was counted; one that failed earlier must not take away
  // another view's share and shut GLFW down under it.
  if (_countedLive && --s_liveViews == 0) {
    GL::setWindowSystemUp(false);
    glfwTerminate();
  }
}

// Checks the sizes before anything is made, then builds the view and its window. The window gets
// the frame size times the zoom: a 960x640 frame at zoom 0.5 opens a 480x320 window.
GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor,
                                       bool resizable) {
  // NaN, infinity, zero and negative zooms all end here, leaving w and h at 0 for the check below.
  const bool zoomOk = frameZoomFactor > 0.0f && std::isfinite(frameZoomFactor);
  const int w = zoomOk ? window_side(rect.width, frameZoomFactor) : 0;
  const int h = zoomOk ? window_side(rect.height, frameZoomFactor) : 0;
  // Written as !(x > 0) so that a NaN side is refused too.
  if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || rect.width > kMaxFrameSide || rect.height > kMaxFrameSide ||
      w == 0 || h == 0) {
    log("GLViewImpl::createWithRect: invalid size %gx%g zoom %g", static_cast<double>(rect.width),
        static_cast<double>(rect.height), static_cast<double>(frameZoomFactor));
    return nullptr;
  }
  auto* view = new GLViewImpl();
  view->_resizable = resizable;
  // Zoom and frame size are set before the window exists, so the callbacks find them ready to
  // divide by.
  view->_frameZoomFactor = frameZoomFactor;
  view->setFrameSize(rect.width, rect.height);
  if (!view->initWindow(viewName, w, h, false)) {
    // The view is not in the autorelease pool yet, so it is deleted directly; its destructor
    // undoes whatever part of initWindow was done.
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

// Makes the window, its context and its callbacks. On failure it returns at once without cleaning
// up: the caller deletes the view, and the destructor gives back the window and the live count.
// For full screen the width and height passed in are replaced by the monitor's.
bool GLViewImpl::initWindow(const std::string& viewName, int width, int height, bool fullScreen) {
  _viewName = viewName;
  // GLFW allows this before glfwInit, so errors from the initialisation itself are logged too.
  glfwSetErrorCallback(onGlfwError);
  if (!glfwInit()) {
    log("GLViewImpl: GLFW could not initialise (no display?)");
    return false;
  }
  // Counted right after glfwInit succeeds, so that each later failure is balanced by the
  // destructor.
  ++s_liveViews;
  _countedLive = true;
  GL::setWindowSystemUp(true);

  GLFWmonitor* monitor = nullptr;
  if (fullScreen) {
    monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) {
      log("GLViewImpl: no primary monitor for a full screen window");
      return false;
    }
    // Taking the monitor's current mode as the window size keeps the desktop resolution.
    width = mode->width;
    height = mode->height;
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
  }

  const GLContextAttrs attrs = getGLContextAttrs();
  // Hints stay set between windows, so those of an earlier one are cleared first.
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
  // Must come before the callbacks are set: they reach the view only through this pointer.
  glfwSetWindowUserPointer(_window, this);
  // GLEW looks up the GL functions of the current context, so this has to come before glewInit.
  glfwMakeContextCurrent(_window);
  // Has GLEW load entry points even for extensions the driver does not list.
  glewExperimental = GL_TRUE;
  GLenum glewResult = glewInit();
  if (glewResult != GLEW_OK) {
    // Some setups (e.g. EGL-only) report a missing GLX display although GL works.
    log("GLViewImpl: glewInit: %s", reinterpret_cast<const char*>(glewGetErrorString(glewResult)));
  }
  // Read once by hand, as no size callback is set yet to do it.
  updateFramebufferScale();
  glfwSetWindowFocusCallback(_window, &GLViewImpl::onWindowFocus);
  glfwSetWindowSizeCallback(_window, &GLViewImpl::onWindowSize);
  glfwSetFramebufferSizeCallback(_window, &GLViewImpl::onFramebufferSize);
  glfwSetMouseButtonCallback(_window, &GLViewImpl::onMouseButton);
  glfwSetCursorPosCallback(_window, &GLViewImpl::onCursorPos);
  glfwSetScrollCallback(_window, &GLViewImpl::onScroll);
  glfwSetKeyCallback(_window, &GLViewImpl::onKey);
  // Typed characters go to the text field attached to the input method.
  glfwSetCharCallback(_window, [](GLFWwindow*, unsigned int codepoint) {
    std::string text = utf32_to_utf8(std::u32string(1, static_cast<char32_t>(codepoint)));
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), text.size());
  });
  return true;
}

GLViewImpl* GLViewImpl::viewOf(GLFWwindow* window) {
  return window ? static_cast<GLViewImpl*>(glfwGetWindowUserPointer(window)) : nullptr;
}

namespace {
// Buttons other than these three keep GLFW's number.
int engine_button(int glfwButton) {
  switch (glfwButton) {
    case GLFW_MOUSE_BUTTON_LEFT:
      return EventMouse::BUTTON_LEFT;
    case GLFW_MOUSE_BUTTON_RIGHT:
      return EventMouse::BUTTON_RIGHT;
    case GLFW_MOUSE_BUTTON_MIDDLE:
      return EventMouse::BUTTON_MIDDLE;
    default:
      return glfwButton;
  }
}
}  // namespace

// The player resized the window (a minimised one reports 0: nothing to fit).
void GLViewImpl::onWindowSize(GLFWwindow* window, int width, int height) {
  // Also runs when the program sets the window size. After a zoom change the new zoom is already
  // stored, so the division gives the frame back: a 480 wide frame at zoom 2 makes a 960 wide
  // window, and 960 / 2 is 480.
  GLViewImpl* view = viewOf(window);
  if (!view || width <= 0 || height <= 0) return;
  view->updateFramebufferScale();
  view->setFrameSize(static_cast<float>(width) / view->_frameZoomFactor,
                     static_cast<float>(height) / view->_frameZoomFactor);
}

void GLViewImpl::onFramebufferSize(GLFWwindow* window, int, int) {
  if (GLViewImpl* view = viewOf(window)) view->updateFramebufferScale();
}

// Both sizes are read afresh, so either size callback may come first. A window 800 wide with a
// framebuffer of 1600 pixels gives 2. While any size is 0, as when minimised, the last scale
// stays, which also avoids dividing by zero.
void GLViewImpl::updateFramebufferScale() {
  if (!_window) return;
  int windowW = 0, windowH = 0, pixelsW = 0, pixelsH = 0;
  glfwGetWindowSize(_window, &windowW, &windowH);
  glfwGetFramebufferSize(_window, &pixelsW, &pixelsH);
  if (windowW <= 0 || windowH <= 0 || pixelsW <= 0 || pixelsH <= 0) return;
  _framebufferScaleX = static_cast<float>(pixelsW) / static_cast<float>(windowW);
  _framebufferScaleY = static_cast<float>(pixelsH) / static_cast<float>(windowH);
}

// GLFW gives no position with a button, so the one stored by onCursorPos is used. Repeats do not
// occur for buttons.
void GLViewImpl::onMouseButton(GLFWwindow* window, int button, int action, int) {
  GLViewImpl* view = viewOf(window);
  if (!view) return;
  if (action == GLFW_PRESS) {
    view->handleMouseDown(view->_mouseX, view->_mouseY, engine_button(button));
  } else if (action == GLFW_RELEASE) {
    view->handleMouseUp(view->_mouseX, view->_mouseY, engine_button(button));
  }
}

void GLViewImpl::onCursorPos(GLFWwindow* window, double x, double y) {
  GLViewImpl* view = viewOf(window);
  if (!view) return;
  // GLFW reports the cursor in window coordinates, not pixels, so only the zoom is taken out and
  // not the framebuffer scale.
  view->_mouseX = static_cast<float>(x) / view->_frameZoomFactor;
  view->_mouseY = static_cast<float>(y) / view->_frameZoomFactor;
  view->handleMouseMove(view->_mouseX, view->_mouseY);
}

void GLViewImpl::onScroll(GLFWwindow* window, double x, double y) {
  GLViewImpl* view = viewOf(window);
  // Wheel up scrolls content up: the engine's y grows downwards here.
  if (view) view->handleMouseScroll(view->_mouseX, view->_mouseY, static_cast<float>(x), static_cast<float>(-y));
}

void GLViewImpl::onKey(GLFWwindow* window, int key, int, int action, int) {
  GLViewImpl* view = viewOf(window);
  if (!view) return;
  EventKeyboard::KeyCode code = keyCodeFromGlfw(key);
  if (code == EventKeyboard::KeyCode::KEY_NONE) return;
  // Backspace and Enter make no character, so the character callback never sees them; the input
  // method is told here, before the key event goes out. Repeats count, so holding Backspace goes
  // on deleting.
  if (action != GLFW_RELEASE && code == EventKeyboard::KeyCode::KEY_BACKSPACE)
    IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  if (action != GLFW_RELEASE &&
      (code == EventKeyboard::KeyCode::KEY_ENTER || code == EventKeyboard::KeyCode::KEY_KP_ENTER))
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardReturn();
  // A held key repeats as presses.
  view->handleKey(code, action != GLFW_RELEASE);
}

EventKeyboard::KeyCode GLViewImpl::keyCodeFromGlfw(int glfwKey) {
  using K = EventKeyboard::KeyCode;
  // Relies on the engine's codes running in the same unbroken order as GLFW's within each range:
  // GLFW_KEY_C is 2 past GLFW_KEY_A, so it gives KEY_A + 2.
  auto offset = [](K first, int steps) { return static_cast<K>(static_cast<int>(first) + steps); };
  if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) return offset(K::KEY_0, glfwKey - GLFW_KEY_0);
  if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) return offset(K::KEY_A, glfwKey - GLFW_KEY_A);
  if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) return offset(K::KEY_F1, glfwKey - GLFW_KEY_F1);
  if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) return offset(K::KEY_KP_0, glfwKey - GLFW_KEY_KP_0);
  static const struct {
    int glfw;
    K key;
  } kNamed[] = {
      {GLFW_KEY_SPACE, K::KEY_SPACE},
      {GLFW_KEY_ESCAPE, K::KEY_ESCAPE},
      {GLFW_KEY_ENTER, K::KEY_ENTER},
      {GLFW_KEY_TAB, K::KEY_TAB},
      {GLFW_KEY_BACKSPACE, K::KEY_BACKSPACE},
      {GLFW_KEY_INSERT, K::KEY_INSERT},
      {GLFW_KEY_DELETE, K::KEY_DELETE},
      {GLFW_KEY_HOME, K::KEY_HOME},
      {GLFW_KEY_END, K::KEY_END},
      {GLFW_KEY_PAGE_UP, K::KEY_PAGE_UP},
      {GLFW_KEY_PAGE_DOWN, K::KEY_PAGE_DOWN},
      {GLFW_KEY_LEFT, K::KEY_LEFT_ARROW},
      {GLFW_KEY_RIGHT, K::KEY_RIGHT_ARROW},
      {GLFW_KEY_UP, K::KEY_UP_ARROW},
      {GLFW_KEY_DOWN, K::KEY_DOWN_ARROW},
      {GLFW_KEY_LEFT_SHIFT, K::KEY_LEFT_SHIFT},
      {GLFW_KEY_RIGHT_SHIFT, K::KEY_RIGHT_SHIFT},
      {GLFW_KEY_LEFT_CONTROL, K::KEY_LEFT_CTRL},
      {GLFW_KEY_RIGHT_CONTROL, K::KEY_RIGHT_CTRL},
      {GLFW_KEY_LEFT_ALT, K::KEY_LEFT_ALT},
      {GLFW_KEY_RIGHT_ALT, K::KEY_RIGHT_ALT},
      {GLFW_KEY_LEFT_SUPER, K::KEY_LEFT_SUPER},
      {GLFW_KEY_RIGHT_SUPER, K::KEY_RIGHT_SUPER},
      {GLFW_KEY_MENU, K::KEY_MENU},
      {GLFW_KEY_CAPS_LOCK, K::KEY_CAPS_LOCK},
      {GLFW_KEY_NUM_LOCK, K::KEY_NUM_LOCK},
      {GLFW_KEY_SCROLL_LOCK, K::KEY_SCROLL_LOCK},
      {GLFW_KEY_PRINT_SCREEN, K::KEY_PRINT},
      {GLFW_KEY_PAUSE, K::KEY_PAUSE},
      {GLFW_KEY_APOSTROPHE, K::KEY_APOSTROPHE},
      {GLFW_KEY_COMMA, K::KEY_COMMA},
      {GLFW_KEY_MINUS, K::KEY_MINUS},
      {GLFW_KEY_PERIOD, K::KEY_PERIOD},
      {GLFW_KEY_SLASH, K::KEY_SLASH},
      {GLFW_KEY_SEMICOLON, K::KEY_SEMICOLON},
      {GLFW_KEY_EQUAL, K::KEY_EQUAL},
      {GLFW_KEY_LEFT_BRACKET, K::KEY_LEFT_BRACKET},
      {GLFW_KEY_BACKSLASH, K::KEY_BACKSLASH},
      {GLFW_KEY_RIGHT_BRACKET, K::KEY_RIGHT_BRACKET},
      {GLFW_KEY_GRAVE_ACCENT, K::KEY_GRAVE},
      {GLFW_KEY_KP_DECIMAL, K::KEY_KP_DECIMAL},
      {GLFW_KEY_KP_DIVIDE, K::KEY_KP_DIVIDE},
      {GLFW_KEY_KP_MULTIPLY, K::KEY_KP_MULTIPLY},
      {GLFW_KEY_KP_SUBTRACT, K::KEY_KP_SUBTRACT},
      {GLFW_KEY_KP_ADD, K::KEY_KP_ADD},
      {GLFW_KEY_KP_ENTER, K::KEY_KP_ENTER},
      {GLFW_KEY_KP_EQUAL, K::KEY_KP_EQUAL},
  };
  for (const auto& entry : kNamed) {
    if (entry.glfw == glfwKey) return entry.key;
  }
  return K::KEY_NONE;
}

// Stores the zoom and resizes the window to match, the frame size staying the same. With a window
// open, a zoom that puts a side out of range changes nothing: a 960 wide frame at zoom 20 would
// need 19200.
void GLViewImpl::setFrameZoomFactor(float zoomFactor) {
  const int w = window_side(_frameSize.width, zoomFactor);
  const int h = window_side(_frameSize.height, zoomFactor);
  if (_window && (w == 0 || h == 0)) {
    log("GLViewImpl::setFrameZoomFactor: %g refused for a %gx%g frame", static_cast<double>(zoomFactor),
        static_cast<double>(_frameSize.width), static_cast<double>(_frameSize.height));
    return;
  }
  GLView::setFrameZoomFactor(zoomFactor);
  // If the base class did not take the value, the window keeps its size.
  if (!_window || _frameZoomFactor != zoomFactor) return;
  if (s_insideGlfw > 0) {
    _resizePending = true;  // the window follows once the events are delivered
    return;
  }
  InsideGlfw inside;
  glfwSetWindowSize(_window, w, h);
}

void GLViewImpl::fitWindowToZoom() {
  if (!_resizePending || !_window) return;
  // Cleared before the resize, because a listener run by it may set another zoom; that request
  // then waits for the next poll instead of being lost.
  _resizePending = false;
  // Computed again from the present frame and zoom, so several changes during one poll end in a
  // single resize to the last of them.
  const int w = window_side(_frameSize.width, _frameZoomFactor);
  const int h = window_side(_frameSize.height, _frameZoomFactor);
  InsideGlfw inside;
  if (w > 0 && h > 0) glfwSetWindowSize(_window, w, h);
}

namespace {
// A rectangle of design points to GL pixels: through the design scaling,
// the frame zoom and the framebuffer's pixels per window point.
struct PixelRect {
  GLint x, y;
  GLsizei w, h;
};
PixelRect pixel_rect(float x, float y, float w, float h, const Rect& viewPort, float scaleX, float scaleY,
                     float pixelsX, float pixelsY) {
  // The view port's origin shifts the position but not the size. With scale 2, origin 10 and 1.5
  // pixels, x = 100 gives (200 + 10) * 1.5 = 315 and a width of 50 gives 150. Negative sizes
  // become 0, as GL rejects them with an error.
  return {gl_pixels((x * scaleX + viewPort.x) * pixelsX), gl_pixels((y * scaleY + viewPort.y) * pixelsY),
          std::max(0, gl_pixels(w * scaleX * pixelsX)), std::max(0, gl_pixels(h * scaleY * pixelsY))};
}
}  // namespace

void GLViewImpl::setViewPortInPoints(float x, float y, float w, float h) {
  if (!_window) return;
  const PixelRect r = pixel_rect(x, y, w, h, _viewPortRect, _scaleX, _scaleY, _frameZoomFactor * _framebufferScaleX,
                                 _frameZoomFactor * _framebufferScaleY);
  glViewport(r.x, r.y, r.w, r.h);
}

void GLViewImpl::setScissorInPoints(float x, float y, float w, float h) {
  // The base class gets the rectangle even when there is no window to apply it to.
  GLView::setScissorInPoints(x, y, w, h);
  if (!_window) return;
  const PixelRect r = pixel_rect(x, y, w, h, _viewPortRect, _scaleX, _scaleY, _frameZoomFactor * _framebufferScaleX,
                                 _frameZoomFactor * _framebufferScaleY);
  glScissor(r.x, r.y, r.w, r.h);
}

bool GLViewImpl::isScissorEnabled() {
  // Asks GL itself while there is a window, so a change made outside this class shows too.
  return _window ? glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE : GLView::isScissorEnabled();
}

void GLViewImpl::setCursorVisible(bool isVisible) {
  if (_window) glfwSetInputMode(_window, GLFW_CURSOR, isVisible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
}

// Losing the focus counts as going to the background, even if the window can still be seen.
void GLViewImpl::onWindowFocus(GLFWwindow*, int focused) {
  Application* app = Application::getInstance();
  if (!app) return;
  if (focused) {
    app->onEnterForeground();
  } else {
    app->onEnterBackground();
  }
}

// Closes the window but keeps the view and its live count, so GLFW stays up until the destructor.
// A second call does nothing.
void GLViewImpl::end() {
  if (!_window) return;
  glfwSetWindowShouldClose(_window, GLFW_TRUE);
  GL::contextDestroyed(_window);
  glfwDestroyWindow(_window);
  _window = nullptr;
}

bool GLViewImpl::isOpenGLReady() { return _window != nullptr; }

void GLViewImpl::swapBuffers() {
  if (_window) glfwSwapBuffers(_window);
}

// True without a window, so a loop that tests this stops after end().
bool GLViewImpl::windowShouldClose() { return !_window || glfwWindowShouldClose(_window); }

void GLViewImpl::pollEvents() {
  // From inside a callback: the poll under way delivers what is queued.
  if (s_liveViews == 0 || s_insideGlfw > 0) return;
  RefPtr<GLViewImpl> keep(this);  // a listener may let the view go
  {
    InsideGlfw inside;
    glfwPollEvents();
  }
  // Runs after the guard's scope has closed, and while keep still holds the view. If a listener
  // ended the view, the null window makes it return at once.
  fitWindowToZoom();
}

}  // namespace mirel2d
