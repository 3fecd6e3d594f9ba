#include "bindings/sys/js_bindings_system_functions.h"

#include <string>

#include "base/Log.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertyAndElement.h"
#include "js/PropertySpec.h"
#include "jsapi.h"
#include "platform/FileUtils.h"
#include "storage/LocalStorage.h"

#define MX_SOURCE_PATH "manual/localstorage/js_bindings_system_functions"

namespace {

// The messages of these natives are the plain words, without the native's name.
constexpr const char* kCountMessage = "Invalid number of arguments";

// The form of the store's functions: exactly N arguments (else the plain
// count message), then the body.
using StorageBody = bool (*)(JSContext*, const JS::CallArgs&, const NativeSite&);
template <unsigned N, StorageBody Body>
bool storage_native(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != N) return native_fail_message(cx, site, kCountMessage);
  return Body(cx, args, site);
}
template <unsigned N, StorageBody Body>
constexpr auto storage_function() {
  return jsb_bind::bound<storage_native<N, Body>, N>();
}

// The store's own failures (the file busy past the wait, a full disk, a
// store that could not be opened) reach the script as errors: a record is
// never reported kept, read as absent or removed when it was not.
bool store_failed(JSContext* cx, const NativeSite& site, const char* what, const std::string& why) {
  return native_fail_message(cx, site, (std::string("localStorage.") + what + ": " + why).c_str());
}

bool get_item(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  std::string key, value, error;
  if (!jsval_to_std_string(cx, args[0], &key)) return native_fail_args(cx, site);
  if (localStorageGetItem(key, &value, &error)) {
    args.rval().set(std_string_to_jsval(cx, value));
  } else if (error.empty()) {
    args.rval().setNull();
  } else {
    return store_failed(cx, site, "getItem", "cannot read the store: " + error);
  }
  return true;
}

bool remove_item(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  std::string key, error;
  if (!jsval_to_std_string(cx, args[0], &key)) return native_fail_args(cx, site);
  if (!localStorageRemoveItem(key, &error)) return store_failed(cx, site, "removeItem", "not removed: " + error);
  args.rval().setUndefined();
  return true;
}

bool set_item(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  std::string key, value, error;
  // Both are converted, so that each one's script-side conversion runs.
  const bool keyOk = jsval_to_std_string(cx, args[0], &key);
  const bool valueOk = jsval_to_std_string(cx, args[1], &value);
  if (!keyOk || !valueOk) {
    mirel2d::log("JSB_localStorageSetItem:Error processing arguments");
  } else if (!localStorageSetItem(key, value, &error)) {
    return store_failed(cx, site, "setItem", "not stored: " + error);
  }
  args.rval().setUndefined();
  return true;
}

bool clear_store(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  std::string error;
  if (!localStorageClear(&error)) return store_failed(cx, site, "clear", "not cleared: " + error);
  args.rval().setUndefined();
  return true;
}

MX_BIND(JSB_localStorageGetItem, unnamed(storage_function<1, &get_item>()))
MX_BIND(JSB_localStorageRemoveItem, unnamed(storage_function<1, &remove_item>()))
MX_BIND(JSB_localStorageSetItem, unnamed(storage_function<2, &set_item>()))
MX_BIND(JSB_localStorageClear, unnamed(storage_function<0, &clear_store>()))

// Read-only: a script cannot replace the store's functions.
const JSFunctionSpec kStorageFunctions[] = {MX_FN_AS_FLAGS("getItem", JSB_localStorageGetItem, kConstantFlags),
                                            MX_FN_AS_FLAGS("removeItem", JSB_localStorageRemoveItem, kConstantFlags),
                                            MX_FN_AS_FLAGS("setItem", JSB_localStorageSetItem, kConstantFlags),
                                            MX_FN_AS_FLAGS("clear", JSB_localStorageClear, kConstantFlags), JS_FS_END};

}  // namespace

void register_local_storage_bindings(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject sys(cx, JS_NewPlainObject(cx));
  JS::RootedObject storage(cx, JS_NewPlainObject(cx));
  if (!sys || !storage) return;
  JS::RootedValue value(cx, JS::ObjectValue(*sys));
  JS_SetProperty(cx, global, "sys", value);
  value.setObject(*storage);
  JS_SetProperty(cx, sys, "localStorage", value);
  const FunctionTableSpec tables[] = {{"sys.localStorage", kStorageFunctions}};
  define_function_tables(cx, global, tables);
  const std::string writable = mirel2d::FileUtils::getInstance()->getWritablePath();
  if (writable.empty()) {
    // Never a store at the file system's root: nothing is kept instead.
    mirel2d::log("localStorage: no writable path; nothing will be kept");
    localStorageFree();
    return;
  }
  localStorageInit(writable + "/jsb.sqlite");
}
