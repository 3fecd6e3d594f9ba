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

#define MX_SOURCE_PATH "auto/jsb_mirelx_node"

using mirel2d::Node;

namespace {

// The renderer has no script class: scripts can only pass null (or an
// unrelated object) there, so the engine always draws with its own.
void draw_with(Node* self, mirel2d::Ref*, const mirel2d::Mat4& transform, unsigned int flags) {
  self->draw(nullptr, transform, flags);
}
void visit_with(Node* self, mirel2d::Ref*, const mirel2d::Mat4& transform, unsigned int flags) {
  self->visit(nullptr, transform, flags);
}
void enumerate_children(Node* self, const std::string& name, RequiredFunction<bool(Node*)> callback) {
  self->enumerateChildren(name, callback.fn);
}

}  // namespace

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

const JSFunctionSpec js_mirelx_Node_methods[] = {
    MX_FN(Node, addComponent, 1),
    MX_FN(Node, removeAllComponents, 0),
    MX_FN(Node, sortAllChildren, 0),
    MX_FN(Node, stopAllActions, 0),
    MX_FN(Node, updateOrderOfArrival, 0),
    MX_FN(Node, updateTransform, 0),
    MX_FN(Node, init, 0),
    MX_FN(Node, isCascadeColorEnabled, 0),
    MX_FN(Node, isCascadeOpacityEnabled, 0),
    MX_FN(Node, isIgnoreAnchorPointForPosition, 0),
    MX_FN(Node, isOpacityModifyRGB, 0),
    MX_FN(Node, isRunning, 0),
    MX_FN(Node, isVisible, 0),
    MX_FN(Node, getGlobalZOrder, 0),
    MX_FN(Node, getPositionX, 0),
    MX_FN(Node, getPositionY, 0),
    MX_FN_AS("getVertexZ", js_mirelx_Node_getPositionZ, 0),
    MX_FN(Node, getRotation, 0),
    MX_FN_AS("getRotationX", js_mirelx_Node_getRotationSkewX, 0),
    MX_FN_AS("getRotationY", js_mirelx_Node_getRotationSkewY, 0),
    MX_FN(Node, getScale, 0),
    MX_FN(Node, getScaleX, 0),
    MX_FN(Node, getScaleY, 0),
    MX_FN(Node, getScaleZ, 0),
    MX_FN(Node, getSkewX, 0),
    MX_FN(Node, getSkewY, 0),
    MX_FN(Node, getLocalZOrder, 0),
    MX_FN(Node, getTag, 0),
    MX_FN(Node, getChildrenCount, 0),
    MX_FN(Node, getNumberOfRunningActions, 0),
    MX_FN(Node, getOpacity, 0),
    MX_FN(Node, getDisplayedOpacity, 0),
    MX_FN(Node, getCameraMask, 0),
    MX_FN(Node, getName, 0),
    MX_FN(Node, getDescription, 0),
    MX_FN(Node, getAnchorPoint, 0),
    MX_FN(Node, getAnchorPointInPoints, 0),
    MX_FN(Node, getNormalizedPosition, 0),
    MX_FN(Node, getPosition, 0),
    MX_FN(Node, getContentSize, 0),
    MX_FN(Node, getBoundingBox, 0),
    MX_FN(Node, getColor, 0),
    MX_FN(Node, getDisplayedColor, 0),
    MX_FN_AS("getNodeToWorldTransform", js_mirelx_Node_getNodeToWorldAffineTransform, 0),
    MX_FN_AS("getParentToNodeTransform", js_mirelx_Node_getParentToNodeAffineTransform, 0),
    MX_FN_AS("getWorldToNodeTransform", js_mirelx_Node_getWorldToNodeAffineTransform, 0),
    MX_FN_AS("getNodeToWorldTransform3D", js_mirelx_Node_getNodeToWorldTransform, 0),
    MX_FN_AS("getParentToNodeTransform3D", js_mirelx_Node_getParentToNodeTransform, 0),
    MX_FN_AS("getWorldToNodeTransform3D", js_mirelx_Node_getWorldToNodeTransform, 0),
    MX_FN_AS("getNodeToParentTransform", js_mirelx_Node_getNodeToParentAffineTransform, 0),
    MX_FN_AS("getNodeToParentTransform3D", js_mirelx_Node_getNodeToParentTransform, 0),
    MX_FN(Node, getActionManager, 0),
    MX_FN(Node, getEventDispatcher, 0),
    MX_FN_AS("getShaderProgram", js_mirelx_Node_getGLProgram, 0),
    MX_FN(Node, getGLProgramState, 0),
    MX_FN(Node, getParent, 0),
    MX_FN(Node, getScene, 0),
    MX_FN(Node, getScheduler, 0),
    MX_FN(Node, getChildren, 0),
    MX_FN(Node, _setLocalZOrder, 1),
    MX_FN(Node, setLocalZOrder, 1),
    MX_FN(Node, setTag, 1),
    MX_FN(Node, stopActionByTag, 1),
    MX_FN(Node, stopAllActionsByTag, 1),
    MX_FN(Node, stopActionsByFlags, 1),
    MX_FN(Node, setGlobalZOrder, 1),
    MX_FN(Node, setPositionX, 1),
    MX_FN(Node, setPositionY, 1),
    MX_FN_AS("setVertexZ", js_mirelx_Node_setPositionZ, 1),
    MX_FN(Node, setRotation, 1),
    MX_FN_AS("setRotationX", js_mirelx_Node_setRotationSkewX, 1),
    MX_FN_AS("setRotationY", js_mirelx_Node_setRotationSkewY, 1),
    MX_FN(Node, setScaleX, 1),
    MX_FN(Node, setScaleY, 1),
    MX_FN(Node, setScaleZ, 1),
    MX_FN(Node, setSkewX, 1),
    MX_FN(Node, setSkewY, 1),
    MX_FN(Node, update, 1),
    MX_FN(Node, setScale, 2),
    MX_FN(Node, setCascadeColorEnabled, 1),
    MX_FN(Node, setCascadeOpacityEnabled, 1),
    MX_FN(Node, setIgnoreAnchorPointForPosition, 1),
    MX_FN(Node, setOpacityModifyRGB, 1),
    MX_FN(Node, setVisible, 1),
    MX_FN_AS("removeAllChildren", js_mirelx_Node_removeAllChildrenWithCleanup, 1),
    MX_FN_AS("removeFromParent", js_mirelx_Node_removeFromParentAndCleanup, 1),
    MX_FN(Node, setOpacity, 1),
    MX_FN(Node, updateDisplayedOpacity, 1),
    MX_FN(Node, setCameraMask, 2),
    MX_FN(Node, setName, 1),
    MX_FN(Node, isScheduled, 1),
    MX_FN(Node, removeChildByName, 2),
    MX_FN(Node, removeChildByTag, 2),
    MX_FN(Node, removeChild, 2),
    MX_FN(Node, getChildByName, 1),
    MX_FN(Node, getChildByTag, 1),
    MX_FN(Node, getActionByTag, 1),
    MX_FN(Node, getComponent, 1),
    MX_FN(Node, convertToNodeSpace, 1),
    MX_FN(Node, convertToNodeSpaceAR, 1),
    MX_FN(Node, convertTouchToNodeSpace, 1),
    MX_FN(Node, convertTouchToNodeSpaceAR, 1),
    MX_FN(Node, setNormalizedPosition, 1),
    MX_FN(Node, updateDisplayedColor, 1),
    MX_FN(Node, setNodeToParentTransform, 1),
    MX_FN(Node, setParent, 1),
    MX_FN(Node, reorderChild, 2),
    MX_FN(Node, insertChildBefore, 2),
    MX_FN(Node, runAction, 1),
    MX_FN(Node, stopAction, 1),
    MX_FN(Node, setActionManager, 1),
    MX_FN(Node, setEventDispatcher, 1),
    MX_FN_AS("setShaderProgram", js_mirelx_Node_setGLProgram, 1),
    MX_FN(Node, setGLProgramState, 1),
    MX_FN(Node, setScheduler, 1),
    MX_FN(Node, setUserObject, 1),
    MX_FN(Node, removeComponent, 1),
    MX_FN(Node, addChild, 4),
    MX_FN(Node, draw, 3),
    MX_FN(Node, visit, 3),
    MX_FN(Node, enumerateChildren, 2),
    MX_FN(Node, setOnEnterCallback, 1),
    MX_FN(Node, setOnExitCallback, 1),
    MX_FN(Node, setonEnterTransitionDidFinishCallback, 1),
    MX_FN(Node, setonExitTransitionDidStartCallback, 1),
    MX_FN(Node, ctor, 0),
    JS_FS_END};

const JSFunctionSpec js_mirelx_Node_statics[] = {MX_FN(Node, create, 0), JS_FS_END};
