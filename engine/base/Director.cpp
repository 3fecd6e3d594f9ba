#include "base/Director.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "2d/NodeTypes.h"
#include "2d/Transition.h"
#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "base/ScriptSupport.h"
#include "event/EventDispatcher.h"
#include "platform/GLView.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/RendererTypes.h"
#include "renderer/VisibleRect.h"

namespace mirel2d {

const char* Director::EVENT_BEFORE_UPDATE = "director_before_update";
const char* Director::EVENT_AFTER_UPDATE = "director_after_update";
const char* Director::EVENT_AFTER_VISIT = "director_after_visit";
const char* Director::EVENT_AFTER_DRAW = "director_after_draw";
const char* Director::EVENT_BEFORE_DRAW = "director_before_draw";
const char* Director::EVENT_RESET = "director_reset";

namespace {
Director* s_director = nullptr;

ScriptEngineProtocol* script_engine() {
  ScriptEngineManager* manager = ScriptEngineManager::peekInstance();
  return manager ? manager->getScriptEngine() : nullptr;
}
}  // namespace

Director* Director::getInstance() {
  if (!s_director) s_director = new Director();
  return s_director;
}

Size Director::winSizeOrDefault() {
  if (Director* director = peekInstance()) return director->getWinSize();
  return Size(kDefaultDesignWidth, kDefaultDesignHeight);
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
  _renderer = new Renderer();
  setDefaultValues();
}

Director::~Director() {
  if (s_director == this) s_director = nullptr;
  // Normally gone already (purge); a director dropped without purge still lets its scenes go.
  for (Scene* scene : _scenesStack) scene->release();
  _scenesStack.clear();
  if (_runningScene) _runningScene->release();
  _runningScene = nullptr;
  if (_notificationNode) _notificationNode->release();
  delete _renderer;
  _renderer = nullptr;
  releaseRenderResources();
  // Its worker posts to this director's scheduler: stopped before we go.
  TextureCache::destroyInstance();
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

void Director::setScheduler(Scheduler* scheduler) {
  if (!scheduler) {
    log("Director::setScheduler: the scheduler is null");
    return;
  }
  if (scheduler == _scheduler) return;
  scheduler->retain();
  Scheduler* old = _scheduler;
  _scheduler = scheduler;
  old->release();
}

void Director::setEventDispatcher(EventDispatcher* dispatcher) {
  if (!dispatcher) {
    log("Director::setEventDispatcher: the event dispatcher is null");
    return;
  }
  if (dispatcher == _eventDispatcher) return;
  dispatcher->retain();
  EventDispatcher* old = _eventDispatcher;
  _eventDispatcher = dispatcher;
  old->release();
}

void Director::setOpenGLView(GLView* view) {
  if (view == _openGLView) return;
  if (view) view->retain();
  GLView* old = _openGLView;
  _openGLView = view;
  if (old) old->release();
  if (view) setGLDefaultValues();
}

bool Director::init() {
  setDefaultValues();
  return true;
}

void Director::setDefaultValues() {
  _contentScaleFactor = 1.0f;
  _clearColor = Color4F(0.0f, 0.0f, 0.0f, 1.0f);
  setGLDefaultValues();
}

void Director::setGLDefaultValues() {
  setAlphaBlending(true);
  setDepthTest(false);
  setProjection(_projection);
}

void Director::setNotificationNode(Node* node) {
  if (node == _notificationNode) return;
  if (node) node->retain();
  Node* old = _notificationNode;
  _notificationNode = node;
  if (old) old->release();
}

TextureCache* Director::getTextureCache() { return TextureCache::getInstance(); }

void Director::purgeCachedData() { TextureCache::purgeInstance(); }

// ---------------------------------------------------------------- scenes

bool Director::holdsScene(const Scene* scene) const {
  return scene == _runningScene || std::find(_scenesStack.begin(), _scenesStack.end(), scene) != _scenesStack.end();
}

void Director::syncSceneRoot(Scene* scene) {
  if (!scene) return;
  auto it = std::find(_rootedScenes.begin(), _rootedScenes.end(), scene);
  const bool rooted = it != _rootedScenes.end();
  const bool held = holdsScene(scene);
  if (held == rooted) return;
  ScriptEngineProtocol* engine = script_engine();
  if (held) {
    _rootedScenes.push_back(scene);
    if (engine) engine->rootNativeObject(scene);
  } else {
    _rootedScenes.erase(it);
    if (engine) engine->unrootNativeObject(scene);
  }
}

void Director::pushSceneToStack(Scene* scene) {
  scene->retain();
  _scenesStack.push_back(scene);
  syncSceneRoot(scene);
}

void Director::popSceneFromStack() {
  if (_scenesStack.empty()) return;
  Scene* scene = _scenesStack.back();
  _scenesStack.pop_back();
  syncSceneRoot(scene);
  scene->release();
}

void Director::popSceneOffStack() {
  if (_scenesStack.empty()) return;
  const RefPtr<Scene> scene(_scenesStack.back());
  popSceneFromStack();
  if (_nextScene == scene.get()) _nextScene = nullptr;
  if (holdsScene(scene.get())) return;
  if (scene->isRunning()) scene->onExit();
  scene->cleanup();
}

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    log("Director::runWithScene: the scene is null");
    return;
  }
  if (_runningScene || !_scenesStack.empty()) {
    log("Director::runWithScene: a scene already runs; replacing it");
    replaceScene(scene);
    return;
  }
  pushScene(scene);
  startAnimation();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    log("Director::replaceScene: the scene is null");
    return;
  }
  if (!_runningScene && _scenesStack.empty()) {
    runWithScene(scene);
    return;
  }
  if (scene == _nextScene) return;
  // A pending scene on top never got to run: it goes without having entered.
  const RefPtr<Scene> keep(scene);  // the stack's slot may hold the last reference of the scene it drops
  popSceneOffStack();
  pushSceneToStack(scene);
  _sendCleanupToScene = true;
  _nextScene = scene;
}

