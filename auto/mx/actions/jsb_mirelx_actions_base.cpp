// Natives of the action bases, the composite and timing actions and the camera
// actions.

#include "2d/Node.h"
#include "actions/ActionTypes.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"

// Defines the natives and function tables that let scripts call mirel2d's base, composite, timing
// and camera actions. In each section the binding macros come first and create functions named in
// the pattern js_mirelx_Speed_getSpeed; the JSFunctionSpec arrays then refer to them by name, so a
// native must be bound or declared before its table. Instance functions go in a _methods array and
// class functions in a _statics array. The number in a row is the argument count that SpiderMonkey
// reports as the function's length; the engine does not enforce it.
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

const JSFunctionSpec js_mirelx_Action_methods[] = {MX_FN(Action, startWithTarget, 1),
                                                   MX_FN(Action, setOriginalTarget, 1),
                                                   MX_FN(Action, clone, 0),
                                                   MX_FN(Action, getOriginalTarget, 0),
                                                   MX_FN(Action, stop, 0),
                                                   MX_FN(Action, update, 1),
                                                   MX_FN(Action, getTarget, 0),
                                                   MX_FN(Action, getFlags, 0),
                                                   MX_FN(Action, step, 1),
                                                   MX_FN(Action, setTag, 1),
                                                   MX_FN(Action, setFlags, 1),
                                                   MX_FN(Action, getTag, 0),
                                                   MX_FN(Action, setTarget, 1),
                                                   MX_FN(Action, isDone, 0),
                                                   MX_FN(Action, reverse, 0),
                                                   JS_FS_END};

// ---- FiniteTimeAction
MX_METHOD(FiniteTimeAction, setDuration)
MX_METHOD(FiniteTimeAction, getDuration)

const JSFunctionSpec js_mirelx_FiniteTimeAction_methods[] = {MX_FN(FiniteTimeAction, setDuration, 1),
                                                             MX_FN(FiniteTimeAction, getDuration, 0), JS_FS_END};

// ActionInstant adds no functions of its own, yet the terminator has to stay: SpiderMonkey gets no
// row count and reads a table until it meets JS_FS_END. Like the other tables, this is a const
// array at namespace scope, which C++ keeps private to its source file unless an earlier
// declaration marks it extern.
const JSFunctionSpec js_mirelx_ActionInstant_methods[] = {JS_FS_END};

// ---- ActionInterval
MX_METHOD(ActionInterval, getAmplitudeRate)
MX_METHOD(ActionInterval, initWithDuration)
MX_METHOD(ActionInterval, setAmplitudeRate)
MX_METHOD(ActionInterval, getElapsed)

const JSFunctionSpec js_mirelx_ActionInterval_methods[] = {
    MX_FN(ActionInterval, getAmplitudeRate, 0), MX_FN(ActionInterval, initWithDuration, 1),
    MX_FN(ActionInterval, setAmplitudeRate, 1), MX_FN(ActionInterval, getElapsed, 0), JS_FS_END};

// ---- Speed
MX_FACTORY(Speed, create, &mirel2d::Speed::create)
MX_METHOD(Speed, setInnerAction)
MX_METHOD(Speed, getSpeed)
MX_METHOD(Speed, setSpeed)
MX_METHOD(Speed, initWithAction)
MX_METHOD(Speed, getInnerAction)

const JSFunctionSpec js_mirelx_Speed_methods[] = {MX_FN(Speed, setInnerAction, 1),
                                                  MX_FN_AS("_getSpeed", js_mirelx_Speed_getSpeed, 0),
                                                  MX_FN_AS("_setSpeed", js_mirelx_Speed_setSpeed, 1),
                                                  MX_FN(Speed, initWithAction, 2),
                                                  MX_FN(Speed, getInnerAction, 0),
                                                  JS_FS_END};
// In the method table above, the speed accessors are published as _getSpeed and _setSpeed, which
// is why those rows use MX_FN_AS: the script name and the native's name differ. Renaming them to
// match the C++ members would change what scripts see.
const JSFunctionSpec js_mirelx_Speed_statics[] = {MX_FN(Speed, create, 2), JS_FS_END};

// ---- Follow
MX_FACTORY_DEFAULTS(Follow, create, &mirel2d::Follow::create, 1, Rect::ZERO)
MX_FACTORY_DEFAULTS(Follow, createWithOffset, &mirel2d::Follow::createWithOffset, 3, Rect::ZERO)
MX_METHOD(Follow, setBoundarySet)
MX_METHOD_DEFAULTS(Follow, initWithTarget, &mirel2d::Follow::initWithTarget, 1, Rect::ZERO)
MX_METHOD_DEFAULTS(Follow, initWithTargetAndOffset, &mirel2d::Follow::initWithTargetAndOffset, 3, Rect::ZERO)
MX_METHOD(Follow, isBoundarySet)

