// Natives of mx.Scheduler and mx.ActionManager.

#include "2d/Node.h"
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Scheduler.h"
#include "base/Vector.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"

// Makes the engine's Scheduler and ActionManager callable from scripts. Methods whose signature
// can be converted as it stands are bound straight from the member. The others go through small
// adapters in the unnamed namespace, which take the receiver as first parameter and change the
// argument types to what the engine call expects. The two tables at the end give the natives their
// script names.
#define MX_SOURCE_PATH "auto/jsb_mirelx_scheduler"

using mirel2d::ActionManager;
using mirel2d::Node;
using mirel2d::Scheduler;

namespace {
// The time scale is the scheduler's own member.
float get_time_scale(Scheduler* self) { return self->getTimeScale(); }
// The receiver fills self, so scale is the single script argument, as the count of 1 in the table
// says. The value is handed on unchanged.
void set_time_scale(Scheduler* self, float scale) { self->setTimeScale(scale); }
// Queued work keeps its function until it runs.
void perform_in_main_thread(Scheduler* self, DetachedFunction<void()> fn) {
  // The function is moved out of the by-value parameter, so the queue gets it without a copy.
  // fn.fn must not be used after this line.
  self->performFunctionInMirelThread(std::move(fn.fn));
}
// Takes the engine's own Vector because that is the type the script array is converted to here,
// while the engine call is given a std::vector.
void resume_targets(ActionManager* self, const mirel2d::Vector<Node*>& targets) {
  // Copies the pointers in order, duplicates included, into a temporary that owns none of the
  // nodes. An empty list gives an empty vector.
  self->resumeTargets(std::vector<Node*>(targets.begin(), targets.end()));
}
}  // namespace

// MX_METHOD binds a member directly, and MX_BIND_METHOD is used where an adapter from above stands
// in. Replacing one of those by MX_METHOD would skip the adapter's conversion.
MX_METHOD(Scheduler, unscheduleAll)
MX_BIND_METHOD(Scheduler, getTimeScale, &get_time_scale)
MX_BIND_METHOD(Scheduler, setTimeScale, &set_time_scale)
MX_METHOD(Scheduler, update)
MX_METHOD(Scheduler, unscheduleAllWithMinPriority)
MX_METHOD(Scheduler, unscheduleScriptEntry)
MX_BIND_METHOD(Scheduler, performFunctionInMirelThread, &perform_in_main_thread)

MX_METHOD(ActionManager, removeAllActions)
MX_METHOD(ActionManager, pauseAllRunningActions)
MX_BIND_METHOD(ActionManager, resumeTargets, &resume_targets)
MX_METHOD(ActionManager, update)
MX_METHOD(ActionManager, removeAction)
MX_METHOD(ActionManager, pauseTarget)
MX_METHOD(ActionManager, resumeTarget)
MX_METHOD(ActionManager, removeAllActionsFromTarget)
MX_METHOD(ActionManager, getNumberOfRunningActionsInTarget)
MX_METHOD(ActionManager, removeActionByTag)
MX_METHOD(ActionManager, removeAllActionsByTag)
MX_METHOD(ActionManager, getActionByTag)
MX_METHOD(ActionManager, removeActionsByFlags)
MX_METHOD(ActionManager, addAction)

const JSFunctionSpec js_mirelx_Scheduler_methods[] = {MX_FN(Scheduler, unscheduleAll, 0),
                                                      MX_FN(Scheduler, getTimeScale, 0),
                                                      MX_FN(Scheduler, setTimeScale, 1),
                                                      MX_FN(Scheduler, update, 1),
                                                      MX_FN(Scheduler, unscheduleAllWithMinPriority, 1),
                                                      MX_FN(Scheduler, unscheduleScriptEntry, 1),
                                                      MX_FN(Scheduler, performFunctionInMirelThread, 1),
                                                      JS_FS_END};

// The tag and flag methods that declare 2 arguments take a target along with the tag or flags.
// Unlike the Scheduler table, this one has a ctor row.
const JSFunctionSpec js_mirelx_ActionManager_methods[] = {MX_FN(ActionManager, removeAllActions, 0),
                                                          MX_FN(ActionManager, pauseAllRunningActions, 0),
                                                          MX_FN(ActionManager, resumeTargets, 1),
                                                          MX_FN(ActionManager, update, 1),
                                                          MX_FN(ActionManager, removeAction, 1),
                                                          MX_FN(ActionManager, pauseTarget, 1),
                                                          MX_FN(ActionManager, resumeTarget, 1),
                                                          MX_FN(ActionManager, removeAllActionsFromTarget, 1),
                                                          MX_FN(ActionManager, getNumberOfRunningActionsInTarget, 1),
                                                          MX_FN(ActionManager, removeActionByTag, 2),
                                                          MX_FN(ActionManager, removeAllActionsByTag, 2),
                                                          MX_FN(ActionManager, getActionByTag, 2),
                                                          MX_FN(ActionManager, removeActionsByFlags, 2),
                                                          MX_FN(ActionManager, addAction, 3),
                                                          MX_FN(ActionManager, ctor, 0),
                                                          JS_FS_END};
