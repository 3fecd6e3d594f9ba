/*
 * Plays the change from one scene to another. A transition is itself a scene that holds the
 * outgoing and the incoming one, runs both for the duration and draws them in a chosen order. The
 * base onEnter starts a timer that ends in finish; subclasses call it first, then place the scenes
 * and start their visual actions through run. finish stops those actions, puts both scenes back in
 * their plain state and has the director replace the transition with the incoming scene. onExit
 * then reads _finished to tell a completed change from an interrupted one.
 */
#include "2d/Transition.h"

#include <cmath>

#include "2d/Layer.h"
#include "2d/ProgressTimer.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "actions/ActionTypes.h"
#include "base/Create.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/ScriptRefs.h"
#include "event/EventDispatcher.h"

namespace mirel2d {

namespace {

// Tags for the nodes laid over the scenes, by which onExit and the cross fade's draw find them
// again.
constexpr int kSceneFade = 0xFADEFADE;
constexpr int kSceneRadial = 0xC001;
// Slide-ins stop half a point short so that no seam shows between the scenes.
constexpr float kAdjustFactor = 0.5f;

// The arguments pick the initWithDuration overload of T, so factories with an orientation, a
// colour or a direction share this one path.
template <class T, class... A>
T* make_transition(A&&... args) {
  return createAutoreleased<T>([&](T* t) { return t->initWithDuration(args...); });
}

// Undoes what a visual effect may have left on a scene, such as a half scale or two full turns,
// before the scene is used on its own.
void reset_scene(Scene* scene, bool visible) {
  if (!scene) return;
  scene->setVisible(visible);
  scene->setPosition(0.0f, 0.0f);
  scene->setScale(1.0f);
  scene->setRotation(0.0f);
  scene->setAdditionalTransform(static_cast<const Mat4*>(nullptr));
}

// One null step makes the whole result null, and run ignores null. An effect that could not be
// built is therefore left out as a whole, while the timer still makes the switch.
FiniteTimeAction* seq(std::vector<FiniteTimeAction*> actions) {
  for (FiniteTimeAction* a : actions)
    if (!a) return nullptr;
  return Sequence::create(actions);
}

// The tile count of the tile transitions: 12 rows, columns by the window's aspect.
Size tile_grid(const Size& win) {
  // A 480 by 320 window has aspect 1.5 and gets 18 columns by 12 rows. A zero height counts as
  // aspect 1, and a very narrow window still gets one column.
  const float aspect = win.height > 0.0f ? win.width / win.height : 1.0f;
  return Size(std::max(1.0f, std::floor(12.0f * aspect)), 12.0f);
}

}  // namespace

// ---------------------------------------------------------------- TransitionScene

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
  return make_transition<TransitionScene>(duration, scene);
}

TransitionScene::~TransitionScene() {
  // These are the references taken in run. After a normal finish the list is already empty; after
  // an interruption its actions are still held here.
  for (Action* action : _ownActions) action->release();
  holdRef(this, _inScene, static_cast<Scene*>(nullptr));
  holdRef(this, _outScene, static_cast<Scene*>(nullptr));
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
  Director* director = Director::peekInstance();
  Scene* running = director ? director->getRunningScene() : nullptr;
  // Both refusals come before anything is stored, so a failed call leaves the scenes held so far
  // as they were.
  if (!scene || scene == this) {
    log("TransitionScene::initWithDuration: %s", scene ? "a transition cannot bring itself" : "no incoming scene");
    return false;
  }
  if (scene == running) {
    log("TransitionScene::initWithDuration: the incoming scene is already running");
    return false;
  }
  if (!Scene::init()) return false;
  // Negative, infinite and NaN durations all become 0, which keeps the later divisions into halves
  // and quarters finite.
  _duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
  holdRef(this, _inScene, scene);
  // With no scene running, an empty one plays the outgoing part, so that subclasses can move
  // _outScene without a check of their own. The transition itself is excluded because it may be
  // initialised again while it runs.
  Scene* out = running && running != this ? running : Scene::create();
  holdRef(this, _outScene, out);
  _finished = false;
  sceneOrder();
  return true;
}

// Without a director the default design size is used, so the effects still have a window to
// measure by.
Size TransitionScene::winSize() const {
  Director* director = Director::peekInstance();
  return director ? director->getWinSize() : Size(Director::kDefaultDesignWidth, Director::kDefaultDesignHeight);
}

