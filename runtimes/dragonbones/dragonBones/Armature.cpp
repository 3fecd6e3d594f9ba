#include "Armature.h"

#include <algorithm>

#include "Animation.h"

namespace dragonBones {

namespace {

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
void erase(std::vector<T>& list, const T& value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

bool hasDisplay(const std::vector<DisplayPair>& list, void* display) {
  for (const auto& entry : list) {
    if (entry.first == display) return true;
  }
  return false;
}

// Global matrix from a parent matrix and a local transform, honouring the
// bone's inherit flags (all on: a plain product).
void compose(const Bone* parent, const Transform& local, bool translation, bool rotation, bool scale,
             Matrix& outMatrix, Transform& outGlobal) {
  if (!parent) {
    outGlobal = local;
    local.toMatrix(outMatrix);
    return;
  }
  if (translation && rotation && scale) {
    Matrix localMatrix;
    local.toMatrix(localMatrix);
    outMatrix = parent->_globalTransformMatrix;
    outMatrix.concat(localMatrix);
    outGlobal.fromMatrix(outMatrix);
    return;
  }
  Transform g = local;
  if (translation) parent->_globalTransformMatrix.transformPoint(local.x, local.y, g.x, g.y);
  if (rotation) {
    g.skewX += parent->global.skewX;
    g.skewY += parent->global.skewY;
  }
  if (scale) {
    g.scaleX *= parent->global.scaleX;
    g.scaleY *= parent->global.scaleY;
  }
  outGlobal = g;
  g.toMatrix(outMatrix);
}

}  // namespace

// ---- TransformObject

void TransformObject::clearForReuse() {
  name.clear();
  globalTransformMatrix = &_globalTransformMatrix;
  _globalTransformMatrix = Matrix();
  global.identity();
  origin.identity();
  offset.identity();
  _armature = nullptr;
  _parent = nullptr;
}

void TransformObject::_setArmature(Armature* value) { _armature = value; }

void TransformObject::_setParent(Bone* value) {
  if (value && value->_armature != _armature) {
    log("_setParent: bone \"" + value->name + "\" is in another armature");
    return;
  }
  _parent = value;
}

// ---- Bone

void Bone::clearForReuse() {
  if (_armature) _armature->removeBone(this);
  TransformObject::clearForReuse();
  boneData = nullptr;
  animationPose.identity();
  _visible = true;
  _transformDirty = true;
  _transformUpdated = false;
}

void Bone::_init(BoneData* data) {
  boneData = data;
  if (!data) return;
  name = data->name;
  origin = data->transform;
  _transformDirty = true;
}

void Bone::_setArmature(Armature* value) {
  if (_armature == value) return;
  if (_armature) _armature->_removeBoneFromList(this);
  _armature = value;
  if (value) value->_addBoneToList(this);
}

void Bone::_setParent(Bone* value) {
  if (value && (value == this || contains(value))) {
    log("_setParent: bone \"" + value->name + "\" is below \"" + name + "\"");
    return;
  }
  TransformObject::_setParent(value);
  _transformDirty = true;
  if (_armature) _armature->_bonesDirty = true;  // parents must update first
}

bool Bone::contains(const TransformObject* child) const {
  if (!child || child == this) return false;
  std::size_t guard = 0;
  for (const Bone* p = child->_parent; p && guard < 100000; p = p->_parent, ++guard) {
    if (p == this) return true;
  }
  return false;
}

void Bone::setVisible(bool value) {
  if (_visible == value) return;
  _visible = value;
  if (!_armature) return;
  for (Slot* slot : _armature->getSlots()) {
    if (slot->_parent == this) slot->applyVisibility();
  }
}

void Bone::update() {
  _transformUpdated = false;
  if (!_transformDirty && !(_parent && _parent->_transformUpdated)) return;
  _transformDirty = false;
  _transformUpdated = true;
  Transform local = origin;
  local.add(animationPose).add(offset);
  const bool t = boneData ? boneData->inheritTranslation : true;
  const bool r = boneData ? boneData->inheritRotation : true;
  const bool s = boneData ? boneData->inheritScale : true;
  compose(_parent, local, t, r, s, _globalTransformMatrix, global);
}

// ---- Slot

void Slot::clearForReuse() {
  if (_armature) _armature->removeSlot(this);
  // Every display the slot holds goes: child armatures back to their pool,
  // the others to the embedder, raw and mesh last.
  std::vector<void*> released;
  for (const auto& entry : _displayList) {
    void* d = entry.first;
    if (!d || d == _rawDisplay || d == _meshDisplay || contains(released, d)) continue;
    released.push_back(d);
    if (entry.second == DisplayType::Armature) {
      Armature* child = static_cast<Armature*>(d);
      child->_parent = nullptr;
      child->dispose();
    } else {
      releaseDisplay(d);
    }
  }
  _displayList.clear();
  if (_meshDisplay && _meshDisplay != _rawDisplay) releaseDisplay(_meshDisplay);
  if (_rawDisplay) releaseDisplay(_rawDisplay);
  TransformObject::clearForReuse();
  inheritAnimation = true;
  displayController.clear();
  _displayDirty = _blendModeDirty = _colorDirty = _meshDirty = _transformDirty = false;
  _displayIndex = -1;
  _blendMode = BlendMode::Normal;
  _pivotX = _pivotY = 0.f;
  _colorTransform = ColorTransform();
  slotData = nullptr;
  _skinSlotData = nullptr;
  _replacedDisplayDataSet.clear();
  _displayData = nullptr;
  _meshData = nullptr;
  _ffdVertices.clear();
  _meshBones.clear();
  _rawDisplay = _meshDisplay = _display = nullptr;
  _childArmature = nullptr;
  _shown = nullptr;
  _shownIsArmature = false;
}

void Slot::_init(SkinSlotData* skinSlotData, void* rawDisplay, void* meshDisplay) {
  _skinSlotData = skinSlotData;
  slotData = skinSlotData ? skinSlotData->slot : nullptr;
  if (slotData) {
    name = slotData->name;
    _displayIndex = slotData->displayIndex;
    _blendMode = slotData->blendMode;
    _colorTransform = slotData->color;
  }
  _rawDisplay = rawDisplay;
  _meshDisplay = meshDisplay;
  _displayDirty = _blendModeDirty = _colorDirty = _transformDirty = true;
}

void Slot::_setArmature(Armature* value) {
  if (_armature == value) return;
  if (_armature) {
    pickRenderDisplay();
    detachDisplay();
    _shown = nullptr;
    _shownIsArmature = false;
    _armature->_removeSlotFromList(this);
  }
  _armature = value;
  _meshBones.clear();
  if (!value) return;
  value->_addSlotToList(this);
  _refreshCurrent();
  pickRenderDisplay();
  attachDisplay();
  _shown = _current();
  _shownIsArmature = _childArmature != nullptr;
  _displayDirty = _colorDirty = _blendModeDirty = _transformDirty = true;
}

bool Slot::_acceptsChild(const Armature* value) const {
  if (!value) return true;
  if (value->_parent && value->_parent != this) return false;
  std::size_t guard = 0;
  for (const Armature* a = _armature; a && guard < 10000; a = a->_parent ? a->_parent->_armature : nullptr, ++guard) {
    if (a == value) return false;
  }
  return true;
}

void Slot::_refreshCurrent() {
  Armature* previousChild = _childArmature;
  _display = nullptr;
  _childArmature = nullptr;
  DisplayType type = DisplayType::Image;
  const bool inRange = _displayIndex >= 0 && static_cast<std::size_t>(_displayIndex) < _displayList.size();
  if (inRange) {
    _display = _displayList[_displayIndex].first;
    type = _displayList[_displayIndex].second;
    if (type == DisplayType::Armature && _display) _childArmature = static_cast<Armature*>(_display);
  }
  DisplayData* data = nullptr;
  if (_displayIndex >= 0) {
    const auto i = static_cast<std::size_t>(_displayIndex);
    if (i < _replacedDisplayDataSet.size()) data = _replacedDisplayDataSet[i];
    if (!data && _skinSlotData && i < _skinSlotData->displays.size()) data = _skinSlotData->displays[i];
  }
  _displayData = data;
  MeshData* mesh = data && data->type == DisplayType::Mesh && _display && _display == _meshDisplay ? data->mesh : nullptr;
  if (mesh != _meshData) {
    _meshData = mesh;
    _meshBones.clear();
    _ffdVertices.assign(mesh ? (mesh->skinned ? mesh->boneReferenceCount() : mesh->vertexCount()) * 2 : 0, 0.f);
    _meshDirty = mesh != nullptr;
  }
  const Transform nextOrigin = data ? data->transform : Transform();
  if (nextOrigin != origin) {
    origin = nextOrigin;
    _transformDirty = true;
  }
  if (previousChild != _childArmature) {
    if (previousChild && previousChild->_parent == this) previousChild->_parent = nullptr;
    if (_childArmature) _childArmature->_parent = this;
  }
}

void Slot::_updateDisplay() {
  _refreshCurrent();
  if (!_armature) return;
  void* current = _current();
  if (current != _shown) {
    pickRenderDisplay();
    if (_shown) {
      swapDisplay(_shown, _shownIsArmature);
    } else {
      attachDisplay();
    }
    _shown = current;
    _shownIsArmature = _childArmature != nullptr;
    _colorDirty = _transformDirty = true;
  }
}

void Slot::setDisplayIndex(int value) {
  if (value == _displayIndex) return;
  _displayIndex = value;
  _displayDirty = true;
}

void Slot::setDisplayList(const std::vector<DisplayPair>& value) {
  const std::vector<DisplayPair> previous = _displayList;
  _displayList = value;
  for (auto& entry : _displayList) {
    if (entry.second == DisplayType::Armature && !_acceptsChild(static_cast<Armature*>(entry.first))) {
      log("slot \"" + name + "\": a child armature would contain itself or belongs to another slot");
      entry = DisplayPair(nullptr, DisplayType::Image);
    }
  }
  std::vector<void*> seen;
  for (const auto& entry : _displayList) {
    void* d = entry.first;
    if (!d || d == _rawDisplay || d == _meshDisplay || entry.second == DisplayType::Armature) continue;
    if (hasDisplay(previous, d) || contains(seen, d)) continue;
    seen.push_back(d);
    adoptDisplay(d);
  }
  _updateDisplay();
  _displayDirty = true;
  seen.clear();
  for (const auto& entry : previous) {
    void* d = entry.first;
    if (!d || d == _rawDisplay || d == _meshDisplay || hasDisplay(_displayList, d) || contains(seen, d)) continue;
    seen.push_back(d);
    if (entry.second == DisplayType::Armature) {
      Armature* child = static_cast<Armature*>(d);
      if (child->_parent == this) child->_parent = nullptr;
      child->dispose();
    } else {
      releaseDisplay(d);
    }
  }
}

void Slot::setDisplay(void* value, DisplayType type) {
  if (_displayIndex < 0) _displayIndex = 0;
  std::vector<DisplayPair> list = _displayList;
  const auto i = static_cast<std::size_t>(_displayIndex);
  if (list.size() <= i) list.resize(i + 1, DisplayPair(nullptr, DisplayType::Image));
  if (list[i].first == value && list[i].second == type) return;
  list[i] = DisplayPair(value, type);
  setDisplayList(list);
}

void Slot::setChildArmature(Armature* value) {
  if (value == _childArmature) return;
  if (!_acceptsChild(value)) {
    log("setChildArmature: slot \"" + name + "\" cannot hold that armature");
    return;
  }
  if (value && value->getClock()) value->getClock()->remove(value);
  setDisplay(value, DisplayType::Armature);
}

void Slot::_forgetChildArmature(Armature* value) {
  if (_shown == value) {
    pickRenderDisplay();
    detachDisplay();
    _shown = nullptr;
    _shownIsArmature = false;
  }
  for (auto& entry : _displayList) {
    if (entry.first == value) entry = DisplayPair(nullptr, DisplayType::Image);
  }
  if (_childArmature == value) _childArmature = nullptr;
  if (_display == value) _display = nullptr;
  _displayDirty = true;
}

void Slot::_setColor(const ColorTransform& value) {
  if (value == _colorTransform) return;
  _colorTransform = value;
  _colorDirty = true;
}

void Slot::_updateGlobalTransformMatrix() {
  Transform local = origin;
  local.add(offset);
  compose(_parent, local, true, true, true, _globalTransformMatrix, global);
}

void Slot::update(float passedTime) {
  if (_displayDirty) {
    _displayDirty = false;
    _updateDisplay();
    if (!_display || _display == _rawDisplay || _display == _meshDisplay) refreshFrame();
  }
  if (_blendModeDirty) {
    _blendModeDirty = false;
    applyBlendMode();
  }
  if (_colorDirty) {
    _colorDirty = false;
    applyColor();
  }
  const bool skinned = _meshData && _meshData->skinned;
  if (_meshData) {
    if (skinned && _meshBones.size() != _meshData->bones.size()) {
      _meshBones.clear();
      for (BoneData* bone : _meshData->bones) _meshBones.push_back(_armature ? _armature->getBone(bone->name) : nullptr);
      _meshDirty = true;
    }
    bool moved = false;
    for (Bone* bone : _meshBones) moved = moved || (bone && bone->_transformUpdated);
    if (_meshDirty || moved) {
      _meshDirty = false;
      refreshMesh();
    }
  }
  if (!skinned && (_transformDirty || (_parent && _parent->_transformUpdated))) {
    _updateGlobalTransformMatrix();
    applyTransform();
  }
  _transformDirty = false;
  if (_childArmature && !_childArmature->getClock()) _childArmature->advanceTime(passedTime);
}

// ---- Armature

bool Armature::_readyForPool() {
  if (!_lockDispose) return true;
  _delayDispose = true;
  return false;
}

void Armature::clearForReuse() {
  if (getClock()) getClock()->remove(this);
  if (_parent) _parent->_forgetChildArmature(this);
  _parent = nullptr;
  std::vector<Slot*> slots;
  slots.swap(_slots);
  for (Slot* slot : slots) {
    slot->_armature = nullptr;
    slot->returnToPool();
  }
  std::vector<Bone*> bones;
  bones.swap(_bones);
  for (Bone* bone : bones) {
    bone->_armature = nullptr;
    bone->returnToPool();
  }
  if (_animation) {
    Animation* animation = _animation;
    _animation = nullptr;
    animation->returnToPool();
  }
  for (EventObject* event : _events) event->returnToPool();
  _events.clear();
  _actions.clear();
  if (_display) {
    IArmatureDisplay* display = _display;
    _display = nullptr;
    display->resetDisplay();
  }
  _armatureData = nullptr;
  _skinData = nullptr;
  _replacedTexture = nullptr;
  _lockDispose = _delayDispose = _bonesDirty = false;
}

void Armature::_init(ArmatureData* armatureData, SkinData* skinData, IArmatureDisplay* display, Animation* animation) {
  _armatureData = armatureData;
  _skinData = skinData;
  _display = display;
  _animation = animation;
  if (animation) animation->_init(this);
  if (armatureData) _actions = armatureData->actions;
}

void Armature::dispose() {
  if (isPooled()) return;
  returnToPool();
}

void Armature::advanceTime(float passedTime) {
  if (!_armatureData || !_animation) return;  // never built
  if (_lockDispose) {
    log("advanceTime: armature \"" + getName() + "\" is already advancing");
    return;
  }
  if (!(passedTime >= 0.f) || !std::isfinite(passedTime)) passedTime = 0.f;
  _lockDispose = true;
  if (_bonesDirty) _sortBones();
  std::vector<ActionData> actions;
  actions.swap(_actions);
  for (const ActionData& action : actions) {
    if (action.type == ActionType::Play) _animation->play(action.name);
  }
  _animation->_advanceTime(passedTime);
  for (Bone* bone : _bones) bone->update();
  // A child armature's listener may dispose of slots' owners; walk a copy.
  const std::vector<Slot*> slots = _slots;
  for (Slot* slot : slots) {
    if (slot->_armature == this) slot->update(passedTime);
  }
  _deliverEvents();
  if (_animation) _animation->_releaseFadedStates();
  _lockDispose = false;
  if (_delayDispose) {
    _delayDispose = false;
    returnToPool();
  }
}

void Armature::_deliverEvents() {
  // The pinned order of one advance; events of one kind keep their order.
  static const char* const order[] = {EventObject::FADE_IN,       EventObject::START,
                                      EventObject::FRAME_EVENT,   EventObject::FADE_IN_COMPLETE,
                                      EventObject::FADE_OUT,      EventObject::FADE_OUT_COMPLETE};
  auto rank = [](const EventObject* e) {
    if (e->type == EventObject::SOUND_EVENT || e->type == EventObject::LOOP_COMPLETE ||
        e->type == EventObject::COMPLETE)
      return 2;
    for (int i = 0; i < 6; ++i) {
      if (e->type == order[i]) return i;
    }
    return 2;
  };
  std::vector<EventObject*> events;
  events.swap(_events);
  std::stable_sort(events.begin(), events.end(),
                   [&](const EventObject* l, const EventObject* r) { return rank(l) < rank(r); });
  for (EventObject* event : events) {
    const bool sound = event->type == EventObject::SOUND_EVENT && sound_event_manager;
    IEventDispatcher* target = sound ? sound_event_manager : _display;
    if (target) target->deliverEvent(event);
    event->returnToPool();
  }
}

void Armature::invalidUpdate(const std::string& boneName, bool updateSlotDisplay) {
  for (Bone* bone : _bones) {
    if (!boneName.empty() && bone->name != boneName) continue;
    bone->invalidUpdate();
    if (!updateSlotDisplay) continue;
    for (Slot* slot : _slots) {
      if (slot->_parent == bone) slot->invalidUpdate();
    }
  }
}

Bone* Armature::getBone(const std::string& name) const {
  for (Bone* bone : _bones) {
    if (bone->name == name) return bone;
  }
  return nullptr;
}

Slot* Armature::getSlot(const std::string& name) const {
  for (Slot* slot : _slots) {
    if (slot->name == name) return slot;
  }
  return nullptr;
}

Bone* Armature::getBoneByDisplay(void* display) const {
  Slot* slot = getSlotByDisplay(display);
  return slot ? slot->_parent : nullptr;
}

Slot* Armature::getSlotByDisplay(void* display) const {
  if (!display) return nullptr;
  for (Slot* slot : _slots) {
    if (slot->_display == display) return slot;
  }
  return nullptr;
}

void Armature::addBone(Bone* value, const std::string& parentName) {
  if (!value || value->isPooled()) {
    log("addBone: no bone given");
    return;
  }
  if (value->_armature) {
    log("addBone: bone \"" + value->name + "\" is already in an armature");
    return;
  }
  Bone* parent = nullptr;
  if (!parentName.empty()) {
    parent = getBone(parentName);
    if (!parent) {
      log("addBone: armature \"" + getName() + "\" has no bone \"" + parentName + "\"");
      return;
    }
  }
  value->_setArmature(this);
  value->_setParent(parent);
}

void Armature::addSlot(Slot* value, const std::string& parentName) {
  if (!value || value->isPooled()) {
    log("addSlot: no slot given");
    return;
  }
  if (value->_armature) {
    log("addSlot: slot \"" + value->name + "\" is already in an armature");
    return;
  }
  Bone* parent = getBone(parentName);
  if (!parent) {
    log("addSlot: armature \"" + getName() + "\" has no bone \"" + parentName + "\"");
    return;
  }
  value->_parent = parent;
  value->_setArmature(this);
}

void Armature::removeBone(Bone* value) { _remove(value, "removeBone"); }

void Armature::removeSlot(Slot* value) { _remove(value, "removeSlot"); }

void Armature::_remove(TransformObject* value, const char* caller) {
  if (!value || value->_armature != this) {
    log(std::string(caller) + ": the object is not in armature \"" + getName() + "\"");
    return;
  }
  value->_setArmature(nullptr);
  value->_parent = nullptr;
}

void Armature::_addBoneToList(Bone* value) {
  if (!contains(_bones, value)) _bones.push_back(value);
  _bonesDirty = true;
}

void Armature::_removeBoneFromList(Bone* value) {
  erase(_bones, value);
  // Children move up to the removed bone's parent; slots of a removed root leave.
  for (Bone* bone : _bones) {
    if (bone->_parent == value) {
      bone->_parent = value->_parent;
      bone->invalidUpdate();
    }
  }
  const std::vector<Slot*> slots = _slots;
  for (Slot* slot : slots) {
    slot->_meshBones.clear();  // skinned meshes look their bones up again
    if (slot->_parent != value) continue;
    if (value->_parent) {
      slot->_parent = value->_parent;
      slot->_transformDirty = true;
    } else {
      log("removeBone: slot \"" + slot->name + "\" lost its bone and leaves the armature");
      removeSlot(slot);
    }
  }
  _bonesDirty = true;
}

void Armature::_addSlotToList(Slot* value) {
  if (!contains(_slots, value)) _slots.push_back(value);
}

void Armature::_removeSlotFromList(Slot* value) { erase(_slots, value); }

void Armature::_sortBones() {
  std::vector<std::pair<std::size_t, Bone*>> depths;
  for (Bone* bone : _bones) {
    std::size_t depth = 0;
    for (Bone* p = bone->_parent; p && depth <= _bones.size(); p = p->_parent) ++depth;
    depths.emplace_back(depth, bone);
  }
  std::stable_sort(depths.begin(), depths.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  for (std::size_t i = 0; i < depths.size(); ++i) _bones[i] = depths[i].second;
  _bonesDirty = false;
}

void Armature::_bufferAction(const ActionData* value) {
  if (!value) {
    log("_bufferAction: no action given");
    return;
  }
  _actions.push_back(*value);
}

bool Armature::_hasEvent(const std::string& type) const {
  if (type == EventObject::SOUND_EVENT && sound_event_manager) return sound_event_manager->hasEvent(type);
  return _display && _display->hasEvent(type);
}

EventObject* Armature::_makeEvent(const std::string& type) {
  if (!_hasEvent(type)) return nullptr;
  EventObject* event = BaseObject::borrowObject<EventObject>();
  event->type = type;
  event->armature = this;
  return event;
}

void Armature::_bufferEvent(EventObject* value) {
  if (value) _events.push_back(value);
}

void Armature::replaceTexture(void* texture) {
  if (_replacedTexture == texture) return;
  _replacedTexture = texture;
  for (Slot* slot : _slots) slot->invalidUpdate();
}

std::string Armature::getName() const { return _armatureData ? _armatureData->name : std::string(); }

unsigned Armature::getCacheFrameRate() const { return _armatureData ? _armatureData->cacheFrameRate : 0; }

void Armature::setCacheFrameRate(unsigned value) {
  if (_armatureData) _armatureData->cacheFrameRate = value;
}

}  // namespace dragonBones
