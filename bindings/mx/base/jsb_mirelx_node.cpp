// Natives of mx.Node.

#include "2d/Component.h"
#include "2d/Node.h"
#include "2d/NodeTypes.h"
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Scheduler.h"
#include "bindings/mx/base/jsb_scheduling_natives.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "event/EventDispatcher.h"
#include "event/Touch.h"
#include "js/PropertySpec.h"
#include "renderer/Renderer.h"
#include "renderer/RendererTypes.h"

// Gives scripts the scene node through one method table that mixes engine members, small adapters
// and natives defined elsewhere. Overloaded members list their signatures, and the script's
// arguments pick one: setScale(2, 3) fits the two-float form, setScale(2) the single one. R rows
// can give a native another script name, so getNodeToWorldTransform returns the affine transform
// while getNodeToWorldTransform3D returns the Mat4. The natives those rows name are bound after
// the row macro but before MX_METHOD_TABLE expands it, and must stay there. Rows after
// MX_LATER_STAGE add lifecycle, scheduling and MXNode natives.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::Node;

namespace {

// The renderer has no script class: scripts can only pass null (or an
// unrelated object) there, so the engine always draws with its own.
void draw_with(Node* self, mirel2d::Ref*, const mirel2d::Mat4& transform, unsigned int flags) {
  // The three arguments select the engine's draw overload that takes a renderer, not the draw()
  // listed beside this adapter in the table. A script therefore has two forms: draw() with no
  // arguments, and draw(null, transform, flags) with three, since self is the script's this object
  // and is not counted. The second parameter has no name because its value is dropped, yet it must
  // stay in the signature: without it, transform would be read from the script's first argument
  // and flags from its second.
  self->draw(nullptr, transform, flags);
}
// A free function whose first parameter is the node can stand in an overload list next to a real
// member, which is how the visit row combines this adapter with visit(). Keep self first and the
// others in the script's order, because arguments are matched by position. Declaring the ignored
// parameter as a plain Ref pointer avoids asking for a conversion to the renderer type, for which
// scripts have no class.
void visit_with(Node* self, mirel2d::Ref*, const mirel2d::Mat4& transform, unsigned int flags) {
  // Only the renderer is replaced; transform and flags reach the engine as the script gave them.
  // For visit(null, m, 1) the node sees a null renderer, the matrix m and flags 1, and an
  // unrelated object in place of null leads to exactly the same call.
  self->visit(nullptr, transform, flags);
}
// The adapter exists for its parameter type, as the body merely forwards. Binding the member
// directly would convert the callback by the engine's own parameter type, whereas RequiredFunction
// puts its own conversion rule on that argument, and AudioEngine's preload shows the plain
// std::function form for comparison. The callback receives a node and must yield a bool, so a
// change to that signature here has to match what enumerateChildren accepts.
void enumerate_children(Node* self, const std::string& name, RequiredFunction<bool(Node*)> callback) {
  // The engine knows nothing of the RequiredFunction wrapper, so the callable inside it is handed
  // over. Nothing is returned: a script learns which children matched only through the calls made
  // to its callback.
  self->enumerateChildren(name, callback.fn);
}

}  // namespace

