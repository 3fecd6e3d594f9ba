/*
 * Holds what bound natives share: reporting of failures, lookup of the engine object behind a
 * script object, and conversion of callbacks, arrays and object arguments. A native finds the
 * engine object of `this`, has its argument count checked, and only then converts its arguments.
 * The failure functions pass back the result of jsb_fail_logged or jsb_fail_reported, so a native
 * can return the call directly. Lookups go through the JSProxy record that pairs the two objects,
 * and a null answer means that there is no engine object to use.
 */
#include "bindings/runtime/jsb_native_site.h"
#include "bindings/runtime/jsb_arg_conversions.h"

#include <exception>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_errors.h"
#include "js/Array.h"
#include "js/CallAndConstruct.h"
#include "js/Class.h"
#include "js/Conversions.h"
#include "js/Object.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "jsfriendapi.h"

namespace {
// "name : " before a fixed message, or nothing for unnamed sites.
const char* prefix_name(const NativeSite& site) { return site.unnamed ? "" : site.name; }
const char* prefix_separator(const NativeSite& site) { return site.unnamed ? "" : " : "; }
}  // namespace

bool native_fail_invalid_this(JSContext* cx, const NativeSite& site) {
  return jsb_fail_logged(cx, site.file, site.line, site.name, "%s%sInvalid Native Object", prefix_name(site),
                         prefix_separator(site));
}

bool native_fail_count(JSContext* cx, const NativeSite& site, unsigned given, unsigned expected) {
  return jsb_fail_reported(cx, "%s%swrong number of arguments: %u, was expecting %u", prefix_name(site),
                           prefix_separator(site), given, expected);
}

bool native_fail_count_plain(JSContext* cx, const NativeSite& site) {
  return jsb_fail_reported(cx, "%s%swrong number of arguments", prefix_name(site), prefix_separator(site));
}

namespace jsb_native {
// The any-count marker is tested first, so a native that uses it never fails here. Otherwise both
// limits are inclusive: from_required(1, 3) accepts 1, 2 and 3, while 4 reports "wrong number of
// arguments: 4, was expecting 1", because expected holds the required count and not the upper
// limit.
bool check_arg_count(JSContext* cx, unsigned argc, const NativeSite& site, const ArgCounts& counts) {
  if (counts.most == kAnyArgCount || (argc >= counts.least && argc <= counts.most)) return true;
  return counts.plain ? native_fail_count_plain(cx, site) : native_fail_count(cx, site, argc, counts.expected);
}
}  // namespace jsb_native

bool native_fail_args(JSContext* cx, const NativeSite& site) {
  return native_fail_message(cx, site, "Error processing arguments");
}

bool native_fail_message(JSContext* cx, const NativeSite& site, const char* message) {
  return jsb_fail_logged(cx, site.file, site.line, site.name, "%s%s%s", prefix_name(site), prefix_separator(site),
                         message);
}

bool native_fail_invalid_arg(JSContext* cx, const NativeSite& site) {
  return jsb_fail_logged(cx, site.file, site.line, site.name, "Invalid Native Object");
}

bool native_fail_invalid_this_plain(JSContext* cx) { return jsb_fail_reported(cx, "Invalid Native Object"); }

bool native_fail_exception(JSContext* cx, const NativeSite& site) {
  std::string what = "an unknown exception";
  try {
    // Rethrows the exception being handled to learn its type, so a catch handler must be active:
    // without one, this statement ends the process through std::terminate. The text is copied into
    // a string because e.what() points into the exception.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  return jsb_fail_logged(cx, site.file, site.line, site.name, "%s : %s", site.name, what.c_str());
}

bool abstract_class_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  // A catchable error: returning false with nothing pending would stop the
  // calling script without a trace. The constructor's own name says which class.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::UniqueChars name;
  // An anonymous constructor has no function id, so name stays null and the message begins "This
  // is an abstract class".
  if (JSFunction* fun = JS_GetObjectFunction(&args.callee())) {
    JS::RootedString id(cx, JS_GetFunctionId(fun));
    if (id) name = JS_EncodeStringToUTF8(cx, id);
  }
  JS_ReportErrorUTF8(cx, "%s is an abstract class: it cannot be constructed", name ? name.get() : "This");
  return false;
}

void* native_of_object(JSObject* obj) {
  JSProxy* proxy = proxy_for_object(obj);
  return proxy ? proxy->native : nullptr;
}

// A class with JSCLASS_USERBIT1 set answers for itself. For an object of another class the
// adoption table decides, so a native missing from that table is taken as counted.
bool object_native_is_counted(JSObject* obj, void* native) {
  const JSClass* cls = JS::GetClass(obj);
  if (cls->flags & JSCLASS_USERBIT1) return bound_class_is_counted(cls);
  // Only ctor pairs objects of other classes, and it adopts the plain natives it makes.
  return !is_adopted_plain_native(native);
}

