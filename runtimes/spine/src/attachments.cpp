// Attachments, attachment loaders and skins.
#include "internal.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

using namespace spinternal;

namespace {

// Both mesh types share one struct. A type outside the list gives 0, which spAttachment_create
// takes as a refusal before it allocates.
size_t attachmentSize(spAttachmentType type) {
  switch (type) {
    case SP_ATTACHMENT_REGION:
      return sizeof(spRegionAttachment);
    case SP_ATTACHMENT_MESH:
    case SP_ATTACHMENT_LINKED_MESH:
      return sizeof(spMeshAttachment);
    case SP_ATTACHMENT_BOUNDING_BOX:
      return sizeof(spBoundingBoxAttachment);
    case SP_ATTACHMENT_PATH:
      return sizeof(spPathAttachment);
    case SP_ATTACHMENT_POINT:
      return sizeof(spPointAttachment);
    case SP_ATTACHMENT_CLIPPING:
      return sizeof(spClippingAttachment);
    default:
      return 0;
  }
}

void freeVertexArrays(spVertexAttachment* v) {
  std::free(v->bones);
  std::free(v->vertices);
}

}  // namespace

// The block is zeroed at the size of the concrete struct, so pointers and counts not set here are
// null or 0. That lets spAttachment_dispose take an attachment whose loading stopped halfway.
spAttachment* spAttachment_create(spAttachmentType type, const char* name, const char* path) {
  size_t size = attachmentSize(type);
  if (!size) return nullptr;
  spAttachment* a = static_cast<spAttachment*>(std::calloc(1, size));
  a->name = dupString(name ? name : "");
  // From here on the type field no longer tells a linked mesh from a plain one. Disposal goes by
  // parentMesh instead.
  a->type = type == SP_ATTACHMENT_LINKED_MESH ? SP_ATTACHMENT_MESH : type;  // a mesh that borrows
  if (type == SP_ATTACHMENT_REGION) {
    spRegionAttachment* r = reinterpret_cast<spRegionAttachment*>(a);
    r->path = dupString(path ? path : name);
    r->scaleX = r->scaleY = 1;
    r->color = {1, 1, 1, 1};
  } else if (isMesh(a)) {
    spMeshAttachment* m = reinterpret_cast<spMeshAttachment*>(a);
    m->path = dupString(path ? path : name);
    m->color = {1, 1, 1, 1};
  } else if (type == SP_ATTACHMENT_POINT) {
    reinterpret_cast<spPointAttachment*>(a)->color = {1, 1, 1, 1};
  } else if (type == SP_ATTACHMENT_CLIPPING) {
    reinterpret_cast<spClippingAttachment*>(a)->color = {1, 1, 1, 1};
  }
  return a;
}

void spAttachment_dispose(spAttachment* self) {
  if (!self) return;
  // The loader's hook runs first, while the fields are still intact. It must leave the attachment
  // itself allocated, because the type is read and the memory freed below.
  if (self->attachmentLoader)  // kept only by a loader that disposes
    self->attachmentLoader->vtable->disposeAttachment(self->attachmentLoader, self);
  switch (self->type) {
    case SP_ATTACHMENT_REGION:
      std::free(reinterpret_cast<spRegionAttachment*>(self)->path);
      break;
    case SP_ATTACHMENT_MESH:
    case SP_ATTACHMENT_LINKED_MESH: {
      spMeshAttachment* m = reinterpret_cast<spMeshAttachment*>(self);
      std::free(m->path);
      // A linked mesh frees its uvs as well: spMeshAttachment_updateUVs works them out from the
      // mesh's own atlas region, so they are not shared with the parent.
      std::free(m->uvs);
      if (!m->parentMesh) {  // a linked mesh borrows these from its parent
        freeVertexArrays(&m->super);
        std::free(m->regionUVs);
        std::free(m->triangles);
        std::free(m->edges);
      }
      break;
    }
    case SP_ATTACHMENT_BOUNDING_BOX:
    case SP_ATTACHMENT_CLIPPING:
      freeVertexArrays(reinterpret_cast<spVertexAttachment*>(self));
      break;
    case SP_ATTACHMENT_PATH:
      freeVertexArrays(reinterpret_cast<spVertexAttachment*>(self));
      std::free(reinterpret_cast<spPathAttachment*>(self)->lengths);
      break;
    default:
      break;
  }
  std::free(self->name);
  std::free(self);
}

