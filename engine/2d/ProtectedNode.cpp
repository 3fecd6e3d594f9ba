/*
 * Gives a node a second, separate list of children that the ordinary child list does not contain.
 * Adding retains the child, makes this node its parent and, if the node is running, sends it the
 * enter events; detachProtectedChild undoes this for every removal method. Life events, colour,
 * opacity and camera mask go through Node's own handling first and then to the protected list.
 * visit merges both lists for drawing. Event handlers may change the list in mid-walk, so the life
 * and drawing walks use retained copies.
 */
#include "2d/ProtectedNode.h"

#include <algorithm>
#include <cstdio>

#include "base/Log.h"
#include "base/ScriptSupport.h"

namespace mirel2d {

namespace {

// Null when there is no manager or no engine; callers then skip the script bookkeeping.
ScriptEngineProtocol* script_engine() {
  ScriptEngineManager* manager = ScriptEngineManager::peekInstance();
  return manager ? manager->getScriptEngine() : nullptr;
}

// Arrival order settles ties, so siblings with equal z keep a defined drawing order.
bool z_order_less(const Node* a, const Node* b) {
  if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
  return a->getOrderOfArrival() < b->getOrderOfArrival();
}

void release_all(const std::vector<Node*>& nodes) {
  for (Node* node : nodes) node->release();
}

}  // namespace

ProtectedNode* ProtectedNode::create() {
  auto* node = new ProtectedNode();
  if (!node->init()) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

ProtectedNode::ProtectedNode() = default;

ProtectedNode::~ProtectedNode() {
  std::vector<Node*> children;
  // Emptying the member first means that code run by the releases below finds no half-destroyed
  // list.
  children.swap(_protectedChildren);
  for (Node* child : children) {
    // A child that has meanwhile been given another parent keeps it.
    if (child->getParent() == this) child->setParent(nullptr);
    child->release();
  }
}

// Each returned child carries an extra reference, which the caller must give back with
// release_all.
std::vector<Node*> ProtectedNode::ownProtectedChildren() const {
  std::vector<Node*> own;
  for (Node* child : _protectedChildren) {
    if (child->getParent() != this) continue;
    child->retain();
    own.push_back(child);
  }
  return own;
}

// The shorter overloads tolerate null only to pass it on, so the three-argument one is the single
// place that reports it.
void ProtectedNode::addProtectedChild(Node* child) { addProtectedChild(child, child ? child->getLocalZOrder() : 0); }

void ProtectedNode::addProtectedChild(Node* child, int localZOrder) {
  addProtectedChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder, int tag) {
  if (!child) {
    log("ProtectedNode::addProtectedChild: the child is null");
    return;
  }
  if (!canAdopt(child)) return;
  // This reference belongs to the list and is given back by detachProtectedChild or the
  // destructor.
  child->retain();
  child->_setLocalZOrder(localZOrder);
  child->setTag(tag);
  child->updateOrderOfArrival();
  _protectedChildren.push_back(child);
  _reorderProtectedChildDirty = true;
  child->setParent(this);
  // The child takes on the current displayed values now, since otherwise it would wait for the
  // next cascade.
  if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(_displayedOpacity);
  if (_cascadeColorEnabled) child->updateDisplayedColor(_displayedColor);
  if (ScriptEngineProtocol* engine = script_engine()) engine->attachNativeRef(this, child);
  if (_running) {
    child->retain();  // an enter handler may remove it again
    child->onEnter();
    child->onEnterTransitionDidFinish();
    child->release();
  }
}

Node* ProtectedNode::getProtectedChildByTag(int tag) {
  if (tag == INVALID_TAG) {
    log("ProtectedNode::getProtectedChildByTag: invalid tag");
    return nullptr;
  }
  // If several children share a tag, the first in current list order wins, and sorting can change
  // which one that is.
  for (Node* child : _protectedChildren)
    if (child->getTag() == tag) return child;
  return nullptr;
}

void ProtectedNode::detachProtectedChild(size_t index, bool doCleanup) {
  Node* child = _protectedChildren[index];
  // This temporary reference keeps the child alive through the handlers below, even if one of them
  // removes it from the list and so drops the list's reference.
  child->retain();
  if (child->isRunning()) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (doCleanup) child->cleanup();
  if (ScriptEngineProtocol* engine = script_engine()) engine->detachNativeRef(this, child);
  // The handlers may have changed the list: find the child again.
  auto it = std::find(_protectedChildren.begin(), _protectedChildren.end(), child);
  // If a handler has already removed the child, the nested call released the list's reference, and
  // doing so again here would be one release too many.
  if (it != _protectedChildren.end()) {
    _protectedChildren.erase(it);
    if (child->getParent() == this) child->setParent(nullptr);
    child->release();
  }
  child->release();
}

void ProtectedNode::removeProtectedChild(Node* child, bool doCleanup) {
  if (!child) {
    log("ProtectedNode::removeProtectedChild: the child is null");
    return;
  }
  auto it = std::find(_protectedChildren.begin(), _protectedChildren.end(), child);
  if (it == _protectedChildren.end()) return;
  detachProtectedChild(static_cast<size_t>(it - _protectedChildren.begin()), doCleanup);
}

void ProtectedNode::removeProtectedChildByTag(int tag, bool doCleanup) {
  if (Node* child = getProtectedChildByTag(tag)) {
    removeProtectedChild(child, doCleanup);
  } else {
    log("ProtectedNode::removeProtectedChildByTag: no child with tag %d", tag);
  }
}

void ProtectedNode::removeAllProtectedChildren() { removeAllProtectedChildrenWithCleanup(true); }

// Children go from the end, so erasing shifts no others, and the size is read afresh each time
// because handlers may change the list.
void ProtectedNode::removeAllProtectedChildrenWithCleanup(bool doCleanup) {
  while (!_protectedChildren.empty()) detachProtectedChild(_protectedChildren.size() - 1, doCleanup);
}

void ProtectedNode::reorderProtectedChild(Node* child, int localZOrder) {
  if (!child || std::find(_protectedChildren.begin(), _protectedChildren.end(), child) == _protectedChildren.end()) {
    log("ProtectedNode::reorderProtectedChild: not a protected child of this node");
    return;
  }
  // Arrival is renewed as well as z, because it decides the child's place among siblings of equal
  // z.
  child->updateOrderOfArrival();
  child->_setLocalZOrder(localZOrder);
  _reorderProtectedChildDirty = true;
}

void ProtectedNode::sortAllProtectedChildren() {
  if (!_reorderProtectedChildDirty) return;
  // Sorting waits until it is needed, so many additions or reorderings cost one sort.
  std::stable_sort(_protectedChildren.begin(), _protectedChildren.end(), z_order_less);
  _reorderProtectedChildDirty = false;
}

// ---------------------------------------------------------------- life

// A handler may take out a protected child the walk has yet to reach: as in
// Node's walks, it is told nothing more.
void ProtectedNode::tellProtectedChildren(void (Node::*event)()) {
  // The walk runs over a retained copy, so a handler that edits the list neither breaks the
  // iteration nor frees a child still to come.
  std::vector<Node*> children = ownProtectedChildren();
  for (Node* child : children)
    if (child->getParent() == this) (child->*event)();
  release_all(children);
}

void ProtectedNode::onEnter() {
  // When the script takes the event, neither Node's handling nor the protected children see it;
  // the other life events follow the same rule.
  if (scriptHandlesLifeEvent(kLifeEnter)) return;
  Node::onEnter();
  tellProtectedChildren(&Node::onEnter);
}

void ProtectedNode::onEnterTransitionDidFinish() {
  if (scriptHandlesLifeEvent(kLifeEnterTransitionDidFinish)) return;
  Node::onEnterTransitionDidFinish();
  tellProtectedChildren(&Node::onEnterTransitionDidFinish);
}

void ProtectedNode::onExitTransitionDidStart() {
  if (scriptHandlesLifeEvent(kLifeExitTransitionDidStart)) return;
  Node::onExitTransitionDidStart();
  tellProtectedChildren(&Node::onExitTransitionDidStart);
}

void ProtectedNode::onExit() {
  if (scriptHandlesLifeEvent(kLifeExit)) return;
  Node::onExit();
  tellProtectedChildren(&Node::onExit);
}

void ProtectedNode::cleanup() {
  if (scriptHandlesLifeEvent(kLifeCleanup)) return;
  Node::cleanup();
  std::vector<Node*> children = ownProtectedChildren();
  for (Node* child : children) child->cleanup();
  release_all(children);
}

// ---------------------------------------------------------------- drawing and colour

void ProtectedNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!_visible) return;
  const uint32_t flags = processParentFlags(parentTransform, parentFlags);
  // A local copy keeps the matrix the same for all children, even if a visit changes the member.
  const Mat4 modelView = _modelViewTransform;
  sortAllChildren();
  sortAllProtectedChildren();
  // Both lists in one z-order: negative ones, the node, the rest.
  std::vector<Node*> all;
  for (Node* child : _children)
    if (child->getParent() == this) all.push_back(child);
  for (Node* child : _protectedChildren)
    if (child->getParent() == this) all.push_back(child);
  // Each list is sorted already, but joined they are not. Regular children at z -1 and 2 with a
  // protected one at 1 draw as -1, the node, 1, 2.
  std::stable_sort(all.begin(), all.end(), z_order_less);
  for (Node* child : all) child->retain();
  size_t i = 0;
  for (; i < all.size() && all[i]->getLocalZOrder() < 0; ++i) all[i]->visit(renderer, modelView, flags);
  draw(renderer, modelView, flags);
  // The index carries on from the first loop, so children at z 0 and above are drawn over the
  // node.
  for (; i < all.size(); ++i) all[i]->visit(renderer, modelView, flags);
  release_all(all);
}

void ProtectedNode::updateDisplayedOpacity(uint8_t parentOpacity) {
  // Node's call comes first so that _displayedOpacity is current before it is handed down.
  Node::updateDisplayedOpacity(parentOpacity);
  if (!_cascadeOpacityEnabled) return;
  for (Node* child : _protectedChildren) child->updateDisplayedOpacity(_displayedOpacity);
}

void ProtectedNode::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  if (!_cascadeColorEnabled) return;
  for (Node* child : _protectedChildren) child->updateDisplayedColor(_displayedColor);
}

void ProtectedNode::setCameraMask(unsigned short mask, bool applyChildren) {
  Node::setCameraMask(mask, applyChildren);
  if (!applyChildren) return;
  for (Node* child : _protectedChildren) child->setCameraMask(mask, true);
}

std::string ProtectedNode::getDescription() const {
  // Even the longest 32-bit tag, -2147483648, makes 35 characters, which fits with the terminator.
  char text[48];
  std::snprintf(text, sizeof text, "<ProtectedNode | Tag = %d>", _tag);
  return text;
}

}  // namespace mirel2d
