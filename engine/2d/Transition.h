#pragma once
// Scene transitions: a transition is a scene that animates from the running
// scene (out) to its incoming scene (in) over its duration, then makes the
// director run the incoming scene. Events: on entering, the out scene gets
// onExitTransitionDidStart and the in scene onEnter; when the director swaps
// at the end, the out scene gets onExit (and its cleanup when the director
// no longer holds it) and the in scene onEnterTransitionDidFinish. Input is
// off while a transition runs.

#include <vector>

#include "2d/NodeGrid.h"
#include "2d/Scene.h"
#include "base/Types.h"

namespace mirel2d {

class Action;
class ActionInterval;
class FiniteTimeAction;
class ProgressTimer;
class RenderTexture;

class TransitionScene : public Scene {
 public:
  // Values outside these act as the default of the transition class.
  enum class Orientation { LEFT_OVER = 0, RIGHT_OVER = 1, UP_OVER = 0, DOWN_OVER = 1 };

  static TransitionScene* create(float duration, Scene* scene);
  TransitionScene() = default;
  ~TransitionScene() override;

  // False for a null incoming scene or one that is already running.
  virtual bool initWithDuration(float duration, Scene* scene);
  Scene* getInScene() const { return _inScene; }
  Scene* getOutScene() const { return _outScene; }
  float getDuration() const { return _duration; }
  // Ends the transition: the scenes get their plain state back and the
  // director runs the incoming scene (only while this transition runs).
  void finish();
  void hideOutShowIn();
  bool isFinished() const { return _finished; }
  // Runs one of the transition's own actions; finish() stops those still running.
  void run(Node* node, FiniteTimeAction* action);

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  void onEnter() override;
  void onExit() override;
  void cleanup() override;

 protected:
  virtual void sceneOrder() { _isInSceneOnTop = true; }
  void stopOwnActions();
  Size winSize() const;

  Scene* _inScene = nullptr;   // held
  Scene* _outScene = nullptr;  // held
  float _duration = 0.0f;
  bool _isInSceneOnTop = true;
  bool _finished = false;
  std::vector<Action*> _ownActions;  // retained
};

// The interface of transitions whose motion an easing shapes.
class TransitionEaseScene {
 public:
  TransitionEaseScene() = default;
  virtual ~TransitionEaseScene() = default;
  // The eased form of a linear action (null stays null).
  virtual ActionInterval* easeActionWithAction(ActionInterval* action) { return action; }
};

class TransitionSceneOriented : public TransitionScene {
 public:
  static TransitionSceneOriented* create(float duration, Scene* scene, Orientation orientation);
  TransitionSceneOriented() = default;
  virtual bool initWithDuration(float duration, Scene* scene, Orientation orientation);
  using TransitionScene::initWithDuration;
  Orientation getOrientation() const { return _orientation; }
  // The orientation in effect: an unknown value acts as the class's default.
  Orientation getEffectiveOrientation() const;

 protected:
  virtual Orientation defaultOrientation() const { return Orientation::LEFT_OVER; }
  Orientation _orientation = Orientation::LEFT_OVER;
};

#define MX_SIMPLE_TRANSITION(Name, Parent)             \
  class Name : public Parent {                         \
   public:                                             \
    static Name* create(float duration, Scene* scene); \
    Name() = default;                                  \
    void onEnter() override;                           \
  };

MX_SIMPLE_TRANSITION(TransitionRotoZoom, TransitionScene)
MX_SIMPLE_TRANSITION(TransitionJumpZoom, TransitionScene)

class TransitionMoveInL : public TransitionScene, public TransitionEaseScene {
 public:
  static TransitionMoveInL* create(float duration, Scene* scene);
  TransitionMoveInL() = default;
  virtual ActionInterval* action();
  ActionInterval* easeActionWithAction(ActionInterval* action) override;
  void onEnter() override;

