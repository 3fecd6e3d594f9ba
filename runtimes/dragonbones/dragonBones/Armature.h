// A built armature: bones, slots (with the embedder's display hooks) and the
// advance that animates them and delivers their events.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Data.h"

namespace dragonBones {

class TransformObject : public BaseObject {
 public:
  std::string name;
  Matrix* globalTransformMatrix = &_globalTransformMatrix;
  Transform origin;  // from the data
  Transform offset;  // the user's adjustment

  // The global transform. It is decomposed from the global matrix when read
  // after the matrix changed (most advances nobody reads it), and at once
  // while a script holds a live view of it.
  Transform& getGlobal() {
    if (_globalDirty) _decomposeGlobal();
    return _global;
  }
  // For a script's live view: keeps the global transform current from now on.
  Transform& _shareGlobal() {
    _globalShared = true;
    return getGlobal();
  }

  void clearForReuse() override;
  virtual void _setArmature(Armature* value);
  virtual void _setParent(Bone* value);
  Armature* getArmature() const { return _armature; }
  Bone* getParent() const { return _parent; }

  Matrix _globalTransformMatrix;
  Transform _global;
  bool _globalDirty = false;
  bool _globalShared = false;
  Armature* _armature = nullptr;
  Bone* _parent = nullptr;

 protected:
  // The global matrix changed: `_global` follows now or when next read.
  void _globalChanged() {
    _globalDirty = true;
    if (_globalShared) _decomposeGlobal();
  }
  virtual void _decomposeGlobal();
};

class Bone final : public TransformObject {
  DRAGONBONES_TYPE(Bone)
 public:
  BoneData* boneData = nullptr;
  Transform animationPose;  // offsets the animation writes each advance

  ~Bone() override { clearForReuse(); }
  void clearForReuse() override;
  void _init(BoneData* data);
  void _setArmature(Armature* value) override;
  void _setParent(Bone* value) override;
  // Recomputes the global transform when it or its parent changed, or when forced.
  void update(bool force = false) {
    _transformUpdated = false;
    if (force || _transformDirty || (_parent && _parent->_transformUpdated)) _recompute();
  }

  Bone* getIK() const { return nullptr; }
  unsigned getIKChain() const { return 0; }
  unsigned getIKChainIndex() const { return 0; }
  bool contains(const TransformObject* child) const;
  bool getVisible() const { return _visible; }
  void setVisible(bool value);
  void invalidUpdate() { _transformDirty = true; }

  bool _visible = true;
  bool _transformDirty = true;
  bool _transformUpdated = false;  // recomputed during this advance
  bool _ikApplied = false;         // placed by an IK constraint in this advance
  bool _ikRoot = false;            // the root of an IK chain (set where the bones are sorted)

 protected:
  AngleCache _angles;  // of the transform the global matrix was last made from
  // The last decomposition: the matrix, the scale signs it kept, and what it
  // gave (the same matrix under the same signs gives the same transform).
  struct Decomposed {
    float a = 0.f, b = 0.f, c = 0.f, d = 0.f;  // of the matrix
    Transform to;
    bool keepX = false, keepY = false, valid = false;
  } _decomposed;
  void _decomposeGlobal() override;
  void _recompute();
  // A root, or a bone that leaves out part of its parent's transform.
  void _recomputeOther();
};

// An IK constraint of a built armature; the animation sets weight and bend.
struct IKConstraint {
  const IKConstraintData* data = nullptr;
  Bone* bone = nullptr;
  Bone* target = nullptr;
  Bone* root = nullptr;
  float weight = 1.f;
  bool bendPositive = true;

