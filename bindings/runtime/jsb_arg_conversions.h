#pragma once
// The conversions of a bound native's arguments (Arg<T>: the script value to
// what the engine call takes) and of its result (Result<T>: the engine value
// to a script value), script functions handed to the engine as callbacks
// among them. The invokers (jsb_invokers.h) use them; hand-written natives
// convert with them too.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Ref.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_containers.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_native_site.h"
#include "bindings/runtime/jsb_object_life.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_type_registry.h"
#include "bindings/runtime/jsb_wrap.h"
#include "js/CallArgs.h"
#include "js/Conversions.h"
#include "js/RootingAPI.h"
#include "js/Value.h"
#include "js/ValueArray.h"

enum class ArgStatus { Ok, Failed, InvalidNative };

// A callback parameter that must be given a function (anything else fails
// the conversion instead of clearing the callback).
template <class Sig>
struct RequiredFunction {
  std::function<Sig> fn;
};

// A callback the engine keeps apart from the object it is handed to (queued
// work, loads in flight): its script values live as long as the callback,
// not through that object.
template <class Sig>
struct DetachedFunction {
  std::function<Sig> fn;
};

// A callback an object keeps for the engine (a program state's uniform
// callbacks, a render texture's save): its script values live through that
// object's script object, and also for as long as the engine keeps the
// object, whatever becomes of its script object meanwhile.
template <class Sig>
struct KeptFunction {
  std::function<Sig> fn;
};

// What a conversion may need of the call besides the value.
struct CallFrame {
  JSContext* cx;
  const JS::CallArgs& args;
};
namespace jsb_native {

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// ---------------------------------------------------------------------------
// Arguments: Storage holds the converted value; get() hands it to the engine.

template <class T, class Enable = void>
struct Arg;

template <class T, class Storage = T>
struct SimpleArg {
  using storage = Storage;
  static T get(Storage& s) { return s; }
};

template <class T>
struct Arg<T, std::enable_if_t<std::is_enum_v<T>>> : SimpleArg<T> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, T& out) {
    int32_t n;
    if (!jsval_to_int32(f.cx, v, &n)) return ArgStatus::Failed;
    out = static_cast<T>(n);
    return ArgStatus::Ok;
  }
};

#define MX_INT_ARG(Type, Via, Converter)                                         \
  template <>                                                                    \
  struct Arg<Type> : SimpleArg<Type> {                                           \
    static ArgStatus convert(const CallFrame& f, JS::HandleValue v, Type& out) { \
      Via n;                                                                     \
      if (!Converter(f.cx, v, &n)) return ArgStatus::Failed;                     \
      out = static_cast<Type>(n);                                                \
      return ArgStatus::Ok;                                                      \
    }                                                                            \
  };
MX_INT_ARG(int, int32_t, jsval_to_int32)
MX_INT_ARG(short, int32_t, jsval_to_int32)
MX_INT_ARG(unsigned int, uint32_t, jsval_to_uint32)
MX_INT_ARG(unsigned short, unsigned short, jsval_to_ushort)
MX_INT_ARG(unsigned char, uint16_t, jsval_to_uint16)
MX_INT_ARG(long, long, jsval_to_ssize)
MX_INT_ARG(unsigned long, size_t, jsval_to_size)
#undef MX_INT_ARG

template <class T>
struct Arg<T, std::enable_if_t<std::is_floating_point_v<T>>> : SimpleArg<T> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, T& out) {
    double d;
    if (!jsval_to_number(f.cx, v, &d)) return ArgStatus::Failed;
    out = static_cast<T>(d);
    return ArgStatus::Ok;
  }
};

template <>
struct Arg<bool> : SimpleArg<bool> {
  static ArgStatus convert(const CallFrame&, JS::HandleValue v, bool& out);
};