// clang-format off
#define NODE_METHODS(M, B, R) \
  M(Node, addComponent) \
  M(Node, removeAllComponents) \
  M(Node, sortAllChildren) \
  M(Node, stopAllActions) \
  M(Node, updateOrderOfArrival) \
  M(Node, updateTransform) \
  M(Node, init) \
  M(Node, isCascadeColorEnabled) \
  M(Node, isCascadeOpacityEnabled) \
  M(Node, isIgnoreAnchorPointForPosition) \
  M(Node, isOpacityModifyRGB) \
  M(Node, isRunning) \
  M(Node, isVisible) \
  M(Node, getGlobalZOrder) \
  M(Node, getPositionX) \
  M(Node, getPositionY) \
  R(MX_FN_AS("getVertexZ", js_mirelx_Node_getPositionZ)) \
  M(Node, getRotation) \
  R(MX_FN_AS("getRotationX", js_mirelx_Node_getRotationSkewX)) \
  R(MX_FN_AS("getRotationY", js_mirelx_Node_getRotationSkewY)) \
  M(Node, getScale) \
  M(Node, getScaleX) \
  M(Node, getScaleY) \
  M(Node, getScaleZ) \
  M(Node, getSkewX) \
  M(Node, getSkewY) \
  M(Node, getLocalZOrder) \
  M(Node, getTag) \
  M(Node, getChildrenCount) \
  M(Node, getNumberOfRunningActions) \
  M(Node, getOpacity) \
  M(Node, getDisplayedOpacity) \
  M(Node, getCameraMask) \
  M(Node, getName) \
  M(Node, getDescription) \
  M(Node, getAnchorPoint) \
  M(Node, getAnchorPointInPoints) \
  M(Node, getNormalizedPosition) \
  B(Node, getPosition, method_overloads<MX_MEMBER(Node, getPosition, const mirel2d::Vec2&() const)>()) \
  M(Node, getContentSize) \
  M(Node, getBoundingBox) \
  M(Node, getColor) \
  M(Node, getDisplayedColor) \
  R(MX_FN_AS("getNodeToWorldTransform", js_mirelx_Node_getNodeToWorldAffineTransform)) \
  R(MX_FN_AS("getParentToNodeTransform", js_mirelx_Node_getParentToNodeAffineTransform)) \
  R(MX_FN_AS("getWorldToNodeTransform", js_mirelx_Node_getWorldToNodeAffineTransform)) \
  R(MX_FN_AS("getNodeToWorldTransform3D", js_mirelx_Node_getNodeToWorldTransform)) \
  R(MX_FN_AS("getParentToNodeTransform3D", js_mirelx_Node_getParentToNodeTransform)) \
  R(MX_FN_AS("getWorldToNodeTransform3D", js_mirelx_Node_getWorldToNodeTransform)) \
  R(MX_FN_AS("getNodeToParentTransform", js_mirelx_Node_getNodeToParentAffineTransform, 0)) \
  R(MX_FN_AS("getNodeToParentTransform3D", js_mirelx_Node_getNodeToParentTransform, 0)) \
  B(Node, getActionManager, method_overloads<MX_MEMBER(Node, getActionManager, mirel2d::ActionManager*())>()) \
  M(Node, getEventDispatcher) \
  R(MX_FN_AS("getShaderProgram", js_mirelx_Node_getGLProgram)) \
  M(Node, getGLProgramState) \
  B(Node, getParent, method_overloads<MX_MEMBER(Node, getParent, Node*())>()) \
  M(Node, getScene) \
  B(Node, getScheduler, method_overloads<MX_MEMBER(Node, getScheduler, mirel2d::Scheduler*())>()) \
  B(Node, getChildren, method_overloads<MX_MEMBER(Node, getChildren, std::vector<Node*>&())>()) \
  M(Node, _setLocalZOrder) \
  M(Node, setLocalZOrder) \
  M(Node, setTag) \
  M(Node, stopActionByTag) \
  M(Node, stopAllActionsByTag) \
  M(Node, stopActionsByFlags) \
  M(Node, setGlobalZOrder) \
  M(Node, setPositionX) \
  M(Node, setPositionY) \
  R(MX_FN_AS("setVertexZ", js_mirelx_Node_setPositionZ)) \
  M(Node, setRotation) \
  R(MX_FN_AS("setRotationX", js_mirelx_Node_setRotationSkewX)) \
  R(MX_FN_AS("setRotationY", js_mirelx_Node_setRotationSkewY)) \
  M(Node, setScaleX) \
  M(Node, setScaleY) \
  M(Node, setScaleZ) \
  M(Node, setSkewX) \
  M(Node, setSkewY) \
  M(Node, update) \
  B(Node, setScale, method_overloads<MX_MEMBER(Node, setScale, void(float, float)), MX_MEMBER(Node, setScale, void(float))>()) \
  M(Node, setCascadeColorEnabled) \
  M(Node, setCascadeOpacityEnabled) \
  M(Node, setIgnoreAnchorPointForPosition) \
  M(Node, setOpacityModifyRGB) \
  M(Node, setVisible) \
  R(MX_FN_AS("removeAllChildren", js_mirelx_Node_removeAllChildrenWithCleanup)) \
  R(MX_FN_AS("removeFromParent", js_mirelx_Node_removeFromParentAndCleanup)) \
  M(Node, setOpacity) \
  M(Node, updateDisplayedOpacity) \
  B(Node, setCameraMask, method_defaults<&Node::setCameraMask, 1>(true)) \
  M(Node, setName) \
  M(Node, isScheduled) \
  B(Node, removeChildByName, method_defaults<&Node::removeChildByName, 1>(true)) \
  B(Node, removeChildByTag, method_defaults<&Node::removeChildByTag, 1>(true)) \
  B(Node, removeChild, method_defaults<&Node::removeChild, 1>(true)) \
  M(Node, getChildByName) \
  M(Node, getChildByTag) \
  M(Node, getActionByTag) \
  M(Node, getComponent) \
  M(Node, convertToNodeSpace) \
  M(Node, convertToNodeSpaceAR) \
  M(Node, convertTouchToNodeSpace) \
  M(Node, convertTouchToNodeSpaceAR) \
  M(Node, setNormalizedPosition) \
  M(Node, updateDisplayedColor) \
  M(Node, setNodeToParentTransform) \
  M(Node, setParent) \
  M(Node, reorderChild) \
  M(Node, insertChildBefore) \
  M(Node, runAction) \
  M(Node, stopAction) \
  M(Node, setActionManager) \
  M(Node, setEventDispatcher) \
  R(MX_FN_AS("setShaderProgram", js_mirelx_Node_setGLProgram)) \
  M(Node, setGLProgramState) \
  M(Node, setScheduler) \
  M(Node, setUserObject) \
  B(Node, removeComponent, method_overloads<MX_MEMBER(Node, removeComponent, bool(mirel2d::Component*)), MX_MEMBER(Node, removeComponent, bool(const std::string&))>()) \
  B(Node, addChild, counted<4>(method_overloads<MX_MEMBER(Node, addChild, void(Node*, int)), MX_MEMBER(Node, addChild, void(Node*)), MX_MEMBER(Node, addChild, void(Node*, int, int)), MX_MEMBER(Node, addChild, void(Node*, int, const std::string&))>())) \
  B(Node, draw, method_overloads<MX_MEMBER(Node, draw, void()), &draw_with>()) \
  B(Node, visit, method_overloads<MX_MEMBER(Node, visit, void()), &visit_with>()) \
  B(Node, enumerateChildren, method<&enumerate_children>()) \
  M(Node, setOnEnterCallback) \
  M(Node, setOnExitCallback) \
  M(Node, setonEnterTransitionDidFinishCallback) \
  M(Node, setonExitTransitionDidStartCallback) \
  R(MX_FN(Node, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0)) \
  R(MX_FN(Node, onEnter, 0)) \
  R(MX_FN(Node, onExit, 0)) \
  R(MX_FN(Node, onEnterTransitionDidFinish, 0)) \
  R(MX_FN(Node, onExitTransitionDidStart, 0)) \
  R(MX_FN(Node, cleanup, 0)) \
  R(MX_FN_AS("schedule", js_MXNode_schedule, 1)) \
  R(MX_FN_AS("scheduleOnce", js_MXNode_scheduleOnce, 1)) \
  R(MX_FN(MXNode, scheduleUpdateWithPriority, 1)) \
  R(MX_FN(MXNode, unscheduleUpdate, 0)) \
  R(MX_FN(MXNode, scheduleUpdate, 0)) \
  R(MX_FN_AS("unschedule", js_MXNode_unschedule, 1)) \
  R(MX_FN(MXNode, unscheduleAllCallbacks, 0)) \
  R(MX_FN(MXNode, setPosition, 1)) \
  R(MX_FN(MXNode, setContentSize, 1)) \
  R(MX_FN(MXNode, setAnchorPoint, 1)) \
  R(MX_FN(MXNode, setColor, 1)) \
  R(MX_FN(MXNode, pause, 0)) \
  R(MX_FN(MXNode, resume, 0)) \
  R(MX_FN(MXNode, convertToWorldSpace, 0)) \
  R(MX_FN(MXNode, convertToWorldSpaceAR, 0)) \
  R(MX_FN(Node, setAdditionalTransform, 1))
