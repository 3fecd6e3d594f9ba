#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "TestSupport.h"
#include "base/Scheduler.h"
#include "platform/Application.h"
#include "platform/GLViewImpl.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;

namespace {

bool haveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

class GLViewTest : public EngineTest {
 protected:
  // An X server resets when its last client leaves, and connecting during that reset fails.
  // One window held for the whole suite keeps our connection open between tests.
  static void SetUpTestSuite() {
    if (!haveDisplay()) return;
    keepAlive = GLViewImpl::createWithRect("keep-alive", Rect(0, 0, 8, 8));
    if (keepAlive) keepAlive->retain();
  }
  static void TearDownTestSuite() {
    if (keepAlive) keepAlive->release();
    keepAlive = nullptr;
  }
  void SetUp() override {
    if (!haveDisplay()) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    ASSERT_NE(keepAlive, nullptr) << "cannot open a window on this display";
  }

  static GLViewImpl* keepAlive;
};

GLViewImpl* GLViewTest::keepAlive = nullptr;

TEST_F(GLViewTest, WindowHonoursSizeZoomAndResizableHint) {
  struct Case {
    const char* name;
    Rect rect;
    float zoom;
    bool resizable;
    int expectedWidth;
    int expectedHeight;
  };
  const Case cases[] = {
      {"plain", Rect(0, 0, 320, 240), 1.0f, false, 320, 240},
      {"zoomed and resizable", Rect(0, 0, 320, 240), 1.5f, true, 480, 360},
      {"shrunk", Rect(10, 20, 400, 300), 0.5f, false, 200, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GLViewImpl* view = GLViewImpl::createWithRect(c.name, c.rect, c.zoom, c.resizable);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->getWindow(), nullptr);
    int w = 0, h = 0;
    glfwGetWindowSize(view->getWindow(), &w, &h);
    EXPECT_EQ(w, c.expectedWidth);
    EXPECT_EQ(h, c.expectedHeight);
    EXPECT_EQ(glfwGetWindowAttrib(view->getWindow(), GLFW_RESIZABLE), c.resizable ? GLFW_TRUE : GLFW_FALSE);
    EXPECT_EQ(view->getViewName(), c.name);
    EXPECT_EQ(view->getFrameSize(), Size(c.rect.width, c.rect.height));
    EXPECT_EQ(view->isResizable(), c.resizable);
    EXPECT_TRUE(view->isOpenGLReady());
    EXPECT_FALSE(view->windowShouldClose());
    EXPECT_EQ(glfwGetCurrentContext(), view->getWindow());

    view->end();
    EXPECT_EQ(view->getWindow(), nullptr);
    EXPECT_FALSE(view->isOpenGLReady());
    EXPECT_TRUE(view->windowShouldClose());
    view->swapBuffers();  // harmless after end()
    view->end();
    PoolManager::getInstance()->getCurrentPool()->clear();
  }
}

TEST_F(GLViewTest, InvalidRectsAreRefused) {
  mirel2d_test::LogCapture capture;
  EXPECT_EQ(GLViewImpl::createWithRect("bad", Rect(0, 0, 0, 100)), nullptr);
  EXPECT_EQ(GLViewImpl::createWithRect("bad", Rect(0, 0, 100, 100), -1.0f), nullptr);
  EXPECT_EQ(capture.lines.size(), 2u);
}

TEST_F(GLViewTest, FullScreenCoversThePrimaryMonitor) {
  GLViewImpl* view = GLViewImpl::createWithFullScreen("full");
  ASSERT_NE(view, nullptr);
  const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
  ASSERT_NE(mode, nullptr);
  int w = 0, h = 0;
  // X applies geometry asynchronously: give the server a moment.
  for (int i = 0; i < 100; ++i) {
    glfwGetWindowSize(view->getWindow(), &w, &h);
    if (w == mode->width && h == mode->height) break;
    view->pollEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(w, mode->width);
  EXPECT_EQ(h, mode->height);
  EXPECT_EQ(glfwGetWindowMonitor(view->getWindow()), glfwGetPrimaryMonitor());
}

// Swaps real buffers for a few frames, then closes the window as a user would.
class WindowApp : public Application {
 public:
  bool onLaunched() override {
    Director* d = Director::getInstance();
    view = GLViewImpl::createWithRect("app window", Rect(0, 0, 160, 120));
    if (!view) return false;
    view->retain();
    d->setOpenGLView(view);
    d->getScheduler()->schedule(
        [this](float) {
          if (++frames == 3) glfwSetWindowShouldClose(view->getWindow(), GLFW_TRUE);
        },
        this, 0.0f, false, "closer");
    return true;
  }
  void onEnterBackground() override { ++backgrounds; }
  void onEnterForeground() override { ++foregrounds; }

  GLViewImpl* view = nullptr;
  int frames = 0;
  int backgrounds = 0;
  int foregrounds = 0;
};

TEST_F(GLViewTest, ClosingTheWindowEndsTheRunLoop) {
  useFixedClock();
  WindowApp app;
  EXPECT_EQ(app.run(), 0);
  ASSERT_NE(app.view, nullptr);
  EXPECT_EQ(app.frames, 3);
  EXPECT_TRUE(Director::getInstance()->isEnded());
  EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);
  EXPECT_EQ(app.view->getWindow(), nullptr) << "purge ended the view";
  EXPECT_EQ(app.view->getReferenceCount(), 1u) << "only our reference is left";
  app.view->release();
}

TEST(GLViewHeadlessTest, NoDisplayMeansNullViewNotACrash) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display && *display) || (wayland && *wayland)) GTEST_SKIP() << "a display is available";
  mirel2d_test::LogCapture capture;
  EXPECT_EQ(GLViewImpl::createWithRect("none", Rect(0, 0, 64, 64)), nullptr);
  EXPECT_EQ(GLViewImpl::createWithFullScreen("none"), nullptr);
  EXPECT_GE(capture.countContaining("GLViewImpl"), 2u);
  PoolManager::destroyInstance();
}

class FocusApp : public Application {
 public:
  bool onLaunched() override { return true; }
  void onEnterBackground() override { ++backgrounds; }
  void onEnterForeground() override { ++foregrounds; }
  int backgrounds = 0;
  int foregrounds = 0;
};

TEST_F(GLViewTest, FocusChangesReachTheApplication) {
  FocusApp app;
  GLViewImpl* first = GLViewImpl::createWithRect("first", Rect(0, 0, 100, 100));
  GLViewImpl* second = GLViewImpl::createWithRect("second", Rect(0, 0, 100, 100));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  auto waitFor = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      first->pollEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  };
  glfwFocusWindow(first->getWindow());
  if (!waitFor([&] { return glfwGetWindowAttrib(first->getWindow(), GLFW_FOCUSED) == GLFW_TRUE; }))
    GTEST_SKIP() << "this X server does not hand out focus";
  EXPECT_TRUE(waitFor([&] { return app.foregrounds >= 1; })) << "gaining focus reaches the application";
  const int fg = app.foregrounds;
  const int bg = app.backgrounds;
  glfwFocusWindow(second->getWindow());
  EXPECT_TRUE(waitFor([&] { return app.backgrounds > bg && app.foregrounds > fg; }))
      << "moving focus sends the first window to background and the second to foreground";
}

}  // namespace
