#pragma once
// The one form of a flat physics function: exact count, every argument
// converted by its Chipmunk parameter type (all of them, even after one
// failed), objects as checked ids of their kind, the physics core's rule and
// the flat extras, the call, the result by its Chipmunk type. What differs
// between rows is a small policy (the kind of the first id, ids that may be
// 0, what a constructor, a membership change or a step does afterwards).

#include <chipmunk/chipmunk.h>

#include <tuple>
#include <type_traits>
#include <utility>

#include "bindings/cp/cp_native.h"
#include "bindings/cp/cp_space.h"

namespace cpf {

// Where the flat natives log their failures.
inline constexpr const char* kFlatSource = "auto/js_bindings_chipmunk_functions";
// The site of the flat native `native` (messages without its name).
inline NativeSite flat_site(const char* native, int line) { return NativeSite{native, kFlatSource, line, true}; }

// An id argument: the number rule, truncated; false for NaN or outside int32.
bool id_of(JSContext* cx, JS::HandleValue v, int32_t* id);
// The id of a native a getter returns (0 for none), entry made if needed.
JS::Value id_value(void* native, CpClass kind);

template <class T>
inline constexpr CpClass kind_of = CpClass::Count;
template <>
inline constexpr CpClass kind_of<cpBody> = CpClass::Body;
template <>
inline constexpr CpClass kind_of<cpShape> = CpClass::Shape;
template <>
inline constexpr CpClass kind_of<cpSpace> = CpClass::Space;
template <>
inline constexpr CpClass kind_of<cpConstraint> = CpClass::Constraint;
template <>
inline constexpr CpClass kind_of<cpArbiter> = CpClass::Arbiter;

// The flat form's handle: an id of a live native of kind K (or below it);
// 0 only when Nullable.
template <class T, CpClass K, bool Nullable>
struct Id {};
// Collision types and groups in the flat form: 32-bit words, never negative.
struct Word {};
// An id by the number rule alone, live or not (the frees check it themselves).
struct AnyId {};

}  // namespace cpf

namespace jsb_native {
template <class T, CpClass K, bool Nullable>
struct Arg<cpf::Id<T, K, Nullable>> : SimpleArg<T*> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, T*& out) {
    int32_t id;
    if (!cpf::id_of(f.cx, v, &id)) return ArgStatus::Failed;
    out = nullptr;
    if (id == 0) return Nullable ? ArgStatus::Ok : ArgStatus::Failed;
    CpEntry* e = cp_entry(id);
    if (!e || !cp_class_is(e->cls, K)) return ArgStatus::Failed;
    out = static_cast<T*>(e->native);
    return ArgStatus::Ok;
  }
};
template <>
struct Arg<cpf::Word> : SimpleArg<uintptr_t> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, uintptr_t& out);
};
template <>
struct Arg<cpf::AnyId> : SimpleArg<int32_t> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, int32_t& out) {
    return cpf::id_of(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};
}  // namespace jsb_native

