// Natives of mx.Scene, the layers, mx.ProtectedNode and mx.ParallaxNode.

#include "2d/NodeTypes.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"

// Makes scenes, layers, protected nodes and parallax nodes callable from scripts. Each class has a
// group of macro lines that make its natives, followed further down by tables that give those
// natives their script names and argument counts. Unlike the node and director natives, nothing is
// generated from a shared list, so a new method needs a binding line and a table row, and the two
// have to agree on class and method name. Where a method has several signatures, they sit behind
// one script name.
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
  // Both unnamed objects are replaced by null, so just the eye transform reaches the engine. The
  // binding asks for 2 arguments and fills in the third, which means render(r, eye) and render(r,
  // eye, p) end in the same call.
  self->render(nullptr, eyeTransform, nullptr);
}
}  // namespace

// The default for render in the next binding is cast because a bare nullptr has the type
// std::nullptr_t and not the Ref* that render_with declares as its last parameter.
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

const JSFunctionSpec js_mirelx_Scene_methods[] = {MX_FN(Scene, initWithSize, 1), MX_FN(Scene, render, 3),
                                                  MX_FN(Scene, ctor, 0), JS_FS_END};
// Two separate factories and not overloads of one name: create takes nothing, createWithSize takes
// the size.
const JSFunctionSpec js_mirelx_Scene_statics[] = {MX_FN(Scene, create, 0), MX_FN(Scene, createWithSize, 1), JS_FS_END};

// Layer adds no methods of its own beyond ctor, but the table still needs its end marker.
const JSFunctionSpec js_mirelx_Layer_methods[] = {MX_FN(Layer, ctor, 0), JS_FS_END};
// The factory behind this row names mirel2d::Layer in full, since Layer has no using declaration
// above.
const JSFunctionSpec js_mirelx_Layer_statics[] = {MX_FN(Layer, create, 0), JS_FS_END};

// The script name init leads to initWithColor. Its two signatures take 1 argument (a colour) or 3
// (a colour and two floats), and the row declares the larger count. A call with two arguments fits
// neither.
const JSFunctionSpec js_mirelx_LayerColor_methods[] = {MX_FN(LayerColor, changeWidth, 1),
                                                       MX_FN(LayerColor, changeHeight, 1),
                                                       MX_FN(LayerColor, changeWidthAndHeight, 2),
                                                       MX_FN(LayerColor, getBlendFunc, 0),
                                                       MX_FN(LayerColor, setBlendFunc, 1),
                                                       MX_FN_AS("init", js_mirelx_LayerColor_initWithColor, 3),
                                                       MX_FN(LayerColor, ctor, 0),
                                                       JS_FS_END};
// The declared 3 is the longest form; create() and create(color) go through the same native.
const JSFunctionSpec js_mirelx_LayerColor_statics[] = {MX_FN(LayerColor, create, 3), JS_FS_END};

// initWithColor keeps the engine's name here, while LayerColor offers its own as init, so scripts
// have to use a different name for each class. It takes two colours, or two colours and a Vec2.
const JSFunctionSpec js_mirelx_LayerGradient_methods[] = {MX_FN(LayerGradient, getStartColor, 0),
                                                          MX_FN(LayerGradient, getEndColor, 0),
                                                          MX_FN(LayerGradient, setStartColor, 1),
                                                          MX_FN(LayerGradient, setEndColor, 1),
                                                          MX_FN(LayerGradient, getStartOpacity, 0),
                                                          MX_FN(LayerGradient, getEndOpacity, 0),
                                                          MX_FN(LayerGradient, setStartOpacity, 1),
                                                          MX_FN(LayerGradient, setEndOpacity, 1),
                                                          MX_FN(LayerGradient, getVector, 0),
                                                          MX_FN(LayerGradient, setVector, 1),
                                                          MX_FN(LayerGradient, isCompressedInterpolation, 0),
                                                          MX_FN(LayerGradient, setCompressedInterpolation, 1),
                                                          MX_FN(LayerGradient, initWithColor, 3),
                                                          MX_FN(LayerGradient, ctor, 0),
                                                          JS_FS_END};
// The three forms take 2, 0 and 3 arguments. As no two share a count, their order in the binding
// does not decide which one fits, and a single colour fits none of them.
const JSFunctionSpec js_mirelx_LayerGradient_statics[] = {MX_FN(LayerGradient, create, 3), JS_FS_END};

// The one class here without a statics table. Offering scripts a create would take a factory
// binding and a second table, as its neighbours have.
const JSFunctionSpec js_mirelx_LayerMultiplex_methods[] = {
    MX_FN(LayerMultiplex, addLayer, 1), MX_FN(LayerMultiplex, initWithArray, 1),
    MX_FN(LayerMultiplex, switchTo, 1), MX_FN(LayerMultiplex, switchToAndReleaseMe, 1),
    MX_FN(LayerMultiplex, ctor, 0),     JS_FS_END};

// The one method table here without a ctor row. The two removal methods that take a child or a tag
// require 1 argument and default the second to true, so removeProtectedChild(child) runs as
// removeProtectedChild(child, true). removeAllProtectedChildren and its WithCleanup variant stay
// two script names, whereas Node puts both of its forms behind removeAllChildren.
// addProtectedChild accepts 1, 2 or 3 arguments.
const JSFunctionSpec js_mirelx_ProtectedNode_methods[] = {
    MX_FN(ProtectedNode, disableCascadeColor, 0),
    MX_FN(ProtectedNode, disableCascadeOpacity, 0),
    MX_FN(ProtectedNode, removeAllProtectedChildren, 0),
    MX_FN(ProtectedNode, sortAllProtectedChildren, 0),
    MX_FN(ProtectedNode, removeAllProtectedChildrenWithCleanup, 1),
    MX_FN(ProtectedNode, getProtectedChildByTag, 1),
    MX_FN(ProtectedNode, removeProtectedChild, 2),
    MX_FN(ProtectedNode, removeProtectedChildByTag, 2),
    MX_FN(ProtectedNode, reorderProtectedChild, 2),
    MX_FN(ProtectedNode, addProtectedChild, 3),
    JS_FS_END};
// With no ctor row in the method table, create is the entry these tables give scripts for making a
// ProtectedNode.
const JSFunctionSpec js_mirelx_ProtectedNode_statics[] = {MX_FN(ProtectedNode, create, 0), JS_FS_END};

// addChild is bound by its full signature, which picks the form with a node, an int and two Vec2
// values; no defaults are given, so all 4 arguments are needed. removeAllChildrenWithCleanup keeps
// the engine's name, while Node's native of that name is listed for scripts as removeAllChildren,
// so the two rows do not share a script name.
const JSFunctionSpec js_mirelx_ParallaxNode_methods[] = {MX_FN(ParallaxNode, addChild, 4),
                                                         MX_FN(ParallaxNode, removeAllChildrenWithCleanup, 1),
                                                         MX_FN(ParallaxNode, ctor, 0), JS_FS_END};
// create takes no arguments; children and their two Vec2 values are given later through addChild.
const JSFunctionSpec js_mirelx_ParallaxNode_statics[] = {MX_FN(ParallaxNode, create, 0), JS_FS_END};
