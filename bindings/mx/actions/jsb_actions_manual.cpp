// Hand-written action natives: sequences and spawns of any number of
// actions, the wrapping methods of interval actions, call-function actions
// calling script, and the path actions built from script arrays of points.

#include <cmath>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "actions/ActionManager.h"
#include "actions/ActionTypes.h"
#include "base/Director.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_invokers.h"
#include "js/CallAndConstruct.h"
#include "js/Conversions.h"
#include "js/GCAPI.h"
#include "js/HeapAPI.h"
#include "js/PropertyAndElement.h"
#include "js/Realm.h"
#include "jsapi.h"

using mirel2d::ActionInterval;
using mirel2d::FiniteTimeAction;
using mirel2d::Vec2;

#define MX_SOURCE_PATH "manual/mirel2d_specifics"

namespace {

// A new engine object of T owned by a new script object of its class; null
// (and the object released) when none can be made.
template <class T>
JSObject* new_owned_object(JSContext* cx, T* native, const char* typeName) {
  JSObject* obj = create_ref_object_owned(cx, native, native_type_lookup(native), typeName);
  if (!obj) native->release();
  return obj;
}

// The numbered count message naming `name`, not the native: one name for
// both curves, and a name where the native's other messages have none.
bool fail_count_as(JSContext* cx, const char* name, unsigned given, unsigned expected) {
  return native_fail_count(cx, NativeSite{name, MX_SOURCE_PATH, __LINE__}, given, expected);
}

// The engine object of `this` when it is of class T.
template <class T>
T* this_as(const JS::CallArgs& args) {
  if (!args.thisv().isObject()) return nullptr;
  JSProxy* found = proxy_for_object(&args.thisv().toObject());
  return found ? jsb_native::native_as<T>(found->native) : nullptr;
}

// The converted points of a script array, freed with the holder.
struct ScriptPoints {
  std::unique_ptr<Vec2[]> points;
  int count = 0;
  bool read(JSContext* cx, JS::HandleValue v) {
    Vec2* raw = nullptr;
    if (!jsval_to_Point_array(cx, v, &raw, &count)) return false;
    points.reset(raw);
    return true;
  }
  mirel2d::PointArray* toPointArray() const {
    mirel2d::PointArray* array = mirel2d::PointArray::create(count);
    for (int i = 0; i < count; ++i) array->addControlPoint(points[i]);
    return array;
  }
  // The array's third point ends the curve; its first two steer it.
  mirel2d::_mxBezierConfig toBezier() const {
    mirel2d::_mxBezierConfig config;
    config.endPosition = points[2];
    config.controlPoint_1 = points[0];
    config.controlPoint_2 = points[1];
    return config;
  }
};

// ---- Sequence.create / Spawn.create

template <class T>
bool composite_create(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* typeName) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc == 0) return native_fail_count_plain(cx, site);
  std::vector<FiniteTimeAction*> actions;
  std::vector<void*> natives;
  if (argc == 1 && jsb_native::array_element_natives(cx, args[0], natives)) {
    // Only actions may reach the engine: an element of another class fails the
    // call.
    bool ok = true;
    for (void* native : natives) {
      if (!native) continue;
      FiniteTimeAction* action = jsb_native::native_as<FiniteTimeAction>(native);
      if (!action) ok = false;
      actions.push_back(action);
    }
    if (!ok) return native_fail_args(cx, site);
  } else {
    for (unsigned i = 0; i < argc; ++i) {
      void* native = args[i].isObject() ? native_of_object(&args[i].toObject()) : nullptr;
      FiniteTimeAction* action = jsb_native::native_as<FiniteTimeAction>(native);
      if (!action) return native_fail_invalid_this_plain(cx);
      actions.push_back(action);
    }
  }
  T* composite = new T();
  if (!composite->init(actions)) {
    composite->release();
    return native_fail_count_plain(cx, site);
  }
  args.rval().setObjectOrNull(new_owned_object(cx, composite, typeName));
  return true;
}

}  // namespace

MX_BIND(js_mirelx_MXSequence_create, unnamed(bound<composite_create<mirel2d::Sequence>>("mirel2d::Sequence")))

MX_BIND(js_mirelx_MXSpawn_create, unnamed(bound<composite_create<mirel2d::Spawn>>("mirel2d::Spawn")))

