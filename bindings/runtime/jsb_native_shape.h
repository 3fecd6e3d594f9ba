#pragma once
// The one shape of a bound native, written once: find the engine object of
// `this`, check the argument count, convert each argument by its type, make
// one engine call and convert its result, failing with the fixed messages.
// Each native is then a one-line declaration (see the MX_* macros below).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_containers.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_object_life.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "bindings/runtime/jsb_type_registry.h"
#include "bindings/runtime/jsb_wrap.h"
#include "js/CallArgs.h"
#include "js/Conversions.h"
#include "js/RootingAPI.h"
#include "js/Value.h"
#include "js/ValueArray.h"

// Where a native is: its name (for messages) and its source location.
struct NativeSite {
  const char* name;
  const char* file;
  int line;
  // The fixed messages leave out the leading "name : " (natives whose
  // messages are the plain words).
  bool unnamed = false;
};

enum class ArgStatus { Ok, Failed, InvalidNative };

// Ends a native that gives undefined.
inline bool native_done(const JS::CallArgs& args) {
  args.rval().setUndefined();
  return true;
}

// The fixed failures, out of line so that each native stays small.
bool native_fail_invalid_this(JSContext* cx, const NativeSite& site);
bool native_fail_count(JSContext* cx, const NativeSite& site, unsigned given, unsigned expected);
bool native_fail_count_plain(JSContext* cx, const NativeSite& site);
bool native_fail_args(JSContext* cx, const NativeSite& site);
bool native_fail_invalid_arg(JSContext* cx, const NativeSite& site);
// The plain "Invalid Native Object", reported without a log line (natives
// whose missing engine object of `this` or of an argument names nothing).
bool native_fail_invalid_this_plain(JSContext* cx);
// Logs and reports another fixed message (after "name : " unless unnamed).
bool native_fail_message(JSContext* cx, const NativeSite& site, const char* message);
// Called in a handler: a C++ exception out of an engine call (filesystem,
// allocation, container) becomes a script error naming the native instead of
// ending the process. The invokers below catch in a function-try-block, which
// costs nothing while nothing throws.
bool native_fail_exception(JSContext* cx, const NativeSite& site);
// Thrown by the constructor of abstract classes (a catchable error).
bool abstract_class_constructor(JSContext* cx, unsigned argc, JS::Value* vp);

// The engine object paired with an object, or null.
void* native_of_object(JSObject* obj);
bool value_is_callable(const JS::Value& v);
// Calls obj._ctor(args...) when the object has one; false when it threw.
bool call_script_ctor(JSContext* cx, JS::HandleObject obj, const JS::CallArgs& args);
// Reports a pending exception of a callback body; nothing reaches the engine.
void report_callback_failure(JSContext* cx);
JSObject* main_global_object();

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

// What a conversion may need of the call besides the value.
struct CallFrame {
  JSContext* cx;
  const JS::CallArgs& args;
};

