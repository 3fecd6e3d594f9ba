#pragma once
// What hand-written natives of several modules share, written once.
//
// The head every hand-written method shares: the engine object
// of `this` (of the class the body takes) or the invalid-object failure, then
// exactly N arguments or the count failure with numbers. What follows is the
// method's own body,
//   bool body(JSContext*, const JS::CallArgs&, T* self, const NativeSite&, extra...)
// and the native is one line, its script `length` N:
//   MX_BIND(native, checked_method<N, &body>(extra...))
// (inside unnamed(...) for natives whose messages leave out their name).

#include "jsb_native_shape.h"

namespace jsb_checked {
template <class F>
struct BodyOf;
template <class T, class... X>
struct BodyOf<bool (*)(JSContext*, const JS::CallArgs&, T*, const NativeSite&, X...)> {
  using Self = T;
};
}  // namespace jsb_checked

template <unsigned N, auto Body, class... X>
bool invoke_checked_method(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, X... extra) {
  using Self = typename jsb_checked::BodyOf<decltype(Body)>::Self;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Self* self = jsb_shape::this_native<Self>(cx, args);
  if (!self) return native_fail_invalid_this(cx, site);
  if (argc != N) return native_fail_count(cx, site, argc, N);
  return Body(cx, args, self, site, extra...);
}

namespace jsb_bind {
template <unsigned N, auto Body, class... X>
constexpr auto checked_method(X... extra) {
  return bound<invoke_checked_method<N, Body, X...>, N>(extra...);
}
}  // namespace jsb_bind

// A table row binding a native declared by MX_BIND under the script name
// `script` with other attributes than a method's, its length the native's.
#define MX_FN_ALIAS_FLAGS(script, native, flags) JS_FN(script, native, MX_LIST_LENGTH(native), flags)
