// Natives of mxt.ActionTimeline, mxt.ActionTimelineData, mxt.Timeline, mxt.Frame
// and the fourteen frame kinds.

#include "mxt/jsb_mxt_auto.h"

#include "2d/Node.h"
#include "js/PropertySpec.h"
#include "mxt/jsb_mxt_shape.h"
#include "tessaly/timeline/ActionTimeline.h"

// Builds the function tables of the timeline classes and the frame kinds from macro lists, which
// `kClasses` then attaches to the classes. Most rows wrap a member in `mxt_strict`; the four
// `gotoFrameAndPlay` overloads do not. Those take one to four parameters, so the count picks one:
// `gotoFrameAndPlay(0, 60, true)` fits the form with two ints and a bool. A row's script name is
// written apart from the C++ member and may differ, as `isAnimationInfoExists` does from
// `IsAnimationInfoExists`. Frame has methods but no statics, while each kind has its own `create`.
#define MX_SOURCE_PATH "auto/jsb_mxt_timeline"

namespace tl = mireltessaly::timeline;

// ---- ActionTimeline
// clang-format off
#define TESSALY_ACTIONTIMELINE_METHODS(N, B, R) \
  B(js_mirelx_tessaly_ActionTimeline_, setFrameEventCallFunc, method<mxt_strict<&tl::ActionTimeline::setFrameEventCallFunc>>()) \
  B(js_mirelx_tessaly_ActionTimeline_, clearFrameEndCallFuncs, method<mxt_strict<&tl::ActionTimeline::clearFrameEndCallFuncs>>()) \
  B(js_mirelx_tessaly_ActionTimeline_, setAnimationEndCallFunc, method<mxt_strict<&tl::ActionTimeline::setAnimationEndCallFunc>>()) \
  N(js_mirelx_tessaly_ActionTimeline_, addTimeline, mxt_strict<&tl::ActionTimeline::addTimeline>) \
  N(js_mirelx_tessaly_ActionTimeline_, getCurrentFrame, mxt_strict<&tl::ActionTimeline::getCurrentFrame>) \
  N(js_mirelx_tessaly_ActionTimeline_, getStartFrame, mxt_strict<&tl::ActionTimeline::getStartFrame>) \
  N(js_mirelx_tessaly_ActionTimeline_, pause, mxt_strict<&tl::ActionTimeline::pause>) \
  N(js_mirelx_tessaly_ActionTimeline_, start, mxt_strict<&tl::ActionTimeline::start>) \
  N(js_mirelx_tessaly_ActionTimeline_, init, mxt_strict<&tl::ActionTimeline::init>) \
  N(js_mirelx_tessaly_ActionTimeline_, removeTimeline, mxt_strict<&tl::ActionTimeline::removeTimeline>) \
  B(js_mirelx_tessaly_ActionTimeline_, setLastFrameCallFunc, method<mxt_strict<&tl::ActionTimeline::setLastFrameCallFunc>>()) \
  B(js_mirelx_tessaly_ActionTimeline_, isAnimationInfoExists, method<mxt_strict<&tl::ActionTimeline::IsAnimationInfoExists>>()) \
  N(js_mirelx_tessaly_ActionTimeline_, getTimelines, mxt_strict<&tl::ActionTimeline::getTimelines>) \
  N(js_mirelx_tessaly_ActionTimeline_, play, mxt_strict<&tl::ActionTimeline::play>) \
  N(js_mirelx_tessaly_ActionTimeline_, getAnimationInfo, mxt_strict<&tl::ActionTimeline::getAnimationInfo>) \
  N(js_mirelx_tessaly_ActionTimeline_, resume, mxt_strict<&tl::ActionTimeline::resume>) \
  B(js_mirelx_tessaly_ActionTimeline_, addFrameEndCallFunc, method<mxt_strict<&tl::ActionTimeline::addFrameEndCallFunc>>()) \
  B(js_mirelx_tessaly_ActionTimeline_, removeAnimationInfo, method<mxt_strict<&tl::ActionTimeline::removeAnimationInfo>>()) \
  N(js_mirelx_tessaly_ActionTimeline_, getTimeSpeed, mxt_strict<&tl::ActionTimeline::getTimeSpeed>) \
  N(js_mirelx_tessaly_ActionTimeline_, addAnimationInfo, mxt_strict<&tl::ActionTimeline::addAnimationInfo>) \
  N(js_mirelx_tessaly_ActionTimeline_, getDuration, mxt_strict<&tl::ActionTimeline::getDuration>) \
  N(js_mirelx_tessaly_ActionTimeline_, gotoFrameAndPause, mxt_strict<&tl::ActionTimeline::gotoFrameAndPause>) \
  N(js_mirelx_tessaly_ActionTimeline_, isPlaying, mxt_strict<&tl::ActionTimeline::isPlaying>) \
  B(js_mirelx_tessaly_ActionTimeline_, removeFrameEndCallFuncs, method<mxt_strict<&tl::ActionTimeline::removeFrameEndCallFuncs>>()) \
  B(js_mirelx_tessaly_ActionTimeline_, gotoFrameAndPlay, counted<1>(method_overloads<MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int)), MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int, bool)), MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int, int, bool)), MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int, int, int, bool))>())) \
  B(js_mirelx_tessaly_ActionTimeline_, clearFrameEventCallFunc, method<mxt_strict<&tl::ActionTimeline::clearFrameEventCallFunc>>()) \
  N(js_mirelx_tessaly_ActionTimeline_, getEndFrame, mxt_strict<&tl::ActionTimeline::getEndFrame>) \
  N(js_mirelx_tessaly_ActionTimeline_, setTimeSpeed, mxt_strict<&tl::ActionTimeline::setTimeSpeed>) \
  B(js_mirelx_tessaly_ActionTimeline_, clearLastFrameCallFunc, method<mxt_strict<&tl::ActionTimeline::clearLastFrameCallFunc>>()) \
  N(js_mirelx_tessaly_ActionTimeline_, setDuration, mxt_strict<&tl::ActionTimeline::setDuration>) \
  N(js_mirelx_tessaly_ActionTimeline_, setCurrentFrame, mxt_strict<&tl::ActionTimeline::setCurrentFrame>) \
  B(js_mirelx_tessaly_ActionTimeline_, removeFrameEndCallFunc, method<mxt_strict<&tl::ActionTimeline::removeFrameEndCallFunc>>())
