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
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"
#include "renderer/Renderer.h"
#include "renderer/RendererTypes.h"

// Gives scripts the engine's scene node: its position and transforms, children, components,
// actions, and enter and exit callbacks. Natives are generated by macros from Node's member
// functions, with a choice of form where the engine has several, and small adapters replace those
// forms whose parameters do not suit a script. A script call goes through the methods table to a
// native, which converts the arguments and runs the engine function on the node. Script names and
// native names differ in places, so the table is where to look up which engine function a script
// call reaches.
#define MX_SOURCE_PATH "auto/jsb_mirelx_node"

using mirel2d::Node;

namespace {

// The renderer has no script class: scripts can only pass null (or an
// unrelated object) there, so the engine always draws with its own.
void draw_with(Node* self, mirel2d::Ref*, const mirel2d::Mat4& transform, unsigned int flags) {
  // A script calls this form as draw(renderer, transform, flags), for example draw(null, m, 0).
  // The first value is accepted to keep the others in their second and third places, then dropped;
  // null goes to the engine in its stead, while transform and flags pass through unchanged.
  self->draw(nullptr, transform, flags);
}
// The counterpart of draw_with for visit. Its first parameter is the node the script calls on and
// the rest are the script's arguments, so it can stand beside a member function in the overload
// list below.
void visit_with(Node* self, mirel2d::Ref*, const mirel2d::Mat4& transform, unsigned int flags) {
  // This reaches the engine's three-argument form. The form without arguments needs no adapter,
  // because the overload list binds the member itself.
  self->visit(nullptr, transform, flags);
}
// The callback is handed a node and answers with a bool. It arrives wrapped in a RequiredFunction,
// while the engine is given the plain function held in fn, so this adapter stands between the two
// to unwrap it. The name passes through unchanged.
void enumerate_children(Node* self, const std::string& name, RequiredFunction<bool(Node*)> callback) {
  self->enumerateChildren(name, callback.fn);
}

}  // namespace

