/*
 * A key event's code and direction are set here and have no setters.
 */
#include "event/EventKeyboard.h"

namespace mirel2d {

EventKeyboard::EventKeyboard(KeyCode keyCode, bool isPressed)
    : Event(Type::KEYBOARD), _keyCode(keyCode), _isPressed(isPressed) {}

}  // namespace mirel2d
