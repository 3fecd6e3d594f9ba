/*
 * Pairs script objects with native handles through two process-wide tables: one owns a
 * CHandleProxy for an object, the other leads from a handle back to its object. Setting fills only
 * the first table and adding only the second, so lookup in both directions needs both calls, while
 * erasing an object clears both.
 */
#include "jsb_handle_registry.h"

#include <memory>
#include <unordered_map>

namespace {

std::unordered_map<JSObject*, std::unique_ptr<CHandleProxy>>& proxies() {
  static std::unordered_map<JSObject*, std::unique_ptr<CHandleProxy>> table;
  return table;
}

std::unordered_map<void*, JSObject*>& objects_by_handle() {
  static std::unordered_map<void*, JSObject*> table;
  return table;
}

}  // namespace

CHandleProxy* c_proxy_get(JSObject* obj) {
  auto it = proxies().find(obj);
  return it == proxies().end() ? nullptr : it->second.get();
}

void c_proxy_set(JSObject* obj, void* handle, int32_t flags) {
  if (!obj) return;
  auto proxy = std::make_unique<CHandleProxy>();
  proxy->flags = flags;
  proxy->handle = handle;
  proxy->jsobj = obj;
  proxies()[obj] = std::move(proxy);
}

JSObject* c_handle_object_find(void* handle) {
  auto it = objects_by_handle().find(handle);
  return it == objects_by_handle().end() ? nullptr : it->second;
}

void c_handle_object_add(JSObject* obj, void* handle) {
  if (obj) objects_by_handle()[handle] = obj;
}

void c_proxy_erase(JSObject* obj) {
  auto it = proxies().find(obj);
  if (it == proxies().end()) return;
  auto byHandle = objects_by_handle().find(it->second->handle);
  // A handle that has since been added for another object keeps that newer entry.
  if (byHandle != objects_by_handle().end() && byHandle->second == obj) objects_by_handle().erase(byHandle);
  proxies().erase(it);
}
