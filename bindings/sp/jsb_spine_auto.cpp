// Natives and registration of sp.Skeleton and sp.SkeletonAnimation: every
// script function of theirs is a row of their lists, those that give the
// runtime's records included (jsb_spine_conversions.h converts them). The
// rows after MX_LATER_STAGE are defined by the module's manual stage.

#include "bindings/sp/jsb_spine_auto.h"

#include <new>
#include <string>

#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_value_records.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "bindings/sp/jsb_spine_conversions.h"
#include "glue/spine/SkeletonAnimation.h"
#include "js/Conversions.h"
#include "js/PropertySpec.h"
#include "renderer/Renderer.h"

#define MX_SOURCE_PATH "auto/jsb_spine_auto"
#undef MX_BIND_PREFIX
#undef MX_BIND_NAMESPACE
// The natives written out by hand below spell this same prefix in full, so a change here has to be
// made in their names too. The #undef lines let the values differ from any that an included header
// has set.
#define MX_BIND_PREFIX js_mirelx_spine_
#define MX_BIND_NAMESPACE spine

using mirel2d::BlendFunc;
using spine::SkeletonAnimation;
using spine::SkeletonRenderer;

namespace {

// (skeleton file, atlas file[, scale]) of the 2- and 3-argument forms.
struct FileArgs {
  std::string file, atlas;
  // Kept when only two arguments are given. The factories and initializers are called through
  // pointers, which carry no default arguments, so the scale is passed explicitly every time.
  float scale = 1;
};

// Checks the count first, then converts in order and stops at the first failure, so out may be
// partly filled when the result is false. Callers then drop it and answer with the short count
// message, whether the count or a conversion was at fault. For example, ("a.json", "a.atlas", 0.5)
// gives scale 0.5, while a single argument is refused before anything is converted.
bool read_file_args(JSContext* cx, const JS::CallArgs& args, FileArgs* out) {
  using namespace jsb_native;
  if (args.length() != 2 && args.length() != 3) return false;
  CallFrame f{cx, args};
  if (Arg<std::string>::convert(f, args[0], out->file) != ArgStatus::Ok) return false;
  if (Arg<std::string>::convert(f, args[1], out->atlas) != ArgStatus::Ok) return false;
  // With two arguments the left side already decides, so args[2] is not read when it does not
  // exist.
  return args.length() == 2 || Arg<float>::convert(f, args[2], out->scale) == ArgStatus::Ok;
}

// The node of `new` and ctor: empty, or read from files; null after the
// short count message (one argument would be skeleton data, which scripts cannot give).
template <class T>
T* make_node(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  if (args.length() == 0) return new (std::nothrow) T();
  FileArgs a;
  if (read_file_args(cx, args, &a)) return new (std::nothrow) T(a.file, a.atlas, a.scale);
  // Reached with one argument, with four or more, and with two or three of which one did not
  // convert.
  native_fail_count_plain(cx, site);
  return nullptr;
}

// The body of a script constructor. The node is made before anything is stored, so a call with
// unusable arguments fails without reaching store_constructed. T and typeName have to name the
// same class, as the two constructor bindings below do.
template <class T>
bool construct_node(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* typeName) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  T* node = make_node<T>(cx, args, site);
  if (!node) return false;
  return jsb_native::store_constructed<T>(cx, args, node, typeName);
}

// A factory of the file forms (and, for sp.Skeleton, the empty form).
template <class T, T* (*Empty)(), T* (*FromFiles)(const std::string&, const std::string&, float)>
bool create_node(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  T* node = nullptr;
  FileArgs a;
  // Empty is a template argument and may be null. Then a call with no arguments falls through to
  // read_file_args, which refuses a count of 0, and ends in the count message; with a real Empty
  // the same call gives an empty node.
  if (Empty && argc == 0) {
    node = Empty();
  } else if (read_file_args(cx, args, &a)) {
    node = FromFiles(a.file, a.atlas, a.scale);
  } else {
    return native_fail_count_plain(cx, site);
  }
  args.rval().set(jsb_native::to_script(cx, node));
  return true;
}

