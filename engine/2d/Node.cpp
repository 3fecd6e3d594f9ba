#include "2d/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "2d/Component.h"
#include "2d/NodeTypes.h"
#include "2d/ProtectedNode.h"
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "base/ScriptSupport.h"
#include "event/EventDispatcher.h"
#include "event/Touch.h"
#include "renderer/Renderer.h"
#include "renderer/RendererTypes.h"

namespace mirel2d {

namespace {
unsigned gNextArrival = 1;

ScriptEngineProtocol* script_engine() {
  ScriptEngineManager* manager = ScriptEngineManager::peekInstance();
  return manager ? manager->getScriptEngine() : nullptr;
}

float radians(float degrees) { return degrees * (3.14159265358979323846f / 180.0f); }

AffineTransform to_affine(const Mat4& m) { return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]}; }

// The inverse of a node's transform. A node without area in the plane has
// none: it gets a matrix of NaN, so every point converted into it is NaN,
// which no rectangle contains and no hit test takes.
Mat4 inverse_or_nowhere(const Mat4& m) {
  Mat4 inverse = m;
  if (inverse.inverse()) return inverse;
  // Flat along z alone (a z scale of 0): the plane still maps one to one.
  Mat4 planar = m;
  planar.m[2] = planar.m[6] = planar.m[8] = planar.m[9] = planar.m[11] = planar.m[14] = 0.0f;
  planar.m[10] = 1.0f;
  if (planar.inverse()) return planar;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float none[16] = {nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan};
  return Mat4(none);
}

Vec2 transform_point(const Mat4& m, const Vec2& p) {
  Vec3 r = m.transformPoint(Vec3(p.x, p.y, 0.0f));
  return {r.x, r.y};
}

// Only moves, turns, scales and skews in the plane: z and w pass through.
// Every visited node asks this of two matrices, so the ten entries are
// compared four at a time (as floats: -0 is 0, NaN is nothing).
__attribute__((always_inline)) inline bool is_affine_2d(const Mat4& t) {
  const float* m = t.m;
#if defined(__SSE2__)
  const __m128 zero = _mm_setzero_ps();
  // Entries 2, 3, 6, 7, 14 and 15 in lanes 2 and 3 of the three rows holding them.
  const __m128 planar =
      _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(_mm_loadu_ps(m), zero), _mm_cmpeq_ps(_mm_loadu_ps(m + 4), zero)),
                 _mm_cmpeq_ps(_mm_loadu_ps(m + 12), _mm_setr_ps(0, 0, 0, 1)));
  // Lanes 0 and 1 of those rows are free; the row of entries 8 to 11 is fixed whole.
  const __m128 anyLow = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, 0, 0));
  const __m128 depth = _mm_cmpeq_ps(_mm_loadu_ps(m + 8), _mm_setr_ps(0, 0, 1, 0));
  return _mm_movemask_ps(_mm_and_ps(_mm_or_ps(planar, anyLow), depth)) == 0xF;
#else
  return m[2] == 0 && m[3] == 0 && m[6] == 0 && m[7] == 0 && m[8] == 0 && m[9] == 0 && m[10] == 1 && m[11] == 0 &&
         m[14] == 0 && m[15] == 1;
#endif
}

// parent * local; for two plane transforms (nearly every node) in the twelve
// products that are not zero, summed in the full product's order.
__attribute__((always_inline)) inline void multiply_transforms(const Mat4& parent, const Mat4& local, Mat4* out) {
  if (!is_affine_2d(parent) || !is_affine_2d(local)) {
    *out = parent * local;
    return;
  }
  const float* a = parent.m;
  const float* b = local.m;
  float* r = out->m;
  r[0] = a[0] * b[0] + a[4] * b[1];
  r[1] = a[1] * b[0] + a[5] * b[1];
  r[4] = a[0] * b[4] + a[4] * b[5];
  r[5] = a[1] * b[4] + a[5] * b[5];
  r[12] = a[0] * b[12] + a[4] * b[13] + a[12];
  r[13] = a[1] * b[12] + a[5] * b[13] + a[13];
  r[2] = r[3] = r[6] = r[7] = r[8] = r[9] = r[11] = r[14] = 0;
  r[10] = r[15] = 1;
}

// Model-view stamps are unique over all nodes (a node given another parent
// can never match a stamp it saw before); 64 bits never wrap.
uint64_t next_model_view_stamp() {
  static uint64_t last = 0;
  return ++last;
}

