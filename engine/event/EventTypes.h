#pragma once
// Engine classes that scripts can name; each gains behaviour when its
// feature lands. The class tree is the one scripts see.

#include "event/Event.h"
#include "event/EventListener.h"

namespace mirel2d {

class EventListenerKeyboard : public EventListener {
 public:
  EventListenerKeyboard() = default;
};

class EventListenerMouse : public EventListener {
 public:
  EventListenerMouse() = default;
};

class EventMouse : public Event {
 public:
  EventMouse() : Event(Event::Type::MOUSE) {}
};

class EventAcceleration : public Event {
 public:
  EventAcceleration() : Event(Event::Type::ACCELERATION) {}
};

class EventListenerAcceleration : public EventListener {
 public:
  EventListenerAcceleration() = default;
};

class EventListenerTouchAllAtOnce : public EventListener {
 public:
  EventListenerTouchAllAtOnce() = default;
};

class EventListenerFocus : public EventListener {
 public:
  EventListenerFocus() = default;
};

class EventFocus : public Event {
 public:
  EventFocus() : Event(Event::Type::FOCUS) {}
};

class EventTouch : public Event {
 public:
  EventTouch() : Event(Event::Type::TOUCH) {}
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  EventListenerTouchOneByOne() = default;
};

}  // namespace mirel2d
