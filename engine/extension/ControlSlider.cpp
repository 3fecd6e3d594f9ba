/*
 * Maps a point along a bar to a value and back. A touch is brought into the slider's space and
 * clamped to the bar, valueForLocation turns its x into a value, and setValue clamps that, has
 * needsLayout place both thumbs and cut the progress, and sends VALUE_CHANGED. Positions are
 * worked out over the full minimum-to-maximum range, while the allowed limits bound only the
 * value. The two thumbs share one position and swap visibility for the length of a drag.
 */
#include "extension/ControlSlider.h"

#include <algorithm>

#include "2d/Sprite.h"
#include "base/TakesNumber.h"
#include "event/Touch.h"

namespace mirel2d {
namespace extension {

namespace {
// The number of sprites picks the initWithSprites overload. If it fails, as it does for a null
// sprite, release destroys the new slider; otherwise autorelease gives up the reference made here,
// so a caller who keeps the slider must retain it.
template <class... A>
ControlSlider* make(A... parts) {
  auto* slider = new ControlSlider();
  if (!slider->initWithSprites(parts...)) {
    slider->release();
    return nullptr;
  }
  slider->autorelease();
  return slider;
}
}  // namespace

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb) {
  return make(background, progress, thumb);
}

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb) {
  return make(background, progress, thumb, selectedThumb);
}

ControlSlider* ControlSlider::create(const char* background, const char* progress, const char* thumb) {
  return make(Sprite::create(background ? background : ""), Sprite::create(progress ? progress : ""),
              Sprite::create(thumb ? thumb : ""));
}

ControlSlider* ControlSlider::create(const char* background, const char* progress, const char* thumb,
                                     const char* selectedThumb) {
  return make(Sprite::create(background ? background : ""), Sprite::create(progress ? progress : ""),
              Sprite::create(thumb ? thumb : ""), Sprite::create(selectedThumb ? selectedThumb : ""));
}

ControlSlider::ControlSlider() = default;

ControlSlider::~ControlSlider() {
  for (Sprite* sprite : {_backgroundSprite, _progressSprite, _thumbSprite, _selectedThumbSprite})
    if (sprite) sprite->release();
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb) {
  // The selected look is the thumb's own texture until one is given.
  Sprite* selected = thumb ? Sprite::createWithTexture(thumb->getTexture()) : nullptr;
  // The thumb may show just a part of its texture, so its rect is copied too; otherwise the
  // selected look would show the whole texture.
  if (selected && thumb) selected->setTextureRect(thumb->getTextureRect());
  return initWithSprites(background, progress, thumb, selected);
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb) {
  if (!Control::init() || !background || !progress || !thumb || !selectedThumb) return false;
  setIgnoreAnchorPointForPosition(false);
  setBackgroundSprite(background);
  setProgressSprite(progress);
  setThumbSprite(thumb);
  setSelectedThumbSprite(selectedThumb);
  const Rect box = background->getBoundingBox();
  setContentSize(Size(box.width, std::max(box.height, thumb->getBoundingBox().height)));
  const float middle = getContentSize().height / 2;
  background->setAnchorPoint(Vec2(0.5f, 0.5f));
  background->setPosition(Vec2(getContentSize().width / 2, middle));
  // Anchored at its left edge, the progress stays put at x 0 when needsLayout narrows it.
  progress->setAnchorPoint(Vec2(0, 0.5f));
  progress->setPosition(Vec2(0, middle));
  thumb->setPosition(Vec2(0, middle));
  selectedThumb->setPosition(Vec2(0, middle));
  selectedThumb->setVisible(false);
  _minimumValue = _minimumAllowedValue = 0;
  _maximumValue = _maximumAllowedValue = 1;
  setValue(_minimumValue);
  return true;
}

void ControlSlider::replace(Sprite*& slot, Sprite* sprite, int z) {
  if (slot == sprite) return;
  if (slot) {
    slot->removeFromParent();
    slot->release();
  }
  slot = sprite;
  if (slot) {
    slot->retain();
    addChild(slot, z);
  }
}

void ControlSlider::setBackgroundSprite(Sprite* sprite) { replace(_backgroundSprite, sprite, 0); }

void ControlSlider::setProgressSprite(Sprite* sprite) {
  replace(_progressSprite, sprite, 1);
  // needsLayout cuts from this copy, since the sprite's own rect shrinks and grows with the value.
  if (_progressSprite) _progressRect = _progressSprite->getTextureRect();
}

void ControlSlider::setThumbSprite(Sprite* sprite) { replace(_thumbSprite, sprite, 2); }
void ControlSlider::setSelectedThumbSprite(Sprite* sprite) { replace(_selectedThumbSprite, sprite, 2); }

void ControlSlider::setEnabled(bool enabled) {
  Control::setEnabled(enabled);
  if (_thumbSprite) _thumbSprite->setOpacity(enabled ? 255 : 128);
}

