// Hand-written event natives: listener factories whose callbacks reach
// script handlers, custom listeners, the touch list of touch events and the
// script-constructible keyboard event.

#include <memory>
#include <string>
#include <vector>

#include "base/Types.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_containers.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_event_callbacks.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "bindings/runtime/jsb_touch_delegate.h"
#include "event/EventCustom.h"
#include "event/EventDispatcher.h"
#include "event/EventKeyboard.h"
#include "event/EventListenerAcceleration.h"
#include "event/EventListenerCustom.h"
#include "event/EventListenerFocus.h"
#include "event/EventListenerKeyboard.h"
#include "event/EventListenerMouse.h"
#include "event/EventListenerTouch.h"
#include "event/EventMouse.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "js/Array.h"
#include "js/PropertyAndElement.h"
#include "js/Realm.h"
#include "jsapi.h"

#define MX_SOURCE_PATH "manual/jsb_event_dispatcher_manual"

using namespace mirel2d;

// ---------------------------------------------------------------------------
// Events handed to script functions

DeliveredEvent::DeliveredEvent(JSContext* cx, Event* event) : _cx(cx), _key(static_cast<Ref*>(event)), _obj(cx) {
  if (!event) return;
  _made = proxy_for_native(_key) == nullptr;
  _obj = get_or_create_plain_object(cx, _key, native_type_lookup(event), "mirel2d::Event");
}

DeliveredEvent::~DeliveredEvent() {
  if (_made) proxy_erase_for_native(_cx, _key);
}

namespace {
// fn(values...) in the main realm, the values set by fill(cx, values,
// delivered): the event's script object is made for the call when it has
// none. Fill reads delivered.value() last, as conversions before it may
// move the object.
template <size_t N, class Fill>
void call_with_event(JSFunctionWrapper& fn, Event* event, Fill fill) {
  JSContext* cx = fn.liveContext();
  if (!cx) return;
  JS::RootedObject global(cx, main_global_object());
  if (!global) return;
  JSAutoRealm ar(cx, global);
  DeliveredEvent delivered(cx, event);
  JS::RootedValueArray<N> args(cx);
  fill(cx, args, delivered);
  JS::RootedValue rval(cx);
  if (!fn.invoke(args, &rval)) report_callback_failure(cx);
}
}  // namespace

void custom_event_callback_body(JSFunctionWrapper& fn, EventCustom* event) {
  call_with_event<1>(fn, event, [](JSContext*, JS::RootedValueArray<1>& args, const DeliveredEvent& delivered) {
    args[0].set(delivered.value());
  });
}

void acceleration_callback_body(JSFunctionWrapper& fn, Acceleration* acc, Event* event) {
  call_with_event<2>(fn, event, [acc](JSContext* cx, JS::RootedValueArray<2>& args, const DeliveredEvent& delivered) {
    args[0].set(acc ? Acceleration_to_jsval(cx, *acc) : JS::NullValue());
    args[1].set(delivered.value());
  });
}

namespace {

// A script function's callback whose owner, the listener's script object, is
// known only once the listener exists: the wrapper is put in afterwards.
template <class... A>
struct LateCallback {
  std::shared_ptr<std::shared_ptr<JSFunctionWrapper>> slot = std::make_shared<std::shared_ptr<JSFunctionWrapper>>();

  template <class Body>
  std::function<void(A...)> make(bool callable, Body body) const {
    if (!callable) return nullptr;
    auto held = slot;
    return [held, body](A... a) {
      if (*held) body(**held, a...);
    };
  }
  void fill(JSContext* cx, JS::HandleValue thisv, JS::HandleValue fn, JSObject* owner) const {
    if (!owner || !value_is_callable(fn)) return;
    JS::RootedObject thisObj(cx, thisv.isObject() ? &thisv.toObject() : nullptr);
    JS::RootedValue ownerValue(cx, JS::ObjectValue(*owner));
    *slot = std::make_shared<JSFunctionWrapper>(cx, thisObj, fn, ownerValue);
  }
};

bool add_custom_listener(JSContext* cx, const JS::CallArgs& args, EventDispatcher* self, const NativeSite& site) {
  std::string name;
  bool nameOk = jsval_to_std_string(cx, args[0], &name);
  LateCallback<EventCustom*> late;
  auto callback = late.make(value_is_callable(args[1]), &custom_event_callback_body);
  if (!nameOk) return native_fail_args(cx, site);
  EventListenerCustom* listener = self->addCustomEventListener(name, callback);
  JS::RootedObject obj(cx, wrap_native_object<EventListenerCustom>(cx, listener));
  // As with create, the function lives through the listener's script object;
  // the dispatcher took the listener before that object existed, so the
  // object is rooted here, as the dispatcher roots those of its listeners.
  late.fill(cx, args.thisv(), args[1], obj);
  if (obj && listener->isRegistered()) ScriptingCore::getInstance()->attachRootRef(listener);
  args.rval().setObjectOrNull(obj);
  return true;
}

}  // namespace