 protected:
  virtual void initScenes();
};

#define MX_MOVE_IN(Name, Parent)                       \
  class Name : public Parent {                         \
   public:                                             \
    static Name* create(float duration, Scene* scene); \
    Name() = default;                                  \
    ActionInterval* action() override;                 \
                                                       \
   protected:                                          \
    void initScenes() override;                        \
  };
MX_MOVE_IN(TransitionMoveInR, TransitionMoveInL)
MX_MOVE_IN(TransitionMoveInT, TransitionMoveInL)
MX_MOVE_IN(TransitionMoveInB, TransitionMoveInL)

class TransitionSlideInL : public TransitionScene, public TransitionEaseScene {
 public:
  static TransitionSlideInL* create(float duration, Scene* scene);
  TransitionSlideInL() = default;
  virtual ActionInterval* action();
  ActionInterval* easeActionWithAction(ActionInterval* action) override;
  void onEnter() override;

 protected:
  void sceneOrder() override { _isInSceneOnTop = false; }
  virtual void initScenes();
};

#define MX_SLIDE_IN(Name, onTop)                            \
  class Name : public TransitionSlideInL {                  \
   public:                                                  \
    static Name* create(float duration, Scene* scene);      \
    Name() = default;                                       \
    ActionInterval* action() override;                      \
                                                            \
   protected:                                               \
    void sceneOrder() override { _isInSceneOnTop = onTop; } \
    void initScenes() override;                             \
  };
MX_SLIDE_IN(TransitionSlideInR, true)
MX_SLIDE_IN(TransitionSlideInT, false)
MX_SLIDE_IN(TransitionSlideInB, true)

class TransitionShrinkGrow : public TransitionScene, public TransitionEaseScene {
 public:
  static TransitionShrinkGrow* create(float duration, Scene* scene);
  TransitionShrinkGrow() = default;
  ActionInterval* easeActionWithAction(ActionInterval* action) override;
  void onEnter() override;
};

// The flips: the out scene turns away over the first half, the in scene
// turns in over the second. The zoom flips also shrink and grow.
#define MX_FLIP(Name, defaultValue)                                                       \
  class Name : public TransitionSceneOriented {                                           \
   public:                                                                                \
    static Name* create(float duration, Scene* scene);                                    \
    static Name* create(float duration, Scene* scene, Orientation orientation);           \
    Name() { _orientation = Orientation::defaultValue; }                                  \
    void onEnter() override;                                                              \
                                                                                          \
   protected:                                                                             \
    Orientation defaultOrientation() const override { return Orientation::defaultValue; } \
  };
MX_FLIP(TransitionFlipX, RIGHT_OVER)
MX_FLIP(TransitionFlipY, UP_OVER)
MX_FLIP(TransitionFlipAngular, RIGHT_OVER)
MX_FLIP(TransitionZoomFlipX, RIGHT_OVER)
MX_FLIP(TransitionZoomFlipY, UP_OVER)
MX_FLIP(TransitionZoomFlipAngular, RIGHT_OVER)
#undef MX_FLIP

// Fades to a colour over the first half, then from it to the in scene.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* scene);
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
  TransitionFade() = default;
  bool initWithDuration(float duration, Scene* scene) override;
  virtual bool initWithDuration(float duration, Scene* scene, const Color3B& color);
  void onEnter() override;
  void onExit() override;

 private:
  Color4B _color{0, 0, 0, 0};
};

// The out scene fades away over the in scene.
class TransitionCrossFade : public TransitionScene {
 public:
  static TransitionCrossFade* create(float duration, Scene* scene);
  TransitionCrossFade() = default;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  void onEnter() override;
  void onExit() override;
};

// The out scene drawn through a grid proxy (tile and split transitions).
class TransitionGridProxied : public TransitionScene {
 public:
  TransitionGridProxied();
  ~TransitionGridProxied() override;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  void onEnter() override;
  void onExit() override;
  void cleanup() override;

 protected:
  void sceneOrder() override { _isInSceneOnTop = false; }
  // Runs the effect on the proxy, then finish, then stops the grid.
  void runEffect(ActionInterval* effect);
  NodeGrid* _proxy = nullptr;  // retained
};

class TransitionTurnOffTiles : public TransitionGridProxied, public TransitionEaseScene {
 public:
  static TransitionTurnOffTiles* create(float duration, Scene* scene);
  TransitionTurnOffTiles() = default;
  ActionInterval* easeActionWithAction(ActionInterval* action) override;
  void onEnter() override;
};

