#pragma once
// Hand-written natives of node scheduling (the scheduler's own are registered
// where they are defined).

#include "js/TypeDecls.h"
// The node natives the engine's event delivery recognises.
#include "mx/base/jsb_nodes_manual.h"

bool js_MXNode_schedule(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_MXNode_scheduleOnce(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_MXNode_unschedule(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_scheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_scheduleUpdateWithPriority(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_unscheduleAllCallbacks(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_pause(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_resume(JSContext* cx, unsigned argc, JS::Value* vp);
