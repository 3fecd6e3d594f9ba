#include "bindings/runtime/jsb_schedule_wrappers.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_update_batch.h"
#include "bindings/runtime/jsb_weak_table.h"
#include "js/CallAndConstruct.h"
#include "js/GCAPI.h"
#include "js/Realm.h"
#include "jsapi.h"

namespace {

JSObject* function_key(const JS::Value& fn) { return fn.isObject() ? &fn.toObject() : nullptr; }

// The collector's stable hash of a function value (0 for values that are not
// objects, and for objects never hashed); `make` gives an object one.
uint32_t function_hash(const JS::Value& fn, bool make) {
  JSObject* obj = function_key(fn);
  if (!obj) return 0;
  if (!js::MovableCellHasher<JSObject*>::hasHash(obj) && !(make && js::MovableCellHasher<JSObject*>::ensureHash(obj)))
    return 0;
  return js::MovableCellHasher<JSObject*>::hash(obj);
}

// The schedules of one target: in order of arrival (a removed one leaves a
// null until the list is closed up), and by the stable hash of the function
// each calls, so that finding and removing one costs the same however many
// the target has.
struct TargetSchedules {
  ScheduleList list;
  struct Place {
    size_t slot;
    uint32_t functionHash;
  };
  std::unordered_map<JSScheduleWrapper*, Place> places;
  std::unordered_multimap<uint32_t, JSScheduleWrapper*> byFunction;
  size_t holes = 0;

  bool empty() const { return places.empty(); }
  size_t size() const { return places.size(); }

  void add(JSScheduleWrapper* wrapper) {
    const uint32_t hash = function_hash(wrapper->callbackFunction(), true);
    places[wrapper] = Place{list.size(), hash};
    list.push_back(wrapper);
    byFunction.emplace(hash, wrapper);
  }

  // The first wrapper (in arrival order) calling `fn`.
  JSScheduleWrapper* find(const JS::Value& fn) const {
    JSScheduleWrapper* first = nullptr;
    size_t firstSlot = 0;
    auto look = [&](uint32_t hash) {
      auto range = byFunction.equal_range(hash);
      for (auto it = range.first; it != range.second; ++it) {
        JSScheduleWrapper* w = it->second;
        if (!same_value_bits(w->callbackFunction(), fn)) continue;
        const size_t slot = places.at(w).slot;
        if (!first || slot < firstSlot) {
          first = w;
          firstSlot = slot;
        }
      }
    };
    const uint32_t hash = function_hash(fn, false);
    look(hash);
    if (hash != 0 && !first) look(0);  // filed when no hash could be made
    return first;
  }

  // False when the wrapper is not here.
  bool remove(JSScheduleWrapper* wrapper) {
    auto place = places.find(wrapper);
    if (place == places.end()) return false;
    list[place->second.slot] = nullptr;
    auto range = byFunction.equal_range(place->second.functionHash);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second == wrapper) {
        byFunction.erase(it);
        break;
      }
    places.erase(place);
    // Closed up once half of it is holes: removals cost O(1) each in all.
    if (2 * ++holes > list.size()) {
      list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
      for (size_t i = 0; i < list.size(); ++i) places[list[i]].slot = i;
      holes = 0;
    }
    return true;
  }

  // The wrappers, in order, without the holes.
  ScheduleList take() {
    ScheduleList out;
    out.reserve(places.size());
    for (JSScheduleWrapper* w : list)
      if (w) out.push_back(w);
    *this = TargetSchedules();
    return out;
  }
};

// The two tables. Keys are script objects, held weakly; the schedules of a
// key that dies in a collection are purged (unscheduled and let go) before
// the next lookup. A wrapper is filed once under its target and at most once
// under its function (the one it calls); each filing holds a reference.
class ScheduleTables : public TracedHolder {
 public:
  using Table = WeakObjectTable<ScheduleList>;
  using TargetTable = WeakObjectTable<TargetSchedules>;
  Table byFunction;
  TargetTable byTarget;

  ~ScheduleTables() override { releaseAll(); }

  void trace(JSTracer*) override {}
  void sweep(JSTracer* trc) override {
    byFunction.sweep(trc, [this](ScheduleList&& list) {
      for (JSScheduleWrapper* w : list) _functionSlot.erase(w);
      _dead.push_back(std::move(list));
    });
    byTarget.sweep(trc, [this](TargetSchedules&& schedules) { _dead.push_back(schedules.take()); });
  }
  // The keys go now, while their world exists; the wrappers are let go at
  // the next use of the tables, outside the walk over all holders.
  void forgetWorld() override {
    byFunction.forEach([this](JSObject*, ScheduleList& list) { _dead.push_back(std::move(list)); });
    byFunction.clear();
    byTarget.forEach([this](JSObject*, TargetSchedules& schedules) { _dead.push_back(schedules.take()); });
    byTarget.clear();
    _functionSlot.clear();
    _forgetAll = true;
  }

