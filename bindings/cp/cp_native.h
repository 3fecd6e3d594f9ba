#pragma once
// The one form of a physics method: exact count, a checked `this`, every
// argument converted by its Chipmunk parameter type (all of them, even after
// one failed), the function's rule, the call, the result by its Chipmunk
// type. Constructors of the same form make an owned native.
//
// Arguments and results go through the shared Arg/Result traits. Three
// Chipmunk scalars are C++ types those traits already key another way
// (cpFloat is double, collision words are unsigned long, cpBool is unsigned
// char): physics crosses them narrowed, as 32-bit words and as 0 or 1, so
// they are keyed by the tags in cp_key. The physics calling convention
// itself (count before `this`, ids drained first, messages without the
// native's name) is not the shared invokers', so the invokers are here.

#include <chipmunk/chipmunk.h>

#include <tuple>
#include <type_traits>
#include <utility>

#include "bindings/cp/cp_objects.h"
#include "bindings/cp/cp_rules.h"
#include "bindings/cp/cp_values.h"
// The shared form calls JS::ToBoolean without including its header.
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/Conversions.h"

// Reports a failure of the class method being called (logged under its
// class and script name, the message alone reported).
bool cp_fail_native(JSContext* cx, const JS::CallArgs& args, CpClass cls, const char* message);
// The same with the fixed message of arguments that did not convert.
bool cp_fail_args(JSContext* cx, const JS::CallArgs& args, CpClass cls);
// The entry of `this` for a method of cls (checked class, kind and live
// record), after the queue of frees has been drained.
CpEntry* cp_this(JSContext* cx, const JS::CallArgs& args, CpClass cls);
// The same after checking the argument count (least to most, or exactly
// least); null after reporting.
CpEntry* cp_method_this(JSContext* cx, const JS::CallArgs& args, CpClass cls, unsigned least, unsigned most = 0);
// Called after each step.
void cp_after_step();
// A flat function's id argument: the entry of a live native of class want
// (or below it), or null.
CpEntry* cp_id_arg(JSContext* cx, JS::HandleValue v, CpClass want);

// Hand-written natives whose messages leave out their name (the flat
// functions', the nodes' statics) declare themselves MX_BIND(native, kind)
// with one of these kinds:
//   cp_counted<Body, Least, Most>()   Body(cx, args, site) once the count is
//                                     between Least and Most;
//   cp_id_first<Body, Count, Want>(badId)
//                                     after the queued frees and an exact
//                                     count, Body(cx, args, site, e), e the
//                                     entry of the id args[0] names (badId,
//                                     or the fixed message of arguments that
//                                     did not convert, when it names none).
using CpFlatBody = bool (*)(JSContext*, const JS::CallArgs&, const NativeSite&);
using CpIdBody = bool (*)(JSContext*, const JS::CallArgs&, const NativeSite&, CpEntry*);

template <CpFlatBody Body, unsigned Least, unsigned Most>
bool cp_counted_native(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  if (argc < Least || argc > Most) return native_fail_message(cx, site, "Invalid number of arguments");
  return Body(cx, JS::CallArgsFromVp(argc, vp), site);
}
template <CpFlatBody Body, unsigned Least, unsigned Most = Least>
constexpr auto cp_counted() {
  return jsb_bind::unnamed(jsb_bind::bound<cp_counted_native<Body, Least, Most>>());
}

template <CpIdBody Body, unsigned Count, CpClass Want>
bool cp_id_first_native(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* badId) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  cp_drain();
  if (argc != Count) return native_fail_message(cx, site, "Invalid number of arguments");
  CpEntry* e = cp_id_arg(cx, args[0], Want);
  if (!e) return badId ? native_fail_message(cx, site, badId) : native_fail_args(cx, site);
  return Body(cx, args, site, e);
}
template <CpIdBody Body, unsigned Count, CpClass Want>
constexpr auto cp_id_first(const char* badId = nullptr) {
  return jsb_bind::unnamed(jsb_bind::bound<cp_id_first_native<Body, Count, Want>>(badId));
}

namespace cp_key {
struct Float {};  // cpFloat, narrowed to single precision
struct Word {};   // collision types and groups in the class form: 32-bit words
struct Bool {};   // a cpBool result: 0 or 1
}  // namespace cp_key

namespace jsb_native {

template <>
struct Arg<cp_key::Float> : SimpleArg<cpFloat> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, cpFloat& out) {
    return jsval_to_cpFloat(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};
template <>
struct Arg<cp_key::Word> : SimpleArg<uintptr_t> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, uintptr_t& out) {
    uint32_t n;
    if (!jsval_to_uint32(f.cx, v, &n)) return ArgStatus::Failed;
    out = n;
    return ArgStatus::Ok;
  }
};
template <>
struct Arg<cpBodyType> : SimpleArg<cpBodyType> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, cpBodyType& out) {
    int n;
    if (!jsval_to_int32(f.cx, v, &n)) return ArgStatus::Failed;
    // Unknown types become 3, which the enum can hold and the rule refuses.
    out = static_cast<cpBodyType>(n >= 0 && n <= 2 ? n : 3);
    return ArgStatus::Ok;
  }
};

