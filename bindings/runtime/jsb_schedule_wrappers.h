#pragma once
// Script functions scheduled on the engine scheduler. A JSScheduleWrapper is
// the engine target whose member (or per-frame update) calls the script
// function. Every live wrapper sits in two tables, by script function and by
// the script object the schedule belongs to; the tables hold the wrappers.

#include <vector>

#include "base/Scheduler.h"
#include "bindings/runtime/jsb_holders.h"
#include "js/TypeDecls.h"
#include "js/Value.h"

class JSScheduleWrapper : public JSCallbackWrapper {
 public:
  explicit JSScheduleWrapper(JS::HandleValue owner);
  // Forgets every schedule the wrapper still has, so no scheduler calls a dead wrapper.
  ~JSScheduleWrapper() override;

  // The interval member handed to the scheduler.
  void scheduleFunc(float dt);
  // The per-frame update: the callback this's current `update` method.
  void update(float dt);

  mirel2d::Ref* getTarget() const { return _target; }
  void setTarget(mirel2d::Ref* target) { _target = target; }
  int getPriority() const { return _priority; }
  void setPriority(int priority) { _priority = priority; }
  bool isUpdateSchedule() const { return _updateSchedule; }
  void setUpdateSchedule(bool update) { _updateSchedule = update; }

  // What the schedulers know the wrapper by.
  void* engineTarget() { return static_cast<mirel2d::Ref*>(this); }
  static mirel2d::SEL_SCHEDULE selector();

  // Schedules through these record the scheduler (kept alive while the wrapper lives).
  void scheduleInterval(mirel2d::Scheduler* scheduler, float interval, unsigned int repeat, float delay, bool paused);
  void scheduleInterval(mirel2d::Scheduler* scheduler, float interval, bool paused);
  void schedulePerFrame(mirel2d::Scheduler* scheduler, int priority, bool paused);
  // Pause or resume the wrapper on every scheduler it was handed to.
  void pauseEverywhere();
  void resumeEverywhere();
  void unscheduleEverywhere();

  // With a script owner the values live through it; without one, while a
  // scheduler can still call the wrapper.
  void trace(JSTracer* trc) override;

 private:
  void noteScheduler(mirel2d::Scheduler* scheduler);
  bool stillScheduled();

  bool _scriptOwned;
  mirel2d::Ref* _target = nullptr;
  int _priority = 0;
  bool _updateSchedule = false;
  std::vector<mirel2d::Scheduler*> _schedulers;  // retained
};

using ScheduleList = std::vector<JSScheduleWrapper*>;

// Targets are handles, never pointers: each use of the tables first lets go
// of what the last collections left behind, which runs script, so a target
// may move meanwhile.
// Null when there is no entry. A target's list is in order of arrival and
// may hold nulls (schedules taken out).
const ScheduleList* find_schedules_by_target(JS::HandleObject target);
// The target's first wrapper calling fn (identical value bits), found
// without a walk over the target's list; null when there is none.
JSScheduleWrapper* find_target_schedule_of(JS::HandleObject target, JS::HandleValue fn);
const ScheduleList* find_schedules_by_function(JS::HandleValue fn);
void remove_schedule_wrapper(JS::HandleObject target, JSScheduleWrapper* wrapper);
void remove_target_schedules(JS::HandleObject target);
void remove_schedules_with_min_priority(int minPriority);
void remove_all_schedules();
// The script world is ending: every wrapper is unscheduled and let go.
void release_all_schedules();
// Unschedules and lets go the schedules of script objects found dead.
void purge_dead_schedules();
// Wrappers held by the tables (each counted once).
size_t schedule_wrapper_count();

// The wrapper of (target, function) when there is one; else a new one, not yet
// in the tables, with owner, this and function set (autoreleased).
JSScheduleWrapper* find_or_create_schedule_wrapper(JS::HandleObject target, JS::HandleValue fn, JS::HandleValue owner,
                                                   JS::HandleValue thisValue, bool* created);
// Enters a new wrapper in both tables.
void add_schedule_wrapper(JS::HandleObject target, JS::HandleValue fn, JSScheduleWrapper* wrapper);
// The first wrapper of the target's list matching, or null.
template <class Pred>
JSScheduleWrapper* find_target_schedule(JS::HandleObject target, Pred pred) {
  const ScheduleList* list = find_schedules_by_target(target);
  if (!list) return nullptr;
  for (JSScheduleWrapper* wrapper : *list)
    if (wrapper && pred(wrapper)) return wrapper;
  return nullptr;
}
// Identical value bits: for objects, the same object.
bool same_value_bits(const JS::Value& a, const JS::Value& b);
