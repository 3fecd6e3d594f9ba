// Natives of dragonBones.Animation and dragonBones.AnimationState.

#include <string>
#include <tuple>

#include "dragonBones/Animation.h"
#include "dragonBones/jsb_dragonbones_auto.h"
#include "dragonBones/jsb_dragonbones_shapes.h"

#define MX_SOURCE_PATH "auto/jsb_dragonbones_animation"

using dragonBones::Animation;
using dragonBones::AnimationState;

namespace {

// fadeIn's arguments after the name, in order, when a call leaves them out:
// fade-in time, play count, layer, group, fade-out mode, additive blending,
// display control, pause of the states faded out, pause of the new state's fade-in.
const auto kFadeInDefaults = std::make_tuple(-1.f, -1, 0, std::string(), 3, false, true, true, true);

}  // namespace

MX_NAMED_METHOD(js_mirelx_dragonbones_Animation_isPlaying, &Animation::isPlaying)
MX_NAMED_METHOD(js_mirelx_dragonbones_Animation_getAnimationNames, &Animation::getAnimationNames)
MX_NATIVE(js_mirelx_dragonbones_Animation_fadeIn) {
  MX_SITE("js_mirelx_dragonbones_Animation_fadeIn");
  return std::apply(
      [&](auto... defaults) { return invoke_method_defaults<&Animation::fadeIn, 1>(cx, argc, vp, site, defaults...); },
      kFadeInDefaults);
}
MX_NAMED_METHOD(js_mirelx_dragonbones_Animation_isCompleted, &Animation::isCompleted)
MX_NAMED_METHOD(js_mirelx_dragonbones_Animation_reset, &Animation::reset)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_dragonbones_Animation_play, &Animation::play, 0, std::string(), -1)
MX_NAMED_METHOD(js_mirelx_dragonbones_Animation_getState, &Animation::getState)
MX_NAMED_METHOD(js_mirelx_dragonbones_Animation_stop, &Animation::stop)
MX_NAMED_METHOD(js_mirelx_dragonbones_Animation_getLastAnimationName, &Animation::getLastAnimationName)
MX_NAMED_METHOD(js_mirelx_dragonbones_Animation_getLastAnimationState, &Animation::getLastAnimationState)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_dragonbones_Animation_gotoAndPlayByTime, &Animation::gotoAndPlayByTime, 1, 0.f, -1)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_dragonbones_Animation_gotoAndPlayByProgress, &Animation::gotoAndPlayByProgress, 1,
                         0.f, -1)
MX_NAMED_METHOD(js_mirelx_dragonbones_Animation_hasAnimation, &Animation::hasAnimation)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_dragonbones_Animation_gotoAndStopByTime, &Animation::gotoAndStopByTime, 1, 0.f)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_dragonbones_Animation_gotoAndStopByProgress, &Animation::gotoAndStopByProgress, 1,
                         0.f)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_dragonbones_Animation_gotoAndPlayByFrame, &Animation::gotoAndPlayByFrame, 1, 0u, -1)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_dragonbones_Animation_gotoAndStopByFrame, &Animation::gotoAndStopByFrame, 1, 0u)
MX_NAMED_STATIC(js_mirelx_dragonbones_Animation_getTypeIndex, &dragonBones::Animation::getTypeIndex)

MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_setCurrentTime, &AnimationState::setCurrentTime)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_dragonbones_AnimationState_removeBoneMask, &AnimationState::removeBoneMask, 1, true)
MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_getGroup, &AnimationState::getGroup)
MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_getCurrentPlayTimes, &AnimationState::getCurrentPlayTimes)
MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_getName, &AnimationState::getName)
MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_getCurrentTime, &AnimationState::getCurrentTime)
MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_getTotalTime, &AnimationState::getTotalTime)
MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_removeAllBoneMask, &AnimationState::removeAllBoneMask)
MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_getLayer, &AnimationState::getLayer)
MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_isCompleted, &AnimationState::isCompleted)
MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_play, &AnimationState::play)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_dragonbones_AnimationState_fadeOut, &AnimationState::fadeOut, 1, true)
MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_stop, &AnimationState::stop)
MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_isPlaying, &AnimationState::isPlaying)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_dragonbones_AnimationState_addBoneMask, &AnimationState::addBoneMask, 1, true)
MX_NAMED_METHOD(js_mirelx_dragonbones_AnimationState_containsBoneMask, &AnimationState::containsBoneMask)
MX_NAMED_STATIC(js_mirelx_dragonbones_AnimationState_getTypeIndex, &dragonBones::AnimationState::getTypeIndex)

const JSFunctionSpec js_mirelx_dragonbones_Animation_methods[] = {
    MX_FN_OF(js_mirelx_dragonbones_Animation_, isPlaying, 0),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, getAnimationNames, 0),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, fadeIn, 1),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, isCompleted, 0),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, reset, 0),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, play, 0),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, getState, 1),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, stop, 1),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, getLastAnimationName, 0),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, getLastAnimationState, 0),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, gotoAndPlayByTime, 1),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, gotoAndPlayByProgress, 1),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, hasAnimation, 1),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, gotoAndStopByTime, 1),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, gotoAndStopByProgress, 1),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, gotoAndPlayByFrame, 1),
    MX_FN_OF(js_mirelx_dragonbones_Animation_, gotoAndStopByFrame, 1),
    JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_Animation_statics[] = {
    MX_FN_OF(js_mirelx_dragonbones_Animation_, getTypeIndex, 0), JS_FS_END};

const JSFunctionSpec js_mirelx_dragonbones_AnimationState_methods[] = {
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, setCurrentTime, 1),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, removeBoneMask, 1),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, getGroup, 0),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, getCurrentPlayTimes, 0),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, getName, 0),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, getCurrentTime, 0),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, getTotalTime, 0),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, removeAllBoneMask, 0),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, getLayer, 0),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, isCompleted, 0),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, play, 0),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, fadeOut, 1),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, stop, 0),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, isPlaying, 0),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, addBoneMask, 1),
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, containsBoneMask, 1),
    JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_AnimationState_statics[] = {
    MX_FN_OF(js_mirelx_dragonbones_AnimationState_, getTypeIndex, 0), JS_FS_END};