// The scenes are held by reference and not added as children, so they have to be visited by hand.
// The second one visited is painted over the first.
void TransitionScene::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  Scene::draw(renderer, transform, flags);
  Scene* first = _isInSceneOnTop ? _outScene : _inScene;
  Scene* second = _isInSceneOnTop ? _inScene : _outScene;
  if (first) first->visit(renderer, transform, flags);
  if (second) second->visit(renderer, transform, flags);
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  Director* director = Director::peekInstance();
  // Events stay off for the whole transition. onExit turns them on again whether or not the change
  // was completed.
  if (director && director->getEventDispatcher()) director->getEventDispatcher()->setEnabled(false);
  if (_outScene) _outScene->onExitTransitionDidStart();
  // The incoming scene is entered now and not at the end, so it is live while it is being shown.
  // The check keeps one that already runs from being entered twice.
  if (_inScene && !_inScene->isRunning()) _inScene->onEnter();
  if (!_inScene) log("TransitionScene::onEnter: not initialised; nothing to show");
  // The switch happens exactly after the duration, whatever the visual actions do.
  if (_inScene) {
    // Started with runAction and not with run, so it is not in _ownActions: finish, which is
    // called from inside this sequence, would otherwise stop the very action it runs in.
    runAction(Sequence::createWithTwoActions(DelayTime::create(_duration), CallFunc::create([this]() { finish(); })));
  }
}

void TransitionScene::onExit() {
  Scene::onExit();
  Director* director = Director::peekInstance();
  if (director && director->getEventDispatcher()) director->getEventDispatcher()->setEnabled(true);
  // The outgoing scene was told in onEnter that its exit had begun; this completes it, unless it
  // has left already.
  if (_outScene && _outScene->isRunning()) _outScene->onExit();
  if (!_inScene) return;
  // After a completed change the incoming scene stays entered and is only told that the transition
  // is over.
  if (_finished) {
    _inScene->onEnterTransitionDidFinish();
  } else if (_inScene->isRunning()) {
    // Interrupted: the incoming scene never came, so it leaves again.
    _inScene->onExitTransitionDidStart();
    _inScene->onExit();
  }
}

void TransitionScene::cleanup() {
  Scene::cleanup();
  Director* director = Director::peekInstance();
  // A scene the director still holds is to be shown again, so its actions and timers must survive.
  // Only scenes it has let go are cleaned up.
  if (_outScene && !(director && director->holdsScene(_outScene))) _outScene->cleanup();
  // After a completed change the incoming scene lives on, so it is cleaned up only when the
  // transition was cut short.
  if (!_finished && _inScene && !(director && director->holdsScene(_inScene))) _inScene->cleanup();
}

// Changes visibility alone: both scenes stay entered. Effects that swap the scenes halfway call it
// long before finish does.
void TransitionScene::hideOutShowIn() {
  if (_inScene) _inScene->setVisible(true);
  if (_outScene) _outScene->setVisible(false);
}

// Visual actions have to start here so that finish can stop them. The extra reference keeps the
// pointer valid in _ownActions after the node has let the action go. A null action is ignored, so
// callers may pass a failed creation straight in.
void TransitionScene::run(Node* node, FiniteTimeAction* action) {
  if (!node || !action) return;
  action->retain();
  _ownActions.push_back(action);
  node->runAction(action);
}

void TransitionScene::stopOwnActions() {
  std::vector<Action*> actions;
  // The list is emptied first, so that code run by stopping an action cannot meet the same entries
  // again and release them twice.
  actions.swap(_ownActions);
  for (Action* action : actions) {
    // An action without a target has nothing to be stopped on and only gives up its reference.
    if (Node* target = action->getTarget()) target->stopAction(action);
    action->release();
  }
}

void TransitionScene::finish() {
  if (_finished) return;
  // Set before replaceScene, because the onExit that follows from it reads the flag.
  _finished = true;
  // What the transition moved stops here, so that the reset below holds.
  stopOwnActions();
  reset_scene(_inScene, true);
  reset_scene(_outScene, false);
  hideOutShowIn();
  Director* director = Director::peekInstance();
  // If another scene has taken over in the meantime, replacing it would throw that scene out, so
  // the switch is made only while this transition is the running scene.
  if (director && _inScene && director->getRunningScene() == this) director->replaceScene(_inScene);
}

// ---------------------------------------------------------------- oriented

TransitionSceneOriented* TransitionSceneOriented::create(float duration, Scene* scene, Orientation orientation) {
  return make_transition<TransitionSceneOriented>(duration, scene, orientation);
}

bool TransitionSceneOriented::initWithDuration(float duration, Scene* scene, Orientation orientation) {
  if (!TransitionScene::initWithDuration(duration, scene)) return false;
  _orientation = orientation;
  return true;
}

// An orientation cast from an int may hold something other than 0 or 1; such a value gives way to
// the class's default, so the flips always compare a meaningful direction.
TransitionScene::Orientation TransitionSceneOriented::getEffectiveOrientation() const {
  const int value = static_cast<int>(_orientation);
  return value == 0 || value == 1 ? _orientation : defaultOrientation();
}

// ---------------------------------------------------------------- zooms

