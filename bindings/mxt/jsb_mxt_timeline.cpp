// Natives of mxt.ActionTimeline, mxt.ActionTimelineData, mxt.Timeline, mxt.Frame
// and the fourteen frame kinds.

#include "bindings/mxt/jsb_mxt_auto.h"

#include "2d/Node.h"
#include "bindings/mxt/jsb_mxt_binding.h"
#include "js/PropertySpec.h"
#include "tessaly/timeline/ActionTimeline.h"

// Declares what scripts can call on timelines, their data and their frames, as lists of rows that
// macros turn into JSFunctionSpec tables. A method list is a macro over row kinds: M binds a
// member by its name, B gives the binder expression in full, and R places a finished row. The
// static lists use F for their create functions. At run time a call goes from the table row to its
// native, which converts the arguments and calls the engine member. The tables are constant, so
// the natives share no state here; only the macro settings must be in place before the tables
// expand.
#define MX_SOURCE_PATH "auto/jsb_mirelx_tessaly_auto"
#undef MX_BIND_NAMESPACE
// Must follow the include of the binding header, whose last lines set mireltessaly again on every
// inclusion; M and F rows would then look for their classes in the wrong namespace. B rows that
// spell out tl:: do not depend on it. A B row is needed where the script name differs from the
// member, as isAnimationInfoExists does from IsAnimationInfoExists, or where a member is
// overloaded. The four gotoFrameAndPlay forms differ in argument count, from one to four, so
// gotoFrameAndPlay(10, 40, true) fits only (int, int, bool). They take just ints and bools, hence
// no strict wrapper.
#define MX_BIND_NAMESPACE mireltessaly::timeline

namespace tl = mireltessaly::timeline;

// ---- ActionTimeline
// clang-format off
#define TESSALY_ACTIONTIMELINE_METHODS(M, B, R) \
  B(ActionTimeline, setFrameEventCallFunc, method<mxt_strict<&tl::ActionTimeline::setFrameEventCallFunc>>()) \
  B(ActionTimeline, clearFrameEndCallFuncs, method<mxt_strict<&tl::ActionTimeline::clearFrameEndCallFuncs>>()) \
  B(ActionTimeline, setAnimationEndCallFunc, method<mxt_strict<&tl::ActionTimeline::setAnimationEndCallFunc>>()) \
  M(ActionTimeline, addTimeline) \
  M(ActionTimeline, getCurrentFrame) \
  M(ActionTimeline, getStartFrame) \
  M(ActionTimeline, pause) \
  M(ActionTimeline, start) \
  M(ActionTimeline, init) \
  M(ActionTimeline, removeTimeline) \
  B(ActionTimeline, setLastFrameCallFunc, method<mxt_strict<&tl::ActionTimeline::setLastFrameCallFunc>>()) \
  B(ActionTimeline, isAnimationInfoExists, method<mxt_strict<&tl::ActionTimeline::IsAnimationInfoExists>>()) \
  M(ActionTimeline, getTimelines) \
  M(ActionTimeline, play) \
  M(ActionTimeline, getAnimationInfo) \
  M(ActionTimeline, resume) \
  B(ActionTimeline, addFrameEndCallFunc, method<mxt_strict<&tl::ActionTimeline::addFrameEndCallFunc>>()) \
  B(ActionTimeline, removeAnimationInfo, method<mxt_strict<&tl::ActionTimeline::removeAnimationInfo>>()) \
  M(ActionTimeline, getTimeSpeed) \
  M(ActionTimeline, addAnimationInfo) \
  M(ActionTimeline, getDuration) \
  M(ActionTimeline, gotoFrameAndPause) \
  M(ActionTimeline, isPlaying) \
  B(ActionTimeline, removeFrameEndCallFuncs, method<mxt_strict<&tl::ActionTimeline::removeFrameEndCallFuncs>>()) \
  B(ActionTimeline, gotoFrameAndPlay, counted<1>(method_overloads<MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int)), MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int, bool)), MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int, int, bool)), MX_MEMBER(tl::ActionTimeline, gotoFrameAndPlay, void(int, int, int, bool))>())) \
  B(ActionTimeline, clearFrameEventCallFunc, method<mxt_strict<&tl::ActionTimeline::clearFrameEventCallFunc>>()) \
  M(ActionTimeline, getEndFrame) \
  M(ActionTimeline, setTimeSpeed) \
  B(ActionTimeline, clearLastFrameCallFunc, method<mxt_strict<&tl::ActionTimeline::clearLastFrameCallFunc>>()) \
  M(ActionTimeline, setDuration) \
  M(ActionTimeline, setCurrentFrame) \
  B(ActionTimeline, removeFrameEndCallFunc, method<mxt_strict<&tl::ActionTimeline::removeFrameEndCallFunc>>())
