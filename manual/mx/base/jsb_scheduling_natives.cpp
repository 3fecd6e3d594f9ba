// Hand-written natives of node scheduling and of the scheduler: the script
// functions they schedule live in schedule wrappers the engine calls back.

#include "mx/base/jsb_scheduling_natives.h"

#include <climits>
#include <cmath>
#include <set>

#include "2d/Node.h"
#include "core/ScriptingCore.h"
#include "core/jsb_errors.h"
#include "core/jsb_object_targets.h"
#include "core/jsb_schedule_wrappers.h"
#include "js/Array.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "mx/mirel2d_specifics.h"

using mirel2d::Node;
using mirel2d::Scheduler;

#define MX_SOURCE_PATH "manual/jsb_scheduling_natives"

using jsb_shape::this_native;

namespace {

// ToNumber where only a throwing conversion fails (NaN passes).
bool to_number(JSContext* cx, JS::HandleValue v, double* out) { return JS::ToNumber(cx, v, out); }

unsigned int to_repeat(double d) {
  if (!(d > 0.0)) return 0;
  if (d >= static_cast<double>(UINT_MAX)) return UINT_MAX;
  return static_cast<unsigned int>(d);
}

// Runs converter on argument i when present; false only when a present argument failed.
template <class Convert>
bool optional_arg(const JS::CallArgs& args, unsigned i, Convert convert) {
  // An absent argument leaves the caller's variable at its default. An explicit undefined counts
  // as present and is converted. Callers write `optional_arg(...) && ok`, with the call first, so
  // that a failure in one argument does not skip the conversion of the next.
  return i >= args.length() || convert(args[i]);
}

// New schedules of a node wait while it is off the running scene or paused.
bool starts_paused(const Node* node) { return !node->isRunning() || node->isPaused(); }

// The result is a raw pointer that nothing roots, so it must not be kept across a call that may
// run script or the garbage collector.
JSObject* object_or_null(const JS::Value& v) { return v.isObject() ? &v.toObject() : nullptr; }

// The `update` property of a target (undefined when absent); false when reading it failed.
bool read_update(JSContext* cx, JS::HandleObject target, JS::MutableHandleValue out) {
  // Cleared first, so that a missing property comes back as undefined with a result of true. The
  // lookup follows the prototype chain, so an `update` defined on a script class is found as well.
  out.setUndefined();
  bool has = false;
  if (!JS_HasProperty(cx, target, "update", &has) || (has && !JS_GetProperty(cx, target, "update", out))) {
    // An `update` getter that throws ends up here. The exception is dropped, and callers answer
    // false by scheduling nothing and finishing normally.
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
  // Only a new wrapper is set up and filed. One that was found is already in the tables under this
  // pair, and filing it again would list it twice.
  bool created = false;
  JSScheduleWrapper* wrapper = find_or_create_schedule_wrapper(targetObj, update, owner, thisValue, &created);
  if (created) {
    wrapper->setTarget(target);
    wrapper->setUpdateSchedule(true);
    add_schedule_wrapper(targetObj, update, wrapper);
  }
  return wrapper;
}

// Ends a native successfully with undefined. It also serves for calls that are quietly ignored,
// such as unschedule with a wrong argument count.
bool done(const JS::CallArgs& args) {
  args.rval().setUndefined();
  return true;
}

}  // namespace

// ============================================================== node scheduling

namespace {
// Shared by schedule and scheduleOnce: the wrapper of (this node, function).
JSScheduleWrapper* node_interval_wrapper(JSContext* cx, const JS::CallArgs& args, Node* node) {
  // `this` is known to be an object here, since callers have already found a Node behind it. It is
  // rooted because making a wrapper can run script and move the object.
  JS::RootedValue self(cx, args.thisv());
  JS::RootedObject selfObj(cx, &self.toObject());
  bool created = false;
  // The node is both the owner and the `this` of the callback. Because the lookup goes by node and
  // function, schedule and scheduleOnce with the same function on one node share a single wrapper.
  JSScheduleWrapper* wrapper = find_or_create_schedule_wrapper(selfObj, args[0], self, self, &created);
  if (created) {
    wrapper->setTarget(node);
    add_schedule_wrapper(selfObj, args[0], wrapper);
  }
  return wrapper;
}
}  // namespace

bool js_MXNode_schedule(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_MXNode_schedule");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc == 0) return native_fail_count_plain(cx, site);
  Node* node = this_native<Node>(cx, args);
  // A node without a scheduler is reported in the same way as a `this` that is no node.
  Scheduler* scheduler = node ? node->getScheduler() : nullptr;
  if (!scheduler) return native_fail_invalid_this(cx, site);
  double interval = 0.0, repeat = 0.0, delay = 0.0;
  // The arguments are converted left to right and the result is checked once, after the last one.
  // The conversions can run script, so no wrapper is made until all of them are through.
  bool ok = optional_arg(args, 1, [&](JS::HandleValue v) { return to_number(cx, v, &interval); });
  ok = optional_arg(args, 2, [&](JS::HandleValue v) { return to_number(cx, v, &repeat); }) && ok;
  ok = optional_arg(args, 3, [&](JS::HandleValue v) { return to_number(cx, v, &delay); }) && ok;
  if (!ok) return native_fail_args(cx, site);
  // More than function, interval, repeat and delay: nothing is scheduled, and no wrapper is kept for nothing.
  if (argc > 4) return done(args);
  JSScheduleWrapper* wrapper = node_interval_wrapper(cx, args, node);
  const bool paused = starts_paused(node);
  // With one or two arguments `repeat` is still 0, and passing that on would ask for no repeats,
  // so the overload without a count is used. schedule(fn, 0.5) goes that way, while schedule(fn,
  // 0.5, 3) passes interval 0.5, repeat 3 and delay 0.
  if (argc <= 2) {
    wrapper->scheduleInterval(scheduler, static_cast<float>(interval), paused);
  } else {
    wrapper->scheduleInterval(scheduler, static_cast<float>(interval), to_repeat(repeat), static_cast<float>(delay),
                              paused);
  }
  return done(args);
}

bool js_MXNode_scheduleOnce(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_MXNode_scheduleOnce");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc == 0) return native_fail_count_plain(cx, site);
  Node* node = this_native<Node>(cx, args);
  Scheduler* scheduler = node ? node->getScheduler() : nullptr;
  if (!scheduler) return native_fail_invalid_this(cx, site);
  double delay = 0.0;
  if (!optional_arg(args, 1, [&](JS::HandleValue v) { return to_number(cx, v, &delay); }))
    return native_fail_args(cx, site);
  JSScheduleWrapper* wrapper = node_interval_wrapper(cx, args, node);
  // A single run is an interval of 0 with 0 repeats, put off by the delay: scheduleOnce(fn, 2)
  // passes 0, 0 and 2. Without a second argument the delay is 0, and arguments after it are
  // ignored.
  wrapper->scheduleInterval(scheduler, 0.0f, 0, static_cast<float>(delay), starts_paused(node));
  return done(args);
}

bool js_MXNode_unschedule(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_MXNode_unschedule");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Any other argument count is ignored rather than reported.
  if (argc != 1) return done(args);
  Node* node = this_native<Node>(cx, args);
  if (!node) return native_fail_invalid_this(cx, site);
  // Found among this node's schedules, not among every node's sharing the function.
  if (!args[0].isObject()) return done(args);
  JSObject* self = &args.thisv().toObject();
  // The function is compared by identity: it must be the same function object that was scheduled.
  // A new closure with the same text, or the result of another bind(), matches nothing, and the
  // call then does nothing.
  if (JSScheduleWrapper* wrapper = find_target_schedule(self, [&](JSScheduleWrapper* w) {
        return w->getTarget() == node && same_value_bits(w->callbackFunction(), args[0]);
      })) {
    // The engine's timer goes first, because it is keyed by the wrapper's address, and only then
    // does the wrapper leave the tables. A node without a scheduler still has its wrapper removed.
    if (Scheduler* scheduler = node->getScheduler()) scheduler->unschedule(JSScheduleWrapper::selector(), wrapper);
    remove_schedule_wrapper(self, wrapper);
  }
  return done(args);
}

namespace {
// A null priority means the script gave none; the update then runs with priority 0 and nothing is
// recorded on the wrapper. The `update` property is read at this moment, so the function found now
// is the one that gets scheduled.
bool schedule_node_update(JSContext* cx, const JS::CallArgs& args, Node* node, const int* priority) {
  JS::RootedValue self(cx, args.thisv());
  JS::RootedObject selfObj(cx, &self.toObject());
  JS::RootedValue update(cx);
  if (!read_update(cx, selfObj, &update)) return done(args);
  // Owned by the node: the wrapper never keeps its node's script object alive,
  // so a node dropped before it ever ran is collected and its update let go.
  JSScheduleWrapper* wrapper = update_wrapper(selfObj, update, self, self, node);
  if (priority) wrapper->setPriority(*priority);
  wrapper->schedulePerFrame(node->getScheduler(), priority ? *priority : 0, starts_paused(node));
  return done(args);
}
}  // namespace

bool js_mirelx_MXNode_scheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXNode_scheduleUpdate");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node) return native_fail_invalid_this(cx, site);
  if (argc != 0) return native_fail_count(cx, site, argc, 0);
  return schedule_node_update(cx, args, node, nullptr);
}

