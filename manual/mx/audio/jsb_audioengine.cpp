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

// Each line here makes one script-callable native from a static engine function, so none of them
// needs a native `this`. Overloaded names, preload and getProfile, must spell out each signature,
// since the address of an overloaded function is ambiguous without one. For play2d only the first
// argument is required; the rest fall back to the values listed, so a call with just a path runs
// with false, 1.0f and a null profile.
MX_BIND(js_mirelx_audioengine_AudioEngine_lazyInit, static_function<&AE::lazyInit>())
MX_BIND(js_mirelx_audioengine_AudioEngine_setCurrentTime, static_function<&AE::setCurrentTime>())
MX_BIND(js_mirelx_audioengine_AudioEngine_getVolume, static_function<&AE::getVolume>())
MX_BIND(js_mirelx_audioengine_AudioEngine_uncache, static_function<&AE::uncache>())
MX_BIND(js_mirelx_audioengine_AudioEngine_resumeAll, static_function<&AE::resumeAll>())
MX_BIND(js_mirelx_audioengine_AudioEngine_stopAll, static_function<&AE::stopAll>())
MX_BIND(js_mirelx_audioengine_AudioEngine_pause, static_function<&AE::pause>())
MX_BIND(js_mirelx_audioengine_AudioEngine_end, static_function<&AE::end>())
MX_BIND(js_mirelx_audioengine_AudioEngine_getMaxAudioInstance, static_function<&max_audio_instance>())
MX_BIND(js_mirelx_audioengine_AudioEngine_getCurrentTime, static_function<&AE::getCurrentTime>())
MX_BIND(js_mirelx_audioengine_AudioEngine_setMaxAudioInstance, static_function<&AE::setMaxAudioInstance>())
MX_BIND(js_mirelx_audioengine_AudioEngine_isLoop, static_function<&AE::isLoop>())
MX_BIND(js_mirelx_audioengine_AudioEngine_pauseAll, static_function<&AE::pauseAll>())
MX_BIND(js_mirelx_audioengine_AudioEngine_uncacheAll, static_function<&AE::uncacheAll>())
MX_BIND(js_mirelx_audioengine_AudioEngine_setVolume, static_function<&AE::setVolume>())
MX_BIND(js_mirelx_audioengine_AudioEngine_preload,
        static_overloads<MX_STATIC_MEMBER(AE, preload, void(const std::string&, std::function<void(bool)>)),
                         MX_STATIC_MEMBER(AE, preload, void(const std::string&))>())
MX_BIND(js_mirelx_audioengine_AudioEngine_play2d,
        static_defaults<&AE::play2d, 1>(false, 1.0f, static_cast<const AudioProfile*>(nullptr)))
MX_BIND(js_mirelx_audioengine_AudioEngine_setPos, static_function<&set_pos>())
MX_BIND(js_mirelx_audioengine_AudioEngine_getState, static_function<&AE::getState>())
MX_BIND(js_mirelx_audioengine_AudioEngine_resume, static_function<&AE::resume>())
MX_BIND(js_mirelx_audioengine_AudioEngine_stop, static_function<&AE::stop>())
MX_BIND(js_mirelx_audioengine_AudioEngine_getDuration, static_function<&AE::getDuration>())
MX_BIND(js_mirelx_audioengine_AudioEngine_setLoop, static_function<&AE::setLoop>())
MX_BIND(js_mirelx_audioengine_AudioEngine_getDefaultProfile, static_function<&AE::getDefaultProfile>())
MX_BIND(js_mirelx_audioengine_AudioEngine_setFinishCallback, static_function<&AE::setFinishCallback>())
MX_BIND(js_mirelx_audioengine_AudioEngine_getProfile,
        static_overloads<MX_STATIC_MEMBER(AE, getProfile, AudioProfile*(const std::string&)),
                         MX_STATIC_MEMBER(AE, getProfile, AudioProfile*(int))>())

// A script-made profile belongs to its script object (deleted with it); the
// engine's own profiles, handed out by getProfile, are never adopted.
MX_BIND(js_mirelx_audioengine_AudioProfile_constructor,
        default_constructor<AudioProfile>("mirel2d::experimental::AudioProfile"))