uint8_t multiply_channel(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

// A visit's walk over its node's children. It walks the live list and holds
// no references, which keeps a frame free of reference-count traffic per
// node; but before that list changes while the walk is in progress (a child's
// visit adding, removing or reordering its siblings), the walk takes a copy
// retaining every child, so the change can neither shift nor free the nodes
// it has yet to visit. Walks nest as visits do; on the main thread only.
class VisitWalk {
 public:
  explicit VisitWalk(const std::vector<Node*>& live) : _live(&live) { active().push_back(this); }
  ~VisitWalk() {
    active().pop_back();
    for (Node* node : _copy) node->release();
  }
  VisitWalk(const VisitWalk&) = delete;
  VisitWalk& operator=(const VisitWalk&) = delete;
  // The list as it was when the walk began (read again after every step).
  const std::vector<Node*>& nodes() const { return _copied ? _copy : *_live; }

  // Called before `list` changes.
  static void listWillChange(const std::vector<Node*>& list) {
    for (VisitWalk* walk : active())
      if (walk->_live == &list && !walk->_copied) walk->takeCopy();
  }

 private:
  static std::vector<VisitWalk*>& active() {
    static std::vector<VisitWalk*> walks;
    return walks;
  }
  void takeCopy() {
    _copy = *_live;
    for (Node* node : _copy) node->retain();
    _copied = true;
  }

  const std::vector<Node*>* _live;
  std::vector<Node*> _copy;
  bool _copied = false;
};

// Keeps each listed node alive while callbacks may change the tree.
class RetainedSnapshot {
 public:
  explicit RetainedSnapshot(const std::vector<Node*>& nodes) : _nodes(nodes) {
    for (Node* node : _nodes) node->retain();
  }
  ~RetainedSnapshot() {
    for (Node* node : _nodes) node->release();
  }
  RetainedSnapshot(const RetainedSnapshot&) = delete;
  RetainedSnapshot& operator=(const RetainedSnapshot&) = delete;
  const std::vector<Node*>& nodes() const { return _nodes; }

 private:
  std::vector<Node*> _nodes;
};

bool child_order_less(const Node* a, const Node* b) {
  if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
  return a->getOrderOfArrival() < b->getOrderOfArrival();
}

// A name matches a pattern exactly, or as a whole-name regular expression of
// the small kind names need: literals, '.', classes "[a-z]" / "[^0-9]", the
// quantifiers '*', '+' and '?', and '\' escapes. A pattern using anything
// else (groups, alternation, counted repeats) or malformed matches exactly.
class NameMatcher {
 public:
  explicit NameMatcher(const std::string& pattern) : _pattern(pattern) { _valid = parse(pattern); }
  bool matches(const std::string& name) const {
    if (name == _pattern) return true;
    return _valid && match(0, name, 0);
  }

 private:
  struct Atom {
    enum class Kind { Literal, Any, Class } kind = Kind::Literal;
    char literal = 0;
    std::vector<std::pair<char, char>> ranges;
    bool negated = false;
    char quantifier = 0;  // 0, '*', '+' or '?'

    bool accepts(char c) const {
      if (kind == Kind::Any) return true;
      if (kind == Kind::Literal) return c == literal;
      bool inside = false;
      for (const auto& [lo, hi] : ranges) inside = inside || (c >= lo && c <= hi);
      return inside != negated;
    }
  };

  bool parse(const std::string& p) {
    if (p.find_first_of(".*+?[]\\") == std::string::npos) return false;
    size_t i = 0;
    while (i < p.size()) {
      Atom atom;
      char c = p[i];
      if (c == '(' || c == ')' || c == '{' || c == '}' || c == '|' || c == '^' || c == '$' || c == '*' || c == '+' ||
          c == '?' || c == ']')
        return false;
      if (c == '\\') {
        if (++i == p.size()) return false;
        atom.literal = p[i++];
      } else if (c == '.') {
        atom.kind = Atom::Kind::Any;
        ++i;
      } else if (c == '[') {
        atom.kind = Atom::Kind::Class;
        ++i;
        if (i < p.size() && p[i] == '^') {
          atom.negated = true;
          ++i;
        }
        bool first = true;
        while (i < p.size() && (p[i] != ']' || first)) {
          first = false;
          char lo = p[i] == '\\' && i + 1 < p.size() ? p[++i] : p[i];
          ++i;
          char hi = lo;
          if (i + 1 < p.size() && p[i] == '-' && p[i + 1] != ']') {
            hi = p[i + 1] == '\\' && i + 2 < p.size() ? p[i + 2] : p[i + 1];
            i += p[i + 1] == '\\' ? 3 : 2;
          }
          if (hi < lo) return false;
          atom.ranges.emplace_back(lo, hi);
        }
        if (i == p.size()) return false;
        ++i;  // ']'
      } else {
        atom.literal = c;
        ++i;
      }
      if (i < p.size() && (p[i] == '*' || p[i] == '+' || p[i] == '?')) atom.quantifier = p[i++];
      _atoms.push_back(std::move(atom));
    }
    return true;
  }

  bool match(size_t a, const std::string& name, size_t at) const {
    if (a == _atoms.size()) return at == name.size();
    const Atom& atom = _atoms[a];
    if (atom.quantifier == 0) return at < name.size() && atom.accepts(name[at]) && match(a + 1, name, at + 1);
    size_t run = 0;
    const size_t left = name.size() - at;
    const size_t most = atom.quantifier == '?' ? std::min<size_t>(1, left) : left;
    while (run < most && atom.accepts(name[at + run])) ++run;
    const size_t least = atom.quantifier == '+' ? 1 : 0;
    for (size_t k = run + 1; k-- > least;)
      if (match(a + 1, name, at + k)) return true;
    return false;
  }

  std::string _pattern;
  std::vector<Atom> _atoms;
  bool _valid = false;
};

// Returns true when the callback asked to stop.
bool enumerate_children(const Node* node, const NameMatcher& matcher, const std::function<bool(Node*)>& callback,
                        bool recursive) {
  RetainedSnapshot snapshot(node->getChildren());
  for (Node* child : snapshot.nodes()) {
    if (matcher.matches(child->getName()) && callback(child)) return true;
    if (recursive && enumerate_children(child, matcher, callback, true)) return true;
  }
  return false;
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

Node::Node() {
  // Bind to an existing director only: making a node must not make one.
  if (Director* director = Director::peekInstance()) {
    _scheduler = director->getScheduler();
    _actionManager = director->getActionManager();
    _eventDispatcher = director->getEventDispatcher();
    if (_scheduler) _scheduler->retain();
    if (_actionManager) _actionManager->retain();
    if (_eventDispatcher) _eventDispatcher->retain();
  }
}

Node::~Node() {
  // Handles to it read null before anything below can reach it half destroyed.
  expireHandles();
  _components.reset();
  for (Node* loose : _looseChildren) loose->_parent = nullptr;
  _looseChildren.clear();
  if (_parent) assignParent(nullptr);
  VisitWalk::listWillChange(_children);
  for (Node* child : _children) {
    if (child->_parent == this) child->_parent = nullptr;
    child->release();
  }
  _children.clear();
  if (_userObject) _userObject->release();
  if (_glProgram) _glProgram->release();
  if (_glProgramState) _glProgramState->release();
  // A dead node's timers must never fire.
  if (_scheduler) {
    _scheduler->unscheduleAllForTarget(this);
    _scheduler->release();
  }
  if (_actionManager) _actionManager->release();
  // A dead node's listeners must never run (any dispatcher may hold some).
  EventDispatcher::forgetNode(this);
  if (_eventDispatcher) _eventDispatcher->release();
}

bool Node::init() { return true; }

std::string Node::getDescription() const {
  char text[48];
  std::snprintf(text, sizeof text, "<Node | Tag = %d>", _tag);
  return text;
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) {
    log("Node::addChild: the child is null");
    return;
  }
  if (!canAdopt(child)) return;
  child->_tag = tag;
  insertChild(child, localZOrder, nullptr);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) {
    log("Node::addChild: the child is null");
    return;
  }
  if (!canAdopt(child)) return;
  child->_name = name;
  insertChild(child, localZOrder, nullptr);
}

