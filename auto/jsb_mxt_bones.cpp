// Natives of mxt.BoneNode and mxt.SkeletonNode.

#include <map>
#include <string>

#include "js/PropertySpec.h"
#include "jsb_mxt_auto.h"
#include "jsb_mxt_shape.h"
#include "tessaly/timeline/BoneNode.h"

// Exposes two skeleton classes to scripts through SpiderMonkey. For each class, macros define one
// native per script method, and a JSFunctionSpec table then pairs script names with those natives;
// a second table serves create. Members with one C++ form are bound by name alone, while
// overloaded ones list their candidate signatures, and that order matters where a broad match
// could hide a narrower one. The code keeps no state of its own, so each call depends only on the
// object and the arguments it gets.
#define MX_SOURCE_PATH "auto/jsb_mxt_bones"
// Names the same namespace as the tl alias, so that members bound by bare name and members spelled
// with tl:: belong to the same classes.
#define MXT_NS mireltessaly::timeline
// Text form of MXT_NS. The preprocessor does not tie the two together, so a change of namespace
// has to be made in both and in the tl alias.
#define MXT_NS_NAME "mireltessaly::timeline"

namespace tl = mireltessaly::timeline;
using mirel2d::Node;
using StringMap = std::map<std::string, std::string>;

// ---- BoneNode
MXT_METHOD(BoneNode, getDebugDrawWidth)
// These two answer any argument count with the plain count message.
MXT_OVERLOADS(BoneNode, getChildBones, MXT_STRICT(&tl::BoneNode::getChildBones))
MXT_METHOD(BoneNode, getBlendFunc)
MXT_METHOD(BoneNode, getAllSubBones)
MXT_METHOD(BoneNode, setBlendFunc)
MXT_METHOD(BoneNode, setDebugDrawEnabled)
MXT_METHOD(BoneNode, getVisibleSkinsRect)
MXT_METHOD(BoneNode, getAllSubSkins)
// A name first: every value but an object converts to one.
MXT_OVERLOADS(BoneNode, displaySkin, MXT_STRICT(MX_MEMBER(tl::BoneNode, displaySkin, void(const std::string&, bool))),
              MXT_STRICT(MX_MEMBER(tl::BoneNode, displaySkin, void(Node*, bool))))
MXT_METHOD(BoneNode, isDebugDrawEnabled)
MXT_OVERLOADS(BoneNode, addSkin, MXT_STRICT(MX_MEMBER(tl::BoneNode, addSkin, void(Node*, bool, bool))),
              MXT_STRICT(MX_MEMBER(tl::BoneNode, addSkin, void(Node*, bool))))
MXT_METHOD(BoneNode, getRootSkeletonNode)
MXT_METHOD(BoneNode, setDebugDrawLength)
MXT_OVERLOADS(BoneNode, getSkins, MXT_STRICT(&tl::BoneNode::getSkins))
MXT_METHOD(BoneNode, getVisibleSkins)
MXT_METHOD(BoneNode, setDebugDrawWidth)
MXT_METHOD(BoneNode, getDebugDrawLength)
MXT_METHOD(BoneNode, setDebugDrawColor)
MXT_METHOD(BoneNode, getDebugDrawColor)
MX_NATIVE(js_mirelx_tessaly_BoneNode_create) {
  // Has to precede the call, which passes site on. The text repeats the native's own name, so a
  // rename has to touch both.
  MX_SITE("js_mirelx_tessaly_BoneNode_create");
  // Spelled out because create has two C++ forms and its bare name would not say which is meant.
  // BoneNode.create() fits the first, BoneNode.create(20) the one that takes an int.
  return invoke_static_overloads<MX_STATIC_MEMBER(tl::BoneNode, create, tl::BoneNode * ()),
                                 MX_STATIC_MEMBER(tl::BoneNode, create, tl::BoneNode * (int))>(cx, argc, vp, site);
}

// The number in a row is the script function's length, not a limit: the native sees the real
// argument count. addSkin says 2, its smaller form, yet addSkin(node, true, false) can still reach
// the form with three. JS_FS_END has to stay last, because the engine reads rows until it meets
// that entry.
const JSFunctionSpec js_mirelx_tessaly_BoneNode_methods[] = {MXT_FN(BoneNode, getDebugDrawWidth, 0),
                                                             MXT_FN(BoneNode, getChildBones, 0),
                                                             MXT_FN(BoneNode, getBlendFunc, 0),
                                                             MXT_FN(BoneNode, getAllSubBones, 0),
                                                             MXT_FN(BoneNode, setBlendFunc, 1),
                                                             MXT_FN(BoneNode, setDebugDrawEnabled, 1),
                                                             MXT_FN(BoneNode, getVisibleSkinsRect, 0),
                                                             MXT_FN(BoneNode, getAllSubSkins, 0),
                                                             MXT_FN(BoneNode, displaySkin, 2),
                                                             MXT_FN(BoneNode, isDebugDrawEnabled, 0),
                                                             MXT_FN(BoneNode, addSkin, 2),
                                                             MXT_FN(BoneNode, getRootSkeletonNode, 0),
                                                             MXT_FN(BoneNode, setDebugDrawLength, 1),
                                                             MXT_FN(BoneNode, getSkins, 0),
                                                             MXT_FN(BoneNode, getVisibleSkins, 0),
                                                             MXT_FN(BoneNode, setDebugDrawWidth, 1),
                                                             MXT_FN(BoneNode, getDebugDrawLength, 0),
                                                             MXT_FN(BoneNode, setDebugDrawColor, 1),
                                                             MXT_FN(BoneNode, getDebugDrawColor, 0),
                                                             MXT_FN(BoneNode, ctor, 0),
                                                             JS_FS_END};
// The 0 stands for the smaller create form; the form with an int is reachable all the same.
MXT_CREATE_TABLE(BoneNode, 0)

// ---- SkeletonNode
MXT_METHOD(SkeletonNode, getBoneNode)
// A group name first: every value but an object converts to one.
MXT_OVERLOADS(SkeletonNode, changeSkins, MXT_STRICT(MX_MEMBER(tl::SkeletonNode, changeSkins, void(const std::string&))),
              MXT_STRICT(MX_MEMBER(tl::SkeletonNode, changeSkins, void(const StringMap&))))
MXT_METHOD(SkeletonNode, addSkinGroup)
MXT_METHOD(SkeletonNode, getAllSubBonesMap)
MXT_CREATE(SkeletonNode)

const JSFunctionSpec js_mirelx_tessaly_SkeletonNode_methods[] = {
    MXT_FN(SkeletonNode, getBoneNode, 1),  MXT_FN(SkeletonNode, changeSkins, 1),
    MXT_FN(SkeletonNode, addSkinGroup, 2), MXT_FN(SkeletonNode, getAllSubBonesMap, 0),
    MXT_FN(SkeletonNode, ctor, 0),         JS_FS_END};
// changeSkins needs just one row for its two forms: a string argument goes to the group name form,
// while an object fails the strict string test and is tried as a map.
MXT_CREATE_TABLE(SkeletonNode, 0)
