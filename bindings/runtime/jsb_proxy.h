#pragma once
// The two-way registry pairing engine objects with their script objects.
// Script objects move (nursery promotion, compaction): nothing here is keyed
// by an object's address. Objects of bound classes carry their record in a
// reserved slot; other objects (instances of script subclasses) are filed
// under the collector's stable per-object hash.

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
  JS::Heap<JSObject*> obj;  // weakly updated after each collection unless rooted
  bool rooted = false;      // traced as a root while set
  // A record lives as long as its script object: the object's own slot and
  // its finalize hook point at it, and whichever of them is finalized last
  // frees it. An erased record stands for no native and is found by nobody.
  bool heldBySlot = false;
  bool heldByHook = false;
  bool erased = false;
  // The script object owns one reference on the (counted) native: given back
  // by its finalize hook, or when the world ends.
  bool holdsReference = false;
  // Filed in the table of objects without a pairing slot.
  bool inObjectTable = false;
  // What the end of the script world does to the native in place of the
  // object's finalizer, which then finds no pairing (a connection closed).
  void (*atWorldEnd)(void* native) = nullptr;
};

// Class flags of bound script classes: two reserved slots (the second holds
// the pairing record), finalized on the main thread; a class of counted
// engine objects says so in its flags, so no lookup is needed to know it.
uint32_t bound_class_flags(bool counted);
inline bool bound_class_is_counted(const JSClass* cls) { return cls->flags & JSCLASS_USERBIT2; }
// Must be called by the finalizer of every class made with those flags.
void bound_object_finalized(JSObject* obj);

JSProxy* proxy_create(void* native, JS::HandleObject obj);
JSProxy* proxy_for_native(void* native);
JSProxy* proxy_for_object_in_map(JSObject* obj);
// Every native looks up its `this` here: objects of bound classes carry
// their record in a reserved slot (no hashing); others are found in a table.
inline bool is_bound_class(const JSClass* cls) { return cls->flags & JSCLASS_USERBIT1; }
// The live record of an object of a bound class, or null.
inline JSProxy* bound_object_record(JSObject* obj) {
  JSProxy* proxy = JS::GetMaybePtrFromReservedSlot<JSProxy>(obj, 1);
  return proxy && !proxy->erased ? proxy : nullptr;
}
inline JSProxy* proxy_for_object(JSObject* obj) {
  if (!obj) return nullptr;
  if (is_bound_class(JS::GetClass(obj))) return bound_object_record(obj);
  return proxy_for_object_in_map(obj);
}
void proxy_erase(JSProxy* proxy);
void proxy_erase_native_first(JSProxy* first, JSProxy* second);
void proxy_erase_for_native(JSContext* cx, void* native);
void proxy_erase_all(JSContext* cx);
// As a world ends, before its pairings go: each pairing with an atWorldEnd
// is erased, then its native handed to it.
void proxy_end_world_natives();
JSProxy* proxy_rebind(JSContext* cx, JS::HandleObject obj, JSProxy* proxy, mirel2d::Ref* oldNative,
                      mirel2d::Ref* newNative, const char* className);
// Live pairings.
size_t proxy_count();

// Rooting of a pairing's script object (a flag, not a counter).
void proxy_set_rooted(JSProxy* proxy, bool rooted);
// Traces every rooted pairing; installed on the context as an extra roots tracer.
void proxy_trace_roots(JSTracer* trc, void* data);
// After each collection: follows moved objects and forgets dead ones;
// installed on the context as a weak pointer callback.
void proxy_sweep(JSTracer* trc, void* data);

// The finalize hook of a paired object points at its record. The record
// stays the object's own for the object's whole life, so a later pairing of
// the same object is still ended by the same hook.
void proxy_hook_attached(JSProxy* proxy);
// Called by the hook's finalizer: ends the pairing (when there is one) and
// lets go of the record. Returns the native the object stood for, or null.
void* proxy_hook_finalized(JSProxy* proxy);