// MX_METHOD needs a name with one engine form. Where a name has more than one signature, MX_MEMBER
// spells out the one wanted; a bare &Node::getParent would not say which is meant. Where several
// forms are listed, the arguments decide: setScale(2) takes the one-float form and setScale(2, 3)
// the other. Two addChild forms both take three arguments, so only the third, an int or a string,
// tells them apart; removeComponent likewise takes a component or a name. With MX_METHOD_DEFAULTS,
// removeChild(child) acts as removeChild(child, true).
MX_METHOD(Node, removeAllComponents)
MX_METHOD(Node, sortAllChildren)
MX_METHOD(Node, stopAllActions)
MX_METHOD(Node, updateOrderOfArrival)
MX_METHOD(Node, updateTransform)
MX_METHOD(Node, init)
MX_METHOD(Node, isCascadeColorEnabled)
MX_METHOD(Node, isCascadeOpacityEnabled)
MX_METHOD(Node, isIgnoreAnchorPointForPosition)
MX_METHOD(Node, isOpacityModifyRGB)
MX_METHOD(Node, isRunning)
MX_METHOD(Node, isVisible)
MX_METHOD(Node, getGlobalZOrder)
MX_METHOD(Node, getPositionX)
MX_METHOD(Node, getPositionY)
MX_METHOD(Node, getPositionZ)
MX_METHOD(Node, getRotation)
MX_METHOD(Node, getRotationSkewX)
MX_METHOD(Node, getRotationSkewY)
MX_METHOD(Node, getScale)
MX_METHOD(Node, getScaleX)
MX_METHOD(Node, getScaleY)
MX_METHOD(Node, getScaleZ)
MX_METHOD(Node, getSkewX)
MX_METHOD(Node, getSkewY)
MX_METHOD(Node, getLocalZOrder)
MX_METHOD(Node, getTag)
MX_METHOD(Node, getChildrenCount)
MX_METHOD(Node, getNumberOfRunningActions)
MX_METHOD(Node, getOpacity)
MX_METHOD(Node, getDisplayedOpacity)
MX_METHOD(Node, getCameraMask)
MX_METHOD(Node, getName)
MX_METHOD(Node, getDescription)
MX_METHOD(Node, getAnchorPoint)
MX_METHOD(Node, getAnchorPointInPoints)
MX_METHOD(Node, getNormalizedPosition)
MX_METHOD_OVERLOADS(Node, getPosition, MX_MEMBER(Node, getPosition, const mirel2d::Vec2&() const))
MX_METHOD(Node, getContentSize)
MX_METHOD(Node, getBoundingBox)
MX_METHOD(Node, getColor)
MX_METHOD(Node, getDisplayedColor)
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
MX_METHOD(Node, getEventDispatcher)
MX_METHOD(Node, getGLProgram)
MX_METHOD(Node, getGLProgramState)
MX_METHOD_OVERLOADS(Node, getParent, MX_MEMBER(Node, getParent, Node*()))
MX_METHOD(Node, getScene)
MX_METHOD_OVERLOADS(Node, getScheduler, MX_MEMBER(Node, getScheduler, mirel2d::Scheduler*()))
MX_METHOD_OVERLOADS(Node, getChildren, MX_MEMBER(Node, getChildren, std::vector<Node*>&()))
MX_METHOD(Node, _setLocalZOrder)
MX_METHOD(Node, setLocalZOrder)
MX_METHOD(Node, setTag)
MX_METHOD(Node, stopActionByTag)
MX_METHOD(Node, stopAllActionsByTag)
MX_METHOD(Node, stopActionsByFlags)
MX_METHOD(Node, setGlobalZOrder)
MX_METHOD(Node, setPositionX)
MX_METHOD(Node, setPositionY)
MX_METHOD(Node, setPositionZ)
MX_METHOD(Node, setRotation)
MX_METHOD(Node, setRotationSkewX)
MX_METHOD(Node, setRotationSkewY)
MX_METHOD(Node, setScaleX)
MX_METHOD(Node, setScaleY)
MX_METHOD(Node, setScaleZ)
MX_METHOD(Node, setSkewX)
MX_METHOD(Node, setSkewY)
MX_METHOD(Node, update)
MX_METHOD_OVERLOADS(Node, setScale, MX_MEMBER(Node, setScale, void(float, float)),
                    MX_MEMBER(Node, setScale, void(float)))
MX_METHOD(Node, setCascadeColorEnabled)
MX_METHOD(Node, setCascadeOpacityEnabled)
MX_METHOD(Node, setIgnoreAnchorPointForPosition)
MX_METHOD(Node, setOpacityModifyRGB)
MX_METHOD(Node, setVisible)
MX_METHOD_OVERLOADS(Node, removeAllChildrenWithCleanup, &Node::removeAllChildrenWithCleanup, &Node::removeAllChildren)
MX_METHOD_OVERLOADS(Node, removeFromParentAndCleanup, &Node::removeFromParentAndCleanup, &Node::removeFromParent)
MX_METHOD(Node, setOpacity)
MX_METHOD(Node, updateDisplayedOpacity)
MX_METHOD_DEFAULTS(Node, setCameraMask, &Node::setCameraMask, 1, true)
MX_METHOD(Node, setName)
MX_METHOD(Node, isScheduled)
MX_METHOD_DEFAULTS(Node, removeChildByName, &Node::removeChildByName, 1, true)
MX_METHOD_DEFAULTS(Node, removeChildByTag, &Node::removeChildByTag, 1, true)
MX_METHOD_DEFAULTS(Node, removeChild, &Node::removeChild, 1, true)
MX_METHOD(Node, getChildByName)
MX_METHOD(Node, getChildByTag)
MX_METHOD(Node, getActionByTag)
MX_METHOD(Node, getComponent)
MX_METHOD(Node, convertToNodeSpace)
MX_METHOD(Node, convertToNodeSpaceAR)
MX_METHOD(Node, convertTouchToNodeSpace)
MX_METHOD(Node, convertTouchToNodeSpaceAR)
MX_METHOD(Node, setNormalizedPosition)
MX_METHOD(Node, updateDisplayedColor)
MX_METHOD(Node, setNodeToParentTransform)
MX_METHOD(Node, setParent)
MX_METHOD(Node, reorderChild)
MX_METHOD(Node, insertChildBefore)
MX_METHOD(Node, runAction)
MX_METHOD(Node, stopAction)
MX_METHOD(Node, setActionManager)
MX_METHOD(Node, setEventDispatcher)
MX_METHOD(Node, setGLProgram)
MX_METHOD(Node, setGLProgramState)
MX_METHOD(Node, setScheduler)
MX_METHOD(Node, setUserObject)
MX_METHOD(Node, addComponent)
MX_METHOD_OVERLOADS(Node, removeComponent, MX_MEMBER(Node, removeComponent, bool(mirel2d::Component*)),
                    MX_MEMBER(Node, removeComponent, bool(const std::string&)))
