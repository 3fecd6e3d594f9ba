/*
 * Connects script callbacks to the engine's schedulers and keeps track of the wrappers that carry
 * them. A wrapper is filed by function and by target, and each occurrence in a table holds one
 * reference. Table access goes through tables(), which first purges what a collection or the end
 * of a world left behind. Schedulers call back into scheduleFunc() for intervals and update() for
 * per-frame schedules, and a wrapper remembers its schedulers so that it can be taken off all of
 * them.
 */
#include "jsb_schedule_wrappers.h"

#include <algorithm>
#include <unordered_map>

#include "ScriptingCore.h"
#include "js/CallAndConstruct.h"
#include "js/GCAPI.h"
#include "js/Realm.h"
#include "jsapi.h"

namespace {

// The two tables. Keys are script objects; a key that dies in a collection
// is purged (its wrappers unscheduled and let go) before the next lookup, so
// a new object at the same address never finds old schedules.
class ScheduleTables : public TracedHolder {
 public:
  using Table = std::unordered_map<JSObject*, ScheduleList>;
  Table byFunction;
  Table byTarget;

  ~ScheduleTables() override { releaseAll(); }

  void trace(JSTracer*) override {}
  void sweep(JSTracer* trc) override {
    for (Table* table : {&byFunction, &byTarget}) {
      for (auto& entry : *table) {
        JSObject* key = entry.first;
        if (key && !JS_UpdateWeakPointerAfterGCUnbarriered(trc, &key)) _dead.push_back({table, entry.first});
      }
    }
  }
  // Runs while traced_holders_forget_world() walks the holder set. Releasing wrappers here could
  // delete some and so erase them from that set in mid-walk, which is why the work waits for
  // purge().
  void forgetWorld() override { _forgetAll = true; }

  // Outside any collection: drop what the last collections left behind.
  void purge() {
    if (_forgetAll) {
      _forgetAll = false;
      _dead.clear();
      releaseAll();
      return;
    }
    std::vector<std::pair<Table*, JSObject*>> dead;
    // Swapped out first, so that a nested tables() call finds nothing pending and does not start
    // on the same keys.
    dead.swap(_dead);
    for (auto& [table, key] : dead) {
      auto it = table->find(key);
      if (it == table->end()) continue;
      // A copy, because drop() edits the table's own list while its predicate is still searching
      // this one.
      ScheduleList list = it->second;
      for (JSScheduleWrapper* wrapper : list) wrapper->unscheduleEverywhere();
      drop([&](JSScheduleWrapper* w) { return std::find(list.begin(), list.end(), w) != list.end(); });
    }
  }

  // Takes every wrapper matching out of both tables (each occurrence releases).
  template <class Pred>
  void drop(Pred goes) {
    // Releases wait until both tables are done, since the predicate may read a wrapper that a
    // release would delete. A wrapper filed once under its function and once under its target is
    // collected twice and released twice. Nothing is unscheduled here directly; the wrapper's
    // destructor does that when the last reference goes.
    std::vector<JSScheduleWrapper*> dropped;
    for (Table* table : {&byFunction, &byTarget}) {
      for (auto it = table->begin(); it != table->end();) {
        ScheduleList& list = it->second;
        for (JSScheduleWrapper* w : list)
          if (goes(w)) dropped.push_back(w);
        list.erase(std::remove_if(list.begin(), list.end(), goes), list.end());
        it = list.empty() ? table->erase(it) : std::next(it);
      }
    }
    for (JSScheduleWrapper* w : dropped) w->release();
  }

  void releaseAll() {
    for (Table* table : {&byFunction, &byTarget}) {
      // The entries move to a local table, so a lookup made during the releases sees an empty
      // table, not one being walked. A wrapper found in both tables is unscheduled twice, and the
      // second time does nothing.
      Table entries;
      entries.swap(*table);
      for (auto& entry : entries) {
        for (JSScheduleWrapper* wrapper : entry.second) {
          wrapper->unscheduleEverywhere();
          wrapper->release();
        }
      }
    }
  }

