// Hand-written natives of node scheduling, of the scheduler, and of the node
// methods scripts call in forms the generated natives do not take.

#include "jsb_scheduling_natives.h"

#include <climits>
#include <cmath>
#include <set>

#include "2d/ClippingNode.h"
#include "2d/Layer.h"
#include "2d/NodeGrid.h"
#include "2d/Scene.h"
#include "ScriptingCore.h"
#include "base/ScriptSupport.h"
#include "js/Array.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "jsb_errors.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"
#include "jsb_object_targets.h"
#include "jsb_schedule_wrappers.h"
#include "mirel2d_specifics.h"

using mirel2d::Node;
using mirel2d::Scheduler;

namespace {

// Gives scripts control of node timers, per-frame updates, transforms and initialisers, and of the
// engine scheduler, through SpiderMonkey natives that accept several argument forms. A native
// typically unwraps its C++ object from `this`, checks the count and converts the arguments before
// it touches the engine; it returns false once an error is reported. Timers for script functions
// mostly run through a JSScheduleWrapper, filed in shared tables under the script target and the
// function, so that a later call can find the wrapper behind a timer. Stopping one therefore takes
// two steps in order: first the engine, then the tables. Registration at the end puts the natives
// on the class prototypes, which must exist by then.
const char kSource[] = "manual/jsb_scheduling_natives";

// Both macros read `cx` from the scope they are used in, and __LINE__ expands at the place of use,
// so the log points at the failing check. Their value is what a native returns to signal failure.
#define FAIL_LOGGED(function, ...) jsb_fail_logged(cx, kSource, __LINE__, function, __VA_ARGS__)
#define FAIL_COUNT(given, expected) \
  jsb_fail_reported(cx, "wrong number of arguments: %d, was expecting %d", static_cast<int>(given), expected)

template <class T>
T* this_native(JSContext* cx, const JS::CallArgs& args) {
  return jsb_shape::this_native<T>(cx, args);
}

// ToNumber where only a throwing conversion fails (NaN passes).
bool to_number(JSContext* cx, JS::HandleValue v, double* out) { return JS::ToNumber(cx, v, out); }

// Turns a script number into a repeat count: NaN, zero and negatives give 0, fractions are cut
// (2.9 gives 2), and anything from UINT_MAX up gives UINT_MAX. The test is written as !(d > 0.0)
// so that NaN, which fails every comparison, lands in the first branch. The bounds come before the
// cast because converting an out-of-range double to unsigned is undefined in C++.
unsigned int to_repeat(double d) {
  if (!(d > 0.0)) return 0;
  if (d >= static_cast<double>(UINT_MAX)) return UINT_MAX;
  return static_cast<unsigned int>(d);
}

// Runs converter on argument i when present; false only when a present argument failed.
template <class Convert>
bool optional_arg(const JS::CallArgs& args, unsigned i, Convert convert) {
  // An absent argument counts as success and leaves the caller's variable at its default. An
  // explicit undefined is present, so it does go through the converter.
  return i >= args.length() || convert(args[i]);
}

// A node's event handler called from script: the engine must not send the event back.
void call_from_script(Node* node, void (Node::*handler)()) {
  mirel2d::ScriptEngineManager* manager = mirel2d::ScriptEngineManager::peekInstance();
  ScriptingCore* core = ScriptingCore::peekInstance();
  // The flag is raised only when the scripting core is the engine that would receive the event. It
  // has to be set before the handler runs, since the handler is what consults it.
  if (manager && core && manager->getScriptEngine() == core) core->setFromScriptFlag(true);
  (node->*handler)();
  // Used up at the node's own handler; an engine subclass that never reaches it must not leave it set.
  if (core) core->setFromScriptFlag(false);
}

// New schedules of a node wait while it is off the running scene or paused.
bool starts_paused(const Node* node) { return !node->isRunning() || node->isPaused(); }

// The pointer is not rooted, so it must be used before anything that can run script or collect;
// otherwise a moving collection can leave it stale.
JSObject* object_or_null(const JS::Value& v) { return v.isObject() ? &v.toObject() : nullptr; }

// The `update` property of a target (undefined when absent); false when reading it failed.
bool read_update(JSContext* cx, JS::HandleObject target, JS::MutableHandleValue out) {
  // A missing property is still a success, with undefined as the value. Failure means that the
  // lookup or a getter threw; the exception is cleared here, so callers can return normally to
  // script without scheduling anything.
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
  // The target and the update mark are set on a new wrapper only; a reused one keeps what it has.
  // The mark matters later: the unscheduleUpdate natives search by it rather than by function.
  bool created = false;
  JSScheduleWrapper* wrapper = find_or_create_schedule_wrapper(targetObj, update, owner, thisValue, &created);
  if (created) {
    wrapper->setTarget(target);
    wrapper->setUpdateSchedule(true);
    add_schedule_wrapper(targetObj, update, wrapper);
  }
  return wrapper;
}

// The common successful ending of natives without a result: script sees undefined.
bool done(const JS::CallArgs& args) {
  args.rval().setUndefined();
  return true;
}

}  // namespace

// ============================================================== node scheduling

