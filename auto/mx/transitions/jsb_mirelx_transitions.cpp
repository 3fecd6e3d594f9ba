// Natives of the scene transitions.

#include "2d/Transition.h"
#include "actions/ActionInterval.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "mx/jsb_mirelx_tables.h"

// Generates natives and function tables for the scene transitions, with one macro per class shape
// so that a class usually takes a single line. Plain classes get create and ctor, the action and
// eased shapes add the methods a script may call, and the flips and TransitionFade choose between
// overloads with and without an extra argument. A class belongs to just one shape macro, because
// each defines the same js_mirelx_Class_create and js_mirelx_Class_methods names. The final part
// binds the easing interface, which is no transition class itself and so needs its own way of
// finding the native behind `this`.
#define MX_SOURCE_PATH "auto/jsb_mirelx_transitions"

using mirel2d::ActionInterval;
using mirel2d::Color3B;
using mirel2d::Scene;
using mirel2d::TransitionFade;
using mirel2d::TransitionSceneOriented;
using Orientation = mirel2d::TransitionScene::Orientation;

// The create of one form (duration, scene) and its static table.
// clang-format off
#define MX_TRANSITION_CREATE(Cls)                                                     \
  MX_BIND(js_mirelx_##Cls##_create, factory<&mirel2d::Cls::create>("mirel2d::" #Cls)) \
  MX_CREATE_TABLE(Cls, 2)
// clang-format on
// Classes with nothing beyond their ctor and create.
#define MX_PLAIN_TRANSITION(Cls) \
  MX_TRANSITION_CREATE(Cls)      \
  const JSFunctionSpec js_mirelx_##Cls##_methods[] = {MX_FN(Cls, ctor, 0), JS_FS_END};

// The base class takes the common (duration, scene) create but not MX_PLAIN_TRANSITION, since it
// has methods to expose and that macro would already define its method table. In the list that
// follows, an M row is enough for both the native and its table entry, while the R row puts in a
// finished entry, here the ctor.
MX_TRANSITION_CREATE(TransitionScene)
// clang-format off
#define TRANSITION_SCENE_METHODS(M, B, R) \
  M(TransitionScene, getInScene) \
  M(TransitionScene, finish) \
  M(TransitionScene, initWithDuration) \
  M(TransitionScene, getDuration) \
  M(TransitionScene, hideOutShowIn) \
  R(MX_FN(TransitionScene, ctor, 0))
// clang-format on
MX_METHOD_TABLE(TransitionScene, TRANSITION_SCENE_METHODS)

MX_BIND(js_mirelx_TransitionSceneOriented_create,
        factory<&mirel2d::TransitionSceneOriented::create>("mirel2d::TransitionSceneOriented"))
MX_BIND(js_mirelx_TransitionSceneOriented_initWithDuration,
        method<MX_MEMBER(mirel2d::TransitionSceneOriented, initWithDuration, bool(float, Scene*, Orientation))>())
const JSFunctionSpec js_mirelx_TransitionSceneOriented_methods[] = {MX_FN(TransitionSceneOriented, initWithDuration, 3),
                                                                    MX_FN(TransitionSceneOriented, ctor, 0), JS_FS_END};
// Listed with 3 because this create has one form and needs the orientation. The flips below are
// listed with 2, as their orientation may be left out: a flip created from (1.5, scene) uses the
// two-parameter overload, and one from (1.5, scene, orientation) the three-parameter one.
MX_CREATE_TABLE(TransitionSceneOriented, 3)

// The flips: (duration, scene) or (duration, scene, orientation).
#define MX_FLIP(Cls)                                                                                             \
  MX_BIND(js_mirelx_##Cls##_create,                                                                              \
          static_overloads<MX_STATIC_MEMBER(mirel2d::Cls, create, mirel2d::Cls*(float, Scene*)),                 \
                           MX_STATIC_MEMBER(mirel2d::Cls, create, mirel2d::Cls*(float, Scene*, Orientation))>()) \
  MX_CREATE_TABLE(Cls, 2)                                                                                        \
  const JSFunctionSpec js_mirelx_##Cls##_methods[] = {MX_FN(Cls, ctor, 0), JS_FS_END};
MX_FLIP(TransitionFlipX)
MX_FLIP(TransitionFlipY)
MX_FLIP(TransitionFlipAngular)
MX_FLIP(TransitionZoomFlipX)
MX_FLIP(TransitionZoomFlipY)
MX_FLIP(TransitionZoomFlipAngular)

MX_BIND(js_mirelx_TransitionFade_create,
        static_overloads<MX_STATIC_MEMBER(TransitionFade, create, TransitionFade*(float, Scene*)),
                         MX_STATIC_MEMBER(TransitionFade, create, TransitionFade*(float, Scene*, const Color3B&))>())
MX_BIND(js_mirelx_TransitionFade_initWithDuration,
        method_overloads<MX_MEMBER(TransitionFade, initWithDuration, bool(float, Scene*)),
                         MX_MEMBER(TransitionFade, initWithDuration, bool(float, Scene*, const Color3B&))>())
MX_CREATE_TABLE(TransitionFade, 2)
const JSFunctionSpec js_mirelx_TransitionFade_methods[] = {MX_FN(TransitionFade, initWithDuration, 2),
                                                           MX_FN(TransitionFade, ctor, 0), JS_FS_END};

// create is named without a signature, which works only while the engine class has a single
// create. initWithDuration in the list below is instead picked by its full signature (float,
// Scene*, bool), so the binding keeps to the form with the bool. Its B row carries a ready binding
// expression where an M row has just the member name. The create table says 3 since the bool is
// part of the call.
MX_BIND(js_mirelx_TransitionPageTurn_create,
        factory<&mirel2d::TransitionPageTurn::create>("mirel2d::TransitionPageTurn"))
// clang-format off
#define TRANSITION_PAGE_TURN_METHODS(M, B, R) \
  M(TransitionPageTurn, actionWithSize) \
  B(TransitionPageTurn, initWithDuration, method<MX_MEMBER(mirel2d::TransitionPageTurn, initWithDuration, bool(float, Scene*, bool))>()) \
  R(MX_FN(TransitionPageTurn, ctor, 0))
// clang-format on
MX_CREATE_TABLE(TransitionPageTurn, 3)
MX_METHOD_TABLE(TransitionPageTurn, TRANSITION_PAGE_TURN_METHODS)

MX_TRANSITION_CREATE(TransitionFadeTR)
// clang-format off
#define TRANSITION_FADE_TR_METHODS(M, B, R) \
  M(TransitionFadeTR, easeActionWithAction) \
  M(TransitionFadeTR, actionWithSize) \
  R(MX_FN(TransitionFadeTR, ctor, 0))
// clang-format on
MX_METHOD_TABLE(TransitionFadeTR, TRANSITION_FADE_TR_METHODS)

// Classes whose action() and easing the script may call.
#define MX_ACTION_TRANSITION(Cls)                                                                                 \
  MX_TRANSITION_CREATE(Cls)                                                                                       \
  MX_BIND(js_mirelx_##Cls##_action, method<&mirel2d::Cls::action>())                                              \
  MX_BIND(js_mirelx_##Cls##_easeActionWithAction, method<&mirel2d::Cls::easeActionWithAction>())                  \
  const JSFunctionSpec js_mirelx_##Cls##_methods[] = {MX_FN(Cls, action, 0), MX_FN(Cls, easeActionWithAction, 1), \
                                                      MX_FN(Cls, ctor, 0), JS_FS_END};
MX_ACTION_TRANSITION(TransitionMoveInL)
MX_ACTION_TRANSITION(TransitionSlideInL)
MX_ACTION_TRANSITION(TransitionSplitCols)

#define MX_EASED_TRANSITION(Cls)                                                                                \
  MX_TRANSITION_CREATE(Cls)                                                                                     \
  MX_BIND(js_mirelx_##Cls##_easeActionWithAction, method<&mirel2d::Cls::easeActionWithAction>())                \
  const JSFunctionSpec js_mirelx_##Cls##_methods[] = {MX_FN(Cls, easeActionWithAction, 1), MX_FN(Cls, ctor, 0), \
                                                      JS_FS_END};
MX_EASED_TRANSITION(TransitionShrinkGrow)
MX_EASED_TRANSITION(TransitionTurnOffTiles)

MX_PLAIN_TRANSITION(TransitionCrossFade)
MX_PLAIN_TRANSITION(TransitionFadeBL)
MX_PLAIN_TRANSITION(TransitionFadeUp)
MX_PLAIN_TRANSITION(TransitionFadeDown)
MX_PLAIN_TRANSITION(TransitionJumpZoom)
MX_PLAIN_TRANSITION(TransitionRotoZoom)
MX_PLAIN_TRANSITION(TransitionMoveInR)
MX_PLAIN_TRANSITION(TransitionMoveInT)
MX_PLAIN_TRANSITION(TransitionMoveInB)
MX_PLAIN_TRANSITION(TransitionSlideInR)
MX_PLAIN_TRANSITION(TransitionSlideInT)
MX_PLAIN_TRANSITION(TransitionSlideInB)
MX_PLAIN_TRANSITION(TransitionSplitRows)
MX_PLAIN_TRANSITION(TransitionProgress)
MX_PLAIN_TRANSITION(TransitionProgressRadialCCW)
MX_PLAIN_TRANSITION(TransitionProgressRadialCW)
MX_PLAIN_TRANSITION(TransitionProgressHorizontal)
MX_PLAIN_TRANSITION(TransitionProgressVertical)
MX_PLAIN_TRANSITION(TransitionProgressInOut)
MX_PLAIN_TRANSITION(TransitionProgressOutIn)

// The interface's own native: `this` must stand for a transition whose
// engine class carries the interface (the pointer is converted to it);
// anything else is an invalid native object.
namespace jsb_shape {
// Replaces the general lookup for this one type. It must be declared ahead of the
// TransitionEaseScene table below, whose native instantiates this_native for the interface; C++
// doesn't allow an explicit specialisation after such a use. The context parameter is unnamed
// because the lookup never needs it: it reports failure by null alone.
template <>
mirel2d::TransitionEaseScene* this_native<mirel2d::TransitionEaseScene>(JSContext*, const JS::CallArgs& args) {
  // Taken as the raw value, since `this` can be a primitive when a script calls the function
  // detached or through call().
  JS::Value thisv = args.thisv();
  // Has to come before toObject(), which is valid only on a value that holds an object.
  if (!thisv.isObject()) return nullptr;
  // Works in two steps: the object is first resolved to a TransitionScene, then the engine object
  // is asked at run time whether it also implements the interface. The cast may shift the pointer,
  // as the interface can sit at another offset inside the engine object than the transition base,
  // so a reinterpretation of the stored pointer would not do. dynamic_cast on null gives null,
  // which lets one expression cover both an object that is no transition and a transition without
  // easing.
  return dynamic_cast<mirel2d::TransitionEaseScene*>(object_native_as<mirel2d::TransitionScene>(&thisv.toObject()));
}
}  // namespace jsb_shape
// clang-format off
#define TRANSITION_EASE_SCENE_METHODS(M, B, R) \
  M(TransitionEaseScene, easeActionWithAction)
// clang-format on
MX_METHOD_TABLE(TransitionEaseScene, TRANSITION_EASE_SCENE_METHODS)
