// Skeleton binary reader: the JSON export's twin in the 3.5 to 3.8 layouts
// (big-endian floats and ints, varints, length-prefixed strings; 3.8 keeps
// attachment, skin and event names in one table and refers to them by index).
#include "reader.h"
#include "timelines.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace spinternal;

namespace {

// The usual ceiling for a count. It keeps doubled vertex counts well inside an int, and lets 16
// bits hold any vertex index of a mesh.
constexpr int kMaxItems = 1 << 16;

// Every read is checked against the bytes left.
class Cursor {
 public:
  // The bytes are borrowed and must stay in place until reading ends.
  Cursor(const unsigned char* p, size_t n) : p_(p), end_(p + n) {}
  size_t left() const { return static_cast<size_t>(end_ - p_); }
  // The reads that follow rely on fail not returning. Callers also ask for a whole array's bytes
  // ahead, so that a false count is refused before memory is allocated for it.
  void need(size_t n) const {
    if (left() < n) fail("the file ends early");
  }
  int byte() {
    need(1);
    return *p_++;
  }
  // Values other than 0 and 1 are refused, which also catches a cursor that has drifted from the
  // layout.
  bool boolean() {
    int b = byte();
    if (b > 1) fail("bad boolean");
    return b != 0;
  }
  int int32() {
    need(4);
    // Built from single bytes, so the host's byte order does not matter. The shifts are unsigned
    // because a high first byte would overflow a signed int.
    unsigned v = (unsigned(p_[0]) << 24) | (unsigned(p_[1]) << 16) | (unsigned(p_[2]) << 8) | unsigned(p_[3]);
    p_ += 4;
    return static_cast<int>(v);
  }
  float number() {
    int bits = int32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Infinities and NaN stop here, so the code that uses the numbers need not test for them.
    if (!std::isfinite(f)) fail("number out of range");
    return f;
  }
  // Seven bits per byte, lowest first, with the top bit set while more follow. AC 02 gives 0x2C +
  // (2 << 7) = 300. When positive is false the lowest bit holds the sign: 300 means 150 and 3
  // means -2.
  int varint(bool positive) {
    unsigned v = 0;
    for (int shift = 0;; shift += 7) {
      int b = byte();
      v |= unsigned(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
      // The fifth byte is the last that can add bits to 32, so it may not announce another.
      if (shift == 28) fail("varint too long");
    }
    // Even the positive form comes out negative if bit 31 is set, which is why callers check for
    // values below 0.
    return positive ? static_cast<int>(v) : static_cast<int>((v >> 1) ^ (0u - (v & 1)));
  }
  // Null for a string the file marks absent.
  bool string(std::string* out) {
    // The length is stored plus one: 0 is an absent string, 1 an empty one and 6 has five bytes.
    // For an absent string out keeps its old value, which callers use for defaults.
    int n = varint(true);
    if (n <= 0) return false;
    need(static_cast<size_t>(n - 1));
    out->assign(reinterpret_cast<const char*>(p_), static_cast<size_t>(n - 1));
    p_ += n - 1;
    // The strings end up as C strings, where a NUL inside would cut them short.
    if (out->find('\0') != std::string::npos) fail("string with a NUL");
    return true;
  }
  // Only an absent string is refused. An empty one passes.
  std::string requiredString(const char* what) {
    std::string s;
    if (!string(&s)) fail(std::string(what) + " without a name");
    return s;
  }
  // A count each of whose items takes at least one byte.
  int count(const char* what, int max = kMaxItems) {
    int n = varint(true);
    if (n < 0 || n > max || static_cast<size_t>(n) > left()) fail(std::string("bad ") + what + " count");
    return n;
  }
  // Gives 0 to limit - 1. With a limit of 0 every index fails, so a reference into an empty list
  // is caught here too.
  int index(int limit, const char* what) {
    int i = varint(true);
    if (i < 0 || i >= limit) fail(std::string(what) + " index out of range");
    return i;
  }
  // Red is in the highest byte and alpha in the lowest: 0xFF8000FF becomes 1, 0.502, 0, 1.
  spColor color() {
    unsigned v = static_cast<unsigned>(int32());
    return {(v >> 24) / 255.f, ((v >> 16) & 0xff) / 255.f, ((v >> 8) & 0xff) / 255.f, (v & 0xff) / 255.f};
  }
  void skip(size_t n) {
    need(n);
    p_ += n;
  }

 private:
  const unsigned char* p_;
  const unsigned char* end_;
};

// These are the type bytes of the file, so their order is fixed by the format. readAttachment
// translates them to spAttachmentType.
enum : int { kRegion, kBoundingBox, kMesh, kLinkedMesh, kPath, kPoint, kClipping };

// Reads one skeleton in a single pass. Sections refer to earlier ones by index, so they can only
// be read in file order, and each field must be consumed even when its value is dropped. New
// objects are hung on the skeleton data before their fields are read, so a failure midway leaves
// them reachable from there.
class BinaryReader {
 public:
  BinaryReader(spSkeletonBinary* self, spSkeletonData* data, Cursor in)
      : self_(self), data_(data), in_(in), scale_(self->scale) {}