namespace {

// ---- wrappers of interval actions: the script object comes to stand for the
// wrapper

// The rebinding natives' one order. `this` must stand for an interval action
// and the count must fit; then every argument is converted, which may run
// script (a valueOf, a getter) that rebinds `this` in turn; only then is the
// action read again, and the wrapper made around the action `this` stands
// for at that moment.
class Rebinding {
 public:
  Rebinding(unsigned argc, JS::Value* vp, const NativeSite& site) : _args(JS::CallArgsFromVp(argc, vp)), _site(site) {}
  const JS::CallArgs& args() const { return _args; }

  static constexpr unsigned kAnyCount = ~0u;
  // `this` and the count, before any argument is read.
  bool begin(JSContext* cx, unsigned expected) const {
    if (!this_as<ActionInterval>(_args)) return native_fail_invalid_this(cx, _site);
    if (expected != kAnyCount && _args.length() != expected)
      return native_fail_count(cx, _site, _args.length(), expected);
    return true;
  }
  // The action `this` stands for once the arguments are converted; null
  // (reported) when it stands for none now, or for no interval action.
  ActionInterval* action(JSContext* cx) const {
    ActionInterval* now = this_as<ActionInterval>(_args);
    if (!now) native_fail_invalid_this(cx, _site);
    return now;
  }
  // Makes `this` stand for `wrapper`, a new engine object that holds its own
  // reference to the action read by action(): the object's reference on that
  // action is given back, and the object owns the wrapper's one reference.
  bool finish(JSContext* cx, mirel2d::Action* wrapper) {
    JS::RootedObject self(cx, &_args.thisv().toObject());
    if (!rebind_counted_object(cx, self, wrapper)) {
      wrapper->release();
      return native_fail_invalid_this(cx, _site);
    }
    _args.rval().setObject(*self);
    return true;
  }

 private:
  JS::CallArgs _args;
  const NativeSite& _site;
};

}  // namespace

bool js_mirelx_ActionInterval_repeat(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_ActionInterval_repeat");
  Rebinding call(argc, vp, site);
  double number;
  if (!call.begin(cx, 1) || !JS::ToNumber(cx, call.args()[0], &number)) return false;
  // Truncated toward zero; NaN and values outside int32 count as its smallest
  // value.
  const int32_t times = (std::isnan(number) || number >= 2147483648.0 || number < -2147483648.0)
                            ? INT32_MIN
                            : static_cast<int32_t>(number);
  if (times < 1) return jsb_fail_reported(cx, "%s : Repeat times must be greater than 0", site.name);
  ActionInterval* action = call.action(cx);
  if (!action) return false;
  auto* repeat = new mirel2d::Repeat();
  repeat->initWithAction(action, static_cast<unsigned int>(times));
  return call.finish(cx, repeat);
}

bool js_mirelx_ActionInterval_repeatForever(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_ActionInterval_repeatForever");
  Rebinding call(argc, vp, site);
  if (!call.begin(cx, 0)) return false;
  ActionInterval* action = call.action(cx);
  if (!action) return false;
  auto* forever = new mirel2d::RepeatForever();
  forever->initWithAction(action);
  return call.finish(cx, forever);
}

bool js_mirelx_ActionInterval_speed(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_ActionInterval_speed");
  Rebinding call(argc, vp, site);
  double speed;
  if (!call.begin(cx, 1) || !JS::ToNumber(cx, call.args()[0], &speed)) return false;
  if (speed < 0) return jsb_fail_reported(cx, "%s : Speed must not be negative", site.name);
  ActionInterval* action = call.action(cx);
  if (!action) return false;
  auto* wrapper = new mirel2d::Speed();
  wrapper->initWithAction(action, static_cast<float>(speed));
  return call.finish(cx, wrapper);
}

