/*
 * Takes one reference on each non-null widget at construction and gives it back at destruction;
 * the two must stay paired for the counts to balance.
 */
#include "event/EventFocus.h"

#include "ui/UIWidget.h"

namespace mirel2d {

EventFocus::EventFocus(ui::Widget* widgetLoseFocus, ui::Widget* widgetGetFocus)
    : Event(Type::FOCUS), _widgetLoseFocus(widgetLoseFocus), _widgetGetFocus(widgetGetFocus) {
  if (_widgetLoseFocus) _widgetLoseFocus->retain();
  if (_widgetGetFocus) _widgetGetFocus->retain();
}

EventFocus::~EventFocus() {
  if (_widgetLoseFocus) _widgetLoseFocus->release();
  if (_widgetGetFocus) _widgetGetFocus->release();
}

}  // namespace mirel2d
