/*
 * Owns the script engine's life: it creates the context and main global, loads and runs scripts,
 * reports their errors, and tears everything down again. startUp leads to createContext, which
 * installs the GC hooks, makes the global, runs the prepare script and then the registration
 * callbacks; shutdownContext undoes this and ends in destroyWorld. Script files pass through
 * compileScript, which shares one path-keyed cache of rooted scripts. Calls into script go through
 * callFunctionByName, and uncaught exceptions end up in report_script_error. Native-reference
 * requests are only queued here and run later, at frame end or around an outermost evaluateScript.
 */
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/ScriptingCore_events.h"
#include "bindings/runtime/jsb_debugger.h"
#include "bindings/runtime/jsb_deferred_refs.h"
#include "bindings/runtime/jsb_native_entry.h"
#include "bindings/runtime/jsb_schedule_wrappers.h"
#include "storage/LocalStorage.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "base/Log.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_type_registry.h"
#include "bindings/runtime/script_bytecode.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerCustom.h"
#include "js/BuildId.h"
#include "js/CallAndConstruct.h"
#include "js/CompilationAndEvaluation.h"
#include "js/Conversions.h"
#include "js/ErrorReport.h"
#include "js/Exception.h"
#include "js/GCAPI.h"
#include "js/Initialization.h"
#include "js/Principals.h"
#include "js/PropertyAndElement.h"
#include "js/Realm.h"
#include "js/SliceBudget.h"
#include "js/SourceText.h"
#include "js/Stack.h"
#include "js/Transcoding.h"
#include "js/Warnings.h"
#include "js/experimental/JSStencil.h"
#include "jsapi.h"
#include "jsfriendapi.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"

namespace {

struct HostPrincipals final : JSPrincipals {
  bool write(JSContext*, JSStructuredCloneWriter*) override { return false; }
  bool isSystemOrAddonPrincipal() override { return false; }
};
HostPrincipals gTrustedPrincipals;
// Set once and kept for the life of the process, so later contexts reuse the same single hold
// instead of adding one each.
bool gPrincipalsHeld = false;

// Every realm drops its principals when it dies and a count reaching zero
// calls a destroy hook nobody set: one hold of our own keeps it above zero.
JSPrincipals* trusted_principals() {
  if (!gPrincipalsHeld) {
    JS_HoldPrincipals(&gTrustedPrincipals);
    gPrincipalsHeld = true;
  }
  return &gTrustedPrincipals;
}

// Returning true lets scripts use eval and the Function constructor in every realm of the context.
bool allow_code_generation(JSContext*, JS::RuntimeCode, JS::HandleString) { return true; }
const JSSecurityCallbacks gSecurityCallbacks = {allow_code_generation, nullptr};

const JSClass gGlobalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};

ScriptingCore* gInstance = nullptr;
std::vector<RegisterCallback> register_callbacks;

using ScriptHolder = JS::PersistentRooted<JSScript*>;
// A key is either the bytecode path, when the script was decoded, or the path the source was
// compiled from. The values are persistent roots, so the map has to be emptied before the context
// is destroyed.
std::unordered_map<std::string, std::unique_ptr<ScriptHolder>> compiled_script_cache;

// Steady-clock time in units of 100 ns: one millisecond is 1,000,000 ns and so 10,000 ticks. The
// origin is arbitrary, so only differences between two readings mean anything.
int64_t now_ticks_100ns() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 100;
}

void report_script_error(JSContext* cx, const char* message, JSErrorReport* report);

// Warnings take the same path as errors, so the script's __errorHandler receives both.
void warning_reporter(JSContext* cx, JSErrorReport* report) {
  report_script_error(cx, report ? report->message().c_str() : nullptr, report);
}

}  // namespace

// Persistent roots need a context to be constructed, so they live in a separate object that is
// allocated after the context and deleted before it.
struct ScriptingCore::Globals {
  explicit Globals(JSContext* cx) : main(cx), debug(cx) {}
  JS::PersistentRooted<JSObject*> main;
  JS::PersistentRooted<JSObject*> debug;
};

// ---------------------------------------------------------------------------
// Error reporting

