// Natives of jsb.AudioEngine (all static) and jsb.AudioProfile.

#include "mx/audio/jsb_audioengine.h"

#include "audio/AudioEngine.h"
#include "core/ScriptingCore.h"
#include "core/jsb_errors.h"
#include "js/PropertySpec.h"
#include "jsb_class_registration.h"
#include "jsb_native_shape.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_audioengine_auto"

using AE = mirel2d::experimental::AudioEngine;
using mirel2d::experimental::AudioProfile;

namespace {

// Scripts read the limit itself, without asking the engine.
int max_audio_instance() { return AE::_maxInstances; }
// The engine's answer as 0 or 1.
int set_pos(int audioID, float x, float y, float z) { return AE::setPos(audioID, x, y, z) ? 1 : 0; }

}  // namespace

MX_STATIC(audioengine_AudioEngine, lazyInit, &AE::lazyInit)
MX_STATIC(audioengine_AudioEngine, setCurrentTime, &AE::setCurrentTime)
MX_STATIC(audioengine_AudioEngine, getVolume, &AE::getVolume)
MX_STATIC(audioengine_AudioEngine, uncache, &AE::uncache)
MX_STATIC(audioengine_AudioEngine, resumeAll, &AE::resumeAll)
MX_STATIC(audioengine_AudioEngine, stopAll, &AE::stopAll)
MX_STATIC(audioengine_AudioEngine, pause, &AE::pause)
MX_STATIC(audioengine_AudioEngine, end, &AE::end)
MX_STATIC(audioengine_AudioEngine, getMaxAudioInstance, &max_audio_instance)
MX_STATIC(audioengine_AudioEngine, getCurrentTime, &AE::getCurrentTime)
MX_STATIC(audioengine_AudioEngine, setMaxAudioInstance, &AE::setMaxAudioInstance)
MX_STATIC(audioengine_AudioEngine, isLoop, &AE::isLoop)
MX_STATIC(audioengine_AudioEngine, pauseAll, &AE::pauseAll)
MX_STATIC(audioengine_AudioEngine, uncacheAll, &AE::uncacheAll)
MX_STATIC(audioengine_AudioEngine, setVolume, &AE::setVolume)
MX_STATIC_OVERLOADS(audioengine_AudioEngine, preload,
                    MX_STATIC_MEMBER(AE, preload, void(const std::string&, std::function<void(bool)>)),
                    MX_STATIC_MEMBER(AE, preload, void(const std::string&)))
MX_STATIC_DEFAULTS(audioengine_AudioEngine, play2d, &AE::play2d, 1, false, 1.0f,
                   static_cast<const AudioProfile*>(nullptr))
MX_STATIC(audioengine_AudioEngine, setPos, &set_pos)
MX_STATIC(audioengine_AudioEngine, getState, &AE::getState)
MX_STATIC(audioengine_AudioEngine, resume, &AE::resume)
MX_STATIC(audioengine_AudioEngine, stop, &AE::stop)
MX_STATIC(audioengine_AudioEngine, getDuration, &AE::getDuration)
MX_STATIC(audioengine_AudioEngine, setLoop, &AE::setLoop)
MX_STATIC(audioengine_AudioEngine, getDefaultProfile, &AE::getDefaultProfile)
MX_STATIC(audioengine_AudioEngine, setFinishCallback, &AE::setFinishCallback)
MX_STATIC_OVERLOADS(audioengine_AudioEngine, getProfile,
                    MX_STATIC_MEMBER(AE, getProfile, AudioProfile*(const std::string&)),
                    MX_STATIC_MEMBER(AE, getProfile, AudioProfile*(int)))

// A script-made profile belongs to its script object (deleted with it); the
// engine's own profiles, handed out by getProfile, are never adopted.
MX_NAMED_DEFAULT_CONSTRUCTOR(js_mirelx_audioengine_AudioProfile_constructor, AudioProfile,
                             "mirel2d::experimental::AudioProfile")

