/*
 * Installs the hand-written part of the core bindings on a global whose core classes
 * js_mirelx_register_module has already registered. The entry point finds or creates mx and jsb,
 * attaches the finalize hooks, and then adds polygons, actions, later class rows and function
 * tables in a fixed order that scripts can observe when they enumerate mx. The small natives above
 * it serve logging, forced collection and do-nothing reference counting; they share no state.
 */
#include "bindings/mx/mirel2d_specifics.h"

#include <string>

#include "base/Log.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/jsb_bind.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_object_life.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "bindings/runtime/jsb_touch_delegate.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"

#define MX_SOURCE_PATH "manual/mirel2d_specifics"

// Logs its first argument only: console.log("a", "b") prints a. A call with no arguments fails
// instead of printing an empty line.
bool js_console_log(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Declares the `site` that the count failure below reports, so it has to come first.
  MX_SITE("js_console_log");
  if (argc == 0) return native_fail_count_plain(cx, site);
  std::string text;
  if (jsval_to_std_string(cx, args[0], &text)) {
    // The text goes in as an argument, not as the format, so a script string such as "100%d" is
    // printed as it stands.
    mirel2d::log("%s", text.c_str());
  } else {
    mirel2d::log("js_console_log : Error processing arguments");
  }
  args.rval().setUndefined();
  return true;
}

// Runs a full collection before returning to the script, so a call in a frame loop stalls that
// frame. Arguments are ignored.
bool js_garbageCollect(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS_GC(cx);
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

// The result slot holds the callee on entry, so without this write the call would hand the script
// the function itself instead of undefined.
bool js_noop_retain(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

// Like js_noop_retain, it touches no count, so scripts may call the two in unequal numbers without
// changing an object's life.
bool js_noop_release(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

namespace {

// The flag passed is permanent without read-only, so a script can replace console.log but not
// delete it.
const JSFunctionSpec kConsoleFunctions[] = {MX_FN_AS_FLAGS_N("log", js_console_log, JSPROP_PERMANENT, 1), JS_FS_END};
// The length of 1 is only what scripts read from the function; the native takes no argument.
const JSFunctionSpec kGlobalFunctions[] = {MX_FN_AS_FLAGS_N("garbageCollect", js_garbageCollect, kStaticFlags, 1),
                                           JS_FS_END};

}  // namespace

// Call this after js_mirelx_register_module: the later rows and EventKeyboard both build on
// classes that it puts in place.
void register_core_manual_bindings(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject mx(cx, get_or_create_child_object(cx, global, "mx"));
  JS::RootedObject jsb(cx, get_or_create_child_object(cx, global, "jsb"));
  // A missing jsb skips only the finalize hooks; the remaining bindings are still installed.
  if (jsb) {
    register_ref_finalize_hook(cx, jsb);
    register_obj_finalize_hook(cx, jsb);
  }
  register_core_manual_polygons(cx, global);
  register_core_manual_actions(cx, global);
  // The core classes' later rows, each class's in its list's order.
  js_mirelx_define_later_rows(cx);
  // The properties of mx in the order scripts enumerate them: the touch
  // delegate functions, mx.EventKeyboard, mx.math, glEnableVertexAttribs.
  static const FunctionTableSpec kTouchDelegates[] = {{"mx", js_mirelx_touch_delegate_functions}};
  // Kept apart from the tables below because EventKeyboard must come between them; merging the two
  // calls would change the order of mx's properties.
  define_function_tables(cx, global, kTouchDelegates);
  if (mx) js_mirelx_register_later_classes(cx, mx);
  static const FunctionTableSpec kFunctions[] = {{"mx.math", js_mirelx_math_functions},
                                                 {"mx", js_mirelx_drawing_functions},
                                                 {"console", kConsoleFunctions},
                                                 {"", kGlobalFunctions}};
  // Within the array, mx.math comes before the drawing functions, so the math object is created on
  // mx ahead of them.
  define_function_tables(cx, global, kFunctions);
}
