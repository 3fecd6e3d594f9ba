/*
 * Splits key events between a press and a release callback, assigned after create();
 * checkAvailable() needs at least one of them.
 */
#pragma once

#include <functional>

#include "event/EventKeyboard.h"
#include "event/EventListener.h"

namespace mirel2d {

class EventListenerKeyboard : public EventListener {
 public:
  static const std::string LISTENER_ID;
  using KeyCallback = std::function<void(EventKeyboard::KeyCode, Event*)>;
  static EventListenerKeyboard* create();

  EventListenerKeyboard();
  // Nothing is left to set up: the constructor already ran the base init().
  bool init() { return true; }
  bool checkAvailable() override;
  EventListenerKeyboard* clone() override;

  KeyCallback onKeyPressed;
  KeyCallback onKeyReleased;
};

}  // namespace mirel2d
