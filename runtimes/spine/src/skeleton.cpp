// Skeleton data lookups and disposal; skeletons, bones and slots.
#include "internal.h"

#include <cmath>

using namespace spinternal;

namespace {

template <typename T>
int findByName(T* const* items, int count, const char* name) {
  if (!items || !name) return -1;
  for (int i = 0; i < count; ++i)
    if (std::strcmp(items[i]->name, name) == 0) return i;
  return -1;
}

void disposeSkin(spSkin* skin) {
  if (!skin) return;
  for (int i = 0; i < skin->entriesCount; ++i) {
    std::free(skin->entries[i].name);
    spAttachment_dispose(skin->entries[i].attachment);
  }
  std::free(skin->entries);
  std::free(skin->name);
  std::free(skin);
}

}  // namespace

spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* name) {
  int i = self ? findByName(self->bones, self->bonesCount, name) : -1;
  return i < 0 ? nullptr : self->bones[i];
}
int spSkeletonData_findBoneIndex(const spSkeletonData* self, const char* name) {
  return self ? findByName(self->bones, self->bonesCount, name) : -1;
}
spSlotData* spSkeletonData_findSlot(const spSkeletonData* self, const char* name) {
  int i = self ? findByName(self->slots, self->slotsCount, name) : -1;
  return i < 0 ? nullptr : self->slots[i];
}
int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* name) {
  return self ? findByName(self->slots, self->slotsCount, name) : -1;
}
spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* name) {
  int i = self ? findByName(self->skins, self->skinsCount, name) : -1;
  return i < 0 ? nullptr : self->skins[i];
}
spEventData* spSkeletonData_findEvent(const spSkeletonData* self, const char* name) {
  int i = self ? findByName(self->events, self->eventsCount, name) : -1;
  return i < 0 ? nullptr : self->events[i];
}
spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* name) {
  int i = self ? findByName(self->animations, self->animationsCount, name) : -1;
  return i < 0 ? nullptr : self->animations[i];
}

void spSkeletonData_dispose(spSkeletonData* self) {
  if (!self) return;
  // Linked meshes borrow their parent's arrays only, so skin order is free.
  for (int i = 0; i < self->skinsCount; ++i) disposeSkin(self->skins[i]);
  std::free(self->skins);
  for (int i = 0; i < self->animationsCount; ++i) disposeAnimation(self->animations[i]);
  std::free(self->animations);
  for (int i = 0; i < self->eventsCount; ++i) {
    std::free(self->events[i]->name);
    std::free(self->events[i]->stringValue);
    std::free(self->events[i]);
  }
  std::free(self->events);
  for (int i = 0; i < self->slotsCount; ++i) {
    std::free(self->slots[i]->name);
    std::free(self->slots[i]->attachmentName);
    std::free(self->slots[i]);
  }
  std::free(self->slots);
  for (int i = 0; i < self->bonesCount; ++i) {
    std::free(self->bones[i]->name);
    std::free(self->bones[i]);
  }
  std::free(self->bones);
  std::free(self->version);
  std::free(self->hash);
  std::free(self);
}

// ---------------------------------------------------------------- skeleton

spSkeleton* spSkeleton_create(spSkeletonData* data) {
  if (!data) return nullptr;
  spSkeleton* self = static_cast<spSkeleton*>(std::calloc(1, sizeof(spSkeleton)));
  self->data = data;
  self->color = {1, 1, 1, 1};
  self->bonesCount = data->bonesCount;
  self->bones = newArray<spBone*>(data->bonesCount);
  for (int i = 0; i < data->bonesCount; ++i) {
    spBone* bone = static_cast<spBone*>(std::calloc(1, sizeof(spBone)));
    bone->data = data->bones[i];
    bone->skeleton = self;
    // The reader guarantees parents come first.
    if (bone->data->parent) bone->parent = self->bones[bone->data->parent->index];
    self->bones[i] = bone;
  }
  self->root = self->bonesCount ? self->bones[0] : nullptr;
  self->slotsCount = data->slotsCount;
  self->slots = newArray<spSlot*>(data->slotsCount);
  self->drawOrder = newArray<spSlot*>(data->slotsCount);
  for (int i = 0; i < data->slotsCount; ++i) {
    spSlot* slot = static_cast<spSlot*>(std::calloc(1, sizeof(spSlot)));
    slot->data = data->slots[i];
    slot->bone = self->bones[slot->data->boneData->index];
    self->slots[i] = self->drawOrder[i] = slot;
  }
  spSkeleton_setToSetupPose(self);
  spSkeleton_updateWorldTransform(self);
  return self;
}