namespace jsb_shape {

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// Engine object of a paired native, checked against the class the caller
// expects (through the object it is paired with): one of another class is refused.
template <class T>
T* native_as(void* native) {
  JSProxy* proxy = native ? proxy_for_native(native) : nullptr;
  return proxy ? object_native_as<T>(proxy->obj.get(), native) : nullptr;
}

template <class T>
T* this_native(JSContext* cx, const JS::CallArgs& args) {
  JS::Value thisv = args.thisv();
  if (!thisv.isObject()) return nullptr;
  (void)cx;
  return object_native_as<T>(&thisv.toObject());
}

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
template <class T>
struct Arg<T*, std::enable_if_t<std::is_class_v<T>>> : SimpleArg<T*> {
  static ArgStatus convert(const CallFrame&, JS::HandleValue v, T*& out) {
    void* native = nullptr;
    ArgStatus status = convert_object_arg(v, &native);
    if (status != ArgStatus::Ok) return status;
    out = native ? object_native_as<T>(&v.toObject(), native) : nullptr;
    if (native && !out) return ArgStatus::Failed;  // an engine object of another class
    return ArgStatus::Ok;
  }
};

// The engine objects of an array's elements, in order: null for elements
// that are not objects or have no engine object. False when not an array.
bool array_element_natives(JSContext* cx, JS::HandleValue v, std::vector<void*>& natives);

// An array of bound objects: elements without an engine object are skipped;
// one of another class fails the conversion, so the engine never receives it.
template <class T>
struct Arg<std::vector<T*>, std::enable_if_t<std::is_class_v<T>>> {
  using storage = std::vector<T*>;
  static const storage& get(storage& s) { return s; }
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, storage& out) {
    std::vector<void*> natives;
    if (!array_element_natives(f.cx, v, natives)) return ArgStatus::Failed;
    out.clear();
    for (void* native : natives) {
      if (!native) continue;
      T* element = native_as<T>(native);
      if (!element) return ArgStatus::Failed;
      out.push_back(element);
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

// The values live through `this` (its native references) unless ownedByThis is false.
std::shared_ptr<JSFunctionWrapper> make_callback_wrapper(const CallFrame& f, JS::HandleValue fn,
                                                         bool ownedByThis = true);

template <class R, class... A>
struct Arg<std::function<R(A...)>> {
  using storage = std::function<R(A...)>;
  static const storage& get(storage& s) { return s; }
  // Never fails: anything but a function gives an empty callback.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, storage& out, bool ownedByThis = true) {
    out = nullptr;
    if (!value_is_callable(v)) return ArgStatus::Ok;
    std::shared_ptr<JSFunctionWrapper> wrapper = make_callback_wrapper(f, v, ownedByThis);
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

// ---------------------------------------------------------------------------
// Callables: member functions (const or not) and free functions whose first
// parameter is the engine object (for renames and adaptations).

template <class F>
struct Callable;

template <class C, class R, class... A>
struct Callable<R (C::*)(A...)> {
  using Self = C;
  using ResultType = R;
  using Args = std::tuple<Bare<A>...>;
  static constexpr size_t arity = sizeof...(A);
  template <auto F, class... X>
  static R call(C* self, X&&... x) {
    return (self->*F)(std::forward<X>(x)...);
  }
};

template <class C, class R, class... A>
struct Callable<R (C::*)(A...) const> : Callable<R (C::*)(A...)> {
  template <auto F, class... X>
  static R call(C* self, X&&... x) {
    return (self->*F)(std::forward<X>(x)...);
  }
};

template <class C, class R, class... A>
struct Callable<R (*)(C*, A...)> {
  using Self = C;
  using ResultType = R;
  using Args = std::tuple<Bare<A>...>;
  static constexpr size_t arity = sizeof...(A);
  template <auto F, class... X>
  static R call(C* self, X&&... x) {
    return F(self, std::forward<X>(x)...);
  }
};

// Static functions and factories: no engine object.
template <class F>
struct StaticCallable;

template <class R, class... A>
struct StaticCallable<R (*)(A...)> {
  using ResultType = R;
  using Args = std::tuple<Bare<A>...>;
  static constexpr size_t arity = sizeof...(A);
  template <auto F, class... X>
  static R call(X&&... x) {
    return F(std::forward<X>(x)...);
  }
};

template <class Args>
struct Storages;
template <class... A>
struct Storages<std::tuple<A...>> {
  using type = std::tuple<typename Arg<A>::storage...>;
};

// Converts the first `provided` arguments. Every one is converted even after
// a failure, so that script-side conversions all run, unless `stopAtFirst`
// (overload tries); an object without engine object always stops at once.
template <class Args, size_t... I>
ArgStatus convert_args(const CallFrame& f, typename Storages<Args>::type& out, std::index_sequence<I...>,
                       size_t provided, bool stopAtFirst) {
  ArgStatus status = ArgStatus::Ok;
  auto one = [&](auto index) {
    constexpr size_t i = decltype(index)::value;
    if (i >= provided || status == ArgStatus::InvalidNative || (stopAtFirst && status != ArgStatus::Ok)) return;
    ArgStatus s = Arg<std::tuple_element_t<i, Args>>::convert(f, f.args.get(i), std::get<i>(out));
    if (s != ArgStatus::Ok) status = s;
  };
  (one(std::integral_constant<size_t, I>{}), ...);
  (void)one;
  return status;
}

template <class Args, size_t... I>
ArgStatus convert_all(const CallFrame& f, typename Storages<Args>::type& out, std::index_sequence<I...> seq) {
  return convert_args<Args>(f, out, seq, sizeof...(I), false);
}

template <class R, class Invoke>
void call_and_store(const CallFrame& f, Invoke&& invoke) {
  if constexpr (std::is_void_v<R>) {
    invoke();
    f.args.rval().setUndefined();
  } else {
    f.args.rval().set(to_script(f.cx, invoke()));
  }
}

template <auto F, class Tr, class Self, class Storage, size_t... I>
void call_member(const CallFrame& f, Self* self, Storage& s, std::index_sequence<I...>) {
  call_and_store<typename Tr::ResultType>(f, [&]() -> decltype(auto) {
    return Tr::template call<F>(self, Arg<std::tuple_element_t<I, typename Tr::Args>>::get(std::get<I>(s))...);
  });
}

template <auto F, class Tr, class Storage, size_t... I>
void call_static(const CallFrame& f, Storage& s, std::index_sequence<I...>) {
  call_and_store<typename Tr::ResultType>(f, [&]() -> decltype(auto) {
    return Tr::template call<F>(Arg<std::tuple_element_t<I, typename Tr::Args>>::get(std::get<I>(s))...);
  });
}

template <class Fn, size_t... I>
void for_each_index(Fn& fn, std::index_sequence<I...>) {
  (fn(std::integral_constant<size_t, I>{}), ...);
}

template <auto F, class Tr, class Storage, size_t... I>
typename Tr::ResultType call_static_value(Storage& s, std::index_sequence<I...>) {
  return Tr::template call<F>(Arg<std::tuple_element_t<I, typename Tr::Args>>::get(std::get<I>(s))...);
}

inline bool finish_conversion(JSContext* cx, ArgStatus status, const NativeSite& site) {
  if (status == ArgStatus::InvalidNative) return native_fail_invalid_arg(cx, site);
  if (status == ArgStatus::Failed) return native_fail_args(cx, site);
  return true;
}

}  // namespace jsb_shape

// ---------------------------------------------------------------------------
// Invokers

// A method of one signature.
template <auto F>
bool invoke_method(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) try {
  using namespace jsb_shape;
  using Tr = Callable<decltype(F)>;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* self = this_native<typename Tr::Self>(cx, args);
  if (!self) return native_fail_invalid_this(cx, site);
  if (argc != Tr::arity) return native_fail_count(cx, site, argc, Tr::arity);
  CallFrame f{cx, args};
  typename Storages<typename Tr::Args>::type s;
  constexpr auto seq = std::make_index_sequence<Tr::arity>{};
  if (!finish_conversion(cx, convert_all<typename Tr::Args>(f, s, seq), site)) return false;
  call_member<F, Tr>(f, self, s, seq);
  return true;
} catch (...) {
  return native_fail_exception(cx, site);
}

namespace jsb_shape {
// The given arguments converted, the missing trailing ones set to their
// defaults; false after reporting a failed conversion.
template <class Args, size_t Required, class Storage, class... Defaults>
bool convert_with_defaults(const CallFrame& f, Storage& s, const NativeSite& site, Defaults... defaults) {
  constexpr size_t arity = std::tuple_size_v<Args>;
  const size_t given = f.args.length();
  std::tuple<Defaults...> fallback(defaults...);
  auto fill = [&](auto index) {
    constexpr size_t i = decltype(index)::value;
    if constexpr (i >= Required) {
      if (i >= given) std::get<i>(s) = std::get<i - Required>(fallback);
    }
  };
  for_each_index(fill, std::make_index_sequence<arity>{});
  ArgStatus status = convert_args<Args>(f, s, std::make_index_sequence<arity>{}, given, false);
  return finish_conversion(f.cx, status, site);
}
}  // namespace jsb_shape

// A method whose trailing parameters have engine defaults: any count from
// the required ones up to the full list.
template <auto F, size_t Required, class... Defaults>
bool invoke_method_defaults(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site,
                            Defaults... defaults) try {
  using namespace jsb_shape;
  using Tr = Callable<decltype(F)>;
  static_assert(Required + sizeof...(Defaults) == Tr::arity, "one default per optional parameter");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* self = this_native<typename Tr::Self>(cx, args);
  if (!self) return native_fail_invalid_this(cx, site);
  if (argc < Required || argc > Tr::arity) return native_fail_count(cx, site, argc, Required);
  CallFrame f{cx, args};
  typename Storages<typename Tr::Args>::type s;
  if (!convert_with_defaults<typename Tr::Args, Required>(f, s, site, defaults...)) return false;
  call_member<F, Tr>(f, self, s, std::make_index_sequence<Tr::arity>{});
  return true;
} catch (...) {
  return native_fail_exception(cx, site);
}

namespace jsb_shape {
// One try of an overloaded native: true when it took the call.
template <auto F, bool Static>
bool try_overload(const CallFrame& f, void* selfNative, ArgStatus& stop) {
  using Tr = std::conditional_t<Static, StaticCallable<decltype(F)>, Callable<decltype(F)>>;
  if (f.args.length() != Tr::arity) return false;
  typename Storages<typename Tr::Args>::type s;
  constexpr auto seq = std::make_index_sequence<Tr::arity>{};
  ArgStatus status = convert_args<typename Tr::Args>(f, s, seq, Tr::arity, true);
  if (status == ArgStatus::InvalidNative) stop = status;
  if (status != ArgStatus::Ok) return false;
  if constexpr (Static) {
    (void)selfNative;
    call_static<F, Tr>(f, s, seq);
  } else {
    auto* self = static_cast<typename Tr::Self*>(selfNative);
    call_member<F, Tr>(f, self, s, seq);
  }
  return true;
}

// Tries the overloads in order: the first whose count matches and whose
// arguments all convert takes the call; none fails with the plain count message.
template <bool Static, auto First, auto... Rest>
bool run_overloads(const CallFrame& f, void* self, const NativeSite& site) {
  ArgStatus stop = ArgStatus::Ok;
  bool taken = false;
  auto attempt = [&](auto fn) {
    if (taken || stop == ArgStatus::InvalidNative) return;
    taken = try_overload<decltype(fn)::value, Static>(f, self, stop);
  };
  attempt(std::integral_constant<decltype(First), First>{});
  (attempt(std::integral_constant<decltype(Rest), Rest>{}), ...);
  if (taken) return true;
  if (stop == ArgStatus::InvalidNative) return native_fail_invalid_arg(f.cx, site);
  return native_fail_count_plain(f.cx, site);
}
}  // namespace jsb_shape

// A method bound to several engine members: the first try whose count
// matches and whose arguments all convert takes the call.
template <auto First, auto... Rest>
bool invoke_method_overloads(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) try {
  using namespace jsb_shape;
  using Self = typename Callable<decltype(First)>::Self;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Self* self = this_native<Self>(cx, args);
  if (!self) return native_fail_invalid_this(cx, site);
  return run_overloads<false, First, Rest...>(CallFrame{cx, args}, self, site);
} catch (...) {
  return native_fail_exception(cx, site);
}

// A method whose wrong count gives the message without numbers.
template <auto F>
bool invoke_method_plain_count(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  using Tr = jsb_shape::Callable<decltype(F)>;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != Tr::arity && jsb_shape::this_native<typename Tr::Self>(cx, args))
    return native_fail_count_plain(cx, site);
  return invoke_method<F>(cx, argc, vp, site);
}

// A static function of one signature (the plain count message).
template <auto F>
bool invoke_static(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) try {
  using namespace jsb_shape;
  using Tr = StaticCallable<decltype(F)>;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != Tr::arity) return native_fail_count_plain(cx, site);
  CallFrame f{cx, args};
  typename Storages<typename Tr::Args>::type s;
  constexpr auto seq = std::make_index_sequence<Tr::arity>{};
  if (!finish_conversion(cx, convert_all<typename Tr::Args>(f, s, seq), site)) return false;
  call_static<F, Tr>(f, s, seq);
  return true;
} catch (...) {
  return native_fail_exception(cx, site);
}

namespace jsb_shape {
// The count check and conversions of a static or factory with defaults:
// false after reporting.
template <class Tr, size_t Required, class Storage, class... Defaults>
bool static_args_with_defaults(const CallFrame& f, Storage& s, const NativeSite& site, Defaults... defaults) {
  static_assert(Required + sizeof...(Defaults) == Tr::arity, "one default per optional parameter");
  const unsigned argc = f.args.length();
  if (argc < Required || argc > Tr::arity) return native_fail_count_plain(f.cx, site);
  return convert_with_defaults<typename Tr::Args, Required>(f, s, site, defaults...);
}
}  // namespace jsb_shape

// A static function whose trailing parameters have engine defaults: any
// count from the required ones up to the full list (the plain count message).
template <auto F, size_t Required, class... Defaults>
bool invoke_static_defaults(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site,
                            Defaults... defaults) try {
  using namespace jsb_shape;
  using Tr = StaticCallable<decltype(F)>;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CallFrame f{cx, args};
  typename Storages<typename Tr::Args>::type s;
  if (!static_args_with_defaults<Tr, Required>(f, s, site, defaults...)) return false;
  call_static<F, Tr>(f, s, std::make_index_sequence<Tr::arity>{});
  return true;
} catch (...) {
  return native_fail_exception(cx, site);
}

// A static function bound to several engine overloads: the first try whose
// count matches and whose arguments all convert takes the call.
template <auto First, auto... Rest>
bool invoke_static_overloads(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) try {
  using namespace jsb_shape;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  return run_overloads<true, First, Rest...>(CallFrame{cx, args}, nullptr, site);
} catch (...) {
  return native_fail_exception(cx, site);
}

namespace jsb_shape {
// The new engine object of a factory gets a new script object holding a
// reference of its own; no object gives null.
template <class R>
void store_new_object(JSContext* cx, const JS::CallArgs& args, R* made, const char* typeName) {
  static_assert(std::is_base_of_v<mirel2d::Ref, R>, "factories make counted engine objects");
  JSObject* obj = made ? create_ref_object(cx, made, native_type_lookup(made), typeName) : nullptr;
  args.rval().setObjectOrNull(obj);
}
}  // namespace jsb_shape

// A create function of a counted class.
template <auto F>
bool invoke_factory(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* typeName) try {
  using namespace jsb_shape;
  using Tr = StaticCallable<decltype(F)>;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != Tr::arity) return native_fail_count_plain(cx, site);
  CallFrame f{cx, args};
  typename Storages<typename Tr::Args>::type s;
  constexpr auto seq = std::make_index_sequence<Tr::arity>{};
  if (!finish_conversion(cx, convert_all<typename Tr::Args>(f, s, seq), site)) return false;
  store_new_object(cx, args, call_static_value<F, Tr>(s, seq), typeName);
  return true;
} catch (...) {
  return native_fail_exception(cx, site);
}