  void read() {
    checkScale(scale_);
    std::string s;
    if (in_.string(&s)) data_->hash = dupString(s);
    if (!in_.string(&s)) fail("no editor version");
    // The minor number starts at the third character: "3.8" gives 8, "3.10" gives 10 and is
    // refused, and "4.0" or a bare "3" gives -1.
    minor_ = std::atoi(s.c_str()) == 3 && s.size() > 2 ? std::atoi(s.c_str() + 2) : -1;
    if (minor_ < 5 || minor_ > 8) fail("unsupported editor version " + s + " (3.5 to 3.8 are read)");
    data_->version = dupString(s);
    if (minor_ >= 8) {
      in_.number();  // x
      in_.number();  // y
    }
    data_->width = scaled(in_.number());
    data_->height = scaled(in_.number());
    // Decides whether editor-only fields are present in the rest of the file, so it has to be
    // known before bones, attachments and their vertices are read.
    nonessential_ = in_.boolean();
    if (nonessential_) {
      if (minor_ >= 7) in_.number();    // fps
      in_.string(&s);                   // images
      if (minor_ >= 7) in_.string(&s);  // audio
    }
    if (minor_ >= 8) {
      for (int i = 0, n = in_.count("string"); i < n; ++i) {
        // An absent string still takes a place, as an empty one, because references count
        // positions in this table.
        strings_.emplace_back();
        in_.string(&strings_.back());
      }
    }
    readBones();
    readSlots();
    readConstraints();
    // The default skin comes first and has no name in the file. The count that follows covers the
    // named skins only.
    readSkin("default", true);
    for (int i = 0, n = in_.count("skin"); i < n; ++i) {
      std::string name;
      if (!ref(&name)) fail("skin without a name");
      readSkin(name.c_str(), false);
    }
    // A linked mesh may name a parent in a skin read after it, so this waits for all skins. It has
    // to precede the animations, whose deform timelines are built from the finished attachments.
    resolveLinkedMeshes(data_, self_->attachmentLoader, linked_);
    const int events = in_.count("event");
    reserveForPush(data_->events, data_->eventsCount, events);
    for (int i = 0; i < events; ++i) readEvent();
    const int animations = in_.count("animation");
    reserveForPush(data_->animations, data_->animationsCount, animations);
    for (int i = 0; i < animations; ++i) readAnimation();
  }

 private:
  spSkeletonBinary* self_;
  spSkeletonData* data_;
  Cursor in_;
  float scale_;
  int minor_ = 6;
  bool nonessential_ = false;
  // Linked meshes whose parents are still to be found. The skins own the meshes, and these records
  // only point at them.
  std::vector<LinkedMesh> linked_;
  std::vector<std::string> strings_;
  NameIndex skins_;

  // A length at the reader's scale.
  float scaled(float v) const { return times(v, scale_, "number"); }

  // A name: from the table in 3.8 (index + 1, 0 for none), inline before.
  bool ref(std::string* out) {
    // As with Cursor::string, false leaves out unchanged. In the table form 3 means strings_[2],
    // and a value equal to the table's size is the last valid one.
    if (minor_ < 8) return in_.string(out);
    int i = in_.varint(true);
    if (i == 0) return false;
    if (i < 0 || static_cast<size_t>(i) > strings_.size()) fail("string reference out of range");
    *out = strings_[static_cast<size_t>(i - 1)];
    return true;
  }

  void readBones() {
    const int n = in_.count("bone");
    reserveForPush(data_->bones, data_->bonesCount, n);
    for (int i = 0; i < n; ++i) {
      std::string name = in_.requiredString("bone");
      // The root has no parent field in the file. The limit of i lets a bone name only an earlier
      // one, so parents always precede children and no cycle can form.
      spBoneData* parent = i ? data_->bones[in_.index(i, "parent bone")] : nullptr;
      spBoneData* d = static_cast<spBoneData*>(std::calloc(1, sizeof(spBoneData)));
      d->index = i;
      d->name = dupString(name);
      d->parent = parent;
      append(data_->bones, data_->bonesCount, d);
      d->rotation = in_.number();
      d->x = scaled(in_.number());
      d->y = scaled(in_.number());
      d->scaleX = in_.number();
      d->scaleY = in_.number();
      d->shearX = in_.number();
      d->shearY = in_.number();
      d->length = scaled(in_.number());
      int mode = in_.varint(true);
      // Checked before the cast, so the enum never holds a value outside its range.
      if (mode < 0 || mode > SP_TRANSFORMMODE_NOSCALEORREFLECTION) fail("bad bone transform");
      d->transformMode = static_cast<spTransformMode>(mode);
      if (minor_ >= 8) d->skinRequired = in_.boolean();
      if (nonessential_) in_.int32();  // editor colour
    }
  }

  void readSlots() {
    const int n = in_.count("slot");
    reserveForPush(data_->slots, data_->slotsCount, n);
    for (int i = 0; i < n; ++i) {
      std::string name = in_.requiredString("slot");
      spSlotData* d = static_cast<spSlotData*>(std::calloc(1, sizeof(spSlotData)));
      d->index = i;
      d->name = dupString(name);
      append(data_->slots, data_->slotsCount, d);
      // The bones must already be loaded, since the slot keeps a direct pointer to its bone.
      d->boneData = data_->bones[in_.index(data_->bonesCount, "slot bone")];
      d->color = in_.color();
      if (minor_ >= 6) {
        unsigned dark = static_cast<unsigned>(in_.int32());
        // All bits set means no dark colour. Otherwise the low three bytes are red, green and blue
        // and the top one is ignored: 0x00FF8000 becomes 1, 0.502, 0.
        if (dark != 0xffffffffu) {
          d->hasDarkColor = 1;
          d->darkColor = {((dark >> 16) & 0xff) / 255.f, ((dark >> 8) & 0xff) / 255.f, (dark & 0xff) / 255.f, 1};
        }
      }
      std::string attachment;
      if (ref(&attachment)) d->attachmentName = dupString(attachment);
      int blend = in_.varint(true);
      if (blend < 0 || blend > SP_BLEND_MODE_SCREEN) fail("bad blend mode");
      d->blendMode = static_cast<spBlendMode>(blend);
    }
  }