TransitionRotoZoom* TransitionRotoZoom::create(float duration, Scene* scene) {
  return make_transition<TransitionRotoZoom>(duration, scene);
}

void TransitionRotoZoom::onEnter() {
  TransitionScene::onEnter();
  if (!_inScene) return;
  // With a duration of 2, the outgoing scene shrinks during the first second while turning twice,
  // and the incoming one grows during the other second, turning twice the opposite way. The delays
  // fill each sequence up to the full duration.
  const float half = _duration / 2.0f;
  // Nearly but not exactly zero, since a scale of 0 would give a transform that cannot be
  // inverted.
  _inScene->setScale(0.001f);
  _inScene->setAnchorPoint(Vec2(0.5f, 0.5f));
  _outScene->setAnchorPoint(Vec2(0.5f, 0.5f));
  run(_outScene, seq({Spawn::createWithTwoActions(ScaleTo::create(half, 0.001f), RotateBy::create(half, 720.0f)),
                      DelayTime::create(half)}));
  run(_inScene, seq({DelayTime::create(half),
                     Spawn::createWithTwoActions(ScaleTo::create(half, 1.0f), RotateBy::create(half, -720.0f))}));
}

TransitionJumpZoom* TransitionJumpZoom::create(float duration, Scene* scene) {
  return make_transition<TransitionJumpZoom>(duration, scene);
}

void TransitionJumpZoom::onEnter() {
  TransitionScene::onEnter();
  if (!_inScene) return;
  const Size s = winSize();
  // With a duration of 4, the outgoing scene shrinks in second 1 and hops out to the left in
  // second 2; the incoming one hops in during second 3 and grows in second 4.
  const float quarter = _duration / 4.0f;
  _inScene->setScale(0.5f);
  _inScene->setPosition(s.width, 0.0f);
  _inScene->setAnchorPoint(Vec2(0.5f, 0.5f));
  _outScene->setAnchorPoint(Vec2(0.5f, 0.5f));
  // Makes a new action at each call, as one action can drive only one node at a time. For a width
  // of 480 it covers that distance in two hops, each 120 high.
  auto jump = [&] { return JumpBy::create(quarter, Vec2(-s.width, 0.0f), s.width / 4.0f, 2); };
  run(_outScene, seq({ScaleTo::create(quarter, 0.5f), jump()}));
  run(_inScene, seq({DelayTime::create(_duration / 2.0f), jump(), ScaleTo::create(quarter, 1.0f)}));
}

// ---------------------------------------------------------------- move in, slide in

TransitionMoveInL* TransitionMoveInL::create(float duration, Scene* scene) {
  return make_transition<TransitionMoveInL>(duration, scene);
}

ActionInterval* TransitionMoveInL::action() { return MoveTo::create(_duration, Vec2(0.0f, 0.0f)); }

// Slows the movement towards its end. A null action stays null, which run then ignores.
ActionInterval* TransitionMoveInL::easeActionWithAction(ActionInterval* action) {
  return action ? EaseOut::create(action, 2.0f) : nullptr;
}

void TransitionMoveInL::initScenes() { _inScene->setPosition(-winSize().width, 0.0f); }

// Shared by the other move-in directions, which define only their start position and movement. The
// start has to be set before the action runs, and only the incoming scene moves.
void TransitionMoveInL::onEnter() {
  TransitionScene::onEnter();
  if (!_inScene) return;
  initScenes();
  run(_inScene, easeActionWithAction(action()));
}

// The x and y arguments are pasted in where the local s exists, so they may be written in terms of
// the window size. With a width of 480, the variant from the right starts at (480, 0) and ends at
// the origin.
#define MX_MOVE_IN_DEF(Name, x, y)                                                                    \
  Name* Name::create(float duration, Scene* scene) { return make_transition<Name>(duration, scene); } \
  ActionInterval* Name::action() { return MoveTo::create(_duration, Vec2(0.0f, 0.0f)); }              \
  void Name::initScenes() {                                                                           \
    const Size s = winSize();                                                                         \
    _inScene->setPosition(x, y);                                                                      \
  }
MX_MOVE_IN_DEF(TransitionMoveInR, s.width, 0.0f)
MX_MOVE_IN_DEF(TransitionMoveInT, 0.0f, s.height)
MX_MOVE_IN_DEF(TransitionMoveInB, 0.0f, -s.height)
#undef MX_MOVE_IN_DEF

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene) {
  return make_transition<TransitionSlideInL>(duration, scene);
}

ActionInterval* TransitionSlideInL::action() {
  // Serves both scenes, hence a relative movement: at a width of 480 the incoming one goes from
  // -479.5 to 0, the outgoing one from 0 to 479.5.
  return MoveBy::create(_duration, Vec2(winSize().width - kAdjustFactor, 0.0f));
}

ActionInterval* TransitionSlideInL::easeActionWithAction(ActionInterval* action) {
  return action ? EaseOut::create(action, 2.0f) : nullptr;
}

