/*
 * Gives the listener kinds their common base: init() stores the type, ID and wrapper callback, and
 * the other methods are defaults to override.
 */
#include "event/EventListener.h"

#include "2d/Node.h"
#include "base/Log.h"

namespace mirel2d {

EventListener::EventListener() = default;

EventListener::~EventListener() = default;

bool EventListener::init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback) {
  _type = type;
  _listenerID = listenerID;
  _onEvent = callback;
  return true;
}

// The node's state is read on each call, so resuming it leaves _paused as it was.
bool EventListener::isPaused() const { return _paused || (_node && _node->isPaused()); }

bool EventListener::checkAvailable() { return static_cast<bool>(_onEvent); }

EventListener* EventListener::clone() {
  log("EventListener::clone: listener '%s' cannot be cloned", _listenerID.c_str());
  return nullptr;
}

}  // namespace mirel2d
