// Natives of mx.GraphicsNode and mx.Scale9SpriteV2.

#include "mx/drawing/jsb_ostrum_auto.h"

#include <string>

#include "2d/SpriteFrame.h"
#include "core/ScriptingCore.h"
#include "js/PropertySpec.h"
#include "jsb_class_registration.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "ostrum/GraphicsNode.h"
#include "ostrum/Scale9SpriteV2.h"
#include "renderer/Texture2D.h"

// Makes GraphicsNode and Scale9SpriteV2 callable from scripts and registers both classes under the
// script object mx. Each class has a macro list whose entries carry the native's prefix, its name
// and its binding. The lists are expanded into tables, the tables are put into class descriptions,
// and js_ostrum_register_module hands those to the common registration code. Nothing is visible to
// scripts until that function has run.
#define MX_SOURCE_PATH "auto/jsb_ostrum_auto"

using mirel2d::BlendFunc;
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
  F(js_ostrum_GraphicsNode_, create, "ostrum::GraphicsNode", &GraphicsNode::create)
// clang-format on
// clang-format off
#define GRAPHICS_NODE_METHODS(N, B, R) \
  N(js_ostrum_GraphicsNode_, beginPath, &GraphicsNode::beginPath) \
  N(js_ostrum_GraphicsNode_, moveTo, &GraphicsNode::moveTo) \
  N(js_ostrum_GraphicsNode_, lineTo, &GraphicsNode::lineTo) \
  N(js_ostrum_GraphicsNode_, quadraticCurveTo, &GraphicsNode::quadraticCurveTo) \
  N(js_ostrum_GraphicsNode_, bezierCurveTo, &GraphicsNode::bezierCurveTo) \
  N(js_ostrum_GraphicsNode_, arc, &GraphicsNode::arc) \
  N(js_ostrum_GraphicsNode_, arcTo, &GraphicsNode::arcTo) \
  N(js_ostrum_GraphicsNode_, circle, &GraphicsNode::circle) \
  N(js_ostrum_GraphicsNode_, ellipse, &GraphicsNode::ellipse) \
  N(js_ostrum_GraphicsNode_, rect, &GraphicsNode::rect) \
  N(js_ostrum_GraphicsNode_, roundRect, &GraphicsNode::roundRect) \
  N(js_ostrum_GraphicsNode_, fillRect, &GraphicsNode::fillRect) \
  N(js_ostrum_GraphicsNode_, close, &GraphicsNode::close) \
  N(js_ostrum_GraphicsNode_, fill, &GraphicsNode::fill) \
  N(js_ostrum_GraphicsNode_, stroke, &GraphicsNode::stroke) \
  B(js_ostrum_GraphicsNode_, clear, counted<0>(method_defaults<&GraphicsNode::clear, 0>(false))) \
  N(js_ostrum_GraphicsNode_, onDraw, &GraphicsNode::onDraw) \
  N(js_ostrum_GraphicsNode_, setFillColor, &GraphicsNode::setFillColor) \
  N(js_ostrum_GraphicsNode_, getFillColor, &GraphicsNode::getFillColor) \
  N(js_ostrum_GraphicsNode_, setStrokeColor, &GraphicsNode::setStrokeColor) \
  N(js_ostrum_GraphicsNode_, getStrokeColor, &GraphicsNode::getStrokeColor) \
  N(js_ostrum_GraphicsNode_, setLineWidth, &GraphicsNode::setLineWidth) \
  N(js_ostrum_GraphicsNode_, getLineWidth, &GraphicsNode::getLineWidth) \
  N(js_ostrum_GraphicsNode_, setMiterLimit, &GraphicsNode::setMiterLimit) \
  N(js_ostrum_GraphicsNode_, getMiterLimit, &GraphicsNode::getMiterLimit) \
  N(js_ostrum_GraphicsNode_, setDeviceRatio, &GraphicsNode::setDeviceRatio) \
  N(js_ostrum_GraphicsNode_, getDeviceRatio, &GraphicsNode::getDeviceRatio) \
  N(js_ostrum_GraphicsNode_, setLineCap, &GraphicsNode::setLineCap) \
  N(js_ostrum_GraphicsNode_, getLineCap, &GraphicsNode::getLineCap) \
  N(js_ostrum_GraphicsNode_, setLineJoin, &GraphicsNode::setLineJoin) \
  N(js_ostrum_GraphicsNode_, getLineJoin, &GraphicsNode::getLineJoin) \
  R(MX_FN_OF(js_ostrum_GraphicsNode_, ctor, 0))
// clang-format on