bool js_mirelx_MXNode_scheduleUpdateWithPriority(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXNode_scheduleUpdateWithPriority");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node) return native_fail_invalid_this(cx, site);
  if (argc != 1) return native_fail_count(cx, site, argc, 1);
  int32_t priority = 0;
  // Converted before the `update` property is read, so a bad priority fails the call with nothing
  // scheduled.
  if (!jsval_to_int32(cx, args[0], &priority)) return native_fail_args(cx, site);
  return schedule_node_update(cx, args, node, &priority);
}

bool js_mirelx_MXNode_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXNode_unscheduleUpdate");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node) return native_fail_invalid_this_plain(cx);
  if (argc != 0) return native_fail_count(cx, site, argc, 0);
  // The node's own engine update is stopped first, whether or not a script update was filed; the
  // wrapper that carries the script's update is handled separately below.
  node->unscheduleUpdate();
  JSObject* self = &args.thisv().toObject();
  if (JSScheduleWrapper* wrapper =
          find_target_schedule(self, [](JSScheduleWrapper* w) { return w->isUpdateSchedule(); })) {
    // Per-frame updates are taken off by the wrapper's engine target, unlike interval timers,
    // which are taken off by selector and wrapper. The two calls cannot stand in for each other.
    if (Scheduler* scheduler = node->getScheduler()) scheduler->unscheduleUpdate(wrapper->engineTarget());
    remove_schedule_wrapper(self, wrapper);
  }
  return done(args);
}

