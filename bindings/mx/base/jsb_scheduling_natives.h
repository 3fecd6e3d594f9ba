#pragma once
// Hand-written natives of scheduling, of mx.Node and mx.Scheduler: rows of
// their classes' lists (auto/mx/base).

#include "js/TypeDecls.h"
// The node natives the engine's event delivery recognises.
#include "bindings/mx/base/jsb_nodes_manual.h"

bool js_MXNode_schedule(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_MXNode_scheduleOnce(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_MXNode_unschedule(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_scheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_scheduleUpdateWithPriority(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_unscheduleAllCallbacks(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_pause(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_resume(JSContext* cx, unsigned argc, JS::Value* vp);
// The scheduler's.
bool js_mirelx_MXScheduler_resumeTarget(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXScheduler_pauseTarget(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_MXScheduler_scheduleUpdateForTarget(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXScheduler_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_MXScheduler_schedule(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_MXScheduler_scheduleCallbackForTarget(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_MXScheduler_unscheduleCallbackForTarget(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXScheduler_unscheduleAllForTarget(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXScheduler_unscheduleAll(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXScheduler_unscheduleAllCallbacksWithMinPriority(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXScheduler_isTargetPaused(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXScheduler_isScheduled(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXScheduler_pauseAllTargets(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXScheduler_pauseAllTargetsWithMinPriority(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXScheduler_resumeTargets(JSContext* cx, unsigned argc, JS::Value* vp);
