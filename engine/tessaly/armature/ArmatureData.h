#pragma once
// The armature data records: bind poses of bones and their displays,
// movements (per-bone key frames), and texture regions with collision
// contours. Plain records with public fields; the containers retain what
// they hold.

#include <string>
#include <vector>

#include "base/Map.h"
#include "base/Ref.h"
#include "base/Types.h"
#include "base/Vector.h"
#include "math/Vec2.h"

namespace mireltessaly {

// The largest speed factor of a movement, of a bone in a movement and of an
// animation's speed scale: beyond it a frame would play thousands of passes.
constexpr float kMaxSpeedFactor = 100;

// A transform and colour: bind pose of a bone, key frame of a movement.
// Skews and rotations are in degrees.
class BaseData : public mirel2d::Ref {
 public:
  static BaseData* create();
  void copy(const BaseData* other);
  void setColor(const mirel2d::Color4B& color);
  mirel2d::Color4B getColor() const;
  // The blend of a and b at t (0 gives a, 1 gives b); colours only when
  // either uses them.
  void lerp(const BaseData& a, const BaseData& b, float t);

  float x = 0, y = 0;
  int zOrder = 0;
  float skewX = 0, skewY = 0;
  float scaleX = 1, scaleY = 1;
  float tweenRotate = 0;
  bool isUseColorInfo = false;
  int a = 255, r = 255, g = 255, b = 255;
};

enum DisplayType { CS_DISPLAY_SPRITE = 0, CS_DISPLAY_ARMATURE = 1, CS_DISPLAY_PARTICLE = 2, CS_DISPLAY_MAX };

// One display a bone may show: an image (by texture name) or a nested armature.
class DisplayData : public mirel2d::Ref {
 public:
  static DisplayData* create();
  DisplayType displayType = CS_DISPLAY_SPRITE;
  std::string displayName;
};

class BoneData : public BaseData {
 public:
  static BoneData* create();
  void addDisplayData(DisplayData* data) { displayDataList.pushBack(data); }
  DisplayData* getDisplayData(int index) const { return index < 0 ? nullptr : displayDataList.at(index); }

  std::string name;
  std::string parentName;
  mirel2d::Vector<DisplayData*> displayDataList;
};

class ArmatureData : public mirel2d::Ref {
 public:
  static ArmatureData* create();
  void addBoneData(BoneData* data);
  BoneData* getBoneData(const std::string& boneName) const { return boneDataDic.at(boneName); }

  std::string name;
  mirel2d::Map<std::string, BoneData*> boneDataDic;
  // Bone names, parents before children.
  std::vector<std::string> boneOrder;
  float dataVersion = 1;
};

// A key frame of one bone: its pose (relative to the bind pose: offsets,
// scale factors) from frameID on.
class FrameData : public BaseData {
 public:
  static FrameData* create();
  int frameID = 0;
  int duration = 0;
  int tweenEasing = 0;
  bool tween = true;
  int displayIndex = 0;
  std::string strEvent;
  std::string strSound;
};

class MovementBoneData : public mirel2d::Ref {
 public:
  static MovementBoneData* create();
  bool init() { return true; }
  void addFrameData(FrameData* frame) { frameList.pushBack(frame); }
  FrameData* getFrameData(int index) const { return index < 0 ? nullptr : frameList.at(index); }

  float delay = 0;
  float scale = 1;
  float duration = 0;
  std::string name;
  mirel2d::Vector<FrameData*> frameList;
};

class MovementData : public mirel2d::Ref {
 public:
  static MovementData* create();
  void addMovementBoneData(MovementBoneData* data);
  MovementBoneData* getMovementBoneData(const std::string& boneName) const { return movBoneDataDic.at(boneName); }

  std::string name;
  int duration = 0;
  float scale = 1;
  int durationTo = 0;
  int durationTween = 0;
  bool loop = true;
  int tweenEasing = 0;
  mirel2d::Map<std::string, MovementBoneData*> movBoneDataDic;
};

class AnimationData : public mirel2d::Ref {
 public:
  static AnimationData* create();
  void addMovement(MovementData* movement);
  MovementData* getMovement(const std::string& movementName) const { return movementDataDic.at(movementName); }
  int getMovementCount() const { return static_cast<int>(movementDataDic.size()); }

  std::string name;
  mirel2d::Map<std::string, MovementData*> movementDataDic;
  std::vector<std::string> movementNames;
};

// A closed polygon in the display's space, around the bone's origin.
class ContourData : public mirel2d::Ref {
 public:
  static ContourData* create();
  bool init() { return true; }
  void addVertex(const mirel2d::Vec2& vertex) { vertexList.push_back(vertex); }
  std::vector<mirel2d::Vec2> vertexList;
};

class TextureData : public mirel2d::Ref {
 public:
  static TextureData* create();
  bool init() { return true; }
  void addContourData(ContourData* contour) { contourDataList.pushBack(contour); }
  ContourData* getContourData(int index) const { return index < 0 ? nullptr : contourDataList.at(index); }

  float height = 0, width = 0;
  float pivotX = 0.5f, pivotY = 0.5f;
  std::string name;
  mirel2d::Vector<ContourData*> contourDataList;
};

}  // namespace mireltessaly
