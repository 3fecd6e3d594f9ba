#pragma once

#include <string>

namespace mirel2d {

class Node;
class Ref;

enum ScriptType { kScriptTypeNone = 0, kScriptTypeJavascript = 2 };

enum ScriptEventType {
  kNodeEvent = 0,
  kMenuClickedEvent = 1,
  kCallFuncEvent = 2,
  kScheduleEvent = 3,
  kTouchEvent = 4,
  kTouchesEvent = 5,
  kKeypadEvent = 6,
  kAccelerometerEvent = 7,
  kControlEvent = 8,
  kCommonEvent = 9,
  kComponentEvent = 10,
  kRestartGame = 11,
  kScriptActionEvent = 12
};

struct EngineScriptEvent {
  int type;
  void* data;
};

struct EngineBasicEventData {
  void* native;
  int* action;
  float* delta;
};

// Types kTouchEvent (touch: a Touch*) and kTouchesEvent (touch: a
// std::vector<Touch*>*); code 0 began, 1 moved, 2 ended, 3 cancelled.
struct EngineTouchEventData {
  int code;
  void* native;
  void* touch;
  void* event;
};

// Implemented by the script binding; the declaration order of the virtual members is fixed.
class ScriptEngineProtocol {
 public:
  virtual ~ScriptEngineProtocol();
  virtual ScriptType scriptLanguage() = 0;
  virtual void attachNativeRef(void* owner, void* target) = 0;
  virtual void attachRootRef(void* native) = 0;
  virtual void detachNativeRef(void* owner, void* target) = 0;
  virtual void detachRootRef(void* native) = 0;
  virtual void detachChildRefsRecursive(Node* node) = 0;
  virtual void detachAllNativeRefs(void* native) = 0;
  virtual void dropScriptObjectOfNative(void* native) = 0;
  virtual void removeScriptHandler(int) {}
  virtual int reallocateScriptHandler(int) { return 0; }
  virtual int stubOperationA(void* arg) = 0;
  virtual int stubOperationB(void* arg) = 0;
  virtual bool callGlobalFunction(const char* name) = 0;
  virtual int dispatchEvent(EngineScriptEvent* event) = 0;
  virtual bool stubOperationC(void* arg) = 0;
  virtual void setFromScriptFlag(bool fromScript) = 0;
  virtual bool fromScriptFlag() = 0;
  virtual bool forwardConfig(int type, const std::string& text) = 0;
  virtual void rootNativeObject(Ref* native) = 0;
  virtual void unrootNativeObject(Ref* native) = 0;
  virtual void dropProxyOfNative(void* native) = 0;
  virtual void collectGarbage() = 0;
  // After every frame of the main loop.
  virtual void onFrameEnd() {}
};

// Holds the installed script engine.
// Ownership: destroyInstance() deletes the installed engine (process shutdown path).
// setScriptEngine() with a different engine replaces it WITHOUT deleting the old one,
// and removeScriptEngine() only uninstalls it; the caller owns engines it swaps out.
class ScriptEngineManager {
 public:
  static ScriptEngineManager* getInstance();
  // Null when no manager exists; never creates one.
  static ScriptEngineManager* peekInstance();
  static void destroyInstance();

  void setScriptEngine(ScriptEngineProtocol* engine);
  ScriptEngineProtocol* getScriptEngine() const;
  void removeScriptEngine();

  ~ScriptEngineManager();

 private:
  ScriptEngineManager() = default;
  ScriptEngineProtocol* _engine = nullptr;
};

}  // namespace mirel2d
