#include "tessaly/armature/Armature.h"

#include <algorithm>

#include "2d/SpriteFrameCache.h"
#include "base/Create.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "tessaly/armature/ArmatureDataManager.h"

namespace mireltessaly {

using mirel2d::Mat4;
using mirel2d::Node;
using mirel2d::Rect;
using mirel2d::Vec2;

namespace {

// Nested armature displays deeper than this are refused (a file may name
// an armature inside itself).
constexpr int kMaxNesting = 8;
int s_nesting = 0;

// The smallest upright box holding the rectangle once transformed.
Rect transformRect(const Mat4& m, const Rect& r) {
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    mirel2d::Vec3 p = m.transformPoint(mirel2d::Vec3(corners[i].x, corners[i].y, 0));
    if (i == 0 || p.x < minX) minX = p.x;
    if (i == 0 || p.y < minY) minY = p.y;
    if (i == 0 || p.x > maxX) maxX = p.x;
    if (i == 0 || p.y > maxY) maxY = p.y;
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The node's content box in the space of `space` (or world space when null).
Rect boxIn(const Node* node, const Node* space) {
  Mat4 m = space ? node->getNodeToParentTransform(const_cast<Node*>(space)) : node->getNodeToWorldTransform();
  const mirel2d::Size& size = node->getContentSize();
  return transformRect(m, Rect(0, 0, size.width, size.height));
}

}  // namespace

// ---- ColliderBody, ColliderDetector

ColliderBody* ColliderBody::create(ContourData* contour) {
  return mirel2d::createAutoreleased<ColliderBody>([contour](ColliderBody* body) {
    if (!contour) return false;
    contour->retain();
    body->_contourData = contour;
    body->_calculatedVertexList = contour->vertexList;
    return true;
  });
}

ColliderBody::~ColliderBody() {
  if (_contourData) _contourData->release();
}

void ColliderBody::transform(const Mat4& matrix) {
  _calculatedVertexList.clear();
  for (const Vec2& v : _contourData->vertexList) {
    mirel2d::Vec3 p = matrix.transformPoint(mirel2d::Vec3(v.x, v.y, 0));
    _calculatedVertexList.emplace_back(p.x, p.y);
  }
}

ColliderDetector* ColliderDetector::create() {
  return mirel2d::createAutoreleased<ColliderDetector>([](ColliderDetector* d) { return d->init(); });
}

ColliderDetector* ColliderDetector::create(Bone* bone) {
  return mirel2d::createAutoreleased<ColliderDetector>([bone](ColliderDetector* d) { return d->init(bone); });
}

bool ColliderDetector::init() {
  _colliderBodyList.clear();
  return true;
}

bool ColliderDetector::init(Bone* bone) {
  init();
  _bone = bone;
  return true;
}

void ColliderDetector::addContourData(ContourData* contour) {
  if (ColliderBody* body = ColliderBody::create(contour)) _colliderBodyList.pushBack(body);
}

void ColliderDetector::addContourDataList(const mirel2d::Vector<ContourData*>& contours) {
  for (ContourData* contour : contours) addContourData(contour);
}

void ColliderDetector::updateTransform(Mat4& transform) {
  for (ColliderBody* body : _colliderBodyList) body->transform(transform);
}

// ---- DecorativeDisplay, DisplayManager

DecorativeDisplay* DecorativeDisplay::create() {
  return mirel2d::createAutoreleased<DecorativeDisplay>([](DecorativeDisplay* d) { return d->init(); });
}

DecorativeDisplay::~DecorativeDisplay() {
  if (_display) _display->release();
  if (_displayData) _displayData->release();
  if (_colliderDetector) _colliderDetector->release();
}

void DecorativeDisplay::setDisplay(Node* display) {
  if (display) display->retain();
  if (_display) _display->release();
  _display = display;
}

void DecorativeDisplay::setDisplayData(DisplayData* data) {
  if (data) data->retain();
  if (_displayData) _displayData->release();
  _displayData = data;
}

void DecorativeDisplay::setColliderDetector(ColliderDetector* detector) {
  if (detector) detector->retain();
  if (_colliderDetector) _colliderDetector->release();
  _colliderDetector = detector;
}

DisplayManager* DisplayManager::create(Bone* bone) {
  return mirel2d::createAutoreleased<DisplayManager>([bone](DisplayManager* m) { return m->init(bone); });
}

DisplayManager::~DisplayManager() = default;

bool DisplayManager::init(Bone* bone) {
  _bone = bone;
  return true;
}

DecorativeDisplay* DisplayManager::makeDisplay(DisplayData* data) const {
  DecorativeDisplay* deco = DecorativeDisplay::create();
  deco->setDisplayData(data);
  Node* node = nullptr;
  if (data->displayType == CS_DISPLAY_SPRITE) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    Skin* skin = manager->hasSpriteSheets() ? Skin::createWithSpriteFrameName(data->displayName)
                                            : Skin::create(data->displayName);
    skin->setBone(_bone);
    node = skin;
    if (TextureData* texture = manager->getTextureData(data->displayName)) {
      skin->setAnchorPoint(Vec2(texture->pivotX, texture->pivotY));
      if (!texture->contourDataList.empty()) {
        ColliderDetector* detector = ColliderDetector::create(_bone);
        detector->addContourDataList(texture->contourDataList);
        deco->setColliderDetector(detector);
      }
    }
  } else if (data->displayType == CS_DISPLAY_ARMATURE && s_nesting < kMaxNesting) {
    ++s_nesting;
    node = Armature::create(data->displayName, _bone);
    --s_nesting;
  } else if (data->displayType == CS_DISPLAY_ARMATURE) {
    mirel2d::log("armature: displays nest deeper than %d armatures", kMaxNesting);
  }
  deco->setDisplay(node ? node : Node::create());
  return deco;
}

void DisplayManager::initDisplayList(BoneData* boneData) {
  changeDisplayWithIndex(-1, true);
  _decoDisplayList.clear();
  if (!boneData) return;
  for (DisplayData* data : boneData->displayDataList) _decoDisplayList.pushBack(makeDisplay(data));
}

void DisplayManager::addDisplay(DisplayData* displayData, int index) {
  if (!displayData) return;
  DecorativeDisplay* deco = makeDisplay(displayData);
  bool replaces = index >= 0 && index < static_cast<int>(_decoDisplayList.size());
  if (replaces) {
    _decoDisplayList.erase(static_cast<size_t>(index));
    _decoDisplayList.insert(static_cast<size_t>(index), deco);
    if (index == _displayIndex) changeDisplayWithIndex(index, true);
  } else {
    _decoDisplayList.pushBack(deco);
  }
}

void DisplayManager::addDisplay(Node* display, int index) {
  DisplayData* data = DisplayData::create();
  if (auto* skin = dynamic_cast<Skin*>(display)) {
    skin->setBone(_bone);
    data->displayName = skin->getDisplayName();
  } else if (auto* armature = dynamic_cast<Armature*>(display)) {
    data->displayType = CS_DISPLAY_ARMATURE;
    data->displayName = armature->getName();
  } else {
    data->displayType = CS_DISPLAY_PARTICLE;
  }
  DecorativeDisplay* deco = DecorativeDisplay::create();
  deco->setDisplayData(data);
  deco->setDisplay(display ? display : Node::create());
  bool replaces = index >= 0 && index < static_cast<int>(_decoDisplayList.size());
  if (replaces) {
    bool current = index == _displayIndex;
    if (current) changeDisplayWithIndex(-1, true);
    _decoDisplayList.erase(static_cast<size_t>(index));
    _decoDisplayList.insert(static_cast<size_t>(index), deco);
    if (current) changeDisplayWithIndex(index, true);
  } else {
    _decoDisplayList.pushBack(deco);
  }
}

void DisplayManager::removeDisplay(int index) {
  if (index < 0 || index >= static_cast<int>(_decoDisplayList.size())) return;
  if (index == _displayIndex) changeDisplayWithIndex(-1, true);
  _decoDisplayList.erase(static_cast<size_t>(index));
  if (index < _displayIndex) --_displayIndex;
}

DecorativeDisplay* DisplayManager::getDecorativeDisplayByIndex(int index) const {
  return index < 0 ? nullptr : _decoDisplayList.at(static_cast<size_t>(index));
}

void DisplayManager::changeDisplayWithIndex(int index, bool force) {
  if (index >= static_cast<int>(_decoDisplayList.size())) {
    mirel2d::log("armature: no display at index %d", index);
    return;
  }
  if (index == _displayIndex && !force && !_forceChangeDisplay) return;
  _displayIndex = index < 0 ? -1 : index;
  setCurrentDecorativeDisplay(index < 0 ? nullptr : _decoDisplayList.at(static_cast<size_t>(index)));
}

void DisplayManager::changeDisplayWithName(const std::string& name, bool force) {
  for (size_t i = 0; i < _decoDisplayList.size(); ++i) {
    DisplayData* data = _decoDisplayList.at(i)->getDisplayData();
    if (data && data->displayName == name) {
      changeDisplayWithIndex(static_cast<int>(i), force);
      return;
    }
  }
}

void DisplayManager::setCurrentDecorativeDisplay(DecorativeDisplay* display) {
  if (_currentDecoDisplay && _currentDecoDisplay->getColliderDetector())
    _currentDecoDisplay->getColliderDetector()->setActive(false);
  if (_displayRenderNode && _bone && _displayRenderNode->getParent() == _bone)
    _bone->removeChild(_displayRenderNode, true);
  if (_bone && _bone->getChildArmature()) _bone->setChildArmature(nullptr);
  _currentDecoDisplay = display;
  _displayRenderNode = display ? display->getDisplay() : nullptr;
  _displayType = CS_DISPLAY_MAX;
  if (!display) return;
  if (display->getDisplayData()) _displayType = display->getDisplayData()->displayType;
  if (display->getColliderDetector()) display->getColliderDetector()->setActive(true);
  if (_displayRenderNode && _bone) {
    if (_displayRenderNode->getParent()) _displayRenderNode->removeFromParent();
    _bone->addChild(_displayRenderNode);
    _displayRenderNode->setVisible(_visible);
    if (auto* armature = dynamic_cast<Armature*>(_displayRenderNode)) _bone->setChildArmature(armature);
  }
}

void DisplayManager::setVisible(bool visible) {
  _visible = visible;
  if (_displayRenderNode) _displayRenderNode->setVisible(visible);
}

mirel2d::Size DisplayManager::getContentSize() const {
  return _displayRenderNode ? _displayRenderNode->getContentSize() : mirel2d::Size();
}

Rect DisplayManager::getBoundingBox() const {
  return _displayRenderNode ? _displayRenderNode->getBoundingBox() : Rect();
}

Vec2 DisplayManager::getAnchorPoint() const {
  return _displayRenderNode ? _displayRenderNode->getAnchorPoint() : Vec2();
}

Vec2 DisplayManager::getAnchorPointInPoints() const {
  return _displayRenderNode ? _displayRenderNode->getAnchorPointInPoints() : Vec2();
}

bool DisplayManager::containPoint(Vec2& point) const {
  if (!_visible || !_displayRenderNode || _displayType != CS_DISPLAY_SPRITE) return false;
  return boxIn(_displayRenderNode, nullptr).containsPoint(point);
}

bool DisplayManager::containPoint(float x, float y) const {
  Vec2 point(x, y);
  return containPoint(point);
}

// ---- Skin

Skin* Skin::create() {
  return mirel2d::createAutoreleased<Skin>([](Skin* s) { return s->init(); });
}

Skin* Skin::create(const std::string& fileName) {
  return mirel2d::createAutoreleased<Skin>([&fileName](Skin* s) {
    s->_displayName = fileName;
    // A missing image still gives a skin, empty, so that bones keep their displays.
    if (!fileName.empty() && mirel2d::FileUtils::getInstance()->isFileExist(fileName) && s->initWithFile(fileName))
      return true;
    return s->init();
  });
}

Skin* Skin::createWithSpriteFrameName(const std::string& frameName) {
  if (!mirel2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) return create(frameName);
  return mirel2d::createAutoreleased<Skin>([&frameName](Skin* s) {
    s->_displayName = frameName;
    return s->initWithSpriteFrameName(frameName) || s->init();
  });
}

// ---- Bone

Bone* Bone::create() { return create(""); }

Bone* Bone::create(const std::string& name) {
  return mirel2d::createAutoreleased<Bone>([&name](Bone* b) { return b->init(name); });
}

// A bone has its parts from the start, so that one made without init (a
// script's `new`) is whole too.
Bone::Bone() {
  _tween = Tween::create(this);
  _tween->retain();
  _displayManager = DisplayManager::create(this);
  _displayManager->retain();
  _worldInfo = new BaseData();
}

Bone::~Bone() {
  // Whatever outlives this bone must not reach it.
  for (Bone* child : _childrenBones) child->setParentBone(nullptr);
  if (_displayManager) {
    for (DecorativeDisplay* deco : _displayManager->getDecorativeDisplayList()) {
      if (auto* skin = dynamic_cast<Skin*>(deco->getDisplay())) skin->setBone(nullptr);
      if (deco->getColliderDetector()) deco->getColliderDetector()->setBone(nullptr);
    }
    _displayManager->init(nullptr);
    _displayManager->release();
  }
  if (_tween) {
    _tween->init(nullptr);
    _tween->release();
  }
  if (_worldInfo) _worldInfo->release();
  if (_boneData) _boneData->release();
}

bool Bone::init() { return init(""); }

bool Bone::init(const std::string& name) {
  if (!Node::init()) return false;
  setName(name);
  return true;
}

void Bone::setBoneData(BoneData* boneData) {
  if (boneData) boneData->retain();
  if (_boneData) _boneData->release();
  _boneData = boneData;
  if (boneData) {
    if (getName().empty()) setName(boneData->name);
    applyTween(_tween ? _tween->getTweenData() : BaseData());
  }
}

void Bone::setArmature(Armature* armature) {
  _armature = armature;
  if (_tween) _tween->setAnimation(armature ? armature->getAnimation() : nullptr);
}

void Bone::addChildBone(Bone* child) {
  if (!child || child == this || _childrenBones.contains(child)) return;
  // A bone may not hang below itself.
  for (Bone* up = _parentBone; up; up = up->getParentBone())
    if (up == child) return;
  child->retain();
  if (child->getParentBone())
    child->getParentBone()->removeChildBone(child, false);
  else if (child->getParent())
    child->removeFromParent();
  _childrenBones.pushBack(child);
  child->setParentBone(this);
  addChild(child);
  child->release();
}

void Bone::removeChildBone(Bone* bone, bool recursion) {
  if (!bone || !_childrenBones.contains(bone)) return;
  bone->retain();
  if (recursion) {
    std::vector<Bone*> children(bone->_childrenBones.begin(), bone->_childrenBones.end());
    for (Bone* child : children) bone->removeChildBone(child, true);
  }
  bone->setParentBone(nullptr);
  _childrenBones.eraseObject(bone);
  removeChild(bone, true);
  bone->release();
}

void Bone::removeFromParent(bool recursion) {
  if (_parentBone) _parentBone->removeChildBone(this, recursion);
}

void Bone::addDisplay(DisplayData* displayData, int index) { _displayManager->addDisplay(displayData, index); }
void Bone::addDisplay(Node* display, int index) { _displayManager->addDisplay(display, index); }
void Bone::removeDisplay(int index) { _displayManager->removeDisplay(index); }
void Bone::changeDisplayWithIndex(int index, bool force) { _displayManager->changeDisplayWithIndex(index, force); }
void Bone::changeDisplayWithName(const std::string& name, bool force) {
  _displayManager->changeDisplayWithName(name, force);
}
Node* Bone::getDisplayRenderNode() const { return _displayManager->getDisplayRenderNode(); }
int Bone::getDisplayRenderNodeType() const { return _displayManager->getDisplayRenderNodeType(); }

ColliderDetector* Bone::getColliderDetector() const {
  DecorativeDisplay* deco = _displayManager->getCurrentDecorativeDisplay();
  return deco ? deco->getColliderDetector() : nullptr;
}

void Bone::setChildArmature(Armature* armature) { _childArmature = armature; }

void Bone::applyTween(const BaseData& tween) {
  BaseData bind;
  if (_boneData) bind.copy(_boneData);
  BaseData* w = _worldInfo;
  w->copy(&bind);
  w->x = bind.x + tween.x;
  w->y = bind.y + tween.y;
  w->skewX = bind.skewX + tween.skewX;
  w->skewY = bind.skewY + tween.skewY;
  w->scaleX = bind.scaleX * tween.scaleX;
  w->scaleY = bind.scaleY * tween.scaleY;
  w->zOrder = bind.zOrder + tween.zOrder;
  if (tween.isUseColorInfo) {
    w->isUseColorInfo = true;
    w->a = tween.a;
    w->r = tween.r;
    w->g = tween.g;
    w->b = tween.b;
  }
  setPosition(w->x, w->y);
  setRotationSkewX(w->skewX);
  setRotationSkewY(w->skewY);
  setScale(w->scaleX, w->scaleY);
  if (w->zOrder != getLocalZOrder()) setLocalZOrder(w->zOrder);
  if (w->isUseColorInfo) updateColor();
  _boneTransformDirty = true;
}

void Bone::updateColor() {
  Node* display = getDisplayRenderNode();
  if (!display || !_worldInfo->isUseColorInfo) return;
  mirel2d::Color4B c = _worldInfo->getColor();
  display->setColor(mirel2d::Color3B(c.r, c.g, c.b));
  display->setOpacity(c.a);
}

void Bone::updateZOrder() {
  if (_worldInfo->zOrder != getLocalZOrder()) setLocalZOrder(_worldInfo->zOrder);
}

Mat4 Bone::getNodeToArmatureTransform() const {
  return _armature ? getNodeToParentTransform(_armature) : getNodeToParentTransform();
}

void Bone::updateColliders() {
  ColliderDetector* detector = getColliderDetector();
  if (!detector) return;
  Mat4 world = getNodeToWorldTransform();
  detector->updateTransform(world);
  _boneTransformDirty = false;
}

// ---- BatchNode

BatchNode* BatchNode::create() {
  return mirel2d::createAutoreleased<BatchNode>([](BatchNode* b) { return b->init(); });
}

// ---- Armature

Armature* Armature::create() {
  return mirel2d::createAutoreleased<Armature>([](Armature* a) { return a->init(); });
}

Armature* Armature::create(const std::string& name) {
  return mirel2d::createAutoreleased<Armature>([&name](Armature* a) { return a->init(name); });
}

Armature* Armature::create(const std::string& name, Bone* parentBone) {
  return mirel2d::createAutoreleased<Armature>([&](Armature* a) { return a->init(name, parentBone); });
}

Armature::Armature() = default;

Armature::~Armature() {
  for (Bone* bone : _boneList) bone->setArmature(nullptr);
  if (_animation) {
    _animation->init(nullptr);
    _animation->release();
  }
  if (_armatureData) _armatureData->release();
}

bool Armature::init() { return init(""); }

bool Armature::init(const std::string& name, Bone* parentBone) {
  _parentBone = parentBone;
  return init(name);
}

bool Armature::init(const std::string& name) {
  if (!Node::init()) return false;
  for (Bone* bone : std::vector<Bone*>(_boneList)) removeBone(bone, false);
  if (!_animation) setAnimation(ArmatureAnimation::create(this));
  if (name.empty()) return true;
  ArmatureDataManager* manager = ArmatureDataManager::getInstance();
  ArmatureData* data = manager->getArmatureData(name);
  if (!data) {
    mirel2d::log("armature: no armature \"%s\"", name.c_str());
    return false;
  }
  setName(name);
  setArmatureData(data);
  _version = data->dataVersion;
  _animation->setAnimationData(manager->getAnimationData(name));
  for (const std::string& boneName : data->boneOrder) createBone(boneName);
  return true;
}

Bone* Armature::createBone(const std::string& boneName) {
  if (Bone* existing = getBone(boneName)) return existing;
  BoneData* boneData = _armatureData ? _armatureData->getBoneData(boneName) : nullptr;
  if (!boneData) return nullptr;
  Bone* bone = Bone::create(boneName);
  bone->setBoneData(boneData);
  bone->getDisplayManager()->initDisplayList(boneData);
  addBone(bone, boneData->parentName);
  if (!boneData->displayDataList.empty()) bone->changeDisplayWithIndex(0, true);
  return bone;
}

void Armature::addBone(Bone* bone, const std::string& parentName) {
  if (!bone) return;
  if (getBone(bone->getName()) || std::find(_boneList.begin(), _boneList.end(), bone) != _boneList.end()) {
    mirel2d::log("armature: bone \"%s\" is already in the armature", bone->getName().c_str());
    return;
  }
  _boneDic.insert(bone->getName(), bone);
  _boneList.push_back(bone);
  bone->setArmature(this);
  Bone* parent = parentName.empty() ? nullptr : getBone(parentName);
  if (parent && parent != bone) {
    parent->addChildBone(bone);
  } else {
    if (bone->getParent()) bone->removeFromParent();
    addChild(bone);
  }
}

void Armature::changeBoneParent(Bone* bone, const std::string& parentName) {
  if (!bone || getBone(bone->getName()) != bone) return;
  Bone* parent = parentName.empty() ? nullptr : getBone(parentName);
  if (parent == bone) return;
  if (parent) {
    parent->addChildBone(bone);
    return;
  }
  bone->retain();
  if (bone->getParentBone()) bone->getParentBone()->removeChildBone(bone, false);
  if (bone->getParent() != this) {
    if (bone->getParent()) bone->removeFromParent();
    addChild(bone);
  }
  bone->release();
}

void Armature::removeBone(Bone* bone, bool recursion) {
  if (!bone || getBone(bone->getName()) != bone) return;
  bone->retain();
  std::vector<Bone*> children(bone->getChildrenBones().begin(), bone->getChildrenBones().end());
  for (Bone* child : children) {
    if (recursion)
      removeBone(child, true);
    else
      changeBoneParent(child, "");
  }
  bone->setArmature(nullptr);
  if (bone->getParentBone())
    bone->getParentBone()->removeChildBone(bone, false);
  else if (bone->getParent() == this)
    removeChild(bone, true);
  _boneList.erase(std::remove(_boneList.begin(), _boneList.end(), bone), _boneList.end());
  _boneDic.erase(bone->getName());
  bone->release();
}

Rect Armature::getBoundingBox() const {
  bool first = true;
  Rect box;
  for (Bone* bone : _boneList) {
    Node* display = bone->getDisplayRenderNode();
    if (!display || bone->getDisplayRenderNodeType() != CS_DISPLAY_SPRITE) continue;
    Rect r = boxIn(display, this);
    box = first ? r : box.unionWithRect(r);
    first = false;
  }
  // Into the parent's space, as a node's box is.
  return transformRect(getNodeToParentTransform(), box);
}

Bone* Armature::getBoneAtPoint(float x, float y) const {
  for (auto it = _boneList.rbegin(); it != _boneList.rend(); ++it)
    if ((*it)->getDisplayManager()->containPoint(x, y)) return *it;
  return nullptr;
}

void Armature::setAnimation(ArmatureAnimation* animation) {
  if (animation) animation->retain();
  if (_animation) _animation->release();
  _animation = animation;
  for (Bone* bone : _boneList) bone->setArmature(this);
}

void Armature::setArmatureData(ArmatureData* data) {
  if (data) data->retain();
  if (_armatureData) _armatureData->release();
  _armatureData = data;
}

void Armature::updateOffsetPoint() {
  Rect box = getBoundingBox();
  _offsetPoint = Vec2(-box.x, -box.y);
}

void Armature::update(float dt) {
  retain();
  if (_animation) _animation->update(dt);
  for (Bone* bone : _boneList) bone->updateColliders();
  release();
}

void Armature::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

}  // namespace mireltessaly
