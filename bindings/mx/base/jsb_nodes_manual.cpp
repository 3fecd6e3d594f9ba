// Hand-written natives of the node classes: the event methods scripts call
// (the engine must not send the event back), the geometry and colour setters
// in the forms scripts call them, and the initialisers of node subclasses.

#include "bindings/mx/base/jsb_nodes_manual.h"

#include "2d/ClippingNode.h"
#include "2d/Layer.h"
#include "2d/NodeGrid.h"
#include "2d/Scene.h"
#include "base/ScriptSupport.h"
#include "bindings/mx/base/jsb_scheduling_natives.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"

#define MX_SOURCE_PATH "manual/mirel2d_specifics"

using jsb_native::held_this;
using mirel2d::Node;

namespace {

// ============================================================== event methods

// A node's event handler called from script: the engine must not send the event back.
void call_from_script(Node* node, void (Node::*handler)()) {
  mirel2d::ScriptEngineManager* manager = mirel2d::ScriptEngineManager::peekInstance();
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (manager && core && manager->getScriptEngine() == core) core->setFromScriptFlag(true);
  (node->*handler)();
  // Used up at the node's own handler; an engine subclass that never reaches it must not leave it set.
  if (core) core->setFromScriptFlag(false);
}

// Any argument count: scripts pass their own arguments through to the super call.
bool node_event(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, void (Node::*handler)()) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto node = held_this<Node>(cx, args);
  if (!node) return native_fail_invalid_this(cx, site);
  call_from_script(node, handler);
  return native_done(args);
}

}  // namespace

MX_BIND(js_mirelx_Node_onEnter, bound<node_event>(&Node::onEnter))

MX_BIND(js_mirelx_Node_onExit, bound<node_event>(&Node::onExit))

MX_BIND(js_mirelx_Node_onEnterTransitionDidFinish, bound<node_event>(&Node::onEnterTransitionDidFinish))

MX_BIND(js_mirelx_Node_onExitTransitionDidStart, bound<node_event>(&Node::onExitTransitionDidStart))

MX_BIND(js_mirelx_Node_cleanup, bound<node_event>(&Node::cleanup))

// ============================================================== geometry and colour

namespace {
// A point (or size) from one object argument or two numbers. Games call
// these for many nodes every frame, nearly always with two numbers on a bound
// node: that call reads the two values and the node's engine object and makes
// the one engine call (a direct virtual call, the setter being a template
// argument), with no conversion call. Every other call (and a `this` without
// engine object) takes the general path, which checks `this` first and gives
// every message and conversion.
template <class T, auto Setter, class FromObject>
bool set_pair(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, FromObject fromObject) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc == 2 && args[0].isNumber() && args[1].isNumber() && args.thisv().isObject()) {
    if (Node* node = object_native_as<Node>(&args.thisv().toObject())) {
      (node->*Setter)(T(static_cast<float>(args[0].toNumber()), static_cast<float>(args[1].toNumber())));
      return native_done(args);
    }
  }
  // The conversions below may run script that lets go of the node.
  auto node = held_this<Node>(cx, args);
  if (!node) return native_fail_invalid_this_plain(cx);
  T value;
  if (argc == 1) {
    if (!fromObject(cx, args[0], &value)) return native_fail_args(cx, site);
  } else if (argc == 2) {
    // ToNumber where only a throwing conversion fails (NaN passes).
    double a = 0.0, b = 0.0;
    bool ok = JS::ToNumber(cx, args[0], &a);
    ok = JS::ToNumber(cx, args[1], &b) && ok;
    if (!ok) return native_fail_args(cx, site);
    value = T(static_cast<float>(a), static_cast<float>(b));
  } else {
    return native_fail_count(cx, site, argc, 1);
  }
  (node.get()->*Setter)(value);
  return native_done(args);
}
}  // namespace

bool js_mirelx_MXNode_setPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXNode_setPosition");
  return set_pair<mirel2d::Vec2, static_cast<void (Node::*)(const mirel2d::Vec2&)>(&Node::setPosition)>(
      cx, argc, vp, site, jsval_to_Point);
}

bool js_mirelx_MXNode_setAnchorPoint(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXNode_setAnchorPoint");
  return set_pair<mirel2d::Vec2, &Node::setAnchorPoint>(cx, argc, vp, site, jsval_to_Point);
}

bool js_mirelx_MXNode_setContentSize(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXNode_setContentSize");
  return set_pair<mirel2d::Size, &Node::setContentSize>(cx, argc, vp, site, jsval_to_Size);
}

// Its messages name the engine method.
bool js_mirelx_MXNode_setColor(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_Node_setColor");
  return invoke_method<&Node::setColor>(cx, argc, vp, site);
}

namespace {
bool convert_to_world(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, bool fromAnchor) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto node = held_this<Node>(cx, args);  // the point's getters may run script
  if (!node) return native_fail_invalid_this(cx, site);
  if (argc > 1)
    return jsb_fail_reported(cx, "%s : wrong number of arguments: %u, was expecting 0 or 1", site.name, argc);
  mirel2d::Vec2 point;
  if (argc == 1 && !jsval_to_Vec2(cx, args[0], &point)) return native_fail_args(cx, site);
  mirel2d::Vec2 world = fromAnchor ? node->convertToWorldSpaceAR(point) : node->convertToWorldSpace(point);
  args.rval().set(Vec2_to_jsval(cx, world));
  return true;
}
}  // namespace

MX_BIND(js_mirelx_MXNode_convertToWorldSpace, bound<convert_to_world>(false))

MX_BIND(js_mirelx_MXNode_convertToWorldSpaceAR, bound<convert_to_world>(true))

bool js_mirelx_Node_setAdditionalTransform(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_Node_setAdditionalTransform");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto node = held_this<Node>(cx, args);  // reading the matrix may run script
  if (!node) return native_fail_invalid_this(cx, site);
  if (argc == 1) {
    mirel2d::Mat4 matrix;
    if (jsval_to_Mat4(cx, args[0], &matrix)) {
      node->setAdditionalTransform(&matrix);
      return native_done(args);
    }
    JS_ClearPendingException(cx);  // not a matrix: try the affine form
    mirel2d::AffineTransform affine;
    if (jsval_to_AffineTransform(cx, args[0], &affine)) {
      node->setAdditionalTransform(affine);
      return native_done(args);
    }
    JS_ClearPendingException(cx);
  }
  return native_fail_count_plain(cx, site);
}

// ============================================================== initialisers

MX_BIND(js_mirelx_MXLayer_init, method<&mirel2d::Layer::init>())

// Its messages name the engine class.
MX_BIND(js_mirelx_MXScene_init, named("js_mirelx_Scene_init", method<&mirel2d::Scene::init>()))

bool js_mirelx_ClippingNode_init(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_ClippingNode_init");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto node = held_this<mirel2d::ClippingNode>(cx, args);
  if (!node) return native_fail_invalid_this(cx, site);
  if (argc == 0) {
    args.rval().setBoolean(node->init());
    return true;
  }
  if (argc > 1) return native_fail_count(cx, site, argc, 1);
  if (!args[0].isObject()) return native_fail_args(cx, site);
  void* stencil = native_of_object(&args[0].toObject());
  if (!stencil) return native_fail_invalid_arg(cx, site);
  auto* stencilNode = object_native_as<mirel2d::Node>(&args[0].toObject(), stencil);
  if (!stencilNode) return native_fail_args(cx, site);
  args.rval().setBoolean(node->init(stencilNode));
  return true;
}

MX_BIND(js_mirelx_NodeGrid_setGrid, method<&mirel2d::NodeGrid::setGrid>())
