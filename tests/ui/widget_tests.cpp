/*
 * Builds small widget trees under a bare root node and checks how widgets answer hit tests,
 * touches, parent resizes, cloning and focus changes. Touches and key presses are real events sent
 * through the director's dispatcher, so the tests cover delivery as well as the widget's reaction.
 * Listeners append short strings to a log shared by the fixture, and comparing the joined log
 * checks order and count together. The fixture leaves the root unentered, so a test that sends
 * touches calls onEnter on it first. Tests that loop over cases share one root, and so clear the
 * log or remove their widgets between rounds.
 */
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "2d/Node.h"
#include "TestSupport.h"
#include "event/EventDispatcher.h"
#include "event/EventFocus.h"
#include "event/EventKeyboard.h"
#include "event/EventListenerFocus.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "ui/UIAll.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using ui::Widget;

namespace {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    // The plain new gives the fixture its own reference, which TearDown gives back with release.
    root = new Node();
    root->setContentSize(Size(480, 320));
  }
  // Undoes what a test may have left behind, even one that stopped at a failed ASSERT. D-pad
  // navigation is a static setting and would leak into the next test. The root is exited just when
  // a test entered it, and it and the touches are let go before the pool is cleared, so
  // autoreleased widgets are gone before the base fixture tears down.
  void TearDown() override {
    ui::Widget::enableDpadNavigation(false);
    if (root->isRunning()) root->onExit();
    root->release();
    for (Touch* t : touches) t->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }

  // A touch-enabled widget of the given size, centred at (x, y) in parent.
  template <class W = Widget>
  W* widget(Node* parent, float x, float y, float w = 40, float h = 40) {
    W* made = W::create();
    // Content adaptation goes off before the size is set, so that the widget keeps w by h.
    made->ignoreContentAdaptWithSize(false);
    made->setContentSize(Size(w, h));
    made->setPosition(Vec2(x, y));
    made->setTouchEnabled(true);
    parent->addChild(made);
    return made;
  }

  // One touch phase at a world (GL) point.
  void touch(EventTouch::EventCode code, const Vec2& world, int id = 0) {
    // A began starts a fresh Touch and later phases reuse it, so its start location survives the
    // whole gesture; DragTaker measures a drag from that point. A gesture that opens with another
    // phase still gets a touch if none exists yet.
    if (code == EventTouch::EventCode::BEGAN || !current) {
      current = new Touch();
      touches.push_back(current);
    }
    const Vec2 view = Touch::viewToGL(world);  // the flip is its own inverse
    current->setTouchInfo(id, view.x, view.y);
    // The event lives on the stack, so it is valid for listeners during this dispatch and must not
    // be kept.
    EventTouch event;
    event.setEventCode(code);
    event.setTouches({current});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
  }
  // No moved phase is sent, so a tap logs phases 0 and 2 alone.
  void tap(const Vec2& world) {
    touch(EventTouch::EventCode::BEGAN, world);
    touch(EventTouch::EventCode::ENDED, world);
  }

  // Records every listener call of a widget as "<name>:<what>".
  void record(Widget* w, const std::string& name) {
    // The phase is logged as its enum number: 0 began, 1 moved, 2 ended, 3 canceled. A sender
    // other than the widget adds "!sender", which makes the comparison of the log fail without a
    // check of its own.
    w->addTouchEventListener([this, name, w](Ref* sender, Widget::TouchEventType type) {
      log.push_back(name + ":touch" + std::to_string(static_cast<int>(type)) + (sender == w ? "" : "!sender"));
    });
    w->addMXTEventListener([this, name](Ref*, int code) { log.push_back(name + ":mxt" + std::to_string(code)); });
    w->addClickEventListener([this, name](Ref*) { log.push_back(name + ":click"); });
  }
  // Entries are parted by single spaces; an empty log gives an empty string, which is how a test
  // states that nothing fired.
  std::string joined() const {
    std::string out;
    for (const auto& s : log) out += (out.empty() ? "" : " ") + s;
    return out;
  }

  Node* root = nullptr;
  // Borrowed from the last entry of touches. The fixture follows one finger at a time: a different
  // id passed to a later phase relabels this touch and does not select another.
  Touch* current = nullptr;
  // Holds the owning reference of every Touch made, so none is freed before TearDown.
  std::vector<Touch*> touches;
  std::vector<std::string> log;
};

