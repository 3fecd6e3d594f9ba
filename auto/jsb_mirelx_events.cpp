// Natives of the event classes, their listeners, the dispatcher and touches.

#include "2d/Node.h"
#include "event/Event.h"
#include "event/EventAcceleration.h"
#include "event/EventCustom.h"
#include "event/EventDispatcher.h"
#include "event/EventFocus.h"
#include "event/EventListener.h"
#include "event/EventListenerAcceleration.h"
#include "event/EventListenerCustom.h"
#include "event/EventListenerFocus.h"
#include "event/EventListenerKeyboard.h"
#include "event/EventListenerMouse.h"
#include "event/EventListenerTouch.h"
#include "event/EventMouse.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "js/PropertySpec.h"
#include "jsb_event_callbacks.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"
#include "ui/UIWidget.h"

// Exposes events, event listeners, the event dispatcher and touches to scripts. Small adapter
// functions come first, for engine calls whose C++ form does not suit a direct binding. The macros
// then turn constructors, methods and adapters into natives, and the tables at the end give those
// natives their script names and lengths. Several script names differ from the engine's, so the
// tables, not the macro lines, decide what a script calls.
#define MX_SOURCE_PATH "auto/jsb_mirelx_events"

using namespace mirel2d;

namespace {

// Supplies the one-argument form of the call. A pointer to member does not carry default
// arguments, so the call is written out here and the compiler fills in the rest. It is bound
// together with removal by listener type and the full engine method, which gives removeListeners
// three forms: a target, a type, or a target with a second argument.
void remove_listeners_for_target(EventDispatcher* self, Node* target) { self->removeEventListenersForTarget(target); }

// The binding converts the script's argument to an AccelerationHandler, and only the fn inside it
// goes to the engine. The bool from init is passed back, so a script can see whether initialising
// worked.
bool init_acceleration(EventListenerAcceleration* self, const AccelerationHandler& handler) {
  return self->init(handler.fn);
}

// The engine's five-argument form, as the touch's own members.
void set_touch_info_with_force(Touch* self, int id, float x, float y, float force, float maxForce) {
  // The argument count selects this engine overload. From script, setTouchInfo(1, 10, 20, 0.5, 1)
  // comes here, while setTouchInfo(1, 10, 20) goes to the three-argument member bound beside it.
  // Keep the order, as the last four are all floats and a swap would still compile.
  self->setTouchInfo(id, x, y, force, maxForce);
}

}  // namespace

// The types after the class name are the constructor's arguments in order, so a new EventFocus
// takes two widgets and a new EventCustom takes a string. Constructors do not appear in the
// function tables below.
MX_CONSTRUCTOR(Event, Event::Type)
MX_CONSTRUCTOR(EventAcceleration, Acceleration)
MX_CONSTRUCTOR(EventCustom, std::string)
MX_CONSTRUCTOR(EventFocus, ui::Widget*, ui::Widget*)
MX_CONSTRUCTOR(EventMouse, EventMouse::MouseEventType)

MX_METHOD(Event, getCurrentTarget)
MX_METHOD(Event, getType)
MX_METHOD(Event, isStopped)
MX_METHOD(Event, stopPropagation)

MX_METHOD(EventCustom, getEventName)

MX_METHOD(EventMouse, getCursorX)
MX_METHOD(EventMouse, getCursorY)
MX_METHOD(EventMouse, getScrollX)
MX_METHOD(EventMouse, getScrollY)
MX_METHOD(EventMouse, getDelta)
MX_METHOD(EventMouse, getLocation)
MX_METHOD(EventMouse, getLocationInView)
MX_METHOD(EventMouse, getPreviousLocation)
MX_METHOD(EventMouse, getPreviousLocationInView)
MX_METHOD(EventMouse, getStartLocation)
MX_METHOD(EventMouse, getStartLocationInView)
MX_METHOD(EventMouse, getMouseButton)
MX_METHOD(EventMouse, setMouseButton)
MX_METHOD(EventMouse, setCursorPosition)
MX_METHOD(EventMouse, setScrollData)

MX_METHOD(EventTouch, getEventCode)
MX_METHOD(EventTouch, setEventCode)

