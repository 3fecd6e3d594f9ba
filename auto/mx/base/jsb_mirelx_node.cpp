// Natives of mx.Node.

#include "2d/Component.h"
#include "2d/Node.h"
#include "2d/NodeTypes.h"
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Scheduler.h"
#include "event/EventDispatcher.h"
#include "event/Touch.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "renderer/Renderer.h"
#include "renderer/RendererTypes.h"

// Makes the engine's Node callable from scripts through one macro list that is expanded twice,
// once for natives and once for table rows. M entries take part in both expansions. R entries give
// just a row, and their natives are bound by hand below the list, since they are renamed,
// overloaded, have default arguments or need an adapter. Leaving out either half of an R entry
// breaks the pairing of name and native. Several script names are shifted: getNodeToWorldTransform
// reaches the affine native, and getNodeToWorldTransform3D reaches the one the engine calls
// getNodeToWorldTransform.
#define MX_SOURCE_PATH "auto/jsb_mirelx_node"

using mirel2d::Node;

namespace {

// The renderer has no script class: scripts can only pass null (or an
// unrelated object) there, so the engine always draws with its own.
void draw_with(Node* self, mirel2d::Ref*, const mirel2d::Mat4& transform, unsigned int flags) {
  // Second form of the script's draw, next to the member without parameters. The first script
  // argument lands in the unnamed parameter and is dropped, while transform and flags go on
  // unchanged. The parameter has to stay although it is not read: without it, transform would be
  // taken from the first script argument and draw(null, m, 0) would no longer fit.
  self->draw(nullptr, transform, flags);
}
// An adapter with the receiver as its first parameter, so that it can stand in the overload list
// beside the member pointer for visit(). The two forms differ in their number of script arguments,
// 0 and 3, which matches the 3 declared in the method list. A call with two arguments fits
// neither.
void visit_with(Node* self, mirel2d::Ref*, const mirel2d::Mat4& transform, unsigned int flags) {
  // Ends in the engine's own visit with three parameters, so a change to that signature has to be
  // followed here and in draw_with, which is built the same way.
  self->visit(nullptr, transform, flags);
}
// Bound with MX_BIND_METHOD because the script function arrives in a RequiredFunction wrapper,
// while the engine takes the callable inside it. The bool(Node*) type fixes the contract: the
// callback gets a node and has to give back a bool, which goes to the engine. The declared count
// of 2 stands for name and callback, as self comes from the receiver.
void enumerate_children(Node* self, const std::string& name, RequiredFunction<bool(Node*)> callback) {
  // The wrapper is a parameter held by value, so it lives until this call returns. Work that keeps
  // its function for later takes a DetachedFunction instead, as performFunctionInMirelThread does
  // in the scheduler's natives.
  self->enumerateChildren(name, callback.fn);
}

}  // namespace

