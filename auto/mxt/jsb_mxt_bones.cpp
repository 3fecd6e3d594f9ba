// Natives of mxt.BoneNode and mxt.SkeletonNode.

#include <map>
#include <string>

#include "js/PropertySpec.h"
#include "mxt/jsb_mxt_auto.h"
#include "mxt/jsb_mxt_shape.h"
#include "tessaly/timeline/BoneNode.h"

#define MX_SOURCE_PATH "auto/jsb_mxt_bones"

namespace tl = mireltessaly::timeline;
using mirel2d::Node;
using StringMap = std::map<std::string, std::string>;

// ---- BoneNode
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_getDebugDrawWidth, mxt_strict<&tl::BoneNode::getDebugDrawWidth>)
// These two answer any argument count with the plain count message.
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_BoneNode_getChildBones, mxt_strict<&tl::BoneNode::getChildBones>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_getBlendFunc, mxt_strict<&tl::BoneNode::getBlendFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_getAllSubBones, mxt_strict<&tl::BoneNode::getAllSubBones>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_setBlendFunc, mxt_strict<&tl::BoneNode::setBlendFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_setDebugDrawEnabled, mxt_strict<&tl::BoneNode::setDebugDrawEnabled>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_getVisibleSkinsRect, mxt_strict<&tl::BoneNode::getVisibleSkinsRect>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_getAllSubSkins, mxt_strict<&tl::BoneNode::getAllSubSkins>)
// A name first: every value but an object converts to one.
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_BoneNode_displaySkin,
                          mxt_strict<MX_MEMBER(tl::BoneNode, displaySkin, void(const std::string&, bool))>,
                          mxt_strict<MX_MEMBER(tl::BoneNode, displaySkin, void(Node*, bool))>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_isDebugDrawEnabled, mxt_strict<&tl::BoneNode::isDebugDrawEnabled>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_BoneNode_addSkin,
                          mxt_strict<MX_MEMBER(tl::BoneNode, addSkin, void(Node*, bool, bool))>,
                          mxt_strict<MX_MEMBER(tl::BoneNode, addSkin, void(Node*, bool))>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_getRootSkeletonNode, mxt_strict<&tl::BoneNode::getRootSkeletonNode>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_setDebugDrawLength, mxt_strict<&tl::BoneNode::setDebugDrawLength>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_BoneNode_getSkins, mxt_strict<&tl::BoneNode::getSkins>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_getVisibleSkins, mxt_strict<&tl::BoneNode::getVisibleSkins>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_setDebugDrawWidth, mxt_strict<&tl::BoneNode::setDebugDrawWidth>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_getDebugDrawLength, mxt_strict<&tl::BoneNode::getDebugDrawLength>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_setDebugDrawColor, mxt_strict<&tl::BoneNode::setDebugDrawColor>)
MX_NAMED_METHOD(js_mirelx_tessaly_BoneNode_getDebugDrawColor, mxt_strict<&tl::BoneNode::getDebugDrawColor>)
MX_NATIVE(js_mirelx_tessaly_BoneNode_create) {
  MX_SITE("js_mirelx_tessaly_BoneNode_create");
  return invoke_static_overloads<MX_STATIC_MEMBER(tl::BoneNode, create, tl::BoneNode * ()),
                                 MX_STATIC_MEMBER(tl::BoneNode, create, tl::BoneNode * (int))>(cx, argc, vp, site);
}

const JSFunctionSpec js_mirelx_tessaly_BoneNode_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, getDebugDrawWidth, 0),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, getChildBones, 0),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, getBlendFunc, 0),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, getAllSubBones, 0),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, setBlendFunc, 1),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, setDebugDrawEnabled, 1),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, getVisibleSkinsRect, 0),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, getAllSubSkins, 0),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, displaySkin, 2),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, isDebugDrawEnabled, 0),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, addSkin, 2),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, getRootSkeletonNode, 0),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, setDebugDrawLength, 1),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, getSkins, 0),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, getVisibleSkins, 0),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, setDebugDrawWidth, 1),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, getDebugDrawLength, 0),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, setDebugDrawColor, 1),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, getDebugDrawColor, 0),
    MX_FN_OF(js_mirelx_tessaly_BoneNode_, ctor, 0),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_BoneNode_statics[] = {MX_FN_OF(js_mirelx_tessaly_BoneNode_, create, 0),
                                                             JS_FS_END};

// ---- SkeletonNode
MX_NAMED_METHOD(js_mirelx_tessaly_SkeletonNode_getBoneNode, mxt_strict<&tl::SkeletonNode::getBoneNode>)
// A group name first: every value but an object converts to one.
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_SkeletonNode_changeSkins,
                          mxt_strict<MX_MEMBER(tl::SkeletonNode, changeSkins, void(const std::string&))>,
                          mxt_strict<MX_MEMBER(tl::SkeletonNode, changeSkins, void(const StringMap&))>)
MX_NAMED_METHOD(js_mirelx_tessaly_SkeletonNode_addSkinGroup, mxt_strict<&tl::SkeletonNode::addSkinGroup>)
MX_NAMED_METHOD(js_mirelx_tessaly_SkeletonNode_getAllSubBonesMap, mxt_strict<&tl::SkeletonNode::getAllSubBonesMap>)
MX_NAMED_FACTORY(js_mirelx_tessaly_SkeletonNode_create, &tl::SkeletonNode::create,
                 "mireltessaly::timeline::SkeletonNode")

const JSFunctionSpec js_mirelx_tessaly_SkeletonNode_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_SkeletonNode_, getBoneNode, 1),
    MX_FN_OF(js_mirelx_tessaly_SkeletonNode_, changeSkins, 1),
    MX_FN_OF(js_mirelx_tessaly_SkeletonNode_, addSkinGroup, 2),
    MX_FN_OF(js_mirelx_tessaly_SkeletonNode_, getAllSubBonesMap, 0),
    MX_FN_OF(js_mirelx_tessaly_SkeletonNode_, ctor, 0),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_SkeletonNode_statics[] = {MX_FN_OF(js_mirelx_tessaly_SkeletonNode_, create, 0),
                                                                 JS_FS_END};
