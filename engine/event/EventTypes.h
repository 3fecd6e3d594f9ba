#pragma once
// Engine classes that scripts can name; the class tree
// is the one scripts see.

#include "event/Event.h"
#include "event/EventAcceleration.h"
#include "event/EventFocus.h"
#include "event/EventListener.h"
#include "event/EventListenerAcceleration.h"
#include "event/EventListenerFocus.h"
#include "event/EventListenerKeyboard.h"
#include "event/EventListenerMouse.h"
#include "event/EventListenerTouch.h"
#include "event/EventMouse.h"
#include "event/EventTouch.h"
