// Natives of the easing actions.

#include "actions/ActionTypes.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"

// Builds the tables of natives through which scripts reach the easing actions. A list macro names
// a class's rows once, and the table macros turn it into the method and static tables. ActionEase,
// EaseRateAction, EaseElastic and EaseBezierAction have lists of their own, while the In, Out and
// InOut variants share EASE_METHODS and differ only in which statics list they take. The shared
// method list holds just the ctor; initWithAction sits in the tables of ActionEase, EaseRateAction
// and EaseElastic. The elastic one supplies 0.3 as second argument when a script passes only the
// action.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::ActionInterval;

// clang-format off
#define ACTION_EASE_METHODS(M, B, R) \
  M(ActionEase, initWithAction) \
  M(ActionEase, getInnerAction)
// clang-format on
MX_METHOD_TABLE(ActionEase, ACTION_EASE_METHODS)

// clang-format off
#define EASE_RATE_ACTION_STATICS(S, F, B, R) \
  F(EaseRateAction, create)
// clang-format on
// clang-format off
#define EASE_RATE_ACTION_METHODS(M, B, R) \
  M(EaseRateAction, setRate) \
  M(EaseRateAction, initWithAction) \
  M(EaseRateAction, getRate)
// clang-format on
MX_METHOD_TABLE(EaseRateAction, EASE_RATE_ACTION_METHODS)
MX_STATIC_TABLE(EaseRateAction, EASE_RATE_ACTION_STATICS)

// clang-format off
#define EASE_ELASTIC_METHODS(M, B, R) \
  M(EaseElastic, setPeriod) \
  B(EaseElastic, initWithAction, counted<1>(method_defaults<&mirel2d::EaseElastic::initWithAction, 1>(0.3f))) \
  M(EaseElastic, getPeriod)
// clang-format on
MX_METHOD_TABLE(EaseElastic, EASE_ELASTIC_METHODS)

const JSFunctionSpec js_mirelx_EaseBounce_methods[] = {JS_FS_END};

// The easing actions made from an inner action (and a rate): a create
// function and the ctor.
// clang-format off
#define EASE_METHODS(Cls, M, B, R) \
  R(MX_FN(Cls, ctor, 0))
// For classes whose create has a single C++ signature, so naming the member is enough to bind it.
// MX_FAMILY_TABLES fills in Cls: EaseSineIn gives the row F(EaseSineIn, create). S, B and R go
// unused here but stay in the parameter list, since the family lists share one shape. A class
// whose create is overloaded cannot use this list, because a bare overloaded name does not tell
// which function is meant.
#define EASE_STATICS(Cls, S, F, B, R) \
  F(Cls, create)
// The three elastic classes have two create functions, so each is picked out by its full
// signature. A script call with just the inner action goes to the first form, and one with the
// action and a float goes to the second; the argument count alone tells them apart. The 1 in
// counted<1> is the length of the shortest form and must follow it if the forms change. Cls is
// qualified with mirel2d because only ActionInterval has a using declaration in this file.
#define ELASTIC_EASE_STATICS(Cls, S, F, B, R) \
  B(Cls, create, counted<1>(static_overloads<MX_STATIC_MEMBER(mirel2d::Cls, create, mirel2d::Cls*(ActionInterval*)), MX_STATIC_MEMBER(mirel2d::Cls, create, mirel2d::Cls*(ActionInterval*, float))>()))
// clang-format on
MX_FAMILY_TABLES(EaseIn, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseInOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseElasticIn, EASE_METHODS, ELASTIC_EASE_STATICS)
MX_FAMILY_TABLES(EaseElasticOut, EASE_METHODS, ELASTIC_EASE_STATICS)
MX_FAMILY_TABLES(EaseElasticInOut, EASE_METHODS, ELASTIC_EASE_STATICS)

// clang-format off
#define EASE_BEZIER_ACTION_STATICS(S, F, B, R) \
  F(EaseBezierAction, create)
// clang-format on
// clang-format off
#define EASE_BEZIER_ACTION_METHODS(M, B, R) \
  M(EaseBezierAction, setBezierParamer) \
  R(MX_FN(EaseBezierAction, ctor, 0))
// clang-format on
MX_METHOD_TABLE(EaseBezierAction, EASE_BEZIER_ACTION_METHODS)
MX_STATIC_TABLE(EaseBezierAction, EASE_BEZIER_ACTION_STATICS)

MX_FAMILY_TABLES(EaseBackIn, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseBackInOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseBackOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseBounceIn, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseBounceInOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseBounceOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseCircleActionIn, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseCircleActionInOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseCircleActionOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseCubicActionIn, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseCubicActionInOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseCubicActionOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseExponentialIn, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseExponentialInOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseExponentialOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseQuadraticActionIn, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseQuadraticActionInOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseQuadraticActionOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseQuarticActionIn, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseQuarticActionInOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseQuarticActionOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseQuinticActionIn, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseQuinticActionInOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseQuinticActionOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseSineIn, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseSineInOut, EASE_METHODS, EASE_STATICS)
MX_FAMILY_TABLES(EaseSineOut, EASE_METHODS, EASE_STATICS)
