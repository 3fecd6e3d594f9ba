// Scroll views, lists and page views with the scheduler stepped by hand:
// where jumps put the content, how timed scrolls, drags, bounces and flings
// move it, and which events they fire.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "TestSupport.h"
#include "base/Scheduler.h"
#include "event/EventDispatcher.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "ui/UIAll.h"
#include "ui_root_support.h"

using namespace mirel2d;
using ui::ListView;
using ui::PageView;
using ui::ScrollView;
using ui::ScrollViewBar;
using ui::Widget;
using Dir = ScrollView::Direction;
using SE = ScrollView::EventType;

namespace {

// Time passes only through step(), which makes each scroll, bounce and glide repeatable. Views
// made by view() count their events into one shared map, so a test that loops over several views
// clears it in between if it checks counts.
class ScrollTest : public mirel2d_test::RootedUiTest {
 protected:
  // The touches are released after the base class has torn down, so their pointers stay valid for
  // as long as any widget there might still refer to them.
  void TearDown() override {
    RootedUiTest::TearDown();
    for (Touch* t : touches) t->release();
  }

  // The default inner size of zero leaves the container alone, which lists and page views need
  // because they derive it from their items. The listener takes ScrollView's event type, so for
  // those classes too it counts scroll events and not selections or page turns.
  template <class V = ScrollView>
  V* view(Dir direction, const Size& size, const Size& inner = Size()) {
    V* v = V::create();
    v->setDirection(direction);
    v->setContentSize(size);
    if (inner.width > 0) v->setInnerContainerSize(inner);
    root->addChild(v);
    v->addEventListener([this](Ref*, SE type) { ++events[type]; });
    return v;
  }

  // Advances the scheduler in separate ticks, so that step(0.1f, 5) is half a second seen as five
  // updates rather than one large one.
  void step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) Director::getInstance()->getScheduler()->update(dt);
  }

  // Only BEGAN creates a touch; a move or an end reuses the current one, so they must follow a
  // BEGAN. Every touch is kept in the list until TearDown rather than released when it ends.
  void touch(EventTouch::EventCode code, const Vec2& world) {
    if (code == EventTouch::EventCode::BEGAN) {
      current = new Touch();
      touches.push_back(current);
    }
    const Vec2 v = Touch::viewToGL(world);
    current->setTouchInfo(0, v.x, v.y);
    EventTouch event;
    event.setEventCode(code);
    event.setTouches({current});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
  }

  // A drag from `from` by `by` in `moves` equal moves, `dt` seconds apart; released unless told.
  void drag(const Vec2& from, const Vec2& by, int moves, float dt, bool release = true) {
    touch(EventTouch::EventCode::BEGAN, from);
    // Time advances before each move, so the finger's speed is the length of the drag over moves
    // times dt: 60 units in 4 moves of 1/60 s make 900 units a second. Each point is computed from
    // the start, so the last one lands on the target without summed rounding errors.
    for (int i = 1; i <= moves; ++i) {
      step(dt);
      touch(EventTouch::EventCode::MOVED, from + by * (static_cast<float>(i) / moves));
    }
    // No time passes between the last move and the release, so the view sees the speed of the drag
    // itself and no pause at its end.
    if (release) touch(EventTouch::EventCode::ENDED, from + by);
  }

  int count(SE type) const {
    // Looks the type up instead of using [], which would add an entry. The number of entries thus
    // stays the number of distinct event types fired, which one test relies on.
    auto it = events.find(type);
    return it == events.end() ? 0 : it->second;
  }

  // The touch that moves and ends refer to. It is null before the first BEGAN and is owned through
  // the list below.
  Touch* current = nullptr;
  std::vector<Touch*> touches;
  std::map<SE, int> events;
};