// A create function whose trailing parameters have defaults: any count from
// the required ones up to the full list.
template <auto F, size_t Required, class... Defaults>
bool invoke_factory_defaults(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* typeName,
                             Defaults... defaults) try {
  using namespace jsb_shape;
  using Tr = StaticCallable<decltype(F)>;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CallFrame f{cx, args};
  typename Storages<typename Tr::Args>::type s;
  if (!static_args_with_defaults<Tr, Required>(f, s, site, defaults...)) return false;
  store_new_object(cx, args, call_static_value<F, Tr>(s, std::make_index_sequence<Tr::arity>{}), typeName);
  return true;
} catch (...) {
  return native_fail_exception(cx, site);
}

// A singleton accessor: the same script object while the instance lives.
template <auto F>
bool invoke_singleton(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* typeName) try {
  using Tr = jsb_shape::StaticCallable<decltype(F)>;
  using R = std::remove_pointer_t<typename Tr::ResultType>;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0) return native_fail_count_plain(cx, site);
  R* instance = F();
  JS::RootedObject obj(cx);
  if constexpr (std::is_base_of_v<mirel2d::Ref, R>) {
    if (instance) obj = get_or_create_ref_object(cx, instance, native_type_lookup(instance), typeName);
  } else {
    obj = wrap_native_object<R>(cx, instance);
  }
  args.rval().setObjectOrNull(obj);
  return true;
} catch (...) {
  return native_fail_exception(cx, site);
}

