#pragma once
// The script runtime: owns the SpiderMonkey context and the main global, runs
// the start-up scripts and module registrations, and is the engine's script
// engine.

#include <cstdint>
#include <string>

#include "base/Ref.h"
#include "base/ScriptSupport.h"
#include "js/TypeDecls.h"

#include <vector>

namespace JS {
class HandleValueArray;
}

namespace mirel2d {
class Event;
class Touch;
namespace ui {
class Widget;
}
}  // namespace mirel2d

// Per-frame helper object, replaced at every (re)start of the script world.
class SimpleRunLoop : public mirel2d::Ref {
 public:
  ~SimpleRunLoop() override;
  void update(float dt);
};

using RegisterCallback = void (*)(JSContext* cx, JS::HandleObject global);

class ScriptingCore : public mirel2d::ScriptEngineProtocol {
 public:
  static ScriptingCore* getInstance();
  // Null when no instance exists; never creates one.
  static ScriptingCore* peekInstance();

  ~ScriptingCore() override;

  // Engine interface, in the engine's slot order.
  mirel2d::ScriptType scriptLanguage() override { return mirel2d::kScriptTypeJavascript; }
  void attachNativeRef(void* owner, void* target) override;
  void attachRootRef(void* native) override;
  void detachNativeRef(void* owner, void* target) override;
  void detachRootRef(void* native) override;
  void detachChildRefsRecursive(mirel2d::Node* node) override;
  void detachAllNativeRefs(void* native) override;
  void dropScriptObjectOfNative(void* native) override;
  int stubOperationA(void*) override { return 0; }
  int stubOperationB(void*) override { return 0; }
  bool callGlobalFunction(const char* name) override;
  int dispatchEvent(mirel2d::EngineScriptEvent* event) override;
  bool stubOperationC(void*) override { return false; }
  void setFromScriptFlag(bool fromScript) override { _callFromScript = fromScript; }
  bool fromScriptFlag() override { return _callFromScript; }
  bool forwardConfig(int type, const std::string& text) override;
  void rootNativeObject(mirel2d::Ref* native) override;
  void unrootNativeObject(mirel2d::Ref* native) override;
  void dropProxyOfNative(void* native) override;
  void collectGarbage() override {}
  // Runs one slice of a collection in progress, within the frame budget.
  void onFrameEnd() override;

  // Collections on demand: the nursery only (its survivors move), or a full
  // collection that compacts (every surviving object may move).
  void collectNursery();
  void collectAndCompact();

  // Milliseconds a collection may take at the end of a frame (2 by default).
  void setFrameGCSliceBudget(unsigned milliseconds);
  unsigned frameGCSliceBudget() const { return _gcSliceBudgetMs; }

  // Registration list.
  void resetRegistrations();
  void addRegistration(RegisterCallback callback);
  size_t registrationCount() const;

  // World life. startUp/createContext return false (after a log line) when the
  // script engine or the main global cannot be made.
  bool startUp();
  bool createContext();
  void shutdownContext();
  void restartScriptVM();
  void restartDirector();
  bool isContextReady() const { return _contextReady; }
  // Changes with every new script world; 0 before the first.
  unsigned worldGeneration() const { return _worldGeneration; }

  // Start of the current world in 100-nanosecond ticks of nowTicks().
  int64_t engineStartTime() const { return _startTicks; }
  // A monotonic clock (never set back with the wall clock), 100-ns ticks.
  static int64_t nowTicks();

  JSContext* scriptContext() const { return _cx; }
  JSObject* mainGlobalObject() const;
  JSObject* debugGlobalObject() const;

  // The script debugger (jsb_debugger.cpp): a debug global running
  // "script/jsb_debugger.js", fed by a TCP server on the loopback interface
  // only. Nothing starts it unless the game or the developer asks.
  void startDebugger(unsigned int port);
  // Hands one message to the debug global's processInput (nothing without one).
  void forwardDebuggerInput(const std::string& text);

  // Scripts. A null context means the runtime's own.
  JSScript* compileScript(const std::string& path, JS::HandleObject global, JSContext* cx = nullptr);
  JSScript* findCompiledScript(const std::string& path) const;
  void forgetScript(const std::string& path);
  bool runScriptFile(const std::string& path);
  bool runScriptFile(const std::string& path, JS::HandleObject global, JSContext* cx = nullptr);
  bool executeScriptFile(const std::string& path, JS::HandleObject global, JSContext* cx,
                         JS::MutableHandleValue result);
  bool executeScriptFile(const std::string& path, JS::MutableHandleValue result);
  bool evaluateScript(const char* text);
  bool evaluateScript(const char* text, JS::MutableHandleValue result);
  bool evaluateScript(const char* text, JS::MutableHandleValue result, JSContext* cx, JS::HandleObject global);