MX_METHOD_OVERLOADS(Node, addChild, MX_MEMBER(Node, addChild, void(Node*, int)), MX_MEMBER(Node, addChild, void(Node*)),
                    MX_MEMBER(Node, addChild, void(Node*, int, int)),
                    MX_MEMBER(Node, addChild, void(Node*, int, const std::string&)))
MX_METHOD_OVERLOADS(Node, draw, MX_MEMBER(Node, draw, void()), &draw_with)
MX_METHOD_OVERLOADS(Node, visit, MX_MEMBER(Node, visit, void()), &visit_with)
MX_BIND_METHOD(Node, enumerateChildren, &enumerate_children)
MX_METHOD(Node, setOnEnterCallback)
MX_METHOD(Node, setOnExitCallback)
MX_METHOD(Node, setonEnterTransitionDidFinishCallback)
MX_METHOD(Node, setonExitTransitionDidStartCallback)
MX_FACTORY(Node, create, &Node::create)

namespace {
// Permanent keeps scripts from deleting or redefining these properties. JSPROP_READONLY is left
// out, and that matters here: with it, a script object that inherits from Node's prototype could
// not gain its own draw or update by plain assignment.
constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
}

// The script name is a string and the native is a token pasted after js_mirelx_Node_, so a
// misspelt native does not compile, while a misspelt script name goes unnoticed until a script
// uses it. The two are given apart because scripts know several methods by other names: getVertexZ
// runs getPositionZ, getRotationX runs getRotationSkewX, and getShaderProgram runs getGLProgram.
#define MX_FN(script, native, n) JS_FN(script, js_mirelx_Node_##native, n, kFlags)

