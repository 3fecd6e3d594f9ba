#pragma once
// Shapes the hand-written natives of the node, event, drawing, sprite, map
// and widget bindings share, so that each says only what is its own: a
// native on the engine object of `this`, one of a fixed count and no engine
// object, a native whose messages carry another name, and a walk over an
// array argument.

#include <cstdint>

#include "js/CallArgs.h"
#include "js/RootingAPI.h"
#include "jsb_containers.h"
#include "jsb_native_shape.h"

// No count check of its own: the body checks the count itself.
inline constexpr unsigned kAnyCount = ~0u;

namespace jsb_hand {
template <class Body>
struct ThisOf;
template <class T>
struct ThisOf<bool (*)(JSContext*, const JS::CallArgs&, T*, const NativeSite&)> {
  using type = T;
};
}  // namespace jsb_hand

// A native on the engine object of `this`, of the type Body takes: none
// fails with "Invalid Native Object" (logged unless LoggedThis is false);
// then exactly Count arguments (the numbered count message) unless Count is
// kAnyCount; then Body(cx, args, self, site), which does the rest.
template <auto Body, unsigned Count = kAnyCount, bool LoggedThis = true>
bool invoke_on_this(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  using T = typename jsb_hand::ThisOf<decltype(Body)>::type;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  T* self = jsb_shape::this_native<T>(cx, args);
  if (!self) return LoggedThis ? native_fail_invalid_this(cx, site) : native_fail_invalid_this_plain(cx);
  if (Count != kAnyCount && argc != Count) return native_fail_count(cx, site, argc, Count);
  return Body(cx, args, self, site);
}

// invoke_on_this as an MX_BIND kind; its script `length` is Count (none for
// kAnyCount: counted<N>(on_this<...>()) gives one).
template <auto Body, unsigned Count = kAnyCount, bool LoggedThis = true>
constexpr auto on_this() {
  return jsb_bind::bound<invoke_on_this<Body, Count, LoggedThis>, Count>();
}

// A native of no engine object: exactly Count arguments (the numbered count
// message), then Body(cx, args, site).
template <bool (*Body)(JSContext*, const JS::CallArgs&, const NativeSite&), unsigned Count>
bool invoke_counted(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != Count) return native_fail_count(cx, site, argc, Count);
  return Body(cx, args, site);
}

// invoke_counted as an MX_BIND kind of the script `length` Count.
template <bool (*Body)(JSContext*, const JS::CallArgs&, const NativeSite&), unsigned Count>
constexpr auto counted_args() {
  return jsb_bind::bound<invoke_counted<Body, Count>, Count>();
}

// MX_BIND for a native whose messages carry a name other than its own (the
// engine method's, or the generated native's it stands in for).
#define MX_BIND_NAMED(native, name, ...)      \
  MX_NATIVE(native) {                         \
    MX_SITE(name);                            \
    using namespace jsb_bind;                 \
    return (__VA_ARGS__)(cx, argc, vp, site); \
  }

// Calls each(element) for the elements of the array v in order, skipping
// one whose read fails (its exception cleared); false when v is no array.
template <class Each>
bool each_array_element(JSContext* cx, JS::HandleValue v, Each each) {
  JS::RootedObject array(cx);
  uint32_t length = 0;
  if (!jsb_containers::array_of(cx, v, &array, &length)) return false;
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < length; ++i)
    if (jsb_containers::get_element(cx, array, i, &element)) each(JS::HandleValue(element));
  return true;
}
