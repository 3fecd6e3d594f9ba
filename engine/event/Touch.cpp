#include "event/Touch.h"

#include "base/Director.h"
#include "platform/GLView.h"

namespace mirel2d {

Touch::Touch() = default;

Touch::~Touch() = default;

void Touch::setTouchInfo(int id, float x, float y) {
  _id = id;
  _prevPoint = _point;
  _point.set(x, y);
  if (!_startPointCaptured) {
    _startPoint = _point;
    _prevPoint = _point;
    _startPointCaptured = true;
  }
}

void Touch::setTouchInfo(int id, float x, float y, float force, float maxForce) {
  setTouchInfo(id, x, y);
  _force = force;
  _maxForce = maxForce;
}

Vec2 Touch::viewToGL(const Vec2& inView) {
  Director* director = Director::peekInstance();
  GLView* view = director ? director->getOpenGLView() : nullptr;
  if (!view) return inView;
  return {inView.x, view->getFrameSize().height - inView.y};
}

Vec2 Touch::getLocation() const { return viewToGL(_point); }

Vec2 Touch::getPreviousLocation() const { return viewToGL(_prevPoint); }

Vec2 Touch::getStartLocation() const { return viewToGL(_startPoint); }

Vec2 Touch::getDelta() const { return getLocation() - getPreviousLocation(); }

}  // namespace mirel2d
