/*
 * Builds skeletons of bones from armature data, shows a display on each bone and keeps colliders
 * in step. Armature::init creates the bones in data order; each gets a display list from its
 * BoneData and is linked in the armature's lists, to its parent bone and in the node tree.
 * Bone::applyTween combines bind pose and tween, and Armature::update runs the animation before
 * the colliders. Adding or removing nodes can run script through onEnter and onExit, so the
 * methods that do it hold what they use and check their state again afterwards.
 */
#include "tessaly/armature/Armature.h"

#include <algorithm>
#include <climits>

#include "2d/SpriteFrameCache.h"
#include "base/Create.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "tessaly/NodeTree.h"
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
// Counts the Armature::create calls now running inside makeDisplay. Creating an armature builds
// its bones' displays, which comes back to makeDisplay.
int s_nesting = 0;

// The smallest upright box holding the rectangle once transformed.
Rect transformRect(const Mat4& m, const Rect& r) {
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  // The first corner sets all four limits, so a box far from the origin is not stretched to
  // include it. A 2 by 1 box turned by 90 degrees comes out 1 wide and 2 high.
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

// Whether bone may hang below holder (a bone or an armature): it would not
// hang below itself, in the node tree or through parent bones. Logs a refusal.
bool mayHang(const Bone* bone, const Node* holder) {
  bool below = !canHang(bone, holder);
  // Parent bones are walked too, because setParentBone alone links bones without placing them in
  // the node tree.
  for (const Bone* up = dynamic_cast<const Bone*>(holder); up && !below; up = up->getParentBone()) below = up == bone;
  if (below) mirel2d::log("armature: bone \"%s\" cannot hang below itself", bone->getName().c_str());
  return !below;
}

// The sum of two z orders, held within an int.
int addZ(int a, int b) {
  // Added as long long, since an int sum could overflow: INT_MAX + 1 stays INT_MAX.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

// ---- ColliderBody, ColliderDetector

ColliderBody* ColliderBody::create(ContourData* contour) {
  return mirel2d::createAutoreleased<ColliderBody>([contour](ColliderBody* body) {
    // A body needs a contour, because transform reads it without a check; a null one makes
    // creation fail.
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

// Starts from the contour's own vertices each time, so repeated calls do not pile one transform on
// another.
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

// Drops the bodies made so far, then sets the bone.
bool ColliderDetector::init(Bone* bone) {
  init();
  _bone = bone;
  return true;
}

void ColliderDetector::setBone(Bone* bone) { _bone = bone; }

// A null contour yields no body and is skipped.
void ColliderDetector::addContourData(ContourData* contour) {
  if (ColliderBody* body = ColliderBody::create(contour)) _colliderBodyList.pushBack(body);
}

void ColliderDetector::addContourDataList(const mirel2d::Vector<ContourData*>& contours) {
  for (ContourData* contour : contours) addContourData(contour);
}

// Bone::updateColliders passes the bone's world transform, which puts the vertices in world space.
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

// Retains before releasing, as the two setters below do, so setting the object already held is
// harmless. Changes only this entry; what the bone shows changes through DisplayManager.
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

// Turns display data into an entry holding a node. It gives an entry whatever happens, with an
// empty node when nothing could be made, so list indices keep matching the data.
DecorativeDisplay* DisplayManager::makeDisplay(DisplayData* data) const {
  DecorativeDisplay* deco = DecorativeDisplay::create();
  deco->setDisplayData(data);
  Node* node = nullptr;
  if (data->displayType == CS_DISPLAY_SPRITE) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    // With sprite sheets loaded the name is tried as a frame first; that call falls back to a file
    // of the same name.
    Skin* skin = manager->hasSpriteSheets() ? Skin::createWithSpriteFrameName(data->displayName)
                                            : Skin::create(data->displayName);
    skin->setBone(_bone);
    node = skin;
    // The texture data, when there is some, gives the pivot as anchor point and the contours for a
    // collider. Without contours the entry has no detector.
    if (TextureData* texture = manager->getTextureData(data->displayName)) {
      skin->setAnchorPoint(Vec2(texture->pivotX, texture->pivotY));
      if (!texture->contourDataList.empty()) {
        ColliderDetector* detector = ColliderDetector::create(_bone);
        detector->addContourDataList(texture->contourDataList);
        deco->setColliderDetector(detector);
      }
    }
  } else if (data->displayType == CS_DISPLAY_ARMATURE && s_nesting < kMaxNesting) {
    // The count is raised only while the nested armature is being built. It runs from 0 to 7 here,
    // so eight levels are built and the ninth gets an empty node.
    ++s_nesting;
    node = Armature::create(data->displayName, _bone);
    --s_nesting;
  } else if (data->displayType == CS_DISPLAY_ARMATURE) {
    mirel2d::log("armature: displays nest deeper than %d armatures", kMaxNesting);
  }
  // Also covers an armature that could not be created.
  deco->setDisplay(node ? node : Node::create());
  return deco;
}

void DisplayManager::initDisplayList(BoneData* boneData) {
  mirel2d::RefPtr<DisplayManager> keep(this);
  // Hiding the old display may run script that releases this manager or the data, so both are
  // held.
  mirel2d::RefPtr<BoneData> data(boneData);
  // Nothing may be showing when the list is emptied, or _displayIndex would point into the new
  // list.
  changeDisplayWithIndex(-1, true);
  _decoDisplayList.clear();
  if (!boneData) return;
  for (DisplayData* display : boneData->displayDataList) _decoDisplayList.pushBack(makeDisplay(display));
}

void DisplayManager::addDisplay(DisplayData* displayData, int index) {
  if (displayData) placeDisplay(makeDisplay(displayData), index);
}

// Wraps a ready-made node in an entry with data describing it. A node that is neither skin nor
// armature is marked CS_DISPLAY_PARTICLE, and null becomes an empty node of that type.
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
  placeDisplay(deco, index);
}

void DisplayManager::placeDisplay(DecorativeDisplay* deco, int index) {
  // An index outside the list appends, so -1 means "at the end". An index inside it replaces that
  // entry, and the others keep their places.
  if (index < 0 || index >= static_cast<int>(_decoDisplayList.size())) {
    _decoDisplayList.pushBack(deco);
    return;
  }
  mirel2d::RefPtr<DisplayManager> keep(this);
  _decoDisplayList.erase(static_cast<size_t>(index));
  _decoDisplayList.insert(static_cast<size_t>(index), deco);
  if (index != _displayIndex) return;
  // The new display shows in place of the old one; nothing shows when it is refused.
  changeDisplayWithIndex(refuses(deco) ? -1 : index, true);
}

void DisplayManager::removeDisplay(int index) {
  // Held because the entry must still be there to search for after it is hidden and perhaps taken
  // out of the list.
  mirel2d::RefPtr<DecorativeDisplay> deco(getDecorativeDisplayByIndex(index));
  if (!deco) return;
  mirel2d::RefPtr<DisplayManager> keep(this);
  if (index == _displayIndex) changeDisplayWithIndex(-1, true);
  // Hiding it may have run script that changed the list: the display is found again.
  const auto& list = _decoDisplayList.data();
  const auto at = std::find(list.begin(), list.end(), deco.get());
  if (at == list.end()) return;
  const int position = static_cast<int>(at - list.begin());
  _decoDisplayList.erase(static_cast<size_t>(position));
  // Entries after the removed one move down by one: with index 3 shown, removing 1 makes it 2. The
  // same display stays shown, so no change is run.
  if (position < _displayIndex) --_displayIndex;
}

DecorativeDisplay* DisplayManager::getDecorativeDisplayByIndex(int index) const {
  return index < 0 ? nullptr : _decoDisplayList.at(static_cast<size_t>(index));
}

// A negative index hides the display. An index past the end is logged, and a refused display
// leaves the current one in place; neither changes _displayIndex.
void DisplayManager::changeDisplayWithIndex(int index, bool force) {
  if (index >= static_cast<int>(_decoDisplayList.size())) {
    mirel2d::log("armature: no display at index %d", index);
    return;
  }
  if (index < 0) index = -1;
  // Showing the same index again does nothing unless forced. placeDisplay forces it, because the
  // entry behind the index is new.
  if (index == _displayIndex && !force && !_forceChangeDisplay) return;
  DecorativeDisplay* deco = getDecorativeDisplayByIndex(index);
  if (refuses(deco)) return;
  _displayIndex = index;
  setCurrentDecorativeDisplay(deco);
}

// The first entry of that name wins; an unknown name changes nothing.
void DisplayManager::changeDisplayWithName(const std::string& name, bool force) {
  for (size_t i = 0; i < _decoDisplayList.size(); ++i) {
    DisplayData* data = _decoDisplayList.at(i)->getDisplayData();
    if (data && data->displayName == name) {
      changeDisplayWithIndex(static_cast<int>(i), force);
      return;
    }
  }
}

bool DisplayManager::refuses(DecorativeDisplay* display) const {
  Bone* bone = _bone;
  Node* node = display ? display->getDisplay() : nullptr;
  // Showing nothing is not refused. A node is when it is the bone itself or one of its ancestors,
  // as adding it would close a loop in the tree.
  if (!bone || !node || canHang(node, bone)) return false;
  mirel2d::log("armature: bone \"%s\" cannot show a node it hangs below", bone->getName().c_str());
  return true;
}

// Swaps the shown display in two stages. The manager's fields are set first, so script run by the
// tree changes sees the new state; then the old node leaves the bone and the new one joins it.
// After each step that can run script, the method gives up if another display has become current.
void DisplayManager::setCurrentDecorativeDisplay(DecorativeDisplay* display) {
  if (refuses(display)) return;
  mirel2d::RefPtr<DisplayManager> keep(this);
  mirel2d::RefPtr<DecorativeDisplay> shown(display);
  mirel2d::RefPtr<Bone> bone(_bone.get());
  mirel2d::RefPtr<Node> old = _displayRenderNode;
  if (_currentDecoDisplay && _currentDecoDisplay->getColliderDetector())
    _currentDecoDisplay->getColliderDetector()->setActive(false);
  // The link to the old display's armature is cleared here and set again at the end only when the
  // new node is an armature.
  if (bone && bone->getChildArmature()) bone->setChildArmature(nullptr);
  _currentDecoDisplay = shown;
  _displayRenderNode.reset(display ? display->getDisplay() : nullptr);
  _displayType = display && display->getDisplayData() ? display->getDisplayData()->displayType : CS_DISPLAY_MAX;
  if (display && display->getColliderDetector()) display->getColliderDetector()->setActive(true);
  if (!bone) return;
  mirel2d::RefPtr<Node> node = _displayRenderNode;
  // Taking nodes out and putting them in runs their onExit and onEnter, which
  // may show another display: then that one stands.
  if (old && old.get() != node.get() && old->getParent() == bone.get()) bone->removeChild(old.get(), true);
  if (!node || _currentDecoDisplay.get() != display) return;
  if (node->getParent() != bone.get()) {
    if (node->getParent()) node->removeFromParent();
    // Script may also have put the node under another parent, and then it stays there.
    if (_currentDecoDisplay.get() != display || node->getParent()) return;
    bone->addChild(node.get());
    if (_currentDecoDisplay.get() != display) return;
  }
  // The new node takes over the visibility last set on the manager.
  node->setVisible(_visible);
  if (auto* armature = dynamic_cast<Armature*>(node.get())) bone->setChildArmature(armature);
}

// Remembered even when nothing is shown, for displays to come.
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
  // Only a visible sprite can be hit; particles and nested armatures cannot.
  if (!_visible || !_displayRenderNode || _displayType != CS_DISPLAY_SPRITE) return false;
  // The point is in world space, and the test uses the upright box around the sprite, so a turned
  // sprite also answers for the corners outside its image.
  return boxIn(_displayRenderNode.get(), nullptr).containsPoint(point);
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
  // An unknown frame name is tried as an image file.
  if (!mirel2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) return create(frameName);
  return mirel2d::createAutoreleased<Skin>([&frameName](Skin* s) {
    s->_displayName = frameName;
    return s->initWithSpriteFrameName(frameName) || s->init();
  });
}

void Skin::setBone(Bone* bone) { _bone = bone; }

// ---- Bone

Bone* Bone::create() { return create(""); }

Bone* Bone::create(const std::string& name) {
  return mirel2d::createAutoreleased<Bone>([&name](Bone* b) { return b->init(name); });
}

// A bone has its parts from the start, so that one made without init (a
// script's `new`) is whole too.
Bone::Bone() {
  // Both parts point back to this bone, and the bone keeps its own reference to each. The display
  // methods below use _displayManager without a check.
  _tween = Tween::create(this);
  _tween->retain();
  _displayManager = DisplayManager::create(this);
  _displayManager->retain();
  _worldInfo = new BaseData();
}

Bone::~Bone() {
  // Whatever outlives this bone (a child, a skin, a tween a script holds)
  // reads null from here on.
  expireHandles();
  if (_displayManager) _displayManager->release();
  if (_tween) _tween->release();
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
    // A name already given is kept; only an unnamed bone takes the data's name.
    if (getName().empty()) setName(boneData->name);
    // Puts the current tween on the new bind pose at once, without waiting for the next animation
    // step.
    applyTween(_tween ? _tween->getTweenData() : BaseData());
  }
}

void Bone::setArmature(Armature* armature) {
  _armature = armature;
  // The tween must follow the armature's animation; without an armature it has none.
  if (_tween) _tween->setAnimation(armature ? armature->getAnimation() : nullptr);
}

// Sets the link only. Child lists and the node tree are handled by addChildBone and
// removeChildBone; null clears the link.
void Bone::setParentBone(Bone* parent) {
  if (parent && !mayHang(this, parent)) return;
  _parentBone = parent;
}

void Bone::addChildBone(Bone* child) {
  if (!child || _childrenBones.contains(child) || !mayHang(child, this)) return;
  mirel2d::RefPtr<Bone> keep(child);
  // Leaving the old parent runs the child's onExit, which may run script.
  if (Bone* old = child->getParentBone()) old->removeChildBone(child, false);
  if (child->getParent()) child->removeFromParent();
  // Asked again because script may have placed the child elsewhere or changed the parents in the
  // meantime.
  if (child->getParent() || _childrenBones.contains(child) || !mayHang(child, this)) return;
  _childrenBones.pushBack(child);
  // The links are complete before addChild, whose onEnter may look at them.
  child->setParentBone(this);
  addChild(child);
}

// With recursion the bones below are taken apart too; without it they stay attached to the removed
// bone.
void Bone::removeChildBone(Bone* bone, bool recursion) {
  if (!bone || !_childrenBones.contains(bone)) return;
  mirel2d::RefPtr<Bone> keep(bone);
  if (recursion) {
    // A copy, since each call below erases from the list being walked.
    std::vector<mirel2d::RefPtr<Bone>> children(bone->_childrenBones.begin(), bone->_childrenBones.end());
    for (auto& child : children) bone->removeChildBone(child.get(), true);
  }
  // Cleared only when it still points here.
  if (bone->getParentBone() == this) bone->setParentBone(nullptr);
  _childrenBones.eraseObject(bone);
  removeChild(bone, true);
}

void Bone::removeFromParent(bool recursion) {
  // A bone without a parent bone is left where it is, even if it hangs in an armature.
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

// Resets the whole list, not just the shown display: updateColor tints whichever display is
// current, so one shown earlier may still carry a tint.
void Bone::restoreColor() {
  _tinted = false;
  for (DecorativeDisplay* deco : _displayManager->getDecorativeDisplayList()) {
    if (Node* display = deco->getDisplay()) {
      display->setColor(mirel2d::Color3B::WHITE);
      display->setOpacity(255);
    }
  }
}

// Offsets, skews and z orders add to the bind pose, while scales multiply: bind x 10 with tween x
// 5 gives 15, and bind scale 2 with tween scale 0.5 gives 1. A colour in the tween replaces the
// bind colour. Without bone data the default BaseData serves as bind pose.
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
  w->zOrder = addZ(bind.zOrder, tween.zOrder);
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
  if (w->isUseColorInfo)
    updateColor();
  else if (_tinted)
    restoreColor();
  _boneTransformDirty = true;
}

void Bone::updateColor() {
  Node* display = getDisplayRenderNode();
  if (!_worldInfo->isUseColorInfo) return;
  // Set even with nothing to tint, so that applyTween later calls restoreColor once the colour
  // info ends.
  _tinted = true;
  if (!display) return;
  mirel2d::Color4B c = _worldInfo->getColor();
  display->setColor(mirel2d::Color3B(c.r, c.g, c.b));
  display->setOpacity(c.a);
}

void Bone::updateZOrder() {
  if (_worldInfo->zOrder != getLocalZOrder()) setLocalZOrder(_worldInfo->zOrder);
}

Mat4 Bone::getNodeToArmatureTransform() const {
  // Without an armature this is the transform to the direct parent.
  return _armature ? getNodeToParentTransform(_armature) : getNodeToParentTransform();
}

void Bone::updateColliders() {
  ColliderDetector* detector = getColliderDetector();
  if (!detector) return;
  // The vertices are needed in world space, so this must run after the bones have moved;
  // Armature::update calls it last.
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
  expireHandles();
  // A bone held elsewhere may outlive the armature. This clears its link and its tween's link to
  // the animation.
  for (Bone* bone : _boneList) bone->setArmature(nullptr);
  if (_animation) _animation->release();
  if (_armatureData) _armatureData->release();
}

bool Armature::init() { return init(""); }

bool Armature::init(const std::string& name, Bone* parentBone) {
  _parentBone = parentBone;
  return init(name);
}

// Can be called again: bones already there are removed first. An empty name gives an armature
// without bones, and an unknown name is logged and returns false.
bool Armature::init(const std::string& name) {
  if (!Node::init()) return false;
  mirel2d::RefPtr<Armature> keep(this);
  // Removing a bone runs its onExit: the walk holds what it walks.
  std::vector<mirel2d::RefPtr<Bone>> bones(_boneList.begin(), _boneList.end());
  // Without recursion a removed bone's children move directly below the armature until their own
  // turn in this walk.
  for (auto& bone : bones) removeBone(bone.get(), false);
  // An animation already set is kept.
  if (!_animation) setAnimation(ArmatureAnimation::create(this));
  if (name.empty()) return true;
  ArmatureDataManager* manager = ArmatureDataManager::getInstance();
  mirel2d::RefPtr<ArmatureData> data(manager->getArmatureData(name));
  if (!data) {
    mirel2d::log("armature: no armature \"%s\"", name.c_str());
    return false;
  }
  setName(name);
  setArmatureData(data.get());
  _version = data->dataVersion;
  _animation->setAnimationData(manager->getAnimationData(name));
  // A first display's onEnter may run script, which may change the data: this walk keeps its own.
  const std::vector<std::string> order = data->boneOrder;
  for (const std::string& boneName : order) createBone(data.get(), boneName);
  return true;
}

Bone* Armature::createBone(ArmatureData* data, const std::string& boneName) {
  // A name listed twice gives the same bone instead of a second one.
  if (Bone* existing = getBone(boneName)) return existing;
  BoneData* boneData = data->getBoneData(boneName);
  if (!boneData) return nullptr;
  Bone* bone = Bone::create(boneName);
  bone->setBoneData(boneData);
  // The list is filled before the bone joins the armature, but the first display is shown only
  // after, so its onEnter finds the bone in place.
  bone->getDisplayManager()->initDisplayList(boneData);
  addBone(bone, boneData->parentName);
  if (!boneData->displayDataList.empty()) bone->changeDisplayWithIndex(0, true);
  return bone;
}

void Armature::addBone(Bone* bone, const std::string& parentName) {
  if (!bone) return;
  // The pointer is looked for as well as the name, which catches a bone renamed since it was
  // added.
  if (getBone(bone->getName()) || std::find(_boneList.begin(), _boneList.end(), bone) != _boneList.end()) {
    mirel2d::log("armature: bone \"%s\" is already in the armature", bone->getName().c_str());
    return;
  }
  // A parent not found puts the bone directly below the armature, so the data must list a parent
  // before its children.
  Bone* parent = parentName.empty() ? nullptr : getBone(parentName);
  // Checked before the lists change, so a refused bone leaves the armature as it was.
  if (!mayHang(bone, parent ? static_cast<Node*>(parent) : this)) return;
  _boneDic.insert(bone->getName(), bone);
  _boneList.push_back(bone);
  bone->setArmature(this);
  hangBone(bone, parent);
}

// Moves a bone below a parent bone, or directly below the armature when parent is null. The caller
// has already checked for loops.
void Armature::hangBone(Bone* bone, Bone* parent) {
  mirel2d::RefPtr<Armature> keep(this);
  mirel2d::RefPtr<Bone> held(bone);
  if (parent) {
    parent->addChildBone(bone);
    return;
  }
  // Leaving a parent runs the bone's onExit, which may run script.
  if (Bone* old = bone->getParentBone()) old->removeChildBone(bone, false);
  // A parent set through setParentBone alone is in no child list, so removeChildBone passes it
  // over and the link is cleared here.
  if (bone->getParentBone()) bone->setParentBone(nullptr);
  if (bone->getParent() && bone->getParent() != this) bone->removeFromParent();
  // Checked again, because script run by the removal may have hung the bone or the armature
  // somewhere else.
  if (!bone->getParent() && canHang(bone, this)) addChild(bone);
}

void Armature::changeBoneParent(Bone* bone, const std::string& parentName) {
  // Acts only on a bone registered here under its name; another bone of the same name is ignored.
  if (!bone || getBone(bone->getName()) != bone) return;
  Bone* parent = parentName.empty() ? nullptr : getBone(parentName);
  if (parent == bone || !mayHang(bone, parent ? static_cast<Node*>(parent) : this)) return;
  hangBone(bone, parent);
}

// With recursion the child bones are removed too; without it they stay in the armature and move
// directly below it.
void Armature::removeBone(Bone* bone, bool recursion) {
  if (!bone || getBone(bone->getName()) != bone) return;
  mirel2d::RefPtr<Armature> keep(this);
  mirel2d::RefPtr<Bone> held(bone);
  const std::string name = bone->getName();
  std::vector<mirel2d::RefPtr<Bone>> children(bone->getChildrenBones().begin(), bone->getChildrenBones().end());
  for (auto& child : children) {
    if (recursion)
      removeBone(child.get(), true);
    else
      changeBoneParent(child.get(), "");
  }
  // The lists first: taking the bone out of the tree runs its onExit.
  bone->setArmature(nullptr);
  _boneList.erase(std::remove(_boneList.begin(), _boneList.end(), bone), _boneList.end());
  // Script run while the children moved may have changed the entry, so it is erased only while it
  // still names this bone.
  if (_boneDic.at(name) == bone) _boneDic.erase(name);
  if (Bone* parent = bone->getParentBone())
    parent->removeChildBone(bone, false);
  else if (bone->getParent() == this)
    removeChild(bone, true);
}

// Joins the boxes of the sprites now shown. Other kinds of display do not count, and without
// sprites the box is empty.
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
  // Walks from the last bone added to the first, so where sprites overlap the later bone wins,
  // whatever the z orders are.
  for (auto it = _boneList.rbegin(); it != _boneList.rend(); ++it)
    if ((*it)->getDisplayManager()->containPoint(x, y)) return *it;
  return nullptr;
}

