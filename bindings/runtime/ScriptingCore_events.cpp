#include "bindings/runtime/ScriptingCore_events.h"

#include "2d/Node.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_schedule_wrappers.h"
#include "js/CallAndConstruct.h"
#include "js/PropertyAndElement.h"
#include "js/Realm.h"
#include "jsapi.h"

namespace {

struct EventMethod {
  const char* name;
  JSNative inherited;  // the node native a script class inherits; null: always called
};

// Filled in by set_inherited_event_natives.
EventMethod kNodeMethods[] = {
    {"onEnter", nullptr},
    {"onExit", nullptr},
    {"onEnterTransitionDidFinish", nullptr},
    {"onExitTransitionDidStart", nullptr},
    {"cleanup", nullptr},
};
JSNative gActionUpdate = nullptr;

const EventMethod kComponentMethods[] = {
    {"onEnter", nullptr}, {"onExit", nullptr}, {"onAdd", nullptr}, {"onRemove", nullptr}, {"update", nullptr},
};

// The pairing of the event's native when the event is well formed and the world is up.
JSProxy* event_proxy(mirel2d::EngineBasicEventData* data, int* action) {
  if (!data || !data->native || !data->action || !live_script_context()) return nullptr;
  *action = *data->action;
  JSProxy* proxy = proxy_for_native(data->native);
  return proxy && proxy->obj ? proxy : nullptr;
}

bool call_method(JSContext* cx, JS::HandleObject obj, const char* name, const JS::HandleValueArray& args) {
  JS::RootedValue owner(cx, JS::ObjectValue(*obj)), rval(cx);
  return ScriptingCore::peekInstance()->callFunctionByName(owner, name, args, &rval);
}

template <class Each>
void for_each_schedule(JSProxy* proxy, Each each) {
  JSContext* cx = live_script_context();
  if (!cx || !proxy || !proxy->obj) return;
  JS::RootedObject obj(cx, proxy->obj);
  const ScheduleList* list = find_schedules_by_target(obj);
  if (!list) return;
  ScheduleList copy = *list;  // pausing never changes the tables, but stay safe
  for (JSScheduleWrapper* wrapper : copy)
    if (wrapper) each(wrapper);
}

// Node and component events share their form; only the method table and the override test differ.
template <size_t N>
int dispatch_life_event(mirel2d::EngineBasicEventData* data, const EventMethod (&methods)[N], bool testOverride) {
  int action = 0;
  JSProxy* proxy = event_proxy(data, &action);
  if (!proxy || action < 0 || action >= static_cast<int>(N)) return 0;
  JSContext* cx = live_script_context();
  JS::RootedObject global(cx, ScriptingCore::peekInstance()->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  JS::RootedObject obj(cx, proxy->obj);
  const EventMethod& method = methods[action];
  if (testOverride && action == mirel2d::Node::kLifeCleanup) unschedule_node_schedules(proxy);
  int result = 0;
  if (!testOverride || has_script_override(cx, obj, method.name, method.inherited)) {
    JS::RootedValueArray<1> args(cx);
    args[0].setInt32(1);
    result = call_method(cx, obj, method.name, args) ? 1 : 0;
  }
  // The call may have ended the pairing.
  proxy = proxy_for_native(data->native);
  if (action == 0) resume_node_schedules(proxy);
  if (action == 1) pause_node_schedules(proxy);
  return result;
}

}  // namespace

void set_inherited_event_natives(const InheritedEventNatives& natives) {
  kNodeMethods[0].inherited = natives.onEnter;
  kNodeMethods[1].inherited = natives.onExit;
  kNodeMethods[2].inherited = natives.onEnterTransitionDidFinish;
  kNodeMethods[3].inherited = natives.onExitTransitionDidStart;
  kNodeMethods[4].inherited = natives.cleanup;
  gActionUpdate = natives.update;
}

bool has_script_override(JSContext* cx, JS::HandleObject obj, const char* name, JSNative native) {
  if (!obj) return false;
  JSAutoRealm ar(cx, obj);
  JS::RootedValue value(cx);
  if (!JS_GetProperty(cx, obj, name, &value)) {
    JS_ClearPendingException(cx);
    return false;
  }
  if (!value.isObject()) return false;  // null, undefined and other non-objects override nothing
  JS::RootedObject fn(cx, &value.toObject());
  return !native || !JS_IsNativeFunction(fn, native);
}

int dispatch_node_event(mirel2d::EngineBasicEventData* data) { return dispatch_life_event(data, kNodeMethods, true); }

int dispatch_component_event(mirel2d::EngineBasicEventData* data) {
  return dispatch_life_event(data, kComponentMethods, false);
}

int dispatch_scheduler_update(mirel2d::EngineBasicEventData* data) {
  int action = 0;
  JSProxy* proxy = event_proxy(data, &action);
  if (!proxy || action != 0 || !data->delta) return 0;
  JSContext* cx = live_script_context();
  JS::RootedObject global(cx, ScriptingCore::peekInstance()->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  JS::RootedObject obj(cx, proxy->obj);
  if (!has_script_override(cx, obj, "update", gActionUpdate)) return 0;
  JS::RootedValueArray<1> args(cx);
  args[0].set(JS::CanonicalizedDoubleValue(static_cast<double>(*data->delta)));
  return call_method(cx, obj, "update", args) ? 1 : 0;
}

// Wrappers remember the schedulers they were handed to, so a component's
// schedules (made through any scheduler) are reached as well as a node's.
void resume_node_schedules(JSProxy* proxy) {
  for_each_schedule(proxy, [](JSScheduleWrapper* w) { w->resumeEverywhere(); });
}

void pause_node_schedules(JSProxy* proxy) {
  for_each_schedule(proxy, [](JSScheduleWrapper* w) { w->pauseEverywhere(); });
}

void unschedule_node_schedules(JSProxy* proxy) {
  JSContext* cx = live_script_context();
  if (!cx || !proxy || !proxy->obj) return;
  // Held first: looking the schedules up may run script, which may end the pairing.
  JS::RootedObject obj(cx, proxy->obj);
  for_each_schedule(proxy, [](JSScheduleWrapper* w) { w->unscheduleEverywhere(); });
  remove_target_schedules(obj);
}