void TransitionSlideInL::initScenes() { _inScene->setPosition(-(winSize().width - kAdjustFactor), 0.0f); }

void TransitionSlideInL::onEnter() {
  TransitionScene::onEnter();
  if (!_inScene) return;
  initScenes();
  run(_inScene, easeActionWithAction(action()));
  // A second call to action gives the outgoing scene a movement of its own; with the same
  // distance, duration and easing the two scenes travel as one strip.
  run(_outScene, easeActionWithAction(action()));
}

// The start is the negated movement, so the incoming scene ends at the origin in each direction.
// The parentheses matter: for a height of 320 the bottom variant starts at -(320 - 0.5) = -319.5,
// while without them it would start at -320.5.
#define MX_SLIDE_IN_DEF(Name, moveX, moveY)                                                           \
  Name* Name::create(float duration, Scene* scene) { return make_transition<Name>(duration, scene); } \
  ActionInterval* Name::action() {                                                                    \
    const Size s = winSize();                                                                         \
    return MoveBy::create(_duration, Vec2(moveX, moveY));                                             \
  }                                                                                                   \
  void Name::initScenes() {                                                                           \
    const Size s = winSize();                                                                         \
    _inScene->setPosition(-(moveX), -(moveY));                                                        \
  }
MX_SLIDE_IN_DEF(TransitionSlideInR, -(s.width - kAdjustFactor), 0.0f)
MX_SLIDE_IN_DEF(TransitionSlideInT, 0.0f, -(s.height - kAdjustFactor))
MX_SLIDE_IN_DEF(TransitionSlideInB, 0.0f, s.height - kAdjustFactor)
#undef MX_SLIDE_IN_DEF

// ---------------------------------------------------------------- shrink and grow

TransitionShrinkGrow* TransitionShrinkGrow::create(float duration, Scene* scene) {
  return make_transition<TransitionShrinkGrow>(duration, scene);
}

ActionInterval* TransitionShrinkGrow::easeActionWithAction(ActionInterval* action) {
  return action ? EaseOut::create(action, 2.0f) : nullptr;
}

void TransitionShrinkGrow::onEnter() {
  TransitionScene::onEnter();
  if (!_inScene) return;
  _inScene->setScale(0.001f);
  _outScene->setScale(1.0f);
  // The scenes scale about different points, the incoming one at two thirds of its width and the
  // outgoing one at one third, so they grow and shrink side by side and not on the same spot.
  _inScene->setAnchorPoint(Vec2(2.0f / 3.0f, 0.5f));
  _outScene->setAnchorPoint(Vec2(1.0f / 3.0f, 0.5f));
  run(_outScene, easeActionWithAction(ScaleTo::create(_duration, 0.01f)));
  run(_inScene, easeActionWithAction(ScaleTo::create(_duration, 1.0f)));
}

// ---------------------------------------------------------------- flips

namespace {

// Start angle and sweep, in degrees, of the quarter turn each scene makes. The swap falls where
// both are edge-on and thus invisible.
struct FlipPlan {
  float inDeltaZ, inAngleZ, outDeltaZ, outAngleZ;
};

// The first orientation turns one way (right over / up over), the other the opposite way.
FlipPlan flip_plan(bool positive) {
  // In the first direction the outgoing scene turns from 0 to 90 and the incoming one from 270 to
  // 360, which faces front again. In the other they go from 0 to -90 and from 90 to 0.
  return positive ? FlipPlan{90.0f, 270.0f, 90.0f, 0.0f} : FlipPlan{-90.0f, 90.0f, -90.0f, 0.0f};
}

// The outgoing scene turns in the first half and hides; the incoming one waits that long, then
// appears and turns to the front. The angles about x tilt the axis of the turn, which is how one
// routine serves the horizontal, vertical and diagonal flips.
void run_flip(TransitionScene* t, Scene* in, Scene* out, float duration, const FlipPlan& p, float inAngleX,
              float outAngleX, bool zoom) {
  const float half = duration / 2.0f;
  in->setVisible(false);
  if (zoom) in->setScale(0.5f);
  FiniteTimeAction* inTurn = OrbitCamera::create(half, 1.0f, 0.0f, p.inAngleZ, p.inDeltaZ, inAngleX, 0.0f);
  FiniteTimeAction* outTurn = OrbitCamera::create(half, 1.0f, 0.0f, p.outAngleZ, p.outDeltaZ, outAngleX, 0.0f);
  // When zooming, the outgoing scene shrinks to half size during its turn and the incoming one,
  // already set to half size, grows back during its own, so the sizes match at the swap.
  if (zoom) {
    t->run(in, seq({DelayTime::create(half), Spawn::create({inTurn, ScaleTo::create(half, 1.0f), Show::create()})}));
    t->run(out, seq({Spawn::createWithTwoActions(outTurn, ScaleTo::create(half, 0.5f)), Hide::create(),
                     DelayTime::create(half)}));
  } else {
    t->run(in, seq({DelayTime::create(half), Show::create(), inTurn}));
    t->run(out, seq({outTurn, Hide::create(), DelayTime::create(half)}));
  }
}

}  // namespace

