/*
 * Keeps two weak tables in one holder, which the collector's walks sweep and the end of a world
 * empties. Callers fill them separately, through c_proxy_set and c_handle_object_add, while
 * c_proxy_erase clears an object from both.
 */
#include "bindings/runtime/jsb_handle_registry.h"

#include <memory>
#include <unordered_map>

#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_weak_table.h"
#include "js/HeapAPI.h"

namespace {

class HandleTables : public TracedHolder {
 public:
  WeakObjectTable<CHandleProxy> proxies;
  std::unordered_map<void*, std::unique_ptr<JS::Heap<JSObject*>>> objectsByHandle;

  // Marks nothing, so an entry here does not keep its object alive.
  void trace(JSTracer*) override {}
  void sweep(JSTracer* trc) override {
    proxies.sweep(trc, [](CHandleProxy&&) {});
    for (auto it = objectsByHandle.begin(); it != objectsByHandle.end();)
      it = weak_object_survives(trc, it->second.get()) ? std::next(it) : objectsByHandle.erase(it);
  }
  void forgetWorld() override {
    proxies.clear();
    objectsByHandle.clear();
  }
};

// Built on first use, since the holder's constructor needs the holder list of another source file.
HandleTables& tables() {
  static HandleTables instance;
  return instance;
}

}  // namespace

CHandleProxy* c_proxy_get(JSObject* obj) { return tables().proxies.find(obj); }

void c_proxy_set(JSObject* obj, void* handle, int32_t flags) {
  CHandleProxy* proxy = tables().proxies.findOrInsert(obj);
  if (!proxy) return;
  proxy->flags = flags;
  proxy->handle = handle;
}

JSObject* c_handle_object_find(void* handle) {
  auto& byHandle = tables().objectsByHandle;
  auto it = byHandle.find(handle);
  return it == byHandle.end() ? nullptr : it->second->get();
}

void c_handle_object_add(JSObject* obj, void* handle) {
  // A handle registered again names the newer object; the older one keeps its proxy.
  if (obj) tables().objectsByHandle[handle] = std::make_unique<JS::Heap<JSObject*>>(obj);
}

void c_proxy_erase(JSObject* obj) {
  if (JS::RuntimeHeapIsCollecting()) return;
  HandleTables& t = tables();
  CHandleProxy* proxy = t.proxies.find(obj);
  if (!proxy) return;
  auto byHandle = t.objectsByHandle.find(proxy->handle);
  // Another object may have taken over the handle, and its entry must stay. The proxy goes last
  // because its handle is the key here.
  if (byHandle != t.objectsByHandle.end() && byHandle->second->unbarrieredGet() == obj)
    t.objectsByHandle.erase(byHandle);
  t.proxies.erase(obj);
}