void ControlSlider::setValue(float value) {
  if (!takesNumber(value, "ControlSlider::setValue", Infinity::CLAMPED)) return;
  value = std::min(std::max(value, _minimumAllowedValue), _maximumAllowedValue);
  _value = value;
  needsLayout();
  sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

void ControlSlider::setMinimumValue(float value) {
  if (!takesNumber(value, "ControlSlider::setMinimumValue")) return;
  // The allowed minimum is reset along with the minimum, so a narrower limit has to be set again
  // afterwards. A minimum of 2 over a maximum of 1 also moves the maximum and its allowed limit to
  // 3, and setValue lifts a value of 0 to 2.
  _minimumValue = _minimumAllowedValue = value;
  if (_minimumValue >= _maximumValue) _maximumValue = _maximumAllowedValue = _minimumValue + 1.0f;
  setValue(_value);
}

void ControlSlider::setMaximumValue(float value) {
  if (!takesNumber(value, "ControlSlider::setMaximumValue")) return;
  _maximumValue = _maximumAllowedValue = value;
  if (_maximumValue <= _minimumValue) _minimumValue = _minimumAllowedValue = _maximumValue - 1.0f;
  setValue(_value);
}

void ControlSlider::setMinimumAllowedValue(float value) {
  if (takesNumber(value, "ControlSlider::setMinimumAllowedValue")) _minimumAllowedValue = value;
}

void ControlSlider::setMaximumAllowedValue(float value) {
  if (takesNumber(value, "ControlSlider::setMaximumAllowedValue")) _maximumAllowedValue = value;
}

void ControlSlider::needsLayout() {
  // A setter can empty a slot; then nothing is laid out, though setValue still stores the value
  // and sends its event.
  if (!_backgroundSprite || !_thumbSprite || !_progressSprite || !_selectedThumbSprite) return;
  const float range = _maximumValue - _minimumValue;
  const float percent = range > 0 ? (_value - _minimumValue) / range : 0;
  const float x = percent * _backgroundSprite->getContentSize().width;
  _thumbSprite->setPositionX(x);
  _selectedThumbSprite->setPositionX(x);
  // The progress shows its texture up to the thumb.
  Rect rect = _progressRect;
  // With bar and progress both 200 wide, a value of 0.25 between 0 and 1 puts the thumb at 50 and
  // leaves 50 of the progress showing. The lower bound of 0 keeps the width from going negative.
  rect.width = std::min(_progressRect.width, std::max(0.0f, x));
  _progressSprite->setTextureRect(rect, _progressSprite->isTextureRectRotated(), rect.size());
}

Vec2 ControlSlider::locationFromTouch(Touch* touch) {
  Vec2 location = touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
  const float width = _backgroundSprite ? _backgroundSprite->getContentSize().width : 0;
  location.x = std::min(std::max(location.x, 0.0f), width);
  return location;
}

bool ControlSlider::isTouchInside(Touch* touch) {
  if (!touch) return false;
  // The bounding box is in the parent's space, so the touch is converted to that space and not to
  // the slider's own.
  const Vec2 location = _parent ? _parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
  Rect box = getBoundingBox();
  const float grow = _thumbSprite ? _thumbSprite->getContentSize().width : 0;
  // A thumb 40 wide adds 20 at each end.
  box.x -= grow / 2;
  box.width += grow;
  return box.containsPoint(location);
}

// The inverse of needsLayout. Over 0 to 10 on a bar 200 wide, an x of 150 means 7.5; with an
// allowed maximum of 5 the result is 5, and the thumb stops halfway although the touch went on.
float ControlSlider::valueForLocation(const Vec2& location) const {
  const float width = _backgroundSprite ? _backgroundSprite->getContentSize().width : 0;
  const float percent = width > 0 ? location.x / width : 0;
  const float value = _minimumValue + percent * (_maximumValue - _minimumValue);
  return std::max(std::min(value, _maximumAllowedValue), _minimumAllowedValue);
}

void ControlSlider::sliderBegan(const Vec2& location) {
  setSelected(true);
  if (_thumbSprite) _thumbSprite->setVisible(false);
  if (_selectedThumbSprite) _selectedThumbSprite->setVisible(true);
  setValue(valueForLocation(location));
}

void ControlSlider::sliderMoved(const Vec2& location) { setValue(valueForLocation(location)); }

void ControlSlider::sliderEnded(const Vec2&) {
  // The value is read back from the thumb, which needsLayout left at the last drag position, so
  // the argument is not used. This sends one more VALUE_CHANGED before the selection ends.
  if (isSelected()) setValue(valueForLocation(_thumbSprite ? _thumbSprite->getPosition() : Vec2::ZERO));
  if (_thumbSprite) _thumbSprite->setVisible(true);
  if (_selectedThumbSprite) _selectedThumbSprite->setVisible(false);
  setSelected(false);
}

bool ControlSlider::onTouchBegan(Touch* touch, Event*) {
  if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
  // Sent before sliderBegan changes the value, so handlers get TOUCH_DOWN ahead of the drag's
  // first VALUE_CHANGED.
  sendActionsForControlEvents(EventType::TOUCH_DOWN);
  sliderBegan(locationFromTouch(touch));
  return true;
}

void ControlSlider::onTouchMoved(Touch* touch, Event*) { sliderMoved(locationFromTouch(touch)); }

void ControlSlider::onTouchEnded(Touch* touch, Event*) {
  sliderEnded(Vec2::ZERO);
  sendActionsForControlEvents(isTouchInside(touch) ? EventType::TOUCH_UP_INSIDE : EventType::TOUCH_UP_OUTSIDE);
}

void ControlSlider::onTouchCancelled(Touch*, Event*) {
  sliderEnded(Vec2::ZERO);
  sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

}  // namespace extension
}  // namespace mirel2d
