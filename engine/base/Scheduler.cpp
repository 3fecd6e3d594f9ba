/*
 * Runs callbacks over time: update() performs queued functions, then per-frame updates in priority
 * order, then timers in the order they were added. A live timer is held twice, in _timers for that
 * walk and in its target's entry in _targets for lookup, pausing and removal; a per-frame update
 * is held in a similar way. Callbacks may schedule, pause or unschedule while a walk is under way,
 * so removal then only sets a flag and new updates wait in _pendingUpdates, until compact()
 * settles both after the outermost update(). Neighbouring updates with the same batcher are handed
 * to it as one run.
 */
#include "base/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.h"

namespace mirel2d {

namespace {
// Float intervals accumulated from float deltas drift by a few ulps.
constexpr double kEpsilon = 1e-6;
}  // namespace

// Shared by _timers and the target's entry, so it outlives its removal from the entry until
// _timers is compacted. It has no pause flag: pausing is kept per target.
struct Scheduler::Timer {
  SchedulerFunc callback;
  void* target = nullptr;
  std::string key;
  SEL_SCHEDULE selector = nullptr;
  double interval = 0.0;
  double delay = 0.0;
  // Time gathered since the last run, or since scheduling while the delay is still pending.
  double elapsed = 0.0;
  // Runs after the first one: 0 means a single run, 2 means three.
  unsigned int repeat = 0;
  unsigned int runs = 0;
  size_t slot = 0;  // in its target's timers
  bool useDelay = false;
  bool removed = false;
};

Scheduler::Scheduler() = default;

// Entries already removed are skipped because removeUpdate has told their batcher; the rest must
// be forgotten here, so that no batcher keeps a target on behalf of this scheduler.
Scheduler::~Scheduler() {
  for (auto& t : _timers) t->removed = true;
  for (auto* updates : {&_updates, &_pendingUpdates}) {
    for (auto& u : *updates) {
      if (u->removed) continue;
      u->removed = true;
      if (u->batcher) u->batcher->forget(u->target);
    }
  }
}

// ---------------------------------------------------------------- lookup

Scheduler::TargetEntry* Scheduler::findTarget(void* target) {
  auto it = _targets.find(target);
  return it == _targets.end() ? nullptr : &it->second;
}

const Scheduler::TargetEntry* Scheduler::findTarget(void* target) const {
  auto it = _targets.find(target);
  return it == _targets.end() ? nullptr : &it->second;
}

// Scans the timers of one target only, so the cost does not grow with the timers of others.
template <class Match>
Scheduler::Timer* Scheduler::findTimer(void* target, Match match) const {
  const TargetEntry* entry = findTarget(target);
  if (!entry) return nullptr;
  for (const auto& t : entry->timers) {
    if (!t->removed && match(*t)) return t.get();
  }
  return nullptr;
}

// The map holds plain pointers to timers owned by the same entry, so both must be changed
// together, as removeTimer does.
Scheduler::Timer* Scheduler::findKeyed(void* target, const std::string& key) const {
  const TargetEntry* entry = findTarget(target);
  if (!entry) return nullptr;
  auto it = entry->keyed.find(key);
  return it == entry->keyed.end() || it->second->removed ? nullptr : it->second;
}

// Erasing the entry also forgets the target's pause state: the next schedule call for it starts
// from its own paused argument. References to the entry are invalid afterwards.
void Scheduler::dropTargetIfEmpty(void* target) {
  auto it = _targets.find(target);
  if (it != _targets.end() && it->second.timers.empty() && !it->second.update) _targets.erase(it);
}

// ---------------------------------------------------------------- timers

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(callback, target, interval, MX_REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
  if (!callback || !target) {
    log("Scheduler::schedule: needs a callback and a target (key '%s')", key.c_str());
    return;
  }
  // Scheduling a live key again changes the interval and nothing else. The new callback, repeat,
  // delay and paused arguments are ignored, and the time and runs gathered so far carry on.
  if (Timer* existing = findKeyed(target, key)) {
    existing->interval = std::isfinite(interval) && interval > 0.0f ? interval : 0.0f;
    return;
  }
  addTimer(callback, target, interval, repeat, delay, paused, key, nullptr);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
  schedule(selector, target, interval, MX_REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
  if (!selector || !target) {
    log("Scheduler::schedule: needs a member and a target");
    return;
  }
  // The same rule as for keys: a selector already scheduled on this target only gets the new
  // interval.
  if (Timer* existing = findTimer(target, [&](const Timer& t) { return t.selector == selector; })) {
    existing->interval = std::isfinite(interval) && interval > 0.0f ? interval : 0.0f;
    return;
  }
  // Held while the member runs: it may drop the target's last reference.
  auto call = [target, selector](float dt) {
    RefPtr<Ref> hold(target);
    (target->*selector)(dt);
  };
  addTimer(call, target, interval, repeat, delay, paused, std::string(), selector);
}

std::shared_ptr<Scheduler::Timer> Scheduler::addTimer(const SchedulerFunc& callback, void* target, float interval,
                                                      unsigned int repeat, float delay, bool paused,
                                                      const std::string& key, SEL_SCHEDULE selector) {
  // Negative, NaN and infinite times become 0. An interval of 0 means one run per update, and a
  // delay of 0 means the first run comes after one full interval.
  if (!std::isfinite(interval) || interval < 0.0f) interval = 0.0f;
  if (!std::isfinite(delay) || delay < 0.0f) delay = 0.0f;
  auto timer = std::make_shared<Timer>();
  timer->callback = callback;
  timer->target = target;
  timer->interval = interval;
  timer->delay = delay;
  timer->useDelay = delay > 0.0f;
  timer->repeat = repeat;
  timer->key = key;
  timer->selector = selector;

  auto it = _targets.find(target);
  // The paused argument counts only for a target seen for the first time. A known target keeps its
  // state, so a timer added to a paused target waits until the target is resumed.
  if (it == _targets.end()) {
    it = _targets.emplace(target, TargetEntry{}).first;
    it->second.paused = paused;
  } else if (it->second.timers.empty() && it->second.update) {
    // Timers of an update-only target follow the update's pause state.
    it->second.paused = it->second.update->paused;
  }
  // Remembering the position lets removeTimer take the timer out without searching the list.
  timer->slot = it->second.timers.size();
  it->second.timers.push_back(timer);
  // Selector timers are found by comparing selectors, so they stay out of the map that findKeyed
  // searches.
  if (!selector) it->second.keyed[key] = timer.get();
  _timers.push_back(timer);
  return timer;
}

// Takes the timer out of its target's entry at once but leaves it in _timers, flagged. The entry
// itself may be erased here, so callers must not use it afterwards. With timers A, B, C, removing
// A moves C to slot 0 and leaves C, B.
void Scheduler::removeTimer(const std::shared_ptr<Timer>& timer) {
  if (timer->removed) return;
  timer->removed = true;
  auto it = _targets.find(timer->target);
  if (it != _targets.end()) {
    TargetEntry& entry = it->second;
    auto& v = entry.timers;
    if (timer->slot < v.size() && v[timer->slot] == timer) {
      // The last timer takes its slot.
      v[timer->slot] = v.back();
      v[timer->slot]->slot = timer->slot;
      v.pop_back();
    }
    auto keyed = entry.keyed.find(timer->key);
    if (!timer->selector && keyed != entry.keyed.end() && keyed->second == timer.get()) entry.keyed.erase(keyed);
    dropTargetIfEmpty(timer->target);
  }
  // Outside update() no callback runs, so what it holds goes now.
  if (_updateDepth == 0) timer->callback = nullptr;
  noteRemoved();  // update() may be walking _timers by index
}

// Outside update(), compacts once more than half of the stored entries were removed, which spreads
// the cost of the sweep over many removals. With 10 entries the fifth removal gives 10 > 10 and
// waits; the sixth gives 12 > 10 and sweeps.
void Scheduler::noteRemoved() {
  _needsCompact = true;
  ++_removedSinceCompact;
  if (_updateDepth == 0 && 2 * _removedSinceCompact > _timers.size() + _updates.size()) compact();
}

// Must run only while no update() is active, since it shifts the indices being walked and frees
// entries that a running batch refers to by plain pointer. Pending updates removed before they
// ever ran are dropped here.
void Scheduler::compact() {
  _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return t->removed; }),
                _timers.end());
  _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& u) { return u->removed; }),
                 _updates.end());
  std::vector<std::shared_ptr<UpdateEntry>> pending;
  pending.swap(_pendingUpdates);
  for (auto& u : pending)
    if (!u->removed) insertUpdate(u);
  _needsCompact = false;
  _removedSinceCompact = 0;
}

