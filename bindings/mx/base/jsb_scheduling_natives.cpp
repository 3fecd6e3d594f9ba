// Hand-written natives of node scheduling and of the scheduler: the script
// functions they schedule live in schedule wrappers the engine calls back.

#include "bindings/mx/base/jsb_scheduling_natives.h"

#include <climits>
#include <cmath>
#include <set>

#include "2d/Node.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_containers.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_object_targets.h"
#include "bindings/runtime/jsb_schedule_wrappers.h"
#include "js/Array.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"

using mirel2d::Node;
using mirel2d::Scheduler;

#define MX_SOURCE_PATH "manual/mirel2d_specifics"

using jsb_native::held_this;

namespace {

// ToNumber where only a throwing conversion fails (NaN passes).

unsigned int to_repeat(double d) {
  if (!(d > 0.0)) return 0;
  if (d >= static_cast<double>(UINT_MAX)) return UINT_MAX;
  return static_cast<unsigned int>(d);
}

// Runs converter on argument i when present; false only when a present argument failed.
template <class Convert>
bool optional_arg(const JS::CallArgs& args, unsigned i, Convert convert) {
  return i >= args.length() || convert(args[i]);
}

// New schedules of a node wait while it is off the running scene or paused.
bool starts_paused(const Node* node) { return !node->isRunning() || node->isPaused(); }

JSObject* object_or_null(const JS::Value& v) { return v.isObject() ? &v.toObject() : nullptr; }

// The `update` property of a target (undefined when absent); false when reading it failed.
bool read_update(JSContext* cx, JS::HandleObject target, JS::MutableHandleValue out) {
  out.setUndefined();
  bool has = false;
  if (!JS_HasProperty(cx, target, "update", &has) || (has && !JS_GetProperty(cx, target, "update", out))) {
    JS_ClearPendingException(cx);
    return false;
  }
  return true;
}

// The update wrapper of (target, update value): the existing one or a new one in the tables.
// A handle, not a pointer: making the wrapper runs script (native references),
// which may collect and move the target before it is filed.
JSScheduleWrapper* update_wrapper(JS::HandleObject targetObj, JS::HandleValue update, JS::HandleValue owner,
                                  JS::HandleValue thisValue, mirel2d::Ref* target) {
  bool created = false;
  JSScheduleWrapper* wrapper = find_or_create_schedule_wrapper(targetObj, update, owner, thisValue, &created);
  if (created) {
    wrapper->setTarget(target);
    wrapper->setUpdateSchedule(true);
    add_schedule_wrapper(targetObj, update, wrapper);
  }
  return wrapper;
}

// The natives that schedule a function: at least Least arguments (the plain
// count message), then the node or scheduler of `this` (a node without a
// scheduler is none; a missing node is logged, a missing scheduler only
// reported), then Body.
template <unsigned Least, auto Body>
bool invoke_scheduling(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  using T = typename jsb_native::ThisOf<decltype(Body)>::type;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc < Least) return native_fail_count_plain(cx, site);
  // Body converts the arguments, which may run script that lets go of self.
  auto self = held_this<T>(cx, args);
  if constexpr (std::is_same_v<T, Node>) {
    if (!self || !self->getScheduler()) return native_fail_invalid_this(cx, site);
  } else {
    if (!self) return native_fail_invalid_this_plain(cx);
  }
  return Body(cx, args, self, site);
}

}  // namespace

// ============================================================== node scheduling