// positiveWhen has two uses: it is the orientation of the short create, and the one for which the
// positive plan is chosen. The opposite orientation gets the mirrored plan.
#define MX_FLIP_DEF(Name, positiveWhen, inAngleX, outAngleX, zoom)                                                    \
  Name* Name::create(float duration, Scene* scene) {                                                                  \
    return make_transition<Name>(duration, scene, Orientation::positiveWhen);                                         \
  }                                                                                                                   \
  Name* Name::create(float duration, Scene* scene, Orientation orientation) {                                         \
    return make_transition<Name>(duration, scene, orientation);                                                       \
  }                                                                                                                   \
  void Name::onEnter() {                                                                                              \
    TransitionSceneOriented::onEnter();                                                                               \
    if (!_inScene) return;                                                                                            \
    run_flip(this, _inScene, _outScene, _duration, flip_plan(getEffectiveOrientation() == Orientation::positiveWhen), \
             inAngleX, outAngleX, zoom);                                                                              \
  }
// An x angle of 0 gives the sideways flips, 90 the upright ones, and -45 with 45 the diagonal
// ones. The last argument adds the zoom.
MX_FLIP_DEF(TransitionFlipX, RIGHT_OVER, 0.0f, 0.0f, false)
MX_FLIP_DEF(TransitionFlipY, UP_OVER, 90.0f, 90.0f, false)
MX_FLIP_DEF(TransitionFlipAngular, RIGHT_OVER, -45.0f, 45.0f, false)
MX_FLIP_DEF(TransitionZoomFlipX, RIGHT_OVER, 0.0f, 0.0f, true)
MX_FLIP_DEF(TransitionZoomFlipY, UP_OVER, 90.0f, 90.0f, true)
MX_FLIP_DEF(TransitionZoomFlipAngular, RIGHT_OVER, -45.0f, 45.0f, true)
#undef MX_FLIP_DEF

// ---------------------------------------------------------------- fades

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
  return make_transition<TransitionFade>(duration, scene);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  return make_transition<TransitionFade>(duration, scene, color);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
  return initWithDuration(duration, scene, Color3B(0, 0, 0));
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
  if (!TransitionScene::initWithDuration(duration, scene)) return false;
  // Alpha starts at 0, so the layer is invisible until FadeIn raises it.
  _color = Color4B(color.r, color.g, color.b, 0);
  return true;
}

void TransitionFade::onEnter() {
  TransitionScene::onEnter();
  if (!_inScene) return;
  LayerColor* layer = LayerColor::create(_color);
  // Returns before the incoming scene is hidden, so without a layer both scenes stay as they were
  // until the timer makes the switch.
  if (!layer) return;
  _inScene->setVisible(false);
  addChild(layer, 2, kSceneFade);
  const float half = _duration / 2.0f;
  // The scenes change places at the moment the layer is opaque, so the cut is covered. With a
  // duration of 2 this happens after one second.
  run(layer, seq({FadeIn::create(half), CallFunc::create([this]() { hideOutShowIn(); }), FadeOut::create(half)}));
}

void TransitionFade::onExit() {
  TransitionScene::onExit();
  if (getChildByTag(kSceneFade)) removeChildByTag(kSceneFade, false);
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
  return make_transition<TransitionCrossFade>(duration, scene);
}

void TransitionCrossFade::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  // The snapshots (children) show the scenes; until they exist, the scenes themselves.
  if (!getChildByTag(kSceneFade)) TransitionScene::draw(renderer, transform, flags);
}

void TransitionCrossFade::onEnter() {
  TransitionScene::onEnter();
  if (!_inScene) return;
  const Size s = winSize();
  LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 0));
  if (!layer) return;
  Renderer* renderer = Director::getInstance()->getRenderer();
  // Snapshots of both scenes, shown by sprites of the layer: the out one on
  // top, fading away.
  std::vector<Sprite*> shots;
  // The order fixes the indices used below: shots[0] is the incoming scene, shots[1] the outgoing
  // one.
  for (Scene* scene : {_inScene, _outScene}) {
    RenderTexture* texture = RenderTexture::create(static_cast<int>(s.width), static_cast<int>(s.height));
    Sprite* shot = texture ? Sprite::createWithTexture(texture->getTexture()) : nullptr;
    // No layer has been added yet at this point, so draw goes on showing the live scenes.
    if (!shot) return;
    texture->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
    scene->visit(renderer, Mat4::IDENTITY, 0);
    texture->end();
    // The rendered picture is upside down when a sprite shows it, so it is turned over here.
    shot->setFlippedY(true);
    // The snapshot is opaque and premultiplied: the sprite's own blend and
    // colours scaled by its opacity lay it over the other one by that opacity.
    shot->setAnchorPoint(Vec2(0.0f, 0.0f));
    shots.push_back(shot);
  }
  layer->addChild(shots[0]);
  layer->addChild(shots[1]);
  // From here on draw no longer visits the scenes: what is seen are two still pictures, although
  // both scenes keep running.
  addChild(layer, 2, kSceneFade);
  // Only the upper picture fades. The one below stays opaque, so the background never shines
  // through halfway, as it would if both were half transparent.
  run(shots[1], FadeTo::create(_duration, 0));
}

