// Natives of mxt.ActionTimeline, mxt.ActionTimelineData, mxt.Timeline, mxt.Frame
// and the fourteen frame kinds.

#include "jsb_mxt_auto.h"

#include "2d/Node.h"
#include "js/PropertySpec.h"
#include "jsb_mxt_shape.h"
#include "tessaly/timeline/ActionTimeline.h"

// Exposes the timeline animation classes to scripts: the action that plays, its data, the
// timelines it holds, the frames they hold and the frame kinds. Each section has the same shape:
// macros define the natives, a JSFunctionSpec table lists them under their script names, and a
// last line makes the table for create. Frame lacks that last step, so its section offers only
// methods, while objects are made through the frame kinds. The members that frames share are
// listed once under Frame, and each kind adds just its own values. Nothing here holds state
// between calls.
#define MX_SOURCE_PATH "auto/jsb_mxt_timeline"
// Means the same namespace as the tl alias. The method macros are given only a class and a member
// name, whereas the overload lists and the one MXT_BIND spell out tl:: themselves, so both
// spellings have to lead to the same classes.
#define MXT_NS mireltessaly::timeline
// The quoted twin of MXT_NS. The compiler does not compare the two, so a mismatch would go
// unnoticed; change them together.
#define MXT_NS_NAME "mireltessaly::timeline"

namespace tl = mireltessaly::timeline;

// ---- ActionTimeline
MXT_METHOD(ActionTimeline, setFrameEventCallFunc)
MXT_METHOD(ActionTimeline, clearFrameEndCallFuncs)
MXT_METHOD(ActionTimeline, setAnimationEndCallFunc)
MXT_METHOD(ActionTimeline, addTimeline)
MXT_METHOD(ActionTimeline, getCurrentFrame)
MXT_METHOD(ActionTimeline, getStartFrame)
MXT_METHOD(ActionTimeline, pause)
MXT_METHOD(ActionTimeline, start)
MXT_METHOD(ActionTimeline, init)
MXT_METHOD(ActionTimeline, removeTimeline)
MXT_METHOD(ActionTimeline, setLastFrameCallFunc)
MXT_BIND(ActionTimeline, isAnimationInfoExists, &tl::ActionTimeline::IsAnimationInfoExists)
MXT_METHOD(ActionTimeline, getTimelines)
MXT_METHOD(ActionTimeline, play)
MXT_METHOD(ActionTimeline, getAnimationInfo)
MXT_METHOD(ActionTimeline, resume)
MXT_METHOD(ActionTimeline, addFrameEndCallFunc)
MXT_METHOD(ActionTimeline, removeAnimationInfo)
MXT_METHOD(ActionTimeline, getTimeSpeed)
MXT_METHOD(ActionTimeline, addAnimationInfo)
MXT_METHOD(ActionTimeline, getDuration)
MXT_METHOD(ActionTimeline, gotoFrameAndPause)
MXT_METHOD(ActionTimeline, isPlaying)
MXT_METHOD(ActionTimeline, removeFrameEndCallFuncs)
MXT_OVERLOADS(ActionTimeline, gotoFrameAndPlay, MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int)),
              MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int, bool)),
              MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int, int, bool)),
              MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int, int, int, bool)))  // ints only: none strict
MXT_METHOD(ActionTimeline, clearFrameEventCallFunc)
MXT_METHOD(ActionTimeline, getEndFrame)
MXT_METHOD(ActionTimeline, setTimeSpeed)
MXT_METHOD(ActionTimeline, clearLastFrameCallFunc)
MXT_METHOD(ActionTimeline, setDuration)
MXT_METHOD(ActionTimeline, setCurrentFrame)
MXT_METHOD(ActionTimeline, removeFrameEndCallFunc)
MXT_CREATE(ActionTimeline)

