#pragma once
// Armatures: a tree of bones (nodes) built from an armature record, moved by
// the armature's animation. Each bone shows one of its displays (a skin for
// an image, a nested armature) through its display manager; displays whose
// texture record has contours get collision bodies, whose vertices follow
// the bone's world transform.

#include <string>
#include <vector>

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "base/Map.h"
#include "base/Types.h"
#include "base/Vector.h"
#include "math/Mat4.h"
#include "tessaly/Weak.h"
#include "tessaly/armature/ArmatureAnimation.h"
#include "tessaly/armature/ArmatureData.h"

namespace mireltessaly {

class Armature;
class Bone;

// Decides which bodies collide; kept by a body, owned by whoever made it.
class ColliderFilter {
 public:
  virtual ~ColliderFilter() = default;
};

class ColliderBody : public mirel2d::Ref {
 public:
  static ColliderBody* create(ContourData* contour);
  ~ColliderBody() override;
  ContourData* getContourData() const { return _contourData; }
  // The contour's vertices as of the last transform update.
  const std::vector<mirel2d::Vec2>& getCalculatedVertexList() const { return _calculatedVertexList; }
  void transform(const mirel2d::Mat4& matrix);

 private:
  ContourData* _contourData = nullptr;
  std::vector<mirel2d::Vec2> _calculatedVertexList;
};

class ColliderDetector : public mirel2d::Ref {
 public:
  static ColliderDetector* create();
  static ColliderDetector* create(Bone* bone);
  virtual bool init();
  virtual bool init(Bone* bone);
  void addContourData(ContourData* contour);
  void addContourDataList(const mirel2d::Vector<ContourData*>& contours);
  void removeAll() { _colliderBodyList.clear(); }
  void updateTransform(mirel2d::Mat4& transform);
  void setActive(bool active) { _active = active; }
  bool getActive() const { return _active; }
  const mirel2d::Vector<ColliderBody*>& getColliderBodyList() const { return _colliderBodyList; }
  void setBone(Bone* bone);
  Bone* getBone() const { return _bone; }

 private:
  mirel2d::Vector<ColliderBody*> _colliderBodyList;
  Weak<Bone> _bone;  // the bone owns its detectors
  bool _active = false;
};

class DecorativeDisplay : public mirel2d::Ref {
 public:
  static DecorativeDisplay* create();
  ~DecorativeDisplay() override;
  virtual bool init() { return true; }
  void setDisplay(mirel2d::Node* display);
  mirel2d::Node* getDisplay() const { return _display; }
  void setDisplayData(DisplayData* data);
  DisplayData* getDisplayData() const { return _displayData; }
  void setColliderDetector(ColliderDetector* detector);
  ColliderDetector* getColliderDetector() const { return _colliderDetector; }

 private:
  mirel2d::Node* _display = nullptr;
  DisplayData* _displayData = nullptr;
  ColliderDetector* _colliderDetector = nullptr;
};

class DisplayManager : public mirel2d::Ref {
 public:
  static DisplayManager* create(Bone* bone);
  ~DisplayManager() override;
  virtual bool init(Bone* bone);

  void initDisplayList(BoneData* boneData);
  // index -1 or past the end appends; else replaces the display there.
  void addDisplay(DisplayData* displayData, int index);
  void addDisplay(mirel2d::Node* display, int index);
  void removeDisplay(int index);
  const mirel2d::Vector<DecorativeDisplay*>& getDecorativeDisplayList() const { return _decoDisplayList; }
  // -1 shows nothing; an index without display is ignored.
  void changeDisplayWithIndex(int index, bool force);
  void changeDisplayWithName(const std::string& name, bool force);
  void setCurrentDecorativeDisplay(DecorativeDisplay* display);
  DecorativeDisplay* getCurrentDecorativeDisplay() const { return _currentDecoDisplay.get(); }
  DecorativeDisplay* getDecorativeDisplayByIndex(int index) const;
  mirel2d::Node* getDisplayRenderNode() const { return _displayRenderNode.get(); }
  int getDisplayRenderNodeType() const { return _displayType; }
  int getCurrentDisplayIndex() const { return _displayIndex; }
  void setForceChangeDisplay(bool force) { _forceChangeDisplay = force; }
  bool isForceChangeDisplay() const { return _forceChangeDisplay; }
  void setVisible(bool visible);
  bool isVisible() const { return _visible; }
  mirel2d::Size getContentSize() const;
  mirel2d::Rect getBoundingBox() const;
  mirel2d::Vec2 getAnchorPoint() const;
  mirel2d::Vec2 getAnchorPointInPoints() const;
  // A point in world space inside the shown display.
  bool containPoint(mirel2d::Vec2& point) const;
  bool containPoint(float x, float y) const;