// --- hit test ---------------------------------------------------------------

struct HitCase {
  const char* what;
  // The rotation is in degrees, clockwise when positive.
  float parentRotation, parentScaleX, parentScaleY;
  Vec2 probe;  // world point
  bool hit;
};

// A hit means that the probe, taken back through the parent's transform, lands in 0..40 by 0..20.
// For 180 degrees and scale (2, 1), the probe (130, 85) is (-70, -15) from the parent; turned back
// it is (70, 15), and halving x gives (35, 15), inside. For scale 0.5, (30, 10) becomes (60, 20),
// beyond the width.
TEST_F(UiTest, HitsFollowRotatedAndScaledParents) {
  // The parent sits at (200, 100); the widget's 40x20 content spans its
  // local (0..40, 0..20) with anchor at the origin, placed at the parent's origin.
  const HitCase cases[] = {
      {"plain inside", 0, 1, 1, {230, 110}, true},
      {"plain beyond the width", 0, 1, 1, {245, 110}, false},
      {"scaled x2 reaches further", 0, 2, 2, {275, 135}, true},
      {"scaled x0.5 shrinks", 0, 0.5f, 0.5f, {230, 110}, false},
      {"rotated 90 (clockwise): x runs down", 90, 1, 1, {210, 70}, true},
      {"rotated 90: the unrotated spot misses", 90, 1, 1, {230, 110}, false},
      {"rotated 180 and scaled", 180, 2, 1, {130, 85}, true},
      {"mirrored by a negative scale", 0, -1, 1, {170, 110}, true},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto* parent = Node::create();
    parent->setPosition(Vec2(200, 100));
    parent->setRotation(c.parentRotation);
    parent->setScale(c.parentScaleX, c.parentScaleY);
    root->addChild(parent);
    auto* w = widget(parent, 0, 0, 40, 20);
    // The helper places a widget by its centre; moving the anchor to the corner makes the content
    // start at the parent's origin, as the probes assume.
    w->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ(w->hitTest(c.probe), c.hit);
    root->removeChild(parent);
  }
}

TEST_F(UiTest, ClippingAncestorsLimitTheHit) {
  auto* clip = widget<ui::Layout>(root, 100, 100, 50, 50);
  clip->setAnchorPoint(Vec2(0, 0));
  auto* inner = widget(clip, 40, 25, 40, 40);  // spans (120..160, 105..145) in world
  // The layout spans 100..150 on both axes, so x = 155 is inside the inner widget but 5 past the
  // layout's right edge.
  const Vec2 outsideClip(155, 125), insideBoth(130, 125);
  EXPECT_TRUE(inner->hitTest(outsideClip));
  EXPECT_TRUE(inner->isClippingParentContainsPoint(outsideClip)) << "a layout that does not clip";
  // Nothing moves here: the flag alone turns the answer for the same point from true to false.
  clip->setClippingEnabled(true);
  EXPECT_FALSE(inner->isClippingParentContainsPoint(outsideClip));
  EXPECT_TRUE(inner->isClippingParentContainsPoint(insideBoth));
}

// --- touches ----------------------------------------------------------------

TEST_F(UiTest, ATapFiresTouchMxtThenClickInOrder) {
  auto* w = widget(root, 100, 100);
  record(w, "w");
  root->onEnter();
  tap(Vec2(100, 100));
  // Within a phase the touch listener runs before the mxt one, and the click follows both calls of
  // the ended phase.
  EXPECT_EQ(joined(), "w:touch0 w:mxt0 w:touch2 w:mxt2 w:click");
  EXPECT_FALSE(w->isHighlighted());
}

struct NoTouchCase {
  const char* what;
  // Runs once the widget is in the tree with its listeners attached. A plain function pointer is
  // enough because the lambdas capture nothing.
  void (*arrange)(Node* parent, Widget* w);
  Vec2 at;
};

