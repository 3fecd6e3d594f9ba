#include "bindings/runtime/jsb_proxy.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "bindings/runtime/jsb_weak_table.h"
#include "js/Class.h"
#include "js/GCAPI.h"
#include "js/Object.h"
#include "js/TracingAPI.h"

namespace {
std::unordered_map<void*, JSProxy*> proxy_by_native;
// Objects without a pairing slot.
WeakObjectTable<JSProxy*> proxy_by_object;
// Every record, for tracing and sweeping.
std::unordered_set<JSProxy*> all_records;
size_t paired_count = 0;

const uint32_t kPairingSlot = 1;

bool has_pairing_slot(JSObject* obj) { return JS::GetClass(obj)->flags & JSCLASS_USERBIT1; }

JSProxy* slot_record(JSObject* obj) { return JS::GetMaybePtrFromReservedSlot<JSProxy>(obj, kPairingSlot); }

// The record of an object, erased or not.
JSProxy* record_of(JSObject* obj) {
  if (has_pairing_slot(obj)) return slot_record(obj);
  JSProxy** filed = proxy_by_object.find(obj);
  return filed ? *filed : nullptr;
}

void unfile_native(JSProxy* proxy) {
  // A newer pairing of the same native stays filed under it.
  auto it = proxy_by_native.find(proxy->native);
  if (it != proxy_by_native.end() && it->second == proxy) proxy_by_native.erase(it);
}

// Ends the pairing; the record itself stays with its object.
void unpair(JSProxy* proxy) {
  if (proxy->erased) return;
  unfile_native(proxy);
  proxy->native = nullptr;
  proxy->atWorldEnd = nullptr;
  proxy->erased = true;
  proxy->rooted = false;
  proxy->holdsReference = false;
  --paired_count;
}

void destroy_record(JSProxy* proxy) {
  unpair(proxy);
  // An object that died has left the table already.
  if (proxy->inObjectTable) proxy_by_object.erase(proxy->obj.unbarrieredGet());
  all_records.erase(proxy);
  delete proxy;
}

void destroy_if_unheld(JSProxy* proxy) {
  if (!proxy->heldBySlot && !proxy->heldByHook) destroy_record(proxy);
}
}  // namespace

uint32_t bound_class_flags(bool counted) {
  return JSCLASS_HAS_RESERVED_SLOTS(2) | JSCLASS_FOREGROUND_FINALIZE | JSCLASS_USERBIT1 |
         (counted ? JSCLASS_USERBIT2 : 0);
}

void bound_object_finalized(JSObject* obj) {
  JSProxy* proxy = slot_record(obj);
  if (!proxy) return;
  proxy->heldBySlot = false;
  // With a hook, the hook's finalizer ends the pairing and gives back the
  // native's reference; it is finalized in the same collection.
  if (!proxy->heldByHook) destroy_record(proxy);
}

JSProxy* proxy_create(void* native, JS::HandleObject handle) {
  JSObject* obj = handle.get();
  if (!native || !obj) return nullptr;
  JSProxy* proxy = record_of(obj);
  if (proxy) {
    unpair(proxy);
  } else {
    proxy = new JSProxy;
    proxy->obj = obj;
    if (has_pairing_slot(obj)) {
      JS::SetReservedSlot(obj, kPairingSlot, JS::PrivateValue(proxy));
      proxy->heldBySlot = true;
    } else {
      JSProxy** filed = proxy_by_object.findOrInsert(obj);
      if (!filed) {
        delete proxy;
        return nullptr;
      }
      *filed = proxy;
      proxy->inObjectTable = true;
    }
    all_records.insert(proxy);
  }
  proxy->native = native;
  proxy->erased = false;
  ++paired_count;
  proxy_by_native[native] = proxy;
  return proxy;
}

JSProxy* proxy_for_native(void* native) {
  auto it = proxy_by_native.find(native);
  return it == proxy_by_native.end() ? nullptr : it->second;
}

