// Timelines, curves and animations.
#include "timelines.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace spinternal {

// Each block's first word links to the block allocated before it, so the link has to be read
// before the block is freed. No destructors run here: objects placed in the arena must already
// have been destroyed.
FrameArena::~FrameArena() {
  while (blocks_) {
    void* next = *static_cast<void**>(blocks_);
    std::free(blocks_);
    blocks_ = next;
  }
}

// Hands out memory by advancing a pointer through the current block; single pieces are not given
// back. Sizes round up to a multiple of 16, which keeps each result 16-byte aligned: 20 becomes 35
// & ~15 = 32.
void* FrameArena::allocate(size_t bytes) {
  bytes = (bytes + 15) & ~static_cast<size_t>(15);
  // Blocks just small enough that the heap hands them out from its small
  // lists (a larger request first sorts every free chunk it holds, which
  // costs more than the arena saves); each starts with a link to the block
  // before. A request over half a block gets a block of its own.
  constexpr size_t kHeader = 16, kBlock = 1000 - kHeader;
  // Puts the new block at the head of the chain the destructor walks. The link needs only one
  // pointer, but the header takes 16 bytes so that the memory after it keeps malloc's alignment.
  auto newBlock = [this](size_t size) {
    char* block = static_cast<char*>(std::malloc(size + kHeader));
    if (!block) std::abort();
    *reinterpret_cast<void**>(block) = blocks_;
    blocks_ = block;
    return block + kHeader;
  };
  // kBlock is 984, so a rounded request of 496 or more takes this path. next_ and left_ stay as
  // they were, and the current block goes on being filled afterwards.
  if (bytes > kBlock / 2) return newBlock(bytes);
  // What was left in the old block is given up, but the block stays on the chain until the arena
  // is destroyed.
  if (bytes > left_) {
    next_ = newBlock(kBlock);
    left_ = kBlock;
  }
  void* p = next_;
  next_ += bytes;
  left_ -= bytes;
  return p;
}

// Each timeline is preceded by a word saying whether the arena holds it.
void* Timeline::operator new(size_t size) {
  // Sixteen bytes for one word keep the object behind it aligned. operator delete steps back by
  // the same 16, so the two must change together.
  constexpr size_t kHeader = 16;
  FrameArena* arena = FrameArena::current();
  char* p = static_cast<char*>(arena ? arena->allocate(size + kHeader) : std::malloc(size + kHeader));
  // Only the malloc path can be null here, since the arena aborts when it runs out of memory.
  if (!p) throw std::bad_alloc();
  *reinterpret_cast<size_t*>(p) = arena ? 1 : 0;
  return p + kHeader;
}

// The destructor has already run by now. For a timeline in the arena the memory itself stays until
// the arena goes, and the header word is read from it, so the arena must outlive its timelines.
void Timeline::operator delete(void* p) {
  if (!p) return;
  char* start = static_cast<char*>(p) - 16;
  if (*reinterpret_cast<size_t*>(start) == 0) std::free(start);
}

// Needs stride to be set first, because values holds stride floats per frame. A negative frame
// count reserves nothing. The Bezier samples are left to addFrame, which makes room when the first
// such curve arrives.
void CurveTimeline::reserve(int frames) {
  const size_t n = frames > 0 ? static_cast<size_t>(frames) : 0;
  times.reserve(n);
  values.reserve(n * static_cast<size_t>(stride));
  curves.reserve(n);
}

