/*
 * Gives scripts a sys.localStorage object whose four natives read, write, remove and clear string
 * entries in a store kept on disk. Registration builds the objects, hangs them on the global and
 * then opens the database under the writable path. Each native checks its argument count first,
 * converts its arguments to std::string and passes them to the storage functions, which share that
 * one open store.
 */
#include "sys/js_bindings_system_functions.h"

#include <string>

#include "base/Log.h"
#include "js/PropertyAndElement.h"
#include "js/PropertySpec.h"
#include "jsapi.h"
#include "jsb_native_shape.h"
#include "platform/FileUtils.h"
#include "storage/LocalStorage.h"

#define MX_SOURCE_PATH "manual/localstorage/js_bindings_system_functions"

namespace {

// The messages of these natives are the plain words, without the native's name.
constexpr const char* kCountMessage = "Invalid number of arguments";

// One key argument, for getItem and removeItem.
bool key_argument(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, std::string* key) {
  // The count must match exactly, so getItem("a", "b") fails as getItem() does. Callers return
  // false whenever this helper does, leaving the failure to be reported here.
  if (args.length() != 1) return native_fail_message(cx, site, kCountMessage);
  if (!jsval_to_std_string(cx, args[0], key)) return native_fail_args(cx, site);
  return true;
}

MX_NATIVE(JSB_localStorageGetItem) {
  MX_SITE_UNNAMED("JSB_localStorageGetItem");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string key, value;
  if (!key_argument(cx, args, site, &key)) return false;
  // The bool result separates a missing key, which gives null, from a key stored with an empty
  // string, which gives "".
  if (localStorageGetItem(key, &value)) {
    args.rval().set(std_string_to_jsval(cx, value));
  } else {
    args.rval().setNull();
  }
  return true;
}

MX_NATIVE(JSB_localStorageRemoveItem) {
  MX_SITE_UNNAMED("JSB_localStorageRemoveItem");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string key;
  if (!key_argument(cx, args, site, &key)) return false;
  localStorageRemoveItem(key);
  args.rval().setUndefined();
  return true;
}

MX_NATIVE(JSB_localStorageSetItem) {
  MX_SITE_UNNAMED("JSB_localStorageSetItem");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 2) return native_fail_message(cx, site, kCountMessage);
  std::string key, value;
  // Both are converted, so that each one's script-side conversion runs.
  const bool keyOk = jsval_to_std_string(cx, args[0], &key);
  const bool valueOk = jsval_to_std_string(cx, args[1], &value);
  // Nothing is stored unless both conversions worked. Unlike in getItem and removeItem, a failed
  // one is only logged and the call still returns true.
  if (keyOk && valueOk) {
    localStorageSetItem(key, value);
  } else {
    mirel2d::log("JSB_localStorageSetItem:Error processing arguments");
  }
  args.rval().setUndefined();
  return true;
}

MX_NATIVE(JSB_localStorageClear) {
  MX_SITE_UNNAMED("JSB_localStorageClear");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0) return native_fail_message(cx, site, kCountMessage);
  localStorageClear();
  args.rval().setUndefined();
  return true;
}

// Read-only: a script cannot replace the store's functions.
const JSFunctionSpec kStorageFunctions[] = {JS_FN("getItem", JSB_localStorageGetItem, 1, kConstantFlags),
                                            JS_FN("removeItem", JSB_localStorageRemoveItem, 1, kConstantFlags),
                                            JS_FN("setItem", JSB_localStorageSetItem, 2, kConstantFlags),
                                            JS_FN("clear", JSB_localStorageClear, 0, kConstantFlags), JS_FS_END};

}  // namespace

void register_local_storage_bindings(JSContext* cx, JS::HandleObject global) {
  // Both objects are rooted because a later allocation may run the garbage collector, which could
  // free or move an unrooted one.
  JS::RootedObject sys(cx, JS_NewPlainObject(cx));
  JS::RootedObject storage(cx, JS_NewPlainObject(cx));
  // Leaves before the global is touched, so scripts then see no half-built sys from here.
  if (!sys || !storage) return;
  JS::RootedValue value(cx, JS::ObjectValue(*sys));
  JS_SetProperty(cx, global, "sys", value);
  value.setObject(*storage);
  JS_SetProperty(cx, sys, "localStorage", value);
  JS_DefineFunctions(cx, storage, kStorageFunctions);
  const std::string writable = mirel2d::FileUtils::getInstance()->getWritablePath();
  if (writable.empty()) {
    // Never a store at the file system's root: nothing is kept instead.
    mirel2d::log("localStorage: no writable path; nothing will be kept");
    // The script functions are already defined by now, so sys.localStorage still exists on this
    // path.
    localStorageFree();
    return;
  }
  localStorageInit(writable + "/jsb.sqlite");
}
