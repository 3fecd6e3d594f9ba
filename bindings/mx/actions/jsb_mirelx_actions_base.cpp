// Natives of the action bases, the composite and timing actions and the camera
// actions.

#include "2d/Node.h"
#include "actions/ActionTypes.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::Action;
using mirel2d::Rect;

// ---- Action

namespace {
// A script's stop also takes the action off the running actions of its node
// (the one it was run on, or was given since): no frame steps it again, and it
// may run again.
void stop_from_script(Action* action) {
  const mirel2d::RefPtr<Action> held(action);
  const mirel2d::RefPtr<mirel2d::Node> runOn(action->getOriginalTarget()), target(action->getTarget());
  if (runOn) runOn->stopAction(action);
  if (target && target.get() != runOn.get()) target->stopAction(action);
  action->stop();
}
}  // namespace

// clang-format off
#define ACTION_METHODS(M, B, R) \
  M(Action, startWithTarget) \
  M(Action, setOriginalTarget) \
  M(Action, clone) \
  M(Action, getOriginalTarget) \
  B(Action, stop, method<&stop_from_script>()) \
  M(Action, update) \
  M(Action, getTarget) \
  M(Action, getFlags) \
  M(Action, step) \
  M(Action, setTag) \
  M(Action, setFlags) \
  M(Action, getTag) \
  M(Action, setTarget) \
  M(Action, isDone) \
  M(Action, reverse) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0))
// clang-format on
MX_METHOD_TABLE(Action, ACTION_METHODS)

// ---- FiniteTimeAction
// clang-format off
#define FINITE_TIME_ACTION_METHODS(M, B, R) \
  M(FiniteTimeAction, setDuration) \
  M(FiniteTimeAction, getDuration)
// clang-format on
MX_METHOD_TABLE(FiniteTimeAction, FINITE_TIME_ACTION_METHODS)

const JSFunctionSpec js_mirelx_ActionInstant_methods[] = {JS_FS_END};

// ---- ActionInterval
// Written in manual/mx/actions.
MX_NATIVE(js_mirelx_ActionInterval_repeat);
MX_NATIVE(js_mirelx_ActionInterval_repeatForever);
MX_NATIVE(js_mirelx_ActionInterval_speed);
MX_NATIVE(js_mirelx_ActionInterval_easing);
// clang-format off
#define ACTION_INTERVAL_METHODS(M, B, R) \
  M(ActionInterval, getAmplitudeRate) \
  M(ActionInterval, initWithDuration) \
  M(ActionInterval, setAmplitudeRate) \
  M(ActionInterval, getElapsed) \
  R(MX_LATER_STAGE) \
  R(MX_FN(ActionInterval, repeat, 1)) \
  R(MX_FN(ActionInterval, repeatForever, 0)) \
  R(MX_FN_AS("_speed", js_mirelx_ActionInterval_speed, 1)) \
  R(MX_FN(ActionInterval, easing, 0))
// clang-format on
MX_METHOD_TABLE(ActionInterval, ACTION_INTERVAL_METHODS)

// ---- Speed
// clang-format off
#define SPEED_STATICS(S, F, B, R) \
  F(Speed, create)
// clang-format on
// clang-format off
#define SPEED_METHODS(M, B, R) \
  M(Speed, setInnerAction) \
  R(MX_FN_AS("_getSpeed", js_mirelx_Speed_getSpeed)) \
  R(MX_FN_AS("_setSpeed", js_mirelx_Speed_setSpeed)) \
  M(Speed, initWithAction) \
  M(Speed, getInnerAction)
// clang-format on
MX_BIND(js_mirelx_Speed_getSpeed, method<&mirel2d::Speed::getSpeed>())
MX_BIND(js_mirelx_Speed_setSpeed, method<&mirel2d::Speed::setSpeed>())

MX_METHOD_TABLE(Speed, SPEED_METHODS)
MX_STATIC_TABLE(Speed, SPEED_STATICS)

// ---- Follow
// clang-format off
#define FOLLOW_METHODS(M, B, R) \
  M(Follow, setBoundarySet) \
  B(Follow, initWithTarget, counted<1>(method_defaults<&mirel2d::Follow::initWithTarget, 1>(Rect::ZERO))) \
  B(Follow, initWithTargetAndOffset, counted<3>(method_defaults<&mirel2d::Follow::initWithTargetAndOffset, 3>(Rect::ZERO))) \
  M(Follow, isBoundarySet) \
  R(MX_FN(Follow, ctor, 0))
