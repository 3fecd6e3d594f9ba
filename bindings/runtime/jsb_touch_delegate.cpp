/*
 * Lets script objects receive touches by pairing such an object with a delegate that owns engine
 * touch listeners. The script functions at the end build a delegate, register its listener with
 * the director's dispatcher, root the object and file the delegate under it. A touch then goes
 * from the dispatcher through the listener's lambda to an onTouch method, which calls the script
 * handler with a phase code from 0 to 3. Unregistering takes the delegate out of the table first
 * and lets it go afterwards. Delegates dropped by a collection or by the world's end wait in a
 * list that is emptied at the next table lookup.
 */
#include "bindings/runtime/jsb_touch_delegate.h"

#include <vector>

#include "base/Director.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_bind.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_stage_rows.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "bindings/runtime/jsb_weak_table.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerTouch.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "js/TracingAPI.h"
#include "jsapi.h"

#define MX_SOURCE_PATH "manual/jsb_touch_delegate"

using namespace mirel2d;

namespace {

// Null when there is no director. The register methods then return without making a listener,
// while removeListeners still releases the ones it holds.
EventDispatcher* director_dispatcher() {
  Director* director = Director::peekInstance();
  return director ? director->getEventDispatcher() : nullptr;
}

// Delegates filed under their script object. The delegates keep their
// objects alive, so the table only follows the objects' moves (a key is never
// its address). A key found dead, and every key of a world that ends, leaves
// its delegate to be let go at the next use of the table: letting go runs
// script, which a collection or the world's end must not.
class DelegateTable : public TracedHolder {
 public:
  WeakObjectTable<JSTouchDelegate*> entries;

  void trace(JSTracer*) override {}
  // Only queues the delegate: unregistering here would run script in the middle of a collection.
  void sweep(JSTracer* trc) override {
    entries.sweep(trc, [this](JSTouchDelegate*&& delegate) { _dropped.push_back(delegate); });
  }
  // The queued delegates keep their listeners until the next purge, but
  // JSTouchDelegate::forgetWorld clears their object, so touches arriving in between reach no
  // script.
  void forgetWorld() override {
    entries.forEach([this](JSObject*, JSTouchDelegate*& delegate) { _dropped.push_back(delegate); });
    entries.clear();
  }
  // One at a time: letting one go may collect, and so drop more.
  void purge() {
    // The entry is popped before it is let go because the script this runs may come back through
    // delegate_table() and purge again. With A and B queued, B is popped first; a nested purge
    // then sees only A, and the outer loop finds the list empty and ends.
    while (!_dropped.empty()) {
      JSTouchDelegate* delegate = _dropped.back();
      _dropped.pop_back();
      if (delegate) delegate->unregisterTouchDelegate();
    }
  }

 private:
  // Delegates no longer filed whose own reference is still to be dropped.
  std::vector<JSTouchDelegate*> _dropped;
};

// Every lookup goes through here, so script may run before the table is returned. Callers must
// hold objects in handles and must not keep a slot pointer from an earlier call.
DelegateTable& delegate_table() {
  static DelegateTable table;
  table.purge();
  return table;
}

}  // namespace

JSTouchDelegate::JSTouchDelegate() = default;

JSTouchDelegate::~JSTouchDelegate() {
  // The listeners' lambdas capture this as a raw pointer, so they must leave the dispatcher before
  // the delegate's memory goes.
  removeListeners();
  if (_obj.isSet() && live()) {
    JS::RootedValue value(ScriptingCore::peekInstance()->scriptContext(), _obj.get());
    remove_root_ref(value);
  }
}

// Root references are kept in pairs: the old object's is removed before the new one's is added,
// and a null obj adds none. The destructor removes the last one.
void JSTouchDelegate::setJSObject(JS::HandleObject obj) {
  JSContext* cx = ScriptingCore::getInstance()->scriptContext();
  JS::RootedValue value(cx);
  if (_obj.isSet()) {
    value = _obj.get();
    remove_root_ref(value);
  }
  _obj.set(JS::ObjectOrNullValue(obj));
  if (obj) {
    value = _obj.get();
    add_root_ref(value);
  }
}

// Calling this again replaces the earlier one-by-one listener. The all-at-once listener has its
// own field and is left alone.
void JSTouchDelegate::registerTargetedDelegate(int priority, bool swallowsTouches) {
  EventDispatcher* dispatcher = director_dispatcher();
  if (!dispatcher) return;
  dispatcher->removeEventListener(_oneByOne);
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(swallowsTouches);
  listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  dispatcher->addEventListenerWithFixedPriority(listener, priority);
  // Held, so that a listener removed by others is never a dangling pointer here.
  listener->retain();
  if (_oneByOne) _oneByOne->release();
  _oneByOne = listener;
}