namespace cpf {

// The key of a parameter: handles are ids (of kind K when given), words
// the flat words, the rest as in the class form.
template <class P, CpClass K, bool Nullable>
struct Key {
  using type = cp_key_t<P>;
};
template <CpClass K, bool Nullable>
struct Key<uintptr_t, K, Nullable> {
  using type = Word;
};
template <class T, CpClass K, bool Nullable>
struct Key<T*, K, Nullable> {
  using type = Id<T, K == CpClass::Count ? kind_of<T> : K, Nullable>;
};

// A result: natives as their ids, the rest as in the class form.
template <class R>
JS::Value result_value(JSContext* cx, R r) {
  if constexpr (std::is_pointer_v<R>) {
    using T = std::remove_const_t<std::remove_pointer_t<R>>;
    return id_value(const_cast<T*>(r), kind_of<T>);
  } else {
    return cp_result(cx, r);
  }
}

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
// functions can give); null to go on. Functions of one signature may share
// one (ExtraFor); the others are keyed by the function itself.
template <class F>
struct ExtraFor : CpNoRule {};
template <auto Fn>
struct Extra : ExtraFor<decltype(Fn)> {};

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
    out.set(result_value(cx, r));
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
  return adopt(native, kind_of<std::remove_pointer_t<R>>, out);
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
  static void* before(const Tuple& t) {
    cp_space_step_begins(std::get<0>(t));
    return nullptr;
  }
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
template <bool (*Run)(JSContext*, unsigned, JS::Value*, const char*)>
struct Custom {
  static constexpr bool custom = true;
  static bool run(JSContext* cx, unsigned argc, JS::Value* vp, const char* native) { return Run(cx, argc, vp, native); }
};
using BodyInit = Custom<body_init>;
using SpaceInit = Custom<space_init>;
using Message = Custom<message>;

// ---- The form

// The keys of a row's parameters.
template <class How, class Args, class Seq = std::make_index_sequence<std::tuple_size_v<Args>>>
struct KeysOf;
template <class How, class Args, size_t... I>
struct KeysOf<How, Args, std::index_sequence<I...>> {
  using type = std::tuple<typename Key<std::tuple_element_t<I, Args>, I == 0 ? How::first : CpClass::Count,
                                       ((How::nullable >> I) & 1) != 0>::type...>;
};

template <auto Fn, class Keys, size_t... I>
const char* rules(cp_storage_t<Keys>& s, std::index_sequence<I...> seq) {
  if (const char* why = cp_check<Fn, Keys>(s, seq)) return why;
  return Extra<Fn>::check(cp_value<I, Keys>(s)...);
}

template <class Tuple, size_t... I>
constexpr bool has_pointer(std::index_sequence<I...>) {
  return (false || ... || std::is_pointer_v<std::tuple_element_t<I, Tuple>>);
}

// Reads a flat native's arguments: exactly as many as Keys, the queued frees
// drained first when Ids, then every one converted; false after reporting.
template <class Keys, bool Ids>
bool read_args(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, cp_storage_t<Keys>& out) {
  constexpr size_t n = std::tuple_size_v<Keys>;
  if (args.length() != n) return native_fail_message(cx, site, "Invalid number of arguments");
  if constexpr (Ids) cp_drain();
  // A valueOf of a later argument may drop objects: nothing is freed until
  // every argument is read.
  CpBusy busy;
  if (!cp_convert<Keys>(cx, args, out, std::make_index_sequence<n>())) return native_fail_args(cx, site);
  return true;
}

// The flat native of Fn; its messages come from the flat form's own site
// (the name of `named` without it).
template <auto Fn, class How>
bool native(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& named) {
  const char* name = named.name;
  if constexpr (How::custom) {
    return How::run(cx, argc, vp, name);
  } else {
    using S = Sig<decltype(Fn)>;
    using Args = typename S::Args;
    using Keys = typename KeysOf<How, Args>::type;
    using R = typename S::Result;
    constexpr size_t n = std::tuple_size_v<Args>;
    constexpr auto seq = std::make_index_sequence<n>();
    constexpr bool ids = has_pointer<Args>(seq);
    const NativeSite site = flat_site(name, __LINE__);
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cp_storage_t<Keys> converted{};
    if (!read_args<Keys, ids>(cx, args, site, converted)) return false;
    if (const char* why = rules<Fn, Keys>(converted, seq)) return native_fail_message(cx, site, why);
    void* before = How::before(converted);
    if constexpr (std::is_void_v<R>) {
      cp_invoke<Fn, Keys>(converted, seq);
      args.rval().setUndefined();
    } else {
      R r = cp_invoke<Fn, Keys>(converted, seq);
      JS::RootedValue out(cx);
      if (!How::result(cx, r, &out)) return native_fail_message(cx, site, "No ids left");
      args.rval().set(out);
    }
    How::after(cx, converted, before);
    return true;
  }
}

// A row that keeps its Chipmunk function's name and length but calls
// another of the same parameters, in the form How (plain by default).
template <auto Instead, class How = Plain>
struct InsteadOf {
  static constexpr bool custom = true;
  static constexpr CpClass first = How::first;
  static bool run(JSContext* cx, unsigned argc, JS::Value* vp, const char* name) {
    return native<Instead, How>(cx, argc, vp, flat_site(name, __LINE__));
  }
};
using SpatialHash = InsteadOf<&cp_space_use_spatial_hash>;
using Sleep = InsteadOf<&cp_body_sleep>;
using SleepWithGroup = InsteadOf<&cp_body_sleep_with_group, OrNone>;
using SetCollisionPersistence = InsteadOf<&cp_space_set_collision_persistence>;
using GetCollisionPersistence = InsteadOf<&cp_space_get_collision_persistence>;
using SetSleepTimeThreshold = InsteadOf<&cp_space_set_sleep_time_threshold>;
using SetType = InsteadOf<&cp_body_set_type>;
using RemoveShape = InsteadOf<&cp_space_remove_shape, Remove>;

// The kind of a flat row: MX_BIND(JSB_<fn>, cpf::flat<&fn, Rule>()), its
// script length Chipmunk's parameter count.
template <auto Fn, class Rule>
constexpr auto flat() {
  return jsb_bind::bound<native<Fn, Rule>, arity<Fn>>();
}

}  // namespace cpf