void Scheduler::unschedule(const std::string& key, void* target) {
  if (!target) return;
  TargetEntry* entry = findTarget(target);
  auto keyed = entry ? entry->keyed.find(key) : std::unordered_map<std::string, Timer*>::iterator();
  if (!entry || keyed == entry->keyed.end()) return;
  std::shared_ptr<Timer> keep = entry->timers[keyed->second->slot];  // removeTimer empties the slot
  removeTimer(keep);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
  if (!target || !selector) return;
  TargetEntry* entry = findTarget(target);
  if (!entry) return;
  for (const auto& t : entry->timers) {
    if (t->selector == selector) {
      std::shared_ptr<Timer> keep = t;
      removeTimer(keep);
      // The loop must end here: removeTimer has reordered the vector being walked, or freed it
      // together with the target's entry.
      return;
    }
  }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const { return findKeyed(target, key) != nullptr; }

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const {
  return selector && findTimer(target, [&](const Timer& t) { return t.selector == selector; }) != nullptr;
}

unsigned int Scheduler::scheduleScriptFunc(const SchedulerFunc& callback, float interval, bool paused) {
  if (!callback) {
    log("Scheduler::scheduleScriptFunc: the callback is empty");
    return 0;
  }
  unsigned int id = ++_lastScriptEntry;
  // 0 is the failure result, so the counter skips it when it wraps around.
  if (id == 0) id = ++_lastScriptEntry;
  // All script timers share one internal target and are told apart by their id, used as the key.
  addTimer(callback, &_scriptEntryTag, interval, MX_REPEAT_FOREVER, 0.0f, paused, std::to_string(id), nullptr);
  return id;
}

void Scheduler::unscheduleScriptEntry(unsigned int entryId) { unschedule(std::to_string(entryId), &_scriptEntryTag); }

// ---------------------------------------------------------------- per-frame updates

void Scheduler::insertUpdate(const std::shared_ptr<UpdateEntry>& entry) {
  // upper_bound places an entry behind those of equal priority, so equals run in the order they
  // were inserted. With A and B at 0 and C at 5, a new D at 0 lands between B and C.
  auto pos = std::upper_bound(_updates.begin(), _updates.end(), entry,
                              [](const auto& a, const auto& b) { return a->priority < b->priority; });
  _updates.insert(pos, entry);
}

void Scheduler::schedulePerFrame(const SchedulerFunc& callback, void* target, int priority, bool paused,
                                 UpdateBatcher* batcher) {
  if (!callback || !target) {
    log("Scheduler::schedulePerFrame: needs a callback and a target");
    return;
  }
  auto it = _targets.find(target);
  if (it != _targets.end() && it->second.update) {
    UpdateEntry& existing = *it->second.update;
    // A target has one update at most. With an unchanged priority its place in the order still
    // holds, so the entry is reused; another priority needs a new entry inserted elsewhere.
    if (existing.priority == priority) {
      existing.callback = callback;
      existing.batcher = batcher;
      return;
    }
    paused = existing.paused;  // the target keeps its pause state
    removeUpdate(it->second);
  }
  auto entry = std::make_shared<UpdateEntry>();
  entry->callback = callback;
  entry->target = target;
  entry->priority = priority;
  entry->batcher = batcher;
  it = _targets.find(target);
  if (it == _targets.end()) {
    it = _targets.emplace(target, TargetEntry{}).first;
    it->second.paused = paused;
    entry->paused = paused;
  } else {
    entry->paused = it->second.paused;
  }
  it->second.update = entry;
  if (_updateDepth > 0) {
    _pendingUpdates.push_back(entry);
    // compact() is what moves pending entries into _updates, and update() calls it only when this
    // flag is set.
    _needsCompact = true;
  } else {
    insertUpdate(entry);
  }
}

// Leaves the target's entry in _targets even when nothing is left in it. schedulePerFrame goes on
// using that entry; other callers drop it themselves.
void Scheduler::removeUpdate(TargetEntry& entry) {
  std::shared_ptr<UpdateEntry> update = std::move(entry.update);
  entry.update.reset();
  if (!update || update->removed) return;
  // Set before removedFromBatch, which works out the running batch's flag from it. In the other
  // order the batch would still see this entry as due.
  update->removed = true;
  removedFromBatch(*update);
  if (_updateDepth == 0) update->callback = nullptr;
  noteRemoved();
}

void Scheduler::unscheduleUpdate(void* target) {
  if (!target) return;
  TargetEntry* entry = findTarget(target);
  if (!entry || !entry->update) return;
  removeUpdate(*entry);
  dropTargetIfEmpty(target);
}

// ---------------------------------------------------------------- removal in bulk

void Scheduler::unscheduleAllForTarget(void* target) {
  if (!target) return;
  TargetEntry* entry = findTarget(target);
  if (!entry) return;
  // A copy, because removeTimer reorders the original and may erase the whole entry with its last
  // timer. For the same reason unscheduleUpdate looks the target up afresh.
  std::vector<std::shared_ptr<Timer>> timers = entry->timers;
  for (const auto& t : timers) removeTimer(t);
  unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() { unscheduleAllWithMinPriority(PRIORITY_SYSTEM); }

void Scheduler::unscheduleAllWithMinPriority(int minPriority) {
  // Timers have no priority, so all of them go whatever minPriority is. Updates are filtered: with
  // a minimum of 5, one of priority 3 stays.
  for (auto& t : _timers) t->removed = true;
  std::vector<void*> updateTargets;
  for (auto& [target, entry] : _targets) {
    entry.timers.clear();
    entry.keyed.clear();
    if (entry.update && entry.update->priority >= minPriority) updateTargets.push_back(target);
  }
  for (void* target : updateTargets) removeUpdate(_targets[target]);
  for (auto it = _targets.begin(); it != _targets.end();) {
    it = it->second.update ? std::next(it) : _targets.erase(it);
  }
  // An update() in progress walks _timers by index, so the flagged timers stay in place until it
  // compacts.
  if (_updateDepth > 0) {
    _needsCompact = true;
  } else {
    _timers.clear();
  }
}

// ---------------------------------------------------------------- pausing

void Scheduler::pauseTarget(void* target) {
  TargetEntry* entry = findTarget(target);
  if (!entry) return;
  entry->paused = true;
  if (entry->update) {
    entry->update->paused = true;
    // If a batch holding this entry is running, the flag its batcher was given changes at once,
    // without waiting for the next frame.
    syncBatchFlag(*entry->update);
  }
}

void Scheduler::resumeTarget(void* target) {
  TargetEntry* entry = findTarget(target);
  if (!entry) return;
  entry->paused = false;
  if (entry->update) {
    entry->update->paused = false;
    syncBatchFlag(*entry->update);
  }
}

bool Scheduler::isTargetPaused(void* target) const {
  const TargetEntry* entry = findTarget(target);
  if (!entry) return false;
  // A target with timers is judged by its entry. For one with only an update, the update's own
  // flag counts, since pauseAllTargetsWithMinPriority sets just that one.
  if (!entry->timers.empty()) return entry->paused;
  return entry->update && entry->update->paused;
}

std::set<void*> Scheduler::pauseAllTargets() { return pauseAllTargetsWithMinPriority(PRIORITY_SYSTEM); }

// Targets with timers are paused whatever their priority; minPriority filters the updates. The
// returned set also contains targets that were paused before the call, so passing it to
// resumeTargets resumes those too.
std::set<void*> Scheduler::pauseAllTargetsWithMinPriority(int minPriority) {
  std::set<void*> paused;
  for (auto& [target, entry] : _targets) {
    if (!entry.timers.empty()) {
      entry.paused = true;
      paused.insert(target);
    }
    if (entry.update && entry.update->priority >= minPriority) {
      entry.update->paused = true;
      syncBatchFlag(*entry.update);
      paused.insert(target);
    }
  }
  return paused;
}

void Scheduler::resumeTargets(const std::set<void*>& targets) {
  for (void* target : targets) resumeTarget(target);
}

// ---------------------------------------------------------------- time

void Scheduler::setTimeScale(float timeScale) {
  if (!std::isfinite(timeScale) || timeScale < 0.0f) {
    log("Scheduler::setTimeScale: invalid scale %f ignored", static_cast<double>(timeScale));
    return;
  }
  // Zero is accepted: per-frame updates and timers with interval 0 and no pending delay still run,
  // with a step of 0, while other timers stop advancing.
  _timeScale = timeScale;
}

float Scheduler::getTimeScale() const { return _timeScale; }

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(_performMutex);
  _functionsToPerform.push_back(std::move(fn));
}

void Scheduler::removeAllFunctionsToBePerformedInMainThread() {
  std::lock_guard<std::mutex> lock(_performMutex);
  _functionsToPerform.clear();
}

void Scheduler::performQueuedFunctions() {
  std::vector<std::function<void()>> functions;
  {
    std::lock_guard<std::mutex> lock(_performMutex);
    // Taking the whole queue lets the functions run without the lock; one that queues another
    // would otherwise lock the mutex twice on the same thread. What they queue waits for the next
    // update(), and clearing the queue no longer affects the functions taken here.
    functions.swap(_functionsToPerform);
  }
  if (functions.empty()) return;
  retain();  // a function may drop the last outside reference
  for (auto& fn : functions) fn();
  release();
}

// A step that is negative, NaN or infinite counts as 0, so callbacks still run but no time passes.
// Otherwise dt is multiplied by the time scale: 0.016 at scale 2 gives 0.032. Callbacks may call
// update() again.
void Scheduler::update(float dt) {
  // Keep ourselves alive if a callback drops the last outside reference.
  retain();
  // While this is above 0, nothing is inserted into or erased from _updates, and _timers can only
  // grow. Both walks below rely on that.
  ++_updateDepth;

  // Comes before the timer count is taken, so a timer scheduled by a queued function can already
  // run in this update, while a per-frame update it adds waits for the next.
  performQueuedFunctions();

  // Within a float's range: callbacks are handed a float.
  double scaled = (std::isfinite(dt) && dt > 0.0f) ? static_cast<double>(dt) * _timeScale : 0.0;
  scaled = std::min(scaled, static_cast<double>(std::numeric_limits<float>::max()));
  // Whatever callbacks add, updates or timers, starts with the next update.
  const size_t timerCount = _timers.size();

  // Updates added by callbacks wait in _pendingUpdates, so indices stay valid.
  for (size_t i = 0; i < _updates.size(); ++i) {
    if (_updates[i]->batcher) {
      // The result is the index after the run, and the loop's own increment makes up for the - 1:
      // a run at 3 to 6 returns 7, i becomes 6, and the walk goes on at 7.
      i = runUpdateBatch(i, static_cast<float>(scaled)) - 1;
      continue;
    }
    std::shared_ptr<UpdateEntry> entry = _updates[i];
    if (entry->removed || entry->paused) continue;
    SchedulerFunc callback = entry->callback;  // the callback may replace itself
    callback(static_cast<float>(scaled));
  }

  for (size_t i = 0; i < timerCount && i < _timers.size(); ++i) {
    // A copy of the pointer, since a callback that schedules a timer can make _timers reallocate.
    std::shared_ptr<Timer> timer = _timers[i];
    if (timer->removed) continue;
    const TargetEntry* target = findTarget(timer->target);
    // Checked before runTimer adds the step, so time spent paused does not count towards the delay
    // or interval. The lookup is repeated per timer because an earlier callback may have paused
    // the target.
    if (target && target->paused) continue;
    runTimer(timer, scaled);
  }

  --_updateDepth;
  if (_updateDepth == 0 && _needsCompact) compact();
  release();
}

// batchFlag is set only while a batch containing the entry runs; at other times there is nothing
// to update.
void Scheduler::syncBatchFlag(const UpdateEntry& entry) {
  if (entry.batchFlag) *entry.batchFlag = !entry.removed && !entry.paused;
}

void Scheduler::removedFromBatch(const UpdateEntry& entry) {
  syncBatchFlag(entry);
  if (entry.batcher) entry.batcher->forget(entry.target);
}

// Gathers the entries from start on that share one batcher, runs them and returns the index after
// them. That index is past start in any case, because the first entry is either removed and
// skipped or matches its own batcher.
size_t Scheduler::runUpdateBatch(size_t start, float dt) {
  UpdateBatcher* batcher = _updates[start]->batcher;
  // One scratch per nesting level, held by pointer: a nested batch may add a level without moving
  // the lists the outer one is still using.
  if (_batchScratch.size() <= _batchDepth) _batchScratch.push_back(std::make_unique<BatchScratch>());
  BatchScratch& scratch = *_batchScratch[_batchDepth];
  // Plain pointers: entries stay in _updates until compact(), after the outermost update().
  std::vector<UpdateEntry*>& run = scratch.run;
  std::vector<void*>& targets = scratch.targets;
  run.clear();
  targets.clear();
  bool due = false;
  size_t end = start;
  for (; end < _updates.size(); ++end) {
    UpdateEntry* entry = _updates[end].get();
    if (entry->removed) continue;  // never runs again, so it does not split the run
    if (entry->batcher != batcher) break;
    run.push_back(entry);
    targets.push_back(entry->target);
    due = due || !entry->paused;
  }
  // Paused targets stay in the run: an earlier update may resume them.
  if (!due) return end;
  unsigned char* flags = batcher->prepare(targets.data(), targets.size());
  if (!flags) {
    for (UpdateEntry* entry : run) {
      if (entry->removed || entry->paused) continue;
      SchedulerFunc callback = entry->callback;
      callback(dt);
    }
    return end;
  }
  // Inside a batch of ours, update() ran again: the entries may be in the
  // outer batch too, whose flags are brought up to date once this one ends.
  const bool nested = _batchDepth > 0;
  if (nested) scratch.outerFlags.resize(run.size());
  for (size_t k = 0; k < run.size(); ++k) {
    UpdateEntry& entry = *run[k];
    if (nested) scratch.outerFlags[k] = entry.batchFlag;
    // flags[k] belongs to run[k]. Through this pointer, pausing, resuming or removing an entry
    // while the batch runs reaches the batcher's array.
    entry.batchFlag = flags + k;
    flags[k] = !entry.removed && !entry.paused;
  }
  // Raised around the run so that an update() called from inside it takes the next scratch and
  // does not overwrite this one.
  ++_batchDepth;
  batcher->run(dt);
  --_batchDepth;
  for (size_t k = 0; k < run.size(); ++k) {
    // Changes made during an inner batch reached only its own flags. Once the outer pointer is
    // back, the sync carries them over: an entry paused in the inner batch becomes 0 in the outer
    // one too.
    run[k]->batchFlag = nested ? scratch.outerFlags[k] : nullptr;
    if (nested) syncBatchFlag(*run[k]);
  }
  return end;
}

// Adds the step and fires as often as it covers. Time left over stays in elapsed for the next
// update, also when a callback pauses its target halfway.
void Scheduler::runTimer(const std::shared_ptr<Timer>& timer, double dt) {
  Timer& t = *timer;
  t.elapsed += dt;
  const bool forever = t.repeat == MX_REPEAT_FOREVER;

  // Returns false once the timer is done or was removed/paused by its own callback.
  auto fire = [&](double passed) {
    SchedulerFunc callback = t.callback;
    callback(static_cast<float>(passed));
    ++t.runs;
    if (t.removed) return false;
    // runs includes the one just finished: with repeat 2, the third run gives 3 > 2 and removes
    // the timer.
    if (!forever && t.runs > t.repeat) {
      removeTimer(timer);
      return false;
    }
    const TargetEntry* target = findTarget(t.target);
    return !(target && target->paused);
  };

  if (t.useDelay) {
    if (t.elapsed + kEpsilon < t.delay) return;
    t.useDelay = false;
    // Time beyond the delay counts towards the interval. With delay 2, interval 0.2 and elapsed
    // 2.5, the first run leaves 0.5, and two more follow in the same update, leaving 0.1.
    t.elapsed = std::max(0.0, t.elapsed - t.delay);
    if (!fire(t.delay) || t.interval <= 0.0) return;
  }

  if (t.interval <= 0.0) {
    // Once per update, even with a zero time step.
    double passed = t.elapsed;
    t.elapsed = 0.0;
    fire(passed);
    return;
  }

  unsigned int runsNow = 0;
  // The tolerance lets a sum just short of the interval fire: 0.0999995 counts as 0.1, and the
  // tiny negative rest is clamped to 0 below. The interval is read afresh on each pass because a
  // callback may reschedule its timer.
  while (t.elapsed + kEpsilon >= t.interval) {
    // A run that set the interval to 0 turned it into an every-update timer:
    // that starts with the next update.
    if (t.interval <= 0.0) {
      t.elapsed = 0.0;
      break;
    }
    if (runsNow == kMaxCatchUpRuns) {
      // Drop the backlog rather than stall the frame.
      t.elapsed = std::fmod(t.elapsed, t.interval);
      break;
    }
    t.elapsed = std::max(0.0, t.elapsed - t.interval);
    ++runsNow;
    if (!fire(t.interval)) return;
  }
}

}  // namespace mirel2d