const JSFunctionSpec js_mirelx_tessaly_ActionTimeline_methods[] = {MXT_FN(ActionTimeline, setFrameEventCallFunc, 1),
                                                                   MXT_FN(ActionTimeline, clearFrameEndCallFuncs, 0),
                                                                   MXT_FN(ActionTimeline, setAnimationEndCallFunc, 2),
                                                                   MXT_FN(ActionTimeline, addTimeline, 1),
                                                                   MXT_FN(ActionTimeline, getCurrentFrame, 0),
                                                                   MXT_FN(ActionTimeline, getStartFrame, 0),
                                                                   MXT_FN(ActionTimeline, pause, 0),
                                                                   MXT_FN(ActionTimeline, start, 0),
                                                                   MXT_FN(ActionTimeline, init, 0),
                                                                   MXT_FN(ActionTimeline, removeTimeline, 1),
                                                                   MXT_FN(ActionTimeline, setLastFrameCallFunc, 1),
                                                                   MXT_FN(ActionTimeline, isAnimationInfoExists, 1),
                                                                   MXT_FN(ActionTimeline, getTimelines, 0),
                                                                   MXT_FN(ActionTimeline, play, 2),
                                                                   MXT_FN(ActionTimeline, getAnimationInfo, 1),
                                                                   MXT_FN(ActionTimeline, resume, 0),
                                                                   MXT_FN(ActionTimeline, addFrameEndCallFunc, 3),
                                                                   MXT_FN(ActionTimeline, removeAnimationInfo, 1),
                                                                   MXT_FN(ActionTimeline, getTimeSpeed, 0),
                                                                   MXT_FN(ActionTimeline, addAnimationInfo, 1),
                                                                   MXT_FN(ActionTimeline, getDuration, 0),
                                                                   MXT_FN(ActionTimeline, gotoFrameAndPause, 1),
                                                                   MXT_FN(ActionTimeline, isPlaying, 0),
                                                                   MXT_FN(ActionTimeline, removeFrameEndCallFuncs, 1),
                                                                   MXT_FN(ActionTimeline, gotoFrameAndPlay, 1),
                                                                   MXT_FN(ActionTimeline, clearFrameEventCallFunc, 0),
                                                                   MXT_FN(ActionTimeline, getEndFrame, 0),
                                                                   MXT_FN(ActionTimeline, setTimeSpeed, 1),
                                                                   MXT_FN(ActionTimeline, clearLastFrameCallFunc, 0),
                                                                   MXT_FN(ActionTimeline, setDuration, 1),
                                                                   MXT_FN(ActionTimeline, setCurrentFrame, 1),
                                                                   MXT_FN(ActionTimeline, removeFrameEndCallFunc, 2),
                                                                   JS_FS_END};
// The create table for ActionTimeline, whose create takes no arguments. Among the methods,
// gotoFrameAndPlay has one row for four C++ forms that differ in argument count:
// gotoFrameAndPlay(10) fits the first, (10, true) the second, (10, 50, true) the third and (10,
// 50, 10, true) the fourth. Its row says 1, the smallest of these. isAnimationInfoExists goes
// through MXT_BIND because the C++ member starts with a capital I. Take care with
// removeFrameEndCallFunc, which takes 2 arguments, and removeFrameEndCallFuncs, which takes 1: a
// single letter separates two different natives.
MXT_CREATE_TABLE(ActionTimeline, 0)

// ---- ActionTimelineData
MXT_METHOD(ActionTimelineData, setActionTag)
MXT_METHOD(ActionTimelineData, init)
MXT_METHOD(ActionTimelineData, getActionTag)
MXT_CREATE(ActionTimelineData)

const JSFunctionSpec js_mirelx_tessaly_ActionTimelineData_methods[] = {
    MXT_FN(ActionTimelineData, setActionTag, 1), MXT_FN(ActionTimelineData, init, 1),
    MXT_FN(ActionTimelineData, getActionTag, 0), JS_FS_END};
// The only create here with a count of 1; the other classes use 0. It agrees with the init row of
// the same class, which also says 1. The number is what a script reads as the function's length,
// so it should follow the C++ signature when that changes.
MXT_CREATE_TABLE(ActionTimelineData, 1)

// ---- Timeline
MXT_METHOD(Timeline, clone)
MXT_METHOD(Timeline, gotoFrame)
MXT_METHOD(Timeline, setNode)
MXT_METHOD(Timeline, getActionTimeline)
MXT_METHOD(Timeline, insertFrame)
MXT_METHOD(Timeline, setActionTag)
MXT_METHOD(Timeline, addFrame)
MXT_METHOD(Timeline, getFrames)
MXT_METHOD(Timeline, getActionTag)
MXT_METHOD(Timeline, getNode)
MXT_METHOD(Timeline, removeFrame)
MXT_METHOD(Timeline, setActionTimeline)
MXT_METHOD(Timeline, stepToFrame)
MXT_CREATE(Timeline)

const JSFunctionSpec js_mirelx_tessaly_Timeline_methods[] = {
    MXT_FN(Timeline, clone, 0),        MXT_FN(Timeline, gotoFrame, 1),
    MXT_FN(Timeline, setNode, 1),      MXT_FN(Timeline, getActionTimeline, 0),
    MXT_FN(Timeline, insertFrame, 2),  MXT_FN(Timeline, setActionTag, 1),
    MXT_FN(Timeline, addFrame, 1),     MXT_FN(Timeline, getFrames, 0),
    MXT_FN(Timeline, getActionTag, 0), MXT_FN(Timeline, getNode, 0),
    MXT_FN(Timeline, removeFrame, 1),  MXT_FN(Timeline, setActionTimeline, 1),
    MXT_FN(Timeline, stepToFrame, 1),  JS_FS_END};