// ---------------------------------------------------------------- loader

void spAttachmentLoader_init(spAttachmentLoader* self, const spAttachmentLoaderVtable* vtable) {
  // The pointers are overwritten without being freed, so this suits only a loader that holds no
  // messages yet.
  self->error1 = self->error2 = nullptr;
  self->vtable = vtable;
}

// Frees the messages and not the loader. The pointers go back to null, so it can run repeatedly
// and also serves to clear an earlier error.
void spAttachmentLoader_deinit(spAttachmentLoader* self) {
  if (!self) return;
  std::free(self->error1);
  std::free(self->error2);
  self->error1 = self->error2 = nullptr;
}

// The old messages are freed before the new ones are copied, so neither argument may point into
// the loader's current messages.
void spAttachmentLoader_setError(spAttachmentLoader* self, const char* error1, const char* error2) {
  spAttachmentLoader_deinit(self);
  self->error1 = dupString(error1);
  self->error2 = dupString(error2);
}

spAttachment* spAttachmentLoader_createAttachment(spAttachmentLoader* self, spSkin* skin, spAttachmentType type,
                                                  const char* name, const char* path) {
  if (!self || !self->vtable || !self->vtable->createAttachment) return nullptr;
  // Clears what an earlier call left, so that a message found after a null result belongs to this
  // call.
  spAttachmentLoader_deinit(self);
  return self->vtable->createAttachment(self, skin, type, name, path);
}

// To be called once the attachment's own fields are filled in, since the configure hook is handed
// the attachment as it stands.
void spAttachmentLoader_configureAttachment(spAttachmentLoader* self, spAttachment* attachment) {
  if (!self || !attachment) return;
  // Kept only by a loader that has something to free: a reader's own atlas
  // loader goes with the reader, while its attachments live on in the data.
  attachment->attachmentLoader = self->vtable->disposeAttachment ? self : nullptr;
  if (self->vtable->configureAttachment) self->vtable->configureAttachment(self, attachment);
}

// The hook frees the loader along with its contents, as atlasDispose does. A loader without the
// hook is left as it is.
void spAttachmentLoader_dispose(spAttachmentLoader* self) {
  if (self && self->vtable && self->vtable->dispose) self->vtable->dispose(self);
}

namespace {

// Regions and meshes keep the same record of their atlas region.
template <typename A>
void takeRegion(A* a, spAtlasRegion* region) {
  // The region is kept by pointer while its numbers are copied, so the atlas has to live for as
  // long as rendererObject is used.
  a->rendererObject = region;
  a->regionOffsetX = region->offsetX;
  a->regionOffsetY = region->offsetY;
  a->regionWidth = region->width;
  a->regionHeight = region->height;
  a->regionOriginalWidth = region->originalWidth;
  a->regionOriginalHeight = region->originalHeight;
}

spAttachment* atlasCreate(spAttachmentLoader* loader, spSkin*, spAttachmentType type, const char* name,
                          const char* path) {
  spAtlasAttachmentLoader* self = reinterpret_cast<spAtlasAttachmentLoader*>(loader);
  // These types draw no picture, so they need no atlas region and their path is not looked up.
  if (type == SP_ATTACHMENT_BOUNDING_BOX || type == SP_ATTACHMENT_PATH || type == SP_ATTACHMENT_POINT ||
      type == SP_ATTACHMENT_CLIPPING)
    return spAttachment_create(type, name, path);
  if (type != SP_ATTACHMENT_REGION && type != SP_ATTACHMENT_MESH && type != SP_ATTACHMENT_LINKED_MESH) {
    spAttachmentLoader_setError(loader, "Unknown attachment type: ", name);
    return nullptr;
  }
  // The lookup goes by path, not by name, and comes before the attachment is created, so a missing
  // region leaves nothing to free.
  spAtlasRegion* region = spAtlas_findRegion(self->atlas, path);
  if (!region) {
    spAttachmentLoader_setError(loader, "Region not found: ", path);
    return nullptr;
  }
  spAttachment* a = spAttachment_create(type, name, path);
  if (type == SP_ATTACHMENT_REGION) {
    spRegionAttachment* r = reinterpret_cast<spRegionAttachment*>(a);
    takeRegion(r, region);
    spRegionAttachment_setUVs(r, region->u, region->v, region->u2, region->v2, region->rotate);
  } else {
    spMeshAttachment* m = reinterpret_cast<spMeshAttachment*>(a);
    takeRegion(m, region);
    // A mesh only records the page rectangle here, because its own regionUVs are filled in later.
    // spMeshAttachment_updateUVs then combines the two, whereas a region's four corners are known
    // at once.
    m->regionU = region->u;
    m->regionV = region->v;
    m->regionU2 = region->u2;
    m->regionV2 = region->v2;
    m->regionRotate = region->rotate;
  }
  return a;
}

// The atlas is borrowed and stays with its owner.
void atlasDispose(spAttachmentLoader* loader) {
  spAttachmentLoader_deinit(loader);
  std::free(loader);
}

// With no hook for disposing attachments, spAttachmentLoader_configureAttachment stores no loader
// in them, and they may outlive this one.
const spAttachmentLoaderVtable kAtlasLoaderVtable = {atlasCreate, nullptr, nullptr, atlasDispose};

}  // namespace

spAtlasAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas) {
  spAtlasAttachmentLoader* self =
      static_cast<spAtlasAttachmentLoader*>(std::calloc(1, sizeof(spAtlasAttachmentLoader)));
  spAttachmentLoader_init(&self->super, &kAtlasLoaderVtable);
  self->atlas = atlas;
  return self;
}

// ---------------------------------------------------------------- geometry

void spRegionAttachment_setUVs(spRegionAttachment* self, float u, float v, float u2, float v2, int rotate) {
  // Corners BL, UL, UR, BR; a rotated region lies a quarter turn clockwise in its page.
  float* t = self->uvs;
  // With u 0.25, u2 0.5, v 0 and v2 0.5, the bottom left corner is (0.25, 0.5) upright and (0.5,
  // 0.5) rotated. The corner order must match the one in spRegionAttachment_updateOffset.
  if (rotate) {
    const float uv[8] = {u2, v2, u, v2, u, v, u2, v};
    std::memcpy(t, uv, sizeof uv);
  } else {
    const float uv[8] = {u, v2, u, v, u2, v, u2, v2};
    std::memcpy(t, uv, sizeof uv);
  }
}

// Works out the four corners in bone space. It has to run again after a change to position,
// rotation, scale, size or region, because spRegionAttachment_computeWorldVertices reads only the
// stored result.
void spRegionAttachment_updateOffset(spRegionAttachment* self) {
  float ow = self->regionOriginalWidth > 0 ? static_cast<float>(self->regionOriginalWidth) : self->width;
  float oh = self->regionOriginalHeight > 0 ? static_cast<float>(self->regionOriginalHeight) : self->height;
  // The attachment's size spans the original picture, of which the region may be a trimmed part.
  // Width 100, original width 50, region width 40, offset 5 and scale 1 give rsx 2, so the corners
  // run from -50 + 10 = -40 to -40 + 80 = 40. A zero size gives 0 instead of a division by zero.
  float rsx = ow != 0 ? self->width / ow * self->scaleX : 0;
  float rsy = oh != 0 ? self->height / oh * self->scaleY : 0;
  float lx = -self->width / 2 * self->scaleX + self->regionOffsetX * rsx;
  float ly = -self->height / 2 * self->scaleY + self->regionOffsetY * rsy;
  float lx2 = lx + self->regionWidth * rsx;
  float ly2 = ly + self->regionHeight * rsy;
  float r = self->rotation * kDegRad, cs = std::cos(r), sn = std::sin(r);
  const float corners[8] = {lx, ly, lx, ly2, lx2, ly2, lx2, ly};
  for (int i = 0; i < 8; i += 2) {
    // The corners are turned about the attachment's own origin first and moved by x and y
    // afterwards, so rotation does not shift its position.
    self->offset[i] = corners[i] * cs - corners[i + 1] * sn + self->x;
    self->offset[i + 1] = corners[i] * sn + corners[i + 1] * cs + self->y;
  }
}

