#pragma once
// The script object standing for a native: the one it already has, or a new
// one of the script class of the native's own class (falling back to T's);
// and the other way, the engine object of an object, checked against a class.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "base/Ref.h"
#include "bindings/runtime/jsb_object_life.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_type_registry.h"

// Whether an object's engine object is counted: by the class the object was
// made with, or (for script objects paired by a `ctor`) by whether script
// made it as a plain native.
bool object_native_is_counted(JSObject* obj, void* native);
// Whether an object was made with the class registered under key or one of its descendants.
bool object_is_bound_as(JSObject* obj, const char* key);

namespace jsb_wrap_detail {
// Where the T of a counted engine object lies, found by its most derived
// type. Every native call checks `this` this way, so the cast is made once
// per most derived type and kept (the T lies at the same place in every
// object of that type); a call then costs a few pointer compares instead of
// a run-time cast and a type-name comparison. Natives run on the script
// thread only.
template <class T>
class RefCastCache {
 public:
  static T* find(mirel2d::Ref* ref) {
    const std::type_info* type = &typeid(*ref);
    if (type == &typeid(T)) return static_cast<T*>(ref);
    for (const Entry& entry : _entries) {
      if (entry.type == type) return entry.offset == kNotA ? nullptr : at(ref, entry.offset);
    }
    T* cast = dynamic_cast<T*>(ref);
    const std::ptrdiff_t offset =
        cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(ref) : kNotA;
    _entries[_next] = Entry{type, offset};
    _next = (_next + 1) % kEntries;
    return cast;
  }

 private:
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  static constexpr size_t kEntries = 4;
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
  };
  static T* at(mirel2d::Ref* ref, std::ptrdiff_t offset) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(ref) + offset);
  }
  static inline Entry _entries[kEntries] = {};
  static inline size_t _next = 0;
};
}  // namespace jsb_wrap_detail

// The engine object `native` of obj as a T, or null when it is not one: a
// counted native by its own type, a plain one (which carries no type) by the
// class of its object, so no engine object is ever used as another class.
template <class T>
T* object_native_as(JSObject* obj, void* native) {
  if (!obj || !native) return nullptr;
  if constexpr (std::is_base_of_v<mirel2d::Ref, T>) {
    // Objects of bound classes say in their class whether they are counted.
    const JSClass* cls = JS::GetClass(obj);
    const bool counted = is_bound_class(cls) ? bound_class_is_counted(cls) : object_native_is_counted(obj, native);
    if (!counted) return nullptr;
    return jsb_wrap_detail::RefCastCache<T>::find(static_cast<mirel2d::Ref*>(native));
  } else {
    return object_is_bound_as(obj, native_type_key(typeid(T))) ? static_cast<T*>(native) : nullptr;
  }
}

template <class T>
T* object_native_as(JSObject* obj) {
  if constexpr (std::is_base_of_v<mirel2d::Ref, T>) {
    // Every native checks its `this` so: for an object of a bound class the
    // class is read once, for the record and for whether it is counted.
    const JSClass* cls = obj ? JS::GetClass(obj) : nullptr;
    if (cls && is_bound_class(cls)) {
      if (!bound_class_is_counted(cls)) return nullptr;
      JSProxy* proxy = bound_object_record(obj);
      if (!proxy || !proxy->native) return nullptr;
      return jsb_wrap_detail::RefCastCache<T>::find(static_cast<mirel2d::Ref*>(proxy->native));
    }
  }
  JSProxy* proxy = proxy_for_object(obj);
  return proxy ? object_native_as<T>(obj, proxy->native) : nullptr;
}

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
