#pragma once
// The script object standing for a native: the one it already has, or a new
// one of the script class of the native's own class (falling back to T's).

#include <type_traits>

#include "base/Ref.h"
#include "jsb_object_life.h"
#include "jsb_proxy.h"
#include "jsb_type_registry.h"

template <class T>
JSObject* wrap_native_object(JSContext* cx, T* native) {
  if (!native) return nullptr;
  NativeTypeRecord* record = native_type_lookup(native);
  if (!record) {
    JSProxy* proxy = proxy_for_native(native);
    return proxy ? proxy->obj.get() : nullptr;
  }
  const char* typeName = native_type_key(native_dynamic_type(native));
  if constexpr (std::is_base_of_v<mirel2d::Ref, T>) {
    return get_or_create_ref_object(cx, native, record, typeName);
  } else {
    return get_or_create_plain_object(cx, native, record, typeName);
  }
}