namespace {

// Logs the report, then passes file, line and message to the global __errorHandler if script
// defines one. A call without a report is dropped, even when it carries a message.
void report_script_error(JSContext* cx, const char* message, JSErrorReport* report) {
  static bool inHandler = false;
  if (!cx || !report) return;
  const char* file = report->filename ? report->filename : "<no filename=\"filename\">";
  if (!message) message = "";
  unsigned line = report->lineno;
  mirel2d::log("%s:%u:%s\n", file, line, message);
  // The handler is script, and script must not be entered while an earlier exception is still
  // pending.
  if (JS_IsExceptionPending(cx)) JS_ClearPendingException(cx);
  // An error raised by the handler itself is logged but not handed back to it.
  if (inHandler) return;
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (!core || !core->mainGlobalObject()) return;
  inHandler = true;
  JS::RootedObject global(cx, core->mainGlobalObject());
  {
    JSAutoRealm ar(cx, global);
    JS::RootedValueArray<3> args(cx);
    // Rooted: making the second string may collect, and move or free the first.
    JS::RootedString fileStr(cx, JS_NewStringCopyUTF8Z(cx, JS::ConstUTF8CharsZ(file, std::strlen(file))));
    JS::RootedString msgStr(cx, JS_NewStringCopyUTF8Z(cx, JS::ConstUTF8CharsZ(message, std::strlen(message))));
    // If either string could not be made, the handler is skipped and the resulting exception is
    // dealt with below.
    if (fileStr && msgStr) {
      args[0].setString(fileStr);
      args[1].setInt32(static_cast<int32_t>(line));
      args[2].setString(msgStr);
      JS::RootedValue owner(cx, JS::ObjectValue(*global));
      JS::RootedValue rval(cx);
      core->callFunctionByName(owner, "__errorHandler", args, &rval);
    }
    // callFunctionByName reports the handler's own exception only when no script is on the stack;
    // otherwise it is still pending here. inHandler is still true at this point, so the nested
    // report is logged and goes no further, which prevents endless recursion.
    if (JS_IsExceptionPending(cx)) report_pending_exception(cx);
  }
  inHandler = false;
}

}  // namespace

// Takes the pending exception off the context and reports it. True means a report was made; false
// means there was nothing pending or no report could be built, and in the latter case the
// exception is cleared, so callers never have to clean up after a failure here.
bool report_pending_exception(JSContext* cx) {
  if (!cx || !JS_IsExceptionPending(cx)) return false;
  JS::RootedObject where(cx, JS::CurrentGlobalOrNull(cx));
  ScriptingCore* core = ScriptingCore::peekInstance();
  // Building the report needs a realm. The current one is preferred; outside any realm the main
  // global stands in, and with neither the exception can only be discarded.
  if (!where && core) where = core->mainGlobalObject();
  if (!where) {
    JS_ClearPendingException(cx);
    return false;
  }
  JSAutoRealm ar(cx, where);
  JS::ExceptionStack exn(cx);
  if (!JS::StealPendingExceptionStack(cx, &exn)) {
    JS_ClearPendingException(cx);
    return false;
  }
  JS::ErrorReportBuilder builder(cx);
  // WithSideEffects permits script to run while the thrown value is turned into text, such as a
  // toString of its own, so this step can throw again.
  if (!builder.init(cx, exn, JS::ErrorReportBuilder::WithSideEffects)) {
    JS_ClearPendingException(cx);
    return false;
  }
  report_script_error(cx, builder.toStringResult().c_str(), builder.report());
  return true;
}

// Runs at scope exit, whichever return was taken. With a script caller on the stack the exception
// is left pending for that caller to catch.
AutoReportUncaught::~AutoReportUncaught() {
  if (_cx && JS_IsExceptionPending(_cx) && !JS::DescribeScriptedCaller(_cx)) report_pending_exception(_cx);
}

// Inside a native called by script the exception stays pending so the calling
// script sees it (and it is reported once, where it is finally uncaught).
static void report_unless_script_is_running(JSContext* cx) {
  if (JS_IsExceptionPending(cx) && !JS::DescribeScriptedCaller(cx)) report_pending_exception(cx);
}

// ---------------------------------------------------------------------------
// Bytecode

