// Natives of mx.Scene, the layers, mx.ProtectedNode and mx.ParallaxNode.

#include "2d/NodeTypes.h"
#include "js/PropertySpec.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"

// Exposes the engine's scene, layer, protected node and parallax node classes to SpiderMonkey
// scripts. The MX_ lines come first and produce one native per bound member, named js_mirelx_ plus
// class plus member; the JSFunctionSpec tables at the end pair those natives with the names script
// uses. A script call therefore runs from a table row to its native and on to the engine member.
// Methods tables hold calls made on an object, statics tables hold calls made on the class itself.
// The natives have to stand above the tables, because the rows take their addresses.
#define MX_SOURCE_PATH "auto/jsb_mirelx_scene"

using mirel2d::Color4B;
using mirel2d::LayerColor;
using mirel2d::LayerGradient;
using mirel2d::LayerMultiplex;
using mirel2d::Node;
using mirel2d::ParallaxNode;
using mirel2d::ProtectedNode;
using mirel2d::Scene;
using mirel2d::Vec2;

namespace {
// The renderer has no script class and a projection cannot be made from
// script: both come as (ignored) objects, and the engine draws with its own.
void render_with(Scene* self, mirel2d::Ref*, const mirel2d::Mat4& eyeTransform, mirel2d::Ref*) {
  // Of the three script arguments only the transform is passed on. The binding below requires two
  // arguments and fills in a null third, so render(r, m) and render(r, m, p) end in the same
  // engine call.
  self->render(nullptr, eyeTransform, nullptr);
}
}  // namespace

// The macro arguments form the native's name, so a member renamed here must be renamed in its
// table row too. An overloaded member needs its signature spelled out with MX_MEMBER,
// MX_STATIC_MEMBER or MX_METHOD_SIG, since the plain address of an overloaded name is ambiguous in
// C++. Layer has no using declaration above, which is why its factory writes mirel2d::Layer in
// full.
MX_METHOD(Scene, initWithSize)
MX_METHOD_DEFAULTS(Scene, render, &render_with, 2, static_cast<mirel2d::Ref*>(nullptr))
MX_FACTORY(Scene, create, &Scene::create)
MX_FACTORY(Scene, createWithSize, &Scene::createWithSize)

MX_FACTORY(Layer, create, &mirel2d::Layer::create)

MX_METHOD(LayerColor, changeWidth)
MX_METHOD(LayerColor, changeHeight)
MX_METHOD(LayerColor, changeWidthAndHeight)
MX_METHOD(LayerColor, getBlendFunc)
MX_METHOD(LayerColor, setBlendFunc)
MX_METHOD_OVERLOADS(LayerColor, initWithColor, MX_MEMBER(LayerColor, initWithColor, bool(const Color4B&)),
                    MX_MEMBER(LayerColor, initWithColor, bool(const Color4B&, float, float)))
MX_STATIC_OVERLOADS(LayerColor, create, MX_STATIC_MEMBER(LayerColor, create, LayerColor*()),
                    MX_STATIC_MEMBER(LayerColor, create, LayerColor*(const Color4B&)),
                    MX_STATIC_MEMBER(LayerColor, create, LayerColor*(const Color4B&, float, float)))

MX_METHOD(LayerGradient, getStartColor)
MX_METHOD(LayerGradient, getEndColor)
MX_METHOD(LayerGradient, setStartColor)
MX_METHOD(LayerGradient, setEndColor)
MX_METHOD(LayerGradient, getStartOpacity)
MX_METHOD(LayerGradient, getEndOpacity)
MX_METHOD(LayerGradient, setStartOpacity)
MX_METHOD(LayerGradient, setEndOpacity)
MX_METHOD(LayerGradient, getVector)
MX_METHOD(LayerGradient, setVector)
MX_METHOD(LayerGradient, isCompressedInterpolation)
MX_METHOD(LayerGradient, setCompressedInterpolation)
MX_METHOD_OVERLOADS(LayerGradient, initWithColor,
                    MX_MEMBER(LayerGradient, initWithColor, bool(const Color4B&, const Color4B&)),
                    MX_MEMBER(LayerGradient, initWithColor, bool(const Color4B&, const Color4B&, const Vec2&)))
MX_STATIC_OVERLOADS(LayerGradient, create,
                    MX_STATIC_MEMBER(LayerGradient, create, LayerGradient*(const Color4B&, const Color4B&)),
                    MX_STATIC_MEMBER(LayerGradient, create, LayerGradient*()),
                    MX_STATIC_MEMBER(LayerGradient, create,
                                     LayerGradient*(const Color4B&, const Color4B&, const Vec2&)))

