// Natives of mx.AudioEngine (the simple player). The music natives have
// script names without "Background"; their natives keep the engine's names.

#include "audio/SimpleAudioEngine.h"
#include "core/jsb_proxy.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"

// Makes the engine's SimpleAudioEngine callable from scripts, as a set of natives and two function
// tables that give them their script names. Most natives are templates over a member pointer, and
// the engine call happens inside the template. getInstance and end are written out because they
// deal with the player itself and with the script object paired to it. A script calls getInstance
// first, calls the methods on the object it gets, and after end has to call getInstance again
// before further use.
#define MX_SOURCE_PATH "auto/jsb_mirelx_simple_audio"

using MirelAudrel::SimpleAudioEngine;

// A plain binding takes its arguments from the member's own signature. The method_defaults forms
// further down name the number of required arguments and then the values for the rest: playEffect
// needs 1 and fills in false, 1.0, 0.0 and 1.0, so a call with two arguments still takes the last
// three from that list.
MX_BIND(js_mirelx_SimpleAudioEngine_preloadBackgroundMusic, method<&SimpleAudioEngine::preloadBackgroundMusic>())
MX_BIND(js_mirelx_SimpleAudioEngine_preloadEffect, method<&SimpleAudioEngine::preloadEffect>())
MX_BIND(js_mirelx_SimpleAudioEngine_unloadEffect, method<&SimpleAudioEngine::unloadEffect>())
MX_BIND(js_mirelx_SimpleAudioEngine_pauseBackgroundMusic, method<&SimpleAudioEngine::pauseBackgroundMusic>())
MX_BIND(js_mirelx_SimpleAudioEngine_resumeBackgroundMusic, method<&SimpleAudioEngine::resumeBackgroundMusic>())
MX_BIND(js_mirelx_SimpleAudioEngine_rewindBackgroundMusic, method<&SimpleAudioEngine::rewindBackgroundMusic>())
MX_BIND(js_mirelx_SimpleAudioEngine_pauseAllEffects, method<&SimpleAudioEngine::pauseAllEffects>())
MX_BIND(js_mirelx_SimpleAudioEngine_resumeAllEffects, method<&SimpleAudioEngine::resumeAllEffects>())
MX_BIND(js_mirelx_SimpleAudioEngine_stopAllEffects, method<&SimpleAudioEngine::stopAllEffects>())
MX_BIND(js_mirelx_SimpleAudioEngine_willPlayBackgroundMusic, method<&SimpleAudioEngine::willPlayBackgroundMusic>())
MX_BIND(js_mirelx_SimpleAudioEngine_isBackgroundMusicPlaying, method<&SimpleAudioEngine::isBackgroundMusicPlaying>())
MX_BIND(js_mirelx_SimpleAudioEngine_getBackgroundMusicVolume, method<&SimpleAudioEngine::getBackgroundMusicVolume>())
MX_BIND(js_mirelx_SimpleAudioEngine_getEffectsVolume, method<&SimpleAudioEngine::getEffectsVolume>())
MX_BIND(js_mirelx_SimpleAudioEngine_setBackgroundMusicVolume, method<&SimpleAudioEngine::setBackgroundMusicVolume>())
MX_BIND(js_mirelx_SimpleAudioEngine_setEffectsVolume, method<&SimpleAudioEngine::setEffectsVolume>())
MX_BIND(js_mirelx_SimpleAudioEngine_pauseEffect, method<&SimpleAudioEngine::pauseEffect>())
MX_BIND(js_mirelx_SimpleAudioEngine_resumeEffect, method<&SimpleAudioEngine::resumeEffect>())
MX_BIND(js_mirelx_SimpleAudioEngine_stopEffect, method<&SimpleAudioEngine::stopEffect>())
MX_BIND(js_mirelx_SimpleAudioEngine_playBackgroundMusic,
        method_defaults<&SimpleAudioEngine::playBackgroundMusic, 1>(false))
MX_BIND(js_mirelx_SimpleAudioEngine_stopBackgroundMusic,
        method_defaults<&SimpleAudioEngine::stopBackgroundMusic, 0>(false))
