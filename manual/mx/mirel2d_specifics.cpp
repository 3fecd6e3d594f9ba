/*
 * Sets up the hand-written part of the engine's script interface on a global object. One entry
 * function installs the finalize hooks, gives several engine prototypes no-op retain and release,
 * calls each feature's own registration, and adds console.log and garbageCollect. It reads
 * prototype slots filled elsewhere, so those must be set before it runs.
 */
#include "mx/mirel2d_specifics.h"

#include <string>

#include "base/Log.h"
#include "core/ScriptingCore.h"
#include "core/js_manual_conversions.h"
#include "core/jsb_errors.h"
#include "core/jsb_object_life.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"

#define MX_SOURCE_PATH "manual/mirel2d_specifics"

bool js_console_log(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE("js_console_log");
  // At least one argument is required, since args[0] is read below; further ones are ignored.
  if (argc == 0) return native_fail_count_plain(cx, site);
  std::string text;
  if (jsval_to_std_string(cx, args[0], &text)) {
    // The text goes through "%s" so that a percent sign in it is printed, not taken as a format:
    // "50%d" comes out unchanged.
    mirel2d::log("%s", text.c_str());
  } else {
    // A value that cannot be converted is reported in the log, and the call still returns
    // undefined.
    mirel2d::log("js_console_log : Error processing arguments");
  }
  args.rval().setUndefined();
  return true;
}

bool js_garbageCollect(JSContext* cx, unsigned argc, JS::Value* vp) {
  // Collects before returning to the script; arguments are not read.
  JS_GC(cx);
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

bool js_noop_retain(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

bool js_noop_release(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

void register_core_manual_bindings(JSContext* cx, JS::HandleObject global) {
  // Called so that the object exists on the global; the handle itself is not used here.
  JS::RootedObject mx(cx, get_or_create_child_object(cx, global, "mx"));
  JS::RootedObject jsb(cx, get_or_create_child_object(cx, global, "jsb"));
  (void)mx;
  if (jsb) {
    register_ref_finalize_hook(cx, jsb);
    register_obj_finalize_hook(cx, jsb);
  }
  // No-ops: the script object's own reference already keeps its engine object.
  // The slots, read as each is used: defining functions may move the prototypes.
  for (JSObject* const* proto : {&js_mirelx_Node_prototype, &js_mirelx_GLProgram_prototype,
                                 &js_mirelx_Scheduler_prototype, &js_mirelx_ActionManager_prototype}) {
    // A slot still null is passed over silently, and that prototype then gets neither function.
    if (!*proto) continue;
    JS::RootedObject target(cx, *proto);
    JS_DefineFunction(cx, target, "retain", js_noop_retain, 0, kNativeFlags);
    JS_DefineFunction(cx, target, "release", js_noop_release, 0, kNativeFlags);
  }
  register_core_manual_polygons(cx, global);
  register_core_manual_files(cx, global);
  register_core_manual_sprites(cx, global);
  register_core_manual_events(cx, global);
  register_core_manual_nodes(cx, global);
  register_core_manual_scheduling(cx, global);
  register_core_manual_actions(cx, global);
  register_core_manual_drawing(cx, global);
  register_core_manual_tilemaps(cx, global);
  register_core_manual_text(cx, global);
  JS::RootedObject console(cx, get_or_create_child_object(cx, global, "console"));
  // Permanent but neither read-only nor enumerable: scripts can assign another function to
  // console.log but cannot delete it.
  if (console) JS_DefineFunction(cx, console, "log", js_console_log, 1, JSPROP_PERMANENT);
  JS_DefineFunction(cx, global, "garbageCollect", js_garbageCollect, 1, kStaticFlags);
}