namespace {
// Shared by schedule and scheduleOnce: the wrapper of (this node, function).
JSScheduleWrapper* node_interval_wrapper(JSContext* cx, const JS::CallArgs& args, Node* node) {
  // The node's script object serves as table key, as owner and as the `this` of the callback.
  // Scheduling the same function on the same node again finds the existing wrapper, so no second
  // entry is filed. Callers must have unwrapped the node first, because toObject() requires `this`
  // to be an object.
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
}  // namespace

// Takes (function, interval, repeat, delay), the last three optional. For example schedule(f, 0.5)
// uses the plain interval form, while schedule(f, 0.5, 3) passes interval 0.5, repeat 3 and delay
// 0.
bool js_MXNode_schedule(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc == 0) return jsb_fail_reported(cx, "wrong number of arguments");
  Node* node = this_native<Node>(cx, args);
  // A node without a scheduler is reported like a missing native, so the code below can use the
  // pointer unchecked.
  Scheduler* scheduler = node ? node->getScheduler() : nullptr;
  if (!scheduler) return FAIL_LOGGED("js_MXNode_schedule", "Invalid Native Object");
  double interval = 0.0, repeat = 0.0, delay = 0.0;
  bool ok = optional_arg(args, 1, [&](JS::HandleValue v) { return to_number(cx, v, &interval); });
  // The conversion stands left of `&& ok`, so later arguments are converted even when an earlier
  // one failed; the outcome is judged once, after all of them.
  ok = optional_arg(args, 2, [&](JS::HandleValue v) { return to_number(cx, v, &repeat); }) && ok;
  ok = optional_arg(args, 3, [&](JS::HandleValue v) { return to_number(cx, v, &delay); }) && ok;
  if (!ok) return FAIL_LOGGED("js_MXNode_schedule", "Error processing arguments");
  // More than function, interval, repeat and delay: nothing is scheduled, and no wrapper is kept for nothing.
  if (argc > 4) return done(args);
  // The wrapper is made only after all checks have passed, so a call that fails leaves no entry in
  // the tables.
  JSScheduleWrapper* wrapper = node_interval_wrapper(cx, args, node);
  const bool paused = starts_paused(node);
  // With at most two arguments no repeat was given, and the overload without a repeat count is
  // used. Passing the local `repeat` instead would hand over its initial 0 as if script had asked
  // for it.
  if (argc <= 2) {
    wrapper->scheduleInterval(scheduler, static_cast<float>(interval), paused);
  } else {
    wrapper->scheduleInterval(scheduler, static_cast<float>(interval), to_repeat(repeat), static_cast<float>(delay),
                              paused);
  }
  return done(args);
}

bool js_MXNode_scheduleOnce(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc == 0) return jsb_fail_reported(cx, "wrong number of arguments");
  Node* node = this_native<Node>(cx, args);
  Scheduler* scheduler = node ? node->getScheduler() : nullptr;
  if (!scheduler) return FAIL_LOGGED("js_MXNode_scheduleOnce", "Invalid Native Object");
  double delay = 0.0;
  if (!optional_arg(args, 1, [&](JS::HandleValue v) { return to_number(cx, v, &delay); }))
    return FAIL_LOGGED("js_MXNode_scheduleOnce", "Error processing arguments");
  JSScheduleWrapper* wrapper = node_interval_wrapper(cx, args, node);
  // Interval 0 and repeat 0 ask for a single run once the delay is over. The wrapper is shared
  // with schedule(), so scheduling a function both ways on one node uses the same entry.
  wrapper->scheduleInterval(scheduler, 0.0f, 0, static_cast<float>(delay), starts_paused(node));
  return done(args);
}

bool js_MXNode_unschedule(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Any count but one is quietly accepted and does nothing, and this comes before the check of
  // `this`.
  if (argc != 1) return done(args);
  Node* node = this_native<Node>(cx, args);
  if (!node) return FAIL_LOGGED("js_MXNode_unschedule", "Invalid Native Object");
  // The lookup goes by function alone, so the list can hold wrappers of other nodes. If nodes A
  // and B both scheduled f, A.unschedule(f) skips B's wrapper through the getTarget() comparison
  // below and removes only A's.
  const ScheduleList* list = find_schedules_by_function(args[0]);
  if (!list) return done(args);
  for (JSScheduleWrapper* wrapper : *list) {
    if (!wrapper || wrapper->getTarget() != node) continue;
    // The engine lets go of the timer while the wrapper is still filed; the tables drop it
    // afterwards. The other order could pass the engine a pointer to a wrapper that is already
    // gone.
    if (Scheduler* scheduler = node->getScheduler()) scheduler->unschedule(JSScheduleWrapper::selector(), wrapper);
    remove_schedule_wrapper(&args.thisv().toObject(), wrapper);
    break;  // the list may be gone
  }
  return done(args);
}

namespace {
// A null `priority` means that script gave none: the engine gets 0 and the wrapper's stored
// priority is left alone. A given priority, even 0, is stored in the wrapper as well.
bool schedule_node_update(JSContext* cx, const JS::CallArgs& args, Node* node, const int* priority) {
  JS::RootedValue self(cx, args.thisv());
  JS::RootedObject selfObj(cx, &self.toObject());
  JS::RootedValue update(cx);
  // When `update` cannot be read, the call ends as a success with nothing scheduled.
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
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node) return FAIL_LOGGED("js_mirelx_MXNode_scheduleUpdate", "Invalid Native Object");
  if (argc != 0) return FAIL_COUNT(argc, 0);
  return schedule_node_update(cx, args, node, nullptr);
}

bool js_mirelx_MXNode_scheduleUpdateWithPriority(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node) return FAIL_LOGGED("js_mirelx_MXNode_scheduleUpdateWithPriority", "Invalid Native Object");
  if (argc != 1) return FAIL_COUNT(argc, 1);
  int32_t priority = 0;
  if (!jsval_to_int32(cx, args[0], &priority))
    return FAIL_LOGGED("js_mirelx_MXNode_scheduleUpdateWithPriority", "Error processing arguments");
  // Passing the address, not the value, is what tells the shared helper that a priority was given.
  return schedule_node_update(cx, args, node, &priority);
}

bool js_mirelx_MXNode_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node) return jsb_fail_reported(cx, "Invalid Native Object");
  if (argc != 0) return FAIL_COUNT(argc, 0);
  // Two registrations may exist: the node's own engine update, ended here, and the script
  // wrapper's, which has an engine target of its own and is ended below.
  node->unscheduleUpdate();
  JSObject* self = &args.thisv().toObject();
  // The search goes by the update mark and not by function, so the wrapper is found even if script
  // has replaced the node's `update` property since scheduling it.
  if (JSScheduleWrapper* wrapper =
          find_target_schedule(self, [](JSScheduleWrapper* w) { return w->isUpdateSchedule(); })) {
    if (Scheduler* scheduler = node->getScheduler()) scheduler->unscheduleUpdate(wrapper->engineTarget());
    remove_schedule_wrapper(self, wrapper);
  }
  return done(args);
}

