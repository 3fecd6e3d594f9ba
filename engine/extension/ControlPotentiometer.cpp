/*
 * Turns dragging around a centre into a bounded value, shown by a radial fill and a turned thumb.
 * A touch within the circle starts a drag, each move adds the angle swept since _previousLocation,
 * and setValue clamps the sum, updates the pictures and sends VALUE_CHANGED. The limit setters end
 * in setValue too, so the pictures follow a changed range. replace centres each part by the
 * content size, which therefore has to be set before the parts go in.
 */
#include "extension/ControlPotentiometer.h"

#include <algorithm>
#include <cmath>

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "base/TakesNumber.h"
#include "event/Touch.h"

namespace mirel2d {
namespace extension {

ControlPotentiometer* ControlPotentiometer::create(const char* trackFile, const char* progressFile,
                                                   const char* thumbFile) {
  Sprite* track = Sprite::create(trackFile ? trackFile : "");
  Sprite* progressSprite = Sprite::create(progressFile ? progressFile : "");
  Sprite* thumb = Sprite::create(thumbFile ? thumbFile : "");
  ProgressTimer* progress = progressSprite ? ProgressTimer::create(progressSprite) : nullptr;
  auto* made = new ControlPotentiometer();
  // A picture that gave no sprite arrives here as null and makes the init fail; release then
  // destroys the unfinished control.
  if (!made->initWithTrackSprite_ProgressTimer_ThumbSprite(track, progress, thumb)) {
    made->release();
    return nullptr;
  }
  made->autorelease();
  return made;
}

ControlPotentiometer::ControlPotentiometer() = default;

ControlPotentiometer::~ControlPotentiometer() {
  for (Node* node : std::initializer_list<Node*>{_trackSprite, _progressTimer, _thumbSprite})
    if (node) node->release();
}

// Holds a reference of its own on the node as well as making it a child; the destructor gives it
// back. Setting the same node again does nothing, and null just empties the slot.
void ControlPotentiometer::replace(Node*& slot, Node* node, int z) {
  if (slot == node) return;
  if (slot) {
    slot->removeFromParent();
    slot->release();
  }
  slot = node;
  if (!slot) return;
  slot->retain();
  slot->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
  addChild(slot, z);
}

bool ControlPotentiometer::initWithTrackSprite_ProgressTimer_ThumbSprite(Sprite* track, ProgressTimer* progress,
                                                                         Sprite* thumb) {
  if (!Control::init() || !track || !progress || !thumb) return false;
  setIgnoreAnchorPointForPosition(false);
  setContentSize(track->getContentSize());
  replace(_trackSprite, track, 0);
  setProgressTimer(progress);
  setThumbSprite(thumb);
  progress->setType(ProgressTimer::Type::RADIAL);
  _minimumValue = 0;
  _maximumValue = 1;
  setValue(_minimumValue);
  return true;
}

void ControlPotentiometer::setProgressTimer(ProgressTimer* progress) {
  // replace takes a Node*&, to which a ProgressTimer* member cannot bind, so a local serves as the
  // slot and the member is written afterwards.
  Node* slot = _progressTimer;
  replace(slot, progress, 1);
  _progressTimer = progress;
}

void ControlPotentiometer::setThumbSprite(Sprite* thumb) {
  Node* slot = _thumbSprite;
  replace(slot, thumb, 2);
  _thumbSprite = thumb;
}

void ControlPotentiometer::setEnabled(bool enabled) {
  Control::setEnabled(enabled);
  if (_thumbSprite) _thumbSprite->setOpacity(enabled ? 255 : 128);
}

// A number that takesNumber turns down changes nothing and sends no event; an accepted one sends
// VALUE_CHANGED even when the value stays the same.
void ControlPotentiometer::setValue(float value) {
  if (!takesNumber(value, "ControlPotentiometer::setValue", Infinity::CLAMPED)) return;
  value = std::min(std::max(value, _minimumValue), _maximumValue);
  _value = value;
  const float range = _maximumValue - _minimumValue;
  // With limits 0 and 10, a value of 2.5 gives 25 percent and a thumb rotation of 90 degrees. An
  // empty range gives 0 instead of dividing by zero.
  const float percent = range > 0 ? (value - _minimumValue) / range * 100.0f : 0;
  if (_progressTimer) _progressTimer->setPercentage(percent);
  if (_thumbSprite) _thumbSprite->setRotation(percent * 3.6f);
  sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

void ControlPotentiometer::setMinimumValue(float value) {
  if (!takesNumber(value, "ControlPotentiometer::setMinimumValue")) return;
  _minimumValue = value;
  // A minimum of 5 over a maximum of 1 pushes the maximum to 6, and setValue then lifts a value of
  // 0 to 5.
  if (_minimumValue >= _maximumValue) _maximumValue = _minimumValue + 1.0f;
  setValue(_value);
}

void ControlPotentiometer::setMaximumValue(float value) {
  if (!takesNumber(value, "ControlPotentiometer::setMaximumValue")) return;
  _maximumValue = value;
  if (_maximumValue <= _minimumValue) _minimumValue = _maximumValue - 1.0f;
  setValue(_value);
}

float ControlPotentiometer::angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(Vec2 beginLineA,
                                                                                               Vec2 endLineA,
                                                                                               Vec2 beginLineB,
                                                                                               Vec2 endLineB) {
  // With x passed first, atan2 measures from the positive y axis towards positive x, so a turn
  // that way counts as positive. The raw difference can lie anywhere from -360 to 360.
  const Vec2 a = endLineA - beginLineA, b = endLineB - beginLineB;
  return (std::atan2(a.x, a.y) - std::atan2(b.x, b.y)) * 180.0f / static_cast<float>(M_PI);
}

float ControlPotentiometer::distanceBetweenPointAndPoint(Vec2 point1, Vec2 point2) {
  return std::hypot(point1.x - point2.x, point1.y - point2.y);
}

bool ControlPotentiometer::isTouchInside(Touch* touch) {
  if (!touch) return false;
  const Vec2 location = getTouchLocation(touch);
  const Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
  // The shorter side sets the circle: a 100 by 80 box takes touches less than 40 from its centre.
  const float radius = std::min(getContentSize().width, getContentSize().height) / 2;
  return distanceBetweenPointAndPoint(location, centre) < radius;
}

void ControlPotentiometer::potentiometerBegan(Vec2 location) {
  setSelected(true);
  if (_thumbSprite) _thumbSprite->setColor(Color3B(0x99, 0x99, 0x99));
  _previousLocation = location;
}

// The angle swept since the last location, taken the short way round.
void ControlPotentiometer::potentiometerMoved(Vec2 location) {
  const Vec2 centre = _progressTimer ? _progressTimer->getPosition() : Vec2::ZERO;
  float angle =
      angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(centre, location, centre, _previousLocation);
  // atan2 jumps between 180 and -180: going from 170 to -170 degrees reads as -340, which becomes
  // 20, or 20/360 of the range.
  if (angle > 180) {
    angle -= 360;
  } else if (angle < -180) {
    angle += 360;
  }
  // _value is already clamped, so a drag past a limit is not stored up and turning back takes
  // effect at once.
  setValue(_value + angle / 360.0f * (_maximumValue - _minimumValue));
  _previousLocation = location;
}

void ControlPotentiometer::potentiometerEnded(Vec2) {
  if (_thumbSprite) _thumbSprite->setColor(Color3B::WHITE);
  setSelected(false);
}

bool ControlPotentiometer::onTouchBegan(Touch* touch, Event*) {
  if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
  sendActionsForControlEvents(EventType::TOUCH_DOWN);
  potentiometerBegan(getTouchLocation(touch));
  return true;
}

void ControlPotentiometer::onTouchMoved(Touch* touch, Event*) { potentiometerMoved(getTouchLocation(touch)); }

void ControlPotentiometer::onTouchEnded(Touch* touch, Event*) {
  potentiometerEnded(Vec2::ZERO);
  sendActionsForControlEvents(isTouchInside(touch) ? EventType::TOUCH_UP_INSIDE : EventType::TOUCH_UP_OUTSIDE);
}

void ControlPotentiometer::onTouchCancelled(Touch*, Event*) {
  potentiometerEnded(Vec2::ZERO);
  sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

}  // namespace extension
}  // namespace mirel2d