  // Reads the part that IK, transform and path constraints share: name, order, the 3.8 flag and
  // the bones. The cursor is left on the first field of the particular kind.
  template <typename D>
  D* constraintHead(D**& list, int& count, const char* what) {
    D* d = static_cast<D*>(std::calloc(1, sizeof(D)));
    push(list, count, d);
    d->name = dupString(in_.requiredString(what).c_str());
    d->order = in_.varint(true);
    if (minor_ >= 8) d->skinRequired = in_.boolean();
    const int n = in_.count("constraint bone");
    reserveForPush(d->bones, d->bonesCount, n);
    for (int k = 0; k < n; ++k)
      append(d->bones, d->bonesCount, data_->bones[in_.index(data_->bonesCount, "constraint bone")]);
    if (d->bonesCount == 0) fail(std::string(what) + " constraint without bones");
    return d;
  }

  void readConstraints() {
    for (int i = 0, n = in_.count("ik"); i < n; ++i) {
      spIkConstraintData* d = constraintHead(data_->ikConstraints, data_->ikConstraintsCount, "ik");
      if (d->bonesCount > 2) fail("IK constraint with more than two bones");
      d->target = data_->bones[in_.index(data_->bonesCount, "ik target")];
      d->mix = in_.number();
      if (minor_ >= 8) d->softness = scaled(in_.number());
      // The direction is one signed byte: 0xFF is -1 and gives -1, while 0 and 1 both give 1.
      d->bendDirection = static_cast<signed char>(in_.byte()) < 0 ? -1 : 1;
      if (minor_ >= 7) {
        d->compress = in_.boolean();
        d->stretch = in_.boolean();
        d->uniform = in_.boolean();
      }
    }
    for (int i = 0, n = in_.count("transform"); i < n; ++i) {
      spTransformConstraintData* d =
          constraintHead(data_->transformConstraints, data_->transformConstraintsCount, "transform");
      d->target = data_->bones[in_.index(data_->bonesCount, "transform target")];
      if (minor_ >= 6) {
        d->local = in_.boolean();
        d->relative = in_.boolean();
      }
      // Only the x and y offsets are lengths and follow the reader's scale. Angles, scale offsets,
      // shear and mixes are taken as they are.
      d->offsetRotation = in_.number();
      d->offsetX = scaled(in_.number());
      d->offsetY = scaled(in_.number());
      d->offsetScaleX = in_.number();
      d->offsetScaleY = in_.number();
      d->offsetShearY = in_.number();
      d->rotateMix = in_.number();
      d->translateMix = in_.number();
      d->scaleMix = in_.number();
      d->shearMix = in_.number();
    }
    for (int i = 0, n = in_.count("path"); i < n; ++i) {
      spPathConstraintData* d = constraintHead(data_->pathConstraints, data_->pathConstraintsCount, "path");
      // A path constraint aims at a slot, unlike the other two kinds, which aim at a bone.
      d->target = data_->slots[in_.index(data_->slotsCount, "path target")];
      // Declarators in one declaration are initialised from left to right, so the three values are
      // read in file order.
      int position = in_.varint(true), spacing = in_.varint(true), rotate = in_.varint(true);
      if (position < 0 || position > 1 || spacing < 0 || spacing > 2 || rotate < 0 || rotate > 2)
        fail("bad path constraint mode");
      d->positionMode = static_cast<spPositionMode>(position);
      d->spacingMode = static_cast<spSpacingMode>(spacing);
      d->rotateMode = static_cast<spRotateMode>(rotate);
      d->offsetRotation = in_.number();
      d->position = in_.number();
      // Position is a length only in fixed mode, and spacing is one in all modes but percent.
      // Scaling a fraction would move the bones, so the modes have to be read before these values.
      if (d->positionMode == SP_POSITION_MODE_FIXED) d->position = scaled(d->position);
      d->spacing = in_.number();
      if (d->spacingMode != SP_SPACING_MODE_PERCENT) d->spacing = scaled(d->spacing);
      d->rotateMix = in_.number();
      d->translateMix = in_.number();
    }
  }

  // 3.8: a skin's own bones and constraints, by index.
  template <typename D>
  void skinList(D**& out, int& count, D* const* all, int allCount, const char* what) {
    // The skin gets pointers to the skeleton's own objects, not copies, and does not own them.
    for (int k = 0, n = in_.count(what); k < n; ++k) push(out, count, all[in_.index(allCount, what)]);
  }

