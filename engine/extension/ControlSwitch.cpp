/*
 * Builds the switch from sprites given by the caller and drives it by touch. One number, the
 * slider's x, places both halves, the labels and the thumb: 0 is on, the off position lies to its
 * left. A touch first remembers its distance from the slider, moves then drag the slider directly,
 * and the end or cancel of the touch picks a side and goes through setOn, which slides the picture
 * there. The slide is a scheduled callback under a fixed key, so a new slide replaces the old one
 * and the destructor can remove it.
 */
#include "extension/ControlSwitch.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "2d/ClippingNode.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Scheduler.h"
#include "event/Touch.h"

namespace mirel2d {
namespace extension {

namespace {
const char* const kSlideKey = "mx_switch_slide";
}

ControlSwitchSprite* ControlSwitchSprite::create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                                 Label* offLabel) {
  auto* sprite = new ControlSwitchSprite();
  // A failed init has retained nothing yet, so this release runs a destructor that finds null
  // fields and has nothing to give back.
  if (!sprite->init(mask, on, off, thumb, onLabel, offLabel)) {
    sprite->release();
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

ControlSwitchSprite::~ControlSwitchSprite() {
  for (Node* node : std::initializer_list<Node*>{_onSprite, _offSprite, _thumbSprite, _onLabel, _offLabel})
    if (node) node->release();
}

bool ControlSwitchSprite::init(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel, Label* offLabel) {
  if (!Node::init() || !mask || !on || !off || !thumb) return false;
  _onSprite = on;
  _offSprite = off;
  _thumbSprite = thumb;
  _onLabel = onLabel;
  _offLabel = offLabel;
  // The node takes its own reference to each part, so its raw pointers stay valid even if a part
  // is taken out of the tree; the destructor gives these back.
  for (Node* node : std::initializer_list<Node*>{on, off, thumb, onLabel, offLabel})
    if (node) node->retain();
  const Size size = mask->getContentSize();
  setContentSize(size);
  mask->setPosition(Vec2(size.width / 2, size.height / 2));
  _clipper = ClippingNode::create(mask);
  _clipper->setAlphaThreshold(0.5f);
  addChild(_clipper);
  _clipper->addChild(on);
  _clipper->addChild(off);
  if (onLabel) _clipper->addChild(onLabel);
  if (offLabel) _clipper->addChild(offLabel);
  addChild(thumb);
  _onPosition = 0;
  // Here the thumb's left edge meets x = 0: with an on half 80 wide and a thumb 20 wide this is
  // -80 + 10 = -70, and needsLayout then centres the thumb at 80 - 70 = 10.
  _offPosition = -on->getContentSize().width + thumb->getContentSize().width / 2;
  _sliderXPosition = _onPosition;
  needsLayout();
  return true;
}

void ControlSwitchSprite::setSliderXPosition(float x) {
  _sliderXPosition = std::min(std::max(x, _offPosition), _onPosition);
  needsLayout();
}

// Lays out every part from the slider's x: the seam between the halves is at onWidth + x and the
// thumb is centred on it. The labels sit a sixth of the thumb's width further from the seam than
// the middle of their half.
void ControlSwitchSprite::needsLayout() {
  const float middle = getContentSize().height / 2;
  const float onWidth = _onSprite->getContentSize().width, thumbWidth = _thumbSprite->getContentSize().width;
  _onSprite->setPosition(Vec2(onWidth / 2 + _sliderXPosition, middle));
  _offSprite->setPosition(Vec2(onWidth + _offSprite->getContentSize().width / 2 + _sliderXPosition, middle));
  _thumbSprite->setPosition(Vec2(onWidth + _sliderXPosition, middle));
  if (_onLabel) _onLabel->setPosition(Vec2(_onSprite->getPositionX() - thumbWidth / 6, middle));
  if (_offLabel) _offLabel->setPosition(Vec2(_offSprite->getPositionX() + thumbWidth / 6, middle));
}

ControlSwitch* ControlSwitch::create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb) {
  return create(mask, on, off, thumb, nullptr, nullptr);
}

ControlSwitch* ControlSwitch::create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                     Label* offLabel) {
  auto* made = new ControlSwitch();
  if (!made->initWithMaskSprite(mask, on, off, thumb, onLabel, offLabel)) {
    made->release();
    return nullptr;
  }
  made->autorelease();
  return made;
}

ControlSwitch::ControlSwitch() = default;

ControlSwitch::~ControlSwitch() {
  // The slide callback holds a bare this, so it must be gone before the switch is.
  if (Scheduler* scheduler = getScheduler()) scheduler->unschedule(kSlideKey, this);
  if (_switchSprite) _switchSprite->release();
}

bool ControlSwitch::initWithMaskSprite(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb) {
  return initWithMaskSprite(mask, on, off, thumb, nullptr, nullptr);
}

bool ControlSwitch::initWithMaskSprite(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                       Label* offLabel) {
  if (!Control::init()) return false;
  ControlSwitchSprite* sprite = ControlSwitchSprite::create(mask, on, off, thumb, onLabel, offLabel);
  if (!sprite) return false;
  // On a second init the earlier picture is dropped only once the new one exists, so a failed
  // create leaves it in place.
  if (_switchSprite) {
    _switchSprite->removeFromParent();
    _switchSprite->release();
  }
  _switchSprite = sprite;
  _switchSprite->retain();
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(sprite->getContentSize());
  sprite->setPosition(Vec2::ZERO);
  addChild(sprite);
  // Matches the new picture, whose slider starts at the on position.
  _on = true;
  _moved = false;
  return true;
}

void ControlSwitch::slideTo(float x, bool animated) {
  Scheduler* scheduler = getScheduler();
  // Even a jump stops a running slide first, or its next tick would pull the thumb back.
  if (scheduler) scheduler->unschedule(kSlideKey, this);
  if (!animated || !scheduler) return _switchSprite->setSliderXPosition(x);
  const float from = _switchSprite->getSliderXPosition();
  auto elapsed = std::make_shared<float>(0.0f);
  // The slide is linear from where the thumb is now: 0.05 s into the 0.2 s, t is 0.25, so from -70
  // to 0 the slider is at -52.5. The min keeps a long last tick from overshooting, and at t = 1
  // the callback removes itself.
  scheduler->schedule(
      [this, from, x, elapsed](float dt) {
        *elapsed += dt;
        const float t = std::min(1.0f, *elapsed / kAnimationSeconds);
        _switchSprite->setSliderXPosition(from + (x - from) * t);
        if (t >= 1.0f) getScheduler()->unschedule(kSlideKey, this);
      },
      this, 0, !isRunning(), kSlideKey);
}

void ControlSwitch::setOn(bool on, bool animated) {
  // The state changes before the event, so listeners read the new value from isOn while the thumb
  // may still be sliding. The event goes out even when the state stays the same.
  _on = on;
  if (_switchSprite) slideTo(on ? _switchSprite->getOnPosition() : _switchSprite->getOffPosition(), animated);
  sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

void ControlSwitch::setEnabled(bool enabled) {
  Control::setEnabled(enabled);
  if (_switchSprite) _switchSprite->setOpacity(enabled ? 255 : 128);
}

Vec2 ControlSwitch::locationFromTouch(Touch* touch) {
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

bool ControlSwitch::onTouchBegan(Touch* touch, Event*) {
  if (!_switchSprite || !isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
  sendActionsForControlEvents(EventType::TOUCH_DOWN);
  _moved = false;
  // Keeps the grip: with the slider at 0 and a touch at x = 60 the offset is 60, so a move to 40
  // puts the slider at -20.
  _initialTouchXPosition = locationFromTouch(touch).x - _switchSprite->getSliderXPosition();
  _switchSprite->getThumbSprite()->setColor(Color3B(0x99, 0x99, 0x99));
  return true;
}

void ControlSwitch::onTouchMoved(Touch* touch, Event*) {
  if (!_switchSprite) return;
  _moved = true;
  _switchSprite->setSliderXPosition(locationFromTouch(touch).x - _initialTouchXPosition);
}

// A tap toggles; after a drag, the side the thumb is nearer to wins.
void ControlSwitch::settle() {
  _switchSprite->getThumbSprite()->setColor(Color3B::WHITE);
  if (_moved) {
    // With positions 0 and -70 the middle is -35: a slider at -30 settles on, one at -40 off, and
    // exactly -35 also off.
    const float middle = (_switchSprite->getOnPosition() + _switchSprite->getOffPosition()) / 2;
    setOn(_switchSprite->getSliderXPosition() > middle, true);
  } else {
    setOn(!_on, true);
  }
}

void ControlSwitch::onTouchEnded(Touch* touch, Event*) {
  if (!_switchSprite) return;
  // Settling first means VALUE_CHANGED reaches listeners before the touch-up event.
  settle();
  sendActionsForControlEvents(isTouchInside(touch) ? EventType::TOUCH_UP_INSIDE : EventType::TOUCH_UP_OUTSIDE);
}

void ControlSwitch::onTouchCancelled(Touch*, Event*) {
  if (!_switchSprite) return;
  settle();
  sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

}  // namespace extension
}  // namespace mirel2d