  // Outside any collection: drop what the last collections left behind, in
  // one pass over the tables however many keys died.
  void purge() {
    if (_forgetAll) {
      _forgetAll = false;
      releaseDead();
      return;
    }
    if (_dead.empty()) return;
    std::vector<ScheduleList> dead;
    dead.swap(_dead);
    std::unordered_set<JSScheduleWrapper*> gone;
    for (ScheduleList& list : dead)
      for (JSScheduleWrapper* wrapper : list) {
        wrapper->unscheduleEverywhere();
        gone.insert(wrapper);
      }
    drop([&](JSScheduleWrapper* w) { return gone.count(w) != 0; });
    for (ScheduleList& list : dead)
      for (JSScheduleWrapper* wrapper : list) wrapper->release();  // the dead entries' own occurrences
  }

  void fileUnderFunction(JSObject* key, JSScheduleWrapper* wrapper) {
    if (_functionSlot.count(wrapper)) return;  // already filed under its function
    ScheduleList* list = byFunction.findOrInsert(key);
    if (!list) return;
    wrapper->retain();
    _functionSlot[wrapper] = list->size();
    list->push_back(wrapper);
  }

  // Takes the wrapper out of its function's list without a search: the
  // list's order means nothing, so its last wrapper fills the gap. The
  // reference goes with it unless `released` collects it for later.
  void unfileFromFunction(JSScheduleWrapper* wrapper, std::vector<JSScheduleWrapper*>* released = nullptr) {
    auto slot = _functionSlot.find(wrapper);
    if (slot == _functionSlot.end()) return;
    JSObject* key = function_key(wrapper->callbackFunction());
    ScheduleList* list = byFunction.find(key);
    if (!list || slot->second >= list->size() || (*list)[slot->second] != wrapper) {
      unfileBySearch(wrapper, released);  // not where the index says: never expected
      return;
    }
    (*list)[slot->second] = list->back();
    _functionSlot[list->back()] = slot->second;
    list->pop_back();
    _functionSlot.erase(wrapper);
    if (list->empty()) byFunction.erase(key);
    released ? released->push_back(wrapper) : wrapper->release();
  }

  // Takes every wrapper matching out of both tables (each occurrence releases).
  template <class Pred>
  void drop(Pred goes) {
    std::vector<JSScheduleWrapper*> dropped;
    byFunction.forEach([&](JSObject*, ScheduleList& list) {
      for (JSScheduleWrapper* w : list)
        if (goes(w)) dropped.push_back(w);
      list.erase(std::remove_if(list.begin(), list.end(), goes), list.end());
      for (size_t i = 0; i < list.size(); ++i) _functionSlot[list[i]] = i;
    });
    byFunction.eraseIf([](const ScheduleList& list) { return list.empty(); });
    byTarget.forEach([&](JSObject*, TargetSchedules& schedules) {
      for (JSScheduleWrapper* w : ScheduleList(schedules.list))
        if (w && goes(w) && schedules.remove(w)) dropped.push_back(w);
    });
    byTarget.eraseIf([](const TargetSchedules& schedules) { return schedules.empty(); });
    for (JSScheduleWrapper* w : dropped) _functionSlot.erase(w);
    for (JSScheduleWrapper* w : dropped) w->release();
  }

  void releaseAll() {
    _functionSlot.clear();
    std::vector<JSScheduleWrapper*> held;
    byFunction.forEach([&](JSObject*, ScheduleList& list) { held.insert(held.end(), list.begin(), list.end()); });
    byFunction.clear();
    byTarget.forEach([&](JSObject*, TargetSchedules& schedules) {
      for (JSScheduleWrapper* w : schedules.take()) held.push_back(w);
    });
    byTarget.clear();
    for (JSScheduleWrapper* wrapper : held) {
      wrapper->unscheduleEverywhere();
      wrapper->release();
    }
  }

 private:
  // The search the index spares, for a wrapper not where its index says.
  void unfileBySearch(JSScheduleWrapper* wrapper, std::vector<JSScheduleWrapper*>* released) {
    _functionSlot.erase(wrapper);
    size_t count = 0;
    byFunction.forEach([&](JSObject*, ScheduleList& list) {
      auto end = std::remove(list.begin(), list.end(), wrapper);
      count += static_cast<size_t>(list.end() - end);
      list.erase(end, list.end());
      for (size_t i = 0; i < list.size(); ++i) _functionSlot[list[i]] = i;
    });
    byFunction.eraseIf([](const ScheduleList& list) { return list.empty(); });
    for (size_t i = 0; i < count; ++i) released ? released->push_back(wrapper) : wrapper->release();
  }

  void releaseDead() {
    std::vector<ScheduleList> dead;
    dead.swap(_dead);
    for (ScheduleList& list : dead)
      for (JSScheduleWrapper* wrapper : list) {
        wrapper->unscheduleEverywhere();
        wrapper->release();
      }
  }

  std::vector<ScheduleList> _dead;
  // Where each wrapper filed under a function sits in that function's list.
  std::unordered_map<JSScheduleWrapper*, size_t> _functionSlot;
  bool _forgetAll = false;
};

ScheduleTables& tables() {
  static ScheduleTables instance;
  instance.purge();
  return instance;
}

