// Nodes without area (a scale of 0 on an axis, a flat skew, a parent of
// scale 0): no point converts into them and no hit test takes a touch, the
// point they shrank to included. The usual start of a pop-in.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/Node.h"
#include "TestSupport.h"
#include "event/EventDispatcher.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "extension/Control.h"
#include "extension/ScrollView.h"
#include "ui/UIWidget.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;

namespace {

struct Shape {
  // Shown by SCOPED_TRACE, so a failure inside the shape loops says which case broke.
  const char* name;
  // Runs last in place, when the node already has its parent, size and position, so it may change
  // either of the two.
  std::function<void(Node* parent, Node* node)> arrange;
  // The expected answer: whether the node still covers a part of the plane once arranged.
  bool hasArea;
};

// Z scale 0 counts as having area because x and y keep their extent. In the last case the node
// itself stays invertible and only its parent is flat, so the loss shows up only in the combined
// world transform.
const Shape kShapes[] = {
    {"scale 1", [](Node*, Node*) {}, true},
    {"z scale 0", [](Node*, Node* n) { n->setScaleZ(0); }, true},
    {"scale 0", [](Node*, Node* n) { n->setScale(0); }, false},
    {"x scale 0", [](Node*, Node* n) { n->setScale(0, 1); }, false},
    {"y scale 0", [](Node*, Node* n) { n->setScale(1, 0); }, false},
    {"skewed flat",
     [](Node*, Node* n) {
       // tan 45 is 1 on both axes, so the x and y axes fall onto the same diagonal and the
       // determinant is 1 - 1 * 1 = 0, although neither scale is 0.
       n->setSkewX(45);
       n->setSkewY(45);
     },
     false},
    {"parent of scale 0", [](Node* p, Node*) { p->setScale(0); }, false},
};

// World points: far away, the point the node shrank to (its position), and
// one on the line a node of y scale 0 keeps.
const Vec2 kPoints[] = {Vec2(10, 10), Vec2(400, 300), Vec2(420, 300)};

// Owns the touches made by touchAt. Nodes made with create() are left to the autorelease pool,
// which keeps them alive for the whole test body.
class NodeWithoutArea : public EngineTest {
 public:
  void TearDown() override {
    // Gives back the reference that new left with the fixture; the pool is then emptied so that
    // the test's nodes go before the base class tears down.
    for (Touch* t : touches) t->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }
  // Node (100 x 60) at (400, 300) under parent (a new node at the origin by
  // default), shaped.
  template <class N>
  N* place(N* node, const Shape& shape, Node* parent = nullptr) {
    if (!parent) parent = Node::create();
    parent->addChild(node);
    node->setContentSize(Size(100, 60));
    node->setPosition(400, 300);
    shape.arrange(parent, node);
    return node;
  }
  Touch* touchAt(const Vec2& world) {
    auto* t = new Touch();
    // Touch info is given in view coordinates with y down. Flipping the world point here lets the
    // touch's own conversion flip it back: with a view of height h, h - (h - y) = y.
    const Vec2 view = Touch::viewToGL(world);  // the flip is its own inverse
    t->setTouchInfo(0, view.x, view.y);
    touches.push_back(t);
    return t;
  }
  std::vector<Touch*> touches;
};

bool all_nan(const Mat4& m) {
  // NaN never compares equal, not even to itself, so the elements are tested with isnan; a single
  // ordinary number makes the answer false.
  for (float v : m.m)
    if (!std::isnan(v)) return false;
  return true;
}

TEST_F(NodeWithoutArea, ConvertsNoPointIntoItsSpace) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Node* node = place(Node::create(), shape);
    // Puts the node's centre on its position, so that world (400, 300) is the middle of the 100 x
    // 60 content, (50, 30), while the node has area.
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Rect content(0, 0, 100, 60);
    for (const Vec2& p : kPoints) {
      const Vec2 local = node->convertToNodeSpace(p);
      EXPECT_EQ(local.isFinite(), shape.hasArea) << p.x << "," << p.y;
      EXPECT_EQ(node->convertToNodeSpaceAR(p).isFinite(), shape.hasArea);
      if (!shape.hasArea) {
        // Every comparison with NaN is false, so a containment test turns such a point down
        // without a special case.
        EXPECT_FALSE(content.containsPoint(local)) << "no rectangle holds it";
      }
    }
    if (shape.hasArea) {
      EXPECT_EQ(node->convertToNodeSpace(Vec2(400, 300)), Vec2(50, 30));
      continue;
    }
    EXPECT_TRUE(all_nan(node->getWorldToNodeTransform()));
    const AffineTransform affine = node->getWorldToNodeAffineTransform();
    EXPECT_TRUE(std::isnan(affine.a) && std::isnan(affine.tx));
    // Tells the node's own transform from the whole chain. For the parent of scale 0 both sides
    // are false: this inverse has real numbers while the world inverse above is all NaN.
    EXPECT_EQ(all_nan(node->getParentToNodeTransform()),
              node->getScaleX() == 0 || node->getScaleY() == 0 || node->getSkewX() != 0)
        << "the node's own inverse is none only when the node itself is flat";
  }
}