// Maps the mesh's 0 to 1 coordinates into the region's rectangle on the page. It needs
// worldVerticesLength, regionUVs and the region fields set, and can be called again when the
// region changes.
void spMeshAttachment_updateUVs(spMeshAttachment* self) {
  int n = self->super.worldVerticesLength;
  std::free(self->uvs);
  self->uvs = newArray<float>(n);
  if (!self->uvs || !self->regionUVs) return;
  float w = self->regionU2 - self->regionU, h = self->regionV2 - self->regionV;
  for (int i = 0; i + 1 < n; i += 2) {
    if (self->regionRotate) {
      // For a region from u 0.25 to 0.75 and v 0 to 0.5, the point (0.2, 0.6) becomes (0.55, 0.4)
      // here and (0.35, 0.3) in the upright case.
      self->uvs[i] = self->regionU + self->regionUVs[i + 1] * w;
      self->uvs[i + 1] = self->regionV + h - self->regionUVs[i] * h;
    } else {
      self->uvs[i] = self->regionU + self->regionUVs[i] * w;
      self->uvs[i + 1] = self->regionV + self->regionUVs[i + 1] * h;
    }
  }
}

// Writes eight floats, x and y for each corner in the order of the stored offsets.
void spRegionAttachment_computeWorldVertices(const spRegionAttachment* self, const spBone* bone, float* out) {
  if (!self || !bone || !out) return;
  // Everything read before anything is written (out may alias what the
  // compiler cannot rule out), so the corners are made side by side.
  float o[8], w[8];
  std::memcpy(o, self->offset, sizeof o);
  const float a = bone->a, b = bone->b, c = bone->c, d = bone->d, x = bone->worldX, y = bone->worldY;
  for (int i = 0; i < 8; i += 2) {
    w[i] = o[i] * a + o[i + 1] * b + x;
    w[i + 1] = o[i] * c + o[i + 1] * d + y;
  }
  std::memcpy(out, w, sizeof w);
}

// Start and count are in floats, two to a vertex, and stride is the distance in floats between
// vertices in out. Start 4, count 6, offset 0 and stride 8 write vertices 2 to 4 at out[0], out[8]
// and out[16].
void spVertexAttachment_computeWorldVerticesRange(const spVertexAttachment* self, const spSlot* slot, int start,
                                                  int count, float* out, int offset, int stride) {
  if (!self || !slot || !out || start < 0 || count <= 0 || stride < 2) return;
  const spSkeleton* skeleton = slot->bone->skeleton;
  int n = self->worldVerticesLength;
  if (start + count > n) count = n - start;
  int end = offset + (count >> 1) * stride;
  const float* deform = slot->attachmentVerticesCount > 0 ? slot->attachmentVertices : nullptr;
  if (!self->bones) {
    // Without weights the slot's deform holds whole positions and replaces the vertices. One too
    // short for this attachment is ignored in favour of the setup vertices.
    const float* v = deform && slot->attachmentVerticesCount >= n ? deform : self->vertices;
    if (!v || start + count > self->verticesCount) return;
    const spBone* bone = slot->bone;
    const float a = bone->a, b = bone->b, c = bone->c, d = bone->d, x = bone->worldX, y = bone->worldY;
    for (int i = start, w = offset; w < end; i += 2, w += stride) {
      out[w] = v[i] * a + v[i + 1] * b + x;
      out[w + 1] = v[i] * c + v[i + 1] * d + y;
    }
    return;
  }
  // Weighted: per vertex a count, then that many (bone, x, y, weight).
  bool useDeform = deform && slot->attachmentVerticesCount * 3 >= self->verticesCount * 2;
  int v = 0, skip = 0;
  // Vertices take varying numbers of entries, so the start has to be found by walking. With bones
  // {2, 0, 1, 1, 3} and start 2, v ends at 3 and skip at 2.
  for (int i = 0; i < start && v < self->bonesCount; i += 2) {
    int k = self->bones[v];
    v += k + 1;
    skip += k;
  }
  // An influence takes three floats in vertices (x, y, weight) but two in the deform, so the two
  // positions advance separately.
  int b = skip * 3, f = skip * 2;
  for (int w = offset; w < end && v < self->bonesCount; w += stride) {
    float wx = 0, wy = 0;
    int k = self->bones[v++];
    for (int j = 0; j < k && v < self->bonesCount && b + 2 < self->verticesCount; ++j, b += 3, f += 2) {
      const spBone* bone = skeleton->bones[self->bones[v++]];
      float vx = self->vertices[b], vy = self->vertices[b + 1], weight = self->vertices[b + 2];
      if (useDeform) {
        // With weights the deform holds offsets, added in each bone's space before the transform.
        vx += deform[f];
        vy += deform[f + 1];
      }
      // Weights are used as stored, without normalising. They must sum to 1 for the vertex to land
      // where its bones put it.
      wx += (vx * bone->a + vy * bone->b + bone->worldX) * weight;
      wy += (vx * bone->c + vy * bone->d + bone->worldY) * weight;
    }
    out[w] = wx;
    out[w + 1] = wy;
  }
}