namespace jsb_shape {
// The new engine object of `new X(...)` owned by the new script object, then
// the script's own _ctor with every argument.
template <class T>
bool store_constructed(JSContext* cx, const JS::CallArgs& args, T* native, const char* typeName) {
  JS::RootedObject obj(cx);
  if constexpr (std::is_base_of_v<mirel2d::Ref, T>) {
    obj = create_ref_object_owned(cx, native, native_type_lookup(native), typeName);
    if (!obj) native->release();
  } else {
    obj = create_plain_object(cx, native, native_type_lookup(native), typeName);
    if (obj) {
      adopt_plain_native(native, [](void* p) { delete static_cast<T*>(p); });
    } else {
      delete native;
    }
  }
  if (!obj) {
    args.rval().setNull();
    return true;
  }
  args.rval().setObject(*obj);
  return call_script_ctor(cx, obj, args);
}

template <class T, class Args, class Storage, size_t... I>
T* construct_from(Storage& s, std::index_sequence<I...>) {
  return new T(Arg<std::tuple_element_t<I, Args>>::get(std::get<I>(s))...);
}
}  // namespace jsb_shape

// `new X()` of a class whose constructor takes nothing: the arguments go to _ctor only.
template <class T>
bool constructor_native(JSContext* cx, unsigned argc, JS::Value* vp, const char* typeName) try {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  return jsb_shape::store_constructed<T>(cx, args, new T(), typeName);
} catch (...) {
  return native_fail_exception(cx, NativeSite{typeName, "", 0});
}