namespace {
// Shared by schedule and scheduleOnce: the wrapper of (this node, function).
JSScheduleWrapper* node_interval_wrapper(JSContext* cx, const JS::CallArgs& args, Node* node) {
  JS::RootedValue self(cx, args.thisv());
  JS::RootedObject selfObj(cx, &self.toObject());
  bool created = false;
  JSScheduleWrapper* wrapper = find_or_create_schedule_wrapper(selfObj, args[0], self, self, &created);
  if (created) {
    wrapper->setTarget(node);
    add_schedule_wrapper(selfObj, args[0], wrapper);
  }
  return wrapper;
}

bool schedule_on_node(JSContext* cx, const JS::CallArgs& args, Node* node, const NativeSite& site) {
  const unsigned argc = args.length();
  // Taken before the conversions, which run script.
  Scheduler* scheduler = node->getScheduler();
  double interval = 0.0, repeat = 0.0, delay = 0.0;
  bool ok = optional_arg(args, 1, [&](JS::HandleValue v) { return JS::ToNumber(cx, v, &interval); });
  ok = optional_arg(args, 2, [&](JS::HandleValue v) { return JS::ToNumber(cx, v, &repeat); }) && ok;
  ok = optional_arg(args, 3, [&](JS::HandleValue v) { return JS::ToNumber(cx, v, &delay); }) && ok;
  if (!ok) return native_fail_args(cx, site);
  // More than function, interval, repeat and delay: nothing is scheduled, and no wrapper is kept for nothing.
  if (argc > 4) return native_done(args);
  JSScheduleWrapper* wrapper = node_interval_wrapper(cx, args, node);
  const bool paused = starts_paused(node);
  if (argc <= 2) {
    wrapper->scheduleInterval(scheduler, static_cast<float>(interval), paused);
  } else {
    wrapper->scheduleInterval(scheduler, static_cast<float>(interval), to_repeat(repeat), static_cast<float>(delay),
                              paused);
  }
  return native_done(args);
}

bool schedule_once_on_node(JSContext* cx, const JS::CallArgs& args, Node* node, const NativeSite& site) {
  Scheduler* scheduler = node->getScheduler();
  double delay = 0.0;
  if (!optional_arg(args, 1, [&](JS::HandleValue v) { return JS::ToNumber(cx, v, &delay); }))
    return native_fail_args(cx, site);
  JSScheduleWrapper* wrapper = node_interval_wrapper(cx, args, node);
  wrapper->scheduleInterval(scheduler, 0.0f, 0, static_cast<float>(delay), starts_paused(node));
  return native_done(args);
}
}  // namespace

MX_BIND(js_MXNode_schedule, unnamed(bound<invoke_scheduling<1, schedule_on_node>>()))
MX_BIND(js_MXNode_scheduleOnce, unnamed(bound<invoke_scheduling<1, schedule_once_on_node>>()))

bool js_MXNode_unschedule(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_MXNode_unschedule");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 1) return native_done(args);
  auto node = held_this<Node>(cx, args);
  if (!node) return native_fail_invalid_this(cx, site);
  // Found among this node's schedules, not among every node's sharing the function.
  if (!args[0].isObject()) return native_done(args);
  JS::RootedObject self(cx, &args.thisv().toObject());
  JSScheduleWrapper* wrapper = find_target_schedule_of(self, args[0]);
  if (wrapper && wrapper->getTarget() == node) {
    if (Scheduler* scheduler = node->getScheduler()) scheduler->unschedule(JSScheduleWrapper::selector(), wrapper);
    remove_schedule_wrapper(self, wrapper);
  }
  return native_done(args);
}

namespace {
bool schedule_node_update(JSContext* cx, const JS::CallArgs& args, Node* node, const int* priority) {
  JS::RootedValue self(cx, args.thisv());
  JS::RootedObject selfObj(cx, &self.toObject());
  JS::RootedValue update(cx);
  if (!read_update(cx, selfObj, &update)) return native_done(args);
  // Owned by the node: the wrapper never keeps its node's script object alive,
  // so a node dropped before it ever ran is collected and its update let go.
  JSScheduleWrapper* wrapper = update_wrapper(selfObj, update, self, self, node);
  if (priority) wrapper->setPriority(*priority);
  wrapper->schedulePerFrame(node->getScheduler(), priority ? *priority : 0, starts_paused(node));
  return native_done(args);
}

bool schedule_update(JSContext* cx, const JS::CallArgs& args, Node* node, const NativeSite&) {
  return schedule_node_update(cx, args, node, nullptr);
}

bool schedule_update_with_priority(JSContext* cx, const JS::CallArgs& args, Node* node, const NativeSite& site) {
  int32_t priority = 0;
  if (!jsval_to_int32(cx, args[0], &priority)) return native_fail_args(cx, site);
  return schedule_node_update(cx, args, node, &priority);
}

bool unschedule_node_update(JSContext* cx, const JS::CallArgs& args, Node* node, const NativeSite&) {
  node->unscheduleUpdate();
  JS::RootedObject self(cx, &args.thisv().toObject());
  if (JSScheduleWrapper* wrapper =
          find_target_schedule(self, [](JSScheduleWrapper* w) { return w->isUpdateSchedule(); })) {
    if (Scheduler* scheduler = node->getScheduler()) scheduler->unscheduleUpdate(wrapper->engineTarget());
    remove_schedule_wrapper(self, wrapper);
  }
  return native_done(args);
}

bool unschedule_node_callbacks(JSContext* cx, const JS::CallArgs& args, Node* node, const NativeSite&) {
  node->unscheduleAllCallbacks();
  JS::RootedObject self(cx, &args.thisv().toObject());
  if (const ScheduleList* list = find_schedules_by_target(self)) {
    for (JSScheduleWrapper* wrapper : ScheduleList(*list))
      if (wrapper) wrapper->unscheduleEverywhere();
    remove_target_schedules(self);
  }
  return native_done(args);
}

template <bool Pause>
bool pause_or_resume(JSContext* cx, const JS::CallArgs& args, Node* node, const NativeSite&) {
  JS::RootedObject self(cx, &args.thisv().toObject());
  if (const ScheduleList* list = find_schedules_by_target(self)) {
    for (JSScheduleWrapper* wrapper : ScheduleList(*list)) {
      if (!wrapper) continue;
      if (Pause) {
        wrapper->pauseEverywhere();
      } else {
        wrapper->resumeEverywhere();
      }
    }
  }
  if (Pause) {
    node->pause();
  } else {
    node->resume();
  }
  return native_done(args);
}
}  // namespace