// Appends one key to the parallel arrays times, values and curves, so one index serves all three.
// v must hold stride floats; bezier is read only for kCurveBezier and then holds two control
// points as x, y, x, y.
void CurveTimeline::addFrame(float time, const float* v, CurveKind kind, const float* bezier) {
  times.push_back(time);
  values.insert(values.end(), v, v + stride);
  if (kind != kCurveBezier) {
    curves.push_back(kind == kCurveStepped ? kSteppedCurve : kLinearCurve);
    return;
  }
  // For a Bezier frame the entry is the offset of its 18 floats in beziers, so it must be taken
  // before they are appended: 0 for the first curve, 18 for the second.
  curves.push_back(static_cast<int>(beziers.size()));
  float points[18];
  // Sample by forward differences in steps of 0.1, as the editor does.
  float cx1 = bezier[0], cy1 = bezier[1], cx2 = bezier[2], cy2 = bezier[3];
  // These are the first, second and third differences of the cubic from (0,0) to (1,1) at a step
  // of 0.1. With cx1 = 0 and cx2 = 1, tmpx is 0.03 and dddfx is -0.012, so dfx starts at 0.028,
  // which is the curve's x at 0.1.
  float tmpx = (-cx1 * 2 + cx2) * 0.03f, tmpy = (-cy1 * 2 + cy2) * 0.03f;
  float dddfx = ((cx1 - cx2) * 3 + 1) * 0.006f, dddfy = ((cy1 - cy2) * 3 + 1) * 0.006f;
  float ddfx = tmpx * 2 + dddfx, ddfy = tmpy * 2 + dddfy;
  float dfx = cx1 * 0.3f + tmpx + dddfx * 0.16666667f, dfy = cy1 * 0.3f + tmpy + dddfy * 0.16666667f;
  float x = dfx, y = dfy;
  // Stores nine points, for steps 0.1 to 0.9; the two end points are implied. The order of the
  // updates matters: dfx takes the old ddfx before that one advances, and x takes the new dfx. In
  // the example above the second x is 0.028 + 0.076 = 0.104.
  for (int i = 0; i < 18; i += 2) {
    points[i] = x;
    points[i + 1] = y;
    dfx += ddfx;
    dfy += ddfy;
    ddfx += dddfx;
    ddfy += dddfy;
    x += dfx;
    y += dfy;
  }
  // Makes room for one curve per reserved frame at once, so that later frames need not move the
  // samples.
  if (beziers.empty()) beziers.reserve(times.capacity() * 18);
  beziers.insert(beziers.end(), points, points + 18);
}

// Linear between the sampled points, from (0,0) before the first and to
// (1,1) after the last.
float CurveTimeline::curvePercent(int frame, float percent) const {
  const int curve = curves[static_cast<size_t>(frame)];
  if (curve == kSteppedCurve) return 0;
  if (curve == kLinearCurve) return percent;
  // Written as a negated test so that NaN also ends here and yields 0.
  if (!(percent > 0)) return 0;
  if (percent > 1) percent = 1;
  const float* p = &beziers[static_cast<size_t>(curve)];
  float prevX = 0, prevY = 0;
  for (int i = 0; i < 18; i += 2) {
    float x = p[i];
    if (x >= percent) {
      if (x == prevX) return p[i + 1];
      return prevY + (p[i + 1] - prevY) * (percent - prevX) / (x - prevX);
    }
    prevX = x;
    prevY = p[i + 1];
  }
  if (prevX >= 1) return 1;
  // Past the last sample the line runs on to (1,1). With a last sample of (0.8, 0.9) and percent
  // 0.9 this gives 0.9 + 0.1 * 0.1 / 0.2 = 0.95.
  return prevY + (1 - prevY) * (percent - prevX) / (1 - prevX);
}

// A negative count asks for all stride values, and out must have room for them. Callers take a
// negative result to mean that time lies before the first key; otherwise it is the index of the
// frame in effect.
int CurveTimeline::valuesAt(float time, float* out, int count) const {
  return valuesOf<0>(time, out, count < 0 ? stride : count);
}

namespace {

// Full alpha assigns the target itself, with no rounding from arithmetic. Setup mixes from the
// setup value and ignores the current one; the other bases move the current value. With value 4,
// setup 0, target 10 and alpha 0.5, Setup gives 5 and the others give 7.
void blend(float& value, float setup, float target, float alpha, MixBase base) {
  if (alpha >= 1)
    value = target;
  else if (base == MixBase::Setup)
    value = setup + (target - setup) * alpha;
  else
    value += (target - value) * alpha;
}

}  // namespace