// Take care with the transform getters. The script's getNodeToWorldTransform runs the affine
// native, while the native called getNodeToWorldTransform is reached as getNodeToWorldTransform3D;
// the other three pairs follow the same pattern. removeAllChildren and removeFromParent run
// natives named for their cleanup forms, which also cover the call with no argument. The numbers
// set the function's length in script and do not restrict a call: draw has 3 but also accepts
// none. ctor is listed with JS_FN directly and has no generating line above. JS_FS_END has to stay
// last, since the table is read up to it.
const JSFunctionSpec js_mirelx_Node_methods[] = {
    MX_FN("addComponent", addComponent, 1),
    MX_FN("removeAllComponents", removeAllComponents, 0),
    MX_FN("sortAllChildren", sortAllChildren, 0),
    MX_FN("stopAllActions", stopAllActions, 0),
    MX_FN("updateOrderOfArrival", updateOrderOfArrival, 0),
    MX_FN("updateTransform", updateTransform, 0),
    MX_FN("init", init, 0),
    MX_FN("isCascadeColorEnabled", isCascadeColorEnabled, 0),
    MX_FN("isCascadeOpacityEnabled", isCascadeOpacityEnabled, 0),
    MX_FN("isIgnoreAnchorPointForPosition", isIgnoreAnchorPointForPosition, 0),
    MX_FN("isOpacityModifyRGB", isOpacityModifyRGB, 0),
    MX_FN("isRunning", isRunning, 0),
    MX_FN("isVisible", isVisible, 0),
    MX_FN("getGlobalZOrder", getGlobalZOrder, 0),
    MX_FN("getPositionX", getPositionX, 0),
    MX_FN("getPositionY", getPositionY, 0),
    MX_FN("getVertexZ", getPositionZ, 0),
    MX_FN("getRotation", getRotation, 0),
    MX_FN("getRotationX", getRotationSkewX, 0),
    MX_FN("getRotationY", getRotationSkewY, 0),
    MX_FN("getScale", getScale, 0),
    MX_FN("getScaleX", getScaleX, 0),
    MX_FN("getScaleY", getScaleY, 0),
    MX_FN("getScaleZ", getScaleZ, 0),
    MX_FN("getSkewX", getSkewX, 0),
    MX_FN("getSkewY", getSkewY, 0),
    MX_FN("getLocalZOrder", getLocalZOrder, 0),
    MX_FN("getTag", getTag, 0),
    MX_FN("getChildrenCount", getChildrenCount, 0),
    MX_FN("getNumberOfRunningActions", getNumberOfRunningActions, 0),
    MX_FN("getOpacity", getOpacity, 0),
    MX_FN("getDisplayedOpacity", getDisplayedOpacity, 0),
    MX_FN("getCameraMask", getCameraMask, 0),
    MX_FN("getName", getName, 0),
    MX_FN("getDescription", getDescription, 0),
    MX_FN("getAnchorPoint", getAnchorPoint, 0),
    MX_FN("getAnchorPointInPoints", getAnchorPointInPoints, 0),
    MX_FN("getNormalizedPosition", getNormalizedPosition, 0),
    MX_FN("getPosition", getPosition, 0),
    MX_FN("getContentSize", getContentSize, 0),
    MX_FN("getBoundingBox", getBoundingBox, 0),
    MX_FN("getColor", getColor, 0),
    MX_FN("getDisplayedColor", getDisplayedColor, 0),
    MX_FN("getNodeToWorldTransform", getNodeToWorldAffineTransform, 0),
    MX_FN("getParentToNodeTransform", getParentToNodeAffineTransform, 0),
    MX_FN("getWorldToNodeTransform", getWorldToNodeAffineTransform, 0),
    MX_FN("getNodeToWorldTransform3D", getNodeToWorldTransform, 0),
    MX_FN("getParentToNodeTransform3D", getParentToNodeTransform, 0),
    MX_FN("getWorldToNodeTransform3D", getWorldToNodeTransform, 0),
    MX_FN("getNodeToParentTransform", getNodeToParentAffineTransform, 0),
    MX_FN("getNodeToParentTransform3D", getNodeToParentTransform, 0),
    MX_FN("getActionManager", getActionManager, 0),
    MX_FN("getEventDispatcher", getEventDispatcher, 0),
    MX_FN("getShaderProgram", getGLProgram, 0),
    MX_FN("getGLProgramState", getGLProgramState, 0),
    MX_FN("getParent", getParent, 0),
    MX_FN("getScene", getScene, 0),
    MX_FN("getScheduler", getScheduler, 0),
    MX_FN("getChildren", getChildren, 0),
    MX_FN("_setLocalZOrder", _setLocalZOrder, 1),
    MX_FN("setLocalZOrder", setLocalZOrder, 1),
    MX_FN("setTag", setTag, 1),
    MX_FN("stopActionByTag", stopActionByTag, 1),
    MX_FN("stopAllActionsByTag", stopAllActionsByTag, 1),
    MX_FN("stopActionsByFlags", stopActionsByFlags, 1),
    MX_FN("setGlobalZOrder", setGlobalZOrder, 1),
    MX_FN("setPositionX", setPositionX, 1),
    MX_FN("setPositionY", setPositionY, 1),
    MX_FN("setVertexZ", setPositionZ, 1),
    MX_FN("setRotation", setRotation, 1),
    MX_FN("setRotationX", setRotationSkewX, 1),
    MX_FN("setRotationY", setRotationSkewY, 1),
    MX_FN("setScaleX", setScaleX, 1),
    MX_FN("setScaleY", setScaleY, 1),
    MX_FN("setScaleZ", setScaleZ, 1),
    MX_FN("setSkewX", setSkewX, 1),
    MX_FN("setSkewY", setSkewY, 1),
    MX_FN("update", update, 1),
    MX_FN("setScale", setScale, 2),
    MX_FN("setCascadeColorEnabled", setCascadeColorEnabled, 1),
    MX_FN("setCascadeOpacityEnabled", setCascadeOpacityEnabled, 1),
    MX_FN("setIgnoreAnchorPointForPosition", setIgnoreAnchorPointForPosition, 1),
    MX_FN("setOpacityModifyRGB", setOpacityModifyRGB, 1),
    MX_FN("setVisible", setVisible, 1),
    MX_FN("removeAllChildren", removeAllChildrenWithCleanup, 1),
    MX_FN("removeFromParent", removeFromParentAndCleanup, 1),
    MX_FN("setOpacity", setOpacity, 1),
    MX_FN("updateDisplayedOpacity", updateDisplayedOpacity, 1),
    MX_FN("setCameraMask", setCameraMask, 2),
    MX_FN("setName", setName, 1),
    MX_FN("isScheduled", isScheduled, 1),
    MX_FN("removeChildByName", removeChildByName, 2),
    MX_FN("removeChildByTag", removeChildByTag, 2),
    MX_FN("removeChild", removeChild, 2),
    MX_FN("getChildByName", getChildByName, 1),
    MX_FN("getChildByTag", getChildByTag, 1),
    MX_FN("getActionByTag", getActionByTag, 1),
    MX_FN("getComponent", getComponent, 1),
    MX_FN("convertToNodeSpace", convertToNodeSpace, 1),
    MX_FN("convertToNodeSpaceAR", convertToNodeSpaceAR, 1),
    MX_FN("convertTouchToNodeSpace", convertTouchToNodeSpace, 1),
    MX_FN("convertTouchToNodeSpaceAR", convertTouchToNodeSpaceAR, 1),
    MX_FN("setNormalizedPosition", setNormalizedPosition, 1),
    MX_FN("updateDisplayedColor", updateDisplayedColor, 1),
    MX_FN("setNodeToParentTransform", setNodeToParentTransform, 1),
    MX_FN("setParent", setParent, 1),
    MX_FN("reorderChild", reorderChild, 2),
    MX_FN("insertChildBefore", insertChildBefore, 2),
    MX_FN("runAction", runAction, 1),
    MX_FN("stopAction", stopAction, 1),
    MX_FN("setActionManager", setActionManager, 1),
    MX_FN("setEventDispatcher", setEventDispatcher, 1),
    MX_FN("setShaderProgram", setGLProgram, 1),
    MX_FN("setGLProgramState", setGLProgramState, 1),
    MX_FN("setScheduler", setScheduler, 1),
    MX_FN("setUserObject", setUserObject, 1),
    MX_FN("removeComponent", removeComponent, 1),
    MX_FN("addChild", addChild, 4),
    MX_FN("draw", draw, 3),
    MX_FN("visit", visit, 3),
    MX_FN("enumerateChildren", enumerateChildren, 2),
    MX_FN("setOnEnterCallback", setOnEnterCallback, 1),
    MX_FN("setOnExitCallback", setOnExitCallback, 1),
    MX_FN("setonEnterTransitionDidFinishCallback", setonEnterTransitionDidFinishCallback, 1),
    MX_FN("setonExitTransitionDidStartCallback", setonExitTransitionDidStartCallback, 1),
    JS_FN("ctor", js_mirelx_Node_ctor, 0, kFlags),
    JS_FS_END};

// create sits in its own table because scripts call it on the class, before there is a node to
// call anything on. Its native comes from MX_FACTORY, unlike those of the methods above, and it
// takes no arguments.
const JSFunctionSpec js_mirelx_Node_statics[] = {MX_FN("create", create, 0), JS_FS_END};
