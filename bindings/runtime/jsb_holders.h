#pragma once
// Holders of script values inside engine callbacks.
// - Without an owner, a holder keeps its values alive for its own life.
// - With an owner, the values stay reachable as native references of the
//   owner (script side, so no cycle through the owner is ever rooted); the
//   holder only watches them weakly, so it never uses a collected value.
// A holder that outlives its script world turns inert.

#include <initializer_list>
#include <string>

#include "base/Ref.h"
#include "js/RootingAPI.h"
#include "js/TypeDecls.h"
#include "js/Value.h"

namespace JS {
class HandleValueArray;
}

// One script value held by native code.
class HeldValue {
 public:
  JS::Value get() const { return _value.get(); }
  void set(const JS::Value& value) { _value = value; }
  bool isSet() const { return !_value.unbarrieredGet().isNullOrUndefined(); }
  // The value without a read barrier (while tracing).
  JS::Value peek() const { return _value.unbarrieredGet(); }
  // Strong: keeps the value alive. Weak: objects are left to the script
  // side; other GC things (strings) are still kept.
  void trace(JSTracer* trc, bool strong, const char* name);
  // After a collection: follows a moved value; a weakly held object that
  // died becomes undefined.
  void sweep(JSTracer* trc);

 private:
  // Barriered: values move and are marked incrementally.
  JS::Heap<JS::Value> _value;
};

// Base of every holder: all are known to the runtime, which traces and
// sweeps them with each collection and empties them before their world ends.
class TracedHolder {
 public:
  TracedHolder();
  virtual ~TracedHolder();
  TracedHolder(const TracedHolder&) = delete;
  TracedHolder& operator=(const TracedHolder&) = delete;

  virtual void trace(JSTracer* trc) = 0;
  virtual void sweep(JSTracer* trc) = 0;
  // The world is ending: drop every value.
  virtual void forgetWorld() = 0;

 protected:
  bool live() const;
  // A holder's values: traced (strongly when `strong`), swept after a
  // collection, or dropped as its world ends, which also turns it inert.
  using Values = std::initializer_list<HeldValue*>;
  static void traceHeld(JSTracer* trc, bool strong, Values values, const char* name);
  static void sweepHeld(JSTracer* trc, Values values);
  void forgetHeld(Values values);
  unsigned _world;
};

// Called by the runtime.
void traced_holders_trace(JSTracer* trc, void* data);
void traced_holders_sweep(JSTracer* trc, void* data);
void traced_holders_forget_world();

// Keeps script values reachable through the jsb native-reference functions.
void add_native_ref(JS::HandleValue owner, JS::HandleValue target);
void remove_native_ref(JS::HandleValue owner, JS::HandleValue target);
void add_root_ref(JS::HandleValue target);
void remove_root_ref(JS::HandleValue target);

class JSFunctionWrapper : public TracedHolder {
 public:
  JSFunctionWrapper(JSContext* cx, JS::HandleObject thisObj, JS::HandleValue fn, JS::HandleValue owner);
  JSFunctionWrapper(JSContext* cx, JS::HandleObject thisObj, JS::HandleValue fn);
  ~JSFunctionWrapper() override;

  // False (with the exception reported when no script is running) when the
  // call fails, or when the function is gone.
  bool invoke(unsigned argc, JS::Value* argv, JS::MutableHandleValue rval);
  bool invoke(const JS::HandleValueArray& args, JS::MutableHandleValue rval);

  // The context to call in, or null once the function's world has ended
  // (an engine callback may outlive it).
  JSContext* liveContext() const { return live() ? _cx : nullptr; }
  // With an owner: the values are also held for as long as the engine keeps
  // the owner's native (held by more than its script object), whatever
  // becomes of that script object meanwhile.
  void holdWhileOwnerKept() { _whileOwnerKept = true; }

  void trace(JSTracer* trc) override;
  void sweep(JSTracer* trc) override;
  void forgetWorld() override;

 private:
  JSContext* _cx;
  HeldValue _this;
  HeldValue _fn;
  HeldValue _owner;
  void* _ownerNative = nullptr;
  bool _hadOwner = false;
  bool _whileOwnerKept = false;
  bool _ownerKept = true;
};

class JSCallbackWrapper : public mirel2d::Ref, public TracedHolder {
 public:
  explicit JSCallbackWrapper(JS::HandleValue owner);
  ~JSCallbackWrapper() override;

  JS::Value callbackFunction() const { return _function.get(); }
  JS::Value callbackThis() const { return _this.get(); }
  JS::Value extraData() const { return _extra.get(); }
  JS::Value owner() const { return _owner.get(); }
  void setCallbackFunction(JS::HandleValue value) { set(_function, value); }
  void setCallbackThis(JS::HandleValue value) { set(_this, value); }
  void setExtraData(JS::HandleValue value) { set(_extra, value); }

  void trace(JSTracer* trc) override;
  void sweep(JSTracer* trc) override;
  void forgetWorld() override;

 private:
  void set(HeldValue& field, JS::HandleValue value);
  bool owned() const { return _hadOwner; }

  HeldValue _owner;
  HeldValue _function;
  HeldValue _this;
  HeldValue _extra;
  void* _ownerNative = nullptr;
  bool _hadOwner = false;
};

// A counted holder of one string, kept until the pool drains.
class StringRef : public mirel2d::Ref {
 public:
  static StringRef* create();
  virtual bool init() { return true; }
  std::string data;
};