bool js_mirelx_MXNode_unscheduleAllCallbacks(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node) return jsb_fail_reported(cx, "Invalid Native Object");
  if (argc != 0) return FAIL_COUNT(argc, 0);
  node->unscheduleAllCallbacks();
  JSObject* self = &args.thisv().toObject();
  if (const ScheduleList* list = find_schedules_by_target(self)) {
    // Iterates over a copy, so that changes to the table's own list during the loop cannot
    // invalidate the iteration. The entries are dropped together afterwards, once the engine no
    // longer uses them.
    for (JSScheduleWrapper* wrapper : ScheduleList(*list))
      if (wrapper) wrapper->unscheduleEverywhere();
    remove_target_schedules(self);
  }
  return done(args);
}

namespace {
// Handles both directions for a node. The wrappers filed under its script object are switched one
// by one and the node itself last, because the wrappers are scheduled separately from the node.
bool pause_or_resume(JSContext* cx, unsigned argc, JS::Value* vp, bool pause) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  const char* name = pause ? "js_mirelx_Node_pause" : "js_mirelx_Node_resume";
  Node* node = this_native<Node>(cx, args);
  if (!node)
    return FAIL_LOGGED(pause ? "js_mirelx_MXNode_pause" : "js_mirelx_MXNode_resume", "%s : Invalid Native Object",
                       name);
  if (argc != 0) return jsb_fail_reported(cx, "%s : wrong number of arguments: %d, was expecting %d", name, argc, 0);
  if (const ScheduleList* list = find_schedules_by_target(&args.thisv().toObject())) {
    // The loop runs on a copy of the list, which keeps it valid if a call changes the table.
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

bool js_mirelx_MXNode_pause(JSContext* cx, unsigned argc, JS::Value* vp) { return pause_or_resume(cx, argc, vp, true); }
bool js_mirelx_MXNode_resume(JSContext* cx, unsigned argc, JS::Value* vp) {
  return pause_or_resume(cx, argc, vp, false);
}

// ============================================================== node event methods

#define MX_NODE_EVENT_NATIVE(member)                                                                                \
  bool js_mirelx_Node_##member(JSContext* cx, unsigned argc, JS::Value* vp) {                                       \
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);                                                               \
    Node* node = this_native<Node>(cx, args);                                                                       \
    if (!node) return FAIL_LOGGED("js_mirelx_Node_" #member, "js_mirelx_Node_" #member " : Invalid Native Object"); \
    call_from_script(node, &Node::member);                                                                          \
    return done(args);                                                                                              \
  }
// Each use defines a native named after the member, which also supplies the text of its error
// message. The argument count is not checked, so extra arguments are ignored. The calls go through
// call_from_script, which keeps the event from coming back to script.
MX_NODE_EVENT_NATIVE(onEnter)
MX_NODE_EVENT_NATIVE(onExit)
MX_NODE_EVENT_NATIVE(onEnterTransitionDidFinish)
MX_NODE_EVENT_NATIVE(onExitTransitionDidStart)
MX_NODE_EVENT_NATIVE(cleanup)
#undef MX_NODE_EVENT_NATIVE

// ============================================================== geometry and colour

namespace {
// A point (or size) from one object argument or two numbers.
template <class T, class FromObject>
bool set_pair(JSContext* cx, unsigned argc, JS::Value* vp, const char* name, FromObject fromObject,
              void (Node::*setter)(const T&)) {
  // One argument goes to `fromObject`; two are read as numbers, so setPosition(3, 4) builds
  // Vec2(3.0f, 4.0f). The setter runs only after a complete conversion, so a failed call leaves
  // the node as it was.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node) return jsb_fail_reported(cx, "Invalid Native Object");
  T value;
  if (argc == 1) {
    if (!fromObject(cx, args[0], &value)) return FAIL_LOGGED(name, "Error processing arguments");
  } else if (argc == 2) {
    double a = 0.0, b = 0.0;
    // Both numbers are converted before either failure is acted on. Text such as "12" passes
    // through ToNumber as 12, and NaN is not rejected.
    bool ok = to_number(cx, args[0], &a);
    ok = to_number(cx, args[1], &b) && ok;
    if (!ok) return FAIL_LOGGED(name, "Error processing arguments");
    value = T(static_cast<float>(a), static_cast<float>(b));
  } else {
    return FAIL_COUNT(argc, 1);
  }
  (node->*setter)(value);
  return done(args);
}
}  // namespace

bool js_mirelx_MXNode_setPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
  // The cast names the overload that takes a Vec2 reference, which is the setter shape the helper
  // expects.
  return set_pair<mirel2d::Vec2>(cx, argc, vp, "js_mirelx_MXNode_setPosition", jsval_to_Point,
                                 static_cast<void (Node::*)(const mirel2d::Vec2&)>(&Node::setPosition));
}

bool js_mirelx_MXNode_setAnchorPoint(JSContext* cx, unsigned argc, JS::Value* vp) {
  return set_pair<mirel2d::Vec2>(cx, argc, vp, "js_mirelx_MXNode_setAnchorPoint", jsval_to_Point,
                                 &Node::setAnchorPoint);
}

bool js_mirelx_MXNode_setContentSize(JSContext* cx, unsigned argc, JS::Value* vp) {
  // Same path with Size as the pair type, so the two-number form gives width and then height.
  return set_pair<mirel2d::Size>(cx, argc, vp, "js_mirelx_MXNode_setContentSize", jsval_to_Size, &Node::setContentSize);
}