 private:
  std::vector<std::pair<Table*, JSObject*>> _dead;
  bool _forgetAll = false;
};

ScheduleTables& tables() {
  static ScheduleTables instance;
  instance.purge();
  return instance;
}

// Values that are not objects share the null key, which the sweep passes over.
JSObject* function_key(const JS::Value& fn) { return fn.isObject() ? &fn.toObject() : nullptr; }

// The pointer leads into the table and lasts only until that entry is erased.
ScheduleList* find_list(ScheduleTables::Table& table, JSObject* key) {
  auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

// Erases every occurrence (each releases); an emptied entry goes.
void erase_from(ScheduleTables::Table& table, ScheduleTables::Table::iterator it, JSScheduleWrapper* wrapper) {
  ScheduleList& list = it->second;
  // Counted before the removal, since afterwards the number of references to give back would be
  // lost. The releases come last, when the table is already settled.
  size_t count = static_cast<size_t>(std::count(list.begin(), list.end(), wrapper));
  list.erase(std::remove(list.begin(), list.end(), wrapper), list.end());
  if (list.empty()) table.erase(it);
  for (size_t i = 0; i < count; ++i) wrapper->release();
}

JSContext* live_context() {
  ScriptingCore* core = ScriptingCore::peekInstance();
  return core && core->scriptContext() && core->mainGlobalObject() ? core->scriptContext() : nullptr;
}

}  // namespace

// Compares identity, not script equality: the integer 1 and the double 1.0 differ here, as do two
// distinct function objects with the same source.
bool same_value_bits(const JS::Value& a, const JS::Value& b) { return a.asRawBits() == b.asRawBits(); }

// ---------------------------------------------------------------- the wrapper

JSScheduleWrapper::JSScheduleWrapper(JS::HandleValue owner) : JSCallbackWrapper(owner) {}

JSScheduleWrapper::~JSScheduleWrapper() { unscheduleEverywhere(); }

mirel2d::SEL_SCHEDULE JSScheduleWrapper::selector() {
  return static_cast<mirel2d::SEL_SCHEDULE>(&JSScheduleWrapper::scheduleFunc);
}

// Retains a scheduler once however often it is used, matching the single release in
// unscheduleEverywhere().
void JSScheduleWrapper::noteScheduler(mirel2d::Scheduler* scheduler) {
  if (std::find(_schedulers.begin(), _schedulers.end(), scheduler) != _schedulers.end()) return;
  scheduler->retain();
  _schedulers.push_back(scheduler);
}

void JSScheduleWrapper::scheduleInterval(mirel2d::Scheduler* scheduler, float interval, unsigned int repeat,
                                         float delay, bool paused) {
  if (!scheduler) return;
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
  // The lambda holds a bare pointer to this wrapper and does not retain it, so the schedule must
  // be gone before the wrapper is. The destructor sees to that through unscheduleEverywhere().
  scheduler->schedulePerFrame([this](float dt) { update(dt); }, engineTarget(), priority, paused);
}

void JSScheduleWrapper::pauseEverywhere() {
  for (mirel2d::Scheduler* scheduler : _schedulers) scheduler->pauseTarget(engineTarget());
}

void JSScheduleWrapper::resumeEverywhere() {
  for (mirel2d::Scheduler* scheduler : _schedulers) scheduler->resumeTarget(engineTarget());
}

void JSScheduleWrapper::unscheduleEverywhere() {
  std::vector<mirel2d::Scheduler*> schedulers;
  // Emptying the member first makes a repeated or nested call do nothing, so no scheduler is
  // released twice.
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
    // The inner block closes the realm and the rooted values before release(), which may delete
    // this wrapper.
    AutoReportUncaught reportIfTopLevel(cx);
    JS::RootedObject global(cx, ScriptingCore::peekInstance()->mainGlobalObject());
    JSAutoRealm ar(cx, global);
    JS::RootedValue fn(cx, callbackFunction());
    JS::RootedValue thisValue(cx, callbackThis());
    // The function must still be filed in the table. A wrapper whose function entry has been
    // removed makes no further calls, even if a scheduler still fires it.
    if (!fn.isNullOrUndefined() && find_schedules_by_function(fn) && !thisValue.isNullOrUndefined() &&
        thisValue.isObject()) {
      JS::RootedObject thisObj(cx, &thisValue.toObject());
      JS::RootedValueArray<1> args(cx);
      args[0].set(JS::CanonicalizedDoubleValue(static_cast<double>(dt)));
      JS::RootedValue rval(cx);
      JS_CallFunctionValue(cx, thisObj, fn, args, &rval);
    }
  }
  release();
}