TEST_F(UiTest, NothingFiresOutsideDisabledOrUnderAnInvisibleParent) {
  // Apart from the first case, the taps land on the widget's centre, so the arranged state is the
  // sole reason for silence.
  const NoTouchCase cases[] = {
      {"outside", [](Node*, Widget*) {}, Vec2(300, 300)},
      {"disabled", [](Node*, Widget* w) { w->setEnabled(false); }, Vec2(100, 100)},
      {"invisible parent", [](Node* p, Widget*) { p->setVisible(false); }, Vec2(100, 100)},
      {"touch disabled", [](Node*, Widget* w) { w->setTouchEnabled(false); }, Vec2(100, 100)},
  };
  root->onEnter();
  for (const NoTouchCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto* parent = Node::create();
    root->addChild(parent);
    auto* w = widget(parent, 100, 100);
    record(w, "w");
    c.arrange(parent, w);
    // Cleared after arranging, so that the empty log speaks for the tap alone.
    log.clear();
    tap(c.at);
    EXPECT_EQ(joined(), "");
    root->removeChild(parent);
  }
}

TEST_F(UiTest, HighlightFollowsTheTouchOutAndBack) {
  auto* w = widget(root, 100, 100);
  record(w, "w");
  root->onEnter();
  touch(EventTouch::EventCode::BEGAN, Vec2(100, 100));
  EXPECT_TRUE(w->isHighlighted());
  // The widget spans 80..120, so x = 300 is outside and x = 105 is back inside. The moves outside
  // still reach the listeners, as the three touch1 entries below show.
  touch(EventTouch::EventCode::MOVED, Vec2(300, 100));
  EXPECT_FALSE(w->isHighlighted());
  touch(EventTouch::EventCode::MOVED, Vec2(105, 100));
  EXPECT_TRUE(w->isHighlighted());
  touch(EventTouch::EventCode::MOVED, Vec2(300, 100));
  touch(EventTouch::EventCode::ENDED, Vec2(300, 100));
  EXPECT_EQ(joined(), "w:touch0 w:mxt0 w:touch1 w:mxt1 w:touch1 w:mxt1 w:touch1 w:mxt1 w:touch3 w:mxt3")
      << "ended outside is canceled, and no click";
  log.clear();
  // Canceling on the widget itself, while it is highlighted, still gives phase 3 and no click.
  touch(EventTouch::EventCode::BEGAN, Vec2(100, 100));
  touch(EventTouch::EventCode::CANCELLED, Vec2(100, 100));
  EXPECT_EQ(joined(), "w:touch0 w:mxt0 w:touch3 w:mxt3");
}

TEST_F(UiTest, SwallowingStopsTheTouchAtTheTopWidget) {
  struct Case {
    bool swallow;
    const char* expected;
  } cases[] = {{true, "top:touch0"}, {false, "top:touch0 below:touch0"}};
  root->onEnter();
  for (const Case& c : cases) {
    auto* below = widget(root, 100, 100);
    // Same place as the one below but added later, so it lies on top and is asked first.
    auto* top = widget(root, 100, 100);
    top->setSwallowTouches(c.swallow);
    // These listeners log the began phase alone, which keeps the expected strings to who was
    // reached and in what order.
    below->addTouchEventListener([this](Ref*, Widget::TouchEventType t) {
      if (t == Widget::TouchEventType::BEGAN) log.push_back("below:touch0");
    });
    top->addTouchEventListener([this](Ref*, Widget::TouchEventType t) {
      if (t == Widget::TouchEventType::BEGAN) log.push_back("top:touch0");
    });
    log.clear();
    tap(Vec2(100, 100));
    EXPECT_EQ(joined(), c.expected) << "swallow " << c.swallow;
    root->removeChild(below);
    root->removeChild(top);
  }
}

