// Controls driven by touches and by the scheduler: slider values from
// positions, stepper limits, wrapping and repeats while held, potentiometer
// turns, switch taps and drags.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "TestSupport.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "event/Touch.h"
#include "extension/ControlButton.h"
#include "extension/ControlColourPicker.h"
#include "extension/ControlPotentiometer.h"
#include "extension/ControlSlider.h"
#include "extension/ControlStepper.h"
#include "extension/ControlSwitch.h"
#include "ui/UIScale9Sprite.h"

using namespace mirel2d;
using namespace mirel2d::extension;
using Ev = Control::EventType;
using mirel2d_test::EngineTest;

namespace {

// Drives the extension controls by calling their touch handlers and the scheduler by hand, then
// reads back values, part positions and the events sent. The parts are plain sprites of chosen
// sizes, so the expected numbers follow from the geometry. Where a control sits at the origin with
// a zero anchor, touch coordinates are also its local ones. The fixture owns the touches until the
// test body has ended and offers one event listener. Controls that repeat or animate are entered
// with onEnter before the scheduler is advanced. The conversions between HSV and RGB are checked
// without a control.
Sprite* box(float w, float h) {
  Sprite* s = Sprite::create();
  s->setTextureRect(Rect(0, 0, w, h));
  return s;
}

struct Events : Ref {
  std::vector<int> seen;
  void on(Ref*, Ev e) { seen.push_back(static_cast<int>(e)); }
  static Control::Handler handler() { return static_cast<Control::Handler>(&Events::on); }
  int count(Ev e) const {
    int n = 0;
    for (int s : seen) n += s == static_cast<int>(e);
    return n;
  }
};

class ControlsTest : public EngineTest {
 protected:
  void TearDown() override {
    // Touches from at() stay alive for the whole test body, so a control may keep a pointer to one
    // between began and ended.
    for (Touch* t : touches) t->release();
    EngineTest::TearDown();
  }
  // A touch at a point of the control's parent space (the controls sit in a
  // parent at the origin, so that is also world space).
  Touch* at(float x, float y) {
    auto* t = new Touch();
    // viewToGL is used to go from a world point to the view coordinates setTouchInfo takes, which
    // works because the conversion undoes itself when applied twice.
    const Vec2 view = Touch::viewToGL(Vec2(x, y));
    t->setTouchInfo(0, view.x, view.y);
    touches.push_back(t);
    return t;
  }
  std::vector<Touch*> touches;
  Events events;
};

TEST_F(ControlsTest, SliderValueFollowsTheTouchAlongItsBar) {
  ControlSlider* slider = ControlSlider::create(box(200, 20), box(200, 20), box(10, 30));
  ASSERT_NE(slider, nullptr);
  slider->setAnchorPoint(Vec2(0, 0));
  slider->setPosition(Vec2(0, 0));
  EXPECT_EQ(slider->getContentSize(), Size(200, 30));
  slider->addTargetWithActionForControlEvents(&events, Events::handler(), Ev(0x1ff));
  // The bar is 200 wide and the range 0 to 1, so x = 50 means 50 / 200 = 0.25.
  ASSERT_TRUE(slider->onTouchBegan(at(50, 10), nullptr));
  EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
  EXPECT_TRUE(slider->isSelected());
  slider->onTouchMoved(at(150, 10), nullptr);
  EXPECT_FLOAT_EQ(slider->getValue(), 0.75f);
  EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 150);
  EXPECT_FLOAT_EQ(slider->getProgressSprite()->getTextureRect().width, 150);
  slider->onTouchMoved(at(400, 10), nullptr);  // past the end: clamped
  EXPECT_FLOAT_EQ(slider->getValue(), 1);
  slider->onTouchEnded(at(400, 10), nullptr);
  EXPECT_FALSE(slider->isSelected());
  EXPECT_EQ(events.count(Ev::TOUCH_DOWN), 1);
  EXPECT_EQ(events.count(Ev::TOUCH_UP_OUTSIDE), 1);
  // The three touches give three different values; the lower bound leaves room for a further event
  // on release.
  EXPECT_GE(events.count(Ev::VALUE_CHANGED), 3);
  EXPECT_FALSE(slider->onTouchBegan(at(100, 200), nullptr)) << "far off the bar";
  slider->setEnabled(false);
  EXPECT_FALSE(slider->onTouchBegan(at(100, 10), nullptr)) << "disabled";
}

