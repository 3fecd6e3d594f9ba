#pragma once
// The one shape of a physics method: exact count, a checked `this`, every
// argument converted by its Chipmunk parameter type (all of them, even after
// one failed), the function's rule, the call, the result by its Chipmunk
// type. Constructors of the same shape make an owned native.

#include <chipmunk/chipmunk.h>

#include <tuple>
#include <type_traits>
#include <utility>

#include "cp_objects.h"
#include "cp_rules.h"
#include "cp_values.h"
#include "js/CallArgs.h"
#include "js_manual_conversions.h"

// Reports a failure of the native being called (named after its class and
// script name).
bool cp_fail_native(JSContext* cx, const JS::CallArgs& args, CpClass cls, int line, const char* message);
// The entry of `this` for a method of cls (checked class, kind and live
// record), after the queue of frees has been drained.
CpEntry* cp_this(JSContext* cx, const JS::CallArgs& args, CpClass cls);
// The same after checking the argument count (least to most, or exactly
// least); null after reporting.
CpEntry* cp_method_this(JSContext* cx, const JS::CallArgs& args, CpClass cls, unsigned least, unsigned most = 0);
// Called after each step.
void cp_after_step();

#define CP_FAIL(cls, message) cp_fail_native(cx, args, cls, __LINE__, message)

template <class T>
struct CpArg;

template <>
struct CpArg<cpFloat> {
  static bool get(JSContext* cx, JS::HandleValue v, cpFloat* out) { return jsval_to_cpFloat(cx, v, out); }
};
template <>
struct CpArg<int> {
  static bool get(JSContext* cx, JS::HandleValue v, int* out) { return jsval_to_int32(cx, v, out); }
};
template <>
struct CpArg<cpBool> {  // the low byte of a 16-bit conversion
  static bool get(JSContext* cx, JS::HandleValue v, cpBool* out) {
    uint16_t n;
    if (!jsval_to_uint16(cx, v, &n)) return false;
    *out = static_cast<cpBool>(n & 0xff);
    return true;
  }
};
template <>
struct CpArg<unsigned int> {
  static bool get(JSContext* cx, JS::HandleValue v, unsigned int* out) { return jsval_to_uint32(cx, v, out); }
};
template <>
struct CpArg<uintptr_t> {  // collision types and groups: 32-bit words here
  static bool get(JSContext* cx, JS::HandleValue v, uintptr_t* out) {
    uint32_t n;
    if (!jsval_to_uint32(cx, v, &n)) return false;
    *out = n;
    return true;
  }
};
template <>
struct CpArg<cpBodyType> {
  static bool get(JSContext* cx, JS::HandleValue v, cpBodyType* out) {
    int n;
    if (!jsval_to_int32(cx, v, &n)) return false;
    // Unknown types become 3, which the enum can hold and the rule refuses.
    *out = static_cast<cpBodyType>(n >= 0 && n <= 2 ? n : 3);
    return true;
  }
};
template <>
struct CpArg<cpVect> {
  static bool get(JSContext* cx, JS::HandleValue v, cpVect* out) { return jsval_to_cpVect(cx, v, out); }
};
template <>
struct CpArg<cpTransform> {
  static bool get(JSContext* cx, JS::HandleValue v, cpTransform* out) { return jsval_to_cpTransform(cx, v, out); }
};
template <>
struct CpArg<cpShapeFilter> {
  static bool get(JSContext* cx, JS::HandleValue v, cpShapeFilter* out) { return jsval_to_cpShapeFilter(cx, v, out); }
};

template <class N, CpClass K>
struct CpObjectArg {
  static bool get(JSContext*, JS::HandleValue v, N** out) {
    CpEntry* e = cp_value_entry(v, K);
    if (!e) return false;
    *out = static_cast<N*>(e->native);
    return true;
  }
};
template <>
struct CpArg<cpBody*> : CpObjectArg<cpBody, CpClass::Body> {};
template <>
struct CpArg<cpShape*> : CpObjectArg<cpShape, CpClass::Shape> {};
template <>
struct CpArg<cpConstraint*> : CpObjectArg<cpConstraint, CpClass::Constraint> {};
template <>
struct CpArg<cpSpace*> : CpObjectArg<cpSpace, CpClass::Space> {};

template <class T>
struct CpResult;
template <>
struct CpResult<cpFloat> {
  static JS::Value make(JSContext*, cpFloat f) { return cpFloat_to_jsval(f); }
};
template <>
struct CpResult<int> {
  static JS::Value make(JSContext*, int n) { return JS::Int32Value(n); }
};
template <>
struct CpResult<cpBodyType> {
  static JS::Value make(JSContext*, cpBodyType n) { return JS::Int32Value(n); }
};
template <>
struct CpResult<cpBool> {
  static JS::Value make(JSContext*, cpBool b) { return JS::Int32Value(b ? 1 : 0); }
};
template <>
struct CpResult<unsigned int> {
  static JS::Value make(JSContext*, unsigned int n) { return JS::NumberValue(n); }
};
template <>
struct CpResult<uintptr_t> {  // the kept 32-bit word, read back signed
  static JS::Value make(JSContext*, uintptr_t n) {
    return JS::Int32Value(static_cast<int32_t>(static_cast<uint32_t>(n)));
  }
};
template <>
struct CpResult<cpVect> {
  static JS::Value make(JSContext* cx, cpVect v) { return cpVect_to_jsval(cx, v); }
};
template <>
struct CpResult<cpBB> {
  static JS::Value make(JSContext* cx, cpBB v) { return cpBB_to_jsval(cx, v); }
};
template <>
struct CpResult<cpShapeFilter> {
  static JS::Value make(JSContext* cx, cpShapeFilter v) { return cpShapeFilter_to_jsval(cx, v); }
};
template <>
struct CpResult<cpBody*> {
  static JS::Value make(JSContext* cx, cpBody* b) { return cp_object_for_native(cx, b, CpClass::Body); }
};
template <>
struct CpResult<cpSpace*> {
  static JS::Value make(JSContext* cx, cpSpace* s) { return cp_object_for_native(cx, s, CpClass::Space); }
};

