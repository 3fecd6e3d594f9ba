/*
 * Ties the life of engine objects to the script objects that stand for them. Making a pair creates
 * the script object, records the pairing in a JSProxy and attaches a hook object that only the
 * owner is meant to keep alive. When the collector takes the owner, the hook goes too, and its
 * finalizer ends the pairing. It then gives back the reference of a counted native or runs the
 * deleter of an adopted plain one. The pairing must exist before the hook is attached, because the
 * hook stores a pointer to its record.
 */
#include "bindings/runtime/jsb_object_life.h"

#include <unordered_map>

#include "base/Ref.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "bindings/runtime/jsb_type_registry.h"
#include "js/Class.h"
#include "js/Object.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"

namespace {

// Plain natives to destroy along with their script object, keyed by address, each with its
// deleter. An entry must go before its native is freed by other means: a later object at the same
// address would otherwise look adopted.
std::unordered_map<void*, void (*)(void*)> adopted_plain_natives;

void ref_hook_finalize(JS::GCContext*, JSObject* hook);
void obj_hook_finalize(JS::GCContext*, JSObject* hook);

const JSClassOps kRefHookOps = {nullptr, nullptr,           nullptr, nullptr, nullptr,
                                nullptr, ref_hook_finalize, nullptr, nullptr, nullptr};
const JSClassOps kObjHookOps = {nullptr, nullptr,           nullptr, nullptr, nullptr,
                                nullptr, obj_hook_finalize, nullptr, nullptr, nullptr};
// Foreground finalization keeps the finalizer on the main thread, which it needs because it
// changes reference counts and tables that have no lock. The two reserved slots are the record and
// owner slots below.
const JSClass kRefHookClass = {"RefFinalizeHook", JSCLASS_HAS_RESERVED_SLOTS(2) | JSCLASS_FOREGROUND_FINALIZE,
                               &kRefHookOps,      nullptr,
                               nullptr,           nullptr};
const JSClass kObjHookClass = {"ObjFinalizeHook", JSCLASS_HAS_RESERVED_SLOTS(2) | JSCLASS_FOREGROUND_FINALIZE,
                               &kObjHookOps,      nullptr,
                               nullptr,           nullptr};

// The hook's first slot points at its owner's pairing record; the second
// holds the owner itself, so that the two are always collected together.
const uint32_t kHookRecordSlot = 0;
const uint32_t kHookOwnerSlot = 1;

// Ends the owner's pairing; the native it stood for, or null.
void* end_pairing_of_hook_owner(JSObject* hook) {
  // A slot that was never filled reads as null, so a hook made by script, or one that could not be
  // attached, passes no record here.
  return proxy_hook_finalized(JS::GetMaybePtrFromReservedSlot<JSProxy>(hook, kHookRecordSlot));
}

// Finalizers only touch native tables and counts: no script runs inside a
// collection, and holder destructors see the owner being finalized.
void ref_hook_finalize(JS::GCContext*, JSObject* hook) {
  // There may be no core when an object is finalized. The flag is then skipped, but the native
  // still gives back its reference.
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (core) core->setOwnerBeingFinalized(true);
  auto* native = static_cast<mirel2d::Ref*>(end_pairing_of_hook_owner(hook));
  if (native) {
    // The last reference goes at the next pool drain, not inside the collection.
    if (native->getReferenceCount() == 1) {
      native->autorelease();
    } else {
      native->release();
    }
  }
  if (core) core->setOwnerBeingFinalized(false);
}

void obj_hook_finalize(JS::GCContext*, JSObject* hook) {
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (core) core->setOwnerBeingFinalized(true);
  void* native = end_pairing_of_hook_owner(hook);
  // A plain native that was not adopted matches nothing here: it loses its pairing and is not
  // destroyed.
  auto adopted = native ? adopted_plain_natives.find(native) : adopted_plain_natives.end();
  if (adopted != adopted_plain_natives.end()) {
    // The deleter is copied out because erasing invalidates the iterator. Erasing comes first, so
    // that a destructor which asks about this address no longer finds it adopted.
    void (*deleter)(void*) = adopted->second;
    adopted_plain_natives.erase(adopted);
    deleter(native);
  }
  if (core) core->setOwnerBeingFinalized(false);
}

// Gives null with no exception pending, both for an incomplete type record and for a failed
// allocation, so callers need to test only the pointer.
JSObject* new_object_of(JSContext* cx, NativeTypeRecord* record) {
  if (!record || !record->jsClass || !record->proto) return nullptr;
  JS::RootedObject proto(cx, record->proto->get());
  JSObject* obj = JS_NewObjectWithGivenProto(cx, record->jsClass, proto);
  if (!obj) JS_ClearPendingException(cx);
  return obj;
}

// The order matters: the object comes first, then its pairing, then the hook, since
// attach_finalize_hook does nothing for an object without a JSProxy. `retain` says whether to add
// a reference, `counted` whether the finalizer gives one back.
JSObject* make_paired(JSContext* cx, void* native, NativeTypeRecord* record, bool retain, bool counted,
                      bool cppCreated) {
  if (!native) return nullptr;
  JS::RootedObject obj(cx, new_object_of(cx, record));
  if (!obj) return nullptr;
  proxy_create(native, obj);
  // Retained only once the object exists, so a null result leaves the count unchanged.
  if (retain) static_cast<mirel2d::Ref*>(native)->retain();
  // Only get_or_create_plain_object asks for this mark, so a script object made by
  // create_plain_object does not get it here.
  if (cppCreated) {
    JS::RootedObject marker(cx, JS_NewPlainObject(cx));
    JS::RootedValue value(cx, marker ? JS::ObjectValue(*marker) : JS::NullValue());
    JS_SetProperty(cx, obj, "__cppCreated", value);
  }
  attach_finalize_hook(cx, obj, counted);
  return obj;
}

JSObject* existing_object_of(void* native) {
  JSProxy* proxy = proxy_for_native(native);
  return proxy ? proxy->obj.get() : nullptr;
}

// Hooks made by script belong to nothing: they can neither unpair nor
// release a live object.
bool hook_constructor(JSContext* cx, unsigned argc, JS::Value* vp, const JSClass* cls) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JSObject* hook = JS_NewObjectWithGivenProto(cx, cls, nullptr);
  if (!hook) return false;
  args.rval().setObject(*hook);
  return true;
}

