#include "bindings/runtime/jsb_holders.h"

#include <new>
#include <unordered_map>
#include <vector>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_deferred_refs.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_weak_table.h"
#include "js/CallAndConstruct.h"
#include "js/GCAPI.h"
#include "js/Realm.h"
#include "js/TracingAPI.h"
#include "jsapi.h"

namespace {
// Every holder, walked at each collection. A holder made or destroyed during
// a walk (a sweep or a forgotten world may let go of others) never
// invalidates it: a destroyed one leaves an empty place, removed after. The
// places are closed up once they are half the list, so letting go of many
// holders one by one costs each a constant share, not a pass over them all.
struct Holders {
  std::vector<TracedHolder*> list;
  std::unordered_map<TracedHolder*, size_t> place;
  int walking = 0;
  size_t holes = 0;

  void add(TracedHolder* holder) {
    place[holder] = list.size();
    list.push_back(holder);
  }
  void remove(TracedHolder* holder) {
    auto it = place.find(holder);
    if (it == place.end()) return;
    list[it->second] = nullptr;
    place.erase(it);
    ++holes;
    if (!walking && 2 * holes > list.size()) compact();
  }
  template <class F>
  void walk(F f) {
    ++walking;
    for (size_t i = 0; i < list.size(); ++i)  // grows if a holder is made meanwhile
      if (TracedHolder* holder = list[i]) f(holder);
    if (--walking == 0 && holes) compact();
  }
  void compact() {
    size_t kept = 0;
    for (TracedHolder* holder : list)
      if (holder) {
        place[holder] = kept;
        list[kept++] = holder;
      }
    list.resize(kept);
    holes = 0;
  }
};
Holders all_holders;

unsigned current_world() {
  ScriptingCore* core = ScriptingCore::peekInstance();
  return core ? core->worldGeneration() : 0;
}

// The native an owner stands for now.
void* native_of(const JS::Value& owner) {
  if (!owner.isObject()) return nullptr;
  JSProxy* proxy = proxy_for_object(&owner.toObject());
  return proxy ? proxy->native : nullptr;
}

// References are dropped only when it is safe and still meaningful: not
// inside a collection, with the owner alive and still standing for the
// native it stood for when the holder was made.
bool may_remove_refs(const HeldValue& owner, void* ownerNative) {
  ScriptingCore* core = live_script_core();
  if (!core || core->ownerBeingFinalized() || !owner.isSet()) return false;
  return !ownerNative || native_of(owner.get()) == ownerNative;
}

// The hooks run at the next safe point, not inside the holder's work
// (jsb_deferred_refs.h).
void call_jsb(const char* function, JS::HandleValue first, JS::HandleValue second) {
  ScriptingCore* core = live_script_core();
  if (!core || !core->mainGlobalObject()) return;
  defer_ref_call(core->scriptContext(), function, DeferredRefOwner::Value, first, second);
}

void call_jsb_root(const char* function, JS::HandleValue target) {
  ScriptingCore* core = live_script_core();
  if (!core || !target.isObject() || !core->mainGlobalObject()) return;
  defer_ref_call(core->scriptContext(), function, DeferredRefOwner::Root, JS::NullHandleValue, target);
}

void remove_refs(const HeldValue& owner, std::initializer_list<const HeldValue*> values) {
  JSContext* cx = ScriptingCore::peekInstance()->scriptContext();
  JS::RootedValue ownerValue(cx, owner.get()), value(cx);
  for (const HeldValue* held : values) {
    if (!held->isSet()) continue;
    value = held->get();
    remove_native_ref(ownerValue, value);
  }
}

}  // namespace

// ---------------------------------------------------------------------------

void HeldValue::trace(JSTracer* trc, bool strong, const char* name) {
  const JS::Value& value = _value.unbarrieredGet();
  if (!value.isGCThing() || (value.isObject() && !strong)) return;
  JS::TraceEdge(trc, &_value, name);
}

void HeldValue::sweep(JSTracer* trc) {
  if (!_value.unbarrieredGet().isGCThing()) return;
  // Follows a moved value; a weakly held object that died becomes undefined.
  if (!weak_value_survives(trc, &_value)) _value = JS::UndefinedValue();
}

TracedHolder::TracedHolder() : _world(current_world()) { all_holders.add(this); }

TracedHolder::~TracedHolder() { all_holders.remove(this); }

void TracedHolder::traceHeld(JSTracer* trc, bool strong, Values values, const char* name) {
  for (HeldValue* held : values) held->trace(trc, strong, name);
}

void TracedHolder::sweepHeld(JSTracer* trc, Values values) {
  for (HeldValue* held : values) held->sweep(trc);
}

void TracedHolder::forgetHeld(Values values) {
  for (HeldValue* held : values) held->set(JS::UndefinedValue());
  _world = 0;
}

bool TracedHolder::live() const { return _world != 0 && _world == current_world() && live_script_core(); }

void traced_holders_trace(JSTracer* trc, void*) {
  all_holders.walk([trc](TracedHolder* holder) { holder->trace(trc); });
}

void traced_holders_sweep(JSTracer* trc, void*) {
  all_holders.walk([trc](TracedHolder* holder) { holder->sweep(trc); });
}

