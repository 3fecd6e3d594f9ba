// Natives of the scene transitions.

#include "2d/Transition.h"
#include "actions/ActionInterval.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"

// Builds the tables of natives through which scripts create and drive scene transitions. A class
// has a list macro for its methods and one for its statics, and the table macros turn these lists
// into the tables; classes of the same shape share one family list that takes the class name as a
// parameter. Rows that only name a member leave the signature to the binding layer, while rows for
// overloaded members spell out the signatures to bind. The ease interface at the end has its own
// route from the script's `this` to an engine pointer, because that pointer is found by a runtime
// cast from the transition.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::ActionInterval;
using mirel2d::Color3B;
using mirel2d::Scene;
using mirel2d::TransitionFade;
using mirel2d::TransitionSceneOriented;
using Orientation = mirel2d::TransitionScene::Orientation;

// The transitions: the create of one form (duration, scene), the flips'
// (duration, scene) or (duration, scene, orientation), and the ctor, with
// action() and the easing for some.
// clang-format off
#define TRANSITION_STATICS(Cls, S, F, B, R) \
  F(Cls, create)
// `create` is overloaded in the flip classes, so its name alone would not say which function to
// bind and both signatures are spelled out. The class name is pasted into the return type, so a
// form yields the concrete class and not the base. The number in `counted` is the length of the
// shorter form: create(0.5, scene) fits the first signature, create(0.5, scene, orientation) the
// second.
#define FLIP_STATICS(Cls, S, F, B, R) \
  B(Cls, create, counted<2>(static_overloads<MX_STATIC_MEMBER(mirel2d::Cls, create, mirel2d::Cls*(float, Scene*)), MX_STATIC_MEMBER(mirel2d::Cls, create, mirel2d::Cls*(float, Scene*, Orientation))>()))
// For classes whose table holds nothing but the ctor. The parameters M and B stay in the list
// although it has no such rows, because the family macro is handed these lists by name and must be
// able to expand them all in the same way.
#define TRANSITION_METHODS(Cls, M, B, R) \
  R(MX_FN(Cls, ctor, 0))
// Used by TransitionMoveInL, TransitionSlideInL and TransitionSplitCols. The R, T and B variants
// and TransitionSplitRows take the ctor-only list, so a row added here does not appear in their
// own tables.
#define ACTION_TRANSITION_METHODS(Cls, M, B, R) \
  M(Cls, action) \
  M(Cls, easeActionWithAction) \
  R(MX_FN(Cls, ctor, 0))
// The list above without the `action` row, for TransitionShrinkGrow and TransitionTurnOffTiles.
// TransitionFadeTR also has the easing, but keeps a list of its own because it adds
// actionWithSize.
#define EASED_TRANSITION_METHODS(Cls, M, B, R) \
  M(Cls, easeActionWithAction) \
  R(MX_FN(Cls, ctor, 0))
// clang-format on

// clang-format off
#define TRANSITION_SCENE_METHODS(M, B, R) \
  M(TransitionScene, getInScene) \
  M(TransitionScene, finish) \
  M(TransitionScene, initWithDuration) \
  M(TransitionScene, getDuration) \
  M(TransitionScene, hideOutShowIn) \
  R(MX_FN(TransitionScene, ctor, 0))
// clang-format on
// clang-format off
#define TRANSITION_SCENE_STATICS(S, F, B, R) \
  F(TransitionScene, create)
// clang-format on
MX_METHOD_TABLE(TransitionScene, TRANSITION_SCENE_METHODS)
MX_STATIC_TABLE(TransitionScene, TRANSITION_SCENE_STATICS)

// clang-format off
#define TRANSITION_SCENE_ORIENTED_METHODS(M, B, R) \
  B(TransitionSceneOriented, initWithDuration, method<MX_MEMBER(mirel2d::TransitionSceneOriented, initWithDuration, bool(float, Scene*, Orientation))>()) \
  R(MX_FN(TransitionSceneOriented, ctor, 0))
// clang-format on
MX_METHOD_TABLE(TransitionSceneOriented, TRANSITION_SCENE_ORIENTED_METHODS)
// clang-format off
#define TRANSITION_SCENE_ORIENTED_STATICS(S, F, B, R) \
  F(TransitionSceneOriented, create)
// clang-format on
MX_STATIC_TABLE(TransitionSceneOriented, TRANSITION_SCENE_ORIENTED_STATICS)

MX_FAMILY_TABLES(TransitionFlipX, TRANSITION_METHODS, FLIP_STATICS)
MX_FAMILY_TABLES(TransitionFlipY, TRANSITION_METHODS, FLIP_STATICS)
MX_FAMILY_TABLES(TransitionFlipAngular, TRANSITION_METHODS, FLIP_STATICS)
MX_FAMILY_TABLES(TransitionZoomFlipX, TRANSITION_METHODS, FLIP_STATICS)
MX_FAMILY_TABLES(TransitionZoomFlipY, TRANSITION_METHODS, FLIP_STATICS)
MX_FAMILY_TABLES(TransitionZoomFlipAngular, TRANSITION_METHODS, FLIP_STATICS)