TEST_F(ControlsTest, SliderLimitsKeepTheirOrderAndBoundTheValue) {
  ControlSlider* slider = ControlSlider::create(box(100, 10), box(100, 10), box(10, 10));
  // The maximum goes first because a minimum of 2 would pass the starting maximum of 1 and push it
  // up, as a later step of this test shows.
  slider->setMaximumValue(10);
  slider->setMinimumValue(2);
  slider->setValue(50);
  EXPECT_FLOAT_EQ(slider->getValue(), 10);
  // The allowed maximum is a tighter bound inside the range: 8 lies within 2 to 10 but comes back
  // as 6.
  slider->setMaximumAllowedValue(6);
  slider->setValue(8);
  EXPECT_FLOAT_EQ(slider->getValue(), 6);
  slider->setMinimumValue(20);  // past the maximum: the maximum moves above it
  // The maximum becomes the new minimum plus 1, and the value of 6 is lifted to 20 despite the
  // allowed maximum of 6 set before.
  EXPECT_FLOAT_EQ(slider->getMaximumValue(), 21);
  EXPECT_FLOAT_EQ(slider->getValue(), 20);
  EXPECT_EQ(ControlSlider::create(nullptr, box(1, 1), box(1, 1)), nullptr);
}

TEST_F(ControlsTest, StepperStepsClampsAndWraps) {
  ControlStepper* stepper = ControlStepper::create(box(40, 30), box(40, 30));
  ASSERT_NE(stepper, nullptr);
  EXPECT_EQ(stepper->getContentSize(), Size(80, 30));
  // The stepper starts with limits 0 and 100. Clamping turns 104 into 100 and -4 into 0, while
  // wrapping jumps to the opposite limit without carrying the excess: 104 becomes 0, not 4. The
  // last case shows that a value need not be a multiple of the step.
  struct Case {
    bool wraps;
    double from, by, expect;
  } cases[] = {{false, 99, 5, 100}, {false, 1, -5, 0}, {true, 99, 5, 0}, {true, 1, -5, 100}, {false, 40, 2.5, 42.5}};
  for (const Case& c : cases) {
    stepper->setWraps(c.wraps);
    stepper->setValueWithSendingEvent(c.from, false);
    stepper->setValue(c.from + c.by);
    EXPECT_DOUBLE_EQ(stepper->getValue(), c.expect) << c.wraps << " " << c.from << " " << c.by;
  }
  // Unlike the slider, which moves its maximum, the stepper drops a minimum above its maximum, and
  // its value stays.
  stepper->setMinimumValue(200);  // above the maximum: refused
  EXPECT_DOUBLE_EQ(stepper->getValue(), 42.5);
}