class TransitionSplitCols : public TransitionGridProxied, public TransitionEaseScene {
 public:
  static TransitionSplitCols* create(float duration, Scene* scene);
  TransitionSplitCols() = default;
  virtual ActionInterval* action();
  ActionInterval* easeActionWithAction(ActionInterval* action) override;
  void onEnter() override;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
};

class TransitionSplitRows : public TransitionSplitCols {
 public:
  static TransitionSplitRows* create(float duration, Scene* scene);
  TransitionSplitRows() = default;
  ActionInterval* action() override;
};

// The out scene's tiles fade out from one corner or side.
class TransitionFadeTR : public TransitionGridProxied, public TransitionEaseScene {
 public:
  static TransitionFadeTR* create(float duration, Scene* scene);
  TransitionFadeTR() = default;
  virtual ActionInterval* actionWithSize(const Size& size);
  ActionInterval* easeActionWithAction(ActionInterval* action) override;
  void onEnter() override;
};

#define MX_FADE_TILES(Name)                                    \
  class Name : public TransitionFadeTR {                       \
   public:                                                     \
    static Name* create(float duration, Scene* scene);         \
    Name() = default;                                          \
    ActionInterval* actionWithSize(const Size& size) override; \
  };
MX_FADE_TILES(TransitionFadeBL)
MX_FADE_TILES(TransitionFadeUp)
MX_FADE_TILES(TransitionFadeDown)
#undef MX_FADE_TILES

// The out scene turns like a page (or the in scene turns back in).
class TransitionPageTurn : public TransitionScene {
 public:
  static TransitionPageTurn* create(float duration, Scene* scene, bool backwards);
  TransitionPageTurn();
  ~TransitionPageTurn() override;
  virtual bool initWithDuration(float duration, Scene* scene, bool backwards);
  using TransitionScene::initWithDuration;
  ActionInterval* actionWithSize(const Size& size);
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  void onEnter() override;
  void onExit() override;
  void cleanup() override;

 protected:
  void sceneOrder() override { _isInSceneOnTop = _back; }

 private:
  bool _back = false;
  NodeGrid* _inProxy = nullptr;   // retained
  NodeGrid* _outProxy = nullptr;  // retained
};

// A snapshot of one scene revealed or hidden by a progress timer.
class TransitionProgress : public TransitionScene {
 public:
  static TransitionProgress* create(float duration, Scene* scene);
  TransitionProgress() = default;
  void onEnter() override;
  void onExit() override;

 protected:
  void sceneOrder() override { _isInSceneOnTop = false; }
  // The timer over the snapshot; null: nothing shows the progress.
  virtual ProgressTimer* progressTimerNodeWithRenderTexture(RenderTexture* texture);
  virtual void setupTransition();
  float _to = 0.0f;
  float _from = 100.0f;
  Scene* _sceneToBeModified = nullptr;
};

#define MX_PROGRESS(Name)                                                               \
  class Name : public TransitionProgress {                                              \
   public:                                                                              \
    static Name* create(float duration, Scene* scene);                                  \
    Name() = default;                                                                   \
                                                                                        \
   protected:                                                                           \
    ProgressTimer* progressTimerNodeWithRenderTexture(RenderTexture* texture) override; \
  };
MX_PROGRESS(TransitionProgressRadialCCW)
MX_PROGRESS(TransitionProgressRadialCW)
MX_PROGRESS(TransitionProgressHorizontal)
MX_PROGRESS(TransitionProgressVertical)

class TransitionProgressInOut : public TransitionProgress {
 public:
  static TransitionProgressInOut* create(float duration, Scene* scene);
  TransitionProgressInOut() = default;

 protected:
  ProgressTimer* progressTimerNodeWithRenderTexture(RenderTexture* texture) override;
  void setupTransition() override;
};

MX_PROGRESS(TransitionProgressOutIn)
#undef MX_PROGRESS
#undef MX_SIMPLE_TRANSITION
#undef MX_MOVE_IN
#undef MX_SLIDE_IN

}  // namespace mirel2d