// clang-format on
// ints only:
// none strict
// clang-format off
#define TESSALY_ACTIONTIMELINE_STATICS(S, F, B, R) \
  F(ActionTimeline, create)
// clang-format on
MX_METHOD_TABLE(ActionTimeline, TESSALY_ACTIONTIMELINE_METHODS)
MX_STATIC_TABLE(ActionTimeline, TESSALY_ACTIONTIMELINE_STATICS)

// ---- ActionTimelineData
// clang-format off
#define TESSALY_ACTIONTIMELINEDATA_METHODS(M, B, R) \
  M(ActionTimelineData, setActionTag) \
  M(ActionTimelineData, init) \
  M(ActionTimelineData, getActionTag)
// clang-format on
// clang-format off
#define TESSALY_ACTIONTIMELINEDATA_STATICS(S, F, B, R) \
  F(ActionTimelineData, create)
// clang-format on
MX_METHOD_TABLE(ActionTimelineData, TESSALY_ACTIONTIMELINEDATA_METHODS)
MX_STATIC_TABLE(ActionTimelineData, TESSALY_ACTIONTIMELINEDATA_STATICS)

// ---- Timeline
// clang-format off
#define TESSALY_TIMELINE_METHODS(M, B, R) \
  M(Timeline, clone) \
  M(Timeline, gotoFrame) \
  M(Timeline, setNode) \
  M(Timeline, getActionTimeline) \
  M(Timeline, insertFrame) \
  M(Timeline, setActionTag) \
  M(Timeline, addFrame) \
  M(Timeline, getFrames) \
  M(Timeline, getActionTag) \
  M(Timeline, getNode) \
  M(Timeline, removeFrame) \
  M(Timeline, setActionTimeline) \
  M(Timeline, stepToFrame)
// clang-format on
// clang-format off
#define TESSALY_TIMELINE_STATICS(S, F, B, R) \
  F(Timeline, create)
// clang-format on
MX_METHOD_TABLE(Timeline, TESSALY_TIMELINE_METHODS)
MX_STATIC_TABLE(Timeline, TESSALY_TIMELINE_STATICS)

// ---- Frame
// clang-format off
#define TESSALY_FRAME_METHODS(M, B, R) \
  M(Frame, clone) \
  M(Frame, setTweenType) \
  M(Frame, setNode) \
  M(Frame, setTimeline) \
  M(Frame, isEnterWhenPassed) \
  M(Frame, getTweenType) \
  M(Frame, getFrameIndex) \
  M(Frame, apply) \
  M(Frame, isTween) \
  M(Frame, setFrameIndex) \
  M(Frame, setTween) \
  M(Frame, getTimeline) \
  M(Frame, getNode) \
  R(MX_LATER_STAGE) \
  R(MX_FN(Frame, setEasingParams, 1)) \
  R(MX_FN(Frame, getEasingParams, 0))
// clang-format on
// The easing parameters as arrays of numbers (manual/mxt/jsb_mxt_manual.cpp).
MX_NATIVE(js_mirelx_tessaly_Frame_setEasingParams);
// Declared here so that the Frame table can refer to them. The getter takes no arguments and
// builds a new array on each call, so editing that array in script leaves the frame alone until it
// is passed to setEasingParams. An empty parameter list gives an empty array. The setter takes
// exactly one array and stores floats, so 0.1 reads back as about 0.1000000015. One bad element
// refuses the whole array: [0.5, "x"] fails on the string, and [1e39] fails because the value is
// beyond float range and no longer finite.
MX_NATIVE(js_mirelx_tessaly_Frame_getEasingParams);
// Row order matters in this table. The rows after MX_LATER_STAGE are held back from the class
// registration and added by js_mirelx_tessaly_define_later_rows, so moving a row across the marker
// changes when scripts first see it. The 1 and 0 on the easing rows are the argument counts
// declared to the script engine, which does not enforce them; the natives check the real count
// themselves through this_frame. Frame gets no static table, as its list of rows offers no create;
// the concrete kinds below each bring their own.
MX_METHOD_TABLE(Frame, TESSALY_FRAME_METHODS)

// ---- the frame kinds: each one's methods, then its tables
// clang-format off
#define TESSALY_ALPHAFRAME_METHODS(M, B, R) \
  M(AlphaFrame, getAlpha) \
  M(AlphaFrame, setAlpha)