void Node::insertChildBefore(Node* child, Node* before) {
  if (!child) {
    log("Node::insertChildBefore: the child is null");
    return;
  }
  if (!before || before->_parent != this) {
    log("Node::insertChildBefore: the reference node is not a child of this node");
    return;
  }
  if (!canAdopt(child)) return;
  insertChild(child, before->_localZOrder, before);
}

namespace {
// The levels of the tree below and with root (1 for a node without
// children, protected ones counted too), counted up to one past `most`.
int tree_levels(const Node* root, int most) {
  const auto* guardedRoot = dynamic_cast<const ProtectedNode*>(root);
  if (root->getChildren().empty() && (!guardedRoot || guardedRoot->getProtectedChildren().empty())) return 1;
  int deepest = 1;
  std::vector<std::pair<const Node*, int>> pending{{root, 1}};
  while (!pending.empty() && deepest <= most) {
    const auto [node, level] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, level);
    for (const Node* child : node->getChildren()) pending.emplace_back(child, level + 1);
    if (const auto* guarded = dynamic_cast<const ProtectedNode*>(node))
      for (const Node* child : guarded->getProtectedChildren()) pending.emplace_back(child, level + 1);
  }
  return deepest;
}
}  // namespace

bool Node::canAdopt(Node* child) const {
  if (child->_parent) {
    log("Node::addChild: the child already has a parent");
    return false;
  }
  int above = 0;  // this node and its ancestors
  for (const Node* n = this; n; n = n->_parent, ++above) {
    if (n == child) {
      log("Node::addChild: a node cannot be added below itself");
      return false;
    }
  }
  if (above >= MAX_TREE_DEPTH || tree_levels(child, MAX_TREE_DEPTH - above) > MAX_TREE_DEPTH - above) {
    log("Node::addChild: the tree would be more than %d levels deep; refused", MAX_TREE_DEPTH);
    return false;
  }
  return true;
}

void Node::insertChild(Node* child, int localZOrder, Node* before) {
  sortAllChildren();
  child->retain();
  child->_localZOrder = localZOrder;
  if (before) {
    // Take before's place in the arrival order; it and its later equals move one step on.
    child->_orderOfArrival = before->_orderOfArrival;
    std::vector<Node*> later;
    for (Node* sibling : _children)
      if (sibling->_localZOrder == localZOrder && sibling->_orderOfArrival >= before->_orderOfArrival)
        later.push_back(sibling);
    for (Node* sibling : later) sibling->updateOrderOfArrival();
  } else {
    child->_orderOfArrival = gNextArrival++;
  }
  VisitWalk::listWillChange(_children);
  _children.insert(std::upper_bound(_children.begin(), _children.end(), child, child_order_less), child);
  child->assignParent(this);
  child->markTransformDirty();
  child->applyNormalizedPosition();
  if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(_displayedOpacity);
  if (_cascadeColorEnabled) child->updateDisplayedColor(_displayedColor);
  if (ScriptEngineProtocol* engine = script_engine()) engine->attachNativeRef(this, child);
  if (_running) {
    // An enter handler may remove the child again: it then never finishes entering.
    RetainedSnapshot keep({child});
    child->onEnter();
    if (child->_parent == this) child->onEnterTransitionDidFinish();
  }
}

void Node::repositionChild(Node* child) {
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it == _children.end()) return;
  VisitWalk::listWillChange(_children);
  _children.erase(it);
  sortAllChildren();
  _children.insert(std::upper_bound(_children.begin(), _children.end(), child, child_order_less), child);
}

void Node::sortAllChildren() {
  if (!_reorderChildDirty) return;
  VisitWalk::listWillChange(_children);
  std::stable_sort(_children.begin(), _children.end(), child_order_less);
  _reorderChildDirty = false;
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (!child) {
    log("Node::reorderChild: the child is null");
    return;
  }
  if (child->_parent != this) {
    log("Node::reorderChild: not a child of this node");
    return;
  }
  child->_localZOrder = localZOrder;
  child->updateOrderOfArrival();
  repositionChild(child);
}

void Node::setLocalZOrder(int localZOrder) {
  if (localZOrder == _localZOrder) return;
  if (_parent) {
    _parent->reorderChild(this, localZOrder);
  } else {
    _localZOrder = localZOrder;
  }
}

