/*
 * Gives widgets their touch handling, percent layout, cloning and focus. A touch that passes the
 * hit test sets the highlight, climbs through the widget parents, then reaches the widget's own
 * listeners; the highlight at the end decides between a click and a cancel. Sizes run the other
 * way: a changed size is passed down to the widget children, and each works out its size and
 * position, or the matching percents, from it. Focus is one pointer shared by all widgets, moved
 * by request or by the arrow keys.
 */
#include "ui/UIWidget.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/Director.h"
#include "base/Log.h"
#include "base/TakesNumber.h"
#include "event/EventDispatcher.h"
#include "event/EventFocus.h"
#include "event/EventListenerKeyboard.h"
#include "event/EventListenerTouch.h"
#include "event/Touch.h"
#include "ui/UILayout.h"

namespace mirel2d {
namespace ui {

// Not retained: the focused widget can be destroyed at any time, and its destructor clears the
// pointer so that it never dangles.
Widget* Widget::_focusedWidget = nullptr;
EventListenerKeyboard* Widget::_dpadListener = nullptr;

Widget::Widget() = default;

Widget::~Widget() {
  if (_focusedWidget == this) _focusedWidget = nullptr;
  if (_touchListener) {
    // The dispatcher may keep the listener a while: it must not call back into this widget.
    _touchListener->onTouchBegan = nullptr;
    _touchListener->onTouchMoved = nullptr;
    _touchListener->onTouchEnded = nullptr;
    _touchListener->onTouchCancelled = nullptr;
    if (_eventDispatcher && _touchListener->isRegistered()) _eventDispatcher->removeEventListener(_touchListener);
    _touchListener->release();
  }
  if (_layoutParameter) _layoutParameter->release();
}

bool Widget::init() {
  if (!ProtectedNode::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  ignoreContentAdaptWithSize(true);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

std::string Widget::getDescription() const { return "<Widget | Tag = " + std::to_string(_tag) + ">"; }

// ---------------------------------------------------------------------------
// State

void Widget::setBright(bool bright) {
  _bright = bright;
  setBrightStyle(_bright ? BrightStyle::NORMAL : BrightStyle::NONE);
  // Called here because setBrightStyle has no hook for NONE. It therefore runs on each
  // setBright(false), even when the widget was already dimmed, while the other two hooks run only
  // when the style changes.
  if (!_bright) onPressStateChangedToDisabled();
}

void Widget::setBrightStyle(BrightStyle style) {
  if (_brightStyle == style) return;
  _brightStyle = style;
  if (style == BrightStyle::NORMAL) onPressStateChangedToNormal();
  if (style == BrightStyle::HIGHLIGHT) onPressStateChangedToPressed();
}

void Widget::setHighlighted(bool highlight) {
  if (highlight == _highlight) return;
  // Recorded even when the widget is not bright and shows no change: onTouchEnded reads this flag
  // to tell whether the finger was still inside.
  _highlight = highlight;
  if (!_bright) return;
  setBrightStyle(highlight ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
}

void Widget::setFlippedX(bool flipped) {
  _flippedX = flipped;
  adaptRenderers();
}

void Widget::setFlippedY(bool flipped) {
  _flippedY = flipped;
  adaptRenderers();
}

// ---------------------------------------------------------------------------
// Touch

void Widget::setTouchEnabled(bool enabled) {
  if (enabled == _touchEnabled) return;
  _touchEnabled = enabled;
  if (enabled) {
    // Each touch step holds the widget: what its parents or listeners are told
    // may remove it (a list's selection callback removing the item), and nothing
    // else may keep it (items cloned for a list have no script object).
    if (!_touchListener) _touchListener = createRetainedTouchListener(this);
    _touchListener->setSwallowTouches(_swallowTouches);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
  } else if (_touchListener) {
    // The listener stays retained after removal, so enabling touch again registers the same one.
    getEventDispatcher()->removeEventListener(_touchListener);
  }
}

void Widget::setSwallowTouches(bool swallow) {
  _swallowTouches = swallow;
  if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& pt) const {
  const Vec2 local = convertToNodeSpace(pt);
  const Rect bounds(0, 0, _contentSize.width, _contentSize.height);
  // Coordinates that are not finite count as a miss, whatever the rectangle test would make of
  // them.
  return std::isfinite(local.x) && std::isfinite(local.y) && bounds.containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& pt) const {
  // Walks the whole parent chain. Plain nodes between widgets are passed over, so a clipping
  // container further up still counts.
  for (const Node* n = getParent(); n; n = n->getParent()) {
    auto* w = dynamic_cast<const Widget*>(n);
    if (w && w->clipsChildren() && !w->hitTest(pt)) return false;
  }
  return true;
}

bool Widget::ancestorsVisible() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(_parent); }

bool Widget::onTouchBegan(Touch* touch, Event*) {
  if (!touch || !_enabled || !ancestorsVisible()) return false;
  // Stored before the hit test, so even a touch that misses replaces the last began position.
  _touchBeganPosition = touch->getLocation();
  if (!hitTest(_touchBeganPosition) || !isClippingParentContainsPoint(_touchBeganPosition)) return false;
  // The order is highlight, containers, own listeners, so both later steps already see the widget
  // highlighted.
  setHighlighted(true);
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
  fireTouchEvent(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  if (!touch) return;
  _touchMovePosition = touch->getLocation();
  // Sliding off the widget drops the highlight and sliding back restores it, so the last move
  // decides how the touch ends.
  setHighlighted(hitTest(_touchMovePosition));
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
  fireTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  if (!touch) return;
  _touchEndPosition = touch->getLocation();
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
  // Read after the containers have had the event and before the highlight is cleared. A container
  // that takes the touch can drop the highlight in interceptTouchEvent, and the touch then ends as
  // CANCELED without a click.
  const bool inside = _highlight;
  setHighlighted(false);
  fireTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
  setHighlighted(false);
  if (touch && _propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
  fireTouchEvent(TouchEventType::CANCELED);
}

void Widget::fireTouchEvent(TouchEventType type) {
  // A listener may drop the last other reference to this widget, or replace or
  // clear itself: the widget is held and copies of the listeners are called.
  RefPtr<Widget> keep(this);
  if (const TouchCallback touched = _touchEventCallback) touched(this, type);
  if (const EventCallback mxt = _mxtEventCallback) mxt(this, static_cast<int>(type));
  // The click comes last and only for ENDED, so a release outside the widget reaches the first two
  // listeners as CANCELED and never the click listener.
  if (type != TouchEventType::ENDED) return;
  if (const ClickCallback clicked = _clickEventCallback) clicked(this);
}

// Only forwards, so an event climbs until an override stops it or the direct parent is not a
// widget. Unlike the clipping walk, this one does not pass over plain nodes.
void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

// ---------------------------------------------------------------------------
// Size and position

namespace {
// A parent of zero size gives percent 0 instead of an infinity or NaN that would spread into later
// sizes: 50 of 200 is 0.25, 50 of 0 is 0.
float ratio(float part, float whole) { return whole != 0.0f ? part / whole : 0.0f; }
}  // namespace

void Widget::takeSize(const Size& size) {
  // A widget without a renderer of its own is its own renderer.
  const bool fromRenderer = _ignoreSize && getVirtualRenderer() != this;
  // When the renderer sets the size, the given size is dropped altogether and the earlier custom
  // size stays, ready for when the renderer's size is no longer followed.
  if (!fromRenderer) _customSize = size;
  ProtectedNode::setContentSize(fromRenderer ? getVirtualRendererSize() : size);
}

void Widget::setContentSize(const Size& size) {
  takeSize(size);
  if (_parent) {
    const Size& p = _parent->getContentSize();
    // Taken from the custom size, not the shown one, so a size that comes from the renderer does
    // not leak into the percent.
    _sizePercent = Vec2(ratio(_customSize.width, p.width), ratio(_customSize.height, p.height));
  }
  onSizeChanged();
}

Vector<Widget*> Widget::widgetChildren() const {
  Vector<Widget*> out;
  out.reserve(_children.size());
  for (Node* child : _children) {
    if (auto* w = dynamic_cast<Widget*>(child)) out.pushBack(w);
  }
  return out;
}

void Widget::onSizeChanged() {
  // Walks a held copy of the list, since resizing a child can run code that adds or removes
  // children. A child taken away meanwhile is still alive here but is skipped by the parent check.
  for (Widget* w : widgetChildren()) {
    if (w->getParent() != this) continue;  // taken away by what an earlier child ran
    if (sizesChildItself(w)) {
      // Stops at the child, because this container will size it again itself; the other branch
      // goes on down through the child's own children.
      w->applyParentSize(_contentSize);
    } else {
      w->updateSizeAndPosition(_contentSize);
    }
  }
}

void Widget::setPosition(const Vec2& position) {
  if (_parent) {
    const Size& p = _parent->getContentSize();
    // Kept up to date even for ABSOLUTE positions, so switching to PERCENT later leaves the widget
    // in place: x 30 in a parent 120 wide records 0.25.
    _positionPercent = Vec2(ratio(position.x, p.width), ratio(position.y, p.height));
  }
  ProtectedNode::setPosition(position);
}

void Widget::setSizePercent(const Vec2& percent) {
  if (!takesNumber(percent, "Widget::setSizePercent")) return;
  _sizePercent = percent;
  // Without a parent or with an absolute size the percent is only stored. In PERCENT mode,
  // applyParentSize uses it once a parent size is passed in.
  if (_sizeType != SizeType::PERCENT || !_parent) return;
  const Size& p = _parent->getContentSize();
  // Goes through takeSize and not setContentSize, which would work the percent out again from the
  // custom size and could overwrite the one just set, for example with 0 under a parent of zero
  // size.
  takeSize(Size(p.width * percent.x, p.height * percent.y));
  onSizeChanged();
}

void Widget::setPositionPercent(const Vec2& percent) {
  if (!takesNumber(percent, "Widget::setPositionPercent")) return;
  _positionPercent = percent;
  if (_positionType != PositionType::PERCENT || !_parent) return;
  const Size& p = _parent->getContentSize();
  ProtectedNode::setPosition(Vec2(p.width * percent.x, p.height * percent.y));
}

void Widget::setPositionType(PositionType type) {
  _positionType = type;
  // Applies the stored percent at once; setSizeType, by contrast, only records the type until the
  // next size update.
  if (type == PositionType::PERCENT) setPositionPercent(_positionPercent);
}

// Without a parent the widget's own custom size stands in for the parent's size.
void Widget::updateSizeAndPosition() { updateSizeAndPosition(_parent ? _parent->getContentSize() : _customSize); }

void Widget::updateSizeAndPosition(const Size& parentSize) {
  applyParentSize(parentSize);
  onSizeChanged();
}

// PERCENT turns the percent into a value, ABSOLUTE turns the value into a percent. If a parent
// grows from 400 to 500 wide, a child at 0.25 goes from 100 to 125, while an absolute child of 100
// keeps its width and its percent drops from 0.25 to 0.2.
void Widget::applyParentSize(const Size& parentSize) {
  if (_sizeType == SizeType::PERCENT) {
    takeSize(Size(parentSize.width * _sizePercent.x, parentSize.height * _sizePercent.y));
  } else {
    _sizePercent = Vec2(ratio(_customSize.width, parentSize.width), ratio(_customSize.height, parentSize.height));
  }
  if (_positionType == PositionType::PERCENT) {
    ProtectedNode::setPosition(Vec2(parentSize.width * _positionPercent.x, parentSize.height * _positionPercent.y));
  } else {
    _positionPercent = Vec2(ratio(_position.x, parentSize.width), ratio(_position.y, parentSize.height));
  }
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  _ignoreSize = ignore;
  // The custom size is left alone here, so turning the option off brings back the size last given.
  ProtectedNode::setContentSize(ignore ? getVirtualRendererSize() : _customSize);
  onSizeChanged();
}

// The boundaries are in the parent's coordinates and take no account of scale or rotation:
// position 100, anchor 0.5 and width 40 give left 80 and right 120.
float Widget::getLeftBoundary() const { return getPosition().x - getAnchorPoint().x * _contentSize.width; }
float Widget::getBottomBoundary() const { return getPosition().y - getAnchorPoint().y * _contentSize.height; }
float Widget::getRightBoundary() const { return getLeftBoundary() + _contentSize.width; }
float Widget::getTopBoundary() const { return getBottomBoundary() + _contentSize.height; }

Vec2 Widget::getWorldPosition() const {
  return convertToWorldSpace(Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height));
}

void Widget::setLayoutParameter(LayoutParameter* parameter) {
  if (parameter == _layoutParameter) return;
  // The new parameter is retained before the old one is released, in case the old one held the
  // last reference to it.
  if (parameter) parameter->retain();
  if (_layoutParameter) _layoutParameter->release();
  _layoutParameter = parameter;
  LayoutParameter::markChanged();
}

// ---------------------------------------------------------------------------
// Clone

Widget* Widget::clone() const {
  // The virtual factory picks the class; properties are copied before children, so the children
  // join a parent that already has its size and listeners.
  Widget* copy = createCloneInstance();
  if (!copy) return nullptr;
  copy->copyProperties(this);
  copy->copyClonedWidgetChildren(this);
  return copy;
}

// Copies widget children only, each with its own subtree through clone(); plain nodes among the
// children are left out.
void Widget::copyClonedWidgetChildren(const Widget* model) {
  // A clone copies listeners, and a cloned scroll view may call its own.
  for (Widget* w : model->widgetChildren()) {
    if (Widget* copy = w->clone()) addChild(copy, w->getLocalZOrder(), w->getTag());
  }
}

void Widget::copyProperties(const Widget* model) {
  setEnabled(model->isEnabled());
  setVisible(model->isVisible());
  setBright(model->isBright());
  setTouchEnabled(model->isTouchEnabled());
  setSwallowTouches(model->isSwallowTouches());
  setPropagateTouchEvents(model->isPropagateTouchEvents());
  setLocalZOrder(model->getLocalZOrder());
  setTag(model->getTag());
  setName(model->getName());
  setActionTag(model->getActionTag());
  setCallbackName(model->_callbackName);
  setCallbackType(model->_callbackType);
  // The size and position fields are written directly, and the base class setters used, because
  // the widget's own setters would recalculate the percents and resize children halfway through
  // the copy.
  _ignoreSize = model->_ignoreSize;
  _customSize = model->_customSize;
  ProtectedNode::setContentSize(model->getContentSize());
  _sizeType = model->_sizeType;
  _sizePercent = model->_sizePercent;
  _positionType = model->_positionType;
  _positionPercent = model->_positionPercent;
  ProtectedNode::setPosition(model->getPosition());
  setAnchorPoint(model->getAnchorPoint());
  setScaleX(model->getScaleX());
  setScaleY(model->getScaleY());
  setRotationSkewX(model->getRotationSkewX());
  setRotationSkewY(model->getRotationSkewY());
  setFlippedX(model->isFlippedX());
  setFlippedY(model->isFlippedY());
  setColor(model->getColor());
  setOpacity(model->getOpacity());
  setCascadeColorEnabled(model->isCascadeColorEnabled());
  setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
  setFocusEnabled(model->isFocusEnabled());
  setUnifySizeEnabled(model->isUnifySizeEnabled());
  setLayoutComponentEnabled(model->isLayoutComponentEnabled());
  _touchEventCallback = model->_touchEventCallback;
  _clickEventCallback = model->_clickEventCallback;
  _mxtEventCallback = model->_mxtEventCallback;
  if (model->_layoutParameter) {
    // Cloned so that changing the layout parameter of one widget leaves the other alone.
    LayoutParameter* parameter = model->_layoutParameter->clone();
    setLayoutParameter(parameter);
  }
  // Runs last, so a subclass copies its own state onto a widget whose common properties are all in
  // place.
  copySpecialProperties(model);
}

// ---------------------------------------------------------------------------
// Focus

void Widget::setFocused(bool focused) {
  _focused = focused;
  if (focused) {
    _focusedWidget = this;
  } else if (_focusedWidget == this) {
    _focusedWidget = nullptr;
  }
}

void Widget::requestFocus() {
  if (this == _focusedWidget) return;
  dispatchFocusEvent(_focusedWidget, this);
}

void Widget::onFocusChange(Widget* widgetLostFocus, Widget* widgetGetFocus) {
  if (widgetLostFocus) widgetLostFocus->setFocused(false);
  if (widgetGetFocus) widgetGetFocus->setFocused(true);
}

void Widget::dispatchFocusEvent(Widget* widgetLoseFocus, Widget* widgetGetFocus) {
  // Only the focused widget can lose the focus.
  if (widgetLoseFocus && !widgetLoseFocus->isFocused()) widgetLoseFocus = _focusedWidget;
  // Compared after the correction above, so asking for focus on the widget that already has it
  // sends no event, even if the caller named the wrong loser.
  if (widgetGetFocus == widgetLoseFocus) return;
  // The flags change before the event goes out, so its listeners see the new focus. The event
  // lives on the stack and is gone once the dispatch returns.
  onFocusChange(widgetLoseFocus, widgetGetFocus);
  EventFocus event(widgetLoseFocus, widgetGetFocus);
  getEventDispatcher()->dispatchEvent(&event);
}

namespace {

// A hidden node cuts off its whole subtree, but a widget that is disabled or refuses focus is only
// left out itself: its children are still searched.
void collect_focusable(Node* node, std::vector<Widget*>& out) {
  if (!node || !node->isVisible()) return;
  auto* w = dynamic_cast<Widget*>(node);
  if (w && w->isFocusEnabled() && w->isEnabled()) out.push_back(w);
  for (Node* child : node->getChildren()) collect_focusable(child, out);
}

// World coordinates make widgets under different parents comparable.
Vec2 world_centre(const Widget* w) {
  const Size& s = w->getContentSize();
  return w->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

}  // namespace

Widget* Widget::askNextFocusedWidget(FocusDirection direction) const {
  if (const auto hook = onNextFocusedWidget) return hook(direction);
  return nullptr;
}

Widget* Widget::findNextFocusedWidget(FocusDirection direction, Widget* current) {
  // The hook may let this widget go; the search after it still reads it.
  RefPtr<Widget> keep(this);
  // The hook's choice is returned as it is, without checking that it is visible, enabled or
  // focusable. A null answer falls through to the search.
  if (Widget* chosen = askNextFocusedWidget(direction)) return chosen;
  if (!current) return nullptr;
  // The search covers the whole tree that current belongs to, not just its siblings.
  Node* root = current;
  while (root->getParent()) root = root->getParent();
  std::vector<Widget*> candidates;
  collect_focusable(root, candidates);
  const Vec2 from = world_centre(current);
  // Starting with current means that it is returned when nothing lies in the direction.
  Widget* best = current;
  float bestScore = std::numeric_limits<float>::infinity();
  for (Widget* w : candidates) {
    if (w == current) continue;
    const Vec2 d = world_centre(w) - from;
    // Along the direction must be positive; the cross axis counts double.
    float along = 0, across = 0;
    switch (direction) {
      case FocusDirection::LEFT:
        along = -d.x;
        across = d.y;
        break;
      case FocusDirection::RIGHT:
        along = d.x;
        across = d.y;
        break;
      case FocusDirection::UP:
        along = d.y;
        across = d.x;
        break;
      case FocusDirection::DOWN:
        along = -d.y;
        across = d.x;
        break;
    }
    if (along <= 0) continue;
    // Lower is better, which favours widgets in line with the current one. Going right, an offset
    // of (100, 10) scores 100 + 20 = 120 and beats the nearer (60, 40) with 60 + 80 = 140. On
    // equal scores the one collected first wins.
    const float score = along + 2 * std::fabs(across);
    if (score < bestScore) {
      bestScore = score;
      best = w;
    }
  }
  return best;
}

void Widget::enableDpadNavigation(bool enable) {
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  // The listener pointer doubles as the on/off state, so repeating a call changes nothing and
  // cannot register a second listener.
  if (enable == (_dpadListener != nullptr) || !dispatcher) return;
  if (!enable) {
    dispatcher->removeEventListener(_dpadListener);
    _dpadListener->release();
    _dpadListener = nullptr;
    return;
  }
  _dpadListener = EventListenerKeyboard::create();
  _dpadListener->retain();
  // Captures nothing and reads the focused widget at each key press, so the listener is not tied
  // to the life of any widget.
  _dpadListener->onKeyPressed = [](EventKeyboard::KeyCode key, Event*) {
    Widget* current = _focusedWidget;
    if (!current) return;
    FocusDirection direction;
    switch (key) {
      case EventKeyboard::KeyCode::KEY_LEFT_ARROW:
        direction = FocusDirection::LEFT;
        break;
      case EventKeyboard::KeyCode::KEY_RIGHT_ARROW:
        direction = FocusDirection::RIGHT;
        break;
      case EventKeyboard::KeyCode::KEY_UP_ARROW:
        direction = FocusDirection::UP;
        break;
      case EventKeyboard::KeyCode::KEY_DOWN_ARROW:
        direction = FocusDirection::DOWN;
        break;
      default:
        return;
    }
    // The search may call a hook that drops the last other reference to the widget, which is still
    // needed to dispatch the focus change.
    RefPtr<Widget> keep(current);
    Widget* next = current->findNextFocusedWidget(direction, current);
    // Getting current back means there is nowhere to go, and an override may return null; in both
    // cases the focus stays.
    if (next && next != current) current->dispatchFocusEvent(current, next);
  };
  dispatcher->addEventListenerWithFixedPriority(_dpadListener, 1);
}

}  // namespace ui
}  // namespace mirel2d
