/*
 * Converts colours between RGB and HSV, draws the picker's textures in memory, and runs a hue
 * ring, a saturation and brightness field, and a picker that joins the two. A touch on the ring or
 * field is turned into a value there and sent as VALUE_CHANGED; the joined picker takes it into
 * _hsv, sets its own colour and sends VALUE_CHANGED to its own targets. A colour set from code
 * travels the other way, from setColor through _hsv to both sliders. That way down sends no
 * events, which keeps the two directions from calling each other without end.
 */
#include "extension/ControlColourPicker.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "2d/Sprite.h"
#include "base/ClampTo.h"
#include "base/Director.h"
#include "base/TakesNumber.h"
#include "event/Touch.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace mirel2d {
namespace extension {

// Takes channels from 0 to 1 and gives the hue in degrees, with saturation and value from 0 to 1.
// The largest channel picks a base of 0, 2 or 4 sixths of the circle and the other two shift it by
// up to one: (1, 0.5, 0) gives 0.5 sixths, or 30 degrees.
HSV hsvFromRGB(const RGBA& in) {
  HSV out;
  const double mx = std::max({in.r, in.g, in.b}), mn = std::min({in.r, in.g, in.b}), delta = mx - mn;
  out.v = mx;
  if (mx <= 0 || delta <= 0) return out;  // black or grey: no hue, no saturation
  out.s = delta / mx;
  // On a tie the earlier channel wins: yellow (1, 1, 0) counts as red plus one sixth, which is 60
  // degrees.
  if (in.r >= mx) {
    out.h = (in.g - in.b) / delta;
  } else if (in.g >= mx) {
    out.h = 2.0 + (in.b - in.r) / delta;
  } else {
    out.h = 4.0 + (in.r - in.g) / delta;
  }
  out.h *= 60.0;
  // Happens in the red case when blue exceeds green: (1, 0, 0.5) gives -30, stored as 330.
  if (out.h < 0) out.h += 360.0;
  return out;
}

// Splits the circle into six sectors of 60 degrees. In each, one channel stays at v, one at the
// low value p, and one falls (q) or rises (t) with the place ff inside the sector. Hue 90 with
// full s and v is sector 1 at 0.5, which gives (0.5, 1, 0).
RGBA rgbFromHSV(const HSV& in) {
  RGBA out;
  // Without saturation the hue does not matter, and the result is a grey of brightness v.
  if (in.s <= 0) {
    out.r = out.g = out.b = in.v;
    return out;
  }
  // A hue that is no number is red; the sector index is clamped before the cast.
  double hh = std::isfinite(in.h) ? std::fmod(in.h, 360.0) : 0.0;
  // fmod keeps the sign, so -30 has to be turned into 330 before the sector is taken.
  if (hh < 0) hh += 360.0;
  hh /= 60.0;
  const int i = clamp_to<int>(hh);
  const double ff = hh - i;
  const double p = in.v * (1.0 - in.s), q = in.v * (1.0 - in.s * ff), t = in.v * (1.0 - in.s * (1.0 - ff));
  switch (i) {
    case 0:
      out = {in.v, t, p, 1};
      break;
    case 1:
      out = {q, in.v, p, 1};
      break;
    case 2:
      out = {p, in.v, t, 1};
      break;
    case 3:
      out = {p, q, in.v, 1};
      break;
    case 4:
      out = {t, p, in.v, 1};
      break;
    // The last sector, from 300 degrees up, between magenta and red.
    default:
      out = {in.v, p, q, 1};
      break;
  }
  return out;
}

namespace {

constexpr int kRingSize = 200;
// Half the diagonal is about 56.6 pixels and the hole's radius is 0.6 * 99.5 = 59.7, so even the
// corners stay clear of the ring. Check this again when either size changes.
constexpr int kFieldSize = 80;  // fits inside the ring's hole
constexpr int kSliderSize = 16;

// A texture drawn pixel by pixel, made once and kept in the texture cache.
Texture2D* drawnTexture(const std::string& key, int w, int h, const std::function<Color4B(int, int)>& pixel) {
  TextureCache* cache = Director::getInstance()->getTextureCache();
  // The key alone decides: on a hit, the size and the pixel function are ignored. Each drawing
  // therefore needs a key of its own.
  if (Texture2D* known = cache->getTextureForKey(key)) return known;
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color4B c = pixel(x, y);
      // Four bytes per pixel, row after row: in an image 200 wide, x = 3 and y = 2 start at byte
      // (2 * 200 + 3) * 4 = 1612.
      unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  auto* image = new Image();
  Texture2D* texture = nullptr;
  // The texture stays null when the image or the cache fails, and the caller has to expect that.
  if (image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), w, h, 8, false))
    texture = cache->addImage(image, key);
  image->release();
  return texture;
}

