#include "event/EventListenerCustom.h"

#include "base/Log.h"
#include "event/EventCustom.h"

namespace mirel2d {

EventListenerCustom::EventListenerCustom() = default;

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
  if (eventName.empty()) {
    log("EventListenerCustom::create: empty event name");
    return nullptr;
  }
  auto* listener = new EventListenerCustom();
  listener->init(eventName, callback);
  listener->autorelease();
  return listener;
}

bool EventListenerCustom::init(const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
  _onCustomEvent = callback;
  // A plain Event tagged CUSTOM is not an EventCustom: check before handing it over.
  return EventListener::init(Type::CUSTOM, eventName, [this](Event* event) {
    auto* custom = dynamic_cast<EventCustom*>(event);
    // A copy: the call may replace the listener's callback.
    const std::function<void(EventCustom*)> callback = _onCustomEvent;
    if (custom && callback) callback(custom);
  });
}

bool EventListenerCustom::checkAvailable() { return EventListener::checkAvailable() && _onCustomEvent; }

EventListenerCustom* EventListenerCustom::clone() { return create(_listenerID, _onCustomEvent); }

}  // namespace mirel2d