bool js_mirelx_MXNode_setColor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node) return FAIL_LOGGED("js_mirelx_MXNode_setColor", "js_mirelx_Node_setColor : Invalid Native Object");
  if (argc != 1)
    return jsb_fail_reported(cx, "js_mirelx_Node_setColor : wrong number of arguments: %d, was expecting %d", argc, 1);
  mirel2d::Color3B color;
  if (!jsval_to_Color3B(cx, args[0], &color))
    return FAIL_LOGGED("js_mirelx_MXNode_setColor", "js_mirelx_Node_setColor : Error processing arguments");
  // Reached only with a fully converted colour. Unlike the setters above, there is no form taking
  // separate numbers.
  node->setColor(color);
  return done(args);
}

namespace {
bool convert_to_world(JSContext* cx, unsigned argc, JS::Value* vp, const char* name, bool fromAnchor) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node) return FAIL_LOGGED(name, "%s : Invalid Native Object", name);
  if (argc > 1) return jsb_fail_reported(cx, "%s : wrong number of arguments: %d, was expecting 0 or 1", name, argc);
  // Without an argument this default-constructed point is the one converted.
  mirel2d::Vec2 point;
  if (argc == 1 && !jsval_to_Vec2(cx, args[0], &point))
    return FAIL_LOGGED(name, "%s : Error processing arguments", name);
  // `fromAnchor` selects the AR variant of the conversion; everything else is the same for both
  // natives.
  mirel2d::Vec2 world = fromAnchor ? node->convertToWorldSpaceAR(point) : node->convertToWorldSpace(point);
  args.rval().set(Vec2_to_jsval(cx, world));
  return true;
}
}  // namespace

bool js_mirelx_MXNode_convertToWorldSpace(JSContext* cx, unsigned argc, JS::Value* vp) {
  return convert_to_world(cx, argc, vp, "js_mirelx_MXNode_convertToWorldSpace", false);
}

bool js_mirelx_MXNode_convertToWorldSpaceAR(JSContext* cx, unsigned argc, JS::Value* vp) {
  return convert_to_world(cx, argc, vp, "js_mirelx_MXNode_convertToWorldSpaceAR", true);
}

// Accepts one argument in either of two shapes, a 4x4 matrix or an affine transform. The matrix is
// tried first, so a value that both readers accept is taken as a matrix.
bool js_mirelx_Node_setAdditionalTransform(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Node* node = this_native<Node>(cx, args);
  if (!node)
    return FAIL_LOGGED("js_mirelx_Node_setAdditionalTransform",
                       "js_mirelx_Node_setAdditionalTransform : Invalid Native Object");
  if (argc == 1) {
    mirel2d::Mat4 matrix;
    if (jsval_to_Mat4(cx, args[0], &matrix)) {
      // The matrix is a local of this call, so the pointer is valid only until
      // setAdditionalTransform returns.
      node->setAdditionalTransform(&matrix);
      return done(args);
    }
    // The first reader may have left an exception pending; it has to go before the second one
    // runs, or a successful affine call could still surface as an error in script.
    JS_ClearPendingException(cx);  // not a matrix: try the affine form
    mirel2d::AffineTransform affine;
    if (jsval_to_AffineTransform(cx, args[0], &affine)) {
      node->setAdditionalTransform(affine);
      return done(args);
    }
    // Cleared so that the report below is the only error script sees.
    JS_ClearPendingException(cx);
  }
  // Reached both for a wrong count and for a single argument that neither reader accepts.
  return jsb_fail_reported(cx, "js_mirelx_Node_setAdditionalTransform : wrong number of arguments");
}

// ============================================================== initialisers

namespace {
// T fixes both the type `this` must unwrap to and the class whose init() is called. `function`
// labels the log entry while `name` goes into the message; the two differ for Scene.
template <class T>
bool init_native(JSContext* cx, unsigned argc, JS::Value* vp, const char* function, const char* name) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  T* node = this_native<T>(cx, args);
  if (!node) return FAIL_LOGGED(function, "%s : Invalid Native Object", name);
  if (argc != 0) return jsb_fail_reported(cx, "%s : wrong number of arguments: %d, was expecting %d", name, argc, 0);
  // The result of init() goes to script as a boolean. An init() that returns false is a normal
  // result, not a script error.
  args.rval().setBoolean(node->init());
  return true;
}
}  // namespace

bool js_mirelx_MXLayer_init(JSContext* cx, unsigned argc, JS::Value* vp) {
  return init_native<mirel2d::Layer>(cx, argc, vp, "js_mirelx_MXLayer_init", "js_mirelx_MXLayer_init");
}

bool js_mirelx_MXScene_init(JSContext* cx, unsigned argc, JS::Value* vp) {
  return init_native<mirel2d::Scene>(cx, argc, vp, "js_mirelx_MXScene_init", "js_mirelx_Scene_init");
}

// Without arguments this is a plain init(); with one, the argument must be a script object whose
// native is a Node, which becomes the stencil. Null is refused here, unlike in setGrid.
bool js_mirelx_ClippingNode_init(JSContext* cx, unsigned argc, JS::Value* vp) {
  const char* name = "js_mirelx_ClippingNode_init";
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* node = this_native<mirel2d::ClippingNode>(cx, args);
  if (!node) return FAIL_LOGGED(name, "%s : Invalid Native Object", name);
  if (argc == 0) {
    args.rval().setBoolean(node->init());
    return true;
  }
  if (argc > 1) return jsb_fail_reported(cx, "%s : wrong number of arguments: %d, was expecting %d", name, argc, 1);
  if (!args[0].isObject()) return FAIL_LOGGED(name, "%s : Error processing arguments", name);
  // Two separate steps with separate errors: the object may have no native at all, or a native
  // that is not a Node. The untyped pointer must pass through object_native_as before it is used
  // as a Node.
  void* stencil = native_of_object(&args[0].toObject());
  if (!stencil) return FAIL_LOGGED(name, "Invalid Native Object");
  auto* stencilNode = object_native_as<mirel2d::Node>(&args[0].toObject(), stencil);
  if (!stencilNode) return FAIL_LOGGED(name, "%s : Error processing arguments", name);
  args.rval().setBoolean(node->init(stencilNode));
  return true;
}