// Chipmunk's value structs: one converter pair each.
template <class T, bool (*From)(JSContext*, JS::HandleValue, T*)>
struct CpValueArg : SimpleArg<const T&, T> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, T& out) {
    return From(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};
template <>
struct Arg<cpVect> : CpValueArg<cpVect, jsval_to_cpVect> {};
template <>
struct Arg<cpBB> : CpValueArg<cpBB, jsval_to_cpBB> {};
template <>
struct Arg<cpTransform> : CpValueArg<cpTransform, jsval_to_cpTransform> {};
template <>
struct Arg<cpShapeFilter> : CpValueArg<cpShapeFilter, jsval_to_cpShapeFilter> {};

// A handle in the class form: one of our objects of kind K (or below it)
// carrying a live native.
template <class N, CpClass K>
struct CpHandleArg : SimpleArg<N*> {
  static ArgStatus convert(const CallFrame&, JS::HandleValue v, N*& out) {
    CpEntry* e = cp_value_entry(v, K);
    if (!e) return ArgStatus::Failed;
    out = static_cast<N*>(e->native);
    return ArgStatus::Ok;
  }
};
template <>
struct Arg<cpBody*> : CpHandleArg<cpBody, CpClass::Body> {};
template <>
struct Arg<cpShape*> : CpHandleArg<cpShape, CpClass::Shape> {};
template <>
struct Arg<cpConstraint*> : CpHandleArg<cpConstraint, CpClass::Constraint> {};
template <>
struct Arg<cpSpace*> : CpHandleArg<cpSpace, CpClass::Space> {};

template <>
struct Result<cp_key::Float> {
  static JS::Value to(JSContext*, cpFloat f) { return cpFloat_to_jsval(f); }
};
template <>
struct Result<cp_key::Word> {  // the kept 32-bit word, read back signed
  static JS::Value to(JSContext*, uintptr_t n) {
    return JS::Int32Value(static_cast<int32_t>(static_cast<uint32_t>(n)));
  }
};
template <>
struct Result<cp_key::Bool> {
  static JS::Value to(JSContext*, cpBool b) { return JS::Int32Value(b ? 1 : 0); }
};
template <>
struct Result<cpVect> {
  static JS::Value to(JSContext* cx, cpVect v) { return cpVect_to_jsval(cx, v); }
};
template <>
struct Result<cpBB> {
  static JS::Value to(JSContext* cx, cpBB v) { return cpBB_to_jsval(cx, v); }
};
template <>
struct Result<cpTransform> {
  static JS::Value to(JSContext* cx, const cpTransform& t) { return cpTransform_to_jsval(cx, t); }
};
template <>
struct Result<cpShapeFilter> {
  static JS::Value to(JSContext* cx, cpShapeFilter v) { return cpShapeFilter_to_jsval(cx, v); }
};
template <>
struct Result<cpBody*> {
  static JS::Value to(JSContext* cx, cpBody* b) { return cp_object_for_native(cx, b, CpClass::Body); }
};
template <>
struct Result<cpSpace*> {
  static JS::Value to(JSContext* cx, cpSpace* s) { return cp_object_for_native(cx, s, CpClass::Space); }
};

}  // namespace jsb_native

// A pointer parameter's type without const (Chipmunk's getters take const).
template <class A>
using cp_param_t = std::conditional_t<std::is_pointer_v<A>, std::remove_const_t<std::remove_pointer_t<A>>*, A>;

// The trait key of a Chipmunk parameter: cpFloat and the words by their tags,
// anything else by its own type.
template <class T>
struct CpScalarKey {
  using type = T;
};
template <>
struct CpScalarKey<cpFloat> {
  using type = cp_key::Float;
};
template <>
struct CpScalarKey<uintptr_t> {
  using type = cp_key::Word;
};
template <class T>
using cp_key_t = typename CpScalarKey<T>::type;
// Results also key cpBool (arguments take it as the shared low byte).
template <class T>
using cp_result_key_t = std::conditional_t<std::is_same_v<T, cpBool>, cp_key::Bool, cp_key_t<T>>;

template <class Keys>
using cp_storage_t = typename jsb_native::Storages<Keys>::type;

// Converts args[0...] by the keys; false when any failed (all are read).
template <class Keys, size_t... I>
bool cp_convert(JSContext* cx, const JS::CallArgs& args, cp_storage_t<Keys>& out, std::index_sequence<I...> seq) {
  return jsb_native::convert_all<Keys>(CallFrame{cx, args}, out, seq) == ArgStatus::Ok;
}

// The converted value of argument I.
template <size_t I, class Keys>
decltype(auto) cp_value(cp_storage_t<Keys>& s) {
  return jsb_native::Arg<std::tuple_element_t<I, Keys>>::get(std::get<I>(s));
}

