// Natives of mx.GraphicsNode and mx.Scale9SpriteV2.

#include "bindings/mx/drawing/jsb_ostrum_auto.h"

#include <string>

#include "2d/SpriteFrame.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"
#include "ostrum/GraphicsNode.h"
#include "ostrum/Scale9SpriteV2.h"
#include "renderer/Texture2D.h"

// Exposes two ostrum classes to scripts under mx. Each class has a constructor native, a ctor
// native and a macro list of rows, and the lists are expanded near the end into method and static
// tables. The class table built from the header's list is what js_ostrum_register_module installs
// on the mx object. A new method therefore needs only a row in its class's list, while a new class
// needs its natives and tables here and a row in the header.
#define MX_SOURCE_PATH "auto/jsb_ostrum_auto"
#undef MX_BIND_PREFIX
#undef MX_BIND_NAMESPACE
// Must stay equal to the header's MX_CLASS_LIST_PREFIX, and to the start of the constructor and
// ctor names spelled out by hand below. Any earlier value is dropped first, because redefining a
// macro with a different body is ill-formed.
#define MX_BIND_PREFIX js_ostrum_
#define MX_BIND_NAMESPACE ostrum

using mirel2d::BlendFunc;
using mirel2d::Node;
using mirel2d::SpriteFrame;
using mirel2d::Texture2D;
using mirel2d::Vec2;
using ostrum::GraphicsNode;
using ostrum::Scale9SpriteV2;

// ---- GraphicsNode
MX_BIND(js_ostrum_GraphicsNode_constructor, default_constructor<GraphicsNode>("ostrum::GraphicsNode"))
MX_NATIVE(js_ostrum_GraphicsNode_ctor) { return ctor_native<GraphicsNode>(cx, argc, vp, "ostrum::GraphicsNode"); }
// clang-format off
#define GRAPHICS_NODE_STATICS(S, F, B, R) \
  F(GraphicsNode, create)
// clang-format on
// clang-format off
#define GRAPHICS_NODE_METHODS(M, B, R) \
  M(GraphicsNode, beginPath) \
  M(GraphicsNode, moveTo) \
  M(GraphicsNode, lineTo) \
  M(GraphicsNode, quadraticCurveTo) \
  M(GraphicsNode, bezierCurveTo) \
  M(GraphicsNode, arc) \
  M(GraphicsNode, arcTo) \
  M(GraphicsNode, circle) \
  M(GraphicsNode, ellipse) \
  M(GraphicsNode, rect) \
  M(GraphicsNode, roundRect) \
  M(GraphicsNode, fillRect) \
  M(GraphicsNode, close) \
  M(GraphicsNode, fill) \
  M(GraphicsNode, stroke) \
  B(GraphicsNode, clear, counted<0>(method_defaults<&GraphicsNode::clear, 0>(false))) \
  M(GraphicsNode, onDraw) \
  M(GraphicsNode, setFillColor) \
  M(GraphicsNode, getFillColor) \
  M(GraphicsNode, setStrokeColor) \
  M(GraphicsNode, getStrokeColor) \
  M(GraphicsNode, setLineWidth) \
  M(GraphicsNode, getLineWidth) \
  M(GraphicsNode, setMiterLimit) \
  M(GraphicsNode, getMiterLimit) \
  M(GraphicsNode, setDeviceRatio) \
  M(GraphicsNode, getDeviceRatio) \
  M(GraphicsNode, setLineCap) \
  M(GraphicsNode, getLineCap) \
  M(GraphicsNode, setLineJoin) \
  M(GraphicsNode, getLineJoin) \
  R(MX_FN(GraphicsNode, ctor, 0))
// clang-format on

// ---- Scale9SpriteV2
using TextureByName = bool (Scale9SpriteV2::*)(const std::string&);
using TextureByObject = bool (Scale9SpriteV2::*)(Texture2D*);
using FrameByName = bool (Scale9SpriteV2::*)(const std::string&);
using FrameByObject = bool (Scale9SpriteV2::*)(SpriteFrame*);
// An overloaded member has no single address, so the pointer's declared type picks the overload.
// TextureByName and FrameByName are the same type, so swapping setTexture and setSpriteFrame here
// would still compile and bind the wrong member.
constexpr TextureByName kTextureByName = &Scale9SpriteV2::setTexture;
// initWithTexture and setTexture are both built from this pair, so both end in
// Scale9SpriteV2::setTexture and differ only in which overload is tried first.
constexpr TextureByObject kTextureByObject = &Scale9SpriteV2::setTexture;
constexpr FrameByName kFrameByName = &Scale9SpriteV2::setSpriteFrame;
// Being constexpr, these pointers can serve as template arguments to method_overloads in the rows
// below.
constexpr FrameByObject kFrameByObject = &Scale9SpriteV2::setSpriteFrame;

