#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace mirel2d {

using SchedulerFunc = std::function<void(float)>;
// A member of a counted object called with the elapsed time.
using SEL_SCHEDULE = void (Ref::*)(float);

// Repeat count meaning "until unscheduled".
constexpr unsigned int MX_REPEAT_FOREVER = UINT_MAX - 1;

// Calls the per-frame updates of a run of consecutive targets in one go (a
// script host makes one call into script for all of them instead of one per
// target). Must outlive the updates scheduled with it.
class UpdateBatcher {
 public:
  virtual ~UpdateBatcher() = default;
  // Room for one flag per target, valid until run() returns; null makes the
  // scheduler call each target's own callback instead.
  virtual unsigned char* prepare(void* const* targets, size_t count) = 0;
  // Updates, in order, each target whose flag is nonzero at its turn. While
  // this runs the scheduler keeps the flags current: cleared when a target is
  // paused or unscheduled, set again when it is resumed.
  virtual void run(float dt) = 0;
  // The update of target was unscheduled: whatever the batcher kept for it may go.
  virtual void forget(void* target) { (void)target; }
};

// Keyed and member timers per target, and one per-frame update per target
// ordered by priority. Callbacks may schedule or unschedule anything,
// themselves included; what they add starts with the next update().
// Targets are not retained: whoever schedules a target unschedules it before it dies.
class Scheduler : public Ref {
 public:
  // Most interval runs a single update() performs for one timer when catching up.
  static constexpr unsigned int kMaxCatchUpRuns = 16;
  // Priority of the engine's own per-frame work.
  static constexpr int PRIORITY_SYSTEM = INT_MIN;
  static constexpr int PRIORITY_NON_SYSTEM_MIN = PRIORITY_SYSTEM + 1;

  Scheduler();
  ~Scheduler() override;

  // Per-frame updates (lower priority first, then timers), after the queued main-thread functions.
  void update(float dt);

