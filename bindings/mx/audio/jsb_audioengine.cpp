// Natives of jsb.AudioEngine (all static) and jsb.AudioProfile.

#include "bindings/mx/audio/jsb_audioengine.h"

#include "audio/AudioEngine.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_field_accessors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_audioengine_auto"

// The natives are js_mirelx_audioengine_<Cls>_<name>, binding the engine's audio classes.
#undef MX_BIND_PREFIX
#undef MX_BIND_NAMESPACE
#define MX_BIND_PREFIX js_mirelx_audioengine_
#define MX_BIND_NAMESPACE mirel2d::experimental

using AE = mirel2d::experimental::AudioEngine;
using mirel2d::experimental::AudioProfile;

namespace {

// Scripts read the limit itself, without asking the engine.
int max_audio_instance() { return AE::_maxInstances; }
// The engine's answer as 0 or 1.
int set_pos(int audioID, float x, float y, float z) { return AE::setPos(audioID, x, y, z) ? 1 : 0; }

// The engine's statics, in table order: the plain static of each name (S),
// or another kind (B). Each length is its kind's; preload and play2d keep
// the count of their one required parameter.
#define AUDIO_ENGINE_STATICS(S, F, B, R)                                                                            \
  S(AudioEngine, lazyInit)                                                                                          \
  S(AudioEngine, setCurrentTime)                                                                                    \
  S(AudioEngine, getVolume)                                                                                         \
  S(AudioEngine, uncache)                                                                                           \
  S(AudioEngine, resumeAll)                                                                                         \
  S(AudioEngine, stopAll)                                                                                           \
  S(AudioEngine, pause)                                                                                             \
  S(AudioEngine, end)                                                                                               \
  B(AudioEngine, getMaxAudioInstance, static_function<&max_audio_instance>())                                       \
  S(AudioEngine, getCurrentTime)                                                                                    \
  S(AudioEngine, setMaxAudioInstance)                                                                               \
  S(AudioEngine, isLoop)                                                                                            \
  S(AudioEngine, pauseAll)                                                                                          \
  S(AudioEngine, uncacheAll)                                                                                        \
  S(AudioEngine, setVolume)                                                                                         \
  B(AudioEngine, preload,                                                                                           \
    counted<1>(static_overloads<MX_STATIC_MEMBER(AE, preload, void(const std::string&, std::function<void(bool)>)), \
                                MX_STATIC_MEMBER(AE, preload, void(const std::string&))>()))                        \
  B(AudioEngine, play2d,                                                                                            \
    counted<1>(static_defaults<&AE::play2d, 1>(false, 1.0f, static_cast<const AudioProfile*>(nullptr))))            \
  B(AudioEngine, setPos, static_function<&set_pos>())                                                               \
  S(AudioEngine, getState)                                                                                          \
  S(AudioEngine, resume)                                                                                            \
  S(AudioEngine, stop)                                                                                              \
  S(AudioEngine, getDuration)                                                                                       \
  S(AudioEngine, setLoop)                                                                                           \
  S(AudioEngine, getDefaultProfile)                                                                                 \
  S(AudioEngine, setFinishCallback)                                                                                 \
  B(AudioEngine, getProfile,                                                                                        \
    static_overloads<MX_STATIC_MEMBER(AE, getProfile, AudioProfile*(const std::string&)),                           \
                     MX_STATIC_MEMBER(AE, getProfile, AudioProfile*(int))>())
MX_STATIC_TABLE(AudioEngine, AUDIO_ENGINE_STATICS)

}  // namespace

// A script-made profile belongs to its script object (deleted with it); the
// engine's own profiles, handed out by getProfile, are never adopted.
MX_BIND(js_mirelx_audioengine_AudioProfile_constructor,
        default_constructor<AudioProfile>("mirel2d::experimental::AudioProfile"))

// A profile field as a script property: the value as a script value, and back
// through the argument conversion of its type.
namespace mirel2d::experimental {
struct ProfileFieldRules {
  static bool invalid_this(JSContext* cx, const NativeSite& site) { return native_fail_invalid_this(cx, site); }
  template <class T>
  static bool get(JSContext* cx, const JS::CallArgs& args, const NativeSite&, T& field) {
    args.rval().set(jsb_native::to_script(cx, field));
    return true;
  }
  template <class T>
  static bool set(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, T& field) {
    T value{};
    if (jsb_native::Arg<T>::convert(CallFrame{cx, args}, args.get(0), value) != ArgStatus::Ok)
      return jsb_fail_logged(cx, site.file, site.line, site.name, "%s : Error processing new value", site.name);
    field = value;
    args.rval().setUndefined();
    return true;
  }
};
ProfileFieldRules jsb_field_rules(AudioProfile*);
}  // namespace mirel2d::experimental

namespace {

// clang-format off
#define AUDIO_PROFILE_FIELDS(P, G, R) \
  P(AudioProfile, name) \
  P(AudioProfile, maxInstances) \
  P(AudioProfile, minDelay)
// clang-format on
MX_PROPERTY_TABLE(js_mirelx_audioengine_AudioProfile_properties, AUDIO_PROFILE_FIELDS)

}  // namespace

using AudioEngine = AE;
// The classes of jsb (the row's form is in jsb_class_registration.h);
// jsb.AudioEngine is not constructible: `new jsb.AudioEngine()` throws a
// catchable error.
// clang-format off
#define MX_AUDIO_ENGINE_CLASSES(C, N, T) \
  C(AudioProfile, NoParent, Own, Plain, Fields) \
  C(AudioEngine, NoParent, Abstract, Plain, Statics)
// clang-format on
MX_CLASS_TABLE(kAudioEngineClasses, MX_AUDIO_ENGINE_CLASSES)

void js_mirelx_audioengine_register_module(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject jsb(cx, get_or_create_child_object(cx, global, "jsb"));
  if (!jsb) return;
  register_class_table(cx, jsb, kAudioEngineClasses);
}
