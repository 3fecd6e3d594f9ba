/*
 * Lets engine schedulers call script functions and script `update` methods, and records which
 * function and target each schedule belongs to. A JSScheduleWrapper is the native object a
 * scheduler fires; two weak tables list wrappers by script function and by script target, and each
 * occurrence in a list holds one reference. Collections only set the lists of dead keys aside, and
 * tables() purges them before handing the tables out. A tick enters through scheduleFunc or
 * update, which keep the wrapper alive while script runs. Removing the last reference destroys the
 * wrapper, and its destructor unschedules it.
 */
#include "core/jsb_schedule_wrappers.h"

#include <algorithm>

#include "core/ScriptingCore.h"
#include "core/jsb_update_batch.h"
#include "core/jsb_weak_table.h"
#include "js/CallAndConstruct.h"
#include "js/GCAPI.h"
#include "js/Realm.h"
#include "jsapi.h"

namespace {

// The two tables. Keys are script objects, held weakly; the schedules of a
// key that dies in a collection are purged (unscheduled and let go) before
// the next lookup.
class ScheduleTables : public TracedHolder {
 public:
  using Table = WeakObjectTable<ScheduleList>;
  // Keyed by the callback function. scheduleFunc consults this table at each tick, so a function
  // without an entry here is no longer called.
  Table byFunction;
  // Keyed by the script object the schedule was made for. A wrapper put in both tables is retained
  // twice, once for each.
  Table byTarget;

  ~ScheduleTables() override { releaseAll(); }

  // Empty on purpose: marking the keys here would keep every scheduled target alive and defeat the
  // weak tables. The wrappers trace their own values.
  void trace(JSTracer*) override {}
  // Runs inside a collection, so a dead key's list is just moved to _dead with its references.
  // Unscheduling and releasing wait for purge().
  void sweep(JSTracer* trc) override {
    for (Table* table : {&byFunction, &byTarget})
      table->sweep(trc, [this](ScheduleList&& list) { _dead.push_back(std::move(list)); });
  }
  // The keys go now, while their world exists; the wrappers are let go at
  // the next use of the tables, outside the walk over all holders.
  void forgetWorld() override {
    for (Table* table : {&byFunction, &byTarget}) {
      table->forEach([this](JSObject*, ScheduleList& list) { _dead.push_back(std::move(list)); });
      table->clear();
    }
    _forgetAll = true;
  }

  // Outside any collection: drop what the last collections left behind.
  void purge() {
    // forgetWorld() has emptied both tables, and nothing can be added before this purge because
    // tables() runs it first. No other occurrences are left to look for, so the set-aside lists
    // are simply let go.
    if (_forgetAll) {
      _forgetAll = false;
      releaseDead();
      return;
    }
    // Swapped into a local so that a collection or nested call during the releases can add to
    // _dead without disturbing this loop.
    std::vector<ScheduleList> dead;
    dead.swap(_dead);
    for (ScheduleList& list : dead) {
      for (JSScheduleWrapper* wrapper : list) wrapper->unscheduleEverywhere();
      // The key died in one table, but its wrappers may still be listed under a live key in the
      // other. If target T dies while W is listed under T and function F, this takes W out from
      // under F with one release, and the next line gives back the reference held for T.
      drop([&](JSScheduleWrapper* w) { return std::find(list.begin(), list.end(), w) != list.end(); });
      for (JSScheduleWrapper* wrapper : list) wrapper->release();  // the dead entry's own occurrences
    }
  }

  // Takes every wrapper matching out of both tables (each occurrence releases).
  template <class Pred>
  void drop(Pred goes) {
    // Collected first and released after both tables have been walked. A last release runs the
    // wrapper's destructor, which calls into schedulers, and `goes` may still have to read the
    // wrapper in the second table.
    std::vector<JSScheduleWrapper*> dropped;
    for (Table* table : {&byFunction, &byTarget}) {
      table->forEach([&](JSObject*, ScheduleList& list) {
        for (JSScheduleWrapper* w : list)
          if (goes(w)) dropped.push_back(w);
        // `goes` is asked a second time here, so it must answer the same for the same wrapper;
        // otherwise the erased entries and the releases below would no longer match.
        list.erase(std::remove_if(list.begin(), list.end(), goes), list.end());
      });
      table->eraseIf([](const ScheduleList& list) { return list.empty(); });
    }
    for (JSScheduleWrapper* w : dropped) w->release();
  }

