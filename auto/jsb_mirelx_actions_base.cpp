// Natives of the action bases, the composite and timing actions and the camera
// actions.

#include "2d/Node.h"
#include "actions/ActionTypes.h"
#include "js/PropertySpec.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"

// Binds the action base classes, the composite and timing actions and the camera actions to
// script. Each section works in two steps: macros generate a native for a C++ member or factory
// function, then a table pairs that native with its script name and argument count. The macro
// chosen reflects the C++ signature: plain, with trailing defaults, or with several overloads
// folded into one script function. The generated name, `js_mirelx_` plus class and function, is
// what links the steps, so a new function needs both a macro line and a table row.
#define MX_SOURCE_PATH "auto/jsb_mirelx_actions_base"

using mirel2d::Action;
using mirel2d::Rect;

// ---- Action
MX_METHOD(Action, startWithTarget)
MX_METHOD(Action, setOriginalTarget)
MX_METHOD(Action, clone)
MX_METHOD(Action, getOriginalTarget)
MX_METHOD(Action, stop)
MX_METHOD(Action, update)
MX_METHOD(Action, getTarget)
MX_METHOD(Action, getFlags)
MX_METHOD(Action, step)
MX_METHOD(Action, setTag)
MX_METHOD(Action, setFlags)
MX_METHOD(Action, getTag)
MX_METHOD(Action, setTarget)
MX_METHOD(Action, isDone)
MX_METHOD(Action, reverse)

const JSFunctionSpec js_mirelx_Action_methods[] = {
    JS_FN("startWithTarget", js_mirelx_Action_startWithTarget, 1, kNativeFlags),
    JS_FN("setOriginalTarget", js_mirelx_Action_setOriginalTarget, 1, kNativeFlags),
    JS_FN("clone", js_mirelx_Action_clone, 0, kNativeFlags),
    JS_FN("getOriginalTarget", js_mirelx_Action_getOriginalTarget, 0, kNativeFlags),
    JS_FN("stop", js_mirelx_Action_stop, 0, kNativeFlags),
    JS_FN("update", js_mirelx_Action_update, 1, kNativeFlags),
    JS_FN("getTarget", js_mirelx_Action_getTarget, 0, kNativeFlags),
    JS_FN("getFlags", js_mirelx_Action_getFlags, 0, kNativeFlags),
    JS_FN("step", js_mirelx_Action_step, 1, kNativeFlags),
    JS_FN("setTag", js_mirelx_Action_setTag, 1, kNativeFlags),
    JS_FN("setFlags", js_mirelx_Action_setFlags, 1, kNativeFlags),
    JS_FN("getTag", js_mirelx_Action_getTag, 0, kNativeFlags),
    JS_FN("setTarget", js_mirelx_Action_setTarget, 1, kNativeFlags),
    JS_FN("isDone", js_mirelx_Action_isDone, 0, kNativeFlags),
    JS_FN("reverse", js_mirelx_Action_reverse, 0, kNativeFlags),
    JS_FS_END};

// ---- FiniteTimeAction
MX_METHOD(FiniteTimeAction, setDuration)
MX_METHOD(FiniteTimeAction, getDuration)

const JSFunctionSpec js_mirelx_FiniteTimeAction_methods[] = {
    JS_FN("setDuration", js_mirelx_FiniteTimeAction_setDuration, 1, kNativeFlags),
    JS_FN("getDuration", js_mirelx_FiniteTimeAction_getDuration, 0, kNativeFlags), JS_FS_END};

// ActionInstant adds no functions of its own. The array still exists with its end marker, so that
// code naming the table finds a valid, empty one.
const JSFunctionSpec js_mirelx_ActionInstant_methods[] = {JS_FS_END};

// ---- ActionInterval
MX_METHOD(ActionInterval, getAmplitudeRate)
MX_METHOD(ActionInterval, initWithDuration)
MX_METHOD(ActionInterval, setAmplitudeRate)
MX_METHOD(ActionInterval, getElapsed)

