/*
 * Holds the parsed description of skeletons, skins, animations and texture atlases as a tree of
 * pooled objects. Containers own their children through name-keyed maps: adding a child sets its
 * owner, and clearing the container lets go of each child and returns it, which clears the level
 * below in turn. Other pointers, such as a bone's parent or a display's texture, are plain
 * references that clearing just drops. A whole data set can be retired while armatures still use
 * it; it then waits in a shared list until the last user releases it.
 */
#include "Data.h"

#include <algorithm>
#include <cmath>

namespace dragonBones {

namespace {

// The holder lets go of each object first: held, it would refuse its pool.
template <class Map>
void returnAll(Map& map) {
  for (auto& entry : map) {
    // A null entry may sit in a map; it is dropped with the rest by the final clear.
    if (!entry.second) continue;
    entry.second->_setOwner(nullptr);
    entry.second->returnToPool();
  }
  map.clear();
}

// A parent bone for data held by `owner`: of the same data, not pooled.
bool sameData(const BoneData* value, const BaseObject* owner, const char* what) {
  // Null passes, since it means no parent. Data not yet added anywhere has a null owner, so two
  // such objects count as the same set.
  if (!value || (!value->isPooled() && value->_getOwner() == owner)) return true;
  log(std::string(what) + ": bone \"" + value->name + "\" is of another data set");
  return false;
}

// A name that is absent and a name stored with a null value both give null.
template <class Map>
typename Map::mapped_type find(const Map& map, const std::string& name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

void TextureData::clearForReuse() {
  rotated = false;
  name.clear();
  region = Rectangle();
  // The frame rectangle belongs to this region alone and is deleted, whereas the atlas in parent
  // is only forgotten.
  delete frame;
  frame = nullptr;
  parent = nullptr;
}

void TextureAtlasData::clearForReuse() {
  returnAll(textures);
  autoSearch = false;
  format = 0;
  scale = 1.f;
  width = height = 0.f;
  name.clear();
  imagePath.clear();
}

// On refusal the region is left unchanged and remains the caller's. Adding the same region again
// does nothing, without a log line.
void TextureAtlasData::addTexture(TextureData* value) {
  if (!value || value->isPooled()) {
    log("addTexture: no region given");
    return;
  }
  if (value->parent && value->parent != this) {
    log("addTexture: region \"" + value->name + "\" belongs to another atlas");
    return;
  }
  auto it = textures.find(value->name);
  if (it != textures.end()) {
    // Display data may point at the region already there: keep it.
    if (it->second != value) log("addTexture: region \"" + value->name + "\" is already in atlas \"" + name + "\"");
    return;
  }
  value->parent = this;
  // From here on returnToPool refuses the region until the atlas lets go of it in returnAll.
  value->_setOwner(this);
  textures[value->name] = value;
}

TextureData* TextureAtlasData::getTexture(const std::string& name) const { return find(textures, name); }

void BoneData::clearForReuse() {
  inheritTranslation = inheritRotation = inheritScale = inheritReflection = true;
  length = 0.f;
  name.clear();
  transform.identity();
  parent = nullptr;
}

bool BoneData::setParent(BoneData* value) {
  if (!sameData(value, _getOwner(), "BoneData.parent")) return false;
  // Walks up from the new parent to keep the hierarchy free of loops. With root > arm > hand,
  // root.setParent(hand) visits hand, arm, root and is refused; the old parent then stays. Null
  // skips the walk and detaches the bone.
  for (const BoneData* p = value; p; p = p->parent) {
    if (p != this) continue;
    log("BoneData.parent: bone \"" + value->name + "\" is \"" + name + "\" or below it");
    return false;
  }
  parent = value;
  return true;
}

bool SlotData::setParent(BoneData* value) {
  if (!sameData(value, _getOwner(), "SlotData.parent")) return false;
  parent = value;
  return true;
}

void SlotData::clearForReuse() {
  displayIndex = 0;
  zOrder = 0;
  blendMode = BlendMode::Normal;
  name.clear();
  parent = nullptr;
  color = ColorTransform();
}

// Totals the entries of the inner lists: lists of 2 and 3 references give 5.
std::size_t MeshData::boneReferenceCount() const {
  std::size_t n = 0;
  for (const auto& refs : boneIndices) n += refs.size();
  return n;
}

void DisplayData::clearForReuse() {
  isRelativePivot = true;
  type = DisplayType::Image;
  name.clear();
  path.clear();
  pivot = Point();
  transform.identity();
  texture = nullptr;
  armature = nullptr;
  // Only the mesh is owned here; texture and armature are references to data returned elsewhere.
  delete mesh;
  mesh = nullptr;
  actions.clear();
}

void SkinSlotData::clearForReuse() {
  slot = nullptr;
  for (DisplayData* d : displays) {
    if (d) d->returnToPool();
  }
  displays.clear();
}

// The first display with the name wins, and empty places in the list are skipped.
DisplayData* SkinSlotData::getDisplay(const std::string& name) const {
  for (DisplayData* d : displays) {
    if (d && d->name == name) return d;
  }
  return nullptr;
}

void SkinData::clearForReuse() {
  name.clear();
  returnAll(slots);
}

SkinSlotData* SkinData::getSlot(const std::string& name) const { return find(slots, name); }

float TweenFrame::_easedProgress(float progress) const {
  // None is tested ahead of the upper end, so it gives 0 even at progress 1.
  if (tweenType == TweenType::None || !(progress > 0.f)) return 0.f;  // NaN too: it indexes the curve
  if (progress >= 1.f) return 1.f;
  float eased = progress;
  switch (tweenType) {
    case TweenType::None:
      return 0.f;
    case TweenType::Line:
      return progress;
    case TweenType::Curve: {
      // Straight lines between the samples, with 0 and 1 at the ends.
      const std::size_t segments = curve.size() + 1;
      // Samples 0.2 and 0.6 make three segments: progress 0.5 gives at = 1.5 and i = 1, halfway
      // from 0.2 to 0.6, so 0.4. An empty curve is one segment from 0 to 1, a straight line.
      const float at = progress * static_cast<float>(segments);
      const std::size_t i = std::min(static_cast<std::size_t>(at), segments - 1);
      const float from = i == 0 ? 0.f : curve[i - 1];
      const float to = i + 1 >= segments ? 1.f : curve[i];
      return from + (to - from) * (at - static_cast<float>(i));
    }
    case TweenType::QuadIn:
      eased = progress * progress;
      break;
    case TweenType::QuadOut:
      eased = 1.f - (1.f - progress) * (1.f - progress);
      break;
    case TweenType::QuadInOut:
      // Half a cosine wave, slow at both ends: progress 0.25 gives about 0.146.
      eased = 0.5f * (1.f - std::cos(progress * PI));
      break;
  }
  // Easing blends from linear at 0 to the full curve at 1. QuadIn at progress 0.5 with easing 0.5
  // gives 0.5 + (0.25 - 0.5) * 0.5 = 0.375. Line and Curve have returned before this and ignore
  // easing.
  return progress + (eased - progress) * easing;
}

void BoneTimelineData::clearForReuse() {
  bone = nullptr;
  translateFrames.clear();
  rotateFrames.clear();
  scaleFrames.clear();
}

void SlotTimelineData::clearForReuse() {
  slot = nullptr;
  displayFrames.clear();
  colorFrames.clear();
}

void AnimationData::clearForReuse() {
  frameCount = 0;
  playTimes = 1;
  position = duration = fadeInTime = 0.f;
  name.clear();
  returnAll(boneTimelines);
  returnAll(slotTimelines);
  events.clear();
  ikTimelines.clear();
  deformTimelines.clear();
  zOrderFrames.clear();
}

BoneTimelineData* AnimationData::getBoneTimeline(const std::string& boneName) const {
  return find(boneTimelines, boneName);
}

SlotTimelineData* AnimationData::getSlotTimeline(const std::string& slotName) const {
  return find(slotTimelines, slotName);
}

// The result points into the constraints list itself, so it must not be kept past a change to that
// list.
const IKConstraintData* ArmatureData::getConstraint(const std::string& name) const {
  for (const IKConstraintData& ik : constraints) {
    if (ik.name == name) return &ik;
  }
  return nullptr;
}

void ArmatureData::clearForReuse() {
  frameRate = cacheFrameRate = 0;
  scale = 1.f;
  name.clear();
  returnAll(bones);
  returnAll(slots);
  returnAll(skins);
  returnAll(animations);
  animationNames.clear();
  // These lists and the defaults below refer to objects returned just above; left in place, they
  // would lead to pooled or deleted data.
  sortedBones.clear();
  sortedSlots.clear();
  actions.clear();
  constraints.clear();
  defaultSkin = nullptr;
  defaultAnimation = nullptr;
  parent = nullptr;
}

BoneData* ArmatureData::getBone(const std::string& name) const { return find(bones, name); }
SlotData* ArmatureData::getSlot(const std::string& name) const { return find(slots, name); }
SkinData* ArmatureData::getSkin(const std::string& name) const { return find(skins, name); }
AnimationData* ArmatureData::getAnimation(const std::string& name) const { return find(animations, name); }

namespace {
// Like the pools, the list is never destroyed, so it can still be used during static destruction.
std::vector<DragonBonesData*>& retiredList() {
  static std::vector<DragonBonesData*>* list = new std::vector<DragonBonesData*>();
  return *list;
}
}  // namespace

const std::vector<DragonBonesData*>& DragonBonesData::retiredData() { return retiredList(); }

// Returns unused data at once and parks the rest for _release. Calling it again on parked or
// pooled data does nothing.
void DragonBonesData::_retire() {
  if (_retired || isPooled()) return;
  if (_users == 0) {
    returnToPool();
    return;
  }
  _retired = true;
  retiredList().push_back(this);
}

const char* DragonBonesData::_inUse() const {
  return _users > 0 ? "armatures built from it are alive" : BaseObject::_inUse();
}

// With two users at retirement, the first call leaves one and changes nothing else; the second
// reaches zero and returns the data. Data that was not retired stays available at zero users.
void DragonBonesData::_release() {
  if (_users > 0) --_users;
  if (_users > 0 || !_retired) return;
  auto& list = retiredList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  _retired = false;
  returnToPool();
}

void DragonBonesData::clearForReuse() {
  frameRate = 0;
  name.clear();
  version.clear();
  returnAll(armatures);
  armatureNames.clear();
}

void DragonBonesData::addArmature(ArmatureData* value) {
  if (!value || value->isPooled()) {
    log("addArmature: no armature data given");
    return;
  }
  if (value->parent && value->parent != this) {
    log("addArmature: \"" + value->name + "\" belongs to another data set");
    return;
  }
  // Tested before the parent and owner are set, so a refused armature is not tied to this set.
  // Unlike addTexture, adding the same object twice is logged.
  if (armatures.count(value->name)) {
    log("addArmature: \"" + value->name + "\" is already in \"" + name + "\"");
    return;
  }
  value->parent = this;
  value->_setOwner(this);
  armatures[value->name] = value;
  // Keeps the order of adding, alongside the map used for lookup by name.
  armatureNames.push_back(value->name);
}

ArmatureData* DragonBonesData::getArmature(const std::string& name) const { return find(armatures, name); }

}  // namespace dragonBones
