/*
 * Listens for events by name: the name doubles as the listener ID, and a wrapper given to the base
 * init() forwards matching events to the typed callback.
 */
#pragma once

#include <functional>
#include <string>

#include "event/EventListener.h"

namespace mirel2d {

class EventCustom;

class EventListenerCustom : public EventListener {
 public:
  // Autoreleased; null (logged) for an empty name.
  static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

  EventListenerCustom();
  bool checkAvailable() override;
  EventListenerCustom* clone() override;

 protected:
  bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

  // Read at each call, so a replacement applies from the next event.
  std::function<void(EventCustom*)> _onCustomEvent;
};

}  // namespace mirel2d
