/*
 * Builds a custom event around its own copy of the name.
 */
#include "event/EventCustom.h"

namespace mirel2d {

EventCustom::EventCustom(const std::string& eventName) : Event(Type::CUSTOM), _eventName(eventName) {}

}  // namespace mirel2d
