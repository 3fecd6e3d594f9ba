/*
 * Steps a value up or down from touches on two adjoining sprites. A touch picks _touchedPart; a
 * short tap steps once on release, while a hold steps from a scheduled tick that speeds up. The
 * ticks go through setValueWithSendingEvent, which clamps or wraps the value and has showLimits
 * recolour the labels. Leaving the control stops the ticks and coming back starts them again, with
 * _touchInsideFlag remembering on which side the touch last was.
 */
#include "extension/ControlStepper.h"

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Scheduler.h"
#include "base/TakesNumber.h"
#include "event/Touch.h"

namespace mirel2d {
namespace extension {

namespace {
const char* const kAutorepeatKey = "mx_stepper_autorepeat";
const Color3B kPressed(0x99, 0x99, 0x99);
const Color3B kReleased = Color3B::WHITE;
const Color3B kAtLimit(0x37, 0x37, 0x37);
}  // namespace

ControlStepper* ControlStepper::create(Sprite* minusSprite, Sprite* plusSprite) {
  auto* stepper = new ControlStepper();
  if (!stepper->initWithMinusSpriteAndPlusSprite(minusSprite, plusSprite)) {
    stepper->release();
    return nullptr;
  }
  stepper->autorelease();
  return stepper;
}

ControlStepper::ControlStepper() = default;

ControlStepper::~ControlStepper() {
  // The scheduled lambda captures this without holding a reference, so it must be gone before the
  // object is.
  if (Scheduler* scheduler = getScheduler()) scheduler->unschedule(kAutorepeatKey, this);
  for (Node* node : std::initializer_list<Node*>{_minusSprite, _plusSprite, _minusLabel, _plusLabel})
    if (node) node->release();
}

// The slot keeps a reference of its own. With a null parent the node is retained but not attached,
// as happens to a label set while its sprite is missing.
template <class T>
void ControlStepper::replace(T*& slot, T* node, Node* parent) {
  if (slot == node) return;
  if (slot) {
    slot->removeFromParent();
    slot->release();
  }
  slot = node;
  if (slot) {
    slot->retain();
    if (parent) parent->addChild(slot);
  }
}

bool ControlStepper::initWithMinusSpriteAndPlusSprite(Sprite* minusSprite, Sprite* plusSprite) {
  if (!Control::init() || !minusSprite || !plusSprite) return false;
  setIgnoreAnchorPointForPosition(false);
  _value = 0;
  _minimumValue = 0;
  _maximumValue = 100;
  _stepValue = 1;
  _wraps = false;
  _continuous = true;
  _autorepeat = false;
  // The labels become children of these sprites, so the sprites go in first.
  setMinusSprite(minusSprite);
  setPlusSprite(plusSprite);
  const Size minus = minusSprite->getContentSize(), plus = plusSprite->getContentSize();
  minusSprite->setPosition(Vec2(minus.width / 2, minus.height / 2));
  // Two 40 by 30 sprites put the plus at x 60 in a stepper of 80 by 30; the minus sprite's height
  // decides for both.
  plusSprite->setPosition(Vec2(minus.width + plus.width / 2, minus.height / 2));
  setMinusLabel(Label::createWithSystemFont("-", "sans", minus.height * 0.8f));
  setPlusLabel(Label::createWithSystemFont("+", "sans", plus.height * 0.8f));
  if (_minusLabel) _minusLabel->setPosition(Vec2(minus.width / 2, minus.height / 2));
  // Measured inside the plus sprite, the label's parent, hence no offset by the minus width.
  if (_plusLabel) _plusLabel->setPosition(Vec2(plus.width / 2, plus.height / 2));
  setContentSize(Size(minus.width + plus.width, minus.height));
  showLimits();
  return true;
}

void ControlStepper::setMinusSprite(Sprite* sprite) { replace(_minusSprite, sprite, this); }
void ControlStepper::setPlusSprite(Sprite* sprite) { replace(_plusSprite, sprite, this); }
void ControlStepper::setMinusLabel(Label* label) { replace(_minusLabel, label, _minusSprite); }
void ControlStepper::setPlusLabel(Label* label) { replace(_plusLabel, label, _plusSprite); }

void ControlStepper::setWraps(bool wraps) {
  _wraps = wraps;
  showLimits();
}

void ControlStepper::setMinimumValue(double value) {
  if (!takesNumber(value, "ControlStepper::setMinimumValue")) return;
  // To move the whole range up, raise the maximum first: with limits 0 and 100, a minimum of 200
  // is ignored until the maximum lies above it.
  if (value >= _maximumValue) return;  // the limits keep their order
  _minimumValue = value;
  setValue(_value);
}

void ControlStepper::setMaximumValue(double value) {
  if (!takesNumber(value, "ControlStepper::setMaximumValue")) return;
  // Moving the range down needs the minimum lowered first.
  if (value <= _minimumValue) return;
  _maximumValue = value;
  setValue(_value);
}

void ControlStepper::setStepValue(double value) {
  if (!takesNumber(value, "ControlStepper::setStepValue")) return;
  if (value <= 0) return;  // a step must move
  _stepValue = value;
}

void ControlStepper::setValueWithSendingEvent(double value, bool send) {
  if (!takesNumber(value, "ControlStepper::setValue", Infinity::CLAMPED)) return;
  if (value < _minimumValue) {
    // Wrapping lands on the far limit and drops the excess: with limits 0 and 100 and a step of
    // 30, 90 goes to 120 and so to 0. A value equal to a limit stays as it is.
    value = _wraps ? _maximumValue : _minimumValue;
  } else if (value > _maximumValue) {
    value = _wraps ? _minimumValue : _maximumValue;
  }
  _value = value;
  showLimits();
  if (send) sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

// A part that cannot step further looks dim, unless the stepper wraps.
void ControlStepper::showLimits() {
  if (_minusLabel) _minusLabel->setColor(!_wraps && _value <= _minimumValue ? kAtLimit : kReleased);
  if (_plusLabel) _plusLabel->setColor(!_wraps && _value >= _maximumValue ? kAtLimit : kReleased);
}

// A touch exactly at the minus width counts as plus. A part with no room left is not picked, so it
// neither darkens nor steps, unless the stepper wraps.
void ControlStepper::updateLayoutUsingTouchLocation(const Vec2& location) {
  const float minusWidth = _minusSprite ? _minusSprite->getContentSize().width : 0;
  if (location.x < minusWidth && (_wraps || _value > _minimumValue)) {
    _touchedPart = Part::MINUS;
  } else if (location.x >= minusWidth && (_wraps || _value < _maximumValue)) {
    _touchedPart = Part::PLUS;
  } else {
    _touchedPart = Part::NONE;
  }
  if (_minusSprite) _minusSprite->setColor(_touchedPart == Part::MINUS ? kPressed : kReleased);
  if (_plusSprite) _plusSprite->setColor(_touchedPart == Part::PLUS ? kPressed : kReleased);
}

void ControlStepper::startAutorepeat() {
  // The first tick brings this to 0, which passes the every-third test and also tells onTouchEnded
  // that the hold has ticked.
  _autorepeatCount = -1;
  Scheduler* scheduler = getScheduler();
  if (!scheduler) return;
  scheduler->schedule([this](float dt) { autorepeatTick(dt); }, this, kAutorepeatDelta, MX_REPEAT_FOREVER,
                      kAutorepeatDelta * 3, !isRunning(), kAutorepeatKey);
}

void ControlStepper::stopAutorepeat() {
  if (Scheduler* scheduler = getScheduler()) scheduler->unschedule(kAutorepeatKey, this);
}

// Slow at first (every third tick), then every tick.
void ControlStepper::autorepeatTick(float) {
  ++_autorepeatCount;
  // Counts 0, 3, 6 and so on step until the threshold is reached; from there each tick does.
  if (_autorepeatCount < kAutorepeatIncreaseThreshold && _autorepeatCount % 3 != 0) return;
  if (_touchedPart == Part::MINUS) {
    // With _continuous off the value still steps, but the tick sends no VALUE_CHANGED.
    setValueWithSendingEvent(_value - _stepValue, _continuous);
  } else if (_touchedPart == Part::PLUS) {
    setValueWithSendingEvent(_value + _stepValue, _continuous);
  }
}

bool ControlStepper::onTouchBegan(Touch* touch, Event*) {
  if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
  sendActionsForControlEvents(EventType::TOUCH_DOWN);
  updateLayoutUsingTouchLocation(getTouchLocation(touch));
  _touchInsideFlag = true;
  // Stays set until the touch ends or is cancelled, so onTouchMoved knows that it may restart the
  // ticks.
  _autorepeat = true;
  startAutorepeat();
  return true;
}

void ControlStepper::onTouchMoved(Touch* touch, Event*) {
  if (isTouchInside(touch)) {
    updateLayoutUsingTouchLocation(getTouchLocation(touch));
    // The flag still tells where the touch was before this move, so it is changed only after the
    // event is chosen.
    sendActionsForControlEvents(_touchInsideFlag ? EventType::DRAG_INSIDE : EventType::DRAG_ENTER);
    if (!_touchInsideFlag) {
      _touchInsideFlag = true;
      if (_autorepeat) startAutorepeat();
    }
  } else {
    sendActionsForControlEvents(_touchInsideFlag ? EventType::DRAG_EXIT : EventType::DRAG_OUTSIDE);
    _touchInsideFlag = false;
    _touchedPart = Part::NONE;
    if (_minusSprite) _minusSprite->setColor(kReleased);
    if (_plusSprite) _plusSprite->setColor(kReleased);
    if (_autorepeat) stopAutorepeat();
  }
}

void ControlStepper::onTouchEnded(Touch* touch, Event*) {
  if (_minusSprite) _minusSprite->setColor(kReleased);
  if (_plusSprite) _plusSprite->setColor(kReleased);
  const bool repeated = _autorepeatCount >= 0;
  _autorepeat = false;
  stopAutorepeat();
  if (isTouchInside(touch)) {
    // A hold that already stepped does not step once more on release.
    if (!repeated && _touchedPart != Part::NONE)
      setValue(_value + (_touchedPart == Part::MINUS ? -_stepValue : _stepValue));
    sendActionsForControlEvents(EventType::TOUCH_UP_INSIDE);
  } else {
    sendActionsForControlEvents(EventType::TOUCH_UP_OUTSIDE);
  }
  // Cleared last, since the step above reads it for its direction.
  _touchedPart = Part::NONE;
}

void ControlStepper::onTouchCancelled(Touch*, Event*) {
  if (_minusSprite) _minusSprite->setColor(kReleased);
  if (_plusSprite) _plusSprite->setColor(kReleased);
  _autorepeat = false;
  stopAutorepeat();
  _touchedPart = Part::NONE;
  sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

}  // namespace extension
}  // namespace mirel2d
