// Natives of jsb.AudioEngine (all static) and jsb.AudioProfile.

#include "audio/jsb_audioengine.h"

#include "ScriptingCore.h"
#include "audio/AudioEngine.h"
#include "js/PropertySpec.h"
#include "jsb_class_registration.h"
#include "jsb_errors.h"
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
MX_NATIVE(js_mirelx_audioengine_AudioProfile_constructor) {
  return constructor_native<AudioProfile>(cx, argc, vp, "mirel2d::experimental::AudioProfile");
}

namespace {

// Accessors of a profile field: the value as a script value, and back through
// the argument conversion of its type.
template <auto Field>
struct ProfileField;
// Splits the member pointer into the field's type T and the pointer itself, so one get and one set
// serve fields of different types and no use has to spell the type. The primary template has no
// body, so a pointer to a member of some other class fails to build.
template <class T, T AudioProfile::*Field>
struct ProfileField<Field> {
  // Finds the native profile behind the script's `this` and hands its field to to_script, which
  // picks the conversion from the field's type.
  static bool get(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    AudioProfile* profile = jsb_shape::this_native<AudioProfile>(cx, args);
    // An accessor can be taken off the prototype and called on any object, so a `this` without a
    // native profile has to end here, before the field is read through a null pointer.
    if (!profile) return native_fail_invalid_this(cx, site);
    args.rval().set(jsb_shape::to_script(cx, profile->*Field));
    return true;
  }
  // Converts first and stores last. The profile changes only after the new value has been
  // accepted.
  static bool set(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    AudioProfile* profile = jsb_shape::this_native<AudioProfile>(cx, args);
    if (!profile) return native_fail_invalid_this(cx, site);
    // The conversion writes into a local, so a value of the wrong kind leaves the profile's field
    // as it was.
    T value{};
    // args.get(0) yields undefined when the setter is called without an argument, so the
    // conversion judges a missing value like any other and nothing is read past the end of the
    // arguments.
    if (jsb_shape::Arg<T>::convert(CallFrame{cx, args}, args.get(0), value) != ArgStatus::Ok)
      return jsb_fail_logged(cx, site.file, site.line, site.name, "%s : Error processing new value", site.name);
    profile->*Field = value;
    args.rval().setUndefined();
    return true;
  }
};

// Makes the getter and setter natives of one field. The field's name is pasted into the function
// names, the member pointer and the site string, so it has to be the exact name of an AudioProfile
// member. The site is what a failed access reports, so an error names the accessor that was used.
#define MX_PROFILE_FIELD(field)                                         \
  MX_NATIVE(js_mirelx_audioengine_AudioProfile_get_##field) {           \
    MX_SITE("js_mirelx_audioengine_AudioProfile_get_" #field);          \
    return ProfileField<&AudioProfile::field>::get(cx, argc, vp, site); \
  }                                                                     \
  MX_NATIVE(js_mirelx_audioengine_AudioProfile_set_##field) {           \
    MX_SITE("js_mirelx_audioengine_AudioProfile_set_" #field);          \
    return ProfileField<&AudioProfile::field>::set(cx, argc, vp, site); \
  }
// These natives must exist before kProfileProperties, which pastes the same names together again.
// A new field needs a row in both places.
MX_PROFILE_FIELD(name)
MX_PROFILE_FIELD(maxInstances)
MX_PROFILE_FIELD(minDelay)
#undef MX_PROFILE_FIELD

#define MX_PROFILE_PROPERTY(field)                                                                                \
  JS_PSGS(#field, js_mirelx_audioengine_AudioProfile_get_##field, js_mirelx_audioengine_AudioProfile_set_##field, \
          kNativeFlags)
const JSPropertySpec kProfileProperties[] = {MX_PROFILE_PROPERTY(name), MX_PROFILE_PROPERTY(maxInstances),
                                             MX_PROFILE_PROPERTY(minDelay), JS_PS_END};
#undef MX_PROFILE_PROPERTY

// nargs is the `length` that scripts see on the function, not a limit on what they may pass.
// play2d declares 1 though it can take more, and preload declares 1 though one of its overloads
// takes a callback as well.
#define MX_AUDIO_STATIC(name, nargs) JS_FN(#name, js_mirelx_audioengine_AudioEngine_##name, nargs, kNativeFlags)
// JS_FS_END has to stay last: the engine reads rows until it meets that terminator, as no count is
// passed along.
const JSFunctionSpec kEngineStatics[] = {MX_AUDIO_STATIC(lazyInit, 0),
                                         MX_AUDIO_STATIC(setCurrentTime, 2),
                                         MX_AUDIO_STATIC(getVolume, 1),
                                         MX_AUDIO_STATIC(uncache, 1),
                                         MX_AUDIO_STATIC(resumeAll, 0),
                                         MX_AUDIO_STATIC(stopAll, 0),
                                         MX_AUDIO_STATIC(pause, 1),
                                         MX_AUDIO_STATIC(end, 0),
                                         MX_AUDIO_STATIC(getMaxAudioInstance, 0),
                                         MX_AUDIO_STATIC(getCurrentTime, 1),
                                         MX_AUDIO_STATIC(setMaxAudioInstance, 1),
                                         MX_AUDIO_STATIC(isLoop, 1),
                                         MX_AUDIO_STATIC(pauseAll, 0),
                                         MX_AUDIO_STATIC(uncacheAll, 0),
                                         MX_AUDIO_STATIC(setVolume, 2),
                                         MX_AUDIO_STATIC(preload, 1),
                                         MX_AUDIO_STATIC(play2d, 1),
                                         MX_AUDIO_STATIC(setPos, 4),
                                         MX_AUDIO_STATIC(getState, 1),
                                         MX_AUDIO_STATIC(resume, 1),
                                         MX_AUDIO_STATIC(stop, 1),
                                         MX_AUDIO_STATIC(getDuration, 1),
                                         MX_AUDIO_STATIC(setLoop, 2),
                                         MX_AUDIO_STATIC(getDefaultProfile, 0),
                                         MX_AUDIO_STATIC(setFinishCallback, 2),
                                         MX_AUDIO_STATIC(getProfile, 1),
                                         JS_FS_END};
#undef MX_AUDIO_STATIC
// A list holding just the terminator, for the two classes below, which have no prototype methods.
// AudioProfile has properties only, AudioEngine statics only.
const JSFunctionSpec kNoFunctions[] = {JS_FS_END};

}  // namespace

// Hangs both classes on `jsb`, which is taken from the global if it is already there, so classes
// that others have put on it are kept.
void js_mirelx_audioengine_register_module(JSContext* cx, JS::HandleObject global) {
  // Rooted because the registrations below allocate, and a collection may then move or free an
  // object known only by a raw pointer.
  JS::RootedObject jsb(cx, get_or_create_child_object(cx, global, "jsb"));
  // Without the object there is nowhere to put the classes, so neither is registered.
  if (!jsb) return;
  // The type records keep the prototypes; nothing else holds them.
  JSObject* prototype = nullptr;
  // AudioProfile gets a real constructor and the accessor table but null for statics. AudioEngine
  // below is the reverse, with statics and no properties.
  register_core_class(cx, jsb,
                      {"AudioProfile", "AudioProfile", js_mirelx_audioengine_AudioProfile_constructor, kNoFunctions,
                       nullptr, false, false, &prototype, nullptr, &register_native_type<AudioProfile>},
                      kProfileProperties);
  // Not constructible: `new jsb.AudioEngine()` throws a catchable error.
  register_core_class(cx, jsb,
                      {"AudioEngine", "AudioEngine", abstract_class_constructor, kNoFunctions, kEngineStatics, false,
                       false, &prototype, nullptr, &register_native_type<AE>});
}