void spSkeleton_dispose(spSkeleton* self) {
  if (!self) return;
  for (int i = 0; i < self->bonesCount; ++i) std::free(self->bones[i]);
  for (int i = 0; i < self->slotsCount; ++i) {
    std::free(self->slots[i]->attachmentVertices);
    std::free(self->slots[i]);
  }
  std::free(self->bones);
  std::free(self->slots);
  std::free(self->drawOrder);
  std::free(self);
}

void spSkeleton_update(spSkeleton* self, float delta) {
  if (self) self->time += delta;
}

namespace {

void updateBone(spBone* bone) {
  const spSkeleton* sk = bone->skeleton;
  const spBoneData* data = bone->data;
  float rx = (bone->rotation + bone->shearX) * kDegRad;
  float ry = (bone->rotation + 90 + bone->shearY) * kDegRad;
  float la = std::cos(rx) * bone->scaleX, lb = std::cos(ry) * bone->scaleY;
  float lc = std::sin(rx) * bone->scaleX, ld = std::sin(ry) * bone->scaleY;
  const spBone* parent = bone->parent;
  if (!parent) {
    float x = bone->x, y = bone->y;
    if (sk->flipX) { x = -x; la = -la; lb = -lb; }
    if (sk->flipY) { y = -y; lc = -lc; ld = -ld; }
    bone->a = la; bone->b = lb; bone->c = lc; bone->d = ld;
    bone->worldX = x + sk->x;
    bone->worldY = y + sk->y;
    return;
  }
  float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
  bone->worldX = pa * bone->x + pb * bone->y + parent->worldX;
  bone->worldY = pc * bone->x + pd * bone->y + parent->worldY;
  switch (data->transformMode) {
    case SP_TRANSFORMMODE_NORMAL:
      // The parent's matrix already carries the flips.
      bone->a = pa * la + pb * lc; bone->b = pa * lb + pb * ld;
      bone->c = pc * la + pd * lc; bone->d = pc * lb + pd * ld;
      return;
    case SP_TRANSFORMMODE_ONLYTRANSLATION:
      bone->a = la; bone->b = lb; bone->c = lc; bone->d = ld;
      break;
    case SP_TRANSFORMMODE_NOROTATIONORREFLECTION: {
      float s = pa * pa + pc * pc, prx;
      if (s > 0.0001f) {
        s = std::fabs(pa * pd - pb * pc) / s;
        pb = pc * s;
        pd = pa * s;
        prx = std::atan2(pc, pa);
      } else {
        pa = pc = 0;
        prx = 3.14159265f / 2 - std::atan2(pd, pb);
      }
      float rx2 = rx - prx, ry2 = ry - prx;
      la = std::cos(rx2) * bone->scaleX; lb = std::cos(ry2) * bone->scaleY;
      lc = std::sin(rx2) * bone->scaleX; ld = std::sin(ry2) * bone->scaleY;
      bone->a = pa * la - pb * lc; bone->b = pa * lb - pb * ld;
      bone->c = pc * la + pd * lc; bone->d = pc * lb + pd * ld;
      break;
    }
    case SP_TRANSFORMMODE_NOSCALE:
    case SP_TRANSFORMMODE_NOSCALEORREFLECTION: {
      float r = bone->rotation * kDegRad, cs = std::cos(r), sn = std::sin(r);
      float za = pa * cs + pb * sn, zc = pc * cs + pd * sn;
      float s = std::sqrt(za * za + zc * zc);
      if (s > 0.00001f) s = 1 / s;
      za *= s;
      zc *= s;
      s = std::sqrt(za * za + zc * zc);
      float rz = 3.14159265f / 2 + std::atan2(zc, za);
      float zb = std::cos(rz) * s, zd = std::sin(rz) * s;
      float sx = bone->shearX * kDegRad, sy = (90 + bone->shearY) * kDegRad;
      la = std::cos(sx) * bone->scaleX; lb = std::cos(sy) * bone->scaleY;
      lc = std::sin(sx) * bone->scaleX; ld = std::sin(sy) * bone->scaleY;
      bool reflect = data->transformMode == SP_TRANSFORMMODE_NOSCALEORREFLECTION ? pa * pd - pb * pc < 0
                                                                                   : (sk->flipX != sk->flipY);
      if (reflect) { zb = -zb; zd = -zd; }
      bone->a = za * la + zb * lc; bone->b = za * lb + zb * ld;
      bone->c = zc * la + zd * lc; bone->d = zc * lb + zd * ld;
      break;
    }
  }
  if (sk->flipX) { bone->a = -bone->a; bone->b = -bone->b; }
  if (sk->flipY) { bone->c = -bone->c; bone->d = -bone->d; }
}

}  // namespace

