#pragma once
// Engine containers of bound objects across the boundary: vectors to script
// arrays and back, string-keyed maps to plain objects.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Map.h"
#include "base/Vector.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_wrap.h"
#include "js/RootingAPI.h"
#include "js/Value.h"

namespace jsb_containers {
JSObject* new_array(JSContext* cx);
JSObject* new_plain_object(JSContext* cx);
bool set_element(JSContext* cx, JS::HandleObject array, uint32_t index, JS::HandleValue value);
void set_property(JSContext* cx, JS::HandleObject obj, const std::string& key, JS::HandleValue value);
// Defines obj[name] (enumerable, writable, configurable) without running a
// setter; an object that refuses it (a frozen one) keeps its value. False
// only when the engine failed, its exception pending.
bool define_property(JSContext* cx, JS::HandleObject obj, const char* name, JS::HandleValue value);
// The array object of v and its length; false for anything but an array, or
// an array too long to walk.
bool array_of(JSContext* cx, JS::HandleValue v, JS::MutableHandleObject array, uint32_t* length);
bool get_element(JSContext* cx, JS::HandleObject array, uint32_t index, JS::MutableHandleValue out);

// Calls each(element) for the elements of the array v in order, skipping
// one whose read fails (its exception cleared); false when v is no array.
template <class Each>
bool each_array_element(JSContext* cx, JS::HandleValue v, Each each) {
  JS::RootedObject array(cx);
  uint32_t length = 0;
  if (!array_of(cx, v, &array, &length)) return false;
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < length; ++i)
    if (get_element(cx, array, i, &element)) each(JS::HandleValue(element));
  return true;
}

// The script object of an element (undefined when it has none and can get none).
template <class T>
JS::Value element_value(JSContext* cx, T* element) {
  JSObject* obj = wrap_native_object<std::remove_const_t<T>>(cx, const_cast<std::remove_const_t<T>*>(element));
  return obj ? JS::ObjectValue(*obj) : JS::UndefinedValue();
}

template <class Range>
JS::Value range_to_js_array(JSContext* cx, const Range& elements) {
  JS::RootedObject array(cx, new_array(cx));
  if (!array) return JS::NullValue();
  JS::RootedValue value(cx);
  uint32_t index = 0;
  for (auto* element : elements) {
    value = element_value(cx, element);
    if (!set_element(cx, array, index, value)) break;
    ++index;
  }
  return JS::ObjectValue(*array);
}

// The engine object of a bound element as a T; null for elements that are
// not bound objects (skipped); `mismatch` set for a bound object of another
// class.
template <class T>
T* element_native(const JS::Value& element, bool* mismatch) {
  if (!element.isObject()) return nullptr;
  JSProxy* proxy = proxy_for_object(&element.toObject());
  if (!proxy || !proxy->native) return nullptr;
  T* native = object_native_as<T>(&element.toObject(), proxy->native);
  if (!native) *mismatch = true;
  return native;
}
}  // namespace jsb_containers

template <class T>
JS::Value native_vector_to_js_array(JSContext* cx, const mirel2d::Vector<T*>& v) {
  return jsb_containers::range_to_js_array(cx, v);
}

template <class T>
JS::Value native_vector_to_js_array(JSContext* cx, const std::vector<T*>& v) {
  return jsb_containers::range_to_js_array(cx, v);
}

// Appends the bound elements (others are skipped); false for anything but an
// array, and for an array holding a bound object of another class.
template <class T>
bool js_array_to_native_vector(JSContext* cx, JS::HandleValue v, mirel2d::Vector<T*>* out) {
  JS::RootedObject array(cx);
  uint32_t length = 0;
  if (!out || !jsb_containers::array_of(cx, v, &array, &length)) return false;
  mirel2d::Vector<T*> found;
  JS::RootedValue element(cx);
  bool mismatch = false;
  for (uint32_t i = 0; i < length; ++i) {
    if (!jsb_containers::get_element(cx, array, i, &element)) continue;
    if (T* native = jsb_containers::element_native<T>(element, &mismatch)) found.pushBack(native);
    if (mismatch) return false;
  }
  for (T* native : found) out->pushBack(native);
  return true;
}

template <class T>
JS::Value native_map_to_js_object(JSContext* cx, const mirel2d::Map<std::string, T*>& map) {
  JS::RootedObject obj(cx, jsb_containers::new_plain_object(cx));
  if (!obj) return JS::NullValue();
  JS::RootedValue value(cx);
  for (const auto& entry : map) {
    if (entry.first.empty()) continue;
    value = jsb_containers::element_value(cx, entry.second);
    jsb_containers::set_property(cx, obj, entry.first, value);
  }
  return JS::ObjectValue(*obj);
}