// `new X(p...)`: the parameters converted as a method's, the count compared
// with nothing (missing ones convert from undefined), then X(p...).
template <class T, class... P>
bool constructor_native(JSContext* cx, unsigned argc, JS::Value* vp, const char* typeName, const NativeSite& site) try {
  using namespace jsb_shape;
  using Args = std::tuple<Bare<P>...>;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CallFrame f{cx, args};
  typename Storages<Args>::type s;
  constexpr auto seq = std::index_sequence_for<P...>{};
  if (!finish_conversion(cx, convert_all<Args>(f, s, seq), site)) return false;
  return store_constructed<T>(cx, args, construct_from<T, Args>(s, seq), typeName);
} catch (...) {
  return native_fail_exception(cx, site);
}

// When the object already stands for a counted engine object, it comes to
// stand for `native` instead: the old object's reference is given back once
// and the object keeps its one finalize hook. False when it stood for none.
bool rebind_counted_object(JSContext* cx, JS::HandleObject self, mirel2d::Ref* native);

// Whether ctor may give obj an engine object: objects of a plain class are
// known by their class alone, so they never come to stand for another one.
bool ctor_may_pair(JSObject* obj, bool counted);

// `this.ctor(...)` of a script subclass: gives the object a new engine object.
// site: the native's own name and file for the message of a `this` it cannot pair.
// make(): the new engine object, or null after reporting (arguments it refused).
template <class T, class Make>
bool ctor_native_made(JSContext* cx, unsigned argc, JS::Value* vp, const char* typeName, const NativeSite& site,
                      Make&& make) try {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!args.thisv().isObject() || !ctor_may_pair(&args.thisv().toObject(), std::is_base_of_v<mirel2d::Ref, T>))
    return native_fail_invalid_this(cx, site);
  JS::RootedObject self(cx, &args.thisv().toObject());
  T* native = make();
  if (!native) return false;
  if constexpr (std::is_base_of_v<mirel2d::Ref, T>) {
    if (!rebind_counted_object(cx, self, native)) {
      JSProxy* proxy = proxy_create(native, self);
      JSObject* slot = proxy ? proxy->obj.get() : nullptr;
      attach_ref_finalize_hook(cx, &slot, native, typeName);
    }
  } else {
    JSProxy* proxy = proxy_create(native, self);
    JSObject* slot = proxy ? proxy->obj.get() : nullptr;
    attach_plain_finalize_hook(cx, &slot, native, typeName);
    adopt_plain_native(native, [](void* p) { delete static_cast<T*>(p); });
  }
  args.rval().setUndefined();
  return call_script_ctor(cx, self, args);
} catch (...) {
  return native_fail_exception(cx, site);
}