template <>
struct Arg<std::string> : SimpleArg<const std::string&, std::string> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, std::string& out) {
    return jsval_to_std_string(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

template <>
struct Arg<const char*> {
  using storage = std::string;
  static const char* get(std::string& s) { return s.c_str(); }
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, std::string& out) {
    return jsval_to_std_string(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// A pointer to a bound engine class: null, or an object carrying an engine
// object of that class.
ArgStatus convert_object_arg(JS::HandleValue v, void** native);
// Stored as converted, a counted one held until the call is over: the
// conversions of the arguments after it may run script that lets go of it.
template <class T>
struct HeldArg {
  T* ptr = nullptr;
  Hold<T> hold;
  HeldArg() = default;
  HeldArg(T* p) : ptr(p) {}  // a default: no script object to outlive
};
// The engine object of v (null for null) as T; an engine object of another
// class gives `wrongClass`.
template <class T>
ArgStatus convert_object_as(JS::HandleValue v, T*& out, ArgStatus wrongClass) {
  void* native = nullptr;
  ArgStatus status = convert_object_arg(v, &native);
  if (status != ArgStatus::Ok) return status;
  out = native ? object_native_as<T>(&v.toObject(), native) : nullptr;
  return native && !out ? wrongClass : ArgStatus::Ok;
}
// The same, held.
template <class T>
ArgStatus convert_held_object(JS::HandleValue v, HeldArg<T>& out, ArgStatus wrongClass) {
  ArgStatus status = convert_object_as(v, out.ptr, wrongClass);
  if (status == ArgStatus::Ok) out.hold.take(out.ptr);
  return status;
}
template <class T>
struct Arg<T*, std::enable_if_t<std::is_class_v<T>>> {
  using storage = HeldArg<T>;
  static T* get(storage& s) { return s.ptr; }
  static ArgStatus convert(const CallFrame&, JS::HandleValue v, T*& out) {
    return convert_object_as(v, out, ArgStatus::Failed);
  }
  static ArgStatus convert(const CallFrame&, JS::HandleValue v, storage& out) {
    return convert_held_object(v, out, ArgStatus::Failed);
  }
};

// The engine objects of an array's elements, in order: null for elements
// that are not objects or have no engine object. False when not an array.
bool array_element_natives(JSContext* cx, JS::HandleValue v, std::vector<void*>& natives);

// The elements of an array argument, each counted one held until the call is over.
template <class T>
struct HeldVector {
  std::vector<T*> items;
  std::vector<Hold<T>> holds;
};

// An array of bound objects: elements without an engine object are skipped;
// one of another class fails the conversion, so the engine never receives it.
template <class T>
struct Arg<std::vector<T*>, std::enable_if_t<std::is_class_v<T>>> {
  using storage = HeldVector<T>;
  static const std::vector<T*>& get(storage& s) { return s.items; }
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, storage& out) {
    std::vector<void*> natives;
    if (!array_element_natives(f.cx, v, natives)) return ArgStatus::Failed;
    out.items.clear();
    out.holds.clear();
    for (void* native : natives) {
      if (!native) continue;
      T* element = native_as<T>(native);
      if (!element) return ArgStatus::Failed;
      out.items.push_back(element);
      out.holds.emplace_back(held(element));
    }
    return ArgStatus::Ok;
  }
};

// Engine value types: one converter pair each.
#define MX_VALUE_ARG(Type, Name)                                                 \
  template <>                                                                    \
  struct Arg<Type> : SimpleArg<const Type&, Type> {                              \
    static ArgStatus convert(const CallFrame& f, JS::HandleValue v, Type& out) { \
      return jsval_to_##Name(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed; \
    }                                                                            \
  };
MX_VALUE_ARG(mirel2d::Vec2, Vec2)
MX_VALUE_ARG(mirel2d::Vec3, Vec3)
MX_VALUE_ARG(mirel2d::Vec4, Vec4)
MX_VALUE_ARG(mirel2d::Quaternion, Quaternion)
MX_VALUE_ARG(mirel2d::Size, Size)
MX_VALUE_ARG(mirel2d::Rect, Rect)
MX_VALUE_ARG(mirel2d::Color3B, Color3B)
MX_VALUE_ARG(mirel2d::Color4B, Color4B)
MX_VALUE_ARG(mirel2d::Color4F, Color4F)
MX_VALUE_ARG(mirel2d::BlendFunc, BlendFunc)
MX_VALUE_ARG(mirel2d::Mat4, Mat4)
MX_VALUE_ARG(mirel2d::AffineTransform, AffineTransform)
MX_VALUE_ARG(mirel2d::Acceleration, Acceleration)
MX_VALUE_ARG(mirel2d::FontDefinition, FontDefinition)
MX_VALUE_ARG(mirel2d::TTFConfig, TTFConfig)
MX_VALUE_ARG(mirel2d::Value, Value)
MX_VALUE_ARG(mirel2d::ValueMap, ValueMap)
MX_VALUE_ARG(mirel2d::ValueVector, ValueVector)
MX_VALUE_ARG(std::vector<std::string>, std_vector_string)
#undef MX_VALUE_ARG

// ---------------------------------------------------------------------------
// Results

template <class T, class Enable = void>
struct Result;

template <class T>
JS::Value to_script(JSContext* cx, const T& value) {
  return Result<Bare<T>>::to(cx, value);
}

template <>
struct Result<bool> {
  static JS::Value to(JSContext*, bool v) { return JS::BooleanValue(v); }
};

template <class T>
struct Result<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static JS::Value to(JSContext* cx, T v) {
    if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
      return int32_to_jsval(cx, v);
    } else if constexpr (std::is_signed_v<T>) {
      return ssize_to_jsval(cx, static_cast<long>(v));
    } else if constexpr (sizeof(T) <= 4) {
      return uint32_to_jsval(cx, v);
    } else {
      return size_to_jsval(cx, static_cast<size_t>(v));
    }
  }
};

template <class T>
struct Result<T, std::enable_if_t<std::is_enum_v<T>>> {
  static JS::Value to(JSContext* cx, T v) { return int32_to_jsval(cx, static_cast<int32_t>(v)); }
};

template <class T>
struct Result<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static JS::Value to(JSContext*, T v) { return JS::CanonicalizedDoubleValue(static_cast<double>(v)); }
};