// clang-format on
MX_BIND(js_mirelx_Node_getPositionZ, method<&mirel2d::Node::getPositionZ>())
MX_BIND(js_mirelx_Node_getRotationSkewX, method<&mirel2d::Node::getRotationSkewX>())
MX_BIND(js_mirelx_Node_getRotationSkewY, method<&mirel2d::Node::getRotationSkewY>())
MX_BIND(js_mirelx_Node_getNodeToWorldAffineTransform, method<&mirel2d::Node::getNodeToWorldAffineTransform>())
MX_BIND(js_mirelx_Node_getParentToNodeAffineTransform, method<&mirel2d::Node::getParentToNodeAffineTransform>())
MX_BIND(js_mirelx_Node_getWorldToNodeAffineTransform, method<&mirel2d::Node::getWorldToNodeAffineTransform>())
MX_BIND(js_mirelx_Node_getNodeToWorldTransform, method<&mirel2d::Node::getNodeToWorldTransform>())
MX_BIND(js_mirelx_Node_getParentToNodeTransform, method<&mirel2d::Node::getParentToNodeTransform>())
MX_BIND(js_mirelx_Node_getWorldToNodeTransform, method<&mirel2d::Node::getWorldToNodeTransform>())
MX_BIND(js_mirelx_Node_getNodeToParentAffineTransform,
        method_overloads<MX_MEMBER(Node, getNodeToParentAffineTransform, mirel2d::AffineTransform(Node*) const),
                         MX_MEMBER(Node, getNodeToParentAffineTransform, mirel2d::AffineTransform() const)>())