bool js_mirelx_MXNode_unscheduleAllCallbacks(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXNode_unscheduleAllCallbacks");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node) return native_fail_invalid_this_plain(cx);
  if (argc != 0) return native_fail_count(cx, site, argc, 0);
  node->unscheduleAllCallbacks();
  JSObject* self = &args.thisv().toObject();
  if (const ScheduleList* list = find_schedules_by_target(self)) {
    // The loop runs over a copy, since the list belongs to the schedule tables and could change
    // under it while wrappers are being unscheduled. Entries may be null and are skipped. The
    // tables are emptied for this node only after the last wrapper has been unscheduled.
    for (JSScheduleWrapper* wrapper : ScheduleList(*list))
      if (wrapper) wrapper->unscheduleEverywhere();
    remove_target_schedules(self);
  }
  return done(args);
}

namespace {
bool pause_or_resume(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, bool pause) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node) return native_fail_invalid_this(cx, site);
  if (argc != 0) return native_fail_count(cx, site, argc, 0);
  // Script schedules are paused or resumed through their wrappers, one by one, before the node
  // itself. A node without script schedules goes straight on to its own pause or resume.
  if (const ScheduleList* list = find_schedules_by_target(&args.thisv().toObject())) {
    for (JSScheduleWrapper* wrapper : ScheduleList(*list)) {
      if (!wrapper) continue;
      if (pause) {
        wrapper->pauseEverywhere();
      } else {
        wrapper->resumeEverywhere();
      }
    }
  }
  if (pause) {
    node->pause();
  } else {
    node->resume();
  }
  return done(args);
}
}  // namespace

// Their messages name the engine methods.
bool js_mirelx_MXNode_pause(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_Node_pause");
  return pause_or_resume(cx, argc, vp, site, true);
}

bool js_mirelx_MXNode_resume(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_Node_resume");
  return pause_or_resume(cx, argc, vp, site, false);
}

