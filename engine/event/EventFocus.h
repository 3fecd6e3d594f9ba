#pragma once

#include "event/Event.h"

namespace mirel2d {

namespace ui {
class Widget;
}

// Focus moving from one widget to another; either may be absent. The event
// holds (retains) both widgets while it lives.
class EventFocus : public Event {
 public:
  EventFocus() : EventFocus(nullptr, nullptr) {}
  EventFocus(ui::Widget* widgetLoseFocus, ui::Widget* widgetGetFocus);
  ~EventFocus() override;
  EventFocus(const EventFocus&) = delete;
  EventFocus& operator=(const EventFocus&) = delete;

  ui::Widget* getWidgetLoseFocus() const { return _widgetLoseFocus; }
  ui::Widget* getWidgetGetFocus() const { return _widgetGetFocus; }

 private:
  ui::Widget* _widgetLoseFocus;
  ui::Widget* _widgetGetFocus;
};

}  // namespace mirel2d