// Unlike GraphicsNode, this class has no statics list, so only a method table is made for it and
// its header row says Methods instead of Both. Adding a static means changing both places.
MX_BIND(js_ostrum_Scale9SpriteV2_constructor, default_constructor<Scale9SpriteV2>("ostrum::Scale9SpriteV2"))
MX_NATIVE(js_ostrum_Scale9SpriteV2_ctor) { return ctor_native<Scale9SpriteV2>(cx, argc, vp, "ostrum::Scale9SpriteV2"); }
// The init forms try the name first (null and undefined name ""); the
// setters try the object first (null is no texture or frame).
// clang-format off
#define SCALE9_SPRITE_V2_METHODS(M, B, R) \
  B(Scale9SpriteV2, initWithTexture, method_overloads<kTextureByName, kTextureByObject>()) \
  B(Scale9SpriteV2, setTexture, method_overloads<kTextureByObject, kTextureByName>()) \
  B(Scale9SpriteV2, initWithSpriteFrame, method_overloads<kFrameByName, kFrameByObject>()) \
  B(Scale9SpriteV2, setSpriteFrame, method_overloads<kFrameByObject, kFrameByName>()) \
  B(Scale9SpriteV2, setBlendFunc, method_overloads<MX_MEMBER(Scale9SpriteV2, setBlendFunc, void(const BlendFunc&)), MX_MEMBER(Scale9SpriteV2, setBlendFunc, void(unsigned int, unsigned int))>()) \
  M(Scale9SpriteV2, getBlendFunc) \
  B(Scale9SpriteV2, setFillCenter, method_overloads<MX_MEMBER(Scale9SpriteV2, setFillCenter, void(const Vec2&)), MX_MEMBER(Scale9SpriteV2, setFillCenter, void(float, float))>()) \
  M(Scale9SpriteV2, getFillCenter) \
  M(Scale9SpriteV2, setFillStart) \
  M(Scale9SpriteV2, getFillStart) \
  M(Scale9SpriteV2, setFillRange) \
  M(Scale9SpriteV2, getFillRange) \
  M(Scale9SpriteV2, setFillType) \
  M(Scale9SpriteV2, getFillType) \
  M(Scale9SpriteV2, setRenderingType) \
  M(Scale9SpriteV2, getRenderingType) \
  M(Scale9SpriteV2, setState) \
  M(Scale9SpriteV2, getState) \
  M(Scale9SpriteV2, setInsetLeft) \
  M(Scale9SpriteV2, getInsetLeft) \
  M(Scale9SpriteV2, setInsetTop) \
  M(Scale9SpriteV2, getInsetTop) \
  M(Scale9SpriteV2, setInsetRight) \
  M(Scale9SpriteV2, getInsetRight) \
  M(Scale9SpriteV2, setInsetBottom) \
  M(Scale9SpriteV2, getInsetBottom) \
  M(Scale9SpriteV2, setDistortionOffset) \
  M(Scale9SpriteV2, setDistortionTiling) \
  M(Scale9SpriteV2, enableTrimmedContentSize) \
  M(Scale9SpriteV2, isTrimmedContentSizeEnabled) \
  R(MX_FN(Scale9SpriteV2, ctor, 0))
// clang-format on

MX_METHOD_TABLE(GraphicsNode, GRAPHICS_NODE_METHODS)
MX_STATIC_TABLE(GraphicsNode, GRAPHICS_NODE_STATICS)

MX_METHOD_TABLE(Scale9SpriteV2, SCALE9_SPRITE_V2_METHODS)

// The module's classes (their list is in its header).
MX_CLASS_TABLE(kOstrumClasses, MX_OSTRUM_CLASSES)

void js_ostrum_register_module(JSContext* cx, JS::HandleObject global) {
  // An mx object already on the global is reused, so classes put there earlier stay. It is rooted
  // because registering classes allocates, and a collection could otherwise move or free it.
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "mx"));
  // Without the namespace object no class is registered.
  if (!ns) return;
  register_class_table(cx, ns, kOstrumClasses);
}