bool js_mirelx_NodeGrid_setGrid(JSContext* cx, unsigned argc, JS::Value* vp) {
  const char* name = "js_mirelx_NodeGrid_setGrid";
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* node = this_native<mirel2d::NodeGrid>(cx, args);
  if (!node) return FAIL_LOGGED(name, "%s : Invalid Native Object", name);
  if (argc != 1) return jsb_fail_reported(cx, "%s : wrong number of arguments: %d, was expecting %d", name, argc, 1);
  // Stays null when script passes null, and that null is then handed to setGrid. Undefined,
  // numbers and other non-objects are refused, so leaving the value out by mistake is not taken as
  // null.
  mirel2d::GridBase* grid = nullptr;
  if (args[0].isObject()) {
    void* native = native_of_object(&args[0].toObject());
    if (!native) return FAIL_LOGGED(name, "Invalid Native Object");
    grid = object_native_as<mirel2d::GridBase>(&args[0].toObject(), native);
    if (!grid) return FAIL_LOGGED(name, "%s : Error processing arguments", name);
  } else if (!args[0].isNull()) {
    return FAIL_LOGGED(name, "%s : Error processing arguments", name);
  }
  node->setGrid(grid);
  args.rval().setUndefined();
  return true;
}

// ============================================================== the scheduler

namespace {
// Interval, repeat, delay and paused from argument `first` on; every present one is converted.
struct TimerArgs {
  double interval = 0.0;
  // Applies only when the argument is absent. An explicit undefined becomes NaN, which
  // repeatCount() turns into 0 rather than into endless repetition.
  double repeat = mirel2d::MX_REPEAT_FOREVER;
  double delay = 0.0;
  bool paused = false;
  // With `first` = 2, as in both callers, interval is argument 2, repeat 3, delay 4 and paused 5.
  // False means that at least one conversion threw; the fields must then not be used.
  bool convert(JSContext* cx, const JS::CallArgs& args, unsigned first) {
    bool ok = optional_arg(args, first, [&](JS::HandleValue v) { return to_number(cx, v, &interval); });
    ok = optional_arg(args, first + 1, [&](JS::HandleValue v) { return to_number(cx, v, &repeat); }) && ok;
    ok = optional_arg(args, first + 2, [&](JS::HandleValue v) { return to_number(cx, v, &delay); }) && ok;
    // ToBoolean cannot fail, so `paused` has no part in the result.
    if (first + 3 < args.length()) paused = JS::ToBoolean(args[first + 3]);
    return ok;
  }
  unsigned int repeatCount() const {
    // The forever constant is recognised before the general conversion and passed on as it is.
    // Other values go through to_repeat: 2.7 gives 2, and -1 gives 0.
    return repeat == mirel2d::MX_REPEAT_FOREVER ? mirel2d::MX_REPEAT_FOREVER : to_repeat(repeat);
  }
};

bool is_function(JSContext* cx, JS::HandleValue v) { return JS_TypeOfValue(cx, v) == JSTYPE_FUNCTION; }

// The checks every target native starts with: a scheduler, then the count.
Scheduler* scheduler_for(JSContext* cx, const JS::CallArgs& args, unsigned expected, bool logged, const char* name) {
  // On null the error has already been reported, so callers just return false. `logged` chooses
  // how a missing native is reported, and `name` is used only in that logged case. A wrong count
  // is reported the same way either way.
  Scheduler* scheduler = this_native<Scheduler>(cx, args);
  if (!scheduler) {
    if (logged) {
      FAIL_LOGGED(name, "Invalid Native Object");
    } else {
      jsb_fail_reported(cx, "Invalid Native Object");
    }
    return nullptr;
  }
  if (args.length() != expected) {
    FAIL_COUNT(args.length(), static_cast<int>(expected));
    return nullptr;
  }
  return scheduler;
}

template <class Each>
void each_target_schedule(JS::HandleValue target, Each each) {
  // A target that is not an object, or has no schedules, means no calls and no error. The callback
  // gets wrappers from a copy of the list, so the table may change meanwhile.
  JSObject* obj = object_or_null(target);
  const ScheduleList* list = obj ? find_schedules_by_target(obj) : nullptr;
  if (!list) return;
  for (JSScheduleWrapper* wrapper : ScheduleList(*list))
    if (wrapper) each(wrapper);
}
}  // namespace

// Takes (function, target) or (target, function), then interval, repeat, delay, paused and key. A
// typical call is schedule(f, obj, 0.5, 3, 1, false, "k").
bool js_MXScheduler_schedule(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc < 2) return jsb_fail_reported(cx, "wrong number of arguments");
  Scheduler* scheduler = this_native<Scheduler>(cx, args);
  if (!scheduler) return jsb_fail_reported(cx, "Invalid Native Object");
  JS::RootedValue callback(cx), target(cx);
  bool ok = true;
  // The first position is tested first, so when both arguments are functions the first is the
  // callback and the second the target; a function is an object too and passes the target check.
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
  // A key that cannot be converted does not fail the call: the exception is dropped and the key
  // cleared, discarding any partial result.
  if (argc > 6 && !jsval_to_std_string(cx, args[6], &key)) {
    JS_ClearPendingException(cx);
    key.clear();
  }
  // The check has to come before toObject() below, which requires an object.
  if (!ok) return FAIL_LOGGED("js_MXScheduler_schedule", "Error processing arguments");
  JS::RootedObject targetObj(cx, &target.toObject());
  // No owner: the function and its target live as long as the engine keeps the timer.
  auto wrapper = std::make_shared<JSFunctionWrapper>(cx, targetObj, callback);
  // The lambda holds a shared pointer by value, so the wrapper lives as long as the engine keeps a
  // copy of the callback and is released with the last one.
  auto body = [wrapper](float dt) { jsb_shape::callback_body<void, float>(*wrapper, dt); };
  // This timer is filed with the engine under the target's engine target and the key; no
  // JSScheduleWrapper is made for it. Unscheduling by key has to look up that same engine target.
  scheduler->schedule(body, object_engine_target(targetObj), static_cast<float>(timer.interval), timer.repeatCount(),
                      static_cast<float>(timer.delay), timer.paused, key);
  return done(args);
}

