// Natives of the event classes, their listeners, the dispatcher and touches.

#include "2d/Node.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/jsb_event_callbacks.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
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
#include "ui/UIWidget.h"

// Builds the script-facing function tables of the event, listener, dispatcher and touch classes. A
// class's functions are written as a row list: M names an engine method, B adds a binding
// expression for it, and R takes a finished row, as where the script name differs from the
// engine's. MX_METHOD_TABLE and MX_STATIC_TABLE then expand a list, so a native that an R row
// names must be declared above that expansion, though it may stand below the list itself, as
// getMouseButton does. Rows after MX_LATER_STAGE belong to a later registration stage, so moving a
// row across that marker changes when script can see it.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using namespace mirel2d;

namespace {

// Passes the target alone, so further parameters of the engine's method take their C++ defaults. A
// member pointer carries no default arguments, hence this separate one-argument form beside
// removeEventListenersForTarget itself in that native's overload list. The list also holds
// removeEventListenersForType, so the script's removeListeners covers both targets and listener
// types.
void remove_listeners_for_target(EventDispatcher* self, Node* target) { self->removeEventListenersForTarget(target); }

// Takes the place of EventListenerAcceleration::init in the script's init row, because the script
// function arrives as an AccelerationHandler while the engine is given just the callable in its
// fn. The engine's bool is returned unchanged.
bool init_acceleration(EventListenerAcceleration* self, const AccelerationHandler& handler) {
  return self->init(handler.fn);
}

// The engine's five-argument form, as the touch's own members.
void set_touch_info_with_force(Touch* self, int id, float x, float y, float force, float maxForce) {
  // setTouchInfo is bound with two forms that differ in argument count: this one and the member
  // taking id, x and y. The arguments (3, 10, 20, 0.5, 1) fit this form, with 0.5 as the force and
  // 1 as its maximum, while (3, 10, 20) fit the member and name no force.
  self->setTouchInfo(id, x, y, force, maxForce);
}

}  // namespace

// The types after the class are the script constructor's arguments in order. A focus event thus
// takes two widgets and a custom event one string. When an engine constructor changes its
// parameters, the type list here has to change with it.
MX_BIND(js_mirelx_Event_constructor, constructor<mirel2d::Event, Event::Type>("mirel2d::Event"))
MX_BIND(js_mirelx_EventAcceleration_constructor,
        constructor<mirel2d::EventAcceleration, Acceleration>("mirel2d::EventAcceleration"))
MX_BIND(js_mirelx_EventCustom_constructor, constructor<mirel2d::EventCustom, std::string>("mirel2d::EventCustom"))
MX_BIND(js_mirelx_EventFocus_constructor,
        constructor<mirel2d::EventFocus, ui::Widget*, ui::Widget*>("mirel2d::EventFocus"))
MX_BIND(js_mirelx_EventMouse_constructor,
        constructor<mirel2d::EventMouse, EventMouse::MouseEventType>("mirel2d::EventMouse"))

// clang-format off
#define EVENT_METHODS(M, B, R) \
  M(Event, getCurrentTarget) \
  M(Event, getType) \
  M(Event, isStopped) \
  M(Event, stopPropagation)
// clang-format on

// clang-format off
#define EVENT_CUSTOM_METHODS(M, B, R) \
  M(EventCustom, getEventName)
// clang-format on

