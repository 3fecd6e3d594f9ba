// Keyed timelines: what the readers fill and the animation state applies.
#pragma once

#include "internal.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace spinternal {

// Where a blended value starts from: the setup pose (lowest layer, so stale
// values never linger) or the pose written so far this frame, on the lowest
// track (where a bone timeline before its first key eases that pose back
// toward the setup pose) or above it.
enum class MixBase { Setup, FirstTrack, Current };

enum CurveKind : unsigned char { kCurveLinear, kCurveStepped, kCurveBezier };

// One animation's timelines and their frame arrays live in an arena the
// animation owns: reading an animation then costs a few allocations instead
// of several per timeline, and freeing it as few.
class FrameArena {
 public:
  FrameArena() = default;
  FrameArena(const FrameArena&) = delete;
  FrameArena& operator=(const FrameArena&) = delete;
  ~FrameArena();
  void* allocate(size_t bytes);
  // The arena that timelines and frame arrays made from now on on this
  // thread draw from (null: the heap). A reader sets it for the animation
  // it reads.
  static FrameArena*& current() {
    thread_local FrameArena* arena = nullptr;
    return arena;
  }

 private:
  void* blocks_ = nullptr;  // the last block; each links to the one before
  char* next_ = nullptr;
  size_t left_ = 0;
};

// Draws from the arena current when the container was made; what came from
// an arena is freed with it.
template <typename T>
struct FrameAllocator {
  using value_type = T;
  FrameArena* arena = FrameArena::current();
  FrameAllocator() = default;
  template <typename U>
  FrameAllocator(const FrameAllocator<U>& other) : arena(other.arena) {}
  T* allocate(size_t n) {
    return static_cast<T*>(arena ? arena->allocate(n * sizeof(T)) : ::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, size_t) {
    if (!arena) ::operator delete(p);
  }
  friend bool operator==(const FrameAllocator& a, const FrameAllocator& b) { return a.arena == b.arena; }
  friend bool operator!=(const FrameAllocator& a, const FrameAllocator& b) { return a.arena != b.arena; }
};
template <typename T>
using FrameVector = std::vector<T, FrameAllocator<T>>;

struct Timeline : spTimeline {
  FrameVector<float> times;
  // Whether the times are in order and hold no NaN (set when the timeline
  // joins its animation): a short list is then walked from the start, which
  // finds the same frame as the binary search in fewer steps.
  bool ordered = false;
  // The bone, slot or constraint the timeline keys (0 for events and draw order).
  int index = 0;
  virtual ~Timeline() = default;
  // From the current arena when there is one.
  static void* operator new(size_t size);
  static void operator delete(void* p);
  // Identifies the keyed property, so mixes know what both sides key.
  int propertyId() const { return (type << 24) | index; }
  virtual void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const = 0;
  int frameCount() const { return static_cast<int>(times.size()); }
  // Index of the last frame at or before time; -1 before the first.
  int frameAt(float time) const {
    const int n = static_cast<int>(times.size());
    if (ordered && n <= 8) {
      int i = 0;
      while (i < n && !(time < times[static_cast<size_t>(i)])) ++i;
      return i - 1;
    }
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
  }
};

// Frames of a fixed number of values with a curve between each frame and the next.
struct CurveTimeline : Timeline {
  int stride = 1;
  FrameVector<float> values;
  // Per frame the curve to the next frame: kLinearCurve, kSteppedCurve or
  // where its Bézier samples start in beziers.
  FrameVector<int> curves;
  static constexpr int kLinearCurve = -1, kSteppedCurve = -2;
  // Per Bézier frame the curve as the editor plays it: 9 points (x, y) at
  // t = 0.1 .. 0.9, read as 10 straight segments.
  FrameVector<float> beziers;
  // Room for this many frames, so that reading them allocates once.
  void reserve(int frames);
  void addFrame(float time, const float* v, CurveKind kind, const float* bezier);
  // The interpolated values at time, into out (the first count of the frame's
  // stride values; all of them by default); the frame at or before time, or
  // -1 before the first frame.
  int valuesAt(float time, float* out, int count = -1) const;
  // The same for count values, a count fixed at compile time when kCount is
  // not 0 (inlined where every frame samples it).
  template <int kCount>
  int valuesOf(float time, float* out, int count = kCount) const;
  float curvePercent(int frame, float percent) const;
};

template <int kCount>
inline int CurveTimeline::valuesOf(float time, float* out, int count) const {
  const int frame = frameAt(time);
  if (frame < 0) return -1;
  const int n = kCount > 0 ? kCount : count;
  const float* v = &values[static_cast<size_t>(frame) * static_cast<size_t>(stride)];
  if (frame + 1 >= frameCount()) {
    for (int i = 0; i < n; ++i) out[i] = v[i];
    return frame;
  }
  const float t0 = times[static_cast<size_t>(frame)], t1 = times[static_cast<size_t>(frame) + 1];
  // Measured back from the next frame, as the editor's players round it: the
  // last bit matters where a solve is ill-conditioned (a two-bone IK chain at
  // full reach turns a one-ulp target shift into a visible bend).
  float percent = 0;
  if (t1 > t0) {
    percent = 1 - (time - t1) / (t0 - t1);
    if (curves[static_cast<size_t>(frame)] != kLinearCurve) percent = curvePercent(frame, percent);
  }
  const float* next = v + stride;
  if (type == SP_TIMELINE_ROTATE) {
    for (int i = 0; i < n; ++i) out[i] = v[i] + wrapTurns(next[i] - v[i]) * percent;
    return frame;
  }
  // Most timelines key one or two values.
  if (n == 1) {
    out[0] = v[0] + (next[0] - v[0]) * percent;
  } else if (n == 2) {
    out[0] = v[0] + (next[0] - v[0]) * percent;
    out[1] = v[1] + (next[1] - v[1]) * percent;
  } else {
    for (int i = 0; i < n; ++i) out[i] = v[i] + (next[i] - v[i]) * percent;
  }
  return frame;
}

struct BoneTimeline : CurveTimeline {
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

// Light rgba, and for two-colour timelines dark rgb after it.
struct ColorTimeline : CurveTimeline {
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

// mix, softness, bend direction, compress, stretch (the last three held, not eased).
struct IkTimeline : CurveTimeline {
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

// rotate, translate, scale and shear mixes.
struct TransformTimeline : CurveTimeline {
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

// Position (1 value), spacing (1) or rotate and translate mixes (2).
struct PathTimeline : CurveTimeline {
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

struct AttachmentTimeline : Timeline {
  FrameVector<char*> names;
  ~AttachmentTimeline() override;
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

struct EventTimeline : Timeline {
  std::vector<spEvent*> events;
  ~EventTimeline() override;
  void apply(spSkeleton*, float, float, MixBase) const override {}
  // Events keyed in (after, upTo].
  void fire(float after, float upTo, std::vector<spEvent*>& out) const;
};

struct DrawOrderTimeline : Timeline {
  std::vector<std::vector<int>> orders;  // empty: the setup order
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

// Vertex offsets of one attachment: per frame the full deform array (for an
// unweighted attachment the posed vertices, for a weighted one the offsets
// added to each bone-relative position).
struct DeformTimeline : CurveTimeline {
  const spVertexAttachment* attachment = nullptr;
  void apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const override;
};

// An animation's sorted property ids, kept beside its public record.
struct AnimationImpl : spAnimation {
  FrameArena arena;  // destroyed after the timelines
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
// Also ends drawing from the animation's arena, if a reader made it current.
void finishAnimation(AnimationImpl* animation);

}  // namespace spinternal
