// GLEW before GLFW's GL header.
#include "window_test.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "2d/Layer.h"
#include "2d/Scene.h"
#include "TestSupport.h"
#include "base/Scheduler.h"
#include "event/EventCustom.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerCustom.h"
#include "event/EventListenerTouch.h"
#include "event/Touch.h"
#include "platform/Application.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;

namespace {

// A DISPLAY that is set but empty counts as no display, the same as an unset one.
bool haveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// The suite setup runs once before the first SetUp. Without a display it leaves keepAlive null and
// each test skips, so a null keepAlive in SetUp on a machine that has a display means the window
// could not be opened. That fatal assertion in SetUp also keeps the test body from running.
class GLViewTest : public EngineTest {
 protected:
  // An X server resets when its last client leaves, and connecting during that reset fails.
  // One window held for the whole suite keeps our connection open between tests.
  static void SetUpTestSuite() {
    if (!haveDisplay()) return;
    keepAlive = GLViewImpl::createWithRect("keep-alive", Rect(0, 0, 8, 8));
    // The extra reference keeps the view alive when a test clears the autorelease pool, as the
    // first test does in each round of its loop.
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

// The zoom factor scales the window but not the frame: a 320 x 240 rect at zoom 1.5 opens a 480 x
// 360 window, while getFrameSize() still reports 320 x 240. The size checks below therefore
// compare the window and the frame with different numbers.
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
    // The keep-alive window was created earlier, so this shows that creating a view makes its own
    // context the current one.
    EXPECT_EQ(glfwGetCurrentContext(), view->getWindow());

    // end() gives up the window but not the object. The view may still be asked for its state, and
    // swapBuffers() and a second end() must cope with having no window.
    view->end();
    EXPECT_EQ(view->getWindow(), nullptr);
    EXPECT_FALSE(view->isOpenGLReady());
    EXPECT_TRUE(view->windowShouldClose());
    view->swapBuffers();  // harmless after end()
    view->end();
    // Drops the pool's reference now, so that a view from one case does not linger into the next.
    PoolManager::getInstance()->getCurrentPool()->clear();
  }
}

// A zero width and a negative zoom are each refused with a null view and one log line, which makes
// two lines in all. The capture has to exist before the first call to see both.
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
    // A hundred tries of 10 ms bound the wait at about a second. When it runs out the loop simply
    // ends, and the last size read fails the checks below.
    glfwGetWindowSize(view->getWindow(), &w, &h);
    if (w == mode->width && h == mode->height) break;
    view->pollEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(w, mode->width);
  EXPECT_EQ(h, mode->height);
  // GLFW reports a null monitor for a windowed window, so this tells real full screen from a
  // window that merely has the monitor's size.
  EXPECT_EQ(glfwGetWindowMonitor(view->getWindow()), glfwGetPrimaryMonitor());
}

// The player resizes a resizable window (here through the window system, as
// a window manager would): the frame, the design scaling and the viewport
// follow, the design area fills the window again, and a click lands on the
// design point under it.
TEST_F(GLViewTest, AResizedWindowIsFilledByTheDesignArea) {
  GLViewImpl* view = GLViewImpl::createWithRect("resizable", Rect(0, 0, 160, 90), 1.0f, true);
  ASSERT_NE(view, nullptr);
  Director* director = Director::getInstance();
  director->setOpenGLView(view);
  // The design size equals the first window size, so the scale starts at 1. The later 320 x 180
  // window has the same 16:9 shape, which lets SHOW_ALL fill it without bars at the sides.
  view->setDesignResolutionSize(160, 90, ResolutionPolicy::SHOW_ALL);
  director->setProjection(Director::Projection::_2D);
  // Blue design area, a red square at its bottom left, a green one at its top right.
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 160, 90));
  scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 20, 20));
  LayerColor* green = LayerColor::create(Color4B(0, 255, 0, 255), 20, 20);
  green->setPosition(140, 70);
  scene->addChild(green);
  director->runWithScene(scene);
  director->mainLoop();

  glfwSetWindowSize(view->getWindow(), 320, 180);
  // Waits on the view's own frame size rather than on GLFW's window size, because the frame
  // follows only once polling has delivered the resize. The limit is about two seconds.
  for (int i = 0; i < 200 && view->getFrameSize() != Size(320, 180); ++i) {
    view->pollEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(view->getFrameSize(), Size(320, 180));
  // Both axes agree: 320 / 160 and 180 / 90 are 2.
  EXPECT_EQ(view->getScaleX(), 2.0f);
  EXPECT_EQ(view->getViewPortRect(), Rect(0, 0, 320, 180));
  EXPECT_EQ(director->getWinSize(), Size(160, 90)) << "the design area stays";

  director->drawScene();
  const std::vector<unsigned char> rgba = mirel2d_test::backBufferRegion(0, 0, 320, 180);
  mirel2d_test::keepShot(rgba, 320, 180, "resized_window");
  // The rows are tightly packed at four bytes a pixel, so (39, 39) starts at byte (39 * 320 + 39)
  // * 4 = 50076. Alpha is always given as 255, which leaves only the colour to be compared.
  auto at = [&](int x, int y) {  // window pixel, bottom-left origin
    const unsigned char* p = &rgba[(size_t(y) * 320 + size_t(x)) * 4];
    return mirel2d_test::Rgba{p[0], p[1], p[2], 255};
  };
  const mirel2d_test::Rgba red{255, 0, 0, 255}, green4{0, 255, 0, 255}, blue{0, 0, 255, 255};
  struct Pixel {
    int x, y;
    mirel2d_test::Rgba want;
  };
  // At scale 2 the red square covers pixels 0 to 39 on each axis, and the green one, placed at
  // design (140, 70), starts at pixel (280, 140). The samples sit just inside and just outside
  // those edges, and in the window's corners.
  const Pixel pixels[] = {{0, 0, red},    {39, 39, red},    {41, 41, blue},     {160, 90, blue},   {319, 0, blue},
                          {0, 179, blue}, {279, 139, blue}, {281, 141, green4}, {319, 179, green4}};
  for (const Pixel& p : pixels) EXPECT_EQ(at(p.x, p.y), p.want) << "window pixel " << p.x << "," << p.y;

  // The left button at window (40, 160), y down: design (20, 80) y down, (20, 10) y up.
  Vec2 touched(-1, -1);
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch* t, Event*) {
    touched = t->getLocation();
    return true;
  };
  director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  view->handleMouseDown(40, 160, 0);
  view->handleMouseUp(40, 160, 0);
  EXPECT_EQ(touched, Vec2(20, 10));
}