// clang-format off
#define TRANSITION_FADE_STATICS(S, F, B, R) \
  B(TransitionFade, create, counted<2>(static_overloads<MX_STATIC_MEMBER(TransitionFade, create, TransitionFade*(float, Scene*)), MX_STATIC_MEMBER(TransitionFade, create, TransitionFade*(float, Scene*, const Color3B&))>()))
// clang-format on
MX_STATIC_TABLE(TransitionFade, TRANSITION_FADE_STATICS)
// clang-format off
#define TRANSITION_FADE_METHODS(M, B, R) \
  B(TransitionFade, initWithDuration, counted<2>(method_overloads<MX_MEMBER(TransitionFade, initWithDuration, bool(float, Scene*)), MX_MEMBER(TransitionFade, initWithDuration, bool(float, Scene*, const Color3B&))>())) \
  R(MX_FN(TransitionFade, ctor, 0))
// clang-format on
MX_METHOD_TABLE(TransitionFade, TRANSITION_FADE_METHODS)

// clang-format off
#define TRANSITION_PAGE_TURN_METHODS(M, B, R) \
  M(TransitionPageTurn, actionWithSize) \
  B(TransitionPageTurn, initWithDuration, method<MX_MEMBER(mirel2d::TransitionPageTurn, initWithDuration, bool(float, Scene*, bool))>()) \
  R(MX_FN(TransitionPageTurn, ctor, 0))
// clang-format on
// clang-format off
#define TRANSITION_PAGE_TURN_STATICS(S, F, B, R) \
  F(TransitionPageTurn, create)
// clang-format on
MX_STATIC_TABLE(TransitionPageTurn, TRANSITION_PAGE_TURN_STATICS)
MX_METHOD_TABLE(TransitionPageTurn, TRANSITION_PAGE_TURN_METHODS)

// clang-format off
#define TRANSITION_FADE_TR_METHODS(M, B, R) \
  M(TransitionFadeTR, easeActionWithAction) \
  M(TransitionFadeTR, actionWithSize) \
  R(MX_FN(TransitionFadeTR, ctor, 0))
// clang-format on
// clang-format off
#define TRANSITION_FADE_TR_STATICS(S, F, B, R) \
  F(TransitionFadeTR, create)
// clang-format on
MX_METHOD_TABLE(TransitionFadeTR, TRANSITION_FADE_TR_METHODS)
MX_STATIC_TABLE(TransitionFadeTR, TRANSITION_FADE_TR_STATICS)

MX_FAMILY_TABLES(TransitionMoveInL, ACTION_TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionSlideInL, ACTION_TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionSplitCols, ACTION_TRANSITION_METHODS, TRANSITION_STATICS)

MX_FAMILY_TABLES(TransitionShrinkGrow, EASED_TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionTurnOffTiles, EASED_TRANSITION_METHODS, TRANSITION_STATICS)

MX_FAMILY_TABLES(TransitionCrossFade, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionFadeBL, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionFadeUp, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionFadeDown, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionJumpZoom, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionRotoZoom, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionMoveInR, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionMoveInT, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionMoveInB, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionSlideInR, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionSlideInT, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionSlideInB, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionSplitRows, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionProgress, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionProgressRadialCCW, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionProgressRadialCW, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionProgressHorizontal, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionProgressVertical, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionProgressInOut, TRANSITION_METHODS, TRANSITION_STATICS)
MX_FAMILY_TABLES(TransitionProgressOutIn, TRANSITION_METHODS, TRANSITION_STATICS)

// The interface's own native: `this` must stand for a transition whose
// engine class carries the interface (the pointer is converted to it);
// anything else is an invalid native object.
namespace jsb_native {
// A full specialization has to be declared before the first use that would instantiate the general
// template, so this must stay above the TransitionEaseScene table. A null result covers three
// cases: `this` is no object, it has no transition behind it, or that transition lacks the
// interface.
template <>
mirel2d::TransitionEaseScene* this_native<mirel2d::TransitionEaseScene>(JSContext*, const JS::CallArgs& args) {
  // A native called as a plain function gets undefined as `this`, and toObject() may be used on
  // object values only, so the type is tested first.
  JS::Value thisv = args.thisv();
  if (!thisv.isObject()) return nullptr;
  // Two steps: the script object is resolved as a TransitionScene, then the cast looks at the real
  // class of that instance. The cast may move the address to the interface's part of the object,
  // which a reinterpreting cast would not do. dynamic_cast of a null pointer gives null, so a
  // failed first step needs no test of its own.
  return dynamic_cast<mirel2d::TransitionEaseScene*>(object_native_as<mirel2d::TransitionScene>(&thisv.toObject()));
}
}  // namespace jsb_native
// clang-format off
#define TRANSITION_EASE_SCENE_METHODS(M, B, R) \
  M(TransitionEaseScene, easeActionWithAction)
// clang-format on
MX_METHOD_TABLE(TransitionEaseScene, TRANSITION_EASE_SCENE_METHODS)