// The natives below are rows of their classes' lists (auto/mx/events).
MX_BIND(js_EventDispatcher_addCustomEventListener,
        named("js_mirelx_EventDispatcher_addCustomEventListener", on_this<add_custom_listener, 2>()))

bool js_EventListenerCustom_create(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_EventListenerCustom_create");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 2) return native_fail_count_plain(cx, site);
  std::string name;
  bool nameOk = jsval_to_std_string(cx, args[0], &name);
  LateCallback<EventCustom*> late;
  auto callback = late.make(value_is_callable(args[1]), &custom_event_callback_body);
  if (!nameOk) return native_fail_args(cx, site);
  JS::RootedObject obj(cx, wrap_native_object<EventListenerCustom>(cx, EventListenerCustom::create(name, callback)));
  late.fill(cx, args.thisv(), args[1], obj);
  args.rval().setObjectOrNull(obj);
  return true;
}

bool js_mirelx_EventListenerAcceleration_create(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_EventListenerAcceleration_create");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 1) return native_fail_count_plain(cx, site);
  LateCallback<Acceleration*, Event*> late;
  auto callback = late.make(value_is_callable(args[0]), &acceleration_callback_body);
  JS::RootedObject obj(cx,
                       wrap_native_object<EventListenerAcceleration>(cx, EventListenerAcceleration::create(callback)));
  late.fill(cx, args.thisv(), args[0], obj);
  args.rval().setObjectOrNull(obj);
  return true;
}

namespace {

// A copy calls what its original calls: the original's function holder, or
// the handlers on the original's script object that its forwarders find by
// the original's pointer. So the copy's script object keeps the original's
// (and with it the original) alive, whatever becomes of the original.
bool clone_listener(JSContext* cx, const JS::CallArgs& args, EventListener* self, const NativeSite&) {
  JS::RootedObject copy(cx, wrap_native_object<EventListener>(cx, self->clone()));
  if (copy) {
    JS::RootedValue owner(cx, JS::ObjectValue(*copy));
    add_native_ref(owner, args.thisv());
  }
  args.rval().setObjectOrNull(copy);
  return true;
}

}  // namespace

MX_BIND(js_EventListener_clone, named("js_mirelx_EventListener_clone", on_this<clone_listener, 0>()))

namespace {

// ---------------------------------------------------------------------------
// Listeners whose callbacks call handlers of fixed names on their own script
// object (set by the script after create).

ScriptingCore* input_core() {
  ScriptingCore* core = ScriptingCore::peekInstance();
  return core && core->scriptContext() ? core : nullptr;
}

// The listener's callback of one phase, by its code: the listener's key, the
// code and the engine's arguments go to dispatch on the script core.
template <class Dispatch>
auto phase_forwarders(Ref* listener, Dispatch dispatch) {
  void* key = listener;
  return [key, dispatch](auto code) {
    return [key, code, dispatch](auto&&... a) {
      if (ScriptingCore* core = input_core()) dispatch(core, key, code, a...);
    };
  };
}

void fill_forwarders(EventListenerTouchOneByOne* listener) {
  void* key = static_cast<Ref*>(listener);
  listener->onTouchBegan = [key](Touch* touch, Event* event) {
    ScriptingCore* core = input_core();
    if (!core) return false;
    JS::RootedValue result(core->scriptContext());
    // Only the boolean true claims the touch.
    return core->dispatchTouchEvent(key, 0, touch, event, &result) && result.isBoolean() && result.toBoolean();
  };
  auto phase = phase_forwarders(listener, [](ScriptingCore* core, void* at, int code, Touch* touch, Event* event) {
    core->dispatchTouchEvent(at, code, touch, event);
  });
  listener->onTouchMoved = phase(1);
  listener->onTouchEnded = phase(2);
  listener->onTouchCancelled = phase(3);
}

void fill_forwarders(EventListenerTouchAllAtOnce* listener) {
  auto phase =
      phase_forwarders(listener, [](ScriptingCore* core, void* key, int code, const std::vector<Touch*>& touches,
                                    Event* event) { core->dispatchTouchesEvent(key, code, touches, event); });
  listener->onTouchesBegan = phase(0);
  listener->onTouchesMoved = phase(1);
  listener->onTouchesEnded = phase(2);
  listener->onTouchesCancelled = phase(3);
}

void fill_forwarders(EventListenerMouse* listener) {
  auto phase = phase_forwarders(listener, [](ScriptingCore* core, void* key, int code, EventMouse* event) {
    core->dispatchMouseEvent(key, code, event);
  });
  listener->onMouseDown = phase(1);
  listener->onMouseUp = phase(2);
  listener->onMouseMove = phase(3);
  listener->onMouseScroll = phase(4);
}

void fill_forwarders(EventListenerKeyboard* listener) {
  auto phase = phase_forwarders(
      listener, [](ScriptingCore* core, void* key, bool pressed, EventKeyboard::KeyCode code, Event* event) {
        core->dispatchKeyEvent(key, static_cast<int>(code), pressed, event);
      });
  listener->onKeyPressed = phase(true);
  listener->onKeyReleased = phase(false);
}

void fill_forwarders(EventListenerFocus* listener) {
  void* key = static_cast<Ref*>(listener);
  listener->onFocusChanged = [key](ui::Widget* losing, ui::Widget* getting) {
    if (ScriptingCore* core = input_core()) core->dispatchFocusChange(key, losing, getting);
  };
}

template <class L>
bool create_forwarding_listener(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("create_forwarding_listener");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0) return native_fail_count(cx, site, argc, 0);
  L* listener = L::create();
  if (listener) fill_forwarders(listener);
  args.rval().setObjectOrNull(wrap_native_object<L>(cx, listener));
  return true;
}