void TransitionCrossFade::onExit() {
  if (getChildByTag(kSceneFade)) removeChildByTag(kSceneFade, false);
  TransitionScene::onExit();
}

// ---------------------------------------------------------------- grid-proxied

TransitionGridProxied::TransitionGridProxied() {
  // The proxy is owned through this reference and is not a child of the transition, so drawing,
  // entering, leaving and cleaning up all have to be passed on to it by hand in the methods below.
  _proxy = NodeGrid::create();
  _proxy->retain();
}

TransitionGridProxied::~TransitionGridProxied() { _proxy->release(); }

// Draws the outgoing scene through the proxy, whose grid can then deform it, and the incoming one
// directly. The order follows _isInSceneOnTop, as in the base class.
void TransitionGridProxied::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  Scene::draw(renderer, transform, flags);
  if (_isInSceneOnTop) {
    _proxy->visit(renderer, transform, flags);
    if (_inScene) _inScene->visit(renderer, transform, flags);
  } else {
    if (_inScene) _inScene->visit(renderer, transform, flags);
    _proxy->visit(renderer, transform, flags);
  }
}

void TransitionGridProxied::onEnter() {
  TransitionScene::onEnter();
  _proxy->setTarget(_outScene);
  _proxy->onEnter();
}

void TransitionGridProxied::onExit() {
  // The proxy lets go of its scene before the base method takes the scenes through their exit.
  _proxy->setTarget(nullptr);
  if (_proxy->isRunning()) _proxy->onExit();
  TransitionScene::onExit();
}

void TransitionGridProxied::cleanup() {
  _proxy->cleanup();
  TransitionScene::cleanup();
}

// StopGrid follows the effect so that the grid does not outlast it. Going through run puts the
// sequence among the actions that finish stops.
void TransitionGridProxied::runEffect(ActionInterval* effect) {
  if (effect) run(_proxy, seq({effect, StopGrid::create()}));
}

TransitionTurnOffTiles* TransitionTurnOffTiles::create(float duration, Scene* scene) {
  return make_transition<TransitionTurnOffTiles>(duration, scene);
}

ActionInterval* TransitionTurnOffTiles::easeActionWithAction(ActionInterval* action) { return action; }

void TransitionTurnOffTiles::onEnter() {
  TransitionGridProxied::onEnter();
  if (!_inScene) return;
  // The tiles of the outgoing scene vanish one after another and uncover the incoming one.
  runEffect(easeActionWithAction(TurnOffTiles::create(_duration, tile_grid(winSize()))));
}

TransitionSplitCols* TransitionSplitCols::create(float duration, Scene* scene) {
  return make_transition<TransitionSplitCols>(duration, scene);
}

// Half the duration, because onEnter plays the effect twice: once forwards on the outgoing scene
// and once in reverse on the incoming one.
ActionInterval* TransitionSplitCols::action() { return SplitCols::create(_duration / 2.0f, 3); }

ActionInterval* TransitionSplitCols::easeActionWithAction(ActionInterval* action) {
  return action ? EaseInOut::create(action, 3.0f) : nullptr;
}

void TransitionSplitCols::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  // The proxy shows the out scene, then the in scene: nothing else draws.
  Scene::draw(renderer, transform, flags);
  _proxy->visit(renderer, transform, flags);
}

void TransitionSplitCols::onEnter() {
  TransitionGridProxied::onEnter();
  if (!_inScene) return;
  // Hidden until the middle of the effect. If an action below cannot be created, finish is what
  // makes the scene visible again.
  _inScene->setVisible(false);
  // Two separate actions are needed, since one is played forwards and the other is wrapped in
  // ReverseTime.
  ActionInterval* split = action();
  ActionInterval* back = action();
  if (!split || !back) return;
  // The outgoing scene splits apart, the proxy then changes over to the incoming scene, and the
  // split played backwards puts that one together. The cast also lets a null from seq through,
  // which the easing and runEffect pass over.
  auto* sequence = static_cast<ActionInterval*>(seq({split, CallFunc::create([this]() {
                                                       _proxy->setTarget(_inScene);
                                                       hideOutShowIn();
                                                     }),
                                                     ReverseTime::create(back)}));
  // The easing covers the whole sequence and not each half. As it is symmetric, half the time is
  // still half the progress, so the swap stays in the middle.
  runEffect(easeActionWithAction(sequence));
}

