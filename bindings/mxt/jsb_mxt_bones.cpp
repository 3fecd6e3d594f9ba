// Natives of mxt.BoneNode and mxt.SkeletonNode.

#include <map>
#include <string>

#include "bindings/mxt/jsb_mxt_auto.h"
#include "bindings/mxt/jsb_mxt_binding.h"
#include "js/PropertySpec.h"
#include "tessaly/timeline/BoneNode.h"

// Builds the JSFunctionSpec tables through which scripts reach bone and skeleton nodes. Each
// method list is a macro over row kinds: M names a member bound in the common form, B spells out
// its binder, and R inserts a ready row. A call from script lands in a native, which converts the
// arguments, unwraps strict objects to plain pointers and calls the engine member.
#define MX_SOURCE_PATH "auto/jsb_mirelx_tessaly_auto"
#undef MX_BIND_NAMESPACE
// The binding header sets this to mireltessaly each time it is included, so the change has to come
// after that include and before the tables expand. The name prefix stays as it was, so the
// natives' names do not mention timeline.
#define MX_BIND_NAMESPACE mireltessaly::timeline

namespace tl = mireltessaly::timeline;
using mirel2d::Node;
using StringMap = std::map<std::string, std::string>;

// ---- BoneNode
// clang-format off
#define TESSALY_BONENODE_METHODS(M, B, R) \
  M(BoneNode, getDebugDrawWidth) \
  B(BoneNode, getChildBones, method_overloads<mxt_strict<&tl::BoneNode::getChildBones>>()) \
  M(BoneNode, getBlendFunc) \
  M(BoneNode, getAllSubBones) \
  M(BoneNode, setBlendFunc) \
  M(BoneNode, setDebugDrawEnabled) \
  M(BoneNode, getVisibleSkinsRect) \
  M(BoneNode, getAllSubSkins) \
  B(BoneNode, displaySkin, method_overloads<mxt_strict<MX_MEMBER(tl::BoneNode, displaySkin, void(const std::string&, bool))>, mxt_strict<MX_MEMBER(tl::BoneNode, displaySkin, void(Node*, bool))>>()) \
  M(BoneNode, isDebugDrawEnabled) \
  B(BoneNode, addSkin, counted<2>(method_overloads<mxt_strict<MX_MEMBER(tl::BoneNode, addSkin, void(Node*, bool, bool))>, mxt_strict<MX_MEMBER(tl::BoneNode, addSkin, void(Node*, bool))>>())) \
  M(BoneNode, getRootSkeletonNode) \
  M(BoneNode, setDebugDrawLength) \
  B(BoneNode, getSkins, method_overloads<mxt_strict<&tl::BoneNode::getSkins>>()) \
  M(BoneNode, getVisibleSkins) \
  M(BoneNode, setDebugDrawWidth) \
  M(BoneNode, getDebugDrawLength) \
  M(BoneNode, setDebugDrawColor) \
  M(BoneNode, getDebugDrawColor) \
  R(MX_FN(BoneNode, ctor, 0))
// clang-format on
// These two answer any argument count with the plain count message.
// A name first: every value but an object converts to one.
MX_NATIVE(js_mirelx_tessaly_BoneNode_create) {
  MX_SITE("js_mirelx_tessaly_BoneNode_create");
  // The signatures pick the overloads, since the name create alone is ambiguous. Neither takes an
  // object, so no strict wrapper is needed; create(5) can fit only the int form.
  return invoke_overloads<true, MX_STATIC_MEMBER(tl::BoneNode, create, tl::BoneNode * ()),
                          MX_STATIC_MEMBER(tl::BoneNode, create, tl::BoneNode * (int))>(cx, argc, vp, site);
}

// M rows need a member without overloads. An overloaded one, such as addSkin, needs a B row that
// lists each signature.
MX_METHOD_TABLE(BoneNode, TESSALY_BONENODE_METHODS)
const JSFunctionSpec js_mirelx_tessaly_BoneNode_statics[] = {MX_FN(BoneNode, create, 0), JS_FS_END};

// ---- SkeletonNode
// clang-format off
#define TESSALY_SKELETONNODE_METHODS(M, B, R) \
  M(SkeletonNode, getBoneNode) \
  B(SkeletonNode, changeSkins, method_overloads<mxt_strict<MX_MEMBER(tl::SkeletonNode, changeSkins, void(const std::string&))>, mxt_strict<MX_MEMBER(tl::SkeletonNode, changeSkins, void(const StringMap&))>>()) \
  M(SkeletonNode, addSkinGroup) \
  M(SkeletonNode, getAllSubBonesMap) \
  R(MX_FN(SkeletonNode, ctor, 0))
// clang-format on
// A group name first: every value but an object converts to one.
// clang-format off
#define TESSALY_SKELETONNODE_STATICS(S, F, B, R) \
  F(SkeletonNode, create)
// clang-format on
MX_METHOD_TABLE(SkeletonNode, TESSALY_SKELETONNODE_METHODS)
MX_STATIC_TABLE(SkeletonNode, TESSALY_SKELETONNODE_STATICS)