void expect_near(const Vec2& actual, const Vec2& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// View 200 x 100; the content is as large as the direction allows: the bounds
// run from (-200, -200) to (0, 0) on the axes that scroll.
TEST_F(ScrollTest, JumpsPutTheContentWhereTheSizesSay) {
  struct Case {
    const char* name;
    Dir direction;
    // A stored call, so that each row can use a different jump method with its own arguments.
    std::function<void(ScrollView*)> jump;
    Vec2 expected;
  };
  // Every scrolling axis starts halfway, so a jump that wrongly touched the other axis would show:
  // jumping to the top must leave x at -100.
  const Vec2 mid(-100, -100);
  const std::vector<Case> cases = {
      {"both: top", Dir::BOTH, [](ScrollView* v) { v->jumpToTop(); }, {-100, -200}},
      {"both: bottom", Dir::BOTH, [](ScrollView* v) { v->jumpToBottom(); }, {-100, 0}},
      {"both: left", Dir::BOTH, [](ScrollView* v) { v->jumpToLeft(); }, {0, -100}},
      {"both: right", Dir::BOTH, [](ScrollView* v) { v->jumpToRight(); }, {-200, -100}},
      {"both: top left", Dir::BOTH, [](ScrollView* v) { v->jumpToTopLeft(); }, {0, -200}},
      {"both: top right", Dir::BOTH, [](ScrollView* v) { v->jumpToTopRight(); }, {-200, -200}},
      {"both: bottom left", Dir::BOTH, [](ScrollView* v) { v->jumpToBottomLeft(); }, {0, 0}},
      {"both: bottom right", Dir::BOTH, [](ScrollView* v) { v->jumpToBottomRight(); }, {-200, 0}},
      {"both: vertical 0% is the top", Dir::BOTH, [](ScrollView* v) { v->jumpToPercentVertical(0); }, {-100, -200}},
      {"both: vertical 25%", Dir::BOTH, [](ScrollView* v) { v->jumpToPercentVertical(25); }, {-100, -150}},
      {"both: horizontal 0% is the left", Dir::BOTH, [](ScrollView* v) { v->jumpToPercentHorizontal(0); }, {0, -100}},
      {"both: horizontal 75%", Dir::BOTH, [](ScrollView* v) { v->jumpToPercentHorizontal(75); }, {-150, -100}},
      {"both: both 25%, 75%",
       Dir::BOTH,
       [](ScrollView* v) { v->jumpToPercentBothDirection(Vec2(25, 75)); },
       {-50, -50}},
      {"both: percent past 100 is 100", Dir::BOTH, [](ScrollView* v) { v->jumpToPercentVertical(250); }, {-100, 0}},
      {"vertical: top", Dir::VERTICAL, [](ScrollView* v) { v->jumpToTop(); }, {0, -200}},
      {"vertical: bottom", Dir::VERTICAL, [](ScrollView* v) { v->jumpToBottom(); }, {0, 0}},
      {"vertical: 50%", Dir::VERTICAL, [](ScrollView* v) { v->jumpToPercentVertical(50); }, {0, -100}},
      {"vertical: both-direction percent is for two-way views",
       Dir::VERTICAL,
       [](ScrollView* v) { v->jumpToPercentBothDirection(Vec2(100, 100)); },
       {0, -100}},
      {"horizontal: left", Dir::HORIZONTAL, [](ScrollView* v) { v->jumpToLeft(); }, {0, 0}},
      {"horizontal: right", Dir::HORIZONTAL, [](ScrollView* v) { v->jumpToRight(); }, {-200, 0}},
      {"horizontal: 50%", Dir::HORIZONTAL, [](ScrollView* v) { v->jumpToPercentHorizontal(50); }, {-100, 0}},
  };
  for (const Case& c : cases) {
    // An axis that does not scroll gets the size of the view. On the others the lowest position is
    // view minus content, 200 - 400 or 100 - 300, both -200. Vertical percentages count down from
    // the top, so 25% is -200 + 50 = -150, while horizontal ones count from the left, so 75% is
    // -150.
    const Size inner(c.direction == Dir::VERTICAL ? 200 : 400, c.direction == Dir::HORIZONTAL ? 100 : 300);
    ScrollView* v = view(c.direction, Size(200, 100), inner);
    v->setInnerContainerPosition(
        Vec2(c.direction == Dir::VERTICAL ? 0 : mid.x, c.direction == Dir::HORIZONTAL ? 0 : mid.y));
    c.jump(v);
    expect_near(v->getInnerContainerPosition(), c.expected, c.name);
    root->removeChild(v);
  }
}

TEST_F(ScrollTest, TheContainerIsNeverSmallerThanTheViewAndStartsAtTheTopLeft) {
  // The requested width of 50 is less than the view's 200 and is raised to it. The height of 400
  // stands, and showing its top puts the container at 100 - 400 = -300.
  ScrollView* v = view(Dir::BOTH, Size(200, 100), Size(50, 400));
  EXPECT_EQ(v->getInnerContainerSize().width, 200);
  EXPECT_EQ(v->getInnerContainerSize().height, 400);
  expect_near(v->getInnerContainerPosition(), Vec2(0, -300), "top left");
  // Without bounce a position out of bounds is brought back.
  v->setInnerContainerPosition(Vec2(50, 50));
  expect_near(v->getInnerContainerPosition(), Vec2(0, 0), "clamped");
}

TEST_F(ScrollTest, ATimedScrollReachesItsTargetOnTimeWithOneEndedEvent) {
  for (bool attenuated : {false, true}) {
    events.clear();
    ScrollView* v = view(Dir::VERTICAL, Size(200, 100), Size(200, 300));
    v->scrollToBottom(1.0f, attenuated);
    // The start is recorded too, so ten steps give eleven values and ys[10] - ys[9] is the last
    // step. The content goes from 100 - 300 = -200 to 0, which is 20 a step when the speed is
    // even.
    std::vector<float> ys{v->getInnerContainerPosition().y};
    for (int i = 0; i < 10; ++i) {
      step(0.1f);
      ys.push_back(v->getInnerContainerPosition().y);
    }
    EXPECT_FLOAT_EQ(ys.back(), 0.0f) << attenuated;
    for (size_t i = 1; i < ys.size(); ++i) EXPECT_GE(ys[i], ys[i - 1]) << "monotonic, step " << i;
    const float first = ys[1] - ys[0], last = ys[10] - ys[9];
    // An attenuated scroll covers most of its way early. Asking for a first step over ten times
    // the last tells it clearly from the even one, whose steps may differ by rounding only.
    if (attenuated) {
      EXPECT_GT(first, 10 * last) << "slower at the end";
    } else {
      EXPECT_NEAR(first, last, 0.5f) << "even steps";
    }
    EXPECT_EQ(count(SE::AUTOSCROLL_ENDED), 1);
    EXPECT_EQ(count(SE::SCROLL_TO_BOTTOM), 1);
    // Half a second more after the target is reached shows that the finished scroll does not fire
    // its end event again.
    step(0.1f, 5);
    EXPECT_EQ(count(SE::AUTOSCROLL_ENDED), 1) << "nothing after the end";
    EXPECT_FALSE(v->isAutoScrolling());
    root->removeChild(v);
  }
}

TEST_F(ScrollTest, StoppingOrReplacingAScrollEndsItOnce) {
  ScrollView* v = view(Dir::VERTICAL, Size(200, 100), Size(200, 300));
  v->scrollToBottom(1.0f, false);
  step(0.25f);
  const float y = v->getInnerContainerPosition().y;
  // The first stop ends the scroll after a quarter of its way. The second finds nothing running
  // and must not fire another end event, and the full second stepped afterwards must not move the
  // content.
  v->stopAutoScroll();
  v->stopAutoScroll();
  step(0.25f, 4);
  EXPECT_EQ(v->getInnerContainerPosition().y, y);
  EXPECT_EQ(count(SE::AUTOSCROLL_ENDED), 1);
  v->scrollToTop(1.0f, false);
  // Replaces the upward scroll before it has made a step. The replaced one ends at once and the
  // new one after its half second, which brings the single event so far to three.
  v->scrollToBottom(0.5f, false);
  step(0.25f, 4);
  EXPECT_EQ(count(SE::AUTOSCROLL_ENDED), 3);
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, 0.0f);
}

TEST_F(ScrollTest, AViewRemovedWhileScrollingFiresNothingMore) {
  ScrollView* v = view(Dir::VERTICAL, Size(200, 100), Size(200, 300));
  // The view is read after it has left the tree, so the test holds its own reference until the
  // release at the end.
  v->retain();
  v->scrollToBottom(1.0f, false);
  step(0.3f);
  root->removeChild(v);
  // This is the number of distinct event types seen, not of events. Together with the separate
  // count of moves it shows that nothing new of either kind arrives after the removal, not even an
  // end event for the scroll that was cut off.
  const int fired = static_cast<int>(events.size());
  const int moved = count(SE::CONTAINER_MOVED);
  step(0.3f, 5);
  EXPECT_EQ(count(SE::CONTAINER_MOVED), moved);
  EXPECT_EQ(count(SE::AUTOSCROLL_ENDED), 0);
  EXPECT_EQ(static_cast<int>(events.size()), fired);
  EXPECT_FALSE(v->isAutoScrolling());
  v->release();
}