namespace {

// ---- easing

using EaseMaker = mirel2d::ActionEase* (*)(ActionInterval*, float);

template <class T>
T* owned_ease(T* ease, bool initialised) {
  if (initialised) return ease;
  ease->release();
  return nullptr;
}
template <class T>
mirel2d::ActionEase* plain_ease(ActionInterval* action, float) {
  auto* ease = new T();
  return owned_ease(ease, ease->initWithAction(action));
}
template <class T>
mirel2d::ActionEase* rate_ease(ActionInterval* action, float rate) {
  auto* ease = new T();
  return owned_ease(ease, ease->initWithAction(action, rate));
}
template <class T>
mirel2d::ActionEase* elastic_ease(ActionInterval* action, float period) {
  auto* ease = new T();
  return owned_ease(ease, ease->initWithAction(action, std::isnan(period) ? 0.3f : period));
}

// By tag, as scripts number them.
const EaseMaker kEaseMakers[] = {
    rate_ease<mirel2d::EaseIn>,                     // 0
    rate_ease<mirel2d::EaseOut>,                    // 1
    rate_ease<mirel2d::EaseInOut>,                  // 2
    plain_ease<mirel2d::EaseExponentialIn>,         // 3
    plain_ease<mirel2d::EaseExponentialOut>,        // 4
    plain_ease<mirel2d::EaseExponentialInOut>,      // 5
    plain_ease<mirel2d::EaseSineIn>,                // 6
    plain_ease<mirel2d::EaseSineOut>,               // 7
    plain_ease<mirel2d::EaseSineInOut>,             // 8
    elastic_ease<mirel2d::EaseElasticIn>,           // 9
    elastic_ease<mirel2d::EaseElasticOut>,          // 10
    elastic_ease<mirel2d::EaseElasticInOut>,        // 11
    plain_ease<mirel2d::EaseBounceIn>,              // 12
    plain_ease<mirel2d::EaseBounceOut>,             // 13
    plain_ease<mirel2d::EaseBounceInOut>,           // 14
    plain_ease<mirel2d::EaseBackIn>,                // 15
    plain_ease<mirel2d::EaseBackOut>,               // 16
    plain_ease<mirel2d::EaseBackInOut>,             // 17
    plain_ease<mirel2d::EaseBezierAction>,          // 18
    plain_ease<mirel2d::EaseQuadraticActionIn>,     // 19
    plain_ease<mirel2d::EaseQuadraticActionOut>,    // 20
    plain_ease<mirel2d::EaseQuadraticActionInOut>,  // 21
    plain_ease<mirel2d::EaseQuarticActionIn>,       // 22
    plain_ease<mirel2d::EaseQuarticActionOut>,      // 23
    plain_ease<mirel2d::EaseQuarticActionInOut>,    // 24
    plain_ease<mirel2d::EaseQuinticActionIn>,       // 25
    plain_ease<mirel2d::EaseQuinticActionOut>,      // 26
    plain_ease<mirel2d::EaseQuinticActionInOut>,    // 27
    plain_ease<mirel2d::EaseCircleActionIn>,        // 28
    plain_ease<mirel2d::EaseCircleActionOut>,       // 29
    plain_ease<mirel2d::EaseCircleActionInOut>,     // 30
    plain_ease<mirel2d::EaseCubicActionIn>,         // 31
    plain_ease<mirel2d::EaseCubicActionOut>,        // 32
    plain_ease<mirel2d::EaseCubicActionInOut>,      // 33
};
constexpr int kBezierTag = 18;
constexpr int kLastRateTag = 2;

// A number property of an easing descriptor; false (nothing pending) when
// it cannot be read or converted.
bool number_property(JSContext* cx, JS::HandleObject obj, const char* name, double* out) {
  JS::RootedValue value(cx);
  if (JS_GetProperty(cx, obj, name, &value) && JS::ToNumber(cx, value, out)) return true;
  JS_ClearPendingException(cx);
  return false;
}

// What an easing descriptor asks for, read before any engine object is made.
struct EaseChoice {
  int tag = -1;
  double param = 0;
  double more[3] = {0, 0, 0};  // a Bezier curve's second to fourth parameters
};

// The descriptor's choice; false when it makes none (skipped).
bool read_descriptor(JSContext* cx, JS::HandleObject descriptor, EaseChoice* choice) {
  double tagNumber;
  if (!number_property(cx, descriptor, "tag", &tagNumber)) return false;
  if (!(tagNumber >= 0 && tagNumber < std::size(kEaseMakers)) || tagNumber != std::floor(tagNumber)) return false;
  choice->tag = static_cast<int>(tagNumber);
  if (!number_property(cx, descriptor, "param", &choice->param)) choice->param = std::nan("");
  return choice->tag != kBezierTag || (number_property(cx, descriptor, "param2", &choice->more[0]) &&
                                       number_property(cx, descriptor, "param3", &choice->more[1]) &&
                                       number_property(cx, descriptor, "param4", &choice->more[2]));
}

}  // namespace

