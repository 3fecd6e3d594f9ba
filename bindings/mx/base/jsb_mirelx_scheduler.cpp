// Natives of mx.Scheduler and mx.ActionManager.

#include "2d/Node.h"
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Scheduler.h"
#include "base/Vector.h"
#include "bindings/mx/base/jsb_scheduling_natives.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"

// Builds the script method tables of Scheduler and ActionManager. Plain rows bind engine members
// by name, while the small adapters below reshape a call before passing it to the engine. The
// Scheduler rows after MX_LATER_STAGE mostly point to hand-written natives that keep the
// script-side schedule wrappers in step with the engine's timers. Two script names may share one
// native, as unschedule and unscheduleCallbackForTarget do, so changing that native changes both.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::ActionManager;
using mirel2d::Node;
using mirel2d::Scheduler;

namespace {
// The time scale is the scheduler's own member.
float get_time_scale(Scheduler* self) { return self->getTimeScale(); }
// Taking the scheduler as first parameter lets method<> bind this free function like a member,
// with the script's argument as scale. Nothing is clamped here: 0 or a negative number reaches
// setTimeScale as it came.
void set_time_scale(Scheduler* self, float scale) { self->setTimeScale(scale); }
// Queued work keeps its function until it runs.
void perform_in_main_thread(Scheduler* self, DetachedFunction<void()> fn) {
  // The function is moved out of the by-value parameter, so fn must not be used after this line.
  self->performFunctionInMirelThread(std::move(fn.fn));
}
// Takes the engine's own Vector as the converted argument type and hands the manager a std::vector
// in its place.
void resume_action_targets(ActionManager* self, const mirel2d::Vector<Node*>& targets) {
  // Copies the node pointers, not the nodes, in their order: three targets give three pointers,
  // and an empty list still makes the call. The temporary vector lives until resumeTargets
  // returns.
  self->resumeTargets(std::vector<Node*>(targets.begin(), targets.end()));
}
}  // namespace

// clang-format off
#define SCHEDULER_METHODS(M, B, R) \
  M(Scheduler, unscheduleAll) \
  B(Scheduler, getTimeScale, method<&get_time_scale>()) \
  B(Scheduler, setTimeScale, method<&set_time_scale>()) \
  M(Scheduler, update) \
  M(Scheduler, unscheduleAllWithMinPriority) \
  M(Scheduler, unscheduleScriptEntry) \
  B(Scheduler, performFunctionInMirelThread, method<&perform_in_main_thread>()) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0)) \
  R(MX_FN(MXScheduler, resumeTarget)) \
  R(MX_FN(MXScheduler, pauseTarget)) \
  R(MX_FN_AS("scheduleUpdateForTarget", js_MXScheduler_scheduleUpdateForTarget)) \
  R(MX_FN(MXScheduler, unscheduleUpdate)) \
  R(MX_FN_AS("schedule", js_MXScheduler_schedule)) \
  R(MX_FN_AS("scheduleCallbackForTarget", js_MXScheduler_scheduleCallbackForTarget)) \
  R(MX_FN_AS("unschedule", js_MXScheduler_unscheduleCallbackForTarget)) \
  R(MX_FN_AS("unscheduleCallbackForTarget", js_MXScheduler_unscheduleCallbackForTarget)) \
  R(MX_FN(MXScheduler, unscheduleAllForTarget)) \
  R(MX_FN_AS("unscheduleAllCallbacks", js_mirelx_MXScheduler_unscheduleAll)) \
  R(MX_FN(MXScheduler, unscheduleAllCallbacksWithMinPriority)) \
  R(MX_FN(MXScheduler, isTargetPaused)) \
  R(MX_FN(MXScheduler, isScheduled)) \
  R(MX_FN(MXScheduler, pauseAllTargets)) \
  R(MX_FN(MXScheduler, pauseAllTargetsWithMinPriority)) \
  R(MX_FN(MXScheduler, resumeTargets))
// clang-format on

// clang-format off
#define ACTION_MANAGER_METHODS(M, B, R) \
  M(ActionManager, removeAllActions) \
  M(ActionManager, pauseAllRunningActions) \
  B(ActionManager, resumeTargets, method<&resume_action_targets>()) \
  M(ActionManager, update) \
  M(ActionManager, removeAction) \
  M(ActionManager, pauseTarget) \
  M(ActionManager, resumeTarget) \
  M(ActionManager, removeAllActionsFromTarget) \
  M(ActionManager, getNumberOfRunningActionsInTarget) \
  M(ActionManager, removeActionByTag) \
  M(ActionManager, removeAllActionsByTag) \
  M(ActionManager, getActionByTag) \
  M(ActionManager, removeActionsByFlags) \
  M(ActionManager, addAction) \
  R(MX_FN(ActionManager, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0))
// clang-format on

MX_METHOD_TABLE(Scheduler, SCHEDULER_METHODS)

MX_METHOD_TABLE(ActionManager, ACTION_MANAGER_METHODS)