// Timeline is created empty-handed, then filled through its methods. insertFrame says 2 where
// addFrame and removeFrame say 1, because it takes one more argument than they do. The Frame
// section that follows has no line like this one and no MXT_CREATE, so it supplies clone and the
// shared accessors but no create.
MXT_CREATE_TABLE(Timeline, 0)

// ---- Frame
MXT_METHOD(Frame, clone)
MXT_METHOD(Frame, setTweenType)
MXT_METHOD(Frame, setNode)
MXT_METHOD(Frame, setTimeline)
MXT_METHOD(Frame, isEnterWhenPassed)
MXT_METHOD(Frame, getTweenType)
MXT_METHOD(Frame, getFrameIndex)
MXT_METHOD(Frame, apply)
MXT_METHOD(Frame, isTween)
MXT_METHOD(Frame, setFrameIndex)
MXT_METHOD(Frame, setTween)
MXT_METHOD(Frame, getTimeline)
MXT_METHOD(Frame, getNode)

const JSFunctionSpec js_mirelx_tessaly_Frame_methods[] = {MXT_FN(Frame, clone, 0),
                                                          MXT_FN(Frame, setTweenType, 1),
                                                          MXT_FN(Frame, setNode, 1),
                                                          MXT_FN(Frame, setTimeline, 1),
                                                          MXT_FN(Frame, isEnterWhenPassed, 0),
                                                          MXT_FN(Frame, getTweenType, 0),
                                                          MXT_FN(Frame, getFrameIndex, 0),
                                                          MXT_FN(Frame, apply, 1),
                                                          MXT_FN(Frame, isTween, 0),
                                                          MXT_FN(Frame, setFrameIndex, 1),
                                                          MXT_FN(Frame, setTween, 1),
                                                          MXT_FN(Frame, getTimeline, 0),
                                                          MXT_FN(Frame, getNode, 0),
                                                          JS_FS_END};

// ---- the frame kinds: each one's methods, then its tables
MXT_METHOD(AlphaFrame, getAlpha)
MXT_METHOD(AlphaFrame, setAlpha)
MXT_CREATE(AlphaFrame)
const JSFunctionSpec js_mirelx_tessaly_AlphaFrame_methods[] = {MXT_FN(AlphaFrame, getAlpha, 0),
                                                               MXT_FN(AlphaFrame, setAlpha, 1), JS_FS_END};
// Sets the pattern for the frame kinds: natives, MXT_CREATE, methods table, create table. The
// methods table lists only what the kind adds, here the alpha value; frame index, tween settings
// and node are bound once in Frame's table and are not repeated. A new kind needs all four parts,
// and a native without a row would compile yet stay out of reach of scripts.
MXT_CREATE_TABLE(AlphaFrame, 0)

MXT_METHOD(AnchorPointFrame, setAnchorPoint)
MXT_METHOD(AnchorPointFrame, getAnchorPoint)
MXT_CREATE(AnchorPointFrame)
const JSFunctionSpec js_mirelx_tessaly_AnchorPointFrame_methods[] = {
    MXT_FN(AnchorPointFrame, setAnchorPoint, 1), MXT_FN(AnchorPointFrame, getAnchorPoint, 0), JS_FS_END};
// setAnchorPoint has a count of 1: the point goes in as one value, not as separate x and y
// numbers.
MXT_CREATE_TABLE(AnchorPointFrame, 0)

MXT_METHOD(BlendFuncFrame, getBlendFunc)
MXT_METHOD(BlendFuncFrame, setBlendFunc)
MXT_CREATE(BlendFuncFrame)
const JSFunctionSpec js_mirelx_tessaly_BlendFuncFrame_methods[] = {MXT_FN(BlendFuncFrame, getBlendFunc, 0),
                                                                   MXT_FN(BlendFuncFrame, setBlendFunc, 1), JS_FS_END};
// BoneNode has a getBlendFunc and a setBlendFunc too. The names do not clash, because the class is
// part of each native's and each table's name, as in js_mirelx_tessaly_BlendFuncFrame_methods.
MXT_CREATE_TABLE(BlendFuncFrame, 0)