MX_BIND(js_mirelx_SimpleAudioEngine_playEffect,
        method_defaults<&SimpleAudioEngine::playEffect, 1>(false, 1.0f, 0.0f, 1.0f))

MX_NATIVE(js_mirelx_SimpleAudioEngine_getInstance) {
  // The string repeats the native's own name, so a native made by copying this one needs its own
  // text here.
  MX_SITE("js_mirelx_SimpleAudioEngine_getInstance");
  return invoke_singleton<&SimpleAudioEngine::getInstance>(cx, argc, vp, site, "MirelAudrel::SimpleAudioEngine");
}

// The script object of the ended player is unpaired first, so that calls on
// it fail as on any object without an engine object instead of reaching
// freed memory; getInstance then pairs a new object with the next player.
MX_NATIVE(js_mirelx_SimpleAudioEngine_end) {
  MX_SITE("js_mirelx_SimpleAudioEngine_end");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The count is checked before the player is touched: end(1) fails here and leaves both the
  // player and its script object as they were.
  if (argc != 0) return native_fail_count_plain(cx, site);
  // The pairing is looked up by the player's address, so the pointer has to be fetched while the
  // player still exists.
  proxy_erase_for_native(cx, SimpleAudioEngine::getInstance());
  SimpleAudioEngine::end();
  // In SpiderMonkey the return slot starts out holding the called function, so without this line a
  // script would get that function back from end().
  args.rval().setUndefined();
  return true;
}

// MX_FN derives the native's name from class and method, while MX_FN_AS is for rows whose script
// name differs. JS_FS_END has to stay last because the table carries no length. The last number is
// the declared argument count, for example 5 for playEffect, its 1 required argument plus 4
// defaults.
const JSFunctionSpec js_mirelx_SimpleAudioEngine_methods[] = {
    MX_FN_AS("preloadMusic", js_mirelx_SimpleAudioEngine_preloadBackgroundMusic, 1),
    MX_FN_AS("playMusic", js_mirelx_SimpleAudioEngine_playBackgroundMusic, 2),
    MX_FN_AS("stopMusic", js_mirelx_SimpleAudioEngine_stopBackgroundMusic, 0),
    MX_FN_AS("pauseMusic", js_mirelx_SimpleAudioEngine_pauseBackgroundMusic, 0),
    MX_FN_AS("resumeMusic", js_mirelx_SimpleAudioEngine_resumeBackgroundMusic, 0),
    MX_FN_AS("rewindMusic", js_mirelx_SimpleAudioEngine_rewindBackgroundMusic, 0),
    MX_FN_AS("willPlayMusic", js_mirelx_SimpleAudioEngine_willPlayBackgroundMusic, 0),
    MX_FN_AS("isMusicPlaying", js_mirelx_SimpleAudioEngine_isBackgroundMusicPlaying, 0),
    MX_FN_AS("getMusicVolume", js_mirelx_SimpleAudioEngine_getBackgroundMusicVolume, 0),
    MX_FN_AS("setMusicVolume", js_mirelx_SimpleAudioEngine_setBackgroundMusicVolume, 1),
    MX_FN(SimpleAudioEngine, getEffectsVolume, 0),
    MX_FN(SimpleAudioEngine, setEffectsVolume, 1),
    MX_FN(SimpleAudioEngine, playEffect, 5),
    MX_FN(SimpleAudioEngine, pauseEffect, 1),
    MX_FN(SimpleAudioEngine, resumeEffect, 1),
    MX_FN(SimpleAudioEngine, stopEffect, 1),
    MX_FN(SimpleAudioEngine, pauseAllEffects, 0),
    MX_FN(SimpleAudioEngine, resumeAllEffects, 0),
    MX_FN(SimpleAudioEngine, stopAllEffects, 0),
    MX_FN(SimpleAudioEngine, preloadEffect, 1),
    MX_FN(SimpleAudioEngine, unloadEffect, 1),
    JS_FS_END};
// These two belong to the class and not to an instance, since a script needs getInstance before it
// has any object to call.
const JSFunctionSpec js_mirelx_SimpleAudioEngine_statics[] = {MX_FN(SimpleAudioEngine, getInstance, 0),
                                                              MX_FN(SimpleAudioEngine, end, 0), JS_FS_END};
