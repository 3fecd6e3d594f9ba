// The parsed data model: skeleton, skins, animations and texture atlases.
// Every object is pooled; a parent returns its children when cleared.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base.h"

namespace dragonBones {

// Kinds past Mesh (bounding boxes) keep their place in the list and show nothing.
enum class DisplayType { Image = 0, Armature = 1, Mesh = 2, BoundingBox = 3 };
enum class BlendMode { Normal = 0, Add = 1 };

class TextureAtlasData;
class ArmatureData;
class DragonBonesData;

enum class ActionType { Play = 0, Stop = 1 };

// Play (fade in from the start) or stop an animation of the armature, of the
// child armature shown by `slot`, or of those shown by the slots of `bone`.
struct ActionData {
  ActionType type = ActionType::Play;
  std::string name;
  std::string slot;
  std::string bone;
};

class TextureData : public BaseObject {
 public:
  static Rectangle* generateRectangle() { return new Rectangle(); }

  bool rotated = false;
  std::string name;
  Rectangle region;
  Rectangle* frame = nullptr;  // owned; null when the region is untrimmed
  TextureAtlasData* parent = nullptr;

  ~TextureData() override { delete frame; }
  void clearForReuse() override;
};

class TextureAtlasData : public BaseObject {
 public:
  bool autoSearch = false;
  int format = 0;
  float scale = 1.f;
  float width = 0.f, height = 0.f;
  std::string name;
  std::string imagePath;
  std::map<std::string, TextureData*> textures;

  ~TextureAtlasData() override { TextureAtlasData::clearForReuse(); }
  void clearForReuse() override;
  // Hook: the embedder's region class.
  virtual TextureData* generateTexture() = 0;
  // Takes ownership; a name already present is refused (the caller keeps the region).
  virtual void addTexture(TextureData* value);
  TextureData* getTexture(const std::string& name) const;
};

class BoneData final : public BaseObject {
  DRAGONBONES_TYPE(BoneData)
 public:
  bool inheritTranslation = true, inheritRotation = true, inheritScale = true, inheritReflection = true;
  float length = 0.f;
  std::string name;
  Transform transform;
  BoneData* parent = nullptr;

  ~BoneData() override { clearForReuse(); }
  void clearForReuse() override;
  // Null, or a bone of the same data (the same owner) that is neither this
  // one nor below it; false with a log line otherwise.
  bool setParent(BoneData* value);
};

class SlotData final : public BaseObject {
  DRAGONBONES_TYPE(SlotData)
 public:
  static ColorTransform* generateColor() { return new ColorTransform(); }

  int displayIndex = 0;
  int zOrder = 0;
  BlendMode blendMode = BlendMode::Normal;
  std::string name;
  BoneData* parent = nullptr;
  ColorTransform color;

  ~SlotData() override { clearForReuse(); }
  void clearForReuse() override;
  // Null, or a bone of the same data (the same owner); false with a log line otherwise.
  bool setParent(BoneData* value);
};

// Plain and skinned mesh geometry. Skinned: per vertex, bone references into
// `bones`, their weights and the vertex in each bone's space.
class MeshData {
 public:
  bool skinned = false;
  std::vector<float> uvs;
  std::vector<float> vertices;
  std::vector<uint16_t> vertexIndices;
  std::vector<std::vector<uint16_t>> boneIndices;
  std::vector<std::vector<float>> weights;
  std::vector<std::vector<float>> boneVertices;  // pairs, one per bone reference
  std::vector<BoneData*> bones;
  std::vector<Matrix> inverseBonePoses;  // per entry of `bones`
  Matrix slotPose;
  std::size_t vertexCount() const { return vertices.size() / 2; }
  std::size_t boneReferenceCount() const;
};

class DisplayData final : public BaseObject {
  DRAGONBONES_TYPE(DisplayData)
 public:
  bool isRelativePivot = true;
  DisplayType type = DisplayType::Image;
  std::string name;
  std::string path;
  Point pivot;
  Transform transform;
  TextureData* texture = nullptr;    // found at build time; not owned
  ArmatureData* armature = nullptr;  // child armature, not owned
  MeshData* mesh = nullptr;          // owned
  std::vector<ActionData> actions;   // a child armature's actions when shown