// Each way the engine asks whether a touch falls on a node.
struct HitTester {
  const char* name;
  // Builds a new node on each call, so no pressed or dragging state carries over from one point to
  // the next.
  bool (*takes)(NodeWithoutArea& test, const Shape& shape, const Vec2& world);
};

class HitTests : public NodeWithoutArea {
 public:
  static ui::Widget* widget(NodeWithoutArea& t, const Shape& shape, Node* parent = nullptr) {
    ui::Widget* w = ui::Widget::create();
    w->ignoreContentAdaptWithSize(false);
    return t.place(w, shape, parent);
  }
  static bool widgetHit(NodeWithoutArea& t, const Shape& shape, const Vec2& world) {
    return widget(t, shape)->hitTest(world);
  }
  static bool control(NodeWithoutArea& t, const Shape& shape, const Vec2& world) {
    return t.place(extension::Control::create(), shape)->isTouchInside(t.touchAt(world));
  }
  // The menu is the parent here, so the last shape flattens the menu itself. It is moved to the
  // origin so that the item's position (400, 300) is also its world position.
  static bool menuItem(NodeWithoutArea& t, const Shape& shape, const Vec2& world) {
    Menu* menu = Menu::createWithArray(Vector<MenuItem*>());
    menu->setPosition(0, 0);
    t.place(MenuItem::create(), shape, menu);
    return menu->onTouchBegan(t.touchAt(world), nullptr);
  }
  static bool scrollView(NodeWithoutArea& t, const Shape& shape, const Vec2& world) {
    auto* view = t.place(extension::ScrollView::create(Size(100, 60), nullptr), shape);
    return view->onTouchBegan(t.touchAt(world), nullptr);
  }
};

TEST_F(HitTests, ANodeWithoutAreaTakesNoTouch) {
  const HitTester testers[] = {{"widget", &HitTests::widgetHit},
                               {"control", &HitTests::control},
                               {"menu item", &HitTests::menuItem},
                               {"scroll view", &HitTests::scrollView}};
  for (const HitTester& tester : testers) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::string(tester.name) + ", " + shape.name);
      EXPECT_FALSE(tester.takes(*this, shape, Vec2(10, 10))) << "far away";
      EXPECT_EQ(tester.takes(*this, shape, Vec2(400, 300)), shape.hasArea) << "where it shrank to";
      if (!shape.hasArea) {
        // Most telling for y scale 0: x still has its full extent there, so a test that looked at
        // x alone would take this point.
        EXPECT_FALSE(tester.takes(*this, shape, Vec2(420, 300))) << "on the line";
      }
    }
  }
}

// The pop-in of a game: a button scaled to 0 at (400, 300) on a running
// scene, touched through the director's dispatcher.
TEST_F(HitTests, AButtonScaledToZeroIsNotPressed) {
  Node* root = Node::create();
  // The root is never handed to the director, so the test holds it by its own reference until the
  // release at the end.
  root->retain();
  int pressed = 0;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Node* parent = Node::create();
    root->addChild(parent);
    ui::Widget* button = widget(*this, shape, parent);
    button->setTouchEnabled(true);
    button->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType) { ++pressed; });
    // Entered once, with the first button in place. Later parents are added to a root that is
    // already running and enter with addChild.
    if (!root->isRunning()) root->onEnter();
    for (const Vec2& p : kPoints) {
      pressed = 0;
      Touch* touch = touchAt(p);
      // Both phases go out for the same touch, so a press is finished before the next point is
      // tried. The listener counts either one.
      for (auto code : {EventTouch::EventCode::BEGAN, EventTouch::EventCode::ENDED}) {
        EventTouch event;
        event.setEventCode(code);
        event.setTouches({touch});
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
      }
      EXPECT_EQ(pressed > 0, shape.hasArea && p != Vec2(10, 10)) << p.x << "," << p.y;
    }
    // Without this the button of an earlier shape would stay at the same place and could take the
    // touches meant for the next one.
    parent->removeFromParent();
  }
  root->onExit();
  root->release();
}

}  // namespace