// A listener run inside a GLFW callback (the frame size following a resize)
// calls back into the view: GLFW is not entered again. The poll it asks for
// is the one under way (the next resize is not delivered inside it), and the
// window follows the zoom it sets once that poll is over.
TEST_F(GLViewTest, CallsFromInsideGlfwCallbacksWaitForTheFrameLoop) {
  GLViewImpl* view = GLViewImpl::createWithRect("re-entry", Rect(0, 0, 160, 90), 1.0f, true);
  ASSERT_NE(view, nullptr);
  Director* director = Director::getInstance();
  director->setOpenGLView(view);
  // depth counts the listener calls now in progress and deepest keeps its peak. A resize delivered
  // inside the listener's own poll would raise it to 2.
  int depth = 0, deepest = 0, calls = 0;
  int insideW = 0, insideH = 0;
  EventListenerCustom* listener =
      director->getEventDispatcher()->addCustomEventListener(GLView::EVENT_FRAME_SIZE_CHANGED, [&](EventCustom*) {
        ++depth;
        deepest = std::max(deepest, depth);
        // Only the first call goes back into the view. Later ones, including any caused by the
        // zoom, are just counted.
        if (++calls == 1) {
          view->pollEvents();
          view->setFrameZoomFactor(2.0f);
          glfwGetWindowSize(view->getWindow(), &insideW, &insideH);
        }
        --depth;
      });
  // Two resizes queued before the poll that delivers them.
  glfwSetWindowSize(view->getWindow(), 320, 180);
  glfwSetWindowSize(view->getWindow(), 200, 100);
  // Sleeps without polling, so that both resizes are waiting when the first poll starts and the
  // listener's inner poll has a second event it could wrongly deliver.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int w = 0, h = 0;
  // Uses the w and h read last by the loop below. Requiring two calls makes sure the listener ran
  // again after the one that set the zoom.
  auto fitted = [&] {
    const Size frame = view->getFrameSize();
    return calls >= 2 && float(w) == frame.width * 2 && float(h) == frame.height * 2;
  };
  for (int i = 0; i < 200 && !fitted(); ++i) {
    view->pollEvents();
    glfwGetWindowSize(view->getWindow(), &w, &h);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The listener holds references to this test's locals, so it must not stay registered after they
  // are gone.
  director->getEventDispatcher()->removeEventListener(listener);
  EXPECT_EQ(deepest, 1) << "no callback ran inside another";
  // 640 x 360 is the first resize, 320 x 180, at zoom 2: the size a window resized on the spot
  // would have.
  EXPECT_NE(std::make_pair(insideW, insideH), std::make_pair(640, 360)) << "the zoom's resize waited for the poll";
  EXPECT_EQ(view->getFrameZoomFactor(), 2.0f);
  EXPECT_TRUE(fitted()) << "the window follows the zoom: " << w << " x " << h;
}

// Swaps real buffers for a few frames, then closes the window as a user would.
class WindowApp : public Application {
 public:
  bool onLaunched() override {
    Director* d = Director::getInstance();
    view = GLViewImpl::createWithRect("app window", Rect(0, 0, 160, 120));
    if (!view) return false;
    // Our own reference outlives the director's, so the test can still examine the view after
    // run() has returned.
    view->retain();
    d->setOpenGLView(view);
    d->getScheduler()->schedule(
        [this](float) {
          // The close request is made on the third tick only. The test then expects frames to stay
          // at 3, meaning that no further tick follows the request.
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
  // A count of exactly 1 shows that the director and the pool have both let go. The release below
  // pairs with the retain in onLaunched().
  EXPECT_EQ(app.view->getReferenceCount(), 1u) << "only our reference is left";
  app.view->release();
}

// Uses no fixture, because GLViewTest skips in just the situation this test needs. WAYLAND_DISPLAY
// is looked at too, since GLFW can also open windows through Wayland.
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

// This application is never run: the test expects focus changes to reach it merely because it
// exists, so it is constructed before the windows and outlives the waiting.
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
  // Polling through the first view serves both windows, since GLFW processes events for all of
  // them at once. The condition is tested once more at the end, to catch a change brought by the
  // last poll.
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
  // Opening the windows may already have moved the focus, so the last check looks for growth over
  // these counts and not for fixed totals.
  const int fg = app.foregrounds;
  const int bg = app.backgrounds;
  glfwFocusWindow(second->getWindow());
  EXPECT_TRUE(waitFor([&] { return app.backgrounds > bg && app.foregrounds > fg; }))
      << "moving focus sends the first window to background and the second to foreground";
}

}  // namespace
