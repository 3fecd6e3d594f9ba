/*
 * Files a record for each pairing of a native with a script object under both addresses, and for
 * bound classes in a reserved slot of the object too. Creating a pairing first erases the one the
 * object already had. Erasure takes the record out of the maps, but its memory may have to wait
 * for the object's finalizer, so the erased and heldBySlot flags decide which side deletes it. A
 * separate map remembers the owner of a hook object until it is taken.
 */
#include "jsb_proxy.h"

#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "js/Class.h"
#include "js/Object.h"
#include "js/TracingAPI.h"

namespace {
std::unordered_map<void*, JSProxy*> proxy_by_native;
std::unordered_map<JSObject*, JSProxy*> proxy_by_object;
std::unordered_map<JSObject*, JSObject*> hook_owner_map;

// Must agree with the literal 1 in proxy_for_object() and stay below the two slots reserved by
// bound_class_flags().
const uint32_t kPairingSlot = 1;

bool has_pairing_slot(JSObject* obj) { return JS::GetClass(obj)->flags & JSCLASS_USERBIT1; }

JSProxy* slot_record(JSObject* obj) { return JS::GetMaybePtrFromReservedSlot<JSProxy>(obj, kPairingSlot); }

// The record leaves the maps; its memory goes now unless an object's slot
// still points at it.
void release_record(JSProxy* proxy) {
  proxy->native = nullptr;
  proxy->erased = true;
  if (!proxy->heldBySlot) delete proxy;
}
}  // namespace

uint32_t bound_class_flags() {
  return JSCLASS_HAS_RESERVED_SLOTS(2) | JSCLASS_FOREGROUND_FINALIZE | JSCLASS_USERBIT1;
}

void bound_object_finalized(JSObject* obj) {
  JSProxy* proxy = slot_record(obj);
  if (!proxy) return;
  if (proxy->erased) {
    delete proxy;
  } else {
    proxy->heldBySlot = false;  // its erasure, still to come, frees it
  }
}

JSProxy* proxy_create(void* native, JS::HandleObject handle) {
  JSObject* obj = handle.get();
  if (!native || !obj) return nullptr;
  auto existing = proxy_by_object.find(obj);
  if (existing != proxy_by_object.end()) proxy_erase(existing->second);
  auto* proxy = new JSProxy;
  proxy->native = native;
  proxy->obj = obj;
  proxy->keyObj = obj;
  if (has_pairing_slot(obj)) {
    if (JSProxy* previous = slot_record(obj)) {
      // Pairing a bound object again comes through here: proxy_erase() above marked the old record
      // erased but left it to the slot. The slot is about to be overwritten, so this is the last
      // chance to free it.
      if (previous->erased) delete previous;
    }
    JS::SetReservedSlot(obj, kPairingSlot, JS::PrivateValue(proxy));
    proxy->heldBySlot = true;
  }
  proxy_by_native[native] = proxy;
  proxy_by_object[obj] = proxy;
  return proxy;
}

JSProxy* proxy_for_native(void* native) {
  auto it = proxy_by_native.find(native);
  return it == proxy_by_native.end() ? nullptr : it->second;
}

JSProxy* proxy_for_object_key(JSObject* obj) {
  auto it = proxy_by_object.find(obj);
  return it == proxy_by_object.end() ? nullptr : it->second;
}

JSProxy* proxy_for_object_in_map(JSObject* obj) { return proxy_for_object_key(obj); }


// The record may be deleted before this returns, so callers must not use the pointer afterwards.
void proxy_erase(JSProxy* proxy) {
  if (!proxy) return;
  // A newer pairing of the same native stays filed under it.
  auto byNative = proxy_by_native.find(proxy->native);
  if (byNative != proxy_by_native.end() && byNative->second == proxy) proxy_by_native.erase(byNative);
  auto it = proxy_by_object.find(proxy->keyObj);
  if (it != proxy_by_object.end()) {
    JSProxy* filed = it->second;
    proxy_by_object.erase(it);
    release_record(filed);
  }
}

// Erases one record only: second is used just when first is null.
void proxy_erase_native_first(JSProxy* first, JSProxy* second) { proxy_erase(first ? first : second); }

void proxy_erase_for_native(JSContext*, void* native) {
  if (JSProxy* proxy = proxy_for_native(native)) proxy_erase(proxy);
}

void proxy_erase_all(JSContext*) {
  proxy_by_native.clear();
  // The references the script objects held go back too, through the pool, so
  // that nothing is deleted while the registry is being emptied.
  std::vector<mirel2d::Ref*> held;
  for (auto& entry : proxy_by_object) {
    JSProxy* proxy = entry.second;
    // Collected before release_record(), which nulls native and may delete the record.
    if (proxy->holdsReference && proxy->native) held.push_back(static_cast<mirel2d::Ref*>(proxy->native));
    release_record(proxy);
  }
  proxy_by_object.clear();
  for (mirel2d::Ref* native : held) native->autorelease();
}

JSProxy* proxy_rebind(JSContext*, JS::HandleObject obj, JSProxy* proxy, mirel2d::Ref* oldNative,
                      mirel2d::Ref* newNative, const char*) {
  if (oldNative) oldNative->release();
  // Read before the erasure, which may free the record. This flag is the only one carried over to
  // the new pairing; with a null newNative the old pairing is gone and null is returned.
  bool holdsReference = proxy && proxy->holdsReference;
  proxy_erase(proxy);
  JSProxy* rebound = proxy_create(newNative, obj);
  if (rebound) rebound->holdsReference = holdsReference;
  return rebound;
}

size_t proxy_count() { return proxy_by_object.size(); }

void proxy_set_rooted(JSProxy* proxy, bool rooted) {
  if (proxy) proxy->rooted = rooted;
}

void proxy_trace_roots(JSTracer* trc, void*) {
  for (auto& entry : proxy_by_object)
    if (entry.second->rooted) JS::TraceEdge(trc, &entry.second->obj, "rooted native");
}

// A hook that is already present keeps its first owner, because emplace does not overwrite.
void hook_owner_insert(JSObject* hook, JSObject* owner) { hook_owner_map.emplace(hook, owner); }

// Taking removes the entry, so a second call for the same hook returns null.
JSObject* hook_owner_take(JSObject* hook) {
  auto it = hook_owner_map.find(hook);
  if (it == hook_owner_map.end()) return nullptr;
  JSObject* owner = it->second;
  hook_owner_map.erase(it);
  return owner;
}