  // A named skin has its 3.8 lists ahead of the slot count, while the default skin starts with the
  // slot count itself. A count of 0 there means the file has no default skin, and none is created.
  void readSkin(const char* name, bool isDefault) {
    int slots = isDefault ? in_.count("skin slot") : 0;
    if (isDefault && slots == 0) return;
    // The default skin was entered in the index as well, so a named skin called "default" is
    // refused after it.
    if (skins_.find(name) >= 0) fail(std::string("duplicate skin: ") + name);
    spSkin* skin = static_cast<spSkin*>(std::calloc(1, sizeof(spSkin)));
    skin->name = dupString(name);
    push(data_->skins, data_->skinsCount, skin);
    skins_.add(skin->name, data_->skinsCount - 1);
    if (isDefault) data_->defaultSkin = skin;
    if (!isDefault) {
      if (minor_ >= 8) {
        skinList(skin->bones, skin->bonesCount, data_->bones, data_->bonesCount, "skin bone");
        skinList(skin->ikConstraints, skin->ikConstraintsCount, data_->ikConstraints, data_->ikConstraintsCount,
                 "skin ik");
        skinList(skin->transformConstraints, skin->transformConstraintsCount, data_->transformConstraints,
                 data_->transformConstraintsCount, "skin transform");
        skinList(skin->pathConstraints, skin->pathConstraintsCount, data_->pathConstraints, data_->pathConstraintsCount,
                 "skin path");
      }
      slots = in_.count("skin slot");
    }
    for (int i = 0; i < slots; ++i) {
      int slotIndex = in_.index(data_->slotsCount, "skin slot");
      const int n = in_.count("attachment");
      reserveForPush(skin->entries, skin->entriesCount, n);
      for (int k = 0; k < n; ++k) {
        std::string key;
        if (!ref(&key)) fail("attachment without a name");
        // The key is what lookups and deform timelines use. The attachment may carry a different
        // name of its own.
        spAttachment* a = readAttachment(skin, slotIndex, key);
        if (a) append(skin->entries, skin->entriesCount, spSkinEntry{slotIndex, dupString(key), a});
      }
    }
  }

  // Freed unless a skin takes it.
  struct Guard {
    // Reading a field after the attachment was created can fail, and the destructor then frees it.
    // Setting this to null hands the attachment on, since disposing null does nothing.
    spAttachment* a = nullptr;
    ~Guard() { spAttachment_dispose(a); }
  };

  spAttachment* create(Guard& guard, spSkin* skin, spAttachmentType type, const std::string& name,
                       const std::string& path) {
    spAttachmentLoader* loader = self_->attachmentLoader;
    // The guard holds the result before anything else can fail. The loader's own message is used
    // when it refuses.
    guard.a = spAttachmentLoader_createAttachment(loader, skin, type, name.c_str(), path.c_str());
    if (!guard.a) failFromLoader(loader, name.c_str());
    return guard.a;
  }