MXT_METHOD(ColorFrame, getColor)
MXT_METHOD(ColorFrame, setColor)
MXT_CREATE(ColorFrame)
const JSFunctionSpec js_mirelx_tessaly_ColorFrame_methods[] = {MXT_FN(ColorFrame, getColor, 0),
                                                               MXT_FN(ColorFrame, setColor, 1), JS_FS_END};
// The class name is repeated in each row as well as in the table's name. When copying a section,
// change every one of them: a row left with AlphaFrame and getAlpha would still compile, since
// that native exists, but would put a native for another class on ColorFrame.
MXT_CREATE_TABLE(ColorFrame, 0)

MXT_METHOD(EventFrame, setEvent)
MXT_METHOD(EventFrame, init)
MXT_METHOD(EventFrame, getEvent)
MXT_CREATE(EventFrame)
const JSFunctionSpec js_mirelx_tessaly_EventFrame_methods[] = {
    MXT_FN(EventFrame, setEvent, 1), MXT_FN(EventFrame, init, 0), MXT_FN(EventFrame, getEvent, 0), JS_FS_END};
// The one frame kind with an init row. Its count is 0, unlike the init of ActionTimelineData, so
// the two rows should not be copied from each other.
MXT_CREATE_TABLE(EventFrame, 0)

MXT_METHOD(InnerActionFrame, getEndFrameIndex)
MXT_METHOD(InnerActionFrame, getStartFrameIndex)
MXT_METHOD(InnerActionFrame, getInnerActionType)
MXT_METHOD(InnerActionFrame, setEndFrameIndex)
MXT_METHOD(InnerActionFrame, setEnterWithName)
MXT_METHOD(InnerActionFrame, setSingleFrameIndex)
MXT_METHOD(InnerActionFrame, setStartFrameIndex)
MXT_METHOD(InnerActionFrame, getSingleFrameIndex)
MXT_METHOD(InnerActionFrame, setInnerActionType)
MXT_METHOD(InnerActionFrame, setAnimationName)
MXT_CREATE(InnerActionFrame)
const JSFunctionSpec js_mirelx_tessaly_InnerActionFrame_methods[] = {MXT_FN(InnerActionFrame, getEndFrameIndex, 0),
                                                                     MXT_FN(InnerActionFrame, getStartFrameIndex, 0),
                                                                     MXT_FN(InnerActionFrame, getInnerActionType, 0),
                                                                     MXT_FN(InnerActionFrame, setEndFrameIndex, 1),
                                                                     MXT_FN(InnerActionFrame, setEnterWithName, 1),
                                                                     MXT_FN(InnerActionFrame, setSingleFrameIndex, 1),
                                                                     MXT_FN(InnerActionFrame, setStartFrameIndex, 1),
                                                                     MXT_FN(InnerActionFrame, getSingleFrameIndex, 0),
                                                                     MXT_FN(InnerActionFrame, setInnerActionType, 1),
                                                                     MXT_FN(InnerActionFrame, setAnimationName, 1),
                                                                     JS_FS_END};
// The largest of the frame kinds, with ten rows. They follow the order of the MXT_METHOD lines
// above, which makes a forgotten row easy to spot by eye. setEnterWithName and setAnimationName
// have no getter beside them, so a script can set these two values but cannot read them back
// through this table. The single, start and end frame indexes each have their own setter and
// getter, and each setter takes one argument.
MXT_CREATE_TABLE(InnerActionFrame, 0)

MXT_METHOD(PositionFrame, getX)
MXT_METHOD(PositionFrame, getY)
MXT_METHOD(PositionFrame, setPosition)
MXT_METHOD(PositionFrame, setX)
MXT_METHOD(PositionFrame, setY)
MXT_METHOD(PositionFrame, getPosition)
MXT_CREATE(PositionFrame)
const JSFunctionSpec js_mirelx_tessaly_PositionFrame_methods[] = {MXT_FN(PositionFrame, getX, 0),
                                                                  MXT_FN(PositionFrame, getY, 0),
                                                                  MXT_FN(PositionFrame, setPosition, 1),
                                                                  MXT_FN(PositionFrame, setX, 1),
                                                                  MXT_FN(PositionFrame, setY, 1),
                                                                  MXT_FN(PositionFrame, getPosition, 0),
                                                                  JS_FS_END};
// The position can be set whole or by coordinate: setPosition takes one point value, while setX
// and setY take one number each. All three rows therefore say 1, and setPosition should not be
// raised to 2 unless its C++ signature changes.
MXT_CREATE_TABLE(PositionFrame, 0)

