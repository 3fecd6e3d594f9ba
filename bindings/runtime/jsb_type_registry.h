#pragma once
// The registry of bound native classes: for each class, the script class
// record, its prototype and its parent's prototype, keyed by the class's
// run-time type name (one function makes that name for registration and
// lookup alike).

#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "base/Ref.h"
#include "js/RootingAPI.h"
#include "js/TypeDecls.h"

struct JSClass;

struct NativeTypeRecord {
  JSClass* jsClass = nullptr;
  JS::PersistentRooted<JSObject*>* proto = nullptr;
  JS::PersistentRooted<JSObject*>* parentProto = nullptr;
  // The record of the parent prototype's class, when one was registered.
  NativeTypeRecord* parent = nullptr;
  // Its natives are counted (mirel2d::Ref); the others are plain.
  bool counted = false;
};

// The registry key of a type.
const char* native_type_key(const std::type_info& type);
NativeTypeRecord* native_type_find(const char* key);
// Null when the key is already registered (nothing is changed then).
NativeTypeRecord* register_native_type_named(JSContext* cx, const char* key, JSClass* jsClass, JS::HandleObject proto,
                                             JS::HandleObject parentProto, bool counted);
// The record whose class an object was made with; null for objects of other classes.
NativeTypeRecord* native_type_of_object(JSObject* obj);
// True when the record is key's or one of its descendants.
bool native_type_derives_from(const NativeTypeRecord* record, const char* key);
size_t native_type_count();
// Shut-down, in two steps around the context's destruction: first the roots,
// then (once the context is gone) the class records and the records.
void native_type_release_roots();
void native_type_free_records();

template <class T>
NativeTypeRecord* register_native_type(JSContext* cx, JSClass* jsClass, JS::HandleObject proto,
                                       JS::HandleObject parentProto) {
  return register_native_type_named(cx, native_type_key(typeid(T)), jsClass, proto, parentProto,
                                    std::is_base_of_v<mirel2d::Ref, T>);
}

template <class T>
const char* native_type_name() {
  return native_type_key(typeid(T));
}

// The most derived class of the object when T has run-time type information,
// T itself otherwise (or for a null object).
template <class T>
const std::type_info& native_dynamic_type(T* native) {
  if constexpr (std::is_polymorphic_v<T>) {
    if (native) return typeid(*native);
  }
  return typeid(T);
}

// The record of the object's own class, else the record of T, else null.
template <class T>
NativeTypeRecord* native_type_lookup(T* native) {
  if (NativeTypeRecord* own = native_type_find(native_type_key(native_dynamic_type(native)))) return own;
  return native_type_find(native_type_key(typeid(T)));
}

// Script constructor of classes that scripts may use but not create.
bool unavailable_constructor_native(JSContext* cx, unsigned argc, JS::Value* vp);
template <class T>
bool unavailable_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  return unavailable_constructor_native(cx, argc, vp);
}