// clang-format off
#define NODE_METHODS(M, R) \
  M(Node, addComponent, 1) \
  M(Node, removeAllComponents, 0) \
  M(Node, sortAllChildren, 0) \
  M(Node, stopAllActions, 0) \
  M(Node, updateOrderOfArrival, 0) \
  M(Node, updateTransform, 0) \
  M(Node, init, 0) \
  M(Node, isCascadeColorEnabled, 0) \
  M(Node, isCascadeOpacityEnabled, 0) \
  M(Node, isIgnoreAnchorPointForPosition, 0) \
  M(Node, isOpacityModifyRGB, 0) \
  M(Node, isRunning, 0) \
  M(Node, isVisible, 0) \
  M(Node, getGlobalZOrder, 0) \
  M(Node, getPositionX, 0) \
  M(Node, getPositionY, 0) \
  R(MX_FN_AS("getVertexZ", js_mirelx_Node_getPositionZ, 0)) \
  M(Node, getRotation, 0) \
  R(MX_FN_AS("getRotationX", js_mirelx_Node_getRotationSkewX, 0)) \
  R(MX_FN_AS("getRotationY", js_mirelx_Node_getRotationSkewY, 0)) \
  M(Node, getScale, 0) \
  M(Node, getScaleX, 0) \
  M(Node, getScaleY, 0) \
  M(Node, getScaleZ, 0) \
  M(Node, getSkewX, 0) \
  M(Node, getSkewY, 0) \
  M(Node, getLocalZOrder, 0) \
  M(Node, getTag, 0) \
  M(Node, getChildrenCount, 0) \
  M(Node, getNumberOfRunningActions, 0) \
  M(Node, getOpacity, 0) \
  M(Node, getDisplayedOpacity, 0) \
  M(Node, getCameraMask, 0) \
  M(Node, getName, 0) \
  M(Node, getDescription, 0) \
  M(Node, getAnchorPoint, 0) \
  M(Node, getAnchorPointInPoints, 0) \
  M(Node, getNormalizedPosition, 0) \
  R(MX_FN(Node, getPosition, 0)) \
  M(Node, getContentSize, 0) \
  M(Node, getBoundingBox, 0) \
  M(Node, getColor, 0) \
  M(Node, getDisplayedColor, 0) \
  R(MX_FN_AS("getNodeToWorldTransform", js_mirelx_Node_getNodeToWorldAffineTransform, 0)) \
  R(MX_FN_AS("getParentToNodeTransform", js_mirelx_Node_getParentToNodeAffineTransform, 0)) \
  R(MX_FN_AS("getWorldToNodeTransform", js_mirelx_Node_getWorldToNodeAffineTransform, 0)) \
  R(MX_FN_AS("getNodeToWorldTransform3D", js_mirelx_Node_getNodeToWorldTransform, 0)) \
  R(MX_FN_AS("getParentToNodeTransform3D", js_mirelx_Node_getParentToNodeTransform, 0)) \
  R(MX_FN_AS("getWorldToNodeTransform3D", js_mirelx_Node_getWorldToNodeTransform, 0)) \
  R(MX_FN_AS("getNodeToParentTransform", js_mirelx_Node_getNodeToParentAffineTransform, 0)) \
  R(MX_FN_AS("getNodeToParentTransform3D", js_mirelx_Node_getNodeToParentTransform, 0)) \
  R(MX_FN(Node, getActionManager, 0)) \
  M(Node, getEventDispatcher, 0) \
  R(MX_FN_AS("getShaderProgram", js_mirelx_Node_getGLProgram, 0)) \
  M(Node, getGLProgramState, 0) \
  R(MX_FN(Node, getParent, 0)) \
  M(Node, getScene, 0) \
  R(MX_FN(Node, getScheduler, 0)) \
  R(MX_FN(Node, getChildren, 0)) \
  M(Node, _setLocalZOrder, 1) \
  M(Node, setLocalZOrder, 1) \
  M(Node, setTag, 1) \
  M(Node, stopActionByTag, 1) \
  M(Node, stopAllActionsByTag, 1) \
  M(Node, stopActionsByFlags, 1) \
  M(Node, setGlobalZOrder, 1) \
  M(Node, setPositionX, 1) \
  M(Node, setPositionY, 1) \
  R(MX_FN_AS("setVertexZ", js_mirelx_Node_setPositionZ, 1)) \
  M(Node, setRotation, 1) \
  R(MX_FN_AS("setRotationX", js_mirelx_Node_setRotationSkewX, 1)) \
  R(MX_FN_AS("setRotationY", js_mirelx_Node_setRotationSkewY, 1)) \
  M(Node, setScaleX, 1) \
  M(Node, setScaleY, 1) \
  M(Node, setScaleZ, 1) \
  M(Node, setSkewX, 1) \
  M(Node, setSkewY, 1) \
  M(Node, update, 1) \
  R(MX_FN(Node, setScale, 2)) \
  M(Node, setCascadeColorEnabled, 1) \
  M(Node, setCascadeOpacityEnabled, 1) \
  M(Node, setIgnoreAnchorPointForPosition, 1) \
  M(Node, setOpacityModifyRGB, 1) \
  M(Node, setVisible, 1) \
  R(MX_FN_AS("removeAllChildren", js_mirelx_Node_removeAllChildrenWithCleanup, 1)) \
  R(MX_FN_AS("removeFromParent", js_mirelx_Node_removeFromParentAndCleanup, 1)) \
  M(Node, setOpacity, 1) \
  M(Node, updateDisplayedOpacity, 1) \
  R(MX_FN(Node, setCameraMask, 2)) \
  M(Node, setName, 1) \
  M(Node, isScheduled, 1) \
  R(MX_FN(Node, removeChildByName, 2)) \
  R(MX_FN(Node, removeChildByTag, 2)) \
  R(MX_FN(Node, removeChild, 2)) \
  M(Node, getChildByName, 1) \
  M(Node, getChildByTag, 1) \
  M(Node, getActionByTag, 1) \
  M(Node, getComponent, 1) \
  M(Node, convertToNodeSpace, 1) \
  M(Node, convertToNodeSpaceAR, 1) \
  M(Node, convertTouchToNodeSpace, 1) \
  M(Node, convertTouchToNodeSpaceAR, 1) \
  M(Node, setNormalizedPosition, 1) \
  M(Node, updateDisplayedColor, 1) \
  M(Node, setNodeToParentTransform, 1) \
  M(Node, setParent, 1) \
  M(Node, reorderChild, 2) \
  M(Node, insertChildBefore, 2) \
  M(Node, runAction, 1) \
  M(Node, stopAction, 1) \
  M(Node, setActionManager, 1) \
  M(Node, setEventDispatcher, 1) \
  R(MX_FN_AS("setShaderProgram", js_mirelx_Node_setGLProgram, 1)) \
  M(Node, setGLProgramState, 1) \
  M(Node, setScheduler, 1) \
  M(Node, setUserObject, 1) \
  R(MX_FN(Node, removeComponent, 1)) \
  R(MX_FN(Node, addChild, 4)) \
  R(MX_FN(Node, draw, 3)) \
  R(MX_FN(Node, visit, 3)) \
  R(MX_FN(Node, enumerateChildren, 2)) \
  M(Node, setOnEnterCallback, 1) \
  M(Node, setOnExitCallback, 1) \
  M(Node, setonEnterTransitionDidFinishCallback, 1) \
  M(Node, setonExitTransitionDidStartCallback, 1) \
  R(MX_FN(Node, ctor, 0))