// ============================================================== the scheduler

namespace {
// Interval, repeat, delay and paused from argument `first` on; every present one is converted.
struct TimerArgs {
  double interval = 0.0;
  // Differs from node schedules, whose count starts at 0: a scheduler call that leaves out the
  // repeat argument runs until it is unscheduled.
  double repeat = mirel2d::MX_REPEAT_FOREVER;
  double delay = 0.0;
  bool paused = false;
  // Reads four positions starting at `first`. With first = 2 they are arguments 2 to 5, so (fn,
  // target, 1) gives interval 1, repeat forever, delay 0 and not paused. The paused flag cannot
  // fail, as ToBoolean accepts every value.
  bool convert(JSContext* cx, const JS::CallArgs& args, unsigned first) {
    bool ok = optional_arg(args, first, [&](JS::HandleValue v) { return to_number(cx, v, &interval); });
    ok = optional_arg(args, first + 1, [&](JS::HandleValue v) { return to_number(cx, v, &repeat); }) && ok;
    ok = optional_arg(args, first + 2, [&](JS::HandleValue v) { return to_number(cx, v, &delay); }) && ok;
    if (first + 3 < args.length()) paused = JS::ToBoolean(args[first + 3]);
    return ok;
  }
  // The "forever" value is passed through untouched, and any other number is truncated and clamped
  // by to_repeat, so 2.9 becomes 2 and a negative count becomes 0.
  unsigned int repeatCount() const {
    return repeat == mirel2d::MX_REPEAT_FOREVER ? mirel2d::MX_REPEAT_FOREVER : to_repeat(repeat);
  }
};

bool is_function(JSContext* cx, JS::HandleValue v) { return JS_TypeOfValue(cx, v) == JSTYPE_FUNCTION; }

// The checks every target native starts with: a scheduler, then the count.
// `logged`: a missing scheduler is logged as well as reported.
Scheduler* scheduler_for(JSContext* cx, const JS::CallArgs& args, unsigned expected, bool logged,
                         const NativeSite& site) {
  Scheduler* scheduler = this_native<Scheduler>(cx, args);
  if (!scheduler) {
    if (logged) {
      native_fail_invalid_this(cx, site);
    } else {
      native_fail_invalid_this_plain(cx);
    }
    // Null tells the native that the error has already been reported, so it only has to return
    // false.
    return nullptr;
  }
  if (args.length() != expected) {
    native_fail_count(cx, site, args.length(), expected);
    return nullptr;
  }
  return scheduler;
}

// Calls `each` for the schedules filed under a target. A value that is not an object, or an object
// with no schedules, is simply no work. The list is copied first, so `each` may change the tables
// while the loop runs.
template <class Each>
void each_target_schedule(JS::HandleValue target, Each each) {
  JSObject* obj = object_or_null(target);
  const ScheduleList* list = obj ? find_schedules_by_target(obj) : nullptr;
  if (!list) return;
  for (JSScheduleWrapper* wrapper : ScheduleList(*list))
    if (wrapper) each(wrapper);
}
}  // namespace

bool js_MXScheduler_schedule(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_MXScheduler_schedule");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc < 2) return native_fail_count_plain(cx, site);
  Scheduler* scheduler = this_native<Scheduler>(cx, args);
  if (!scheduler) return native_fail_invalid_this_plain(cx);
  JS::RootedValue callback(cx), target(cx);
  bool ok = true;
  // Both orders are accepted, (function, target) and (target, function). When both arguments are
  // functions, the first is taken as the callback and the second as the target.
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
  // The key is the seventh argument, as in schedule(fn, target, 1, 3, 0, false, "tick"). A key
  // that cannot be converted does not fail the call: its exception is cleared and the timer gets
  // an empty key.
  if (argc > 6 && !jsval_to_std_string(cx, args[6], &key)) {
    JS_ClearPendingException(cx);
    key.clear();
  }
  if (!ok) return native_fail_args(cx, site);
  JS::RootedObject targetObj(cx, &target.toObject());
  // No owner: the function and its target live as long as the engine keeps the timer.
  auto wrapper = std::make_shared<JSFunctionWrapper>(cx, targetObj, callback);
  // The lambda holds a shared pointer, so the function wrapper lives for as long as a copy of the
  // lambda does, which outlasts this call once the engine has one.
  auto body = [wrapper](float dt) { jsb_shape::callback_body<void, float>(*wrapper, dt); };
  // The engine keys the timer by a native pointer that stands for the script object, since the
  // garbage collector may move the object itself. This timer is not filed in the schedule tables;
  // unscheduling with a string finds it again by key and engine target.
  scheduler->schedule(body, object_engine_target(targetObj), static_cast<float>(timer.interval), timer.repeatCount(),
                      static_cast<float>(timer.delay), timer.paused, key);
  return done(args);
}

