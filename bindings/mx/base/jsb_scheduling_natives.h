/*
 * Declares the natives that scripts call to schedule, pause and resume work on nodes and on the
 * scheduler. The node's are plain prototypes and the scheduler's go through a declaring macro with
 * a number beside each name, so a table of a class's functions can name either kind without seeing
 * its body.
 */
#pragma once
// Hand-written natives of scheduling, of mx.Node and mx.Scheduler: rows of
// their classes' lists (auto/mx/base).

#include "bindings/runtime/jsb_bind.h"
#include "js/TypeDecls.h"
// The node natives the engine's event delivery recognises.
#include "bindings/mx/base/jsb_nodes_manual.h"

// Each prototype has the JSNative signature: vp holds the callee, then the this value, then argc
// arguments, and the result is written over the callee's slot. Returning false tells the script
// engine that the call failed.
bool js_MXNode_schedule(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_MXNode_scheduleOnce(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_MXNode_unschedule(JSContext* cx, unsigned argc, JS::Value* vp);
// From here the names carry the longer prefix, so a row must spell the one its native has.
bool js_mirelx_MXNode_scheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_scheduleUpdateWithPriority(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_unscheduleAllCallbacks(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_pause(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_resume(JSContext* cx, unsigned argc, JS::Value* vp);
// The scheduler's, with the script `length` its later rows read.
MX_BIND_DECLARE(js_mirelx_MXScheduler_resumeTarget, 1)
MX_BIND_DECLARE(js_mirelx_MXScheduler_pauseTarget, 1)
MX_BIND_DECLARE(js_MXScheduler_scheduleUpdateForTarget, 1)
MX_BIND_DECLARE(js_mirelx_MXScheduler_unscheduleUpdate, 1)
MX_BIND_DECLARE(js_MXScheduler_schedule, 2)
MX_BIND_DECLARE(js_MXScheduler_scheduleCallbackForTarget, 2)
MX_BIND_DECLARE(js_MXScheduler_unscheduleCallbackForTarget, 2)
MX_BIND_DECLARE(js_mirelx_MXScheduler_unscheduleAllForTarget, 1)
MX_BIND_DECLARE(js_mirelx_MXScheduler_unscheduleAll, 1)
MX_BIND_DECLARE(js_mirelx_MXScheduler_unscheduleAllCallbacksWithMinPriority, 1)
MX_BIND_DECLARE(js_mirelx_MXScheduler_isTargetPaused, 1)
MX_BIND_DECLARE(js_mirelx_MXScheduler_isScheduled, 2)
MX_BIND_DECLARE(js_mirelx_MXScheduler_pauseAllTargets, 0)
MX_BIND_DECLARE(js_mirelx_MXScheduler_pauseAllTargetsWithMinPriority, 1)
MX_BIND_DECLARE(js_mirelx_MXScheduler_resumeTargets, 1)
