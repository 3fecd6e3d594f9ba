/*
 * Keeps the mapping between window points and the design area, and turns platform input into
 * engine events. Frame size, design size and policy feed one recalculation, which sets the scale
 * and the viewport rectangle that both the visible-area getters and the point conversions read.
 * Touch input passes through a fixed table of slots, which ties platform ids to live Touch objects
 * from begin until end or cancel. A left mouse press is replayed through the same path as a touch
 * before its mouse event goes out. Events reach listeners through the director's dispatcher and
 * are dropped when there is no director or dispatcher.
 */
#include "platform/GLView.h"

#include <algorithm>
#include <cmath>

#include "2d/NodeTypes.h"
#include "base/Director.h"
#include "base/Log.h"
#include "event/EventDispatcher.h"
#include "event/EventMouse.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "math/Mat4.h"

namespace mirel2d {

namespace {
GLContextAttrs s_contextAttrs = {8, 8, 8, 8, 24, 8};

// NaN fails the first comparison and infinity the second, so a value that passes can be used as a
// divisor.
bool positive(float v) { return v > 0.0f && std::isfinite(v); }

// Callers build the event on their own stack, so it is gone once this call returns. The director
// is only peeked at, and its absence is a normal case here.
void dispatch(Event* event) {
  Director* director = Director::peekInstance();
  EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
  if (dispatcher) dispatcher->dispatchEvent(event);
}

// One event carries the whole batch; a batch in which no id matched sends nothing.
void dispatch_touches(EventTouch::EventCode code, const std::vector<Touch*>& touches) {
  if (touches.empty()) return;
  EventTouch event;
  event.setEventCode(code);
  event.setTouches(touches);
  dispatch(&event);
}
}  // namespace

void GLView::setGLContextAttrs(GLContextAttrs& attrs) { s_contextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return s_contextAttrs; }

GLView::GLView() = default;

// Each occupied slot owns one reference to its Touch, so touches still down are given up here
// without an end or cancel event.
GLView::~GLView() {
  for (TouchSlot& slot : _touchSlots) {
    if (slot.touch) slot.touch->release();
    slot.touch = nullptr;
  }
}

void GLView::pollEvents() {}

Size GLView::getFrameSize() const { return _frameSize; }

const char* GLView::EVENT_FRAME_SIZE_CHANGED = "glview_frame_size_changed";

void GLView::setFrameSize(float width, float height) {
  if (!positive(width) || !positive(height) || width > kMaxFrameSide || height > kMaxFrameSide) {
    log("GLView::setFrameSize: %gx%g refused", static_cast<double>(width), static_cast<double>(height));
    return;
  }
  const Size size(width, height);
  // Setting the same size again stops here: no refit and no event.
  if (size == _frameSize) return;
  // Must be a copy taken before the assignment below: without a design resolution the getter
  // returns a reference to _frameSize itself, and the comparison in fitDirector would then never
  // see a change.
  const Size design = getDesignResolutionSize();
  _frameSize = size;
  updateDesignResolutionSize();
  // The fit and the projection come before the event, so listeners already read the new values. A
  // view that is not the director's stays silent.
  if (!fitDirector(design)) return;
  retain();  // a listener may let the view go
  if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
    dispatcher->dispatchCustomEvent(EVENT_FRAME_SIZE_CHANGED);
  release();
}

const std::string& GLView::getViewName() const { return _viewName; }

void GLView::setViewName(const std::string& viewName) { _viewName = viewName; }

bool GLView::isResizable() const { return _resizable; }

float GLView::getFrameZoomFactor() const { return _frameZoomFactor; }

void GLView::setFrameZoomFactor(float zoomFactor) {
  if (!positive(zoomFactor)) {
    log("GLView::setFrameZoomFactor: %g refused", static_cast<double>(zoomFactor));
    return;
  }
  _frameZoomFactor = zoomFactor;
}

// ---------------------------------------------------------------- design resolution

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy) {
  const int policy = static_cast<int>(resolutionPolicy);
  // UNKNOWN is the last enumerator, so the upper bound rejects it along with integers cast from
  // outside the enum.
  if (!positive(width) || !positive(height) || policy < 0 || policy >= static_cast<int>(ResolutionPolicy::UNKNOWN)) {
    log("GLView::setDesignResolutionSize: %gx%g with policy %d refused", static_cast<double>(width),
        static_cast<double>(height), policy);
    return;
  }
  const Size design = getDesignResolutionSize();
  _requestedDesignSize = Size(width, height);
  _resolutionPolicy = resolutionPolicy;
  updateDesignResolutionSize();
  fitDirector(design);
}