bool js_MXScheduler_scheduleCallbackForTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc < 2) return jsb_fail_reported(cx, "wrong number of arguments");
  Scheduler* scheduler = this_native<Scheduler>(cx, args);
  if (!scheduler) return jsb_fail_reported(cx, "Invalid Native Object");
  TimerArgs timer;
  bool ok = timer.convert(cx, args, 2);
  ok = ok && args[0].isObject();
  if (!ok) return FAIL_LOGGED("js_MXScheduler_scheduleCallbackForTarget", "Error processing arguments");
  // Rooted because making the wrapper below can run script and move the object.
  JS::RootedObject targetObj(cx, &args[0].toObject());
  // No owner: the wrapper keeps its values while the engine keeps its timer.
  JS::RootedValue owner(cx, JS::NullValue());
  bool created = false;
  JSScheduleWrapper* wrapper = find_or_create_schedule_wrapper(targetObj, args[1], owner, args[0], &created);
  // Filed under (target, function), the pair that isScheduled and unscheduleCallbackForTarget
  // search by. A repeated call with the same pair reuses the wrapper and skips this.
  if (created) add_schedule_wrapper(targetObj, args[1], wrapper);
  wrapper->scheduleInterval(scheduler, static_cast<float>(timer.interval), timer.repeatCount(),
                            static_cast<float>(timer.delay), timer.paused);
  return done(args);
}

bool js_MXScheduler_scheduleUpdateForTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc == 0) return jsb_fail_reported(cx, "wrong number of arguments");
  Scheduler* scheduler = this_native<Scheduler>(cx, args);
  if (!scheduler) return jsb_fail_reported(cx, "Invalid Native Object");
  if (!args[0].isObject()) return FAIL_LOGGED("js_MXScheduler_scheduleUpdateForTarget", "Error processing arguments");
  JS::RootedObject targetObj(cx, &args[0].toObject());
  JS::RootedValue update(cx);
  // A failed read ends the call quietly, before priority and paused are looked at.
  if (!read_update(cx, targetObj, &update)) return done(args);
  int32_t priority = 0;
  bool ok = optional_arg(args, 1, [&](JS::HandleValue v) { return jsval_to_int32(cx, v, &priority); });
  const bool paused = argc > 2 && JS::ToBoolean(args[2]);
  if (!ok) return FAIL_LOGGED("js_MXScheduler_scheduleUpdateForTarget", "Error processing arguments");
  JS::RootedValue owner(cx, JS::NullValue());  // the update holds its target until unscheduled
  // The native target is passed as null, since a scheduler target can be any script object and not
  // just a node.
  JSScheduleWrapper* wrapper = update_wrapper(targetObj, update, owner, args[0], nullptr);
  // The wrapper stores the priority besides the engine. It is set on each call, so a reused
  // wrapper takes the new value.
  wrapper->setPriority(priority);
  wrapper->schedulePerFrame(scheduler, priority, paused);
  return done(args);
}

bool js_MXScheduler_unscheduleCallbackForTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 2, false, "js_MXScheduler_unscheduleCallbackForTarget");
  if (!scheduler) return false;
  // Serves two forms whose argument order differs: (key, target) when the first argument is a
  // string, and otherwise (target, function).
  if (args[0].isString()) {
    std::string key;
    if (!jsval_to_std_string(cx, args[0], &key))
      return FAIL_LOGGED("js_MXScheduler_unscheduleCallbackForTarget", "Error processing argument: key");
    // A target without an engine target skips the engine call, and the native still succeeds.
    if (void* target = find_object_engine_target(object_or_null(args[1]))) scheduler->unschedule(key, target);
    return done(args);
  }
  JSObject* target = object_or_null(args[0]);
  // The function is matched by value bits, that is by identity: a second closure with the same
  // source text does not match the one that was scheduled.
  if (JSScheduleWrapper* wrapper =
          target ? find_target_schedule(
                       target, [&](JSScheduleWrapper* w) { return same_value_bits(w->callbackFunction(), args[1]); })
                 : nullptr) {
    // Interval timers are known to the engine by the selector and the wrapper pointer, while
    // per-frame updates use engineTarget(). Mixing the two would miss the timer.
    scheduler->unschedule(JSScheduleWrapper::selector(), wrapper);
    remove_schedule_wrapper(target, wrapper);
  }
  return done(args);
}

bool js_mirelx_MXScheduler_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 1, false, "js_mirelx_MXScheduler_unscheduleUpdate");
  if (!scheduler) return false;
  JSObject* target = object_or_null(args[0]);
  // Finds the target's update by its mark, so the current value of the `update` property plays no
  // part. A target without one is left alone, without an error.
  if (JSScheduleWrapper* wrapper =
          target ? find_target_schedule(target, [](JSScheduleWrapper* w) { return w->isUpdateSchedule(); }) : nullptr) {
    scheduler->unscheduleUpdate(wrapper->engineTarget());
    remove_schedule_wrapper(target, wrapper);
  }
  return done(args);
}

