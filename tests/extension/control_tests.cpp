// Control targets and states: per-event registrations in order, masks that
// combine, duplicates, removal (also from inside a call) and the state that
// follows the flags.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "event/Touch.h"
#include "extension/Control.h"

using namespace mirel2d;
using mirel2d::extension::Control;
using Ev = Control::EventType;
using mirel2d_test::EngineTest;

namespace {

// Checks Control by registering two recorders that write into one shared log and comparing the log
// after events are sent. Each entry holds the recorder's name and the single event it was called
// with, so the order of entries is the order of the calls. The fixture keeps its own reference to
// the control from SetUp to TearDown. Later tests set flags, touches and parents directly and read
// back state and coordinates.
struct Recorder : Ref {
  std::string name;
  std::vector<std::string>* log = nullptr;
  Control* removeFrom = nullptr;
  void onEvent(Ref* sender, Ev event) {
    log->push_back(name + ":" + std::to_string(static_cast<int>(event)) + (sender ? "" : ":nosender"));
    // The entry is logged before the removal, so the call that unregisters the recorder still
    // shows in the log; 0x1ff covers the nine event bits 1 to 256.
    if (removeFrom) removeFrom->removeTargetWithActionForControlEvents(this, handler(), Ev(0x1ff));
  }
  static Control::Handler handler() { return static_cast<Control::Handler>(&Recorder::onEvent); }
};

class ControlTest : public EngineTest {
 protected:
  void SetUp() override {
    control = Control::create();
    control->retain();
    a.name = "a";
    b.name = "b";
    a.log = b.log = &log;
  }
  void TearDown() override {
    control->release();
    EngineTest::TearDown();
  }
  Control* control = nullptr;
  Recorder a, b;
  std::vector<std::string> log;
};

TEST_F(ControlTest, EventsReachTheirTargetsInOrderPerEventOfTheMask) {
  const int down = static_cast<int>(Ev::TOUCH_DOWN), changed = static_cast<int>(Ev::VALUE_CHANGED);
  control->addTargetWithActionForControlEvents(&a, Recorder::handler(), Ev(down | changed));
  control->addTargetWithActionForControlEvents(&b, Recorder::handler(), Ev::VALUE_CHANGED);
  control->addTargetWithActionForControlEvents(&a, Recorder::handler(), Ev::VALUE_CHANGED);  // already there
  EXPECT_EQ(control->targetCountForEvent(Ev::VALUE_CHANGED), 2u);
  // The mask is split into its single events: a gets 1 and 256 in two calls, and the cancel bit,
  // with no target, adds nothing.
  control->sendActionsForControlEvents(Ev(down | changed | static_cast<int>(Ev::TOUCH_CANCEL)));
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:256", "b:256"}));
}

TEST_F(ControlTest, RemovalTakesTheMaskedEventsOnly) {
  control->addTargetWithActionForControlEvents(&a, Recorder::handler(), Ev(1 | 2 | 4));
  control->addTargetWithActionForControlEvents(&b, Recorder::handler(), Ev(1 | 2));
  control->removeTargetWithActionForControlEvents(&a, Recorder::handler(), Ev(2));
  control->sendActionsForControlEvents(Ev(1 | 2 | 4));
  // Order goes by event first and by registration within an event: 1 reaches a then b, 2 reaches b
  // alone after the removal, 4 reaches a.
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:2", "a:4"}));
  control->removeTargetWithActionForControlEvents(nullptr, nullptr, Ev(1));  // everything of event 1
  EXPECT_EQ(control->targetCountForEvent(Ev::TOUCH_DOWN), 0u);
  EXPECT_EQ(control->targetCountForEvent(Ev::DRAG_INSIDE), 1u);
}

TEST_F(ControlTest, ATargetRemovingItselfWhileCalledDoesNotDisturbTheOthers) {
  a.removeFrom = control;
  control->addTargetWithActionForControlEvents(&a, Recorder::handler(), Ev::TOUCH_DOWN);
  control->addTargetWithActionForControlEvents(&b, Recorder::handler(), Ev::TOUCH_DOWN);
  control->sendActionsForControlEvents(Ev::TOUCH_DOWN);
  control->sendActionsForControlEvents(Ev::TOUCH_DOWN);
  // The first send reaches b even though a leaves the list in the middle of it; the second finds b
  // alone.
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:1"}));
}

TEST_F(ControlTest, StateFollowsTheFlagsDisabledFirst) {
  // Selected wins over highlighted in the third case, disabled over both in the fourth.
  struct Case {
    bool enabled, selected, highlighted;
    Control::State state;
  } cases[] = {
      {true, false, false, Control::State::NORMAL},    {true, false, true, Control::State::HIGH_LIGHTED},
      {true, true, true, Control::State::SELECTED},    {false, true, true, Control::State::DISABLED},
      {false, false, false, Control::State::DISABLED},
  };
  for (const Case& c : cases) {
    control->setEnabled(c.enabled);
    control->setSelected(c.selected);
    control->setHighlighted(c.highlighted);
    EXPECT_EQ(control->getState(), c.state) << c.enabled << c.selected << c.highlighted;
  }
}

TEST_F(ControlTest, TouchesAreMeasuredInTheControlAndItsParent) {
  Node* parent = Node::create();
  parent->setPosition(Vec2(100, 50));
  parent->addChild(control);
  control->setIgnoreAnchorPointForPosition(false);
  control->setAnchorPoint(Vec2(0.5f, 0.5f));
  control->setContentSize(Size(40, 20));
  // With the anchor at the centre the 40 by 20 control spans -10 to 30 and 0 to 20 in its parent,
  // so its lower left corner is at 90, 50 in the world.
  control->setPosition(Vec2(10, 10));
  Touch* touch = new Touch();
  const Vec2 view = Touch::viewToGL(Vec2(100 + 10 - 20 + 5, 50 + 10 - 10 + 5));  // 5,5 inside the control
  touch->setTouchInfo(0, view.x, view.y);
  EXPECT_TRUE(control->isTouchInside(touch));
  EXPECT_NEAR(control->getTouchLocation(touch).x, 5, 1e-3);
  EXPECT_NEAR(control->getTouchLocation(touch).y, 5, 1e-3);
  // x is 135, 5 past the right edge at 130, while y stays on the bottom edge at 50.
  const Vec2 outside = Touch::viewToGL(Vec2(100 + 10 + 25, 50));
  touch->setTouchInfo(0, outside.x, outside.y);
  EXPECT_FALSE(control->isTouchInside(touch));
  EXPECT_FALSE(control->isTouchInside(nullptr));
  EXPECT_EQ(control->getTouchLocation(nullptr), Vec2::ZERO);
  EXPECT_TRUE(control->hasVisibleParents());
  parent->setVisible(false);
  EXPECT_FALSE(control->hasVisibleParents());
  touch->release();
  control->removeFromParent();
}

}  // namespace
