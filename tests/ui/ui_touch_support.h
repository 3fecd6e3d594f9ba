#pragma once
// Touches on the design area (y up) sent through the director's dispatcher,
// for widget tests: one touch per began, released with the helper.

#include <vector>

#include "base/Director.h"
#include "event/EventDispatcher.h"
#include "event/EventTouch.h"
#include "event/Touch.h"

namespace mirel2d_test {

class UiTouches {
 public:
  ~UiTouches() {
    for (mirel2d::Touch* t : _touches) t->release();
  }
  void touch(mirel2d::EventTouch::EventCode code, const mirel2d::Vec2& world) {
    if (code == mirel2d::EventTouch::EventCode::BEGAN || _touches.empty()) _touches.push_back(new mirel2d::Touch());
    const mirel2d::Vec2 view = mirel2d::Touch::viewToGL(world);  // the flip is its own inverse
    _touches.back()->setTouchInfo(0, view.x, view.y);
    mirel2d::EventTouch event;
    event.setEventCode(code);
    event.setTouches({_touches.back()});
    mirel2d::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
  }
  void tap(const mirel2d::Vec2& world) {
    touch(mirel2d::EventTouch::EventCode::BEGAN, world);
    touch(mirel2d::EventTouch::EventCode::ENDED, world);
  }

 private:
  std::vector<mirel2d::Touch*> _touches;
};

}  // namespace mirel2d_test
