#pragma once

#include "base/Ref.h"

namespace mirel2d {

class ActionManager;
class EventDispatcher;
class GLView;
class Scheduler;

// Drives frames: time step, scheduler, frame events, buffer swap.
// restart() and end() only take effect at the next mainLoop().
class Director : public Ref {
public:
    static const char* EVENT_BEFORE_UPDATE;  // "director_before_update"
    static const char* EVENT_AFTER_UPDATE;   // "director_after_update"
    static const char* EVENT_AFTER_VISIT;    // "director_after_visit"
    static const char* EVENT_AFTER_DRAW;     // "director_after_draw"
    static const char* EVENT_BEFORE_DRAW;    // "director_before_draw"
    static const char* EVENT_RESET;          // "director_reset"

    static Director* getInstance();
    // Null when no director exists; never creates one.
    static Director* peekInstance();
    // Purges if needed and drops the singleton's reference.
    static void destroyInstance();

    GLView* getOpenGLView() const { return _openGLView; }
    // Retains the new view, releases the old one.
    void setOpenGLView(GLView* view);

    float getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(float interval);
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return !_invalid; }

    void mainLoop();
    // Frame order: BEFORE_UPDATE, scheduler update, action manager update, AFTER_UPDATE (skipped while paused),
    // BEFORE_DRAW, clear, AFTER_VISIT, AFTER_DRAW, swap.
    void drawScene();
    void restart();
    void end();
    bool isEnded() const { return _ended; }

    Scheduler* getScheduler() const { return _scheduler; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    ActionManager* getActionManager() const { return _actionManager; }
    // Retains the new manager, releases the old one; null is refused.
    void setActionManager(ActionManager* actionManager);
    unsigned int getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }

    void pause();
    void resume();
    bool isPaused() const { return _paused; }

protected:
    Director();
    ~Director() override;

private:
    void calculateDeltaTime();
    void purgeDirector();
    void restartDirector();
    // EVENT_RESET, then every timer, action and listener goes.
    void reset();

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    GLView* _openGLView = nullptr;

    float _animationInterval = 1.0f / 60.0f;
    float _deltaTime = 0.0f;
    double _lastUpdate = 0.0;
    bool _nextDeltaIsInterval = true;
    unsigned int _totalFrames = 0;

    bool _invalid = false;
    bool _paused = false;
    bool _purgeInNextLoop = false;
    bool _restartInNextLoop = false;
    bool _ended = false;
};

}  // namespace mirel2d
