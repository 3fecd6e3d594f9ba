#pragma once
// A scene-graph node that owns one skeleton of the runtime and draws its
// region and mesh attachments as textured triangles, clipped by clipping
// attachments, slots with a dark colour through the two-colour program.

#include <spine/spine.h>

#include <string>
#include <vector>

#include "2d/Node.h"

namespace mirel2d {
class GLProgramState;
}

struct Mirel2dAttachmentLoader;

namespace spine {

class AttachmentVertices;

class SkeletonRenderer : public mirel2d::Node {
 public:
  static SkeletonRenderer* createFromData(spSkeletonData* data, bool ownsData = false);
  static SkeletonRenderer* createWithFile(const std::string& skeletonDataFile, spAtlas* atlas, float scale = 1);
  static SkeletonRenderer* createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                          float scale = 1);
  static SkeletonRenderer* create();

  SkeletonRenderer();
  SkeletonRenderer(spSkeletonData* data, bool ownsData = false);
  SkeletonRenderer(const std::string& skeletonDataFile, spAtlas* atlas, float scale = 1);
  SkeletonRenderer(const std::string& skeletonDataFile, const std::string& atlasFile, float scale = 1);
  ~SkeletonRenderer() override;

  // A file that cannot be read leaves the node without a skeleton (a log
  // line says why): it then draws and does nothing, like an empty node.
  void initWithData(spSkeletonData* data, bool ownsData = false) { initFromData(data, ownsData); }
  void initFromData(spSkeletonData* data, bool ownsData = false);
  void initWithJsonFile(const std::string& skeletonDataFile, spAtlas* atlas, float scale = 1);
  void initWithJsonFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale = 1);
  void initWithBinaryFile(const std::string& skeletonDataFile, spAtlas* atlas, float scale = 1);
  void initWithBinaryFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale = 1);

  void update(float deltaTime) override;
  void draw(mirel2d::Renderer* renderer, const mirel2d::Mat4& transform, uint32_t transformFlags) override;
  mirel2d::Rect getBoundingBox() const override;
  void onEnter() override;
  void onExit() override;
  void setOpacityModifyRGB(bool value) override { _premultipliedAlpha = value; }
  bool isOpacityModifyRGB() const override { return _premultipliedAlpha; }

  virtual void drawDebug(mirel2d::Renderer* renderer, const mirel2d::Mat4& transform, uint32_t transformFlags);
  virtual void initialize();

  spSkeleton* getSkeleton() const { return _skeleton; }
  bool hasSkeleton() const { return _skeleton != nullptr; }

  // A scale that is not finite, negative or above kMaxTimeScale is refused (logged).
  void setTimeScale(float scale);
  float getTimeScale() const { return _timeScale; }
  static constexpr float kMaxTimeScale = 1e6f;
  void setDebugSlotsEnabled(bool enabled) { _debugSlots = enabled; }
  bool getDebugSlotsEnabled() const { return _debugSlots; }
  void setDebugBonesEnabled(bool enabled) { _debugBones = enabled; }
  bool getDebugBonesEnabled() const { return _debugBones; }

  void updateWorldTransform();
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  spBone* findBone(const std::string& boneName) const;
  spSlot* findSlot(const std::string& slotName) const;
  // An empty name removes the skin; false when no skin has the name.
  bool setSkin(const std::string& skinName);
  bool setSkin(const char* skinName);
  spAttachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
  // An empty name clears the slot; false when the slot or attachment is missing.
  bool setAttachment(const std::string& slotName, const std::string& attachmentName);
  bool setAttachment(const std::string& slotName, const char* attachmentName);

  void setBlendFunc(const mirel2d::BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  const mirel2d::BlendFunc& getBlendFunc() const { return _blendFunc; }

  // The scratch buffer's length in floats (fits the data's largest attachment).
  size_t worldVertexCapacity() const { return _worldVertices.size(); }
  // The program state a two-colour slot draws with (made on its first draw), or null.
  mirel2d::GLProgramState* twoColorState(int slotIndex) const;
  // The shader cache's key of the two-colour program.
  static const char* const kTwoColorProgram;

 protected:
  virtual AttachmentVertices* meshRenderData(spMeshAttachment* attachment) const;
  virtual AttachmentVertices* regionRenderData(spRegionAttachment* attachment) const;
  void adoptSkeletonData(spSkeletonData* data, bool ownsData);
  // The frame time times the time scale into step; false (logged) for a
  // frame time that is negative or not finite, or a step beyond the floats.
  bool scaledStep(float deltaTime, float* step) const;
  // Frees the skeleton, the data when owned, the atlas and the loader.
  virtual void releaseSkeleton();

  bool _ownsSkeletonData = false;
  spAtlas* _atlas = nullptr;
  Mirel2dAttachmentLoader* _attachmentLoader = nullptr;
  mirel2d::BlendFunc _blendFunc;
  std::vector<float> _worldVertices;
  bool _premultipliedAlpha = false;
  spSkeleton* _skeleton = nullptr;
  float _timeScale = 1;
  bool _debugSlots = false;
  bool _debugBones = false;

 private:
  // Queues one region or mesh, clipped when a clipping slot is active.
  void drawAttachment(mirel2d::Renderer* renderer, const mirel2d::Mat4& transform, uint32_t transformFlags,
                      spSlot* slot);
  mirel2d::GLProgramState* twoColorStateFor(const spSlot* slot);

  spSkeletonClipping* _clipper = nullptr;
  // Per slot index: its own state, since the dark colour is a uniform.
  std::vector<mirel2d::GLProgramState*> _twoColorStates;
  std::vector<float> _uvs;
  std::vector<mirel2d::V3F_C4B_T2F> _clippedVertices;

  enum class Format { Json, Binary };
  void initWithFile(Format format, const std::string& path, spAtlas* atlas, float scale);
};

}  // namespace spine
