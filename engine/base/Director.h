#pragma once

#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "math/Geometry.h"
#include "math/Mat4.h"
#include "math/Vec2.h"

namespace mirel2d {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

enum class MATRIX_STACK_TYPE { MATRIX_STACK_MODELVIEW = 0, MATRIX_STACK_PROJECTION = 1, MATRIX_STACK_TEXTURE = 2 };

// Drives frames: time step, scheduler, scene changes, drawing, frame events, buffer swap.
// restart() and end() only take effect at the next mainLoop(); scene changes at the next frame.
// While the director holds a scene (stack or running) it keeps the scene's script object rooted.
class Director : public Ref {
 public:
  enum class Projection { _2D = 0, _3D = 1, CUSTOM = 3, DEFAULT = _3D };
  // Window size used when there is no view.
  static constexpr float kDefaultDesignWidth = 960.0f;
  static constexpr float kDefaultDesignHeight = 540.0f;

  static const char* EVENT_BEFORE_UPDATE;  // "director_before_update"
  static const char* EVENT_AFTER_UPDATE;   // "director_after_update"
  static const char* EVENT_AFTER_VISIT;    // "director_after_visit"
  static const char* EVENT_AFTER_DRAW;     // "director_after_draw"
  static const char* EVENT_BEFORE_DRAW;    // "director_before_draw"
  static const char* EVENT_RESET;          // "director_reset"

  static Director* getInstance();
  // Null when no director exists; never creates one.
  static Director* peekInstance();
  // The director's window size, or the default design size while there is none.
  static Size winSizeOrDefault();
  // Purges if needed and drops the singleton's reference.
  static void destroyInstance();
  // Nonzero from the start of a frame's updates (after BEFORE_UPDATE) until
  // the frame ends, and never the same for two frames: what runs then
  // happens at that frame's time.
  static unsigned long long frameInProgress();

  virtual bool init();
  // Projection, blending and depth test back to their defaults.
  void setDefaultValues();
  void setGLDefaultValues();

  GLView* getOpenGLView() const { return _openGLView; }
  // Retains the new view, releases the old one.
  void setOpenGLView(GLView* view);

  // --- scenes: each change takes effect at the next frame ---
  Scene* getRunningScene() const { return _runningScene; }
  // Only while nothing runs yet; otherwise like replaceScene.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  // Popping the last scene ends the director.
  void popScene();
  void popToRootScene();
  // Level 1 is the root scene; level 0 ends the director.
  void popToSceneStackLevel(int level);
  size_t getSceneStackSize() const { return _scenesStack.size(); }
  // Running or in the stack.
  bool holdsScene(const Scene* scene) const;
  bool isSendCleanupToScene() const { return _sendCleanupToScene; }
  Node* getNotificationNode() const { return _notificationNode; }
  // Visited after the scene every frame; retained.
  void setNotificationNode(Node* node);

  // --- sizes and coordinates ---
  // The view's design resolution (its frame size until one is set), or the
  // default design size without a view.
  Size getWinSize() const;
  Size getWinSizeInPixels() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // Window point (frame pixels, top-left origin) to scene point (design
  // area, bottom-left origin) and back; they agree with touch locations.
  Vec2 convertToGL(const Vec2& uiPoint) const;
  Vec2 convertToUI(const Vec2& glPoint) const;
  float getContentScaleFactor() const { return _contentScaleFactor; }
  void setContentScaleFactor(float scaleFactor);
  float getZEye() const;

  // --- projection and matrix stacks ---
  Projection getProjection() const { return _projection; }
  void setProjection(Projection projection);
  void setViewport();
  void pushMatrix(MATRIX_STACK_TYPE type);
  // The last matrix of a stack stays.
  void popMatrix(MATRIX_STACK_TYPE type);
  void loadIdentityMatrix(MATRIX_STACK_TYPE type);
  void loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
  void multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
  Mat4 getMatrix(MATRIX_STACK_TYPE type) const;
  // Matrices on the stack: 1 at its bottom, 0 for an unknown stack.
  size_t getMatrixStackDepth(MATRIX_STACK_TYPE type) const;
  void resetMatrixStack();