void Director::pushScene(Scene* scene) {
  if (!scene) {
    log("Director::pushScene: the scene is null");
    return;
  }
  _sendCleanupToScene = false;
  pushSceneToStack(scene);
  _nextScene = scene;
}

void Director::popScene() {
  if (_scenesStack.empty()) {
    log("Director::popScene: no scene to pop");
    return;
  }
  popSceneOffStack();
  if (_scenesStack.empty()) {
    end();
    return;
  }
  _sendCleanupToScene = true;
  _nextScene = _scenesStack.back();
}

void Director::popToRootScene() { popToSceneStackLevel(1); }

void Director::popToSceneStackLevel(int level) {
  if (level == 0) {
    end();
    return;
  }
  const int count = static_cast<int>(_scenesStack.size());
  if (level < 0 || level >= count) {
    if (level < 0) log("Director::popToSceneStackLevel: invalid level %d", level);
    return;
  }
  // The running scene exits at the next frame; the scenes between go now.
  // Their handlers may push or pop scenes: the pops are bounded by the count
  // asked for, and what they pushed stays for a later change.
  for (int pops = count - level; pops > 0 && static_cast<int>(_scenesStack.size()) > level; --pops) popSceneOffStack();
  if (_scenesStack.empty()) {
    end();
    return;
  }
  _nextScene = _scenesStack.back();
  _sendCleanupToScene = true;
}

void Director::setNextScene() {
  // Held through the exit handlers below: a script there may change scenes
  // again and so drop the stack's reference to the scene coming in.
  const RefPtr<Scene> incoming(_nextScene);
  Scene* next = incoming.get();
  _nextScene = nullptr;
  Scene* previous = _runningScene;
  // A transition takes over the exit of the scene it leaves and the entry of the one it brings.
  auto* transition = dynamic_cast<TransitionScene*>(next);
  // Changes that end where they began (a push then a pop) leave the running scene as it is.
  if (previous && previous != next && !(transition && transition->getOutScene() == previous)) {
    previous->onExitTransitionDidStart();
    previous->onExit();
    // Only a scene that left the stack is done; one pushed over stays intact for its return.
    if (std::find(_scenesStack.begin(), _scenesStack.end(), previous) == _scenesStack.end()) previous->cleanup();
  }
  next->retain();
  _runningScene = next;
  // Rooted while it runs, even when an exit handler above took it off the stack.
  syncSceneRoot(next);
  if (previous) {
    syncSceneRoot(previous);
    previous->release();
  }
  // Entering may change scenes again: that waits for the next frame.
  if (!next->isRunning()) {
    next->onEnter();
    next->onEnterTransitionDidFinish();
  }
}

