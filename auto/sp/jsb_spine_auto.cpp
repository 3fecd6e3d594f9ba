// Natives and registration of sp.Skeleton and sp.SkeletonAnimation.

#include "sp/jsb_spine_auto.h"

#include <new>
#include <string>

#include "core/ScriptingCore.h"
#include "js/PropertySpec.h"
#include "jsb_class_registration.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "renderer/Renderer.h"
#include "sp/jsb_spine_conversions.h"
#include "spine/SkeletonAnimation.h"

// Lets scripts create and drive Spine skeletons as sp.Skeleton and sp.SkeletonAnimation. The ways
// to make a node (`new`, ctor, the file factories and the init methods) share one argument reader,
// read_file_args, so they agree on what a file form is. The method and static lists near the end
// are turned into function tables, and those tables go into the class specs that the module's
// register function passes on in order. The two prototype pointers are the state the module
// exposes to other code.
#define MX_SOURCE_PATH "auto/jsb_spine_auto"

using mirel2d::BlendFunc;
using spine::SkeletonAnimation;
using spine::SkeletonRenderer;

namespace {

// (skeleton file, atlas file[, scale]) of the 2- and 3-argument forms.
struct FileArgs {
  std::string file, atlas;
  // A call with two arguments leaves this value in place, so the skeleton is loaded at its own
  // size.
  float scale = 1;
};

// Returns false both for a wrong count and for an argument that does not convert, and its callers
// answer both with the same count message. On false, out may be partly filled (file set, atlas
// still empty) and must not be used.
bool read_file_args(JSContext* cx, const JS::CallArgs& args, FileArgs* out) {
  using namespace jsb_shape;
  // Tested before any argument is read, so args[0] and args[1] exist below.
  if (args.length() != 2 && args.length() != 3) return false;
  CallFrame f{cx, args};
  if (Arg<std::string>::convert(f, args[0], out->file) != ArgStatus::Ok) return false;
  if (Arg<std::string>::convert(f, args[1], out->atlas) != ArgStatus::Ok) return false;
  // With two arguments the test ends at the left side, so args[2] is not touched and scale stays
  // 1. With three, the result depends on whether the scale converts.
  return args.length() == 2 || Arg<float>::convert(f, args[2], out->scale) == ArgStatus::Ok;
}

// The node of `new` and ctor: empty, or read from files; null after the
// short count message (one argument would be skeleton data, which scripts cannot give).
template <class T>
T* make_node(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  // The nothrow form turns a failed allocation into null, which the callers can test, instead of
  // an exception passing through the script engine.
  if (args.length() == 0) return new (std::nothrow) T();
  FileArgs a;
  if (read_file_args(cx, args, &a)) return new (std::nothrow) T(a.file, a.atlas, a.scale);
  // Reached with 1 argument, with 4 or more, and with 2 or 3 when one of them does not convert.
  native_fail_count_plain(cx, site);
  return nullptr;
}

// The path of `new`: make_node builds the native object from the arguments, then store_constructed
// ties it to the script object under construction. A null node ends the call with false before
// anything is stored.
template <class T>
bool construct_node(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* typeName) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  T* node = make_node<T>(cx, args, site);
  if (!node) return false;
  // From here the node is in the hands of store_constructed, and its result becomes the result of
  // the native.
  return jsb_shape::store_constructed<T>(cx, args, node, typeName);
}

// A factory of the file forms (and, for sp.Skeleton, the empty form).
template <class T, T* (*Empty)(), T* (*FromFiles)(const std::string&, const std::string&, float)>
bool create_node(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  T* node = nullptr;
  FileArgs a;
  // Empty is a template argument and may be null. For sp.Skeleton a call without arguments makes
  // an empty node; where Empty is null, the same call goes on to read_file_args, which refuses a
  // count of 0 and so leads to the count message.
  if (Empty && argc == 0) {
    node = Empty();
  } else if (read_file_args(cx, args, &a)) {
    node = FromFiles(a.file, a.atlas, a.scale);
  } else {
    return native_fail_count_plain(cx, site);
  }
  // A factory hands its node back as the return value, whereas construct_node stores it in the
  // object that `new` is making.
  args.rval().set(jsb_shape::to_script(cx, node));
  return true;
}