bool js_MXScheduler_scheduleCallbackForTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_MXScheduler_scheduleCallbackForTarget");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc < 2) return native_fail_count_plain(cx, site);
  Scheduler* scheduler = this_native<Scheduler>(cx, args);
  if (!scheduler) return native_fail_invalid_this_plain(cx);
  TimerArgs timer;
  bool ok = timer.convert(cx, args, 2);
  // Only the order (target, function) is accepted here, and the timer arguments are converted
  // before the target is checked.
  ok = ok && args[0].isObject();
  if (!ok) return native_fail_args(cx, site);
  JS::RootedObject targetObj(cx, &args[0].toObject());
  // No owner: the wrapper keeps its values while the engine keeps its timer.
  JS::RootedValue owner(cx, JS::NullValue());
  bool created = false;
  // The target is also the callback's `this`. Scheduling the same function for the same target
  // again finds the existing wrapper and passes the new timing through it, without filing a second
  // entry.
  JSScheduleWrapper* wrapper = find_or_create_schedule_wrapper(targetObj, args[1], owner, args[0], &created);
  if (created) add_schedule_wrapper(targetObj, args[1], wrapper);
  wrapper->scheduleInterval(scheduler, static_cast<float>(timer.interval), timer.repeatCount(),
                            static_cast<float>(timer.delay), timer.paused);
  return done(args);
}

bool js_MXScheduler_scheduleUpdateForTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_MXScheduler_scheduleUpdateForTarget");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc == 0) return native_fail_count_plain(cx, site);
  Scheduler* scheduler = this_native<Scheduler>(cx, args);
  if (!scheduler) return native_fail_invalid_this_plain(cx);
  if (!args[0].isObject()) return native_fail_args(cx, site);
  JS::RootedObject targetObj(cx, &args[0].toObject());
  JS::RootedValue update(cx);
  // This comes before the optional arguments are converted, so when `update` cannot be read the
  // call ends quietly, even with a priority that would have failed.
  if (!read_update(cx, targetObj, &update)) return done(args);
  int32_t priority = 0;
  bool ok = optional_arg(args, 1, [&](JS::HandleValue v) { return jsval_to_int32(cx, v, &priority); });
  const bool paused = argc > 2 && JS::ToBoolean(args[2]);
  if (!ok) return native_fail_args(cx, site);
  JS::RootedValue owner(cx, JS::NullValue());  // the update holds its target until unscheduled
  // There is no native target to record, because any script object may be scheduled here, not just
  // a node.
  JSScheduleWrapper* wrapper = update_wrapper(targetObj, update, owner, args[0], nullptr);
  // The priority is kept on the wrapper as well as given to the engine, so that the tables have it
  // too when schedules are removed by minimum priority.
  wrapper->setPriority(priority);
  wrapper->schedulePerFrame(scheduler, priority, paused);
  return done(args);
}

bool js_MXScheduler_unscheduleCallbackForTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_MXScheduler_unscheduleCallbackForTarget");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 2, false, site);
  if (!scheduler) return false;
  // The type of the first argument decides the form: a string means (key, target), anything else
  // means (target, function).
  if (args[0].isString()) {
    std::string key;
    if (!jsval_to_std_string(cx, args[0], &key)) return native_fail_message(cx, site, "Error processing argument: key");
    // This only looks up an engine target and does not make one, so an object that has none leaves
    // nothing to unschedule.
    if (void* target = find_object_engine_target(object_or_null(args[1]))) scheduler->unschedule(key, target);
    return done(args);
  }
  JSObject* target = object_or_null(args[0]);
  if (JSScheduleWrapper* wrapper =
          target ? find_target_schedule(
                       target, [&](JSScheduleWrapper* w) { return same_value_bits(w->callbackFunction(), args[1]); })
                 : nullptr) {
    scheduler->unschedule(JSScheduleWrapper::selector(), wrapper);
    remove_schedule_wrapper(target, wrapper);
  }
  return done(args);
}