// Keys are relative to the setup pose: rotation, translation and shear are added to it, scale
// multiplies it. An inactive bone keeps its values.
void BoneTimeline::apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const {
  spBone* bone = skeleton->bones[index];
  if (!bone->active) return;
  const spBoneData* d = bone->data;
  // A rotation keys one value, the rest two.
  float v[2];
  if ((stride == 1 ? valuesOf<1>(time, v) : valuesOf<2>(time, v)) < 0) {
    // Before the first key the base decides: Setup restores the setup pose whatever alpha is,
    // Current leaves the bone alone, and FirstTrack goes on below to ease the bone back to its
    // setup pose.
    if (base == MixBase::Setup) {
      switch (type) {
        case SP_TIMELINE_ROTATE:
          bone->rotation = d->rotation;
          break;
        case SP_TIMELINE_TRANSLATE:
          bone->x = d->x;
          bone->y = d->y;
          break;
        case SP_TIMELINE_SCALE:
          bone->scaleX = d->scaleX;
          bone->scaleY = d->scaleY;
          break;
        default:
          bone->shearX = d->shearX;
          bone->shearY = d->shearY;
          break;
      }
    }
    if (base != MixBase::FirstTrack) return;
    // Blend toward the setup pose: no offset from it.
    v[0] = v[1] = type == SP_TIMELINE_SCALE ? 1.f : 0.f;
    base = MixBase::Current;
  }
  switch (type) {
    case SP_TIMELINE_ROTATE: {
      float target = d->rotation + v[0];
      // Full alpha stores the keyed angle directly. A partial mix passes the difference through
      // wrapTurns first and scales the result, so alpha acts on the wrapped turn.
      if (alpha >= 1)
        bone->rotation = target;
      else if (base == MixBase::Setup)
        bone->rotation = d->rotation + wrapTurns(v[0]) * alpha;
      else
        bone->rotation += wrapTurns(target - bone->rotation) * alpha;
      break;
    }
    case SP_TIMELINE_TRANSLATE:
      blend(bone->x, d->x, d->x + v[0], alpha, base);
      blend(bone->y, d->y, d->y + v[1], alpha, base);
      break;
    // A key of 1.5 on a setup scale of 2 gives a target of 3.
    case SP_TIMELINE_SCALE:
      blend(bone->scaleX, d->scaleX, d->scaleX * v[0], alpha, base);
      blend(bone->scaleY, d->scaleY, d->scaleY * v[1], alpha, base);
      break;
    default:
      blend(bone->shearX, d->shearX, d->shearX + v[0], alpha, base);
      blend(bone->shearY, d->shearY, d->shearY + v[1], alpha, base);
      break;
  }
}

// Colour keys are absolute, not offsets from the setup colour. A frame holds r, g, b, a and, for
// two-colour timelines, a dark r, g, b, hence the seven floats; the dark alpha is not touched.
void ColorTimeline::apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const {
  spSlot* slot = skeleton->slots[index];
  const spColor& setup = slot->data->color;
  const spColor& setupDark = slot->data->darkColor;
  bool dark = type == SP_TIMELINE_TWOCOLOR;
  float v[7];
  if (valuesAt(time, v) < 0) {
    if (base == MixBase::Setup) {
      slot->color = setup;
      if (dark) slot->darkColor = setupDark;
    }
    return;
  }
  blend(slot->color.r, setup.r, v[0], alpha, base);
  blend(slot->color.g, setup.g, v[1], alpha, base);
  blend(slot->color.b, setup.b, v[2], alpha, base);
  blend(slot->color.a, setup.a, v[3], alpha, base);
  if (!dark) return;
  blend(slot->darkColor.r, setupDark.r, v[4], alpha, base);
  blend(slot->darkColor.g, setupDark.g, v[5], alpha, base);
  blend(slot->darkColor.b, setupDark.b, v[6], alpha, base);
}

