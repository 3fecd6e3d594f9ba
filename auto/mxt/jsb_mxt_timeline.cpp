// Natives of mxt.ActionTimeline, mxt.ActionTimelineData, mxt.Timeline, mxt.Frame
// and the fourteen frame kinds.

#include "mxt/jsb_mxt_auto.h"

#include "2d/Node.h"
#include "js/PropertySpec.h"
#include "mxt/jsb_mxt_shape.h"
#include "tessaly/timeline/ActionTimeline.h"

#define MX_SOURCE_PATH "auto/jsb_mxt_timeline"

namespace tl = mireltessaly::timeline;

// ---- ActionTimeline
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_setFrameEventCallFunc,
                mxt_strict<&tl::ActionTimeline::setFrameEventCallFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_clearFrameEndCallFuncs,
                mxt_strict<&tl::ActionTimeline::clearFrameEndCallFuncs>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_setAnimationEndCallFunc,
                mxt_strict<&tl::ActionTimeline::setAnimationEndCallFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_addTimeline, mxt_strict<&tl::ActionTimeline::addTimeline>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_getCurrentFrame, mxt_strict<&tl::ActionTimeline::getCurrentFrame>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_getStartFrame, mxt_strict<&tl::ActionTimeline::getStartFrame>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_pause, mxt_strict<&tl::ActionTimeline::pause>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_start, mxt_strict<&tl::ActionTimeline::start>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_init, mxt_strict<&tl::ActionTimeline::init>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_removeTimeline, mxt_strict<&tl::ActionTimeline::removeTimeline>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_setLastFrameCallFunc,
                mxt_strict<&tl::ActionTimeline::setLastFrameCallFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_isAnimationInfoExists,
                mxt_strict<&tl::ActionTimeline::IsAnimationInfoExists>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_getTimelines, mxt_strict<&tl::ActionTimeline::getTimelines>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_play, mxt_strict<&tl::ActionTimeline::play>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_getAnimationInfo, mxt_strict<&tl::ActionTimeline::getAnimationInfo>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_resume, mxt_strict<&tl::ActionTimeline::resume>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_addFrameEndCallFunc,
                mxt_strict<&tl::ActionTimeline::addFrameEndCallFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_removeAnimationInfo,
                mxt_strict<&tl::ActionTimeline::removeAnimationInfo>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_getTimeSpeed, mxt_strict<&tl::ActionTimeline::getTimeSpeed>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_addAnimationInfo, mxt_strict<&tl::ActionTimeline::addAnimationInfo>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_getDuration, mxt_strict<&tl::ActionTimeline::getDuration>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_gotoFrameAndPause, mxt_strict<&tl::ActionTimeline::gotoFrameAndPause>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_isPlaying, mxt_strict<&tl::ActionTimeline::isPlaying>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_removeFrameEndCallFuncs,
                mxt_strict<&tl::ActionTimeline::removeFrameEndCallFuncs>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_ActionTimeline_gotoFrameAndPlay,
                          MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int)),
                          MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int, bool)),
                          MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int, int, bool)),
                          MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay,
                                    void(int, int, int, bool)))  // ints only: none strict
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_clearFrameEventCallFunc,
                mxt_strict<&tl::ActionTimeline::clearFrameEventCallFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_getEndFrame, mxt_strict<&tl::ActionTimeline::getEndFrame>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_setTimeSpeed, mxt_strict<&tl::ActionTimeline::setTimeSpeed>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_clearLastFrameCallFunc,
                mxt_strict<&tl::ActionTimeline::clearLastFrameCallFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_setDuration, mxt_strict<&tl::ActionTimeline::setDuration>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_setCurrentFrame, mxt_strict<&tl::ActionTimeline::setCurrentFrame>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimeline_removeFrameEndCallFunc,
                mxt_strict<&tl::ActionTimeline::removeFrameEndCallFunc>)
MX_NAMED_FACTORY(js_mirelx_tessaly_ActionTimeline_create, &tl::ActionTimeline::create,
                 "mireltessaly::timeline::ActionTimeline")