// ---------------------------------------------------------------- sizes and coordinates

Size Director::getWinSize() const {
  if (_openGLView) {
    Size design = _openGLView->getDesignResolutionSize();
    if (design.width > 0.0f && design.height > 0.0f) return design;
  }
  return Size(kDefaultDesignWidth, kDefaultDesignHeight);
}

Size Director::getWinSizeInPixels() const {
  Size size = getWinSize();
  return Size(size.width * _contentScaleFactor, size.height * _contentScaleFactor);
}

Size Director::getVisibleSize() const {
  if (_openGLView) {
    Size visible = _openGLView->getVisibleSize();
    if (visible.width > 0.0f && visible.height > 0.0f) return visible;
  }
  return getWinSize();
}

Vec2 Director::getVisibleOrigin() const { return _openGLView ? _openGLView->getVisibleOrigin() : Vec2(0.0f, 0.0f); }

// Through the view's fitting like touches: window to design area, then y up.
Vec2 Director::convertToGL(const Vec2& uiPoint) const {
  const Vec2 design = _openGLView ? _openGLView->windowToDesign(uiPoint.x, uiPoint.y) : uiPoint;
  return Vec2(design.x, getWinSize().height - design.y);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
  const Vec2 design(glPoint.x, getWinSize().height - glPoint.y);
  return _openGLView ? _openGLView->designToWindow(design.x, design.y) : design;
}

void Director::setContentScaleFactor(float scaleFactor) {
  if (!std::isfinite(scaleFactor) || scaleFactor <= 0.0f) {
    log("Director::setContentScaleFactor: invalid factor %g ignored", static_cast<double>(scaleFactor));
    return;
  }
  _contentScaleFactor = scaleFactor;
}

// The eye distance at which a 60-degree field of view shows the window exactly.
float Director::getZEye() const { return getWinSize().height / (2.0f * std::tan(30.0f * 3.14159265358979f / 180.0f)); }

// ---------------------------------------------------------------- projection and matrices

// The 2D and 3D projections both show the window's rectangle of the z = 0
// plane exactly.
namespace {
Mat4 window_projection(const Director& director, Director::Projection projection) {
  const Size size = director.getWinSize();
  if (projection == Director::Projection::_2D)
    return Mat4::createOrthographic(0.0f, size.width, 0.0f, size.height, -1024.0f, 1024.0f);
  const float zeye = director.getZEye();
  Mat4 perspective = Mat4::createPerspective(60.0f, size.width / size.height, 10.0f, zeye + size.height / 2.0f);
  Mat4 eye = Mat4::createTranslation(-size.width / 2.0f, -size.height / 2.0f, -zeye);
  return perspective * eye;
}
}  // namespace

void Director::setProjection(Projection projection) {
  Mat4 matrix;
  switch (projection) {
    case Projection::_2D:
    case Projection::_3D:
      matrix = window_projection(*this, projection);
      break;
    case Projection::CUSTOM:
      _projection = projection;
      return;  // the caller loads its own matrix
    default:
      log("Director::setProjection: unknown projection %d ignored", static_cast<int>(projection));
      return;
  }
  _projection = projection;
  loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, matrix);
  loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  setViewport();
}

void Director::setViewport() {
  if (!_openGLView) return;
  const Size size = getWinSize();
  _openGLView->setViewPortInPoints(0.0f, 0.0f, size.width, size.height);
}

const std::vector<Mat4>* Director::stackIfValid(MATRIX_STACK_TYPE type) const {
  switch (type) {
    case MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW:
      return &_modelViewStack;
    case MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION:
      return &_projectionStack;
    case MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE:
      return &_textureStack;
  }
  log("Director: unknown matrix stack %d", static_cast<int>(type));
  return nullptr;
}