MX_METHOD(EventDispatcher, removeAllEventListeners)
MX_METHOD(EventDispatcher, isEnabled)
MX_METHOD(EventDispatcher, setEnabled)
MX_METHOD(EventDispatcher, removeCustomEventListeners)
MX_METHOD(EventDispatcher, hasEventListener)
MX_METHOD(EventDispatcher, dispatchEvent)
MX_METHOD(EventDispatcher, removeEventListener)
MX_METHOD(EventDispatcher, addEventListenerWithFixedPriority)
MX_METHOD(EventDispatcher, setPriority)
MX_METHOD(EventDispatcher, addEventListenerWithSceneGraphPriority)
MX_METHOD_DEFAULTS(EventDispatcher, pauseEventListenersForTarget, &EventDispatcher::pauseEventListenersForTarget, 1,
                   false)
MX_METHOD_DEFAULTS(EventDispatcher, resumeEventListenersForTarget, &EventDispatcher::resumeEventListenersForTarget, 1,
                   false)
MX_METHOD_OVERLOADS(EventDispatcher, removeEventListenersForTarget, &remove_listeners_for_target,
                    &EventDispatcher::removeEventListenersForType, &EventDispatcher::removeEventListenersForTarget)

MX_METHOD(EventListener, checkAvailable)
MX_METHOD(EventListener, isEnabled)
MX_METHOD(EventListener, setEnabled)

MX_BIND_METHOD(EventListenerAcceleration, init, &init_acceleration)
MX_METHOD(EventListenerFocus, init)
MX_METHOD(EventListenerKeyboard, init)
MX_METHOD(EventListenerMouse, init)
MX_METHOD(EventListenerTouchAllAtOnce, init)
MX_METHOD(EventListenerTouchOneByOne, init)
MX_METHOD(EventListenerTouchOneByOne, isSwallowTouches)
MX_METHOD(EventListenerTouchOneByOne, setSwallowTouches)

MX_METHOD(Touch, getDelta)
MX_METHOD(Touch, getLocation)
MX_METHOD(Touch, getLocationInView)
MX_METHOD(Touch, getPreviousLocation)
MX_METHOD(Touch, getPreviousLocationInView)
MX_METHOD(Touch, getStartLocation)
MX_METHOD(Touch, getStartLocationInView)
MX_METHOD(Touch, getCurrentForce)
MX_METHOD(Touch, getMaxForce)
MX_METHOD(Touch, getID)
MX_METHOD_OVERLOADS(Touch, setTouchInfo, &set_touch_info_with_force,
                    MX_MEMBER(Touch, setTouchInfo, void(int, float, float)))

const JSFunctionSpec js_mirelx_Event_methods[] = {MX_FN(Event, getCurrentTarget, 0), MX_FN(Event, getType, 0),
                                                  MX_FN(Event, isStopped, 0), MX_FN(Event, stopPropagation, 0),
                                                  JS_FS_END};

// Lists only what the Event table does not already have.
const JSFunctionSpec js_mirelx_EventCustom_methods[] = {MX_FN(EventCustom, getEventName, 0), JS_FS_END};

// Five entries use MX_FN_AS to give a script name that differs from the engine's: getCursorX, for
// instance, is called as getLocationX, and setCursorPosition as setLocation. Changing the quoted
// name breaks scripts, while changing the native's name affects only C++.
const JSFunctionSpec js_mirelx_EventMouse_methods[] = {
    MX_FN_AS("getLocationX", js_mirelx_EventMouse_getCursorX, 0),
    MX_FN_AS("getLocationY", js_mirelx_EventMouse_getCursorY, 0),
    MX_FN(EventMouse, getScrollX, 0),
    MX_FN(EventMouse, getScrollY, 0),
    MX_FN(EventMouse, getDelta, 0),
    MX_FN(EventMouse, getLocation, 0),
    MX_FN(EventMouse, getLocationInView, 0),
    MX_FN(EventMouse, getPreviousLocation, 0),
    MX_FN(EventMouse, getPreviousLocationInView, 0),
    MX_FN(EventMouse, getStartLocation, 0),
    MX_FN(EventMouse, getStartLocationInView, 0),
    MX_FN_AS("getButton", js_mirelx_EventMouse_getMouseButton, 0),
    MX_FN_AS("setButton", js_mirelx_EventMouse_setMouseButton, 1),
    MX_FN_AS("setLocation", js_mirelx_EventMouse_setCursorPosition, 2),
    MX_FN(EventMouse, setScrollData, 2),
    JS_FS_END};