bool js_mirelx_MXScheduler_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXScheduler_unscheduleUpdate");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 1, false, site);
  if (!scheduler) return false;
  JSObject* target = object_or_null(args[0]);
  if (JSScheduleWrapper* wrapper =
          target ? find_target_schedule(target, [](JSScheduleWrapper* w) { return w->isUpdateSchedule(); }) : nullptr) {
    scheduler->unscheduleUpdate(wrapper->engineTarget());
    remove_schedule_wrapper(target, wrapper);
  }
  return done(args);
}

bool js_mirelx_MXScheduler_unscheduleAllForTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXScheduler_unscheduleAllForTarget");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 1, false, site);
  if (!scheduler) return false;
  // The engine is cleared for each wrapper's engine target while the wrappers are still filed;
  // removing them from the tables first would leave nothing to walk through.
  each_target_schedule(args[0], [&](JSScheduleWrapper* w) { scheduler->unscheduleAllForTarget(w->engineTarget()); });
  if (JSObject* target = object_or_null(args[0])) remove_target_schedules(target);
  return done(args);
}

bool js_mirelx_MXScheduler_unscheduleAll(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXScheduler_unscheduleAll");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 0, true, site);
  if (!scheduler) return false;
  scheduler->unscheduleAll();
  // The tables are emptied together with the engine, so that no wrapper stays filed for a timer
  // that is gone.
  remove_all_schedules();
  return done(args);
}

bool js_mirelx_MXScheduler_unscheduleAllCallbacksWithMinPriority(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXScheduler_unscheduleAllCallbacksWithMinPriority");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 1, true, site);
  if (!scheduler) return false;
  int32_t minimum = 0;
  if (!jsval_to_int32(cx, args[0], &minimum)) return native_fail_args(cx, site);
  scheduler->unscheduleAllWithMinPriority(minimum);
  // Uses the same minimum as the engine call above, so that the tables and the engine drop the
  // same schedules.
  remove_schedules_with_min_priority(minimum);
  return done(args);
}

bool js_mirelx_MXScheduler_isTargetPaused(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXScheduler_isTargetPaused");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 1, true, site);
  if (!scheduler) return false;
  JSObject* target = object_or_null(args[0]);
  // Accepts whichever schedule is found first and lets its engine target answer for the whole
  // object. A target with no schedules counts as not paused.
  JSScheduleWrapper* first = target ? find_target_schedule(target, [](JSScheduleWrapper*) { return true; }) : nullptr;
  args.rval().setBoolean(first && scheduler->isTargetPaused(first->engineTarget()));
  return true;
}

bool js_mirelx_MXScheduler_isScheduled(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXScheduler_isScheduled");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 2, false, site);
  if (!scheduler) return false;
  JSObject* target = object_or_null(args[1]);
  JSScheduleWrapper* wrapper =
      target ? find_target_schedule(
                   target, [&](JSScheduleWrapper* w) { return same_value_bits(w->callbackFunction(), args[0]); })
             : nullptr;
  // A filed wrapper is not enough for true, since it can still be in the tables when its timer has
  // run out, so the engine is asked as well. The arguments come as (function, target), the reverse
  // of unscheduling by function.
  args.rval().setBoolean(wrapper && scheduler->isScheduled(JSScheduleWrapper::selector(), wrapper));
  return true;
}

namespace {
bool pause_or_resume_target(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, bool pause) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 1, false, site);
  if (!scheduler) return false;
  // Works through the filed schedules, so a target that has none is accepted and nothing happens.
  each_target_schedule(args[0], [&](JSScheduleWrapper* w) {
    if (pause) {
      scheduler->pauseTarget(w->engineTarget());
    } else {
      scheduler->resumeTarget(w->engineTarget());
    }
  });
  return done(args);
}
}  // namespace

// One body serves both natives; the bound true or false arrives as its last parameter, `pause`.
MX_BIND(js_mirelx_MXScheduler_pauseTarget, unnamed(bound<pause_or_resume_target>(true)))

MX_BIND(js_mirelx_MXScheduler_resumeTarget, unnamed(bound<pause_or_resume_target>(false)))

