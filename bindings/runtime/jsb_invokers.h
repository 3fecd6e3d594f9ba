#pragma once
// The invokers: each kind of bound native (a member, a static, a create
// function, a constructor...) written once as a template that finds the
// engine object of `this`, checks the argument count, converts each argument
// by its type, makes the one engine call and converts its result, failing
// with the fixed messages. Then the kinds MX_BIND takes for them.

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/Ref.h"
#include "bindings/runtime/jsb_arg_conversions.h"
#include "bindings/runtime/jsb_bind.h"
#include "bindings/runtime/jsb_native_site.h"
#include "bindings/runtime/jsb_object_life.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_type_registry.h"
#include "bindings/runtime/jsb_wrap.h"
#include "js/CallArgs.h"
#include "js/RootingAPI.h"
#include "js/Value.h"

namespace jsb_native {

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

}  // namespace jsb_native

// ---------------------------------------------------------------------------
// Invokers

namespace jsb_native {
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

// What every invoker of one engine function does: its opening, the
// arguments converted (the missing trailing ones, past Required, set to their
// defaults), then done(frame, self, converted) makes the call and sets the result.
template <class Self, class Tr, size_t Required, class Done, class... Defaults>
bool open_convert_call(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const ArgCounts& counts,
                       Done&& done, Defaults... defaults) {
  static_assert(Required + sizeof...(Defaults) == Tr::arity, "one default per optional parameter");
  auto opened = open_native<Self>(cx, argc, vp, site, counts);
  if (!opened.ok) return false;
  return with_self_held(opened.args, opened.self, [&] {
    CallFrame f{cx, opened.args};
    typename Storages<typename Tr::Args>::type s;
    if (!convert_with_defaults<typename Tr::Args, Required>(f, s, site, defaults...)) return false;
    done(f, opened.self, s);
    return true;
  });
}
}  // namespace jsb_native

// A method whose trailing parameters past Required have engine defaults: any
// count from the required ones up to the full list; PlainCount: a wrong count
// gives the message without numbers.
template <auto F, size_t Required, bool PlainCount, class... Defaults>
bool invoke_method_counted(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site,
                           Defaults... defaults) try {
  using namespace jsb_native;
  using Tr = Callable<decltype(F)>;
  return open_convert_call<typename Tr::Self, Tr, Required>(
      cx, argc, vp, site, PlainCount ? from_required_plain(Required, Tr::arity) : from_required(Required, Tr::arity),
      [](const CallFrame& f, auto* self, auto& s) {
        call_member<F, Tr>(f, self, s, std::make_index_sequence<Tr::arity>{});
      },
      defaults...);
} catch (...) {
  return native_fail_exception(cx, site);
}

// A method of one signature (every parameter required).
template <auto F, bool PlainCount = false>
bool invoke_method(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  return invoke_method_counted<F, jsb_native::Callable<decltype(F)>::arity, PlainCount>(cx, argc, vp, site);
}

// A method whose trailing parameters have engine defaults.
template <auto F, size_t Required, class... Defaults>
bool invoke_method_defaults(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, Defaults... defaults) {
  return invoke_method_counted<F, Required, false>(cx, argc, vp, site, defaults...);
}

namespace jsb_native {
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

// The engine object of `this` for a member overload set, none for a static
// one (each overload checks its own count).
template <bool Static, auto First>
struct OverloadSelf {
  using type = typename Callable<decltype(First)>::Self;
};
template <auto First>
struct OverloadSelf<true, First> {
  using type = void;
};
}  // namespace jsb_native

// A member (or, Static, a static function) bound to several engine
// overloads: the first try whose count matches and whose arguments all
// convert takes the call.
template <bool Static, auto First, auto... Rest>
bool invoke_overloads(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) try {
  using namespace jsb_native;
  auto opened = open_native<typename OverloadSelf<Static, First>::type>(cx, argc, vp, site, any_count());
  if (!opened.ok) return false;
  return with_self_held(opened.args, opened.self, [&] {
    return run_overloads<Static, First, Rest...>(CallFrame{cx, opened.args}, opened.self, site);
  });
} catch (...) {
  return native_fail_exception(cx, site);
}

// A static function whose trailing parameters have engine defaults: any
// count from the required ones up to the full list (the plain count message).
template <auto F, size_t Required, class... Defaults>
bool invoke_static_defaults(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site,
                            Defaults... defaults) try {
  using namespace jsb_native;
  using Tr = StaticCallable<decltype(F)>;
  return open_convert_call<void, Tr, Required>(
      cx, argc, vp, site, from_required_plain(Required, Tr::arity),
      [](const CallFrame& f, void*, auto& s) { call_static<F, Tr>(f, s, std::make_index_sequence<Tr::arity>{}); },
      defaults...);
} catch (...) {
  return native_fail_exception(cx, site);
}