MXT_METHOD(RotationFrame, setRotation)
MXT_METHOD(RotationFrame, getRotation)
MXT_CREATE(RotationFrame)
const JSFunctionSpec js_mirelx_tessaly_RotationFrame_methods[] = {MXT_FN(RotationFrame, setRotation, 1),
                                                                  MXT_FN(RotationFrame, getRotation, 0), JS_FS_END};
// RotationFrame and the RotationSkewFrame that follows are bound as separate classes with separate
// tables; a row added to one does not appear in the other's table.
MXT_CREATE_TABLE(RotationFrame, 0)

MXT_CREATE(RotationSkewFrame)
const JSFunctionSpec js_mirelx_tessaly_RotationSkewFrame_methods[] = {JS_FS_END};
// RotationSkewFrame adds no methods of its own here, only create. Its methods table still needs
// JS_FS_END: that entry is what tells the engine to stop, and without it the braces would be
// empty, which C++ does not accept for an array of unknown size.
MXT_CREATE_TABLE(RotationSkewFrame, 0)

MXT_METHOD(ScaleFrame, setScaleY)
MXT_METHOD(ScaleFrame, setScaleX)
MXT_METHOD(ScaleFrame, getScaleY)
MXT_METHOD(ScaleFrame, getScaleX)
MXT_METHOD(ScaleFrame, setScale)
MXT_CREATE(ScaleFrame)
const JSFunctionSpec js_mirelx_tessaly_ScaleFrame_methods[] = {
    MXT_FN(ScaleFrame, setScaleY, 1), MXT_FN(ScaleFrame, setScaleX, 1), MXT_FN(ScaleFrame, getScaleY, 0),
    MXT_FN(ScaleFrame, getScaleX, 0), MXT_FN(ScaleFrame, setScale, 1),  JS_FS_END};
// setScale takes one argument and has no getter of the same name in the table; a script reads the
// result through getScaleX and getScaleY. The per-axis setters are for scales that differ between
// the axes.
MXT_CREATE_TABLE(ScaleFrame, 0)

MXT_METHOD(SkewFrame, getSkewY)
MXT_METHOD(SkewFrame, setSkewX)
MXT_METHOD(SkewFrame, setSkewY)
MXT_METHOD(SkewFrame, getSkewX)
MXT_CREATE(SkewFrame)
const JSFunctionSpec js_mirelx_tessaly_SkewFrame_methods[] = {
    MXT_FN(SkewFrame, getSkewY, 0), MXT_FN(SkewFrame, setSkewX, 1), MXT_FN(SkewFrame, setSkewY, 1),
    MXT_FN(SkewFrame, getSkewX, 0), JS_FS_END};
// Unlike ScaleFrame, this kind has no setter that covers both axes, so a script that wants to
// change both needs two calls, setSkewX and setSkewY.
MXT_CREATE_TABLE(SkewFrame, 0)

MXT_METHOD(TextureFrame, getTextureName)
MXT_METHOD(TextureFrame, setTextureName)
MXT_CREATE(TextureFrame)
const JSFunctionSpec js_mirelx_tessaly_TextureFrame_methods[] = {MXT_FN(TextureFrame, getTextureName, 0),
                                                                 MXT_FN(TextureFrame, setTextureName, 1), JS_FS_END};
// As in the other sections, the natives have to stand above the methods table, because its rows
// take their addresses and a C++ name must be declared before it is used.
MXT_CREATE_TABLE(TextureFrame, 0)

MXT_METHOD(VisibleFrame, isVisible)
MXT_METHOD(VisibleFrame, setVisible)
MXT_CREATE(VisibleFrame)
const JSFunctionSpec js_mirelx_tessaly_VisibleFrame_methods[] = {MXT_FN(VisibleFrame, isVisible, 0),
                                                                 MXT_FN(VisibleFrame, setVisible, 1), JS_FS_END};
// isVisible keeps its C++ name instead of following the get and set pair of the other kinds.
// MXT_METHOD uses one name for both sides, so a different script name would need MXT_BIND, as
// isAnimationInfoExists does.
MXT_CREATE_TABLE(VisibleFrame, 0)

MXT_METHOD(ZOrderFrame, getZOrder)
MXT_METHOD(ZOrderFrame, setZOrder)
MXT_CREATE(ZOrderFrame)
const JSFunctionSpec js_mirelx_tessaly_ZOrderFrame_methods[] = {MXT_FN(ZOrderFrame, getZOrder, 0),
                                                                MXT_FN(ZOrderFrame, setZOrder, 1), JS_FS_END};
// Closes the last of the frame kinds. All fourteen use a count of 0, so a script creates a frame
// without arguments and sets its value afterwards, here with setZOrder.
MXT_CREATE_TABLE(ZOrderFrame, 0)
