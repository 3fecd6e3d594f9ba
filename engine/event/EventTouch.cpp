#include "event/EventTouch.h"

#include "event/Touch.h"

namespace mirel2d {

namespace {
void release_all(const std::vector<Touch*>& touches) {
  for (Touch* touch : touches) touch->release();
}
}  // namespace

EventTouch::~EventTouch() { release_all(_touches); }

void EventTouch::setTouches(const std::vector<Touch*>& touches) {
  // The new ones are held before the old go: the lists may share touches.
  std::vector<Touch*> kept;
  kept.reserve(touches.size());
  for (Touch* touch : touches) {
    if (!touch) continue;
    touch->retain();
    kept.push_back(touch);
  }
  _touches.swap(kept);
  release_all(kept);
}

}  // namespace mirel2d
