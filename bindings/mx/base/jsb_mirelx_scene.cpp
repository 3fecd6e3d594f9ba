// Natives of mx.Scene, the layers, mx.ProtectedNode and mx.ParallaxNode.

#include "2d/NodeTypes.h"
#include "bindings/mx/base/jsb_scheduling_natives.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"

// Builds the script method and static tables of the scene, layer, protected-node and parallax
// classes. Each list is a macro that receives row makers as parameters and expands only where its
// MX_METHOD_TABLE or MX_STATIC_TABLE line stands. M and F rows take just a class and a member
// name, B rows add an explicit invoker where overloads or default arguments must be spelled out,
// and R rows place a ready-made entry. LayerColor create, for example, lists three signatures: no
// argument, a colour, or a colour with two floats. In the Scene and Layer lists, init stands after
// MX_LATER_STAGE, so keep rows on their side of it.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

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
  // Of the script's arguments only eyeTransform travels on; the two unnamed parameters keep the
  // argument positions in line with the script call. The table binds this adapter through
  // method_defaults with 2 and one null Ref*, which stands in for the last parameter when it is
  // left out. So render(r, m) and render(r, m, p) both end as render(nullptr, m, nullptr). The
  // default is cast to Ref* because a bare nullptr has its own type, not the parameter's. A change
  // to the parameter list here needs the 2 and the defaults in SCENE_METHODS changed with it.
  self->render(nullptr, eyeTransform, nullptr);
}
}  // namespace

