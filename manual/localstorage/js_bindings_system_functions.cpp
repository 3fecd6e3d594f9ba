/*
 * Gives scripts a string key-value store as sys.localStorage. Each native checks its argument
 * count, turns script values into std::string, calls the matching localStorage function and sets
 * the return value. Registration defines the functions before it opens the store file, so scripts
 * find them even when there is no writable path.
 */
#include "localstorage/js_bindings_system_functions.h"

#include <string>

#include "base/Log.h"
#include "js/CallArgs.h"
#include "js/PropertyAndElement.h"
#include "js_manual_conversions.h"
#include "jsapi.h"
#include "jsb_errors.h"
#include "platform/FileUtils.h"
#include "storage/LocalStorage.h"

namespace {

constexpr const char* kSourcePath = "manual/localstorage/js_bindings_system_functions";

// Stays a macro because it uses the caller's `cx` and takes __LINE__ from the failing line. Its
// value is what the native returns.
#define MX_STORAGE_FAIL(name, message) jsb_fail_logged(cx, kSourcePath, __LINE__, name, "%s", message)

// One key argument, for getItem and removeItem.
bool key_argument(JSContext* cx, const JS::CallArgs& args, const char* name, std::string* key) {
  // The count is checked first because args[0] may only be indexed when an argument was passed.
  if (args.length() != 1) return MX_STORAGE_FAIL(name, "Invalid number of arguments");
  if (!jsval_to_std_string(cx, args[0], key)) return MX_STORAGE_FAIL(name, "Error processing arguments");
  return true;
}

bool JSB_localStorageGetItem(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string key, value;
  if (!key_argument(cx, args, "JSB_localStorageGetItem", &key)) return false;
  // A lookup that returns false gives null, which scripts can tell apart from a stored empty
  // string.
  if (localStorageGetItem(key, &value)) {
    args.rval().set(std_string_to_jsval(cx, value));
  } else {
    args.rval().setNull();
  }
  return true;
}

bool JSB_localStorageRemoveItem(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string key;
  if (!key_argument(cx, args, "JSB_localStorageRemoveItem", &key)) return false;
  localStorageRemoveItem(key);
  args.rval().setUndefined();
  return true;
}

bool JSB_localStorageSetItem(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 2) return MX_STORAGE_FAIL("JSB_localStorageSetItem", "Invalid number of arguments");
  std::string key, value;
  // Both are converted, so that each one's script-side conversion runs.
  const bool keyOk = jsval_to_std_string(cx, args[0], &key);
  const bool valueOk = jsval_to_std_string(cx, args[1], &value);
  // The store is touched only when both conversions worked, so a bad value cannot replace what the
  // key held before.
  if (keyOk && valueOk) {
    localStorageSetItem(key, value);
  } else {
    mirel2d::log("JSB_localStorageSetItem:Error processing arguments");
  }
  args.rval().setUndefined();
  return true;
}

bool JSB_localStorageClear(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0) return MX_STORAGE_FAIL("JSB_localStorageClear", "Invalid number of arguments");
  localStorageClear();
  args.rval().setUndefined();
  return true;
}

}  // namespace

void register_local_storage_bindings(JSContext* cx, JS::HandleObject global) {
  // Both objects are rooted because each later creation or property definition may run the garbage
  // collector.
  JS::RootedObject sys(cx, JS_NewPlainObject(cx));
  JS::RootedObject storage(cx, JS_NewPlainObject(cx));
  if (!sys || !storage) return;
  JS::RootedValue value(cx, JS::ObjectValue(*sys));
  JS_SetProperty(cx, global, "sys", value);
  value.setObject(*storage);
  JS_SetProperty(cx, sys, "localStorage", value);
  // Scripts can list these functions but cannot replace or delete them.
  constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;
  JS_DefineFunction(cx, storage, "getItem", JSB_localStorageGetItem, 1, kFlags);
  JS_DefineFunction(cx, storage, "removeItem", JSB_localStorageRemoveItem, 1, kFlags);
  JS_DefineFunction(cx, storage, "setItem", JSB_localStorageSetItem, 2, kFlags);
  JS_DefineFunction(cx, storage, "clear", JSB_localStorageClear, 0, kFlags);
  const std::string writable = mirel2d::FileUtils::getInstance()->getWritablePath();
  if (writable.empty()) {
    // Never a store at the file system's root: nothing is kept instead.
    mirel2d::log("localStorage: no writable path; nothing will be kept");
    localStorageFree();
    return;
  }
  localStorageInit(writable + "/jsb.sqlite");
}
