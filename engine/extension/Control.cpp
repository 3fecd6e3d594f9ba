/*
 * Keeps a control's enabled, selected and highlighted flags, and calls registered target/action
 * pairs when events are sent. Registrations sit in one list per event bit, so adding, removing and
 * sending all walk the bits of an event mask and touch only the lists whose bit is set. The touch
 * listener is made once in init, registered on entering the scene and taken off on leaving it. The
 * hit test and visibility check only answer questions; neither changes the control's state.
 */
#include "extension/Control.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Log.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerTouch.h"
#include "event/Touch.h"

namespace mirel2d {
namespace extension {

namespace {

// Whether `list` (a control's invocations for one event) holds target's action.
template <class List>
bool has_invocation(const List& list, const Ref* target, Control::Handler action) {
  return std::any_of(list.begin(), list.end(),
                     [&](const auto& call) { return call.target == target && call.action == action; });
}

}  // namespace

Control* Control::create() {
  auto* control = new Control();
  if (!control->init()) {
    control->release();
    return nullptr;
  }
  control->autorelease();
  return control;
}

Control::Control() = default;

Control::~Control() {
  // Gives up the reference taken in init, after the dispatcher has dropped the listener.
  if (_touchListener) {
    if (_eventDispatcher) _eventDispatcher->removeEventListener(_touchListener);
    _touchListener->release();
  }
}

bool Control::init() {
  if (!Layer::init()) return false;
  _enabled = true;
  _selected = _highlighted = false;
  _state = State::NORMAL;
  // A repeated init resets the flags but keeps the listener it already has, so no second one is
  // created.
  if (!_touchListener) {
    _touchListener = createRetainedTouchListener(this);
  }
  return true;
}

void Control::onEnter() {
  Layer::onEnter();
  EventDispatcher* dispatcher = getEventDispatcher();
  if (_touchListener && dispatcher && !_touchListener->isRegistered())
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Control::onExit() {
  // Only the registration ends here; the listener itself is kept, so a later onEnter can register
  // it again.
  if (_touchListener && _eventDispatcher) _eventDispatcher->removeEventListener(_touchListener);
  Layer::onExit();
}

void Control::sendActionsForControlEvents(EventType events) {
  // A target may remove registrations (its own or another's), and the last
  // owner may let the control or a target go, while it is told. The control and
  // every target of the walk stay alive until the walk ends, and a registration
  // removed meanwhile is not called any more.
  const RefPtr<Control> self(this);
  for (int i = 0; i < kEventKinds; ++i) {
    if (!(static_cast<int>(events) & (1 << i))) continue;
    std::vector<std::pair<RefPtr<Ref>, Handler>> calls;
    calls.reserve(_invocations[i].size());
    // The copy is made per event bit: an action added during the walk waits for the next send if
    // it joins the current bit, but is still called in this one if it joins a later bit.
    for (const Invocation& call : _invocations[i]) calls.emplace_back(call.target, call.action);
    for (const auto& call : calls) {
      if (!call.first || !call.second) continue;
      // The handler receives the single bit being sent, not the whole mask: a mask of 5 gives one
      // pass with 1 and another with 4.
      if (has_invocation(_invocations[i], call.first.get(), call.second))
        (call.first.get()->*call.second)(this, static_cast<EventType>(1 << i));
    }
  }
}

void Control::addTargetWithActionForControlEvents(Ref* target, Handler action, EventType events) {
  for (int i = 0; i < kEventKinds; ++i) {
    if (!(static_cast<int>(events) & (1 << i))) continue;
    auto& list = _invocations[i];
    if (!has_invocation(list, target, action)) list.push_back({target, action});
  }
}

void Control::removeTargetWithActionForControlEvents(Ref* target, Handler action, EventType events) {
  for (int i = 0; i < kEventKinds; ++i) {
    if (!(static_cast<int>(events) & (1 << i))) continue;
    auto& list = _invocations[i];
    // Null for both empties the list. A null action alone removes every action of that target,
    // while a null target with an action matches only entries whose target is null.
    if (!target && !action) {
      list.clear();
      continue;
    }
    list.erase(std::remove_if(
                   list.begin(), list.end(),
                   [&](const Invocation& call) { return call.target == target && (!action || call.action == action); }),
               list.end());
  }
}

size_t Control::targetCountForEvent(EventType event) const {
  // Needs exactly one bit: a combined mask such as 3 equals no single shift and yields 0.
  for (int i = 0; i < kEventKinds; ++i)
    if (static_cast<int>(event) == (1 << i)) return _invocations[i].size();
  return 0;
}

void Control::setEnabled(bool enabled) {
  _enabled = enabled;
  updateState();
}

void Control::setSelected(bool selected) {
  _selected = selected;
  updateState();
}

void Control::setHighlighted(bool highlighted) {
  _highlighted = highlighted;
  updateState();
}

void Control::updateState() {
  // Disabled outranks selected, which outranks highlighted. The flags themselves survive, so
  // enabling a selected control again brings back SELECTED.
  if (!_enabled) {
    _state = State::DISABLED;
  } else if (_selected) {
    _state = State::SELECTED;
  } else if (_highlighted) {
    _state = State::HIGH_LIGHTED;
  } else {
    _state = State::NORMAL;
  }
  needsLayout();
}

bool Control::hasVisibleParents() const {
  for (const Node* node = this; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

Vec2 Control::getTouchLocation(Touch* touch) { return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO; }

bool Control::isTouchInside(Touch* touch) {
  if (!touch) return false;
  // A control without area takes no touch, though its bounds hold a line.
  if (!convertToNodeSpace(touch->getLocation()).isFinite()) return false;
  // The bounding box is tested in the parent's space; without a parent the touch location is used
  // unconverted.
  const Vec2 location = _parent ? _parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
  return getBoundingBox().containsPoint(location);
}

std::string Control::getDescription() const { return "<Control | Tag = " + std::to_string(_tag) + ">"; }

}  // namespace extension
}  // namespace mirel2d