  // A wrapper listed in both tables comes by twice. Its second unscheduleEverywhere() finds no
  // schedulers left and does nothing, while each occurrence still gives back its own reference.
  void releaseAll() {
    for (Table* table : {&byFunction, &byTarget}) {
      std::vector<JSScheduleWrapper*> held;
      table->forEach([&](JSObject*, ScheduleList& list) { held.insert(held.end(), list.begin(), list.end()); });
      table->clear();
      for (JSScheduleWrapper* wrapper : held) {
        wrapper->unscheduleEverywhere();
        wrapper->release();
      }
    }
  }

 private:
  void releaseDead() {
    std::vector<ScheduleList> dead;
    dead.swap(_dead);
    for (ScheduleList& list : dead)
      for (JSScheduleWrapper* wrapper : list) {
        wrapper->unscheduleEverywhere();
        wrapper->release();
      }
  }

  // Lists whose keys are gone. Their pointers still own the references the table held.
  std::vector<ScheduleList> _dead;
  bool _forgetAll = false;
};

// The only way to the tables, so the purge cannot be skipped. It may release wrappers, so it must
// not be called from inside a collection.
ScheduleTables& tables() {
  static ScheduleTables instance;
  instance.purge();
  return instance;
}

JSObject* function_key(const JS::Value& fn) { return fn.isObject() ? &fn.toObject() : nullptr; }

// Erases every occurrence under key (each releases); an emptied entry goes.
void erase_from(ScheduleTables::Table& table, JSObject* key, JSScheduleWrapper* wrapper) {
  ScheduleList* list = table.find(key);
  if (!list) return;
  // Counted before the removal, because each occurrence holds a reference: [W, X, W] becomes [X]
  // and W is released twice. The releases come last, when `list` is no longer needed, since they
  // may destroy the wrapper.
  size_t count = static_cast<size_t>(std::count(list->begin(), list->end(), wrapper));
  list->erase(std::remove(list->begin(), list->end(), wrapper), list->end());
  if (list->empty()) table.erase(key);
  for (size_t i = 0; i < count; ++i) wrapper->release();
}

// Null unless the core, its context and its global object all exist. A tick that arrives outside
// that time does nothing.
JSContext* live_context() {
  ScriptingCore* core = ScriptingCore::peekInstance();
  return core && core->scriptContext() && core->mainGlobalObject() ? core->scriptContext() : nullptr;
}

}  // namespace

// Compares identity without running script. Two strings with equal text in different cells differ,
// and so do the integer 1 and the double 1.0.
bool same_value_bits(const JS::Value& a, const JS::Value& b) { return a.asRawBits() == b.asRawBits(); }

// ---------------------------------------------------------------- the wrapper

JSScheduleWrapper::JSScheduleWrapper(JS::HandleValue owner)
    : JSCallbackWrapper(owner), _scriptOwned(!owner.isNullOrUndefined()) {}

// Schedulers hold a bare pointer to this object, in the selector's target and in the per-frame
// lambda, so none may keep it past this point.
JSScheduleWrapper::~JSScheduleWrapper() { unscheduleEverywhere(); }

// A minor collection sees no other edge to the values, so they are kept through it.
void JSScheduleWrapper::trace(JSTracer* trc) {
  if (_scriptOwned || JS::RuntimeHeapIsMinorCollecting() || stillScheduled()) JSCallbackWrapper::trace(trc);
}

// A finished timer lets its values go; an update runs until unscheduled.
bool JSScheduleWrapper::stillScheduled() {
  // isScheduled() below is asked about the interval selector only, so an update schedule counts as
  // running for as long as a scheduler is noted.
  if (_updateSchedule && !_schedulers.empty()) return true;
  for (mirel2d::Scheduler* scheduler : _schedulers)
    if (scheduler->isScheduled(selector(), this)) return true;
  return false;
}

mirel2d::SEL_SCHEDULE JSScheduleWrapper::selector() {
  return static_cast<mirel2d::SEL_SCHEDULE>(&JSScheduleWrapper::scheduleFunc);
}

