#pragma once
// Script objects that stand for native physics handles (bodies, shapes,
// constraints, spaces, arbiters): each object's proxy record and the
// handle-to-object table. Both hold their objects weakly and follow them when
// they move; an entry goes when its object is collected.

#include <cstdint>

#include "js/TypeDecls.h"

struct CHandleProxy {
  int32_t flags = 0;  // 0: the script object owns the handle; 1: it does not
  void* handle = nullptr;
};

// The object's proxy, or null when it has none.
CHandleProxy* c_proxy_get(JSObject* obj);
// Gives obj a proxy for handle (replacing one it had).
void c_proxy_set(JSObject* obj, void* handle, int32_t flags);
// The object registered for handle, or null.
JSObject* c_handle_object_find(void* handle);
void c_handle_object_add(JSObject* obj, void* handle);
// Forgets obj's proxy and its handle's entry (when the entry is obj's). From
// a finalizer it does nothing: the collection has dropped the entries already.
void c_proxy_erase(JSObject* obj);