// ---------------------------------------------------------------------------
// The touch list of a touch event

}  // namespace

MX_BIND(js_mirelx_EventTouch_getTouches, method<&mirel2d::EventTouch::getTouches>())

namespace {

bool set_touches(JSContext* cx, const JS::CallArgs& args, EventTouch* self, const NativeSite& site) {
  std::vector<Touch*> touches;
  const bool isArray = jsb_containers::each_array_element(cx, args[0], [&](JS::HandleValue element) {
    Touch* touch = nullptr;
    // Elements that are not touch objects are skipped.
    if (jsb_native::Arg<Touch*>::convert(CallFrame{cx, args}, element, touch) == ArgStatus::Ok && touch)
      touches.push_back(touch);
  });
  if (!isArray) return native_fail_args(cx, site);
  self->setTouches(touches);
  args.rval().setUndefined();
  return true;
}

}  // namespace

MX_BIND(js_mirelx_EventTouch_setTouches, counted<0>(on_this<set_touches, 1>()))

// ---------------------------------------------------------------------------
// mx.EventKeyboard: its key code comes from the framework's parseKeyCode.

bool js_mirelx_EventKeyboard_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_EventKeyboard_constructor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::RootedValue global(cx, JS::ObjectOrNullValue(main_global_object()));
  JS::RootedValue parsed(cx);
  if (!ScriptingCore::getInstance()->callFunctionByName(global, "parseKeyCode", args, &parsed)) parsed.setUndefined();
  if (JS_IsExceptionPending(cx)) return false;
  int32_t keyCode = 0;
  if (!jsval_to_int32(cx, parsed, &keyCode)) return native_fail_args(cx, site);
  auto* event = new EventKeyboard(static_cast<EventKeyboard::KeyCode>(keyCode), JS::ToBoolean(args.get(1)));
  JSObject* obj = create_ref_object_owned(cx, event, native_type_lookup(event), "mirel2d::EventKeyboard");
  if (!obj) event->release();
  args.rval().setObjectOrNull(obj);
  return true;
}

// The listener classes' create, each its class's static row.
MX_NATIVE(js_mirelx_EventListenerTouchOneByOne_create) {
  return create_forwarding_listener<EventListenerTouchOneByOne>(cx, argc, vp);
}
MX_NATIVE(js_mirelx_EventListenerTouchAllAtOnce_create) {
  return create_forwarding_listener<EventListenerTouchAllAtOnce>(cx, argc, vp);
}
MX_NATIVE(js_mirelx_EventListenerMouse_create) { return create_forwarding_listener<EventListenerMouse>(cx, argc, vp); }
MX_NATIVE(js_mirelx_EventListenerKeyboard_create) {
  return create_forwarding_listener<EventListenerKeyboard>(cx, argc, vp);
}
MX_NATIVE(js_mirelx_EventListenerFocus_create) { return create_forwarding_listener<EventListenerFocus>(cx, argc, vp); }

// "__nativeObj" is an accessor on mx.EventKeyboard, as on the other
// hand-registered classes.
const JSPropertySpec js_mirelx_EventKeyboard_properties[] = {
    MX_PSG("__nativeObj", js_native_object_getter, JSPROP_ENUMERATE | JSPROP_PERMANENT), JS_PS_END};