template <class T>
bool ctor_native(JSContext* cx, unsigned argc, JS::Value* vp, const char* typeName,
                 const NativeSite& site = NativeSite{"ctor", "", 0}) {
  return ctor_native_made<T>(cx, argc, vp, typeName, site, [] { return new T(); });
}

// ---------------------------------------------------------------------------
// Declarations. MX_SOURCE_PATH names the binding file in log lines.

#define MX_NATIVE(name) bool name(JSContext* cx, unsigned argc, JS::Value* vp)
#define MX_SITE(name) \
  static const NativeSite site { name, MX_SOURCE_PATH, __LINE__ }
#define MX_SITE_UNNAMED(name) \
  static const NativeSite site { name, MX_SOURCE_PATH, __LINE__, true }

// A member pointer of an explicit signature (for overloaded members).
template <class C, class Sig>
using MemberOf = Sig C::*;
#define MX_MEMBER(Cls, member, ...) static_cast<MemberOf<Cls, __VA_ARGS__>>(&Cls::member)

// A static member function of an explicit signature (for overloaded statics).
#define MX_STATIC_MEMBER(Cls, member, ...) static_cast<std::add_pointer_t<__VA_ARGS__>>(&Cls::member)

// MX_BIND(native, kind) declares `native` as one of the kinds below: how the
// script call reaches the engine. Messages name the native.
//   method<F>()                        a member of one signature
//   method_defaults<F, Required>(d...) a member whose trailing parameters default to d...
//   method_overloads<F, G...>()        the first member whose count and arguments fit
//   method_plain_count<F>()            a member whose wrong count has the message without numbers
//   static_function<F>()               a static of one signature
//   static_defaults<F, Required>(d...), static_overloads<F, G...>()
//   factory<F>(typeName)               a create function of a counted class
//   factory_defaults<F, Required>(typeName, d...)
//   singleton<F>(typeName)             the same script object while the instance lives
//   constructor<T, P...>(typeName)     `new X(p...)`, then the script's _ctor
//   default_constructor<T>(typeName)   `new X()`, every argument to _ctor
//   ctor<T>(typeName)                  `this.ctor(...)`: a new engine object for `this`
//   plain_ctor<T>(typeName)            the same, its messages naming `ctor` only
//   bound<Invoke>(x...)                Invoke(cx, argc, vp, site, x...), a shared helper
//   unnamed(kind)                      kind, its messages leaving out the native's name
// It also defines <native>_length(), the kind's script `length`, which the
// table rows read (jsb_table_rows.h).
#define MX_BIND(native, ...)                       \
  MX_NATIVE(native) {                              \
    MX_SITE(MX_STRINGIFY(native));                 \
    using namespace jsb_bind;                      \
    return (__VA_ARGS__)(cx, argc, vp, site);      \
  }                                                \
  constexpr unsigned MX_PASTE(native, _length)() { \
    using namespace jsb_bind;                      \
    return decltype(__VA_ARGS__)::length;          \
  }
