// Natives of mx.GraphicsNode and mx.Scale9SpriteV2.

#include "jsb_ostrum_auto.h"

#include <string>

#include "2d/SpriteFrame.h"
#include "ScriptingCore.h"
#include "js/PropertySpec.h"
#include "jsb_class_registration.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"
#include "ostrum/GraphicsNode.h"
#include "ostrum/Scale9SpriteV2.h"
#include "renderer/Texture2D.h"

// Makes two native drawing classes callable from script. Macros turn C++ member pointers into
// natives whose names join a prefix, the class and the member; function tables pair those natives
// with script names, and the registration function hands tables, constructor and prototype slot to
// register_core_class. A script call thus goes from table entry to native and on to the shared
// invocation templates. The prototype pointers are the only mutable state here, and the Node
// prototype must be filled before registration runs, because both classes name it as parent.
#define MX_SOURCE_PATH "auto/jsb_ostrum_auto"

using mirel2d::BlendFunc;
using mirel2d::SpriteFrame;
using mirel2d::Texture2D;
using mirel2d::Vec2;
using ostrum::GraphicsNode;
using ostrum::Scale9SpriteV2;

// Natives named js_ostrum_<Cls>_<name>, on the one native shape.
#define OS_METHOD(Cls, member) MX_NAMED_METHOD(js_ostrum_##Cls##_##member, &Cls::member)
// Several C++ signatures share one native. The forms are tried in the order written, so where a
// value such as null fits more than one, swapping them changes which C++ member runs.
#define OS_OVERLOADS(Cls, name, ...) MX_NAMED_METHOD_OVERLOADS(js_ostrum_##Cls##_##name, __VA_ARGS__)
// Gives a class two natives, one for `new` and one for the ctor method in its table. #Cls merges
// with the literal before it, so GraphicsNode yields "ostrum::GraphicsNode", the same spelling
// that the factory line writes by hand.
#define OS_CONSTRUCTION(Cls)                                                                                  \
  MX_NATIVE(js_ostrum_##Cls##_constructor) { return constructor_native<Cls>(cx, argc, vp, "ostrum::" #Cls); } \
  MX_NATIVE(js_ostrum_##Cls##_ctor) { return ctor_native<Cls>(cx, argc, vp, "ostrum::" #Cls); }

// ---- GraphicsNode
OS_CONSTRUCTION(GraphicsNode)
MX_NAMED_FACTORY(js_ostrum_GraphicsNode_create, &GraphicsNode::create, "ostrum::GraphicsNode")
OS_METHOD(GraphicsNode, beginPath)
OS_METHOD(GraphicsNode, close)
OS_METHOD(GraphicsNode, fill)
OS_METHOD(GraphicsNode, stroke)
OS_METHOD(GraphicsNode, moveTo)
OS_METHOD(GraphicsNode, lineTo)
OS_METHOD(GraphicsNode, quadraticCurveTo)
OS_METHOD(GraphicsNode, bezierCurveTo)
OS_METHOD(GraphicsNode, arc)
OS_METHOD(GraphicsNode, arcTo)
OS_METHOD(GraphicsNode, circle)
OS_METHOD(GraphicsNode, ellipse)
OS_METHOD(GraphicsNode, rect)
OS_METHOD(GraphicsNode, fillRect)
OS_METHOD(GraphicsNode, roundRect)
MX_NATIVE(js_ostrum_GraphicsNode_clear) {
  MX_SITE("js_ostrum_GraphicsNode_clear");
  // The C++ clear takes one argument that scripts may leave out. The 0 is the number they must
  // give and the trailing false fills the gap, so clear() runs as clear(false), while clear(true)
  // passes its own value.
  return invoke_method_defaults<&GraphicsNode::clear, 0>(cx, argc, vp, site, false);
}
OS_METHOD(GraphicsNode, onDraw)
OS_METHOD(GraphicsNode, setFillColor)
OS_METHOD(GraphicsNode, getFillColor)
OS_METHOD(GraphicsNode, setStrokeColor)
OS_METHOD(GraphicsNode, getStrokeColor)
OS_METHOD(GraphicsNode, setLineWidth)
OS_METHOD(GraphicsNode, getLineWidth)
OS_METHOD(GraphicsNode, setMiterLimit)
OS_METHOD(GraphicsNode, getMiterLimit)
OS_METHOD(GraphicsNode, setDeviceRatio)
OS_METHOD(GraphicsNode, getDeviceRatio)
OS_METHOD(GraphicsNode, setLineCap)
OS_METHOD(GraphicsNode, getLineCap)
OS_METHOD(GraphicsNode, setLineJoin)
OS_METHOD(GraphicsNode, getLineJoin)

// ---- Scale9SpriteV2
using TextureByName = bool (Scale9SpriteV2::*)(const std::string&);
using TextureByObject = bool (Scale9SpriteV2::*)(Texture2D*);
using FrameByName = bool (Scale9SpriteV2::*)(const std::string&);
using FrameByObject = bool (Scale9SpriteV2::*)(SpriteFrame*);
// setTexture and setSpriteFrame are overloaded, so a bare member name has no single type; the
// typed pointer picks the overload. TextureByName and FrameByName are the same type, so the
// compiler would accept a texture constant in place of a frame constant: check the member named,
// not just the type.
constexpr TextureByName kTextureByName = &Scale9SpriteV2::setTexture;
constexpr TextureByObject kTextureByObject = &Scale9SpriteV2::setTexture;
constexpr FrameByName kFrameByName = &Scale9SpriteV2::setSpriteFrame;
constexpr FrameByObject kFrameByObject = &Scale9SpriteV2::setSpriteFrame;

// The two init natives below run the same C++ setTexture and setSpriteFrame members as the setters
// and differ only in which overload is tried first, so a change to one of those members shows in
// both script methods.
OS_CONSTRUCTION(Scale9SpriteV2)
// The init forms try the name first (null and undefined name ""); the
// setters try the object first (null is no texture or frame).
OS_OVERLOADS(Scale9SpriteV2, initWithTexture, kTextureByName, kTextureByObject)
OS_OVERLOADS(Scale9SpriteV2, setTexture, kTextureByObject, kTextureByName)
OS_OVERLOADS(Scale9SpriteV2, initWithSpriteFrame, kFrameByName, kFrameByObject)
OS_OVERLOADS(Scale9SpriteV2, setSpriteFrame, kFrameByObject, kFrameByName)
OS_OVERLOADS(Scale9SpriteV2, setBlendFunc, MX_MEMBER(Scale9SpriteV2, setBlendFunc, void(const BlendFunc&)),
             MX_MEMBER(Scale9SpriteV2, setBlendFunc, void(unsigned int, unsigned int)))
OS_METHOD(Scale9SpriteV2, getBlendFunc)
OS_OVERLOADS(Scale9SpriteV2, setFillCenter, MX_MEMBER(Scale9SpriteV2, setFillCenter, void(const Vec2&)),
             MX_MEMBER(Scale9SpriteV2, setFillCenter, void(float, float)))
OS_METHOD(Scale9SpriteV2, getFillCenter)
OS_METHOD(Scale9SpriteV2, setFillStart)
OS_METHOD(Scale9SpriteV2, getFillStart)
OS_METHOD(Scale9SpriteV2, setFillRange)
OS_METHOD(Scale9SpriteV2, getFillRange)
OS_METHOD(Scale9SpriteV2, setFillType)
OS_METHOD(Scale9SpriteV2, getFillType)
OS_METHOD(Scale9SpriteV2, setRenderingType)
OS_METHOD(Scale9SpriteV2, getRenderingType)
OS_METHOD(Scale9SpriteV2, setState)
OS_METHOD(Scale9SpriteV2, getState)
OS_METHOD(Scale9SpriteV2, setInsetLeft)
OS_METHOD(Scale9SpriteV2, getInsetLeft)
OS_METHOD(Scale9SpriteV2, setInsetTop)
OS_METHOD(Scale9SpriteV2, getInsetTop)
OS_METHOD(Scale9SpriteV2, setInsetRight)
OS_METHOD(Scale9SpriteV2, getInsetRight)
OS_METHOD(Scale9SpriteV2, setInsetBottom)
OS_METHOD(Scale9SpriteV2, getInsetBottom)
OS_METHOD(Scale9SpriteV2, setDistortionOffset)
OS_METHOD(Scale9SpriteV2, setDistortionTiling)
OS_METHOD(Scale9SpriteV2, enableTrimmedContentSize)
OS_METHOD(Scale9SpriteV2, isTrimmedContentSizeEnabled)

namespace {

// One name serves twice: # makes it the script property and ## completes the native's identifier,
// so an entry without a matching native does not compile. The n becomes the function's length in
// script and does not limit a call: setBlendFunc is listed with 2 yet also has a one-argument
// form.
#define OS_FN(Cls, name, n) JS_FN(#name, js_ostrum_##Cls##_##name, n, kNativeFlags)

#define G(name, n) OS_FN(GraphicsNode, name, n)
// The array carries no count, so JS_FS_END must stay last: the engine reads entries until it meets
// it. A native defined above is not installed until it is listed here, so a new method needs both
// a macro line and an entry.
const JSFunctionSpec kGraphicsNodeMethods[] = {G(beginPath, 0),
                                               G(moveTo, 2),
                                               G(lineTo, 2),
                                               G(quadraticCurveTo, 4),
                                               G(bezierCurveTo, 6),
                                               G(arc, 6),
                                               G(arcTo, 5),
                                               G(circle, 3),
                                               G(ellipse, 4),
                                               G(rect, 4),
                                               G(roundRect, 5),
                                               G(fillRect, 4),
                                               G(close, 0),
                                               G(fill, 0),
                                               G(stroke, 0),
                                               G(clear, 0),
                                               G(onDraw, 2),
                                               G(setFillColor, 1),
                                               G(getFillColor, 0),
                                               G(setStrokeColor, 1),
                                               G(getStrokeColor, 0),
                                               G(setLineWidth, 1),
                                               G(getLineWidth, 0),
                                               G(setMiterLimit, 1),
                                               G(getMiterLimit, 0),
                                               G(setDeviceRatio, 1),
                                               G(getDeviceRatio, 0),
                                               G(setLineCap, 1),
                                               G(getLineCap, 0),
                                               G(setLineJoin, 1),
                                               G(getLineJoin, 0),
                                               G(ctor, 0),
                                               JS_FS_END};
const JSFunctionSpec kGraphicsNodeStatics[] = {G(create, 0), JS_FS_END};
#undef G

#define S(name, n) OS_FN(Scale9SpriteV2, name, n)
// Setters and getters are plain functions, not accessor properties. Where forms differ, the length
// follows the longer one: setFillCenter has 2 for its two floats, though a single Vec2 also works.
// This class has no statics table, hence the nullptr in its registration entry.
const JSFunctionSpec kScale9SpriteV2Methods[] = {S(initWithTexture, 1),
                                                 S(setTexture, 1),
                                                 S(initWithSpriteFrame, 1),
                                                 S(setSpriteFrame, 1),
                                                 S(setBlendFunc, 2),
                                                 S(getBlendFunc, 0),
                                                 S(setFillCenter, 2),
                                                 S(getFillCenter, 0),
                                                 S(setFillStart, 1),
                                                 S(getFillStart, 0),
                                                 S(setFillRange, 1),
                                                 S(getFillRange, 0),
                                                 S(setFillType, 1),
                                                 S(getFillType, 0),
                                                 S(setRenderingType, 1),
                                                 S(getRenderingType, 0),
                                                 S(setState, 1),
                                                 S(getState, 0),
                                                 S(setInsetLeft, 1),
                                                 S(getInsetLeft, 0),
                                                 S(setInsetTop, 1),
                                                 S(getInsetTop, 0),
                                                 S(setInsetRight, 1),
                                                 S(getInsetRight, 0),
                                                 S(setInsetBottom, 1),
                                                 S(getInsetBottom, 0),
                                                 S(setDistortionOffset, 1),
                                                 S(setDistortionTiling, 1),
                                                 S(enableTrimmedContentSize, 1),
                                                 S(isTrimmedContentSizeEnabled, 0),
                                                 S(ctor, 0),
                                                 JS_FS_END};
#undef S
#undef OS_FN

}  // namespace

// Written by the class registrations; read by subclasses' registrations.
JSObject* js_ostrum_GraphicsNode_prototype = nullptr;
// Null until js_ostrum_register_module has run. It stands outside the unnamed namespace so that
// other modules can link to it as a parent.
JSObject* js_ostrum_Scale9SpriteV2_prototype = nullptr;

void js_ostrum_register_module(JSContext* cx, JS::HandleObject global) {
  // An existing mx object is reused, so several modules can add classes to it. The root keeps ns
  // valid across a garbage collection, which creating classes can trigger.
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "mx"));
  if (!ns) return;
  // The entries hold the addresses of the prototype pointers, not their values, because a class's
  // own slot is still null while this array is built and is written only during its registration.
  const CoreClassSpec classes[] = {
      {"GraphicsNode", "GraphicsNode", js_ostrum_GraphicsNode_constructor, kGraphicsNodeMethods, kGraphicsNodeStatics,
       true, true, &js_ostrum_GraphicsNode_prototype, &js_mirelx_Node_prototype, &register_native_type<GraphicsNode>},
      {"Scale9SpriteV2", "Scale9SpriteV2", js_ostrum_Scale9SpriteV2_constructor, kScale9SpriteV2Methods, nullptr, true,
       true, &js_ostrum_Scale9SpriteV2_prototype, &js_mirelx_Node_prototype, &register_native_type<Scale9SpriteV2>},
  };
  // The order is free here: both classes have Node as parent and neither needs the other's
  // prototype.
  for (const CoreClassSpec& spec : classes) register_core_class(cx, ns, spec);
}