void IkTimeline::apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const {
  spIkConstraint* c = skeleton->ikConstraints[index];
  if (!c->active) return;
  const spIkConstraintData* d = c->data;
  float v[2];
  // Mix and softness eased; the flags come from the frame at or before time, not eased.
  int frame = valuesAt(time, v, 2);
  if (frame < 0) {
    if (base == MixBase::Setup) {
      c->mix = d->mix;
      c->softness = d->softness;
      c->bendDirection = d->bendDirection;
      c->compress = d->compress;
      c->stretch = d->stretch;
    }
    return;
  }
  blend(c->mix, d->mix, v[0], alpha, base);
  blend(c->softness, d->softness, v[1], alpha, base);
  // Reads the frame's raw values, which are mix, softness, bend direction, compress and stretch in
  // that order. The last three are taken over whole at any alpha, even 0.1.
  const float* held = &values[static_cast<size_t>(frame) * stride];
  c->bendDirection = static_cast<int>(held[2]);
  c->compress = held[3] != 0;
  c->stretch = held[4] != 0;
}

// The four mixes are keyed as absolute values. Before the first key only a Setup apply changes
// anything, and it ignores alpha.
void TransformTimeline::apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const {
  spTransformConstraint* c = skeleton->transformConstraints[index];
  if (!c->active) return;
  const spTransformConstraintData* d = c->data;
  float v[4];
  if (valuesAt(time, v) < 0) {
    if (base == MixBase::Setup) {
      c->rotateMix = d->rotateMix;
      c->translateMix = d->translateMix;
      c->scaleMix = d->scaleMix;
      c->shearMix = d->shearMix;
    }
    return;
  }
  blend(c->rotateMix, d->rotateMix, v[0], alpha, base);
  blend(c->translateMix, d->translateMix, v[1], alpha, base);
  blend(c->scaleMix, d->scaleMix, v[2], alpha, base);
  blend(c->shearMix, d->shearMix, v[3], alpha, base);
}

void PathTimeline::apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const {
  spPathConstraint* c = skeleton->pathConstraints[index];
  if (!c->active) return;
  const spPathConstraintData* d = c->data;
  float v[2];
  bool keyed = valuesAt(time, v) >= 0;
  // From here on, an unkeyed time means that the setup value is to be restored. Position and
  // spacing use one value, the mix timeline two.
  if (!keyed && base != MixBase::Setup) return;
  switch (type) {
    case SP_TIMELINE_PATHCONSTRAINTPOSITION:
      if (keyed)
        blend(c->position, d->position, v[0], alpha, base);
      else
        c->position = d->position;
      break;
    case SP_TIMELINE_PATHCONSTRAINTSPACING:
      if (keyed)
        blend(c->spacing, d->spacing, v[0], alpha, base);
      else
        c->spacing = d->spacing;
      break;
    default:
      if (keyed) {
        blend(c->rotateMix, d->rotateMix, v[0], alpha, base);
        blend(c->translateMix, d->translateMix, v[1], alpha, base);
      } else {
        c->rotateMix = d->rotateMix;
        c->translateMix = d->translateMix;
      }
      break;
  }
}

