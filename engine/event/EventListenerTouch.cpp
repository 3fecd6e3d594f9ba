/*
 * Builds the two kinds of touch listener, each registered under its own type and id. The base
 * class gets a handler that does nothing, because the work is done by the public callbacks, which
 * are set after creation. For that reason checkAvailable looks at those callbacks and not at the
 * base handler.
 */
#include "event/EventListenerTouch.h"

#include "base/Log.h"
#include "event/Touch.h"

namespace mirel2d {

namespace {
// The dispatcher drives touch listeners itself; this never runs.
void ignore_event(Event*) {}
}  // namespace

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__mirel2d_touch_one_by_one";
const std::string EventListenerTouchAllAtOnce::LISTENER_ID = "__mirel2d_touch_all_at_once";

EventListenerTouchOneByOne::EventListenerTouchOneByOne() {
  EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, ignore_event);
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() = default;

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return makeAutoreleased<EventListenerTouchOneByOne>();
}

// The began callback is required because its return value claims a touch; without it the other
// three would have no touch to follow.
bool EventListenerTouchOneByOne::checkAvailable() {
  if (!onTouchBegan) {
    log("EventListenerTouchOneByOne: no onTouchBegan callback");
    return false;
  }
  return true;
}

// Claimed touches are not copied: the clone starts with none and must claim its own.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
  auto* copy = create();
  copy->onTouchBegan = onTouchBegan;
  copy->onTouchMoved = onTouchMoved;
  copy->onTouchEnded = onTouchEnded;
  copy->onTouchCancelled = onTouchCancelled;
  copy->_needSwallow = _needSwallow;
  return copy;
}

EventListenerTouchAllAtOnce::EventListenerTouchAllAtOnce() {
  EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, ignore_event);
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  return makeAutoreleased<EventListenerTouchAllAtOnce>();
}

// Any one callback is enough here, since no phase depends on another having claimed the touch.
bool EventListenerTouchAllAtOnce::checkAvailable() {
  if (!onTouchesBegan && !onTouchesMoved && !onTouchesEnded && !onTouchesCancelled) {
    log("EventListenerTouchAllAtOnce: no touches callback");
    return false;
  }
  return true;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() {
  auto* copy = create();
  copy->onTouchesBegan = onTouchesBegan;
  copy->onTouchesMoved = onTouchesMoved;
  copy->onTouchesEnded = onTouchesEnded;
  copy->onTouchesCancelled = onTouchesCancelled;
  return copy;
}

}  // namespace mirel2d