bool js_RefFinalizeHook_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  return hook_constructor(cx, argc, vp, &kRefHookClass);
}

bool js_ObjFinalizeHook_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  return hook_constructor(cx, argc, vp, &kObjHookClass);
}

// Makes the hook class known on target. Objects that script constructs from it keep their reserved
// slots empty.
void register_hook_class(JSContext* cx, JS::HandleObject target, const JSClass* cls, JSNative constructor) {
  JS_InitClass(cx, target, nullptr, cls, constructor, 0, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

// Safe to repeat for the same owner: heldByHook stops a second hook from being made. An owner that
// is null or has no pairing is ignored.
void attach_finalize_hook(JSContext* cx, JS::HandleObject owner, bool counted) {
  if (!owner) return;
  JSProxy* proxy = proxy_for_object(owner);
  if (!proxy) return;
  // A pairing made again for the same object keeps the hook it already has.
  if (!proxy->heldByHook) {
    JS::RootedObject hook(cx, JS_NewObjectWithGivenProto(cx, counted ? &kRefHookClass : &kObjHookClass, nullptr));
    if (!hook) {
      JS_ClearPendingException(cx);
      return;
    }
    // Read-only and permanent: a script cannot drop the hook while the owner lives.
    JS::RootedValue value(cx, JS::ObjectValue(*hook));
    if (!JS_DefineProperty(cx, owner, "__hook", value, kStaticFlags)) {
      JS_ClearPendingException(cx);
      return;
    }
    // The slots are filled only after __hook is defined. If that step fails, the unused hook is
    // collected with empty slots and cannot end the pairing of an owner that is still alive.
    JS::SetReservedSlot(hook, kHookRecordSlot, JS::PrivateValue(proxy));
    JS::SetReservedSlot(hook, kHookOwnerSlot, JS::ObjectValue(*owner));
    proxy_hook_attached(proxy);
  }
  // Reached with an existing hook too, so a later counted call can set the flag. A plain call
  // never clears it.
  if (counted) proxy->holdsReference = true;
}

// Roots the object in the slot before attaching, because creating the hook can start a collection.
void attach_ref_finalize_hook(JSContext* cx, JSObject** slot, void*, const char*) {
  if (!slot) return;
  JS::RootedObject owner(cx, *slot);
  attach_finalize_hook(cx, owner, true);
}

void attach_plain_finalize_hook(JSContext* cx, JSObject** slot, void*, const char*) {
  if (!slot) return;
  JS::RootedObject owner(cx, *slot);
  attach_finalize_hook(cx, owner, false);
}

// Adds a reference for the script object: a native with a count of 1 goes to 2, and the finalizer
// later takes it back to 1.
JSObject* create_ref_object(JSContext* cx, mirel2d::Ref* native, NativeTypeRecord* record, const char*) {
  return make_paired(cx, native, record, true, true, false);
}

// Takes over a reference the caller already has: a count of 1 stays 1, and finalization gives up
// that same reference. After a null result the caller still has it.
JSObject* create_ref_object_owned(JSContext* cx, mirel2d::Ref* native, NativeTypeRecord* record, const char*) {
  return make_paired(cx, native, record, false, true, false);
}

// An existing pairing is returned as it is, with no further retain, so repeated calls hold one
// reference between them. The record is used only when a new object is made.
JSObject* get_or_create_ref_object(JSContext* cx, mirel2d::Ref* native, NativeTypeRecord* record,
                                   const char* typeName) {
  if (JSObject* existing = existing_object_of(native)) return existing;
  return create_ref_object(cx, native, record, typeName);
}

JSObject* create_plain_object(JSContext* cx, void* native, NativeTypeRecord* record, const char*) {
  return make_paired(cx, native, record, false, false, false);
}

JSObject* get_or_create_plain_object(JSContext* cx, void* native, NativeTypeRecord* record, const char*) {
  if (JSObject* existing = existing_object_of(native)) return existing;
  return make_paired(cx, native, record, false, false, true);
}

// Adopting the same address again replaces its deleter. A null native or deleter is ignored.
void adopt_plain_native(void* native, void (*deleter)(void*)) {
  if (native && deleter) adopted_plain_natives[native] = deleter;
}

bool is_adopted_plain_native(void* native) { return adopted_plain_natives.count(native) != 0; }

// Forgets the native without running its deleter, so finalizing its script object will only unpair
// it. True means that it had been adopted.
bool release_adopted_plain_native(void* native) { return adopted_plain_natives.erase(native) != 0; }

void register_ref_finalize_hook(JSContext* cx, JS::HandleObject target) {
  register_hook_class(cx, target, &kRefHookClass, js_RefFinalizeHook_constructor);
}

void register_obj_finalize_hook(JSContext* cx, JS::HandleObject target) {
  register_hook_class(cx, target, &kObjHookClass, js_ObjFinalizeHook_constructor);
}