// The director's projection shows the design area: it follows a new size of it.
bool GLView::fitDirector(const Size& designBefore) {
  Director* director = Director::peekInstance();
  if (!director || director->getOpenGLView() != this) return false;
  // The same projection is set again to make it follow the new area. Under SHOW_ALL, for instance,
  // a frame resize leaves the design size as requested, so this is skipped while true is still
  // returned.
  if (getDesignResolutionSize() != designBefore) director->setProjection(director->getProjection());
  return true;
}

void GLView::updateDesignResolutionSize() {
  // With no policy or no usable frame there is nothing to fit. A scale of 1 keeps the divisions in
  // windowToDesign valid.
  if (_resolutionPolicy == ResolutionPolicy::UNKNOWN || !positive(_frameSize.width) || !positive(_frameSize.height)) {
    _designResolutionSize = _resolutionPolicy == ResolutionPolicy::UNKNOWN ? _frameSize : _requestedDesignSize;
    _scaleX = _scaleY = 1.0f;
    _viewPortRect = Rect(0.0f, 0.0f, _designResolutionSize.width, _designResolutionSize.height);
    return;
  }
  _designResolutionSize = _requestedDesignSize;
  // Example for the cases below: frame 1920x1080 and design 960x640 give ratios 2 and 1.6875.
  _scaleX = _frameSize.width / _designResolutionSize.width;
  _scaleY = _frameSize.height / _designResolutionSize.height;
  switch (_resolutionPolicy) {
    case ResolutionPolicy::NO_BORDER:
      // In the example the scale is 2, so the area is 1280 pixels high and 100 are cut off at top
      // and bottom.
      _scaleX = _scaleY = std::max(_scaleX, _scaleY);
      break;
    case ResolutionPolicy::SHOW_ALL:
      // In the example the scale is 1.6875, so the area is 1620 pixels wide with a 150 pixel
      // border on either side.
      _scaleX = _scaleY = std::min(_scaleX, _scaleY);
      break;
    case ResolutionPolicy::FIXED_HEIGHT:
      _scaleX = _scaleY;
      // Rounded up so the area never falls short of the frame: 1920 / 1.6875 = 1137.8 becomes
      // 1138.
      _designResolutionSize.width = std::ceil(_frameSize.width / _scaleX);
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      _scaleY = _scaleX;
      // In the example 1080 / 2 gives a design height of 540 in place of the requested 640.
      _designResolutionSize.height = std::ceil(_frameSize.height / _scaleY);
      break;
    case ResolutionPolicy::EXACT_FIT:
    case ResolutionPolicy::UNKNOWN:
      break;
  }
  const float w = _designResolutionSize.width * _scaleX;
  const float h = _designResolutionSize.height * _scaleY;
  // Centres the area in the frame. The origin turns negative when the area is larger, as with y =
  // -100 under NO_BORDER in the example.
  _viewPortRect = Rect((_frameSize.width - w) / 2.0f, (_frameSize.height - h) / 2.0f, w, h);
}

const Size& GLView::getDesignResolutionSize() const {
  // Without a design resolution the frame is the design area, however it was sized.
  return _resolutionPolicy == ResolutionPolicy::UNKNOWN ? _frameSize : _designResolutionSize;
}

Size GLView::getVisibleSize() const {
  // Only NO_BORDER crops the design area on purpose: frame 1920x1080 at scale 2 shows 960x540 of a
  // 960x640 design.
  if (_resolutionPolicy == ResolutionPolicy::NO_BORDER)
    return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
  return getDesignResolutionSize();
}

Vec2 GLView::getVisibleOrigin() const {
  if (_resolutionPolicy != ResolutionPolicy::NO_BORDER) return Vec2(0.0f, 0.0f);
  Size visible = getVisibleSize();
  // Half of the hidden part lies on each side: (640 - 540) / 2 = 50.
  return Vec2((_designResolutionSize.width - visible.width) / 2.0f,
              (_designResolutionSize.height - visible.height) / 2.0f);
}

