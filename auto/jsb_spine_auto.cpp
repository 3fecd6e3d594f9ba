// Natives and registration of sp.Skeleton and sp.SkeletonAnimation.

#include "jsb_spine_auto.h"

#include <new>
#include <string>

#include "ScriptingCore.h"
#include "js/PropertySpec.h"
#include "jsb_class_registration.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"
#include "renderer/Renderer.h"
#include "spine/SkeletonAnimation.h"
#include "spine/jsb_spine_conversions.h"

// Exposes Spine skeleton nodes to scripts as a base class and an animated subclass. A node can
// start empty or from a skeleton file, an atlas file and an optional scale. The construct, create
// and init helpers share one argument reader, so they accept the same file forms and report a bad
// call alike, while simple members are wrapped straight from their pointers. Registration runs
// base first, because the subclass needs the prototype that the base's registration stores.
#define MX_SOURCE_PATH "auto/jsb_spine_auto"

using mirel2d::BlendFunc;
using spine::SkeletonAnimation;
using spine::SkeletonRenderer;

namespace {

// (skeleton file, atlas file[, scale]) of the 2- and 3-argument forms.
struct FileArgs {
  std::string file, atlas;
  float scale = 1;
};

// True only when the count and the conversions all succeed. On false, out may be half filled, for
// instance with file set and atlas not, so callers use it only after true.
bool read_file_args(JSContext* cx, const JS::CallArgs& args, FileArgs* out) {
  using namespace jsb_shape;
  if (args.length() != 2 && args.length() != 3) return false;
  CallFrame f{cx, args};
  if (Arg<std::string>::convert(f, args[0], out->file) != ArgStatus::Ok) return false;
  if (Arg<std::string>::convert(f, args[1], out->atlas) != ArgStatus::Ok) return false;
  // Two arguments leave scale at 1. With three the last must convert: ("a", "b", 0.5) gives 0.5,
  // and an unusable third fails the call instead of falling back to 1.
  return args.length() == 2 || Arg<float>::convert(f, args[2], out->scale) == ArgStatus::Ok;
}

// The node of `new` and ctor: empty, or read from files; null after the
// short count message (one argument would be skeleton data, which scripts cannot give).
template <class T>
T* make_node(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  if (args.length() == 0) return new (std::nothrow) T();
  FileArgs a;
  if (read_file_args(cx, args, &a)) return new (std::nothrow) T(a.file, a.atlas, a.scale);
  // Reached with one argument, with four or more, and also with two or three that do not convert:
  // read_file_args returns a single bool, so these cases share the count message.
  native_fail_count_plain(cx, site);
  return nullptr;
}

template <class T>
bool construct_node(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* typeName) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  T* node = make_node<T>(cx, args, site);
  if (!node) return false;
  // Nothing between the null test and this call may return early, since until here the new node is
  // held only by a raw pointer.
  return jsb_shape::store_constructed<T>(cx, args, node, typeName);
}

// A factory of the file forms (and, for sp.Skeleton, the empty form).
template <class T, T* (*Empty)(), T* (*FromFiles)(const std::string&, const std::string&, float)>
bool create_node(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  T* node = nullptr;
  FileArgs a;
  // Empty may be a null constant for a class without an empty form. Zero arguments then go on to
  // read_file_args, which refuses that count, and the script gets the count message.
  if (Empty && argc == 0) {
    node = Empty();
  } else if (read_file_args(cx, args, &a)) {
    node = FromFiles(a.file, a.atlas, a.scale);
  } else {
    return native_fail_count_plain(cx, site);
  }
  args.rval().set(jsb_shape::to_script(cx, node));
  return true;
}

template <void (SkeletonRenderer::*Init)(const std::string&, const std::string&, float)>
bool init_from_files(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  SkeletonRenderer* node = jsb_shape::this_native<SkeletonRenderer>(cx, args);
  // The receiver is tested before the arguments, so a call wrong in both reports the bad this.
  if (!node) return native_fail_invalid_this(cx, site);
  FileArgs a;
  if (!read_file_args(cx, args, &a)) return native_fail_count_plain(cx, site);
  (node->*Init)(a.file, a.atlas, a.scale);
  // The return slot starts out holding the callee, so without this line a script would get the
  // function itself back from a void member.
  args.rval().setUndefined();
  return true;
}

using FromFilesR = SkeletonRenderer* (*)(const std::string&, const std::string&, float);
using FromFilesA = SkeletonAnimation* (*)(const std::string&, const std::string&, float);
using InitFromFiles = void (SkeletonRenderer::*)(const std::string&, const std::string&, float);
// The pointer types pick the (file, atlas, scale) overload. C++ default arguments do not apply
// through a function pointer, so the scale must be passed each time, and FileArgs supplies the 1.
constexpr FromFilesR kRendererFromFiles = &SkeletonRenderer::createWithFile;
constexpr FromFilesA kAnimationFromJson = &SkeletonAnimation::createWithJsonFile;
constexpr FromFilesA kAnimationFromBinary = &SkeletonAnimation::createWithBinaryFile;
constexpr InitFromFiles kInitJson = &SkeletonRenderer::initWithJsonFile;
constexpr InitFromFiles kInitBinary = &SkeletonRenderer::initWithBinaryFile;
// A typed null that turns off the zero-argument branch of create_node for the JSON and binary
// factories; an empty animation comes from create() instead.
constexpr SkeletonAnimation* (*kNoEmptyAnimation)() = nullptr;

