/*
 * Reports focus changes through one callback, assigned after create(); checkAvailable() is false
 * while it is empty.
 */
#pragma once

#include <functional>

#include "event/EventListener.h"

namespace mirel2d {

namespace ui {
class Widget;
}

class EventListenerFocus : public EventListener {
 public:
  static const std::string LISTENER_ID;
  static EventListenerFocus* create();

  EventListenerFocus();
  bool init() { return true; }
  bool checkAvailable() override;
  EventListenerFocus* clone() override;

  // Receives the widget losing focus, then the one gaining it.
  std::function<void(ui::Widget*, ui::Widget*)> onFocusChanged;
};

}  // namespace mirel2d