// Past an edge a drag meets resistance; released, the content returns within the bounce time.
TEST_F(ScrollTest, ADragPastAnEdgeBouncesBackWithOneBounceEvent) {
  // Each view starts at the edge it is dragged past, the top or the left, so the whole 60 units of
  // the drag go into the overshoot.
  struct Case {
    const char* name;
    Dir direction;
    Vec2 by;  // finger movement
    SE bounce;
    Vec2 rest;
  };
  const std::vector<Case> cases = {
      {"top", Dir::VERTICAL, {0, -60}, SE::BOUNCE_TOP, {0, -200}},
      {"left", Dir::HORIZONTAL, {60, 0}, SE::BOUNCE_LEFT, {0, 0}},
  };
  for (const Case& c : cases) {
    events.clear();
    const bool vertical = c.direction == Dir::VERTICAL;
    ScrollView* v = view(c.direction, Size(200, 100), vertical ? Size(200, 300) : Size(400, 100));
    v->setBounceEnabled(true);
    // The finger stays down, because the overshoot can only be measured before the release starts
    // the return.
    drag(Vec2(100, 50), c.by, 6, 0.05f, false);
    const Vec2 overshoot = v->getHowMuchOutOfBoundary();
    const float out = vertical ? overshoot.y : overshoot.x;
    EXPECT_GT(std::fabs(out), 5.0f) << c.name;
    // Half of the 60 units is the upper limit, so content that followed the finger one to one
    // would fail, while the lower limit of 5 rules out content that did not move at all.
    EXPECT_LT(std::fabs(out), 60.0f * 0.5f) << c.name << ": resisted";
    touch(EventTouch::EventCode::ENDED, Vec2(100, 50) + c.by);
    // Steps 1.1 seconds in all, after which the content has to rest exactly on the edge. One
    // bounce event and one begin and end of scrolling cover the drag and the return together.
    step(0.1f, 11);
    expect_near(v->getInnerContainerPosition(), c.rest, c.name);
    EXPECT_EQ(count(c.bounce), 1) << c.name;
    EXPECT_EQ(count(SE::SCROLLING_BEGAN), 1) << c.name;
    EXPECT_EQ(count(SE::SCROLLING_ENDED), 1) << c.name;
    root->removeChild(v);
  }
}

TEST_F(ScrollTest, AFlingGlidesBeyondItsDragAndStops) {
  // The content is 3000 high, so it can travel 2900 units from the top and the glide is not cut
  // short by the far edge.
  ScrollView* v = view(Dir::VERTICAL, Size(200, 100), Size(200, 3000));
  const float start = v->getInnerContainerPosition().y;
  // Four moves of 15 units at 1/60 s each make a fast release at 900 units a second. While the
  // finger is down the content follows it exactly, hence the 60 checked before the glide is looked
  // at.
  drag(Vec2(100, 20), Vec2(0, 60), 4, 1.0f / 60);
  const float released = v->getInnerContainerPosition().y;
  EXPECT_NEAR(released - start, 60, 0.01f);
  EXPECT_TRUE(v->isAutoScrolling());
  // Six seconds of frames give the glide ample time to die out. Only then is the end of scrolling
  // expected, once for the drag and its glide together.
  step(1.0f / 60, 6 * 60);
  EXPECT_FALSE(v->isAutoScrolling());
  EXPECT_GT(v->getInnerContainerPosition().y - released, 60.0f) << "glides past the drag";
  EXPECT_EQ(count(SE::SCROLLING_ENDED), 1);
  EXPECT_EQ(count(SE::AUTOSCROLL_ENDED), 1);
}

TEST_F(ScrollTest, WithoutBounceTheContentNeverLeavesTheBoundary) {
  struct Case {
    Dir direction;
    Vec2 by;
  };
  const std::vector<Case> cases = {{Dir::VERTICAL, {0, -150}},   {Dir::VERTICAL, {0, 400}}, {Dir::HORIZONTAL, {150, 0}},
                                   {Dir::HORIZONTAL, {-400, 0}}, {Dir::BOTH, {300, -300}},  {Dir::BOTH, {-300, 300}}};
  for (const Case& c : cases) {
    ScrollView* v = view(c.direction, Size(200, 100), Size(400, 300));
    bool inside = true;
    // The boundary is checked on every event, so a brief excursion during the drag or the glide is
    // caught even if the content is back inside by the end.
    v->addEventListener([&](Ref*, SE) { inside = inside && v->getHowMuchOutOfBoundary() == Vec2::ZERO; });
    // The drags go outwards from the starting edge or are longer than the 200 units of travel, and
    // at 1/60 s a move they are fast enough that a glide may follow.
    drag(Vec2(100, 50), c.by, 5, 1.0f / 60);
    step(1.0f / 60, 6 * 60);
    EXPECT_TRUE(inside) << static_cast<int>(c.direction) << " " << c.by.x << "," << c.by.y;
    EXPECT_EQ(v->getHowMuchOutOfBoundary(), Vec2::ZERO);
    root->removeChild(v);
  }
}

TEST_F(ScrollTest, ATapReachesAButtonInsideAndADragTakesItsTouch) {
  ScrollView* v = view(Dir::VERTICAL, Size(200, 100), Size(200, 300));
  auto* button = ui::Button::create();
  button->ignoreContentAdaptWithSize(false);
  button->setContentSize(Size(100, 40));
  // The content is 200 above the view's height, so its top is shown with the container at -200:
  // 280 - 200 = 80.
  button->setPosition(Vec2(100, 280));  // shown at (100, 80) in the view
  button->setTouchEnabled(true);
  v->addChild(button);
  std::vector<int> seen;
  int clicks = 0;
  button->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { seen.push_back(static_cast<int>(t)); });
  button->addClickEventListener([&](Ref*) { ++clicks; });
  touch(EventTouch::EventCode::BEGAN, Vec2(100, 80));
  touch(EventTouch::EventCode::ENDED, Vec2(100, 80));
  EXPECT_EQ(clicks, 1);
  const float before = v->getInnerContainerPosition().y;
  // Forgets the events of the tap, so that the last entry after the drag belongs to the drag
  // alone.
  seen.clear();
  drag(Vec2(100, 80), Vec2(0, 40), 4, 0.05f);
  EXPECT_EQ(clicks, 1) << "a drag is no click";
  ASSERT_FALSE(seen.empty());
  // The view takes the touch over once it is a drag, and the button learns of it by a cancel. A
  // button that got a normal end instead would count a second click.
  EXPECT_EQ(seen.back(), static_cast<int>(Widget::TouchEventType::CANCELED));
  // Only more than 20 of the 40 units is asked for, which leaves room for movement used up before
  // the view takes the touch.
  EXPECT_GT(v->getInnerContainerPosition().y, before + 20);
}

