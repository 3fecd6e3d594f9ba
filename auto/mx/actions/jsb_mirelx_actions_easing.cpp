// Natives of the easing actions.

#include "actions/ActionTypes.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"

// Binds the easing actions for scripts. Classes with methods of their own name them in a list
// macro that MX_METHOD_TABLE or MX_STATIC_TABLE expands; in a method list, M entries give only a
// member name, B entries carry an explicit binding and R entries are finished table rows. The many
// classes that expose just a constructor hook and create go through three short macros instead,
// which differ in how create is bound and how many arguments it declares. Adding such a class
// takes one line with the right macro.
#define MX_SOURCE_PATH "auto/jsb_mirelx_actions_easing"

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

// Expects js_mirelx_<Cls>_create to be bound already, so the wrappers below run MX_BIND first. Cls
// is pasted into identifiers and must be a bare class name; the wrappers add mirel2d:: themselves.
// MX_PLAIN_EASE(EaseSineIn), for example, yields js_mirelx_EaseSineIn_methods and
// js_mirelx_EaseSineIn_statics, with create declared as 1. Rate eases declare 2. Elastic eases
// declare 1, the shorter of two overloads, and a second argument selects the one with a float.
// EaseElastic's own initWithAction above has a default instead: with only an action, 0.3 is used.
#define MX_EASE_TABLES(Cls, createArgs)                                                \
  const JSFunctionSpec js_mirelx_##Cls##_methods[] = {MX_FN(Cls, ctor, 0), JS_FS_END}; \
  const JSFunctionSpec js_mirelx_##Cls##_statics[] = {MX_FN(Cls, create, createArgs), JS_FS_END};

// clang-format off
#define MX_RATE_EASE(Cls)                                                             \
  MX_BIND(js_mirelx_##Cls##_create, factory<&mirel2d::Cls::create>("mirel2d::" #Cls)) \
  MX_EASE_TABLES(Cls, 2)
// clang-format on
MX_RATE_EASE(EaseIn)
MX_RATE_EASE(EaseOut)
MX_RATE_EASE(EaseInOut)

#define MX_ELASTIC_EASE(Cls)                                                                                 \
  MX_BIND(js_mirelx_##Cls##_create,                                                                          \
          static_overloads<MX_STATIC_MEMBER(mirel2d::Cls, create, mirel2d::Cls*(ActionInterval*)),           \
                           MX_STATIC_MEMBER(mirel2d::Cls, create, mirel2d::Cls*(ActionInterval*, float))>()) \
  MX_EASE_TABLES(Cls, 1)
MX_ELASTIC_EASE(EaseElasticIn)
MX_ELASTIC_EASE(EaseElasticOut)
MX_ELASTIC_EASE(EaseElasticInOut)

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

// clang-format off
#define MX_PLAIN_EASE(Cls)                                                            \
  MX_BIND(js_mirelx_##Cls##_create, factory<&mirel2d::Cls::create>("mirel2d::" #Cls)) \
  MX_EASE_TABLES(Cls, 1)
// clang-format on
MX_PLAIN_EASE(EaseBackIn)
MX_PLAIN_EASE(EaseBackInOut)
MX_PLAIN_EASE(EaseBackOut)
MX_PLAIN_EASE(EaseBounceIn)
MX_PLAIN_EASE(EaseBounceInOut)
MX_PLAIN_EASE(EaseBounceOut)
MX_PLAIN_EASE(EaseCircleActionIn)
MX_PLAIN_EASE(EaseCircleActionInOut)
MX_PLAIN_EASE(EaseCircleActionOut)
MX_PLAIN_EASE(EaseCubicActionIn)
MX_PLAIN_EASE(EaseCubicActionInOut)
MX_PLAIN_EASE(EaseCubicActionOut)
MX_PLAIN_EASE(EaseExponentialIn)
MX_PLAIN_EASE(EaseExponentialInOut)
MX_PLAIN_EASE(EaseExponentialOut)
MX_PLAIN_EASE(EaseQuadraticActionIn)
MX_PLAIN_EASE(EaseQuadraticActionInOut)
MX_PLAIN_EASE(EaseQuadraticActionOut)
MX_PLAIN_EASE(EaseQuarticActionIn)
MX_PLAIN_EASE(EaseQuarticActionInOut)
MX_PLAIN_EASE(EaseQuarticActionOut)
MX_PLAIN_EASE(EaseQuinticActionIn)
MX_PLAIN_EASE(EaseQuinticActionInOut)
MX_PLAIN_EASE(EaseQuinticActionOut)
MX_PLAIN_EASE(EaseSineIn)
MX_PLAIN_EASE(EaseSineInOut)
MX_PLAIN_EASE(EaseSineOut)
