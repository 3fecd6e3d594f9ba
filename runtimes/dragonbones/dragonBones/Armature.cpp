#include "Armature.h"

#include <algorithm>
#include <cstring>

#include "Animation.h"

namespace dragonBones {

namespace {

// Two floats in one register (the scales, multiplied together).
typedef float Pair __attribute__((vector_size(8)));

// A bone's local transform: origin, then the animation's offsets, then the
// user's. Position and angles a lane each, then the scales (the same steps
// as one float at a time).
struct Local {
  Quad pose;  // x, y, skewX, skewY
  Pair scale;
};
Local localOf(const Bone& bone) {
  Local l;
  l.pose = load<Quad>(&bone.origin.x) + load<Quad>(&bone.animationPose.x) + load<Quad>(&bone.offset.x);
  l.scale = load<Pair>(&bone.origin.scaleX) * load<Pair>(&bone.animationPose.scaleX) * load<Pair>(&bone.offset.scaleX);
  return l;
}

// The global matrix `m` of a local transform under its parent's whole matrix
// `pm`, with or without its position; `global` takes the local transform at
// the place the matrix gives (decomposed when read, from the signs of its
// scales).
inline void inherit(AngleCache& angles, const Matrix& pm, Quad pose, Pair scale, bool translate, Matrix& m,
                    Transform& global) {
  const Quad turned = angles.turned(pose[2], pose[3]);  // sin x, cos x, sin y, cos y
  const Quad scales{scale[0], scale[0], scale[1], scale[1]};
  // The local matrix's columns, each twice: (a a c c) and (b b d d).
  const Quad ac = Quad{turned[3], turned[3], -turned[0], -turned[0]} * scales;
  const Quad bd = Quad{turned[2], turned[2], turned[1], turned[1]} * scales;
  const Quad p = load<Quad>(&pm.a);
  const Quad left{p[0], p[1], p[0], p[1]}, right{p[2], p[3], p[2], p[3]};
  store(&m.a, left * ac + right * bd);
  const Quad at = left * Quad{pose[0], pose[0]} + right * Quad{pose[1], pose[1]} + Quad{pm.tx, pm.ty};
  const Pair place = translate ? Pair{at[0], at[1]} : Pair{pose[0], pose[1]};
  store(&m.tx, place);
  store(&global.x, place);
  store(&global.skewX, Pair{pose[2], pose[3]});
  store(&global.scaleX, scale);
}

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

// A bone's global position without decomposing its matrix (which takes the
// position from the matrix as it is).
Point globalPosition(const Bone& bone) {
  Point p;
  p.x = bone._globalDirty ? bone._globalTransformMatrix.tx : bone._global.x;
  p.y = bone._globalDirty ? bone._globalTransformMatrix.ty : bone._global.y;
  return p;
}

// Points `bone` (one-bone chain) at the target, by `weight`.
void aimOne(Bone& bone, const Point& target, float weight) {
  Transform& g = bone.getGlobal();
  float angle = std::atan2(target.y - g.y, target.x - g.x);
  if (g.scaleX < 0.f) angle += PI;
  g.setRotation(g.skewY + Transform::normalizeRadian(angle - g.skewY) * weight);
  g.toMatrix(bone._globalTransformMatrix);
}

// Bends a two-bone chain (`root` the parent of `tip`) so the tip's end reaches
// the target, or stretches towards it when it cannot.
void aimTwo(IKConstraint& ik, Bone& root, Bone& tip, const Point& target, bool bendPositive, float weight) {
  Transform& pg = root.getGlobal();
  Transform& g = tip.getGlobal();
  const Matrix& tm = tip._globalTransformMatrix;
  const float length = tip.boneData ? tip.boneData->length : 0.f;
  const float lx = tm.a * length, ly = tm.b * length;
  const float tipLength2 = lx * lx + ly * ly, tipLength = std::sqrt(tipLength2);
  float dx = g.x - pg.x, dy = g.y - pg.y;
  const float rootLength2 = dx * dx + dy * dy, rootLength = std::sqrt(rootLength2);
  const float tipTurn = g.skewY, rootTurn = pg.skewY;
  const float rootAngle = ik._rootAngle(dy, dx);
  dx = target.x - pg.x;
  dy = target.y - pg.y;
  const float reach2 = dx * dx + dy * dy, reach = std::sqrt(reach2);
  float angle;
  if (tipLength + rootLength <= reach || reach + tipLength <= rootLength || reach + rootLength <= tipLength) {
    // Out of reach (or folded): line the chain up with the target.
    angle = std::atan2(target.y - pg.y, target.x - pg.x);
    if (!(tipLength + rootLength <= reach) && rootLength < tipLength) angle += PI;
  } else {
    const float h = (rootLength2 - tipLength2 + reach2) / (2.f * reach2);
    const float r = std::sqrt(rootLength2 - h * h * reach2) / reach;
    const float hx = pg.x + dx * h, hy = pg.y + dy * h;
    const float rx = -dy * r, ry = dx * r;
    bool mirrored = false;
    if (const Bone* above = root.getParent()) {
      mirrored = above->_globalTransformMatrix.mirrors();
    }
    if (mirrored != bendPositive) {
      g.x = hx - rx;
      g.y = hy - ry;
    } else {
      g.x = hx + rx;
      g.y = hy + ry;
    }
    angle = std::atan2(g.y - pg.y, g.x - pg.x);
  }
  const float delta = Transform::normalizeRadian(angle - rootAngle);
  pg.setRotation(rootTurn + delta * weight);
  pg.toMatrix(root._globalTransformMatrix);
  const float jointAngle = rootAngle + delta * weight;
  g.x = pg.x + std::cos(jointAngle) * rootLength;
  g.y = pg.y + std::sin(jointAngle) * rootLength;
  float tipAngle = std::atan2(target.y - g.y, target.x - g.x);
  if (g.scaleX < 0.f) tipAngle += PI;
  g.setRotation(pg.skewY + tipTurn - rootTurn + Transform::normalizeRadian(tipAngle - delta - tipTurn) * weight);
  g.toMatrix(tip._globalTransformMatrix);
}

// Equal bit for bit (a zero's sign and NaNs included): what gives the same results.
bool sameTransform(const Transform& a, const Transform& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Solves the constraint, or sets again what the last solve gave when its
// inputs are the same bit for bit (a chain held still, a target at rest).
void solve(IKConstraint& ik) {
  Bone& root = *ik.root;
  Bone& tip = *ik.bone;
  const Matrix& tm = tip._globalTransformMatrix;
  const Point target = globalPosition(*ik.target);
  unsigned flags = ik.bendPositive ? 1u : 0u;
  if (const Bone* above = root.getParent()) {
    if (above->_globalTransformMatrix.mirrors()) flags |= 2u;
  }
  IKConstraint::Inputs now;
  now.root = root.getGlobal();
  now.tip = tip.getGlobal();
  now.rest.tipA = tm.a;
  now.rest.tipB = tm.b;
  now.rest.targetX = target.x;
  now.rest.targetY = target.y;
  now.rest.weight = ik.weight;
  now.rest.flags = flags;
  IKConstraint::Solved& last = ik._solved;
  if (last.valid && last.in.same(now)) {
    root._global = last.root;
    root._globalTransformMatrix = last.rootMatrix;
    tip._global = last.tip;
    tip._globalTransformMatrix = last.tipMatrix;
    return;
  }
  last.in = now;
  if (&tip == &root) {
    aimOne(tip, target, ik.weight);
  } else {
    aimTwo(ik, root, tip, target, ik.bendPositive, ik.weight);
  }
  last.root = root._global;
  last.rootMatrix = root._globalTransformMatrix;
  last.tip = tip._global;
  last.tipMatrix = tip._globalTransformMatrix;
  last.valid = true;
}

}  // namespace

// ---- TransformObject

void TransformObject::clearForReuse() {
  name.clear();
  globalTransformMatrix = &_globalTransformMatrix;
  _globalTransformMatrix = Matrix();
  _global.identity();
  _globalDirty = _globalShared = false;
  origin.identity();
  offset.identity();
  _armature = nullptr;
  _parent = nullptr;
}

void TransformObject::_setArmature(Armature* value) { _armature = value; }

// A parent is a bone of the same armature: the armature clears what points
// at a bone leaving it, and nothing would clear a parent outside one.
void TransformObject::_setParent(Bone* value) {
  if (value && !_armature) {
    log("_setParent: \"" + name + "\" is in no armature");
    return;
  }
  if (value && value->_armature != _armature) {
    log("_setParent: bone \"" + value->name + "\" is in another armature");
    return;
  }
  _parent = value;
}

// ---- Bone

void Bone::clearForReuse() {
  if (_armature) _armature->removeBone(this);
  EventObject::_dropEventsAbout(this);
  TransformObject::clearForReuse();
  boneData = nullptr;
  animationPose.identity();
  _angles = AngleCache();
  _decomposed = Decomposed();
  _visible = true;
  _transformDirty = true;
  _transformUpdated = false;
  _ikApplied = false;
  _ikRoot = false;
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
  if (Armature* previous = _armature) {
    // Its children move to its parent first; its slots may leave, which may
    // run the embedder's code: a move made there stands.
    previous->_removeBoneFromList(this);
    if (_armature != previous) return;
  }
  // A parent of the armature it leaves would be nothing once that armature goes.
  if (_parent && _parent->_armature != value) _parent = nullptr;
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

void Bone::_recompute() {
  _transformDirty = false;
  _transformUpdated = true;
  _globalDirty = false;
  const BoneData* data = boneData;
  if (!_parent || (data && !(data->inheritScale && data->inheritRotation && data->inheritTranslation))) {
    _recomputeOther();
    return;
  }
  // The parent's whole matrix applies (most bones).
  const Local local = localOf(*this);
  inherit(_angles, _parent->_globalTransformMatrix, local.pose, local.scale, true, _globalTransformMatrix, _global);
  _globalChanged();
}

void Bone::_recomputeOther() {
  const Local local = localOf(*this);
  Transform g;
  store(&g.x, local.pose);
  store(&g.scaleX, local.scale);
  Matrix& m = _globalTransformMatrix;
  if (!_parent) {
    _global = g;
    _angles.toMatrix(g, m);
    return;
  }
  const BoneData* data = boneData;
  const Matrix& pm = _parent->_globalTransformMatrix;
  // The parent's decomposed transform is read only where its angles matter
  // (decomposing it is the costly part, and reading it later gives the same).
  if (data->inheritScale) {
    // The parent's whole matrix applies; without its rotation, undo that first.
    if (!data->inheritRotation) g.setRotation(g.skewY - _parent->getGlobal().skewY);
    inherit(_angles, pm, load<Quad>(&g.x), local.scale, data->inheritTranslation, m, _global);
    _globalChanged();
    return;
  }
  // Without the parent's scale (or skew): position through its matrix, angle
  // from its rotation, mirrored when the parent is.
  if (data->inheritTranslation) pm.transformPoint(g.x, g.y, g.x, g.y);
  if (data->inheritRotation) {
    const Transform& pg = _parent->getGlobal();
    float turn = pg.scaleX < 0.f ? pg.skewY + PI : pg.skewY;
    if (pm.mirrors()) {
      turn -= g.skewY * 2.f;
      if (data->inheritReflection) g.skewX += PI;
    }
    g.setRotation(g.skewY + turn);
  }
  _angles.toMatrix(g, m);
  _global = g;
}

void TransformObject::_decomposeGlobal() {
  _globalDirty = false;
  _global.fromMatrix(_globalTransformMatrix);
}

void Bone::_decomposeGlobal() {
  _globalDirty = false;
  const Matrix& m = _globalTransformMatrix;
  // What decompose reads of the transform it replaces: its scales' signs.
  const bool keepX = _global.scaleX >= 0.f, keepY = _global.scaleY >= 0.f;
  Decomposed& last = _decomposed;
  // The position is the matrix's own; the rest comes of its other four numbers.
  if (sameBits(last.a, m.a) && sameBits(last.b, m.b) && sameBits(last.c, m.c) && sameBits(last.d, m.d) && last.valid &&
      last.keepX == keepX && last.keepY == keepY) {
    _global = last.to;
    _global.x = m.tx;
    _global.y = m.ty;
    return;
  }
  _global.decompose(m);
  last.a = m.a;
  last.b = m.b;
  last.c = m.c;
  last.d = m.d;
  last.to = _global;
  last.keepX = keepX;
  last.keepY = keepY;
  last.valid = true;
}

// ---- Slot

void Slot::clearForReuse() {
  if (_armature) _armature->removeSlot(this);
  EventObject::_dropEventsAbout(this);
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
      child->_heldBy = nullptr;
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
  _orphan();
  _ffdVertices.clear();
  _localValid = false;
  _rawDisplay = _meshDisplay = _display = nullptr;
  _childArmature = nullptr;
  _childJustShown = false;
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

// Detaching and attaching may run the embedder's code, which may move this
// slot again: each comes after the state it changes, and what that code did
// stands.
void Slot::_setArmature(Armature* value) {
  if (_armature == value) return;
  Busy busy(*this);
  if (Armature* previous = _armature) {
    _armature = nullptr;
    _shown = nullptr;
    _shownIsArmature = false;
    previous->_removeSlotFromList(this);
    pickRenderDisplay();
    detachDisplay();
    if (_armature) return;
  }
  // A bone of the armature it left would be nothing once that armature goes.
  if (_parent && _parent->_armature != value) _parent = nullptr;
  _meshBones.clear();
  if (!value) return;
  _armature = value;
  value->_addSlotToList(this);
  _refreshCurrent();
  pickRenderDisplay();
  _shown = _current();
  _shownIsArmature = _childArmature != nullptr;
  _displayDirty = _colorDirty = _blendModeDirty = _transformDirty = true;
  attachDisplay();
}

bool Slot::_readyForPool() {
  if (_busy == 0) return true;
  _returnLater = true;
  return false;
}

void Slot::_orphan() {
  _armature = nullptr;
  _parent = nullptr;
  _meshBones.clear();
  slotData = nullptr;
  _skinSlotData = nullptr;
  _replacedDisplayDataSet.clear();
  _displayData = nullptr;
  _meshData = nullptr;
}

bool Slot::_acceptsChild(const Armature* value) const {
  if (!value) return true;
  if (value->isPooled() || value->_isReturning()) return false;
  if ((value->_heldBy && value->_heldBy != this) || (value->_parent && value->_parent != this)) return false;
  std::size_t guard = 0;
  for (const Armature* a = _armature; a && guard < 10000; a = a->_heldBy ? a->_heldBy->_armature : nullptr, ++guard) {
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
  MeshData* mesh =
      data && data->type == DisplayType::Mesh && _display && _display == _meshDisplay ? data->mesh : nullptr;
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
    if (_childArmature) {
      _childArmature->_parent = this;
      // A child armature starts (again) whenever it comes into view.
      _childArmature->_playDisplayActions(data && data->type == DisplayType::Armature ? &data->actions : nullptr);
      _childJustShown = true;
    }
  }
}

void Slot::_updateDisplay() {
  Busy busy(*this);
  _refreshCurrent();
  if (!_armature) return;
  void* current = _current();
  if (current == _shown) return;
  // What is shown is set first: the swap may run the embedder's code, which
  // may change the display again from there.
  void* previous = _shown;
  const bool previousWasArmature = _shownIsArmature;
  _shown = current;
  _shownIsArmature = _childArmature != nullptr;
  _colorDirty = _transformDirty = true;
  pickRenderDisplay();
  if (previous) {
    swapDisplay(previous, previousWasArmature);
  } else {
    attachDisplay();
  }
}

void Slot::setDisplayIndex(int value) {
  if (value == _displayIndex) return;
  _displayIndex = value;
  _displayDirty = true;
}

void Slot::_setDisplayIndexByAnimation(int value) {
  if (value == _displayIndex) return;
  _displayIndex = value;
  _displayDirty = true;
  // The display changes now, so a child armature shown by it starts in this
  // advance; the nodes change in the slot's update (their handlers may run
  // the embedder's code, which must not run inside the animation's walk).
  _refreshCurrent();
}

void Slot::setDisplayList(const std::vector<DisplayPair>& value) {
  Busy busy(*this);
  const std::vector<DisplayPair> previous = _displayList;
  std::vector<DisplayPair> next = value;
  for (auto& entry : next) {
    if (entry.second != DisplayType::Armature || !entry.first) continue;
    auto* child = static_cast<Armature*>(entry.first);
    if (!_acceptsChild(child)) {
      log("slot \"" + name + "\": a child armature would contain itself or belongs to another slot");
      entry = DisplayPair(nullptr, DisplayType::Image);
      continue;
    }
    child->_heldBy = this;
  }
  _displayList = next;
  std::vector<void*> seen;
  for (const auto& entry : next) {
    void* d = entry.first;
    if (!d || d == _rawDisplay || d == _meshDisplay || entry.second == DisplayType::Armature) continue;
    if (hasDisplay(previous, d) || contains(seen, d)) continue;
    seen.push_back(d);
    adoptDisplay(d);
  }
  // May run the embedder's code, which may set another list: this call lets
  // go of what it replaced, and that call of what it replaced in turn.
  _updateDisplay();
  _displayDirty = true;
  seen.clear();
  for (const auto& entry : previous) {
    void* d = entry.first;
    if (!d || d == _rawDisplay || d == _meshDisplay || hasDisplay(next, d) || contains(seen, d)) continue;
    seen.push_back(d);
    if (entry.second == DisplayType::Armature) {
      // Listed again meanwhile (by code the swap ran): still this slot's.
      if (hasDisplay(_displayList, d)) continue;
      Armature* child = static_cast<Armature*>(d);
      if (child->_parent == this) child->_parent = nullptr;
      if (child->_heldBy == this) child->_heldBy = nullptr;
      child->dispose();
    } else {
      releaseDisplay(d);
    }
  }
}

void Slot::setDisplay(void* value, DisplayType type) {
  if (_displayIndex >= kMaxDisplays) {
    log("slot \"" + name + "\": display index " + std::to_string(_displayIndex) +
        " is past the largest display list (" + std::to_string(kMaxDisplays) + ")");
    return;
  }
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
  Busy busy(*this);
  const bool shown = _shown == value;
  if (shown) pickRenderDisplay();  // the child's node, to take out
  for (auto& entry : _displayList) {
    if (entry.first == value) entry = DisplayPair(nullptr, DisplayType::Image);
  }
  if (_childArmature == value) _childArmature = nullptr;
  if (_display == value) _display = nullptr;
  _displayDirty = true;
  if (!shown) return;
  _shown = nullptr;
  _shownIsArmature = false;
  detachDisplay();  // last: it may run the embedder's code
}

void Slot::deformedVertices(std::vector<float>& out) const {
  out.clear();
  if (!_meshData) return;
  const MeshData& mesh = *_meshData;
  if (!mesh.skinned) {
    out = mesh.vertices;
    for (std::size_t i = 0; i < out.size() && i < _ffdVertices.size(); ++i) out[i] += _ffdVertices[i];
    return;
  }
  std::size_t deform = 0;
  for (std::size_t v = 0; v < mesh.boneIndices.size(); ++v) {
    float x = 0.f, y = 0.f;
    const auto& bones = mesh.boneIndices[v];
    for (std::size_t k = 0; k < bones.size(); ++k, deform += 2) {
      const Bone* bone = bones[k] < _meshBones.size() ? _meshBones[bones[k]] : nullptr;
      if (!bone) continue;
      float xL = mesh.boneVertices[v][2 * k], yL = mesh.boneVertices[v][2 * k + 1];
      if (deform + 1 < _ffdVertices.size()) {
        xL += _ffdVertices[deform];
        yL += _ffdVertices[deform + 1];
      }
      const Matrix& m = *bone->globalTransformMatrix;
      const float w = mesh.weights[v][k];
      x += (m.a * xL + m.c * yL + m.tx) * w;
      y += (m.b * xL + m.d * yL + m.ty) * w;
    }
    out.push_back(x);
    out.push_back(y);
  }
}

void Slot::_setColor(const ColorTransform& value) {
  if (value == _colorTransform) return;
  _colorTransform = value;
  _colorDirty = true;
}

// The parent's matrix after the local transform, whose matrix is made again
// only when origin or offset changed.
__attribute__((always_inline)) inline void Slot::_updateGlobalTransformMatrix() {
  if (!_localValid || !sameTransform(origin, _localOrigin) || !sameTransform(offset, _localOffset)) {
    _localOrigin = origin;
    _localOffset = offset;
    Transform local = origin;
    local.add(offset);
    local.toMatrix(_localMatrix);
    _localValid = true;
  }
  if (_parent) {
    Matrix m = _parent->_globalTransformMatrix;
    _globalTransformMatrix = m.concat(_localMatrix);
  } else {
    _globalTransformMatrix = _localMatrix;
  }
  _globalChanged();
}

// What a slot does only now and then: its draw order, display, blend mode or colour changed.
bool Slot::_updateChanged(const Armature* armature) {
  if (_zOrderDirty) {
    _zOrderDirty = false;
    applyZOrder();
  }
  if (_displayDirty) {
    _displayDirty = false;
    _updateDisplay();
    if (_armature != armature) return false;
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
  return true;
}

// A shown mesh: made again when its deform changed or any of its bones moved.
void Slot::_updateMesh() {
  const bool skinned = _meshData->skinned;
  if (skinned && _meshBones.size() != _meshData->bones.size()) {
    _meshBones.clear();
    for (BoneData* bone : _meshData->bones) _meshBones.push_back(_armature ? _armature->getBone(bone->name) : nullptr);
    _meshDirty = true;
  }
  bool moved = _meshDirty;
  for (std::size_t i = 0; !moved && i < _meshBones.size(); ++i)
    moved = _meshBones[i] && _meshBones[i]->_transformUpdated;
  if (moved) {
    _meshDirty = false;
    refreshMesh();
  }
}

// Only showing another display and advancing a child armature reach code
// that may run the embedder's: those updates (few) hold the slot.
void Slot::update(float passedTime) {
  if (__builtin_expect(_displayDirty || _childArmature, 0)) {
    _updateHeld(passedTime);
    return;
  }
  _update<false>(passedTime);
}

void Slot::_updateHeld(float passedTime) {
  Busy busy(*this);
  _update<true>(passedTime);
}

template <bool Held>
__attribute__((always_inline)) inline void Slot::_update(float passedTime) {
  if ((_zOrderDirty | _displayDirty | _blendModeDirty | _colorDirty) && !_updateChanged(_armature) && Held) return;
  const bool skinned = _meshData && _meshData->skinned;
  if (_meshData) _updateMesh();
  if (!skinned && (_transformDirty || (_parent && _parent->_transformUpdated))) {
    _updateGlobalTransformMatrix();
    applyTransform();
  }
  _transformDirty = false;
  const bool justShown = _childJustShown;
  _childJustShown = false;
  if (Held && _childArmature && !_childArmature->getClock()) {
    // Just shown: it takes the pose its actions start from, and moves from the next advance on.
    _childArmature->advanceTime(justShown ? 0.f : passedTime);
  }
}

// ---- Armature

bool Armature::_readyForPool() {
  if (!_lockDispose) return true;
  _delayDispose = true;
  return false;
}

void Armature::clearForReuse() {
  if (getClock()) getClock()->remove(this);
  if (Slot* holder = _heldBy ? _heldBy : _parent) {
    _heldBy = nullptr;
    holder->_forgetChildArmature(this);
  }
  _parent = _heldBy = nullptr;
  std::vector<Slot*> slots;
  slots.swap(_slots);
  for (Slot* slot : slots) {
    // A slot in the middle of a call goes to its pool once the call is over.
    slot->_orphan();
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
  std::vector<EventObject*> events;
  events.swap(_events);
  for (EventObject* event : events) event->_release();
  EventObject::_dropEventsAbout(this);
  _actions.clear();
  _updating.clear();
  _constraints.clear();
  if (_display) {
    IArmatureDisplay* display = _display;
    _display = nullptr;
    display->resetDisplay();
  }
  _armatureData = nullptr;
  _skinData = nullptr;
  _replacedTexture = nullptr;
  _lockDispose = _delayDispose = _bonesDirty = false;
  if (DragonBonesData* held = _heldData) {
    _heldData = nullptr;
    held->_release();
  }
}

void Armature::_init(ArmatureData* armatureData, SkinData* skinData, IArmatureDisplay* display, Animation* animation) {
  _armatureData = armatureData;
  _heldData = armatureData ? armatureData->parent : nullptr;
  if (_heldData) _heldData->_retain();
  _skinData = skinData;
  _display = display;
  _animation = animation;
  if (animation) animation->_init(this);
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
  if (!_actions.empty()) {
    std::vector<ActionData> actions;
    actions.swap(_actions);
    for (const ActionData& action : actions) _animation->_runAction(action);
  }
  _animation->_advanceTime(passedTime);
  _updateBones();
  // A child armature's listener may dispose of slots' owners; walk a copy
  // (kept between advances: an armature's advance does not nest).
  _updating.assign(_slots.begin(), _slots.end());
  // A slot removed meanwhile is null here (it may be gone from memory).
  for (Slot* slot : _updating) {
    if (slot && slot->_armature == this) slot->update(passedTime);
  }
  if (!_events.empty()) _deliverEvents();
  if (_animation) _animation->_releaseFadedStates();
  _lockDispose = false;
  if (_delayDispose) {
    _delayDispose = false;
    returnToPool();
  }
}

void Armature::_deliverEvents() {
  // In the order they were made: state by state, fades, start, keys, loop ends.
  std::vector<EventObject*> events;
  events.swap(_events);
  // Each stays queued (and refuses its pool) while it is delivered; one
  // whose state, bone or slot went meanwhile is dropped.
  for (EventObject* event : events) {
    const bool sound = event->type == EventObject::SOUND_EVENT && sound_event_manager;
    IEventDispatcher* target = sound ? sound_event_manager : _display;
    if (target && !event->_isDropped()) target->deliverEvent(event);
    event->_release();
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
  if (!value || value->isPooled() || value->_isReturning()) {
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
  if (!value || value->isPooled() || value->_isReturning()) {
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

void Armature::removeBone(Bone* value) {
  if (!_holds(value, "removeBone")) return;
  value->_setArmature(nullptr);  // its children move up to its parent first
  value->_parent = nullptr;
}

void Armature::removeSlot(Slot* value) {
  if (!_holds(value, "removeSlot")) return;
  // Before leaving: that may run the embedder's code, which may place the slot anew.
  value->_parent = nullptr;
  value->_setArmature(nullptr);
}

bool Armature::_holds(const TransformObject* value, const char* caller) const {
  if (value && value->_armature == this) return true;
  log(std::string(caller) + ": the object is not in armature \"" + getName() + "\"");
  return false;
}

void Armature::_addBoneToList(Bone* value) {
  if (!contains(_bones, value)) _bones.push_back(value);
  _bonesDirty = true;
  ++_structureVersion;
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
  std::vector<Slot*> leaving;
  for (Slot* slot : _slots) {
    slot->_meshBones.clear();  // skinned meshes look their bones up again
    if (slot->_parent != value) continue;
    if (value->_parent) {
      slot->_parent = value->_parent;
      slot->_transformDirty = true;
    } else {
      leaving.push_back(slot);
    }
  }
  _bonesDirty = true;
  ++_structureVersion;
  // Each leaving may run the embedder's code, which may change the slots:
  // each is looked for again.
  for (Slot* slot : leaving) {
    if (!contains(_slots, slot) || slot->_parent != value) continue;
    log("removeBone: slot \"" + slot->name + "\" lost its bone and leaves the armature");
    removeSlot(slot);
  }
}

void Armature::_addSlotToList(Slot* value) {
  if (contains(_slots, value)) return;
  value->_zOrder = static_cast<int>(_slots.size());
  value->_zOrderDirty = true;
  _slots.push_back(value);
  ++_structureVersion;
}

void Armature::_removeSlotFromList(Slot* value) {
  erase(_slots, value);
  std::replace(_updating.begin(), _updating.end(), value, static_cast<Slot*>(nullptr));
  ++_structureVersion;
}

void Armature::_sortBones() {
  // Parents first; the root of an IK chain after its target.
  std::vector<IKConstraint> previous;
  previous.swap(_constraints);
  if (_armatureData) {
    for (const IKConstraintData& data : _armatureData->constraints) {
      IKConstraint ik;
      ik.data = &data;
      ik.bone = data.bone ? getBone(data.bone->name) : nullptr;
      ik.target = data.target ? getBone(data.target->name) : nullptr;
      ik.root = data.root ? getBone(data.root->name) : nullptr;
      ik.weight = data.weight;
      ik.bendPositive = data.bendPositive;
      for (const IKConstraint& old : previous) {
        if (old.data != &data) continue;
        ik.weight = old.weight;
        ik.bendPositive = old.bendPositive;
      }
      const bool chained = ik.root == ik.bone || (ik.bone && ik.bone->_parent == ik.root);
      if (ik.bone && ik.target && ik.root && chained && ik.target != ik.root && !ik.root->contains(ik.target))
        _constraints.push_back(ik);
    }
  }
  for (Bone* bone : _bones) bone->_ikRoot = false;
  for (const IKConstraint& ik : _constraints) ik.root->_ikRoot = true;
  std::vector<Bone*> sorted;
  std::vector<Bone*> left = _bones;
  auto placed = [&](const Bone* b) { return std::find(sorted.begin(), sorted.end(), b) != sorted.end(); };
  while (!left.empty()) {
    const std::size_t before = left.size();
    for (auto it = left.begin(); it != left.end();) {
      Bone* bone = *it;
      bool ready = !bone->_parent || placed(bone->_parent);
      for (const IKConstraint& ik : _constraints) {
        if (ready && ik.root == bone && !placed(ik.target)) ready = false;
      }
      if (ready) {
        sorted.push_back(bone);
        it = left.erase(it);
      } else {
        ++it;
      }
    }
    if (left.size() == before) {
      // Constraints that wait on each other: the rest goes in as it stands.
      log("armature \"" + getName() + "\": IK constraints depend on each other; some apply a frame late");
      sorted.insert(sorted.end(), left.begin(), left.end());
      break;
    }
  }
  _bones = sorted;
  _bonesDirty = false;
  ++_structureVersion;
}

void Armature::_updateBones() {
  if (_bonesDirty) _sortBones();
  // Only chain roots look at the constraints; a tip placed by one is not
  // updated again (tips come after their roots), and is unmarked after.
  for (Bone* bone : _bones) {
    if (bone->_ikApplied) continue;
    bone->update();
    if (!bone->_ikRoot) continue;
    for (IKConstraint& ik : _constraints) {
      if (ik.root != bone) continue;
      // The chain turns from where it stands: a root nothing moved keeps last
      // advance's result, so a partial weight keeps closing in on the target;
      // the tip starts again from its place on that root.
      if (ik.bone != bone) ik.bone->update(true);
      solve(ik);
      ik.root->_transformUpdated = true;
      ik.bone->_transformUpdated = true;
      ik.bone->_ikApplied = true;
    }
  }
  for (const IKConstraint& ik : _constraints) ik.bone->_ikApplied = false;
}

void Armature::_sortZOrder(const std::vector<int>* order) {
  const std::size_t count = _slots.size();
  std::vector<int> z(count);
  for (std::size_t i = 0; i < count; ++i) z[i] = static_cast<int>(i);
  if (order && order->size() == count) {
    for (std::size_t position = 0; position < count; ++position) {
      const int index = (*order)[position];
      if (index >= 0 && static_cast<std::size_t>(index) < count) z[index] = static_cast<int>(position);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (_slots[i]->_zOrder == z[i]) continue;
    _slots[i]->_zOrder = z[i];
    _slots[i]->_zOrderDirty = true;
  }
}

void Armature::_playDisplayActions(const std::vector<ActionData>* actions) {
  if (actions && !actions->empty()) {
    _actions.insert(_actions.end(), actions->begin(), actions->end());
    return;
  }
  ActionData fallback;  // no name: the last played or the default animation
  _actions.push_back(fallback);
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
  if (!value || value->isPooled()) return;
  value->_queue();
  _events.push_back(value);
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
