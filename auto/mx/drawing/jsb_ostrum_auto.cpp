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

#define MX_SOURCE_PATH "auto/jsb_ostrum_auto"

using mirel2d::BlendFunc;
using mirel2d::SpriteFrame;
using mirel2d::Texture2D;
using mirel2d::Vec2;
using ostrum::GraphicsNode;
using ostrum::Scale9SpriteV2;

// ---- GraphicsNode
MX_NAMED_DEFAULT_CONSTRUCTOR(js_ostrum_GraphicsNode_constructor, GraphicsNode, "ostrum::GraphicsNode")
MX_NATIVE(js_ostrum_GraphicsNode_ctor) { return ctor_native<GraphicsNode>(cx, argc, vp, "ostrum::GraphicsNode"); }
MX_NAMED_FACTORY(js_ostrum_GraphicsNode_create, &GraphicsNode::create, "ostrum::GraphicsNode")
MX_NAMED_METHOD(js_ostrum_GraphicsNode_beginPath, &GraphicsNode::beginPath)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_close, &GraphicsNode::close)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_fill, &GraphicsNode::fill)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_stroke, &GraphicsNode::stroke)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_moveTo, &GraphicsNode::moveTo)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_lineTo, &GraphicsNode::lineTo)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_quadraticCurveTo, &GraphicsNode::quadraticCurveTo)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_bezierCurveTo, &GraphicsNode::bezierCurveTo)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_arc, &GraphicsNode::arc)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_arcTo, &GraphicsNode::arcTo)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_circle, &GraphicsNode::circle)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_ellipse, &GraphicsNode::ellipse)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_rect, &GraphicsNode::rect)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_fillRect, &GraphicsNode::fillRect)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_roundRect, &GraphicsNode::roundRect)
MX_NAMED_METHOD_DEFAULTS(js_ostrum_GraphicsNode_clear, &GraphicsNode::clear, 0, false)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_onDraw, &GraphicsNode::onDraw)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_setFillColor, &GraphicsNode::setFillColor)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_getFillColor, &GraphicsNode::getFillColor)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_setStrokeColor, &GraphicsNode::setStrokeColor)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_getStrokeColor, &GraphicsNode::getStrokeColor)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_setLineWidth, &GraphicsNode::setLineWidth)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_getLineWidth, &GraphicsNode::getLineWidth)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_setMiterLimit, &GraphicsNode::setMiterLimit)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_getMiterLimit, &GraphicsNode::getMiterLimit)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_setDeviceRatio, &GraphicsNode::setDeviceRatio)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_getDeviceRatio, &GraphicsNode::getDeviceRatio)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_setLineCap, &GraphicsNode::setLineCap)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_getLineCap, &GraphicsNode::getLineCap)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_setLineJoin, &GraphicsNode::setLineJoin)
MX_NAMED_METHOD(js_ostrum_GraphicsNode_getLineJoin, &GraphicsNode::getLineJoin)

// ---- Scale9SpriteV2
using TextureByName = bool (Scale9SpriteV2::*)(const std::string&);
using TextureByObject = bool (Scale9SpriteV2::*)(Texture2D*);
using FrameByName = bool (Scale9SpriteV2::*)(const std::string&);
using FrameByObject = bool (Scale9SpriteV2::*)(SpriteFrame*);
constexpr TextureByName kTextureByName = &Scale9SpriteV2::setTexture;
constexpr TextureByObject kTextureByObject = &Scale9SpriteV2::setTexture;
constexpr FrameByName kFrameByName = &Scale9SpriteV2::setSpriteFrame;
constexpr FrameByObject kFrameByObject = &Scale9SpriteV2::setSpriteFrame;

