#ifndef BINDINGS_MXT_JSB_MXT_BINDING_H
#define BINDINGS_MXT_JSB_MXT_BINDING_H
// The binding forms of the `mxt` module: natives are named
// js_mirelx_tessaly_<Class>_<method>, and every object parameter is strict:
// null, or an object whose engine object is of the parameter's class; a bound
// object of another class is refused with "Invalid Native Object", never
// passed on as something it is not.

#include <map>
#include <string>
#include <type_traits>

#include "base/Map.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "tessaly/AnimationInfo.h"

template <class T>
struct StrictObject {
  T* ptr = nullptr;
};

namespace jsb_native {

// Held until the call is over, as every object argument.
template <class T>
struct Arg<StrictObject<T>> {
  using storage = HeldArg<T>;
  static StrictObject<T> get(storage& s) { return {s.ptr}; }
  static ArgStatus convert(const CallFrame&, JS::HandleValue v, storage& out) {
    return convert_held_object(v, out, ArgStatus::InvalidNative);
  }
};

template <>
struct Arg<mireltessaly::timeline::AnimationInfo>
    : SimpleArg<const mireltessaly::timeline::AnimationInfo&, mireltessaly::timeline::AnimationInfo> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, mireltessaly::timeline::AnimationInfo& out) {
    return jsval_to_AnimationInfo(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

template <>
struct Result<mireltessaly::timeline::AnimationInfo> {
  static JS::Value to(JSContext* cx, const mireltessaly::timeline::AnimationInfo& v) {
    return AnimationInfo_to_jsval(cx, v);
  }
};

template <>
struct Arg<std::map<std::string, std::string>>
    : SimpleArg<const std::map<std::string, std::string>&, std::map<std::string, std::string>> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, std::map<std::string, std::string>& out) {
    return jsval_to_string_map(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

template <class T>
struct Result<mirel2d::Map<std::string, T*>> {
  static JS::Value to(JSContext* cx, const mirel2d::Map<std::string, T*>& v) {
    return native_map_to_js_object<T>(cx, v);
  }
};

// A parameter as the native converts it, and back to what the member takes.
template <class T, class Enable = void>
struct StrictParam {
  using type = T;
  static T pass(type v) { return static_cast<T>(v); }
};
template <class T>
struct StrictParam<T*, std::enable_if_t<std::is_class_v<T>>> {
  using type = StrictObject<T>;
  static T* pass(const type& v) { return v.ptr; }
};

}  // namespace jsb_native

// Strict<&C::member>::call is the member with strict object parameters.
template <auto M>
struct Strict;
template <class C, class R, class... A, R (C::*M)(A...)>
struct Strict<M> {
  static R call(C* self, typename jsb_native::StrictParam<A>::type... a) {
    return (self->*M)(jsb_native::StrictParam<A>::pass(a)...);
  }
};
template <class C, class R, class... A, R (C::*M)(A...) const>
struct Strict<M> {
  static R call(C* self, typename jsb_native::StrictParam<A>::type... a) {
    return (self->*M)(jsb_native::StrictParam<A>::pass(a)...);
  }
};
// Free functions standing for members take strict parameters too.
template <class C, class R, class... A, R (*F)(C*, A...)>
struct Strict<F> {
  static R call(C* self, typename jsb_native::StrictParam<A>::type... a) {
    return F(self, jsb_native::StrictParam<A>::pass(a)...);
  }
};

// The callable a native of `mxt` binds for the member (or free function) M.
template <auto M>
constexpr auto mxt_strict = &Strict<M>::call;

#endif  // BINDINGS_MXT_JSB_MXT_BINDING_H

// The armature module's natives are js_mirelx_tessaly_<Cls>_<name>; their
// members take strict object parameters. A timeline file names its namespace.
// Outside the guard: each file compiled in the same unity batch sets them
// again, after the file before it has reset the defaults.
#undef MX_BIND_PREFIX
#undef MX_BIND_NAMESPACE
#undef MX_BIND_MEMBER
#define MX_BIND_PREFIX js_mirelx_tessaly_
#define MX_BIND_NAMESPACE mireltessaly
#define MX_BIND_MEMBER(F) mxt_strict<F>