// A container that takes a drag from its child once it moves far enough.
class DragTaker : public ui::Layout {
 public:
  // Supplies a create() that returns DragTaker*, which the widget helper needs; the one inherited
  // from Layout returns the base type.
  MX_UI_WIDGET(DragTaker)
  std::vector<std::string> seen;
  // Taking the drag amounts to removing the child's highlight: when the touch ends, an
  // unhighlighted child reports canceled and not ended, even with the finger still on it. The test
  // moves from y = 100 to y = 115, a distance of 15, which is past the limit of 10.
  void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override {
    seen.push_back(std::to_string(static_cast<int>(event)));
    if (event == TouchEventType::MOVED && touch->getLocation().distance(touch->getStartLocation()) > 10)
      sender->setHighlighted(false);
  }
};

TEST_F(UiTest, PropagationLetsAContainerTakeADragFromItsChild) {
  for (bool propagate : {true, false}) {
    SCOPED_TRACE(propagate ? "propagating" : "not propagating");
    auto* box = widget<DragTaker>(root, 0, 0, 480, 320);
    box->setAnchorPoint(Vec2(0, 0));
    // The box takes no touches of its own, so whatever it sees was passed on by the child.
    box->setTouchEnabled(false);
    auto* child = widget(box, 100, 100);
    child->setPropagateTouchEvents(propagate);
    record(child, "c");
    // The root is entered in the first round and is still running in the second.
    if (!root->isRunning()) root->onEnter();
    log.clear();
    touch(EventTouch::EventCode::BEGAN, Vec2(100, 100));
    touch(EventTouch::EventCode::MOVED, Vec2(100, 115));  // still inside the child, but a drag
    touch(EventTouch::EventCode::ENDED, Vec2(100, 115));
    if (propagate) {
      // The container is told of the ended phase (2) although the child's own listeners hear
      // canceled (3).
      EXPECT_EQ(box->seen, (std::vector<std::string>{"0", "1", "2"}));
      EXPECT_EQ(joined(), "c:touch0 c:mxt0 c:touch1 c:mxt1 c:touch3 c:mxt3") << "taken: canceled, no click";
    } else {
      EXPECT_TRUE(box->seen.empty());
      EXPECT_EQ(joined(), "c:touch0 c:mxt0 c:touch1 c:mxt1 c:touch2 c:mxt2 c:click");
    }
    root->removeChild(box);
  }
}

// --- percent layout ---------------------------------------------------------

namespace {

// A 200 x 100 layout under root.
ui::Layout* percentParent(Node* root) {
  auto* parent = ui::Layout::create();
  parent->ignoreContentAdaptWithSize(false);
  parent->setContentSize(Size(200, 100));
  root->addChild(parent);
  return parent;
}

// A widget in parent half as wide and a quarter as high, at 10 % across and 80 % up.
Widget* percentChild(ui::Layout* parent) {
  auto* child = Widget::create();
  child->ignoreContentAdaptWithSize(false);
  // The child joins first, so that its percents have a parent to be taken of.
  parent->addChild(child);
  child->setSizeType(ui::SizeType::PERCENT);
  child->setSizePercent(Vec2(0.5f, 0.25f));
  child->setPositionType(ui::PositionType::PERCENT);
  child->setPositionPercent(Vec2(0.1f, 0.8f));
  return child;
}

}  // namespace

TEST_F(UiTest, PercentSizeAndPositionFollowTheParentOnResize) {
  ui::Layout* parent = percentParent(root);
  Widget* child = percentChild(parent);
  // A control: a sibling with absolute size and position, which the same resizes must leave alone.
  auto* fixed = Widget::create();
  fixed->ignoreContentAdaptWithSize(false);
  parent->addChild(fixed);
  fixed->setContentSize(Size(50, 50));
  fixed->setPosition(Vec2(20, 10));

  struct Step {
    Size parent;
    Size childSize;
    Vec2 childPos;
  } steps[] = {{{200, 100}, {100, 25}, {20, 80}}, {{400, 300}, {200, 75}, {40, 240}}, {{0, 0}, {0, 0}, {0, 0}}};
  // At 400 x 300 the size is 400 * 0.5 by 300 * 0.25 = 200 x 75, and the position is 400 * 0.1,
  // 300 * 0.8 = (40, 240). A parent of zero size gives zeros. The root is not running, so
  // following the parent does not depend on having entered.
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.parent.width));
    parent->setContentSize(s.parent);
    EXPECT_EQ(child->getContentSize(), s.childSize);
    EXPECT_FLOAT_EQ(child->getPosition().x, s.childPos.x);
    EXPECT_FLOAT_EQ(child->getPosition().y, s.childPos.y);
    EXPECT_EQ(fixed->getContentSize(), Size(50, 50)) << "absolute sizes stay";
    EXPECT_FLOAT_EQ(fixed->getPosition().x, 20);
  }
}

