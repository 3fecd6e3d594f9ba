#pragma once
// Every bound native is entered through native_entry: it counts how deep
// natives are nested, so that script the engine asked for while it worked
// (the native-reference hooks, jsb_deferred_refs.h) runs when the outermost
// native returns to script, never in the middle of the engine's work.

#include "js/CallArgs.h"

namespace jsb_entry {

// Natives on the stack now, and whether deferred script calls wait.
extern unsigned g_native_depth;
extern bool g_deferred_waiting;

// Runs the deferred calls after the outermost native; keeps its result and
// any exception it left pending.
bool run_deferred_after_native(JSContext* cx, bool ok);

template <JSNative Native>
bool native_entry(JSContext* cx, unsigned argc, JS::Value* vp) {
  struct Depth {
    Depth() { ++g_native_depth; }
    ~Depth() { --g_native_depth; }
  };
  bool ok;
  {
    Depth depth;
    ok = Native(cx, argc, vp);
  }
  if (g_native_depth == 0 && g_deferred_waiting) return run_deferred_after_native(cx, ok);
  return ok;
}

}  // namespace jsb_entry

// The entry of a native for a table row or a class's constructor.
#define MX_NATIVE_ENTRY(native) (&jsb_entry::native_entry<native>)

// Accessor rows whose getter and setter are entered the same way.
#define MX_PSGS(name, getter, setter, flags) JS_PSGS(name, MX_NATIVE_ENTRY(getter), MX_NATIVE_ENTRY(setter), flags)
#define MX_PSG(name, getter, flags) JS_PSG(name, MX_NATIVE_ENTRY(getter), flags)