std::string bytecode_path_for(const std::string& path) {
  // Replaces the extension of the last path component. For "src/app.js" nameStart is 4 and the dot
  // is at 7, giving "src/app.jsc". For "a.b/main" the dot at 1 lies before nameStart 4, so it
  // belongs to the directory and the result is "a.b/main.jsc".
  size_t slash = path.find_last_of('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of('.');
  // A leading dot names a hidden file, not an extension.
  if (dot == std::string::npos || dot <= nameStart) return path + ".jsc";
  return path.substr(0, dot) + ".jsc";
}

static bool host_build_id(JS::BuildIdCharVector* id) {
  const char* text = host_bytecode_build_id();
  return id->append(text, std::strlen(text));
}

// The engine's version is part of the id, so bytecode encoded under another engine version does
// not match and is refused on decoding. The string is static, which keeps the returned pointer
// valid after the call.
const char* host_bytecode_build_id() {
  static const std::string id = std::string("mxhost-stencil-1/") + JS_GetImplementationVersion();
  return id.c_str();
}

void install_bytecode_build_id() { JS::SetProcessBuildIdOp(host_build_id); }

// Null covers each way this can fail: a wrapper that does not unwrap, a stencil that does not
// decode, or one that cannot be instantiated. An exception may be left pending, which
// compileScript removes before it falls back to source.
static JSScript* decode_bytecode(JSContext* cx, const mirel2d::Data& data) {
  const uint8_t* payload = nullptr;
  size_t payloadSize = 0;
  if (!bytecode_unwrap(data.getBytes(), static_cast<size_t>(data.getSize()), &payload, &payloadSize)) return nullptr;
  JS::DecodeOptions options;
  RefPtr<JS::Stencil> stencil;
  JS::TranscodeRange range(payload, payloadSize);
  if (JS::DecodeStencil(cx, options, range, getter_AddRefs(stencil)) != JS::TranscodeResult::Ok || !stencil)
    return nullptr;
  JS::InstantiateOptions instantiate;
  return JS::InstantiateGlobalStencil(cx, instantiate, stencil);
}

// ---------------------------------------------------------------------------
// The runtime

SimpleRunLoop::~SimpleRunLoop() = default;

void SimpleRunLoop::update(float) {}

// Creates the instance on first use and may return null if the allocation fails. While the
// constructor runs, gInstance is still unset, so peekInstance gives null during that time.
ScriptingCore* ScriptingCore::getInstance() {
  if (!gInstance) gInstance = new (std::nothrow) ScriptingCore();
  return gInstance;
}

// Never creates anything. Error reporting relies on this, so that a late report does not bring a
// new runtime into being.
ScriptingCore* ScriptingCore::peekInstance() { return gInstance; }

// Gives the runtime only when both context and main global exist, so a caller with a non-null
// result can use either without testing again.
ScriptingCore* live_script_core() {
  ScriptingCore* core = ScriptingCore::peekInstance();
  return core && core->scriptContext() && core->mainGlobalObject() ? core : nullptr;
}

JSContext* live_script_context() {
  ScriptingCore* core = live_script_core();
  return core ? core->scriptContext() : nullptr;
}

ScriptingCore::ScriptingCore() {
  resetRegistrations();
  // A game tuning its frame budget sets MX_GC_SLICE_MS (whole milliseconds).
  if (const char* text = std::getenv("MX_GC_SLICE_MS")) {
    char* end = nullptr;
    long ms = std::strtol(text, &end, 10);
    // The whole text must be consumed: "12ms" stops at the 'm' and an empty value leaves end at
    // text, so both are refused. Too many digits make strtol return its largest value, which the
    // upper bound catches.
    if (end != text && *end == '\0' && ms > 0 && ms <= 1000) {
      _gcSliceBudgetMs = static_cast<unsigned>(ms);
    } else {
      mirel2d::log("ScriptingCore: MX_GC_SLICE_MS=%s is not a whole number of milliseconds from 1 to 1000; using %u",
                   text, _gcSliceBudgetMs);
    }
  }
}

ScriptingCore::~ScriptingCore() {
  // The context has to end first: script objects and roots cannot outlive it, and JS_ShutDown
  // further down requires that contexts are already destroyed.
  shutdownContext();
  if (_runLoop) {
    _runLoop->release();
    _runLoop = nullptr;
  }
  register_callbacks.clear();
  if (_engineInitialised) JS_ShutDown();
  if (gInstance == this) gInstance = nullptr;
}

// Once a shut-down has emptied the list, this puts define_default_natives first, so the default
// natives exist before callbacks added later run. The run loop is replaced at the same time, with
// this class dropping its reference to the old one.
void ScriptingCore::resetRegistrations() {
  register_callbacks.push_back(define_default_natives);
  SimpleRunLoop* previous = _runLoop;
  _runLoop = new (std::nothrow) SimpleRunLoop();
  if (previous) previous->release();
}

// Only queues the callback. It runs when createContext next walks the list, or in the current walk
// if it is added by a callback already running there; adding it after start-up has no immediate
// effect.
void ScriptingCore::addRegistration(RegisterCallback callback) { register_callbacks.push_back(callback); }

size_t ScriptingCore::registrationCount() const { return register_callbacks.size(); }

JSObject* ScriptingCore::mainGlobalObject() const { return _globals ? _globals->main.get() : nullptr; }

JSObject* ScriptingCore::debugGlobalObject() const { return _globals ? _globals->debug.get() : nullptr; }

// Works once per world: a second call finds the debug global set and returns. The debugger gets a
// global of its own because the engine does not let a Debugger observe the compartment it lives
// in.
void ScriptingCore::startDebugger(unsigned int port) {
  if (!_cx || !_globals || _globals->debug) return;
  JS::RootedObject main(_cx, _globals->main);
  JS::RootedObject debug(_cx, new_global_object(_cx, true));
  if (!debug) return;
  _globals->debug = debug;
  debugger_start(_cx, main, debug, port);
}

bool ScriptingCore::startUp() {
  _startTicks = now_ticks_100ns();
  return createContext();
}

// Creation holds back the new-global hook, and it is fired by hand at the end, so observers see
// the global only with its standard classes in place. The result is an unrooted pointer, which the
// caller must root before anything can collect.
JSObject* new_global_object(JSContext* cx, bool withDebugger) {
  JS::RealmOptions options;
  JS::RootedObject global(
      cx, JS_NewGlobalObject(cx, &gGlobalClass, trusted_principals(), JS::DontFireOnNewGlobalHook, options));
  if (!global) return nullptr;
  JSAutoRealm ar(cx, global);
  if (!JS::InitRealmStandardClasses(cx)) return nullptr;
  (void)JS_InitReflectParse(cx, global);
  if (withDebugger && !JS_DefineDebuggerObject(cx, global)) return nullptr;
  JS_FireOnNewGlobalObject(cx, global);
  return global;
}

// Every root and every held value is let go while the context exists; the
// class records its objects use are freed only after it is gone.
void ScriptingCore::destroyWorld() {
  // Queued reference calls, proxies, cached scripts and traced holders all refer to script values,
  // so they let go before the roots and the context do.
  forget_deferred_ref_calls();
  proxy_erase_all(_cx);
  compiled_script_cache.clear();
  traced_holders_forget_world();
  native_type_release_roots();
  if (_globals) {
    _globals->main.reset();
    _globals->debug.reset();
  }
  if (_cx) {
    // Mirrors the registrations in createContext: a tracer is matched by function and data pointer
    // together, so a hook added there needs its counterpart here.
    JS_RemoveExtraGCRootsTracer(_cx, proxy_trace_roots, nullptr);
    JS_RemoveExtraGCRootsTracer(_cx, trace_deferred_ref_calls, nullptr);
    JS_RemoveExtraGCRootsTracer(_cx, traced_holders_trace, nullptr);
    JS_RemoveWeakPointerZonesCallback(_cx, traced_holders_sweep);
    JS_RemoveWeakPointerZonesCallback(_cx, proxy_sweep);
  }
  delete _globals;
  _globals = nullptr;
  if (_cx) JS_DestroyContext(_cx);
  _cx = nullptr;
  native_type_free_records();
}

bool ScriptingCore::createContext() {
  if (_cx) {
    // A world left over from a start without shut-down: end it properly first.
    if (_contextReady) {
      // shutdownContext empties the callback list, so a copy is put back afterwards; without it
      // the new world would start with no natives registered.
      std::vector<RegisterCallback> keep = register_callbacks;
      shutdownContext();
      register_callbacks = keep;
    } else {
      destroyWorld();
    }
  }
  // JS_Init belongs to the process, not to a context, so it runs once even when the world is
  // restarted. The build id hook goes in with it, before a script can be decoded.
  if (!_engineInitialised) {
    if (!JS_Init()) {
      mirel2d::log("ScriptingCore: the script engine could not be initialised (JS_Init failed)");
      return false;
    }
    _engineInitialised = true;
    install_bytecode_build_id();
  }
  // The heap limit given here holds only until JSGC_MAX_BYTES is set just below.
  _cx = JS_NewContext(33554432);
  if (!_cx) {
    mirel2d::log("ScriptingCore: the script context could not be created");
    return false;
  }
  JS_SetGCParameter(_cx, JSGC_MAX_NURSERY_BYTES, 16777216);
  JS_SetGCParameter(_cx, JSGC_MAX_BYTES, 0xffffffff);
  // Generational, incremental and compacting: script objects move, and
  // collections are spread over frames in slices of the frame budget.
  JS_SetGCParameter(_cx, JSGC_INCREMENTAL_GC_ENABLED, 1);
  JS_SetGCParameter(_cx, JSGC_PER_ZONE_GC_ENABLED, 1);
  JS_SetGCParameter(_cx, JSGC_COMPACTING_ENABLED, 1);
  JS_SetGCParameter(_cx, JSGC_SLICE_TIME_BUDGET_MS, _gcSliceBudgetMs);
  JS_SetTrustedPrincipals(_cx, trusted_principals());
  JS_SetSecurityCallbacks(_cx, &gSecurityCallbacks);
  JS_SetNativeStackQuota(_cx, 500000);
  // Self-hosted code must be initialised before a global can be created. On failure the context is
  // destroyed directly, because no tracer, callback or root has been attached yet; later failures
  // have to go through destroyWorld.
  if (!js::UseInternalJobQueues(_cx) || !JS::InitSelfHostedCode(_cx)) {
    mirel2d::log("ScriptingCore: the script engine's built-in code could not be initialised");
    JS_DestroyContext(_cx);
    _cx = nullptr;
    return false;
  }
  JS_SetGlobalJitCompilerOption(_cx, JSJITCOMPILER_ION_ENABLE, 1);
  JS_SetGlobalJitCompilerOption(_cx, JSJITCOMPILER_BASELINE_ENABLE, 1);
  JS::SetWarningReporter(_cx, warning_reporter);
  JS_AddExtraGCRootsTracer(_cx, proxy_trace_roots, nullptr);
  JS_AddExtraGCRootsTracer(_cx, trace_deferred_ref_calls, nullptr);
  JS_AddExtraGCRootsTracer(_cx, traced_holders_trace, nullptr);
  JS_AddWeakPointerZonesCallback(_cx, traced_holders_sweep, nullptr);
  JS_AddWeakPointerZonesCallback(_cx, proxy_sweep, nullptr);
  // Counts worlds whose context came up, so the number differs from one world to the next even if
  // the new context gets the same address.
  ++_worldGeneration;

  _globals = new Globals(_cx);
  _globals->main = new_global_object(_cx, false);
  if (!_globals->main) {
    report_pending_exception(_cx);
    mirel2d::log("ScriptingCore: the main global object could not be created");
    destroyWorld();
    return false;
  }
  JS::RootedObject global(_cx, _globals->main);
  JSAutoRealm ar(_cx, global);
  // Runs before the registration callbacks, so they find whatever it set up. Its result is
  // ignored: a failing prepare script is reported, but start-up carries on.
  runScriptFile("script/jsb_prepare.js", global, _cx);
  // Callbacks may be added while the list runs; index, don't iterate.
  for (size_t i = 0; i < register_callbacks.size(); ++i) {
    register_callbacks[i](_cx, global);
    // Reporting after each callback keeps one callback's exception from being pending when the
    // next one starts.
    report_unless_script_is_running(_cx);
  }
  _contextReady = true;
  return true;
}

// Does nothing unless start-up completed, which also makes a second call harmless. The order runs
// from users of script to script itself: listeners and schedules, native resources, proxies, then
// the heap and the context.
void ScriptingCore::shutdownContext() {
  if (!_contextReady) return;
  release_close_listener();
  release_all_schedules();
  localStorageFree();
  // What the world opened (sockets, downloads) ends with it, as the
  // finalizers would; holders let go of script as they do in a collection.
  setOwnerBeingFinalized(true);
  proxy_end_world_natives();
  setOwnerBeingFinalized(false);
  proxy_erase_all(_cx);
  // With the proxies erased, objects that only they kept alive can be collected here, so their
  // finalizers run while the context and the runtime's tables still exist.
  collectGarbage();
  if (auto* pools = mirel2d::PoolManager::getInstance()) {
    // Natives whose last reference sits in the autorelease pool are destroyed now, not after the
    // context has gone.
    if (auto* pool = pools->getCurrentPool()) pool->clear();
  }
  compiled_script_cache.clear();
  register_callbacks.clear();
  destroyWorld();
  _contextReady = false;
}

// The order matters: queued reference calls run first, so the slice sees the references they make,
// and schedules are purged last, so those the slice found dead go in the same frame. A collection
// is only continued here, never begun.
void ScriptingCore::onFrameEnd() {
  if (!_cx || !_contextReady) return;
  // What the frame's engine work asked of the native-reference hooks.
  run_deferred_ref_calls(_cx);
  if (JS::IsIncrementalGCInProgress(_cx))
    JS::IncrementalGCSlice(_cx, JS::GCReason::API, js::SliceBudget(js::TimeBudget(_gcSliceBudgetMs)));
  // Schedules whose script objects a collection found dead are let go now,
  // not at whatever later time a script next schedules something.
  purge_dead_schedules();
}

void ScriptingCore::collectNursery() {
  // Turning the nursery off empties it into the tenured heap: a minor collection.
  if (_cx) JS::AutoDisableGenerationalGC evict(_cx);
}

// PrepareForFullGC selects all zones, which a collection needs before it starts. The shrinking
// mode also compacts, so script objects may move and raw pointers held across this call become
// stale.
void ScriptingCore::collectAndCompact() {
  if (!_cx) return;
  JS::PrepareForFullGC(_cx);
  JS::NonIncrementalGC(_cx, JS::GCOptions::Shrink, JS::GCReason::API);
}

// Zero is raised to 1. The value is stored even without a context, and createContext then applies
// it; with a context it also takes effect at once.
void ScriptingCore::setFrameGCSliceBudget(unsigned milliseconds) {
  _gcSliceBudgetMs = milliseconds > 0 ? milliseconds : 1;
  if (_cx) JS_SetGCParameter(_cx, JSGC_SLICE_TIME_BUDGET_MS, _gcSliceBudgetMs);
}

// Resetting after the shut-down matters, since the shut-down clears the callback list. This method
// creates no context itself; it hands over to the application's onLaunched.
void ScriptingCore::restartScriptVM() {
  shutdownContext();
  resetRegistrations();
  if (auto* app = mirel2d::Application::getInstance()) app->onLaunched();
}

void ScriptingCore::restartDirector() { mirel2d::Director::getInstance()->restart(); }

// ---------------------------------------------------------------------------
// Scripts

JSScript* ScriptingCore::findCompiledScript(const std::string& path) const {
  // Tries the bytecode key first because it needs no file lookup, then the resolved source path.
  // The pointer returned is not rooted by itself: it is held only by the cache entry, so callers
  // root it before forgetScript or a shut-down can drop that entry.
  auto it = compiled_script_cache.find(bytecode_path_for(path));
  if (it == compiled_script_cache.end()) {
    std::string full = mirel2d::FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return nullptr;
    it = compiled_script_cache.find(full);
  }
  return it == compiled_script_cache.end() ? nullptr : it->second->get();
}

// A script may be cached under either kind of key, depending on whether it came from bytecode or
// source, so both are erased. Without this, a changed file would keep running its old version.
void ScriptingCore::forgetScript(const std::string& path) {
  compiled_script_cache.erase(bytecode_path_for(path));
  std::string full = mirel2d::FileUtils::getInstance()->fullPathForFilename(path);
  if (!full.empty()) compiled_script_cache.erase(full);
}

// Looks in the cache, then for bytecode beside the source, then compiles the source. Bytecode that
// cannot be decoded is logged and not fatal. Null means failure, with the error either reported or
// left pending for a running script.
JSScript* ScriptingCore::compileScript(const std::string& path, JS::HandleObject global, JSContext* cx) {
  if (!cx) cx = _cx;
  if (path.empty()) {
    // Failing like a missing file: a running script gets a catchable error, not a silent stop.
    if (cx && global) {
      JSAutoRealm ar(cx, global);
      JS_ReportErrorASCII(cx, "can't open a script without a name");
      report_unless_script_is_running(cx);
    }
    return nullptr;
  }
  if (JSScript* cached = findCompiledScript(path)) return cached;
  if (!cx || !global) return nullptr;
  JSAutoRealm ar(cx, global);
  auto* files = mirel2d::FileUtils::getInstance();

  std::string jscPath = bytecode_path_for(path);
  if (files->isFileExist(jscPath)) {
    mirel2d::Data data = files->getDataFromFile(jscPath);
    if (!data.isNull() && data.getSize() > 0) {
      JS::RootedScript script(cx, decode_bytecode(cx, data));
      if (script) {
        compiled_script_cache[jscPath] = std::make_unique<ScriptHolder>(cx, script);
        return script;
      }
      mirel2d::log("ScriptingCore: %s is not bytecode of this build; compiling the source instead", jscPath.c_str());
    }
  }
  // A failed decode may leave an exception behind, and compiling the source with it still pending
  // would confuse the two failures.
  if (JS_IsExceptionPending(cx) && !report_pending_exception(cx)) JS_ClearPendingException(cx);

  std::string fullPath = files->fullPathForFilename(path);
  const std::string& compilePath = fullPath.empty() ? path : fullPath;
  JS::CompileOptions options(cx);
  options.setFileAndLine(compilePath.c_str(), 1);
  JS::RootedScript script(cx, JS::CompileUtf8Path(cx, options, compilePath.c_str()));
  if (!script) {
    report_unless_script_is_running(cx);
    return nullptr;
  }
  compiled_script_cache[compilePath] = std::make_unique<ScriptHolder>(cx, script);
  return script;
}

bool ScriptingCore::runScriptFile(const std::string& path) {
  JS::RootedObject global(_cx, mainGlobalObject());
  return runScriptFile(path, global, _cx);
}

bool ScriptingCore::runScriptFile(const std::string& path, JS::HandleObject global, JSContext* cx) {
  if (!cx) cx = _cx;
  if (!cx) return false;
  JS::RootedValue ignored(cx);
  JS::RootedScript script(cx, compileScript(path, global, cx));
  if (!script) return false;
  JSAutoRealm ar(cx, global);
  if (!JS_ExecuteScript(cx, script, &ignored)) {
    mirel2d::log("Evaluating %s failed (evaluatedOK == JS_FALSE)", path.c_str());
    report_unless_script_is_running(cx);
    return false;
  }
  return true;
}

bool ScriptingCore::executeScriptFile(const std::string& path, JS::HandleObject global, JSContext* cx,
                                      JS::MutableHandleValue result) {
  if (!cx) cx = _cx;
  // Set before the first return, so the caller never reads an old value after a failure; the same
  // is done again when execution fails part-way.
  result.setUndefined();
  if (!cx) return false;
  JS::RootedScript script(cx, compileScript(path, global, cx));
  if (!script) return false;
  JSAutoRealm ar(cx, global);
  if (!JS_ExecuteScript(cx, script, result)) {
    result.setUndefined();
    mirel2d::log("(evaluatedOK == JS_FALSE)");
    report_unless_script_is_running(cx);
    return false;
  }
  return true;
}

bool ScriptingCore::executeScriptFile(const std::string& path, JS::MutableHandleValue result) {
  JS::RootedObject global(_cx, mainGlobalObject());
  return executeScriptFile(path, global, _cx, result);
}

bool ScriptingCore::evaluateScript(const char* text) {
  JS::RootedValue ignored(_cx);
  return evaluateScript(text, &ignored);
}

bool ScriptingCore::evaluateScript(const char* text, JS::MutableHandleValue result) {
  JS::RootedObject global(_cx, mainGlobalObject());
  return evaluateScript(text, result, _cx, global);
}

bool ScriptingCore::evaluateScript(const char* text, JS::MutableHandleValue result, JSContext* cx,
                                   JS::HandleObject global) {
  if (!cx) cx = _cx;
  if (!cx || !global) return false;
  JSAutoRealm ar(cx, global);
  // The host runs script from outside any script: what its own work asked
  // of the native-reference hooks comes first, and what the script's own
  // (unbound) calls ask runs as it ends.
  const bool outermost = jsb_entry::g_native_depth == 0 && !JS::DescribeScriptedCaller(cx);
  if (outermost) run_deferred_ref_calls(cx);
  struct AfterScript {
    JSContext* cx;
    bool outermost;
    // A destructor is used so that the queue is run on every return, including failed compiles.
    // The struct is declared after the realm guard and therefore runs before it, with the realm
    // still entered.
    ~AfterScript() {
      if (outermost) run_deferred_ref_calls(cx);
    }
  } after{cx, outermost};
  const char* source = text ? text : "";
  JS::CompileOptions options(cx);
  JS::SourceText<mozilla::Utf8Unit> sourceText;
  JS::RootedScript script(cx);
  // Empty or null text is not compiled, so script stays null and the call returns false. The
  // source is borrowed, not copied, so it has to stay valid while compiling.
  if (*source && sourceText.init(cx, source, std::strlen(source), JS::SourceOwnership::Borrowed))
    script = JS::Compile(cx, options, sourceText);
  if (!script) {
    mirel2d::log("ScriptingCore:: evaluateScript fail: %s", source);
    report_unless_script_is_running(cx);
    return false;
  }
  if (!JS_ExecuteScript(cx, script, result)) {
    mirel2d::log("Evaluating %s failed (evaluatedOK == JS_FALSE)", source);
    report_unless_script_is_running(cx);
    return false;
  }
  return true;
}

// False can mean a missing context, a non-object owner, an absent or undefined property, or a call
// that threw. A missing method is not an error and leaves nothing pending, which lets callers
// offer optional hooks such as __errorHandler.
bool ScriptingCore::callFunctionByName(JS::HandleValue owner, const char* name, const JS::HandleValueArray& args,
                                       JS::MutableHandleValue rval) {
  JSContext* cx = _cx;
  if (!cx || !owner.isObject() || !name) return false;
  // Declared ahead of the realm guard, so it is destroyed after it; report_pending_exception then
  // picks a realm for itself.
  AutoReportUncaught reportIfTopLevel(cx);
  JS::RootedObject obj(cx, &owner.toObject());
  JSAutoRealm ar(cx, obj);
  bool found = false;
  if (!JS_HasProperty(cx, obj, name, &found) || !found) return false;
  JS::RootedValue fn(cx);
  if (!JS_GetProperty(cx, obj, name, &fn) || fn.isUndefined()) return false;
  return JS_CallFunctionValue(cx, obj, fn, args, rval);
}

bool ScriptingCore::callGlobalFunction(const char* name) {
  if (!_cx || !mainGlobalObject()) return false;
  JS::RootedValue owner(_cx, JS::ObjectValue(*mainGlobalObject()));
  JS::RootedValue rval(_cx);
  return callFunctionByName(owner, name, JS::HandleValueArray::empty(), &rval);
}

// The result is 1 or 0 for restarts, touches and unknown types, while the node, component and
// scheduler cases pass on their dispatcher's own value.
int ScriptingCore::dispatchEvent(mirel2d::EngineScriptEvent* event) {
  if (!event) return 0;
  switch (event->type) {
    case mirel2d::kRestartGame:
      restartScriptVM();
      return 1;
    case mirel2d::kNodeEvent:
      return dispatch_node_event(static_cast<mirel2d::EngineBasicEventData*>(event->data));
    case mirel2d::kComponentEvent:
      return dispatch_component_event(static_cast<mirel2d::EngineBasicEventData*>(event->data));
    case mirel2d::kScriptActionEvent:
      return dispatch_scheduler_update(static_cast<mirel2d::EngineBasicEventData*>(event->data));
    case mirel2d::kTouchEvent:
    case mirel2d::kTouchesEvent:
      return dispatchTouchRecord(this, event) ? 1 : 0;
    default:
      return 0;
  }
}

bool ScriptingCore::forwardConfig(int type, const std::string& text) {
  if (!_cx || !mainGlobalObject()) return false;
  JS::RootedObject global(_cx, mainGlobalObject());
  JSAutoRealm ar(_cx, global);
  // str is a raw pointer the collector does not update, so nothing that can allocate may come
  // between here and its storage in the rooted array.
  JSString* str = JS_NewStringCopyUTF8N(_cx, JS::UTF8Chars(text.data(), text.size()));
  if (!str) {
    JS_ClearPendingException(_cx);
    return false;
  }
  JS::RootedValueArray<2> args(_cx);
  args[0].setInt32(type);
  args[1].setString(str);
  JS::RootedValue owner(_cx, JS::ObjectValue(*global)), rval(_cx);
  return callFunctionByName(owner, "__onParseConfig", args, &rval);
}

// ---------------------------------------------------------------------------
// Native references: the engine asks script code (jsb.registerNativeRef and
// its sisters) to keep script values reachable while it holds them.

JSObject* get_or_create_child_object(JSContext* cx, JS::HandleObject parent, const char* name) {
  // An object already there is reused and an undefined property gets a new plain object. Any other
  // value, for example null or a number, is not overwritten: the result is null with no exception
  // pending. The caller must root the pointer returned.
  JS::RootedValue value(cx);
  if (!JS_GetProperty(cx, parent, name, &value)) return nullptr;
  if (value.isObject()) return &value.toObject();
  if (!value.isUndefined()) return nullptr;
  JS::RootedObject child(cx, JS_NewPlainObject(cx));
  if (!child) return nullptr;
  JS::RootedValue childValue(cx, JS::ObjectValue(*child));
  if (!JS_SetProperty(cx, parent, name, childValue)) return nullptr;
  return child;
}

namespace {

enum class RefOwner { Native, Root };

// The script object of a record as the hooks would get it: during a
// collection (a finalizer letting go of engine objects) read without
// barriers, and null for an object being swept (its references go with it).
JSObject* ref_call_object(JSProxy* proxy, bool* dying) {
  JSObject* obj = proxy->obj.unbarrieredGet();
  // Outside a collection the first test fails and the object is read normally through get(),
  // barrier included.
  if (obj && JS::RuntimeHeapIsBusy() && js::gc::EdgeNeedsSweepUnbarriered(&obj)) {
    *dying = true;
    return nullptr;
  }
  return obj ? proxy->obj.get() : nullptr;
}

// Asks for jsb[function](owner, target) (or jsb[function](owner) without
// target) with the script objects of the natives as they are now; the call
// itself runs at the next safe point (jsb_deferred_refs.h).
void call_jsb_ref_function(ScriptingCore* core, const char* function, RefOwner ownerKind, void* ownerNative,
                           void* targetNative, bool withTarget) {
  JSContext* cx = core->scriptContext();
  if (!cx || !core->mainGlobalObject()) return;
  bool dying = false;
  JS::RootedValue ownerValue(cx, JS::NullValue());
  if (ownerKind == RefOwner::Native) {
    JSProxy* ownerProxy = proxy_for_native(ownerNative);
    // An owner that was never paired with a script object has nothing to register under, so the
    // request is dropped; the same holds for a target below.
    if (!ownerProxy) return;
    if (JSObject* owner = ref_call_object(ownerProxy, &dying)) ownerValue.setObject(*owner);
  }
  JS::RootedValue targetValue(cx);
  if (withTarget) {
    JSProxy* targetProxy = proxy_for_native(targetNative);
    JSObject* target = targetProxy ? ref_call_object(targetProxy, &dying) : nullptr;
    if (!target) return;
    targetValue.setObject(*target);
  }
  // A dying owner leaves ownerValue null, which looks the same as an owner without an object; the
  // flag tells them apart and stops the request.
  if (dying) return;
  // For a root reference the owner value stays null, and the Root kind tells the queue which owner
  // is meant.
  defer_ref_call(cx, function, ownerKind == RefOwner::Root ? DeferredRefOwner::Root : DeferredRefOwner::Value,
                 ownerValue, targetValue, withTarget);
}

}  // namespace

void ScriptingCore::attachNativeRef(void* owner, void* target) {
  call_jsb_ref_function(this, "registerNativeRef", RefOwner::Native, owner, target, true);
}

void ScriptingCore::attachRootRef(void* native) {
  call_jsb_ref_function(this, "registerNativeRef", RefOwner::Root, nullptr, native, true);
}

void ScriptingCore::detachNativeRef(void* owner, void* target) {
  call_jsb_ref_function(this, "unregisterNativeRef", RefOwner::Native, owner, target, true);
}

void ScriptingCore::detachRootRef(void* native) {
  call_jsb_ref_function(this, "unregisterNativeRef", RefOwner::Root, nullptr, native, true);
}

void ScriptingCore::detachChildRefsRecursive(mirel2d::Node* node) {
  if (!node) return;
  // Each reference is given back through script (jsb.unregisterNativeRef),
  // which may remove or drop any node of the subtree: the walk holds the
  // node and the children it read.
  mirel2d::RefPtr<mirel2d::Node> holdNode(node);
  // The live vector can change while references are given back, so the loop runs over a copy of
  // strong references. The walk goes parent first: each child's link is detached before its own
  // subtree is visited.
  const std::vector<mirel2d::Node*>& live = node->getChildren();
  std::vector<mirel2d::RefPtr<mirel2d::Node>> children(live.begin(), live.end());
  for (const mirel2d::RefPtr<mirel2d::Node>& child : children) {
    detachNativeRef(node, child.get());
    detachChildRefsRecursive(child.get());
  }
}

void ScriptingCore::detachAllNativeRefs(void* native) {
  if (!proxy_for_native(native)) return;
  call_jsb_ref_function(this, "unregisterAllNativeRefs", RefOwner::Native, native, nullptr, false);
}

void ScriptingCore::dropScriptObjectOfNative(void* native) {
  if (JSProxy* proxy = proxy_for_native(native)) {
    // Rooting is undone before the record goes, since proxy_erase ends the pairing and the proxy
    // must not be used after it.
    proxy_set_rooted(proxy, false);
    proxy_erase(proxy);
  }
}

void ScriptingCore::rootNativeObject(mirel2d::Ref* native) {
  if (!native) return;
  if (JSProxy* proxy = proxy_for_native(native)) {
    // The record's rooted state and the native's _rooted flag are changed together, here and in
    // unrootNativeObject. A native without a proxy keeps its flag unchanged, so the flag never
    // claims a root that was not made.
    proxy_set_rooted(proxy, true);
    native->_rooted = true;
  }
}

void ScriptingCore::unrootNativeObject(mirel2d::Ref* native) {
  if (!native) return;
  if (JSProxy* proxy = proxy_for_native(native)) {
    proxy_set_rooted(proxy, false);
    native->_rooted = false;
  }
}

void ScriptingCore::dropProxyOfNative(void* native) {
  // Unlike dropScriptObjectOfNative, this does not clear the rooted state first; a native without
  // a proxy is ignored.
  if (JSProxy* proxy = proxy_for_native(native)) proxy_erase(proxy);
}

int64_t ScriptingCore::nowTicks() { return now_ticks_100ns(); }