std::vector<Mat4>& Director::stack(MATRIX_STACK_TYPE type) {
  return *const_cast<std::vector<Mat4>*>(stackIfValid(type));
}

void Director::pushMatrix(MATRIX_STACK_TYPE type) {
  if (!stackIfValid(type)) return;
  auto& s = stack(type);
  if (s.size() >= 1024) {
    log("Director::pushMatrix: the stack is full");
    return;
  }
  s.push_back(s.back());
}

void Director::popMatrix(MATRIX_STACK_TYPE type) {
  if (!stackIfValid(type)) return;
  auto& s = stack(type);
  if (s.size() <= 1) {
    log("Director::popMatrix: nothing to pop");
    return;
  }
  s.pop_back();
}

size_t Director::getMatrixStackDepth(MATRIX_STACK_TYPE type) const {
  const std::vector<Mat4>* s = stackIfValid(type);
  return s ? s->size() : 0;
}

void Director::loadIdentityMatrix(MATRIX_STACK_TYPE type) { loadMatrix(type, Mat4::IDENTITY); }

void Director::loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat) {
  if (stackIfValid(type)) stack(type).back() = mat;
}

void Director::multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat) {
  if (stackIfValid(type)) stack(type).back() = stack(type).back() * mat;
}

Mat4 Director::getMatrix(MATRIX_STACK_TYPE type) const {
  const std::vector<Mat4>* s = stackIfValid(type);
  return s ? s->back() : Mat4::IDENTITY;
}

void Director::resetMatrixStack() {
  _modelViewStack.assign(1, Mat4::IDENTITY);
  _projectionStack.assign(1, Mat4::IDENTITY);
  _textureStack.assign(1, Mat4::IDENTITY);
}

// ---------------------------------------------------------------- drawing state

void Director::setAlphaBlending(bool on) {
  _alphaBlending = on;
  if (!_openGLView || !_openGLView->isOpenGLReady()) return;
  if (on)
    GL::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else
    GL::blendFunc(GL_ONE, GL_ZERO);
}

void Director::setDepthTest(bool on) {
  _depthTest = on;
  if (!_openGLView || !_openGLView->isOpenGLReady()) return;
  if (on) {
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
}

void Director::setClearColor(const Color4F& color) { _clearColor = color; }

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
  if (_inFrame) {
    log("Director::mainLoop: called from inside a frame; the nested frame is ignored");
    return;
  }
  if (_ended) return;
  if (_purgeInNextLoop || _restartInNextLoop) {
    // The scenes' exit handlers run inside: a frame they start is nested.
    retain();
    _inFrame = true;
    if (_purgeInNextLoop) {
      _purgeInNextLoop = false;
      purgeDirector();
    } else {
      _restartInNextLoop = false;
      restartDirector();
    }
    _inFrame = false;
    release();
  } else if (!_invalid) {
    drawScene();
  }
  PoolManager::getInstance()->getCurrentPool()->clear();
  if (auto* scripts = ScriptEngineManager::peekInstance()) {
    if (ScriptEngineProtocol* engine = scripts->getScriptEngine()) engine->onFrameEnd();
  }
}

void Director::calculateDeltaTime() {
  const double now = getFrameClock()->now();
  double dt;
  if (_nextDeltaTimeZero) {
    dt = 0.0;
    _nextDeltaTimeZero = false;
    _nextDeltaIsInterval = false;
  } else if (_nextDeltaIsInterval) {
    dt = _animationInterval;
    _nextDeltaIsInterval = false;
  } else {
    dt = now - _lastUpdate;
    if (!(dt >= 0.0)) dt = 0.0;
    if (dt > 1.0) dt = 1.0;
  }
  _lastUpdate = now;
  _deltaTime = static_cast<float>(dt);
  _secondsPerFrame = _deltaTime;
  _frameRate = dt > 0.0 ? static_cast<float>(1.0 / dt) : 0.0f;
}

namespace {
unsigned long long g_frameSerial = 0;
unsigned long long g_frameInProgress = 0;
}  // namespace

unsigned long long Director::frameInProgress() { return g_frameInProgress; }

