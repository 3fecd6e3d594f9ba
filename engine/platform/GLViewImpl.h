#pragma once

#include <string>

#include "platform/GLView.h"

struct GLFWwindow;

namespace mirel2d {

// A GLFW window with its GL context made current on creation. The frame size
// follows the window's size (over the frame zoom) when the player resizes it.
class GLViewImpl : public GLView {
 public:
  // Autoreleased, or null (logged) when no window can be made (e.g. no display).
  static GLViewImpl* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f,
                                    bool resizable = false);
  static GLViewImpl* createWithFullScreen(const std::string& viewName);

  ~GLViewImpl() override;

  void end() override;
  bool isOpenGLReady() override;
  void swapBuffers() override;
  bool windowShouldClose() override;
  void pollEvents() override;
  void setFrameZoomFactor(float zoomFactor) override;
  void setViewPortInPoints(float x, float y, float w, float h) override;
  void setScissorInPoints(float x, float y, float w, float h) override;
  bool isScissorEnabled() override;
  void setCursorVisible(bool isVisible) override;

  // GLFW's key number to the engine's; KEY_NONE for keys it does not know.
  static EventKeyboard::KeyCode keyCodeFromGlfw(int glfwKey);

  // Null after end().
  GLFWwindow* getWindow() const { return _window; }

 protected:
  GLViewImpl();
  bool initWindow(const std::string& viewName, int width, int height, bool fullScreen);

 private:
  static void onWindowFocus(GLFWwindow* window, int focused);
  static void onWindowSize(GLFWwindow* window, int width, int height);
  static void onFramebufferSize(GLFWwindow* window, int width, int height);
  // GL pixels per window point on each axis (1 unless the platform scales).
  void updateFramebufferScale();
  // The window resize a zoom set from inside a GLFW callback asked for.
  void fitWindowToZoom();
  static void onMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void onCursorPos(GLFWwindow* window, double x, double y);
  static void onScroll(GLFWwindow* window, double x, double y);
  static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
  static GLViewImpl* viewOf(GLFWwindow* window);

  float _mouseX = 0.0f;  // frame coordinates (window pixels over the zoom)
  float _mouseY = 0.0f;
  float _framebufferScaleX = 1.0f;
  float _framebufferScaleY = 1.0f;

  GLFWwindow* _window = nullptr;
  bool _countedLive = false;
  bool _resizePending = false;
};

}  // namespace mirel2d