// The initializer is a template argument, so each member function given gets a native of its own
// with no run-time choice between the JSON and binary forms.
template <void (SkeletonRenderer::*Init)(const std::string&, const std::string&, float)>
bool init_from_files(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto node = jsb_native::held_this<SkeletonRenderer>(cx, args);
  // The object is checked before the arguments, so a call that is wrong in both ways reports the
  // invalid this.
  if (!node) return native_fail_invalid_this(cx, site);
  FileArgs a;
  if (!read_file_args(cx, args, &a)) return native_fail_count_plain(cx, site);
  (node.get()->*Init)(a.file, a.atlas, a.scale);
  args.rval().setUndefined();
  return true;
}

using FromFilesR = SkeletonRenderer* (*)(const std::string&, const std::string&, float);
using FromFilesA = SkeletonAnimation* (*)(const std::string&, const std::string&, float);
using InitFromFiles = void (SkeletonRenderer::*)(const std::string&, const std::string&, float);
// The declared pointer types pick the (string, string, float) form where a name has several
// overloads, and give the templates above a constant they can take as an argument.
constexpr FromFilesR kRendererFromFiles = &SkeletonRenderer::createWithFile;
constexpr FromFilesA kAnimationFromJson = &SkeletonAnimation::createWithJsonFile;
constexpr FromFilesA kAnimationFromBinary = &SkeletonAnimation::createWithBinaryFile;
constexpr InitFromFiles kInitJson = &SkeletonRenderer::initWithJsonFile;
constexpr InitFromFiles kInitBinary = &SkeletonRenderer::initWithBinaryFile;
// A typed null for create_node's Empty parameter: createWithJsonFile and createWithBinaryFile have
// no form without arguments.
constexpr SkeletonAnimation* (*kNoEmptyAnimation)() = nullptr;

// The renderer comes as a bound object (scripts name none of their own).
void draw_debug(SkeletonRenderer* node, mirel2d::Renderer* renderer, const mirel2d::Mat4& transform, uint32_t flags) {
  // A free function with the node as its first parameter, so the row can bind it through method<>
  // like a member; the remaining three parameters are the script's arguments.
  node->drawDebug(renderer, transform, flags);
}

// A delay read as ToNumber reads it: whatever the script gives is taken (NaN too).
struct AnyNumber {
  // A type of its own lets the Arg specialization below apply to the delay alone, leaving the
  // conversion of other numbers as it is. The 0 is what addAnimation gets when the script leaves
  // the delay out.
  double value = 0;
};

// The delay stays a double until this call, so narrowing happens in one place: 0.5 passes
// unchanged, while 1e39 is above the largest float, about 3.4e38.
spTrackEntry* add_animation(SkeletonAnimation* node, int track, const std::string& name, bool loop, AnyNumber delay) {
  // Beyond the float range: an infinity, which addAnimation refuses.
  return node->addAnimation(track, name, loop, jsb_records::to_float(delay.value));
}

}  // namespace

// The hand-written Spine natives keep the names and the file their log lines
// have always given.
#define MX_SPINE_MANUAL(name, kind) named("jsb_mirelx_spine_" #name, kind, "manual/spine/jsb_spine_manual")

namespace {

// getCurrent([track]): the count message names one argument, which a
// default of the kinds would not.
bool get_current(JSContext* cx, const JS::CallArgs& args, SkeletonAnimation* node, const NativeSite& site) {
  // More than one argument is refused here, before any conversion; none at all means track 0.
  if (args.length() > 1) return native_fail_count(cx, site, args.length(), 1);
  int32_t track = 0;
  if (args.length() == 1 && !jsval_to_int32(cx, args[0], &track)) return native_fail_args(cx, site);
  args.rval().set(jsb_native::to_script(cx, node->getCurrent(track)));
  return true;
}

}  // namespace