void spSkeleton_updateWorldTransform(const spSkeleton* self) {
  if (!self) return;
  for (int i = 0; i < self->bonesCount; ++i) updateBone(self->bones[i]);
}

void spSkeleton_setToSetupPose(const spSkeleton* self) {
  spSkeleton_setBonesToSetupPose(self);
  spSkeleton_setSlotsToSetupPose(self);
}

void spSkeleton_setBonesToSetupPose(const spSkeleton* self) {
  if (!self) return;
  for (int i = 0; i < self->bonesCount; ++i) {
    spBone* b = self->bones[i];
    const spBoneData* d = b->data;
    b->x = d->x; b->y = d->y; b->rotation = d->rotation;
    b->scaleX = d->scaleX; b->scaleY = d->scaleY;
    b->shearX = d->shearX; b->shearY = d->shearY;
  }
}

void spSkeleton_setSlotsToSetupPose(const spSkeleton* self) {
  if (!self) return;
  for (int i = 0; i < self->slotsCount; ++i) {
    spSlot* slot = self->slots[i];
    self->drawOrder[i] = slot;
    slot->color = slot->data->color;
    slot->attachment = nullptr;
    slot->attachmentVerticesCount = 0;
    if (slot->data->attachmentName)
      slot->attachment = spSkeleton_getAttachmentForSlotIndex(self, i, slot->data->attachmentName);
  }
}

spBone* spSkeleton_findBone(const spSkeleton* self, const char* name) {
  int i = self ? spSkeletonData_findBoneIndex(self->data, name) : -1;
  return i < 0 ? nullptr : self->bones[i];
}

spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* name) {
  int i = spSkeleton_findSlotIndex(self, name);
  return i < 0 ? nullptr : self->slots[i];
}

int spSkeleton_findSlotIndex(const spSkeleton* self, const char* name) {
  return self ? spSkeletonData_findSlotIndex(self->data, name) : -1;
}

spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex, const char* name) {
  if (!self || !name || slotIndex < 0 || slotIndex >= self->slotsCount) return nullptr;
  if (self->skin) {
    if (spAttachment* a = spSkin_getAttachment(self->skin, slotIndex, name)) return a;
  }
  return spSkin_getAttachment(self->data->defaultSkin, slotIndex, name);
}

spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* self, const char* slotName, const char* name) {
  return spSkeleton_getAttachmentForSlotIndex(self, spSkeleton_findSlotIndex(self, slotName), name);
}

int spSkeleton_setAttachment(spSkeleton* self, const char* slotName, const char* name) {
  int i = spSkeleton_findSlotIndex(self, slotName);
  if (i < 0) return 0;
  spAttachment* a = nullptr;
  if (name) {
    a = spSkeleton_getAttachmentForSlotIndex(self, i, name);
    if (!a) return 0;
  }
  spSlot_setAttachment(self->slots[i], a);
  return 1;
}

void spSkeleton_setSkin(spSkeleton* self, spSkin* skin) {
  if (!self) return;
  if (skin) {
    if (self->skin) {
      // Slots showing an attachment of the old skin take the new skin's
      // attachment of the same name.
      const spSkin* old = self->skin;
      for (int i = 0; i < old->entriesCount; ++i) {
        const spSkinEntry& e = old->entries[i];
        spSlot* slot = self->slots[e.slotIndex];
        if (slot->attachment == e.attachment) {
          if (spAttachment* a = spSkin_getAttachment(skin, e.slotIndex, e.name)) spSlot_setAttachment(slot, a);
        }
      }
    } else {
      for (int i = 0; i < self->slotsCount; ++i) {
        const char* name = self->slots[i]->data->attachmentName;
        if (!name) continue;
        if (spAttachment* a = spSkin_getAttachment(skin, i, name)) spSlot_setAttachment(self->slots[i], a);
      }
    }
  }
  self->skin = skin;
}

int spSkeleton_setSkinByName(spSkeleton* self, const char* name) {
  if (!self) return 0;
  if (!name) {
    spSkeleton_setSkin(self, nullptr);
    return 1;
  }
  spSkin* skin = spSkeletonData_findSkin(self->data, name);
  if (!skin) return 0;
  spSkeleton_setSkin(self, skin);
  return 1;
}

void spSlot_setAttachment(spSlot* self, spAttachment* attachment) {
  if (!self || self->attachment == attachment) return;
  self->attachment = attachment;
  self->attachmentVerticesCount = 0;
}