const JSFunctionSpec js_mirelx_EventTouch_methods[] = {MX_FN(EventTouch, getEventCode, 0),
                                                       MX_FN(EventTouch, setEventCode, 1), JS_FS_END};

// The shorter script names stand for longer engine ones, such as pauseTarget for
// pauseEventListenersForTarget. pauseTarget and resumeTarget declare length 2 although their
// second argument is optional: pauseTarget(node) acts like pauseTarget(node, false).
// removeListeners also declares 2, the count of its longest form, and still accepts one argument.
const JSFunctionSpec js_mirelx_EventDispatcher_methods[] = {
    MX_FN_AS("removeAllListeners", js_mirelx_EventDispatcher_removeAllEventListeners, 0),
    MX_FN(EventDispatcher, isEnabled, 0),
    MX_FN(EventDispatcher, setEnabled, 1),
    MX_FN_AS("removeCustomListeners", js_mirelx_EventDispatcher_removeCustomEventListeners, 1),
    MX_FN(EventDispatcher, hasEventListener, 1),
    MX_FN(EventDispatcher, dispatchEvent, 1),
    MX_FN_AS("removeListener", js_mirelx_EventDispatcher_removeEventListener, 1),
    MX_FN(EventDispatcher, addEventListenerWithFixedPriority, 2),
    MX_FN(EventDispatcher, setPriority, 2),
    MX_FN(EventDispatcher, addEventListenerWithSceneGraphPriority, 2),
    MX_FN_AS("pauseTarget", js_mirelx_EventDispatcher_pauseEventListenersForTarget, 2),
    MX_FN_AS("resumeTarget", js_mirelx_EventDispatcher_resumeEventListenersForTarget, 2),
    MX_FN_AS("removeListeners", js_mirelx_EventDispatcher_removeEventListenersForTarget, 2),
    JS_FS_END};

// Holds the calls common to listeners; the tables for the specific listener types below do not
// repeat them.
const JSFunctionSpec js_mirelx_EventListener_methods[] = {MX_FN(EventListener, checkAvailable, 0),
                                                          MX_FN(EventListener, isEnabled, 0),
                                                          MX_FN(EventListener, setEnabled, 1), JS_FS_END};

// Length 1 because the callback is handed to init itself. The init of the other listener types
// below declares no arguments.
const JSFunctionSpec js_mirelx_EventListenerAcceleration_methods[] = {MX_FN(EventListenerAcceleration, init, 1),
                                                                      JS_FS_END};
const JSFunctionSpec js_mirelx_EventListenerFocus_methods[] = {MX_FN(EventListenerFocus, init, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_EventListenerKeyboard_methods[] = {MX_FN(EventListenerKeyboard, init, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_EventListenerMouse_methods[] = {MX_FN(EventListenerMouse, init, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_EventListenerTouchAllAtOnce_methods[] = {MX_FN(EventListenerTouchAllAtOnce, init, 0),
                                                                        JS_FS_END};
// The only listener table here with a swallow setting, which scripts can read as well as change.
const JSFunctionSpec js_mirelx_EventListenerTouchOneByOne_methods[] = {
    MX_FN(EventListenerTouchOneByOne, init, 0), MX_FN(EventListenerTouchOneByOne, isSwallowTouches, 0),
    MX_FN(EventListenerTouchOneByOne, setSwallowTouches, 1), JS_FS_END};

// Many names match those in the EventMouse table, but each native includes its class name, so
// js_mirelx_Touch_getLocation and js_mirelx_EventMouse_getLocation are separate functions.
// setTouchInfo declares 5, the length of its longer form, and also takes three arguments.
const JSFunctionSpec js_mirelx_Touch_methods[] = {MX_FN(Touch, getDelta, 0),
                                                  MX_FN(Touch, getLocation, 0),
                                                  MX_FN(Touch, getLocationInView, 0),
                                                  MX_FN(Touch, getPreviousLocation, 0),
                                                  MX_FN(Touch, getPreviousLocationInView, 0),
                                                  MX_FN(Touch, getStartLocation, 0),
                                                  MX_FN(Touch, getStartLocationInView, 0),
                                                  MX_FN(Touch, getCurrentForce, 0),
                                                  MX_FN(Touch, getMaxForce, 0),
                                                  MX_FN(Touch, getID, 0),
                                                  MX_FN(Touch, setTouchInfo, 5),
                                                  JS_FS_END};