// clang-format on
// clang-format off
#define TESSALY_ALPHAFRAME_STATICS(S, F, B, R) \
  F(AlphaFrame, create)
// clang-format on
MX_METHOD_TABLE(AlphaFrame, TESSALY_ALPHAFRAME_METHODS)
MX_STATIC_TABLE(AlphaFrame, TESSALY_ALPHAFRAME_STATICS)

// clang-format off
#define TESSALY_ANCHORPOINTFRAME_METHODS(M, B, R) \
  M(AnchorPointFrame, setAnchorPoint) \
  M(AnchorPointFrame, getAnchorPoint)
// clang-format on
// clang-format off
#define TESSALY_ANCHORPOINTFRAME_STATICS(S, F, B, R) \
  F(AnchorPointFrame, create)
// clang-format on
MX_METHOD_TABLE(AnchorPointFrame, TESSALY_ANCHORPOINTFRAME_METHODS)
MX_STATIC_TABLE(AnchorPointFrame, TESSALY_ANCHORPOINTFRAME_STATICS)

// clang-format off
#define TESSALY_BLENDFUNCFRAME_METHODS(M, B, R) \
  M(BlendFuncFrame, getBlendFunc) \
  M(BlendFuncFrame, setBlendFunc)
// clang-format on
// clang-format off
#define TESSALY_BLENDFUNCFRAME_STATICS(S, F, B, R) \
  F(BlendFuncFrame, create)
// clang-format on
MX_METHOD_TABLE(BlendFuncFrame, TESSALY_BLENDFUNCFRAME_METHODS)
MX_STATIC_TABLE(BlendFuncFrame, TESSALY_BLENDFUNCFRAME_STATICS)

// clang-format off
#define TESSALY_COLORFRAME_METHODS(M, B, R) \
  M(ColorFrame, getColor) \
  M(ColorFrame, setColor)
// clang-format on
// clang-format off
#define TESSALY_COLORFRAME_STATICS(S, F, B, R) \
  F(ColorFrame, create)
// clang-format on
MX_METHOD_TABLE(ColorFrame, TESSALY_COLORFRAME_METHODS)
MX_STATIC_TABLE(ColorFrame, TESSALY_COLORFRAME_STATICS)

// clang-format off
#define TESSALY_EVENTFRAME_METHODS(M, B, R) \
  M(EventFrame, setEvent) \
  M(EventFrame, init) \
  M(EventFrame, getEvent)
// clang-format on
// clang-format off
#define TESSALY_EVENTFRAME_STATICS(S, F, B, R) \
  F(EventFrame, create)
// clang-format on
MX_METHOD_TABLE(EventFrame, TESSALY_EVENTFRAME_METHODS)
MX_STATIC_TABLE(EventFrame, TESSALY_EVENTFRAME_STATICS)

// clang-format off
#define TESSALY_INNERACTIONFRAME_METHODS(M, B, R) \
  M(InnerActionFrame, getEndFrameIndex) \
  M(InnerActionFrame, getStartFrameIndex) \
  M(InnerActionFrame, getInnerActionType) \
  M(InnerActionFrame, setEndFrameIndex) \
  M(InnerActionFrame, setEnterWithName) \
  M(InnerActionFrame, setSingleFrameIndex) \
  M(InnerActionFrame, setStartFrameIndex) \
  M(InnerActionFrame, getSingleFrameIndex) \
  M(InnerActionFrame, setInnerActionType) \
  M(InnerActionFrame, setAnimationName)
// clang-format on
// clang-format off
#define TESSALY_INNERACTIONFRAME_STATICS(S, F, B, R) \
  F(InnerActionFrame, create)
// clang-format on
MX_METHOD_TABLE(InnerActionFrame, TESSALY_INNERACTIONFRAME_METHODS)
MX_STATIC_TABLE(InnerActionFrame, TESSALY_INNERACTIONFRAME_STATICS)

// clang-format off
#define TESSALY_POSITIONFRAME_METHODS(M, B, R) \
  M(PositionFrame, getX) \
  M(PositionFrame, getY) \
  M(PositionFrame, setPosition) \
  M(PositionFrame, setX) \
  M(PositionFrame, setY) \
  M(PositionFrame, getPosition)
// clang-format on
// clang-format off
#define TESSALY_POSITIONFRAME_STATICS(S, F, B, R) \
  F(PositionFrame, create)
// clang-format on
MX_METHOD_TABLE(PositionFrame, TESSALY_POSITIONFRAME_METHODS)
MX_STATIC_TABLE(PositionFrame, TESSALY_POSITIONFRAME_STATICS)

