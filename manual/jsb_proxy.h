#pragma once
// The two-way registry pairing engine objects with their script objects.
// Every address-keyed table of the runtime lives behind this API.

#include <cstdint>

#include "js/Class.h"
#include "js/Object.h"
#include "js/RootingAPI.h"
#include "js/TypeDecls.h"

namespace mirel2d {
class Ref;
}

struct JSProxy {
  void* native = nullptr;
  JS::Heap<JSObject*> obj;
  JSObject* keyObj = nullptr;
  bool rooted = false;  // traced as a root while set
  // Objects of bound classes also point at their record from a reserved
  // slot, so the lookup of `this` in every native needs no hashing. Such a
  // record is freed by whichever comes last: its erasure or the object's
  // finalizer.
  bool heldBySlot = false;
  bool erased = false;
  // The script object owns one reference on the (counted) native: given back
  // by its finalize hook, or when the world ends.
  bool holdsReference = false;
};

// Class flags of bound script classes: two reserved slots (the second holds
// the pairing record), finalized on the main thread.
uint32_t bound_class_flags();
// Must be called by the finalizer of every class made with those flags.
void bound_object_finalized(JSObject* obj);

JSProxy* proxy_create(void* native, JS::HandleObject obj);
JSProxy* proxy_for_native(void* native);
JSProxy* proxy_for_object_in_map(JSObject* obj);
// Every native looks up its `this` here: objects of bound classes carry
// their record in a reserved slot (no hashing); others are found by address.
inline JSProxy* proxy_for_object(JSObject* obj) {
  if (!obj) return nullptr;
  if (JS::GetClass(obj)->flags & JSCLASS_USERBIT1) {
    JSProxy* proxy = JS::GetMaybePtrFromReservedSlot<JSProxy>(obj, 1);
    return proxy && !proxy->erased ? proxy : nullptr;
  }
  return proxy_for_object_in_map(obj);
}
// The record filed under an object's address, without reading the object:
// the only form a finalizer may use on another object.
JSProxy* proxy_for_object_key(JSObject* obj);
void proxy_erase(JSProxy* proxy);
void proxy_erase_native_first(JSProxy* first, JSProxy* second);
void proxy_erase_for_native(JSContext* cx, void* native);
void proxy_erase_all(JSContext* cx);
JSProxy* proxy_rebind(JSContext* cx, JS::HandleObject obj, JSProxy* proxy, mirel2d::Ref* oldNative,
                      mirel2d::Ref* newNative, const char* className);
size_t proxy_count();

// Rooting of a pairing's script object (a flag, not a counter).
void proxy_set_rooted(JSProxy* proxy, bool rooted);
// Traces every rooted pairing; installed on the context as an extra roots tracer.
void proxy_trace_roots(JSTracer* trc, void* data);

void hook_owner_insert(JSObject* hook, JSObject* owner);
JSObject* hook_owner_take(JSObject* hook);