  // A solve's inputs, compared bit for bit: while they stay the same, so
  // does what the solve gives, which is then set again without solving.
  // (Numbers only, without padding: compared as bytes, a part at a time.)
  struct Inputs {
    Transform root, tip;  // global transforms before solving
    struct Rest {
      float tipA = 0.f, tipB = 0.f;  // the tip's matrix (its length's direction)
      float targetX = 0.f, targetY = 0.f;
      float weight = 0.f;
      unsigned flags = 0;  // 1: bend positive; 2: mirrored (the root's parent is)
    } rest;
    bool same(const Inputs& o) const {
      return !std::memcmp(&root, &o.root, sizeof root) && !std::memcmp(&tip, &o.tip, sizeof tip) &&
             !std::memcmp(&rest, &o.rest, sizeof rest);
    }
  };
  static_assert(sizeof(Transform) == 6 * sizeof(float) && sizeof(Inputs::Rest) == 6 * sizeof(float),
                "IK inputs are compared as bytes");
  struct Solved {
    Inputs in;
    Transform root, tip;
    Matrix rootMatrix, tipMatrix;
    bool valid = false;
  } _solved;
  // The angle of the tip's place from the root's, kept with its inputs: a
  // chain whose root and tip start each solve where they did last time (a
  // weight keyed anew, which starts the chain again from its own pose) has
  // it again, bit for bit, while only the target moves.
  struct Arctangent {
    float y = 0.f, x = 0.f, angle = 0.f;  // atan2(+0, +0) is +0
    float operator()(float dy, float dx) {
      if (!sameBits(dy, y) || !sameBits(dx, x)) {
        y = dy;
        x = dx;
        angle = std::atan2(dy, dx);
      }
      return angle;
    }
  } _rootAngle;
};

using DisplayPair = std::pair<void*, DisplayType>;

class Slot : public TransformObject {
 public:
  // What every advance reads of a slot comes first, next to the transform
  // it inherits: a scene of many armatures is larger than the cache, and
  // the fewer lines an advance touches per slot, the less it waits.
  bool _displayDirty = false;
  bool _blendModeDirty = false;
  bool _colorDirty = false;
  bool _meshDirty = false;
  bool _transformDirty = false;
  bool _zOrderDirty = false;
  bool _childJustShown = false;

 protected:
  bool _localValid = false;

 public:
  DisplayData* _displayData = nullptr;  // current, replacement first
  MeshData* _meshData = nullptr;
  Armature* _childArmature = nullptr;

 protected:
  Transform _localOrigin, _localOffset;  // as `_localMatrix` was last made from them
  Matrix _localMatrix;

 public:
  bool inheritAnimation = true;
  std::string displayController;

  void clearForReuse() override;
  void _setArmature(Armature* value) override;
  void _init(SkinSlotData* skinSlotData, void* rawDisplay, void* meshDisplay);
  void update(float passedTime);

  // The longest display list setDisplay grows to: an index past it is refused.
  static constexpr int kMaxDisplays = 1024;

  int getDisplayIndex() const { return _displayIndex; }
  // Draw-order index within the armature (0 is drawn first).
  int getZOrder() const { return _zOrder; }
  // The shown mesh's vertices with their deform: a plain mesh in its own space,
  // a skinned one in armature space. Empty when no mesh is shown.
  void deformedVertices(std::vector<float>& out) const;
  void setDisplayIndex(int value);
  // An animation key's display: a child armature shown again replays its actions.
  void _setDisplayIndexByAnimation(int value);
  const std::vector<DisplayPair>& getDisplayList() const { return _displayList; }
  void setDisplayList(const std::vector<DisplayPair>& value);
  void setDisplay(void* value, DisplayType type);
  void* getDisplay() const { return _display; }
  void* getRawDisplay() const { return _rawDisplay; }
  void* getMeshDisplay() const { return _meshDisplay; }
  Armature* getChildArmature() const { return _childArmature; }
  void setChildArmature(Armature* value);
  void invalidUpdate() { _displayDirty = true; }
  void _setColor(const ColorTransform& value);
  // The armature is going away: drop every reference to it without disposing it.
  void _forgetChildArmature(Armature* value);
  // Its armature is going away: keeps nothing of it or of its data (a slot
  // whose return to the pool waits keeps working on its own until then).
  void _orphan();

  // Embedder hooks.
  virtual void adoptDisplay(void* display) = 0;
  virtual void releaseDisplay(void* display) = 0;
  virtual void pickRenderDisplay() = 0;
  virtual void attachDisplay() = 0;
  virtual void swapDisplay(void* previous, bool previousWasArmature) = 0;
  virtual void detachDisplay() = 0;
  virtual void applyColor() = 0;
  virtual void reservedUpdate() {}
  virtual void refreshFrame() = 0;
  virtual void refreshMesh() = 0;
  virtual void applyTransform() = 0;
  virtual void applyVisibility() = 0;
  virtual void applyBlendMode() = 0;
  // The draw-order index changed (getZOrder).
  virtual void applyZOrder() {}

  int _displayIndex = -1;
  int _zOrder = 0;
  BlendMode _blendMode = BlendMode::Normal;
  float _pivotX = 0.f, _pivotY = 0.f;
  ColorTransform _colorTransform;
  SlotData* slotData = nullptr;
  SkinSlotData* _skinSlotData = nullptr;  // the display set
  std::vector<DisplayData*> _replacedDisplayDataSet;
  std::vector<float> _ffdVertices;  // deform offsets
  std::vector<Bone*> _meshBones;    // per mesh bone; null where the armature lacks it
  void* _rawDisplay = nullptr;
  void* _meshDisplay = nullptr;
  void* _display = nullptr;
  std::vector<DisplayPair> _displayList;