const JSFunctionSpec js_mirelx_ActionInterval_methods[] = {
    JS_FN("getAmplitudeRate", js_mirelx_ActionInterval_getAmplitudeRate, 0, kNativeFlags),
    JS_FN("initWithDuration", js_mirelx_ActionInterval_initWithDuration, 1, kNativeFlags),
    JS_FN("setAmplitudeRate", js_mirelx_ActionInterval_setAmplitudeRate, 1, kNativeFlags),
    JS_FN("getElapsed", js_mirelx_ActionInterval_getElapsed, 0, kNativeFlags), JS_FS_END};

// ---- Speed
MX_FACTORY(Speed, create, &mirel2d::Speed::create)
MX_METHOD(Speed, setInnerAction)
MX_METHOD(Speed, getSpeed)
MX_METHOD(Speed, setSpeed)
MX_METHOD(Speed, initWithAction)
MX_METHOD(Speed, getInnerAction)

const JSFunctionSpec js_mirelx_Speed_methods[] = {
    JS_FN("setInnerAction", js_mirelx_Speed_setInnerAction, 1, kNativeFlags),
    JS_FN("_getSpeed", js_mirelx_Speed_getSpeed, 0, kNativeFlags),
    JS_FN("_setSpeed", js_mirelx_Speed_setSpeed, 1, kNativeFlags),
    JS_FN("initWithAction", js_mirelx_Speed_initWithAction, 2, kNativeFlags),
    JS_FN("getInnerAction", js_mirelx_Speed_getInnerAction, 0, kNativeFlags),
    JS_FS_END};
// `create` expects two arguments, like initWithAction in the table above. That table publishes
// getSpeed and setSpeed with a leading underscore while their natives keep the plain C++ names, so
// a search for the script name will not lead to the macro line.
const JSFunctionSpec js_mirelx_Speed_statics[] = {JS_FN("create", js_mirelx_Speed_create, 2, kNativeFlags), JS_FS_END};

// ---- Follow
MX_FACTORY_DEFAULTS(Follow, create, &mirel2d::Follow::create, 1, Rect::ZERO)
MX_FACTORY_DEFAULTS(Follow, createWithOffset, &mirel2d::Follow::createWithOffset, 3, Rect::ZERO)
MX_METHOD(Follow, setBoundarySet)
MX_METHOD_DEFAULTS(Follow, initWithTarget, &mirel2d::Follow::initWithTarget, 1, Rect::ZERO)
MX_METHOD_DEFAULTS(Follow, initWithTargetAndOffset, &mirel2d::Follow::initWithTargetAndOffset, 3, Rect::ZERO)
MX_METHOD(Follow, isBoundarySet)

const JSFunctionSpec js_mirelx_Follow_methods[] = {
    JS_FN("setBoundarySet", js_mirelx_Follow_setBoundarySet, 1, kNativeFlags),
    JS_FN("initWithTarget", js_mirelx_Follow_initWithTarget, 1, kNativeFlags),
    JS_FN("initWithTargetAndOffset", js_mirelx_Follow_initWithTargetAndOffset, 3, kNativeFlags),
    JS_FN("isBoundarySet", js_mirelx_Follow_isBoundarySet, 0, kNativeFlags),
    JS_FN("ctor", js_mirelx_Follow_ctor, 0, kNativeFlags),
    JS_FS_END};
// The counts leave out the optional rectangle. A script calling `Follow.create(node)` gets the
// same result as passing Rect::ZERO second, and createWithOffset fills in its fourth argument the
// same way. The two init functions use the same default, so creating and initialising agree when
// the rectangle is omitted; changing one default means changing all four.
const JSFunctionSpec js_mirelx_Follow_statics[] = {
    JS_FN("create", js_mirelx_Follow_create, 1, kNativeFlags),
    JS_FN("createWithOffset", js_mirelx_Follow_createWithOffset, 3, kNativeFlags), JS_FS_END};