// A hand-written method's arguments converted by Keys, every one even after a
// failure, with frees held back meanwhile; false after reporting.
template <class Keys>
bool cp_method_args(JSContext* cx, const JS::CallArgs& args, CpClass cls, cp_storage_t<Keys>& out) {
  CpBusy busy;
  if (cp_convert<Keys>(cx, args, out, std::make_index_sequence<std::tuple_size_v<Keys>>())) return true;
  return cp_fail_args(cx, args, cls);
}

template <auto Fn, class Keys, class... Lead, size_t... I>
auto cp_invoke(cp_storage_t<Keys>& s, std::index_sequence<I...>, Lead... lead) {
  return Fn(lead..., cp_value<I, Keys>(s)...);
}
template <auto Fn, class Keys, class... Lead, size_t... I>
const char* cp_check(cp_storage_t<Keys>& s, std::index_sequence<I...>, Lead... lead) {
  return CpRule<Fn>::check(lead..., cp_value<I, Keys>(s)...);
}

// A Chipmunk function's result to script by its key.
template <class R>
JS::Value cp_result(JSContext* cx, R r) {
  return jsb_native::Result<cp_result_key_t<R>>::to(cx, r);
}

template <class F, size_t Skip>
struct CpTail;
template <class R, class S, class... A>
struct CpTail<R (*)(S, A...), 1> {
  using Result = R;
  using Self = cp_param_t<S>;
  using Keys = std::tuple<cp_key_t<cp_param_t<A>>...>;
};
template <class R, class... A>
struct CpTail<R (*)(A...), 0> {
  using Result = R;
  using Args = std::tuple<cp_param_t<A>...>;
  using Keys = std::tuple<cp_key_t<cp_param_t<A>>...>;
};

template <auto Fn>
constexpr unsigned cp_method_arity = std::tuple_size_v<typename CpTail<decltype(Fn), 1>::Keys>;

// A method of class K bound straight from its table row.
template <CpClass K, auto Fn>
bool cp_method(JSContext* cx, unsigned argc, JS::Value* vp) {
  using Tail = CpTail<decltype(Fn), 1>;
  using Keys = typename Tail::Keys;
  using R = typename Tail::Result;
  constexpr size_t n = std::tuple_size_v<Keys>;
  constexpr auto seq = std::make_index_sequence<n>();
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CpEntry* self = cp_method_this(cx, args, K, n);
  if (!self) return false;
  cp_storage_t<Keys> converted{};
  CpBusy busy;
  if (!cp_convert<Keys>(cx, args, converted, seq)) return cp_fail_args(cx, args, K);
  auto native = static_cast<typename Tail::Self>(self->native);
  if (const char* why = cp_check<Fn, Keys>(converted, seq, native)) return cp_fail_native(cx, args, K, why);
  if constexpr (std::is_void_v<R>) {
    cp_invoke<Fn, Keys>(converted, seq, native);
    args.rval().setUndefined();
  } else {
    args.rval().set(cp_result(cx, cp_invoke<Fn, Keys>(converted, seq, native)));
  }
  return true;
}

// Holds the bodies a new shape or constraint is made on.
void cp_hold_bodies_of(CpEntry* e);
// Names a native made here (owned: its script object governs it; otherwise
// the flat functions do): its entry, with its bodies held and a space's
// static body known. Null, the native freed at once, when no id is left.
CpEntry* cp_adopt_new(void* native, CpClass cls, bool owned);
// Makes the object of a new owned native; false (nothing left behind) when
// the object cannot be made.
bool cp_finish_construct(JSContext* cx, const JS::CallArgs& args, CpClass cls, void* native);

// A constructor of class K from Chipmunk's Fn (arguments in script order).
template <CpClass K, auto Fn>
bool cp_construct(JSContext* cx, unsigned argc, JS::Value* vp) {
  using Keys = typename CpTail<decltype(Fn), 0>::Keys;
  constexpr size_t n = std::tuple_size_v<Keys>;
  constexpr auto seq = std::make_index_sequence<n>();
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  cp_drain();
  if (argc != n) return cp_fail_native(cx, args, K, "Invalid number of arguments");
  cp_storage_t<Keys> converted{};
  CpBusy busy;
  if (!cp_convert<Keys>(cx, args, converted, seq)) return cp_fail_args(cx, args, K);
  if (const char* why = cp_check<Fn, Keys>(converted, seq)) return cp_fail_native(cx, args, K, why);
  void* native = cp_invoke<Fn, Keys>(converted, seq);
  return cp_finish_construct(cx, args, K, native);
}

// The table row of the method `name` of class K over Chipmunk's Fn.
template <CpClass K, auto Fn>
constexpr JSFunctionSpec cp_method_row(const char* name) {
  return MX_FN_AS(name, (cp_method<K, Fn>), cp_method_arity<Fn>);
}