// `this` a node, then the count; a missing node of the unschedule natives is
// reported only (the third argument).
MX_BIND(js_mirelx_MXNode_scheduleUpdate, unnamed(on_this<schedule_update, 0>()))
MX_BIND(js_mirelx_MXNode_scheduleUpdateWithPriority, unnamed(on_this<schedule_update_with_priority, 1>()))
MX_BIND(js_mirelx_MXNode_unscheduleUpdate, unnamed(on_this<unschedule_node_update, 0, false>()))
MX_BIND(js_mirelx_MXNode_unscheduleAllCallbacks, unnamed(on_this<unschedule_node_callbacks, 0, false>()))

// Their messages name the engine methods.
MX_BIND(js_mirelx_MXNode_pause, named("js_mirelx_Node_pause", on_this<pause_or_resume<true>, 0>()))
MX_BIND(js_mirelx_MXNode_resume, named("js_mirelx_Node_resume", on_this<pause_or_resume<false>, 0>()))

// ============================================================== the scheduler

namespace {
// Interval, repeat, delay and paused from argument `first` on; every present one is converted.
struct TimerArgs {
  double interval = 0.0;
  double repeat = mirel2d::MX_REPEAT_FOREVER;
  double delay = 0.0;
  bool paused = false;
  bool convert(JSContext* cx, const JS::CallArgs& args, unsigned first) {
    bool ok = optional_arg(args, first, [&](JS::HandleValue v) { return JS::ToNumber(cx, v, &interval); });
    ok = optional_arg(args, first + 1, [&](JS::HandleValue v) { return JS::ToNumber(cx, v, &repeat); }) && ok;
    ok = optional_arg(args, first + 2, [&](JS::HandleValue v) { return JS::ToNumber(cx, v, &delay); }) && ok;
    if (first + 3 < args.length()) paused = JS::ToBoolean(args[first + 3]);
    return ok;
  }
  unsigned int repeatCount() const {
    return repeat == mirel2d::MX_REPEAT_FOREVER ? mirel2d::MX_REPEAT_FOREVER : to_repeat(repeat);
  }
};

bool is_function(JSContext* cx, JS::HandleValue v) { return JS_TypeOfValue(cx, v) == JSTYPE_FUNCTION; }

template <class Each>
void each_target_schedule(JSContext* cx, JS::HandleValue target, Each each) {
  JS::RootedObject obj(cx, object_or_null(target));
  const ScheduleList* list = obj ? find_schedules_by_target(obj) : nullptr;
  if (!list) return;
  for (JSScheduleWrapper* wrapper : ScheduleList(*list))
    if (wrapper) each(wrapper);
}

bool schedule_function(JSContext* cx, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite& site) {
  JS::RootedValue callback(cx), target(cx);
  bool ok = true;
  if (is_function(cx, args[0])) {
    callback = args[0];
    target = args[1];
  } else if (is_function(cx, args[1])) {
    target = args[0];
    callback = args[1];
  } else {
    ok = false;
  }
  // A target must be an object: the engine target stands for it.
  ok = ok && target.isObject();
  TimerArgs timer;
  ok = timer.convert(cx, args, 2) && ok;
  std::string key;
  if (args.length() > 6 && !jsval_to_std_string(cx, args[6], &key)) {
    JS_ClearPendingException(cx);
    key.clear();
  }
  if (!ok) return native_fail_args(cx, site);
  JS::RootedObject targetObj(cx, &target.toObject());
  // No owner: the function and its target live as long as the engine keeps the timer.
  auto wrapper = std::make_shared<JSFunctionWrapper>(cx, targetObj, callback);
  auto body = [wrapper](float dt) { jsb_native::callback_body<void, float>(*wrapper, dt); };
  scheduler->schedule(body, object_engine_target(targetObj), static_cast<float>(timer.interval), timer.repeatCount(),
                      static_cast<float>(timer.delay), timer.paused, key);
  return native_done(args);
}

bool schedule_callback(JSContext* cx, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite& site) {
  TimerArgs timer;
  bool ok = timer.convert(cx, args, 2);
  ok = ok && args[0].isObject();
  if (!ok) return native_fail_args(cx, site);
  JS::RootedObject targetObj(cx, &args[0].toObject());
  // No owner: the wrapper keeps its values while the engine keeps its timer.
  JS::RootedValue owner(cx, JS::NullValue());
  bool created = false;
  JSScheduleWrapper* wrapper = find_or_create_schedule_wrapper(targetObj, args[1], owner, args[0], &created);
  if (created) add_schedule_wrapper(targetObj, args[1], wrapper);
  wrapper->scheduleInterval(scheduler, static_cast<float>(timer.interval), timer.repeatCount(),
                            static_cast<float>(timer.delay), timer.paused);
  return native_done(args);
}

bool schedule_update_for_target(JSContext* cx, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite& site) {
  if (!args[0].isObject()) return native_fail_args(cx, site);
  JS::RootedObject targetObj(cx, &args[0].toObject());
  JS::RootedValue update(cx);
  if (!read_update(cx, targetObj, &update)) return native_done(args);
  int32_t priority = 0;
  bool ok = optional_arg(args, 1, [&](JS::HandleValue v) { return jsval_to_int32(cx, v, &priority); });
  const bool paused = args.length() > 2 && JS::ToBoolean(args[2]);
  if (!ok) return native_fail_args(cx, site);
  JS::RootedValue owner(cx, JS::NullValue());  // the update holds its target until unscheduled
  JSScheduleWrapper* wrapper = update_wrapper(targetObj, update, owner, args[0], nullptr);
  wrapper->setPriority(priority);
  wrapper->schedulePerFrame(scheduler, priority, paused);
  return native_done(args);
}

// The target natives: `this` a scheduler, then their exact count (the
// body's template arguments); a missing scheduler is logged only where the
// third is true. Their messages leave out the native's name.

bool unschedule_callback(JSContext* cx, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite& site) {
  if (args[0].isString()) {
    std::string key;
    if (!jsval_to_std_string(cx, args[0], &key)) return native_fail_message(cx, site, "Error processing argument: key");
    if (void* target = find_object_engine_target(object_or_null(args[1]))) scheduler->unschedule(key, target);
    return native_done(args);
  }
  JS::RootedObject target(cx, object_or_null(args[0]));
  if (JSScheduleWrapper* wrapper = target ? find_target_schedule_of(target, args[1]) : nullptr) {
    scheduler->unschedule(JSScheduleWrapper::selector(), wrapper);
    remove_schedule_wrapper(target, wrapper);
  }
  return native_done(args);
}

bool unschedule_update(JSContext* cx, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite&) {
  JS::RootedObject target(cx, object_or_null(args[0]));
  if (JSScheduleWrapper* wrapper =
          target ? find_target_schedule(target, [](JSScheduleWrapper* w) { return w->isUpdateSchedule(); }) : nullptr) {
    scheduler->unscheduleUpdate(wrapper->engineTarget());
    remove_schedule_wrapper(target, wrapper);
  }
  return native_done(args);
}

bool unschedule_all_for_target(JSContext* cx, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite&) {
  each_target_schedule(cx, args[0],
                       [&](JSScheduleWrapper* w) { scheduler->unscheduleAllForTarget(w->engineTarget()); });
  JS::RootedObject target(cx, object_or_null(args[0]));
  if (target) remove_target_schedules(target);
  return native_done(args);
}

bool unschedule_all(JSContext*, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite&) {
  scheduler->unscheduleAll();
  remove_all_schedules();
  return native_done(args);
}

// The natives of one priority argument: Apply(scheduler, minimum).
template <void (*Apply)(Scheduler*, int)>
bool with_min_priority(JSContext* cx, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite& site) {
  int32_t minimum = 0;
  if (!jsval_to_int32(cx, args[0], &minimum)) return native_fail_args(cx, site);
  Apply(scheduler, minimum);
  return native_done(args);
}

void unschedule_with_min_priority(Scheduler* scheduler, int minimum) {
  scheduler->unscheduleAllWithMinPriority(minimum);
  remove_schedules_with_min_priority(minimum);
}

void pause_with_min_priority(Scheduler* scheduler, int minimum) { scheduler->pauseAllTargetsWithMinPriority(minimum); }

bool is_target_paused(JSContext* cx, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite&) {
  JS::RootedObject target(cx, object_or_null(args[0]));
  JSScheduleWrapper* first = target ? find_target_schedule(target, [](JSScheduleWrapper*) { return true; }) : nullptr;
  args.rval().setBoolean(first && scheduler->isTargetPaused(first->engineTarget()));
  return true;
}

bool is_scheduled(JSContext* cx, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite&) {
  JS::RootedObject target(cx, object_or_null(args[1]));
  JSScheduleWrapper* wrapper = target ? find_target_schedule_of(target, args[0]) : nullptr;
  args.rval().setBoolean(wrapper && scheduler->isScheduled(JSScheduleWrapper::selector(), wrapper));
  return true;
}

template <bool Pause>
bool pause_or_resume_target(JSContext* cx, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite&) {
  each_target_schedule(cx, args[0], [&](JSScheduleWrapper* w) {
    if (Pause) {
      scheduler->pauseTarget(w->engineTarget());
    } else {
      scheduler->resumeTarget(w->engineTarget());
    }
  });
  return native_done(args);
}

bool pause_all_targets(JSContext*, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite&) {
  scheduler->pauseAllTargets();
  return native_done(args);
}

bool resume_targets(JSContext* cx, const JS::CallArgs& args, Scheduler* scheduler, const NativeSite& site) {
  std::set<void*> targets;
  const bool isArray = jsb_containers::each_array_element(cx, args[0], [&](JS::HandleValue element) {
    if (void* target = element.isObject() ? find_object_engine_target(&element.toObject()) : nullptr)
      targets.insert(target);
  });
  if (!isArray) return native_fail_args(cx, site);
  scheduler->resumeTargets(targets);
  return native_done(args);
}

}  // namespace

