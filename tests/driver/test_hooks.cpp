// What JS tests run by the test driver need beyond the host: a global `__ime`
// whose functions feed the engine's input-method dispatcher the way the
// window's key and character callbacks do (typing without a window), and
// `compactingGC()`, a collection that moves objects.

#include <string>

#include "base/IMEDispatcher.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "js/CallArgs.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"

namespace {

mirel2d::IMEDispatcher* ime() { return mirel2d::IMEDispatcher::sharedDispatcher(); }

// __ime.insertText(text[, byteLength]): the UTF-8 bytes of text, or their first byteLength.
bool insert_text(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string text;
  if (!jsval_to_std_string(cx, args.get(0), &text)) return false;
  size_t len = text.size();
  if (argc > 1) {
    double n = 0;
    if (!JS::ToNumber(cx, args[1], &n)) return false;
    if (n >= 0 && n < static_cast<double>(len)) len = static_cast<size_t>(n);
  }
  ime()->dispatchInsertText(text.data(), len);
  args.rval().setUndefined();
  return true;
}

bool delete_backward(JSContext*, unsigned argc, JS::Value* vp) {
  ime()->dispatchDeleteBackward();
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

bool keyboard_return(JSContext*, unsigned argc, JS::Value* vp) {
  ime()->dispatchKeyboardReturn();
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

bool attached(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setBoolean(ime()->isAnyDelegateAttachedWithIME());
  return true;
}

const JSFunctionSpec kFunctions[] = {
    JS_FN("insertText", insert_text, 2, 0), JS_FN("deleteBackward", delete_backward, 0, 0),
    JS_FN("keyboardReturn", keyboard_return, 0, 0), JS_FN("attached", attached, 0, 0), JS_FS_END};

bool compacting_gc(JSContext*, unsigned argc, JS::Value* vp) {
  ScriptingCore::getInstance()->collectAndCompact();
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

void register_test_hooks(JSContext* cx, JS::HandleObject global) {
  JS_DefineFunction(cx, global, "compactingGC", compacting_gc, 0, 0);
  JS::RootedObject hooks(cx, JS_NewPlainObject(cx));
  if (!hooks || !JS_DefineFunctions(cx, hooks, kFunctions)) return;
  JS_DefineProperty(cx, global, "__ime", hooks, 0);
}

}  // namespace

void add_test_hooks() {
  if (ScriptingCore* core = ScriptingCore::getInstance()) core->addRegistration(register_test_hooks);
}