const JSFunctionSpec js_mirelx_tessaly_ActionTimeline_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, setFrameEventCallFunc, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, clearFrameEndCallFuncs, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, setAnimationEndCallFunc, 2),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, addTimeline, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, getCurrentFrame, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, getStartFrame, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, pause, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, start, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, init, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, removeTimeline, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, setLastFrameCallFunc, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, isAnimationInfoExists, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, getTimelines, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, play, 2),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, getAnimationInfo, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, resume, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, addFrameEndCallFunc, 3),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, removeAnimationInfo, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, getTimeSpeed, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, addAnimationInfo, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, getDuration, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, gotoFrameAndPause, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, isPlaying, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, removeFrameEndCallFuncs, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, gotoFrameAndPlay, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, clearFrameEventCallFunc, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, getEndFrame, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, setTimeSpeed, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, clearLastFrameCallFunc, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, setDuration, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, setCurrentFrame, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, removeFrameEndCallFunc, 2),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ActionTimeline_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_ActionTimeline_, create, 0), JS_FS_END};

// ---- ActionTimelineData
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimelineData_setActionTag, mxt_strict<&tl::ActionTimelineData::setActionTag>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimelineData_init, mxt_strict<&tl::ActionTimelineData::init>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionTimelineData_getActionTag, mxt_strict<&tl::ActionTimelineData::getActionTag>)
MX_NAMED_FACTORY(js_mirelx_tessaly_ActionTimelineData_create, &tl::ActionTimelineData::create,
                 "mireltessaly::timeline::ActionTimelineData")

const JSFunctionSpec js_mirelx_tessaly_ActionTimelineData_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ActionTimelineData_, setActionTag, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimelineData_, init, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionTimelineData_, getActionTag, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ActionTimelineData_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_ActionTimelineData_, create, 1), JS_FS_END};

// ---- Timeline
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_clone, mxt_strict<&tl::Timeline::clone>)
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_gotoFrame, mxt_strict<&tl::Timeline::gotoFrame>)
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_setNode, mxt_strict<&tl::Timeline::setNode>)
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_getActionTimeline, mxt_strict<&tl::Timeline::getActionTimeline>)
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_insertFrame, mxt_strict<&tl::Timeline::insertFrame>)
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_setActionTag, mxt_strict<&tl::Timeline::setActionTag>)
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_addFrame, mxt_strict<&tl::Timeline::addFrame>)
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_getFrames, mxt_strict<&tl::Timeline::getFrames>)
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_getActionTag, mxt_strict<&tl::Timeline::getActionTag>)
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_getNode, mxt_strict<&tl::Timeline::getNode>)
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_removeFrame, mxt_strict<&tl::Timeline::removeFrame>)
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_setActionTimeline, mxt_strict<&tl::Timeline::setActionTimeline>)
MX_NAMED_METHOD(js_mirelx_tessaly_Timeline_stepToFrame, mxt_strict<&tl::Timeline::stepToFrame>)
MX_NAMED_FACTORY(js_mirelx_tessaly_Timeline_create, &tl::Timeline::create, "mireltessaly::timeline::Timeline")

const JSFunctionSpec js_mirelx_tessaly_Timeline_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_Timeline_, clone, 0),        MX_FN_OF(js_mirelx_tessaly_Timeline_, gotoFrame, 1),
    MX_FN_OF(js_mirelx_tessaly_Timeline_, setNode, 1),      MX_FN_OF(js_mirelx_tessaly_Timeline_, getActionTimeline, 0),
    MX_FN_OF(js_mirelx_tessaly_Timeline_, insertFrame, 2),  MX_FN_OF(js_mirelx_tessaly_Timeline_, setActionTag, 1),
    MX_FN_OF(js_mirelx_tessaly_Timeline_, addFrame, 1),     MX_FN_OF(js_mirelx_tessaly_Timeline_, getFrames, 0),
    MX_FN_OF(js_mirelx_tessaly_Timeline_, getActionTag, 0), MX_FN_OF(js_mirelx_tessaly_Timeline_, getNode, 0),
    MX_FN_OF(js_mirelx_tessaly_Timeline_, removeFrame, 1),  MX_FN_OF(js_mirelx_tessaly_Timeline_, setActionTimeline, 1),
    MX_FN_OF(js_mirelx_tessaly_Timeline_, stepToFrame, 1),  JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_Timeline_statics[] = {MX_FN_OF(js_mirelx_tessaly_Timeline_, create, 0),
                                                             JS_FS_END};