TEST_F(ScrollTest, TheBarFollowsTheContentAndHides) {
  ScrollView* v = view(Dir::VERTICAL, Size(200, 100), Size(200, 300));
  ScrollViewBar* bar = v->getVerticalScrollBar();
  ASSERT_NE(bar, nullptr);
  // Track 100 - 2 * 20 corner margin; a third of the content in view.
  EXPECT_NEAR(bar->getLength(), 20, 0.01f);
  EXPECT_NEAR(bar->getPosition().y, 20 + 40, 0.01f) << "at the top";
  v->jumpToBottom();
  EXPECT_NEAR(bar->getPosition().y, 20, 0.01f);
  EXPECT_EQ(bar->getShownOpacity(), v->getScrollBarOpacity());
  step(0.1f, 5);
  EXPECT_EQ(bar->getShownOpacity(), 0) << "hidden after its time and the fade";
  v->setBounceEnabled(true);
  // Bounce has to be on first, as without it the position of 10 would be clamped to 0 and there
  // would be no overshoot to shorten the bar.
  v->setInnerContainerPosition(Vec2(0, 10));
  EXPECT_LT(bar->getLength(), 20) << "shorter while overshooting";
  // The cast keeps the low eight bits of 300, which is 300 - 256 = 44.
  v->setScrollBarOpacity(static_cast<uint8_t>(300));
  EXPECT_EQ(v->getScrollBarOpacity(), 44);
  v->setScrollBarEnabled(false);
  EXPECT_EQ(v->getVerticalScrollBar(), nullptr);
}

// --- lists ---

Widget* item(float w, float h) {
  Widget* made = Widget::create();
  // Lets the widget keep the size given next instead of one derived from its content, so the
  // positions expected of the lists can be worked out from it.
  made->ignoreContentAdaptWithSize(false);
  made->setContentSize(Size(w, h));
  return made;
}

TEST_F(ScrollTest, AListPlacesItsItemsWithMarginAndGravity) {
  // Three items of 30 and two margins of 10 make a vertical list 110 high. The first centre is at
  // 110 - 15 = 95 and each next one 40 lower. Across the list, right gravity gives 100 - 20 = 80.
  // Horizontally the items take 3 * 40 + 2 * 10 = 140, with centres 50 apart.
  struct Case {
    const char* name;
    Dir direction;
    ListView::Gravity gravity;
    std::vector<Vec2> positions;
    Size inner;
  };
  // Items 40 x 30 anchored at their centre, margin 10, view 100 x 50.
  const std::vector<Case> cases = {
      {"vertical, left", Dir::VERTICAL, ListView::Gravity::LEFT, {{20, 95}, {20, 55}, {20, 15}}, {100, 110}},
      {"vertical, centre",
       Dir::VERTICAL,
       ListView::Gravity::CENTER_HORIZONTAL,
       {{50, 95}, {50, 55}, {50, 15}},
       {100, 110}},
      {"vertical, right", Dir::VERTICAL, ListView::Gravity::RIGHT, {{80, 95}, {80, 55}, {80, 15}}, {100, 110}},
      {"horizontal, top", Dir::HORIZONTAL, ListView::Gravity::TOP, {{20, 35}, {70, 35}, {120, 35}}, {140, 50}},
      {"horizontal, centre",
       Dir::HORIZONTAL,
       ListView::Gravity::CENTER_VERTICAL,
       {{20, 25}, {70, 25}, {120, 25}},
       {140, 50}},
      {"horizontal, bottom", Dir::HORIZONTAL, ListView::Gravity::BOTTOM, {{20, 15}, {70, 15}, {120, 15}}, {140, 50}},
  };
  for (const Case& c : cases) {
    ListView* list = view<ListView>(c.direction, Size(100, 50));
    list->setGravity(c.gravity);
    list->setItemsMargin(10);
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(item(40, 30));
    // Laid out by hand, as the test neither steps the scheduler nor draws before it reads the
    // positions.
    list->doLayout();
    EXPECT_EQ(list->getInnerContainerSize().width, c.inner.width) << c.name;
    EXPECT_EQ(list->getInnerContainerSize().height, c.inner.height) << c.name;
    for (size_t i = 0; i < 3; ++i) expect_near(list->getItem(i)->getPosition(), c.positions[i], c.name);
    root->removeChild(list);
  }
}