MX_BIND(js_mirelx_EventMouse_getCursorX, method<&mirel2d::EventMouse::getCursorX>())
MX_BIND(js_mirelx_EventMouse_getCursorY, method<&mirel2d::EventMouse::getCursorY>())
// clang-format off
#define EVENT_MOUSE_METHODS(M, B, R) \
  R(MX_FN_AS("getLocationX", js_mirelx_EventMouse_getCursorX)) \
  R(MX_FN_AS("getLocationY", js_mirelx_EventMouse_getCursorY)) \
  M(EventMouse, getScrollX) \
  M(EventMouse, getScrollY) \
  M(EventMouse, getDelta) \
  M(EventMouse, getLocation) \
  M(EventMouse, getLocationInView) \
  M(EventMouse, getPreviousLocation) \
  M(EventMouse, getPreviousLocationInView) \
  M(EventMouse, getStartLocation) \
  M(EventMouse, getStartLocationInView) \
  R(MX_FN_AS("getButton", js_mirelx_EventMouse_getMouseButton)) \
  R(MX_FN_AS("setButton", js_mirelx_EventMouse_setMouseButton)) \
  R(MX_FN_AS("setLocation", js_mirelx_EventMouse_setCursorPosition)) \
  M(EventMouse, setScrollData)
// clang-format on
MX_BIND(js_mirelx_EventMouse_getMouseButton, method<&mirel2d::EventMouse::getMouseButton>())
MX_BIND(js_mirelx_EventMouse_setMouseButton, method<&mirel2d::EventMouse::setMouseButton>())
MX_BIND(js_mirelx_EventMouse_setCursorPosition, method<&mirel2d::EventMouse::setCursorPosition>())

// Written in manual/mx/events.
MX_NATIVE(js_mirelx_EventTouch_getTouches);
// Both touch natives need their declarations before the EventTouch table is expanded, because
// their rows refer to them by class and method name. Those rows sit after MX_LATER_STAGE, unlike
// the two event code rows, and give script a function length of 0.
MX_NATIVE(js_mirelx_EventTouch_setTouches);
// clang-format off
#define EVENT_TOUCH_METHODS(M, B, R) \
  M(EventTouch, getEventCode) \
  M(EventTouch, setEventCode) \
  R(MX_LATER_STAGE) \
  R(MX_FN(EventTouch, getTouches, 0)) \
  R(MX_FN(EventTouch, setTouches, 0))
// clang-format on

MX_BIND(js_mirelx_EventDispatcher_removeAllEventListeners, method<&mirel2d::EventDispatcher::removeAllEventListeners>())
// Written in manual/mx/events.
MX_NATIVE(js_EventDispatcher_addCustomEventListener);
// clang-format off
#define EVENT_DISPATCHER_METHODS(M, B, R) \
  R(MX_FN_AS("removeAllListeners", js_mirelx_EventDispatcher_removeAllEventListeners)) \
  M(EventDispatcher, isEnabled) \
  M(EventDispatcher, setEnabled) \
  R(MX_FN_AS("removeCustomListeners", js_mirelx_EventDispatcher_removeCustomEventListeners)) \
  M(EventDispatcher, hasEventListener) \
  M(EventDispatcher, dispatchEvent) \
  R(MX_FN_AS("removeListener", js_mirelx_EventDispatcher_removeEventListener)) \
  M(EventDispatcher, addEventListenerWithFixedPriority) \
  M(EventDispatcher, setPriority) \
  M(EventDispatcher, addEventListenerWithSceneGraphPriority) \
  R(MX_FN_AS("pauseTarget", js_mirelx_EventDispatcher_pauseEventListenersForTarget)) \
  R(MX_FN_AS("resumeTarget", js_mirelx_EventDispatcher_resumeEventListenersForTarget)) \
  R(MX_FN_AS("removeListeners", js_mirelx_EventDispatcher_removeEventListenersForTarget)) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("addCustomListener", js_EventDispatcher_addCustomEventListener, 2))
// clang-format on
MX_BIND(js_mirelx_EventDispatcher_removeCustomEventListeners,
        method<&mirel2d::EventDispatcher::removeCustomEventListeners>())
MX_BIND(js_mirelx_EventDispatcher_removeEventListener, method<&mirel2d::EventDispatcher::removeEventListener>())
MX_BIND(js_mirelx_EventDispatcher_pauseEventListenersForTarget,
        method_defaults<&EventDispatcher::pauseEventListenersForTarget, 1>(false))
