#pragma once
// Holders of script values inside engine callbacks. With an owner, the held
// values stay reachable as native references of the owner (script side);
// without one, the holder itself keeps them alive for its own life. A holder
// that outlives its script world turns inert: it never touches a value of a
// world that is gone.

#include <string>

#include "base/Ref.h"
#include "js/RootingAPI.h"
#include "js/TypeDecls.h"
#include "js/Value.h"

namespace JS {
class HandleValueArray;
}

// Base of every holder: all are known to the runtime, which empties them
// before their world ends; those without an owner are traced as roots.
class TracedHolder {
 public:
  TracedHolder();
  virtual ~TracedHolder();
  TracedHolder(const TracedHolder&) = delete;
  TracedHolder& operator=(const TracedHolder&) = delete;
  virtual void trace(JSTracer* trc) = 0;
  // The world is ending: drop every value.
  virtual void forgetWorld() = 0;
  bool traced() const { return _traced; }

 protected:
  void setTraced(bool traced) { _traced = traced; }

 private:
  bool _traced = false;
};

// Called by the runtime: trace every owner-less holder / forget the world.
void traced_holders_trace(JSTracer* trc, void* data);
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

  bool invoke(unsigned argc, JS::Value* argv, JS::MutableHandleValue rval);
  bool invoke(const JS::HandleValueArray& args, JS::MutableHandleValue rval);

  void trace(JSTracer* trc) override;
  void forgetWorld() override;

 private:
  bool live() const;

  JSContext* _cx;
  JS::Heap<JSObject*> _this;
  JS::Heap<JS::Value> _fn;
  JS::Heap<JS::Value> _owner;
  void* _ownerNative = nullptr;
  unsigned _world;
};

class JSCallbackWrapper : public mirel2d::Ref, public TracedHolder {
 public:
  explicit JSCallbackWrapper(JS::HandleValue owner);
  ~JSCallbackWrapper() override;

  JS::Value callbackFunction() const;
  JS::Value callbackThis() const;
  JS::Value extraData() const;
  void setCallbackFunction(JS::HandleValue value);
  void setCallbackThis(JS::HandleValue value);
  void setExtraData(JS::HandleValue value);
  JS::Value owner() const;

  void trace(JSTracer* trc) override;
  void forgetWorld() override;

 private:
  void set(JS::Heap<JS::Value>& field, JS::HandleValue value);
  bool live() const;

  JS::Heap<JS::Value> _owner;
  JS::Heap<JS::Value> _function;
  JS::Heap<JS::Value> _this;
  JS::Heap<JS::Value> _extra;
  void* _ownerNative = nullptr;
  unsigned _world;
};

// A counted holder of one string, kept until the pool drains.
class StringRef : public mirel2d::Ref {
 public:
  static StringRef* create();
  virtual bool init() { return true; }
  std::string data;
};