void Director::drawScene() {
  if (_inFrame) {
    log("Director::drawScene: called from inside a frame; the nested frame is ignored");
    return;
  }
  retain();  // a frame callback may call destroyInstance()
  _inFrame = true;
  calculateDeltaTime();

  if (!_paused) {
    _eventDispatcher->dispatchCustomEvent(EVENT_BEFORE_UPDATE);
    // What runs from here on runs at this frame's time: like input before the
    // frame, what ran until now is stepped by this frame's updates.
    g_frameInProgress = ++g_frameSerial;
    _scheduler->update(_deltaTime);
    ActionManager* actionManager = _actionManager;  // an action may swap the manager
    actionManager->retain();
    actionManager->update(_deltaTime * _scheduler->getTimeScale());
    actionManager->release();
    _eventDispatcher->dispatchCustomEvent(EVENT_AFTER_UPDATE);
  } else {
    // Paused game time does not hold back what other threads have finished.
    _scheduler->performQueuedFunctions();
  }

  _eventDispatcher->dispatchCustomEvent(EVENT_BEFORE_DRAW);
  // After the tick and before drawing, so that a new scene never shows a frame it has not updated.
  if (_nextScene && !_ended) setNextScene();
  GLView* view = _openGLView;
  if (view) view->retain();
  drawFrameContents();
  if (view) {
    view->swapBuffers();
    view->release();
  }
  ++_totalFrames;
  g_frameInProgress = 0;
  _inFrame = false;
  release();
}

void Director::drawFrameContents() {
  const bool gl = _openGLView && _openGLView->isOpenGLReady();
  _renderer->clearDrawStats();
  if (gl) {
    // Scripts may have called gl between frames (bound a program or a texture
    // the cache does not know of): the frame trusts no cached binding.
    GL::invalidateStateCache();
    // Nor anything a render texture or a clip left in force (the frame clears and draws the window).
    Renderer::resetFrameState();
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    setViewport();
  }
  pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  // Commands copy what they draw, so the queue runs once everything is visited.
  _renderer->setFrameVisitActive(true);
  // While the projection is the window's own, what lies wholly outside the
  // window need not be queued.
  const Size window = getWinSize();
  const bool windowShown =
      (_projection == Projection::_2D || _projection == Projection::_3D) && window.width > 0 && window.height > 0 &&
      getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) == window_projection(*this, _projection);
  const Rect visible(0, 0, window.width, window.height);
  setFrameVisibleRect(windowShown ? &visible : nullptr);
  if (Scene* scene = _runningScene) {
    scene->retain();
    scene->render(_renderer, getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), nullptr);
    scene->release();
  }
  _eventDispatcher->dispatchCustomEvent(EVENT_AFTER_VISIT);
  if (Node* node = _notificationNode) {
    node->retain();
    node->visit(_renderer, Mat4::IDENTITY, 0);
    node->release();
  }
  setFrameVisibleRect(nullptr);
  _renderer->setFrameVisitActive(false);
  _renderer->render();
  _eventDispatcher->dispatchCustomEvent(EVENT_AFTER_DRAW);
  popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void Director::releaseRenderResources() {
  GLProgramState::purgeSharedStates();
  GLProgramCache::destroyInstance();
}

void Director::reset() {
  _eventDispatcher->dispatchCustomEvent(EVENT_RESET);
  if (const RefPtr<Scene> running = _runningScene) {
    running->onExitTransitionDidStart();
    running->onExit();
    running->cleanup();
    // Still the running scene: no handler above changed scenes.
    if (_runningScene == running.get()) {
      _runningScene = nullptr;
      syncSceneRoot(running.get());
      running->release();
    }
  }
  _nextScene = nullptr;
  while (!_scenesStack.empty()) popSceneFromStack();
  setNotificationNode(nullptr);
  _scheduler->unscheduleAll();
  _scheduler->removeAllFunctionsToBePerformedInMainThread();
  _actionManager->removeAllActions();
  _eventDispatcher->removeAllEventListeners();
}

void Director::purgeDirector() {
  reset();
  stopAnimation();
  _renderer->clean();
  TextureCache::destroyInstance();
  releaseRenderResources();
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
