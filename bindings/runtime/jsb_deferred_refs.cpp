#include "bindings/runtime/jsb_deferred_refs.h"

#include <deque>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_native_entry.h"
#include "js/Exception.h"
#include "js/HeapAPI.h"
#include "js/RootingAPI.h"
#include "js/TracingAPI.h"
#include "js/friend/StackLimits.h"
#include "jsapi.h"

namespace jsb_entry {
unsigned g_native_depth = 0;
bool g_deferred_waiting = false;

bool run_deferred_after_native(JSContext* cx, bool ok) {
  run_deferred_ref_calls(cx);
  return ok;
}
}  // namespace jsb_entry

namespace {

struct DeferredCall {
  const char* function;
  DeferredRefOwner ownerKind;
  bool withTarget;
  JS::Heap<JS::Value> owner;
  JS::Heap<JS::Value> target;
};

// A deque keeps each entry where it is while others come and go, as the
// barriers of the Heap values need.
std::deque<DeferredCall> waiting;
bool running = false;

void note_waiting() { jsb_entry::g_deferred_waiting = !waiting.empty(); }

// An object a collection is sweeping takes its references with it: a request
// about it, made by a finalizer letting go of engine objects, is moot.
bool being_swept(const JS::Value& value) {
  if (!value.isObject() || !JS::RuntimeHeapIsBusy()) return false;
  JSObject* obj = &value.toObject();
  return js::gc::EdgeNeedsSweepUnbarriered(&obj);
}

}  // namespace

void defer_ref_call(JSContext* cx, const char* function, DeferredRefOwner ownerKind, JS::HandleValue owner,
                    JS::HandleValue target, bool withTarget) {
  if (!cx || !function || being_swept(owner) || being_swept(target)) return;
  waiting.push_back(DeferredCall{function, ownerKind, withTarget, JS::Heap<JS::Value>(), JS::Heap<JS::Value>()});
  waiting.back().owner = owner;
  waiting.back().target = target;
  note_waiting();
}

void run_deferred_ref_calls(JSContext* cx) {
  if (running || waiting.empty() || !cx) return;
  ScriptingCore* core = live_script_core();
  if (!core || core->scriptContext() != cx || !core->mainGlobalObject()) return;
  js::AutoCheckRecursionLimit recursion(cx);
  if (!recursion.checkConservativeDontReport(cx)) return;
  running = true;
  // What the native that returned left pending stays for its caller.
  JS::AutoSaveExceptionState saved(cx);
  JS::RootedObject global(cx, core->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  JS::RootedValue owner(cx), target(cx), jsbValue(cx), rval(cx);
  JS::RootedObject jsb(cx);
  // One pass runs what waited when it began: calls that hooks ask for in
  // turn wait for the next safe point, so hooks that keep asking make one
  // step per safe point, never an endless loop or a deeper stack.
  for (size_t count = waiting.size(); count > 0 && !waiting.empty(); --count) {
    const char* function = waiting.front().function;
    const DeferredRefOwner ownerKind = waiting.front().ownerKind;
    const bool withTarget = waiting.front().withTarget;
    owner = waiting.front().owner;
    target = waiting.front().target;
    waiting.pop_front();
    note_waiting();
    // Looked up for each call: a hook may replace jsb or its _root.
    jsb = get_or_create_child_object(cx, global, "jsb");
    if (jsb && ownerKind == DeferredRefOwner::Root) {
      JSObject* root = get_or_create_child_object(cx, jsb, "_root");
      owner = root ? JS::ObjectValue(*root) : JS::NullValue();
    }
    if (jsb) {
      JS::RootedValueArray<2> args(cx);
      args[0].set(owner);
      args[1].set(target);
      jsbValue.setObject(*jsb);
      core->callFunctionByName(jsbValue, function, JS::HandleValueArray::subarray(args, 0, withTarget ? 2 : 1), &rval);
    }
    // A hook's failure is its own: reported, and the next call still runs.
    if (JS_IsExceptionPending(cx)) report_pending_exception(cx);
    // A world that ended in a hook took the rest with it.
    if (core != live_script_core() || core->scriptContext() != cx) break;
  }
  running = false;
}

size_t deferred_ref_calls_waiting() { return waiting.size(); }

void forget_deferred_ref_calls() {
  waiting.clear();
  note_waiting();
}

void trace_deferred_ref_calls(JSTracer* trc, void*) {
  for (DeferredCall& call : waiting) {
    JS::TraceEdge(trc, &call.owner, "deferred native-ref owner");
    JS::TraceEdge(trc, &call.target, "deferred native-ref target");
  }
}