MX_NAMED_DEFAULT_CONSTRUCTOR(js_ostrum_Scale9SpriteV2_constructor, Scale9SpriteV2, "ostrum::Scale9SpriteV2")
MX_NATIVE(js_ostrum_Scale9SpriteV2_ctor) { return ctor_native<Scale9SpriteV2>(cx, argc, vp, "ostrum::Scale9SpriteV2"); }
// The init forms try the name first (null and undefined name ""); the
// setters try the object first (null is no texture or frame).
MX_NAMED_METHOD_OVERLOADS(js_ostrum_Scale9SpriteV2_initWithTexture, kTextureByName, kTextureByObject)
MX_NAMED_METHOD_OVERLOADS(js_ostrum_Scale9SpriteV2_setTexture, kTextureByObject, kTextureByName)
MX_NAMED_METHOD_OVERLOADS(js_ostrum_Scale9SpriteV2_initWithSpriteFrame, kFrameByName, kFrameByObject)
MX_NAMED_METHOD_OVERLOADS(js_ostrum_Scale9SpriteV2_setSpriteFrame, kFrameByObject, kFrameByName)
MX_NAMED_METHOD_OVERLOADS(js_ostrum_Scale9SpriteV2_setBlendFunc,
                          MX_MEMBER(Scale9SpriteV2, setBlendFunc, void(const BlendFunc&)),
                          MX_MEMBER(Scale9SpriteV2, setBlendFunc, void(unsigned int, unsigned int)))
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_getBlendFunc, &Scale9SpriteV2::getBlendFunc)
MX_NAMED_METHOD_OVERLOADS(js_ostrum_Scale9SpriteV2_setFillCenter,
                          MX_MEMBER(Scale9SpriteV2, setFillCenter, void(const Vec2&)),
                          MX_MEMBER(Scale9SpriteV2, setFillCenter, void(float, float)))
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_getFillCenter, &Scale9SpriteV2::getFillCenter)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_setFillStart, &Scale9SpriteV2::setFillStart)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_getFillStart, &Scale9SpriteV2::getFillStart)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_setFillRange, &Scale9SpriteV2::setFillRange)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_getFillRange, &Scale9SpriteV2::getFillRange)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_setFillType, &Scale9SpriteV2::setFillType)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_getFillType, &Scale9SpriteV2::getFillType)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_setRenderingType, &Scale9SpriteV2::setRenderingType)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_getRenderingType, &Scale9SpriteV2::getRenderingType)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_setState, &Scale9SpriteV2::setState)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_getState, &Scale9SpriteV2::getState)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_setInsetLeft, &Scale9SpriteV2::setInsetLeft)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_getInsetLeft, &Scale9SpriteV2::getInsetLeft)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_setInsetTop, &Scale9SpriteV2::setInsetTop)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_getInsetTop, &Scale9SpriteV2::getInsetTop)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_setInsetRight, &Scale9SpriteV2::setInsetRight)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_getInsetRight, &Scale9SpriteV2::getInsetRight)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_setInsetBottom, &Scale9SpriteV2::setInsetBottom)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_getInsetBottom, &Scale9SpriteV2::getInsetBottom)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_setDistortionOffset, &Scale9SpriteV2::setDistortionOffset)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_setDistortionTiling, &Scale9SpriteV2::setDistortionTiling)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_enableTrimmedContentSize, &Scale9SpriteV2::enableTrimmedContentSize)
MX_NAMED_METHOD(js_ostrum_Scale9SpriteV2_isTrimmedContentSizeEnabled, &Scale9SpriteV2::isTrimmedContentSizeEnabled)

namespace {

const JSFunctionSpec kGraphicsNodeMethods[] = {MX_FN_OF(js_ostrum_GraphicsNode_, beginPath, 0),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, moveTo, 2),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, lineTo, 2),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, quadraticCurveTo, 4),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, bezierCurveTo, 6),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, arc, 6),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, arcTo, 5),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, circle, 3),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, ellipse, 4),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, rect, 4),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, roundRect, 5),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, fillRect, 4),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, close, 0),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, fill, 0),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, stroke, 0),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, clear, 0),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, onDraw, 2),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, setFillColor, 1),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, getFillColor, 0),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, setStrokeColor, 1),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, getStrokeColor, 0),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, setLineWidth, 1),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, getLineWidth, 0),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, setMiterLimit, 1),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, getMiterLimit, 0),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, setDeviceRatio, 1),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, getDeviceRatio, 0),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, setLineCap, 1),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, getLineCap, 0),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, setLineJoin, 1),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, getLineJoin, 0),
                                               MX_FN_OF(js_ostrum_GraphicsNode_, ctor, 0),
                                               JS_FS_END};
const JSFunctionSpec kGraphicsNodeStatics[] = {MX_FN_OF(js_ostrum_GraphicsNode_, create, 0), JS_FS_END};

const JSFunctionSpec kScale9SpriteV2Methods[] = {MX_FN_OF(js_ostrum_Scale9SpriteV2_, initWithTexture, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setTexture, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, initWithSpriteFrame, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setSpriteFrame, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setBlendFunc, 2),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, getBlendFunc, 0),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setFillCenter, 2),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, getFillCenter, 0),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setFillStart, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, getFillStart, 0),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setFillRange, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, getFillRange, 0),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setFillType, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, getFillType, 0),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setRenderingType, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, getRenderingType, 0),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setState, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, getState, 0),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setInsetLeft, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, getInsetLeft, 0),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setInsetTop, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, getInsetTop, 0),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setInsetRight, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, getInsetRight, 0),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setInsetBottom, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, getInsetBottom, 0),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setDistortionOffset, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, setDistortionTiling, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, enableTrimmedContentSize, 1),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, isTrimmedContentSizeEnabled, 0),
                                                 MX_FN_OF(js_ostrum_Scale9SpriteV2_, ctor, 0),
                                                 JS_FS_END};

}  // namespace

// Written by the class registrations; read by subclasses' registrations.
JSObject* js_ostrum_GraphicsNode_prototype = nullptr;
JSObject* js_ostrum_Scale9SpriteV2_prototype = nullptr;

void js_ostrum_register_module(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "mx"));
  if (!ns) return;
  const CoreClassSpec classes[] = {
      {"GraphicsNode", "GraphicsNode", js_ostrum_GraphicsNode_constructor, kGraphicsNodeMethods, kGraphicsNodeStatics,
       true, true, &js_ostrum_GraphicsNode_prototype, &js_mirelx_Node_prototype, &register_native_type<GraphicsNode>},
      {"Scale9SpriteV2", "Scale9SpriteV2", js_ostrum_Scale9SpriteV2_constructor, kScale9SpriteV2Methods, nullptr, true,
       true, &js_ostrum_Scale9SpriteV2_prototype, &js_mirelx_Node_prototype, &register_native_type<Scale9SpriteV2>},
  };
  for (const CoreClassSpec& spec : classes) register_core_class(cx, ns, spec);
}