MX_BIND(js_mirelx_EventDispatcher_resumeEventListenersForTarget,
        method_defaults<&EventDispatcher::resumeEventListenersForTarget, 1>(false))
MX_BIND(js_mirelx_EventDispatcher_removeEventListenersForTarget,
        method_overloads<&remove_listeners_for_target, &EventDispatcher::removeEventListenersForType,
                         &EventDispatcher::removeEventListenersForTarget>())

// Written in manual/mx/events.
MX_NATIVE(js_EventListener_clone);
// clang-format off
#define EVENT_LISTENER_METHODS(M, B, R) \
  M(EventListener, checkAvailable) \
  M(EventListener, isEnabled) \
  M(EventListener, setEnabled) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0)) \
  R(MX_FN_AS("clone", js_EventListener_clone, 0))
// clang-format on

// clang-format off
#define EVENT_LISTENER_FOCUS_METHODS(M, B, R) \
  M(EventListenerFocus, init)
// clang-format on
// clang-format off
#define EVENT_LISTENER_KEYBOARD_METHODS(M, B, R) \
  M(EventListenerKeyboard, init)
// clang-format on
// clang-format off
#define EVENT_LISTENER_MOUSE_METHODS(M, B, R) \
  M(EventListenerMouse, init)
// clang-format on
// clang-format off
#define EVENT_LISTENER_TOUCH_ALL_AT_ONCE_METHODS(M, B, R) \
  M(EventListenerTouchAllAtOnce, init)
// clang-format on
// clang-format off
#define EVENT_LISTENER_TOUCH_ONE_BY_ONE_METHODS(M, B, R) \
  M(EventListenerTouchOneByOne, init) \
  M(EventListenerTouchOneByOne, isSwallowTouches) \
  M(EventListenerTouchOneByOne, setSwallowTouches)
// clang-format on

// clang-format off
#define TOUCH_METHODS(M, B, R) \
  M(Touch, getDelta) \
  M(Touch, getLocation) \
  M(Touch, getLocationInView) \
  M(Touch, getPreviousLocation) \
  M(Touch, getPreviousLocationInView) \
  M(Touch, getStartLocation) \
  M(Touch, getStartLocationInView) \
  M(Touch, getCurrentForce) \
  M(Touch, getMaxForce) \
  M(Touch, getID) \
  B(Touch, setTouchInfo, method_overloads<&set_touch_info_with_force, MX_MEMBER(Touch, setTouchInfo, void(int, float, float))>()) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0))
// clang-format on

MX_METHOD_TABLE(Event, EVENT_METHODS)

MX_METHOD_TABLE(EventCustom, EVENT_CUSTOM_METHODS)

MX_METHOD_TABLE(EventMouse, EVENT_MOUSE_METHODS)

MX_METHOD_TABLE(EventTouch, EVENT_TOUCH_METHODS)

MX_METHOD_TABLE(EventDispatcher, EVENT_DISPATCHER_METHODS)

MX_METHOD_TABLE(EventListener, EVENT_LISTENER_METHODS)

// clang-format off
#define EVENT_LISTENER_ACCELERATION_METHODS(M, B, R) \
  B(EventListenerAcceleration, init, method<&init_acceleration>())
// clang-format on
MX_METHOD_TABLE(EventListenerAcceleration, EVENT_LISTENER_ACCELERATION_METHODS)
MX_METHOD_TABLE(EventListenerFocus, EVENT_LISTENER_FOCUS_METHODS)
MX_METHOD_TABLE(EventListenerKeyboard, EVENT_LISTENER_KEYBOARD_METHODS)
MX_METHOD_TABLE(EventListenerMouse, EVENT_LISTENER_MOUSE_METHODS)
MX_METHOD_TABLE(EventListenerTouchAllAtOnce, EVENT_LISTENER_TOUCH_ALL_AT_ONCE_METHODS)
MX_METHOD_TABLE(EventListenerTouchOneByOne, EVENT_LISTENER_TOUCH_ONE_BY_ONE_METHODS)