// ---- Scale9SpriteV2
using TextureByName = bool (Scale9SpriteV2::*)(const std::string&);
using TextureByObject = bool (Scale9SpriteV2::*)(Texture2D*);
using FrameByName = bool (Scale9SpriteV2::*)(const std::string&);
using FrameByObject = bool (Scale9SpriteV2::*)(SpriteFrame*);
// setTexture is overloaded, so its bare address would be ambiguous as a template argument.
// Initialising a constant of an exact member pointer type picks one form, and constexpr allows it
// to be used in method_overloads. initWithTexture is built on the same constants, so it too ends
// in setTexture.
constexpr TextureByName kTextureByName = &Scale9SpriteV2::setTexture;
// The place in the overload list decides what null means. This form is first in setTexture, so
// setTexture(null) clears the texture, but second in initWithTexture, where null is taken as the
// name "".
constexpr TextureByObject kTextureByObject = &Scale9SpriteV2::setTexture;
// The same selection for setSpriteFrame. initWithSpriteFrame tries this form first.
constexpr FrameByName kFrameByName = &Scale9SpriteV2::setSpriteFrame;
// First in setSpriteFrame and second in initWithSpriteFrame, so swapping the order in either list
// changes the meaning of null there.
constexpr FrameByObject kFrameByObject = &Scale9SpriteV2::setSpriteFrame;

// A class has two creation natives: this one goes into the class description as its constructor,
// and the ctor native below is a row in the method table. Both carry the native type name as text,
// which has to stay the same in the two lines.
MX_BIND(js_ostrum_Scale9SpriteV2_constructor, default_constructor<Scale9SpriteV2>("ostrum::Scale9SpriteV2"))
MX_NATIVE(js_ostrum_Scale9SpriteV2_ctor) { return ctor_native<Scale9SpriteV2>(cx, argc, vp, "ostrum::Scale9SpriteV2"); }
// The init forms try the name first (null and undefined name ""); the
// setters try the object first (null is no texture or frame).
// clang-format off
#define SCALE9_SPRITE_V2_METHODS(N, B, R) \
  B(js_ostrum_Scale9SpriteV2_, initWithTexture, method_overloads<kTextureByName, kTextureByObject>()) \
  B(js_ostrum_Scale9SpriteV2_, setTexture, method_overloads<kTextureByObject, kTextureByName>()) \
  B(js_ostrum_Scale9SpriteV2_, initWithSpriteFrame, method_overloads<kFrameByName, kFrameByObject>()) \
  B(js_ostrum_Scale9SpriteV2_, setSpriteFrame, method_overloads<kFrameByObject, kFrameByName>()) \
  B(js_ostrum_Scale9SpriteV2_, setBlendFunc, method_overloads<MX_MEMBER(Scale9SpriteV2, setBlendFunc, void(const BlendFunc&)), MX_MEMBER(Scale9SpriteV2, setBlendFunc, void(unsigned int, unsigned int))>()) \
  N(js_ostrum_Scale9SpriteV2_, getBlendFunc, &Scale9SpriteV2::getBlendFunc) \
  B(js_ostrum_Scale9SpriteV2_, setFillCenter, method_overloads<MX_MEMBER(Scale9SpriteV2, setFillCenter, void(const Vec2&)), MX_MEMBER(Scale9SpriteV2, setFillCenter, void(float, float))>()) \
  N(js_ostrum_Scale9SpriteV2_, getFillCenter, &Scale9SpriteV2::getFillCenter) \
  N(js_ostrum_Scale9SpriteV2_, setFillStart, &Scale9SpriteV2::setFillStart) \
  N(js_ostrum_Scale9SpriteV2_, getFillStart, &Scale9SpriteV2::getFillStart) \
  N(js_ostrum_Scale9SpriteV2_, setFillRange, &Scale9SpriteV2::setFillRange) \
  N(js_ostrum_Scale9SpriteV2_, getFillRange, &Scale9SpriteV2::getFillRange) \
  N(js_ostrum_Scale9SpriteV2_, setFillType, &Scale9SpriteV2::setFillType) \
  N(js_ostrum_Scale9SpriteV2_, getFillType, &Scale9SpriteV2::getFillType) \
  N(js_ostrum_Scale9SpriteV2_, setRenderingType, &Scale9SpriteV2::setRenderingType) \
  N(js_ostrum_Scale9SpriteV2_, getRenderingType, &Scale9SpriteV2::getRenderingType) \
  N(js_ostrum_Scale9SpriteV2_, setState, &Scale9SpriteV2::setState) \
  N(js_ostrum_Scale9SpriteV2_, getState, &Scale9SpriteV2::getState) \
  N(js_ostrum_Scale9SpriteV2_, setInsetLeft, &Scale9SpriteV2::setInsetLeft) \
  N(js_ostrum_Scale9SpriteV2_, getInsetLeft, &Scale9SpriteV2::getInsetLeft) \
  N(js_ostrum_Scale9SpriteV2_, setInsetTop, &Scale9SpriteV2::setInsetTop) \
  N(js_ostrum_Scale9SpriteV2_, getInsetTop, &Scale9SpriteV2::getInsetTop) \
  N(js_ostrum_Scale9SpriteV2_, setInsetRight, &Scale9SpriteV2::setInsetRight) \
  N(js_ostrum_Scale9SpriteV2_, getInsetRight, &Scale9SpriteV2::getInsetRight) \
  N(js_ostrum_Scale9SpriteV2_, setInsetBottom, &Scale9SpriteV2::setInsetBottom) \
  N(js_ostrum_Scale9SpriteV2_, getInsetBottom, &Scale9SpriteV2::getInsetBottom) \
  N(js_ostrum_Scale9SpriteV2_, setDistortionOffset, &Scale9SpriteV2::setDistortionOffset) \
  N(js_ostrum_Scale9SpriteV2_, setDistortionTiling, &Scale9SpriteV2::setDistortionTiling) \
  N(js_ostrum_Scale9SpriteV2_, enableTrimmedContentSize, &Scale9SpriteV2::enableTrimmedContentSize) \
  N(js_ostrum_Scale9SpriteV2_, isTrimmedContentSizeEnabled, &Scale9SpriteV2::isTrimmedContentSizeEnabled) \
  R(MX_FN_OF(js_ostrum_Scale9SpriteV2_, ctor, 0))
