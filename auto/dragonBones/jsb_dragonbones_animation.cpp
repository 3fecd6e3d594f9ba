// Natives of dragonBones.Animation and dragonBones.AnimationState.

#include <string>
#include <tuple>

#include "dragonBones/Animation.h"
#include "dragonBones/jsb_dragonbones_auto.h"
#include "dragonBones/jsb_dragonbones_shapes.h"

// A label for this source rather than its location on disk: it leaves out the dragonBones folder
// and the file extension. Macros expand where they are used, so a macro from the included headers
// that names it picks up this file's value, provided the definition stays above the first such
// use. Another source file defines its own value, so the two labels should stay distinct.
#define MX_SOURCE_PATH "auto/jsb_dragonbones_animation"

using dragonBones::Animation;
using dragonBones::AnimationState;

namespace {

// fadeIn's arguments after the name, in order, when a call leaves them out:
// fade-in time, play count, layer, group, fade-out mode, additive blending,
// display control, pause of the states faded out, pause of the new state's fade-in.
const auto kFadeInDefaults = std::make_tuple(-1.f, -1, 0, std::string(), 3, false, true, true, true);

}  // namespace

// clang-format off
#define DRAGONBONES_ANIMATION_METHODS(N, B, R) \
  N(js_mirelx_dragonbones_Animation_, isPlaying, &Animation::isPlaying) \
  N(js_mirelx_dragonbones_Animation_, getAnimationNames, &Animation::getAnimationNames) \
  R(MX_FN_OF(js_mirelx_dragonbones_Animation_, fadeIn, 1)) \
  N(js_mirelx_dragonbones_Animation_, isCompleted, &Animation::isCompleted) \
  N(js_mirelx_dragonbones_Animation_, reset, &Animation::reset) \
  B(js_mirelx_dragonbones_Animation_, play, counted<0>(method_defaults<&Animation::play, 0>(std::string(), -1))) \
  N(js_mirelx_dragonbones_Animation_, getState, &Animation::getState) \
  N(js_mirelx_dragonbones_Animation_, stop, &Animation::stop) \
  N(js_mirelx_dragonbones_Animation_, getLastAnimationName, &Animation::getLastAnimationName) \
  N(js_mirelx_dragonbones_Animation_, getLastAnimationState, &Animation::getLastAnimationState) \
  B(js_mirelx_dragonbones_Animation_, gotoAndPlayByTime, counted<1>(method_defaults<&Animation::gotoAndPlayByTime, 1>(0.f, -1))) \
  B(js_mirelx_dragonbones_Animation_, gotoAndPlayByProgress, counted<1>(method_defaults<&Animation::gotoAndPlayByProgress, 1>(0.f, -1))) \
  N(js_mirelx_dragonbones_Animation_, hasAnimation, &Animation::hasAnimation) \
  B(js_mirelx_dragonbones_Animation_, gotoAndStopByTime, counted<1>(method_defaults<&Animation::gotoAndStopByTime, 1>(0.f))) \
  B(js_mirelx_dragonbones_Animation_, gotoAndStopByProgress, counted<1>(method_defaults<&Animation::gotoAndStopByProgress, 1>(0.f))) \
  B(js_mirelx_dragonbones_Animation_, gotoAndPlayByFrame, counted<1>(method_defaults<&Animation::gotoAndPlayByFrame, 1>(0u, -1))) \
  B(js_mirelx_dragonbones_Animation_, gotoAndStopByFrame, counted<1>(method_defaults<&Animation::gotoAndStopByFrame, 1>(0u)))
// clang-format on
MX_NATIVE(js_mirelx_dragonbones_Animation_fadeIn) {
  // The text repeats this native's full name by hand, and the resulting site is passed on with the
  // call below. Nothing ties the two together at compile time, so a rename has to change both.
  MX_SITE("js_mirelx_dragonbones_Animation_fadeIn");
  // std::apply spreads the tuple into separate trailing arguments, so the nine defaults must keep
  // the order and types of the parameters that follow the name. The 1 is the number of arguments a
  // script must give, and matches the 1 in this native's table row. A call such as fadeIn("walk",
  // 0.2) supplies the name and the fade-in time, which leaves eight values to the defaults, from
  // play count -1 and layer 0 to the last pause flag, true. The lambda can capture by reference
  // because std::apply runs it before returning, and it takes the defaults by value, so the shared
  // tuple is never changed.
  return std::apply(
      [&](auto... defaults) { return invoke_method_defaults<&Animation::fadeIn, 1>(cx, argc, vp, site, defaults...); },
      kFadeInDefaults);
}
// clang-format off
#define DRAGONBONES_ANIMATION_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_Animation_, getTypeIndex, &dragonBones::Animation::getTypeIndex)
// clang-format on

// clang-format off
#define DRAGONBONES_ANIMATIONSTATE_METHODS(N, B, R) \
  N(js_mirelx_dragonbones_AnimationState_, setCurrentTime, &AnimationState::setCurrentTime) \
  B(js_mirelx_dragonbones_AnimationState_, removeBoneMask, counted<1>(method_defaults<&AnimationState::removeBoneMask, 1>(true))) \
  N(js_mirelx_dragonbones_AnimationState_, getGroup, &AnimationState::getGroup) \
  N(js_mirelx_dragonbones_AnimationState_, getCurrentPlayTimes, &AnimationState::getCurrentPlayTimes) \
  N(js_mirelx_dragonbones_AnimationState_, getName, &AnimationState::getName) \
  N(js_mirelx_dragonbones_AnimationState_, getCurrentTime, &AnimationState::getCurrentTime) \
  N(js_mirelx_dragonbones_AnimationState_, getTotalTime, &AnimationState::getTotalTime) \
  N(js_mirelx_dragonbones_AnimationState_, removeAllBoneMask, &AnimationState::removeAllBoneMask) \
  N(js_mirelx_dragonbones_AnimationState_, getLayer, &AnimationState::getLayer) \
  N(js_mirelx_dragonbones_AnimationState_, isCompleted, &AnimationState::isCompleted) \
  N(js_mirelx_dragonbones_AnimationState_, play, &AnimationState::play) \
  B(js_mirelx_dragonbones_AnimationState_, fadeOut, counted<1>(method_defaults<&AnimationState::fadeOut, 1>(true))) \
  N(js_mirelx_dragonbones_AnimationState_, stop, &AnimationState::stop) \
  N(js_mirelx_dragonbones_AnimationState_, isPlaying, &AnimationState::isPlaying) \
  B(js_mirelx_dragonbones_AnimationState_, addBoneMask, counted<1>(method_defaults<&AnimationState::addBoneMask, 1>(true))) \
  N(js_mirelx_dragonbones_AnimationState_, containsBoneMask, &AnimationState::containsBoneMask)
// clang-format on
// clang-format off
#define DRAGONBONES_ANIMATIONSTATE_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_AnimationState_, getTypeIndex, &dragonBones::AnimationState::getTypeIndex)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_dragonbones_Animation_methods, DRAGONBONES_ANIMATION_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_Animation_statics, DRAGONBONES_ANIMATION_STATICS)

MX_NAMED_METHOD_TABLE(js_mirelx_dragonbones_AnimationState_methods, DRAGONBONES_ANIMATIONSTATE_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_AnimationState_statics, DRAGONBONES_ANIMATIONSTATE_STATICS)
