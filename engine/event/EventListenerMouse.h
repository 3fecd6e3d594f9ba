/*
 * Declares a mouse listener with four callbacks that can be set separately; it reports itself
 * available even with none set, so an empty callback has to be tested for before it is called.
 */
#pragma once

#include <functional>

#include "event/EventListener.h"

namespace mirel2d {

class EventMouse;

class EventListenerMouse : public EventListener {
 public:
  static const std::string LISTENER_ID;
  static EventListenerMouse* create();

  EventListenerMouse();
  bool init() { return true; }
  bool checkAvailable() override { return true; }
  EventListenerMouse* clone() override;

  std::function<void(EventMouse*)> onMouseDown;
  std::function<void(EventMouse*)> onMouseUp;
  std::function<void(EventMouse*)> onMouseMove;
  std::function<void(EventMouse*)> onMouseScroll;
};

}  // namespace mirel2d