void Node::_setLocalZOrder(int localZOrder) {
  _localZOrder = localZOrder;
  if (_parent) _parent->_reorderChildDirty = true;
}

void Node::updateOrderOfArrival() { _orderOfArrival = gNextArrival++; }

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

void Node::enumerateChildren(const std::string& name, std::function<bool(Node*)> callback) const {
  if (!callback) {
    log("Node::enumerateChildren: the callback is empty");
    return;
  }
  const bool recursive = name.compare(0, 2, "//") == 0;
  const std::string pattern = recursive ? name.substr(2) : name;
  if (pattern.empty()) {
    log("Node::enumerateChildren: the name is empty");
    return;
  }
  enumerate_children(this, NameMatcher(pattern), callback, recursive);
}

void Node::setParent(Node* parent) {
  if (parent == _parent) return;
  for (const Node* n = parent; n; n = n->_parent) {
    if (n == this) {
      log("Node::setParent: a node cannot be its own ancestor");
      return;
    }
  }
  assignParent(parent);
  markTransformDirty();
  applyNormalizedPosition();
}

void Node::assignParent(Node* parent) {
  if (_parent) {
    auto& loose = _parent->_looseChildren;
    loose.erase(std::remove(loose.begin(), loose.end(), this), loose.end());
  }
  _parent = parent;
  // From the end: a child just added most often sits there.
  if (parent && std::find(parent->_children.rbegin(), parent->_children.rend(), this) == parent->_children.rend())
    parent->_looseChildren.push_back(this);
}

Scene* Node::getScene() const {
  Scene* scene = nullptr;
  for (const Node* n = this; n; n = n->_parent)
    if (auto* found = dynamic_cast<const Scene*>(n)) scene = const_cast<Scene*>(found);
  return scene;
}

void Node::detachChild(Node* child, size_t index, bool doCleanup) {
  if (child->_detaching) return;
  RetainedSnapshot keep({child});
  child->_detaching = true;
  struct Done {
    Node* node;
    ~Done() { node->_detaching = false; }
  } done{child};
  // The handlers may have changed the list: the child is looked for again
  // only when it is no longer at its index (a search per child would make
  // removing every child quadratic).
  auto stillHere = [&] {
    if (index < _children.size() && _children[index] == child) return true;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return false;
    index = static_cast<size_t>(it - _children.begin());
    return true;
  };
  if (child->_running) {
    child->onExitTransitionDidStart();
    child->onExit();
    // An exit handler may have removed the child already.
    if (!stillHere()) return;
  }
  if (doCleanup) child->cleanup();
  if (ScriptEngineProtocol* engine = script_engine()) engine->detachNativeRef(this, child);
  if (!stillHere()) return;
  VisitWalk::listWillChange(_children);
  _children.erase(_children.begin() + static_cast<long>(index));
  child->assignParent(nullptr);
  if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(255);
  if (_cascadeColorEnabled) child->updateDisplayedColor(Color3B::WHITE);
  child->release();
}

void Node::removeChild(Node* child, bool doCleanup) {
  if (!child) {
    log("Node::removeChild: the child is null");
    return;
  }
  // From the end: the last child is the one most often taken away.
  auto it = std::find(_children.rbegin(), _children.rend(), child);
  if (it == _children.rend()) return;
  detachChild(child, static_cast<size_t>(_children.rend() - it) - 1, doCleanup);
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
  // From the back so indices stay valid even if a callback removes more. A
  // child already being detached (this call comes from its exit handler) is
  // left to the removal that started it: asked again it would stay put, and
  // this loop would never end.
  for (;;) {
    auto it = std::find_if(_children.rbegin(), _children.rend(), [](const Node* c) { return !c->_detaching; });
    if (it == _children.rend()) return;
    detachChild(*it, static_cast<size_t>(_children.rend() - it) - 1, doCleanup);
  }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool doCleanup) {
  if (_parent) _parent->removeChild(this, doCleanup);
}

void Node::setUserObject(Ref* userObject) {
  if (userObject == _userObject) return;
  if (userObject) userObject->retain();
  Ref* old = _userObject;
  _userObject = userObject;
  if (old) old->release();
}

// ---------------------------------------------------------------- transform

void Node::markTransformDirty() {
  _transformDirty = true;
  _inverseDirty = true;
  _transformUpdated = true;
}

void Node::setPosition(const Vec2& position) { setPosition(position.x, position.y); }

void Node::setPosition(float x, float y) {
  _usingNormalizedPosition = false;
  if (_position.x == x && _position.y == y) return;
  _position.set(x, y);
  markTransformDirty();
}

void Node::getPosition(float* x, float* y) const {
  if (x) *x = _position.x;
  if (y) *y = _position.y;
}

void Node::setPositionX(float x) { setPosition(x, _position.y); }

void Node::setPositionY(float y) { setPosition(_position.x, y); }

void Node::setPositionZ(float z) {
  if (_positionZ == z) return;
  _positionZ = z;
  markTransformDirty();
}

void Node::setNormalizedPosition(const Vec2& position) {
  _normalizedPosition = position;
  _usingNormalizedPosition = true;
  applyNormalizedPosition();
}

void Node::applyNormalizedPosition() {
  if (!_usingNormalizedPosition || !_parent) return;
  const Size& size = _parent->_contentSize;
  Vec2 position(_normalizedPosition.x * size.width, _normalizedPosition.y * size.height);
  if (position == _position) return;
  _position = position;
  markTransformDirty();
}

void Node::setRotation(float degrees) {
  if (_rotationSkewX == degrees && _rotationSkewY == degrees) return;
  _rotationSkewX = _rotationSkewY = degrees;
  markTransformDirty();
}

