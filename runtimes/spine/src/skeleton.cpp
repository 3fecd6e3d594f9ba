// Skeleton data lookups and disposal; skeletons, bones and slots.
#include "constraints.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

using namespace spinternal;

namespace {

// Scans the list in order, so the first of several items with the same name is found. A null list
// or name gives -1, which the find functions below turn into null or pass on as the index.
template <typename T>
int findByName(T* const* items, int count, const char* name) {
  if (!items || !name) return -1;
  for (int i = 0; i < count; ++i)
    if (std::strcmp(items[i]->name, name) == 0) return i;
  return -1;
}

// Frees the skin with its entries and disposes their attachments. The bone and constraint lists
// are freed as arrays only, since the items they point to belong to the skeleton data.
void disposeSkin(spSkin* skin) {
  if (!skin) return;
  std::free(skin->bones);
  std::free(skin->ikConstraints);
  std::free(skin->transformConstraints);
  std::free(skin->pathConstraints);
  for (int i = 0; i < skin->entriesCount; ++i) {
    std::free(skin->entries[i].name);
    spAttachment_dispose(skin->entries[i].attachment);
  }
  std::free(skin->entries);
  // Takes the skin itself, so it must run before the skin is freed.
  disposeSkinIndex(skin);
  std::free(skin->name);
  std::free(skin);
}

}  // namespace

spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* name) {
  int i = self ? findByName(self->bones, self->bonesCount, name) : -1;
  return i < 0 ? nullptr : self->bones[i];
}
// The index also fits a skeleton's own bones array, which spSkeleton_create fills in the same
// order.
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
spIkConstraintData* spSkeletonData_findIkConstraint(const spSkeletonData* self, const char* name) {
  int i = self ? findByName(self->ikConstraints, self->ikConstraintsCount, name) : -1;
  return i < 0 ? nullptr : self->ikConstraints[i];
}
spTransformConstraintData* spSkeletonData_findTransformConstraint(const spSkeletonData* self, const char* name) {
  int i = self ? findByName(self->transformConstraints, self->transformConstraintsCount, name) : -1;
  return i < 0 ? nullptr : self->transformConstraints[i];
}
spPathConstraintData* spSkeletonData_findPathConstraint(const spSkeletonData* self, const char* name) {
  int i = self ? findByName(self->pathConstraints, self->pathConstraintsCount, name) : -1;
  return i < 0 ? nullptr : self->pathConstraints[i];
}

namespace {

// Works for the three constraint kinds because each has a name and a bones array of its own. The
// bones listed and the target are left alone; spSkeletonData_dispose frees them later.
template <typename T>
void disposeConstraintData(T** items, int count) {
  for (int i = 0; i < count; ++i) {
    std::free(items[i]->name);
    std::free(items[i]->bones);
    std::free(items[i]);
  }
  std::free(items);
}

}  // namespace