// Clamps to 0 to 1 and rounds, so 0.5 becomes 128. NaN is caught first, because clamp would let it
// through and lround has no defined result for it.
unsigned char byte(double unit) {
  return std::isnan(unit) ? 0 : static_cast<unsigned char>(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}

// Rows of the images run top to bottom.
Texture2D* hueRing() {
  return drawnTexture("mx:colour-picker/hue-ring", kRingSize, kRingSize, [](int x, int y) {
    // The centre of an even size lies between two pixels, at 99.5. dy is turned round because the
    // rows run downwards while angles count upwards.
    const double c = (kRingSize - 1) / 2.0, dx = x - c, dy = c - y, r = std::hypot(dx, dy);
    // Keeps a band from 0.6 of the radius to the edge; the rest is transparent, so the field shows
    // through the hole.
    if (r > c || r < c * 0.6) return Color4B(0, 0, 0, 0);
    // The hue grows counter-clockwise from the left, as the slider reads it.
    double deg = std::atan2(dy, dx) * 180.0 / M_PI + 180.0;
    // Red lies at the left, hue 90 at the bottom, 180 at the right and 270 at the top.
    const RGBA rgb = rgbFromHSV(HSV{deg, 1, 1});
    return Color4B(byte(rgb.r), byte(rgb.g), byte(rgb.b), 255);
  });
}

// Plain white, because a sprite's colour multiplies its texture: updateWithHSV can tint it to any
// hue.
Texture2D* plainField() {
  return drawnTexture("mx:colour-picker/field", kFieldSize, kFieldSize,
                      [](int, int) { return Color4B(255, 255, 255, 255); });
}

// White fading out to the right: full saturation on the right.
Texture2D* saturationOverlay() {
  // Dividing by the size less one makes the alpha reach exactly 0 in the last column, where the
  // pure hue shows.
  return drawnTexture("mx:colour-picker/overlay", kFieldSize, kFieldSize,
                      [](int x, int) { return Color4B(255, 255, 255, byte(1.0 - x / double(kFieldSize - 1))); });
}

// Black fading out upwards: full brightness at the top.
Texture2D* brightnessShadow() {
  // The top row has alpha 0 and the bottom row 255, so the bottom edge is black at any saturation.
  return drawnTexture("mx:colour-picker/shadow", kFieldSize, kFieldSize,
                      [](int, int y) { return Color4B(0, 0, 0, byte(y / double(kFieldSize - 1))); });
}

Texture2D* sliderRing() {
  return drawnTexture("mx:colour-picker/slider", kSliderSize, kSliderSize, [](int x, int y) {
    // With c at 7.5, the outer two pixels of the radius are white, the next two black and the
    // inside clear. The two tones stand out on light and dark colours, and the chosen colour shows
    // in the middle.
    const double c = (kSliderSize - 1) / 2.0, r = std::hypot(x - c, y - c);
    if (r > c) return Color4B(0, 0, 0, 0);
    return r > c - 2 ? Color4B(255, 255, 255, 255) : (r > c - 4 ? Color4B(0, 0, 0, 255) : Color4B(0, 0, 0, 0));
  });
}

// Null when there is no texture or no sprite could be made. Without a target the sprite has no
// parent, so the caller must hold it.
Sprite* addPart(Texture2D* texture, Node* target, const Vec2& pos, const Vec2& anchor) {
  Sprite* sprite = texture ? Sprite::createWithTexture(texture) : nullptr;
  if (!sprite) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(pos);
  if (target) target->addChild(sprite);
  return sprite;
}

// Puts a retained pointer in the slot; null empties it. The new value is retained before the old
// one is released, in case the old one was what kept the new one alive.
template <class T>
void hold(T*& slot, T* value) {
  if (slot == value) return;
  if (value) value->retain();
  if (slot) slot->release();
  slot = value;
}

// Hands a control that was set up to the autorelease pool, and drops a failed one and returns
// null.
template <class T>
T* made(T* control, bool ok) {
  if (!ok) {
    control->release();
    return nullptr;
  }
  control->autorelease();
  return control;
}

}  // namespace