  spAttachment* readAttachment(spSkin* skin, int slotIndex, const std::string& key) {
    std::string name = key, path;
    // The result is ignored on purpose: an absent name leaves the key in place as the attachment's
    // name.
    ref(&name);
    int type = in_.byte();
    Guard guard;
    spAttachmentLoader* loader = self_->attachmentLoader;
    switch (type) {
      case kRegion: {
        // Without a path of its own, the picture is looked up under the attachment's name.
        if (!ref(&path)) path = name;
        auto* r = reinterpret_cast<spRegionAttachment*>(create(guard, skin, SP_ATTACHMENT_REGION, name, path));
        r->rotation = in_.number();
        r->x = scaled(in_.number());
        r->y = scaled(in_.number());
        r->scaleX = in_.number();
        r->scaleY = in_.number();
        r->width = scaled(in_.number());
        r->height = scaled(in_.number());
        r->color = in_.color();
        // The corners depend on the fields just read and on the region sizes set by the loader, so
        // this comes last.
        spRegionAttachment_updateOffset(r);
        break;
      }
      case kBoundingBox:
      case kPath: {
        spAttachmentType kind = type == kPath ? SP_ATTACHMENT_PATH : SP_ATTACHMENT_BOUNDING_BOX;
        spAttachment* a = create(guard, skin, kind, name, name);
        bool closed = false, constantSpeed = false;
        if (type == kPath) {
          // The two flags stand before the vertices in the file, so they are held back until the
          // path's fields are filled in.
          closed = in_.boolean();
          constantSpeed = in_.boolean();
        }
        int vertexCount = in_.count("vertex");
        readVertices(reinterpret_cast<spVertexAttachment*>(a), vertexCount);
        if (type == kPath) {
          auto* p = reinterpret_cast<spPathAttachment*>(a);
          p->closed = closed;
          p->constantSpeed = constantSpeed;
          // One length for every three vertices, so nine vertices have three lengths. No count is
          // stored for them in the file.
          p->lengthsLength = vertexCount / 3;
          in_.need(static_cast<size_t>(p->lengthsLength) * 4);
          p->lengths = newArray<float>(p->lengthsLength);
          for (int i = 0; i < p->lengthsLength; ++i) p->lengths[i] = scaled(in_.number());
        }
        if (nonessential_) in_.int32();
        break;
      }
      case kMesh: {
        if (!ref(&path)) path = name;
        auto* m = reinterpret_cast<spMeshAttachment*>(create(guard, skin, SP_ATTACHMENT_MESH, name, path));
        m->color = in_.color();
        int vertexCount = in_.count("vertex", kMaxItems);
        // Two floats of four bytes for each vertex, checked before the array is allocated.
        in_.need(static_cast<size_t>(vertexCount) * 8);
        m->regionUVs = newArray<float>(vertexCount * 2);
        for (int i = 0; i < vertexCount * 2; ++i) m->regionUVs[i] = in_.number();
        // This counts corner indexes, not triangles, and each takes two bytes. count() only
        // vouches for one, hence the second check.
        m->trianglesCount = in_.count("triangle", kMaxItems * 8);
        in_.need(static_cast<size_t>(m->trianglesCount) * 2);
        m->triangles = newArray<unsigned short>(m->trianglesCount);
        // Each index is held below the vertex count, so drawing the triangles cannot reach past
        // the vertex arrays.
        for (int i = 0; i < m->trianglesCount; ++i) m->triangles[i] = shortIndex(vertexCount);
        readVertices(&m->super, vertexCount);
        const int hull = in_.varint(true);
        if (hull < 0 || hull > vertexCount) fail("bad mesh hull");
        // The file counts hull vertices and the field counts floats, so a hull of 4 is stored as
        // 8.
        m->hullLength = hull * 2;
        if (nonessential_) {
          m->edgesCount = in_.count("edge", kMaxItems * 8);
          in_.need(static_cast<size_t>(m->edgesCount) * 2);
          m->edges = newArray<int>(m->edgesCount);
          // Edge entries are limited by the number of coordinates instead of vertices: with 4
          // vertices, 0 to 8 are accepted.
          for (int i = 0; i < m->edgesCount; ++i) m->edges[i] = shortIndex(vertexCount * 2 + 1);
          m->width = scaled(in_.number());
          m->height = scaled(in_.number());
        }
        // Uses worldVerticesLength from readVertices, the regionUVs above and the page rectangle
        // from the loader, so all three must be in place.
        spMeshAttachment_updateUVs(m);
        break;
      }
      case kLinkedMesh: {
        if (!ref(&path)) path = name;
        auto* m = reinterpret_cast<spMeshAttachment*>(create(guard, skin, SP_ATTACHMENT_LINKED_MESH, name, path));
        m->color = in_.color();
        std::string skinName, parent;
        // A missing skin name is not an error. It leaves skinName empty for resolveLinkedMeshes.
        ref(&skinName);
        if (!ref(&parent)) fail("linked mesh without a parent");
        m->inheritDeform = in_.boolean();
        if (nonessential_) {
          m->width = scaled(in_.number());
          m->height = scaled(in_.number());
        }
        // The vertices, triangles and uvs are still missing at this point, so the mesh is put off
        // until the skins are complete.
        linked_.push_back({m, skinName, parent, slotIndex});
        spAttachment* a = guard.a;
        guard.a = nullptr;  // configured once its parent is known
        return a;
      }
      case kPoint: {
        auto* p = reinterpret_cast<spPointAttachment*>(create(guard, skin, SP_ATTACHMENT_POINT, name, name));
        p->rotation = in_.number();
        p->x = scaled(in_.number());
        p->y = scaled(in_.number());
        if (nonessential_) p->color = in_.color();
        break;
      }
      case kClipping: {
        auto* c = reinterpret_cast<spClippingAttachment*>(create(guard, skin, SP_ATTACHMENT_CLIPPING, name, name));
        c->endSlot = data_->slots[in_.index(data_->slotsCount, "clipping end slot")];
        readVertices(&c->super, in_.count("vertex"));
        if (nonessential_) c->color = in_.color();
        break;
      }
      default:
        fail("unknown attachment type of " + name);
    }
    // The hook should see a finished attachment, so it runs after the last field. Only then does
    // the guard let go, as returning would otherwise free what the caller receives.
    spAttachmentLoader_configureAttachment(loader, guard.a);
    spAttachment* a = guard.a;
    guard.a = nullptr;
    return a;
  }

  unsigned short shortIndex(int limit) {
    // High byte first, in separate declarators to fix the order of the two reads. Bytes 01 02 give
    // 258.
    int hi = in_.byte(), lo = in_.byte();
    int v = (hi << 8) | lo;
    if (v >= limit) fail("index past the vertices");
    return static_cast<unsigned short>(v);
  }

  void readVertices(spVertexAttachment* v, int vertexCount) {
    // Set for both layouts, as it counts the resulting world coordinates. In the weighted layout
    // the stored arrays have other lengths.
    v->worldVerticesLength = vertexCount * 2;
    if (!in_.boolean()) {
      in_.need(static_cast<size_t>(vertexCount) * 8);
      v->verticesCount = vertexCount * 2;
      v->vertices = newArray<float>(v->verticesCount);
      for (int i = 0; i < v->verticesCount; ++i) v->vertices[i] = scaled(in_.number());
      return;
    }
    std::vector<int> bones;
    std::vector<float> weights;
    for (int i = 0; i < vertexCount; ++i) {
      int n = in_.varint(true);
      if (n < 1 || n > data_->bonesCount) fail("bad vertex bone count");
      // An influence takes at least 13 bytes: one or more for the bone index and twelve for its
      // three floats.
      in_.need(static_cast<size_t>(n) * 13);
      // Builds the layout that spVertexAttachment_computeWorldVerticesRange walks. A vertex on
      // bones 2 and 5 adds 2, 2, 5 to the bones and six floats to the weights. Positions are
      // scaled and the weight is not.
      bones.push_back(n);
      for (int k = 0; k < n; ++k) {
        bones.push_back(in_.index(data_->bonesCount, "vertex bone"));
        weights.push_back(scaled(in_.number()));
        weights.push_back(scaled(in_.number()));
        weights.push_back(in_.number());
      }
    }
    setWeightedVertices(v, bones, weights);
  }