TEST_F(ControlsTest, StepperTapsStepOnceAndAHoldRepeats) {
  ControlStepper* stepper = ControlStepper::create(box(40, 30), box(40, 30));
  stepper->setAnchorPoint(Vec2(0, 0));
  stepper->setPosition(Vec2(0, 0));
  stepper->setStepValue(2);
  stepper->addTargetWithActionForControlEvents(&events, Events::handler(), Ev::VALUE_CHANGED);
  // A tap on plus, then one on minus.
  ASSERT_TRUE(stepper->onTouchBegan(at(60, 10), nullptr));
  EXPECT_EQ(stepper->getTouchedPart(), ControlStepper::Part::PLUS);
  stepper->onTouchEnded(at(60, 10), nullptr);
  // The step of a tap is taken when the touch ends; the hold below shows the value still unchanged
  // while the finger is down.
  EXPECT_DOUBLE_EQ(stepper->getValue(), 2);
  ASSERT_TRUE(stepper->onTouchBegan(at(10, 10), nullptr));
  stepper->onTouchEnded(at(10, 10), nullptr);
  EXPECT_DOUBLE_EQ(stepper->getValue(), 0);
  // Minus at the minimum is no part; a tap there changes nothing.
  ASSERT_TRUE(stepper->onTouchBegan(at(10, 10), nullptr));
  EXPECT_EQ(stepper->getTouchedPart(), ControlStepper::Part::NONE);
  stepper->onTouchEnded(at(10, 10), nullptr);
  EXPECT_DOUBLE_EQ(stepper->getValue(), 0);
  // A hold on plus: nothing before the delay, then a step every third tick.
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  // The value is back at 0, and clearing the two events of the taps lets the count below match the
  // held value.
  events.seen.clear();
  // The stepper is in no scene, so the test enters and leaves it by hand around the part that
  // depends on the scheduler.
  stepper->onEnter();
  ASSERT_TRUE(stepper->onTouchBegan(at(60, 10), nullptr));
  scheduler->update(0.3f);
  EXPECT_DOUBLE_EQ(stepper->getValue(), 0) << "before the first repeat";
  for (int i = 0; i < 10; ++i) scheduler->update(ControlStepper::kAutorepeatDelta);
  const double held = stepper->getValue();
  EXPECT_GT(held, 0);
  stepper->onTouchEnded(at(60, 10), nullptr);
  EXPECT_DOUBLE_EQ(stepper->getValue(), held) << "a hold that stepped does not step again on release";
  scheduler->update(1.0f);
  EXPECT_DOUBLE_EQ(stepper->getValue(), held) << "the repeat stops with the touch";
  // With a step of 2, one event per step gives events times 2 as the value; an extra event on
  // release would break the match.
  EXPECT_EQ(static_cast<double>(events.seen.size()) * 2, held);
  stepper->onExit();
}

}  // namespace

