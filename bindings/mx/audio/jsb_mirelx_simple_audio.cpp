// Natives of mx.AudioEngine (the simple player). The music natives have
// script names without "Background"; their natives keep the engine's names.

#include "audio/SimpleAudioEngine.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"

// Lets scripts drive the simple audio player by turning each script call into a call on a
// SimpleAudioEngine member. A script first asks the static getInstance for the player's object,
// then calls the table's methods on it, until the static end unpairs that object and closes the
// player. Music natives are bound ahead of the table because its rows refer to them by function
// name under a different script key; effect names are the same on both sides, so their rows bind
// in place. The statics stand in a plain array, which JS_FS_END must close.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using MirelAudrel::SimpleAudioEngine;

// The member pointer is a template argument, so the C++ signature decides which arguments a script
// has to pass. Where method_defaults is used, the number counts the required arguments and the
// values in parentheses fill the rest: playMusic(path) runs playBackgroundMusic(path, false), and
// stopMusic() runs stopBackgroundMusic(false).
MX_BIND(js_mirelx_SimpleAudioEngine_preloadBackgroundMusic, method<&SimpleAudioEngine::preloadBackgroundMusic>())
MX_BIND(js_mirelx_SimpleAudioEngine_pauseBackgroundMusic, method<&SimpleAudioEngine::pauseBackgroundMusic>())
MX_BIND(js_mirelx_SimpleAudioEngine_resumeBackgroundMusic, method<&SimpleAudioEngine::resumeBackgroundMusic>())
MX_BIND(js_mirelx_SimpleAudioEngine_rewindBackgroundMusic, method<&SimpleAudioEngine::rewindBackgroundMusic>())
MX_BIND(js_mirelx_SimpleAudioEngine_willPlayBackgroundMusic, method<&SimpleAudioEngine::willPlayBackgroundMusic>())
MX_BIND(js_mirelx_SimpleAudioEngine_isBackgroundMusicPlaying, method<&SimpleAudioEngine::isBackgroundMusicPlaying>())
MX_BIND(js_mirelx_SimpleAudioEngine_getBackgroundMusicVolume, method<&SimpleAudioEngine::getBackgroundMusicVolume>())
MX_BIND(js_mirelx_SimpleAudioEngine_setBackgroundMusicVolume, method<&SimpleAudioEngine::setBackgroundMusicVolume>())
MX_BIND(js_mirelx_SimpleAudioEngine_playBackgroundMusic,
        method_defaults<&SimpleAudioEngine::playBackgroundMusic, 1>(false))
MX_BIND(js_mirelx_SimpleAudioEngine_stopBackgroundMusic,
        method_defaults<&SimpleAudioEngine::stopBackgroundMusic, 0>(false))

MX_NATIVE(js_mirelx_SimpleAudioEngine_getInstance) {
  // Error reports carry this string as the native's name, so it has to follow any renaming of the
  // function.
  MX_SITE("js_mirelx_SimpleAudioEngine_getInstance");
  return invoke_singleton<&SimpleAudioEngine::getInstance>(cx, argc, vp, site, "MirelAudrel::SimpleAudioEngine");
}

// The script object of the ended player is unpaired first, so that calls on
// it fail as on any object without an engine object instead of reaching
// freed memory; getInstance then pairs a new object with the next player.
MX_NATIVE(js_mirelx_SimpleAudioEngine_end) {
  MX_SITE("js_mirelx_SimpleAudioEngine_end");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The count is checked before anything changes: end(1) fails here with the player still running
  // and its script object still paired.
  if (argc != 0) return native_fail_count_plain(cx, site);
  // The engine pointer identifies the pairing to drop, so it has to be fetched while this player
  // exists. Asked for after end, getInstance would answer with the next player, and the old script
  // object would keep its pairing.
  proxy_erase_for_native(cx, SimpleAudioEngine::getInstance());
  SimpleAudioEngine::end();
  // The result slot holds the called function on entry, so without this line a script would get
  // that function back as the result of end().
  args.rval().setUndefined();
  return true;
}

// clang-format off
#define SIMPLE_AUDIO_ENGINE_METHODS(M, B, R) \
  R(MX_FN_AS("preloadMusic", js_mirelx_SimpleAudioEngine_preloadBackgroundMusic)) \
  R(MX_FN_AS("playMusic", js_mirelx_SimpleAudioEngine_playBackgroundMusic)) \
  R(MX_FN_AS("stopMusic", js_mirelx_SimpleAudioEngine_stopBackgroundMusic, 0)) \
  R(MX_FN_AS("pauseMusic", js_mirelx_SimpleAudioEngine_pauseBackgroundMusic)) \
  R(MX_FN_AS("resumeMusic", js_mirelx_SimpleAudioEngine_resumeBackgroundMusic)) \
  R(MX_FN_AS("rewindMusic", js_mirelx_SimpleAudioEngine_rewindBackgroundMusic)) \
  R(MX_FN_AS("willPlayMusic", js_mirelx_SimpleAudioEngine_willPlayBackgroundMusic)) \
  R(MX_FN_AS("isMusicPlaying", js_mirelx_SimpleAudioEngine_isBackgroundMusicPlaying)) \
  R(MX_FN_AS("getMusicVolume", js_mirelx_SimpleAudioEngine_getBackgroundMusicVolume)) \
  R(MX_FN_AS("setMusicVolume", js_mirelx_SimpleAudioEngine_setBackgroundMusicVolume)) \
  B(SimpleAudioEngine, getEffectsVolume, method<&SimpleAudioEngine::getEffectsVolume>()) \
  B(SimpleAudioEngine, setEffectsVolume, method<&SimpleAudioEngine::setEffectsVolume>()) \
  B(SimpleAudioEngine, playEffect, method_defaults<&SimpleAudioEngine::playEffect, 1>(false, 1.0f, 0.0f, 1.0f)) \
  B(SimpleAudioEngine, pauseEffect, method<&SimpleAudioEngine::pauseEffect>()) \
  B(SimpleAudioEngine, resumeEffect, method<&SimpleAudioEngine::resumeEffect>()) \
  B(SimpleAudioEngine, stopEffect, method<&SimpleAudioEngine::stopEffect>()) \
  B(SimpleAudioEngine, pauseAllEffects, method<&SimpleAudioEngine::pauseAllEffects>()) \
  B(SimpleAudioEngine, resumeAllEffects, method<&SimpleAudioEngine::resumeAllEffects>()) \
  B(SimpleAudioEngine, stopAllEffects, method<&SimpleAudioEngine::stopAllEffects>()) \
  B(SimpleAudioEngine, preloadEffect, method<&SimpleAudioEngine::preloadEffect>()) \
  B(SimpleAudioEngine, unloadEffect, method<&SimpleAudioEngine::unloadEffect>())
// clang-format on
MX_METHOD_TABLE(SimpleAudioEngine, SIMPLE_AUDIO_ENGINE_METHODS)
const JSFunctionSpec js_mirelx_SimpleAudioEngine_statics[] = {MX_FN(SimpleAudioEngine, getInstance, 0),
                                                              MX_FN(SimpleAudioEngine, end, 0), JS_FS_END};