template <>
struct Result<std::string> {
  static JS::Value to(JSContext* cx, const std::string& v) { return std_string_to_jsval(cx, v); }
};

template <>
struct Result<const char*> {
  static JS::Value to(JSContext* cx, const char* v) { return charptr_to_jsval(cx, v, -1); }
};

template <class T>
struct Result<T*, std::enable_if_t<std::is_class_v<T>>> {
  using Plain = std::remove_const_t<T>;
  static JS::Value to(JSContext* cx, T* v) {
    return JS::ObjectOrNullValue(wrap_native_object<Plain>(cx, const_cast<Plain*>(v)));
  }
};

template <class T>
struct Result<std::vector<T*>> {
  static JS::Value to(JSContext* cx, const std::vector<T*>& v);
};

#define MX_VALUE_RESULT(Type, Name)                                                      \
  template <>                                                                            \
  struct Result<Type> {                                                                  \
    static JS::Value to(JSContext* cx, const Type& v) { return Name##_to_jsval(cx, v); } \
  };
MX_VALUE_RESULT(mirel2d::Vec2, Vec2)
MX_VALUE_RESULT(mirel2d::Vec3, Vec3)
MX_VALUE_RESULT(mirel2d::Vec4, Vec4)
MX_VALUE_RESULT(mirel2d::Quaternion, Quaternion)
MX_VALUE_RESULT(mirel2d::Size, Size)
MX_VALUE_RESULT(mirel2d::Rect, Rect)
MX_VALUE_RESULT(mirel2d::ResourceData, ResourceData)
MX_VALUE_RESULT(mirel2d::Color3B, Color3B)
MX_VALUE_RESULT(mirel2d::Color4B, Color4B)
MX_VALUE_RESULT(mirel2d::Color4F, Color4F)
MX_VALUE_RESULT(mirel2d::BlendFunc, BlendFunc)
MX_VALUE_RESULT(mirel2d::Mat4, Mat4)
MX_VALUE_RESULT(mirel2d::AffineTransform, AffineTransform)
MX_VALUE_RESULT(mirel2d::Acceleration, Acceleration)
MX_VALUE_RESULT(mirel2d::FontDefinition, FontDefinition)
MX_VALUE_RESULT(mirel2d::Value, Value)
MX_VALUE_RESULT(mirel2d::ValueMap, ValueMap)
MX_VALUE_RESULT(mirel2d::ValueVector, ValueVector)
MX_VALUE_RESULT(std::vector<std::string>, string_vector)
#undef MX_VALUE_RESULT

template <class T>
JS::Value Result<std::vector<T*>>::to(JSContext* cx, const std::vector<T*>& v) {
  return native_vector_to_js_array<T>(cx, v);
}

template <class T>
struct Result<mirel2d::Vector<T*>> {
  static JS::Value to(JSContext* cx, const mirel2d::Vector<T*>& v) { return native_vector_to_js_array<T>(cx, v); }
};

template <class T>
struct Arg<mirel2d::Vector<T*>> : SimpleArg<const mirel2d::Vector<T*>&, mirel2d::Vector<T*>> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, mirel2d::Vector<T*>& out) {
    return js_array_to_native_vector<T>(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// ---------------------------------------------------------------------------
// Script callbacks handed to the engine as std::function.

template <class R, class... A>
R callback_body(JSFunctionWrapper& wrapper, A... engineArgs) {
  JSContext* cx = wrapper.liveContext();
  if (!cx) return R();
  JS::RootedObject global(cx, main_global_object());
  JS::RootedValue rval(cx);
  if (global) {
    JSAutoRealm ar(cx, global);
    JS::RootedValueArray<sizeof...(A) == 0 ? 1 : sizeof...(A)> values(cx);
    size_t i = 0;
    ((values[i++].set(to_script(cx, engineArgs))), ...);
    (void)i;
    if (!wrapper.invoke(JS::HandleValueArray::subarray(values, 0, sizeof...(A)), &rval)) report_callback_failure(cx);
  }
  if constexpr (std::is_same_v<R, bool>) {
    return JS::ToBoolean(rval);
  } else if constexpr (!std::is_void_v<R>) {
    return R();
  }
}

// The values live through `this` (its native references) unless ownedByThis
// is false; whileThisIsKept: also while the engine keeps the native of `this`.
std::shared_ptr<JSFunctionWrapper> make_callback_wrapper(const CallFrame& f, JS::HandleValue fn,
                                                         bool ownedByThis = true, bool whileThisIsKept = false);

template <class R, class... A>
struct Arg<std::function<R(A...)>> {
  using storage = std::function<R(A...)>;
  static const storage& get(storage& s) { return s; }
  // Never fails: anything but a function gives an empty callback.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, storage& out, bool ownedByThis = true,
                           bool whileThisIsKept = false) {
    out = nullptr;
    if (!value_is_callable(v)) return ArgStatus::Ok;
    std::shared_ptr<JSFunctionWrapper> wrapper = make_callback_wrapper(f, v, ownedByThis, whileThisIsKept);
    out = [wrapper](A... a) -> R { return callback_body<R, A...>(*wrapper, a...); };
    return ArgStatus::Ok;
  }
};

template <class R, class... A>
struct Arg<RequiredFunction<R(A...)>> {
  using storage = RequiredFunction<R(A...)>;
  static storage get(storage& s) { return s; }
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, storage& out) {
    if (!value_is_callable(v)) return ArgStatus::Failed;
    return Arg<std::function<R(A...)>>::convert(f, v, out.fn);
  }
};

template <class R, class... A>
struct Arg<DetachedFunction<R(A...)>> {
  using storage = DetachedFunction<R(A...)>;
  static storage get(storage& s) { return s; }
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, storage& out) {
    return Arg<std::function<R(A...)>>::convert(f, v, out.fn, false);
  }
};

template <class R, class... A>
struct Arg<KeptFunction<R(A...)>> {
  using storage = KeptFunction<R(A...)>;
  static storage get(storage& s) { return s; }
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, storage& out) {
    return Arg<std::function<R(A...)>>::convert(f, v, out.fn, true, true);
  }
};
}  // namespace jsb_native
