// The default globals every script world starts with.

#include <cstdio>
#include <cstring>
#include <string>
#include <typeinfo>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerCustom.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "platform/Application.h"

namespace {

// Native functions that script finds on its global object are defined here: collection, platform
// queries, script loading, checks and exchange of engine objects, and closing or restarting.
// define_default_natives puts them on the main global and on its __jsc__ object, while
// define_debug_core_natives gives the debug global just log and require. Script loading and world
// changes are passed on to ScriptingCore. The one piece of state is gCloseListener, which close()
// sets and release_close_listener() drops; it is what keeps repeated close() calls from adding
// more listeners.
const char kSourcePath[] = "manual/ScriptingCore";

// Property attributes as the script interface fixes them.
const unsigned kPermanent = JSPROP_PERMANENT;

bool JSB_core_forceGC(JSContext* cx, unsigned, JS::Value*) {
  // A full collection that finishes before the call returns, so it is not held to the frame's
  // slice budget.
  JS_GC(cx);
  return true;
}

bool JSB_core_dumpRoot(JSContext*, unsigned, JS::Value*) { return true; }

bool JSB_core_log(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

bool set_interned_string(JSContext* cx, JS::CallArgs& args, const char* text) {
  // The string is interned and pinned: repeated calls give the same string, and it is not
  // collected while the engine lives. Use this only for a small, fixed set of texts.
  JSString* str = JS_AtomizeAndPinString(cx, text);
  if (!str) return false;
  args.rval().setString(str);
  return true;
}

bool JSB_core_getOS(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0) return jsb_fail_reported(cx, "Invalid number of arguments in __getOS");
  return set_interned_string(cx, args, "Linux");
}

bool JSB_core_getPlatform(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0) return jsb_fail_reported(cx, "Invalid number of arguments in __getPlatform");
  mirel2d::Application* app = mirel2d::Application::getInstance();
  // Without an application object the answer falls back to Linux, in line with what __getOS gives.
  auto platform = app ? app->getTargetPlatform() : mirel2d::ApplicationProtocol::Platform::OS_LINUX;
  args.rval().setInt32(static_cast<int32_t>(platform));
  return true;
}

bool JSB_core_getVersion(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0) return jsb_fail_reported(cx, "Invalid number of arguments in __getVersion");
  char version[256];
  // At most 255 characters are kept; a longer version text is cut, still with its terminator.
  std::snprintf(version, sizeof version, "%s", mirel2d::mirel2dVersion());
  return set_interned_string(cx, args, version);
}

bool JSB_core_isObjectValid(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 1) return jsb_fail_reported(cx, "Invalid number of arguments: %d. Expecting: 1", argc);
  bool valid = false;
  // A value that is not an object, an object without a pairing and a pairing whose native is null
  // all give false. Only a wrong argument count is an error.
  if (args[0].isObject()) {
    JSProxy* proxy = proxy_for_object(&args[0].toObject());
    valid = proxy && proxy->native;
  }
  args.rval().setBoolean(valid);
  return true;
}

// __adoptNative(target, source): the script object `target` comes to stand for
// the counted engine object of `source`, which then stands for none; the
// engine object `target` had is given back. Both engine objects must be of
// one dynamic type, so every native of the target's class still fits. This is
// how the framework makes `new X(args)` give what `X.create(args)` gives.
bool JSB_core_adoptNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 2) return jsb_fail_reported(cx, "__adoptNative : wrong number of arguments: %u, was expecting 2", argc);
  if (!args[0].isObject() || !args[1].isObject())
    return jsb_fail_reported(cx, "__adoptNative : Error processing arguments");
  JS::RootedObject target(cx, &args[0].toObject()), source(cx, &args[1].toObject());
  JSProxy* to = proxy_for_object(target);
  JSProxy* from = proxy_for_object(source);
  if (!to || !from || !to->native || !from->native) return jsb_fail_reported(cx, "Invalid Native Object");
  // Adopting from itself must stop here: the steps below would erase the very pairing they then
  // rebind.
  if (to == from) {
    args.rval().setBoolean(true);
    return true;
  }
  // Only objects that own a reference on a counted engine object can hand it on.
  if (!to->holdsReference || !from->holdsReference)
    return jsb_fail_reported(cx, "__adoptNative : only owned counted engine objects can be adopted");
  // These casts rest on the holdsReference test above, which lets only counted engine objects
  // through.
  auto* oldNative = static_cast<mirel2d::Ref*>(to->native);
  auto* newNative = static_cast<mirel2d::Ref*>(from->native);
  // The dereferenced objects are compared by their dynamic type, which must match exactly: an
  // object of a derived class is refused even where the target's is of its base class.
  if (typeid(*oldNative) != typeid(*newNative))
    return jsb_fail_reported(cx, "__adoptNative : the engine objects are of different classes");
  // The source's reference becomes the target's; the source's finalize hook
  // then has nothing to give back.
  proxy_erase(from);
  // Comes after the erase, so the new engine object is never paired with two script objects at
  // once. Its pointer was read beforehand, because the source's pairing is not to be used once
  // erased.
  proxy_rebind(cx, target, to, oldNative, newNative, nullptr);
  args.rval().setBoolean(true);
  return true;
}

