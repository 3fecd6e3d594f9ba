#include "event/Event.h"

#include "2d/Node.h"

namespace mirel2d {

Event::Event(Type type) : _type(type) {}

// A copy is an event of its own, dispatched nowhere yet.
Event::Event(const Event& other) : Ref(other), _type(other._type), _isStopped(other._isStopped) {}

Event::~Event() = default;

void Event::setCurrentTarget(Node* target) { _currentTarget.reset(target); }

}  // namespace mirel2d