// ---------------------------------------------------------------------------

ControlHuePicker* ControlHuePicker::create(Node* target, const Vec2& pos) {
  auto* picker = new ControlHuePicker();
  return made(picker, picker->initWithTargetAndPos(target, pos));
}

ControlHuePicker::~ControlHuePicker() {
  // The cast gives the template its type, which a bare nullptr does not.
  hold(_background, static_cast<Sprite*>(nullptr));
  hold(_slider, static_cast<Sprite*>(nullptr));
}

bool ControlHuePicker::initWithTargetAndPos(Node* target, const Vec2& pos) {
  if (!Control::init()) return false;
  // Both sprites go to the target, not to this control, so all positions here are in the target's
  // space. The ring's lower left corner lies at pos, while the slider is placed by its centre.
  Sprite* background = addPart(hueRing(), target, pos, Vec2::ZERO);
  Sprite* slider = addPart(sliderRing(), target, pos, Vec2(0.5f, 0.5f));
  if (!background || !slider) return false;
  setBackground(background);
  setSlider(slider);
  // Must be set before setHuePercentage below, which places the slider from it.
  _startPos = pos;
  setPosition(pos);
  setContentSize(background->getContentSize());
  _hue = 0;
  setHuePercentage(0);
  return true;
}

// Holds a reference and nothing more: the sprite is neither added to a parent nor removed from
// one.
void ControlHuePicker::setBackground(Sprite* sprite) { hold(_background, sprite); }
void ControlHuePicker::setSlider(Sprite* sprite) { hold(_slider, sprite); }

void ControlHuePicker::setHue(float hue) {
  if (!takesNumber(hue, "ControlHuePicker::setHue", Infinity::CLAMPED)) return;
  _hue = hue;
  // Leaves the final value of _hue to setHuePercentage, which clamps and does not wrap: a hue of
  // 450 ends as 360, not 90.
  setHuePercentage(hue / 360.0f);
}

// Places the slider without sending an event, so code can call it from a VALUE_CHANGED handler.
void ControlHuePicker::setHuePercentage(float percent) {
  if (!takesNumber(percent, "ControlHuePicker::setHuePercentage", Infinity::CLAMPED)) return;
  _huePercentage = std::clamp(percent, 0.0f, 1.0f);
  _hue = _huePercentage * 360.0f;
  // The value is already stored, so it is kept even while there are no sprites to move.
  if (!_background || !_slider) return;
  const Size size = _background->getContentSize();
  const float limit = size.width * 0.4f;  // the middle of the ring
  // Zero lies at the left and the hue grows counter-clockwise. On a ring 200 wide, 0.25 gives -90
  // degrees and a radius of 80, so the slider stands at (100, 20) from the start position.
  const float angle = (_huePercentage * 360.0f - 180.0f) * static_cast<float>(M_PI) / 180.0f;
  _slider->setPosition(Vec2(_startPos.x + size.width / 2 + limit * std::cos(angle),
                            _startPos.y + size.height / 2 + limit * std::sin(angle)));
}

// The slider at half opacity marks the disabled ring.
void ControlHuePicker::setEnabled(bool enabled) {
  Control::setEnabled(enabled);
  if (_slider) _slider->setOpacity(enabled ? 255 : 128);
}