  // repeat = extra runs after the first; interval 0 = every update; delay before the first run
  // (without delay the first run comes after one interval). Scheduling an existing
  // (key, target) only changes its interval; the empty key is a key like any other.
  // `paused` applies when the target is new.
  void schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat, float delay,
                bool paused, const std::string& key);
  void schedule(const SchedulerFunc& callback, void* target, float interval, bool paused, const std::string& key);
  // The same for a member of the target; (selector, target) identifies the timer.
  void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay, bool paused);
  void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);

  // One per-frame callback per target; scheduling again with another priority replaces it.
  // With a batcher, runs of consecutive such targets are updated through it
  // (the callback stays the fallback).
  void schedulePerFrame(const SchedulerFunc& callback, void* target, int priority, bool paused,
                        UpdateBatcher* batcher = nullptr);
  // A counted target is held while its update runs: an update reaching
  // script (a component, a listener) may drop its last reference.
  template <class T>
  void scheduleUpdate(T* target, int priority, bool paused) {
    if (!target) return schedulePerFrame(nullptr, nullptr, priority, paused);
    if constexpr (std::is_base_of_v<Ref, T>) {
      schedulePerFrame(
          [target](float dt) {
            RefPtr<T> hold(target);
            target->update(dt);
          },
          target, priority, paused);
    } else {
      schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
    }
  }

  void unschedule(const std::string& key, void* target);
  void unschedule(SEL_SCHEDULE selector, Ref* target);
  void unscheduleUpdate(void* target);
  // Timers and the per-frame update of the target.
  void unscheduleAllForTarget(void* target);
  void unscheduleAll();
  // Every timer, and the per-frame updates of at least that priority.
  void unscheduleAllWithMinPriority(int minPriority);
  bool isScheduled(const std::string& key, void* target) const;
  bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;

  // A script-level timer not tied to a target; returns its id (never 0).
  unsigned int scheduleScriptFunc(const SchedulerFunc& callback, float interval, bool paused);
  void unscheduleScriptEntry(unsigned int entryId);

  // Pause state lives as long as the target has timers or an update.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;
  // Pauses every target with timers and every update target; returns the targets it paused.
  std::set<void*> pauseAllTargets();
  std::set<void*> pauseAllTargetsWithMinPriority(int minPriority);
  void resumeTargets(const std::set<void*>& targets);

  void setTimeScale(float timeScale);
  float getTimeScale() const;

  // Thread-safe; runs at the start of the next update() on the main thread
  // (or the next frame of a paused director).
  void performFunctionInMainThread(std::function<void()> fn);
  void performFunctionInMirelThread(std::function<void()> fn) { performFunctionInMainThread(std::move(fn)); }
  void removeAllFunctionsToBePerformedInMainThread();
  // Main thread: runs the functions queued so far. Neither time scale nor a
  // pause holds them back: they bring what other threads finished (answers,
  // loaded files), which a paused game must still hear of.
  void performQueuedFunctions();

 private:
  struct Timer;
  struct UpdateEntry {
    SchedulerFunc callback;
    void* target = nullptr;
    int priority = 0;
    bool paused = false;
    bool removed = false;
    UpdateBatcher* batcher = nullptr;
    // The entry's flag in the innermost batch running it, or null.
    unsigned char* batchFlag = nullptr;
  };
  struct TargetEntry {
    bool paused = false;
    // In no order: a timer knows its slot, so removing one costs the same
    // however many the target has.
    std::vector<std::shared_ptr<Timer>> timers;
    // The keyed timers (those without a member) by key.
    std::unordered_map<std::string, Timer*> keyed;
    std::shared_ptr<UpdateEntry> update;
  };

  // A timer of a key, or of a member when the selector is not null.
  std::shared_ptr<Timer> addTimer(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                                  float delay, bool paused, const std::string& key, SEL_SCHEDULE selector);
  Timer* findKeyed(void* target, const std::string& key) const;
  void runTimer(const std::shared_ptr<Timer>& timer, double dt);
  void removeTimer(const std::shared_ptr<Timer>& timer);
  void removeUpdate(TargetEntry& entry);
  void dropTargetIfEmpty(void* target);
  void insertUpdate(const std::shared_ptr<UpdateEntry>& entry);
  // Runs the batch starting at _updates[start]; returns the index after it.
  size_t runUpdateBatch(size_t start, float dt);
  static void syncBatchFlag(const UpdateEntry& entry);
  void removedFromBatch(const UpdateEntry& entry);
  void compact();
  void noteRemoved();
  template <class Match>
  Timer* findTimer(void* target, Match match) const;
  TargetEntry* findTarget(void* target);
  const TargetEntry* findTarget(void* target) const;

  // Insertion-ordered; entries are flagged and compacted after update() when removed mid-update.
  std::vector<std::shared_ptr<Timer>> _timers;
  // Sorted by priority, then arrival; entries added mid-update wait in _pendingUpdates.
  std::vector<std::shared_ptr<UpdateEntry>> _updates;
  std::vector<std::shared_ptr<UpdateEntry>> _pendingUpdates;
  std::unordered_map<void*, TargetEntry> _targets;
  // Reused each frame, one per batch nesting level (a batch may run update() again).
  struct BatchScratch {
    std::vector<UpdateEntry*> run;
    std::vector<void*> targets;
    std::vector<unsigned char*> outerFlags;
  };
  std::vector<std::unique_ptr<BatchScratch>> _batchScratch;
  size_t _batchDepth = 0;
  float _timeScale = 1.0f;
  int _updateDepth = 0;
  bool _needsCompact = false;
  // Entries flagged removed outside update() and still in the vectors: they are
  // closed up once they are half of them, so removing n schedules one by one
  // costs O(n) in all, not a pass over the vectors each.
  size_t _removedSinceCompact = 0;
  unsigned int _lastScriptEntry = 0;
  // Script entries are timers of this tag object, keyed by their id.
  int _scriptEntryTag = 0;

  std::mutex _performMutex;
  std::vector<std::function<void()>> _functionsToPerform;
};

}  // namespace mirel2d