TEST_F(ScrollTest, AListPlacesItemsByTheirLinearParameters) {
  using LG = ui::LinearLayoutParameter::LinearGravity;
  enum Kind { NONE, LINEAR, RELATIVE };
  // What one item carries. LG::NONE leaves the cross position to the list's own gravity, as does a
  // gravity that points along the list.
  struct Param {
    Kind kind;
    ui::Margin margin;  // left, top, right, bottom
    LG gravity;
  };
  // In the first row the height is 4 + 30 + 6 + 10 + 30 + 10 + 30 = 120, so the first centre is at
  // 120 - 4 - 15 = 101 and x is 5 + 20 = 25. The third item's right margin of 7 gives 100 - 7 - 20
  // = 73. A margin moves a centred item by its full amount: a left margin of 10 takes x from 50 to
  // 60.
  struct Case {
    const char* name;
    Dir direction;
    ListView::Gravity gravity;
    std::vector<Param> params;
    std::vector<Vec2> positions;
    Size inner;
  };
  const Param none{NONE, {}, LG::NONE};
  // Items 40 x 30 anchored at their centre, margin 10 between them, view 100 x 50.
  const std::vector<Case> cases = {
      {"vertical: margins push an item down and in, a right gravity over the list's left",
       Dir::VERTICAL,
       ListView::Gravity::LEFT,
       {{LINEAR, {5, 4, 0, 6}, LG::NONE}, none, {LINEAR, {0, 0, 7, 0}, LG::RIGHT}},
       {{25, 101}, {20, 55}, {73, 15}},
       {100, 120}},
      {"vertical: an item's gravity along the list keeps the list's; relative parameters count for nothing",
       Dir::VERTICAL,
       ListView::Gravity::CENTER_HORIZONTAL,
       {{LINEAR, {3, 0, 0, 0}, LG::LEFT}, {LINEAR, {}, LG::TOP}, {RELATIVE, {9, 9, 9, 9}, LG::NONE}},
       {{23, 95}, {50, 55}, {50, 15}},
       {100, 110}},
      {"vertical: centred with a left margin",
       Dir::VERTICAL,
       ListView::Gravity::LEFT,
       {none, none, {LINEAR, {10, 0, 0, 0}, LG::CENTER_HORIZONTAL}},
       {{20, 95}, {20, 55}, {60, 15}},
       {100, 110}},
      {"horizontal: margins push an item right and down, a bottom gravity over the list's top",
       Dir::HORIZONTAL,
       ListView::Gravity::TOP,
       {{LINEAR, {5, 4, 6, 0}, LG::NONE}, none, {LINEAR, {0, 0, 0, 3}, LG::BOTTOM}},
       {{25, 31}, {81, 35}, {131, 18}},
       {151, 50}},
      {"horizontal: centred, moved by its top and bottom margins",
       Dir::HORIZONTAL,
       ListView::Gravity::CENTER_VERTICAL,
       {none, {LINEAR, {0, 8, 0, 0}, LG::LEFT}, {LINEAR, {0, 0, 0, 4}, LG::CENTER_VERTICAL}},
       {{20, 25}, {70, 17}, {120, 29}},
       {140, 50}},
  };
  for (const Case& c : cases) {
    ListView* list = view<ListView>(c.direction, Size(100, 50));
    list->setGravity(c.gravity);
    list->setItemsMargin(10);
    for (const Param& p : c.params) {
      Widget* w = item(40, 30);
      // Stays null for NONE, and such an item is pushed without a layout parameter at all. That
      // differs from a linear parameter with zero margins, so both forms are covered.
      ui::LayoutParameter* parameter = nullptr;
      if (p.kind == LINEAR) {
        auto* linear = ui::LinearLayoutParameter::create();
        linear->setGravity(p.gravity);
        parameter = linear;
      } else if (p.kind == RELATIVE) {
        parameter = ui::RelativeLayoutParameter::create();
      }
      if (parameter) {
        parameter->setMargin(p.margin);
        w->setLayoutParameter(parameter);
      }
      list->pushBackCustomItem(w);
    }
    list->doLayout();
    EXPECT_EQ(list->getInnerContainerSize().width, c.inner.width) << c.name;
    EXPECT_EQ(list->getInnerContainerSize().height, c.inner.height) << c.name;
    for (size_t i = 0; i < c.positions.size(); ++i)
      expect_near(list->getItem(i)->getPosition(), c.positions[i], c.name);
    root->removeChild(list);
  }
}

TEST_F(ScrollTest, AChangedItemMarginLaysTheListOutAgain) {
  ListView* list = view<ListView>(Dir::VERTICAL, Size(100, 50));
  auto* parameter = ui::LinearLayoutParameter::create();
  Widget* first = item(40, 30);
  first->setLayoutParameter(parameter);
  list->pushBackCustomItem(first);
  list->pushBackCustomItem(item(40, 30));
  list->doLayout();
  EXPECT_EQ(list->getInnerContainerSize().height, 60);
  // The parameter is changed after it was attached and the list laid out, without telling the item
  // or the list. The next step has to notice it: 30 + 30 grows by 15 + 5 to 80.
  parameter->setMargin(ui::Margin(0, 15, 0, 5));
  step(0.1f);  // the list lays out before it scrolls or draws
  EXPECT_EQ(list->getInnerContainerSize().height, 80);
  expect_near(list->getItem(1)->getPosition(), Vec2(20, 15), "below the first item's bottom margin");
}

TEST_F(ScrollTest, ListItemsArePushedInsertedRemovedAndClonedFromTheModel) {
  ListView* list = view<ListView>(Dir::VERTICAL, Size(100, 50));
  Widget* a = item(10, 10);
  Widget* b = item(10, 20);
  Widget* c = item(10, 30);
  list->pushBackCustomItem(a);
  list->pushBackCustomItem(c);
  // Index 1 puts b between the two items already there, while index 9 lies past the end and its
  // item is not added.
  list->insertCustomItem(b, 1);
  list->insertCustomItem(item(1, 1), 9);  // out of range: ignored
  ASSERT_EQ(list->getItems().size(), 3u);
  EXPECT_EQ(list->getItem(0), a);
  EXPECT_EQ(list->getItem(1), b);
  EXPECT_EQ(list->getItem(2), c);
  EXPECT_EQ(list->getIndex(c), 2);
  EXPECT_EQ(list->getItem(3), nullptr);
  EXPECT_EQ(list->getItem(-1), nullptr);
  // Removing index 0 drops a, and index 7 does nothing. With b and c left, removing the last item
  // takes c out of the container as well, which its null parent shows.
  list->removeItem(0);
  list->removeItem(7);
  EXPECT_EQ(list->getItem(0), b);
  list->removeLastItem();
  ASSERT_EQ(list->getItems().size(), 1u);
  EXPECT_EQ(c->getParent(), nullptr);
  list->setItemModel(item(33, 44));
  // The model is 44 high. One copy is added behind b and another in front, so b with its 20 stands
  // in the middle and the heights add up to 44 + 20 + 44 = 108. The two outer items must be
  // different widgets, as one node cannot stand in two places.
  list->pushBackDefaultItem();
  list->insertDefaultItem(0);
  ASSERT_EQ(list->getItems().size(), 3u);
  EXPECT_EQ(list->getItem(0)->getContentSize().height, 44);
  EXPECT_NE(list->getItem(0), list->getItem(2));
  list->doLayout();
  EXPECT_EQ(list->getInnerContainerSize().height, 44 + 20 + 44);
  list->removeAllItems();
  EXPECT_TRUE(list->getItems().empty());
  EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0);
}

