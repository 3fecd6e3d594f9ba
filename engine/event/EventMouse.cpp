/*
 * Keeps the cursor position both as plain x and y and as a trail of start, previous and current
 * points, from which the y-down view positions are worked out.
 */
#include "event/EventMouse.h"

#include "event/Touch.h"

namespace mirel2d {

EventMouse::EventMouse(MouseEventType mouseEventCode) : Event(Type::MOUSE), _mouseEventType(mouseEventCode) {}

void EventMouse::setCursorPosition(float x, float y) {
  _x = x;
  _y = y;
  _trail.moveTo(x, y);
}

// The flip is its own inverse.
Vec2 EventMouse::getLocationInView() const { return Touch::viewToGL(_trail.current); }
Vec2 EventMouse::getPreviousLocationInView() const { return Touch::viewToGL(_trail.previous); }
Vec2 EventMouse::getStartLocationInView() const { return Touch::viewToGL(_trail.start); }

}  // namespace mirel2d