void JSTouchDelegate::registerStandardDelegate(int priority) {
  EventDispatcher* dispatcher = director_dispatcher();
  if (!dispatcher) return;
  dispatcher->removeEventListener(_allAtOnce);
  auto* listener = EventListenerTouchAllAtOnce::create();
  using Touches = const std::vector<Touch*>&;
  listener->onTouchesBegan = [this](Touches t, Event* e) { onTouchesBegan(t, e); };
  listener->onTouchesMoved = [this](Touches t, Event* e) { onTouchesMoved(t, e); };
  listener->onTouchesEnded = [this](Touches t, Event* e) { onTouchesEnded(t, e); };
  listener->onTouchesCancelled = [this](Touches t, Event* e) { onTouchesCancelled(t, e); };
  dispatcher->addEventListenerWithFixedPriority(listener, priority);
  listener->retain();
  if (_allAtOnce) _allAtOnce->release();
  _allAtOnce = listener;
}

// Runs twice in the usual life of a delegate, from unregisterTouchDelegate and again from the
// destructor. Nulling the fields keeps the second run from releasing the listeners again. The
// dispatcher lets go first, while the retained pointers are still valid.
void JSTouchDelegate::removeListeners() {
  if (EventDispatcher* dispatcher = director_dispatcher()) {
    dispatcher->removeEventListener(_allAtOnce);
    dispatcher->removeEventListener(_oneByOne);
  }
  if (_allAtOnce) _allAtOnce->release();
  if (_oneByOne) _oneByOne->release();
  _allAtOnce = nullptr;
  _oneByOne = nullptr;
}

void JSTouchDelegate::unregisterTouchDelegate() {
  removeListeners();
  // May destroy the delegate, so neither this method nor its callers may touch it afterwards.
  release();
}

// Without a live world or an object the touch is dropped. The object is copied into a root because
// the handler runs script, which may collect or unregister this very delegate; no member is read
// after the call.
void JSTouchDelegate::callOne(int code, Touch* touch) {
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (!core || !live() || !_obj.get().isObject()) return;
  JS::RootedObject obj(core->scriptContext(), &_obj.get().toObject());
  core->callTouchHandler(code, touch, obj);
}

void JSTouchDelegate::callAll(int code, const std::vector<Touch*>& touches) {
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (!core || !live() || !_obj.get().isObject()) return;
  JS::RootedObject obj(core->scriptContext(), &_obj.get().toObject());
  core->callTouchHandler(code, touches, obj);
}

// Separate from callOne because the handler's result is needed here.
bool JSTouchDelegate::onTouchBegan(Touch* touch, Event*) {
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (!core || !live() || !_obj.get().isObject()) return false;
  JSContext* cx = core->scriptContext();
  JS::RootedObject obj(cx, &_obj.get().toObject());
  JS::RootedValue result(cx);
  core->callTouchHandler(0, touch, obj, &result);
  // Only a real boolean true counts: a handler returning 1 or nothing gives false, with no
  // truthiness conversion.
  return result.isBoolean() && result.toBoolean();
}

void JSTouchDelegate::onTouchMoved(Touch* touch, Event*) { callOne(1, touch); }
void JSTouchDelegate::onTouchEnded(Touch* touch, Event*) { callOne(2, touch); }
void JSTouchDelegate::onTouchCancelled(Touch* touch, Event*) { callOne(3, touch); }
void JSTouchDelegate::onTouchesBegan(const std::vector<Touch*>& touches, Event*) { callAll(0, touches); }
void JSTouchDelegate::onTouchesMoved(const std::vector<Touch*>& touches, Event*) { callAll(1, touches); }
void JSTouchDelegate::onTouchesEnded(const std::vector<Touch*>& touches, Event*) { callAll(2, touches); }
void JSTouchDelegate::onTouchesCancelled(const std::vector<Touch*>& touches, Event*) { callAll(3, touches); }

void JSTouchDelegate::trace(JSTracer* trc) { _obj.trace(trc, true, "touch delegate"); }

// The value is dropped without remove_root_ref, as the world holding the root is ending. The
// isObject tests in the callbacks then stop further script calls.
void JSTouchDelegate::forgetWorld() { _obj.set(JS::UndefinedValue()); }

JSTouchDelegate* find_touch_delegate(JS::HandleObject obj) {
  JSTouchDelegate** filed = delegate_table().entries.find(obj);
  return filed ? *filed : nullptr;
}