// Has to be declared before the addAnimation row first uses Arg<AnyNumber>, or the general
// template would be instantiated instead. It stands outside the unnamed namespaces because a
// specialization must be declared in a namespace that encloses its template.
template <>
struct jsb_native::Arg<AnyNumber> : SimpleArg<AnyNumber> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, AnyNumber& out) {
    // ToNumber turns "1.5" into 1.5 and undefined into NaN, both of which are Ok. It fails where
    // the language throws, as for a symbol or an object whose valueOf throws. Such a valueOf is
    // script running in the middle of argument conversion.
    return JS::ToNumber(f.cx, v, &out.value) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// ---- sp.Skeleton
MX_BIND(js_mirelx_spine_SkeletonRenderer_constructor,
        bound<construct_node<SkeletonRenderer>>("spine::SkeletonRenderer"))
MX_NATIVE(js_mirelx_spine_SkeletonRenderer_createWithFile) {
  MX_SITE("js_mirelx_spine_SkeletonRenderer_createWithFile");
  // Takes no arguments, two or three: create serves as the empty form and createWithFile as the
  // file form.
  return create_node<SkeletonRenderer, &SkeletonRenderer::create, kRendererFromFiles>(cx, argc, vp, site);
}
// clang-format off
#define SKELETON_METHODS(M, B, R) \
  M(SkeletonRenderer, setTimeScale) \
  M(SkeletonRenderer, getTimeScale) \
  M(SkeletonRenderer, setDebugSlotsEnabled) \
  M(SkeletonRenderer, getDebugSlotsEnabled) \
  M(SkeletonRenderer, setDebugBonesEnabled) \
  M(SkeletonRenderer, getDebugBonesEnabled) \
  B(SkeletonRenderer, setAttachment, method_overloads<MX_MEMBER(SkeletonRenderer, setAttachment, bool(const std::string&, const std::string&)), MX_MEMBER(SkeletonRenderer, setAttachment, bool(const std::string&, const char*))>()) \
  B(SkeletonRenderer, setSkin, method_overloads<MX_MEMBER(SkeletonRenderer, setSkin, bool(const std::string&)), MX_MEMBER(SkeletonRenderer, setSkin, bool(const char*))>()) \
  M(SkeletonRenderer, setBonesToSetupPose) \
  M(SkeletonRenderer, setSlotsToSetupPose) \
  M(SkeletonRenderer, setToSetupPose) \
  M(SkeletonRenderer, updateWorldTransform) \
  M(SkeletonRenderer, initialize) \
  B(SkeletonRenderer, initWithJsonFile, counted<2>(bound<init_from_files<kInitJson>>())) \
  B(SkeletonRenderer, initWithBinaryFile, counted<2>(bound<init_from_files<kInitBinary>>())) \
  M(SkeletonRenderer, getBlendFunc) \
  M(SkeletonRenderer, setBlendFunc) \
  M(SkeletonRenderer, getSkeleton) \
  B(SkeletonRenderer, drawDebug, method<&draw_debug>()) \
  R(MX_LATER_STAGE) \
  B(SkeletonRenderer, findBone, MX_SPINE_MANUAL(findBone, unnamed(method<&SkeletonRenderer::findBone>()))) \
  B(SkeletonRenderer, findSlot, MX_SPINE_MANUAL(findSlot, unnamed(method<&SkeletonRenderer::findSlot>()))) \
  B(SkeletonRenderer, setDebugBones, MX_SPINE_MANUAL(setDebugBones, unnamed(method<&SkeletonRenderer::setDebugBonesEnabled>()))) \
  B(SkeletonRenderer, setDebugSolots, MX_SPINE_MANUAL(setDebugSolots, unnamed(method<&SkeletonRenderer::setDebugSlotsEnabled>()))) \
  B(SkeletonRenderer, getAttachment, counted<1>(MX_SPINE_MANUAL(getAttachment, unnamed(method<&SkeletonRenderer::getAttachment>()))))
// Scripts see this factory as create, although its native is named after createWithFile. S, F and
// B go unused here, but the list must accept them because the same table macro also expands
// ANIMATION_STATICS, which uses F and B.
#define SKELETON_STATICS(S, F, B, R) \
  R(MX_FN_AS("create", js_mirelx_spine_SkeletonRenderer_createWithFile, 0))
// clang-format on

// ---- sp.SkeletonAnimation
MX_BIND(js_mirelx_spine_SkeletonAnimation_constructor,
        bound<construct_node<SkeletonAnimation>>("spine::SkeletonAnimation"))
MX_NATIVE(js_mirelx_spine_SkeletonAnimation_ctor) {
  MX_SITE("js_mirelx_spine_SkeletonAnimation_ctor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Shares make_node with the constructor, so ctor accepts the same argument forms as new. The
  // lambda holds cx, args and site by reference and is valid only until this function returns, so
  // it must not be stored.
  return ctor_native_made<SkeletonAnimation>(cx, argc, vp, "spine::SkeletonAnimation", site,
                                             [&] { return make_node<SkeletonAnimation>(cx, args, site); });
}
// clang-format off
#define ANIMATION_STATICS(S, F, B, R) \
  F(SkeletonAnimation, create) \
  B(SkeletonAnimation, createWithJsonFile, counted<2>(bound<create_node<SkeletonAnimation, kNoEmptyAnimation, kAnimationFromJson>>())) \
  B(SkeletonAnimation, createWithBinaryFile, counted<2>(bound<create_node<SkeletonAnimation, kNoEmptyAnimation, kAnimationFromBinary>>()))
// clang-format on
// clang-format off
#define ANIMATION_METHODS(M, B, R) \
  R(MX_FN(SkeletonAnimation, ctor, 0)) \
  M(SkeletonAnimation, findAnimation) \
  M(SkeletonAnimation, setMix) \
  M(SkeletonAnimation, getState) \
  B(SkeletonAnimation, clearTrack, counted<0>(method_defaults<&SkeletonAnimation::clearTrack, 0>(0))) \
  M(SkeletonAnimation, clearTracks) \
  M(SkeletonAnimation, setStartListener) \
  M(SkeletonAnimation, setInterruptListener) \
  M(SkeletonAnimation, setEndListener) \
  M(SkeletonAnimation, setDisposeListener) \
  R(MX_FN_AS("setCompleteListenerNative", js_mirelx_spine_SkeletonAnimation_setCompleteListener)) \
  M(SkeletonAnimation, setEventListener) \
  R(MX_LATER_STAGE) \
  B(SkeletonAnimation, getCurrent, counted<1>(MX_SPINE_MANUAL(getCurrent, unnamed(on_this<&get_current>())))) \
  B(SkeletonAnimation, setAnimation, MX_SPINE_MANUAL(setAnimation, unnamed(method<&SkeletonAnimation::setAnimation>()))) \
  B(SkeletonAnimation, addAnimation, MX_SPINE_MANUAL(addAnimation, unnamed(method_defaults<&add_animation, 3>(AnyNumber{}))))
// clang-format on
MX_BIND(js_mirelx_spine_SkeletonAnimation_setCompleteListener, method<&SkeletonAnimation::setCompleteListener>())

MX_METHOD_TABLE(SkeletonRenderer, SKELETON_METHODS)
MX_STATIC_TABLE(SkeletonRenderer, SKELETON_STATICS)
MX_METHOD_TABLE(SkeletonAnimation, ANIMATION_METHODS)
MX_STATIC_TABLE(SkeletonAnimation, ANIMATION_STATICS)

MX_CLASS_TABLE(kClasses, SP_CLASSES)

void js_mirelx_spine_register_module(JSContext* cx, JS::HandleObject global) {
  // Rooted because registering classes allocates, and a collection could otherwise move or free
  // the namespace object. When it cannot be had, no class is registered.
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "sp"));
  if (!ns) return;
  register_class_table(cx, ns, kClasses, "sp");
}

// The second stage works from the same kClasses table as registration, so a row's place relative
// to MX_LATER_STAGE decides when it appears: setTimeScale comes with the module, findBone and
// setAnimation only with this call.
void js_mirelx_spine_define_later_rows(JSContext* cx) { define_later_rows(cx, kClasses); }