// The renderer comes as a bound object (scripts name none of their own).
void draw_debug(SkeletonRenderer* node, mirel2d::Renderer* renderer, const mirel2d::Mat4& transform, uint32_t flags) {
  // The first parameter is the receiver, so four parameters here are three in script, matching the
  // length 3 that the table gives drawDebug.
  node->drawDebug(renderer, transform, flags);
}

}  // namespace

#define SP_METHOD(Cls, member) MX_NAMED_METHOD(js_mirelx_spine_##Cls##_##member, &Cls::member)
// The body is an expression that can use cx, argc, vp and site. The preprocessor splits macro
// arguments at commas, and angle brackets do not shield them, so a body with several template
// arguments needs its own parentheses; one with a single template argument does not.
#define SP_NATIVE(Cls, name, body)              \
  MX_NATIVE(js_mirelx_spine_##Cls##_##name) {   \
    MX_SITE("js_mirelx_spine_" #Cls "_" #name); \
    return body;                                \
  }

// ---- sp.Skeleton
SP_NATIVE(SkeletonRenderer, constructor,
          construct_node<SkeletonRenderer>(cx, argc, vp, site, "spine::SkeletonRenderer"))
SP_NATIVE(SkeletonRenderer, createWithFile,
          (create_node<SkeletonRenderer, &SkeletonRenderer::create, kRendererFromFiles>(cx, argc, vp, site)))
SP_METHOD(SkeletonRenderer, setTimeScale)
SP_METHOD(SkeletonRenderer, getTimeScale)
SP_METHOD(SkeletonRenderer, setDebugSlotsEnabled)
SP_METHOD(SkeletonRenderer, getDebugSlotsEnabled)
SP_METHOD(SkeletonRenderer, setDebugBonesEnabled)
SP_METHOD(SkeletonRenderer, getDebugBonesEnabled)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_spine_SkeletonRenderer_setAttachment,
                          MX_MEMBER(SkeletonRenderer, setAttachment, bool(const std::string&, const std::string&)),
                          MX_MEMBER(SkeletonRenderer, setAttachment, bool(const std::string&, const char*)))
MX_NAMED_METHOD_OVERLOADS(js_mirelx_spine_SkeletonRenderer_setSkin,
                          MX_MEMBER(SkeletonRenderer, setSkin, bool(const std::string&)),
                          MX_MEMBER(SkeletonRenderer, setSkin, bool(const char*)))
SP_METHOD(SkeletonRenderer, setBonesToSetupPose)
SP_METHOD(SkeletonRenderer, setSlotsToSetupPose)
SP_METHOD(SkeletonRenderer, setToSetupPose)
SP_METHOD(SkeletonRenderer, updateWorldTransform)
SP_METHOD(SkeletonRenderer, initialize)
SP_NATIVE(SkeletonRenderer, initWithJsonFile, init_from_files<kInitJson>(cx, argc, vp, site))
SP_NATIVE(SkeletonRenderer, initWithBinaryFile, init_from_files<kInitBinary>(cx, argc, vp, site))
SP_METHOD(SkeletonRenderer, getBlendFunc)
SP_METHOD(SkeletonRenderer, setBlendFunc)
SP_METHOD(SkeletonRenderer, getSkeleton)
MX_NAMED_METHOD(js_mirelx_spine_SkeletonRenderer_drawDebug, &draw_debug)

// ---- sp.SkeletonAnimation
SP_NATIVE(SkeletonAnimation, constructor,
          construct_node<SkeletonAnimation>(cx, argc, vp, site, "spine::SkeletonAnimation"))