// clang-format on
// ints only:
// none strict
// clang-format off
#define TESSALY_ACTIONTIMELINE_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_ActionTimeline_, create, "mireltessaly::timeline::ActionTimeline", &tl::ActionTimeline::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ActionTimeline_methods, TESSALY_ACTIONTIMELINE_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_ActionTimeline_statics, TESSALY_ACTIONTIMELINE_STATICS)

// ---- ActionTimelineData
// clang-format off
#define TESSALY_ACTIONTIMELINEDATA_METHODS(N, B, R) \
  N(js_mirelx_tessaly_ActionTimelineData_, setActionTag, mxt_strict<&tl::ActionTimelineData::setActionTag>) \
  N(js_mirelx_tessaly_ActionTimelineData_, init, mxt_strict<&tl::ActionTimelineData::init>) \
  N(js_mirelx_tessaly_ActionTimelineData_, getActionTag, mxt_strict<&tl::ActionTimelineData::getActionTag>)
// clang-format on
// clang-format off
#define TESSALY_ACTIONTIMELINEDATA_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_ActionTimelineData_, create, "mireltessaly::timeline::ActionTimelineData", &tl::ActionTimelineData::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ActionTimelineData_methods, TESSALY_ACTIONTIMELINEDATA_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_ActionTimelineData_statics, TESSALY_ACTIONTIMELINEDATA_STATICS)