bool js_mirelx_ActionInterval_easing(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_ActionInterval_easing");
  Rebinding call(argc, vp, site);
  const JS::CallArgs& args = call.args();
  if (!call.begin(cx, Rebinding::kAnyCount)) return false;
  // The last argument that makes an ease wins; the earlier ones are dropped.
  EaseChoice chosen;
  JS::RootedObject descriptor(cx);
  for (unsigned i = 0; i < argc; ++i) {
    if (!args[i].isObject()) continue;
    descriptor = &args[i].toObject();
    EaseChoice choice;
    if (!read_descriptor(cx, descriptor, &choice)) continue;
    if (choice.tag <= kLastRateTag && std::isnan(choice.param))
      return jsb_fail_reported(cx, "%s : Invalid action: At least one action was expecting parameter", site.name);
    chosen = choice;
  }
  // Without a usable descriptor the object keeps its action.
  if (chosen.tag < 0) return jsb_fail_reported(cx, "%s : no easing could be made from the arguments", site.name);
  ActionInterval* action = call.action(cx);
  if (!action) return false;
  mirel2d::ActionEase* ease = kEaseMakers[chosen.tag](action, static_cast<float>(chosen.param));
  if (!ease)
    return jsb_fail_reported(cx, "%s : Invalid action: At least one action was expecting parameter", site.name);
  if (chosen.tag == kBezierTag)
    static_cast<mirel2d::EaseBezierAction*>(ease)->setBezierParamer(
        static_cast<float>(chosen.param), static_cast<float>(chosen.more[0]), static_cast<float>(chosen.more[1]),
        static_cast<float>(chosen.more[2]));
  return call.finish(cx, ease);
}

namespace {

// ---- call-function actions

// The script values of a call-function action. They live exactly as long as
// something that can still run the action does: the script object of any
// action whose tree holds it (traced from that object, so a closure that
// refers back to its node or action is still collectable) and every action
// the action manager holds (traced as roots). Copies made by clone and
// reverse share the same values.
class ActionCallback final : public TracedHolder {
 public:
  // Null or undefined leaves a value unset.
  explicit ActionCallback(const JS::CallArgs& args) {
    HeldValue* fields[] = {&_function, &_this, &_extra};
    for (unsigned i = 0; i < 3 && i < args.length(); ++i)
      if (!args[i].isNullOrUndefined()) fields[i]->set(args[i]);
  }
  ActionCallback(JS::HandleValue function, JS::HandleValue thisv) {
    if (!function.isNullOrUndefined()) _function.set(function);
    if (!thisv.isNullOrUndefined()) _this.set(thisv);
  }
  JS::Value function() const { return _function.get(); }
  JS::Value thisValue() const { return _this.get(); }
  JS::Value extra() const { return _extra.get(); }
  bool callable() const { return live() && !_function.get().isNullOrUndefined(); }

  // Edges from whatever can run the action.
  void traceValues(JSTracer* trc) { traceHeld(trc, true, {&_function, &_this, &_extra}, "action callback value"); }
  // Alone the holder keeps no object alive, except through a minor
  // collection, which cannot see the edges above.
  void trace(JSTracer* trc) override {
    const bool strong = JS::RuntimeHeapIsMinorCollecting();
    traceHeld(trc, strong, {&_function, &_this, &_extra}, "action callback value");
  }
  void sweep(JSTracer* trc) override { sweepHeld(trc, {&_function, &_this, &_extra}); }
  void forgetWorld() override { forgetHeld({&_function, &_this, &_extra}); }