// ---- Frame
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_clone, mxt_strict<&tl::Frame::clone>)
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_setTweenType, mxt_strict<&tl::Frame::setTweenType>)
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_setNode, mxt_strict<&tl::Frame::setNode>)
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_setTimeline, mxt_strict<&tl::Frame::setTimeline>)
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_isEnterWhenPassed, mxt_strict<&tl::Frame::isEnterWhenPassed>)
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_getTweenType, mxt_strict<&tl::Frame::getTweenType>)
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_getFrameIndex, mxt_strict<&tl::Frame::getFrameIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_apply, mxt_strict<&tl::Frame::apply>)
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_isTween, mxt_strict<&tl::Frame::isTween>)
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_setFrameIndex, mxt_strict<&tl::Frame::setFrameIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_setTween, mxt_strict<&tl::Frame::setTween>)
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_getTimeline, mxt_strict<&tl::Frame::getTimeline>)
MX_NAMED_METHOD(js_mirelx_tessaly_Frame_getNode, mxt_strict<&tl::Frame::getNode>)

const JSFunctionSpec js_mirelx_tessaly_Frame_methods[] = {MX_FN_OF(js_mirelx_tessaly_Frame_, clone, 0),
                                                          MX_FN_OF(js_mirelx_tessaly_Frame_, setTweenType, 1),
                                                          MX_FN_OF(js_mirelx_tessaly_Frame_, setNode, 1),
                                                          MX_FN_OF(js_mirelx_tessaly_Frame_, setTimeline, 1),
                                                          MX_FN_OF(js_mirelx_tessaly_Frame_, isEnterWhenPassed, 0),
                                                          MX_FN_OF(js_mirelx_tessaly_Frame_, getTweenType, 0),
                                                          MX_FN_OF(js_mirelx_tessaly_Frame_, getFrameIndex, 0),
                                                          MX_FN_OF(js_mirelx_tessaly_Frame_, apply, 1),
                                                          MX_FN_OF(js_mirelx_tessaly_Frame_, isTween, 0),
                                                          MX_FN_OF(js_mirelx_tessaly_Frame_, setFrameIndex, 1),
                                                          MX_FN_OF(js_mirelx_tessaly_Frame_, setTween, 1),
                                                          MX_FN_OF(js_mirelx_tessaly_Frame_, getTimeline, 0),
                                                          MX_FN_OF(js_mirelx_tessaly_Frame_, getNode, 0),
                                                          JS_FS_END};

// ---- the frame kinds: each one's methods, then its tables
MX_NAMED_METHOD(js_mirelx_tessaly_AlphaFrame_getAlpha, mxt_strict<&tl::AlphaFrame::getAlpha>)
MX_NAMED_METHOD(js_mirelx_tessaly_AlphaFrame_setAlpha, mxt_strict<&tl::AlphaFrame::setAlpha>)
MX_NAMED_FACTORY(js_mirelx_tessaly_AlphaFrame_create, &tl::AlphaFrame::create, "mireltessaly::timeline::AlphaFrame")
const JSFunctionSpec js_mirelx_tessaly_AlphaFrame_methods[] = {MX_FN_OF(js_mirelx_tessaly_AlphaFrame_, getAlpha, 0),
                                                               MX_FN_OF(js_mirelx_tessaly_AlphaFrame_, setAlpha, 1),
                                                               JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_AlphaFrame_statics[] = {MX_FN_OF(js_mirelx_tessaly_AlphaFrame_, create, 0),
                                                               JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_AnchorPointFrame_setAnchorPoint, mxt_strict<&tl::AnchorPointFrame::setAnchorPoint>)
MX_NAMED_METHOD(js_mirelx_tessaly_AnchorPointFrame_getAnchorPoint, mxt_strict<&tl::AnchorPointFrame::getAnchorPoint>)
MX_NAMED_FACTORY(js_mirelx_tessaly_AnchorPointFrame_create, &tl::AnchorPointFrame::create,
                 "mireltessaly::timeline::AnchorPointFrame")
const JSFunctionSpec js_mirelx_tessaly_AnchorPointFrame_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_AnchorPointFrame_, setAnchorPoint, 1),
    MX_FN_OF(js_mirelx_tessaly_AnchorPointFrame_, getAnchorPoint, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_AnchorPointFrame_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_AnchorPointFrame_, create, 0), JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_BlendFuncFrame_getBlendFunc, mxt_strict<&tl::BlendFuncFrame::getBlendFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_BlendFuncFrame_setBlendFunc, mxt_strict<&tl::BlendFuncFrame::setBlendFunc>)
MX_NAMED_FACTORY(js_mirelx_tessaly_BlendFuncFrame_create, &tl::BlendFuncFrame::create,
                 "mireltessaly::timeline::BlendFuncFrame")
