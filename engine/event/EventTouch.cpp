#include "event/EventTouch.h"

#include <algorithm>

namespace mirel2d {

void EventTouch::setTouches(const std::vector<Touch*>& touches) {
  _touches.clear();
  std::copy_if(touches.begin(), touches.end(), std::back_inserter(_touches), [](Touch* t) { return t != nullptr; });
}

}  // namespace mirel2d
