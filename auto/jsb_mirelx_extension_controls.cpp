// Natives of mx.Control, the base of the extension controls, its class
// registration, and the targets through which scripts hear control events.

#include "ScriptingCore.h"
#include "base/Log.h"
#include "event/Touch.h"
#include "extension/Control.h"
#include "js/PropertySpec.h"
#include "jsb_class_registration.h"
#include "jsb_errors.h"
#include "jsb_holders.h"
#include "jsb_mirelx_assets_manager.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"
#include "jsb_schedule_wrappers.h"

// Lets scripts create mx.Control objects, use their state, and attach functions to their events.
// Plain methods go through generated natives listed in a table, while adding and removing event
// targets is written by hand. An added target becomes a ControlTarget, kept in a list that is the
// control's user object and registered with the control; on an event the engine calls it, and it
// calls the script function. Add and remove share one test for what counts as the same target. The
// class must be registered before its target natives, which go on the prototype found through mx.
#define MX_SOURCE_PATH "auto/jsb_mirelx_extension_controls"

using mirel2d::extension::Control;

JSObject* js_mirelx_extension_Control_prototype = nullptr;

// These natives reach scripts only through kControlMethods below, so a new one needs a line here
// and an entry there with the same name.
MX_EXT_METHOD(Control, getState)
MX_EXT_METHOD(Control, getTouchLocation)
MX_EXT_METHOD(Control, hasVisibleParents)
MX_EXT_METHOD(Control, isEnabled)
MX_EXT_METHOD(Control, isHighlighted)
MX_EXT_METHOD(Control, isSelected)
MX_EXT_METHOD(Control, isTouchInside)
MX_EXT_METHOD(Control, needsLayout)
MX_EXT_METHOD(Control, sendActionsForControlEvents)
MX_EXT_METHOD(Control, setEnabled)
MX_EXT_METHOD(Control, setHighlighted)
MX_EXT_METHOD(Control, setSelected)

MX_NATIVE(js_mirelx_extension_Control_create) {
  MX_SITE("js_mirelx_extension_Control_create");
  return invoke_factory<&Control::create>(cx, argc, vp, site, "mirel2d::extension::Control");
}

MX_NATIVE(js_mirelx_extension_Control_constructor) {
  return constructor_native<Control>(cx, argc, vp, "mirel2d::extension::Control");
}

// ---------------------------------------------------------------------------
// Targets: one per (target object, callback, mask) added to a control. The
// control's script object owns the callback and the target object as native
// references, so neither dies while the control can call them, and no cycle
// through the control is rooted.

namespace {
constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

class ControlTarget : public JSCallbackWrapper {
 public:
  ControlTarget(JS::HandleValue owner, int mask) : JSCallbackWrapper(owner), _mask(mask) {}
  int mask() const { return _mask; }

  // Calls the script function with the target object as this, and the
  // control's object and the event as arguments.
  void handleControlEvent(mirel2d::Ref* sender, Control::EventType event) {
    ScriptingCore* core = ScriptingCore::peekInstance();
    JSContext* cx = core ? core->scriptContext() : nullptr;
    if (!cx || !live()) return;
    JSProxy* proxy = proxy_for_native(sender);
    if (!proxy) {
      mirel2d::log("Failed to get proxy for control button %p", static_cast<void*>(sender));
      return;
    }
    JS::RootedObject global(cx, core->mainGlobalObject());
    if (!global) return;
    // The caller may be engine code with no realm entered, so the main global's realm is entered
    // before script values are used.
    JSAutoRealm ar(cx, global);
    // Rooted because the call can run the garbage collector. With no target object the stored this
    // is not an object and is passed on as it is.
    JS::RootedValue fn(cx, callbackFunction()), thisv(cx, callbackThis()), rval(cx);
    if (!fn.isObject()) return;
    JS::RootedValueArray<2> argv(cx);
    argv[0].setObject(*proxy->obj.get());
    argv[1].setInt32(static_cast<int32_t>(event));
    // The handler returns nothing to the engine, so a script exception cannot travel further up
    // and is reported here.
    if (!JS::Call(cx, thisv, fn, argv, &rval)) report_callback_failure(cx);
  }

  // Add and remove must hand the engine the same handler for a target, so both take it from here.
  // The cast turns a ControlTarget member into the engine's handler type, which makes it valid
  // only for a ControlTarget object.
  static Control::Handler handler() { return static_cast<Control::Handler>(&ControlTarget::handleControlEvent); }