// ---- Timeline
// clang-format off
#define TESSALY_TIMELINE_METHODS(N, B, R) \
  N(js_mirelx_tessaly_Timeline_, clone, mxt_strict<&tl::Timeline::clone>) \
  N(js_mirelx_tessaly_Timeline_, gotoFrame, mxt_strict<&tl::Timeline::gotoFrame>) \
  N(js_mirelx_tessaly_Timeline_, setNode, mxt_strict<&tl::Timeline::setNode>) \
  N(js_mirelx_tessaly_Timeline_, getActionTimeline, mxt_strict<&tl::Timeline::getActionTimeline>) \
  N(js_mirelx_tessaly_Timeline_, insertFrame, mxt_strict<&tl::Timeline::insertFrame>) \
  N(js_mirelx_tessaly_Timeline_, setActionTag, mxt_strict<&tl::Timeline::setActionTag>) \
  N(js_mirelx_tessaly_Timeline_, addFrame, mxt_strict<&tl::Timeline::addFrame>) \
  N(js_mirelx_tessaly_Timeline_, getFrames, mxt_strict<&tl::Timeline::getFrames>) \
  N(js_mirelx_tessaly_Timeline_, getActionTag, mxt_strict<&tl::Timeline::getActionTag>) \
  N(js_mirelx_tessaly_Timeline_, getNode, mxt_strict<&tl::Timeline::getNode>) \
  N(js_mirelx_tessaly_Timeline_, removeFrame, mxt_strict<&tl::Timeline::removeFrame>) \
  N(js_mirelx_tessaly_Timeline_, setActionTimeline, mxt_strict<&tl::Timeline::setActionTimeline>) \
  N(js_mirelx_tessaly_Timeline_, stepToFrame, mxt_strict<&tl::Timeline::stepToFrame>)
// clang-format on
// clang-format off
#define TESSALY_TIMELINE_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_Timeline_, create, "mireltessaly::timeline::Timeline", &tl::Timeline::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_Timeline_methods, TESSALY_TIMELINE_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_Timeline_statics, TESSALY_TIMELINE_STATICS)

// ---- Frame
// clang-format off
#define TESSALY_FRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_Frame_, clone, mxt_strict<&tl::Frame::clone>) \
  N(js_mirelx_tessaly_Frame_, setTweenType, mxt_strict<&tl::Frame::setTweenType>) \
  N(js_mirelx_tessaly_Frame_, setNode, mxt_strict<&tl::Frame::setNode>) \
  N(js_mirelx_tessaly_Frame_, setTimeline, mxt_strict<&tl::Frame::setTimeline>) \
  N(js_mirelx_tessaly_Frame_, isEnterWhenPassed, mxt_strict<&tl::Frame::isEnterWhenPassed>) \
  N(js_mirelx_tessaly_Frame_, getTweenType, mxt_strict<&tl::Frame::getTweenType>) \
  N(js_mirelx_tessaly_Frame_, getFrameIndex, mxt_strict<&tl::Frame::getFrameIndex>) \
  N(js_mirelx_tessaly_Frame_, apply, mxt_strict<&tl::Frame::apply>) \
  N(js_mirelx_tessaly_Frame_, isTween, mxt_strict<&tl::Frame::isTween>) \
  N(js_mirelx_tessaly_Frame_, setFrameIndex, mxt_strict<&tl::Frame::setFrameIndex>) \
  N(js_mirelx_tessaly_Frame_, setTween, mxt_strict<&tl::Frame::setTween>) \
  N(js_mirelx_tessaly_Frame_, getTimeline, mxt_strict<&tl::Frame::getTimeline>) \
  N(js_mirelx_tessaly_Frame_, getNode, mxt_strict<&tl::Frame::getNode>)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_Frame_methods, TESSALY_FRAME_METHODS)

// ---- the frame kinds: each one's methods, then its tables
// clang-format off
#define TESSALY_ALPHAFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_AlphaFrame_, getAlpha, mxt_strict<&tl::AlphaFrame::getAlpha>) \
  N(js_mirelx_tessaly_AlphaFrame_, setAlpha, mxt_strict<&tl::AlphaFrame::setAlpha>)