// clang-format on
NODE_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
MX_METHOD(Node, getPositionZ)
MX_METHOD(Node, getRotationSkewX)
MX_METHOD(Node, getRotationSkewY)
MX_METHOD_OVERLOADS(Node, getPosition, MX_MEMBER(Node, getPosition, const mirel2d::Vec2&() const))
MX_METHOD(Node, getNodeToWorldAffineTransform)
MX_METHOD(Node, getParentToNodeAffineTransform)
MX_METHOD(Node, getWorldToNodeAffineTransform)
MX_METHOD(Node, getNodeToWorldTransform)
MX_METHOD(Node, getParentToNodeTransform)
MX_METHOD(Node, getWorldToNodeTransform)
MX_METHOD_OVERLOADS(Node, getNodeToParentAffineTransform,
                    MX_MEMBER(Node, getNodeToParentAffineTransform, mirel2d::AffineTransform(Node*) const),
                    MX_MEMBER(Node, getNodeToParentAffineTransform, mirel2d::AffineTransform() const))
MX_METHOD_OVERLOADS(Node, getNodeToParentTransform,
                    MX_MEMBER(Node, getNodeToParentTransform, mirel2d::Mat4(Node*) const),
                    MX_MEMBER(Node, getNodeToParentTransform, const mirel2d::Mat4&() const))
MX_METHOD_OVERLOADS(Node, getActionManager, MX_MEMBER(Node, getActionManager, mirel2d::ActionManager*()))
MX_METHOD(Node, getGLProgram)
MX_METHOD_OVERLOADS(Node, getParent, MX_MEMBER(Node, getParent, Node*()))
MX_METHOD_OVERLOADS(Node, getScheduler, MX_MEMBER(Node, getScheduler, mirel2d::Scheduler*()))
MX_METHOD_OVERLOADS(Node, getChildren, MX_MEMBER(Node, getChildren, std::vector<Node*>&()))
MX_METHOD(Node, setPositionZ)
MX_METHOD(Node, setRotationSkewX)
MX_METHOD(Node, setRotationSkewY)
MX_METHOD_OVERLOADS(Node, setScale, MX_MEMBER(Node, setScale, void(float, float)),
                    MX_MEMBER(Node, setScale, void(float)))
MX_METHOD_OVERLOADS(Node, removeAllChildrenWithCleanup, &Node::removeAllChildrenWithCleanup, &Node::removeAllChildren)
MX_METHOD_OVERLOADS(Node, removeFromParentAndCleanup, &Node::removeFromParentAndCleanup, &Node::removeFromParent)
MX_METHOD_DEFAULTS(Node, setCameraMask, &Node::setCameraMask, 1, true)
MX_METHOD_DEFAULTS(Node, removeChildByName, &Node::removeChildByName, 1, true)
MX_METHOD_DEFAULTS(Node, removeChildByTag, &Node::removeChildByTag, 1, true)
MX_METHOD_DEFAULTS(Node, removeChild, &Node::removeChild, 1, true)
MX_METHOD(Node, setGLProgram)
MX_METHOD_OVERLOADS(Node, removeComponent, MX_MEMBER(Node, removeComponent, bool(mirel2d::Component*)),
                    MX_MEMBER(Node, removeComponent, bool(const std::string&)))
MX_METHOD_OVERLOADS(Node, addChild, MX_MEMBER(Node, addChild, void(Node*, int)), MX_MEMBER(Node, addChild, void(Node*)),
                    MX_MEMBER(Node, addChild, void(Node*, int, int)),
                    MX_MEMBER(Node, addChild, void(Node*, int, const std::string&)))
MX_METHOD_OVERLOADS(Node, draw, MX_MEMBER(Node, draw, void()), &draw_with)
MX_METHOD_OVERLOADS(Node, visit, MX_MEMBER(Node, visit, void()), &visit_with)
MX_BIND_METHOD(Node, enumerateChildren, &enumerate_children)
MX_FACTORY(Node, create, &Node::create)

const JSFunctionSpec js_mirelx_Node_methods[] = {NODE_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};

// create is the one static and takes no arguments; MX_FACTORY makes its native apart from the
// method list. The bindings above it follow two patterns worth knowing before adding more.
// Defaults fill in trailing arguments: removeChild(child) runs as removeChild(child, true).
// Overloads are listed in the order they are tried, which matters where two forms take the same
// number of arguments, as with addChild, whose form ending in an int stands before the one ending
// in a string. For setScale the counts 2 and 1 already tell the forms apart.
const JSFunctionSpec js_mirelx_Node_statics[] = {MX_FN(Node, create, 0), JS_FS_END};