MX_NATIVE(js_mirelx_spine_SkeletonAnimation_ctor) {
  MX_SITE("js_mirelx_spine_SkeletonAnimation_ctor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Going through make_node gives ctor the same forms as `new`: zero, two or three arguments. The
  // lambda captures cx, args and site by reference, so it must not be kept beyond this call.
  return ctor_native_made<SkeletonAnimation>(cx, argc, vp, "spine::SkeletonAnimation", site,
                                             [&] { return make_node<SkeletonAnimation>(cx, args, site); });
}
MX_NAMED_FACTORY(js_mirelx_spine_SkeletonAnimation_create, &SkeletonAnimation::create, "spine::SkeletonAnimation")
SP_NATIVE(SkeletonAnimation, createWithJsonFile,
          (create_node<SkeletonAnimation, kNoEmptyAnimation, kAnimationFromJson>(cx, argc, vp, site)))
SP_NATIVE(SkeletonAnimation, createWithBinaryFile,
          (create_node<SkeletonAnimation, kNoEmptyAnimation, kAnimationFromBinary>(cx, argc, vp, site)))
SP_METHOD(SkeletonAnimation, findAnimation)
SP_METHOD(SkeletonAnimation, setMix)
SP_METHOD(SkeletonAnimation, getState)
SP_NATIVE(SkeletonAnimation, clearTrack,
          (invoke_method_defaults<&SkeletonAnimation::clearTrack, 0>(cx, argc, vp, site, 0)))
SP_METHOD(SkeletonAnimation, clearTracks)
SP_METHOD(SkeletonAnimation, setStartListener)
SP_METHOD(SkeletonAnimation, setInterruptListener)
SP_METHOD(SkeletonAnimation, setEndListener)
SP_METHOD(SkeletonAnimation, setDisposeListener)
SP_METHOD(SkeletonAnimation, setCompleteListener)
SP_METHOD(SkeletonAnimation, setEventListener)

namespace {

#define SP_FN(Cls, name, n) JS_FN(#name, js_mirelx_spine_##Cls##_##name, n, kNativeFlags)

#define R(name, n) SP_FN(SkeletonRenderer, name, n)
// sp.SkeletonAnimation inherits these through its prototype, so a change here reaches both
// classes.
const JSFunctionSpec kSkeletonMethods[] = {R(setTimeScale, 1),
                                           R(getTimeScale, 0),
                                           R(setDebugSlotsEnabled, 1),
                                           R(getDebugSlotsEnabled, 0),
                                           R(setDebugBonesEnabled, 1),
                                           R(getDebugBonesEnabled, 0),
                                           R(setAttachment, 2),
                                           R(setSkin, 1),
                                           R(setBonesToSetupPose, 0),
                                           R(setSlotsToSetupPose, 0),
                                           R(setToSetupPose, 0),
                                           R(updateWorldTransform, 0),
                                           R(initialize, 0),
                                           R(initWithJsonFile, 2),
                                           R(initWithBinaryFile, 2),
                                           R(getBlendFunc, 0),
                                           R(setBlendFunc, 1),
                                           R(getSkeleton, 0),
                                           R(drawDebug, 3),
                                           JS_FS_END};
// Scripts see create, although the native is named after createWithFile. Length 0 reflects the
// empty form; two or three arguments load files.
const JSFunctionSpec kSkeletonStatics[] = {
    JS_FN("create", js_mirelx_spine_SkeletonRenderer_createWithFile, 0, kNativeFlags), JS_FS_END};
#undef R

#define A(name, n) SP_FN(SkeletonAnimation, name, n)
// The complete listener is installed as setCompleteListenerNative, the name scripts must use to
// reach this native. clearTrack has length 0 because its argument is optional: clearTrack() runs
// as clearTrack(0).
const JSFunctionSpec kAnimationMethods[] = {
    A(ctor, 0),
    A(findAnimation, 1),
    A(setMix, 3),
    A(getState, 0),
    A(clearTrack, 0),
    A(clearTracks, 0),
    A(setStartListener, 1),
    A(setInterruptListener, 1),
    A(setEndListener, 1),
    A(setDisposeListener, 1),
    JS_FN("setCompleteListenerNative", js_mirelx_spine_SkeletonAnimation_setCompleteListener, 1, kNativeFlags),
    A(setEventListener, 1),
    JS_FS_END};
const JSFunctionSpec kAnimationStatics[] = {A(create, 0), A(createWithJsonFile, 2), A(createWithBinaryFile, 2),
                                            JS_FS_END};
#undef A
#undef SP_FN

}  // namespace

JSObject* js_mirelx_spine_SkeletonRenderer_prototype = nullptr;
JSObject* js_mirelx_spine_SkeletonAnimation_prototype = nullptr;

void js_mirelx_spine_register_module(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "sp"));
  if (!ns) return;
  // The order matters: registering Skeleton fills the prototype pointer that the SkeletonAnimation
  // entry names as parent. Swapped, the subclass would find it still null.
  const CoreClassSpec classes[] = {
      {"Skeleton", "SkeletonRenderer", js_mirelx_spine_SkeletonRenderer_constructor, kSkeletonMethods, kSkeletonStatics,
       true, false, &js_mirelx_spine_SkeletonRenderer_prototype, &js_mirelx_Node_prototype,
       &register_native_type<SkeletonRenderer>},
      {"SkeletonAnimation", "SkeletonAnimation", js_mirelx_spine_SkeletonAnimation_constructor, kAnimationMethods,
       kAnimationStatics, true, true, &js_mirelx_spine_SkeletonAnimation_prototype,
       &js_mirelx_spine_SkeletonRenderer_prototype, &register_native_type<SkeletonAnimation>},
  };
  // The namespace name is passed explicitly because it is not mx, whose module leaves these last
  // two arguments to their defaults.
  for (const CoreClassSpec& spec : classes) register_core_class(cx, ns, spec, nullptr, "sp");
}