// clang-format on
// clang-format off
#define TESSALY_ALPHAFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_AlphaFrame_, create, "mireltessaly::timeline::AlphaFrame", &tl::AlphaFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_AlphaFrame_methods, TESSALY_ALPHAFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_AlphaFrame_statics, TESSALY_ALPHAFRAME_STATICS)

// clang-format off
#define TESSALY_ANCHORPOINTFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_AnchorPointFrame_, setAnchorPoint, mxt_strict<&tl::AnchorPointFrame::setAnchorPoint>) \
  N(js_mirelx_tessaly_AnchorPointFrame_, getAnchorPoint, mxt_strict<&tl::AnchorPointFrame::getAnchorPoint>)
// clang-format on
// clang-format off
#define TESSALY_ANCHORPOINTFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_AnchorPointFrame_, create, "mireltessaly::timeline::AnchorPointFrame", &tl::AnchorPointFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_AnchorPointFrame_methods, TESSALY_ANCHORPOINTFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_AnchorPointFrame_statics, TESSALY_ANCHORPOINTFRAME_STATICS)

// clang-format off
#define TESSALY_BLENDFUNCFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_BlendFuncFrame_, getBlendFunc, mxt_strict<&tl::BlendFuncFrame::getBlendFunc>) \
  N(js_mirelx_tessaly_BlendFuncFrame_, setBlendFunc, mxt_strict<&tl::BlendFuncFrame::setBlendFunc>)
// clang-format on
// clang-format off
#define TESSALY_BLENDFUNCFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_BlendFuncFrame_, create, "mireltessaly::timeline::BlendFuncFrame", &tl::BlendFuncFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_BlendFuncFrame_methods, TESSALY_BLENDFUNCFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_BlendFuncFrame_statics, TESSALY_BLENDFUNCFRAME_STATICS)

// clang-format off
#define TESSALY_COLORFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_ColorFrame_, getColor, mxt_strict<&tl::ColorFrame::getColor>) \
  N(js_mirelx_tessaly_ColorFrame_, setColor, mxt_strict<&tl::ColorFrame::setColor>)
// clang-format on
// clang-format off
#define TESSALY_COLORFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_ColorFrame_, create, "mireltessaly::timeline::ColorFrame", &tl::ColorFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ColorFrame_methods, TESSALY_COLORFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_ColorFrame_statics, TESSALY_COLORFRAME_STATICS)

// clang-format off
#define TESSALY_EVENTFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_EventFrame_, setEvent, mxt_strict<&tl::EventFrame::setEvent>) \
  N(js_mirelx_tessaly_EventFrame_, init, mxt_strict<&tl::EventFrame::init>) \
  N(js_mirelx_tessaly_EventFrame_, getEvent, mxt_strict<&tl::EventFrame::getEvent>)
// clang-format on
// clang-format off
#define TESSALY_EVENTFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_EventFrame_, create, "mireltessaly::timeline::EventFrame", &tl::EventFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_EventFrame_methods, TESSALY_EVENTFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_EventFrame_statics, TESSALY_EVENTFRAME_STATICS)

