#pragma once

#include <vector>

#include "event/Event.h"

namespace mirel2d {

class Touch;

// The touches of one phase. The event holds (retains) its touches while it
// lives or until others replace them.
class EventTouch : public Event {
 public:
  static const int MAX_TOUCHES = 10;
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

  EventTouch() : Event(Type::TOUCH) {}
  ~EventTouch() override;
  EventTouch(const EventTouch&) = delete;
  EventTouch& operator=(const EventTouch&) = delete;

  EventCode getEventCode() const { return _eventCode; }
  void setEventCode(EventCode code) { _eventCode = code; }
  const std::vector<Touch*>& getTouches() const { return _touches; }
  // Null entries are dropped.
  void setTouches(const std::vector<Touch*>& touches);

 private:
  EventCode _eventCode = EventCode::BEGAN;
  std::vector<Touch*> _touches;
};

}  // namespace mirel2d
