#pragma once
// The declaration of a bound native and the kinds it is made of: MX_NATIVE,
// MX_BIND(native, kind) and its script `length` that the table rows read, the
// kinds every native shares (counted, unnamed, named, bound), and the ones of
// hand-written natives (on_this, counted_args). The kinds of the invokers
// (method, factory, constructor...) are in jsb_invokers.h.

#include <type_traits>

#include "bindings/runtime/jsb_native_site.h"
#include "js/CallArgs.h"
#include "js/Value.h"

// ---------------------------------------------------------------------------
// Declarations. MX_SOURCE_PATH names the binding's module in log lines: one
// value per module, whichever of its files the native is in.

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
#define MX_BIND(native, ...) MX_BIND_LENGTH_AS(native, MX_PASTE(native, _length), __VA_ARGS__)
// A native bound in one file and named by the table rows of another (a
// class's later rows): the header both include declares it with its script
// `length`, MX_BIND_DECLARE(native, n), which the rows read, and its own file
// binds it with MX_BIND_DECLARED(native, kind), which does not build when the
// kind's length is another.
#define MX_BIND_DECLARE(native, n) \
  MX_NATIVE(native);               \
  constexpr unsigned MX_PASTE(native, _length)() { return n; }
#define MX_BIND_DECLARED(native, ...)                                            \
  MX_BIND_LENGTH_AS(native, MX_PASTE(native, _kind_length), __VA_ARGS__)         \
  static_assert(MX_PASTE(native, _kind_length)() == MX_PASTE(native, _length)(), \
                "the length the native is declared with is its kind's");
#define MX_BIND_LENGTH_AS(native, lengthName, ...) \
  MX_NATIVE(native) {                              \
    MX_SITE(MX_STRINGIFY(native));                 \
    using namespace jsb_bind;                      \
    return (__VA_ARGS__)(cx, argc, vp, site);      \
  }                                                \
  constexpr unsigned lengthName() {                \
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
// Any kind, its fixed messages leaving out the native's name.
template <class K>
constexpr auto unnamed(K k) {
  return bound_native<K::length>([=](JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& s) {
    const NativeSite plain{s.name, s.file, s.line, true};
    return k(cx, argc, vp, plain);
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
// which does the rest, `this` held while it runs. Its script `length` is
// Count (kAnyCount has none: counted<N>(on_this<...>()) gives one).
// counted_args<Body, Count>(): no engine object, exactly Count arguments, then
// Body(cx, args, site).
inline constexpr unsigned kAnyCount = jsb_bind::kNoLength;

namespace jsb_native {
template <class Body>
struct ThisOf;
template <class T, class... X>
struct ThisOf<bool (*)(JSContext*, const JS::CallArgs&, T*, const NativeSite&, X...)> {
  using type = T;
};
}  // namespace jsb_native

template <auto Body, unsigned Count, bool LoggedThis, class... X>
bool invoke_on_this(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, X... extra) {
  using T = typename jsb_native::ThisOf<decltype(Body)>::type;
  auto opened = jsb_native::open_native<T, LoggedThis>(
      cx, argc, vp, site, Count == kAnyCount ? jsb_native::any_count() : jsb_native::exactly(Count));
  if (!opened.ok) return false;
  // A hand-written body may run script however it is called (a property of
  // `this` it reads, a reference it gives to the script side): `this` is held.
  auto hold = jsb_native::held(opened.self);
  return Body(cx, opened.args, opened.self, site, extra...);
}

template <bool (*Body)(JSContext*, const JS::CallArgs&, const NativeSite&), unsigned Count>
bool invoke_counted(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  auto opened = jsb_native::open_native<void>(cx, argc, vp, site, jsb_native::exactly(Count));
  if (!opened.ok) return false;
  return Body(cx, opened.args, site);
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
