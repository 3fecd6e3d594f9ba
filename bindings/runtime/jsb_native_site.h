#pragma once
// Where a bound native is (its name for messages, its file for log lines),
// the fixed ways it fails, and the engine object of `this`: what every native
// needs before it converts anything. Kept light, so that the declaration
// macros (jsb_bind.h) and hand-written natives need no conversions.

#include <type_traits>
#include <utility>

#include "base/Ref.h"

#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_wrap.h"
#include "js/CallArgs.h"
#include "js/TypeDecls.h"
#include "js/Value.h"

// Where a native is: its name (for messages) and its source location.
struct NativeSite {
  const char* name;
  const char* file;
  int line;
  // The fixed messages leave out the leading "name : " (natives whose
  // messages are the plain words).
  bool unnamed = false;
};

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
// ending the process. The invokers (jsb_invokers.h) catch in a function-try-block, which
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

namespace jsb_native {

// Engine object of a paired native, checked against the class the caller
// expects (through the object it is paired with): one of another class is refused.
template <class T>
T* native_as(void* native) {
  JSProxy* proxy = native ? proxy_for_native(native) : nullptr;
  return proxy ? object_native_as<T>(proxy->obj.get(), native) : nullptr;
}

// Holds a counted engine object a native read before script may run: the
// conversions of its arguments (valueOf, toString, getters, array elements)
// may drop the last reference to it, or pair its script object with another
// engine object, which gives the old one's reference back. The native then
// still calls the object it read, alive until the native ends. Objects that
// are not counted are not held.
template <class T, bool Counted = std::is_base_of_v<mirel2d::Ref, T>>
class Hold {
 public:
  void take(T*) {}
};
template <class T>
class Hold<T, true> {
 public:
  Hold() = default;
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  Hold(Hold&& o) noexcept : _held(o._held) { o._held = nullptr; }
  Hold& operator=(Hold&& o) noexcept {
    std::swap(_held, o._held);
    return *this;
  }
  ~Hold() {
    if (_held) _held->release();
  }
  void take(T* native) {
    mirel2d::Ref* next = const_cast<std::remove_const_t<T>*>(native);
    if (next) next->retain();
    if (_held) _held->release();
    _held = next;
  }

 private:
  mirel2d::Ref* _held = nullptr;
};

// Holds native (when counted) until the returned hold goes: for hand-written
// natives that read an engine object before converting their arguments.
template <class T>
Hold<T> held(T* native) {
  Hold<T> hold;
  hold.take(native);
  return hold;
}

// An engine object with its hold: for a hand-written native, the engine
// object of `this` (or of an argument) it read before script may run.
template <class T>
class Held {
 public:
  explicit Held(T* native) : _native(native) { _hold.take(native); }
  T* get() const { return _native; }
  T* operator->() const { return _native; }
  operator T*() const { return _native; }

 private:
  T* _native;
  Hold<T> _hold;
};

// Whether converting the arguments may run script: only objects have
// valueOf, toString or getters to call.
inline bool args_may_run_script(const JS::CallArgs& args) {
  for (unsigned i = 0; i < args.length(); ++i)
    if (args[i].isObject()) return true;
  return false;
}

template <class T>
T* this_native(JSContext* cx, const JS::CallArgs& args) {
  JS::Value thisv = args.thisv();
  if (!thisv.isObject()) return nullptr;
  (void)cx;
  return object_native_as<T>(&thisv.toObject());
}
// The engine object of `this`, held until the native ends (null when none).
template <class T>
Held<T> held_this(JSContext* cx, const JS::CallArgs& args) {
  return Held<T>(this_native<T>(cx, args));
}

// The argument counts a native takes, and how a wrong one reads: the count
// message with the given count and `expected`, or without numbers (plain).
struct ArgCounts {
  unsigned least;
  unsigned most;  // kAnyArgCount: the native checks the count itself
  unsigned expected;
  bool plain;
};
inline constexpr unsigned kAnyArgCount = ~0u;
constexpr ArgCounts exactly(unsigned n) { return {n, n, n, false}; }
constexpr ArgCounts exactly_plain(unsigned n) { return {n, n, n, true}; }
// From the required parameters up to all of them; the message names the required count.
constexpr ArgCounts from_required(unsigned required, unsigned all) { return {required, all, required, false}; }
constexpr ArgCounts from_required_plain(unsigned required, unsigned all) { return {required, all, required, true}; }
constexpr ArgCounts any_count() { return {0, kAnyArgCount, 0, false}; }

// False after reporting a count outside `counts`.
bool check_arg_count(JSContext* cx, unsigned argc, const NativeSite& site, const ArgCounts& counts);

// What a native has once its opening passed: its arguments and the engine
// object of `this` (none when Self is void).
template <class Self>
struct Opened {
  JS::CallArgs args;
  Self* self;
  bool ok;
};

// body() with a counted `self` held while it runs when converting the
// arguments may run script; calls with none (the common calls of numbers
// and strings) take no reference.
template <class Self, class Body>
bool with_self_held(const JS::CallArgs& args, Self* self, Body&& body) {
  Hold<Self> hold;
  if constexpr (std::is_base_of_v<mirel2d::Ref, Self>) {
    if (args_may_run_script(args)) hold.take(self);
  }
  return body();
}

// The opening every native shares, before its conversions: the engine object
// of `this` when Self is not void ("Invalid Native Object", logged unless
// LoggedThis is false), then the argument count. !ok after reporting.
template <class Self, bool LoggedThis = true>
Opened<Self> open_native(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const ArgCounts& counts) {
  Opened<Self> opened{JS::CallArgsFromVp(argc, vp), nullptr, false};
  if constexpr (!std::is_void_v<Self>) {
    opened.self = this_native<Self>(cx, opened.args);
    if (!opened.self) {
      if (LoggedThis) {
        native_fail_invalid_this(cx, site);
      } else {
        native_fail_invalid_this_plain(cx);
      }
      return opened;
    }
  }
  opened.ok = check_arg_count(cx, argc, site, counts);
  return opened;
}

}  // namespace jsb_native