  void readEvent() {
    spEventData* e = static_cast<spEventData*>(std::calloc(1, sizeof(spEventData)));
    append(data_->events, data_->eventsCount, e);
    std::string name;
    if (!ref(&name)) fail("event without a name");
    e->name = dupString(name);
    // Signed varint, so small negative values stay short.
    e->intValue = in_.varint(false);
    e->floatValue = in_.number();
    std::string s;
    if (in_.string(&s)) e->stringValue = dupString(s);
    // Volume and balance follow only if an audio path is present, so the skip hangs on the string
    // being there. Before 3.7 the version test keeps the string from being read at all.
    if (minor_ >= 7 && in_.string(&s)) {
      in_.skip(8);  // volume, balance
      spLog("Skeleton: audio of event %s skipped", e->name);
    }
  }

  // ---------------------------------------------------------------- animations

  float time(const Timeline& t) {
    // Equal times are allowed, but going back is not. The check looks at the last stored time, so
    // each frame must be added before the next time is read.
    float v = in_.number();
    if (v < 0 || (!t.times.empty() && v < t.times.back())) fail("frame times out of order");
    return v;
  }

  void curve(int frame, int frames, CurveKind* kind, float* bezier) {
    *kind = kCurveLinear;
    // The last frame has nothing to blend towards and no curve byte in the file. Reading one there
    // would shift everything that follows.
    if (frame + 1 >= frames) return;
    switch (in_.byte()) {
      case 0:
        break;
      case 1:
        *kind = kCurveStepped;
        break;
      case 2:
        *kind = kCurveBezier;
        // The four control values are read for this kind only. Otherwise bezier keeps what the
        // caller put there.
        for (int i = 0; i < 4; ++i) bezier[i] = in_.number();
        break;
      default:
        fail("unknown curve");
    }
  }

  // Reads time, values and curve for each frame. One scale applies to all values, so it fits
  // timelines whose values share a unit, and the stride may not exceed the four places of v.
  void readCurveFrames(CurveTimeline* t, int frames, float scale) {
    t->reserve(frames);
    for (int f = 0; f < frames; ++f) {
      float at = time(*t), v[4];
      for (int i = 0; i < t->stride; ++i) v[i] = times(in_.number(), scale, "number");
      CurveKind kind;
      float bezier[4] = {0, 0, 1, 1};
      curve(f, frames, &kind, bezier);
      t->addFrame(at, v, kind, bezier);
    }
  }

  // A timeline without frames stays with its owner and is freed there, so the animation holds only
  // timelines with at least one frame.
  static void keep(AnimationImpl* anim, std::unique_ptr<Timeline>& t) {
    if (!t->times.empty()) addTimeline(anim, t.release());
  }