// Loads files into a node that already exists. The engine member is a template argument, so one
// body serves both the JSON and the binary form.
template <void (SkeletonRenderer::*Init)(const std::string&, const std::string&, float)>
bool init_from_files(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The receiver is checked before the arguments: a call with both a wrong `this` and a wrong
  // count reports the wrong `this`.
  SkeletonRenderer* node = jsb_shape::this_native<SkeletonRenderer>(cx, args);
  if (!node) return native_fail_invalid_this(cx, site);
  FileArgs a;
  if (!read_file_args(cx, args, &a)) return native_fail_count_plain(cx, site);
  (node->*Init)(a.file, a.atlas, a.scale);
  // The engine's init members return nothing, so the script gets undefined.
  args.rval().setUndefined();
  return true;
}

using FromFilesR = SkeletonRenderer* (*)(const std::string&, const std::string&, float);
using FromFilesA = SkeletonAnimation* (*)(const std::string&, const std::string&, float);
using InitFromFiles = void (SkeletonRenderer::*)(const std::string&, const std::string&, float);
// The declared pointer type picks the overload that takes two strings and a scale, and the
// constexpr value can then serve as a template argument. The renderer and animation constants need
// separate types because their factories return different classes.
constexpr FromFilesR kRendererFromFiles = &SkeletonRenderer::createWithFile;
constexpr FromFilesA kAnimationFromJson = &SkeletonAnimation::createWithJsonFile;
constexpr FromFilesA kAnimationFromBinary = &SkeletonAnimation::createWithBinaryFile;
// Both init functions are members of SkeletonRenderer, which is why init_from_files looks up its
// receiver as that class.
constexpr InitFromFiles kInitJson = &SkeletonRenderer::initWithJsonFile;
constexpr InitFromFiles kInitBinary = &SkeletonRenderer::initWithBinaryFile;
// Passed as Empty for SkeletonAnimation's file factories, which have no form without arguments. It
// needs a typed constant because create_node expects a function pointer returning
// SkeletonAnimation*.
constexpr SkeletonAnimation* (*kNoEmptyAnimation)() = nullptr;

// The renderer comes as a bound object (scripts name none of their own).
void draw_debug(SkeletonRenderer* node, mirel2d::Renderer* renderer, const mirel2d::Mat4& transform, uint32_t flags) {
  // As a free function this can be bound like a member: node is the receiver, and the script gives
  // the other three values.
  node->drawDebug(renderer, transform, flags);
}

}  // namespace

// ---- sp.Skeleton
MX_BIND(js_mirelx_spine_SkeletonRenderer_constructor,
        bound<construct_node<SkeletonRenderer>>("spine::SkeletonRenderer"))