// The name after expansion (natives whose names are made by a macro).
#define MX_STRINGIFY(x) MX_STRINGIFY_(x)
#define MX_STRINGIFY_(x) #x
#define MX_PASTE(a, b) MX_PASTE_(a, b)
#define MX_PASTE_(a, b) a##b

namespace jsb_bind {
// A kind: the native's body, and the script `length` its table row takes.
// The length is the engine function's parameter count where that fixes it;
// other kinds have none until counted<N>(kind) gives one.
inline constexpr unsigned kNoLength = ~0u;
template <unsigned N, class Body>
struct BoundNative {
  Body body;
  static constexpr unsigned length = N;
  bool operator()(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& s) const {
    return body(cx, argc, vp, s);
  }
};
template <unsigned N, class Body>
constexpr BoundNative<N, Body> bound_native(Body body) {
  return {body};
}
// The kind with the script `length` N, where the scripts' count is not the engine's.
template <unsigned N, class K>
constexpr auto counted(K k) {
  return bound_native<N>(k.body);
}
// The native's body: Invoke(cx, argc, vp, site, extra...).
template <auto Invoke, unsigned N = kNoLength, class... X>
constexpr auto bound(X... extra) {
  return bound_native<N>([=](JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& s) {
    return Invoke(cx, argc, vp, s, extra...);
  });
}
// A table row's length: the kind's, which must have one.
template <unsigned N>
constexpr unsigned row_length() {
  static_assert(N != kNoLength, "this kind has no length of its own: counted<N>(kind)");
  return N;
}
template <auto F>
inline constexpr unsigned member_arity = jsb_shape::Callable<std::decay_t<decltype(F)>>::arity;
template <auto F>
inline constexpr unsigned static_arity = jsb_shape::StaticCallable<std::decay_t<decltype(F)>>::arity;
template <unsigned... N>
constexpr unsigned most() {
  unsigned m = 0;
  ((m = N > m ? N : m), ...);
  return m;
}
// clang-format off
template <auto F> constexpr auto method() { return bound<invoke_method<F>, member_arity<F>>(); }
template <auto F, size_t Required, class... D>
constexpr auto method_defaults(D... d) { return bound<invoke_method_defaults<F, Required, D...>, member_arity<F>>(d...); }
template <auto... F> constexpr auto method_overloads() { return bound<invoke_method_overloads<F...>, most<member_arity<F>...>()>(); }
template <auto F> constexpr auto method_plain_count() { return bound<invoke_method_plain_count<F>, member_arity<F>>(); }
template <auto F> constexpr auto static_function() { return bound<invoke_static<F>, static_arity<F>>(); }
template <auto F, size_t Required, class... D>
constexpr auto static_defaults(D... d) { return bound<invoke_static_defaults<F, Required, D...>, static_arity<F>>(d...); }
template <auto... F> constexpr auto static_overloads() { return bound<invoke_static_overloads<F...>, most<static_arity<F>...>()>(); }
template <auto F> constexpr auto factory(const char* typeName) { return bound<invoke_factory<F>, static_arity<F>>(typeName); }
template <auto F, size_t Required, class... D>
constexpr auto factory_defaults(const char* typeName, D... d) {
  return bound<invoke_factory_defaults<F, Required, D...>, static_arity<F>>(typeName, d...);
}
template <auto F> constexpr auto singleton(const char* typeName) { return bound<invoke_singleton<F>, 0>(typeName); }
// clang-format on
// Any kind, its fixed messages leaving out the native's name.
template <class K>
constexpr auto unnamed(K k) {
  return bound_native<K::length>([=](JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& s) {
    const NativeSite plain{s.name, s.file, s.line, true};
    return k(cx, argc, vp, plain);
  });
}
template <class T, class... P>
constexpr auto constructor(const char* typeName) {
  return bound_native<sizeof...(P)>([=](JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& s) {
    return constructor_native<T, P...>(cx, argc, vp, typeName, s);
  });
}
// The engine constructor takes nothing; its failures name the type.
template <class T>
constexpr auto default_constructor(const char* typeName) {
  return bound_native<0>([=](JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite&) {
    return constructor_native<T>(cx, argc, vp, typeName);
  });
}
template <class T>
constexpr auto ctor(const char* typeName) {
  return bound_native<0>([=](JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& s) {
    return ctor_native<T>(cx, argc, vp, typeName, s);
  });
}
// The same, with messages that name `ctor` only (as the core classes' do).
template <class T>
constexpr auto plain_ctor(const char* typeName) {
  return bound_native<0>([=](JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite&) {
    return ctor_native<T>(cx, argc, vp, typeName);
  });
}
}  // namespace jsb_bind