// Frees the whole tree of data. Skeletons made from it keep pointers to its bones, slots,
// constraints and attachments, so they must not be posed or searched afterwards.
void spSkeletonData_dispose(spSkeletonData* self) {
  if (!self) return;
  // Linked meshes borrow their parent's arrays only, so skin order is free.
  for (int i = 0; i < self->skinsCount; ++i) disposeSkin(self->skins[i]);
  std::free(self->skins);
  for (int i = 0; i < self->animationsCount; ++i) disposeAnimation(self->animations[i]);
  std::free(self->animations);
  disposeConstraintData(self->ikConstraints, self->ikConstraintsCount);
  disposeConstraintData(self->transformConstraints, self->transformConstraintsCount);
  disposeConstraintData(self->pathConstraints, self->pathConstraintsCount);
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

namespace {

// C may extend the public record with what the runtime keeps beside it.
template <typename C, typename D>
C* newConstraint(D* data, spSkeleton* skeleton) {
  // The constraint starts value-initialized; its mixes and other settings arrive when
  // spSkeleton_setBonesToSetupPose copies them from the data.
  C* c = new C();
  c->data = data;
  c->bonesCount = data->bonesCount;
  c->bones = newArray<spBone*>(data->bonesCount);
  // The data names bone data, so each is mapped by index to this skeleton's own bone. The
  // skeleton's bones must therefore exist before its constraints are made.
  for (int i = 0; i < data->bonesCount; ++i) c->bones[i] = skeleton->bones[data->bones[i]->index];
  return c;
}

// Made must be the type newConstraint was given, as the objects were made with new and are deleted
// through that type. The bones array comes from newArray and is freed separately.
template <typename Made, typename C>
void disposeConstraints(C** items, int count) {
  for (int i = 0; i < count; ++i) {
    std::free(items[i]->bones);
    delete static_cast<Made*>(items[i]);
  }
  std::free(items);
}

}  // namespace

// Builds an instance over shared data: bones first, then slots and constraints, which point at
// bones or slots by index. The data is borrowed, so it must outlive the skeleton. Null data gives
// null.
spSkeleton* spSkeleton_create(spSkeletonData* data) {
  if (!data) return nullptr;
  SkeletonImpl* self = new SkeletonImpl();
  self->data = data;
  self->color = {1, 1, 1, 1};
  self->bonesCount = data->bonesCount;
  self->bones = newArray<spBone*>(data->bonesCount);
  // This table and the three after it hold one entry per bone, found by the bone data's index.
  self->children.resize(static_cast<size_t>(data->bonesCount));
  self->turns.resize(static_cast<size_t>(data->bonesCount));
  self->poses.resize(static_cast<size_t>(data->bonesCount));
  self->angles.resize(static_cast<size_t>(data->bonesCount));
  for (int i = 0; i < data->bonesCount; ++i) {
    spBone* bone = static_cast<spBone*>(std::calloc(1, sizeof(spBone)));
    bone->data = data->bones[i];
    bone->skeleton = self;
    bone->active = 1;
    // The reader guarantees parents come first.
    if (bone->data->parent) {
      bone->parent = self->bones[bone->data->parent->index];
      // Gives the way down the tree, which the public record's parent pointer does not; sortReset
      // walks it to find the bones below a constrained one.
      self->children[static_cast<size_t>(bone->data->parent->index)].push_back(bone);
    }
    self->bones[i] = bone;
  }
  // The first bone is the root, since parents precede their children. A skeleton without bones has
  // no root.
  self->root = self->bonesCount ? self->bones[0] : nullptr;
  self->slotsCount = data->slotsCount;
  self->slots = newArray<spSlot*>(data->slotsCount);
  self->drawOrder = newArray<spSlot*>(data->slotsCount);
  for (int i = 0; i < data->slotsCount; ++i) {
    spSlot* slot = static_cast<spSlot*>(std::calloc(1, sizeof(spSlot)));
    slot->data = data->slots[i];
    slot->bone = self->bones[slot->data->boneData->index];
    slot->hasDarkColor = slot->data->hasDarkColor;
    // Both arrays point at the same slot objects. slots keeps the data's order for lookups by
    // index, while drawOrder may be rearranged, so disposal frees the objects through slots alone.
    self->slots[i] = self->drawOrder[i] = slot;
  }
  self->ikConstraintsCount = data->ikConstraintsCount;
  self->ikConstraints = newArray<spIkConstraint*>(data->ikConstraintsCount);
  for (int i = 0; i < data->ikConstraintsCount; ++i) {
    spIkConstraint* c = newConstraint<spIkConstraint>(data->ikConstraints[i], self);
    c->target = self->bones[c->data->target->index];
    self->ikConstraints[i] = c;
  }
  self->transformConstraintsCount = data->transformConstraintsCount;
  self->transformConstraints = newArray<spTransformConstraint*>(data->transformConstraintsCount);
  for (int i = 0; i < data->transformConstraintsCount; ++i) {
    spTransformConstraint* c = newConstraint<spTransformConstraint>(data->transformConstraints[i], self);
    c->target = self->bones[c->data->target->index];
    self->transformConstraints[i] = c;
  }
  self->pathConstraintsCount = data->pathConstraintsCount;
  self->pathConstraints = newArray<spPathConstraint*>(data->pathConstraintsCount);
  for (int i = 0; i < data->pathConstraintsCount; ++i) {
    // Made as PathConstraintImpl but stored as the public type; spSkeleton_dispose has to name the
    // same type when it deletes it.
    spPathConstraint* c = newConstraint<PathConstraintImpl>(data->pathConstraints[i], self);
    // A path constraint targets a slot, unlike the other two kinds, because the path is the
    // attachment that slot shows.
    c->target = self->slots[c->data->target->index];
    self->pathConstraints[i] = c;
  }
  // These three steps depend on their order: the cache decides which bones and constraints are
  // active and when they run, the setup pose fills in values that are still zero, scales included,
  // and the last step poses from both.
  spSkeleton_updateCache(self);
  spSkeleton_setToSetupPose(self);
  spSkeleton_updateWorldTransform(self);
  return self;
}

// Frees the instance only. The skeleton data, the skin and the attachments on the slots are
// borrowed and stay.
void spSkeleton_dispose(spSkeleton* self) {
  if (!self) return;
  for (int i = 0; i < self->bonesCount; ++i) std::free(self->bones[i]);
  for (int i = 0; i < self->slotsCount; ++i) {
    std::free(self->slots[i]->attachmentVertices);
    std::free(self->slots[i]);
  }
  disposeConstraints<spIkConstraint>(self->ikConstraints, self->ikConstraintsCount);
  disposeConstraints<spTransformConstraint>(self->transformConstraints, self->transformConstraintsCount);
  disposeConstraints<PathConstraintImpl>(self->pathConstraints, self->pathConstraintsCount);
  std::free(self->bones);
  std::free(self->slots);
  std::free(self->drawOrder);
  // Created with new as SkeletonImpl, so it is deleted as that type, which also releases its
  // vectors.
  delete static_cast<SkeletonImpl*>(self);
}

// Only adds to the clock; no bone moves until spSkeleton_updateWorldTransform runs.
void spSkeleton_update(spSkeleton* self, float delta) {
  if (self) self->time += delta;
}

namespace {

// Inlined where it runs for every bone of every frame. The turn is the
// cosines and sines of the bone's axes (rotation and shears), which a
// constraint may find before it poses the bone.
__attribute__((always_inline)) inline void poseTurned(spBone* bone, float x, float y, float rotation, float scaleX,
                                                      float scaleY, float shearX, float shearY, const LocalTurn& turn) {
  // The applied values record what this pose was really made from. They differ from the bone's own
  // x, y, rotation and so on when a constraint supplies the values, and those own fields are left
  // untouched.
  bone->ax = x;
  bone->ay = y;
  bone->arotation = rotation;
  bone->ascaleX = scaleX;
  bone->ascaleY = scaleY;
  bone->ashearX = shearX;
  bone->ashearY = shearY;
  bone->appliedValid = 1;
  const spSkeleton* sk = bone->skeleton;
  const spBoneData* data = bone->data;
  const float cx = turn.cx, sx = turn.sx, cy = turn.cy, sy = turn.sy;
  // These two angles serve only the mode that drops the parent's rotation; the other paths use the
  // ready cosines and sines or work out their own.
  float rx = (rotation + shearX) * kDegRad;
  float ry = (rotation + 90 + shearY) * kDegRad;
  // The first column (la, lc) is the bone's x axis and the second (lb, ld) its y axis, in the
  // parent's space. A rotation of 90 with scaleX 2 and no shear gives la = 0 and lc = 2, apart
  // from rounding.
  float la = cx * scaleX, lc = sx * scaleX, lb = cy * scaleY, ld = sy * scaleY;
  const spBone* parent = bone->parent;
  // A root takes the skeleton's flips and position directly, and its transform mode is not
  // consulted. Flipping x negates the top row and the x offset before the skeleton's x is added,
  // so the skeleton mirrors about its own position.
  if (!parent) {
    if (sk->flipX) {
      x = -x;
      la = -la;
      lb = -lb;
    }
    if (sk->flipY) {
      y = -y;
      lc = -lc;
      ld = -ld;
    }
    bone->a = la;
    bone->b = lb;
    bone->c = lc;
    bone->d = ld;
    bone->worldX = x + sk->x;
    bone->worldY = y + sk->y;
    return;
  }
  float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
  // The origin goes through the parent's full matrix whatever the mode is; the modes below change
  // only how the axes are inherited.
  bone->worldX = pa * x + pb * y + parent->worldX;
  bone->worldY = pc * x + pd * y + parent->worldY;
  switch (data->transformMode) {
    case SP_TRANSFORMMODE_NORMAL:
      // The parent's matrix already carries the flips.
      bone->a = pa * la + pb * lc;
      bone->b = pa * lb + pb * ld;
      bone->c = pc * la + pd * lc;
      bone->d = pc * lb + pd * ld;
      return;
    case SP_TRANSFORMMODE_ONLYTRANSLATION:
      // The axes ignore the parent, so the parent's flips are not in them and are applied after
      // the switch.
      bone->a = la;
      bone->b = lb;
      bone->c = lc;
      bone->d = ld;
      break;
    case SP_TRANSFORMMODE_NOROTATIONORREFLECTION: {
      // s is the squared length of the parent's x axis, and decides whether that axis is long
      // enough to give a direction.
      float s = pa * pa + pc * pc, prx;
      if (s > 0.0001f) {
        // Rebuilds the parent's y axis at a right angle to its x axis, with the absolute value
        // dropping any mirroring. For a parent scaled by 2 and -3, s is 6 / 4 = 1.5, so pd becomes
        // 2 * 1.5 = 3 and pb stays 0.
        s = std::fabs(pa * pd - pb * pc) / s;
        pb = pc * s;
        pd = pa * s;
        prx = std::atan2(pc, pa);
      } else {
        // The x axis has collapsed, so the angle is derived from the y axis instead; an upright y
        // axis (0, 1) gives 90 - 90 = 0 degrees.
        pa = pc = 0;
        prx = 3.14159265f / 2 - std::atan2(pd, pb);
      }
      // Taking the parent's angle off here cancels the one its matrix brings back in the products
      // below.
      float rx2 = rx - prx, ry2 = ry - prx;
      la = std::cos(rx2) * scaleX;
      lb = std::cos(ry2) * scaleY;
      lc = std::sin(rx2) * scaleX;
      ld = std::sin(ry2) * scaleY;
      // pb holds the rebuilt y axis's x part with its sign turned, hence the minus here and in the
      // next line.
      bone->a = pa * la - pb * lc;
      bone->b = pa * lb - pb * ld;
      bone->c = pc * la + pd * lc;
      bone->d = pc * lb + pd * ld;
      break;
    }
    case SP_TRANSFORMMODE_NOSCALE:
    case SP_TRANSFORMMODE_NOSCALEORREFLECTION: {
      // Sends the bone's direction, by its rotation without shear, through the parent's matrix.
      // The result (za, zc) points where the parent would turn the bone, but still has the
      // parent's scale in its length.
      float r = rotation * kDegRad, cs = std::cos(r), sn = std::sin(r);
      float za = pa * cs + pb * sn, zc = pc * cs + pd * sn;
      float s = std::sqrt(za * za + zc * zc);
      // A length near zero is not inverted, which avoids a division by zero and leaves the axis
      // close to nothing.
      if (s > 0.00001f) s = 1 / s;
      za *= s;
      zc *= s;
      // The length is now 1, or still about 0 for a collapsed axis, and is given to the y axis so
      // that both vanish together. With an unrotated parent scaled by 2, za goes from 2 to 1 and
      // (zb, zd) becomes (0, 1).
      s = std::sqrt(za * za + zc * zc);
      float rz = 3.14159265f / 2 + std::atan2(zc, za);
      float zb = std::cos(rz) * s, zd = std::sin(rz) * s;
      // Angles in radians, hiding the outer sines of the same names. Rotation is left out because
      // (za, zc) already holds it; adding it again would turn the bone twice.
      float sx = shearX * kDegRad, sy = (90 + shearY) * kDegRad;
      la = std::cos(sx) * scaleX;
      lb = std::cos(sy) * scaleY;
      lc = std::sin(sx) * scaleX;
      ld = std::sin(sy) * scaleY;
      bool reflect = data->transformMode == SP_TRANSFORMMODE_NOSCALEORREFLECTION ? pa * pd - pb * pc < 0
                                                                                 : (sk->flipX != sk->flipY);
      if (reflect) {
        zb = -zb;
        zd = -zd;
      }
      bone->a = za * la + zb * lc;
      bone->b = za * lb + zb * ld;
      bone->c = zc * la + zd * lc;
      bone->d = zc * lb + zd * ld;
      break;
    }
  }
  // Roots and the normal mode have returned before this point with their flips in place; flipping
  // them here too would undo the flip.
  if (sk->flipX) {
    bone->a = -bone->a;
    bone->b = -bone->b;
  }
  if (sk->flipY) {
    bone->c = -bone->c;
    bone->d = -bone->d;
  }
}

template <bool kKeepTurn>
__attribute__((always_inline)) inline void pose(spBone* bone, float x, float y, float rotation, float scaleX,
                                                float scaleY, float shearX, float shearY) {
  // With kKeepTurn the bone's entry in turns is consulted and may be replaced. Without it the
  // cosines and sines are found afresh and that entry stays as it was.
  if (kKeepTurn) {
    // The same angles as the bone's last have the same cosines and sines.
    auto& turns = static_cast<SkeletonImpl*>(bone->skeleton)->turns[static_cast<size_t>(bone->data->index)];
    const AxisTurn& tx = turnTo(turns.x, (rotation + shearX) * kDegRad);
    const AxisTurn& ty = turnTo(turns.y, (rotation + 90 + shearY) * kDegRad);
    poseTurned(bone, x, y, rotation, scaleX, scaleY, shearX, shearY, {tx.cos, tx.sin, ty.cos, ty.sin});
  } else {
    poseTurned(bone, x, y, rotation, scaleX, scaleY, shearX, shearY, turnOf(rotation, shearX, shearY));
  }
}

}  // namespace

// Poses one bone from the given values without writing them to its local fields. Its children keep
// their old matrices until they are posed themselves, and the parent's matrix must already be
// current.
void spBone_updateWorldTransformWith(spBone* bone, float x, float y, float rotation, float scaleX, float scaleY,
                                     float shearX, float shearY) {
  pose<true>(bone, x, y, rotation, scaleX, scaleY, shearX, shearY);
}

// Same pose as above for constraint code, going round the bone's kept turn.
void spinternal::poseByConstraint(spBone* bone, float x, float y, float rotation, float scaleX, float scaleY,
                                  float shearX, float shearY) {
  pose<false>(bone, x, y, rotation, scaleX, scaleY, shearX, shearY);
}

// For a constraint that has the cosines and sines already. They must belong to the same rotation
// and shears, since both are used: the angles are stored and the turn builds the matrix.
void spinternal::poseByConstraint(spBone* bone, float x, float y, float rotation, float scaleX, float scaleY,
                                  float shearX, float shearY, const LocalTurn& turn) {
  poseTurned(bone, x, y, rotation, scaleX, scaleY, shearX, shearY, turn);
}

// Works backwards from the world matrix to the applied values, for a matrix that was changed
// directly rather than through a pose.
void spBone_updateAppliedTransform(spBone* bone) {
  bone->appliedValid = 1;
  const spBone* parent = bone->parent;
  float a = bone->a, b = bone->b, c = bone->c, d = bone->d;
  if (!parent) {
    bone->ax = bone->worldX;
    bone->ay = bone->worldY;
    bone->arotation = std::atan2(c, a) / kDegRad;
    bone->ascaleX = std::sqrt(a * a + c * c);
    bone->ascaleY = std::sqrt(b * b + d * d);
    // Four matrix numbers cannot fix a rotation, two scales and two shears at once, so the x shear
    // is set to 0 and the y shear takes all the skew. The applied values may thus differ from
    // those the bone was posed with.
    bone->ashearX = 0;
    bone->ashearY = std::atan2(a * b + c * d, a * d - b * c) / kDegRad;
    return;
  }
  float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
  float det = pa * pd - pb * pc;
  // A parent scaled to nothing leaves nothing to solve against.
  float pid = det != 0 ? 1 / det : 0;
  float dx = bone->worldX - parent->worldX, dy = bone->worldY - parent->worldY;
  // Multiplies the offset from the parent by the inverse of the parent's matrix. When det is 0,
  // pid is 0 as well and the position comes out as 0, 0 rather than infinite.
  bone->ax = dx * pd * pid - dy * pb * pid;
  bone->ay = dy * pa * pid - dx * pc * pid;
  float ia = pid * pd, id = pid * pa, ib = pid * pb, ic = pid * pc;
  // The bone's axes seen from the parent: its inverse matrix times the bone's. With a parent
  // scaled by 2 and a = 4, pid is 1 / 4, ia is 0.5 and ra is 2.
  float ra = ia * a - ib * c, rb = ia * b - ib * d, rc = id * c - ic * a, rd = id * d - ic * b;
  bone->ashearX = 0;
  bone->ascaleX = std::sqrt(ra * ra + rc * rc);
  if (bone->ascaleX > 0.0001f) {
    float rdet = ra * rd - rb * rc;
    // Dividing the determinant keeps its sign, so a mirrored bone gets a negative y scale: ra = 2
    // and rd = -3 give -6 / 2 = -3.
    bone->ascaleY = rdet / bone->ascaleX;
    bone->ashearY = std::atan2(ra * rb + rc * rd, rdet) / kDegRad;
    bone->arotation = std::atan2(rc, ra) / kDegRad;
  } else {
    // The x axis is too short to give an angle or to divide by, so scale and rotation are taken
    // from the y axis and no shear is kept.
    bone->ascaleX = 0;
    bone->ascaleY = std::sqrt(rb * rb + rd * rd);
    bone->ashearY = 0;
    bone->arotation = 90 - std::atan2(rd, rb) / kDegRad;
  }
}

// Undoes spBone_localToWorld. For a bone at (10, 0) scaled by 2, the world point (14, 0) gives 4 *
// 2 * 0.25 = 2 for localX. A matrix without an inverse gives 0, 0.
void spBone_worldToLocal(const spBone* self, float worldX, float worldY, float* localX, float* localY) {
  float det = self->a * self->d - self->b * self->c;
  float inv = det != 0 ? 1 / det : 0;
  float x = worldX - self->worldX, y = worldY - self->worldY;
  *localX = (x * self->d * inv - y * self->b * inv);
  *localY = (y * self->a * inv - x * self->c * inv);
}

// Uses the world matrix as last posed, so it is only as current as the last update.
void spBone_localToWorld(const spBone* self, float localX, float localY, float* worldX, float* worldY) {
  *worldX = localX * self->a + localY * self->b + self->worldX;
  *worldY = localX * self->c + localY * self->d + self->worldY;
}

namespace {

// The bone's local values and its world matrix each lie in a row of floats.
static_assert(offsetof(spBone, shearY) == offsetof(spBone, x) + 6 * sizeof(float), "local values in a row");
// updateBone compares and copies these fields as blocks starting at their first member. The
// asserts stop the build if a change to spBone would put something else inside a block.
static_assert(offsetof(spBone, worldY) == offsetof(spBone, a) + 5 * sizeof(float), "world matrix in a row");
static_assert(offsetof(spBone, ashearY) == offsetof(spBone, ax) + 6 * sizeof(float), "applied values in a row");

// Stands in for the parent matrix of a root, so that roots and other bones go through the same
// comparison.
const float kNoParent[6] = {};

// Poses the bone from its local values, or takes the matrix posing made
// last from the same local values and parent matrix.
void updateBone(BonePose& kept, spBone* bone) {
  // While this count runs, the bone is posed without comparing or storing anything. The older kept
  // pose stays usable, because it still pairs its own inputs with their result.
  if (kept.unlooked) {
    --kept.unlooked;
    pose<true>(bone, bone->x, bone->y, bone->rotation, bone->scaleX, bone->scaleY, bone->shearX, bone->shearY);
    return;
  }
  const float* local = &bone->x;
  // Reads the parent's six matrix floats, so the parent has to be posed earlier in the same
  // update.
  const float* parent = bone->parent ? &bone->parent->a : kNoParent;
  // The pose depends on the seven local values, the parent's matrix and the skeleton's flips and
  // position. The last two are not compared here; spSkeleton_updateWorldTransform clears valid
  // when they change.
  if (kept.valid && sameBits<7>(kept.local, local) && sameBits<6>(kept.parent, parent)) {
    std::memcpy(&bone->a, kept.world, sizeof kept.world);
    // The applied values must be restored too, since a constraint may have changed them after the
    // bone was last posed.
    std::memcpy(&bone->ax, local, sizeof kept.local);
    bone->appliedValid = 1;
    kept.misses = 0;
    return;
  }
  pose<true>(bone, bone->x, bone->y, bone->rotation, bone->scaleX, bone->scaleY, bone->shearX, bone->shearY);
  std::memcpy(kept.local, local, sizeof kept.local);
  std::memcpy(kept.parent, parent, sizeof kept.parent);
  std::memcpy(kept.world, &bone->a, sizeof kept.world);
  kept.valid = true;
  if (kept.misses < 2) ++kept.misses;
  // After two misses in a row the next 15 updates skip the comparison, so a bone that moves in
  // each frame pays for it once in 16. A single hit sets the count back to 0.
  if (kept.misses == 2) kept.unlooked = 15;
}

// Builds the update order: each constraint (by its order) after the bones
// it reads, the bones it changes re-posed after it.
struct Sorter {
  // sorted has one flag per bone, by index: set means the bone needs no further posing at this
  // point of the order, either because it is in the cache or because it is inactive.
  SkeletonImpl* sk;
  std::vector<char> sorted;

  bool inCache(const spBone* bone) const {
    for (const UpdateItem& u : sk->cache)
      if (u.kind == UpdateItem::Bone && u.item == bone) return true;
    return false;
  }
  // Adds the parent chain first, so a bone is posed after the matrix it depends on. A flagged bone
  // stops the climb.
  void sortBone(spBone* bone) {
    if (!bone || sorted[static_cast<size_t>(bone->data->index)]) return;
    sortBone(bone->parent);
    sorted[static_cast<size_t>(bone->data->index)] = 1;
    sk->cache.push_back({UpdateItem::Bone, bone});
  }
  // Bones below a constrained bone are posed again after the constraint.
  void sortReset(const std::vector<spBone*>& bones, int depth = 0) {
    // Bounds how deep the recursion may go.
    if (depth > 4096) return;
    for (spBone* bone : bones) {
      // An inactive bone keeps its flag, which is what holds it out of the cache.
      if (!bone->active) continue;
      // Only a flagged bone can have flagged bones below it that need clearing, so an unflagged
      // one ends the descent. For a chain root, arm, hand with a constraint on arm, hand is
      // cleared and posed again later.
      if (sorted[static_cast<size_t>(bone->data->index)])
        sortReset(sk->children[static_cast<size_t>(bone->data->index)], depth + 1);
      sorted[static_cast<size_t>(bone->data->index)] = 0;
    }
  }
  // Two passes, because one constrained bone may lie below another. Marking them last keeps
  // sortReset from leaving such a bone unflagged, which would pose it again and overwrite the
  // constraint's result.
  void resetAfter(spBone* const* bones, int count) {
    for (int i = 0; i < count; ++i) sortReset(sk->children[static_cast<size_t>(bones[i]->data->index)]);
    for (int i = 0; i < count; ++i) sorted[static_cast<size_t>(bones[i]->data->index)] = 1;
  }
  template <typename D>
  bool wanted(const D* data, D* const* list, int count) const {
    // A constraint that requires a skin runs only while the current skin lists it; without a skin
    // it stays off.
    if (!data->skinRequired) return true;
    if (!sk->skin) return false;
    for (int i = 0; i < count; ++i)
      if (list[i] == data) return true;
    return false;
  }

  void sortIk(spIkConstraint* c) {
    // Set again at each rebuild, so a change of skin can switch the constraint on or off.
    c->active = c->target->active && wanted(c->data, sk->skin ? sk->skin->ikConstraints : nullptr,
                                            sk->skin ? sk->skin->ikConstraintsCount : 0);
    if (!c->active || c->bonesCount < 1) return;
    sortBone(c->target);
    spBone* parent = c->bones[0];
    sortBone(parent);
    if (c->bonesCount > 1) {
      spBone* child = c->bones[c->bonesCount - 1];
      // The last bone need not be posed before the constraint. If it is not in the order yet, its
      // applied values are refreshed from its local ones at the start of each update, so the
      // constraint does not start from the previous frame's result.
      if (!inCache(child)) sk->cacheReset.push_back(child);
    }
    sk->cache.push_back({UpdateItem::Ik, c});
    sortReset(sk->children[static_cast<size_t>(parent->data->index)]);
    // The constraint has posed its last bone, which the reset above may have unflagged as a child
    // of the first. Without this the bone would be posed again from its local values, losing the
    // solve.
    sorted[static_cast<size_t>(c->bones[c->bonesCount - 1]->data->index)] = 1;
  }

  void sortTransform(spTransformConstraint* c) {
    c->active = c->target->active && wanted(c->data, sk->skin ? sk->skin->transformConstraints : nullptr,
                                            sk->skin ? sk->skin->transformConstraintsCount : 0);
    if (!c->active) return;
    sortBone(c->target);
    // A local constraint works on applied values, so it needs the bones' parents posed but not the
    // bones themselves. Bones not yet in the order get their applied values reset, as for IK.
    if (c->data->local) {
      for (int i = 0; i < c->bonesCount; ++i) {
        sortBone(c->bones[i]->parent);
        if (!inCache(c->bones[i])) sk->cacheReset.push_back(c->bones[i]);
      }
    } else {
      // In world space the constraint adjusts matrices that exist, so the bones are posed first.
      for (int i = 0; i < c->bonesCount; ++i) sortBone(c->bones[i]);
    }
    sk->cache.push_back({UpdateItem::Transform, c});
    resetAfter(c->bones, c->bonesCount);
  }

  void sortPathAttachment(const spAttachment* a, spBone* slotBone) {
    if (!a || a->type != SP_ATTACHMENT_PATH) return;
    const spVertexAttachment* v = reinterpret_cast<const spVertexAttachment*>(a);
    // Without bone weights the path's vertices are in the slot bone's space, so that bone is the
    // only one needed.
    if (!v->bones) {
      sortBone(slotBone);
      return;
    }
    // The array runs as a count followed by that many bone indices for each vertex: 2, 4, 7, 1, 4
    // sorts bones 4 and 7, then 4 again, which is already done. The min keeps a count from running
    // past the end.
    for (int i = 0; i < v->bonesCount;) {
      int n = v->bones[i++];
      for (int end = std::min(i + n, v->bonesCount); i < end; ++i) sortBone(sk->bones[v->bones[i]]);
    }
  }
  // Takes in the paths this skin holds for the slot, not just the one shown. spSlot_setAttachment
  // does not rebuild the order, so the order must already suit a switch to another of them.
  void sortPathSkin(const spSkin* skin, int slotIndex, spBone* slotBone) {
    if (!skin) return;
    for (int i = 0; i < skin->entriesCount; ++i)
      if (skin->entries[i].slotIndex == slotIndex) sortPathAttachment(skin->entries[i].attachment, slotBone);
  }

  void sortPath(spPathConstraint* c) {
    c->active = c->target->bone->active && wanted(c->data, sk->skin ? sk->skin->pathConstraints : nullptr,
                                                  sk->skin ? sk->skin->pathConstraintsCount : 0);
    if (!c->active) return;
    int slotIndex = c->target->data->index;
    spBone* slotBone = c->target->bone;
    sortPathSkin(sk->skin, slotIndex, slotBone);
    // Attachments missing from the current skin are looked up in the default one, so its paths
    // count too, unless both are the same skin.
    if (sk->data->defaultSkin != sk->skin) sortPathSkin(sk->data->defaultSkin, slotIndex, slotBone);
    // The slot may show an attachment that is in neither skin, since spSlot_setAttachment accepts
    // one directly.
    sortPathAttachment(c->target->attachment, slotBone);
    for (int i = 0; i < c->bonesCount; ++i) sortBone(c->bones[i]);
    sk->cache.push_back({UpdateItem::Path, c});
    resetAfter(c->bones, c->bonesCount);
  }
};

// Whether posing the bone before the IK constraint poses it the same and
// leaves the constraint the same input: the constraint neither moves the
// bone's parent nor reads or moves the bone (as its target, one of its bones
// or the parent of one).
bool independentOfIk(const spBone* bone, const spIkConstraint* c) {
  // A bone deeper below the constraint's bones needs no test here: its parent then stands between
  // it and the constraint in the order and stops the move.
  if (bone == c->target) return false;
  for (int i = 0; i < c->bonesCount; ++i)
    if (bone == c->bones[i] || bone == c->bones[i]->parent || bone->parent == c->bones[i]) return false;
  return true;
}

// A bone the order poses right after IK constraints it is independent of is
// posed before them instead: the solve waits on a chain of square roots,
// divisions and arc functions, and the bone's own sines and cosines then run
// while it waits (after it, they would wait for the solve to leave room).
// Bones keep their order among themselves. A bone moves past a few
// constraints at most: the order poses the same bits however far it moves,
// and a long run of constraints would otherwise cost its length for every
// bone after it each time the order is made (at every change of skin).
void hoistPastIk(std::vector<UpdateItem>& cache) {
  constexpr size_t kMaxHoist = 16;
  // Goes from front to back, so a bone that moved up makes room for the next one to follow. For
  // Ik, B1, B2, with both bones independent, the order becomes B1, Ik, B2 and then B1, B2, Ik.
  for (size_t i = 1; i < cache.size(); ++i) {
    if (cache[i].kind != UpdateItem::Bone) continue;
    const spBone* bone = static_cast<const spBone*>(cache[i].item);
    for (size_t j = i; j > 0 && i - j < kMaxHoist && cache[j - 1].kind == UpdateItem::Ik &&
                       independentOfIk(bone, static_cast<const spIkConstraint*>(cache[j - 1].item));
         --j)
      std::swap(cache[j], cache[j - 1]);
  }
}

}  // namespace

// Rebuilds the order that spSkeleton_updateWorldTransform follows. It depends on the skin and on
// the constraints' order values, not on the pose, so moving bones does not call for it.
void spSkeleton_updateCache(spSkeleton* skeleton) {
  if (!skeleton) return;
  SkeletonImpl* self = static_cast<SkeletonImpl*>(skeleton);
  self->cache.clear();
  self->cacheReset.clear();
  Sorter sorter{self, std::vector<char>(static_cast<size_t>(self->bonesCount), 0)};
  for (int i = 0; i < self->bonesCount; ++i) {
    spBone* bone = self->bones[i];
    // Bones that require a skin start out flagged as sorted, so sortBone passes over them unless
    // the skin clears the flag below.
    sorter.sorted[static_cast<size_t>(i)] = static_cast<char>(bone->data->skinRequired != 0);
    bone->active = !bone->data->skinRequired;
  }
  if (self->skin) {
    for (int i = 0; i < self->skin->bonesCount; ++i) {
      // Climbs to the root, because an active bone needs its ancestors posed even when the skin
      // does not list them.
      for (spBone* bone = self->bones[self->skin->bones[i]->index]; bone; bone = bone->parent) {
        sorter.sorted[static_cast<size_t>(bone->data->index)] = 0;
        bone->active = 1;
      }
    }
  }
  // Constraints by order; equal orders keep IK, transform, path.
  std::vector<UpdateItem> constraints;
  for (int i = 0; i < self->ikConstraintsCount; ++i) constraints.push_back({UpdateItem::Ik, self->ikConstraints[i]});
  for (int i = 0; i < self->transformConstraintsCount; ++i)
    constraints.push_back({UpdateItem::Transform, self->transformConstraints[i]});
  for (int i = 0; i < self->pathConstraintsCount; ++i)
    constraints.push_back({UpdateItem::Path, self->pathConstraints[i]});
  // Each kind keeps its data behind its own type, so the order value is read through a cast that
  // matches the kind.
  auto order = [](const UpdateItem& u) {
    switch (u.kind) {
      case UpdateItem::Ik:
        return static_cast<spIkConstraint*>(u.item)->data->order;
      case UpdateItem::Transform:
        return static_cast<spTransformConstraint*>(u.item)->data->order;
      default:
        return static_cast<spPathConstraint*>(u.item)->data->order;
    }
  };
  // The sort must be stable: the list was filled by kind, and that sequence settles equal orders.
  std::stable_sort(constraints.begin(), constraints.end(),
                   [&](const UpdateItem& x, const UpdateItem& y) { return order(x) < order(y); });
  for (const UpdateItem& u : constraints) {
    switch (u.kind) {
      case UpdateItem::Ik:
        sorter.sortIk(static_cast<spIkConstraint*>(u.item));
        break;
      case UpdateItem::Transform:
        sorter.sortTransform(static_cast<spTransformConstraint*>(u.item));
        break;
      default:
        sorter.sortPath(static_cast<spPathConstraint*>(u.item));
        break;
    }
  }
  // Adds the bones no constraint asked for and those unflagged by a constraint above them. It runs
  // last, so the latter are posed from the constrained matrices.
  for (int i = 0; i < self->bonesCount; ++i) sorter.sortBone(self->bones[i]);
  hoistPastIk(self->cache);
}

void spSkeleton_updateWorldTransform(const spSkeleton* skeleton) {
  if (!skeleton) return;
  // The kept poses are the skeleton's, but what they keep is a cache.
  SkeletonImpl* self = static_cast<SkeletonImpl*>(const_cast<spSkeleton*>(skeleton));
  // The position and flips enter the root's matrix without being part of its local values, so a
  // change in them is caught here, once for the whole skeleton.
  if (self->flipX != self->posedFlipX || self->flipY != self->posedFlipY || !sameBits(self->x, self->posedX) ||
      !sameBits(self->y, self->posedY)) {
    // Flips turn every matrix and the position moves the root: no kept pose holds.
    for (BonePose& kept : self->poses) kept.valid = false;
    self->posedFlipX = self->flipX;
    self->posedFlipY = self->flipY;
    self->posedX = self->x;
    self->posedY = self->y;
  }
  // These bones reach their constraint without being posed first, so their applied values would
  // otherwise still hold what the constraint left there in the last update.
  for (spBone* bone : self->cacheReset) {
    bone->ax = bone->x;
    bone->ay = bone->y;
    bone->arotation = bone->rotation;
    bone->ascaleX = bone->scaleX;
    bone->ascaleY = bone->scaleY;
    bone->ashearX = bone->shearX;
    bone->ashearY = bone->shearY;
    bone->appliedValid = 1;
  }
  // The order matters: an item reads matrices made by earlier ones. A bone below a constraint may
  // appear twice, before it and after it, and the later pose stands.
  for (const UpdateItem& u : self->cache) {
    switch (u.kind) {
      case UpdateItem::Bone: {
        spBone* bone = static_cast<spBone*>(u.item);
        updateBone(self->poses[static_cast<size_t>(bone->data->index)], bone);
        break;
      }
      case UpdateItem::Ik:
        applyIkConstraint(static_cast<spIkConstraint*>(u.item));
        break;
      case UpdateItem::Transform:
        applyTransformConstraint(static_cast<spTransformConstraint*>(u.item));
        break;
      case UpdateItem::Path:
        applyPathConstraint(static_cast<spPathConstraint*>(u.item));
        break;
    }
  }
}

// Resets the local state only; the world matrices stay as they were until
// spSkeleton_updateWorldTransform runs. Bones and slots can also be reset on their own.
void spSkeleton_setToSetupPose(const spSkeleton* self) {
  spSkeleton_setBonesToSetupPose(self);
  spSkeleton_setSlotsToSetupPose(self);
}

// Covers the constraints' mixes and settings as well as the bones. The applied values and world
// matrices are not touched.
void spSkeleton_setBonesToSetupPose(const spSkeleton* self) {
  if (!self) return;
  for (int i = 0; i < self->bonesCount; ++i) {
    spBone* b = self->bones[i];
    const spBoneData* d = b->data;
    b->x = d->x;
    b->y = d->y;
    b->rotation = d->rotation;
    b->scaleX = d->scaleX;
    b->scaleY = d->scaleY;
    b->shearX = d->shearX;
    b->shearY = d->shearY;
  }
  for (int i = 0; i < self->ikConstraintsCount; ++i) {
    spIkConstraint* c = self->ikConstraints[i];
    c->mix = c->data->mix;
    c->softness = c->data->softness;
    c->bendDirection = c->data->bendDirection;
    c->compress = c->data->compress;
    c->stretch = c->data->stretch;
  }
  for (int i = 0; i < self->transformConstraintsCount; ++i) {
    spTransformConstraint* c = self->transformConstraints[i];
    c->rotateMix = c->data->rotateMix;
    c->translateMix = c->data->translateMix;
    c->scaleMix = c->data->scaleMix;
    c->shearMix = c->data->shearMix;
  }
  for (int i = 0; i < self->pathConstraintsCount; ++i) {
    spPathConstraint* c = self->pathConstraints[i];
    c->position = c->data->position;
    c->spacing = c->data->spacing;
    c->rotateMix = c->data->rotateMix;
    c->translateMix = c->data->translateMix;
  }
}

void spSkeleton_setSlotsToSetupPose(const spSkeleton* self) {
  if (!self) return;
  for (int i = 0; i < self->slotsCount; ++i) {
    spSlot* slot = self->slots[i];
    // The draw order goes back to the data's slot order along with the colors and attachments.
    self->drawOrder[i] = slot;
    slot->color = slot->data->color;
    slot->darkColor = slot->data->darkColor;
    // Cleared first, so a slot without a setup attachment, or one whose attachment is not found,
    // ends up empty.
    slot->attachment = nullptr;
    // Dropping the count discards any deformed vertices, even when the same attachment is put
    // back.
    slot->attachmentVerticesCount = 0;
    if (slot->data->attachmentName)
      slot->attachment = spSkeleton_getAttachmentForSlotIndex(self, i, slot->data->attachmentName);
  }
}

// Searches the data and uses the index on the skeleton's own array, since both have the same
// order.
spBone* spSkeleton_findBone(const spSkeleton* self, const char* name) {
  int i = self ? spSkeletonData_findBoneIndex(self->data, name) : -1;
  return i < 0 ? nullptr : self->bones[i];
}

// The null checks sit in the loop condition, so a null skeleton or name skips the loop and gives
// null.
spIkConstraint* spSkeleton_findIkConstraint(const spSkeleton* self, const char* name) {
  for (int i = 0; self && name && i < self->ikConstraintsCount; ++i)
    if (std::strcmp(self->ikConstraints[i]->data->name, name) == 0) return self->ikConstraints[i];
  return nullptr;
}
spTransformConstraint* spSkeleton_findTransformConstraint(const spSkeleton* self, const char* name) {
  for (int i = 0; self && name && i < self->transformConstraintsCount; ++i)
    if (std::strcmp(self->transformConstraints[i]->data->name, name) == 0) return self->transformConstraints[i];
  return nullptr;
}
spPathConstraint* spSkeleton_findPathConstraint(const spSkeleton* self, const char* name) {
  for (int i = 0; self && name && i < self->pathConstraintsCount; ++i)
    if (std::strcmp(self->pathConstraints[i]->data->name, name) == 0) return self->pathConstraints[i];
  return nullptr;
}

spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* name) {
  // A null skeleton gives -1 here, so it is not dereferenced in the next line.
  int i = spSkeleton_findSlotIndex(self, name);
  return i < 0 ? nullptr : self->slots[i];
}