MX_NATIVE(js_mirelx_spine_SkeletonRenderer_createWithFile) {
  MX_SITE("js_mirelx_spine_SkeletonRenderer_createWithFile");
  // No arguments call SkeletonRenderer::create, and 2 or 3 call createWithFile. Scripts see this
  // native as sp.Skeleton.create, the name it is given in kSkeletonStatics.
  return create_node<SkeletonRenderer, &SkeletonRenderer::create, kRendererFromFiles>(cx, argc, vp, site);
}
// clang-format off
#define SKELETON_METHODS(N, B, R) \
  N(js_mirelx_spine_SkeletonRenderer_, setTimeScale, &SkeletonRenderer::setTimeScale) \
  N(js_mirelx_spine_SkeletonRenderer_, getTimeScale, &SkeletonRenderer::getTimeScale) \
  N(js_mirelx_spine_SkeletonRenderer_, setDebugSlotsEnabled, &SkeletonRenderer::setDebugSlotsEnabled) \
  N(js_mirelx_spine_SkeletonRenderer_, getDebugSlotsEnabled, &SkeletonRenderer::getDebugSlotsEnabled) \
  N(js_mirelx_spine_SkeletonRenderer_, setDebugBonesEnabled, &SkeletonRenderer::setDebugBonesEnabled) \
  N(js_mirelx_spine_SkeletonRenderer_, getDebugBonesEnabled, &SkeletonRenderer::getDebugBonesEnabled) \
  B(js_mirelx_spine_SkeletonRenderer_, setAttachment, method_overloads<MX_MEMBER(SkeletonRenderer, setAttachment, bool(const std::string&, const std::string&)), MX_MEMBER(SkeletonRenderer, setAttachment, bool(const std::string&, const char*))>()) \
  B(js_mirelx_spine_SkeletonRenderer_, setSkin, method_overloads<MX_MEMBER(SkeletonRenderer, setSkin, bool(const std::string&)), MX_MEMBER(SkeletonRenderer, setSkin, bool(const char*))>()) \
  N(js_mirelx_spine_SkeletonRenderer_, setBonesToSetupPose, &SkeletonRenderer::setBonesToSetupPose) \
  N(js_mirelx_spine_SkeletonRenderer_, setSlotsToSetupPose, &SkeletonRenderer::setSlotsToSetupPose) \
  N(js_mirelx_spine_SkeletonRenderer_, setToSetupPose, &SkeletonRenderer::setToSetupPose) \
  N(js_mirelx_spine_SkeletonRenderer_, updateWorldTransform, &SkeletonRenderer::updateWorldTransform) \
  N(js_mirelx_spine_SkeletonRenderer_, initialize, &SkeletonRenderer::initialize) \
  B(js_mirelx_spine_SkeletonRenderer_, initWithJsonFile, counted<2>(bound<init_from_files<kInitJson>>())) \
  B(js_mirelx_spine_SkeletonRenderer_, initWithBinaryFile, counted<2>(bound<init_from_files<kInitBinary>>())) \
  N(js_mirelx_spine_SkeletonRenderer_, getBlendFunc, &SkeletonRenderer::getBlendFunc) \
  N(js_mirelx_spine_SkeletonRenderer_, setBlendFunc, &SkeletonRenderer::setBlendFunc) \
  N(js_mirelx_spine_SkeletonRenderer_, getSkeleton, &SkeletonRenderer::getSkeleton) \
  N(js_mirelx_spine_SkeletonRenderer_, drawDebug, &draw_debug)
// clang-format on

// ---- sp.SkeletonAnimation
MX_BIND(js_mirelx_spine_SkeletonAnimation_constructor,
        bound<construct_node<SkeletonAnimation>>("spine::SkeletonAnimation"))
