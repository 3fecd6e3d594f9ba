#pragma once

#include <string>

#include "platform/GLView.h"

struct GLFWwindow;

namespace mirel2d {

// A GLFW window with its GL context made current on creation.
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

    // Null after end().
    GLFWwindow* getWindow() const { return _window; }

protected:
    GLViewImpl();
    bool initWindow(const std::string& viewName, int width, int height, bool fullScreen);

private:
    static void onWindowFocus(GLFWwindow* window, int focused);

    GLFWwindow* _window = nullptr;
    bool _countedLive = false;
};

}  // namespace mirel2d