// Writes the deformed vertices into a buffer the slot keeps between applies. For a weighted
// attachment the values are offsets starting from zero, for an unweighted one they are whole
// positions starting from its own vertices.
void DeformTimeline::apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const {
  spSlot* slot = skeleton->slots[index];
  const spAttachment* shown = slot->attachment;
  // A linked mesh that inherits deforms takes its parent's.
  if (isMesh(shown) && shown != &attachment->super) {
    const spMeshAttachment* m = reinterpret_cast<const spMeshAttachment*>(shown);
    if (!m->inheritDeform || !m->parentMesh || &m->parentMesh->super != attachment) return;
  } else if (shown != &attachment->super) {
    return;
  }
  int n = stride;
  bool weighted = attachment->bones != nullptr;
  // The buffer only grows. If realloc fails, the old buffer and its capacity are still valid and
  // stay in place.
  if (slot->attachmentVerticesCapacity < n) {
    float* grown = static_cast<float*>(std::realloc(slot->attachmentVertices, sizeof(float) * static_cast<size_t>(n)));
    if (!grown) return;
    slot->attachmentVertices = grown;
    slot->attachmentVerticesCapacity = n;
  }
  float* out = slot->attachmentVertices;
  const float* setup = weighted ? nullptr : attachment->vertices;
  // A different count means the buffer does not hold this shape's vertices, perhaps because it has
  // just grown, so there is nothing valid to blend from.
  if (slot->attachmentVerticesCount != n || base == MixBase::Setup) {
    // Start from the undeformed shape.
    for (int i = 0; i < n; ++i) out[i] = setup ? setup[i] : 0;
  }
  // At full alpha the keyed vertices are the result: straight into the slot.
  // Else they blend in from scratch kept by the thread (no allocation per apply).
  static thread_local std::vector<float> scratch;
  float* target = out;
  if (!(alpha >= 1)) {
    if (scratch.size() < static_cast<size_t>(n)) scratch.resize(static_cast<size_t>(n));
    target = scratch.data();
  }
  if (valuesAt(time, target) < 0) {
    slot->attachmentVerticesCount = base == MixBase::Setup ? 0 : slot->attachmentVerticesCount;
    return;
  }
  if (target != out)
    for (int i = 0; i < n; ++i) out[i] += (target[i] - out[i]) * alpha;
  // Set last, once all n values are in place; a later apply takes a matching count as a sign that
  // it can blend from the buffer.
  slot->attachmentVerticesCount = n;
}

// The attachment must be a vertex attachment, as the cast does not check it. Weighted vertices
// come as x, y, weight triples of which only x and y are deformed, so a verticesCount of 36 gives
// a stride of 24.
std::unique_ptr<DeformTimeline> newDeformTimeline(int slotIndex, const spAttachment* attachment) {
  std::unique_ptr<DeformTimeline> t(new DeformTimeline());
  t->type = SP_TIMELINE_DEFORM;
  t->index = slotIndex;
  t->attachment = reinterpret_cast<const spVertexAttachment*>(attachment);
  t->stride = t->attachment->bones ? t->attachment->verticesCount / 3 * 2 : t->attachment->verticesCount;
  return t;
}

// Changes offsets in place: for an unweighted attachment an offset of 3 on a coordinate of 10 is
// stored as 13, the form apply expects. A caller reusing the vector must refill it for the next
// frame.
void addDeformFrame(DeformTimeline* t, float time, std::vector<float>& offsets, CurveKind kind, const float* bezier) {
  if (!t->attachment->bones)
    for (int i = 0; i < t->stride; ++i) offsets[i] += t->attachment->vertices[i];
  t->addFrame(time, offsets.data(), kind, bezier);
}

AttachmentTimeline::~AttachmentTimeline() {
  for (char* n : names) std::free(n);
}

void AttachmentTimeline::apply(spSkeleton* skeleton, float time, float, MixBase base) const {
  spSlot* slot = skeleton->slots[index];
  int frame = frameAt(time);
  const char* name = frame >= 0 ? names[frame] : nullptr;
  // Tests the frame and not the name, because a null name at a keyed frame is a real key that
  // clears the slot.
  if (frame < 0) {
    if (base != MixBase::Setup) return;
    name = slot->data->attachmentName;
  }
  spSlot_setAttachment(slot, name ? spSkeleton_getAttachmentForSlotIndex(skeleton, index, name) : nullptr);
}

// The timeline owns its events and their strings; those handed out by fire are only lent.
EventTimeline::~EventTimeline() {
  for (spEvent* e : events) {
    std::free(e->stringValue);
    std::free(e);
  }
}

