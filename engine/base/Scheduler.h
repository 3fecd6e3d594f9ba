#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace mirel2d {

using ccSchedulerFunc = std::function<void(float)>;

// Repeat count meaning "until unscheduled".
constexpr unsigned int MX_REPEAT_FOREVER = UINT_MAX - 1;

// Keyed timers per target. Callbacks may schedule or unschedule anything, themselves included.
class Scheduler : public Ref {
public:
    // Most interval runs a single update() performs for one timer when catching up.
    static constexpr unsigned int kMaxCatchUpRuns = 16;

    Scheduler();
    ~Scheduler() override;

    void update(float dt);

    // repeat = extra runs after the first; interval 0 = every update; delay before the first run
    // (without delay the first run comes after one interval). Scheduling an existing
    // (key, target) only changes its interval. `paused` applies when the target is new.
    void schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused, const std::string& key);

    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    // Pause state lives as long as the target has timers.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    void setTimeScale(float timeScale);
    float getTimeScale() const;

    // Thread-safe; runs at the start of the next update() on the main thread.
    void performFunctionInMainThread(std::function<void()> fn);
    void removeAllFunctionsToBePerformedInMainThread();

private:
    struct Timer;
    struct TargetEntry {
        bool paused = false;
        std::vector<std::shared_ptr<Timer>> timers;
    };

    void runTimer(const std::shared_ptr<Timer>& timer, double dt);
    void removeTimer(const std::shared_ptr<Timer>& timer);
    void compact();
    Timer* findTimer(const std::string& key, void* target) const;

    // Insertion-ordered; entries are flagged and compacted after update() when removed mid-update.
    std::vector<std::shared_ptr<Timer>> _timers;
    std::unordered_map<void*, TargetEntry> _targets;
    float _timeScale = 1.0f;
    int _updateDepth = 0;
    bool _needsCompact = false;

    std::mutex _performMutex;
    std::vector<std::function<void()>> _functionsToPerform;
};

}  // namespace mirel2d