MX_BIND(js_mirelx_Node_getNodeToParentTransform,
        method_overloads<MX_MEMBER(Node, getNodeToParentTransform, mirel2d::Mat4(Node*) const),
                         MX_MEMBER(Node, getNodeToParentTransform, const mirel2d::Mat4&() const)>())
MX_BIND(js_mirelx_Node_getGLProgram, method<&mirel2d::Node::getGLProgram>())
MX_BIND(js_mirelx_Node_setPositionZ, method<&mirel2d::Node::setPositionZ>())
MX_BIND(js_mirelx_Node_setRotationSkewX, method<&mirel2d::Node::setRotationSkewX>())
MX_BIND(js_mirelx_Node_setRotationSkewY, method<&mirel2d::Node::setRotationSkewY>())
MX_BIND(js_mirelx_Node_removeAllChildrenWithCleanup,
        method_overloads<&Node::removeAllChildrenWithCleanup, &Node::removeAllChildren>())
MX_BIND(js_mirelx_Node_removeFromParentAndCleanup,
        method_overloads<&Node::removeFromParentAndCleanup, &Node::removeFromParent>())
MX_BIND(js_mirelx_Node_setGLProgram, method<&mirel2d::Node::setGLProgram>())
// clang-format off
#define NODE_STATICS(S, F, B, R) \
  F(Node, create)
// clang-format on
MX_METHOD_TABLE(Node, NODE_METHODS)

MX_STATIC_TABLE(Node, NODE_STATICS)