// Rows of mx.Scheduler's list (auto/mx/base), as the node natives are of mx.Node's.
// clang-format off
MX_BIND_DECLARED(js_MXScheduler_schedule, unnamed(bound<invoke_scheduling<2, schedule_function>, 2>()))
MX_BIND_DECLARED(js_MXScheduler_scheduleCallbackForTarget, unnamed(bound<invoke_scheduling<2, schedule_callback>, 2>()))
MX_BIND_DECLARED(js_MXScheduler_scheduleUpdateForTarget, unnamed(bound<invoke_scheduling<1, schedule_update_for_target>, 1>()))
MX_BIND_DECLARED(js_MXScheduler_unscheduleCallbackForTarget, unnamed(on_this<unschedule_callback, 2, false>()))
MX_BIND_DECLARED(js_mirelx_MXScheduler_unscheduleUpdate, unnamed(on_this<unschedule_update, 1, false>()))
MX_BIND_DECLARED(js_mirelx_MXScheduler_unscheduleAllForTarget, unnamed(on_this<unschedule_all_for_target, 1, false>()))
MX_BIND_DECLARED(js_mirelx_MXScheduler_unscheduleAll, unnamed(counted<1>(on_this<unschedule_all, 0, true>())))
MX_BIND_DECLARED(js_mirelx_MXScheduler_unscheduleAllCallbacksWithMinPriority,
        unnamed(on_this<with_min_priority<unschedule_with_min_priority>, 1, true>()))
MX_BIND_DECLARED(js_mirelx_MXScheduler_isTargetPaused, unnamed(on_this<is_target_paused, 1, true>()))
MX_BIND_DECLARED(js_mirelx_MXScheduler_isScheduled, unnamed(on_this<is_scheduled, 2, false>()))
MX_BIND_DECLARED(js_mirelx_MXScheduler_pauseTarget, unnamed(on_this<pause_or_resume_target<true>, 1, false>()))
MX_BIND_DECLARED(js_mirelx_MXScheduler_resumeTarget, unnamed(on_this<pause_or_resume_target<false>, 1, false>()))
MX_BIND_DECLARED(js_mirelx_MXScheduler_pauseAllTargets, unnamed(on_this<pause_all_targets, 0, false>()))
MX_BIND_DECLARED(js_mirelx_MXScheduler_pauseAllTargetsWithMinPriority,
        unnamed(on_this<with_min_priority<pause_with_min_priority>, 1, false>()))
MX_BIND_DECLARED(js_mirelx_MXScheduler_resumeTargets, unnamed(on_this<resume_targets, 1, false>()))
// clang-format on