const JSFunctionSpec js_mirelx_tessaly_BlendFuncFrame_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_BlendFuncFrame_, getBlendFunc, 0),
    MX_FN_OF(js_mirelx_tessaly_BlendFuncFrame_, setBlendFunc, 1), JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_BlendFuncFrame_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_BlendFuncFrame_, create, 0), JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_ColorFrame_getColor, mxt_strict<&tl::ColorFrame::getColor>)
MX_NAMED_METHOD(js_mirelx_tessaly_ColorFrame_setColor, mxt_strict<&tl::ColorFrame::setColor>)
MX_NAMED_FACTORY(js_mirelx_tessaly_ColorFrame_create, &tl::ColorFrame::create, "mireltessaly::timeline::ColorFrame")
const JSFunctionSpec js_mirelx_tessaly_ColorFrame_methods[] = {MX_FN_OF(js_mirelx_tessaly_ColorFrame_, getColor, 0),
                                                               MX_FN_OF(js_mirelx_tessaly_ColorFrame_, setColor, 1),
                                                               JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ColorFrame_statics[] = {MX_FN_OF(js_mirelx_tessaly_ColorFrame_, create, 0),
                                                               JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_EventFrame_setEvent, mxt_strict<&tl::EventFrame::setEvent>)
MX_NAMED_METHOD(js_mirelx_tessaly_EventFrame_init, mxt_strict<&tl::EventFrame::init>)
MX_NAMED_METHOD(js_mirelx_tessaly_EventFrame_getEvent, mxt_strict<&tl::EventFrame::getEvent>)
MX_NAMED_FACTORY(js_mirelx_tessaly_EventFrame_create, &tl::EventFrame::create, "mireltessaly::timeline::EventFrame")
const JSFunctionSpec js_mirelx_tessaly_EventFrame_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_EventFrame_, setEvent, 1), MX_FN_OF(js_mirelx_tessaly_EventFrame_, init, 0),
    MX_FN_OF(js_mirelx_tessaly_EventFrame_, getEvent, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_EventFrame_statics[] = {MX_FN_OF(js_mirelx_tessaly_EventFrame_, create, 0),
                                                               JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_InnerActionFrame_getEndFrameIndex,
                mxt_strict<&tl::InnerActionFrame::getEndFrameIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_InnerActionFrame_getStartFrameIndex,
                mxt_strict<&tl::InnerActionFrame::getStartFrameIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_InnerActionFrame_getInnerActionType,
                mxt_strict<&tl::InnerActionFrame::getInnerActionType>)
MX_NAMED_METHOD(js_mirelx_tessaly_InnerActionFrame_setEndFrameIndex,
                mxt_strict<&tl::InnerActionFrame::setEndFrameIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_InnerActionFrame_setEnterWithName,
                mxt_strict<&tl::InnerActionFrame::setEnterWithName>)
MX_NAMED_METHOD(js_mirelx_tessaly_InnerActionFrame_setSingleFrameIndex,
                mxt_strict<&tl::InnerActionFrame::setSingleFrameIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_InnerActionFrame_setStartFrameIndex,
                mxt_strict<&tl::InnerActionFrame::setStartFrameIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_InnerActionFrame_getSingleFrameIndex,
                mxt_strict<&tl::InnerActionFrame::getSingleFrameIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_InnerActionFrame_setInnerActionType,
                mxt_strict<&tl::InnerActionFrame::setInnerActionType>)
MX_NAMED_METHOD(js_mirelx_tessaly_InnerActionFrame_setAnimationName,
                mxt_strict<&tl::InnerActionFrame::setAnimationName>)
MX_NAMED_FACTORY(js_mirelx_tessaly_InnerActionFrame_create, &tl::InnerActionFrame::create,
                 "mireltessaly::timeline::InnerActionFrame")
const JSFunctionSpec js_mirelx_tessaly_InnerActionFrame_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_InnerActionFrame_, getEndFrameIndex, 0),
    MX_FN_OF(js_mirelx_tessaly_InnerActionFrame_, getStartFrameIndex, 0),
    MX_FN_OF(js_mirelx_tessaly_InnerActionFrame_, getInnerActionType, 0),
    MX_FN_OF(js_mirelx_tessaly_InnerActionFrame_, setEndFrameIndex, 1),
    MX_FN_OF(js_mirelx_tessaly_InnerActionFrame_, setEnterWithName, 1),
    MX_FN_OF(js_mirelx_tessaly_InnerActionFrame_, setSingleFrameIndex, 1),
    MX_FN_OF(js_mirelx_tessaly_InnerActionFrame_, setStartFrameIndex, 1),
    MX_FN_OF(js_mirelx_tessaly_InnerActionFrame_, getSingleFrameIndex, 0),
    MX_FN_OF(js_mirelx_tessaly_InnerActionFrame_, setInnerActionType, 1),
    MX_FN_OF(js_mirelx_tessaly_InnerActionFrame_, setAnimationName, 1),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_InnerActionFrame_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_InnerActionFrame_, create, 0), JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_PositionFrame_getX, mxt_strict<&tl::PositionFrame::getX>)
