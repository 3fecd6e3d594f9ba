// Natives of mx.AudioEngine (the simple player). The music natives have
// script names without "Background"; their natives keep the engine's names.

#include "audio/SimpleAudioEngine.h"
#include "js/PropertySpec.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"
#include "jsb_proxy.h"

// Exposes the simple audio player to script as one shared object. Most natives forward to a member
// of SimpleAudioEngine, and a table at the end gives them their script names. Script obtains the
// player through getInstance and releases it through end, which is written out by hand because it
// must also break the link between the player and its script object. After end, script has to call
// getInstance again before it can use the player.
#define MX_SOURCE_PATH "auto/jsb_mirelx_simple_audio"

using MirelAudrel::SimpleAudioEngine;

// One token supplies both the native's name and the member pointer, so the two cannot drift apart.
// It works only for members that are not overloaded, since the bare address would otherwise be
// ambiguous.
#define MX_AUDIO(member) MX_BIND_METHOD(SimpleAudioEngine, member, &SimpleAudioEngine::member)
// Members with optional arguments are bound apart from this list, further down. A C++ default is
// not part of a member pointer's type, so the values must be given again there: playEffect(path,
// true) reaches the engine as (path, true, 1.0f, 0.0f, 1.0f).
MX_AUDIO(preloadBackgroundMusic)
MX_AUDIO(preloadEffect)
MX_AUDIO(unloadEffect)
MX_AUDIO(pauseBackgroundMusic)
MX_AUDIO(resumeBackgroundMusic)
MX_AUDIO(rewindBackgroundMusic)
MX_AUDIO(pauseAllEffects)
MX_AUDIO(resumeAllEffects)
MX_AUDIO(stopAllEffects)
MX_AUDIO(willPlayBackgroundMusic)
MX_AUDIO(isBackgroundMusicPlaying)
MX_AUDIO(getBackgroundMusicVolume)
MX_AUDIO(getEffectsVolume)
MX_AUDIO(setBackgroundMusicVolume)
MX_AUDIO(setEffectsVolume)
MX_AUDIO(pauseEffect)
MX_AUDIO(resumeEffect)
MX_AUDIO(stopEffect)
#undef MX_AUDIO
MX_METHOD_DEFAULTS(SimpleAudioEngine, playBackgroundMusic, &SimpleAudioEngine::playBackgroundMusic, 1, false)
MX_METHOD_DEFAULTS(SimpleAudioEngine, stopBackgroundMusic, &SimpleAudioEngine::stopBackgroundMusic, 0, false)
MX_METHOD_DEFAULTS(SimpleAudioEngine, playEffect, &SimpleAudioEngine::playEffect, 1, false, 1.0f, 0.0f, 1.0f)

MX_NATIVE(js_mirelx_SimpleAudioEngine_getInstance) {
  // The text repeats the native's name by hand, so a rename has to change both.
  MX_SITE("js_mirelx_SimpleAudioEngine_getInstance");
  // The engine's getInstance is a template argument and so is fixed at compile time; the class
  // name goes along as text.
  return invoke_singleton<&SimpleAudioEngine::getInstance>(cx, argc, vp, site, "MirelAudrel::SimpleAudioEngine");
}

// The script object of the ended player is unpaired first, so that calls on
// it fail as on any object without an engine object instead of reaching
// freed memory; getInstance then pairs a new object with the next player.
MX_NATIVE(js_mirelx_SimpleAudioEngine_end) {
  MX_SITE("js_mirelx_SimpleAudioEngine_end");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The count is checked before anything is touched, so end(1) fails and leaves the player and its
  // script object paired.
  if (argc != 0) return native_fail_count_plain(cx, site);
  proxy_erase_for_native(cx, SimpleAudioEngine::getInstance());
  SimpleAudioEngine::end();
  // In SpiderMonkey the return slot is the one that held the callee, so it must be set or script
  // would get the function itself back.
  args.rval().setUndefined();
  return true;
}

namespace {
// This name also exists in the sibling binding files; compiling two of them as one translation
// unit would define it twice.
constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
}  // namespace

#define MX_FN(script, native, n) JS_FN(script, js_mirelx_SimpleAudioEngine_##native, n, kFlags)
// The last number only sets the function's length. stopMusic is listed with 0, yet its binding
// still takes one optional flag, which is false when left out.
const JSFunctionSpec js_mirelx_SimpleAudioEngine_methods[] = {MX_FN("preloadMusic", preloadBackgroundMusic, 1),
                                                              MX_FN("playMusic", playBackgroundMusic, 2),
                                                              MX_FN("stopMusic", stopBackgroundMusic, 0),
                                                              MX_FN("pauseMusic", pauseBackgroundMusic, 0),
                                                              MX_FN("resumeMusic", resumeBackgroundMusic, 0),
                                                              MX_FN("rewindMusic", rewindBackgroundMusic, 0),
                                                              MX_FN("willPlayMusic", willPlayBackgroundMusic, 0),
                                                              MX_FN("isMusicPlaying", isBackgroundMusicPlaying, 0),
                                                              MX_FN("getMusicVolume", getBackgroundMusicVolume, 0),
                                                              MX_FN("setMusicVolume", setBackgroundMusicVolume, 1),
                                                              MX_FN("getEffectsVolume", getEffectsVolume, 0),
                                                              MX_FN("setEffectsVolume", setEffectsVolume, 1),
                                                              MX_FN("playEffect", playEffect, 5),
                                                              MX_FN("pauseEffect", pauseEffect, 1),
                                                              MX_FN("resumeEffect", resumeEffect, 1),
                                                              MX_FN("stopEffect", stopEffect, 1),
                                                              MX_FN("pauseAllEffects", pauseAllEffects, 0),
                                                              MX_FN("resumeAllEffects", resumeAllEffects, 0),
                                                              MX_FN("stopAllEffects", stopAllEffects, 0),
                                                              MX_FN("preloadEffect", preloadEffect, 1),
                                                              MX_FN("unloadEffect", unloadEffect, 1),
                                                              JS_FS_END};
// Both are called on the class and not on a player object, so end works even when script holds no
// reference to the player.
const JSFunctionSpec js_mirelx_SimpleAudioEngine_statics[] = {MX_FN("getInstance", getInstance, 0),
                                                              MX_FN("end", end, 0), JS_FS_END};
#undef MX_FN
