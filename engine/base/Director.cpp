#include "base/Director.h"

#include <GL/glew.h>

#include <cmath>

#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "base/ScriptSupport.h"
#include "event/EventDispatcher.h"
#include "platform/GLView.h"

namespace mirel2d {

const char* Director::EVENT_BEFORE_UPDATE = "director_before_update";
const char* Director::EVENT_AFTER_UPDATE = "director_after_update";
const char* Director::EVENT_AFTER_VISIT = "director_after_visit";
const char* Director::EVENT_AFTER_DRAW = "director_after_draw";
const char* Director::EVENT_BEFORE_DRAW = "director_before_draw";
const char* Director::EVENT_RESET = "director_reset";

namespace {
Director* s_director = nullptr;
}

Director* Director::getInstance() {
    if (!s_director) s_director = new Director();
    return s_director;
}

Director* Director::peekInstance() { return s_director; }

void Director::destroyInstance() {
    Director* d = s_director;
    if (!d) return;
    s_director = nullptr;
    if (!d->_ended) d->purgeDirector();
    d->release();
}

Director::Director() {
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    _eventDispatcher = new EventDispatcher();
}

Director::~Director() {
    if (s_director == this) s_director = nullptr;
    if (_openGLView) {
        _openGLView->release();
        _openGLView = nullptr;
    }
    // Running actions retain their targets, which retain this manager: break the cycle.
    _actionManager->removeAllActions();
    _actionManager->release();
    _eventDispatcher->release();
    _scheduler->release();
}

void Director::setActionManager(ActionManager* actionManager) {
    if (!actionManager) {
        log("Director::setActionManager: the action manager is null");
        return;
    }
    if (actionManager == _actionManager) return;
    actionManager->retain();
    ActionManager* old = _actionManager;
    _actionManager = actionManager;
    old->release();
}

void Director::setOpenGLView(GLView* view) {
    if (view == _openGLView) return;
    if (view) view->retain();
    GLView* old = _openGLView;
    _openGLView = view;
    if (old) old->release();
}

void Director::setAnimationInterval(float interval) {
    if (!std::isfinite(interval) || interval <= 0.0f || interval > 10.0f) {
        log("Director::setAnimationInterval: invalid interval %g ignored", static_cast<double>(interval));
        return;
    }
    _animationInterval = interval;
}

void Director::startAnimation() {
    _invalid = false;
    // The pause between stop and start must not become one huge step.
    _nextDeltaIsInterval = true;
}

void Director::stopAnimation() { _invalid = true; }

void Director::pause() { _paused = true; }

void Director::resume() {
    if (!_paused) return;
    _paused = false;
    _nextDeltaIsInterval = true;
}

void Director::restart() { _restartInNextLoop = true; }

void Director::end() { _purgeInNextLoop = true; }

void Director::mainLoop() {
    if (_ended) return;
    if (_purgeInNextLoop) {
        _purgeInNextLoop = false;
        purgeDirector();
    } else if (_restartInNextLoop) {
        _restartInNextLoop = false;
        restartDirector();
    } else if (!_invalid) {
        drawScene();
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
}

void Director::calculateDeltaTime() {
    const double now = getFrameClock()->now();
    double dt;
    if (_nextDeltaIsInterval) {
        dt = _animationInterval;
        _nextDeltaIsInterval = false;
    } else {
        dt = now - _lastUpdate;
        if (!(dt >= 0.0)) dt = 0.0;
        if (dt > 1.0) dt = 1.0;
    }
    _lastUpdate = now;
    _deltaTime = static_cast<float>(dt);
}

void Director::drawScene() {
    retain();  // a frame callback may call destroyInstance()
    calculateDeltaTime();

    if (!_paused) {
        _eventDispatcher->dispatchCustomEvent(EVENT_BEFORE_UPDATE);
        _scheduler->update(_deltaTime);
        ActionManager* actionManager = _actionManager;  // an action may swap the manager
        actionManager->retain();
        actionManager->update(_deltaTime * _scheduler->getTimeScale());
        actionManager->release();
        _eventDispatcher->dispatchCustomEvent(EVENT_AFTER_UPDATE);
    }

    _eventDispatcher->dispatchCustomEvent(EVENT_BEFORE_DRAW);
    GLView* view = _openGLView;
    if (view) view->retain();
    if (view && view->isOpenGLReady()) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    _eventDispatcher->dispatchCustomEvent(EVENT_AFTER_VISIT);
    _eventDispatcher->dispatchCustomEvent(EVENT_AFTER_DRAW);
    if (view) {
        view->swapBuffers();
        view->release();
    }
    ++_totalFrames;
    release();
}

void Director::reset() {
    _eventDispatcher->dispatchCustomEvent(EVENT_RESET);
    _scheduler->unscheduleAll();
    _scheduler->removeAllFunctionsToBePerformedInMainThread();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
}

void Director::purgeDirector() {
    reset();
    stopAnimation();
    if (_openGLView) {
        GLView* view = _openGLView;
        _openGLView = nullptr;
        view->end();
        view->release();
    }
    _ended = true;
}

void Director::restartDirector() {
    reset();
    PoolManager::getInstance()->getCurrentPool()->clear();
    _totalFrames = 0;
    _deltaTime = 0.0f;
    _paused = false;
    if (ScriptEngineManager* sm = ScriptEngineManager::peekInstance()) {
        if (ScriptEngineProtocol* engine = sm->getScriptEngine()) {
            EngineScriptEvent event{kRestartGame, nullptr};
            engine->dispatchEvent(&event);
        }
    }
    startAnimation();
}

}  // namespace mirel2d