TEST_F(ScrollTest, ListJumpsAndQueriesUseItemAnchors) {
  ListView* list = view<ListView>(Dir::VERTICAL, Size(100, 50));
  for (int i = 0; i < 5; ++i) list->pushBackCustomItem(item(100, 30));  // centres at 135, 105, 75, 45, 15
  // The first anchor is a point in the view, the second a point on the item. Middle on middle
  // means the item's centre at 75 has to appear at 25, so the container goes to -50.
  list->jumpToItem(2, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  expect_near(list->getInnerContainerPosition(), Vec2(0, 25 - 75), "item 2 in the middle");
  EXPECT_EQ(list->getCenterItemInCurrentView(), list->getItem(2));
  // The position is in container coordinates. From y 100, item 1 with its centre at 105 is 5 away
  // and item 2 at 75 is 25 away.
  EXPECT_EQ(list->getClosestItemToPosition(Vec2(50, 100), Vec2(0.5f, 0.5f)), list->getItem(1));
  // At -50 the view shows container y 50 to 100. Item 1 spans 90 to 120, so an item that is only
  // partly visible still counts as the topmost.
  EXPECT_EQ(list->getTopmostItemInCurrentView(), list->getItem(1));
  EXPECT_EQ(list->getLeftmostItemInCurrentView(), nullptr) << "a vertical list has no leftmost";
  // The top edges are matched here: item 0 ends at 150 and the view at 50, which gives -100.
  list->jumpToItem(0, Vec2(0.5f, 1), Vec2(0.5f, 1));
  expect_near(list->getInnerContainerPosition(), Vec2(0, -100), "item 0 at the top");
  list->scrollToItem(4, Vec2(0.5f, 0), Vec2(0.5f, 0), 0.5f);
  step(0.1f, 5);
  expect_near(list->getInnerContainerPosition(), Vec2(0, 0), "item 4 at the bottom");
  list->jumpToItem(99, Vec2(), Vec2());
  expect_near(list->getInnerContainerPosition(), Vec2(0, 0), "out of range: nothing");
}

TEST_F(ScrollTest, ATapSelectsAnItemAndMagnetsSnapWhenScrollingStops) {
  ListView* list = view<ListView>(Dir::VERTICAL, Size(100, 50));
  for (int i = 0; i < 5; ++i) {
    Widget* w = item(100, 30);
    w->setTouchEnabled(true);
    list->pushBackCustomItem(w);
  }
  list->doLayout();
  std::vector<int> selections;
  list->addEventListener([&](Ref*, ListView::EventType t) { selections.push_back(static_cast<int>(t)); });
  // The view shows container y 100..150: item 0 (120..150) at the top.
  touch(EventTouch::EventCode::BEGAN, Vec2(50, 35));
  touch(EventTouch::EventCode::ENDED, Vec2(50, 35));
  EXPECT_EQ(list->getCurSelectedIndex(), 0);
  EXPECT_EQ(selections, (std::vector<int>{0, 1}));
  touch(EventTouch::EventCode::BEGAN, Vec2(50, 5));
  touch(EventTouch::EventCode::ENDED, Vec2(50, 5));
  EXPECT_EQ(list->getCurSelectedIndex(), 1);
  list->setCurSelectedIndex(40);
  EXPECT_EQ(list->getCurSelectedIndex(), 1) << "out of range: ignored";

  list->setMagneticType(ListView::MagneticType::CENTER);
  selections.clear();
  // Two moves of 11 units, 0.4 s apart, are slow enough that the release starts no glide, so what
  // moves the content afterwards is the magnet. The drag brings the container from -100 to -78.
  drag(Vec2(50, 20), Vec2(0, 22), 2, 0.4f);  // slow: no glide
  EXPECT_EQ(selections, std::vector<int>{0}) << "pressed on an item, never released on it";
  step(0.1f, 12);
  Widget* centre = list->getCenterItemInCurrentView();
  ASSERT_NE(centre, nullptr);
  // An item's place in the view is its place in the container plus the container's own position.
  // With the container at -80, for example, item 1 at 105 stands exactly at 25, the middle of the
  // 50-high view.
  const float centreInView = centre->getPosition().y + list->getInnerContainerPosition().y;
  EXPECT_NEAR(centreInView, 25, 0.01f) << "an item snapped to the middle";
}

// --- pages ---

TEST_F(ScrollTest, PagesTurnByCallAndByDragWithOneTurningEventEach) {
  PageView* pages = view<PageView>(Dir::HORIZONTAL, Size(100, 50));
  for (int i = 0; i < 3; ++i) pages->addPage(ui::Layout::create());
  int turns = 0;
  // PageView's own event type is used here, so this counter sees page turns and not the scroll
  // events that view() counts.
  pages->addEventListener([&](Ref*, PageView::EventType) { ++turns; });
  pages->doLayout();
  EXPECT_EQ(pages->getItem(1)->getContentSize().width, 100) << "pages are view-sized";
  // Three pages of the view's width make 300, so page n is shown with the container at -100 * n.
  EXPECT_EQ(pages->getInnerContainerSize().width, 300);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);

  pages->setCurrentPageIndex(2);
  expect_near(pages->getInnerContainerPosition(), Vec2(-200, 0), "at once");
  EXPECT_EQ(turns, 1);
  // Neither the page already shown nor an index past the last page may fire a turn.
  pages->setCurrentPageIndex(2);
  pages->setCurrentPageIndex(7);
  EXPECT_EQ(turns, 1) << "no change, no turn";

  pages->scrollToPage(1);
  // The turn is reported on arrival and not when the scroll is asked for, so the count is still
  // the old one until time has been stepped.
  EXPECT_EQ(turns, 1);
  step(0.1f, 5);
  expect_near(pages->getInnerContainerPosition(), Vec2(-100, 0), "scrolled");
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_EQ(turns, 2);

  // A slow drag more than half a page: the nearest page.
  drag(Vec2(80, 25), Vec2(-60, 0), 3, 0.3f);
  step(0.1f, 5);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2);
  expect_near(pages->getInnerContainerPosition(), Vec2(-200, 0), "snapped");
  EXPECT_EQ(turns, 3);
  // A short fast fling: the next page its way.
  drag(Vec2(20, 25), Vec2(30, 0), 3, 1.0f / 60);
  step(0.1f, 5);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_EQ(turns, 4);
  // A short slow drag comes back: no turn.
  drag(Vec2(20, 25), Vec2(20, 0), 2, 0.3f);
  step(0.1f, 5);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_EQ(turns, 4);
}