TransitionSplitRows* TransitionSplitRows::create(float duration, Scene* scene) {
  return make_transition<TransitionSplitRows>(duration, scene);
}

// The change of target and the reversed second half come from the column version; only the split
// differs.
ActionInterval* TransitionSplitRows::action() { return SplitRows::create(_duration / 2.0f, 3); }

TransitionFadeTR* TransitionFadeTR::create(float duration, Scene* scene) {
  return make_transition<TransitionFadeTR>(duration, scene);
}

ActionInterval* TransitionFadeTR::actionWithSize(const Size& size) { return FadeOutTRTiles::create(_duration, size); }

ActionInterval* TransitionFadeTR::easeActionWithAction(ActionInterval* action) { return action; }

void TransitionFadeTR::onEnter() {
  TransitionGridProxied::onEnter();
  if (!_inScene) return;
  // The effect comes from actionWithSize, so the other fade directions replace that method alone.
  runEffect(easeActionWithAction(actionWithSize(tile_grid(winSize()))));
}

#define MX_FADE_TILES_DEF(Name, Effect)                                                               \
  Name* Name::create(float duration, Scene* scene) { return make_transition<Name>(duration, scene); } \
  ActionInterval* Name::actionWithSize(const Size& size) { return Effect::create(_duration, size); }
MX_FADE_TILES_DEF(TransitionFadeBL, FadeOutBLTiles)
MX_FADE_TILES_DEF(TransitionFadeUp, FadeOutUpTiles)
MX_FADE_TILES_DEF(TransitionFadeDown, FadeOutDownTiles)
#undef MX_FADE_TILES_DEF

// ---------------------------------------------------------------- page turn

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene, bool backwards) {
  return make_transition<TransitionPageTurn>(duration, scene, backwards);
}

// Each scene gets a proxy of its own, because the turning page is the outgoing scene when going
// forwards and the incoming one when going back. As they are not children, their calls are passed
// on by hand.
TransitionPageTurn::TransitionPageTurn() {
  _inProxy = NodeGrid::create();
  _inProxy->retain();
  _outProxy = NodeGrid::create();
  _outProxy->retain();
}

TransitionPageTurn::~TransitionPageTurn() {
  _inProxy->release();
  _outProxy->release();
}

bool TransitionPageTurn::initWithDuration(float duration, Scene* scene, bool backwards) {
  // Set first: the scene order depends on it.
  _back = backwards;
  return TransitionScene::initWithDuration(duration, scene);
}

// Going back plays the same page turn in reverse, so a curled page comes down flat.
ActionInterval* TransitionPageTurn::actionWithSize(const Size& size) {
  PageTurn3D* turn = PageTurn3D::create(_duration, size);
  if (!turn || !_back) return turn;
  return ReverseTime::create(turn);
}

void TransitionPageTurn::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  Scene::draw(renderer, transform, flags);
  NodeGrid* first = _isInSceneOnTop ? _outProxy : _inProxy;
  NodeGrid* second = _isInSceneOnTop ? _inProxy : _outProxy;
  first->visit(renderer, transform, flags);
  second->visit(renderer, transform, flags);
}

void TransitionPageTurn::onEnter() {
  TransitionScene::onEnter();
  _inProxy->setTarget(_inScene);
  _outProxy->setTarget(_outScene);
  // The proxies are entered before the check for an incoming scene, in step with the base onEnter,
  // which has run by then in either case.
  _inProxy->onEnter();
  _outProxy->onEnter();
  if (!_inScene) return;
  const Size s = winSize();
  // The longer side gets 16 cells and the shorter 12, which keeps the cells close to square; a
  // square window counts as upright.
  ActionInterval* action = actionWithSize(s.width > s.height ? Size(16.0f, 12.0f) : Size(12.0f, 16.0f));
  if (!action) return;
  if (!_back) {
    run(_outProxy, seq({action, StopGrid::create()}));
  } else {
    // The incoming page starts out hidden because it would lie flat over the outgoing scene until
    // the reversed turn has lifted it. Show is the first step of the sequence for the same reason.
    _inProxy->setVisible(false);
    run(_inProxy, seq({Show::create(), action, StopGrid::create()}));
  }
}

void TransitionPageTurn::onExit() {
  for (NodeGrid* proxy : {_inProxy, _outProxy}) {
    proxy->setTarget(nullptr);
    if (proxy->isRunning()) proxy->onExit();
  }
  TransitionScene::onExit();
}

