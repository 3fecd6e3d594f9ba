// Natives of dragonBones.Animation and dragonBones.AnimationState.

#include <string>
#include <tuple>

#include "bindings/dragonBones/jsb_dragonbones_auto.h"
#include "bindings/dragonBones/jsb_dragonbones_binding.h"
#include "dragonBones/Animation.h"

// A fixed label rather than this file's own path. jsb_dragonbones_armature.cpp defines the same
// text, so the label alone does not tell which of the two files a native is in.
#define MX_SOURCE_PATH "auto/jsb_mirelx_dragonbones_auto"

using dragonBones::Animation;
using dragonBones::AnimationState;

namespace {

// fadeIn's arguments after the name, in order, when a call leaves them out:
// fade-in time, play count, layer, group, fade-out mode, additive blending,
// display control, pause of the states faded out, pause of the new state's fade-in.
const auto kFadeInDefaults = std::make_tuple(-1.f, -1, 0, std::string(), 3, false, true, true, true);

}  // namespace

// clang-format off
#define DRAGONBONES_ANIMATION_METHODS(M, B, R) \
  M(Animation, isPlaying) \
  M(Animation, getAnimationNames) \
  R(MX_FN(Animation, fadeIn, 1)) \
  M(Animation, isCompleted) \
  M(Animation, reset) \
  B(Animation, play, counted<0>(method_defaults<&Animation::play, 0>(std::string(), -1))) \
  M(Animation, getState) \
  M(Animation, stop) \
  M(Animation, getLastAnimationName) \
  M(Animation, getLastAnimationState) \
  B(Animation, gotoAndPlayByTime, counted<1>(method_defaults<&Animation::gotoAndPlayByTime, 1>(0.f, -1))) \
  B(Animation, gotoAndPlayByProgress, counted<1>(method_defaults<&Animation::gotoAndPlayByProgress, 1>(0.f, -1))) \
  M(Animation, hasAnimation) \
  B(Animation, gotoAndStopByTime, counted<1>(method_defaults<&Animation::gotoAndStopByTime, 1>(0.f))) \
  B(Animation, gotoAndStopByProgress, counted<1>(method_defaults<&Animation::gotoAndStopByProgress, 1>(0.f))) \
  B(Animation, gotoAndPlayByFrame, counted<1>(method_defaults<&Animation::gotoAndPlayByFrame, 1>(0u, -1))) \
  B(Animation, gotoAndStopByFrame, counted<1>(method_defaults<&Animation::gotoAndStopByFrame, 1>(0u)))
// clang-format on
MX_NATIVE(js_mirelx_dragonbones_Animation_fadeIn) {
  // Brings into scope the site that the lambda below captures and passes on, so it has to come
  // before the call. The name is written out by hand and must be kept equal to the native's own.
  MX_SITE("js_mirelx_dragonbones_Animation_fadeIn");
  // Unpacks the tuple into nine separate defaults behind the one required argument, the name. A
  // call such as fadeIn("walk", 0.2) replaces only the first default, -1; the other eight stay: -1
  // plays, layer 0, an empty group, mode 3, then false, true, true, true. The tuple must keep the
  // parameter order of Animation::fadeIn: its last four entries are all bools, so swapping two of
  // them would still compile and quietly change the fade. The lambda takes the defaults by value,
  // so each call works on its own copies and the shared tuple stays as it was.
  return std::apply(
      [&](auto... defaults) { return invoke_method_defaults<&Animation::fadeIn, 1>(cx, argc, vp, site, defaults...); },
      kFadeInDefaults);
}
// clang-format off
#define DRAGONBONES_ANIMATION_STATICS(S, F, B, R) \
  S(Animation, getTypeIndex)
// clang-format on

// clang-format off
#define DRAGONBONES_ANIMATIONSTATE_METHODS(M, B, R) \
  M(AnimationState, setCurrentTime) \
  B(AnimationState, removeBoneMask, counted<1>(method_defaults<&AnimationState::removeBoneMask, 1>(true))) \
  M(AnimationState, getGroup) \
  M(AnimationState, getCurrentPlayTimes) \
  M(AnimationState, getName) \
  M(AnimationState, getCurrentTime) \
  M(AnimationState, getTotalTime) \
  M(AnimationState, removeAllBoneMask) \
  M(AnimationState, getLayer) \
  M(AnimationState, isCompleted) \
  M(AnimationState, play) \
  B(AnimationState, fadeOut, counted<1>(method_defaults<&AnimationState::fadeOut, 1>(true))) \
  M(AnimationState, stop) \
  M(AnimationState, isPlaying) \
  B(AnimationState, addBoneMask, counted<1>(method_defaults<&AnimationState::addBoneMask, 1>(true))) \
  M(AnimationState, containsBoneMask) \
  R(MX_LATER_STAGE) \
  B(AnimationState, getAnimationData, method<&AnimationState::getAnimationData>())
// clang-format on
// clang-format off
#define DRAGONBONES_ANIMATIONSTATE_STATICS(S, F, B, R) \
  S(AnimationState, getTypeIndex)
// clang-format on
MX_METHOD_TABLE(Animation, DRAGONBONES_ANIMATION_METHODS)
MX_STATIC_TABLE(Animation, DRAGONBONES_ANIMATION_STATICS)

MX_METHOD_TABLE(AnimationState, DRAGONBONES_ANIMATIONSTATE_METHODS)
MX_STATIC_TABLE(AnimationState, DRAGONBONES_ANIMATIONSTATE_STATICS)
