#include "event/Touch.h"

#include "base/Director.h"

namespace mirel2d {

Touch::Touch() = default;

Touch::~Touch() = default;

void Touch::setTouchInfo(int id, float x, float y) {
  _id = id;
  _trail.moveTo(x, y);
}

void Touch::setTouchInfo(int id, float x, float y, float force, float maxForce) {
  setTouchInfo(id, x, y);
  _force = force;
  _maxForce = maxForce;
}

// Without a window the director's design size stands for the view, so a game
// sees the same coordinates in both modes (and the same as convertToGL).
Vec2 Touch::viewToGL(const Vec2& inView) {
  Director* director = Director::peekInstance();
  if (!director) return inView;
  return {inView.x, director->getWinSize().height - inView.y};
}

Vec2 Touch::getLocation() const { return viewToGL(_trail.current); }

Vec2 Touch::getPreviousLocation() const { return viewToGL(_trail.previous); }

Vec2 Touch::getStartLocation() const { return viewToGL(_trail.start); }

Vec2 Touch::getDelta() const { return getLocation() - getPreviousLocation(); }

}  // namespace mirel2d
