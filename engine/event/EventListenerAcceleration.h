#pragma once

#include <functional>

#include "event/EventListener.h"

namespace mirel2d {

class Acceleration;

class EventListenerAcceleration : public EventListener {
 public:
  static const std::string LISTENER_ID;
  using Callback = std::function<void(Acceleration*, Event*)>;
  // Autoreleased; an empty callback gives a listener no dispatcher accepts.
  static EventListenerAcceleration* create(const Callback& callback);

  EventListenerAcceleration();
  bool init(const Callback& callback);
  bool checkAvailable() override;
  EventListenerAcceleration* clone() override;

  Callback onAccelerationEvent;
};

}  // namespace mirel2d
