// Timelines, curves and animations.
#include "timelines.h"

#include <algorithm>
#include <cmath>

namespace spinternal {

int Timeline::frameAt(float time) const {
  auto it = std::upper_bound(times.begin(), times.end(), time);
  return static_cast<int>(it - times.begin()) - 1;
}

void CurveTimeline::addFrame(float time, const float* v, CurveKind kind, const float* bezier) {
  times.push_back(time);
  values.insert(values.end(), v, v + stride);
  kinds.push_back(kind);
  for (int i = 0; i < 4; ++i) {
    float c = bezier ? bezier[i] : 0.f;
    // x must stay monotonic for the curve to be a function of time.
    beziers.push_back(i % 2 == 0 ? std::min(1.f, std::max(0.f, c)) : c);
  }
}

namespace {

float bezierAxis(float t, float p1, float p2) {
  float u = 1 - t;
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

}  // namespace

// The curve from (0,0) to (1,1) with control points (cx1,cy1), (cx2,cy2):
// find t whose x is percent by bisection (x is monotonic for cx in [0,1]),
// then take y at t.
float CurveTimeline::curvePercent(int frame, float percent) const {
  switch (kinds[frame]) {
    case kCurveStepped: return 0;
    case kCurveLinear: return percent;
    default: break;
  }
  const float* c = &beziers[static_cast<size_t>(frame) * 4];
  float lo = 0, hi = 1, t = percent;
  for (int i = 0; i < 24; ++i) {  // float precision
    t = (lo + hi) / 2;
    if (bezierAxis(t, c[0], c[2]) < percent) lo = t; else hi = t;
  }
  return bezierAxis(t, c[1], c[3]);
}

bool CurveTimeline::valuesAt(float time, float* out) const {
  int frame = frameAt(time);
  if (frame < 0) return false;
  const float* v = &values[static_cast<size_t>(frame) * stride];
  if (frame + 1 >= frameCount()) {
    std::copy(v, v + stride, out);
    return true;
  }
  float t0 = times[frame], t1 = times[frame + 1];
  float percent = t1 > t0 ? curvePercent(frame, (time - t0) / (t1 - t0)) : 0;
  const float* next = v + stride;
  for (int i = 0; i < stride; ++i) {
    float delta = next[i] - v[i];
    if (type == SP_TIMELINE_ROTATE) delta -= std::floor(delta / 360 + 0.5f) * 360;
    out[i] = v[i] + delta * percent;
  }
  return true;
}

namespace {

float wrapDegrees(float d) { return d - std::floor(d / 360 + 0.5f) * 360; }

void blend(float& value, float setup, float target, float alpha, MixBase base) {
  if (alpha >= 1) value = target;
  else if (base == MixBase::Setup) value = setup + (target - setup) * alpha;
  else value += (target - value) * alpha;
}

}  // namespace

void BoneTimeline::apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const {
  spBone* bone = skeleton->bones[boneIndex];
  const spBoneData* d = bone->data;
  float v[2];
  if (!valuesAt(time, v)) {
    if (base == MixBase::Setup) {
      switch (type) {
        case SP_TIMELINE_ROTATE: bone->rotation = d->rotation; break;
        case SP_TIMELINE_TRANSLATE: bone->x = d->x; bone->y = d->y; break;
        case SP_TIMELINE_SCALE: bone->scaleX = d->scaleX; bone->scaleY = d->scaleY; break;
        default: bone->shearX = d->shearX; bone->shearY = d->shearY; break;
      }
    }
    return;
  }
  switch (type) {
    case SP_TIMELINE_ROTATE: {
      float target = d->rotation + v[0];
      if (alpha >= 1) bone->rotation = target;
      else if (base == MixBase::Setup) bone->rotation = d->rotation + wrapDegrees(v[0]) * alpha;
      else bone->rotation += wrapDegrees(target - bone->rotation) * alpha;
      break;
    }
    case SP_TIMELINE_TRANSLATE:
      blend(bone->x, d->x, d->x + v[0], alpha, base);
      blend(bone->y, d->y, d->y + v[1], alpha, base);
      break;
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

void ColorTimeline::apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const {
  spSlot* slot = skeleton->slots[slotIndex];
  const spColor& setup = slot->data->color;
  float v[4];
  if (!valuesAt(time, v)) {
    if (base == MixBase::Setup) slot->color = setup;
    return;
  }
  blend(slot->color.r, setup.r, v[0], alpha, base);
  blend(slot->color.g, setup.g, v[1], alpha, base);
  blend(slot->color.b, setup.b, v[2], alpha, base);
  blend(slot->color.a, setup.a, v[3], alpha, base);
}

void DeformTimeline::apply(spSkeleton* skeleton, float time, float alpha, MixBase base) const {
  spSlot* slot = skeleton->slots[slotIndex];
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
  if (slot->attachmentVerticesCapacity < n) {
    float* grown = static_cast<float*>(std::realloc(slot->attachmentVertices, sizeof(float) * static_cast<size_t>(n)));
    if (!grown) return;
    slot->attachmentVertices = grown;
    slot->attachmentVerticesCapacity = n;
  }
  float* out = slot->attachmentVertices;
  const float* setup = weighted ? nullptr : attachment->vertices;
  if (slot->attachmentVerticesCount != n || base == MixBase::Setup) {
    // Start from the undeformed shape.
    for (int i = 0; i < n; ++i) out[i] = setup ? setup[i] : 0;
  }
  std::vector<float> target(static_cast<size_t>(n));
  if (!valuesAt(time, target.data())) {
    slot->attachmentVerticesCount = base == MixBase::Setup ? 0 : slot->attachmentVerticesCount;
    return;
  }
  for (int i = 0; i < n; ++i) out[i] = alpha >= 1 ? target[i] : out[i] + (target[i] - out[i]) * alpha;
  slot->attachmentVerticesCount = n;
}

std::unique_ptr<DeformTimeline> newDeformTimeline(int slotIndex, const spAttachment* attachment) {
  std::unique_ptr<DeformTimeline> t(new DeformTimeline());
  t->type = SP_TIMELINE_DEFORM;
  t->slotIndex = slotIndex;
  t->attachment = reinterpret_cast<const spVertexAttachment*>(attachment);
  t->stride = t->attachment->bones ? t->attachment->verticesCount / 3 * 2 : t->attachment->verticesCount;
  return t;
}

void addDeformFrame(DeformTimeline* t, float time, std::vector<float>& offsets, CurveKind kind, const float* bezier) {
  if (!t->attachment->bones)
    for (int i = 0; i < t->stride; ++i) offsets[i] += t->attachment->vertices[i];
  t->addFrame(time, offsets.data(), kind, bezier);
}

AttachmentTimeline::~AttachmentTimeline() {
  for (char* n : names) std::free(n);
}

void AttachmentTimeline::apply(spSkeleton* skeleton, float time, float, MixBase base) const {
  spSlot* slot = skeleton->slots[slotIndex];
  int frame = frameAt(time);
  const char* name = frame >= 0 ? names[frame] : nullptr;
  if (frame < 0) {
    if (base != MixBase::Setup) return;
    name = slot->data->attachmentName;
  }
  spSlot_setAttachment(slot, name ? spSkeleton_getAttachmentForSlotIndex(skeleton, slotIndex, name) : nullptr);
}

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
  const std::vector<int>* order = frame >= 0 ? &orders[frame] : nullptr;
  for (int i = 0; i < skeleton->slotsCount; ++i)
    skeleton->drawOrder[i] = skeleton->slots[order && !order->empty() ? (*order)[i] : i];
}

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

void addTimeline(AnimationImpl* animation, Timeline* timeline) {
  push<spTimeline*>(animation->timelines, animation->timelinesCount, timeline);
  if (!timeline->times.empty()) animation->duration = std::max(animation->duration, timeline->times.back());
  if (timeline->type == SP_TIMELINE_EVENT) animation->eventTimeline = static_cast<EventTimeline*>(timeline);
}

void finishAnimation(AnimationImpl* animation) {
  for (int i = 0; i < animation->timelinesCount; ++i)
    animation->properties.push_back(static_cast<Timeline*>(animation->timelines[i])->propertyId());
  std::sort(animation->properties.begin(), animation->properties.end());
}

void disposeTimeline(spTimeline* timeline) { delete static_cast<Timeline*>(timeline); }

void disposeAnimation(spAnimation* animation) {
  if (!animation) return;
  for (int i = 0; i < animation->timelinesCount; ++i) disposeTimeline(animation->timelines[i]);
  std::free(animation->timelines);
  std::free(animation->name);
  delete static_cast<AnimationImpl*>(animation);
}

}  // namespace spinternal

using namespace spinternal;

void spAnimation_apply(const spAnimation* self, spSkeleton* skeleton, float time, int loop, float alpha) {
  if (!self || !skeleton) return;
  if (loop && self->duration > 0) time = std::fmod(time, self->duration);
  for (int i = 0; i < self->timelinesCount; ++i)
    static_cast<const Timeline*>(self->timelines[i])->apply(skeleton, time, alpha, MixBase::Current);
}