// ---- Sequence and Spawn (their create functions are hand-written)
MX_METHOD(Sequence, init)
MX_METHOD(Sequence, initWithTwoActions)
MX_METHOD(Spawn, init)
MX_METHOD(Spawn, initWithTwoActions)

const JSFunctionSpec js_mirelx_Sequence_methods[] = {
    JS_FN("init", js_mirelx_Sequence_init, 1, kNativeFlags),
    JS_FN("initWithTwoActions", js_mirelx_Sequence_initWithTwoActions, 2, kNativeFlags),
    JS_FN("ctor", js_mirelx_Sequence_ctor, 0, kNativeFlags), JS_FS_END};
// Same rows as Sequence: init takes one argument and initWithTwoActions takes two. Neither class
// has a statics table here because of the hand-written create functions. The `ctor` rows refer to
// natives that come from declarations in the headers, not from the macros of this section.
const JSFunctionSpec js_mirelx_Spawn_methods[] = {
    JS_FN("init", js_mirelx_Spawn_init, 1, kNativeFlags),
    JS_FN("initWithTwoActions", js_mirelx_Spawn_initWithTwoActions, 2, kNativeFlags),
    JS_FN("ctor", js_mirelx_Spawn_ctor, 0, kNativeFlags), JS_FS_END};

// ---- Repeat, RepeatForever, ReverseTime
MX_FACTORY(Repeat, create, &mirel2d::Repeat::create)
MX_METHOD(Repeat, setInnerAction)
MX_METHOD(Repeat, initWithAction)
MX_METHOD(Repeat, getInnerAction)

const JSFunctionSpec js_mirelx_Repeat_methods[] = {
    JS_FN("setInnerAction", js_mirelx_Repeat_setInnerAction, 1, kNativeFlags),
    JS_FN("initWithAction", js_mirelx_Repeat_initWithAction, 2, kNativeFlags),
    JS_FN("getInnerAction", js_mirelx_Repeat_getInnerAction, 0, kNativeFlags),
    JS_FN("ctor", js_mirelx_Repeat_ctor, 0, kNativeFlags), JS_FS_END};
// Both ways of setting up a Repeat, this `create` and the instance function initWithAction, take
// two arguments and have no defaults.
const JSFunctionSpec js_mirelx_Repeat_statics[] = {JS_FN("create", js_mirelx_Repeat_create, 2, kNativeFlags),
                                                   JS_FS_END};

// Offers the same functions as Repeat, but create and initWithAction take one argument, the inner
// action, where Repeat needs two.
MX_FACTORY(RepeatForever, create, &mirel2d::RepeatForever::create)
MX_METHOD(RepeatForever, setInnerAction)
MX_METHOD(RepeatForever, initWithAction)
MX_METHOD(RepeatForever, getInnerAction)

const JSFunctionSpec js_mirelx_RepeatForever_methods[] = {
    JS_FN("setInnerAction", js_mirelx_RepeatForever_setInnerAction, 1, kNativeFlags),
    JS_FN("initWithAction", js_mirelx_RepeatForever_initWithAction, 1, kNativeFlags),
    JS_FN("getInnerAction", js_mirelx_RepeatForever_getInnerAction, 0, kNativeFlags),
    JS_FN("ctor", js_mirelx_RepeatForever_ctor, 0, kNativeFlags), JS_FS_END};
// The argument count matches initWithAction in the table above; the two should change together if
// the C++ signature does.
const JSFunctionSpec js_mirelx_RepeatForever_statics[] = {
    JS_FN("create", js_mirelx_RepeatForever_create, 1, kNativeFlags), JS_FS_END};

// ReverseTime wraps another action but, unlike the two repeating actions, offers scripts no way to
// read or replace the inner action afterwards.
MX_FACTORY(ReverseTime, create, &mirel2d::ReverseTime::create)
MX_METHOD(ReverseTime, initWithAction)