Rect GLView::getVisibleRect() const {
  Vec2 origin = getVisibleOrigin();
  Size size = getVisibleSize();
  return Rect(origin.x, origin.y, size.width, size.height);
}

void GLView::setViewPortInPoints(float, float, float, float) {}

void GLView::setScissorInPoints(float x, float y, float w, float h) {
  _scissorRect = Rect(x, y, w, h);
  _scissorEnabled = true;
}

bool GLView::isScissorEnabled() { return _scissorEnabled; }

Rect GLView::getScissorRect() const { return _scissorRect; }

bool GLView::setContentScaleFactor(float scaleFactor) {
  // A refused factor leaves the old one in place, and the caller learns of it only from the
  // result.
  if (!positive(scaleFactor)) return false;
  _contentScaleFactor = scaleFactor;
  return true;
}

float GLView::getContentScaleFactor() const { return _contentScaleFactor; }

void GLView::renderScene(Scene* scene, Renderer* renderer) {
  if (scene && renderer) scene->visit(renderer, Mat4::IDENTITY, 0);
}

// ---------------------------------------------------------------- input

Vec2 GLView::windowToDesign(float x, float y) const {
  // Removes the viewport offset first, then the scale; designToWindow undoes the two in reverse
  // order. With viewport y = -100 and scale 2, window y 540 becomes (540 + 100) / 2 = 320.
  return Vec2((x - _viewPortRect.x) / _scaleX, (y - _viewPortRect.y) / _scaleY);
}

Vec2 GLView::designToWindow(float x, float y) const {
  return Vec2(x * _scaleX + _viewPortRect.x, y * _scaleY + _viewPortRect.y);
}

// The pointers come in slot order and carry no extra reference, so a caller that keeps one beyond
// the end of its touch must retain it.
std::vector<Touch*> GLView::getAllTouches() const {
  std::vector<Touch*> touches;
  for (const TouchSlot& slot : _touchSlots) {
    if (slot.touch) touches.push_back(slot.touch);
  }
  return touches;
}

void GLView::handleTouchesBegin(int num, intptr_t ids[], float xs[], float ys[]) {
  if (num <= 0 || !ids || !xs || !ys) return;
  std::vector<Touch*> began;
  for (int i = 0; i < num; ++i) {
    TouchSlot* free = nullptr;
    bool known = false;
    // One pass finds both a slot already holding this id and the lowest free one.
    for (TouchSlot& slot : _touchSlots) {
      if (slot.touch && slot.platformId == ids[i]) known = true;
      if (!slot.touch && !free) free = &slot;
    }
    // An id that is already down does not begin twice, even when it is repeated within this batch,
    // since slots are filled as the loop goes.
    if (known) continue;
    if (!free) {
      log("GLView: more than %d touches at once, touch %ld ignored", kMaxTouches, static_cast<long>(ids[i]));
      continue;
    }
    Vec2 p = windowToDesign(xs[i], ys[i]);
    free->platformId = ids[i];
    // The slot owns the reference created here until the touch ends, is cancelled or the view is
    // destroyed.
    free->touch = new Touch();
    // The slot index becomes the Touch's id, so ids are reused once a slot is free.
    free->touch->setTouchInfo(static_cast<int>(free - _touchSlots), p.x, p.y);
    began.push_back(free->touch);
  }
  dispatch_touches(EventTouch::EventCode::BEGAN, began);
}

void GLView::handleTouchesMove(int num, intptr_t ids[], float xs[], float ys[], float* fs, float* ms) {
  handleTouchesOfPhase(Phase::MOVE, num, ids, xs, ys, fs, ms);
}

void GLView::handleTouchesEnd(int num, intptr_t ids[], float xs[], float ys[]) {
  handleTouchesOfPhase(Phase::END, num, ids, xs, ys, nullptr, nullptr);
}

void GLView::handleTouchesCancel(int num, intptr_t ids[], float xs[], float ys[]) {
  handleTouchesOfPhase(Phase::CANCEL, num, ids, xs, ys, nullptr, nullptr);
}