void JSScheduleWrapper::noteScheduler(mirel2d::Scheduler* scheduler) {
  if (std::find(_schedulers.begin(), _schedulers.end(), scheduler) != _schedulers.end()) return;
  scheduler->retain();
  _schedulers.push_back(scheduler);
}

void JSScheduleWrapper::scheduleInterval(mirel2d::Scheduler* scheduler, float interval, unsigned int repeat,
                                         float delay, bool paused) {
  if (!scheduler) return;
  // Noted before scheduling, so each scheduler that can call this wrapper is also on the list that
  // unscheduleEverywhere() walks.
  noteScheduler(scheduler);
  scheduler->schedule(selector(), this, interval, repeat, delay, paused);
}

void JSScheduleWrapper::scheduleInterval(mirel2d::Scheduler* scheduler, float interval, bool paused) {
  if (!scheduler) return;
  noteScheduler(scheduler);
  scheduler->schedule(selector(), this, interval, paused);
}

void JSScheduleWrapper::schedulePerFrame(mirel2d::Scheduler* scheduler, int priority, bool paused) {
  if (!scheduler) return;
  noteScheduler(scheduler);
  // Consecutive script updates of a frame run from one script loop; update() is the fallback.
  scheduler->schedulePerFrame([this](float dt) { update(dt); }, engineTarget(), priority, paused,
                              script_update_batcher());
}

void JSScheduleWrapper::pauseEverywhere() {
  for (mirel2d::Scheduler* scheduler : _schedulers) scheduler->pauseTarget(engineTarget());
}

void JSScheduleWrapper::resumeEverywhere() {
  for (mirel2d::Scheduler* scheduler : _schedulers) scheduler->resumeTarget(engineTarget());
}

void JSScheduleWrapper::unscheduleEverywhere() {
  // The list is emptied first, so a repeated or nested call finds nothing to do and each scheduler
  // is released once for the one retain in noteScheduler().
  std::vector<mirel2d::Scheduler*> schedulers;
  schedulers.swap(_schedulers);
  for (mirel2d::Scheduler* scheduler : schedulers) {
    scheduler->unscheduleAllForTarget(engineTarget());
    scheduler->release();
  }
}

void JSScheduleWrapper::scheduleFunc(float dt) {
  JSContext* cx = live_context();
  if (!cx) return;
  retain();  // the function may unschedule and drop this wrapper
  {
    AutoReportUncaught reportIfTopLevel(cx);
    JS::RootedObject global(cx, ScriptingCore::peekInstance()->mainGlobalObject());
    JSAutoRealm ar(cx, global);
    JS::RootedValue fn(cx, callbackFunction());
    JS::RootedValue thisValue(cx, callbackThis());
    // The lookup also purges the tables and may release wrappers, one more reason for the retain
    // above. A function that has been taken out of the table is skipped even if its timer still
    // fires.
    if (!fn.isNullOrUndefined() && find_schedules_by_function(fn) && !thisValue.isNullOrUndefined() &&
        thisValue.isObject()) {
      JS::RootedObject thisObj(cx, &thisValue.toObject());
      JS::RootedValueArray<1> args(cx);
      // A NaN with arbitrary bits could be read as a different kind of script value, so doubles
      // coming from native code are put in canonical form.
      args[0].set(JS::CanonicalizedDoubleValue(static_cast<double>(dt)));
      JS::RootedValue rval(cx);
      JS_CallFunctionValue(cx, thisObj, fn, args, &rval);
    }
  }
  // Stands outside the block so that the roots and the realm are gone before the wrapper may be
  // destroyed.
  release();
}

void JSScheduleWrapper::update(float dt) {
  JSContext* cx = live_context();
  if (!cx) return;
  retain();
  {
    JS::RootedObject global(cx, ScriptingCore::peekInstance()->mainGlobalObject());
    JSAutoRealm ar(cx, global);
    JS::RootedValue owner(cx, callbackThis());
    JS::RootedValueArray<1> args(cx);
    args[0].set(JS::CanonicalizedDoubleValue(static_cast<double>(dt)));
    JS::RootedValue rval(cx);
    // The method is named at each tick, so the call goes to whatever `update` the owner has at
    // that moment.
    ScriptingCore::peekInstance()->callFunctionByName(owner, "update", args, &rval);
  }
  release();
}