  ~DisplayData() override { clearForReuse(); }
  void clearForReuse() override;
};

// A slot's displays within one skin.
class SkinSlotData final : public BaseObject {
  DRAGONBONES_TYPE(SkinSlotData)
 public:
  SlotData* slot = nullptr;
  std::vector<DisplayData*> displays;

  ~SkinSlotData() override { clearForReuse(); }
  void clearForReuse() override;
  DisplayData* getDisplay(const std::string& name) const;
};

class SkinData final : public BaseObject {
  DRAGONBONES_TYPE(SkinData)
 public:
  std::string name;
  std::map<std::string, SkinSlotData*> slots;

  ~SkinData() override { clearForReuse(); }
  void clearForReuse() override;
  SkinSlotData* getSlot(const std::string& name) const;
};

enum class TweenType { None = 0, Line = 1, Curve = 2, QuadIn = 3, QuadOut = 4, QuadInOut = 5 };

struct TweenFrame {
  float position = 0.f;  // seconds
  float duration = 0.f;  // seconds
  TweenType tweenType = TweenType::None;
  float easing = 0.f;        // strength of the quadratic eases
  std::vector<float> curve;  // a curve sampled at even steps inside the key, ends excluded
  // Whether the key tweens towards the one after it (the first, after the
  // last): it tweens, lasts and is not alone. Set when its track is read.
  bool tweensToNext = false;
  // The playhead times at which the key is in force, [from, until): its
  // position up to the next key's (the first from the start, the last to the end).
  float from = 0.f, until = 0.f;
  bool tweens() const { return tweenType != TweenType::None; }
  // Eased progress for a linear progress in 0..1.
  float tweenProgress(float progress) const {
    if (tweenType != TweenType::Line) return _easedProgress(progress);
    return progress <= 0.f ? 0.f : progress >= 1.f ? 1.f : progress;
  }

 private:
  float _easedProgress(float progress) const;
};

// A bone track's key: two numbers tweened together. `toNext` is what its
// tween adds to them at full progress, the next key's numbers minus these,
// worked out once when the track is read (a + (b - a) * p is then
// a + toNext * p, the same bits, without the next key or the subtraction).
struct PairFrame : TweenFrame {
  float toNext[2] = {0.f, 0.f};
};
struct TranslateFrame : PairFrame {
  float x = 0.f, y = 0.f;
};
struct RotateFrame : PairFrame {
  float rotate = 0.f, skew = 0.f;  // radians; rotate already carries its turns
};
struct ScaleFrame : PairFrame {
  float x = 1.f, y = 1.f;
};
struct DisplayFrame : TweenFrame {
  int displayIndex = 0;
};
struct ColorFrame : TweenFrame {
  ColorTransform color;
};
struct IKFrame : TweenFrame {
  float weight = 1.f;
  bool bendPositive = true;
};
// Deform offsets of every vertex (or, skinned, every bone reference), x then y.
struct DeformFrame : TweenFrame {
  std::vector<float> vertices;
  // The offsets from `keyedFrom` up to `keyedTo` hold every one whose bits
  // are not those of +0 (the rest are +0), so that a tween works on them alone.
  std::size_t keyedFrom = 0, keyedTo = 0;
};
// The slot drawn at each draw-order position, by setup index; empty: setup order.
struct ZOrderFrame : TweenFrame {
  std::vector<int> order;
};

struct DeformTimelineData {
  std::string slot;
  std::string display;
  std::vector<DeformFrame> frames;
};

// One- or two-bone IK: turns `root` (the bone or its parent) and `bone` so the
// chain's tip points at `target`.
struct IKConstraintData {
  std::string name;
  BoneData* bone = nullptr;
  BoneData* target = nullptr;
  BoneData* root = nullptr;
  bool bendPositive = true;
  float weight = 1.f;
};

// A bone's animation as offsets from its origin, in three tracks.
class BoneTimelineData final : public BaseObject {
  DRAGONBONES_TYPE(BoneTimelineData)
 public:
  BoneData* bone = nullptr;
  std::vector<TranslateFrame> translateFrames;
  std::vector<RotateFrame> rotateFrames;
  std::vector<ScaleFrame> scaleFrames;

