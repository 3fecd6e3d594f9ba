#pragma once
// The one shape of a flat physics function: exact count, every argument
// converted by its Chipmunk parameter type (all of them, even after one
// failed), objects as checked ids of their kind, the physics core's rule and
// the flat extras, the call, the result by its Chipmunk type. What differs
// between rows is a small policy (the kind of the first id, ids that may be
// 0, what a constructor, a membership change or a step does afterwards).

#include <chipmunk/chipmunk.h>

#include <tuple>
#include <type_traits>
#include <utility>

#include "cp_native.h"

namespace cpf {

// Reports a failure of a flat native (logged under its own name).
bool fail(JSContext* cx, int line, const char* native, const char* message);
// An id argument: the number rule, truncated; false for NaN or outside int32.
bool id_of(JSContext* cx, JS::HandleValue v, int32_t* id);
// The id of a native a getter returns (0 for none), entry made if needed.
JS::Value id_value(void* native, CpClass kind);

template <class T>
struct KindOf {
  static constexpr CpClass value = CpClass::Count;
};
#define CPF_KIND(T, K)                           \
  template <>                                    \
  struct KindOf<T> {                             \
    static constexpr CpClass value = CpClass::K; \
  };
CPF_KIND(cpBody, Body)
CPF_KIND(cpShape, Shape)
CPF_KIND(cpSpace, Space)
CPF_KIND(cpConstraint, Constraint)
CPF_KIND(cpArbiter, Arbiter)
#undef CPF_KIND

// Values: the physics core's conversions, words and boxes added.
template <class T>
struct Value : CpArg<T> {};
template <>
struct Value<uintptr_t> {  // collision types and groups: 32-bit words, never negative
  static bool get(JSContext* cx, JS::HandleValue v, uintptr_t* out);
};
template <>
struct Value<cpBB> {
  static bool get(JSContext* cx, JS::HandleValue v, cpBB* out) { return jsval_to_cpBB(cx, v, out); }
};

// An id of a live native of kind K (or below it); 0 only when Nullable.
template <class T, CpClass K, bool Nullable>
struct Id {
  static bool get(JSContext* cx, JS::HandleValue v, T** out) {
    int32_t id;
    if (!id_of(cx, v, &id)) return false;
    *out = nullptr;
    if (id == 0) return Nullable;
    CpEntry* e = cp_entry(id);
    if (!e || !cp_class_is(e->cls, K)) return false;
    *out = static_cast<T*>(e->native);
    return true;
  }
};

template <class P, CpClass K, bool Nullable>
struct Param : Value<P> {};
template <class T, CpClass K, bool Nullable>
struct Param<T*, K, Nullable> : Id<T, K == CpClass::Count ? KindOf<T>::value : K, Nullable> {};

template <class T>
struct Result : CpResult<T> {};
template <>
struct Result<cpTransform> {
  static JS::Value make(JSContext* cx, const cpTransform& t) { return cpTransform_to_jsval(cx, t); }
};
template <class T>
struct Result<T*> {
  static JS::Value make(JSContext*, T* native) {
    return id_value(const_cast<std::remove_const_t<T>*>(native), KindOf<std::remove_const_t<T>>::value);
  }
};

template <class F>
struct Sig;
template <class R, class... A>
struct Sig<R (*)(A...)> {
  using Result = R;
  using Args = std::tuple<cp_param_t<A>...>;
};
template <class R, class... A>
struct Sig<R (*)(A..., ...)> {  // cpMessage: its text always goes through "%s"
  using Result = R;
  using Args = std::tuple<cp_param_t<A>...>;
};
template <auto Fn>
constexpr unsigned arity = std::tuple_size_v<typename Sig<decltype(Fn)>::Args>;

// Checks a flat function adds to the physics core's rule (inputs only these
// functions can give); null to go on.
template <auto Fn>
struct Extra {
  template <class... A>
  static const char* check(const A&...) {
    return nullptr;
  }
};

// ---- Policies

struct Plain {
  static constexpr bool custom = false;
  static constexpr CpClass first = CpClass::Count;
  static constexpr unsigned nullable = 0;  // bit i: argument i may be 0
  template <class Tuple>
  static const char* check(const Tuple&) {
    return nullptr;
  }
  template <class Tuple>
  static void* before(const Tuple&) {
    return nullptr;
  }
  template <class Tuple>
  static void after(JSContext*, const Tuple&, void*) {}
  template <class R>
  static bool result(JSContext* cx, R r, JS::MutableHandleValue out) {
    out.set(Result<R>::make(cx, r));
    return true;
  }
};

// The first id names kind K exactly (a shape or joint subtype).
template <CpClass K>
struct Of : Plain {
  static constexpr CpClass first = K;
};

// The second id may be 0 (no shape, a new sleeping group).
struct OrNone : Plain {
  static constexpr unsigned nullable = 2;
};

// A constructor: the new native gets an id in owner state "flat".
struct New : Plain {
  template <class R>
  static bool result(JSContext* cx, R native, JS::MutableHandleValue out);
};
bool adopt(void* native, CpClass kind, JS::MutableHandleValue out);
template <class R>
bool New::result(JSContext*, R native, JS::MutableHandleValue out) {
  return adopt(native, KindOf<std::remove_pointer_t<R>>::value, out);
}

// Space membership: counted references move, nothing is rooted.
void member_added(void* member);
void member_removed(void* member, bool leftSpace);
struct Add : Plain {
  template <class Tuple>
  static void after(JSContext*, const Tuple& t, void*) {
    member_added(std::get<1>(t));
  }
};
struct Remove : Plain {
  template <class Tuple>
  static void after(JSContext*, const Tuple& t, void*) {
    member_removed(std::get<1>(t), true);
  }
};

// A shape moves to another body: the new one is held, the old let go.
struct SetBody : Plain {
  template <class Tuple>
  static void* before(const Tuple& t) {
    return cpShapeGetBody(std::get<0>(t));
  }
  template <class Tuple>
  static void after(JSContext*, const Tuple& t, void* old) {
    member_added(std::get<1>(t));
    member_removed(old, false);
  }
};

// A step: post-step callbacks and queued frees follow it.
void stepped(cpSpace* space);
struct Step : Plain {
  template <class Tuple>
  static void after(JSContext*, const Tuple& t, void*) {
    stepped(std::get<0>(t));
  }
};

// Rows whose native is written by hand (free, destroy, init, message).
template <CpClass K, bool Retire>
bool end(JSContext* cx, unsigned argc, JS::Value* vp, const char* native);
bool body_init(JSContext* cx, unsigned argc, JS::Value* vp, const char* native);
bool space_init(JSContext* cx, unsigned argc, JS::Value* vp, const char* native);
bool message(JSContext* cx, unsigned argc, JS::Value* vp, const char* native);

template <CpClass K>
struct Free {
  static constexpr bool custom = true;
  static bool run(JSContext* cx, unsigned argc, JS::Value* vp, const char* native) {
    return end<K, true>(cx, argc, vp, native);
  }
};
template <CpClass K>
struct Destroy {
  static constexpr bool custom = true;
  static bool run(JSContext* cx, unsigned argc, JS::Value* vp, const char* native) {
    return end<K, false>(cx, argc, vp, native);
  }
};
#define CPF_CUSTOM(Name, fn)                                                                                    \
  struct Name {                                                                                                 \
    static constexpr bool custom = true;                                                                        \
    static bool run(JSContext* cx, unsigned argc, JS::Value* vp, const char* n) { return fn(cx, argc, vp, n); } \
  };
CPF_CUSTOM(BodyInit, body_init)
CPF_CUSTOM(SpaceInit, space_init)
CPF_CUSTOM(Message, message)
#undef CPF_CUSTOM

// ---- The shape

template <class Tuple, class How, size_t... I>
bool convert(JSContext* cx, const JS::CallArgs& args, Tuple& out, std::index_sequence<I...>) {
  bool ok = true;
  ((ok = Param < std::tuple_element_t<I, Tuple>, I == 0 ? How::first : CpClass::Count,
    ((How::nullable >> I) & 1) != 0 > ::get(cx, args[I], &std::get<I>(out)) && ok),
   ...);
  (void)cx;
  (void)args;
  return ok;
}

template <auto Fn, class Tuple, size_t... I>
const char* rules(const Tuple& t, std::index_sequence<I...>) {
  if (const char* why = CpRule<Fn>::check(std::get<I>(t)...)) return why;
  return Extra<Fn>::check(std::get<I>(t)...);
}

template <auto Fn, class Tuple, size_t... I>
decltype(auto) call(Tuple& t, std::index_sequence<I...>) {
  return Fn(std::get<I>(t)...);
}

template <class Tuple, size_t... I>
constexpr bool has_pointer(std::index_sequence<I...>) {
  return (false || ... || std::is_pointer_v<std::tuple_element_t<I, Tuple>>);
}

template <auto Fn, class How>
bool native(JSContext* cx, unsigned argc, JS::Value* vp, const char* name) {
  if constexpr (How::custom) {
    return How::run(cx, argc, vp, name);
  } else {
    using S = Sig<decltype(Fn)>;
    using Args = typename S::Args;
    using R = typename S::Result;
    constexpr size_t n = std::tuple_size_v<Args>;
    constexpr auto seq = std::make_index_sequence<n>();
    constexpr bool ids = has_pointer<Args>(seq);
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != n) return fail(cx, __LINE__, name, "Invalid number of arguments");
    if constexpr (ids) cp_drain();
    Args converted{};
    {
      // A valueOf of a later argument may drop objects: nothing is freed
      // until every argument is read.
      CpBusy busy;
      if (!convert<Args, How>(cx, args, converted, seq)) return fail(cx, __LINE__, name, "Error processing arguments");
    }
    if (const char* why = rules<Fn>(converted, seq)) return fail(cx, __LINE__, name, why);
    void* before = How::before(converted);
    if constexpr (std::is_void_v<R>) {
      call<Fn>(converted, seq);
      args.rval().setUndefined();
    } else {
      R r = call<Fn>(converted, seq);
      JS::RootedValue out(cx);
      if (!How::result(cx, r, &out)) return fail(cx, __LINE__, name, "No ids left");
      args.rval().set(out);
    }
    How::after(cx, converted, before);
    return true;
  }
}

}  // namespace cpf
