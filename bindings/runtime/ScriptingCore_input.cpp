// Input delivery: engine listeners and touch delegates hand touches, mouse,
// keyboard and focus events to script handlers through these members.

#include <iterator>
#include <vector>

#include "base/ScriptSupport.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_event_callbacks.h"
#include "event/Event.h"
#include "event/Touch.h"
#include "js/Realm.h"
#include "jsapi.h"
#include "mozilla/Maybe.h"

namespace {

// Engine input becomes a call of a named method on a script object. A listener's event goes
// through deliver, which enters the main global's realm, makes the leading argument, finds the
// listener's script object, pairs the event for the length of the call and hands over to
// call_handler. Focus changes and touch delegates carry no event, so they skip deliver but use the
// same InputScope and call_handler. Overloads without a result root a throwaway value and forward
// to the one that takes it. Event codes index the name tables, so the order of the names must
// match the engine's codes.
const char* const kTouchNames[] = {"onTouchBegan", "onTouchMoved", "onTouchEnded", "onTouchCancelled"};
const char* const kTouchesNames[] = {"onTouchesBegan", "onTouchesMoved", "onTouchesEnded", "onTouchesCancelled"};
// Mouse codes start at 1: code 1 gives onMouseDown and code 4 onMouseScroll. The empty entry keeps
// the index equal to the code, and makes code 0 behave like one outside the table.
const char* const kMouseNames[] = {"", "onMouseDown", "onMouseUp", "onMouseMove", "onMouseScroll"};

// A code outside the table names nothing, and nothing has that method.
template <size_t N>
const char* handler_name(const char* const (&names)[N], int code) {
  // With the four touch names, code 3 gives "onTouchCancelled", while 4 and -1 give the empty
  // name.
  return code >= 0 && static_cast<size_t>(code) < N ? names[code] : "";
}

JS::Value touch_value(JSContext* cx, mirel2d::Touch* touch) {
  return JS::ObjectOrNullValue(wrap_native_object<mirel2d::Touch>(cx, touch));
}

// The script object that receives a listener's calls, or null.
JSObject* receiver_of(void* native) {
  // The pointer returned is not rooted. Callers must put it in a rooted slot before anything that
  // can allocate, since a collection may move the object.
  JSProxy* proxy = native ? proxy_for_native(native) : nullptr;
  return proxy ? proxy->obj.get() : nullptr;
}

// Widgets have no script class of their own here: a widget is handed over
// as the script object it already has, else (and when absent) as null.
JS::Value widget_value(mirel2d::ui::Widget* widget) { return JS::ObjectOrNullValue(receiver_of(widget)); }

// Calls obj[name](args); a handler's error is reported here, so the next
// listener still runs even when script started the dispatch.
bool call_handler(ScriptingCore* core, JS::HandleObject obj, const char* name, const JS::HandleValueArray& args,
                  JS::MutableHandleValue rval) {
  JSContext* cx = core->scriptContext();
  JS::RootedValue owner(cx, JS::ObjectValue(*obj));
  bool ok = core->callFunctionByName(owner, name, args, rval);
  // A missing handler also gives false, but with nothing pending, so only a throw is reported. The
  // caller still gets false in both cases.
  if (!ok && JS_IsExceptionPending(cx)) report_pending_exception(cx);
  return ok;
}

// Every delivery runs in the main global's realm; false when there is none.
class InputScope {
 public:
  // Callers test the context for null before making a scope, because the root needs one. The realm
  // is entered only when a global exists, and as the last member it is left before the global's
  // root goes.
  explicit InputScope(ScriptingCore* core) : cx(core->scriptContext()), _global(cx, core->mainGlobalObject()) {
    if (_global) _realm.emplace(cx, _global.get());
  }
  bool ready() const { return _global != nullptr; }

  JSContext* cx;

 private:
  JS::RootedObject _global;
  mozilla::Maybe<JSAutoRealm> _realm;
};

// Calls `name` on the script object of `native` with (leading, event), or
// (event) alone when there is no leading value; false when nothing received it.
template <class Leading>
bool deliver(ScriptingCore* core, void* native, const char* name, mirel2d::Event* event, Leading leading,
             JS::MutableHandleValue rval) {
  JSContext* cx = core->scriptContext();
  if (!cx) return false;
  InputScope scope(core);
  if (!scope.ready()) return false;
  // Rooted at once, because pairing the event below can allocate and so move or free an object
  // that only this value holds.
  JS::RootedValue first(cx, leading(cx));
  JS::RootedObject obj(cx, receiver_of(native));
  if (!obj) return false;
  // Made only once a receiver is known, so an event nobody takes is not paired. It lives to the
  // end of this function and so outlasts the handler's call.
  DeliveredEvent delivered(cx, event);
  JS::RootedValueArray<2> args(cx);
  args[0].set(first);
  args[1].set(delivered.value());
  // The magic value from no_leading marks a missing first argument, and no real argument can be
  // mistaken for it. A mouse event then passes subarray(args, 1, 1), just the event; a key press
  // passes subarray(args, 0, 2), the key code and the event.
  const bool alone = first.isMagic();
  return call_handler(core, obj, name, JS::HandleValueArray::subarray(args, alone ? 1 : 0, alone ? 1 : 2), rval);
}

// This value must never reach script; deliver cuts it off before the call.
JS::Value no_leading(JSContext*) { return JS::MagicValue(JS_GENERIC_MAGIC); }

}  // namespace

bool ScriptingCore::dispatchTouchEvent(void* native, int code, mirel2d::Touch* touch, mirel2d::Event* event,
                                       JS::MutableHandleValue rval) {
  auto leading = [touch](JSContext* cx) { return touch_value(cx, touch); };
  return deliver(this, native, handler_name(kTouchNames, code), event, leading, rval);
}