namespace {

TEST_F(ControlsTest, PotentiometerTurnsByTheAngleSweptAroundItsCentre) {
  Sprite* progress = box(100, 100);
  ControlPotentiometer* pot = new ControlPotentiometer();
  ASSERT_TRUE(
      pot->initWithTrackSprite_ProgressTimer_ThumbSprite(box(100, 100), ProgressTimer::create(progress), box(10, 10)));
  pot->setMaximumValue(2);
  // A quarter turn clockwise from 12 to 3 o'clock is a quarter of the range.
  pot->potentiometerBegan(Vec2(50, 100));
  // The centre is 50, 50, so these points lie at 12 and 3 o'clock: 90 of 360 degrees, giving 0.5
  // in the range 0 to 2, 25 percent and a thumb rotation of 90.
  pot->potentiometerMoved(Vec2(100, 50));
  EXPECT_NEAR(pot->getValue(), 0.5f, 1e-4);
  EXPECT_NEAR(pot->getProgressTimer()->getPercentage(), 25, 1e-3);
  EXPECT_NEAR(pot->getThumbSprite()->getRotation(), 90, 1e-3);
  // Across 6 o'clock the short way round, then back past the start: clamped at 0.
  pot->potentiometerMoved(Vec2(50, 0));
  // The half turn is made in two quarter steps, since a single jump from 3 to 9 o'clock would be
  // equally long both ways and have no clear direction.
  pot->potentiometerMoved(Vec2(0, 50));
  EXPECT_NEAR(pot->getValue(), 1.5f, 1e-4);
  // Quarter turns back take 1.5 to 1, 0.5 and 0; the last two would go below 0 and are clamped
  // there rather than wrapping to the top of the range.
  for (Vec2 p : {Vec2(50, 0), Vec2(100, 50), Vec2(50, 100), Vec2(0, 50), Vec2(50, 0)}) pot->potentiometerMoved(p);
  EXPECT_NEAR(pot->getValue(), 0, 1e-4);
  pot->potentiometerEnded(Vec2::ZERO);
  EXPECT_FALSE(pot->isSelected());
  EXPECT_FLOAT_EQ(pot->distanceBetweenPointAndPoint(Vec2(0, 0), Vec2(3, 4)), 5);
  pot->release();
}

TEST_F(ControlsTest, SwitchTogglesOnTapAndSettlesOnTheNearerSideAfterADrag) {
  ControlSwitch* sw = ControlSwitch::create(box(80, 30), box(80, 30), box(80, 30), box(30, 30));
  ASSERT_NE(sw, nullptr);
  sw->setAnchorPoint(Vec2(0, 0));
  sw->setPosition(Vec2(0, 0));
  EXPECT_TRUE(sw->isOn());
  sw->addTargetWithActionForControlEvents(&events, Events::handler(), Ev::VALUE_CHANGED);
  ControlSwitchSprite* picture = sw->getSwitchSprite();
  // Half the thumb minus the picture width: 30 / 2 - 80 = -65. The on position is 0.
  EXPECT_FLOAT_EQ(picture->getOffPosition(), -65);
  // A tap: off, sliding over the animation time.
  ASSERT_TRUE(sw->onTouchBegan(at(40, 15), nullptr));
  sw->onTouchEnded(at(40, 15), nullptr);
  EXPECT_FALSE(sw->isOn());
  EXPECT_FALSE(sw->hasMoved());
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  // The slide started by the tap has not advanced yet, because no scheduler update has run since,
  // so half the animation time gives exactly half of -65.
  sw->onEnter();
  scheduler->update(ControlSwitch::kAnimationSeconds / 2);
  EXPECT_NEAR(picture->getSliderXPosition(), -32.5f, 1e-3);
  scheduler->update(ControlSwitch::kAnimationSeconds);
  EXPECT_FLOAT_EQ(picture->getSliderXPosition(), -65);
  // A drag most of the way back: on.
  ASSERT_TRUE(sw->onTouchBegan(at(20, 15), nullptr));
  sw->onTouchMoved(at(70, 15), nullptr);
  EXPECT_TRUE(sw->hasMoved());
  // The drag adds its 50 points to the start at -65, giving -15. That lies past the midpoint at
  // -32.5, so the release settles on the on side.
  EXPECT_FLOAT_EQ(picture->getSliderXPosition(), -15);
  sw->onTouchEnded(at(70, 15), nullptr);
  EXPECT_TRUE(sw->isOn());
  scheduler->update(1);
  EXPECT_FLOAT_EQ(picture->getSliderXPosition(), 0);
  // A short drag: back off.
  sw->setOn(false);
  EXPECT_FLOAT_EQ(picture->getSliderXPosition(), -65);
  ASSERT_TRUE(sw->onTouchBegan(at(20, 15), nullptr));
  // -65 + 20 = -45 is still short of the midpoint at -32.5.
  sw->onTouchMoved(at(40, 15), nullptr);
  sw->onTouchEnded(at(40, 15), nullptr);
  EXPECT_FALSE(sw->isOn());
  // One each for the tap, the long drag, setOn and the short drag, which counts although the
  // switch was already off.
  EXPECT_EQ(events.count(Ev::VALUE_CHANGED), 4);
  sw->onExit();
  EXPECT_EQ(ControlSwitch::create(nullptr, box(1, 1), box(1, 1), box(1, 1)), nullptr);
}

}  // namespace