// A percent that is no number or infinite is refused: the widget keeps its
// percent, and so its finite size and place, through the parent's resizes.
TEST_F(UiTest, PercentsThatAreNotFiniteAreRefused) {
  ui::Layout* parent = percentParent(root);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  // One bad component refuses the whole pair: with (nan, 0.5) the valid 0.5 is not taken over
  // either.
  for (const Vec2& bad : {Vec2(nan, 0.5f), Vec2(0.5f, inf), Vec2(-inf, -inf)}) {
    Widget* child = percentChild(parent);
    // A new capture in each round starts the count at zero; the two refused calls log one line
    // apiece.
    mirel2d_test::LogCapture log;
    child->setSizePercent(bad);
    child->setPositionPercent(bad);
    EXPECT_EQ(log.lines.size(), 2u);
    // The resize works the sizes out again, which would bring up a bad percent that had been
    // stored. It also checks the position percent, which is seen here just through the place it
    // gives: 0.1 * 400 = 40.
    parent->setContentSize(Size(400, 300));
    EXPECT_EQ(child->getSizePercent(), Vec2(0.5f, 0.25f));
    EXPECT_EQ(child->getContentSize(), Size(200, 75));
    EXPECT_FLOAT_EQ(child->getPosition().x, 40);
    EXPECT_FLOAT_EQ(child->getPosition().y, 240);
    // Back to the starting size, so that the next child is built under the same conditions.
    parent->setContentSize(Size(200, 100));
  }
}

// --- clone ------------------------------------------------------------------

template <class W>
void expect_clone_keeps_class() {
  // A failed ASSERT returns from this helper alone, so the caller still goes on to the remaining
  // classes.
  W* model = W::create();
  model->setTag(7);
  model->setName("model");
  model->setActionTag(42);
  model->setTouchEnabled(true);
  model->setSwallowTouches(false);
  model->setSizeType(ui::SizeType::PERCENT);
  model->setSizePercent(Vec2(0.3f, 0.4f));
  auto* child = ui::Button::create();
  child->setTag(9);
  model->addChild(child);
  Widget* copy = model->clone();
  ASSERT_NE(copy, nullptr);
  // clone() returns a Widget pointer, so the dynamic type is compared. typeid asks for the exact
  // class, where a dynamic_cast would also accept a subclass.
  EXPECT_EQ(typeid(*copy), typeid(W));
  EXPECT_NE(copy, model);
  EXPECT_EQ(copy->getTag(), 7);
  EXPECT_EQ(copy->getName(), "model");
  EXPECT_EQ(copy->getActionTag(), 42);
  EXPECT_TRUE(copy->isTouchEnabled());
  EXPECT_FALSE(copy->isSwallowTouches());
  EXPECT_EQ(copy->getSizeType(), ui::SizeType::PERCENT);
  EXPECT_FLOAT_EQ(copy->getSizePercent().x, 0.3f);
  // A scroll view keeps its children in its inner container.
  auto* scroll = dynamic_cast<ui::ScrollView*>(copy);
  Node* holder = scroll ? scroll->getInnerContainer() : copy;
  // Exactly one child: a lost child fails here, and so does a copy that counts parts of its own
  // among its children.
  ASSERT_EQ(holder->getChildrenCount(), 1);
  Node* copiedChild = holder->getChildren()[0];
  EXPECT_NE(copiedChild, child);
  EXPECT_EQ(typeid(*copiedChild), typeid(ui::Button));
  EXPECT_EQ(copiedChild->getTag(), 9);
}