bool js_mirelx_MXScheduler_unscheduleAllForTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 1, false, "js_mirelx_MXScheduler_unscheduleAllForTarget");
  if (!scheduler) return false;
  // The wrappers of a target each bring their own engine target, so the engine is called once per
  // wrapper. The tables are emptied only afterwards, since the loop needs the wrappers alive.
  each_target_schedule(args[0], [&](JSScheduleWrapper* w) { scheduler->unscheduleAllForTarget(w->engineTarget()); });
  if (JSObject* target = object_or_null(args[0])) remove_target_schedules(target);
  return done(args);
}

bool js_mirelx_MXScheduler_unscheduleAll(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 0, true, "js_mirelx_MXScheduler_unscheduleAll");
  if (!scheduler) return false;
  scheduler->unscheduleAll();
  // The engine has dropped its timers at this point, so the tables must be emptied as well;
  // otherwise later lookups would find wrappers whose timers no longer run.
  remove_all_schedules();
  return done(args);
}

bool js_mirelx_MXScheduler_unscheduleAllCallbacksWithMinPriority(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler =
      scheduler_for(cx, args, 1, true, "js_mirelx_MXScheduler_unscheduleAllCallbacksWithMinPriority");
  if (!scheduler) return false;
  int32_t minimum = 0;
  if (!jsval_to_int32(cx, args[0], &minimum))
    return FAIL_LOGGED("js_mirelx_MXScheduler_unscheduleAllCallbacksWithMinPriority", "Error processing arguments");
  scheduler->unscheduleAllWithMinPriority(minimum);
  // Takes the same minimum as the engine call, to keep the tables in step with what the engine has
  // just dropped.
  remove_schedules_with_min_priority(minimum);
  return done(args);
}

bool js_mirelx_MXScheduler_isTargetPaused(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 1, true, "js_mirelx_MXScheduler_isTargetPaused");
  if (!scheduler) return false;
  JSObject* target = object_or_null(args[0]);
  // The predicate accepts any wrapper, so the first one found answers for the whole target. A
  // target with no wrappers, or one that is not an object, gives false.
  JSScheduleWrapper* first = target ? find_target_schedule(target, [](JSScheduleWrapper*) { return true; }) : nullptr;
  args.rval().setBoolean(first && scheduler->isTargetPaused(first->engineTarget()));
  return true;
}

bool js_mirelx_MXScheduler_isScheduled(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 2, false, "js_mirelx_MXScheduler_isScheduled");
  if (!scheduler) return false;
  // The order here is (function, target), the reverse of the function form of
  // unscheduleCallbackForTarget.
  JSObject* target = object_or_null(args[1]);
  JSScheduleWrapper* wrapper =
      target ? find_target_schedule(
                   target, [&](JSScheduleWrapper* w) { return same_value_bits(w->callbackFunction(), args[0]); })
             : nullptr;
  // A filed wrapper alone is not proof of a running timer, so the engine is asked too.
  args.rval().setBoolean(wrapper && scheduler->isScheduled(JSScheduleWrapper::selector(), wrapper));
  return true;
}

namespace {
bool pause_or_resume_target(JSContext* cx, unsigned argc, JS::Value* vp, bool pause) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The name can be empty because it is used only when `logged` is true.
  Scheduler* scheduler = scheduler_for(cx, args, 1, false, "");
  if (!scheduler) return false;
  // Applies to every wrapper of the target, interval timers and per-frame update alike. A target
  // with no schedules is a success that does nothing.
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

bool js_mirelx_MXScheduler_pauseTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
  return pause_or_resume_target(cx, argc, vp, true);
}

bool js_mirelx_MXScheduler_resumeTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
  return pause_or_resume_target(cx, argc, vp, false);
}

bool js_mirelx_MXScheduler_pauseAllTargets(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 0, false, "");
  if (!scheduler) return false;
  // Acts on the engine alone; the wrapper tables stay as they are, so the schedules can still be
  // found and resumed.
  scheduler->pauseAllTargets();
  return done(args);
}

bool js_mirelx_MXScheduler_pauseAllTargetsWithMinPriority(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 1, false, "");
  if (!scheduler) return false;
  int32_t minimum = 0;
  if (!jsval_to_int32(cx, args[0], &minimum))
    return FAIL_LOGGED("js_mirelx_MXScheduler_pauseAllTargetsWithMinPriority", "Error processing arguments");
  // Like pauseAllTargets, this leaves the tables alone: paused schedules stay filed.
  scheduler->pauseAllTargetsWithMinPriority(minimum);
  return done(args);
}

bool js_mirelx_MXScheduler_resumeTargets(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Scheduler* scheduler = scheduler_for(cx, args, 1, false, "");
  if (!scheduler) return false;
  JS::RootedObject array(cx);
  uint32_t length = 0;
  if (!jsb_containers::array_of(cx, args[0], &array, &length))
    return FAIL_LOGGED("js_mirelx_MXScheduler_resumeTargets", "Error processing arguments");
  // Engine targets are gathered first and resumed in one call. Being a set, it merges duplicates:
  // for [a, a, 5], where a has an engine target, it ends up with one entry.
  std::set<void*> targets;
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < length; ++i) {
    // An element whose read throws is skipped with its exception cleared, so one bad entry does
    // not stop the others from being resumed.
    if (!JS_GetElement(cx, array, i, &element)) {
      JS_ClearPendingException(cx);
      continue;
    }
    // Elements that are not objects, and objects without an engine target, are left out without an
    // error.
    if (void* target = element.isObject() ? find_object_engine_target(&element.toObject()) : nullptr)
      targets.insert(target);
  }
  scheduler->resumeTargets(targets);
  return done(args);
}

// ============================================================== registration