const JSFunctionSpec js_mirelx_ReverseTime_methods[] = {
    JS_FN("initWithAction", js_mirelx_ReverseTime_initWithAction, 1, kNativeFlags),
    JS_FN("ctor", js_mirelx_ReverseTime_ctor, 0, kNativeFlags), JS_FS_END};
// A single argument, the action to be wrapped.
const JSFunctionSpec js_mirelx_ReverseTime_statics[] = {JS_FN("create", js_mirelx_ReverseTime_create, 1, kNativeFlags),
                                                        JS_FS_END};

// ---- TargetedAction
MX_FACTORY(TargetedAction, create, &mirel2d::TargetedAction::create)
MX_METHOD_OVERLOADS(TargetedAction, getForcedTarget,
                    MX_MEMBER(mirel2d::TargetedAction, getForcedTarget, mirel2d::Node*()),
                    MX_MEMBER(mirel2d::TargetedAction, getForcedTarget, const mirel2d::Node*() const))
MX_METHOD(TargetedAction, initWithTarget)
MX_METHOD(TargetedAction, setForcedTarget)

const JSFunctionSpec js_mirelx_TargetedAction_methods[] = {
    JS_FN("getForcedTarget", js_mirelx_TargetedAction_getForcedTarget, 0, kNativeFlags),
    JS_FN("initWithTarget", js_mirelx_TargetedAction_initWithTarget, 2, kNativeFlags),
    JS_FN("setForcedTarget", js_mirelx_TargetedAction_setForcedTarget, 1, kNativeFlags),
    JS_FN("ctor", js_mirelx_TargetedAction_ctor, 0, kNativeFlags), JS_FS_END};
// `create` and initWithTarget both take two arguments. In the methods table getForcedTarget has
// one row even though C++ has two forms of it, because the overload macro merges them into a
// single native.
const JSFunctionSpec js_mirelx_TargetedAction_statics[] = {
    JS_FN("create", js_mirelx_TargetedAction_create, 2, kNativeFlags), JS_FS_END};

// ---- DelayTime, Animate
MX_FACTORY(DelayTime, create, &mirel2d::DelayTime::create)

const JSFunctionSpec js_mirelx_DelayTime_methods[] = {JS_FN("ctor", js_mirelx_DelayTime_ctor, 0, kNativeFlags),
                                                      JS_FS_END};
// Apart from `ctor`, this static is all DelayTime publishes; its one argument is required.
const JSFunctionSpec js_mirelx_DelayTime_statics[] = {JS_FN("create", js_mirelx_DelayTime_create, 1, kNativeFlags),
                                                      JS_FS_END};

// getAnimation exists in a const and a non-const form, so the bare member name would be ambiguous.
// MX_MEMBER spells out each signature to pick one exactly, and MX_METHOD_OVERLOADS joins them
// under one script function. Neither form takes an argument, hence the count of 0 in the table.
MX_FACTORY(Animate, create, &mirel2d::Animate::create)
MX_METHOD(Animate, initWithAnimation)
MX_METHOD_OVERLOADS(Animate, getAnimation, MX_MEMBER(mirel2d::Animate, getAnimation, mirel2d::Animation*()),
                    MX_MEMBER(mirel2d::Animate, getAnimation, const mirel2d::Animation*() const))
MX_METHOD(Animate, getCurrentFrameIndex)
MX_METHOD(Animate, setAnimation)

const JSFunctionSpec js_mirelx_Animate_methods[] = {
    JS_FN("initWithAnimation", js_mirelx_Animate_initWithAnimation, 1, kNativeFlags),
    JS_FN("getAnimation", js_mirelx_Animate_getAnimation, 0, kNativeFlags),
    JS_FN("getCurrentFrameIndex", js_mirelx_Animate_getCurrentFrameIndex, 0, kNativeFlags),
    JS_FN("setAnimation", js_mirelx_Animate_setAnimation, 1, kNativeFlags),
    JS_FN("ctor", js_mirelx_Animate_ctor, 0, kNativeFlags),
    JS_FS_END};
