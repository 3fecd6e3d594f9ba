#include "2d/Node.h"

#include <algorithm>

#include "base/Log.h"
#include "base/ScriptSupport.h"

namespace mirel2d {

namespace {
unsigned gNextArrival = 1;

ScriptEngineProtocol* script_engine() {
  ScriptEngineManager* manager = ScriptEngineManager::peekInstance();
  return manager ? manager->getScriptEngine() : nullptr;
}
}  // namespace

Node* Node::create() {
  auto* node = new Node();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

Node::Node() = default;

Node::~Node() {
  for (Node* child : _children) {
    child->_parent = nullptr;
    child->release();
  }
  _children.clear();
}

bool Node::init() { return true; }

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) {
    log("Node::addChild: the child is null");
    return;
  }
  child->_tag = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) {
    log("Node::addChild: the child is null");
    return;
  }
  child->_name = name;
  insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
  if (child->_parent) {
    log("Node::addChild: the child already has a parent");
    return;
  }
  for (Node* n = this; n; n = n->_parent) {
    if (n == child) {
      log("Node::addChild: a node cannot be added below itself");
      return;
    }
  }
  child->retain();
  child->_parent = this;
  child->_localZOrder = localZOrder;
  child->_orderOfArrival = gNextArrival++;
  _children.push_back(child);
  sortChildren();
  if (ScriptEngineProtocol* engine = script_engine()) engine->attachNativeRef(this, child);
  if (_running) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::sortChildren() {
  std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
    if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
    return a->_orderOfArrival < b->_orderOfArrival;
  });
}

void Node::setLocalZOrder(int z) {
  if (z == _localZOrder) return;
  _localZOrder = z;
  if (_parent) _parent->sortChildren();
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : _children)
    if (child->_tag == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (Node* child : _children)
    if (child->_name == name) return child;
  return nullptr;
}

void Node::detachChild(Node* child, size_t index, bool doCleanup) {
  if (child->_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (doCleanup) child->cleanup();
  if (ScriptEngineProtocol* engine = script_engine()) engine->detachNativeRef(this, child);
  child->_parent = nullptr;
  _children.erase(_children.begin() + static_cast<long>(index));
  child->release();
}

void Node::removeChild(Node* child, bool doCleanup) {
  if (!child) return;
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it == _children.end()) return;
  detachChild(child, static_cast<size_t>(it - _children.begin()), doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
  if (Node* child = getChildByTag(tag)) {
    removeChild(child, doCleanup);
  } else {
    log("Node::removeChildByTag: no child with tag %d", tag);
  }
}

void Node::removeChildByName(const std::string& name, bool doCleanup) {
  if (Node* child = getChildByName(name)) {
    removeChild(child, doCleanup);
  } else {
    log("Node::removeChildByName: no child named %s", name.c_str());
  }
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
  // Detach from the back so indices stay valid even if a callback removes more.
  while (!_children.empty()) detachChild(_children.back(), _children.size() - 1, doCleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool doCleanup) {
  if (_parent) _parent->removeChild(this, doCleanup);
}

void Node::onEnter() {
  _running = true;
  // Copy: handlers may change the child list.
  std::vector<Node*> children = _children;
  for (Node* child : children) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  std::vector<Node*> children = _children;
  for (Node* child : children) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  std::vector<Node*> children = _children;
  for (Node* child : children) child->onExitTransitionDidStart();
}

void Node::onExit() {
  _running = false;
  std::vector<Node*> children = _children;
  for (Node* child : children) child->onExit();
}

void Node::cleanup() {
  // The script engine walks the subtree itself: tell it once, at the top.
  static int depth = 0;
  if (depth == 0) {
    if (ScriptEngineProtocol* engine = script_engine()) engine->detachChildRefsRecursive(this);
  }
  ++depth;
  std::vector<Node*> children = _children;
  for (Node* child : children) child->cleanup();
  --depth;
}

}  // namespace mirel2d