TEST_F(UiTest, CloneKeepsTheClassPropertiesAndWidgetChildren) {
  expect_clone_keeps_class<Widget>();
  expect_clone_keeps_class<ui::Button>();
  expect_clone_keeps_class<ui::CheckBox>();
  expect_clone_keeps_class<ui::ScrollView>();
  expect_clone_keeps_class<ui::PageView>();
  expect_clone_keeps_class<ui::RichText>();
}

// --- focus ------------------------------------------------------------------

TEST_F(UiTest, RequestFocusMovesTheFocusAndDispatchesOneEvent) {
  auto* a = widget(root, 100, 100);
  auto* b = widget(root, 200, 100);
  std::vector<std::pair<Widget*, Widget*>> events;
  auto* listener = EventListenerFocus::create();
  listener->onFocusChanged = [&](Widget* lose, Widget* get) { events.emplace_back(lose, get); };
  // A fixed-priority listener is tied to no node, so it outlives the widgets and is removed by
  // hand at the end; its callback refers to the local events vector.
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  EXPECT_EQ(Widget::getCurrentFocusedWidget(), nullptr);
  a->requestFocus();
  b->requestFocus();
  b->requestFocus();  // already focused: nothing
  EXPECT_EQ(Widget::getCurrentFocusedWidget(), b);
  EXPECT_FALSE(a->isFocused());
  EXPECT_TRUE(b->isFocused());
  ASSERT_EQ(events.size(), 2u);
  // The first change has no loser. The cast gives the null pointer the type the pair needs.
  EXPECT_EQ(events[0], std::make_pair(static_cast<Widget*>(nullptr), a));
  EXPECT_EQ(events[1], std::make_pair(a, b));
  root->removeChild(b);
  // Leaving the root drops the parent's reference, but the pool may still hold one; clearing it
  // destroys the widget, and the focus must go with it.
  PoolManager::getInstance()->getCurrentPool()->clear();
  EXPECT_EQ(Widget::getCurrentFocusedWidget(), nullptr) << "a destroyed widget holds no focus";
  Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(UiTest, ArrowKeysMoveTheFocusWithDpadNavigation) {
  // A plus shape: centre, with one neighbour in each direction.
  auto* centre = widget(root, 200, 200);
  // The side neighbours sit 5 off the centre's row, so the search has to accept a widget that is
  // not exactly in line. farRight lies in the same direction as right, so the nearer one has to
  // win.
  auto* left = widget(root, 100, 205);
  auto* right = widget(root, 300, 195);
  auto* up = widget(root, 200, 300);
  auto* down = widget(root, 200, 100);
  auto* farRight = widget(root, 450, 200);
  auto press = [](EventKeyboard::KeyCode key) {
    EventKeyboard event(key, true);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
  };
  using K = EventKeyboard::KeyCode;
  centre->requestFocus();
  press(K::KEY_RIGHT_ARROW);
  EXPECT_EQ(Widget::getCurrentFocusedWidget(), centre) << "arrows do nothing before navigation is on";
  Widget::enableDpadNavigation(true);
  const struct {
    K key;
    Widget* from;
    Widget* to;
  } steps[] = {{K::KEY_RIGHT_ARROW, centre, right},
               {K::KEY_RIGHT_ARROW, right, farRight},
               {K::KEY_RIGHT_ARROW, farRight, farRight},
               {K::KEY_LEFT_ARROW, centre, left},
               {K::KEY_UP_ARROW, centre, up},
               {K::KEY_DOWN_ARROW, centre, down}};
  // Each step sets its own starting focus and so does not depend on the one before. At farRight
  // nothing lies further right, and the focus stays.
  for (const auto& s : steps) {
    s.from->requestFocus();
    press(s.key);
    EXPECT_EQ(Widget::getCurrentFocusedWidget(), s.to);
  }
  // left was the sole candidate on that side, so with it out of the running the focus has nowhere
  // to go.
  left->setFocusEnabled(false);
  centre->requestFocus();
  press(K::KEY_LEFT_ARROW);
  EXPECT_EQ(Widget::getCurrentFocusedWidget(), centre) << "a widget that takes no focus is passed over";
}

}  // namespace