void traced_holders_forget_world() {
  all_holders.walk([](TracedHolder* holder) { holder->forgetWorld(); });
}

// ---------------------------------------------------------------------------

void add_native_ref(JS::HandleValue owner, JS::HandleValue target) {
  if (!owner.isObject() || !target.isObject()) return;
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

JSFunctionWrapper::JSFunctionWrapper(JSContext* cx, JS::HandleObject thisObj, JS::HandleValue fn) : _cx(cx) {
  _this.set(JS::ObjectOrNullValue(thisObj));
  _fn.set(fn);
}

JSFunctionWrapper::JSFunctionWrapper(JSContext* cx, JS::HandleObject thisObj, JS::HandleValue fn, JS::HandleValue owner)
    : JSFunctionWrapper(cx, thisObj, fn) {
  if (owner.isNullOrUndefined()) return;
  _owner.set(owner);
  _hadOwner = true;
  _ownerNative = native_of(owner);
  JS::RootedValue thisValue(cx, _this.get());
  add_native_ref(owner, thisValue);
  if (_fn.isSet()) add_native_ref(owner, fn);
}

JSFunctionWrapper::~JSFunctionWrapper() {
  if (live() && may_remove_refs(_owner, _ownerNative)) remove_refs(_owner, {&_this, &_fn});
}

bool JSFunctionWrapper::invoke(unsigned argc, JS::Value* argv, JS::MutableHandleValue rval) {
  return invoke(JS::HandleValueArray::fromMarkedLocation(argc, argv), rval);
}

bool JSFunctionWrapper::invoke(const JS::HandleValueArray& args, JS::MutableHandleValue rval) {
  if (!live() || !_fn.isSet()) return false;
  ScriptingCore* core = ScriptingCore::peekInstance();
  AutoReportUncaught reportIfTopLevel(_cx);
  JS::RootedObject global(_cx, core->mainGlobalObject());
  JSAutoRealm ar(_cx, global);
  JS::RootedObject thisObj(_cx, _this.get().isObject() ? &_this.get().toObject() : nullptr);
  JS::RootedValue fn(_cx, _fn.get());
  return JS_CallFunctionValue(_cx, thisObj, fn, args, rval);
}

namespace {
// The counted native a script object stands for is held by more than that
// object: by a node, a cache, queued work.
bool kept_by_engine(const JS::Value& owner) {
  if (!owner.isObject()) return false;
  JSObject* obj = &owner.toObject();
  const JSClass* cls = JS::GetClass(obj);
  if (!is_bound_class(cls) || !bound_class_is_counted(cls)) return false;
  const JSProxy* proxy = bound_object_record(obj);
  if (!proxy || !proxy->native) return false;
  return static_cast<const mirel2d::Ref*>(proxy->native)->getReferenceCount() > (proxy->holdsReference ? 1u : 0u);
}
}  // namespace

void JSFunctionWrapper::trace(JSTracer* trc) {
  // Judged while marking, when every object the holder names is in place;
  // the other tracers (which move things) go by the last judgement.
  if (_whileOwnerKept && trc->isMarkingTracer()) _ownerKept = kept_by_engine(_owner.peek());
  const bool strong = !_hadOwner || (_whileOwnerKept && _ownerKept);
  traceHeld(trc, strong, {&_this, &_fn}, "function holder value");
}

void JSFunctionWrapper::sweep(JSTracer* trc) { sweepHeld(trc, {&_owner, &_this, &_fn}); }

void JSFunctionWrapper::forgetWorld() { forgetHeld({&_this, &_fn, &_owner}); }

// ---------------------------------------------------------------------------

JSCallbackWrapper::JSCallbackWrapper(JS::HandleValue owner) {
  if (owner.isNullOrUndefined()) return;
  _owner.set(owner);
  _hadOwner = true;
  _ownerNative = native_of(owner);
}

JSCallbackWrapper::~JSCallbackWrapper() {
  if (live() && may_remove_refs(_owner, _ownerNative)) remove_refs(_owner, {&_function, &_this, &_extra});
}

void JSCallbackWrapper::set(HeldValue& field, JS::HandleValue value) {
  if (value.isNullOrUndefined() || !live()) return;
  if (_owner.isSet()) {
    JSContext* cx = ScriptingCore::peekInstance()->scriptContext();
    JS::RootedValue owner(cx, _owner.get()), previous(cx, field.get());
    remove_native_ref(owner, previous);
    add_native_ref(owner, value);
  }
  field.set(value);
}

void JSCallbackWrapper::trace(JSTracer* trc) {
  traceHeld(trc, !owned(), {&_function, &_this, &_extra}, "callback holder value");
}

void JSCallbackWrapper::sweep(JSTracer* trc) { sweepHeld(trc, {&_owner, &_function, &_this, &_extra}); }

void JSCallbackWrapper::forgetWorld() { forgetHeld({&_owner, &_function, &_this, &_extra}); }

// ---------------------------------------------------------------------------

StringRef* StringRef::create() {
  auto* ref = new (std::nothrow) StringRef();
  if (!ref) return nullptr;
  if (!ref->init()) {
    delete ref;
    return nullptr;
  }
  ref->autorelease();
  return ref;
}