JSProxy* proxy_for_object_in_map(JSObject* obj) {
  if (!obj || has_pairing_slot(obj)) return nullptr;
  JSProxy* proxy = record_of(obj);
  return proxy && !proxy->erased ? proxy : nullptr;
}

void proxy_erase(JSProxy* proxy) {
  if (!proxy || proxy->erased) return;
  unpair(proxy);
  destroy_if_unheld(proxy);
}

void proxy_erase_native_first(JSProxy* first, JSProxy* second) { proxy_erase(first ? first : second); }

void proxy_erase_for_native(JSContext*, void* native) {
  if (JSProxy* proxy = proxy_for_native(native)) proxy_erase(proxy);
}

void proxy_erase_all(JSContext*) {
  // The references the script objects held go back too, through the pool, so
  // that nothing is deleted while the registry is being emptied.
  std::vector<mirel2d::Ref*> held;
  std::vector<JSProxy*> records(all_records.begin(), all_records.end());
  for (JSProxy* proxy : records) {
    if (!proxy->erased && proxy->holdsReference && proxy->native)
      held.push_back(static_cast<mirel2d::Ref*>(proxy->native));
    proxy_erase(proxy);
  }
  proxy_by_native.clear();
  // Records still held by objects of the ending world are freed by their
  // finalizers when it goes; the table lets go of their objects now, while
  // the world exists.
  proxy_by_object.clear();
  for (JSProxy* proxy : all_records) proxy->inObjectTable = false;
  for (mirel2d::Ref* native : held) native->autorelease();
}

void proxy_end_world_natives() {
  // Taken first: an ending native may end other pairings, and records go with them.
  std::vector<std::pair<void*, void (*)(void*)>> ending;
  for (JSProxy* proxy : all_records)
    if (!proxy->erased && proxy->atWorldEnd) ending.emplace_back(proxy->native, proxy->atWorldEnd);
  for (const auto& entry : ending) {
    JSProxy* proxy = proxy_for_native(entry.first);
    if (!proxy || proxy->atWorldEnd != entry.second) continue;  // ended meanwhile
    proxy_erase(proxy);
    entry.second(entry.first);
  }
}

JSProxy* proxy_rebind(JSContext*, JS::HandleObject obj, JSProxy* proxy, mirel2d::Ref* oldNative,
                      mirel2d::Ref* newNative, const char*) {
  // Read first: giving back the last reference of the old native ends its pairing.
  bool holdsReference = proxy && proxy->holdsReference;
  if (oldNative) oldNative->release();
  proxy_erase(proxy);
  JSProxy* rebound = proxy_create(newNative, obj);
  if (rebound) rebound->holdsReference = holdsReference;
  return rebound;
}

size_t proxy_count() { return paired_count; }

void proxy_set_rooted(JSProxy* proxy, bool rooted) {
  if (proxy && !proxy->erased) proxy->rooted = rooted;
}

void proxy_trace_roots(JSTracer* trc, void*) {
  for (JSProxy* proxy : all_records)
    if (proxy->rooted) JS::TraceEdge(trc, &proxy->obj, "rooted native");
}

void proxy_sweep(JSTracer* trc, void*) {
  proxy_by_object.sweep(trc, [](JSProxy*&&) {});
  std::vector<JSProxy*> dead;
  for (JSProxy* proxy : all_records) {
    if (!proxy->obj.unbarrieredGet()) continue;
    if (weak_object_survives(trc, &proxy->obj)) continue;
    // Records held by a slot or hook go with their finalizers, which are
    // still to run; others have nobody else to free them.
    if (!proxy->heldBySlot && !proxy->heldByHook) dead.push_back(proxy);
  }
  for (JSProxy* proxy : dead) destroy_record(proxy);
}

void proxy_hook_attached(JSProxy* proxy) {
  if (proxy) proxy->heldByHook = true;
}

void* proxy_hook_finalized(JSProxy* proxy) {
  if (!proxy) return nullptr;
  void* native = proxy->erased ? nullptr : proxy->native;
  unpair(proxy);
  proxy->heldByHook = false;
  destroy_if_unheld(proxy);
  return native;
}