  void readAnimation() {
    std::string name = in_.requiredString("animation");
    AnimationImpl* anim = newAnimation(name.c_str());
    // Every timeline here knows its frame count before its frames, so its
    // arrays are sized once and can live in the animation's arena.
    FrameArena::current() = &anim->arena;
    // Attached before any timeline is read, so the animation and its arena are already reachable
    // from the skeleton data if a later read fails.
    append<spAnimation*>(data_->animations, data_->animationsCount, anim);

    for (int i = 0, n = in_.count("slot timeline"); i < n; ++i) {
      int slotIndex = in_.index(data_->slotsCount, "timeline slot");
      for (int k = 0, m = in_.count("slot timeline"); k < m; ++k) {
        int type = in_.byte();
        int frames = in_.count("frame");
        if (type == 0) {
          std::unique_ptr<Timeline> owner(new AttachmentTimeline());
          auto* t = static_cast<AttachmentTimeline*>(owner.get());
          t->type = SP_TIMELINE_ATTACHMENT;
          t->index = slotIndex;
          t->times.reserve(static_cast<size_t>(frames));
          t->names.reserve(static_cast<size_t>(frames));
          for (int f = 0; f < frames; ++f) {
            float at = time(*t);
            std::string s;
            // An absent name is stored as null instead of being skipped, because names and times
            // must stay the same length.
            t->names.push_back(ref(&s) ? dupString(s) : nullptr);
            t->times.push_back(at);
          }
          keep(anim, owner);
        } else if (type == 1) {
          std::unique_ptr<Timeline> owner(new ColorTimeline());
          auto* t = static_cast<ColorTimeline*>(owner.get());
          t->type = SP_TIMELINE_COLOR;
          t->index = slotIndex;
          // Red, green, blue and alpha. They come packed in one int, not as floats, so
          // readCurveFrames cannot read them.
          t->stride = 4;
          t->reserve(frames);
          for (int f = 0; f < frames; ++f) {
            float at = time(*t);
            spColor c = in_.color();
            float v[4] = {c.r, c.g, c.b, c.a};
            CurveKind kind;
            float bezier[4] = {0, 0, 1, 1};
            curve(f, frames, &kind, bezier);
            t->addFrame(at, v, kind, bezier);
          }
          keep(anim, owner);
        } else if (type == 2) {
          std::unique_ptr<Timeline> owner(new ColorTimeline());
          auto* t = static_cast<ColorTimeline*>(owner.get());
          t->type = SP_TIMELINE_TWOCOLOR;
          t->index = slotIndex;
          // The four light components and three dark ones. The dark colour's top byte is ignored,
          // as it is for slots.
          t->stride = 7;
          t->reserve(frames);
          for (int f = 0; f < frames; ++f) {
            float at = time(*t);
            spColor c = in_.color();
            unsigned dark = static_cast<unsigned>(in_.int32());
            float v[7] = {
                c.r, c.g, c.b, c.a, ((dark >> 16) & 0xff) / 255.f, ((dark >> 8) & 0xff) / 255.f, (dark & 0xff) / 255.f};
            CurveKind kind;
            float bezier[4] = {0, 0, 1, 1};
            curve(f, frames, &kind, bezier);
            t->addFrame(at, v, kind, bezier);
          }
          keep(anim, owner);
        } else {
          fail("unknown slot timeline");
        }
      }
    }

    for (int i = 0, n = in_.count("bone timeline"); i < n; ++i) {
      int boneIndex = in_.index(data_->bonesCount, "timeline bone");
      for (int k = 0, m = in_.count("bone timeline"); k < m; ++k) {
        int type = in_.byte();
        // The byte is never negative, so this one test is enough before it indexes kTypes.
        if (type > 3) fail("unknown bone timeline");
        int frames = in_.count("frame");
        std::unique_ptr<Timeline> owner(new BoneTimeline());
        auto* t = static_cast<BoneTimeline*>(owner.get());
        t->index = boneIndex;
        static const spTimelineType kTypes[] = {SP_TIMELINE_ROTATE, SP_TIMELINE_TRANSLATE, SP_TIMELINE_SCALE,
                                                SP_TIMELINE_SHEAR};
        t->type = kTypes[type];
        t->stride = type == 0 ? 1 : 2;
        // Only translation is a length. Rotation, scale and shear keep their values.
        readCurveFrames(t, frames, type == 1 ? scale_ : 1);
        keep(anim, owner);
      }
    }

    for (int i = 0, n = in_.count("ik timeline"); i < n; ++i) {
      std::unique_ptr<Timeline> owner(new IkTimeline());
      auto* t = static_cast<IkTimeline*>(owner.get());
      t->type = SP_TIMELINE_IKCONSTRAINT;
      t->index = in_.index(data_->ikConstraintsCount, "ik timeline");
      // Mix, softness, bend direction, compress and stretch. Versions without some of these fields
      // get 0 for them, so the timeline has one shape for all versions.
      t->stride = 5;
      const int frames = in_.count("frame");
      t->reserve(frames);
      for (int f = 0; f < frames; ++f) {
        float at = time(*t), v[5] = {in_.number(), 0, 1, 0, 0};
        if (minor_ >= 8) v[1] = scaled(in_.number());
        v[2] = static_cast<signed char>(in_.byte()) < 0 ? -1.f : 1.f;
        if (minor_ >= 7) {
          v[3] = in_.boolean();
          v[4] = in_.boolean();
        }
        CurveKind kind;
        float bezier[4] = {0, 0, 1, 1};
        curve(f, frames, &kind, bezier);
        t->addFrame(at, v, kind, bezier);
      }
      keep(anim, owner);
    }
    for (int i = 0, n = in_.count("transform timeline"); i < n; ++i) {
      std::unique_ptr<Timeline> owner(new TransformTimeline());
      auto* t = static_cast<TransformTimeline*>(owner.get());
      t->type = SP_TIMELINE_TRANSFORMCONSTRAINT;
      t->index = in_.index(data_->transformConstraintsCount, "transform timeline");
      t->stride = 4;
      // All four values are mixes, so nothing is scaled.
      readCurveFrames(t, in_.count("frame"), 1);
      keep(anim, owner);
    }
    for (int i = 0, n = in_.count("path timeline"); i < n; ++i) {
      int index = in_.index(data_->pathConstraintsCount, "path timeline");
      const spPathConstraintData* d = data_->pathConstraints[index];
      for (int k = 0, m = in_.count("path timeline"); k < m; ++k) {
        int type = in_.byte();
        if (type > 2) fail("unknown path timeline");
        std::unique_ptr<Timeline> owner(new PathTimeline());
        auto* t = static_cast<PathTimeline*>(owner.get());
        static const spTimelineType kTypes[] = {SP_TIMELINE_PATHCONSTRAINTPOSITION, SP_TIMELINE_PATHCONSTRAINTSPACING,
                                                SP_TIMELINE_PATHCONSTRAINTMIX};
        t->type = kTypes[type];
        t->index = index;
        t->stride = type == 2 ? 2 : 1;
        float scale = 1;
        // The units follow the constraint's modes, as in readConstraints, so that animated values
        // match the setup pose. Mix timelines stay at 1.
        if (type == 0 && d->positionMode == SP_POSITION_MODE_FIXED) scale = scale_;
        if (type == 1 && d->spacingMode != SP_SPACING_MODE_PERCENT) scale = scale_;
        readCurveFrames(t, in_.count("frame"), scale);
        keep(anim, owner);
      }
    }
    for (int i = 0, n = in_.count("deform skin"); i < n; ++i) {
      // The index counts the skins actually stored, so a default skin left out for having no slots
      // takes no number.
      spSkin* skin = data_->skins[in_.index(data_->skinsCount, "deform skin")];
      for (int s = 0, slots = in_.count("deform slot"); s < slots; ++s) {
        int slotIndex = in_.index(data_->slotsCount, "deform slot");
        for (int k = 0, m = in_.count("deform timeline"); k < m; ++k) {
          std::string attachment;
          if (!ref(&attachment)) fail("deform attachment without a name");
          // Goes by the skin entry's key, and relies on linked meshes having been resolved.
          const spAttachment* a = spSkin_getAttachment(skin, slotIndex, attachment.c_str());
          if (!isVertexAttachment(a)) fail("Deform attachment not found: " + attachment);
          std::unique_ptr<DeformTimeline> t = newDeformTimeline(slotIndex, a);
          std::vector<float> frame(static_cast<size_t>(t->stride));
          int frames = in_.count("frame");
          t->reserve(frames);
          for (int f = 0; f < frames; ++f) {
            float at = time(*t);
            // The file stores only the run of values that changed, and the rest must be 0, not the
            // previous frame's. With stride 8, start 2 and count 3, places 2 to 4 are filled. A
            // count of 0 has no start field and leaves the whole frame at 0.
            std::fill(frame.begin(), frame.end(), 0.f);
            int count = in_.varint(true);
            if (count) {
              int start = in_.varint(true);
              if (count < 0 || start < 0 || static_cast<long>(start) + count > t->stride) fail("bad deform frame");
              in_.need(static_cast<size_t>(count) * 4);
              for (int v = 0; v < count; ++v) frame[start + v] = scaled(in_.number());
            }
            CurveKind kind;
            float bezier[4] = {0, 0, 1, 1};
            curve(f, frames, &kind, bezier);
            addDeformFrame(t.get(), at, frame, kind, bezier);
          }
          // The same rule as keep(), which takes only a pointer to the base Timeline type.
          if (!t->times.empty()) addTimeline(anim, t.release());
        }
      }
    }

    if (int frames = in_.count("draw order")) {
      std::unique_ptr<Timeline> owner(new DrawOrderTimeline());
      auto* t = static_cast<DrawOrderTimeline*>(owner.get());
      t->type = SP_TIMELINE_DRAWORDER;
      t->times.reserve(static_cast<size_t>(frames));
      for (int f = 0; f < frames; ++f) {
        t->times.push_back(time(*t));
        std::vector<std::pair<int, int>> offsets;
        for (int k = 0, m = in_.count("draw order offset", data_->slotsCount); k < m; ++k) {
          // Read in its own statement, because the order in which function arguments are evaluated
          // is not fixed.
          int slot = in_.index(data_->slotsCount, "draw order slot");
          // The offset is not in the signed form, so a move backwards is stored as all 32 bits: FF
          // FF FF FF 0F is -1.
          offsets.emplace_back(slot, in_.varint(true));
        }
        // A frame without offsets is stored as an empty list, not as a full order.
        t->orders.push_back(offsets.empty() ? std::vector<int>() : drawOrderFromOffsets(data_->slotsCount, offsets));
      }
      keep(anim, owner);
    }

    if (int frames = in_.count("event frame")) {
      std::unique_ptr<Timeline> owner(new EventTimeline());
      auto* t = static_cast<EventTimeline*>(owner.get());
      t->type = SP_TIMELINE_EVENT;
      t->times.reserve(static_cast<size_t>(frames));
      for (int f = 0; f < frames; ++f) {
        float at = time(*t);
        spEventData* d = data_->events[in_.index(data_->eventsCount, "event")];
        spEvent* e = static_cast<spEvent*>(std::calloc(1, sizeof(spEvent)));
        e->data = d;
        e->time = at;
        // Added to the timeline before the remaining fields are read, so the event is not lost if
        // one of them fails.
        t->events.push_back(e);
        t->times.push_back(at);
        e->intValue = in_.varint(false);
        e->floatValue = in_.number();
        std::string s;
        // The string is in the file only when the flag is 1, and the short circuit keeps it from
        // being read otherwise. In that case the frame gets a copy of the event's default, so each
        // event holds its own string.
        e->stringValue = dupString(in_.boolean() && in_.string(&s) ? s.c_str() : d->stringValue);
      }
      keep(anim, owner);
    }
    // Runs last, when all timelines have been added.
    finishAnimation(anim);
  }
};

// The reader exists only for this call. readGuarded supplies the skeleton data to fill and gets
// the place for the error text.
spSkeletonData* readBinary(spSkeletonBinary* self, const unsigned char* bytes, size_t length, const char* path) {
  return readGuarded(&self->error, path,
                     [&](spSkeletonData* data) { BinaryReader(self, data, Cursor(bytes, length)).read(); });
}

}  // namespace

// The two ways to create a reader pass either a loader or an atlas to createReader, with null for
// the other.
spSkeletonBinary* spSkeletonBinary_create(spAttachmentLoader* loader) {
  return createReader<spSkeletonBinary>(loader, nullptr);
}
spSkeletonBinary* spSkeletonBinary_createWithAtlas(spAtlas* atlas) {
  return createReader<spSkeletonBinary>(nullptr, atlas);
}
void spSkeletonBinary_dispose(spSkeletonBinary* self) { disposeReader(self); }

spSkeletonData* spSkeletonBinary_readSkeletonData(spSkeletonBinary* self, const unsigned char* data, int length) {
  // Bad arguments give null without an error text. A length of 0 passes on to the reader, which
  // cannot get its first byte.
  if (!self || !data || length < 0) return nullptr;
  return readBinary(self, data, static_cast<size_t>(length), nullptr);
}

// The file's bytes are needed only during the callback, because names and arrays are copied out of
// them.
spSkeletonData* spSkeletonBinary_readSkeletonDataFile(spSkeletonBinary* self, const char* path) {
  if (!self || !path) return nullptr;
  return readFileWith(&self->error, path, [&](const char* bytes, size_t length) {
    return readBinary(self, reinterpret_cast<const unsigned char*>(bytes), length, path);
  });
}
