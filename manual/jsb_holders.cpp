/*
 * Keeps script values alive for native callbacks and gives them up again without touching a
 * finished world. A holder enters the shared set on construction; with an owner it registers its
 * values through the script-side jsb functions, and without one it marks itself to be traced. It
 * also stamps the current world generation, which live() compares before a call or a removal.
 * Destruction undoes the registrations, provided the owner still stands for the same native, and
 * then leaves the set.
 */
#include "jsb_holders.h"

#include <unordered_set>

#include "ScriptingCore.h"
#include "js/CallAndConstruct.h"
#include "js/Realm.h"
#include "js/TracingAPI.h"
#include "jsapi.h"
#include "jsb_proxy.h"

namespace {
std::unordered_set<TracedHolder*> traced_holders;

bool is_set(const JS::Value& v) { return !v.isNullOrUndefined(); }

ScriptingCore* live_core() {
  ScriptingCore* core = ScriptingCore::peekInstance();
  return core && core->scriptContext() && core->mainGlobalObject() ? core : nullptr;
}

// The native paired with an owner value now, or null.
void* native_of(const JS::Value& owner) {
  if (!owner.isObject()) return nullptr;
  JSProxy* proxy = proxy_for_object(&owner.toObject());
  return proxy ? proxy->native : nullptr;
}

// References are only dropped when it is safe and still meaningful: not
// inside a collection, and only while the owner still stands for the native
// it stood for when the holder was made.
bool may_remove_refs(const JS::Value& owner, void* ownerNative) {
  ScriptingCore* core = live_core();
  if (!core || core->ownerBeingFinalized()) return false;
  if (!is_set(owner)) return false;
  // An owner that had no native at construction skips this test. Otherwise an object rebound from
  // one native to another no longer matches, and its references are left alone.
  if (ownerNative && native_of(owner) != ownerNative) return false;
  return true;
}

// Calls the named function of the global jsb object inside the main global's realm. The result is
// discarded, so callers are not told of a failure, and without a live core nothing happens.
void call_jsb(const char* function, JS::HandleValue first, JS::HandleValue second) {
  ScriptingCore* core = live_core();
  if (!core) return;
  JSContext* cx = core->scriptContext();
  JS::RootedObject global(cx, core->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  JS::RootedObject jsb(cx, get_or_create_child_object(cx, global, "jsb"));
  if (!jsb) return;
  JS::RootedValueArray<2> args(cx);
  args[0].set(first);
  args[1].set(second);
  JS::RootedValue jsbValue(cx, JS::ObjectValue(*jsb)), rval(cx);
  core->callFunctionByName(jsbValue, function, args, &rval);
}

// Lets jsb._root play the owner, for targets that have no owner of their own. If that object
// cannot be obtained, null is passed in its place.
void call_jsb_root(const char* function, JS::HandleValue target) {
  ScriptingCore* core = live_core();
  if (!core || !target.isObject()) return;
  JSContext* cx = core->scriptContext();
  JS::RootedObject global(cx, core->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  JS::RootedObject jsb(cx, get_or_create_child_object(cx, global, "jsb"));
  if (!jsb) return;
  JS::RootedObject root(cx, get_or_create_child_object(cx, jsb, "_root"));
  JS::RootedValue rootValue(cx, root ? JS::ObjectValue(*root) : JS::NullValue());
  call_jsb(function, rootValue, target);
}

}  // namespace

// ---------------------------------------------------------------------------

TracedHolder::TracedHolder() { traced_holders.insert(this); }

TracedHolder::~TracedHolder() { traced_holders.erase(this); }

void traced_holders_trace(JSTracer* trc, void*) {
  for (TracedHolder* holder : traced_holders)
    if (holder->traced()) holder->trace(trc);
}

void traced_holders_forget_world() {
  // An implementation must not create or destroy holders here, because that would change the set
  // while this loop walks it.
  for (TracedHolder* holder : traced_holders) holder->forgetWorld();
}

// ---------------------------------------------------------------------------

void add_native_ref(JS::HandleValue owner, JS::HandleValue target) {
  // Only objects are registered. A primitive such as the number 7 is passed over here and in
  // remove_native_ref() alike, so the two stay balanced.
  if (!owner.isObject() || !target.isObject()) return;
  // An object needs no reference to keep itself alive.
  if (&owner.toObject() == &target.toObject()) return;
  call_jsb("registerNativeRef", owner, target);
}

void remove_native_ref(JS::HandleValue owner, JS::HandleValue target) {
  if (!owner.isObject() || !target.isObject()) return;
  call_jsb("unregisterNativeRef", owner, target);
}

// Symmetric with add_root_ref: whatever was registered is unregistered,
// paired with a native or not.
void add_root_ref(JS::HandleValue target) { call_jsb_root("registerNativeRef", target); }
void remove_root_ref(JS::HandleValue target) { call_jsb_root("unregisterNativeRef", target); }

// ---------------------------------------------------------------------------

static unsigned current_world() {
  // Zero stands for no runtime, and live() rejects it, so a holder made without a core stays inert
  // for good.
  ScriptingCore* core = ScriptingCore::peekInstance();
  return core ? core->worldGeneration() : 0;
}

JSFunctionWrapper::JSFunctionWrapper(JSContext* cx, JS::HandleObject thisObj, JS::HandleValue fn)
    : _cx(cx), _this(thisObj), _fn(fn), _owner(JS::UndefinedValue()), _world(current_world()) {
  setTraced(true);
}

JSFunctionWrapper::JSFunctionWrapper(JSContext* cx, JS::HandleObject thisObj, JS::HandleValue fn,
                                     JS::HandleValue owner)
    : _cx(cx), _this(thisObj), _fn(fn), _owner(JS::UndefinedValue()), _world(current_world()) {
  // A null or undefined owner gives the same result as the constructor that takes none: the holder
  // is traced and registers nothing.
  if (!is_set(owner)) {
    setTraced(true);
    return;
  }
  _owner = owner;
  _ownerNative = native_of(owner);
  JS::RootedValue thisValue(cx, thisObj ? JS::ObjectValue(*thisObj) : JS::NullValue());
  if (thisObj) add_native_ref(owner, thisValue);
  if (is_set(fn)) add_native_ref(owner, fn);
}

JSFunctionWrapper::~JSFunctionWrapper() {
  // Owner-less holders return here as well, because their _owner is undefined and they have no
  // registration to undo.
  if (!live() || !may_remove_refs(_owner, _ownerNative)) return;
  JS::RootedValue owner(_cx, _owner);
  if (_this) {
    JS::RootedValue thisValue(_cx, JS::ObjectValue(*_this));
    remove_native_ref(owner, thisValue);
  }
  if (is_set(_fn)) {
    JS::RootedValue fn(_cx, _fn);
    remove_native_ref(owner, fn);
  }
}

// A holder stamped 3 stops being live once current_world() returns 4. The test against zero
// matters when no core exists, since both sides would then be 0 and compare equal.
bool JSFunctionWrapper::live() const { return _world != 0 && _world == current_world() && live_core(); }

bool JSFunctionWrapper::invoke(unsigned argc, JS::Value* argv, JS::MutableHandleValue rval) {
  // The array is used in place and not rooted here, so the caller must keep argv rooted for the
  // whole call.
  return invoke(JS::HandleValueArray::fromMarkedLocation(argc, argv), rval);
}

bool JSFunctionWrapper::invoke(const JS::HandleValueArray& args, JS::MutableHandleValue rval) {
  // False can therefore also mean that the world has ended, in which case rval is left as it was
  // and no script ran.
  if (!live()) return false;
  ScriptingCore* core = ScriptingCore::peekInstance();
  AutoReportUncaught reportIfTopLevel(_cx);
  JS::RootedObject global(_cx, core->mainGlobalObject());
  JSAutoRealm ar(_cx, global);
  // Rooted copies hold both values for the length of the call, whatever the script does to the
  // holder's own fields.
  JS::RootedObject thisObj(_cx, _this);
  JS::RootedValue fn(_cx, _fn);
  return JS_CallFunctionValue(_cx, thisObj, fn, args, rval);
}

void JSFunctionWrapper::trace(JSTracer* trc) {
  // _owner needs no edge: this runs for traced holders, and in those it is undefined.
  JS::TraceEdge(trc, &_this, "function holder this");
  JS::TraceEdge(trc, &_fn, "function holder function");
}

void JSFunctionWrapper::forgetWorld() {
  _this = nullptr;
  _fn = JS::UndefinedValue();
  _owner = JS::UndefinedValue();
  // With the stamp at zero the destructor returns early, so the _ownerNative left behind is not
  // looked at again.
  _world = 0;
}

// ---------------------------------------------------------------------------

JSCallbackWrapper::JSCallbackWrapper(JS::HandleValue owner)
    : _owner(owner), _function(JS::UndefinedValue()), _this(JS::UndefinedValue()),
      _extra(JS::UndefinedValue()), _world(current_world()) {
  _ownerNative = native_of(owner);
  // No values are held yet; the setters register them later if there is an owner, or leave them to
  // trace() if there is none.
  if (!is_set(owner)) setTraced(true);
}

JSCallbackWrapper::~JSCallbackWrapper() {
  if (!live() || !may_remove_refs(_owner, _ownerNative)) return;
  ScriptingCore* core = ScriptingCore::peekInstance();
  JSContext* cx = core->scriptContext();
  JS::RootedValue owner(cx, _owner), value(cx);
  // Each field was registered separately by set(), so each is removed separately; fields that were
  // not filled are skipped.
  for (JS::Heap<JS::Value>* field : {&_function, &_this, &_extra}) {
    value = *field;
    if (is_set(value)) remove_native_ref(owner, value);
  }
}

bool JSCallbackWrapper::live() const { return _world != 0 && _world == current_world() && live_core(); }

JS::Value JSCallbackWrapper::callbackFunction() const { return _function; }
JS::Value JSCallbackWrapper::callbackThis() const { return _this; }
JS::Value JSCallbackWrapper::extraData() const { return _extra; }
JS::Value JSCallbackWrapper::owner() const { return _owner; }

void JSCallbackWrapper::setCallbackFunction(JS::HandleValue value) { set(_function, value); }
void JSCallbackWrapper::setCallbackThis(JS::HandleValue value) { set(_this, value); }
void JSCallbackWrapper::setExtraData(JS::HandleValue value) { set(_extra, value); }

void JSCallbackWrapper::set(JS::Heap<JS::Value>& field, JS::HandleValue value) {
  // Null and undefined are ignored, so a setter can replace a held value but cannot clear it.
  if (!is_set(value) || !live()) return;
  if (is_set(_owner)) {
    JSContext* cx = ScriptingCore::peekInstance()->scriptContext();
    // The old reference goes before the new one is added, so setting the value already held still
    // ends with it registered.
    JS::RootedValue owner(cx, _owner), previous(cx, field);
    if (is_set(previous)) remove_native_ref(owner, previous);
    add_native_ref(owner, value);
  }
  field = value;
}

void JSCallbackWrapper::trace(JSTracer* trc) {
  JS::TraceEdge(trc, &_function, "callback holder function");
  JS::TraceEdge(trc, &_this, "callback holder this");
  JS::TraceEdge(trc, &_extra, "callback holder extra");
}

void JSCallbackWrapper::forgetWorld() {
  _owner = JS::UndefinedValue();
  _function = JS::UndefinedValue();
  _this = JS::UndefinedValue();
  _extra = JS::UndefinedValue();
  _world = 0;
}

// ---------------------------------------------------------------------------

StringRef* StringRef::create() {
  auto* ref = new (std::nothrow) StringRef();
  if (!ref) return nullptr;
  if (!ref->init()) {
    delete ref;
    return nullptr;
  }
  // The caller receives a reference it does not own and must retain the string to keep it past the
  // pool's next drain.
  ref->autorelease();
  return ref;
}