// clang-format off
#define TESSALY_INNERACTIONFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_InnerActionFrame_, getEndFrameIndex, mxt_strict<&tl::InnerActionFrame::getEndFrameIndex>) \
  N(js_mirelx_tessaly_InnerActionFrame_, getStartFrameIndex, mxt_strict<&tl::InnerActionFrame::getStartFrameIndex>) \
  N(js_mirelx_tessaly_InnerActionFrame_, getInnerActionType, mxt_strict<&tl::InnerActionFrame::getInnerActionType>) \
  N(js_mirelx_tessaly_InnerActionFrame_, setEndFrameIndex, mxt_strict<&tl::InnerActionFrame::setEndFrameIndex>) \
  N(js_mirelx_tessaly_InnerActionFrame_, setEnterWithName, mxt_strict<&tl::InnerActionFrame::setEnterWithName>) \
  N(js_mirelx_tessaly_InnerActionFrame_, setSingleFrameIndex, mxt_strict<&tl::InnerActionFrame::setSingleFrameIndex>) \
  N(js_mirelx_tessaly_InnerActionFrame_, setStartFrameIndex, mxt_strict<&tl::InnerActionFrame::setStartFrameIndex>) \
  N(js_mirelx_tessaly_InnerActionFrame_, getSingleFrameIndex, mxt_strict<&tl::InnerActionFrame::getSingleFrameIndex>) \
  N(js_mirelx_tessaly_InnerActionFrame_, setInnerActionType, mxt_strict<&tl::InnerActionFrame::setInnerActionType>) \
  N(js_mirelx_tessaly_InnerActionFrame_, setAnimationName, mxt_strict<&tl::InnerActionFrame::setAnimationName>)
// clang-format on
// clang-format off
#define TESSALY_INNERACTIONFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_InnerActionFrame_, create, "mireltessaly::timeline::InnerActionFrame", &tl::InnerActionFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_InnerActionFrame_methods, TESSALY_INNERACTIONFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_InnerActionFrame_statics, TESSALY_INNERACTIONFRAME_STATICS)

// clang-format off
#define TESSALY_POSITIONFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_PositionFrame_, getX, mxt_strict<&tl::PositionFrame::getX>) \
  N(js_mirelx_tessaly_PositionFrame_, getY, mxt_strict<&tl::PositionFrame::getY>) \
  N(js_mirelx_tessaly_PositionFrame_, setPosition, mxt_strict<&tl::PositionFrame::setPosition>) \
  N(js_mirelx_tessaly_PositionFrame_, setX, mxt_strict<&tl::PositionFrame::setX>) \
  N(js_mirelx_tessaly_PositionFrame_, setY, mxt_strict<&tl::PositionFrame::setY>) \
  N(js_mirelx_tessaly_PositionFrame_, getPosition, mxt_strict<&tl::PositionFrame::getPosition>)
// clang-format on
// clang-format off
#define TESSALY_POSITIONFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_PositionFrame_, create, "mireltessaly::timeline::PositionFrame", &tl::PositionFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_PositionFrame_methods, TESSALY_POSITIONFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_PositionFrame_statics, TESSALY_POSITIONFRAME_STATICS)

// clang-format off
#define TESSALY_ROTATIONFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_RotationFrame_, setRotation, mxt_strict<&tl::RotationFrame::setRotation>) \
  N(js_mirelx_tessaly_RotationFrame_, getRotation, mxt_strict<&tl::RotationFrame::getRotation>)
// clang-format on
// clang-format off
#define TESSALY_ROTATIONFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_RotationFrame_, create, "mireltessaly::timeline::RotationFrame", &tl::RotationFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_RotationFrame_methods, TESSALY_ROTATIONFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_RotationFrame_statics, TESSALY_ROTATIONFRAME_STATICS)

// clang-format off
#define TESSALY_ROTATIONSKEWFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_RotationSkewFrame_, create, "mireltessaly::timeline::RotationSkewFrame", &tl::RotationSkewFrame::create)
// clang-format on
const JSFunctionSpec js_mirelx_tessaly_RotationSkewFrame_methods[] = {JS_FS_END};
// RotationSkewFrame adds no methods, so its method array above holds nothing but the end marker,
// which still gives its `kClasses` entry a valid table to point at. The skew getters and setters
// belong to its parent type, SkewFrame, and are listed there alone. It does need a statics table,
// because SkewFrame's `create` makes a SkewFrame and not this type. To add a method here, replace
// the empty array with a method list and `MX_NAMED_METHOD_TABLE`, as the kinds around it do;
// keeping both would define the same array twice.
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_RotationSkewFrame_statics, TESSALY_ROTATIONSKEWFRAME_STATICS)

