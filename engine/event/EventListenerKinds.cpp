// The mouse, keyboard, acceleration and focus listeners: each unpacks its
// event and calls the matching callback when one is set.
#include "base/Log.h"
#include "event/EventAcceleration.h"
#include "event/EventFocus.h"
#include "event/EventListenerAcceleration.h"
#include "event/EventListenerFocus.h"
#include "event/EventListenerKeyboard.h"
#include "event/EventListenerMouse.h"
#include "event/EventMouse.h"

namespace mirel2d {

// One ID per kind puts all its listeners in the same dispatcher group. Custom event names are
// listener IDs too, so a custom event must not reuse one of these.
const std::string EventListenerMouse::LISTENER_ID = "__mirel2d_mouse";
const std::string EventListenerKeyboard::LISTENER_ID = "__mirel2d_keyboard";
const std::string EventListenerAcceleration::LISTENER_ID = "__mirel2d_acceleration";
const std::string EventListenerFocus::LISTENER_ID = "__mirel2d_focus";

// The wrapper captures this and looks the callbacks up when an event arrives, so they can be
// assigned or changed after construction.
EventListenerMouse::EventListenerMouse() {
  EventListener::init(Type::MOUSE, LISTENER_ID, [this](Event* event) {
    auto* mouse = dynamic_cast<EventMouse*>(event);
    if (!mouse) return;
    const std::function<void(EventMouse*)>* callback = nullptr;
    switch (mouse->getMouseEventType()) {
      case EventMouse::MouseEventType::MOUSE_DOWN:
        callback = &onMouseDown;
        break;
      case EventMouse::MouseEventType::MOUSE_UP:
        callback = &onMouseUp;
        break;
      case EventMouse::MouseEventType::MOUSE_MOVE:
        callback = &onMouseMove;
        break;
      case EventMouse::MouseEventType::MOUSE_SCROLL:
        callback = &onMouseScroll;
        break;
      // Leaves callback null, so the check below returns without calling anything.
      case EventMouse::MouseEventType::MOUSE_NONE:
        break;
    }
    // A copy: the call may replace or clear the listener's callback.
    if (!callback || !*callback) return;
    const std::function<void(EventMouse*)> copy = *callback;
    copy(mouse);
  });
}

EventListenerMouse* EventListenerMouse::create() { return makeAutoreleased<EventListenerMouse>(); }

// Built through create() so that the new wrapper captures the copy; copying _onEvent instead would
// keep calling the original. Enabled state, pause and registration are not carried over.
EventListenerMouse* EventListenerMouse::clone() {
  auto* copy = create();
  copy->onMouseDown = onMouseDown;
  copy->onMouseUp = onMouseUp;
  copy->onMouseMove = onMouseMove;
  copy->onMouseScroll = onMouseScroll;
  return copy;
}

EventListenerKeyboard::EventListenerKeyboard() {
  // The direction picks one callback and never falls back to the other: a release with only
  // onKeyPressed set does nothing.
  EventListener::init(Type::KEYBOARD, LISTENER_ID, [this](Event* event) {
    auto* key = dynamic_cast<EventKeyboard*>(event);
    if (!key) return;
    // A copy: the call may replace or clear the listener's callback.
    const KeyCallback callback = key->isPressed() ? onKeyPressed : onKeyReleased;
    if (callback) callback(key->getKeyCode(), event);
  });
}

EventListenerKeyboard* EventListenerKeyboard::create() { return makeAutoreleased<EventListenerKeyboard>(); }

// The constructor always sets _onEvent, so the base check would pass even with no key callback;
// this one tests what the user supplies.
bool EventListenerKeyboard::checkAvailable() {
  if (!onKeyPressed && !onKeyReleased) {
    log("EventListenerKeyboard: no key callback");
    return false;
  }
  return true;
}

EventListenerKeyboard* EventListenerKeyboard::clone() {
  auto* copy = create();
  copy->onKeyPressed = onKeyPressed;
  copy->onKeyReleased = onKeyReleased;
  return copy;
}

EventListenerAcceleration::EventListenerAcceleration() {
  EventListener::init(Type::ACCELERATION, LISTENER_ID, [this](Event* event) {
    auto* acc = dynamic_cast<EventAcceleration*>(event);
    // Copied before the call, so that the callback can replace onAccelerationEvent without
    // destroying the function being run.
    const Callback callback = onAccelerationEvent;
    // Passes the event's own Acceleration, not a copy: changes made to it are seen by later
    // listeners of the same event, and the pointer must not be kept after the event is gone.
    if (acc && callback) callback(&acc->_acc, event);
  });
}

EventListenerAcceleration* EventListenerAcceleration::create(const Callback& callback) {
  auto* listener = makeAutoreleased<EventListenerAcceleration>();
  listener->init(callback);
  return listener;
}

// Only stores the callback, as the constructor has already run the base init(); calling it again
// just replaces the callback.
bool EventListenerAcceleration::init(const Callback& callback) {
  onAccelerationEvent = callback;
  return true;
}

bool EventListenerAcceleration::checkAvailable() {
  if (!onAccelerationEvent) {
    log("EventListenerAcceleration: no callback");
    return false;
  }
  return true;
}

// Passes the callback through create(); an empty one still yields a listener, which
// checkAvailable() then rejects.
EventListenerAcceleration* EventListenerAcceleration::clone() { return create(onAccelerationEvent); }

EventListenerFocus::EventListenerFocus() {
  EventListener::init(Type::FOCUS, LISTENER_ID, [this](Event* event) {
    auto* focus = dynamic_cast<EventFocus*>(event);
    // A copy: the call may replace the listener's callback.
    const auto changed = onFocusChanged;
    // Either widget may be null, so callbacks must test both before use.
    if (focus && changed) changed(focus->getWidgetLoseFocus(), focus->getWidgetGetFocus());
  });
}

EventListenerFocus* EventListenerFocus::create() { return makeAutoreleased<EventListenerFocus>(); }

// Checks only that a callback is set now; it can be cleared later, which is why the wrapper tests
// it again on each event.
bool EventListenerFocus::checkAvailable() {
  if (!onFocusChanged) {
    log("EventListenerFocus: no onFocusChanged callback");
    return false;
  }
  return true;
}

EventListenerFocus* EventListenerFocus::clone() {
  auto* copy = create();
  copy->onFocusChanged = onFocusChanged;
  return copy;
}

}  // namespace mirel2d