// Takes the animation as its one argument, just as initWithAnimation does on an existing object.
const JSFunctionSpec js_mirelx_Animate_statics[] = {JS_FN("create", js_mirelx_Animate_create, 1, kNativeFlags),
                                                    JS_FS_END};

// ---- ActionFloat, ActionTween
// create and initWithDuration are manual: the callback is traced through the
// actions that hold it.
const JSFunctionSpec js_mirelx_ActionFloat_methods[] = {JS_FN("ctor", js_mirelx_ActionFloat_ctor, 0, kNativeFlags),
                                                        JS_FS_END};
// Empty on purpose: a generated `create` row here would offer a version that does not do the
// tracing described above. The array itself remains so that its name can still be used.
const JSFunctionSpec js_mirelx_ActionFloat_statics[] = {JS_FS_END};

// Unlike ActionFloat, create and initWithDuration can be generated here, as no script callback has
// to be kept alive for this action.
MX_FACTORY(ActionTween, create, &mirel2d::ActionTween::create)
MX_METHOD(ActionTween, initWithDuration)

const JSFunctionSpec js_mirelx_ActionTween_methods[] = {
    JS_FN("initWithDuration", js_mirelx_ActionTween_initWithDuration, 4, kNativeFlags), JS_FS_END};
// All four arguments are required, and the count equals that of initWithDuration.
const JSFunctionSpec js_mirelx_ActionTween_statics[] = {JS_FN("create", js_mirelx_ActionTween_create, 4, kNativeFlags),
                                                        JS_FS_END};

// ---- camera actions
MX_METHOD_OVERLOADS(ActionCamera, setEye, MX_MEMBER(mirel2d::ActionCamera, setEye, void(float, float, float)),
                    MX_MEMBER(mirel2d::ActionCamera, setEye, void(const mirel2d::Vec3&)))
MX_METHOD(ActionCamera, getEye)
MX_METHOD(ActionCamera, setUp)
MX_METHOD(ActionCamera, getCenter)
MX_METHOD(ActionCamera, setCenter)
MX_METHOD(ActionCamera, getUp)

const JSFunctionSpec js_mirelx_ActionCamera_methods[] = {
    JS_FN("setEye", js_mirelx_ActionCamera_setEye, 1, kNativeFlags),
    JS_FN("getEye", js_mirelx_ActionCamera_getEye, 0, kNativeFlags),
    JS_FN("setUp", js_mirelx_ActionCamera_setUp, 1, kNativeFlags),
    JS_FN("getCenter", js_mirelx_ActionCamera_getCenter, 0, kNativeFlags),
    JS_FN("setCenter", js_mirelx_ActionCamera_setCenter, 1, kNativeFlags),
    JS_FN("getUp", js_mirelx_ActionCamera_getUp, 0, kNativeFlags),
    JS_FN("ctor", js_mirelx_ActionCamera_ctor, 0, kNativeFlags),
    JS_FS_END};

// OrbitCamera's functions have one fixed signature, so plain macros are enough. ActionCamera above
// needs the overload form for setEye, which accepts either three floats or one Vec3. Its table row
// says 1, the shorter form; in SpiderMonkey that number only sets the function's `length` and does
// not stop a script from passing three.
MX_FACTORY(OrbitCamera, create, &mirel2d::OrbitCamera::create)
MX_METHOD(OrbitCamera, initWithDuration)

const JSFunctionSpec js_mirelx_OrbitCamera_methods[] = {
    JS_FN("initWithDuration", js_mirelx_OrbitCamera_initWithDuration, 7, kNativeFlags),
    JS_FN("ctor", js_mirelx_OrbitCamera_ctor, 0, kNativeFlags), JS_FS_END};
// Seven arguments with no defaults, in step with initWithDuration.
const JSFunctionSpec js_mirelx_OrbitCamera_statics[] = {JS_FN("create", js_mirelx_OrbitCamera_create, 7, kNativeFlags),
                                                        JS_FS_END};