// clang-format on

MX_METHOD_TABLE(Follow, FOLLOW_METHODS)
// clang-format off
#define FOLLOW_STATICS(S, F, B, R) \
  B(Follow, create, counted<1>(factory_defaults<&mirel2d::Follow::create, 1>("mirel2d::Follow", Rect::ZERO))) \
  B(Follow, createWithOffset, counted<3>(factory_defaults<&mirel2d::Follow::createWithOffset, 3>("mirel2d::Follow", Rect::ZERO)))
// clang-format on
MX_STATIC_TABLE(Follow, FOLLOW_STATICS)

// ---- Sequence and Spawn (their create functions are hand-written)
// clang-format off
#define SEQUENCE_METHODS(M, B, R) \
  M(Sequence, init) \
  M(Sequence, initWithTwoActions) \
  R(MX_FN(Sequence, ctor, 0))
// clang-format on
// clang-format off
#define SPAWN_METHODS(M, B, R) \
  M(Spawn, init) \
  M(Spawn, initWithTwoActions) \
  R(MX_FN(Spawn, ctor, 0))
// clang-format on
MX_METHOD_TABLE(Sequence, SEQUENCE_METHODS)
MX_METHOD_TABLE(Spawn, SPAWN_METHODS)
// Written in manual/mx/actions.
MX_NATIVE(js_mirelx_MXSequence_create);
MX_NATIVE(js_mirelx_MXSpawn_create);
// clang-format off
#define SEQUENCE_STATICS(S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("create", js_mirelx_MXSequence_create, kStaticFlags, 0))
// clang-format on
// clang-format off
#define SPAWN_STATICS(S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("create", js_mirelx_MXSpawn_create, kStaticFlags, 0))
// clang-format on
MX_STATIC_TABLE(Sequence, SEQUENCE_STATICS)
MX_STATIC_TABLE(Spawn, SPAWN_STATICS)

// ---- Repeat, RepeatForever, ReverseTime
// clang-format off
#define REPEAT_STATICS(S, F, B, R) \
  F(Repeat, create)
// clang-format on
// clang-format off
#define REPEAT_METHODS(M, B, R) \
  M(Repeat, setInnerAction) \
  M(Repeat, initWithAction) \
  M(Repeat, getInnerAction) \
  R(MX_FN(Repeat, ctor, 0))
// clang-format on
MX_METHOD_TABLE(Repeat, REPEAT_METHODS)
MX_STATIC_TABLE(Repeat, REPEAT_STATICS)

// clang-format off
#define REPEAT_FOREVER_STATICS(S, F, B, R) \
  F(RepeatForever, create)
// clang-format on
// clang-format off
#define REPEAT_FOREVER_METHODS(M, B, R) \
  M(RepeatForever, setInnerAction) \
  M(RepeatForever, initWithAction) \
  M(RepeatForever, getInnerAction) \
  R(MX_FN(RepeatForever, ctor, 0))
// clang-format on
MX_METHOD_TABLE(RepeatForever, REPEAT_FOREVER_METHODS)
MX_STATIC_TABLE(RepeatForever, REPEAT_FOREVER_STATICS)

// clang-format off
#define REVERSE_TIME_STATICS(S, F, B, R) \
  F(ReverseTime, create)
// clang-format on
// clang-format off
#define REVERSE_TIME_METHODS(M, B, R) \
  M(ReverseTime, initWithAction) \
  R(MX_FN(ReverseTime, ctor, 0))
// clang-format on
MX_METHOD_TABLE(ReverseTime, REVERSE_TIME_METHODS)
MX_STATIC_TABLE(ReverseTime, REVERSE_TIME_STATICS)

// ---- TargetedAction
// clang-format off
#define TARGETED_ACTION_STATICS(S, F, B, R) \
  F(TargetedAction, create)