 private:
  HeldValue _function;
  HeldValue _this;
  HeldValue _extra;
};

// The engine callback: found again through the action by its type.
struct ScriptCallFunc {
  JSContext* cx;
  std::shared_ptr<ActionCallback> values;
  void operator()(mirel2d::Node* node) const;
};

// Calls the function in the main realm with the N arguments `fill` sets.
template <size_t N, class Fill>
void call_back(JSContext* cx, const ActionCallback& values, Fill fill) {
  if (!values.callable()) return;
  JS::RootedObject global(cx, main_global_object());
  if (!global) return;
  JSAutoRealm ar(cx, global);
  JS::RootedValue fn(cx, values.function());
  JS::RootedValueArray<N> argv(cx);
  fill(argv);
  JS::RootedValue thisv(cx, values.thisValue());
  JS::RootedObject thisObj(cx, thisv.isObject() ? &thisv.toObject() : nullptr);
  JS::RootedValue rval(cx);
  if (!JS_CallFunctionValue(cx, thisObj, fn, argv, &rval)) report_callback_failure(cx);
}

void ScriptCallFunc::operator()(mirel2d::Node* node) const {
  call_back<2>(cx, *values, [this, node](JS::RootedValueArray<2>& argv) {
    JSObject* nodeObj = node ? get_or_create_ref_object(cx, node, native_type_lookup(node), "mirel2d::Node") : nullptr;
    argv[0].set(JS::ObjectOrNullValue(nodeObj));
    argv[1].set(values->extra());
  });
}

// The callback of a float action: kept like a call-function's values.
struct ScriptFloatCall {
  JSContext* cx;
  std::shared_ptr<ActionCallback> values;
  void operator()(float value) const {
    call_back<1>(cx, *values, [value](JS::RootedValueArray<1>& argv) { argv[0].setDouble(value); });
  }
};

std::function<void(mirel2d::Node*)> make_call_function(JSContext* cx, const JS::CallArgs& args) {
  return ScriptCallFunc{cx, std::make_shared<ActionCallback>(args)};
}

// The script values of the callback of one action of a tree.
void trace_callback_values(mirel2d::Action* action, void* trc) {
  if (auto* callFunc = dynamic_cast<mirel2d::CallFuncN*>(action)) {
    if (auto* call = callFunc->getFunctionN().target<ScriptCallFunc>())
      call->values->traceValues(static_cast<JSTracer*>(trc));
  } else if (auto* floats = dynamic_cast<mirel2d::ActionFloat*>(action)) {
    if (auto* call = floats->getCallback().target<ScriptFloatCall>())
      call->values->traceValues(static_cast<JSTracer*>(trc));
  }
}

void trace_action_tree(mirel2d::Action* action, void* trc) { action->visitTree(trace_callback_values, trc); }

// Whether a counted native is an action, by its dynamic type (memoised:
// this runs for every bound object in every collection).
bool is_action(mirel2d::Ref* native) {
  static std::unordered_map<const std::type_info*, bool> known;
  const std::type_info* type = &typeid(*native);
  auto found = known.find(type);
  if (found != known.end()) return found->second;
  const bool action = dynamic_cast<mirel2d::Action*>(native) != nullptr;
  known.emplace(type, action);
  return action;
}

void trace_bound_action(JSTracer* trc, mirel2d::Ref* native) {
  if (is_action(native)) trace_action_tree(static_cast<mirel2d::Action*>(native), trc);
}

// Actions the engine runs (or holds paused) call back whatever becomes of
// their script objects.
void trace_managed_actions(JSTracer* trc, void*) {
  mirel2d::Director* director = mirel2d::Director::peekInstance();
  mirel2d::ActionManager* manager = director ? director->getActionManager() : nullptr;
  if (manager) manager->visitActions(trace_action_tree, trc);
}

}  // namespace

bool js_callFunc(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc < 1 || argc > 3) return jsb_fail_reported(cx, "js_callFunc: Invalid number of arguments");
  auto* action = new mirel2d::CallFuncN();
  JS::RootedObject obj(cx, new_owned_object(cx, action, "mirel2d::CallFuncN"));
  if (!obj) {
    args.rval().setNull();
    return true;
  }
  if (action->initWithFunction(make_call_function(cx, args))) {
    args.rval().setObject(*obj);
  } else {
    args.rval().setNull();
  }
  return true;
}

bool js_mirelx_CallFunc_initWithFunction(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_CallFunc_initWithFunction");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc < 1 || argc > 3) return jsb_fail_reported(cx, "Invalid number of arguments");
  // Held: keeping the function may run script, which may let go of it.
  const mirel2d::RefPtr<mirel2d::CallFuncN> action = this_as<mirel2d::CallFuncN>(args);
  if (!action) return native_fail_invalid_this(cx, site);
  action->initWithFunction(make_call_function(cx, args));
  args.rval().setUndefined();
  return true;
}

