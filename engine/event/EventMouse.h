#pragma once

#include "event/Event.h"
#include "event/PointTrail.h"
#include "math/Vec2.h"

namespace mirel2d {

// A mouse event. The cursor position is in design coordinates with y up (as
// nodes see it); the "InView" getters give it with y down.
class EventMouse : public Event {
 public:
  enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };
  enum MouseButton { BUTTON_LEFT = 0, BUTTON_RIGHT = 1, BUTTON_MIDDLE = 2, BUTTON_UNSET = -1 };

  EventMouse() : EventMouse(MouseEventType::MOUSE_NONE) {}
  explicit EventMouse(MouseEventType mouseEventCode);

  MouseEventType getMouseEventType() const { return _mouseEventType; }

  // The first call also fixes the start point.
  void setCursorPosition(float x, float y);
  float getCursorX() const { return _x; }
  float getCursorY() const { return _y; }
  void setScrollData(float scrollX, float scrollY) {
    _scrollX = scrollX;
    _scrollY = scrollY;
  }
  float getScrollX() const { return _scrollX; }
  float getScrollY() const { return _scrollY; }
  void setMouseButton(int button) { _mouseButton = button; }
  int getMouseButton() const { return _mouseButton; }

  Vec2 getLocation() const { return _trail.current; }
  Vec2 getPreviousLocation() const { return _trail.previous; }
  Vec2 getStartLocation() const { return _trail.start; }
  Vec2 getDelta() const { return _trail.current - _trail.previous; }
  Vec2 getLocationInView() const;
  Vec2 getPreviousLocationInView() const;
  Vec2 getStartLocationInView() const;

 private:
  MouseEventType _mouseEventType;
  int _mouseButton = BUTTON_UNSET;
  float _x = 0.0f;
  float _y = 0.0f;
  float _scrollX = 0.0f;
  float _scrollY = 0.0f;
  PointTrail _trail;
};

}  // namespace mirel2d