namespace {

TEST(ColourConversions, HsvAndRgbRoundTrip) {
  // Hue is in degrees, the other components run from 0 to 1. Greys have no hue and give 0. In the
  // last case the largest component is 0.5 and the smallest 0.25, so the value is 0.5 and the
  // saturation 0.25 / 0.5 = 0.5.
  struct Case {
    RGBA rgb;
    HSV hsv;
  } cases[] = {
      {{1, 0, 0, 1}, {0, 1, 1}},         {{0, 1, 0, 1}, {120, 1, 1}},
      {{0, 0, 1, 1}, {240, 1, 1}},       {{1, 1, 0, 1}, {60, 1, 1}},
      {{0.5, 0.5, 0.5, 1}, {0, 0, 0.5}}, {{0, 0, 0, 1}, {0, 0, 0}},
      {{1, 0.5, 0.5, 1}, {0, 0.5, 1}},   {{0.25, 0.5, 0.5, 1}, {180, 0.5, 0.5}},
  };
  for (const Case& c : cases) {
    const HSV hsv = hsvFromRGB(c.rgb);
    EXPECT_NEAR(hsv.h, c.hsv.h, 1e-9);
    EXPECT_NEAR(hsv.s, c.hsv.s, 1e-9);
    EXPECT_NEAR(hsv.v, c.hsv.v, 1e-9);
    // The way back starts from the expected HSV, not the computed one, so an error in one
    // direction cannot cancel an error in the other.
    const RGBA back = rgbFromHSV(c.hsv);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-9);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-9);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-9);
  }
}

TEST(ColourConversions, AHueThatIsNoNumberIsRed) {
  // Ordering comparisons with NaN are false and the remainder of an infinity is NaN, so such a hue
  // fits no sector by itself; it is taken as 0, which is red.
  for (double h : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
    const RGBA rgb = rgbFromHSV(HSV{h, 1, 1});
    EXPECT_DOUBLE_EQ(rgb.r, 1) << h;
    EXPECT_DOUBLE_EQ(rgb.g, 0) << h;
    EXPECT_DOUBLE_EQ(rgb.b, 0) << h;
  }
}

// The value setters of the controls refuse NaN and keep what they had; limits
// and steps refuse infinities too, while a value (or a hue) takes an infinity
// as the limit it clamps to. No NaN reaches a value, a limit, a step or a hue.
TEST_F(ControlsTest, ValueSettersKeepTheirValueForNumbersThatAreNotFinite) {
  ControlSlider* slider = ControlSlider::create(box(100, 10), box(100, 10), box(10, 10));
  ControlStepper* stepper = ControlStepper::create(box(40, 30), box(40, 30));
  auto* knob = new ControlPotentiometer();
  knob->autorelease();
  ASSERT_TRUE(knob->initWithTrackSprite_ProgressTimer_ThumbSprite(box(50, 50), ProgressTimer::create(box(50, 50)),
                                                                  box(10, 10)));
  ControlHuePicker* hue = ControlHuePicker::create(Node::create(), Vec2::ZERO);
  ASSERT_TRUE(slider && stepper && hue);
  // The starting values lie well inside their ranges, so a setter that fell back to a limit
  // instead of keeping the value would be noticed.
  slider->setValue(0.5f);
  stepper->setValue(40);
  knob->setValue(0.25f);
  hue->setHue(90);
  struct Case {
    const char* name;
    std::function<void(double)> set;
    std::function<double()> get;
    bool clamps = false;  // an infinity is the limit it clamps to
  } cases[] = {
      {"slider value", [&](double v) { slider->setValue(float(v)); }, [&] { return slider->getValue(); }, true},
      {"slider minimum", [&](double v) { slider->setMinimumValue(float(v)); },
       [&] { return slider->getMinimumValue(); }},
      {"slider maximum", [&](double v) { slider->setMaximumValue(float(v)); },
       [&] { return slider->getMaximumValue(); }},
      {"slider allowed minimum", [&](double v) { slider->setMinimumAllowedValue(float(v)); },
       [&] { return slider->getMinimumAllowedValue(); }},
      {"slider allowed maximum", [&](double v) { slider->setMaximumAllowedValue(float(v)); },
       [&] { return slider->getMaximumAllowedValue(); }},
      {"stepper value", [&](double v) { stepper->setValue(v); }, [&] { return stepper->getValue(); }, true},
      {"stepper minimum", [&](double v) { stepper->setMinimumValue(v); }, [&] { return stepper->getMinimumValue(); }},
      {"stepper maximum", [&](double v) { stepper->setMaximumValue(v); }, [&] { return stepper->getMaximumValue(); }},
      {"stepper step", [&](double v) { stepper->setStepValue(v); }, [&] { return stepper->getStepValue(); }},
      {"knob value", [&](double v) { knob->setValue(float(v)); }, [&] { return knob->getValue(); }, true},
      {"knob minimum", [&](double v) { knob->setMinimumValue(float(v)); }, [&] { return knob->getMinimumValue(); }},
      {"knob maximum", [&](double v) { knob->setMaximumValue(float(v)); }, [&] { return knob->getMaximumValue(); }},
      {"hue", [&](double v) { hue->setHue(float(v)); }, [&] { return hue->getHue(); }, true},
      {"hue percentage", [&](double v) { hue->setHuePercentage(float(v)); }, [&] { return hue->getHue(); }, true},
  };
  for (const Case& c : cases) {
    for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
      const double before = c.get();
      c.set(bad);
      if (c.clamps && std::isinf(bad)) {
        EXPECT_TRUE(std::isfinite(c.get())) << c.name << " given " << bad;
        // An accepted infinity has moved the value to a limit, so the old one is put back before
        // the next bad number; the stepper check at the end relies on 40 being kept.
        c.set(before);
      } else {
        // NaN is equal to nothing, itself included, so this also fails if a NaN got stored.
        EXPECT_EQ(c.get(), before) << c.name << " given " << bad;
      }
    }
  }
  // What the refused numbers left shows: the stepper still steps by its step.
  stepper->setValue(stepper->getValue() + stepper->getStepValue());
  EXPECT_DOUBLE_EQ(stepper->getValue(), 41);
}