// clang-format off
#define TESSALY_ROTATIONFRAME_METHODS(M, B, R) \
  M(RotationFrame, setRotation) \
  M(RotationFrame, getRotation)
// clang-format on
// clang-format off
#define TESSALY_ROTATIONFRAME_STATICS(S, F, B, R) \
  F(RotationFrame, create)
// clang-format on
MX_METHOD_TABLE(RotationFrame, TESSALY_ROTATIONFRAME_METHODS)
MX_STATIC_TABLE(RotationFrame, TESSALY_ROTATIONFRAME_STATICS)

// clang-format off
#define TESSALY_ROTATIONSKEWFRAME_STATICS(S, F, B, R) \
  F(RotationSkewFrame, create)
// clang-format on
const JSFunctionSpec js_mirelx_tessaly_RotationSkewFrame_methods[] = {JS_FS_END};
// This kind adds no methods of its own, so the array above holds just the terminator. The engine
// reads a JSFunctionSpec array up to JS_FS_END, so such an array defines nothing, and whatever
// methods an instance has come from the prototypes above its own. The array is written out by hand
// because there is no method list to expand, and it keeps the name pattern of the other tables. To
// give the class a method, add a list and replace the array with MX_METHOD_TABLE; keeping both
// would define the same name twice.
MX_STATIC_TABLE(RotationSkewFrame, TESSALY_ROTATIONSKEWFRAME_STATICS)

// clang-format off
#define TESSALY_SCALEFRAME_METHODS(M, B, R) \
  M(ScaleFrame, setScaleY) \
  M(ScaleFrame, setScaleX) \
  M(ScaleFrame, getScaleY) \
  M(ScaleFrame, getScaleX) \
  M(ScaleFrame, setScale)
// clang-format on
// clang-format off
#define TESSALY_SCALEFRAME_STATICS(S, F, B, R) \
  F(ScaleFrame, create)
// clang-format on
MX_METHOD_TABLE(ScaleFrame, TESSALY_SCALEFRAME_METHODS)
MX_STATIC_TABLE(ScaleFrame, TESSALY_SCALEFRAME_STATICS)

// clang-format off
#define TESSALY_SKEWFRAME_METHODS(M, B, R) \
  M(SkewFrame, getSkewY) \
  M(SkewFrame, setSkewX) \
  M(SkewFrame, setSkewY) \
  M(SkewFrame, getSkewX)
// clang-format on
// clang-format off
#define TESSALY_SKEWFRAME_STATICS(S, F, B, R) \
  F(SkewFrame, create)
// clang-format on
MX_METHOD_TABLE(SkewFrame, TESSALY_SKEWFRAME_METHODS)
MX_STATIC_TABLE(SkewFrame, TESSALY_SKEWFRAME_STATICS)

// clang-format off
#define TESSALY_TEXTUREFRAME_METHODS(M, B, R) \
  M(TextureFrame, getTextureName) \
  M(TextureFrame, setTextureName)
// clang-format on
// clang-format off
#define TESSALY_TEXTUREFRAME_STATICS(S, F, B, R) \
  F(TextureFrame, create)
// clang-format on
MX_METHOD_TABLE(TextureFrame, TESSALY_TEXTUREFRAME_METHODS)
MX_STATIC_TABLE(TextureFrame, TESSALY_TEXTUREFRAME_STATICS)

// clang-format off
#define TESSALY_VISIBLEFRAME_METHODS(M, B, R) \
  M(VisibleFrame, isVisible) \
  M(VisibleFrame, setVisible)
// clang-format on
// clang-format off
#define TESSALY_VISIBLEFRAME_STATICS(S, F, B, R) \
  F(VisibleFrame, create)
// clang-format on
MX_METHOD_TABLE(VisibleFrame, TESSALY_VISIBLEFRAME_METHODS)
MX_STATIC_TABLE(VisibleFrame, TESSALY_VISIBLEFRAME_STATICS)

// clang-format off
#define TESSALY_ZORDERFRAME_METHODS(M, B, R) \
  M(ZOrderFrame, getZOrder) \
  M(ZOrderFrame, setZOrder)
// clang-format on
// clang-format off
#define TESSALY_ZORDERFRAME_STATICS(S, F, B, R) \
  F(ZOrderFrame, create)
// clang-format on
MX_METHOD_TABLE(ZOrderFrame, TESSALY_ZORDERFRAME_METHODS)
MX_STATIC_TABLE(ZOrderFrame, TESSALY_ZORDERFRAME_STATICS)