void GLView::handleTouchesOfPhase(Phase phase, int num, intptr_t ids[], float xs[], float ys[], float* fs, float* ms) {
  if (num <= 0 || !ids || !xs || !ys) return;
  std::vector<Touch*> touches;
  std::vector<TouchSlot*> slots;
  for (int i = 0; i < num; ++i) {
    auto slot = std::find_if(std::begin(_touchSlots), std::end(_touchSlots),
                             [&](const TouchSlot& s) { return s.touch && s.platformId == ids[i]; });
    if (slot == std::end(_touchSlots)) continue;
    Vec2 p = windowToDesign(xs[i], ys[i]);
    const int id = static_cast<int>(slot - _touchSlots);
    // The extra values are used only when both arrays are given; end and cancel pass neither.
    if (fs && ms) {
      slot->touch->setTouchInfo(id, p.x, p.y, fs[i], ms[i]);
    } else {
      slot->touch->setTouchInfo(id, p.x, p.y);
    }
    touches.push_back(slot->touch);
    slots.push_back(&*slot);
  }
  if (phase == Phase::MOVE) {
    dispatch_touches(EventTouch::EventCode::MOVED, touches);
    return;
  }
  // The slots are free again before any listener could start a new touch.
  for (TouchSlot* slot : slots) slot->touch = nullptr;
  dispatch_touches(phase == Phase::END ? EventTouch::EventCode::ENDED : EventTouch::EventCode::CANCELLED, touches);
  // Released only after the dispatch, because the event holds plain pointers to these touches.
  for (Touch* touch : touches) touch->release();
}

void GLView::dispatchMouse(int type, float x, float y, int button, float scrollX, float scrollY) {
  EventMouse event(static_cast<EventMouse::MouseEventType>(type));
  Vec2 p = windowToDesign(x, y);
  // Window y runs down while the cursor position is given with y up: at design height 640, a point
  // 100 below the top is reported as 540.
  event.setCursorPosition(p.x, getDesignResolutionSize().height - p.y);
  event.setMouseButton(button);
  event.setScrollData(scrollX, scrollY);
  dispatch(&event);
}

void GLView::handleMouseDown(float x, float y, int button) {
  // The flag pairs each touch begin with one end, so a repeated press sends only the mouse event.
  // It is set before the dispatch, so listeners already see the button as down.
  if (button == EventMouse::BUTTON_LEFT && !_mouseTouchDown) {
    _mouseTouchDown = true;
    // This is the platform id; the Touch gets the index of whichever slot is free.
    intptr_t id = 0;
    handleTouchesBegin(1, &id, &x, &y);
  }
  dispatchMouse(static_cast<int>(EventMouse::MouseEventType::MOUSE_DOWN), x, y, button, 0.0f, 0.0f);
}

void GLView::handleMouseUp(float x, float y, int button) {
  // A release with no recorded press ends no touch but still sends MOUSE_UP.
  if (button == EventMouse::BUTTON_LEFT && _mouseTouchDown) {
    _mouseTouchDown = false;
    intptr_t id = 0;
    handleTouchesEnd(1, &id, &x, &y);
  }
  dispatchMouse(static_cast<int>(EventMouse::MouseEventType::MOUSE_UP), x, y, button, 0.0f, 0.0f);
}

void GLView::handleMouseMove(float x, float y) {
  // A touch move is sent only while the left button is held; plain hovering yields just the mouse
  // event.
  if (_mouseTouchDown) {
    intptr_t id = 0;
    handleTouchesMove(1, &id, &x, &y);
  }
  dispatchMouse(static_cast<int>(EventMouse::MouseEventType::MOUSE_MOVE), x, y,
                _mouseTouchDown ? EventMouse::BUTTON_LEFT : EventMouse::BUTTON_UNSET, 0.0f, 0.0f);
}

void GLView::handleMouseScroll(float x, float y, float scrollX, float scrollY) {
  dispatchMouse(static_cast<int>(EventMouse::MouseEventType::MOUSE_SCROLL), x, y, EventMouse::BUTTON_UNSET, scrollX,
                scrollY);
}

void GLView::handleKey(EventKeyboard::KeyCode keyCode, bool pressed) {
  EventKeyboard event(keyCode, pressed);
  dispatch(&event);
}

}  // namespace mirel2d