// clang-format off
#define TESSALY_SCALEFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_ScaleFrame_, setScaleY, mxt_strict<&tl::ScaleFrame::setScaleY>) \
  N(js_mirelx_tessaly_ScaleFrame_, setScaleX, mxt_strict<&tl::ScaleFrame::setScaleX>) \
  N(js_mirelx_tessaly_ScaleFrame_, getScaleY, mxt_strict<&tl::ScaleFrame::getScaleY>) \
  N(js_mirelx_tessaly_ScaleFrame_, getScaleX, mxt_strict<&tl::ScaleFrame::getScaleX>) \
  N(js_mirelx_tessaly_ScaleFrame_, setScale, mxt_strict<&tl::ScaleFrame::setScale>)
// clang-format on
// clang-format off
#define TESSALY_SCALEFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_ScaleFrame_, create, "mireltessaly::timeline::ScaleFrame", &tl::ScaleFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ScaleFrame_methods, TESSALY_SCALEFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_ScaleFrame_statics, TESSALY_SCALEFRAME_STATICS)

// clang-format off
#define TESSALY_SKEWFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_SkewFrame_, getSkewY, mxt_strict<&tl::SkewFrame::getSkewY>) \
  N(js_mirelx_tessaly_SkewFrame_, setSkewX, mxt_strict<&tl::SkewFrame::setSkewX>) \
  N(js_mirelx_tessaly_SkewFrame_, setSkewY, mxt_strict<&tl::SkewFrame::setSkewY>) \
  N(js_mirelx_tessaly_SkewFrame_, getSkewX, mxt_strict<&tl::SkewFrame::getSkewX>)
// clang-format on
// clang-format off
#define TESSALY_SKEWFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_SkewFrame_, create, "mireltessaly::timeline::SkewFrame", &tl::SkewFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_SkewFrame_methods, TESSALY_SKEWFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_SkewFrame_statics, TESSALY_SKEWFRAME_STATICS)

// clang-format off
#define TESSALY_TEXTUREFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_TextureFrame_, getTextureName, mxt_strict<&tl::TextureFrame::getTextureName>) \
  N(js_mirelx_tessaly_TextureFrame_, setTextureName, mxt_strict<&tl::TextureFrame::setTextureName>)
// clang-format on
// clang-format off
#define TESSALY_TEXTUREFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_TextureFrame_, create, "mireltessaly::timeline::TextureFrame", &tl::TextureFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_TextureFrame_methods, TESSALY_TEXTUREFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_TextureFrame_statics, TESSALY_TEXTUREFRAME_STATICS)

// clang-format off
#define TESSALY_VISIBLEFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_VisibleFrame_, isVisible, mxt_strict<&tl::VisibleFrame::isVisible>) \
  N(js_mirelx_tessaly_VisibleFrame_, setVisible, mxt_strict<&tl::VisibleFrame::setVisible>)
// clang-format on
// clang-format off
#define TESSALY_VISIBLEFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_VisibleFrame_, create, "mireltessaly::timeline::VisibleFrame", &tl::VisibleFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_VisibleFrame_methods, TESSALY_VISIBLEFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_VisibleFrame_statics, TESSALY_VISIBLEFRAME_STATICS)

// clang-format off
#define TESSALY_ZORDERFRAME_METHODS(N, B, R) \
  N(js_mirelx_tessaly_ZOrderFrame_, getZOrder, mxt_strict<&tl::ZOrderFrame::getZOrder>) \
  N(js_mirelx_tessaly_ZOrderFrame_, setZOrder, mxt_strict<&tl::ZOrderFrame::setZOrder>)
// clang-format on
// clang-format off
#define TESSALY_ZORDERFRAME_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_ZOrderFrame_, create, "mireltessaly::timeline::ZOrderFrame", &tl::ZOrderFrame::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ZOrderFrame_methods, TESSALY_ZORDERFRAME_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_ZOrderFrame_statics, TESSALY_ZORDERFRAME_STATICS)