 protected:
  // Calls that reach hooks which may run the embedder's code (a node's enter
  // or exit handler, a child armature's listeners) hold one: that code may
  // return this slot to its pool, which then waits until the outermost call
  // is over.
  class Busy {
   public:
    explicit Busy(Slot& slot) : _slot(slot) { ++_slot._busy; }
    ~Busy() { _slot._endBusy(); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    Slot& _slot;
  };
  // The outermost call holding the slot returns it to its pool when that was asked for meanwhile.
  void _endBusy() {
    if (--_busy > 0 || !_returnLater) return;
    _returnLater = false;
    returnToPool();
  }
  bool _readyForPool() override;
  void _updateDisplay();
  void _refreshCurrent();
  void* _current() const { return _display ? _display : _rawDisplay; }
  bool _acceptsChild(const Armature* value) const;
  void _updateGlobalTransformMatrix();
  // False when the slot left `armature` meanwhile (the embedder's code moved it).
  bool _updateChanged(const Armature* armature);
  template <bool Held>
  void _update(float passedTime);
  void _updateHeld(float passedTime);
  void _updateMesh();
  void* _shown = nullptr;  // what the container holds now
  bool _shownIsArmature = false;
  bool _returnLater = false;  // asked to go to its pool while busy
  unsigned short _busy = 0;   // calls under way that hold it (Busy)
};

class Armature final : public BaseObject, public IAnimatable {
  DRAGONBONES_TYPE(Armature)
 public:
  ~Armature() override { clearForReuse(); }
  void clearForReuse() override;
  void _init(ArmatureData* armatureData, SkinData* skinData, IArmatureDisplay* display, Animation* animation);

  void dispose();
  void advanceTime(float passedTime) override;
  void invalidUpdate(const std::string& boneName = "", bool updateSlotDisplay = false);

  Bone* getBone(const std::string& name) const;
  Slot* getSlot(const std::string& name) const;
  Bone* getBoneByDisplay(void* display) const;
  Slot* getSlotByDisplay(void* display) const;
  void addBone(Bone* value, const std::string& parentName = "");
  void addSlot(Slot* value, const std::string& parentName);
  void removeBone(Bone* value);
  void removeSlot(Slot* value);
  const std::vector<Bone*>& getBones() const { return _bones; }
  const std::vector<Slot*>& getSlots() const { return _slots; }
  void _bufferAction(const ActionData* value);
  // Draw order: the setup slot index at each position; null for the setup order.
  void _sortZOrder(const std::vector<int>* order);
  // Plays the actions of a child armature's display (or, without any, its default actions).
  void _playDisplayActions(const std::vector<ActionData>* actions);
  bool _hasEvent(const std::string& type) const;
  // Takes a pooled event when someone listens for the type; null otherwise.
  EventObject* _makeEvent(const std::string& type);
  void _bufferEvent(EventObject* value);
  void replaceTexture(void* texture);
  void _addBoneToList(Bone* value);
  void _removeBoneFromList(Bone* value);
  void _addSlotToList(Slot* value);
  void _removeSlotFromList(Slot* value);
  bool _readyForPool() override;

  std::string getName() const;
  unsigned getCacheFrameRate() const;
  void setCacheFrameRate(unsigned value);
  Slot* getParent() const { return _parent; }
  Animation* getAnimation() const { return _animation; }
  IArmatureDisplay* getDisplay() const { return _display; }
  ArmatureData* getArmatureData() const { return _armatureData; }
  SkinData* getSkinData() const { return _skinData; }
  void* getReplacedTexture() const { return _replacedTexture; }

  ArmatureData* _armatureData = nullptr;
  SkinData* _skinData = nullptr;
  Animation* _animation = nullptr;
  IArmatureDisplay* _display = nullptr;
  Slot* _parent = nullptr;  // the slot showing it
  Slot* _heldBy = nullptr;  // the slot whose display list holds it, shown or not: its only owner
  void* _replacedTexture = nullptr;
  bool _lockDispose = false;
  bool _delayDispose = false;
  bool _bonesDirty = false;
  // Counts changes to the bone, slot and constraint lists (what animation states resolve against).
  unsigned _structureVersion = 0;
  std::vector<IKConstraint> _constraints;
  DragonBonesData* _heldData = nullptr;  // kept alive while this armature lives

 private:
  void _updateBones();
  bool _holds(const TransformObject* value, const char* caller) const;
  void _sortBones();
  void _deliverEvents();
  std::vector<Bone*> _bones;
  std::vector<Slot*> _slots;
  std::vector<Slot*> _updating;  // the slots of the advance under way
  std::vector<EventObject*> _events;
  std::vector<ActionData> _actions;
};

}  // namespace dragonBones
