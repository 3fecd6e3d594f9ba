/*
 * Keeps a bone's skins as a marked subset of its children and lets a skeleton switch them by bone
 * name. addSkin makes a node both child and skin, and the two removal overrides take it off _skins
 * again, so the list and the children must be changed through these methods together. Searches
 * below a bone go through getChildBones, and SkeletonNode builds its lookups and skin changes on
 * them. Walks up and down the tree have a depth limit.
 */
#include "tessaly/timeline/BoneNode.h"

#include <cmath>
#include <functional>

#include "2d/DrawNode.h"
#include "2d/Sprite.h"
#include "base/Create.h"
#include "base/Log.h"
#include "tessaly/NodeTree.h"

namespace mireltessaly {
namespace timeline {

using mirel2d::Node;

BoneNode* BoneNode::create() { return create(50); }

BoneNode* BoneNode::create(int length) {
  return mirel2d::createAutoreleased<BoneNode>([length](BoneNode* bone) { return bone->init(length); });
}

BoneNode::BoneNode() = default;

BoneNode::~BoneNode() {
  // Balances the retain in draw; the rack is not a child, so the bone itself must let it go.
  if (_rack) _rack->release();
}

// Initialised again from script, a bone keeps its rack length: any float a
// script set, which an int may not hold.
bool BoneNode::init() { return Node::init(); }

bool BoneNode::init(int length) {
  if (!Node::init()) return false;
  setDebugDrawLength(static_cast<float>(length));
  return true;
}

void BoneNode::addSkin(Node* skin, bool display) { addSkin(skin, display, false); }

// A node that is already a skin skips the attaching and only has its visibility changed.
// hideOthers counts only when display is true; otherwise just this skin is hidden.
void BoneNode::addSkin(Node* skin, bool display, bool hideOthers) {
  if (!skin) return;
  if (!_skins.contains(skin)) {
    // The bone itself or a node above it (its skeleton, say) stays where it is.
    if (!canHang(skin, this)) {
      mirel2d::log("BoneNode: a node the bone hangs below cannot be its skin");
      return;
    }
    // Taking the node off its old parent may drop the last reference before addChild gets it.
    mirel2d::RefPtr<Node> keep(skin);
    if (skin->getParent() != this) {
      if (skin->getParent()) skin->removeFromParentAndCleanup(false);
      addChild(skin);
    }
    // A node that could not become a child is not a skin; the onExit and
    // onEnter above may have run script that made it one already.
    if (skin->getParent() != this) return;
    if (!_skins.contains(skin)) {
      _skins.pushBack(skin);
      // A new sprite skin takes the blend function set on the bone earlier; setBlendFunc covers
      // those already here.
      if (auto* sprite = dynamic_cast<mirel2d::Sprite*>(skin)) sprite->setBlendFunc(_blendFunc);
    }
  }
  if (display)
    displaySkin(skin, hideOthers);
  else
    skin->setVisible(false);
}

// With hideOthers, a node that is not one of this bone's skins leaves them all hidden.
void BoneNode::displaySkin(Node* skin, bool hideOthers) {
  for (Node* own : _skins) {
    if (own == skin)
      own->setVisible(true);
    else if (hideOthers)
      own->setVisible(false);
  }
}

// Names need not be unique: with skins a, b and b, showing b with hideOthers shows both and hides
// a.
void BoneNode::displaySkin(const std::string& skinName, bool hideOthers) {
  for (Node* own : _skins) {
    if (own->getName() == skinName)
      own->setVisible(true);
    else if (hideOthers)
      own->setVisible(false);
  }
}

std::vector<Node*> BoneNode::getSkins() const { return _skins.data(); }

std::vector<Node*> BoneNode::getVisibleSkins() const {
  std::vector<Node*> visible;
  for (Node* skin : _skins)
    if (skin->isVisible()) visible.push_back(skin);
  return visible;
}

// Own skins come first, then those of the bones below in the order getAllSubBones gives.
std::vector<Node*> BoneNode::getAllSubSkins() const {
  std::vector<Node*> skins = getSkins();
  for (BoneNode* bone : getAllSubBones())
    for (Node* skin : bone->_skins) skins.push_back(skin);
  return skins;
}

mirel2d::Rect BoneNode::getVisibleSkinsRect() const {
  mirel2d::Rect rect;
  bool first = true;
  for (Node* skin : getVisibleSkins()) {
    const mirel2d::Rect box = skin->getBoundingBox();
    // The first box is taken as it is, so the zero rect that rect starts with never enters the
    // union.
    rect = first ? box : rect.unionWithRect(box);
    first = false;
  }
  return rect;
}

// Looks at direct children only. A bone under a plain node is therefore not found, here or by
// getAllSubBones.
std::vector<BoneNode*> BoneNode::getChildBones() const {
  std::vector<BoneNode*> bones;
  for (Node* child : _children)
    if (auto* bone = dynamic_cast<BoneNode*>(child)) bones.push_back(bone);
  return bones;
}

// Lists a bone before the bones below it, and that order decides which one getBoneNode finds when
// names repeat.
std::vector<BoneNode*> BoneNode::getAllSubBones() const {
  std::vector<BoneNode*> all;
  std::function<void(const BoneNode*, int)> walk = [&](const BoneNode* bone, int depth) {
    if (depth > 512) return;
    for (BoneNode* child : bone->getChildBones()) {
      all.push_back(child);
      walk(child, depth + 1);
    }
  };
  walk(this, 0);
  return all;
}

// Climbs while the parents are bones and keeps overwriting root, so with nested skeletons the
// outermost one is returned. The search starts at the parent, so a skeleton does not find itself.
SkeletonNode* BoneNode::getRootSkeletonNode() const {
  SkeletonNode* root = nullptr;
  const Node* at = _parent;
  for (int depth = 0; at && depth < 512; ++depth) {
    auto* bone = dynamic_cast<const BoneNode*>(at);
    if (!bone) break;
    if (auto* skeleton = dynamic_cast<const SkeletonNode*>(bone)) root = const_cast<SkeletonNode*>(skeleton);
    at = at->getParent();
  }
  return root;
}

void BoneNode::setBlendFunc(const mirel2d::BlendFunc& blendFunc) {
  _blendFunc = blendFunc;
  for (Node* skin : _skins)
    if (auto* sprite = dynamic_cast<mirel2d::Sprite*>(skin)) sprite->setBlendFunc(blendFunc);
}

void BoneNode::setDebugDrawLength(float length) {
  // A value that is not finite is ignored and the old length stays, which keeps the rack's corners
  // finite.
  if (std::isfinite(length)) _rackLength = length;
}

void BoneNode::setDebugDrawWidth(float width) {
  if (std::isfinite(width)) _rackWidth = width;
}

// The widest point lies a tenth of the way along. Length 50 and width 20 give (0, 0), (5, 10),
// (50, 0) and (5, -10).
std::vector<mirel2d::Vec2> BoneNode::getRackVertices() const {
  return {mirel2d::Vec2(0, 0), mirel2d::Vec2(_rackLength * 0.1f, _rackWidth * 0.5f), mirel2d::Vec2(_rackLength, 0),
          mirel2d::Vec2(_rackLength * 0.1f, -_rackWidth * 0.5f)};
}

void BoneNode::removeChild(Node* child, bool cleanup) {
  // The skin list lets go first, so code run by the removal no longer finds the child among the
  // skins.
  if (child && _skins.contains(child)) _skins.eraseObject(child);
  Node::removeChild(child, cleanup);
}

void BoneNode::removeAllChildrenWithCleanup(bool cleanup) {
  _skins.clear();
  Node::removeAllChildrenWithCleanup(cleanup);
}

// The rack is made on the first debug draw and drawn directly with the bone's transform. It is
// rebuilt on each call because length, width and colour may have changed.
void BoneNode::draw(mirel2d::Renderer* renderer, const mirel2d::Mat4& transform, uint32_t flags) {
  if (!_debugDrawEnabled) return;
  if (!_rack) {
    _rack = mirel2d::DrawNode::create();
    if (!_rack) return;
    _rack->retain();
  }
  _rack->clear();
  _rack->drawSolidPoly(getRackVertices(), 4, _rackColor);
  _rack->draw(renderer, transform, flags);
}

// ---- SkeletonNode

SkeletonNode* SkeletonNode::create() {
  return mirel2d::createAutoreleased<SkeletonNode>([](SkeletonNode* skeleton) { return skeleton->init(); });
}

// Searches only below the skeleton, so its own name is not matched.
BoneNode* SkeletonNode::getBoneNode(const std::string& boneName) const {
  for (BoneNode* bone : getAllSubBones())
    if (bone->getName() == boneName) return bone;
  return nullptr;
}

mirel2d::Map<std::string, BoneNode*> SkeletonNode::getAllSubBonesMap() const {
  mirel2d::Map<std::string, BoneNode*> map;
  // The first bone of a name wins, as getBoneNode finds it.
  for (BoneNode* bone : getAllSubBones())
    if (!map.at(bone->getName())) map.insert(bone->getName(), bone);
  return map;
}

// Bones left out of the map keep what they show, and unknown bone names are skipped. For a bone
// that is found, an unknown skin name hides all its skins.
void SkeletonNode::changeSkins(const std::map<std::string, std::string>& boneSkinNameMap) {
  for (const auto& entry : boneSkinNameMap)
    if (BoneNode* bone = getBoneNode(entry.first)) bone->displaySkin(entry.second, true);
}

void SkeletonNode::changeSkins(const std::string& skinGroupName) {
  auto found = _skinGroups.find(skinGroupName);
  if (found == _skinGroups.end()) return;
  changeSkins(found->second);
}

// Replaces a group of the same name. Names are looked up only in changeSkins, so the bones and
// skins may be added later.
void SkeletonNode::addSkinGroup(const std::string& groupName,
                                const std::map<std::string, std::string>& boneSkinNameMap) {
  _skinGroups[groupName] = boneSkinNameMap;
}

}  // namespace timeline
}  // namespace mireltessaly