namespace {

// Accessors of a profile field: the value as a script value, and back through
// the argument conversion of its type.
template <auto Field>
struct ProfileField;
template <class T, T AudioProfile::*Field>
struct ProfileField<Field> {
  static bool get(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    AudioProfile* profile = jsb_shape::this_native<AudioProfile>(cx, args);
    if (!profile) return native_fail_invalid_this(cx, site);
    args.rval().set(jsb_shape::to_script(cx, profile->*Field));
    return true;
  }
  static bool set(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    AudioProfile* profile = jsb_shape::this_native<AudioProfile>(cx, args);
    if (!profile) return native_fail_invalid_this(cx, site);
    T value{};
    if (jsb_shape::Arg<T>::convert(CallFrame{cx, args}, args.get(0), value) != ArgStatus::Ok)
      return jsb_fail_logged(cx, site.file, site.line, site.name, "%s : Error processing new value", site.name);
    profile->*Field = value;
    args.rval().setUndefined();
    return true;
  }
};

MX_NATIVE(js_mirelx_audioengine_AudioProfile_get_name) {
  MX_SITE("js_mirelx_audioengine_AudioProfile_get_name");
  return ProfileField<&AudioProfile::name>::get(cx, argc, vp, site);
}
MX_NATIVE(js_mirelx_audioengine_AudioProfile_set_name) {
  MX_SITE("js_mirelx_audioengine_AudioProfile_set_name");
  return ProfileField<&AudioProfile::name>::set(cx, argc, vp, site);
}
MX_NATIVE(js_mirelx_audioengine_AudioProfile_get_maxInstances) {
  MX_SITE("js_mirelx_audioengine_AudioProfile_get_maxInstances");
  return ProfileField<&AudioProfile::maxInstances>::get(cx, argc, vp, site);
}
MX_NATIVE(js_mirelx_audioengine_AudioProfile_set_maxInstances) {
  MX_SITE("js_mirelx_audioengine_AudioProfile_set_maxInstances");
  return ProfileField<&AudioProfile::maxInstances>::set(cx, argc, vp, site);
}
MX_NATIVE(js_mirelx_audioengine_AudioProfile_get_minDelay) {
  MX_SITE("js_mirelx_audioengine_AudioProfile_get_minDelay");
  return ProfileField<&AudioProfile::minDelay>::get(cx, argc, vp, site);
}
MX_NATIVE(js_mirelx_audioengine_AudioProfile_set_minDelay) {
  MX_SITE("js_mirelx_audioengine_AudioProfile_set_minDelay");
  return ProfileField<&AudioProfile::minDelay>::set(cx, argc, vp, site);
}

const JSPropertySpec kProfileProperties[] = {
    JS_PSGS("name", js_mirelx_audioengine_AudioProfile_get_name, js_mirelx_audioengine_AudioProfile_set_name,
            kNativeFlags),
    JS_PSGS("maxInstances", js_mirelx_audioengine_AudioProfile_get_maxInstances,
            js_mirelx_audioengine_AudioProfile_set_maxInstances, kNativeFlags),
    JS_PSGS("minDelay", js_mirelx_audioengine_AudioProfile_get_minDelay,
            js_mirelx_audioengine_AudioProfile_set_minDelay, kNativeFlags),
    JS_PS_END};

const JSFunctionSpec kEngineStatics[] = {MX_FN(audioengine_AudioEngine, lazyInit, 0),
                                         MX_FN(audioengine_AudioEngine, setCurrentTime, 2),
                                         MX_FN(audioengine_AudioEngine, getVolume, 1),
                                         MX_FN(audioengine_AudioEngine, uncache, 1),
                                         MX_FN(audioengine_AudioEngine, resumeAll, 0),
                                         MX_FN(audioengine_AudioEngine, stopAll, 0),
                                         MX_FN(audioengine_AudioEngine, pause, 1),
                                         MX_FN(audioengine_AudioEngine, end, 0),
                                         MX_FN(audioengine_AudioEngine, getMaxAudioInstance, 0),
                                         MX_FN(audioengine_AudioEngine, getCurrentTime, 1),
                                         MX_FN(audioengine_AudioEngine, setMaxAudioInstance, 1),
                                         MX_FN(audioengine_AudioEngine, isLoop, 1),
                                         MX_FN(audioengine_AudioEngine, pauseAll, 0),
                                         MX_FN(audioengine_AudioEngine, uncacheAll, 0),
                                         MX_FN(audioengine_AudioEngine, setVolume, 2),
                                         MX_FN(audioengine_AudioEngine, preload, 1),
                                         MX_FN(audioengine_AudioEngine, play2d, 1),
                                         MX_FN(audioengine_AudioEngine, setPos, 4),
                                         MX_FN(audioengine_AudioEngine, getState, 1),
                                         MX_FN(audioengine_AudioEngine, resume, 1),
                                         MX_FN(audioengine_AudioEngine, stop, 1),
                                         MX_FN(audioengine_AudioEngine, getDuration, 1),
                                         MX_FN(audioengine_AudioEngine, setLoop, 2),
                                         MX_FN(audioengine_AudioEngine, getDefaultProfile, 0),
                                         MX_FN(audioengine_AudioEngine, setFinishCallback, 2),
                                         MX_FN(audioengine_AudioEngine, getProfile, 1),
                                         JS_FS_END};
const JSFunctionSpec kNoFunctions[] = {JS_FS_END};

}  // namespace

void js_mirelx_audioengine_register_module(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject jsb(cx, get_or_create_child_object(cx, global, "jsb"));
  if (!jsb) return;
  // The type records keep the prototypes; nothing else holds them.
  JSObject* prototype = nullptr;
  register_core_class(cx, jsb,
                      {"AudioProfile", "AudioProfile", js_mirelx_audioengine_AudioProfile_constructor, kNoFunctions,
                       nullptr, false, false, &prototype, nullptr, &register_native_type<AudioProfile>},
                      kProfileProperties);
  // Not constructible: `new jsb.AudioEngine()` throws a catchable error.
  register_core_class(cx, jsb,
                      {"AudioEngine", "AudioEngine", abstract_class_constructor, kNoFunctions, kEngineStatics, false,
                       false, &prototype, nullptr, &register_native_type<AE>});
}