template <class F>
struct CpSignature;
template <class R, class... A>
struct CpSignature<R (*)(A...)> {
  using Result = R;
  using Args = std::tuple<std::remove_const_t<std::remove_pointer_t<A>>...>;
  static constexpr unsigned arity = sizeof...(A);
};
// A pointer parameter's type without const (Chipmunk's getters take const).
template <class A>
using cp_param_t = std::conditional_t<std::is_pointer_v<A>, std::remove_const_t<std::remove_pointer_t<A>>*, A>;

// Converts args[first...] into the tuple; false when any failed.
template <class Tuple, size_t... I>
bool cp_convert(JSContext* cx, const JS::CallArgs& args, Tuple& out, size_t first, std::index_sequence<I...>) {
  bool ok = true;
  (void)cx;
  (void)args;
  (void)first;
  ((ok = CpArg<std::tuple_element_t<I, Tuple>>::get(cx, args[first + I], &std::get<I>(out)) && ok), ...);
  return ok;
}

template <class Tuple, auto Fn, class... Lead, size_t... I>
auto cp_invoke(Tuple& t, std::index_sequence<I...>, Lead... lead) {
  return Fn(lead..., std::get<I>(t)...);
}
template <class Tuple, auto Fn, class... Lead, size_t... I>
const char* cp_check(Tuple& t, std::index_sequence<I...>, Lead... lead) {
  return CpRule<Fn>::check(lead..., std::get<I>(t)...);
}

template <class F, size_t Skip>
struct CpTail;
template <class R, class S, class... A>
struct CpTail<R (*)(S, A...), 1> {
  using Self = cp_param_t<S>;
  using Args = std::tuple<cp_param_t<A>...>;
};
template <class R, class... A>
struct CpTail<R (*)(A...), 0> {
  using Args = std::tuple<cp_param_t<A>...>;
};

template <auto Fn>
constexpr unsigned cp_method_arity = CpSignature<decltype(Fn)>::arity - 1;
template <auto Fn>
constexpr unsigned cp_ctor_arity = CpSignature<decltype(Fn)>::arity;

// A generated method of class K.
template <CpClass K, auto Fn>
bool cp_method(JSContext* cx, unsigned argc, JS::Value* vp) {
  using Tail = CpTail<decltype(Fn), 1>;
  using Args = typename Tail::Args;
  using R = typename CpSignature<decltype(Fn)>::Result;
  constexpr size_t n = std::tuple_size_v<Args>;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CpEntry* self = cp_method_this(cx, args, K, n);
  if (!self) return false;
  Args converted{};
  CpBusy busy;
  if (!cp_convert(cx, args, converted, 0, std::make_index_sequence<n>()))
    return CP_FAIL(K, "Error processing arguments");
  auto native = static_cast<typename Tail::Self>(self->native);
  if (const char* why = cp_check<Args, Fn>(converted, std::make_index_sequence<n>(), native)) return CP_FAIL(K, why);
  if constexpr (std::is_void_v<R>) {
    cp_invoke<Args, Fn>(converted, std::make_index_sequence<n>(), native);
    args.rval().setUndefined();
  } else {
    R r = cp_invoke<Args, Fn>(converted, std::make_index_sequence<n>(), native);
    args.rval().set(CpResult<R>::make(cx, r));
  }
  return true;
}

// Holds the bodies a new shape or constraint is made on.
void cp_hold_bodies_of(CpEntry* e);
// Makes the object of a new owned native; false (nothing left behind) when
// the object cannot be made.
bool cp_finish_construct(JSContext* cx, const JS::CallArgs& args, CpClass cls, void* native);

// A constructor of class K from Chipmunk's Fn (arguments in script order).
template <CpClass K, auto Fn>
bool cp_construct(JSContext* cx, unsigned argc, JS::Value* vp) {
  using Args = typename CpTail<decltype(Fn), 0>::Args;
  constexpr size_t n = std::tuple_size_v<Args>;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  cp_drain();
  if (argc != n) return CP_FAIL(K, "Invalid number of arguments");
  Args converted{};
  CpBusy busy;
  if (!cp_convert(cx, args, converted, 0, std::make_index_sequence<n>()))
    return CP_FAIL(K, "Error processing arguments");
  if (const char* why = cp_check<Args, Fn>(converted, std::make_index_sequence<n>())) return CP_FAIL(K, why);
  void* native = cp_invoke<Args, Fn>(converted, std::make_index_sequence<n>());
  return cp_finish_construct(cx, args, K, native);
}

#define CP_M(name, fn) JS_FN(name, (cp_method<kClass, &fn>), cp_method_arity<&fn>, JSPROP_ENUMERATE | JSPROP_PERMANENT)
#define CP_H(name, native, n) JS_FN(name, native, n, JSPROP_ENUMERATE | JSPROP_PERMANENT)
