#include "event/Event.h"

namespace mirel2d {

Event::Event(Type type) : _type(type) {}

Event::~Event() = default;

}  // namespace mirel2d