// A static function of one signature (every parameter required).
template <auto F>
bool invoke_static(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  return invoke_static_defaults<F, jsb_native::StaticCallable<decltype(F)>::arity>(cx, argc, vp, site);
}

namespace jsb_native {
// The new engine object of a factory gets a new script object holding a
// reference of its own; no object gives null.
template <class R>
void store_new_object(JSContext* cx, const JS::CallArgs& args, R* made, const char* typeName) {
  static_assert(std::is_base_of_v<mirel2d::Ref, R>, "factories make counted engine objects");
  JSObject* obj = made ? create_ref_object(cx, made, native_type_lookup(made), typeName) : nullptr;
  args.rval().setObjectOrNull(obj);
}
}  // namespace jsb_native

// A create function whose trailing parameters have defaults: any count from
// the required ones up to the full list.
template <auto F, size_t Required, class... Defaults>
bool invoke_factory_defaults(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* typeName,
                             Defaults... defaults) try {
  using namespace jsb_native;
  using Tr = StaticCallable<decltype(F)>;
  return open_convert_call<void, Tr, Required>(
      cx, argc, vp, site, from_required_plain(Required, Tr::arity),
      [typeName](const CallFrame& f, void*, auto& s) {
        store_new_object(f.cx, f.args, call_static_value<F, Tr>(s, std::make_index_sequence<Tr::arity>{}), typeName);
      },
      defaults...);
} catch (...) {
  return native_fail_exception(cx, site);
}

// A create function of a counted class (every parameter required).
template <auto F>
bool invoke_factory(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* typeName) {
  return invoke_factory_defaults<F, jsb_native::StaticCallable<decltype(F)>::arity>(cx, argc, vp, site, typeName);
}

// A singleton accessor: the same script object while the instance lives.
template <auto F>
bool invoke_singleton(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* typeName) try {
  using Tr = jsb_native::StaticCallable<decltype(F)>;
  using R = std::remove_pointer_t<typename Tr::ResultType>;
  auto opened = jsb_native::open_native<void>(cx, argc, vp, site, jsb_native::exactly_plain(0));
  if (!opened.ok) return false;
  R* instance = F();
  JS::RootedObject obj(cx);
  if constexpr (std::is_base_of_v<mirel2d::Ref, R>) {
    if (instance) obj = get_or_create_ref_object(cx, instance, native_type_lookup(instance), typeName);
  } else {
    obj = wrap_native_object<R>(cx, instance);
  }
  opened.args.rval().setObjectOrNull(obj);
  return true;
} catch (...) {
  return native_fail_exception(cx, site);
}

namespace jsb_native {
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
}  // namespace jsb_native

// `new X()` of a class whose constructor takes nothing: the arguments go to _ctor only.
template <class T>
bool constructor_native(JSContext* cx, unsigned argc, JS::Value* vp, const char* typeName) try {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  return jsb_native::store_constructed<T>(cx, args, new T(), typeName);
} catch (...) {
  return native_fail_exception(cx, NativeSite{typeName, "", 0});
}

// `new X(p...)`: the parameters converted as a method's, the count compared
// with nothing (missing ones convert from undefined), then X(p...).
template <class T, class... P>
bool constructor_native(JSContext* cx, unsigned argc, JS::Value* vp, const char* typeName, const NativeSite& site) try {
  using namespace jsb_native;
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

// The kinds MX_BIND takes for the invokers above (listed at MX_BIND, jsb_bind.h).
namespace jsb_bind {
template <auto F>
inline constexpr unsigned member_arity = jsb_native::Callable<std::decay_t<decltype(F)>>::arity;
template <auto F>
inline constexpr unsigned static_arity = jsb_native::StaticCallable<std::decay_t<decltype(F)>>::arity;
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
template <auto... F> constexpr auto method_overloads() { return bound<invoke_overloads<false, F...>, most<member_arity<F>...>()>(); }
template <auto F> constexpr auto method_plain_count() { return bound<invoke_method<F, true>, member_arity<F>>(); }
template <auto F> constexpr auto static_function() { return bound<invoke_static<F>, static_arity<F>>(); }
template <auto F, size_t Required, class... D>
constexpr auto static_defaults(D... d) { return bound<invoke_static_defaults<F, Required, D...>, static_arity<F>>(d...); }
template <auto... F> constexpr auto static_overloads() { return bound<invoke_overloads<true, F...>, most<static_arity<F>...>()>(); }
template <auto F> constexpr auto factory(const char* typeName) { return bound<invoke_factory<F>, static_arity<F>>(typeName); }
template <auto F, size_t Required, class... D>
constexpr auto factory_defaults(const char* typeName, D... d) {
  return bound<invoke_factory_defaults<F, Required, D...>, static_arity<F>>(typeName, d...);
}
template <auto F> constexpr auto singleton(const char* typeName) { return bound<invoke_singleton<F>, 0>(typeName); }
// clang-format on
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