TEST_F(ControlsTest, ColourPickerJoinsItsHueRingAndItsField) {
  ControlColourPicker* picker = ControlColourPicker::create();
  ASSERT_NE(picker, nullptr);
  picker->setAnchorPoint(Vec2::ZERO);
  picker->setPosition(Vec2::ZERO);
  picker->addTargetWithActionForControlEvents(&events, Events::handler(), Ev::VALUE_CHANGED);
  ControlHuePicker* hue = picker->getHuePicker();
  ControlSaturationBrightnessPicker* field = picker->getcolourPicker();
  ASSERT_NE(hue, nullptr);
  ASSERT_NE(field, nullptr);
  // A colour moves both parts.
  picker->setColor(Color3B(0, 128, 0));
  EXPECT_NEAR(hue->getHue(), 120, 1e-3);
  EXPECT_NEAR(field->getSaturation(), 1, 1e-3);
  EXPECT_NEAR(field->getBrightness(), 128 / 255.0, 1e-3);
  EXPECT_EQ(field->getBackground()->getColor(), Color3B(0, 255, 0)) << "the field shows the pure hue";
  // A touch on the ring at the left (hue 0, red) and one at the field's top-right corner.
  const Size ring = hue->getContentSize();
  ASSERT_TRUE(hue->onTouchBegan(at(ring.width * 0.1f, ring.height / 2), nullptr));
  EXPECT_NEAR(hue->getHue(), 0, 1e-3);
  EXPECT_EQ(picker->getColor(), Color3B(128, 0, 0)) << "the new hue at the kept saturation and brightness";
  const Vec2 corner = field->getStartPos() + Vec2(field->getContentSize().width, field->getContentSize().height);
  // Half a point inside the corner keeps the touch within the field; the tolerance of 0.01 below
  // covers that small offset.
  ASSERT_TRUE(field->onTouchBegan(at(corner.x - 0.5f, corner.y - 0.5f), nullptr));
  EXPECT_NEAR(field->getSaturation(), 1, 0.01);
  EXPECT_NEAR(field->getBrightness(), 1, 0.01);
  EXPECT_FALSE(hue->onTouchBegan(at(ring.width / 2, ring.height / 2), nullptr)) << "the hole is not the ring";
  // The two touches that were taken count; setColor, called after the listener was added, sends
  // nothing.
  EXPECT_EQ(events.count(Ev::VALUE_CHANGED), 2);
}

}  // namespace