bool js_mirelx_MXScheduler_pauseAllTargets(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXScheduler_pauseAllTargets");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 0, false, site);
  if (!scheduler) return false;
  scheduler->pauseAllTargets();
  return done(args);
}

bool js_mirelx_MXScheduler_pauseAllTargetsWithMinPriority(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXScheduler_pauseAllTargetsWithMinPriority");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 1, false, site);
  if (!scheduler) return false;
  int32_t minimum = 0;
  if (!jsval_to_int32(cx, args[0], &minimum)) return native_fail_args(cx, site);
  scheduler->pauseAllTargetsWithMinPriority(minimum);
  return done(args);
}

bool js_mirelx_MXScheduler_resumeTargets(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXScheduler_resumeTargets");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 1, false, site);
  if (!scheduler) return false;
  JS::RootedObject array(cx);
  uint32_t length = 0;
  if (!jsb_containers::array_of(cx, args[0], &array, &length)) return native_fail_args(cx, site);
  // A set, so an object listed twice is resumed once. In [a, a, 5], where a has an engine target,
  // the 5 is skipped and one target is left.
  std::set<void*> targets;
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < length; ++i) {
    // An element whose read throws is passed over with its exception cleared, and the rest of the
    // array is still resumed.
    if (!JS_GetElement(cx, array, i, &element)) {
      JS_ClearPendingException(cx);
      continue;
    }
    if (void* target = element.isObject() ? find_object_engine_target(&element.toObject()) : nullptr)
      targets.insert(target);
  }
  scheduler->resumeTargets(targets);
  return done(args);
}

// ============================================================== registration

void register_core_manual_scheduling(JSContext* cx, JS::HandleObject) {
  // "unschedule" and "unscheduleCallbackForTarget" are two names for one native. The number in
  // each row is the function's `length` as scripts see it; the natives do their own counting, so
  // scheduleUpdateForTarget says 1 and still reads a priority and a paused flag.
  static const JSFunctionSpec rows[] = {
      MX_FN_AS("resumeTarget", js_mirelx_MXScheduler_resumeTarget, 1),
      MX_FN_AS("pauseTarget", js_mirelx_MXScheduler_pauseTarget, 1),
      MX_FN_AS("scheduleUpdateForTarget", js_MXScheduler_scheduleUpdateForTarget, 1),
      MX_FN_AS("unscheduleUpdate", js_mirelx_MXScheduler_unscheduleUpdate, 1),
      MX_FN_AS("schedule", js_MXScheduler_schedule, 2),
      MX_FN_AS("scheduleCallbackForTarget", js_MXScheduler_scheduleCallbackForTarget, 2),
      MX_FN_AS("unschedule", js_MXScheduler_unscheduleCallbackForTarget, 2),
      MX_FN_AS("unscheduleCallbackForTarget", js_MXScheduler_unscheduleCallbackForTarget, 2),
      MX_FN_AS("unscheduleAllForTarget", js_mirelx_MXScheduler_unscheduleAllForTarget, 1),
      MX_FN_AS("unscheduleAllCallbacks", js_mirelx_MXScheduler_unscheduleAll, 1),
      MX_FN_AS("unscheduleAllCallbacksWithMinPriority", js_mirelx_MXScheduler_unscheduleAllCallbacksWithMinPriority, 1),
      MX_FN_AS("isTargetPaused", js_mirelx_MXScheduler_isTargetPaused, 1),
      MX_FN_AS("isScheduled", js_mirelx_MXScheduler_isScheduled, 2),
      MX_FN_AS("pauseAllTargets", js_mirelx_MXScheduler_pauseAllTargets, 0),
      MX_FN_AS("pauseAllTargetsWithMinPriority", js_mirelx_MXScheduler_pauseAllTargetsWithMinPriority, 1),
      MX_FN_AS("resumeTargets", js_mirelx_MXScheduler_resumeTargets, 1),
      JS_FS_END,
  };
  // The scheduler class must already be registered when this runs: with a null prototype no
  // function is defined and no error is raised. Defined on the prototype, the functions are shared
  // by every scheduler object.
  JS::RootedObject scheduler(cx, js_mirelx_Scheduler_prototype);
  if (scheduler) JS_DefineFunctions(cx, scheduler, rows);
}
