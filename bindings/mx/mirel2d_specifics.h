#pragma once
// Hand-written natives of the engine core, and its later stage: the rows of
// the core classes' lists after MX_LATER_STAGE, the classes registered then,
// and the functions of mx, mx.math, console and the global.

#include "js/TypeDecls.h"

struct JSFunctionSpec;

void register_core_manual_bindings(JSContext* cx, JS::HandleObject global);

// What the later stage needs besides the tables, by feature.
void register_core_manual_actions(JSContext* cx, JS::HandleObject global);
void register_core_manual_polygons(JSContext* cx, JS::HandleObject global);

// The functions of objects that are not classes, each table in its feature's file.
extern const JSFunctionSpec js_mirelx_math_functions[];     // mx.math
extern const JSFunctionSpec js_mirelx_drawing_functions[];  // mx

bool js_console_log(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_garbageCollect(JSContext* cx, unsigned argc, JS::Value* vp);
// No-ops of the counted classes: the script object's own reference already
// keeps its engine object.
bool js_noop_retain(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_noop_release(JSContext* cx, unsigned argc, JS::Value* vp);