// ---------------------------------------------------------------- the tables

const ScheduleList* find_schedules_by_target(JSObject* target) { return tables().byTarget.find(target); }

const ScheduleList* find_schedules_by_function(JS::HandleValue fn) {
  return tables().byFunction.find(function_key(fn));
}

namespace {
void add_schedule_to(ScheduleTables::Table& table, JSObject* key, JSScheduleWrapper* wrapper) {
  if (!wrapper) return;
  // No check for duplicates: adding the same wrapper twice lists and retains it twice, which
  // erase_from() undoes by counting. Without an entry nothing is retained.
  ScheduleList* list = table.findOrInsert(key);
  if (!list) return;
  wrapper->retain();
  list->push_back(wrapper);
}
}  // namespace

void add_schedule_by_function(JS::HandleValue fn, JSScheduleWrapper* wrapper) {
  add_schedule_to(tables().byFunction, function_key(fn), wrapper);
}

void add_schedule_by_target(JSObject* target, JSScheduleWrapper* wrapper) {
  add_schedule_to(tables().byTarget, target, wrapper);
}

void add_schedule_wrapper(JSObject* target, JS::HandleValue fn, JSScheduleWrapper* wrapper) {
  add_schedule_by_function(fn, wrapper);
  add_schedule_by_target(target, wrapper);
}

void remove_schedule_wrapper(JSObject* target, JSScheduleWrapper* wrapper) {
  if (!wrapper) return;
  ScheduleTables& t = tables();
  wrapper->retain();  // the last table reference may go first
  erase_from(t.byTarget, target, wrapper);
  JSObject* functionKey = nullptr;
  // The caller knows the target but not the function, so the key is searched for. It is only noted
  // during the walk, since erasing would change the table being walked.
  t.byFunction.forEach([&](JSObject* key, ScheduleList& list) {
    if (!functionKey && std::find(list.begin(), list.end(), wrapper) != list.end()) functionKey = key;
  });
  if (functionKey) erase_from(t.byFunction, functionKey, wrapper);
  wrapper->release();
}

void remove_target_schedules(JSObject* target) {
  ScheduleTables& t = tables();
  const ScheduleList* found = t.byTarget.find(target);
  if (!found) return;
  // A copy, because drop() edits the very list `found` points to. The pointers in it are only
  // compared, so they need no references.
  ScheduleList list = *found;
  t.drop([&](JSScheduleWrapper* w) { return std::find(list.begin(), list.end(), w) != list.end(); });
}

void remove_schedules_with_min_priority(int minPriority) {
  // Interval schedules go whatever the priority. With minPriority 0, an update at priority -1
  // stays and one at 0 goes.
  tables().drop(
      [minPriority](JSScheduleWrapper* w) { return !w->isUpdateSchedule() || w->getPriority() >= minPriority; });
}

void remove_all_schedules() {
  tables().drop([](JSScheduleWrapper*) { return true; });
}

// Unlike remove_all_schedules(), this unschedules each wrapper outright, even one that something
// else still retains.
void release_all_schedules() { tables().releaseAll(); }

void purge_dead_schedules() { tables(); }

// Counts entries by target, so a wrapper listed under two targets counts twice and one listed only
// by function not at all.
size_t schedule_wrapper_count() {
  size_t count = 0;
  tables().byTarget.forEach([&](JSObject*, ScheduleList& list) { count += list.size(); });
  return count;
}

JSScheduleWrapper* find_or_create_schedule_wrapper(JSObject* target, JS::HandleValue fn, JS::HandleValue owner,
                                                   JS::HandleValue thisValue, bool* created) {
  *created = false;
  if (JSScheduleWrapper* existing = find_target_schedule(
          target, [&](JSScheduleWrapper* w) { return same_value_bits(w->callbackFunction(), fn); }))
    return existing;
  auto* wrapper = new JSScheduleWrapper(owner);
  // The new wrapper is in no table yet. The caller has to add or retain it before the autorelease
  // pool drains, and `created` tells it when that is needed.
  wrapper->autorelease();
  wrapper->setCallbackThis(thisValue);
  wrapper->setCallbackFunction(fn);
  *created = true;
  return wrapper;
}