// clang-format off
#define SCENE_METHODS(M, B, R) \
  M(Scene, initWithSize) \
  B(Scene, render, method_defaults<&render_with, 2>(static_cast<mirel2d::Ref*>(nullptr))) \
  R(MX_FN(Scene, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN(MXScene, init, 0))
// clang-format on
// clang-format off
#define SCENE_STATICS(S, F, B, R) \
  F(Scene, create) \
  F(Scene, createWithSize)
// clang-format on

// clang-format off
#define LAYER_METHODS(M, B, R) \
  R(MX_FN(Layer, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN(MXLayer, init, 0))
// clang-format on
// clang-format off
#define LAYER_STATICS(S, F, B, R) \
  F(Layer, create)
// clang-format on

// clang-format off
#define LAYER_COLOR_METHODS(M, B, R) \
  M(LayerColor, changeWidth) \
  M(LayerColor, changeHeight) \
  M(LayerColor, changeWidthAndHeight) \
  M(LayerColor, getBlendFunc) \
  M(LayerColor, setBlendFunc) \
  R(MX_FN_AS("init", js_mirelx_LayerColor_initWithColor)) \
  R(MX_FN(LayerColor, ctor, 0))
// clang-format on
MX_BIND(js_mirelx_LayerColor_initWithColor,
        method_overloads<MX_MEMBER(LayerColor, initWithColor, bool(const Color4B&)),
                         MX_MEMBER(LayerColor, initWithColor, bool(const Color4B&, float, float))>())

// clang-format off
#define LAYER_GRADIENT_METHODS(M, B, R) \
  M(LayerGradient, getStartColor) \
  M(LayerGradient, getEndColor) \
  M(LayerGradient, setStartColor) \
  M(LayerGradient, setEndColor) \
  M(LayerGradient, getStartOpacity) \
  M(LayerGradient, getEndOpacity) \
  M(LayerGradient, setStartOpacity) \
  M(LayerGradient, setEndOpacity) \
  M(LayerGradient, getVector) \
  M(LayerGradient, setVector) \
  M(LayerGradient, isCompressedInterpolation) \
  M(LayerGradient, setCompressedInterpolation) \
  B(LayerGradient, initWithColor, method_overloads<MX_MEMBER(LayerGradient, initWithColor, bool(const Color4B&, const Color4B&)), MX_MEMBER(LayerGradient, initWithColor, bool(const Color4B&, const Color4B&, const Vec2&))>()) \
  R(MX_FN(LayerGradient, ctor, 0))
// clang-format on

// clang-format off
#define LAYER_MULTIPLEX_METHODS(M, B, R) \
  M(LayerMultiplex, addLayer) \
  M(LayerMultiplex, initWithArray) \
  M(LayerMultiplex, switchTo) \
  M(LayerMultiplex, switchToAndReleaseMe) \
  R(MX_FN(LayerMultiplex, ctor, 0))
// clang-format on

// clang-format off
#define PROTECTED_NODE_METHODS(M, B, R) \
  M(ProtectedNode, disableCascadeColor) \
  M(ProtectedNode, disableCascadeOpacity) \
  M(ProtectedNode, removeAllProtectedChildren) \
  M(ProtectedNode, sortAllProtectedChildren) \
  M(ProtectedNode, removeAllProtectedChildrenWithCleanup) \
  M(ProtectedNode, getProtectedChildByTag) \
  B(ProtectedNode, removeProtectedChild, method_defaults<&ProtectedNode::removeProtectedChild, 1>(true)) \
  B(ProtectedNode, removeProtectedChildByTag, method_defaults<&ProtectedNode::removeProtectedChildByTag, 1>(true)) \
  M(ProtectedNode, reorderProtectedChild) \
  B(ProtectedNode, addProtectedChild, method_overloads<MX_MEMBER(ProtectedNode, addProtectedChild, void(Node*, int)), MX_MEMBER(ProtectedNode, addProtectedChild, void(Node*)), MX_MEMBER(ProtectedNode, addProtectedChild, void(Node*, int, int))>())
// clang-format on
// clang-format off
#define PROTECTED_NODE_STATICS(S, F, B, R) \
  F(ProtectedNode, create)
// clang-format on

// clang-format off
#define PARALLAX_NODE_METHODS(M, B, R) \
  B(ParallaxNode, addChild, method<MX_MEMBER(mirel2d::ParallaxNode, addChild, void(Node*, int, const Vec2&, const Vec2&))>()) \
  M(ParallaxNode, removeAllChildrenWithCleanup) \
  R(MX_FN(ParallaxNode, ctor, 0))
// clang-format on
// clang-format off
#define PARALLAX_NODE_STATICS(S, F, B, R) \
  F(ParallaxNode, create)
// clang-format on
MX_METHOD_TABLE(Scene, SCENE_METHODS)
MX_STATIC_TABLE(Scene, SCENE_STATICS)

MX_METHOD_TABLE(Layer, LAYER_METHODS)
MX_STATIC_TABLE(Layer, LAYER_STATICS)

MX_METHOD_TABLE(LayerColor, LAYER_COLOR_METHODS)
// clang-format off
#define LAYER_COLOR_STATICS(S, F, B, R) \
  B(LayerColor, create, static_overloads<MX_STATIC_MEMBER(LayerColor, create, LayerColor*()), MX_STATIC_MEMBER(LayerColor, create, LayerColor*(const Color4B&)), MX_STATIC_MEMBER(LayerColor, create, LayerColor*(const Color4B&, float, float))>())
// clang-format on
MX_STATIC_TABLE(LayerColor, LAYER_COLOR_STATICS)

MX_METHOD_TABLE(LayerGradient, LAYER_GRADIENT_METHODS)
// clang-format off
#define LAYER_GRADIENT_STATICS(S, F, B, R) \
  B(LayerGradient, create, static_overloads<MX_STATIC_MEMBER(LayerGradient, create, LayerGradient*(const Color4B&, const Color4B&)), MX_STATIC_MEMBER(LayerGradient, create, LayerGradient*()), MX_STATIC_MEMBER(LayerGradient, create, LayerGradient*(const Color4B&, const Color4B&, const Vec2&))>())
// clang-format on
MX_STATIC_TABLE(LayerGradient, LAYER_GRADIENT_STATICS)

MX_METHOD_TABLE(LayerMultiplex, LAYER_MULTIPLEX_METHODS)

MX_METHOD_TABLE(ProtectedNode, PROTECTED_NODE_METHODS)
MX_STATIC_TABLE(ProtectedNode, PROTECTED_NODE_STATICS)

MX_METHOD_TABLE(ParallaxNode, PARALLAX_NODE_METHODS)
MX_STATIC_TABLE(ParallaxNode, PARALLAX_NODE_STATICS)