namespace {

// Accessors of a profile field: the value as a script value, and back through
// the argument conversion of its type.
template <auto Field>
struct ProfileField;
// Matches a pointer to an AudioProfile member and deduces T from it, so naming the field is enough
// to pick the conversions in both directions. The primary template has no definition, so a pointer
// to a member of another class does not compile.
template <class T, T AudioProfile::*Field>
struct ProfileField<Field> {
  // The `site` parameter carries the file, line and name of the accessor that forwards here, so
  // that a failure is reported under that accessor and not under this shared template.
  static bool get(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // The native is looked up again on each call, because a script can take the accessor off the
    // prototype and call it on some other object. With no native behind `this` the call fails
    // before the field is touched.
    AudioProfile* profile = jsb_shape::this_native<AudioProfile>(cx, args);
    if (!profile) return native_fail_invalid_this(cx, site);
    args.rval().set(jsb_shape::to_script(cx, profile->*Field));
    return true;
  }
  // Works in the order this, convert, store, so that each failure leaves before the profile is
  // changed.
  static bool set(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    AudioProfile* profile = jsb_shape::this_native<AudioProfile>(cx, args);
    if (!profile) return native_fail_invalid_this(cx, site);
    // The new value goes into a local first; when its conversion fails, the field keeps its old
    // value.
    T value{};
    // args.get(0) yields undefined when the setter is called by hand without an argument, where
    // args[0] would read past the arguments. The accessor's name is used twice, as the label of
    // the report and as the start of its text.
    if (jsb_shape::Arg<T>::convert(CallFrame{cx, args}, args.get(0), value) != ArgStatus::Ok)
      return jsb_fail_logged(cx, site.file, site.line, site.name, "%s : Error processing new value", site.name);
    // Written straight into the native profile behind `this`. No range is checked here, so
    // whatever the conversion accepts is stored, a negative number included if T can hold one.
    profile->*Field = value;
    args.rval().setUndefined();
    return true;
  }
};

// The property table needs plain functions with the engine's three parameters, while
// ProfileField::get also takes a site. Each accessor therefore exists as its own small function
// that builds its site and forwards.
MX_NATIVE(js_mirelx_audioengine_AudioProfile_get_name) {
  MX_SITE("js_mirelx_audioengine_AudioProfile_get_name");
  return ProfileField<&AudioProfile::name>::get(cx, argc, vp, site);
}
// The name given to MX_SITE is written by hand and has to follow the function's name, or a failure
// is reported under the wrong accessor.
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

// Pairs each getter with its setter, which makes all three properties writable. Exposing another
// field takes a getter, a setter and a row here, ahead of JS_PS_END, where the engine stops
// reading.
const JSPropertySpec kProfileProperties[] = {
    JS_PSGS("name", js_mirelx_audioengine_AudioProfile_get_name, js_mirelx_audioengine_AudioProfile_set_name,
            kNativeFlags),
    JS_PSGS("maxInstances", js_mirelx_audioengine_AudioProfile_get_maxInstances,
            js_mirelx_audioengine_AudioProfile_set_maxInstances, kNativeFlags),
    JS_PSGS("minDelay", js_mirelx_audioengine_AudioProfile_get_minDelay,
            js_mirelx_audioengine_AudioProfile_set_minDelay, kNativeFlags),
    JS_PS_END};

// These become properties of the class object itself, called as jsb.AudioEngine.play2d(...). The
// number is the `length` scripts see on the function and not a limit: play2d says 1 but takes up
// to four arguments, and preload says 1 but also has a form with a callback. A row needs a
// matching native above, and JS_FS_END must stay last.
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
// Neither class has instance methods: a profile is reached through its properties and the engine
// through its statics. The table still has to exist and end with the terminator, because both
// registrations pass it.
const JSFunctionSpec kNoFunctions[] = {JS_FS_END};

}  // namespace

// Adds both classes to the global `jsb` object, which is reused when it is already there, so that
// other bindings can share it. When it can be neither found nor created, neither class is
// registered.
void js_mirelx_audioengine_register_module(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject jsb(cx, get_or_create_child_object(cx, global, "jsb"));
  if (!jsb) return;
  // The type records keep the prototypes; nothing else holds them.
  JSObject* prototype = nullptr;
  // Both registrations write their prototype into the same variable, the second over the first.
  // The value is never read here, which is why a raw, unrooted pointer will do; code that wants to
  // use it after the call would have to root it.
  register_core_class(cx, jsb,
                      {"AudioProfile", "AudioProfile", js_mirelx_audioengine_AudioProfile_constructor, kNoFunctions,
                       nullptr, false, false, &prototype, nullptr, &register_native_type<AudioProfile>},
                      kProfileProperties);
  // Not constructible: `new jsb.AudioEngine()` throws a catchable error.
  register_core_class(cx, jsb,
                      {"AudioEngine", "AudioEngine", abstract_class_constructor, kNoFunctions, kEngineStatics, false,
                       false, &prototype, nullptr, &register_native_type<AE>});
}
