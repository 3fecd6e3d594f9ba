#pragma once
// The native-reference hooks (jsb.registerNativeRef, unregisterNativeRef and
// unregisterAllNativeRefs) are script that a game or framework may replace,
// and the engine asks for them from the middle of its work: inside walks over
// children and caches, while a map entry or an object is half made. So they
// are never called there. Each request is recorded with its script values
// (rooted, so a target stays reachable meanwhile), and the recorded calls run
// in the order they were asked for at safe points: when the outermost native
// returns to script (jsb_native_entry.h) and at the end of each frame.

#include <cstddef>

#include "js/TypeDecls.h"

class JSTracer;

enum class DeferredRefOwner {
  Value,  // the owner value given
  Root,   // jsb._root, looked up when the call runs
};

// Records jsb[function](owner, target), or jsb[function](owner) without a target.
void defer_ref_call(JSContext* cx, const char* function, DeferredRefOwner ownerKind, JS::HandleValue owner,
                    JS::HandleValue target, bool withTarget = true);

// Runs the recorded calls, in order: those waiting when it began (calls the
// hooks ask for meanwhile wait for the next safe point). Does nothing while
// it already runs, or where the stack is too deep for script (the calls wait
// for the next safe point).
void run_deferred_ref_calls(JSContext* cx);

size_t deferred_ref_calls_waiting();

// The world ends: the recorded calls are dropped with it.
void forget_deferred_ref_calls();

// Traces the recorded script values (an extra-roots tracer).
void trace_deferred_ref_calls(JSTracer* trc, void* data);