void EventTimeline::fire(float after, float upTo, std::vector<spEvent*>& out) const {
  for (size_t i = 0; i < times.size(); ++i)
    if (times[i] > after && times[i] <= upTo) out.push_back(events[i]);
}

void DrawOrderTimeline::apply(spSkeleton* skeleton, float time, float, MixBase base) const {
  int frame = frameAt(time);
  if ((frame < 0 && base != MixBase::Setup)) return;
  // An empty order stands for the setup order, as does a time before the first key under Setup.
  // Any other order needs one slot index for each of the skeleton's slots.
  const std::vector<int>* order = frame >= 0 ? &orders[frame] : nullptr;
  for (int i = 0; i < skeleton->slotsCount; ++i)
    skeleton->drawOrder[i] = skeleton->slots[order && !order->empty() ? (*order)[i] : i];
}

// The binary search relies on the sorting done in finishAnimation.
bool AnimationImpl::keys(int propertyId) const {
  return std::binary_search(properties.begin(), properties.end(), propertyId);
}

AnimationImpl* newAnimation(const char* name) {
  AnimationImpl* a = new AnimationImpl();
  a->name = dupString(name);
  a->duration = 0;
  a->timelinesCount = 0;
  a->timelines = nullptr;
  return a;
}

// Takes ownership of the timeline. Its frames must be complete, since the ordered flag and the
// duration are worked out here once. NaN needs its own test: it compares false with everything, so
// 1, NaN, 0 would pass as sorted.
void addTimeline(AnimationImpl* animation, Timeline* timeline) {
  const FrameVector<float>& times = timeline->times;
  timeline->ordered = std::none_of(times.begin(), times.end(), [](float t) { return std::isnan(t); }) &&
                      std::is_sorted(times.begin(), times.end());
  push<spTimeline*>(animation->timelines, animation->timelinesCount, timeline);
  // The last key counts as the latest, which holds when the times ascend.
  if (!timeline->times.empty()) animation->duration = std::max(animation->duration, timeline->times.back());
  if (timeline->type == SP_TIMELINE_EVENT) animation->eventTimeline = static_cast<EventTimeline*>(timeline);
}

// Call after the last addTimeline, since the property list is built here once. Clearing the
// current arena sends timelines created later to the heap.
void finishAnimation(AnimationImpl* animation) {
  FrameArena::current() = nullptr;
  animation->properties.reserve(static_cast<size_t>(animation->timelinesCount));
  for (int i = 0; i < animation->timelinesCount; ++i)
    animation->properties.push_back(static_cast<Timeline*>(animation->timelines[i])->propertyId());
  std::sort(animation->properties.begin(), animation->properties.end());
}

void disposeTimeline(spTimeline* timeline) { delete static_cast<Timeline*>(timeline); }

// Timelines are deleted before the animation, as deleting one reads its header word, which may lie
// in an arena. The array and the name come from malloc, the animation itself from new.
void disposeAnimation(spAnimation* animation) {
  if (!animation) return;
  for (int i = 0; i < animation->timelinesCount; ++i) disposeTimeline(animation->timelines[i]);
  std::free(animation->timelines);
  std::free(animation->name);
  delete static_cast<AnimationImpl*>(animation);
}

}  // namespace spinternal

using namespace spinternal;

// Timelines run in array order, so a later one sees what earlier ones wrote. A zero duration is
// not wrapped, as it has no period to wrap by.
void spAnimation_apply(const spAnimation* self, spSkeleton* skeleton, float time, int loop, float alpha) {
  if (!self || !skeleton) return;
  if (loop && self->duration > 0) time = fmodPeriod(time, self->duration);
  for (int i = 0; i < self->timelinesCount; ++i)
    static_cast<const Timeline*>(self->timelines[i])->apply(skeleton, time, alpha, MixBase::Current);
}