int spSkeleton_findSlotIndex(const spSkeleton* self, const char* name) {
  return self ? spSkeletonData_findSlotIndex(self->data, name) : -1;
}

spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex, const char* name) {
  if (!self || !name || slotIndex < 0 || slotIndex >= self->slotsCount) return nullptr;
  // The current skin comes first and the default skin fills in what it lacks, so a skin may hold
  // only the attachments it changes.
  if (self->skin) {
    if (spAttachment* a = spSkin_getAttachment(self->skin, slotIndex, name)) return a;
  }
  return spSkin_getAttachment(self->data->defaultSkin, slotIndex, name);
}

spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* self, const char* slotName, const char* name) {
  return spSkeleton_getAttachmentForSlotIndex(self, spSkeleton_findSlotIndex(self, slotName), name);
}

// Returns 1 when the slot was set and 0 when the slot or attachment is unknown, in which case the
// slot keeps what it shows. A null name empties the slot.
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
  // Setting no skin leaves the slots showing what they have.
  if (skin) {
    if (self->skin) {
      // Slots showing an attachment of the old skin take the new skin's
      // attachment of the same name.
      const spSkin* old = self->skin;
      // Goes through the skin's entries rather than the slots, because the lookup needs the name
      // under which the old skin filed the attachment.
      for (int i = 0; i < old->entriesCount; ++i) {
        const spSkinEntry& e = old->entries[i];
        spSlot* slot = self->slots[e.slotIndex];
        // A slot that shows something else, or nothing, is left alone, as is one for which the new
        // skin has no match.
        if (slot->attachment == e.attachment) {
          if (spAttachment* a = spSkin_getAttachment(skin, e.slotIndex, e.name)) spSlot_setAttachment(slot, a);
        }
      }
    } else {
      // With no earlier skin to match against, the slots' setup names choose the attachments. A
      // slot the new skin has nothing for keeps its attachment, and one emptied earlier may be
      // filled again.
      for (int i = 0; i < self->slotsCount; ++i) {
        const char* name = self->slots[i]->data->attachmentName;
        if (!name) continue;
        if (spAttachment* a = spSkin_getAttachment(skin, i, name)) spSlot_setAttachment(self->slots[i], a);
      }
    }
  }
  // Compared before the assignment; setting the same skin again does not rebuild the update order.
  bool changed = self->skin != skin;
  self->skin = skin;
  // Skin-required bones and constraints follow the skin.
  if (changed) spSkeleton_updateCache(self);
}

// A null name removes the skin and counts as success. An unknown name returns 0 and leaves the
// current skin in place.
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
  // Setting the attachment already shown returns early and so keeps its deformed vertices.
  if (!self || self->attachment == attachment) return;
  self->attachment = attachment;
  // Deformed vertices belong to the attachment that was replaced. Only the count is cleared; the
  // buffer stays with the slot until spSkeleton_dispose frees it.
  self->attachmentVerticesCount = 0;
}