bool object_is_bound_as(JSObject* obj, const char* key) {
  return native_type_derives_from(native_type_of_object(obj), key);
}

// An object without a type record may take either kind of native. One with a record needs both
// sides to be counted, so a plain native is refused there.
bool ctor_may_pair(JSObject* obj, bool counted) {
  NativeTypeRecord* record = native_type_of_object(obj);
  return !record || (counted && record->counted);
}

bool value_is_callable(const JS::Value& v) { return v.isObject() && JS::IsCallable(&v.toObject()); }

// An object without _ctor succeeds at once. A false result from the call is not enough to fail:
// only a pending exception makes this return false.
bool call_script_ctor(JSContext* cx, JS::HandleObject obj, const JS::CallArgs& args) {
  bool has = false;
  if (!JS_HasProperty(cx, obj, "_ctor", &has)) return false;
  if (!has) return true;
  JS::RootedValue owner(cx, JS::ObjectValue(*obj)), ignored(cx);
  if (ScriptingCore::getInstance()->callFunctionByName(owner, "_ctor", args, &ignored)) return true;
  // A throwing _ctor makes `new` throw that error.
  return !JS_IsExceptionPending(cx);
}

void report_callback_failure(JSContext* cx) {
  if (JS_IsExceptionPending(cx)) report_pending_exception(cx);
}

JSObject* main_global_object() {
  ScriptingCore* core = ScriptingCore::peekInstance();
  return core ? core->mainGlobalObject() : nullptr;
}

// Swaps the engine object behind self and keeps the same JSProxy. A false result means that
// nothing was changed. The cast from void* depends on holdsReference marking a native that was
// stored as a mirel2d::Ref.
bool rebind_counted_object(JSContext* cx, JS::HandleObject self, mirel2d::Ref* native) {
  JSProxy* proxy = proxy_for_object(self);
  // Only a pairing that holds a reference has one to give back.
  if (!proxy || !proxy->native || !proxy->holdsReference) return false;
  proxy_rebind(cx, self, proxy, static_cast<mirel2d::Ref*>(proxy->native), native, nullptr);
  return true;
}

namespace jsb_native {
// When `this` is not an object, the wrapper gets a null thisObj. Only an owned wrapper is also
// given the `this` value as its owner, so whileThisIsKept has no effect unless ownedByThis is
// true.
std::shared_ptr<JSFunctionWrapper> make_callback_wrapper(const CallFrame& f, JS::HandleValue fn, bool ownedByThis,
                                                         bool whileThisIsKept) {
  JS::RootedValue thisv(f.cx, f.args.thisv());
  JS::RootedObject thisObj(f.cx, thisv.isObject() ? &thisv.toObject() : nullptr);
  if (!ownedByThis) return std::make_shared<JSFunctionWrapper>(f.cx, thisObj, fn);
  auto wrapper = std::make_shared<JSFunctionWrapper>(f.cx, thisObj, fn, thisv);
  if (whileThisIsKept) wrapper->holdWhileOwnerKept();
  return wrapper;
}

// ToBoolean accepts any value and runs no script, so this conversion cannot fail: 0, NaN and null
// give false, an empty array gives true.
ArgStatus Arg<bool>::convert(const CallFrame&, JS::HandleValue v, bool& out) {
  out = JS::ToBoolean(v);
  return ArgStatus::Ok;
}

// Appends to natives without clearing it first. A readable element with no engine object adds a
// null, but an unreadable one adds nothing, so later positions shift: three elements whose second
// getter throws add two entries.
bool array_element_natives(JSContext* cx, JS::HandleValue v, std::vector<void*>& natives) {
  JS::RootedObject array(cx);
  uint32_t length = 0;
  if (!jsb_containers::array_of(cx, v, &array, &length)) return false;
  // Every element is read before any engine object is looked up: a getter
  // may run script that rebinds an object read earlier.
  JS::RootedValueVector elements(cx);
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < length; ++i) {
    // An element that cannot be read is skipped.
    if (!JS_GetElement(cx, array, i, &element)) {
      // The failed read may leave an exception pending, which would otherwise surface later
      // although the conversion succeeded.
      JS_ClearPendingException(cx);
      continue;
    }
    if (!elements.append(element)) return false;
  }
  for (const JS::Value& value : elements)
    natives.push_back(value.isObject() ? native_of_object(&value.toObject()) : nullptr);
  return true;
}

// Null is a valid argument and gives a null engine object. A number or undefined gives Failed, and
// an object with no engine object gives InvalidNative; in both cases *native keeps its old value.
ArgStatus convert_object_arg(JS::HandleValue v, void** native) {
  if (v.isNull()) {
    *native = nullptr;
    return ArgStatus::Ok;
  }
  if (!v.isObject()) return ArgStatus::Failed;
  void* found = native_of_object(&v.toObject());
  if (!found) return ArgStatus::InvalidNative;
  *native = found;
  return ArgStatus::Ok;
}

}  // namespace jsb_native