const JSFunctionSpec js_mirelx_Follow_methods[] = {
    MX_FN(Follow, setBoundarySet, 1), MX_FN(Follow, initWithTarget, 1), MX_FN(Follow, initWithTargetAndOffset, 3),
    MX_FN(Follow, isBoundarySet, 0),  MX_FN(Follow, ctor, 0),           JS_FS_END};
// Rect::ZERO is the fallback for the last argument, and the number before it in each binding is
// how many arguments the script must supply. Follow.create(node) therefore runs with Rect::ZERO,
// while a second argument replaces it. The row counts, 1 and 3, repeat those required counts and
// should change together with them.
const JSFunctionSpec js_mirelx_Follow_statics[] = {MX_FN(Follow, create, 1), MX_FN(Follow, createWithOffset, 3),
                                                   JS_FS_END};

// ---- Sequence and Spawn (their create functions are hand-written)
MX_METHOD(Sequence, init)
MX_METHOD(Sequence, initWithTwoActions)
MX_METHOD(Spawn, init)
MX_METHOD(Spawn, initWithTwoActions)

const JSFunctionSpec js_mirelx_Sequence_methods[] = {MX_FN(Sequence, init, 1), MX_FN(Sequence, initWithTwoActions, 2),
                                                     MX_FN(Sequence, ctor, 0), JS_FS_END};
// Spawn mirrors Sequence row for row. Neither gets a _statics table here because create is
// supplied by hand, so a generated create row would publish the same script name a second time.
const JSFunctionSpec js_mirelx_Spawn_methods[] = {MX_FN(Spawn, init, 1), MX_FN(Spawn, initWithTwoActions, 2),
                                                  MX_FN(Spawn, ctor, 0), JS_FS_END};

// ---- Repeat, RepeatForever, ReverseTime
MX_FACTORY(Repeat, create, &mirel2d::Repeat::create)
MX_METHOD(Repeat, setInnerAction)
MX_METHOD(Repeat, initWithAction)
MX_METHOD(Repeat, getInnerAction)

const JSFunctionSpec js_mirelx_Repeat_methods[] = {MX_FN(Repeat, setInnerAction, 1), MX_FN(Repeat, initWithAction, 2),
                                                   MX_FN(Repeat, getInnerAction, 0), MX_FN(Repeat, ctor, 0), JS_FS_END};
// Repeat.create reports a length of 2 to scripts, the same count as initWithAction, since both
// take the inner action and one more value.
const JSFunctionSpec js_mirelx_Repeat_statics[] = {MX_FN(Repeat, create, 2), JS_FS_END};

// MX_FACTORY receives the address of create, which compiles only while create has a single
// signature. An overloaded function needs its signatures spelled out, as getForcedTarget does
// further down.
MX_FACTORY(RepeatForever, create, &mirel2d::RepeatForever::create)
MX_METHOD(RepeatForever, setInnerAction)
MX_METHOD(RepeatForever, initWithAction)
MX_METHOD(RepeatForever, getInnerAction)

const JSFunctionSpec js_mirelx_RepeatForever_methods[] = {
    MX_FN(RepeatForever, setInnerAction, 1), MX_FN(RepeatForever, initWithAction, 1),
    MX_FN(RepeatForever, getInnerAction, 0), MX_FN(RepeatForever, ctor, 0), JS_FS_END};
// One argument here against two for Repeat: only the inner action is passed, with no second value.
const JSFunctionSpec js_mirelx_RepeatForever_statics[] = {MX_FN(RepeatForever, create, 1), JS_FS_END};

// These tables give ReverseTime no setInnerAction or getInnerAction, unlike the two repeat
// classes, so a script hands over the inner action through create or initWithAction.
MX_FACTORY(ReverseTime, create, &mirel2d::ReverseTime::create)
MX_METHOD(ReverseTime, initWithAction)

