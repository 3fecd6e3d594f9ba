/*
 * Feeds touches, mouse and keys into a headless 960 x 640 view and checks what listeners and the
 * director make of them. The view is installed in the director before each test, so its design
 * resolution governs both the locations carried by events and the director's own conversions, and
 * the two must agree. Window points have y down and listener locations y up. A test therefore sets
 * the resolution first and feeds input afterwards, since the scale and border in force decide
 * where a point lands.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "event/EventDispatcher.h"
#include "event/EventKeyboard.h"
#include "event/EventListenerCustom.h"
#include "event/EventListenerKeyboard.h"
#include "event/EventListenerMouse.h"
#include "event/EventListenerTouch.h"
#include "event/EventMouse.h"
#include "event/Touch.h"
#include "headless_view.h"
#include "platform/GLView.h"
#include "platform/GLViewImpl.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace {

class ViewInputTest : public EngineTest {
 protected:
  void SetUp() override {
    view = new HeadlessView(960, 640);
    Director::getInstance()->setOpenGLView(view);
    dispatcher = Director::getInstance()->getEventDispatcher();
  }
  void TearDown() override {
    // Drops the reference that new gave the fixture in SetUp.
    view->release();
    EngineTest::TearDown();
  }

  // Where the touch of a tap at window point (x, y) lands.
  Vec2 tapAt(float x, float y) {
    // Added on the first tap only, so tests that never tap have no extra listener and repeated
    // taps do not stack up several.
    if (!tapListener) {
      tapListener = EventListenerTouchOneByOne::create();
      tapListener->onTouchBegan = [this](Touch* t, Event*) {
        // Stored when the touch begins. If no touch arrived, tapAt would return the point of the
        // tap before.
        tapped = t->getLocation();
        return true;
      };
      dispatcher->addEventListenerWithFixedPriority(tapListener, 1);
    }
    intptr_t id = 1;
    view->handleTouchesBegin(1, &id, &x, &y);
    // Ending the touch frees its id; a second begin with id 1 while it was still down would be
    // ignored.
    view->handleTouchesEnd(1, &id, &x, &y);
    return tapped;
  }

  HeadlessView* view = nullptr;
  EventDispatcher* dispatcher = nullptr;
  EventListenerTouchOneByOne* tapListener = nullptr;
  // Last location seen by tapListener, in design coordinates.
  Vec2 tapped;
};

// Compares with a small tolerance because scales such as 640 / 480 have no exact float value.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// No border takes the larger scale, 960 / 480 = 2: the area is 960 x 960, its y offset (640 - 960)
// / 2 = -160, and 640 / 2 = 320 units stay visible from 160 / 2 = 80 on. Show all takes the
// smaller, 640 / 480, and leaves (960 - 640) / 2 = 160 pixels at each side. The fixed policies
// keep one design side and stretch the other: 960 / (640 / 480) = 720 wide, or 640 / 2 = 320 high.
TEST_F(ViewInputTest, ResolutionPoliciesFitTheDesignAreaIntoTheFrame) {
  struct Case {
    const char* name;
    ResolutionPolicy policy;
    Size design;  // as the view reports it
    // Frame pixels per design unit.
    float scaleX, scaleY;
    // In frame pixels. It may reach outside the frame, as with no border.
    Rect viewPort;
    // The part of the design area that the frame shows, in design units, as is its origin.
    Size visible;
    Vec2 visibleOrigin;
    Vec2 windowCorner;  // design point of window point (0, 0)
  };
  // Frame 960x640; the design asked for is 480x480.
  const Case cases[] = {
      {"exact fit",
       ResolutionPolicy::EXACT_FIT,
       {480, 480},
       2,
       640.0f / 480,
       {0, 0, 960, 640},
       {480, 480},
       {0, 0},
       {0, 0}},
      {"no border", ResolutionPolicy::NO_BORDER, {480, 480}, 2, 2, {0, -160, 960, 960}, {480, 320}, {0, 80}, {0, 80}},
      {"show all",
       ResolutionPolicy::SHOW_ALL,
       {480, 480},
       640.0f / 480,
       640.0f / 480,
       {160, 0, 640, 640},
       {480, 480},
       {0, 0},
       {-120, 0}},
      {"fixed height",
       ResolutionPolicy::FIXED_HEIGHT,
       {720, 480},
       640.0f / 480,
       640.0f / 480,
       {0, 0, 960, 640},
       {720, 480},
       {0, 0},
       {0, 0}},
      {"fixed width", ResolutionPolicy::FIXED_WIDTH, {480, 320}, 2, 2, {0, 0, 960, 640}, {480, 320}, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Asks for 480 x 480 each time, so the side a fixed policy stretched in one case does not leak
    // into the next.
    view->setDesignResolutionSize(480, 480, c.policy);
    EXPECT_EQ(view->getResolutionPolicy(), c.policy);
    EXPECT_EQ(view->getDesignResolutionSize(), c.design);
    EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY);
    EXPECT_FLOAT_EQ(view->getViewPortRect().x, c.viewPort.x);
    EXPECT_FLOAT_EQ(view->getViewPortRect().y, c.viewPort.y);
    EXPECT_FLOAT_EQ(view->getViewPortRect().width, c.viewPort.width);
    EXPECT_FLOAT_EQ(view->getViewPortRect().height, c.viewPort.height);
    EXPECT_EQ(view->getVisibleSize(), c.visible);
    expectNear(view->getVisibleOrigin(), c.visibleOrigin, "visible origin");
    // windowToDesign takes off the viewport offset and divides by the scale but does not flip y:
    // for show all, (0 - 160) / (640 / 480) = -120 and y stays 0.
    expectNear(view->windowToDesign(0, 0), c.windowCorner, "window corner");
  }
}

// The director's sizes and conversions see the same design area as touches.
TEST_F(ViewInputTest, DirectorCoordinatesAgreeWithTouchLocations) {
  Director* director = Director::getInstance();
  // Two opposite corners and two inner points. With show all, x = 0 and x = 100 fall in the left
  // border of 160 pixels, and touches there are still delivered.
  const Vec2 windowPoints[] = {{100, 40}, {0, 0}, {960, 640}, {500, 333}};
  struct Case {
    const char* name;
    ResolutionPolicy policy;  // UNKNOWN: none set
    Size win;
    Size visible;
    Vec2 visibleOrigin;
  };
  // Frame 960x640; the design asked for is 480x480.
  const Case cases[] = {
      {"frame only", ResolutionPolicy::UNKNOWN, {960, 640}, {960, 640}, {0, 0}},
      {"show all", ResolutionPolicy::SHOW_ALL, {480, 480}, {480, 480}, {0, 0}},
      {"no border", ResolutionPolicy::NO_BORDER, {480, 480}, {480, 320}, {0, 80}},
      {"exact fit", ResolutionPolicy::EXACT_FIT, {480, 480}, {480, 480}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case without a policy has to come first: UNKNOWN is refused by the view, so once a
    // policy is set there is no way back to the bare frame.
    if (c.policy != ResolutionPolicy::UNKNOWN) view->setDesignResolutionSize(480, 480, c.policy);
    EXPECT_EQ(director->getWinSize(), c.win);
    EXPECT_EQ(director->getVisibleSize(), c.visible);
    expectNear(director->getVisibleOrigin(), c.visibleOrigin, "visible origin");
    for (const Vec2& p : windowPoints) {
      const Vec2 touched = tapAt(p.x, p.y);
      // For no border, window (100, 40) gives x = 100 / 2 = 50 and y = 480 - (40 + 160) / 2 = 380
      // by either route.
      expectNear(director->convertToGL(p), touched, "convertToGL is the touch location");
      expectNear(director->convertToUI(touched), p, "convertToUI goes back");
    }
  }
  // Show all with borders: the window's left edge lies left of the design area.
  view->setDesignResolutionSize(480, 480, ResolutionPolicy::SHOW_ALL);
  // Unlike windowToDesign this flips y, so the window's top edge is 480 and not 0.
  expectNear(director->convertToGL(Vec2(0, 0)), Vec2(-120, 480), "left border");
}

TEST_F(ViewInputTest, BadDesignResolutionsAreRefused) {
  // A good resolution goes in first, so that there is something for the refused calls to leave
  // untouched.
  view->setDesignResolutionSize(480, 320, ResolutionPolicy::SHOW_ALL);
  LogCapture capture;
  view->setDesignResolutionSize(0, 320, ResolutionPolicy::SHOW_ALL);
  view->setDesignResolutionSize(480, 320, ResolutionPolicy::UNKNOWN);
  // A value outside the enumerators, as a script passing a plain number could produce.
  view->setDesignResolutionSize(480, 320, static_cast<ResolutionPolicy>(42));
  EXPECT_EQ(capture.countContaining("refused"), 3u);
  EXPECT_EQ(view->getDesignResolutionSize(), Size(480, 320));
  EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::SHOW_ALL);
  // A zero factor is reported by the return value, not by the log count above.
  EXPECT_FALSE(view->setContentScaleFactor(0.0f));
  EXPECT_TRUE(view->setContentScaleFactor(2.0f));
}

// A new frame size (the player resized the window) refits the design area,
// the director's projection and where touches land, and is told to scripts.
TEST_F(ViewInputTest, AFrameSizeChangeRefitsTheDesignArea) {
  Director* director = Director::getInstance();
  int told = 0;
  // Counts the change events, which is how the test sees whether a call was taken as a change.
  dispatcher->addEventListenerWithFixedPriority(
      EventListenerCustom::create(GLView::EVENT_FRAME_SIZE_CHANGED, [&](EventCustom*) { ++told; }), 1);
  struct Case {
    const char* name;
    ResolutionPolicy policy;  // of a 480 x 320 design
    Size frame;
    Size win;
    Rect viewPort;
    Vec2 window, design;  // a window point and where it lands (y up)
  };
  // Twice the size has scale 1920 / 480 = 4, so (400, 200) lands at (400 / 4, 320 - 200 / 4) =
  // (100, 270). The wider frame keeps scale 640 / 320 = 2 and centres 960 pixels in 1280, leaving
  // 160 at the left. Fixed height widens the design from 480 to 1280 / 2 = 640.
  const Case cases[] = {
      {"show all, twice the size",
       ResolutionPolicy::SHOW_ALL,
       {1920, 1280},
       {480, 320},
       {0, 0, 1920, 1280},
       {400, 200},
       {100, 270}},
      {"show all, wider", ResolutionPolicy::SHOW_ALL, {1280, 640}, {480, 320}, {160, 0, 960, 640}, {160, 0}, {0, 320}},
      {"fixed height", ResolutionPolicy::FIXED_HEIGHT, {1280, 640}, {640, 320}, {0, 0, 1280, 640}, {0, 640}, {0, 0}},
  };
  // Compares whole matrices exactly, so the projection must be built from the same width, height
  // and depth range as here.
  auto projectionShows = [director](const Size& design) {
    return director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) ==
           Mat4::createOrthographic(0, design.width, 0, design.height, -1024, 1024);
  };
  // The comparison is with an orthographic matrix, so the director has to be in its 2D projection.
  director->setProjection(Director::Projection::_2D);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the starting frame, so that the resize below is a real change in each case. From the
    // second case on this reset is itself announced, hence told is cleared after it.
    view->setFrameSize(960, 640);
    view->setDesignResolutionSize(480, 320, c.policy);
    EXPECT_TRUE(projectionShows(director->getWinSize())) << "the projection shows the design area set";
    told = 0;
    view->setFrameSize(c.frame.width, c.frame.height);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(view->getFrameSize(), c.frame);
    EXPECT_EQ(director->getWinSize(), c.win);
    EXPECT_EQ(view->getViewPortRect(), c.viewPort);
    EXPECT_TRUE(projectionShows(c.win)) << "and follows it";
    expectNear(tapAt(c.window.x, c.window.y), c.design, "touch");
    expectNear(director->convertToGL(c.window), c.design, "convertToGL");
    // Listeners would otherwise redo their layout for nothing.
    view->setFrameSize(c.frame.width, c.frame.height);
    EXPECT_EQ(told, 1) << "the same size again is no change";
  }

  // Sizes no window has are refused; nothing changes.
  told = 0;
  LogCapture capture;
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Size before = view->getFrameSize();
  // One bad value of each kind: zero, negative, NaN, infinite and far too large. The NaN needs a
  // check of its own, as comparisons such as width <= 0 are false for it.
  for (Size bad : {Size(0, 100), Size(100, -5), Size(nan, 100), Size(100, inf), Size(1e6f, 100)})
    view->setFrameSize(bad.width, bad.height);
  EXPECT_EQ(capture.countContaining("GLView::setFrameSize"), 5u);
  EXPECT_EQ(view->getFrameSize(), before);
  EXPECT_EQ(told, 0);

  // A view that is not the director's tells nobody.
  HeadlessView other(100, 100);
  // The new size is taken by the view itself; only the announcement is left out.
  other.setFrameSize(200, 200);
  EXPECT_EQ(other.getFrameSize(), Size(200, 200));
  EXPECT_EQ(told, 0);
}

TEST_F(ViewInputTest, TouchesArriveInDesignCoordinates) {
  view->setDesignResolutionSize(480, 320, ResolutionPolicy::SHOW_ALL);  // scale 2, no border
  std::vector<std::string> seen;
  // Holds a different quantity per phase: the location for began, the delta for moved and the
  // start location for ended.
  std::vector<Vec2> locations;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch* t, Event*) {
    seen.push_back("began" + std::to_string(t->getID()));
    locations.push_back(t->getLocation());
    return true;
  };
  l->onTouchMoved = [&](Touch* t, Event*) {
    seen.push_back("moved" + std::to_string(t->getID()));
    locations.push_back(t->getDelta());
  };
  l->onTouchEnded = [&](Touch* t, Event*) {
    seen.push_back("ended" + std::to_string(t->getID()));
    locations.push_back(t->getStartLocation());
  };
  dispatcher->addEventListenerWithFixedPriority(l, 1);

  // Ids as the platform hands them out. The view maps them to small touch ids from 0, so 77 is
  // seen as 0 and 78 as 1.
  intptr_t ids[] = {77, 78};
  float xs[] = {100, 500};
  float ys[] = {40, 600};
  view->handleTouchesBegin(2, ids, xs, ys);
  EXPECT_EQ(view->getAllTouches().size(), 2u);
  view->handleTouchesBegin(1, ids, xs, ys);  // already down: nothing new
  // From (100, 40) to (120, 60): 20 pixels right and down at scale 2 is a delta of (10, -10),
  // since y points up in the design.
  float xs2[] = {120};
  float ys2[] = {60};
  view->handleTouchesMove(1, ids, xs2, ys2);
  float xsEnd[] = {120, 500};
  float ysEnd[] = {60, 600};
  // Both touches end in one call, and the listener hears of them one by one in array order.
  view->handleTouchesEnd(2, ids, xsEnd, ysEnd);
  intptr_t unknown[] = {5};
  view->handleTouchesCancel(1, unknown, xs, ys);  // never began: ignored
  EXPECT_TRUE(view->getAllTouches().empty());

  EXPECT_EQ(seen, (std::vector<std::string>{"began0", "began1", "moved0", "ended0", "ended1"}));
  // An ASSERT, because the lines below index into the vector and must not run when it is shorter.
  ASSERT_EQ(locations.size(), 5u);
  // x = 100 / 2 = 50 and y = 320 - 40 / 2 = 300.
  expectNear(locations[0], Vec2(50, 300), "window (100, 40) in design, y up");
  expectNear(locations[1], Vec2(250, 20), "second touch");
  expectNear(locations[2], Vec2(10, -10), "delta of the move");
  // Read when the touch ended, after the move to (120, 60), yet it is still the point where it
  // began.
  expectNear(locations[3], Vec2(50, 300), "start stays");
}

// One list collects both listeners, so the order is checked too: for the left button the touch is
// heard before the mouse event of the same input.
TEST_F(ViewInputTest, MouseActsAsTouchZeroAndAsMouseEvents) {
  view->setDesignResolutionSize(480, 320, ResolutionPolicy::SHOW_ALL);
  std::vector<std::string> seen;
  auto* touches = EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [&](Touch* t, Event*) {
    seen.push_back("touch began at " + std::to_string(int(t->getLocation().x)) + "," +
                   std::to_string(int(t->getLocation().y)));
    return true;
  };
  touches->onTouchMoved = [&](Touch*, Event*) { seen.push_back("touch moved"); };
  touches->onTouchEnded = [&](Touch*, Event*) { seen.push_back("touch ended"); };
  dispatcher->addEventListenerWithFixedPriority(touches, 1);
  auto* mouse = EventListenerMouse::create();
  auto record = [&](const char* what) {
    // what is a parameter of record and is gone when the handler runs, so the handler copies the
    // pointer; seen outlives the calls and is held by reference.
    return [&seen, what](EventMouse* e) {
      seen.push_back(std::string(what) + " " + std::to_string(e->getMouseButton()) + " at " +
                     std::to_string(int(e->getCursorX())) + "," + std::to_string(int(e->getCursorY())));
    };
  };
  mouse->onMouseDown = record("down");
  mouse->onMouseUp = record("up");
  mouse->onMouseMove = record("move");
  mouse->onMouseScroll = [&](EventMouse* e) { seen.push_back("scroll " + std::to_string(int(e->getScrollY()))); };
  dispatcher->addEventListenerWithFixedPriority(mouse, 2);

  // No button is down, so there is no touch to move and the event reports button -1. At scale 2,
  // (20, 20) becomes (10, 320 - 10) = (10, 310).
  view->handleMouseMove(20, 20);
  view->handleMouseDown(100, 40, EventMouse::BUTTON_LEFT);
  // With the left button held, the same call moves the touch as well and reports button 0.
  view->handleMouseMove(110, 40);
  view->handleMouseUp(110, 40, EventMouse::BUTTON_LEFT);
  view->handleMouseDown(10, 10, EventMouse::BUTTON_RIGHT);  // not a touch
  // The amount is passed on as it is; only positions are divided by the scale.
  view->handleMouseScroll(10, 10, 0, -3);
  EXPECT_EQ(seen, (std::vector<std::string>{"move -1 at 10,310", "touch began at 50,300", "down 0 at 50,300",
                                            "touch moved", "move 0 at 55,300", "touch ended", "up 0 at 55,300",
                                            "down 1 at 5,315", "scroll -3"}));
}

TEST_F(ViewInputTest, GlfwKeysMapToEngineKeyCodes) {
  using K = EventKeyboard::KeyCode;
  struct Case {
    int glfw;
    K expected;
  };
  // Letters and digits are given by their character, other keys by their GLFW number. The last two
  // numbers belong to no key and must give KEY_NONE rather than an arbitrary code.
  const Case cases[] = {
      {'A', K::KEY_A},     {'Z', K::KEY_Z},          {'0', K::KEY_0},        {'9', K::KEY_9},
      {290, K::KEY_F1},    {301, K::KEY_F12},        {32, K::KEY_SPACE},     {256, K::KEY_ESCAPE},
      {257, K::KEY_ENTER}, {263, K::KEY_LEFT_ARROW}, {265, K::KEY_UP_ARROW}, {340, K::KEY_LEFT_SHIFT},
      {320, K::KEY_KP_0},  {335, K::KEY_KP_ENTER},   {-1, K::KEY_NONE},      {9999, K::KEY_NONE},
  };
  // A static function, so the mapping is tested without opening a window.
  for (const auto& c : cases) EXPECT_EQ(GLViewImpl::keyCodeFromGlfw(c.glfw), c.expected) << c.glfw;

  std::vector<int> pressed;
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyPressed = [&](K code, Event*) { pressed.push_back(static_cast<int>(code)); };
  dispatcher->addEventListenerWithFixedPriority(keys, 1);
  view->handleKey(K::KEY_Q, true);
  // The release must not reach onKeyPressed, which is why one entry is expected for the two calls.
  view->handleKey(K::KEY_Q, false);
  EXPECT_EQ(pressed, std::vector<int>{static_cast<int>(K::KEY_Q)});
}

}  // namespace