// Takes over the caller's reference. If filing fails the delegate is let go at once, so the caller
// must not use it after this returns.
void insert_touch_delegate(JS::HandleObject obj, JSTouchDelegate* delegate) {
  JSTouchDelegate** filed = delegate_table().entries.findOrInsert(obj);
  if (!filed) {
    // No memory for the object's stable hash: a delegate filed nowhere would never be let go.
    delegate->unregisterTouchDelegate();
    return;
  }
  // The slot gets the new delegate before the old one is let go, since that runs script which may
  // use the table and leave `filed` stale.
  JSTouchDelegate* previous = *filed;
  *filed = delegate;
  if (previous && previous != delegate) previous->unregisterTouchDelegate();
}

JSTouchDelegate* take_touch_delegate(JS::HandleObject obj) {
  DelegateTable& table = delegate_table();
  JSTouchDelegate** filed = table.entries.find(obj);
  if (!filed) return nullptr;
  // Copied out before the erase, because `filed` points into the table.
  JSTouchDelegate* delegate = *filed;
  table.entries.erase(obj);
  return delegate;
}

namespace {

// The delegate argument must be an object.
// Its message, unlike the count's, starts with the native's name.
bool delegate_object(JSContext* cx, JS::HandleValue v, const NativeSite& site, JS::MutableHandleObject out) {
  if (v.isObject()) {
    out.set(&v.toObject());
    return true;
  }
  return native_fail_args(cx, NativeSite{site.name, site.file, __LINE__});
}

// A new delegate of the script object, its listener registered by `listen`.
template <class Listen>
bool adopt_new_delegate(const JS::CallArgs& args, JS::HandleObject obj, Listen listen) {
  // The reference from new passes to the table in insert_touch_delegate, which therefore comes
  // last. Script registrations make a new delegate each time, so registering one object as
  // targeted and then as standard leaves only the standard one.
  auto* delegate = new JSTouchDelegate();
  listen(delegate);
  delegate->setJSObject(obj);
  insert_touch_delegate(obj, delegate);
  args.rval().setUndefined();
  return true;
}

// Arguments are priority, swallowsTouches, object. They are checked and converted before a
// delegate exists, so a priority whose conversion throws leaves nothing registered. ToInt32 wraps:
// 4294967297 becomes 1.
bool js_mirelx_registerTargetedDelegate(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_registerTargetedDelegate");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 3) return native_fail_count(cx, site, argc, 3);
  JS::RootedObject obj(cx);
  if (!delegate_object(cx, args[2], site, &obj)) return false;
  int32_t priority = 0;
  if (!JS::ToInt32(cx, args[0], &priority)) return false;
  const bool swallowsTouches = JS::ToBoolean(args[1]);
  return adopt_new_delegate(
      args, obj, [&](JSTouchDelegate* delegate) { delegate->registerTargetedDelegate(priority, swallowsTouches); });
}

// Here the object comes first and the priority is optional, 1 when left out. A wrong count, such
// as 0 or 3, is reported against 2.
bool js_mirelx_registerStandardDelegate(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_registerStandardDelegate");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 1 && argc != 2) return native_fail_count(cx, site, argc, 2);
  JS::RootedObject obj(cx);
  if (!delegate_object(cx, args[0], site, &obj)) return false;
  int32_t priority = 1;
  if (argc == 2 && !JS::ToInt32(cx, args[1], &priority)) return false;
  return adopt_new_delegate(args, obj,
                            [&](JSTouchDelegate* delegate) { delegate->registerStandardDelegate(priority); });
}

bool js_mirelx_unregisterTouchDelegate(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_unregisterTouchDelegate");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 1) return native_fail_count(cx, site, argc, 1);
  // A value that is not an object, or an object with no delegate filed, is ignored without an
  // error.
  if (args[0].isObject()) {
    JS::RootedObject obj(cx, &args[0].toObject());
    if (JSTouchDelegate* delegate = take_touch_delegate(obj)) delegate->unregisterTouchDelegate();
  }
  args.rval().setUndefined();
  return true;
}

}  // namespace

// Scripts see a length of 1 on all three, whatever count the native itself checks for.
const JSFunctionSpec js_mirelx_touch_delegate_functions[] = {
    MX_FN_AS_FLAGS_N("registerTargetedDelegate", js_mirelx_registerTargetedDelegate, kStaticFlags, 1),
    MX_FN_AS_FLAGS_N("registerStandardDelegate", js_mirelx_registerStandardDelegate, kStaticFlags, 1),
    MX_FN_AS_FLAGS_N("unregisterTouchDelegate", js_mirelx_unregisterTouchDelegate, kStaticFlags, 1), JS_FS_END};