namespace {

// Duration, from, to and the callback of a float action (the callers checked
// there are four); false (reported) when the numbers are not numbers.
bool float_action_init(JSContext* cx, const JS::CallArgs& args, mirel2d::ActionFloat* action, bool* done) {
  MX_SITE_UNNAMED("js_mirelx_ActionFloat");
  double numbers[3];
  for (unsigned i = 0; i < 3; ++i)
    if (!JS::ToNumber(cx, args[i], &numbers[i])) return native_fail_args(cx, site);
  mirel2d::ActionFloat::Callback callback;
  if (value_is_callable(args[3]))
    callback = ScriptFloatCall{cx, std::make_shared<ActionCallback>(args[3], args.thisv())};
  *done = action->initWithDuration(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]),
                                   static_cast<float>(numbers[2]), callback);
  return true;
}

}  // namespace

bool js_mirelx_ActionFloat_create(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_ActionFloat_create");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 4) return native_fail_count_plain(cx, site);
  auto* action = new mirel2d::ActionFloat();
  bool done = false;
  const bool ok = float_action_init(cx, args, action, &done);
  if (!ok || !done) {
    action->release();
    args.rval().setNull();
    return ok;
  }
  args.rval().setObjectOrNull(new_owned_object(cx, action, "mirel2d::ActionFloat"));
  return true;
}

bool js_mirelx_ActionFloat_initWithDuration(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_ActionFloat_initWithDuration");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Held: converting the arguments runs script, which may let go of it.
  const mirel2d::RefPtr<mirel2d::ActionFloat> action = this_as<mirel2d::ActionFloat>(args);
  if (!action) return native_fail_invalid_this(cx, site);
  if (argc != 4) return fail_count_as(cx, "js_mirelx_ActionFloat_initWithDuration", argc, 4);
  bool done = false;
  if (!float_action_init(cx, args, action.get(), &done)) return false;
  args.rval().setBoolean(done);
  return true;
}

namespace {

// ---- path actions

template <class T>
bool js_BezierActions_create(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_BezierActions_create");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 2) return native_fail_count(cx, site, argc, 2);
  double duration;
  if (!JS::ToNumber(cx, args[0], &duration)) return false;
  ScriptPoints points;
  // A curve needs its three points; fewer must not be read past.
  if (!points.read(cx, args[1]) || points.count < 3) return native_fail_args(cx, site);
  auto* action = new T();
  action->initWithDuration(static_cast<float>(duration), points.toBezier());
  args.rval().setObjectOrNull(new_owned_object(cx, action, typeid(*action).name()));
  return true;
}

template <class T>
bool js_BezierActions_initWithDuration(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_Bezier_initWithDuration");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  const mirel2d::RefPtr<T> action = this_as<T>(args);  // held while script converts the arguments
  if (!action) return native_fail_invalid_this(cx, site);
  // The count message names the "to" form of both curves.
  if (argc != 2) return fail_count_as(cx, "js_mirelx_BezierTo_initWithDuration", argc, 2);
  double duration;
  ScriptPoints points;
  const bool durationOk = JS::ToNumber(cx, args[0], &duration);
  if (!durationOk || !points.read(cx, args[1]) || points.count < 3) return native_fail_args(cx, site);
  args.rval().setBoolean(action->initWithDuration(static_cast<float>(duration), points.toBezier()));
  return true;
}

// Duration, points and (for cardinal splines) the tension of a spline call.
struct SplineArgs {
  double duration = 0;
  double tension = 0;
  ScriptPoints points;
  bool read(JSContext* cx, const JS::CallArgs& args, bool withTension) {
    bool ok = JS::ToNumber(cx, args[0], &duration);
    ok = points.read(cx, args[1]) && ok;
    if (withTension) ok = JS::ToNumber(cx, args[2], &tension) && ok;
    return ok;
  }
};

template <class T, bool Cardinal>
bool spline_create(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  const unsigned expected = Cardinal ? 3 : 2;
  if (argc != expected) return native_fail_count(cx, site, argc, expected);
  SplineArgs in;
  if (!in.read(cx, args, Cardinal)) return native_fail_args(cx, site);
  auto* action = new T();
  if constexpr (Cardinal) {
    action->mirel2d::CardinalSplineTo::initWithDuration(static_cast<float>(in.duration), in.points.toPointArray(),
                                                        static_cast<float>(in.tension));
  } else {
    action->initWithDuration(static_cast<float>(in.duration), in.points.toPointArray());
  }
  args.rval().setObjectOrNull(new_owned_object(cx, action, typeid(*action).name()));
  return true;
}

template <class T>
bool js_CardinalSplineActions_create(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_CardinalSplineActions_create");
  return spline_create<T, true>(cx, argc, vp, site);
}

template <class T>
bool js_CatmullRomActions_create(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_CatmullRomActions_create");
  return spline_create<T, false>(cx, argc, vp, site);
}

template <class T, bool Cardinal>
bool spline_init(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  const mirel2d::RefPtr<T> action = this_as<T>(args);  // held while script converts the arguments
  if (!action) return native_fail_invalid_this(cx, site);
  const unsigned expected = Cardinal ? 3 : 2;
  if (argc != expected) return native_fail_count(cx, site, argc, expected);
  SplineArgs in;
  if (!in.read(cx, args, Cardinal)) return native_fail_args(cx, site);
  bool done;
  if constexpr (Cardinal) {
    done = action->initWithDuration(static_cast<float>(in.duration), in.points.toPointArray(),
                                    static_cast<float>(in.tension));
  } else {
    done = action->initWithDuration(static_cast<float>(in.duration), in.points.toPointArray());
  }
  args.rval().setBoolean(done);
  return true;
}

}  // namespace