float Node::getRotation() const { return _rotationSkewX; }

void Node::setRotationSkewX(float degrees) {
  if (_rotationSkewX == degrees) return;
  _rotationSkewX = degrees;
  markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
  if (_rotationSkewY == degrees) return;
  _rotationSkewY = degrees;
  markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
  if (_scaleX == scaleX && _scaleY == scaleY) return;
  _scaleX = scaleX;
  _scaleY = scaleY;
  markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }

void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setScaleZ(float scaleZ) {
  if (_scaleZ == scaleZ) return;
  _scaleZ = scaleZ;
  markTransformDirty();
}

float Node::getScale() const { return _scaleX; }

void Node::setSkewX(float degrees) {
  if (_skewX == degrees) return;
  _skewX = degrees;
  markTransformDirty();
}

void Node::setSkewY(float degrees) {
  if (_skewY == degrees) return;
  _skewY = degrees;
  markTransformDirty();
}

void Node::updateAnchorPointInPoints() {
  _anchorPointInPoints.set(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
}

void Node::setAnchorPoint(const Vec2& anchor) {
  if (anchor == _anchorPoint) return;
  _anchorPoint = anchor;
  updateAnchorPointInPoints();
  markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  if (ignore == _ignoreAnchorPointForPosition) return;
  _ignoreAnchorPointForPosition = ignore;
  markTransformDirty();
}

void Node::setContentSize(const Size& size) {
  if (size == _contentSize) return;
  _contentSize = size;
  updateAnchorPointInPoints();
  markTransformDirty();
  _contentSizeDirty = true;
  for (Node* child : _children) child->applyNormalizedPosition();
}

void Node::setAdditionalTransform(const Mat4* additional) {
  if (additional) {
    _additionalTransform = *additional;
    _useAdditionalTransform = true;
  } else {
    _additionalTransform = Mat4::IDENTITY;
    _useAdditionalTransform = false;
  }
  markTransformDirty();
}

void Node::setAdditionalTransform(const AffineTransform& additional) {
  Mat4 m = additional.toMat4();
  setAdditionalTransform(&m);
}

const Mat4& Node::getNodeToParentTransform() const {
  if (!_transformDirty) return _transform;
  float x = _position.x;
  float y = _position.y;
  if (_ignoreAnchorPointForPosition) {
    x += _anchorPointInPoints.x;
    y += _anchorPointInPoints.y;
  }
  // Unturned nodes (most) need no sine or cosine, and a plain turn only one
  // of each: the values are the ones the functions give.
  float sinX = 0, cosX = 1;
  if (_rotationSkewX != 0) {
    const float rotX = radians(_rotationSkewX);
    sinX = std::sin(rotX);
    cosX = std::cos(rotX);
  }
  float sinY = sinX, cosY = cosX;
  if (_rotationSkewY != _rotationSkewX) {
    const float rotY = radians(_rotationSkewY);
    sinY = std::sin(rotY);
    cosY = std::cos(rotY);
  }
  // R * S: the columns are the images of the X and Y axes.
  const float rs00 = cosY * _scaleX, rs01 = sinX * _scaleY;
  const float rs10 = -sinY * _scaleX, rs11 = cosX * _scaleY;
  const float kx = _skewX != 0.0f ? std::tan(radians(_skewX)) : 0.0f;
  const float ky = _skewY != 0.0f ? std::tan(radians(_skewY)) : 0.0f;
  // (R * S) * K
  const float l00 = rs00 + rs01 * ky, l01 = rs00 * kx + rs01;
  const float l10 = rs10 + rs11 * ky, l11 = rs10 * kx + rs11;
  const Vec2& a = _anchorPointInPoints;
  // Written in place: the cached transform is the only copy made.
  float* m = _transform.m;
  m[0] = l00;
  m[1] = l10;
  m[4] = l01;
  m[5] = l11;
  m[2] = m[3] = m[6] = m[7] = m[8] = m[9] = m[11] = 0;
  m[10] = _scaleZ;
  m[12] = x - (l00 * a.x + l01 * a.y);
  m[13] = y - (l10 * a.x + l11 * a.y);
  m[14] = _positionZ;
  m[15] = 1;
  if (_useAdditionalTransform) _transform.multiply(_additionalTransform);
  _transformDirty = false;
  _inverseDirty = true;
  return _transform;
}

Mat4 Node::getNodeToParentTransform(Node* ancestor) const {
  Mat4 t = getNodeToParentTransform();
  for (const Node* p = _parent; p && p != ancestor; p = p->_parent) t = p->getNodeToParentTransform() * t;
  return t;
}

AffineTransform Node::getNodeToParentAffineTransform() const { return to_affine(getNodeToParentTransform()); }

AffineTransform Node::getNodeToParentAffineTransform(Node* ancestor) const {
  return to_affine(getNodeToParentTransform(ancestor));
}

void Node::setNodeToParentTransform(const Mat4& transform) {
  _transform = transform;
  _transformDirty = false;
  _inverseDirty = true;
  _transformUpdated = true;
}

Mat4 Node::getNodeToWorldTransform() const { return getNodeToParentTransform(nullptr); }

AffineTransform Node::getNodeToWorldAffineTransform() const { return to_affine(getNodeToWorldTransform()); }

const Mat4& Node::getParentToNodeTransform() const {
  const Mat4& toParent = getNodeToParentTransform();
  if (_inverseDirty) {
    _inverse = inverse_or_nowhere(toParent);
    _inverseDirty = false;
  }
  return _inverse;
}

AffineTransform Node::getParentToNodeAffineTransform() const { return to_affine(getParentToNodeTransform()); }

Mat4 Node::getWorldToNodeTransform() const { return inverse_or_nowhere(getNodeToWorldTransform()); }

AffineTransform Node::getWorldToNodeAffineTransform() const { return to_affine(getWorldToNodeTransform()); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return transform_point(getWorldToNodeTransform(), worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return transform_point(getNodeToWorldTransform(), nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const {
  if (!touch) {
    log("Node::convertTouchToNodeSpace: the touch is null");
    return Vec2::ZERO;
  }
  return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(Touch* touch) const {
  if (!touch) {
    log("Node::convertTouchToNodeSpaceAR: the touch is null");
    return Vec2::ZERO;
  }
  return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::getBoundingBox() const {
  return getNodeToParentAffineTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

void Node::updateTransform() {
  RetainedSnapshot snapshot(_children);
  for (Node* child : snapshot.nodes()) child->updateTransform();
}

// ---------------------------------------------------------------- appearance

void Node::setOpacity(uint8_t opacity) {
  _displayedOpacity = _realOpacity = opacity;
  updateCascadeOpacity();
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  _displayedOpacity = multiply_channel(_realOpacity, parentOpacity);
  updateColor();
  if (!_cascadeOpacityEnabled) return;
  for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::updateCascadeOpacity() {
  uint8_t parentOpacity = 255;
  if (_parent && _parent->isCascadeOpacityEnabled()) parentOpacity = _parent->getDisplayedOpacity();
  updateDisplayedOpacity(parentOpacity);
}

void Node::disableCascadeOpacity() {
  updateCascadeOpacity();
  for (Node* child : _children) child->updateDisplayedOpacity(255);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (enabled == _cascadeOpacityEnabled) return;
  _cascadeOpacityEnabled = enabled;
  if (enabled) {
    updateCascadeOpacity();
  } else {
    disableCascadeOpacity();
  }
}

void Node::setOpacityModifyRGB(bool value) {
  if (value == _opacityModifyRGB) return;
  _opacityModifyRGB = value;
  updateColor();
}

Color4B Node::vertexColor(const Color4B& own) const {
  const uint8_t alpha = multiply_channel(own.a, _displayedOpacity);
  const uint8_t scale = isOpacityModifyRGB() ? alpha : 255;
  auto channel = [scale](uint8_t c, uint8_t tint) { return multiply_channel(multiply_channel(c, tint), scale); };
  return Color4B(channel(own.r, _displayedColor.r), channel(own.g, _displayedColor.g),
                 channel(own.b, _displayedColor.b), alpha);
}

void Node::followTextureAlpha(bool premultiplied, BlendFunc* blend) {
  if (blend) *blend = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
  _opacityModifyRGB = premultiplied;
  updateColor();
}

void Node::setColor(const Color3B& color) {
  _displayedColor = _realColor = color;
  updateCascadeColor();
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  _displayedColor =
      Color3B(multiply_channel(_realColor.r, parentColor.r), multiply_channel(_realColor.g, parentColor.g),
              multiply_channel(_realColor.b, parentColor.b));
  updateColor();
  if (!_cascadeColorEnabled) return;
  for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::updateCascadeColor() {
  Color3B parentColor = Color3B::WHITE;
  if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
  updateDisplayedColor(parentColor);
}

void Node::disableCascadeColor() {
  updateCascadeColor();
  for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (enabled == _cascadeColorEnabled) return;
  _cascadeColorEnabled = enabled;
  if (enabled) {
    updateCascadeColor();
  } else {
    disableCascadeColor();
  }
}

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
  _cameraMask = mask;
  if (!applyChildren) return;
  for (Node* child : _children) child->setCameraMask(mask, true);
}

// ---------------------------------------------------------------- life

bool Node::scriptHandlesLifeEvent(LifeEvent event, bool atRoot) {
  ScriptEngineProtocol* engine = script_engine();
  if (!engine) return false;
  if (engine->fromScriptFlag()) {
    // The script override's call into the engine: do the work, once, at the root.
    if (atRoot) engine->setFromScriptFlag(false);
    return false;
  }
  if (atRoot && _lifeEventOffered == event) {
    _lifeEventOffered = -1;  // a subclass override offered it already
    return false;
  }
  int action = event;
  EngineBasicEventData data{this, &action, nullptr};
  EngineScriptEvent scriptEvent{kNodeEvent, &data};
  if (engine->dispatchEvent(&scriptEvent)) return true;
  if (!atRoot) _lifeEventOffered = event;
  return false;
}

namespace {
// A copy is called: the callback may set another (or none) on its node,
// which would destroy the one running.
void run_life_callback(const std::function<void()>& callback) {
  if (!callback) return;
  const std::function<void()> copy = callback;
  copy();
}
}  // namespace

void Node::onEnter() {
  if (scriptHandlesLifeEvent(kLifeEnter, true)) return;
  if (_onEnterCallback) {
    // The callback may take this node out of the tree (or move it, which
    // enters it there): this enter ends with it.
    const Node* parent = _parent;
    const bool wasRunning = _running;
    run_life_callback(_onEnterCallback);
    if (_parent != parent || _running != wasRunning) return;
  }
  _running = true;
  RetainedSnapshot snapshot(_children);
  for (Node* child : snapshot.nodes())
    if (child->_parent == this) child->onEnter();
  if (_components) _components->onEnter();
  resume();
}

void Node::onEnterTransitionDidFinish() {
  if (scriptHandlesLifeEvent(kLifeEnterTransitionDidFinish, true)) return;
  run_life_callback(_onEnterTransitionDidFinishCallback);
  RetainedSnapshot snapshot(_children);
  for (Node* child : snapshot.nodes())
    if (child->_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  if (scriptHandlesLifeEvent(kLifeExitTransitionDidStart, true)) return;
  run_life_callback(_onExitTransitionDidStartCallback);
  RetainedSnapshot snapshot(_children);
  for (Node* child : snapshot.nodes())
    if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
  if (scriptHandlesLifeEvent(kLifeExit, true)) return;
  // Not running from here on: a callback removing this node must not exit it twice.
  _running = false;
  run_life_callback(_onExitCallback);
  pause();
  RetainedSnapshot snapshot(_children);
  for (Node* child : snapshot.nodes())
    if (child->_parent == this) child->onExit();
  if (_components) _components->onExit();
}

void Node::cleanup() {
  if (scriptHandlesLifeEvent(kLifeCleanup, true)) return;
  // The script engine walks the subtree itself: tell it once, at the top.
  static int depth = 0;
  if (depth == 0) {
    if (ScriptEngineProtocol* engine = script_engine()) engine->detachChildRefsRecursive(this);
  }
  stopAllActions();
  unscheduleAllCallbacks();
  ++depth;
  RetainedSnapshot children(_children);
  for (Node* child : children.nodes()) child->cleanup();
  --depth;
}

// ---------------------------------------------------------------- services

namespace {
// The node's service, or the director's when the node has none yet (made on demand).
template <class T>
T* bind_service(T*& slot, T* (Director::*getter)() const) {
  if (!slot) {
    slot = (Director::getInstance()->*getter)();
    if (slot) slot->retain();
  }
  return slot;
}

// Like bind_service, but never makes a director.
template <class T>
T* service_if_any(T* slot, T* (Director::*getter)() const) {
  if (slot) return slot;
  Director* director = Director::peekInstance();
  return director ? (director->*getter)() : nullptr;
}
}  // namespace

Scheduler* Node::getScheduler() { return bind_service(_scheduler, &Director::getScheduler); }

const Scheduler* Node::getScheduler() const { return service_if_any(_scheduler, &Director::getScheduler); }

ActionManager* Node::getActionManager() { return bind_service(_actionManager, &Director::getActionManager); }

const ActionManager* Node::getActionManager() const {
  return service_if_any(_actionManager, &Director::getActionManager);
}

EventDispatcher* Node::getEventDispatcher() { return bind_service(_eventDispatcher, &Director::getEventDispatcher); }

void Node::setScheduler(Scheduler* scheduler) {
  if (!scheduler) {
    log("Node::setScheduler: the scheduler is null");
    return;
  }
  if (scheduler == _scheduler) return;
  unscheduleAllCallbacks();
  scheduler->retain();
  Scheduler* old = _scheduler;
  _scheduler = scheduler;
  if (old) old->release();
}

void Node::setActionManager(ActionManager* actionManager) {
  if (!actionManager) {
    log("Node::setActionManager: the action manager is null");
    return;
  }
  if (actionManager == _actionManager) return;
  stopAllActions();
  actionManager->retain();
  ActionManager* old = _actionManager;
  _actionManager = actionManager;
  if (old) old->release();
}

void Node::setEventDispatcher(EventDispatcher* dispatcher) {
  if (!dispatcher) {
    log("Node::setEventDispatcher: the dispatcher is null");
    return;
  }
  if (dispatcher == _eventDispatcher) return;
  dispatcher->retain();
  EventDispatcher* old = _eventDispatcher;
  _eventDispatcher = dispatcher;
  if (old) old->release();
}

bool Node::isScheduled(const std::string& key) const {
  const Scheduler* scheduler = getScheduler();
  return scheduler && scheduler->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
  if (Scheduler* scheduler = service_if_any(_scheduler, &Director::getScheduler))
    scheduler->unscheduleAllForTarget(this);
}

void Node::pause() {
  _paused = true;
  if (Scheduler* scheduler = service_if_any(_scheduler, &Director::getScheduler)) scheduler->pauseTarget(this);
  if (ActionManager* manager = service_if_any(_actionManager, &Director::getActionManager)) manager->pauseTarget(this);
}

void Node::resume() {
  _paused = false;
  if (Scheduler* scheduler = service_if_any(_scheduler, &Director::getScheduler)) scheduler->resumeTarget(this);
  if (ActionManager* manager = service_if_any(_actionManager, &Director::getActionManager)) manager->resumeTarget(this);
}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  if (Scheduler* scheduler = getScheduler()) scheduler->scheduleUpdate(this, priority, !_running || _paused);
}

void Node::unscheduleUpdate() {
  if (Scheduler* scheduler = service_if_any(_scheduler, &Director::getScheduler)) scheduler->unscheduleUpdate(this);
}

void Node::update(float delta) {
  if (_components && !_components->isEmpty()) _components->visit(delta);
}

void Node::setGLProgram(GLProgram* program) {
  if (program == _glProgram) return;
  if (program) program->retain();
  GLProgram* old = _glProgram;
  _glProgram = program;
  if (old) old->release();
}

void Node::setGLProgramState(GLProgramState* state) {
  if (state == _glProgramState) return;
  if (state) state->retain();
  GLProgramState* old = _glProgramState;
  _glProgramState = state;
  if (old) old->release();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
  if (!action) {
    log("Node::runAction: the action is null");
    return nullptr;
  }
  ActionManager* manager = getActionManager();
  if (!manager) {
    log("Node::runAction: no action manager");
    return nullptr;
  }
  manager->addAction(action, this, !_running || _paused);
  return action;
}

void Node::stopAction(Action* action) {
  if (!action) {
    log("Node::stopAction: the action is null");
    return;
  }
  if (ActionManager* manager = service_if_any(_actionManager, &Director::getActionManager))
    manager->removeAction(action);
}

void Node::stopAllActions() {
  if (ActionManager* manager = service_if_any(_actionManager, &Director::getActionManager))
    manager->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
  if (tag == Action::INVALID_TAG) {
    log("Node::stopActionByTag: invalid tag");
    return;
  }
  if (ActionManager* manager = service_if_any(_actionManager, &Director::getActionManager))
    manager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
  if (tag == Action::INVALID_TAG) {
    log("Node::stopAllActionsByTag: invalid tag");
    return;
  }
  if (ActionManager* manager = service_if_any(_actionManager, &Director::getActionManager))
    manager->removeAllActionsByTag(tag, this);
}

void Node::stopActionsByFlags(unsigned int flags) {
  if (ActionManager* manager = service_if_any(_actionManager, &Director::getActionManager))
    manager->removeActionsByFlags(flags, this);
}

Action* Node::getActionByTag(int tag) {
  if (tag == Action::INVALID_TAG) {
    log("Node::getActionByTag: invalid tag");
    return nullptr;
  }
  ActionManager* manager = service_if_any(_actionManager, &Director::getActionManager);
  return manager ? manager->getActionByTag(tag, this) : nullptr;
}

ssize_t Node::getNumberOfRunningActions() const {
  const ActionManager* manager = getActionManager();
  return manager ? manager->getNumberOfRunningActionsInTarget(this) : 0;
}

// ---------------------------------------------------------------- components

bool Node::addComponent(Component* component) {
  if (!component) {
    log("Node::addComponent: the component is null");
    return false;
  }
  if (!_components) _components = std::make_unique<ComponentContainer>(this);
  return _components->add(component);
}

bool Node::removeComponent(Component* component) {
  if (!component) {
    log("Node::removeComponent: the component is null");
    return false;
  }
  return _components && _components->remove(component);
}

bool Node::removeComponent(const std::string& name) { return _components && _components->remove(name); }

Component* Node::getComponent(const std::string& name) const { return _components ? _components->get(name) : nullptr; }

void Node::removeAllComponents() {
  if (_components) _components->removeAll();
}

// ---------------------------------------------------------------- drawing

namespace {
// The director's queue, so that a script's node.visit() between a render
// texture's begin and end lands in the texture.
Renderer* current_renderer() {
  Director* director = Director::peekInstance();
  return director ? director->getRenderer() : nullptr;
}
}  // namespace

void Node::draw() { draw(current_renderer(), _modelViewTransform, 0); }

void Node::draw(Renderer*, const Mat4&, uint32_t) {}

void Node::visit() { visit(current_renderer(), _parent ? _parent->getNodeToWorldTransform() : Mat4::IDENTITY, 0); }

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags) {
  // The local transform first: a subclass making it may find the node moved
  // (a body it follows), which this visit must already see.
  const Mat4& local = getNodeToParentTransform();
  uint32_t flags = parentFlags;
  if (_transformUpdated) flags |= FLAGS_TRANSFORM_DIRTY;
  if (_contentSizeDirty) flags |= FLAGS_CONTENT_SIZE_DIRTY;
  // The walk hands a child its parent's own model-view, whose stamp tells
  // whether it is still the one this node's was made from. Any other parent
  // transform (a root's camera, a render texture's, a subclass's copy) is
  // not known, and the model-view is made again.
  const uint64_t parentStamp =
      _parent && &parentTransform == &_parent->_modelViewTransform ? _parent->_modelViewStamp : 0;
  if (_transformUpdated || parentStamp == 0 || parentStamp != _parentModelViewStamp) {
    if (_children.empty() && &parentTransform != &_modelViewTransform && &local != &_modelViewTransform) {
      // A leaf (most nodes): written in place, its stamp read by no child.
      multiply_transforms(parentTransform, local, &_modelViewTransform);
      _modelViewStamp = next_model_view_stamp();
    } else {
      Mat4 modelView;
      multiply_transforms(parentTransform, local, &modelView);
      // A new stamp only for a new value, so that the children of a node made
      // again to the same value (a root under an unmoved camera) keep theirs.
      if (_modelViewStamp == 0 || std::memcmp(modelView.m, _modelViewTransform.m, sizeof modelView.m) != 0) {
        _modelViewTransform = modelView;
        _modelViewStamp = next_model_view_stamp();
      }
    }
    _parentModelViewStamp = parentStamp;
  }
  _transformUpdated = false;
  _contentSizeDirty = false;
  return flags;
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!_visible) return;
  const uint32_t flags = processParentFlags(parentTransform, parentFlags);
  if (_children.empty()) {  // a leaf: nothing to sort or walk (children its drawing adds wait for the next visit)
    draw(renderer, _modelViewTransform, flags);
    return;
  }
  sortAllChildren();
  // The children get this node's own model-view (not a copy), so that they
  // can tell by its stamp that it did not change. Should a child's visit
  // visit this node again, the later children follow its new transform.
  VisitWalk walk(_children);
  size_t i = 0;
  for (; i < walk.nodes().size(); ++i) {
    Node* child = walk.nodes()[i];
    if (child->_localZOrder >= 0) break;
    if (child->_parent == this) child->visit(renderer, _modelViewTransform, flags);
  }
  draw(renderer, _modelViewTransform, flags);
  for (; i < walk.nodes().size(); ++i) {
    Node* child = walk.nodes()[i];
    if (child->_parent == this) child->visit(renderer, _modelViewTransform, flags);
  }
}

}  // namespace mirel2d
