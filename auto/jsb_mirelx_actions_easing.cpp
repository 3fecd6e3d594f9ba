// Natives of the easing actions.

#include "actions/ActionTypes.h"
#include "js/PropertySpec.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"

// Exposes the engine's easing actions to scripts as JSFunctionSpec tables, one set of tables per
// class. The MX_ macros first produce natives named js_mirelx_<class>_<method>, and the tables
// then refer to them by that name, so each native has to come before its table. Methods tables
// hold calls made on an instance, and statics tables hold create. Classes that differ only in
// their name share one table-building macro, while those with extra methods have their tables
// written out.
#define MX_SOURCE_PATH "auto/jsb_mirelx_actions_easing"

using mirel2d::ActionInterval;

MX_METHOD(ActionEase, initWithAction)
MX_METHOD(ActionEase, getInnerAction)
const JSFunctionSpec js_mirelx_ActionEase_methods[] = {
    JS_FN("initWithAction", js_mirelx_ActionEase_initWithAction, 1, kNativeFlags),
    JS_FN("getInnerAction", js_mirelx_ActionEase_getInnerAction, 0, kNativeFlags), JS_FS_END};

// Unlike the concrete rate classes further down, this table has no ctor entry. Both create and
// initWithAction declare two arguments, the action and its rate.
MX_FACTORY(EaseRateAction, create, &mirel2d::EaseRateAction::create)
MX_METHOD(EaseRateAction, setRate)
MX_METHOD(EaseRateAction, initWithAction)
MX_METHOD(EaseRateAction, getRate)
const JSFunctionSpec js_mirelx_EaseRateAction_methods[] = {
    JS_FN("setRate", js_mirelx_EaseRateAction_setRate, 1, kNativeFlags),
    JS_FN("initWithAction", js_mirelx_EaseRateAction_initWithAction, 2, kNativeFlags),
    JS_FN("getRate", js_mirelx_EaseRateAction_getRate, 0, kNativeFlags), JS_FS_END};
const JSFunctionSpec js_mirelx_EaseRateAction_statics[] = {
    JS_FN("create", js_mirelx_EaseRateAction_create, 2, kNativeFlags), JS_FS_END};

// The 1 and 0.3f supply a default for what follows the first argument, so initWithAction(action)
// acts like initWithAction(action, 0.3). A pointer to member carries no C++ default arguments,
// which is why the value is spelled out. The table declares length 1, counting only the required
// argument.
MX_METHOD(EaseElastic, setPeriod)
MX_METHOD_DEFAULTS(EaseElastic, initWithAction, &mirel2d::EaseElastic::initWithAction, 1, 0.3f)
MX_METHOD(EaseElastic, getPeriod)
const JSFunctionSpec js_mirelx_EaseElastic_methods[] = {
    JS_FN("setPeriod", js_mirelx_EaseElastic_setPeriod, 1, kNativeFlags),
    JS_FN("initWithAction", js_mirelx_EaseElastic_initWithAction, 1, kNativeFlags),
    JS_FN("getPeriod", js_mirelx_EaseElastic_getPeriod, 0, kNativeFlags), JS_FS_END};

// Only the terminator, so defining functions from this table adds nothing.
const JSFunctionSpec js_mirelx_EaseBounce_methods[] = {JS_FS_END};

// Builds both tables by pasting the class name: MX_EASE_TABLES(EaseIn, 2) gives
// js_mirelx_EaseIn_methods with ctor and js_mirelx_EaseIn_statics with a two-argument create. The
// create native must already exist and the ctor native must be declared. The expansion ends in its
// own semicolon, so uses take none. The elastic classes pass 1 although create also has a form
// with a float, because that second argument is optional.
#define MX_EASE_TABLES(Cls, createArgs)                                                                       \
  const JSFunctionSpec js_mirelx_##Cls##_methods[] = {JS_FN("ctor", js_mirelx_##Cls##_ctor, 0, kNativeFlags), \
                                                      JS_FS_END};                                             \
  const JSFunctionSpec js_mirelx_##Cls##_statics[] = {                                                        \
      JS_FN("create", js_mirelx_##Cls##_create, createArgs, kNativeFlags), JS_FS_END};

// clang-format off
#define MX_RATE_EASE(Cls)                                                      \
  MX_FACTORY(Cls, create, &mirel2d::Cls::create)                               \
  MX_EASE_TABLES(Cls, 2)
// clang-format on
MX_RATE_EASE(EaseIn)
MX_RATE_EASE(EaseOut)
MX_RATE_EASE(EaseInOut)

#define MX_ELASTIC_EASE(Cls)                                                                               \
  MX_STATIC_OVERLOADS(Cls, create, MX_STATIC_MEMBER(mirel2d::Cls, create, mirel2d::Cls*(ActionInterval*)), \
                      MX_STATIC_MEMBER(mirel2d::Cls, create, mirel2d::Cls*(ActionInterval*, float)))       \
  MX_EASE_TABLES(Cls, 1)
MX_ELASTIC_EASE(EaseElasticIn)
MX_ELASTIC_EASE(EaseElasticOut)
MX_ELASTIC_EASE(EaseElasticInOut)

MX_FACTORY(EaseBezierAction, create, &mirel2d::EaseBezierAction::create)
MX_METHOD(EaseBezierAction, setBezierParamer)
const JSFunctionSpec js_mirelx_EaseBezierAction_methods[] = {
    JS_FN("setBezierParamer", js_mirelx_EaseBezierAction_setBezierParamer, 4, kNativeFlags),
    JS_FN("ctor", js_mirelx_EaseBezierAction_ctor, 0, kNativeFlags), JS_FS_END};
// create declares just one argument, so a script shapes the curve separately through the four
// arguments of setBezierParamer. That extra method is why this class cannot use MX_EASE_TABLES.
const JSFunctionSpec js_mirelx_EaseBezierAction_statics[] = {
    JS_FN("create", js_mirelx_EaseBezierAction_create, 1, kNativeFlags), JS_FS_END};

// clang-format off
#define MX_PLAIN_EASE(Cls)                                                     \
  MX_FACTORY(Cls, create, &mirel2d::Cls::create)                               \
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