  // Calls owner[name](args...) when owner is an object having that property
  // and it is not undefined; false otherwise or when the call threw.
  bool callFunctionByName(JS::HandleValue owner, const char* name, const JS::HandleValueArray& args,
                          JS::MutableHandleValue rval);

  // Input delivery (ScriptingCore_input.cpp): calls the handler named by the
  // code on the script object of `native` (an engine listener), with the
  // touches and event as script objects; the event's pairing made for the
  // call ends when the handler returns. False when the native has no script
  // object or the handler is missing or threw (reported).
  bool dispatchTouchEvent(void* native, int code, mirel2d::Touch* touch, mirel2d::Event* event,
                          JS::MutableHandleValue rval);
  bool dispatchTouchEvent(void* native, int code, mirel2d::Touch* touch, mirel2d::Event* event);
  bool dispatchTouchesEvent(void* native, int code, const std::vector<mirel2d::Touch*>& touches, mirel2d::Event* event,
                            JS::MutableHandleValue rval);
  bool dispatchTouchesEvent(void* native, int code, const std::vector<mirel2d::Touch*>& touches, mirel2d::Event* event);
  bool dispatchMouseEvent(void* native, int code, mirel2d::Event* event, JS::MutableHandleValue rval);
  bool dispatchMouseEvent(void* native, int code, mirel2d::Event* event);
  bool dispatchKeyEvent(void* native, int keyCode, bool pressed, mirel2d::Event* event);
  bool dispatchFocusChange(void* native, mirel2d::ui::Widget* widgetLoseFocus, mirel2d::ui::Widget* widgetGetFocus);
  // The same for a plain script object (touch delegates); always true.
  bool callTouchHandler(int code, mirel2d::Touch* touch, JS::HandleObject obj);
  bool callTouchHandler(int code, mirel2d::Touch* touch, JS::HandleObject obj, JS::MutableHandleValue rval);
  bool callTouchHandler(int code, const std::vector<mirel2d::Touch*>& touches, JS::HandleObject obj);

  // Whether a finalize hook is running (holders then leave script alone).
  bool ownerBeingFinalized() const { return _finalizingOwner; }
  void setOwnerBeingFinalized(bool finalizing) { _finalizingOwner = finalizing; }

  SimpleRunLoop* runLoop() const { return _runLoop; }

 private:
  ScriptingCore();
  void destroyWorld();

  JSContext* _cx = nullptr;
  struct Globals;
  Globals* _globals = nullptr;
  SimpleRunLoop* _runLoop = nullptr;
  bool _engineInitialised = false;
  bool _contextReady = false;
  bool _callFromScript = false;
  bool _finalizingOwner = false;
  int64_t _startTicks = 0;
  unsigned _worldGeneration = 0;
  unsigned _gcSliceBudgetMs = 2;
};

// The runtime while a world is up (its context and main global made), else
// null; and that world's context.
ScriptingCore* live_script_core();
JSContext* live_script_context();

// Makes a global object with the standard classes (and the Debugger object
// when asked); null on failure.
JSObject* new_global_object(JSContext* cx, bool withDebugger);

// Turns a pending exception into the "file:line:message" log line and a call
// of the script's __errorHandler. False when nothing was pending.
bool report_pending_exception(JSContext* cx);

// Reports an exception left pending when control returns to native code
// with no script on the stack (an engine callback calling into script).
class AutoReportUncaught {
 public:
  explicit AutoReportUncaught(JSContext* cx) : _cx(cx) {}
  ~AutoReportUncaught();
  AutoReportUncaught(const AutoReportUncaught&) = delete;
  AutoReportUncaught& operator=(const AutoReportUncaught&) = delete;

 private:
  JSContext* _cx;
};

// "dir/name.ext" -> "dir/name.jsc"; only the last path component's extension
// is cut.
std::string bytecode_path_for(const std::string& path);

// The build id stamped into bytecode files and checked when they are read.
const char* host_bytecode_build_id();
// Installs the build id with the script engine; call once after JS_Init.
void install_bytecode_build_id();

// Drops the listener by which close() ends the world after the next frame.
void release_close_listener();

// The registration callback that defines the default globals.
void define_default_natives(JSContext* cx, JS::HandleObject global);
// `log` and `require` of the debug global.
void define_debug_core_natives(JSContext* cx, JS::HandleObject global);

// The named child object of parent, made (a plain object) and stored when the
// property is undefined; null when it holds something that is not an object.
JSObject* get_or_create_child_object(JSContext* cx, JS::HandleObject parent, const char* name);

// Delivers an engine record of type kTouchEvent or kTouchesEvent
// (EngineTouchEventData) without a result; false when nothing was called.
bool dispatchTouchRecord(ScriptingCore* core, mirel2d::EngineScriptEvent* event);