// clang-format on

namespace {

// The macro lists are expanded just here, so each entry has to hold all that its native and its
// row need. N entries name a member directly; B entries carry a ready binding for overloads or
// defaults, such as clear, where clear() runs as clear(false). The unnamed namespace keeps the
// tables local to this source, and the class descriptions below are their users.
MX_NAMED_METHOD_TABLE(kGraphicsNodeMethods, GRAPHICS_NODE_METHODS)
MX_NAMED_STATIC_TABLE(kGraphicsNodeStatics, GRAPHICS_NODE_STATICS)

MX_NAMED_METHOD_TABLE(kScale9SpriteV2Methods, SCALE9_SPRITE_V2_METHODS)

}  // namespace

// Written by the class registrations; read by subclasses' registrations.
JSObject* js_ostrum_GraphicsNode_prototype = nullptr;
// Stays null until js_ostrum_register_module has registered the class, so a subclass that reads it
// has to be registered after that.
JSObject* js_ostrum_Scale9SpriteV2_prototype = nullptr;

// Registers both classes on the mx object of the given global. Node is named as the parent type of
// both, so its own registration has to come before this call.
void js_ostrum_register_module(JSContext* cx, JS::HandleObject global) {
  // Rooted because the registrations below allocate script objects, and a collection during them
  // could otherwise free or move mx. An mx object that already exists is reused, so classes placed
  // on it earlier are kept.
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "mx"));
  // Without the mx object neither class is registered, and both prototype pointers keep their
  // earlier value.
  if (!ns) return;
  // A description joins the script name, the constructor, the tables, the place where the
  // prototype is stored, the parent's type name and the function that registers the native type.
  // Scale9SpriteV2 has no statics, hence the nullptr. The array is local, so it is gone once this
  // function returns.
  const CoreClassSpec classes[] = {
      {"GraphicsNode", "GraphicsNode", js_ostrum_GraphicsNode_constructor, kGraphicsNodeMethods, kGraphicsNodeStatics,
       true, true, &js_ostrum_GraphicsNode_prototype, &native_type_name<mirel2d::Node>,
       &register_native_type<GraphicsNode>},
      {"Scale9SpriteV2", "Scale9SpriteV2", js_ostrum_Scale9SpriteV2_constructor, kScale9SpriteV2Methods, nullptr, true,
       true, &js_ostrum_Scale9SpriteV2_prototype, &native_type_name<mirel2d::Node>,
       &register_native_type<Scale9SpriteV2>},
  };
  // Registers in array order. The two classes do not depend on each other, but a class added with
  // one of them as its parent would have to stand after that parent, whose prototype is stored
  // during its registration.
  for (const CoreClassSpec& spec : classes) register_core_class(cx, ns, spec);
}