MX_NATIVE(js_mirelx_spine_SkeletonAnimation_ctor) {
  MX_SITE("js_mirelx_spine_SkeletonAnimation_ctor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Uses the same make_node as the constructor, so ctor and `new` accept the same arguments. The
  // callback holds args and site by reference, so it may run only during this call.
  return ctor_native_made<SkeletonAnimation>(cx, argc, vp, "spine::SkeletonAnimation", site,
                                             [&] { return make_node<SkeletonAnimation>(cx, args, site); });
}
// clang-format off
#define ANIMATION_STATICS(S, F, B, R) \
  F(js_mirelx_spine_SkeletonAnimation_, create, "spine::SkeletonAnimation", &SkeletonAnimation::create) \
  B(js_mirelx_spine_SkeletonAnimation_, createWithJsonFile, counted<2>(bound<create_node<SkeletonAnimation, kNoEmptyAnimation, kAnimationFromJson>>())) \
  B(js_mirelx_spine_SkeletonAnimation_, createWithBinaryFile, counted<2>(bound<create_node<SkeletonAnimation, kNoEmptyAnimation, kAnimationFromBinary>>()))
// clang-format on
// clang-format off
#define ANIMATION_METHODS(N, B, R) \
  R(MX_FN_OF(js_mirelx_spine_SkeletonAnimation_, ctor, 0)) \
  N(js_mirelx_spine_SkeletonAnimation_, findAnimation, &SkeletonAnimation::findAnimation) \
  N(js_mirelx_spine_SkeletonAnimation_, setMix, &SkeletonAnimation::setMix) \
  N(js_mirelx_spine_SkeletonAnimation_, getState, &SkeletonAnimation::getState) \
  B(js_mirelx_spine_SkeletonAnimation_, clearTrack, counted<0>(method_defaults<&SkeletonAnimation::clearTrack, 0>(0))) \
  N(js_mirelx_spine_SkeletonAnimation_, clearTracks, &SkeletonAnimation::clearTracks) \
  N(js_mirelx_spine_SkeletonAnimation_, setStartListener, &SkeletonAnimation::setStartListener) \
  N(js_mirelx_spine_SkeletonAnimation_, setInterruptListener, &SkeletonAnimation::setInterruptListener) \
  N(js_mirelx_spine_SkeletonAnimation_, setEndListener, &SkeletonAnimation::setEndListener) \
  N(js_mirelx_spine_SkeletonAnimation_, setDisposeListener, &SkeletonAnimation::setDisposeListener) \
  R(MX_FN_AS("setCompleteListenerNative", js_mirelx_spine_SkeletonAnimation_setCompleteListener, 1)) \
  N(js_mirelx_spine_SkeletonAnimation_, setEventListener, &SkeletonAnimation::setEventListener)
// clang-format on
MX_BIND(js_mirelx_spine_SkeletonAnimation_setCompleteListener, method<&SkeletonAnimation::setCompleteListener>())

namespace {

// In the lists, an N row gives the address of a function, a B row a written-out binding, and an R
// row a finished table entry whose native is defined outside the list. The two forms of setSkin,
// and likewise of setAttachment, have equal parameter counts, so only the type of the last
// argument can tell them apart.
MX_NAMED_METHOD_TABLE(kSkeletonMethods, SKELETON_METHODS)
const JSFunctionSpec kSkeletonStatics[] = {MX_FN_AS("create", js_mirelx_spine_SkeletonRenderer_createWithFile, 0),
                                           JS_FS_END};
// clearTrack() without an argument acts as clearTrack(0). The complete listener is published as
// setCompleteListenerNative, not under its engine name, so a script that calls setCompleteListener
// does not reach this native by that name.
MX_NAMED_METHOD_TABLE(kAnimationMethods, ANIMATION_METHODS)
MX_NAMED_STATIC_TABLE(kAnimationStatics, ANIMATION_STATICS)

}  // namespace

// Both pointers start as null; the class specs below carry their addresses to register_core_class.
JSObject* js_mirelx_spine_SkeletonRenderer_prototype = nullptr;
JSObject* js_mirelx_spine_SkeletonAnimation_prototype = nullptr;

void js_mirelx_spine_register_module(JSContext* cx, JS::HandleObject global) {
  // Reuses global.sp if it exists, so whatever is already on it is kept. The rooted handle keeps
  // the object alive and its address current while the registrations below allocate and may start
  // a garbage collection.
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "sp"));
  // Without the sp object there is nowhere to put the classes, so neither is registered.
  if (!ns) return;
  // The order matters: the SkeletonAnimation entry refers to the type name of SkeletonRenderer,
  // and that type belongs to the entry before it. The script and native names differ for the first
  // class: scripts see Skeleton, the engine class is SkeletonRenderer.
  const CoreClassSpec classes[] = {
      {"Skeleton", "SkeletonRenderer", js_mirelx_spine_SkeletonRenderer_constructor, kSkeletonMethods, kSkeletonStatics,
       true, false, &js_mirelx_spine_SkeletonRenderer_prototype, &native_type_name<mirel2d::Node>,
       &register_native_type<SkeletonRenderer>},
      {"SkeletonAnimation", "SkeletonAnimation", js_mirelx_spine_SkeletonAnimation_constructor, kAnimationMethods,
       kAnimationStatics, true, true, &js_mirelx_spine_SkeletonAnimation_prototype, &native_type_name<SkeletonRenderer>,
       &register_native_type<SkeletonAnimation>},
  };
  // Runs in array order, the base class first. The specs live on this function's stack, so a
  // reference to one is valid only until the function returns.
  for (const CoreClassSpec& spec : classes) register_core_class(cx, ns, spec, nullptr, "sp");
}