// Takes the wrapper out of the target's schedules (its reference with it); an emptied entry goes.
void erase_from(ScheduleTables::TargetTable& table, JSObject* key, JSScheduleWrapper* wrapper) {
  TargetSchedules* schedules = table.find(key);
  if (!schedules || !schedules->remove(wrapper)) return;
  if (schedules->empty()) table.erase(key);
  wrapper->release();
}

}  // namespace

bool same_value_bits(const JS::Value& a, const JS::Value& b) { return a.asRawBits() == b.asRawBits(); }

// ---------------------------------------------------------------- the wrapper

JSScheduleWrapper::JSScheduleWrapper(JS::HandleValue owner)
    : JSCallbackWrapper(owner), _scriptOwned(!owner.isNullOrUndefined()) {}

JSScheduleWrapper::~JSScheduleWrapper() { unscheduleEverywhere(); }

// A minor collection sees no other edge to the values, so they are kept through it.
void JSScheduleWrapper::trace(JSTracer* trc) {
  if (_scriptOwned || JS::RuntimeHeapIsMinorCollecting() || stillScheduled()) JSCallbackWrapper::trace(trc);
}

// A finished timer lets its values go; an update runs until unscheduled.
bool JSScheduleWrapper::stillScheduled() {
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
  std::vector<mirel2d::Scheduler*> schedulers;
  schedulers.swap(_schedulers);
  for (mirel2d::Scheduler* scheduler : schedulers) {
    scheduler->unscheduleAllForTarget(engineTarget());
    scheduler->release();
  }
}

void JSScheduleWrapper::scheduleFunc(float dt) {
  JSContext* cx = live_script_context();
  if (!cx) return;
  retain();  // the function may unschedule and drop this wrapper
  {
    AutoReportUncaught reportIfTopLevel(cx);
    JS::RootedObject global(cx, ScriptingCore::peekInstance()->mainGlobalObject());
    JSAutoRealm ar(cx, global);
    JS::RootedValue fn(cx, callbackFunction());
    JS::RootedValue thisValue(cx, callbackThis());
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

void JSScheduleWrapper::update(float dt) {
  JSContext* cx = live_script_context();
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

const ScheduleList* find_schedules_by_target(JS::HandleObject target) {
  const TargetSchedules* schedules = tables().byTarget.find(target);
  return schedules ? &schedules->list : nullptr;
}

JSScheduleWrapper* find_target_schedule_of(JS::HandleObject target, JS::HandleValue fn) {
  const TargetSchedules* schedules = tables().byTarget.find(target);
  return schedules ? schedules->find(fn) : nullptr;
}

const ScheduleList* find_schedules_by_function(JS::HandleValue fn) {
  return tables().byFunction.find(function_key(fn));
}

void add_schedule_wrapper(JS::HandleObject target, JS::HandleValue fn, JSScheduleWrapper* wrapper) {
  if (!wrapper) return;
  ScheduleTables& t = tables();
  t.fileUnderFunction(function_key(fn), wrapper);
  TargetSchedules* schedules = t.byTarget.findOrInsert(target);
  if (!schedules) return;
  wrapper->retain();
  schedules->add(wrapper);
}

void remove_schedule_wrapper(JS::HandleObject target, JSScheduleWrapper* wrapper) {
  if (!wrapper) return;
  wrapper->retain();  // the last table reference may go first, even in the purge
  ScheduleTables& t = tables();
  erase_from(t.byTarget, target, wrapper);
  t.unfileFromFunction(wrapper);
  wrapper->release();
}

// Only the target's own wrappers are visited: each is filed under this target
// alone, and under its function at a known place.
void remove_target_schedules(JS::HandleObject target) {
  ScheduleTables& t = tables();
  TargetSchedules* found = t.byTarget.find(target);
  if (!found) return;
  std::vector<JSScheduleWrapper*> released = found->take();
  t.byTarget.erase(target);
  for (size_t i = 0, n = released.size(); i < n; ++i) t.unfileFromFunction(released[i], &released);
  for (JSScheduleWrapper* w : released) w->release();
}

void remove_schedules_with_min_priority(int minPriority) {
  tables().drop(
      [minPriority](JSScheduleWrapper* w) { return !w->isUpdateSchedule() || w->getPriority() >= minPriority; });
}

void remove_all_schedules() {
  tables().drop([](JSScheduleWrapper*) { return true; });
}

void release_all_schedules() { tables().releaseAll(); }

void purge_dead_schedules() { tables(); }

size_t schedule_wrapper_count() {
  size_t count = 0;
  tables().byTarget.forEach([&](JSObject*, TargetSchedules& schedules) { count += schedules.size(); });
  return count;
}

JSScheduleWrapper* find_or_create_schedule_wrapper(JS::HandleObject target, JS::HandleValue fn, JS::HandleValue owner,
                                                   JS::HandleValue thisValue, bool* created) {
  *created = false;
  if (JSScheduleWrapper* existing = find_target_schedule_of(target, fn)) return existing;
  auto* wrapper = new JSScheduleWrapper(owner);
  wrapper->autorelease();
  wrapper->setCallbackThis(thisValue);
  wrapper->setCallbackFunction(fn);
  *created = true;
  return wrapper;
}