MX_METHOD(LayerMultiplex, addLayer)
MX_METHOD(LayerMultiplex, initWithArray)
MX_METHOD(LayerMultiplex, switchTo)
MX_METHOD(LayerMultiplex, switchToAndReleaseMe)

MX_METHOD(ProtectedNode, disableCascadeColor)
MX_METHOD(ProtectedNode, disableCascadeOpacity)
MX_METHOD(ProtectedNode, removeAllProtectedChildren)
MX_METHOD(ProtectedNode, sortAllProtectedChildren)
MX_METHOD(ProtectedNode, removeAllProtectedChildrenWithCleanup)
MX_METHOD(ProtectedNode, getProtectedChildByTag)
MX_METHOD_DEFAULTS(ProtectedNode, removeProtectedChild, &ProtectedNode::removeProtectedChild, 1, true)
MX_METHOD_DEFAULTS(ProtectedNode, removeProtectedChildByTag, &ProtectedNode::removeProtectedChildByTag, 1, true)
MX_METHOD(ProtectedNode, reorderProtectedChild)
MX_METHOD_OVERLOADS(ProtectedNode, addProtectedChild, MX_MEMBER(ProtectedNode, addProtectedChild, void(Node*, int)),
                    MX_MEMBER(ProtectedNode, addProtectedChild, void(Node*)),
                    MX_MEMBER(ProtectedNode, addProtectedChild, void(Node*, int, int)))
MX_FACTORY(ProtectedNode, create, &ProtectedNode::create)

MX_METHOD_SIG(ParallaxNode, addChild, void(Node*, int, const Vec2&, const Vec2&))
MX_METHOD(ParallaxNode, removeAllChildrenWithCleanup)
MX_FACTORY(ParallaxNode, create, &ParallaxNode::create)

namespace {
// Enumerable entries show up in a for-in loop, and permanent ones cannot be deleted or
// reconfigured. JSPROP_READONLY is absent, so script can still replace an entry by plain
// assignment.
constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
}

// Pastes class and native into one identifier, so a row whose native does not exist stops the
// build instead of failing at run time. The last argument becomes the script function's length; it
// does not limit how many arguments a caller may pass.
#define MX_FN(Cls, script, native, n) JS_FN(script, js_mirelx_##Cls##_##native, n, kFlags)

// JS_FS_END marks the end of the table. SpiderMonkey walks the rows until it meets that marker, so
// it must stay last.
const JSFunctionSpec js_mirelx_Scene_methods[] = {MX_FN(Scene, "initWithSize", initWithSize, 1),
                                                  MX_FN(Scene, "render", render, 3),
                                                  JS_FN("ctor", js_mirelx_Scene_ctor, 0, kFlags), JS_FS_END};
// The two ways to create a scene have separate script names, so neither needs overload selection.
const JSFunctionSpec js_mirelx_Scene_statics[] = {MX_FN(Scene, "create", create, 0),
                                                  MX_FN(Scene, "createWithSize", createWithSize, 1), JS_FS_END};

const JSFunctionSpec js_mirelx_Layer_methods[] = {JS_FN("ctor", js_mirelx_Layer_ctor, 0, kFlags), JS_FS_END};
const JSFunctionSpec js_mirelx_Layer_statics[] = {MX_FN(Layer, "create", create, 0), JS_FS_END};

// Script calls initWithColor under the name "init" here. Its overloads take one argument (colour)
// or three (colour, two floats), so a call with two fits neither; the 3 is the longer form.
const JSFunctionSpec js_mirelx_LayerColor_methods[] = {
    MX_FN(LayerColor, "changeWidth", changeWidth, 1),
    MX_FN(LayerColor, "changeHeight", changeHeight, 1),
    MX_FN(LayerColor, "changeWidthAndHeight", changeWidthAndHeight, 2),
    MX_FN(LayerColor, "getBlendFunc", getBlendFunc, 0),
    MX_FN(LayerColor, "setBlendFunc", setBlendFunc, 1),
    MX_FN(LayerColor, "init", initWithColor, 3),
    JS_FN("ctor", js_mirelx_LayerColor_ctor, 0, kFlags),
    JS_FS_END};
// One native serves three forms: no argument, a colour, or a colour with two floats.
const JSFunctionSpec js_mirelx_LayerColor_statics[] = {MX_FN(LayerColor, "create", create, 3), JS_FS_END};