const JSFunctionSpec js_mirelx_ReverseTime_methods[] = {MX_FN(ReverseTime, initWithAction, 1),
                                                        MX_FN(ReverseTime, ctor, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_ReverseTime_statics[] = {MX_FN(ReverseTime, create, 1), JS_FS_END};

// ---- TargetedAction
MX_FACTORY(TargetedAction, create, &mirel2d::TargetedAction::create)
MX_METHOD_OVERLOADS(TargetedAction, getForcedTarget,
                    MX_MEMBER(mirel2d::TargetedAction, getForcedTarget, mirel2d::Node*()),
                    MX_MEMBER(mirel2d::TargetedAction, getForcedTarget, const mirel2d::Node*() const))
MX_METHOD(TargetedAction, initWithTarget)
MX_METHOD(TargetedAction, setForcedTarget)

const JSFunctionSpec js_mirelx_TargetedAction_methods[] = {
    MX_FN(TargetedAction, getForcedTarget, 0), MX_FN(TargetedAction, initWithTarget, 2),
    MX_FN(TargetedAction, setForcedTarget, 1), MX_FN(TargetedAction, ctor, 0), JS_FS_END};
// getForcedTarget exists in a const and a non-const form, so its plain address would be ambiguous
// and MX_MEMBER names each signature. Both forms take no arguments, which means the argument count
// cannot tell them apart; the non-const one is listed first. A single row covers the pair.
const JSFunctionSpec js_mirelx_TargetedAction_statics[] = {MX_FN(TargetedAction, create, 2), JS_FS_END};

// ---- DelayTime, Animate
MX_FACTORY(DelayTime, create, &mirel2d::DelayTime::create)

const JSFunctionSpec js_mirelx_DelayTime_methods[] = {MX_FN(DelayTime, ctor, 0), JS_FS_END};
// The constructor hook is the only instance row for DelayTime; its one value goes in through
// create.
const JSFunctionSpec js_mirelx_DelayTime_statics[] = {MX_FN(DelayTime, create, 1), JS_FS_END};

// create and initWithAnimation both take a single animation. getAnimation needs the same explicit
// const and non-const signatures as getForcedTarget above.
MX_FACTORY(Animate, create, &mirel2d::Animate::create)
MX_METHOD(Animate, initWithAnimation)
MX_METHOD_OVERLOADS(Animate, getAnimation, MX_MEMBER(mirel2d::Animate, getAnimation, mirel2d::Animation*()),
                    MX_MEMBER(mirel2d::Animate, getAnimation, const mirel2d::Animation*() const))
MX_METHOD(Animate, getCurrentFrameIndex)
MX_METHOD(Animate, setAnimation)

const JSFunctionSpec js_mirelx_Animate_methods[] = {
    MX_FN(Animate, initWithAnimation, 1), MX_FN(Animate, getAnimation, 0), MX_FN(Animate, getCurrentFrameIndex, 0),
    MX_FN(Animate, setAnimation, 1),      MX_FN(Animate, ctor, 0),         JS_FS_END};
// The method table above pairs getAnimation with setAnimation, but getCurrentFrameIndex has no
// matching setter, so these natives let scripts read the frame index and not write it.
const JSFunctionSpec js_mirelx_Animate_statics[] = {MX_FN(Animate, create, 1), JS_FS_END};

// ---- ActionFloat, ActionTween
// create and initWithDuration are manual: the callback is traced through the
// actions that hold it.
const JSFunctionSpec js_mirelx_ActionFloat_methods[] = {MX_FN(ActionFloat, ctor, 0), JS_FS_END};
// Empty on purpose: create is installed by hand, and a row here would define that script name
// twice.
const JSFunctionSpec js_mirelx_ActionFloat_statics[] = {JS_FS_END};

// ActionTween needs no manual part, unlike ActionFloat: both of its natives come from the macros
// and both rows declare four arguments.
MX_FACTORY(ActionTween, create, &mirel2d::ActionTween::create)
MX_METHOD(ActionTween, initWithDuration)

const JSFunctionSpec js_mirelx_ActionTween_methods[] = {MX_FN(ActionTween, initWithDuration, 4), JS_FS_END};
const JSFunctionSpec js_mirelx_ActionTween_statics[] = {MX_FN(ActionTween, create, 4), JS_FS_END};

// ---- camera actions
MX_METHOD_OVERLOADS(ActionCamera, setEye, MX_MEMBER(mirel2d::ActionCamera, setEye, void(float, float, float)),
                    MX_MEMBER(mirel2d::ActionCamera, setEye, void(const mirel2d::Vec3&)))
MX_METHOD(ActionCamera, getEye)
MX_METHOD(ActionCamera, setUp)
MX_METHOD(ActionCamera, getCenter)
MX_METHOD(ActionCamera, setCenter)
MX_METHOD(ActionCamera, getUp)

const JSFunctionSpec js_mirelx_ActionCamera_methods[] = {
    MX_FN(ActionCamera, setEye, 1),    MX_FN(ActionCamera, getEye, 0),
    MX_FN(ActionCamera, setUp, 1),     MX_FN(ActionCamera, getCenter, 0),
    MX_FN(ActionCamera, setCenter, 1), MX_FN(ActionCamera, getUp, 0),
    MX_FN(ActionCamera, ctor, 0),      JS_FS_END};

// In the ActionCamera table above, setEye declares 1 argument, the count of its shorter form,
// which takes a Vec3. The form with three floats stays callable, because the declared count does
// not limit a call: setEye(0, 0, 10) passes three arguments and fits only the float form.
// ActionCamera has no create binding here, whereas OrbitCamera does.
MX_FACTORY(OrbitCamera, create, &mirel2d::OrbitCamera::create)
MX_METHOD(OrbitCamera, initWithDuration)

const JSFunctionSpec js_mirelx_OrbitCamera_methods[] = {MX_FN(OrbitCamera, initWithDuration, 7),
                                                        MX_FN(OrbitCamera, ctor, 0), JS_FS_END};
// create and initWithDuration both declare seven arguments, so a change to one signature usually
// means updating both rows.
const JSFunctionSpec js_mirelx_OrbitCamera_statics[] = {MX_FN(OrbitCamera, create, 7), JS_FS_END};