bool JSB_core_restartVM(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0)
    return jsb_fail_logged(cx, kSourcePath, __LINE__, "JSB_core_restartVM",
                           "Invalid number of arguments in executeScript");
  ScriptingCore::getInstance()->restartDirector();
  args.rval().setUndefined();
  return true;
}

// The listener that ends the world after the next drawn frame; kept outside
// the native's call so its own callback can find and remove it.
mirel2d::EventListenerCustom* gCloseListener = nullptr;

}  // namespace

void release_close_listener() {
  mirel2d::EventListenerCustom* listener = gCloseListener;
  // Cleared before the listener is removed, so a nested call returns at once and a later close()
  // can register a new listener.
  gCloseListener = nullptr;
  if (!listener) return;
  // The director may already be gone when the world ends; then only the reference is given back.
  if (auto* director = mirel2d::Director::peekInstance()) {
    if (auto* dispatcher = director->getEventDispatcher()) dispatcher->removeEventListener(listener);
  }
  // Balances the retain in JSB_core_close. It comes last because the listener may be destroyed by
  // it.
  listener->release();
}

namespace {

bool JSB_core_close(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  auto* director = mirel2d::Director::getInstance();
  auto* dispatcher = director->getEventDispatcher();
  // The world cannot be torn down here, since this native is still running on its context; a
  // listener does it after the next drawn frame. A second close() finds the listener set and only
  // calls end() again.
  if (dispatcher && !gCloseListener) {
    gCloseListener = dispatcher->addCustomEventListener(mirel2d::Director::EVENT_AFTER_DRAW, [](mirel2d::EventCustom*) {
      // The runtime is looked up when the frame has been drawn, not captured, as it may no longer
      // exist by then.
      if (ScriptingCore* core = ScriptingCore::peekInstance()) core->shutdownContext();
    });
    // This reference keeps the global pointer valid even if the dispatcher drops the listener on
    // its own.
    if (gCloseListener) gCloseListener->retain();
  }
  director->end();
  return true;
}

bool JSB_core_executeScript(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  args.rval().setUndefined();
  if (argc == 0) return true;
  // An argument that is not a string is converted, which can run script and throw; the null string
  // then returns false with that exception pending.
  JS::RootedString pathStr(cx, args[0].isString() ? args[0].toString() : JS::ToString(cx, args[0]));
  if (!pathStr) return false;
  JSEncodedString path(pathStr, cx);
  ScriptingCore* core = ScriptingCore::getInstance();
  JS::RootedObject global(cx);
  // Any string as second of exactly two arguments selects the debug global; its text is used only
  // in the error message. With one argument, three, or a second that is not a string, the current
  // global is used.
  if (argc == 2 && args[1].isString()) {
    global = core->debugGlobalObject();
    if (!global) {
      JSEncodedString name(args[1], cx);
      return jsb_fail_reported(cx, "Invalid global object: %s", name.get());
    }
  } else {
    // This native also serves as the debug global's require, so a file loaded from there runs in
    // the debug global and one loaded by game script in the main one.
    global = JS::CurrentGlobalOrNull(cx);
  }
  JS::RootedValue result(cx);
  bool ok = core->executeScriptFile(path.get(), global, cx, &result);
  args.rval().set(result);
  return ok;
}

bool JSB_cleanScript(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 1) return jsb_fail_reported(cx, "Invalid number of arguments in JSB_cleanScript");
  // Unlike executeScript, the path is not converted: a number is refused.
  if (!args[0].isString())
    return jsb_fail_logged(cx, kSourcePath, __LINE__, "JSB_cleanScript", "Error js file in clean script");
  JSEncodedString path(args[0], cx);
  ScriptingCore::getInstance()->forgetScript(path.get());
  args.rval().setUndefined();
  return true;
}