bool ScriptingCore::dispatchTouchEvent(void* native, int code, mirel2d::Touch* touch, mirel2d::Event* event) {
  // Rooting the ignored result needs a context, so the test cannot be left to deliver.
  if (!_cx) return false;
  JS::RootedValue ignored(_cx);
  return dispatchTouchEvent(native, code, touch, event, &ignored);
}

bool ScriptingCore::dispatchTouchesEvent(void* native, int code, const std::vector<mirel2d::Touch*>& touches,
                                         mirel2d::Event* event, JS::MutableHandleValue rval) {
  // The touches are wrapped even when nothing receives them.
  auto leading = [&touches](JSContext* cx) { return native_vector_to_js_array<mirel2d::Touch>(cx, touches); };
  // The lambda only refers to the caller's vector, which is enough because deliver calls it before
  // returning.
  return deliver(this, native, handler_name(kTouchesNames, code), event, leading, rval);
}

bool ScriptingCore::dispatchTouchesEvent(void* native, int code, const std::vector<mirel2d::Touch*>& touches,
                                         mirel2d::Event* event) {
  if (!_cx) return false;
  JS::RootedValue ignored(_cx);
  return dispatchTouchesEvent(native, code, touches, event, &ignored);
}

bool ScriptingCore::dispatchMouseEvent(void* native, int code, mirel2d::Event* event, JS::MutableHandleValue rval) {
  return deliver(this, native, handler_name(kMouseNames, code), event, no_leading, rval);
}

bool ScriptingCore::dispatchMouseEvent(void* native, int code, mirel2d::Event* event) {
  if (!_cx) return false;
  JS::RootedValue ignored(_cx);
  return dispatchMouseEvent(native, code, event, &ignored);
}

bool ScriptingCore::dispatchKeyEvent(void* native, int keyCode, bool pressed, mirel2d::Event* event) {
  if (!_cx) return false;
  JS::RootedValue ignored(_cx);
  auto leading = [keyCode](JSContext*) { return JS::Int32Value(keyCode); };
  // Key handlers are chosen by the pressed flag instead of a table, and get (keyCode, event).
  return deliver(this, native, pressed ? "_onKeyPressed" : "_onKeyReleased", event, leading, &ignored);
}

bool ScriptingCore::dispatchFocusChange(void* native, mirel2d::ui::Widget* widgetLoseFocus,
                                        mirel2d::ui::Widget* widgetGetFocus) {
  if (!_cx) return false;
  InputScope scope(this);
  if (!scope.ready()) return false;
  JS::RootedObject obj(_cx, receiver_of(native));
  if (!obj) return false;
  JS::RootedValueArray<2> args(_cx);
  // A widget that is null or has no script object arrives as null, so the handler must expect null
  // on either side.
  args[0].set(widget_value(widgetLoseFocus));
  args[1].set(widget_value(widgetGetFocus));
  JS::RootedValue ignored(_cx);
  return call_handler(this, obj, "onFocusChanged", args, &ignored);
}

bool ScriptingCore::callTouchHandler(int code, mirel2d::Touch* touch, JS::HandleObject obj,
                                     JS::MutableHandleValue rval) {
  if (!_cx || !obj) return true;
  InputScope scope(this);
  if (!scope.ready()) return true;
  JS::RootedValueArray<1> args(_cx);
  args[0].set(touch_value(_cx, touch));
  // The delegate gets the touch alone, without an event. The outcome is dropped: a missing or
  // throwing handler looks to the caller like one that ran, apart from what is in rval.
  call_handler(this, obj, handler_name(kTouchNames, code), args, rval);
  return true;
}

bool ScriptingCore::callTouchHandler(int code, mirel2d::Touch* touch, JS::HandleObject obj) {
  if (!_cx) return true;
  JS::RootedValue ignored(_cx);
  return callTouchHandler(code, touch, obj, &ignored);
}

bool ScriptingCore::callTouchHandler(int code, const std::vector<mirel2d::Touch*>& touches, JS::HandleObject obj) {
  if (!_cx || !obj) return true;
  InputScope scope(this);
  if (!scope.ready()) return true;
  JS::RootedValueArray<1> args(_cx);
  args[0].set(native_vector_to_js_array<mirel2d::Touch>(_cx, touches));
  JS::RootedValue ignored(_cx);
  call_handler(this, obj, handler_name(kTouchesNames, code), args, &ignored);
  return true;
}

bool dispatchTouchRecord(ScriptingCore* core, mirel2d::EngineScriptEvent* event) {
  // The record's touch field is untyped: it holds one Touch for kTouchEvent and a pointer to a
  // vector for other types. Callers must therefore pass only the two touch types, as no other type
  // is turned away here.
  auto* data = static_cast<mirel2d::EngineTouchEventData*>(event ? event->data : nullptr);
  if (!core || !data) return false;
  auto* engineEvent = static_cast<mirel2d::Event*>(data->event);
  if (event->type == mirel2d::kTouchEvent)
    return core->dispatchTouchEvent(data->native, data->code, static_cast<mirel2d::Touch*>(data->touch), engineEvent);
  // Stands in for a null vector, so the listener's handler is still called when the record has no
  // touches.
  static const std::vector<mirel2d::Touch*> kNone;
  auto* touches = static_cast<std::vector<mirel2d::Touch*>*>(data->touch);
  return core->dispatchTouchesEvent(data->native, data->code, touches ? *touches : kNone, engineEvent);
}