  ~BoneTimelineData() override { clearForReuse(); }
  void clearForReuse() override;
};

class SlotTimelineData final : public BaseObject {
  DRAGONBONES_TYPE(SlotTimelineData)
 public:
  SlotData* slot = nullptr;
  std::vector<DisplayFrame> displayFrames;
  std::vector<ColorFrame> colorFrames;

  ~SlotTimelineData() override { clearForReuse(); }
  void clearForReuse() override;
};

struct EventFrameData {
  float position = 0.f;  // seconds
  std::string type;      // EventObject::FRAME_EVENT or SOUND_EVENT; empty for an action
  std::string name;
  std::string bone;
  std::string slot;
  ActionData action;
};

class AnimationData final : public BaseObject {
  DRAGONBONES_TYPE(AnimationData)
 public:
  unsigned frameCount = 0;
  unsigned playTimes = 1;  // 0: endless
  float position = 0.f;
  float duration = 0.f;  // seconds
  float fadeInTime = 0.f;
  std::string name;
  std::map<std::string, BoneTimelineData*> boneTimelines;
  std::map<std::string, SlotTimelineData*> slotTimelines;
  std::vector<EventFrameData> events;                       // by position
  std::map<std::string, std::vector<IKFrame>> ikTimelines;  // by constraint name
  std::vector<DeformTimelineData> deformTimelines;
  std::vector<ZOrderFrame> zOrderFrames;

  ~AnimationData() override { clearForReuse(); }
  void clearForReuse() override;
  BoneTimelineData* getBoneTimeline(const std::string& boneName) const;
  SlotTimelineData* getSlotTimeline(const std::string& slotName) const;
};

class ArmatureData final : public BaseObject {
  DRAGONBONES_TYPE(ArmatureData)
 public:
  unsigned frameRate = 0;
  unsigned cacheFrameRate = 0;
  float scale = 1.f;
  std::string name;
  std::map<std::string, BoneData*> bones;
  std::map<std::string, SlotData*> slots;
  std::map<std::string, SkinData*> skins;
  std::map<std::string, AnimationData*> animations;
  std::vector<std::string> animationNames;
  std::vector<BoneData*> sortedBones;         // parents first
  std::vector<SlotData*> sortedSlots;         // draw order
  std::vector<ActionData> actions;            // default actions
  std::vector<IKConstraintData> constraints;  // in update order
  SkinData* defaultSkin = nullptr;
  AnimationData* defaultAnimation = nullptr;
  DragonBonesData* parent = nullptr;

  ~ArmatureData() override { clearForReuse(); }
  void clearForReuse() override;
  BoneData* getBone(const std::string& name) const;
  SlotData* getSlot(const std::string& name) const;
  SkinData* getSkin(const std::string& name) const;
  AnimationData* getAnimation(const std::string& name) const;
  const IKConstraintData* getConstraint(const std::string& name) const;
  SkinData* getDefaultSkin() const { return defaultSkin; }
  AnimationData* getDefaultAnimation() const { return defaultAnimation; }
};

class DragonBonesData final : public BaseObject {
  DRAGONBONES_TYPE(DragonBonesData)
 public:
  unsigned frameRate = 0;
  std::string name;
  std::string version;
  std::map<std::string, ArmatureData*> armatures;
  std::vector<std::string> armatureNames;

  ~DragonBonesData() override { clearForReuse(); }
  void clearForReuse() override;
  const char* _inUse() const override;
  // Takes ownership; a null or already named armature is refused with a log line.
  void addArmature(ArmatureData* value);
  ArmatureData* getArmature(const std::string& name) const;
  const std::vector<std::string>& getArmatureNames() const { return armatureNames; }

  // Armatures built from this data hold it; data let go of while held goes
  // back to its pool when the last armature does.
  void _retain() { ++_users; }
  void _release();
  // Goes now when nothing holds it, else when the last holder lets go.
  void _retire();
  bool _isRetired() const { return _retired; }
  // Data let go of and still held by armatures.
  static const std::vector<DragonBonesData*>& retiredData();

 private:
  std::size_t _users = 0;
  bool _retired = false;
};

}  // namespace dragonBones