// An epsilon a turn can never come within (NaN, negative) or always is
// within (infinite) is refused: the turn still takes its time and ends with
// one turning event.
TEST_F(ScrollTest, AStopEpsilonThatIsNoDistanceIsRefused) {
  for (float epsilon : {NAN, -1.0f, INFINITY}) {
    PageView* pages = view<PageView>(Dir::HORIZONTAL, Size(100, 50));
    for (int i = 0; i < 3; ++i) pages->addPage(ui::Layout::create());
    int turns = 0;
    pages->addEventListener([&](Ref*, PageView::EventType) { ++turns; });
    pages->doLayout();
    // Created anew for each value, so the count of one message belongs to this refusal alone.
    mirel2d_test::LogCapture log;
    pages->setAutoScrollStopEpsilon(epsilon);
    EXPECT_EQ(log.countContaining("setAutoScrollStopEpsilon"), 1u) << epsilon;
    pages->scrollToPage(1, 0.5f);
    step(0.1f);
    // Had the infinite value been taken, the turn would have ended on its first step, already at
    // -100. The steps below bring the time to 0.6 s, past the 0.5 s asked for, so a turn that
    // never ended would show as well.
    EXPECT_GT(pages->getInnerContainerPosition().x, -100) << epsilon << ": still on its way";
    step(0.1f, 5);
    expect_near(pages->getInnerContainerPosition(), Vec2(-100, 0), "turned");
    EXPECT_EQ(pages->getCurrentPageIndex(), 1) << epsilon;
    EXPECT_EQ(turns, 1) << epsilon;
    root->removeChild(pages);
  }
}

// --- nested views ---

// An outer view 200 x 100 at the window's origin holds an inner view 100 x 50
// shown at window (50..150, 25..75); a slow drag from its middle (100, 50),
// optionally pressed on a button that fills the inner view's content.
TEST_F(ScrollTest, NestedViewsHandADragAcrossTheInnerOneToTheOuter) {
  enum Kind { SCROLL, PAGES };
  struct Case {
    const char* name;
    Kind outerKind;
    Dir outerDir;
    Kind innerKind;
    Dir innerDir;
    bool onButton;
    Vec2 by;
    // Movement of each container while the finger is still down. A view moves by the part of the
    // drag along its own axes, so the slanted (-12, 40) becomes (0, 40) in a column but stays
    // whole in a view that scrolls both ways.
    Vec2 outerMoved, innerMoved;  // container movement before the release
  };
  // Slanted drags: mostly up, or mostly to the left; each view moves along its own axes only.
  const Vec2 up(-12, 40), left(-40, 15), upOnly(0, 40), leftOnly(-40, 0), none;
  const std::vector<Case> cases = {
      {"pages in a column, dragged sideways", SCROLL, Dir::VERTICAL, PAGES, Dir::HORIZONTAL, false, left, none,
       leftOnly},
      {"pages in a column, dragged up", SCROLL, Dir::VERTICAL, PAGES, Dir::HORIZONTAL, false, up, upOnly, none},
      {"pages in a column, a button dragged sideways", SCROLL, Dir::VERTICAL, PAGES, Dir::HORIZONTAL, true, left, none,
       leftOnly},
      {"pages in a column, a button dragged up", SCROLL, Dir::VERTICAL, PAGES, Dir::HORIZONTAL, true, up, upOnly, none},
      {"a column on a page, dragged up", PAGES, Dir::HORIZONTAL, SCROLL, Dir::VERTICAL, false, up, none, upOnly},
      {"a column on a page, dragged sideways", PAGES, Dir::HORIZONTAL, SCROLL, Dir::VERTICAL, false, left, leftOnly,
       none},
      {"a column on a page, a button dragged sideways", PAGES, Dir::HORIZONTAL, SCROLL, Dir::VERTICAL, true, left,
       leftOnly, none},
      {"a column in a column: the inner one", SCROLL, Dir::VERTICAL, SCROLL, Dir::VERTICAL, false, up, none, upOnly},
      {"a row in a free view, dragged up", SCROLL, Dir::BOTH, SCROLL, Dir::HORIZONTAL, false, up, up, none},
  };
  auto make = [](Kind kind, Dir direction, const Size& size) -> ScrollView* {
    ScrollView* v = kind == PAGES ? PageView::create() : ScrollView::create();
    v->setDirection(direction);
    v->setContentSize(size);
    // Without inertia the release adds no glide, so movement after it can only come from a view
    // settling in place.
    v->setInertiaScrollEnabled(false);
    if (kind == PAGES) {
      // A page view gets its content size from its three pages. A plain one is given three times
      // its own size on both axes, so only its direction setting keeps it from moving on the other
      // axis.
      for (int i = 0; i < 3; ++i) static_cast<PageView*>(v)->addPage(ui::Layout::create());
    } else {
      v->setInnerContainerSize(Size(size.width * 3, size.height * 3));
    }
    return v;
  };
  for (const Case& c : cases) {
    ScrollView* outer = make(c.outerKind, c.outerDir, Size(200, 100));
    root->addChild(outer);
    ScrollView* inner = make(c.innerKind, c.innerDir, Size(100, 50));
    inner->setPosition(Vec2(50, 25));
    if (c.outerKind == PAGES) {
      // Inside a page view the inner view has to be a child of the first page, so that it travels
      // with that page when it turns.
      static_cast<PageView*>(outer)->doLayout();
      static_cast<PageView*>(outer)->getItem(0)->addChild(inner);
    } else {
      // The outer content starts at its top left: container (50, 225) shows at (50, 25).
      inner->setPosition(Vec2(50, 225));
      outer->addChild(inner);
    }
    std::vector<int> buttonEvents;
    int clicks = 0;
    if (c.onButton) {
      auto* button = ui::Button::create();
      button->ignoreContentAdaptWithSize(false);
      // Three times the size of the inner view and anchored at its lower left corner, the button
      // covers the content, so the press at (100, 50) lands on it whichever kind the inner view
      // is.
      button->setContentSize(Size(300, 150));
      button->setAnchorPoint(Vec2::ZERO);
      button->setTouchEnabled(true);
      button->addTouchEventListener(
          [&](Ref*, Widget::TouchEventType t) { buttonEvents.push_back(static_cast<int>(t)); });
      button->addClickEventListener([&](Ref*) { ++clicks; });
      if (c.innerKind == PAGES) {
        static_cast<PageView*>(inner)->doLayout();
        static_cast<PageView*>(inner)->getItem(0)->addChild(button);
      } else {
        inner->addChild(button);
      }
    }
    // The views are laid out again after everything has been added, so the start positions read
    // next are final and later differences come from the drag alone.
    if (c.outerKind == PAGES) static_cast<PageView*>(outer)->doLayout();
    if (c.innerKind == PAGES) static_cast<PageView*>(inner)->doLayout();
    const Vec2 outerStart = outer->getInnerContainerPosition(), innerStart = inner->getInnerContainerPosition();
    drag(Vec2(100, 50), c.by, 3, 0.3f, false);
    expect_near(outer->getInnerContainerPosition() - outerStart, c.outerMoved, std::string(c.name) + ": outer");
    expect_near(inner->getInnerContainerPosition() - innerStart, c.innerMoved, std::string(c.name) + ": inner");
    touch(EventTouch::EventCode::ENDED, Vec2(100, 50) + c.by);
    if (c.onButton) {
      EXPECT_EQ(clicks, 0) << c.name << ": a drag is no click";
      ASSERT_FALSE(buttonEvents.empty()) << c.name;
      // The button must end with a cancel whether the inner or the outer view took the drag from
      // it.
      EXPECT_EQ(buttonEvents.back(), static_cast<int>(Widget::TouchEventType::CANCELED)) << c.name;
    }
    // The view that did not take the drag never moves, not even when the other settles.
    step(0.1f, 10);
    // Only the view that stood still is checked after the release, since the one that was dragged
    // may still settle on a page.
    if (c.outerMoved == none)
      expect_near(outer->getInnerContainerPosition(), outerStart, std::string(c.name) + ": outer after");
    if (c.innerMoved == none)
      expect_near(inner->getInnerContainerPosition(), innerStart, std::string(c.name) + ": inner after");
    root->removeChild(outer);
  }
}

