/*
 * Carries one accelerometer sample through event dispatch. The event stores its own copy, and a
 * default-built event holds a sample of zeros.
 */
#pragma once

#include "base/Types.h"
#include "event/Event.h"

namespace mirel2d {

class EventAcceleration : public Event {
 public:
  EventAcceleration() : Event(Type::ACCELERATION) {}
  explicit EventAcceleration(const Acceleration& acc) : Event(Type::ACCELERATION), _acc(acc) {}

  const Acceleration& getAcceleration() const { return _acc; }

 private:
  friend class EventListenerAcceleration;
  Acceleration _acc;
};

}  // namespace mirel2d