// Unlike LayerColor, this class keeps the name initWithColor in script. It takes two colours, or
// two colours and a vector.
const JSFunctionSpec js_mirelx_LayerGradient_methods[] = {
    MX_FN(LayerGradient, "getStartColor", getStartColor, 0),
    MX_FN(LayerGradient, "getEndColor", getEndColor, 0),
    MX_FN(LayerGradient, "setStartColor", setStartColor, 1),
    MX_FN(LayerGradient, "setEndColor", setEndColor, 1),
    MX_FN(LayerGradient, "getStartOpacity", getStartOpacity, 0),
    MX_FN(LayerGradient, "getEndOpacity", getEndOpacity, 0),
    MX_FN(LayerGradient, "setStartOpacity", setStartOpacity, 1),
    MX_FN(LayerGradient, "setEndOpacity", setEndOpacity, 1),
    MX_FN(LayerGradient, "getVector", getVector, 0),
    MX_FN(LayerGradient, "setVector", setVector, 1),
    MX_FN(LayerGradient, "isCompressedInterpolation", isCompressedInterpolation, 0),
    MX_FN(LayerGradient, "setCompressedInterpolation", setCompressedInterpolation, 1),
    MX_FN(LayerGradient, "initWithColor", initWithColor, 3),
    JS_FN("ctor", js_mirelx_LayerGradient_ctor, 0, kFlags),
    JS_FS_END};
// Accepts zero, two or three arguments; a single colour, which LayerColor's create takes, matches
// no form here.
const JSFunctionSpec js_mirelx_LayerGradient_statics[] = {MX_FN(LayerGradient, "create", create, 3), JS_FS_END};

// This class gets no statics table, as no static native is bound for it above.
const JSFunctionSpec js_mirelx_LayerMultiplex_methods[] = {
    MX_FN(LayerMultiplex, "addLayer", addLayer, 1),
    MX_FN(LayerMultiplex, "initWithArray", initWithArray, 1),
    MX_FN(LayerMultiplex, "switchTo", switchTo, 1),
    MX_FN(LayerMultiplex, "switchToAndReleaseMe", switchToAndReleaseMe, 1),
    JS_FN("ctor", js_mirelx_LayerMultiplex_ctor, 0, kFlags),
    JS_FS_END};

// The two remove calls for a single child need one argument and fill the second with true, so
// removeProtectedChild(child) acts as removeProtectedChild(child, true). addProtectedChild picks
// among forms of one, two and three arguments. There is no ctor row in this table.
const JSFunctionSpec js_mirelx_ProtectedNode_methods[] = {
    MX_FN(ProtectedNode, "disableCascadeColor", disableCascadeColor, 0),
    MX_FN(ProtectedNode, "disableCascadeOpacity", disableCascadeOpacity, 0),
    MX_FN(ProtectedNode, "removeAllProtectedChildren", removeAllProtectedChildren, 0),
    MX_FN(ProtectedNode, "sortAllProtectedChildren", sortAllProtectedChildren, 0),
    MX_FN(ProtectedNode, "removeAllProtectedChildrenWithCleanup", removeAllProtectedChildrenWithCleanup, 1),
    MX_FN(ProtectedNode, "getProtectedChildByTag", getProtectedChildByTag, 1),
    MX_FN(ProtectedNode, "removeProtectedChild", removeProtectedChild, 2),
    MX_FN(ProtectedNode, "removeProtectedChildByTag", removeProtectedChildByTag, 2),
    MX_FN(ProtectedNode, "reorderProtectedChild", reorderProtectedChild, 2),
    MX_FN(ProtectedNode, "addProtectedChild", addProtectedChild, 3),
    JS_FS_END};
const JSFunctionSpec js_mirelx_ProtectedNode_statics[] = {MX_FN(ProtectedNode, "create", create, 0), JS_FS_END};

// addChild is bound to the single signature of node, int and two vectors, so it has no shorter
// form here; the 4 matches that.
const JSFunctionSpec js_mirelx_ParallaxNode_methods[] = {
    MX_FN(ParallaxNode, "addChild", addChild, 4),
    MX_FN(ParallaxNode, "removeAllChildrenWithCleanup", removeAllChildrenWithCleanup, 1),
    JS_FN("ctor", js_mirelx_ParallaxNode_ctor, 0, kFlags), JS_FS_END};
const JSFunctionSpec js_mirelx_ParallaxNode_statics[] = {MX_FN(ParallaxNode, "create", create, 0), JS_FS_END};