// Hand-written natives: each says only what is its own.
//
// on_this<Body, Count, LoggedThis>(extra...): the engine object of `this`, of
// the class Body takes, or "Invalid Native Object" (logged unless LoggedThis
// is false); then exactly Count arguments or the count message with numbers,
// unless Count is kAnyCount (the body checks the count itself); then
//   bool Body(JSContext*, const JS::CallArgs&, T* self, const NativeSite&, extra...)
// which does the rest. Its script `length` is Count (kAnyCount has none:
// counted<N>(on_this<...>()) gives one).
// counted_args<Body, Count>(): no engine object, exactly Count arguments, then
// Body(cx, args, site).
inline constexpr unsigned kAnyCount = jsb_bind::kNoLength;

namespace jsb_shape {
template <class Body>
struct ThisOf;
template <class T, class... X>
struct ThisOf<bool (*)(JSContext*, const JS::CallArgs&, T*, const NativeSite&, X...)> {
  using type = T;
};
}  // namespace jsb_shape

template <auto Body, unsigned Count, bool LoggedThis, class... X>
bool invoke_on_this(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, X... extra) {
  using T = typename jsb_shape::ThisOf<decltype(Body)>::type;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  T* self = jsb_shape::this_native<T>(cx, args);
  if (!self) return LoggedThis ? native_fail_invalid_this(cx, site) : native_fail_invalid_this_plain(cx);
  if (Count != kAnyCount && argc != Count) return native_fail_count(cx, site, argc, Count);
  return Body(cx, args, self, site, extra...);
}

template <bool (*Body)(JSContext*, const JS::CallArgs&, const NativeSite&), unsigned Count>
bool invoke_counted(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != Count) return native_fail_count(cx, site, argc, Count);
  return Body(cx, args, site);
}

namespace jsb_bind {
template <auto Body, unsigned Count = kAnyCount, bool LoggedThis = true, class... X>
constexpr auto on_this(X... extra) {
  return bound<invoke_on_this<Body, Count, LoggedThis, X...>, Count>(extra...);
}
template <bool (*Body)(JSContext*, const JS::CallArgs&, const NativeSite&), unsigned Count>
constexpr auto counted_args() {
  return bound<invoke_counted<Body, Count>, Count>();
}
// Any kind, its messages naming `name` instead of the native (the engine
// method's, or the native it stands in for), and its log lines `file` when
// given (a native whose log lines name the module that used to define it).
template <class K>
constexpr auto named(const char* name, K k, const char* file = nullptr) {
  return bound_native<K::length>([=](JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& s) {
    const NativeSite renamed{name, file ? file : s.file, s.line, s.unnamed};
    return k(cx, argc, vp, renamed);
  });
}
}  // namespace jsb_bind