MX_BIND(js_mirelx_CardinalSplineTo_initWithDuration, bound<spline_init<mirel2d::CardinalSplineTo, true>>())

namespace {

template <class T>
bool js_CatmullRomActions_initWithDuration(JSContext* cx, unsigned argc, JS::Value* vp) {
  // Its messages name the CatmullRom classes together.
  MX_SITE("js_mirelx_CatmullRom_initWithDuration");
  return spline_init<T, false>(cx, argc, vp, site);
}

}  // namespace

// The spline and Bezier classes' natives, one each: rows of their lists
// (auto/mx/actions).
MX_NATIVE(js_mirelx_BezierBy_create) { return js_BezierActions_create<mirel2d::BezierBy>(cx, argc, vp); }
MX_NATIVE(js_mirelx_BezierBy_initWithDuration) {
  return js_BezierActions_initWithDuration<mirel2d::BezierBy>(cx, argc, vp);
}
MX_NATIVE(js_mirelx_BezierTo_create) { return js_BezierActions_create<mirel2d::BezierTo>(cx, argc, vp); }
MX_NATIVE(js_mirelx_BezierTo_initWithDuration) {
  return js_BezierActions_initWithDuration<mirel2d::BezierTo>(cx, argc, vp);
}
MX_NATIVE(js_mirelx_CardinalSplineBy_create) {
  return js_CardinalSplineActions_create<mirel2d::CardinalSplineBy>(cx, argc, vp);
}
MX_NATIVE(js_mirelx_CardinalSplineTo_create) {
  return js_CardinalSplineActions_create<mirel2d::CardinalSplineTo>(cx, argc, vp);
}
MX_NATIVE(js_mirelx_CatmullRomBy_create) { return js_CatmullRomActions_create<mirel2d::CatmullRomBy>(cx, argc, vp); }
MX_NATIVE(js_mirelx_CatmullRomBy_initWithDuration) {
  return js_CatmullRomActions_initWithDuration<mirel2d::CatmullRomBy>(cx, argc, vp);
}
MX_NATIVE(js_mirelx_CatmullRomTo_create) { return js_CatmullRomActions_create<mirel2d::CatmullRomTo>(cx, argc, vp); }
MX_NATIVE(js_mirelx_CatmullRomTo_initWithDuration) {
  return js_CatmullRomActions_initWithDuration<mirel2d::CatmullRomTo>(cx, argc, vp);
}

void register_core_manual_actions(JSContext* cx, JS::HandleObject) {
  set_bound_native_tracer(trace_bound_action);
  JS_RemoveExtraGCRootsTracer(cx, trace_managed_actions, nullptr);
  JS_AddExtraGCRootsTracer(cx, trace_managed_actions, nullptr);
}