// Calls the method named update on the stored this value. Unlike scheduleFunc(), it uses neither
// the stored function nor the tables.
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
    ScriptingCore::peekInstance()->callFunctionByName(owner, "update", args, &rval);
  }
  release();
}

// ---------------------------------------------------------------- the tables

const ScheduleList* find_schedules_by_target(JSObject* target) { return find_list(tables().byTarget, target); }

const ScheduleList* find_schedules_by_function(JS::HandleValue fn) {
  return find_list(tables().byFunction, function_key(fn));
}

void add_schedule_by_function(JS::HandleValue fn, JSScheduleWrapper* wrapper) {
  if (!wrapper) return;
  // Retained before tables() runs, because the purge there may release the references that older
  // entries hold on the same wrapper.
  wrapper->retain();
  tables().byFunction[function_key(fn)].push_back(wrapper);
}

void add_schedule_by_target(JSObject* target, JSScheduleWrapper* wrapper) {
  if (!wrapper) return;
  wrapper->retain();
  tables().byTarget[target].push_back(wrapper);
}

void add_schedule_wrapper(JSObject* target, JS::HandleValue fn, JSScheduleWrapper* wrapper) {
  add_schedule_by_function(fn, wrapper);
  add_schedule_by_target(target, wrapper);
}

void remove_schedule_wrapper(JSObject* target, JSScheduleWrapper* wrapper) {
  if (!wrapper) return;
  ScheduleTables& t = tables();
  wrapper->retain();  // the last table reference may go first
  auto byTarget = t.byTarget.find(target);
  if (byTarget != t.byTarget.end()) erase_from(t.byTarget, byTarget, wrapper);
  for (auto it = t.byFunction.begin(); it != t.byFunction.end(); ++it) {
    if (std::find(it->second.begin(), it->second.end(), wrapper) != it->second.end()) {
      erase_from(t.byFunction, it, wrapper);
      // erase_from() may have erased the entry that the iterator stands on, so the loop cannot go
      // on.
      break;
    }
  }
  wrapper->release();
}

// Wrappers filed under the target leave the function table too, because drop() searches both.
void remove_target_schedules(JSObject* target) {
  ScheduleTables& t = tables();
  auto found = t.byTarget.find(target);
  if (found == t.byTarget.end()) return;
  ScheduleList list = found->second;
  t.drop([&](JSScheduleWrapper* w) { return std::find(list.begin(), list.end(), w) != list.end(); });
}

void remove_schedules_with_min_priority(int minPriority) {
  tables().drop([minPriority](JSScheduleWrapper* w) {
    // Interval wrappers go whatever their priority. With a minimum of 5, an update schedule of
    // priority 5 is dropped and one of priority 4 stays.
    return !w->isUpdateSchedule() || w->getPriority() >= minPriority;
  });
}

void remove_all_schedules() {
  tables().drop([](JSScheduleWrapper*) { return true; });
}

// Unlike remove_all_schedules(), this unschedules each wrapper explicitly, so even one that is
// still retained elsewhere stops firing.
void release_all_schedules() { tables().releaseAll(); }

size_t schedule_wrapper_count() {
  size_t count = 0;
  // Counts occurrences by target: a wrapper filed twice counts twice, and one filed only by
  // function is not counted.
  for (auto& entry : tables().byTarget) count += entry.second.size();
  return count;
}

JSScheduleWrapper* find_or_create_schedule_wrapper(JSObject* target, JS::HandleValue fn, JS::HandleValue owner,
                                                   JS::HandleValue thisValue, bool* created) {
  *created = false;
  if (JSScheduleWrapper* existing = find_target_schedule(
          target, [&](JSScheduleWrapper* w) { return same_value_bits(w->callbackFunction(), fn); }))
    return existing;
  auto* wrapper = new JSScheduleWrapper(owner);
  // A new wrapper is not filed in the tables here. Unless the caller adds or retains it, it goes
  // when the pool drains; the created flag tells the caller which case it has.
  wrapper->autorelease();
  wrapper->setCallbackThis(thisValue);
  wrapper->setCallbackFunction(fn);
  *created = true;
  return wrapper;
}
