#include "base/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace mirel2d {

namespace {
// Float intervals accumulated from float deltas drift by a few ulps.
constexpr double kEpsilon = 1e-6;
}  // namespace

struct Scheduler::Timer {
    ccSchedulerFunc callback;
    void* target = nullptr;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned int repeat = 0;
    unsigned int runs = 0;
    bool useDelay = false;
    bool removed = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (auto& t : _timers) t->removed = true;
}

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, MX_REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback || !target || key.empty()) {
        log("Scheduler::schedule: needs a callback, a target and a key (key '%s')", key.c_str());
        return;
    }
    if (!std::isfinite(interval) || interval < 0.0f) interval = 0.0f;
    if (!std::isfinite(delay) || delay < 0.0f) delay = 0.0f;

    if (Timer* existing = findTimer(key, target)) {
        existing->interval = interval;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = callback;
    timer->target = target;
    timer->key = key;
    timer->interval = interval;
    timer->delay = delay;
    timer->useDelay = delay > 0.0f;
    timer->repeat = repeat;

    auto it = _targets.find(target);
    if (it == _targets.end()) {
        it = _targets.emplace(target, TargetEntry{}).first;
        it->second.paused = paused;
    }
    it->second.timers.push_back(timer);
    _timers.push_back(std::move(timer));
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, void* target) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return nullptr;
    for (const auto& t : it->second.timers) {
        if (!t->removed && t->key == key) return t.get();
    }
    return nullptr;
}

void Scheduler::removeTimer(const std::shared_ptr<Timer>& timer) {
    if (timer->removed) return;
    timer->removed = true;
    auto it = _targets.find(timer->target);
    if (it != _targets.end()) {
        auto& v = it->second.timers;
        v.erase(std::remove(v.begin(), v.end(), timer), v.end());
        if (v.empty()) _targets.erase(it);
    }
    if (_updateDepth > 0) {
        _needsCompact = true;  // update() is walking _timers by index
    } else {
        _timers.erase(std::remove(_timers.begin(), _timers.end(), timer), _timers.end());
    }
}

void Scheduler::compact() {
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return t->removed; }),
                  _timers.end());
    _needsCompact = false;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (!target) return;
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (const auto& t : it->second.timers) {
        if (t->key == key) {
            std::shared_ptr<Timer> keep = t;  // removeTimer erases the vector slot we point into
            removeTimer(keep);
            return;
        }
    }
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (!target) return;
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    std::vector<std::shared_ptr<Timer>> timers = it->second.timers;
    for (const auto& t : timers) removeTimer(t);
}

void Scheduler::unscheduleAll() {
    for (auto& t : _timers) t->removed = true;
    _targets.clear();
    if (_updateDepth > 0) {
        _needsCompact = true;
    } else {
        _timers.clear();
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const { return findTimer(key, target) != nullptr; }

void Scheduler::pauseTarget(void* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

void Scheduler::setTimeScale(float timeScale) {
    if (!std::isfinite(timeScale) || timeScale < 0.0f) {
        log("Scheduler::setTimeScale: invalid scale %f ignored", static_cast<double>(timeScale));
        return;
    }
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

void Scheduler::update(float dt) {
    // Keep ourselves alive if a callback drops the last outside reference.
    retain();
    ++_updateDepth;

    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_performMutex);
        functions.swap(_functionsToPerform);
    }
    for (auto& fn : functions) fn();

    double scaled = (std::isfinite(dt) && dt > 0.0f) ? static_cast<double>(dt) * _timeScale : 0.0;
    // Timers added by callbacks start with the next update.
    const size_t count = _timers.size();
    for (size_t i = 0; i < count && i < _timers.size(); ++i) {
        std::shared_ptr<Timer> timer = _timers[i];
        if (timer->removed || isTargetPaused(timer->target)) continue;
        runTimer(timer, scaled);
    }

    --_updateDepth;
    if (_updateDepth == 0 && _needsCompact) compact();
    release();
}

void Scheduler::runTimer(const std::shared_ptr<Timer>& timer, double dt) {
    Timer& t = *timer;
    t.elapsed += dt;
    const bool forever = t.repeat == MX_REPEAT_FOREVER;

    // Returns false once the timer is done or was removed/paused by its own callback.
    auto fire = [&](double passed) {
        t.callback(static_cast<float>(passed));
        ++t.runs;
        if (t.removed) return false;
        if (!forever && t.runs > t.repeat) {
            removeTimer(timer);
            return false;
        }
        return !isTargetPaused(t.target);
    };

    if (t.useDelay) {
        if (t.elapsed + kEpsilon < t.delay) return;
        t.useDelay = false;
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
    while (t.elapsed + kEpsilon >= t.interval) {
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