  // --- drawing state ---
  void setAlphaBlending(bool on);
  bool isAlphaBlending() const { return _alphaBlending; }
  void setDepthTest(bool on);
  bool isDepthTest() const { return _depthTest; }
  void setClearColor(const Color4F& color);
  const Color4F& getClearColor() const { return _clearColor; }
  bool isDisplayStats() const { return _displayStats; }
  void setDisplayStats(bool displayStats) { _displayStats = displayStats; }
  // The frame's draw-command queue (owned by the director).
  Renderer* getRenderer() const { return _renderer; }
  // The shared cache (TextureCache::getInstance()); the director's teardown destroys it.
  TextureCache* getTextureCache();
  // Drops the shared texture cache (a new one is made on demand).
  void purgeCachedData();

  float getAnimationInterval() const { return _animationInterval; }
  void setAnimationInterval(float interval);
  void startAnimation();
  void stopAnimation();
  bool isAnimating() const { return !_invalid; }

  // A frame started from inside a frame (a callback calling mainLoop or drawScene) is ignored with a log line.
  virtual void mainLoop();
  // Frame order: BEFORE_UPDATE, scheduler update, action manager update, AFTER_UPDATE (skipped while paused),
  // BEFORE_DRAW, scene change, clear, scene visit, AFTER_VISIT, notification node, AFTER_DRAW, swap.
  // An action run from the scheduler update on takes its first step in the next frame;
  // one run before (input, BEFORE_UPDATE) is stepped by this frame's updates.
  void drawScene();
  void restart();
  void end();
  bool isEnded() const { return _ended; }

  Scheduler* getScheduler() const { return _scheduler; }
  EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
  ActionManager* getActionManager() const { return _actionManager; }
  // Each retains the new service and releases the old one; null is refused.
  void setActionManager(ActionManager* actionManager);
  void setScheduler(Scheduler* scheduler);
  void setEventDispatcher(EventDispatcher* dispatcher);
  unsigned int getTotalFrames() const { return _totalFrames; }
  float getDeltaTime() const { return _deltaTime; }
  float getFrameRate() const { return _frameRate; }
  float getSecondsPerFrame() const { return _secondsPerFrame; }
  // The next frame's time step is 0 (after a long load, say).
  void setNextDeltaTimeZero(bool nextDeltaTimeZero) { _nextDeltaTimeZero = nextDeltaTimeZero; }
  bool isNextDeltaTimeZero() const { return _nextDeltaTimeZero; }
  bool isPurgeDirectorInNextLoop() const { return _purgeInNextLoop; }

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
  // EVENT_RESET, the scenes exit and go, then every timer, action and listener goes.
  void reset();
  void setNextScene();
  // Keeps a scene's script object rooted exactly while the director holds the scene.
  void syncSceneRoot(Scene* scene);
  void pushSceneToStack(Scene* scene);
  void popSceneFromStack();
  // Pops the top scene for a scene change: a scene that leaves the stack for
  // good, and is not the one running (that one leaves when the frame changes
  // scenes), is done now: it exits if it had entered, and is cleaned up.
  void popSceneOffStack();
  std::vector<Mat4>& stack(MATRIX_STACK_TYPE type);
  const std::vector<Mat4>* stackIfValid(MATRIX_STACK_TYPE type) const;
  void drawFrameContents();
  // Programs and their shared states go with the view whose context built them.
  void releaseRenderResources();

  Scheduler* _scheduler = nullptr;
  ActionManager* _actionManager = nullptr;
  EventDispatcher* _eventDispatcher = nullptr;
  GLView* _openGLView = nullptr;
  Renderer* _renderer = nullptr;

  std::vector<Scene*> _scenesStack;  // retained
  Scene* _runningScene = nullptr;    // retained
  Scene* _nextScene = nullptr;       // in the stack
  std::vector<Scene*> _rootedScenes;
  bool _sendCleanupToScene = false;
  Node* _notificationNode = nullptr;  // retained

  std::vector<Mat4> _modelViewStack{Mat4::IDENTITY};
  std::vector<Mat4> _projectionStack{Mat4::IDENTITY};
  std::vector<Mat4> _textureStack{Mat4::IDENTITY};
  Projection _projection = Projection::DEFAULT;
  float _contentScaleFactor = 1.0f;
  bool _alphaBlending = true;
  bool _depthTest = false;
  bool _displayStats = false;
  Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};

  float _animationInterval = 1.0f / 60.0f;
  float _deltaTime = 0.0f;
  float _frameRate = 0.0f;
  float _secondsPerFrame = 0.0f;
  bool _nextDeltaTimeZero = false;
  bool _inFrame = false;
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