 private:
  DecorativeDisplay* makeDisplay(DisplayData* data) const;
  // Puts the display at index (replacing the one there) or at the end.
  void placeDisplay(DecorativeDisplay* deco, int index);
  // Whether the bone cannot show the display: its node is the bone or hangs
  // above it (the bone's own armature, say). Logs a refusal.
  bool refuses(DecorativeDisplay* display) const;

  mirel2d::Vector<DecorativeDisplay*> _decoDisplayList;
  // Held while shown: a script may drop the display from the list meanwhile.
  mirel2d::RefPtr<DecorativeDisplay> _currentDecoDisplay;
  mirel2d::RefPtr<mirel2d::Node> _displayRenderNode;
  int _displayType = CS_DISPLAY_MAX;
  int _displayIndex = -1;
  bool _forceChangeDisplay = false;
  bool _visible = true;
  Weak<Bone> _bone;  // the bone owns its manager
};

// The sprite showing a bone's image.
class Skin : public mirel2d::Sprite {
 public:
  static Skin* create();
  static Skin* create(const std::string& fileName);
  static Skin* createWithSpriteFrameName(const std::string& frameName);
  void setBone(Bone* bone);
  Bone* getBone() const { return _bone; }
  const std::string& getDisplayName() const { return _displayName; }
  void setDisplayName(const std::string& name) { _displayName = name; }
  void updateArmatureTransform() {}
  mirel2d::Mat4 getNodeToWorldTransformAR() const { return getNodeToWorldTransform(); }

 private:
  Weak<Bone> _bone;
  std::string _displayName;
};

class Bone : public mirel2d::Node {
 public:
  static Bone* create();
  static Bone* create(const std::string& name);
  Bone();
  ~Bone() override;
  bool init() override;
  virtual bool init(const std::string& name);

  void setBoneData(BoneData* boneData);
  BoneData* getBoneData() const { return _boneData; }
  void setArmature(Armature* armature);
  Armature* getArmature() const { return _armature; }
  // Names the bone's parent bone (or none); a parent below this bone is refused.
  void setParentBone(Bone* parent);
  Bone* getParentBone() const { return _parentBone; }
  void addChildBone(Bone* child);
  void removeChildBone(Bone* bone, bool recursion);
  using mirel2d::Node::removeFromParent;
  void removeFromParent(bool recursion);
  const mirel2d::Vector<Bone*>& getChildrenBones() const { return _childrenBones; }

  void addDisplay(DisplayData* displayData, int index);
  void addDisplay(mirel2d::Node* display, int index);
  void removeDisplay(int index);
  void changeDisplayWithIndex(int index, bool force);
  void changeDisplayWithName(const std::string& name, bool force);
  DisplayManager* getDisplayManager() const { return _displayManager; }
  mirel2d::Node* getDisplayRenderNode() const;
  int getDisplayRenderNodeType() const;
  ColliderDetector* getColliderDetector() const;
  void setChildArmature(Armature* armature);
  Armature* getChildArmature() const { return _childArmature; }

  Tween* getTween() const { return _tween; }
  // The pose shown: bind pose with the tween on top.
  BaseData* getWorldInfo() const { return _worldInfo; }
  // Shows the tween's pose (called by the tween). A pose without colour
  // gives the displays their bind colour back.
  void applyTween(const BaseData& tweenData);
  mirel2d::Mat4 getNodeToArmatureTransform() const;
  // Moves the bodies of the shown display to the bone's world transform.
  void updateColliders();