MX_NAMED_METHOD(js_mirelx_tessaly_PositionFrame_getY, mxt_strict<&tl::PositionFrame::getY>)
MX_NAMED_METHOD(js_mirelx_tessaly_PositionFrame_setPosition, mxt_strict<&tl::PositionFrame::setPosition>)
MX_NAMED_METHOD(js_mirelx_tessaly_PositionFrame_setX, mxt_strict<&tl::PositionFrame::setX>)
MX_NAMED_METHOD(js_mirelx_tessaly_PositionFrame_setY, mxt_strict<&tl::PositionFrame::setY>)
MX_NAMED_METHOD(js_mirelx_tessaly_PositionFrame_getPosition, mxt_strict<&tl::PositionFrame::getPosition>)
MX_NAMED_FACTORY(js_mirelx_tessaly_PositionFrame_create, &tl::PositionFrame::create,
                 "mireltessaly::timeline::PositionFrame")
const JSFunctionSpec js_mirelx_tessaly_PositionFrame_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_PositionFrame_, getX, 0),
    MX_FN_OF(js_mirelx_tessaly_PositionFrame_, getY, 0),
    MX_FN_OF(js_mirelx_tessaly_PositionFrame_, setPosition, 1),
    MX_FN_OF(js_mirelx_tessaly_PositionFrame_, setX, 1),
    MX_FN_OF(js_mirelx_tessaly_PositionFrame_, setY, 1),
    MX_FN_OF(js_mirelx_tessaly_PositionFrame_, getPosition, 0),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_PositionFrame_statics[] = {MX_FN_OF(js_mirelx_tessaly_PositionFrame_, create, 0),
                                                                  JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_RotationFrame_setRotation, mxt_strict<&tl::RotationFrame::setRotation>)
MX_NAMED_METHOD(js_mirelx_tessaly_RotationFrame_getRotation, mxt_strict<&tl::RotationFrame::getRotation>)
MX_NAMED_FACTORY(js_mirelx_tessaly_RotationFrame_create, &tl::RotationFrame::create,
                 "mireltessaly::timeline::RotationFrame")
const JSFunctionSpec js_mirelx_tessaly_RotationFrame_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_RotationFrame_, setRotation, 1),
    MX_FN_OF(js_mirelx_tessaly_RotationFrame_, getRotation, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_RotationFrame_statics[] = {MX_FN_OF(js_mirelx_tessaly_RotationFrame_, create, 0),
                                                                  JS_FS_END};

MX_NAMED_FACTORY(js_mirelx_tessaly_RotationSkewFrame_create, &tl::RotationSkewFrame::create,
                 "mireltessaly::timeline::RotationSkewFrame")
const JSFunctionSpec js_mirelx_tessaly_RotationSkewFrame_methods[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_RotationSkewFrame_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_RotationSkewFrame_, create, 0), JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_ScaleFrame_setScaleY, mxt_strict<&tl::ScaleFrame::setScaleY>)
MX_NAMED_METHOD(js_mirelx_tessaly_ScaleFrame_setScaleX, mxt_strict<&tl::ScaleFrame::setScaleX>)
MX_NAMED_METHOD(js_mirelx_tessaly_ScaleFrame_getScaleY, mxt_strict<&tl::ScaleFrame::getScaleY>)
MX_NAMED_METHOD(js_mirelx_tessaly_ScaleFrame_getScaleX, mxt_strict<&tl::ScaleFrame::getScaleX>)
MX_NAMED_METHOD(js_mirelx_tessaly_ScaleFrame_setScale, mxt_strict<&tl::ScaleFrame::setScale>)
MX_NAMED_FACTORY(js_mirelx_tessaly_ScaleFrame_create, &tl::ScaleFrame::create, "mireltessaly::timeline::ScaleFrame")
const JSFunctionSpec js_mirelx_tessaly_ScaleFrame_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ScaleFrame_, setScaleY, 1), MX_FN_OF(js_mirelx_tessaly_ScaleFrame_, setScaleX, 1),
    MX_FN_OF(js_mirelx_tessaly_ScaleFrame_, getScaleY, 0), MX_FN_OF(js_mirelx_tessaly_ScaleFrame_, getScaleX, 0),
    MX_FN_OF(js_mirelx_tessaly_ScaleFrame_, setScale, 1),  JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ScaleFrame_statics[] = {MX_FN_OF(js_mirelx_tessaly_ScaleFrame_, create, 0),
                                                               JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_SkewFrame_getSkewY, mxt_strict<&tl::SkewFrame::getSkewY>)