void Armature::setBatchNode(BatchNode* batchNode) { _batchNode = batchNode; }

void Armature::setParentBone(Bone* parentBone) { _parentBone = parentBone; }

void Armature::setAnimation(ArmatureAnimation* animation) {
  if (animation) animation->retain();
  if (_animation) _animation->release();
  _animation = animation;
  // Setting the armature again hands the new animation to each bone's tween.
  for (Bone* bone : _boneList) bone->setArmature(this);
}

void Armature::setArmatureData(ArmatureData* data) {
  if (data) data->retain();
  if (_armatureData) _armatureData->release();
  _armatureData = data;
}

void Armature::updateOffsetPoint() {
  Rect box = getBoundingBox();
  // The offset that brings the box's lower left corner to the origin: a box at (-20, -5) gives
  // (20, 5).
  _offsetPoint = Vec2(-box.x, -box.y);
}

void Armature::update(float dt) {
  mirel2d::RefPtr<Armature> keep(this);
  // The temporary reference keeps the animation alive through its update, even if something
  // replaces it meanwhile. The colliders come after, so they match the pose just set.
  if (_animation) mirel2d::RefPtr<ArmatureAnimation>(_animation)->update(dt);
  for (Bone* bone : _boneList) bone->updateColliders();
}

void Armature::onEnter() {
  Node::onEnter();
  // Entering the scene starts the calls to update, which drive the animation and the colliders.
  scheduleUpdate();
}

}  // namespace mireltessaly