// clang-format on
// clang-format off
#define TARGETED_ACTION_METHODS(M, B, R) \
  B(TargetedAction, getForcedTarget, method_overloads<MX_MEMBER(mirel2d::TargetedAction, getForcedTarget, mirel2d::Node*()), MX_MEMBER(mirel2d::TargetedAction, getForcedTarget, const mirel2d::Node*() const)>()) \
  M(TargetedAction, initWithTarget) \
  M(TargetedAction, setForcedTarget) \
  R(MX_FN(TargetedAction, ctor, 0))
// clang-format on
MX_METHOD_TABLE(TargetedAction, TARGETED_ACTION_METHODS)
MX_STATIC_TABLE(TargetedAction, TARGETED_ACTION_STATICS)

// ---- DelayTime, Animate
// clang-format off
#define DELAY_TIME_STATICS(S, F, B, R) \
  F(DelayTime, create)
// clang-format on

const JSFunctionSpec js_mirelx_DelayTime_methods[] = {MX_FN(DelayTime, ctor, 0), JS_FS_END};
MX_STATIC_TABLE(DelayTime, DELAY_TIME_STATICS)

// clang-format off
#define ANIMATE_STATICS(S, F, B, R) \
  F(Animate, create)
// clang-format on
// clang-format off
#define ANIMATE_METHODS(M, B, R) \
  M(Animate, initWithAnimation) \
  B(Animate, getAnimation, method_overloads<MX_MEMBER(mirel2d::Animate, getAnimation, mirel2d::Animation*()), MX_MEMBER(mirel2d::Animate, getAnimation, const mirel2d::Animation*() const)>()) \
  M(Animate, getCurrentFrameIndex) \
  M(Animate, setAnimation) \
  R(MX_FN(Animate, ctor, 0))
// clang-format on

MX_METHOD_TABLE(Animate, ANIMATE_METHODS)
MX_STATIC_TABLE(Animate, ANIMATE_STATICS)

// ---- ActionFloat, ActionTween
// create and initWithDuration are manual: the callback is traced through the
// actions that hold it.
MX_NATIVE(js_mirelx_ActionFloat_create);
MX_NATIVE(js_mirelx_ActionFloat_initWithDuration);
// clang-format off
#define ACTION_FLOAT_METHODS(M, B, R) \
  R(MX_FN(ActionFloat, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN(ActionFloat, initWithDuration, 4))
// clang-format on
// clang-format off
#define ACTION_FLOAT_STATICS(S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("create", js_mirelx_ActionFloat_create, kStaticFlags, 4))
// clang-format on
MX_METHOD_TABLE(ActionFloat, ACTION_FLOAT_METHODS)
MX_STATIC_TABLE(ActionFloat, ACTION_FLOAT_STATICS)

// clang-format off
#define ACTION_TWEEN_STATICS(S, F, B, R) \
  F(ActionTween, create)
// clang-format on
// clang-format off
#define ACTION_TWEEN_METHODS(M, B, R) \
  M(ActionTween, initWithDuration)
// clang-format on
MX_METHOD_TABLE(ActionTween, ACTION_TWEEN_METHODS)
MX_STATIC_TABLE(ActionTween, ACTION_TWEEN_STATICS)

// ---- camera actions
// clang-format off
#define ACTION_CAMERA_METHODS(M, B, R) \
  B(ActionCamera, setEye, counted<1>(method_overloads<MX_MEMBER(mirel2d::ActionCamera, setEye, void(float, float, float)), MX_MEMBER(mirel2d::ActionCamera, setEye, void(const mirel2d::Vec3&))>())) \
  M(ActionCamera, getEye) \
  M(ActionCamera, setUp) \
  M(ActionCamera, getCenter) \
  M(ActionCamera, setCenter) \
  M(ActionCamera, getUp) \
  R(MX_FN(ActionCamera, ctor, 0))
// clang-format on
MX_METHOD_TABLE(ActionCamera, ACTION_CAMERA_METHODS)

// clang-format off
#define ORBIT_CAMERA_STATICS(S, F, B, R) \
  F(OrbitCamera, create)
// clang-format on
// clang-format off
#define ORBIT_CAMERA_METHODS(M, B, R) \
  M(OrbitCamera, initWithDuration) \
  R(MX_FN(OrbitCamera, ctor, 0))
// clang-format on
MX_METHOD_TABLE(OrbitCamera, ORBIT_CAMERA_METHODS)
MX_STATIC_TABLE(OrbitCamera, ORBIT_CAMERA_STATICS)