TEST_F(ScrollTest, ATapInsideNestedViewsStillClicks) {
  ScrollView* outer = view(Dir::VERTICAL, Size(200, 100), Size(200, 300));
  PageView* inner = PageView::create();
  inner->setContentSize(Size(100, 50));
  // The outer content is 300 high in a view of 100 and starts at its top, so y 225 is shown at 25
  // and the tap at (100, 50) falls in the middle of the inner view.
  inner->setPosition(Vec2(50, 225));
  inner->addPage(ui::Layout::create());
  outer->addChild(inner);
  inner->doLayout();
  auto* button = ui::Button::create();
  button->ignoreContentAdaptWithSize(false);
  button->setContentSize(Size(100, 50));
  button->setAnchorPoint(Vec2::ZERO);
  button->setTouchEnabled(true);
  int clicks = 0;
  button->addClickEventListener([&](Ref*) { ++clicks; });
  inner->getItem(0)->addChild(button);
  // A wobble under the threshold is still a tap.
  drag(Vec2(100, 50), Vec2(4, 5), 2, 0.05f);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(count(SE::SCROLLING_BEGAN), 0) << "the outer view never scrolled";
}

TEST_F(ScrollTest, TheIndicatorHasANodePerPageAndMarksTheCurrentOne) {
  PageView* pages = view<PageView>(Dir::HORIZONTAL, Size(200, 100));
  for (int i = 0; i < 4; ++i) pages->addPage(ui::Layout::create());
  EXPECT_EQ(pages->getIndicator(), nullptr);
  pages->setIndicatorEnabled(true);
  ASSERT_NE(pages->getIndicator(), nullptr);
  // The view is 200 x 100, so this corresponds to an anchor point of (0.5, 0.1).
  expect_near(pages->getIndicatorPosition(), Vec2(100, 10), "default anchor point");
  pages->setIndicatorSpaceBetweenIndexNodes(5);
  pages->setIndicatorIndexNodesScale(2);
  pages->setIndicatorSelectedIndexColor(Color3B(1, 2, 3));
  pages->setCurrentPageIndex(3);
  Node* indicator = pages->getIndicator();
  ASSERT_EQ(indicator->getChildrenCount(), 1) << "one row";
  const auto& nodes = indicator->getChildren()[0]->getChildren();
  // The nodes sit in a row node below the indicator. The selected mark is their last sibling, so
  // indices 0 to 3 are the pages and back() is the mark.
  ASSERT_EQ(nodes.size(), 5u) << "four nodes and the selected mark";
  // Where a node's centre stands from the indicator's position, in the page view.
  auto offset = [&](const Node* n) {
    return n->getNodeToParentAffineTransform(pages).apply(n->getAnchorPointInPoints()) - indicator->getPosition();
  };
  // Node width 10 scaled twice, 5 apart: centres 25 apart around the middle.
  EXPECT_NEAR(offset(nodes[1]).x - offset(nodes[0]).x, 25, 0.01f);
  // Four centres 25 apart around zero are at -37.5, -12.5, 12.5 and 37.5. Page 3 is current, so
  // the mark has to share the last of them.
  EXPECT_NEAR(offset(nodes[0]).x, -37.5f, 0.01f);
  EXPECT_NEAR(offset(nodes[0]).y, 0, 0.01f);
  Node* mark = nodes.back();
  EXPECT_NEAR(offset(mark).x, offset(nodes[3]).x, 0.01f);
  EXPECT_EQ(pages->getIndicatorSelectedIndexColor(), Color3B(1, 2, 3));
  pages->setIndicatorPositionAsAnchorPoint(Vec2(0.5f, 0.5f));
  expect_near(pages->getIndicator()->getPosition(), Vec2(100, 50), "anchor point");
  pages->removePageAtIndex(0);
  // Three page nodes and the mark remain. The row is fetched again through the page view rather
  // than through the earlier references, as removing a page may rebuild it.
  EXPECT_EQ(pages->getIndicator()->getChildren()[0]->getChildren().size(), 4u);
  pages->setIndicatorEnabled(false);
  EXPECT_EQ(pages->getIndicator(), nullptr);
}

}  // namespace
