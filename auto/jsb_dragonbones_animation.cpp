// Natives of dragonBones.Animation and dragonBones.AnimationState.

#include <string>
#include <tuple>

#include "dragonBones/Animation.h"
#include "dragonbones/jsb_dragonbones_shapes.h"
#include "jsb_dragonbones_auto.h"

// Lets scripts start, seek, fade and query animations through Animation, and steer a single
// playing state through AnimationState. The first half defines one native per method, and the
// second half lists those natives in the tables declared in jsb_dragonbones_auto.h. A method
// therefore needs an entry in both halves. The argument count in the table is the number of
// required arguments, so for methods with defaults it has to agree with the number given at the
// definition.
#define MX_SOURCE_PATH "auto/jsb_dragonbones_animation"

using dragonBones::Animation;
using dragonBones::AnimationState;

namespace {

// fadeIn's arguments after the name, in order, when a call leaves them out:
// fade-in time, play count, layer, group, fade-out mode, additive blending,
// display control, pause of the states faded out, pause of the new state's fade-in.
const auto kFadeInDefaults = std::make_tuple(-1.f, -1, 0, std::string(), 3, false, true, true, true);

}  // namespace

// For methods exposed under their C++ name with no arguments to fill in; the name is written once,
// so the script name and the member pointer cannot drift apart. Methods with optional trailing
// arguments use DB_METHOD_DEFAULTS instead.
#define ANIMATION(name) DB_METHOD(Animation, name, &Animation::name)
// Kept apart from ANIMATION because both classes have play, stop, isPlaying and isCompleted, and
// each native must be tied to the right class.
#define STATE(name) DB_METHOD(AnimationState, name, &AnimationState::name)

// The natives follow the order of the method table below, which makes a missing entry easy to
// spot.
ANIMATION(isPlaying)
ANIMATION(getAnimationNames)
MX_NATIVE(js_mirelx_dragonbones_Animation_fadeIn) {
  // Names the call site passed on as site. The tuple is then unpacked into nine separate defaults,
  // which with the one required name make ten arguments. For fadeIn("walk", 0.5) the name and
  // fade-in time come from the script, and the rest from the tuple: play count -1, layer 0, an
  // empty group and so on. Tuple order must therefore match the parameter order of
  // Animation::fadeIn.
  DB_SITE(Animation, fadeIn);
  return std::apply(
      [&](auto... defaults) { return invoke_method_defaults<&Animation::fadeIn, 1>(cx, argc, vp, site, defaults...); },
      kFadeInDefaults);
}
// In the DB_METHOD_DEFAULTS lines that follow, the number after the member pointer counts the
// required arguments, and the values after it fill the remaining parameters in order. So
// gotoAndPlayByTime("walk") runs with time 0 and play count -1, while play() needs nothing and
// gets an empty name and -1.
ANIMATION(isCompleted)
ANIMATION(reset)
DB_METHOD_DEFAULTS(Animation, play, &Animation::play, 0, std::string(), -1)
ANIMATION(getState)
ANIMATION(stop)
ANIMATION(getLastAnimationName)
ANIMATION(getLastAnimationState)
DB_METHOD_DEFAULTS(Animation, gotoAndPlayByTime, &Animation::gotoAndPlayByTime, 1, 0.f, -1)
DB_METHOD_DEFAULTS(Animation, gotoAndPlayByProgress, &Animation::gotoAndPlayByProgress, 1, 0.f, -1)
ANIMATION(hasAnimation)
DB_METHOD_DEFAULTS(Animation, gotoAndStopByTime, &Animation::gotoAndStopByTime, 1, 0.f)
DB_METHOD_DEFAULTS(Animation, gotoAndStopByProgress, &Animation::gotoAndStopByProgress, 1, 0.f)
DB_METHOD_DEFAULTS(Animation, gotoAndPlayByFrame, &Animation::gotoAndPlayByFrame, 1, 0u, -1)
DB_METHOD_DEFAULTS(Animation, gotoAndStopByFrame, &Animation::gotoAndStopByFrame, 1, 0u)
DB_TYPE_INDEX(Animation)

STATE(setCurrentTime)
DB_METHOD_DEFAULTS(AnimationState, removeBoneMask, &AnimationState::removeBoneMask, 1, true)
STATE(getGroup)
STATE(getCurrentPlayTimes)
STATE(getName)
STATE(getCurrentTime)
STATE(getTotalTime)
STATE(removeAllBoneMask)
STATE(getLayer)
STATE(isCompleted)
STATE(play)
DB_METHOD_DEFAULTS(AnimationState, fadeOut, &AnimationState::fadeOut, 1, true)
STATE(stop)
STATE(isPlaying)
DB_METHOD_DEFAULTS(AnimationState, addBoneMask, &AnimationState::addBoneMask, 1, true)
STATE(containsBoneMask)
DB_TYPE_INDEX(AnimationState)

#undef ANIMATION
#undef STATE

#define A(name, n) DB_FN(Animation, name, n)
const JSFunctionSpec js_mirelx_dragonbones_Animation_methods[] = {A(isPlaying, 0),
                                                                  A(getAnimationNames, 0),
                                                                  A(fadeIn, 1),
                                                                  A(isCompleted, 0),
                                                                  A(reset, 0),
                                                                  A(play, 0),
                                                                  A(getState, 1),
                                                                  A(stop, 1),
                                                                  A(getLastAnimationName, 0),
                                                                  A(getLastAnimationState, 0),
                                                                  A(gotoAndPlayByTime, 1),
                                                                  A(gotoAndPlayByProgress, 1),
                                                                  A(hasAnimation, 1),
                                                                  A(gotoAndStopByTime, 1),
                                                                  A(gotoAndStopByProgress, 1),
                                                                  A(gotoAndPlayByFrame, 1),
                                                                  A(gotoAndStopByFrame, 1),
                                                                  JS_FS_END};
// Kept out of the method table because it is called on the class, not on an instance. The extern
// declaration in the included header gives these const arrays external linkage; without it they
// would be local to this file.
const JSFunctionSpec js_mirelx_dragonbones_Animation_statics[] = {A(getTypeIndex, 0), JS_FS_END};
#undef A

// The count n becomes the length scripts see on the function.
#define S(name, n) DB_FN(AnimationState, name, n)
// removeBoneMask, fadeOut and addBoneMask show 1 because their second argument may be left out and
// is then true: addBoneMask("arm") acts as addBoneMask("arm", true). JS_FS_END must stay last, as
// it is what ends the walk over the table.
const JSFunctionSpec js_mirelx_dragonbones_AnimationState_methods[] = {S(setCurrentTime, 1),
                                                                       S(removeBoneMask, 1),
                                                                       S(getGroup, 0),
                                                                       S(getCurrentPlayTimes, 0),
                                                                       S(getName, 0),
                                                                       S(getCurrentTime, 0),
                                                                       S(getTotalTime, 0),
                                                                       S(removeAllBoneMask, 0),
                                                                       S(getLayer, 0),
                                                                       S(isCompleted, 0),
                                                                       S(play, 0),
                                                                       S(fadeOut, 1),
                                                                       S(stop, 0),
                                                                       S(isPlaying, 0),
                                                                       S(addBoneMask, 1),
                                                                       S(containsBoneMask, 1),
                                                                       JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_AnimationState_statics[] = {S(getTypeIndex, 0), JS_FS_END};
#undef S