 private:
  int _mask;
};

// A control's targets, kept as its user object.
class ControlTargets : public mirel2d::Ref {
 public:
  std::vector<mirel2d::RefPtr<ControlTarget>> list;
};

struct TargetCall {
  Control* control = nullptr;
  int mask = 0;
};

// The shared steps of add and remove: the control, three arguments, a
// function as callback and an integer mask. The target may be null.
bool target_call(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, TargetCall* out) {
  out->control = jsb_shape::this_native<Control>(cx, args);
  if (!out->control) return native_fail_invalid_this(cx, site);
  if (args.length() != 3) return native_fail_count(cx, site, args.length(), 3);
  if (!args[1].isObject() || !JS::IsCallable(&args[1].toObject())) return native_fail_args(cx, site);
  if (!jsval_to_int32(cx, args[2], &out->mask)) {
    return jsb_fail_logged(cx, site.file, site.line, site.name, "%s : Error processing control event", site.name);
  }
  return true;
}

bool same_target(const ControlTarget& t, const JS::CallArgs& args, int mask) {
  // Anything but an object counts as no target, so null and undefined match each other. The mask
  // must be equal as a whole: a target added with mask 3 is not found by a call with mask 1, nor
  // does it lose part of its mask.
  const JS::Value target = args[0].isObject() ? args[0] : JS::UndefinedValue();
  const JS::Value held = t.callbackThis();
  return t.mask() == mask && same_value_bits(t.callbackFunction(), args[1]) &&
         (held.isObject() ? same_value_bits(held, target) : !target.isObject());
}

bool js_control_add_target(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE("js_mirelx_MXControl_addTargetWithActionForControlEvents");
  TargetCall call;
  if (!target_call(cx, args, site, &call)) return false;
  args.rval().setUndefined();
  mirel2d::Ref* user = call.control->getUserObject();
  auto* targets = dynamic_cast<ControlTargets*>(user);
  // A user object of another type belongs to someone else, so the call fails rather than replace
  // it. Remove treats the same case as nothing to remove and succeeds.
  if (!targets && user) {
    return jsb_fail_logged(cx, site.file, site.line, site.name, "%s : the control's user object is in use", site.name);
  }
  if (!targets) {
    targets = new ControlTargets();
    call.control->setUserObject(targets);
    // The new object starts with one reference and the control now holds its own, so the first is
    // given up. The control's user object slot is what keeps the list alive from here on.
    targets->release();
  }
  // Adding the same target twice succeeds but changes nothing, so one event does not call the
  // function twice because of it.
  for (const auto& t : targets->list)
    if (same_target(*t.get(), args, call.mask)) return true;
  auto* target = new ControlTarget(args.thisv(), call.mask);
  target->setCallbackFunction(args[1]);
  if (args[0].isObject()) target->setCallbackThis(args[0]);
  targets->list.emplace_back(target);
  // The list took its reference before this one is dropped, so target is still valid for the
  // registration below.
  target->release();
  call.control->addTargetWithActionForControlEvents(target, ControlTarget::handler(),
                                                    static_cast<Control::EventType>(call.mask));
  return true;
}

bool js_control_remove_target(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE("js_mirelx_MXControl_removeTargetWithActionForControlEvents");
  TargetCall call;
  if (!target_call(cx, args, site, &call)) return false;
  args.rval().setUndefined();
  auto* targets = dynamic_cast<ControlTargets*>(call.control->getUserObject());
  if (!targets) return true;
  for (auto it = targets->list.begin(); it != targets->list.end(); ++it) {
    if (!same_target(*it->get(), args, call.mask)) continue;
    // Erasing drops the list's reference, so this copy keeps the target alive while the engine
    // unregisters it. The erase also invalidates the iterator, which is why the loop ends with a
    // break.
    mirel2d::RefPtr<ControlTarget> removed = *it;
    targets->list.erase(it);
    call.control->removeTargetWithActionForControlEvents(removed.get(), ControlTarget::handler(),
                                                         static_cast<Control::EventType>(call.mask));
    removed.reset();
    // Native references are a set: another target of the same function or
    // object keeps its own.
    for (const auto& t : targets->list) {
      JS::RootedValue fn(cx, t->callbackFunction()), thisv(cx, t->callbackThis());
      add_native_ref(args.thisv(), fn);
      add_native_ref(args.thisv(), thisv);
    }
    break;
  }
  return true;
}

#define MX_FN(Cls, script, n) JS_FN(#script, MX_EXT_NAME(Cls, script), n, kFlags)
const JSFunctionSpec kControlMethods[] = {
    MX_FN(Control, getState, 0),           MX_FN(Control, getTouchLocation, 1),
    MX_FN(Control, hasVisibleParents, 0),  MX_FN(Control, isEnabled, 0),
    MX_FN(Control, isHighlighted, 0),      MX_FN(Control, isSelected, 0),
    MX_FN(Control, isTouchInside, 1),      MX_FN(Control, needsLayout, 0),
    MX_FN(Control, sendActionsForControlEvents, 1), MX_FN(Control, setEnabled, 1),
    MX_FN(Control, setHighlighted, 1),     MX_FN(Control, setSelected, 1),
    JS_FS_END};
const JSFunctionSpec kControlStatics[] = {MX_FN(Control, create, 0), JS_FS_END};
#undef MX_FN
}  // namespace

void register_extension_control_classes(JSContext* cx, JS::HandleObject mx) {
  const CoreClassSpec spec{"Control", "Control", js_mirelx_extension_Control_constructor, kControlMethods,
                           kControlStatics, true, false, &js_mirelx_extension_Control_prototype,
                           &js_mirelx_Layer_prototype, &register_native_type<Control>};
  register_core_class(cx, mx, spec);
}

// Must run after register_extension_control_classes, since it looks up Control on mx and then its
// prototype; if either is not an object, it returns without adding anything.
void register_control_target_natives(JSContext* cx, JS::HandleObject mx) {
  JS::RootedValue v(cx);
  if (!JS_GetProperty(cx, mx, "Control", &v) || !v.isObject()) return;
  JS::RootedObject cls(cx, &v.toObject());
  if (!JS_GetProperty(cx, cls, "prototype", &v) || !v.isObject()) return;
  JS::RootedObject proto(cx, &v.toObject());
  JS_DefineFunction(cx, proto, "addTargetWithActionForControlEvents", js_control_add_target, 3, kFlags);
  JS_DefineFunction(cx, proto, "removeTargetWithActionForControlEvents", js_control_remove_target, 3, kFlags);
}