MX_METHOD_TABLE(Touch, TOUCH_METHODS)

// The listener classes' create, written in manual/mx/events.
MX_NATIVE(js_mirelx_EventListenerTouchOneByOne_create);
// The touch, mouse, keyboard and focus natives are named js_mirelx_, then the class, then _create.
// FORWARDING_CREATE builds its row from the class name alone, so a renamed native no longer
// matches its class's static row.
MX_NATIVE(js_mirelx_EventListenerTouchAllAtOnce_create);
MX_NATIVE(js_mirelx_EventListenerMouse_create);
MX_NATIVE(js_mirelx_EventListenerKeyboard_create);
// The name fits the same pattern, but the row is spelled out in full below: FORWARDING_CREATE
// fixes the script length at 0, and this create reports 1.
MX_NATIVE(js_mirelx_EventListenerAcceleration_create);
MX_NATIVE(js_mirelx_EventListenerFocus_create);
// This name has no mirelx part, so it does not follow the pattern of the others, and its row has
// to name it in full.
MX_NATIVE(js_EventListenerCustom_create);
// clang-format off
#define FORWARDING_CREATE(Cls, S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("create", MX_LIST_NATIVE(Cls, create), kStaticFlags, 0))
// FORWARDING_CREATE uses R alone; S, F and B are passed along because a static list is declared
// with all four parameters. Its marker comes before its one row, so create belongs wholly to the
// later stage, with kStaticFlags and a script length of 0.
#define EVENT_LISTENER_TOUCH_ONE_BY_ONE_STATICS(S, F, B, R) FORWARDING_CREATE(EventListenerTouchOneByOne, S, F, B, R)
#define EVENT_LISTENER_TOUCH_ALL_AT_ONCE_STATICS(S, F, B, R) FORWARDING_CREATE(EventListenerTouchAllAtOnce, S, F, B, R)
#define EVENT_LISTENER_MOUSE_STATICS(S, F, B, R) FORWARDING_CREATE(EventListenerMouse, S, F, B, R)
#define EVENT_LISTENER_KEYBOARD_STATICS(S, F, B, R) FORWARDING_CREATE(EventListenerKeyboard, S, F, B, R)
// The last number of the row is the function's script length. It is information for script and
// does not by itself reject a call with another count, so checking argc remains the native's job.
#define EVENT_LISTENER_ACCELERATION_STATICS(S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("create", js_mirelx_EventListenerAcceleration_create, kStaticFlags, 1))
#define EVENT_LISTENER_FOCUS_STATICS(S, F, B, R) FORWARDING_CREATE(EventListenerFocus, S, F, B, R)
// The marker has to stay ahead of the create row: a row placed before it would belong to the first
// stage instead.
#define EVENT_LISTENER_CUSTOM_STATICS(S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("create", js_EventListenerCustom_create, kStaticFlags, 2))
// clang-format on
MX_STATIC_TABLE(EventListenerTouchOneByOne, EVENT_LISTENER_TOUCH_ONE_BY_ONE_STATICS)
MX_STATIC_TABLE(EventListenerTouchAllAtOnce, EVENT_LISTENER_TOUCH_ALL_AT_ONCE_STATICS)
MX_STATIC_TABLE(EventListenerMouse, EVENT_LISTENER_MOUSE_STATICS)
MX_STATIC_TABLE(EventListenerKeyboard, EVENT_LISTENER_KEYBOARD_STATICS)
MX_STATIC_TABLE(EventListenerAcceleration, EVENT_LISTENER_ACCELERATION_STATICS)
MX_STATIC_TABLE(EventListenerFocus, EVENT_LISTENER_FOCUS_STATICS)
MX_STATIC_TABLE(EventListenerCustom, EVENT_LISTENER_CUSTOM_STATICS)