namespace {

TEST_F(ControlsTest, ButtonShowsItsStatesAndTellsEveryTouchEvent) {
  ControlButton* button = ControlButton::create("Play", "sans", 20);
  ASSERT_NE(button, nullptr);
  button->setPosition(Vec2(100, 100));
  EXPECT_EQ(button->getCurrentTitle(), "Play");
  // Kept for the end of the test, where a zero preferred size must bring back this title-fitted
  // size.
  const Size size = button->getContentSize();
  EXPECT_GT(size.width, 2.0f * ControlButton::kMarginH) << "the background wraps the title plus margins";
  // States fall back to the normal one until given their own.
  button->setTitleForState("Busy", Control::State::DISABLED);
  button->setTitleColorForState(Color3B::RED, Control::State::HIGH_LIGHTED);
  // The fallback works per attribute: the highlighted state has its own colour by now but still
  // shows the normal title.
  EXPECT_EQ(button->getTitleForState(Control::State::HIGH_LIGHTED), "Play");
  EXPECT_EQ(button->getTitleColorForState(Control::State::SELECTED), Color3B::WHITE);
  ui::Scale9Sprite* pressed = ui::Scale9Sprite::create();
  button->setBackgroundSpriteForState(pressed, Control::State::HIGH_LIGHTED);
  button->setEnabled(false);
  EXPECT_EQ(button->getCurrentTitle(), "Busy");
  EXPECT_FALSE(button->onTouchBegan(at(100, 100), nullptr)) << "disabled";
  button->setEnabled(true);
  button->addTargetWithActionForControlEvents(&events, Events::handler(), Ev(0x1ff));
  // Down inside: pushed, highlighted, the pressed look; out and back; up inside.
  ASSERT_TRUE(button->onTouchBegan(at(100, 100), nullptr));
  EXPECT_TRUE(button->isPushed());
  EXPECT_EQ(button->getState(), Control::State::HIGH_LIGHTED);
  EXPECT_EQ(button->getBackgroundSprite(), pressed);
  EXPECT_TRUE(pressed->isVisible());
  EXPECT_EQ(button->getCurrentTitleColor(), Color3B::RED);
  // Inside to inside sends 2, crossing out 16, outside to outside 4, crossing back 8, and the
  // release inside 32.
  button->onTouchMoved(at(100, 101), nullptr);
  button->onTouchMoved(at(400, 400), nullptr);
  button->onTouchMoved(at(400, 401), nullptr);
  button->onTouchMoved(at(100, 100), nullptr);
  button->onTouchEnded(at(100, 100), nullptr);
  EXPECT_FALSE(button->isPushed());
  EXPECT_EQ(button->getState(), Control::State::NORMAL);
  EXPECT_FALSE(pressed->isVisible());
  const std::vector<int> expected{1, 2, 16, 4, 8, 32};  // down, inside, exit, outside, enter, up inside
  EXPECT_EQ(events.seen, expected);
  // A release outside.
  events.seen.clear();
  ASSERT_TRUE(button->onTouchBegan(at(100, 100), nullptr));
  button->onTouchEnded(at(400, 400), nullptr);
  // No move came between, so the release outside sends 64 without an exit event before it.
  EXPECT_EQ(events.seen, (std::vector<int>{1, 64}));
  // A preferred size fixes the background; zero gives it back to the title.
  button->setPreferredSize(Size(200, 60));
  EXPECT_FALSE(button->doesAdjustBackgroundImage());
  EXPECT_EQ(button->getContentSize(), Size(200, 60));
  button->setPreferredSize(Size::ZERO);
  EXPECT_TRUE(button->doesAdjustBackgroundImage());
  EXPECT_EQ(button->getContentSize(), size);
  EXPECT_EQ(ControlButton::create(nullptr, ui::Scale9Sprite::create()), nullptr);
}

}  // namespace
