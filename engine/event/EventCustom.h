/*
 * Pairs an event name, by which the dispatcher finds listeners, with an untyped pointer that this
 * class stores but does not free.
 */
#pragma once

#include <string>

#include "event/Event.h"

namespace mirel2d {

class EventCustom : public Event {
 public:
  EventCustom() : EventCustom(std::string()) {}
  explicit EventCustom(const std::string& eventName);

  const std::string& getEventName() const { return _eventName; }
  void setUserData(void* data) { _userData = data; }
  void* getUserData() const { return _userData; }

 protected:
  std::string _eventName;
  void* _userData = nullptr;
};

}  // namespace mirel2d
