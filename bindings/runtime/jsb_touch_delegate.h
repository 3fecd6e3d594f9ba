#pragma once
// Touch delegates: any script object can take touches through the methods
// onTouchBegan/Moved/Ended/Cancelled (one touch at a time) or
// onTouchesBegan/... (all at once), without a node.

#include <vector>

#include "base/Ref.h"
#include "bindings/runtime/jsb_holders.h"
#include "js/TypeDecls.h"

struct JSFunctionSpec;

namespace mirel2d {
class Event;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace mirel2d

class JSTouchDelegate : public mirel2d::Ref, public TracedHolder {
 public:
  JSTouchDelegate();
  ~JSTouchDelegate() override;

  // Keeps the object reachable (under jsb._root) while stored.
  void setJSObject(JS::HandleObject obj);
  void registerStandardDelegate(int priority);
  void registerTargetedDelegate(int priority, bool swallowsTouches);
  // Removes both listeners and drops the delegate's own reference.
  void unregisterTouchDelegate();

  bool onTouchBegan(mirel2d::Touch* touch, mirel2d::Event* event);
  void onTouchMoved(mirel2d::Touch* touch, mirel2d::Event* event);
  void onTouchEnded(mirel2d::Touch* touch, mirel2d::Event* event);
  void onTouchCancelled(mirel2d::Touch* touch, mirel2d::Event* event);
  void onTouchesBegan(const std::vector<mirel2d::Touch*>& touches, mirel2d::Event* event);
  void onTouchesMoved(const std::vector<mirel2d::Touch*>& touches, mirel2d::Event* event);
  void onTouchesEnded(const std::vector<mirel2d::Touch*>& touches, mirel2d::Event* event);
  void onTouchesCancelled(const std::vector<mirel2d::Touch*>& touches, mirel2d::Event* event);

  void trace(JSTracer* trc) override;
  void sweep(JSTracer*) override {}
  void forgetWorld() override;

 private:
  void removeListeners();
  void callOne(int code, mirel2d::Touch* touch);
  void callAll(int code, const std::vector<mirel2d::Touch*>& touches);

  HeldValue _obj;
  mirel2d::EventListenerTouchOneByOne* _oneByOne = nullptr;
  mirel2d::EventListenerTouchAllAtOnce* _allAtOnce = nullptr;
};

// Handles, not pointers: looking up may let go of dropped delegates, which
// runs script and may move the object.
JSTouchDelegate* find_touch_delegate(JS::HandleObject obj);
// A second delegate for the same object replaces (and unregisters) the first.
void insert_touch_delegate(JS::HandleObject obj, JSTouchDelegate* delegate);
// The object's delegate, no longer filed (the caller lets it go), or null.
JSTouchDelegate* take_touch_delegate(JS::HandleObject obj);

// mx.registerTargetedDelegate, mx.registerStandardDelegate, mx.unregisterTouchDelegate:
// functions of mx, defined by the core's later stage (mx/mirel2d_specifics.cpp).
extern const JSFunctionSpec js_mirelx_touch_delegate_functions[];
