// Natives of mxt.BoneNode and mxt.SkeletonNode.

#include <map>
#include <string>

#include "js/PropertySpec.h"
#include "mxt/jsb_mxt_auto.h"
#include "mxt/jsb_mxt_shape.h"
#include "tessaly/timeline/BoneNode.h"

// Builds the script-facing function tables for two node classes out of macro lists, one row per
// member. A row joins a name prefix, the script name and the C++ member, and the table macros turn
// a list into the named array that `kClasses` in jsb_mxt_registration.cpp refers to. The R rows
// carry ready-made entries for the `ctor` natives, whose bodies sit in that registration file, so
// a class's list and its `ctor` have to change together. BoneNode's `create` is overloaded and has
// a native and a statics array written by hand, while SkeletonNode's single `create` fits in a
// list row.
#define MX_SOURCE_PATH "auto/jsb_mxt_bones"

namespace tl = mireltessaly::timeline;
using mirel2d::Node;
using StringMap = std::map<std::string, std::string>;

// ---- BoneNode
// clang-format off
#define TESSALY_BONENODE_METHODS(N, B, R) \
  N(js_mirelx_tessaly_BoneNode_, getDebugDrawWidth, mxt_strict<&tl::BoneNode::getDebugDrawWidth>) \
  B(js_mirelx_tessaly_BoneNode_, getChildBones, method_overloads<mxt_strict<&tl::BoneNode::getChildBones>>()) \
  N(js_mirelx_tessaly_BoneNode_, getBlendFunc, mxt_strict<&tl::BoneNode::getBlendFunc>) \
  N(js_mirelx_tessaly_BoneNode_, getAllSubBones, mxt_strict<&tl::BoneNode::getAllSubBones>) \
  N(js_mirelx_tessaly_BoneNode_, setBlendFunc, mxt_strict<&tl::BoneNode::setBlendFunc>) \
  N(js_mirelx_tessaly_BoneNode_, setDebugDrawEnabled, mxt_strict<&tl::BoneNode::setDebugDrawEnabled>) \
  N(js_mirelx_tessaly_BoneNode_, getVisibleSkinsRect, mxt_strict<&tl::BoneNode::getVisibleSkinsRect>) \
  N(js_mirelx_tessaly_BoneNode_, getAllSubSkins, mxt_strict<&tl::BoneNode::getAllSubSkins>) \
  B(js_mirelx_tessaly_BoneNode_, displaySkin, method_overloads<mxt_strict<MX_MEMBER(tl::BoneNode, displaySkin, void(const std::string&, bool))>, mxt_strict<MX_MEMBER(tl::BoneNode, displaySkin, void(Node*, bool))>>()) \
  N(js_mirelx_tessaly_BoneNode_, isDebugDrawEnabled, mxt_strict<&tl::BoneNode::isDebugDrawEnabled>) \
  B(js_mirelx_tessaly_BoneNode_, addSkin, counted<2>(method_overloads<mxt_strict<MX_MEMBER(tl::BoneNode, addSkin, void(Node*, bool, bool))>, mxt_strict<MX_MEMBER(tl::BoneNode, addSkin, void(Node*, bool))>>())) \
  N(js_mirelx_tessaly_BoneNode_, getRootSkeletonNode, mxt_strict<&tl::BoneNode::getRootSkeletonNode>) \
  N(js_mirelx_tessaly_BoneNode_, setDebugDrawLength, mxt_strict<&tl::BoneNode::setDebugDrawLength>) \
  B(js_mirelx_tessaly_BoneNode_, getSkins, method_overloads<mxt_strict<&tl::BoneNode::getSkins>>()) \
  N(js_mirelx_tessaly_BoneNode_, getVisibleSkins, mxt_strict<&tl::BoneNode::getVisibleSkins>) \
  N(js_mirelx_tessaly_BoneNode_, setDebugDrawWidth, mxt_strict<&tl::BoneNode::setDebugDrawWidth>) \
  N(js_mirelx_tessaly_BoneNode_, getDebugDrawLength, mxt_strict<&tl::BoneNode::getDebugDrawLength>) \
  N(js_mirelx_tessaly_BoneNode_, setDebugDrawColor, mxt_strict<&tl::BoneNode::setDebugDrawColor>) \
  N(js_mirelx_tessaly_BoneNode_, getDebugDrawColor, mxt_strict<&tl::BoneNode::getDebugDrawColor>) \
  R(MX_FN_OF(js_mirelx_tessaly_BoneNode_, ctor, 0))
// clang-format on
// These two answer any argument count with the plain count message.
// A name first: every value but an object converts to one.
MX_NATIVE(js_mirelx_tessaly_BoneNode_create) {
  // Declares the `site` that the call below takes, so it has to come first. The string repeats the
  // native's own name and must follow it in a rename.
  MX_SITE("js_mirelx_tessaly_BoneNode_create");
  // The two signatures differ in length, so the argument count is enough to tell them apart:
  // `create()` fits the first and `create(7)` the one taking an int. Each signature is spelled out
  // because the address of an overloaded function has no type until one is chosen.
  return invoke_static_overloads<MX_STATIC_MEMBER(tl::BoneNode, create, tl::BoneNode * ()),
                                 MX_STATIC_MEMBER(tl::BoneNode, create, tl::BoneNode * (int))>(cx, argc, vp, site);
}

// In the list expanded here, both `displaySkin` overloads take two arguments, so the type of the
// first one has to decide. The `addSkin` overloads differ in count instead, three arguments
// against two. The statics array that follows is written out by hand and therefore needs its own
// `JS_FS_END`, the entry at which the engine stops reading.
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_BoneNode_methods, TESSALY_BONENODE_METHODS)
const JSFunctionSpec js_mirelx_tessaly_BoneNode_statics[] = {MX_FN_OF(js_mirelx_tessaly_BoneNode_, create, 0),
                                                             JS_FS_END};

// ---- SkeletonNode
// clang-format off
#define TESSALY_SKELETONNODE_METHODS(N, B, R) \
  N(js_mirelx_tessaly_SkeletonNode_, getBoneNode, mxt_strict<&tl::SkeletonNode::getBoneNode>) \
  B(js_mirelx_tessaly_SkeletonNode_, changeSkins, method_overloads<mxt_strict<MX_MEMBER(tl::SkeletonNode, changeSkins, void(const std::string&))>, mxt_strict<MX_MEMBER(tl::SkeletonNode, changeSkins, void(const StringMap&))>>()) \
  N(js_mirelx_tessaly_SkeletonNode_, addSkinGroup, mxt_strict<&tl::SkeletonNode::addSkinGroup>) \
  N(js_mirelx_tessaly_SkeletonNode_, getAllSubBonesMap, mxt_strict<&tl::SkeletonNode::getAllSubBonesMap>) \
  R(MX_FN_OF(js_mirelx_tessaly_SkeletonNode_, ctor, 0))
// clang-format on
// A group name first: every value but an object converts to one.
// clang-format off
#define TESSALY_SKELETONNODE_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_SkeletonNode_, create, "mireltessaly::timeline::SkeletonNode", &tl::SkeletonNode::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_SkeletonNode_methods, TESSALY_SKELETONNODE_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_SkeletonNode_statics, TESSALY_SKELETONNODE_STATICS)