MX_NAMED_METHOD(js_mirelx_tessaly_SkewFrame_setSkewX, mxt_strict<&tl::SkewFrame::setSkewX>)
MX_NAMED_METHOD(js_mirelx_tessaly_SkewFrame_setSkewY, mxt_strict<&tl::SkewFrame::setSkewY>)
MX_NAMED_METHOD(js_mirelx_tessaly_SkewFrame_getSkewX, mxt_strict<&tl::SkewFrame::getSkewX>)
MX_NAMED_FACTORY(js_mirelx_tessaly_SkewFrame_create, &tl::SkewFrame::create, "mireltessaly::timeline::SkewFrame")
const JSFunctionSpec js_mirelx_tessaly_SkewFrame_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_SkewFrame_, getSkewY, 0), MX_FN_OF(js_mirelx_tessaly_SkewFrame_, setSkewX, 1),
    MX_FN_OF(js_mirelx_tessaly_SkewFrame_, setSkewY, 1), MX_FN_OF(js_mirelx_tessaly_SkewFrame_, getSkewX, 0),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_SkewFrame_statics[] = {MX_FN_OF(js_mirelx_tessaly_SkewFrame_, create, 0),
                                                              JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_TextureFrame_getTextureName, mxt_strict<&tl::TextureFrame::getTextureName>)
MX_NAMED_METHOD(js_mirelx_tessaly_TextureFrame_setTextureName, mxt_strict<&tl::TextureFrame::setTextureName>)
MX_NAMED_FACTORY(js_mirelx_tessaly_TextureFrame_create, &tl::TextureFrame::create,
                 "mireltessaly::timeline::TextureFrame")
const JSFunctionSpec js_mirelx_tessaly_TextureFrame_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_TextureFrame_, getTextureName, 0),
    MX_FN_OF(js_mirelx_tessaly_TextureFrame_, setTextureName, 1), JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_TextureFrame_statics[] = {MX_FN_OF(js_mirelx_tessaly_TextureFrame_, create, 0),
                                                                 JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_VisibleFrame_isVisible, mxt_strict<&tl::VisibleFrame::isVisible>)
MX_NAMED_METHOD(js_mirelx_tessaly_VisibleFrame_setVisible, mxt_strict<&tl::VisibleFrame::setVisible>)
MX_NAMED_FACTORY(js_mirelx_tessaly_VisibleFrame_create, &tl::VisibleFrame::create,
                 "mireltessaly::timeline::VisibleFrame")
const JSFunctionSpec js_mirelx_tessaly_VisibleFrame_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_VisibleFrame_, isVisible, 0), MX_FN_OF(js_mirelx_tessaly_VisibleFrame_, setVisible, 1),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_VisibleFrame_statics[] = {MX_FN_OF(js_mirelx_tessaly_VisibleFrame_, create, 0),
                                                                 JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_ZOrderFrame_getZOrder, mxt_strict<&tl::ZOrderFrame::getZOrder>)
MX_NAMED_METHOD(js_mirelx_tessaly_ZOrderFrame_setZOrder, mxt_strict<&tl::ZOrderFrame::setZOrder>)
MX_NAMED_FACTORY(js_mirelx_tessaly_ZOrderFrame_create, &tl::ZOrderFrame::create, "mireltessaly::timeline::ZOrderFrame")
const JSFunctionSpec js_mirelx_tessaly_ZOrderFrame_methods[] = {MX_FN_OF(js_mirelx_tessaly_ZOrderFrame_, getZOrder, 0),
                                                                MX_FN_OF(js_mirelx_tessaly_ZOrderFrame_, setZOrder, 1),
                                                                JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ZOrderFrame_statics[] = {MX_FN_OF(js_mirelx_tessaly_ZOrderFrame_, create, 0),
                                                                JS_FS_END};