  void setTransformDirty(bool dirty) { _boneTransformDirty = dirty; }
  bool isTransformDirty() const { return _boneTransformDirty; }
  void setBlendDirty(bool dirty) { _blendDirty = dirty; }
  bool isBlendDirty() const { return _blendDirty; }
  void setIgnoreMovementBoneData(bool ignore) { _ignoreMovementBoneData = ignore; }
  bool isIgnoreMovementBoneData() const { return _ignoreMovementBoneData; }
  void setBlendFunc(const mirel2d::BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  mirel2d::BlendFunc getBlendFunc() const { return _blendFunc; }
  void updateColor();
  void updateZOrder();

 private:
  void restoreColor();

  BoneData* _boneData = nullptr;
  Weak<Armature> _armature;  // the armature owns its bones
  Weak<Bone> _parentBone;    // the parent holds this bone
  Weak<Armature> _childArmature;
  mirel2d::Vector<Bone*> _childrenBones;
  DisplayManager* _displayManager = nullptr;
  Tween* _tween = nullptr;
  BaseData* _worldInfo = nullptr;
  mirel2d::BlendFunc _blendFunc = mirel2d::BlendFunc::ALPHA_PREMULTIPLIED;
  bool _boneTransformDirty = true;
  bool _blendDirty = false;
  bool _ignoreMovementBoneData = false;
  bool _tinted = false;  // the displays show a pose's colour
};

// Armatures may share one for drawing; it draws its children as any node does.
class BatchNode : public mirel2d::Node {
 public:
  static BatchNode* create();
};

class Armature : public mirel2d::Node {
 public:
  static Armature* create();
  // Null when the data manager has no armature of that name.
  static Armature* create(const std::string& name);
  static Armature* create(const std::string& name, Bone* parentBone);
  Armature();
  ~Armature() override;
  bool init() override;
  virtual bool init(const std::string& name);
  virtual bool init(const std::string& name, Bone* parentBone);

  // A bone whose parent is not (yet) in the armature hangs from the armature.
  virtual void addBone(Bone* bone, const std::string& parentName);
  virtual Bone* getBone(const std::string& name) const { return _boneDic.at(name); }
  virtual void changeBoneParent(Bone* bone, const std::string& parentName);
  virtual void removeBone(Bone* bone, bool recursion);
  const mirel2d::Map<std::string, Bone*>& getBoneDic() const { return _boneDic; }
  // Bones in creation order (parents first).
  const std::vector<Bone*>& getBoneList() const { return _boneList; }
  mirel2d::Rect getBoundingBox() const override;
  // The topmost bone whose shown display holds the point (parent space).
  virtual Bone* getBoneAtPoint(float x, float y) const;

  virtual void setAnimation(ArmatureAnimation* animation);
  virtual ArmatureAnimation* getAnimation() const { return _animation; }
  virtual void setArmatureData(ArmatureData* data);
  virtual ArmatureData* getArmatureData() const { return _armatureData; }
  virtual void setBatchNode(BatchNode* batchNode);
  virtual BatchNode* getBatchNode() const { return _batchNode; }
  virtual void setParentBone(Bone* parentBone);
  virtual Bone* getParentBone() const { return _parentBone; }
  virtual void setBlendFunc(const mirel2d::BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  virtual mirel2d::BlendFunc getBlendFunc() const { return _blendFunc; }
  virtual void setVersion(float version) { _version = version; }
  virtual float getVersion() const { return _version; }
  virtual const mirel2d::Vec2& getOffsetPoints() const { return _offsetPoint; }
  virtual void updateOffsetPoint();

  void update(float dt) override;
  void onEnter() override;

 private:
  Bone* createBone(ArmatureData* data, const std::string& boneName);
  // Puts a bone of this armature below parent, or below the armature for none.
  void hangBone(Bone* bone, Bone* parent);

  ArmatureData* _armatureData = nullptr;
  ArmatureAnimation* _animation = nullptr;
  Weak<BatchNode> _batchNode;  // not retained, as a parent is not
  Weak<Bone> _parentBone;
  mirel2d::Map<std::string, Bone*> _boneDic;
  std::vector<Bone*> _boneList;
  mirel2d::BlendFunc _blendFunc = mirel2d::BlendFunc::ALPHA_PREMULTIPLIED;
  mirel2d::Vec2 _offsetPoint;
  float _version = 0;
};

}  // namespace mireltessaly