// Undoes the angle in setHuePercentage: the direction from the centre gives the hue, and the
// distance has no effect.
void ControlHuePicker::updateSliderPosition(const Vec2& location) {
  const Size size = _background->getContentSize();
  const float dx = location.x - (_startPos.x + size.width / 2), dy = location.y - (_startPos.y + size.height / 2);
  const float degrees = std::atan2(dy, dx) * 180.0f / static_cast<float>(M_PI) + 180.0f;
  // Straight left can come out as 360, which is stored as 0, so that this place has one value.
  setHue(degrees >= 360.0f ? degrees - 360.0f : degrees);
  sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

// Only touches on the ring move the slider.
bool ControlHuePicker::checkSliderPosition(const Vec2& location) {
  if (!_background) return false;
  const Size size = _background->getContentSize();
  const float distance =
      std::hypot(location.x - (_startPos.x + size.width / 2), location.y - (_startPos.y + size.height / 2));
  // The same band as drawn: on a ring 200 wide, distances from 60 to 100 count. False lets a touch
  // in the hole pass this control by.
  if (distance > size.width / 2 || distance < size.width * 0.3f) return false;
  updateSliderPosition(location);
  return true;
}

// Locations are taken in the target's space, where the ring sits.
bool ControlHuePicker::onTouchBegan(Touch* touch, Event*) {
  if (!touch || !isEnabled() || !isVisible() || !hasVisibleParents() || !_background) return false;
  Node* space = _background->getParent();
  const Vec2 location = space ? space->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
  return checkSliderPosition(location);
}

// Unlike the first touch, a move is not checked against the ring, so a finger that strays off it
// still turns the hue.
void ControlHuePicker::onTouchMoved(Touch* touch, Event*) {
  Node* space = _background ? _background->getParent() : nullptr;
  if (touch) updateSliderPosition(space ? space->convertToNodeSpace(touch->getLocation()) : touch->getLocation());
}

// ---------------------------------------------------------------------------

ControlSaturationBrightnessPicker* ControlSaturationBrightnessPicker::create(Node* target, const Vec2& pos) {
  auto* picker = new ControlSaturationBrightnessPicker();
  return made(picker, picker->initWithTargetAndPos(target, pos));
}

ControlSaturationBrightnessPicker::~ControlSaturationBrightnessPicker() {
  // The loop runs over the addresses of the four members, so that hold can empty the members
  // themselves.
  for (Sprite** slot : {&_background, &_overlay, &_shadow, &_slider}) hold(*slot, static_cast<Sprite*>(nullptr));
}

bool ControlSaturationBrightnessPicker::initWithTargetAndPos(Node* target, const Vec2& pos) {
  if (!Control::init()) return false;
  // The order of adding is the drawing order: the tinted field, the white overlay, the black
  // shadow, and the slider on top.
  hold(_background, addPart(plainField(), target, pos, Vec2::ZERO));
  hold(_overlay, addPart(saturationOverlay(), target, pos, Vec2::ZERO));
  hold(_shadow, addPart(brightnessShadow(), target, pos, Vec2::ZERO));
  hold(_slider, addPart(sliderRing(), target, pos, Vec2(0.5f, 0.5f)));
  if (!_background || !_overlay || !_shadow || !_slider) return false;
  _startPos = pos;
  setPosition(pos);
  setContentSize(_background->getContentSize());
  _boxPos = 0;
  _boxSize = _background->getContentSize().width;
  // Starts at white, in the top left corner. It needs the start position and box size set above.
  updateDraggerWithHSV(HSV{0, 0, 1});
  return true;
}

void ControlSaturationBrightnessPicker::setEnabled(bool enabled) {
  Control::setEnabled(enabled);
  if (_slider) _slider->setOpacity(enabled ? 255 : 128);
}

// Just the hue counts here; the overlay and the shadow add saturation and brightness on top of the
// tint.
void ControlSaturationBrightnessPicker::updateWithHSV(const HSV& hsv) {
  const RGBA rgb = rgbFromHSV(HSV{hsv.h, 1, 1});
  if (_background) _background->setColor(Color3B(byte(rgb.r), byte(rgb.g), byte(rgb.b)));
}

// The reverse of the reading in updateSliderPosition: with a box of 80, s = 0.25 and v = 0.5 lie
// at (20, 40) from the corner. Values out of range end at the edge.
void ControlSaturationBrightnessPicker::updateDraggerWithHSV(const HSV& hsv) {
  updateSliderPosition(Vec2(_startPos.x + _boxPos + _boxSize * static_cast<float>(hsv.s),
                            _startPos.y + _boxPos + _boxSize * static_cast<float>(hsv.v)));
}

// The slider stays in the field; saturation grows to the right, brightness upwards.
void ControlSaturationBrightnessPicker::updateSliderPosition(Vec2 location) {
  const float lo = 0, hi = _boxSize;
  // With a box of 80, a location of (50, 100) from the corner is moved to (50, 80) and reads as
  // saturation 0.625 and brightness 1.
  location.x = std::clamp(location.x, _startPos.x + _boxPos + lo, _startPos.x + _boxPos + hi);
  location.y = std::clamp(location.y, _startPos.y + _boxPos + lo, _startPos.y + _boxPos + hi);
  if (_slider) _slider->setPosition(location);
  // The test avoids a division by zero while the box has no size.
  _saturation = _boxSize > 0 ? (location.x - _startPos.x - _boxPos) / _boxSize : 0;
  _brightness = _boxSize > 0 ? (location.y - _startPos.y - _boxPos) / _boxSize : 0;
}

bool ControlSaturationBrightnessPicker::checkSliderPosition(const Vec2& location) {
  const Rect field(_startPos.x + _boxPos, _startPos.y + _boxPos, _boxSize, _boxSize);
  if (!field.containsPoint(location)) return false;
  updateSliderPosition(location);
  // Sent here and not in updateSliderPosition, because updateDraggerWithHSV uses that method too
  // and must stay silent.
  sendActionsForControlEvents(EventType::VALUE_CHANGED);
  return true;
}

bool ControlSaturationBrightnessPicker::onTouchBegan(Touch* touch, Event*) {
  if (!touch || !isEnabled() || !isVisible() || !hasVisibleParents() || !_background) return false;
  Node* space = _background->getParent();
  return checkSliderPosition(space ? space->convertToNodeSpace(touch->getLocation()) : touch->getLocation());
}

// Moves are not tested against the field; one that leaves it is held at the nearest edge.
void ControlSaturationBrightnessPicker::onTouchMoved(Touch* touch, Event*) {
  if (!touch || !_background) return;
  Node* space = _background->getParent();
  updateSliderPosition(space ? space->convertToNodeSpace(touch->getLocation()) : touch->getLocation());
  sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

// ---------------------------------------------------------------------------

ControlColourPicker* ControlColourPicker::create() {
  auto* picker = new ControlColourPicker();
  return made(picker, picker->init());
}

ControlColourPicker::ControlColourPicker() = default;

ControlColourPicker::~ControlColourPicker() {
  // The setters, called with null, also take this object off the pickers' target lists. Targets
  // are not retained, so a picker that lives longer would otherwise call a destroyed object.
  setHuePicker(nullptr);
  setcolourPicker(nullptr);
  setBackground(nullptr);
}

bool ControlColourPicker::init() {
  if (!Control::init()) return false;
  setIgnoreAnchorPointForPosition(false);
  // The field sits inside the hue ring.
  ControlHuePicker* hue = ControlHuePicker::create(this, Vec2::ZERO);
  // (200 - 80) / 2 = 60 pixels on each side centre the field in the ring.
  const float inset = (kRingSize - kFieldSize) / 2.0f;
  ControlSaturationBrightnessPicker* field = ControlSaturationBrightnessPicker::create(this, Vec2(inset, inset));
  if (!hue || !field) return false;
  setHuePicker(hue);
  setcolourPicker(field);
  // The sprites are already children of this control. Adding the two controls as well makes it
  // their ancestor, which their hasVisibleParents checks take into account.
  addChild(hue);
  addChild(field);
  setContentSize(hue->getContentSize());
  // Starts at white: no saturation at full brightness.
  _hsv = HSV{0, 0, 1};
  updateHueAndControlPicker();
  return true;
}

void ControlColourPicker::setBackground(Sprite* sprite) { hold(_background, sprite); }

// Moves the registration along with the picker: it is taken off the old one while that is still
// held, and added to the new one. Setting the same picker again leaves one registration.
void ControlColourPicker::setHuePicker(ControlHuePicker* picker) {
  if (_huePicker)
    _huePicker->removeTargetWithActionForControlEvents(
        this, static_cast<Handler>(&ControlColourPicker::hueSliderValueChanged), EventType::VALUE_CHANGED);
  hold(_huePicker, picker);
  if (_huePicker)
    _huePicker->addTargetWithActionForControlEvents(
        this, static_cast<Handler>(&ControlColourPicker::hueSliderValueChanged), EventType::VALUE_CHANGED);
}

// Same order as in setHuePicker: unregister, swap, register.
void ControlColourPicker::setcolourPicker(ControlSaturationBrightnessPicker* picker) {
  if (_colourPicker)
    _colourPicker->removeTargetWithActionForControlEvents(
        this, static_cast<Handler>(&ControlColourPicker::colourSliderValueChanged), EventType::VALUE_CHANGED);
  hold(_colourPicker, picker);
  if (_colourPicker)
    _colourPicker->addTargetWithActionForControlEvents(
        this, static_cast<Handler>(&ControlColourPicker::colourSliderValueChanged), EventType::VALUE_CHANGED);
}

void ControlColourPicker::setColor(const Color3B& colour) {
  Control::setColor(colour);
  // The channels are scaled to 0 to 1 first: (255, 128, 0) gives a hue of about 30.1 with full
  // saturation and value.
  _hsv = hsvFromRGB(RGBA{colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, 1});
  updateHueAndControlPicker();
}

void ControlColourPicker::setEnabled(bool enabled) {
  Control::setEnabled(enabled);
  if (_huePicker) _huePicker->setEnabled(enabled);
  if (_colourPicker) _colourPicker->setEnabled(enabled);
}

// Leaves the field's slider where it is, which is enough when the hue alone has changed.
void ControlColourPicker::updateControlPicker() {
  if (_huePicker) _huePicker->setHue(static_cast<float>(_hsv.h));
  if (_colourPicker) _colourPicker->updateWithHSV(_hsv);
}

// For a wholly new colour, where the field's slider has to move too.
void ControlColourPicker::updateHueAndControlPicker() {
  updateControlPicker();
  if (_colourPicker) _colourPicker->updateDraggerWithHSV(_hsv);
}

void ControlColourPicker::hueSliderValueChanged(Ref*, EventType) {
  if (!_huePicker) return;
  _hsv.h = _huePicker->getHue();
  const RGBA rgb = rgbFromHSV(_hsv);
  // The base version is called on purpose: this class's setColor would work _hsv out again from
  // the rounded colour, and for a grey the hue would be lost.
  Control::setColor(Color3B(byte(rgb.r), byte(rgb.g), byte(rgb.b)));
  sendActionsForControlEvents(EventType::VALUE_CHANGED);
  // Tints the field with the new hue. It also sets the same hue on the ring again, which ends
  // there because setHue sends nothing.
  updateControlPicker();
}

// The hue in _hsv is left alone, so dragging to grey and back returns to the same hue. The ring
// and the field's tint depend on the hue alone and need no update.
void ControlColourPicker::colourSliderValueChanged(Ref*, EventType) {
  if (!_colourPicker) return;
  _hsv.s = _colourPicker->getSaturation();
  _hsv.v = _colourPicker->getBrightness();
  const RGBA rgb = rgbFromHSV(_hsv);
  // Set before the event is sent, so that targets can read the new colour.
  Control::setColor(Color3B(byte(rgb.r), byte(rgb.g), byte(rgb.b)));
  sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

}  // namespace extension
}  // namespace mirel2d