void register_core_manual_scheduling(JSContext* cx, JS::HandleObject) {
  // `target` points at the prototype variable rather than holding its value, so the prototype is
  // read when the row is defined. `nargs` only becomes the function's `length` in script; it does
  // not limit the arguments, so the natives check argc themselves.
  struct Row {
    JSObject* const* target;
    const char* name;
    JSNative native;
    unsigned nargs;
  };
  // A native may appear under two names: unschedule and unscheduleCallbackForTarget of the
  // scheduler run the same code, so both accept the key form and the function form.
  const Row rows[] = {
      {&js_mirelx_Node_prototype, "onEnter", js_mirelx_Node_onEnter, 0},
      {&js_mirelx_Node_prototype, "onExit", js_mirelx_Node_onExit, 0},
      {&js_mirelx_Node_prototype, "onEnterTransitionDidFinish", js_mirelx_Node_onEnterTransitionDidFinish, 0},
      {&js_mirelx_Node_prototype, "onExitTransitionDidStart", js_mirelx_Node_onExitTransitionDidStart, 0},
      {&js_mirelx_Node_prototype, "cleanup", js_mirelx_Node_cleanup, 0},
      {&js_mirelx_Node_prototype, "schedule", js_MXNode_schedule, 1},
      {&js_mirelx_Node_prototype, "scheduleOnce", js_MXNode_scheduleOnce, 1},
      {&js_mirelx_Node_prototype, "scheduleUpdateWithPriority", js_mirelx_MXNode_scheduleUpdateWithPriority, 1},
      {&js_mirelx_Node_prototype, "unscheduleUpdate", js_mirelx_MXNode_unscheduleUpdate, 0},
      {&js_mirelx_Node_prototype, "scheduleUpdate", js_mirelx_MXNode_scheduleUpdate, 0},
      {&js_mirelx_Node_prototype, "unschedule", js_MXNode_unschedule, 1},
      {&js_mirelx_Node_prototype, "unscheduleAllCallbacks", js_mirelx_MXNode_unscheduleAllCallbacks, 0},
      {&js_mirelx_Node_prototype, "setPosition", js_mirelx_MXNode_setPosition, 1},
      {&js_mirelx_Node_prototype, "setContentSize", js_mirelx_MXNode_setContentSize, 1},
      {&js_mirelx_Node_prototype, "setAnchorPoint", js_mirelx_MXNode_setAnchorPoint, 1},
      {&js_mirelx_Node_prototype, "setColor", js_mirelx_MXNode_setColor, 1},
      {&js_mirelx_Node_prototype, "pause", js_mirelx_MXNode_pause, 0},
      {&js_mirelx_Node_prototype, "resume", js_mirelx_MXNode_resume, 0},
      {&js_mirelx_Node_prototype, "convertToWorldSpace", js_mirelx_MXNode_convertToWorldSpace, 0},
      {&js_mirelx_Node_prototype, "convertToWorldSpaceAR", js_mirelx_MXNode_convertToWorldSpaceAR, 0},
      {&js_mirelx_Node_prototype, "setAdditionalTransform", js_mirelx_Node_setAdditionalTransform, 1},
      {&js_mirelx_Scheduler_prototype, "resumeTarget", js_mirelx_MXScheduler_resumeTarget, 1},
      {&js_mirelx_Scheduler_prototype, "pauseTarget", js_mirelx_MXScheduler_pauseTarget, 1},
      {&js_mirelx_Scheduler_prototype, "scheduleUpdateForTarget", js_MXScheduler_scheduleUpdateForTarget, 1},
      {&js_mirelx_Scheduler_prototype, "unscheduleUpdate", js_mirelx_MXScheduler_unscheduleUpdate, 1},
      {&js_mirelx_Scheduler_prototype, "schedule", js_MXScheduler_schedule, 2},
      {&js_mirelx_Scheduler_prototype, "scheduleCallbackForTarget", js_MXScheduler_scheduleCallbackForTarget, 2},
      {&js_mirelx_Scheduler_prototype, "unschedule", js_MXScheduler_unscheduleCallbackForTarget, 2},
      {&js_mirelx_Scheduler_prototype, "unscheduleCallbackForTarget", js_MXScheduler_unscheduleCallbackForTarget, 2},
      {&js_mirelx_Scheduler_prototype, "unscheduleAllForTarget", js_mirelx_MXScheduler_unscheduleAllForTarget, 1},
      {&js_mirelx_Scheduler_prototype, "unscheduleAllCallbacks", js_mirelx_MXScheduler_unscheduleAll, 1},
      {&js_mirelx_Scheduler_prototype, "unscheduleAllCallbacksWithMinPriority",
       js_mirelx_MXScheduler_unscheduleAllCallbacksWithMinPriority, 1},
      {&js_mirelx_Scheduler_prototype, "isTargetPaused", js_mirelx_MXScheduler_isTargetPaused, 1},
      {&js_mirelx_Scheduler_prototype, "isScheduled", js_mirelx_MXScheduler_isScheduled, 2},
      {&js_mirelx_Scheduler_prototype, "pauseAllTargets", js_mirelx_MXScheduler_pauseAllTargets, 0},
      {&js_mirelx_Scheduler_prototype, "pauseAllTargetsWithMinPriority",
       js_mirelx_MXScheduler_pauseAllTargetsWithMinPriority, 1},
      {&js_mirelx_Scheduler_prototype, "resumeTargets", js_mirelx_MXScheduler_resumeTargets, 1},
      {&js_mirelx_Layer_prototype, "init", js_mirelx_MXLayer_init, 0},
      {&js_mirelx_Scene_prototype, "init", js_mirelx_MXScene_init, 0},
      {&js_mirelx_NodeGrid_prototype, "setGrid", js_mirelx_NodeGrid_setGrid, 1},
      {&js_mirelx_ClippingNode_prototype, "init", js_mirelx_ClippingNode_init, 0},
  };
  for (const Row& row : rows) {
    // Rooted because defining a function allocates and may move the prototype. A prototype that is
    // still null is skipped silently, so this must run after the classes are registered or their
    // methods will be absent.
    JS::RootedObject target(cx, *row.target);
    if (target) JS_DefineFunction(cx, target, row.name, row.native, row.nargs, kNativeFlags);
  }
}
