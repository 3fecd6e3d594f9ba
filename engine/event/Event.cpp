#include "event/Event.h"

#include "2d/Node.h"

namespace mirel2d {

Event::Event(Type type) : _type(type) {}

// A copy is an event of its own, dispatched nowhere yet.
Event::Event(const Event& other) : Ref(other), _type(other._type), _isStopped(other._isStopped) {}

Event::~Event() { setCurrentTarget(nullptr); }

void Event::setCurrentTarget(Node* target) {
  if (target == _currentTarget) return;
  if (target) target->retain();
  Node* old = _currentTarget;
  _currentTarget = target;
  if (old) old->release();
}

}  // namespace mirel2d