void spVertexAttachment_computeWorldVertices(const spVertexAttachment* self, const spSlot* slot, float* out) {
  if (self) spVertexAttachment_computeWorldVerticesRange(self, slot, 0, self->worldVerticesLength, out, 0, 2);
}

void spPointAttachment_computeWorldPosition(const spPointAttachment* self, const spBone* bone, float* x, float* y) {
  if (!self || !bone) return;
  spBone_localToWorld(bone, self->x, self->y, x, y);
}

// Turns the point's direction by the bone matrix, without the translation, so scale and shear
// affect the angle. Rotation 0 on a bone with a = 0 and c = 1 gives 90 degrees.
float spPointAttachment_computeWorldRotation(const spPointAttachment* self, const spBone* bone) {
  if (!self || !bone) return 0;
  float r = self->rotation * kDegRad, cs = std::cos(r), sn = std::sin(r);
  float x = cs * bone->a + sn * bone->b, y = cs * bone->c + sn * bone->d;
  return std::atan2(y, x) / kDegRad;
}

void spMeshAttachment_computeWorldVertices(const spMeshAttachment* self, const spSlot* slot, float* out) {
  if (self) spVertexAttachment_computeWorldVertices(&self->super, slot, out);
}

// ---------------------------------------------------------------- skins

namespace spinternal {

// A large skin's entries by slot and name: attachment keys look them up every
// frame, and readers once per deform and linked mesh, where a search of the
// entries would take time of their count each. Made on the first lookup and
// extended with the entries appended since; the first entry of a key wins.
struct SkinIndex {
  // The name is a view of the entry's own string, so that string must stay allocated for as long
  // as the index is used.
  struct Key {
    int slot;
    std::string_view name;
    bool operator==(const Key& o) const { return slot == o.slot && name == o.name; }
  };
  struct Hash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string_view>()(k.name) ^ (static_cast<size_t>(k.slot) * 0x9e3779b97f4a7c15ull);
    }
  };
  // Entries below this position have been taken in. The map holds positions, not pointers, so the
  // entry array may move when it grows.
  int indexed = 0;
  std::unordered_map<Key, int, Hash> entries;
};

// Needed whenever entries are removed or reordered, since the index only ever takes in appended
// ones. The next lookup of a large skin builds it anew.
void disposeSkinIndex(spSkin* skin) {
  delete static_cast<SkinIndex*>(skin->entryIndex);
  skin->entryIndex = nullptr;
}

}  // namespace spinternal

spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name) {
  if (!self || !name) return nullptr;
  // A few entries are searched faster than looked up.
  constexpr int kSearched = 32;
  if (self->entriesCount <= kSearched) {
    for (int i = 0; i < self->entriesCount; ++i) {
      const spSkinEntry& e = self->entries[i];
      if (e.slotIndex == slotIndex && e.name && std::strcmp(e.name, name) == 0) return e.attachment;
    }
    return nullptr;
  }
  auto* index = static_cast<SkinIndex*>(self->entryIndex);
  // The index is filled in through a const skin, so lookups of one skin from several threads have
  // to be serialised.
  if (!index) const_cast<spSkin*>(self)->entryIndex = index = new SkinIndex();
  for (; index->indexed < self->entriesCount; ++index->indexed) {
    const spSkinEntry& e = self->entries[index->indexed];
    // emplace leaves a key that is already there alone, which gives the same answer as the linear
    // search above for duplicates. Nameless entries are passed over but still counted as indexed.
    if (e.name) index->entries.emplace(SkinIndex::Key{e.slotIndex, e.name}, index->indexed);
  }
  auto it = index->entries.find(SkinIndex::Key{slotIndex, name});
  return it == index->entries.end() ? nullptr : self->entries[it->second].attachment;
}