void TransitionPageTurn::cleanup() {
  _inProxy->cleanup();
  _outProxy->cleanup();
  TransitionScene::cleanup();
}

// ---------------------------------------------------------------- progress

TransitionProgress* TransitionProgress::create(float duration, Scene* scene) {
  return make_transition<TransitionProgress>(duration, scene);
}

// By default a picture of the outgoing scene is wiped away from 100 to 0 percent. Subclasses may
// choose the other scene or direction here, before onEnter takes the picture.
void TransitionProgress::setupTransition() {
  _sceneToBeModified = _outScene;
  _from = 100.0f;
  _to = 0.0f;
}

// The base class has no shape for the wipe. With null, onEnter adds no node and the incoming scene
// shows at once, until the timer ends the transition.
ProgressTimer* TransitionProgress::progressTimerNodeWithRenderTexture(RenderTexture*) { return nullptr; }

void TransitionProgress::onEnter() {
  TransitionScene::onEnter();
  if (!_inScene) return;
  setupTransition();
  const Size s = winSize();
  RenderTexture* texture = RenderTexture::create(static_cast<int>(s.width), static_cast<int>(s.height));
  if (!texture || !_sceneToBeModified) return;
  // The picture has to be taken before the visibility changes below, while the chosen scene can
  // still be drawn.
  texture->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
  _sceneToBeModified->visit(Director::getInstance()->getRenderer(), Mat4::IDENTITY, 0);
  texture->end();
  // The snapshot stands in for the out scene from now on.
  if (_sceneToBeModified == _outScene) hideOutShowIn();
  ProgressTimer* node = progressTimerNodeWithRenderTexture(texture);
  if (!node) return;
  // The starting percentage is set before the node is added, so it is not seen at another value
  // before its action begins.
  node->setPercentage(_from);
  addChild(node, 2, kSceneRadial);
  run(node, ProgressFromTo::create(_duration, _from, _to));
}

void TransitionProgress::onExit() {
  if (getChildByTag(kSceneRadial)) removeChildByTag(kSceneRadial, true);
  TransitionScene::onExit();
}

namespace {

ProgressTimer* timer_over(RenderTexture* texture, ProgressTimer::Type type, const Vec2& midpoint, const Vec2& rate,
                          bool reverse) {
  ProgressTimer* node = texture ? ProgressTimer::create(texture->getSprite()) : nullptr;
  if (!node) return nullptr;
  if (Sprite* sprite = node->getSprite()) sprite->setFlippedY(true);
  node->setType(type);
  node->setMidpoint(midpoint);
  node->setBarChangeRate(rate);
  node->setReverseDirection(reverse);
  const Size s = texture->getSprite()->getContentSize();
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  // Centred over the picture's area: a 480 by 320 picture puts the node at (240, 160), where it
  // covers the window exactly.
  node->setPosition(s.width / 2.0f, s.height / 2.0f);
  return node;
}

}  // namespace

// The type argument is a bare enumerator name, completed inside the macro; the number pairs are
// the midpoint and the rate of change along x and y.
#define MX_PROGRESS_DEF(Name, type, mx, my, rx, ry, reverse)                                          \
  Name* Name::create(float duration, Scene* scene) { return make_transition<Name>(duration, scene); } \
  ProgressTimer* Name::progressTimerNodeWithRenderTexture(RenderTexture* texture) {                   \
    return timer_over(texture, ProgressTimer::Type::type, Vec2(mx, my), Vec2(rx, ry), reverse);       \
  }
// A rate of (1, 0) changes the bar in width only, (0, 1) in height only and (1, 1) in both about
// the centre. The last two rows have equal values and differ through setupTransition alone.
MX_PROGRESS_DEF(TransitionProgressRadialCCW, RADIAL, 0.5f, 0.5f, 1.0f, 1.0f, false)
MX_PROGRESS_DEF(TransitionProgressRadialCW, RADIAL, 0.5f, 0.5f, 1.0f, 1.0f, true)
MX_PROGRESS_DEF(TransitionProgressHorizontal, BAR, 1.0f, 0.0f, 1.0f, 0.0f, false)
MX_PROGRESS_DEF(TransitionProgressVertical, BAR, 0.0f, 0.0f, 0.0f, 1.0f, false)
MX_PROGRESS_DEF(TransitionProgressInOut, BAR, 0.5f, 0.5f, 1.0f, 1.0f, false)
MX_PROGRESS_DEF(TransitionProgressOutIn, BAR, 0.5f, 0.5f, 1.0f, 1.0f, false)
#undef MX_PROGRESS_DEF

void TransitionProgressInOut::setupTransition() {
  // Here the picture shows the incoming scene and grows from 0 to 100 percent over the outgoing
  // one, which therefore stays visible until finish.
  _sceneToBeModified = _inScene;
  _from = 0.0f;
  _to = 100.0f;
}

}  // namespace mirel2d
