// Keyed timelines: what the readers fill and the animation state applies.
#pragma once

#include "internal.h"

#include <memory>
#include <vector>

namespace spinternal {

// Where a blended value starts from: the setup pose (lowest layer, so stale
// values never linger) or the pose written so far this frame.
enum class MixBase { Setup, Current };

enum CurveKind : unsigned char { kCurveLinear, kCurveStepped, kCurveBezier };

struct Timeline : spTimeline {
  std::vector<float> times;
  virtual ~Timeline() = default;
  // Identifies the keyed property, so mixes know what both sides key.
  virtual int propertyId() const = 0;
  virtual void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const = 0;
  int frameCount() const { return static_cast<int>(times.size()); }
  // Index of the last frame at or before time; -1 before the first.
  int frameAt(float time) const;
};

// Frames of a fixed number of values with a curve between each frame and the next.
struct CurveTimeline : Timeline {
  int stride = 1;
  std::vector<float> values;
  std::vector<unsigned char> kinds;
  // Per frame the Bézier curve to the next frame as the editor plays it:
  // 9 points (x, y) at t = 0.1 .. 0.9, read as 10 straight segments.
  std::vector<float> beziers;
  void addFrame(float time, const float* v, CurveKind kind, const float* bezier);
  // The interpolated values at time, into out (stride floats); false before the first frame.
  bool valuesAt(float time, float* out) const;
  float curvePercent(int frame, float percent) const;
};

struct BoneTimeline : CurveTimeline {
  int boneIndex = 0;
  int propertyId() const override { return (type << 24) | boneIndex; }
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

// Light rgba, and for two-colour timelines dark rgb after it.
struct ColorTimeline : CurveTimeline {
  int slotIndex = 0;
  int propertyId() const override { return (type << 24) | slotIndex; }
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

// mix, softness, bend direction, compress, stretch (the last three held, not eased).
struct IkTimeline : CurveTimeline {
  int constraintIndex = 0;
  int propertyId() const override { return (type << 24) | constraintIndex; }
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

// rotate, translate, scale and shear mixes.
struct TransformTimeline : CurveTimeline {
  int constraintIndex = 0;
  int propertyId() const override { return (type << 24) | constraintIndex; }
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

// Position (1 value), spacing (1) or rotate and translate mixes (2).
struct PathTimeline : CurveTimeline {
  int constraintIndex = 0;
  int propertyId() const override { return (type << 24) | constraintIndex; }
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

struct AttachmentTimeline : Timeline {
  int slotIndex = 0;
  std::vector<char*> names;
  ~AttachmentTimeline() override;
  int propertyId() const override { return (type << 24) | slotIndex; }
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

struct EventTimeline : Timeline {
  std::vector<spEvent*> events;
  ~EventTimeline() override;
  int propertyId() const override { return type << 24; }
  void apply(spSkeleton*, float, float, MixBase) const override {}
  // Events keyed in (after, upTo].
  void fire(float after, float upTo, std::vector<spEvent*>& out) const;
};

struct DrawOrderTimeline : Timeline {
  std::vector<std::vector<int>> orders;  // empty: the setup order
  int propertyId() const override { return type << 24; }
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

// Vertex offsets of one attachment: per frame the full deform array (for an
// unweighted attachment the posed vertices, for a weighted one the offsets
// added to each bone-relative position).
struct DeformTimeline : CurveTimeline {
  int slotIndex = 0;
  const spVertexAttachment* attachment = nullptr;
  int propertyId() const override { return (type << 24) | slotIndex; }
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

// An animation's sorted property ids, kept beside its public record.
struct AnimationImpl : spAnimation {
  std::vector<int> properties;
  const EventTimeline* eventTimeline = nullptr;
  bool keys(int propertyId) const;
};

// A deform timeline whose frames are as long as the attachment's deform array.
std::unique_ptr<DeformTimeline> newDeformTimeline(int slotIndex, const spAttachment* attachment);
// Adds the setup vertices to an unweighted attachment's offsets.
void addDeformFrame(DeformTimeline* t, float time, std::vector<float>& offsets, CurveKind kind, const float* bezier);

AnimationImpl* newAnimation(const char* name);
// Takes ownership of the timeline.
void addTimeline(AnimationImpl* animation, Timeline* timeline);
void finishAnimation(AnimationImpl* animation);

}  // namespace spinternal