JSObject* new_plain_object_at(JSContext* cx, JS::HandleObject global, const char* name) {
  JS::RootedObject obj(cx, JS_NewPlainObject(cx));
  // Failure is not passed on as an exception: the property is set to null and null is returned, so
  // the caller must test the result. The object returned is not rooted.
  if (!obj) JS_ClearPendingException(cx);
  JS::RootedValue value(cx, obj ? JS::ObjectValue(*obj) : JS::NullValue());
  JS_SetProperty(cx, global, name, value);
  return obj;
}

}  // namespace

void define_debug_core_natives(JSContext* cx, JS::HandleObject global) {
  JS_DefineFunction(cx, global, "log", JSB_core_log, 0, kConstantFlags);
  JS_DefineFunction(cx, global, "require", JSB_core_executeScript, 2, JSPROP_ENUMERATE | JSPROP_PERMANENT);
}

void define_default_natives(JSContext* cx, JS::HandleObject global) {
  JS::RootedValue mx(cx);
  // An mx object already on the global is kept, whereas __jsc__ is always set to a new object.
  if (JS_GetProperty(cx, global, "mx", &mx) && mx.isUndefined()) new_plain_object_at(cx, global, "mx");
  JS::RootedObject jsc(cx, new_plain_object_at(cx, global, "__jsc__"));
  JS_SetProperty(cx, global, "__ENABLE_GC_FOR_NATIVE_OBJECTS__", JS::TrueHandleValue);

  // If the object could not be made, its three functions are left out and the rest of the globals
  // are still defined.
  if (jsc) {
    JS_DefineFunction(cx, jsc, "garbageCollect", JSB_core_forceGC, 0, kConstantFlags);
    JS_DefineFunction(cx, jsc, "dumpRoot", JSB_core_dumpRoot, 0, kConstantFlags);
    // The same native stands behind all three loading names. The 1 is only the function's length
    // as script sees it, so a second argument still selects the debug global.
    JS_DefineFunction(cx, jsc, "executeScript", JSB_core_executeScript, 1, kConstantFlags);
  }
  // With kPermanent alone, require and log cannot be deleted and do not show up in for-in loops,
  // but script can still assign its own function to them.
  JS_DefineFunction(cx, global, "require", JSB_core_executeScript, 1, kPermanent);
  JS_DefineFunction(cx, global, "log", JSB_core_log, 0, kPermanent);
  JS_DefineFunction(cx, global, "executeScript", JSB_core_executeScript, 1, kStaticFlags);
  JS_DefineFunction(cx, global, "forceGC", JSB_core_forceGC, 0, kStaticFlags);
  JS_DefineFunction(cx, global, "__getPlatform", JSB_core_getPlatform, 0, kStaticFlags);
  JS_DefineFunction(cx, global, "__getOS", JSB_core_getOS, 0, kStaticFlags);
  JS_DefineFunction(cx, global, "__getVersion", JSB_core_getVersion, 0, kStaticFlags);
  JS_DefineFunction(cx, global, "__restartVM", JSB_core_restartVM, 0, kConstantFlags);
  JS_DefineFunction(cx, global, "__cleanScript", JSB_cleanScript, 1, kStaticFlags);
  JS_DefineFunction(cx, global, "__isObjectValid", JSB_core_isObjectValid, 1, kStaticFlags);
  JS_DefineFunction(cx, global, "__adoptNative", JSB_core_adoptNative, 2, kStaticFlags);
  JS_DefineFunction(cx, global, "close", JSB_core_close, 0, kStaticFlags);
}
