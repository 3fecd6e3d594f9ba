// Skeleton JSON reader (editor export of the 3.5 to 3.8 generations).
#include "reader.h"
#include "timelines.h"

#include <mxjson/SafeParse.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace spinternal;
using rapidjson::Value;

namespace {

// Sane limits: a skeleton beyond them is damaged, not big.
constexpr int kMaxItems = 1 << 16;
// With at most 65536 vertices the highest triangle index is 65535, the most an unsigned short
// holds, so the cast in readMesh loses nothing.
constexpr int kMaxMeshVertices = 1 << 16;  // triangle indices are 16-bit

// The value found under key, or null when the key is absent. A JSON null is still a value and
// comes back as one, so callers tell "left out" from "null" by themselves. The pointer leads into
// the document and holds only as long as that does.
const Value* member(const Value& object, const char* key) {
  if (!object.IsObject()) fail(std::string("object expected for ") + key);
  auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// Scalars are read the way the editor's player reads them: any scalar is
// taken for any key, a number giving its value and anything else 0 (a whole
// number read also takes true as 1 and cuts fractions toward zero; booleans
// are whole numbers other than 0). Objects and lists are a wrong structure.
[[noreturn]] void notScalar(const char* key, const char* wanted) { fail(std::string(key) + " is not " + wanted); }

// A JSON number as a float; one beyond the float range refuses the file.
float toFloat(double d, const char* what) {
  // The bound lies a little below the largest float (about 3.4e38), so the cast below can't turn a
  // finite double into infinity.
  if (!std::isfinite(d) || std::fabs(d) > 3.0e38) fail(std::string(what) + " is out of range");
  return static_cast<float>(d);
}

// The default stands in only for an absent key. One that is there but holds no number reads as 0
// whatever def is: "scaleX": null gives a bone the scale 0, not 1. True gives 0 here as well,
// while integerField makes it 1.
float number(const Value& object, const char* key, float def) {
  const Value* v = member(object, key);
  if (!v) return def;
  if (v->IsObject() || v->IsArray()) notScalar(key, "a number");
  if (!v->IsNumber()) return 0;
  return toFloat(v->GetDouble(), key);
}

// The strict reader, for list items used as counts and indices: unlike integerField it refuses
// fractions and anything that isn't a number. The range test is written as a negation so that NaN
// fails it too. When max lies below min, as with indices into an empty list (0 to -1), every value
// is refused.
int integer(const Value& v, const char* what, int min, int max) {
  if (!v.IsNumber()) fail(std::string(what) + " is not a number");
  double d = v.GetDouble();
  if (!(d >= min && d <= max) || d != std::floor(d)) fail(std::string(what) + " is out of range");
  return static_cast<int>(d);
}

// Cuts toward zero before the range test: 2.9 gives 2 and -2.9 gives -2. The range is the same on
// both sides of 0, so -2147483648 is refused although an int could hold it.
int integerField(const Value& object, const char* key, int def) {
  const Value* v = member(object, key);
  if (!v) return def;
  if (v->IsObject() || v->IsArray()) notScalar(key, "a number");
  if (v->IsBool()) return v->GetBool() ? 1 : 0;
  if (!v->IsNumber()) return 0;
  double d = std::trunc(v->GetDouble());
  if (!(d >= -2147483647.0 && d <= 2147483647.0)) fail(std::string(key) + " is out of range");
  return static_cast<int>(d);
}

// A number is cut to a whole one first, so 0.5 is false while -1 and 1.5 are true. A key holding
// null or text is false even where def is true; only an absent key takes def.
bool boolean(const Value& object, const char* key, bool def) {
  const Value* v = member(object, key);
  if (!v) return def;
  if (v->IsObject() || v->IsArray()) notScalar(key, "a boolean");
  if (v->IsBool()) return v->GetBool();
  return v->IsNumber() && std::trunc(v->GetDouble()) != 0;  // text and null hold no number
}

// Missing or null gives def. Other scalars hold no text: they read as none
// where a key may be left out, and are refused where text is needed.
const char* string(const Value& object, const char* key, const char* def) {
  // A non-null def promises a non-null result, since whatever isn't text or null is then refused.
  // Callers that compare the result at once (blend, transform and the path modes) count on that.
  // With a null def the caller must be ready for null. The text belongs to the document, so what
  // outlives the read is copied with dupString.
  const Value* v = member(object, key);
  if (!v || v->IsNull()) return def;
  if (v->IsString()) return v->GetString();
  if (def || v->IsObject() || v->IsArray()) notScalar(key, "a string");
  return nullptr;
}

// Null means the key is absent, and the caller skips the section. A key holding JSON null is
// refused, as it is there but no object.
const Value* objectField(const Value& object, const char* key) {
  const Value* v = member(object, key);
  if (v && !v->IsObject()) fail(std::string(key) + " is not an object");
  return v;
}

// Absent gives null, as with objectField. The limit of 65536 * 64 = 4194304 items keeps the sizes
// well inside an int, to which callers cast them.
const Value* arrayField(const Value& object, const char* key) {
  const Value* v = member(object, key);
  if (v && !v->IsArray()) fail(std::string(key) + " is not an array");
  if (v && v->Size() > static_cast<unsigned>(kMaxItems) * 64) fail(std::string(key) + " is too long");
  return v;
}

// Takes rrggbbaa, or rrggbb with alpha left at 1. A key that is absent or holds something other
// than text, but no object or list, gives def; text of another length or with a wrong digit
// refuses the file. "ff8000" gives 1, 128 / 255 (about 0.502), 0 and alpha 1.
spColor color(const Value& object, const char* key, spColor def) {
  const char* hex = string(object, key, nullptr);
  if (!hex) return def;
  size_t n = std::strlen(hex);
  if (n != 8 && n != 6) fail(std::string("bad colour: ") + hex);
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < n; i += 2) {
    int v = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char ch = hex[k];
      int d = ch >= '0' && ch <= '9'   ? ch - '0'
              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                       : -1;
      if (d < 0) fail(std::string("bad colour: ") + hex);
      v = v * 16 + d;
    }
    // i steps over two digits at a time, so i / 2 is the channel: digits 4 and 5 make c[2], the
    // blue.
    c[i / 2] = v / 255.f;
  }
  return {c[0], c[1], c[2], c[3]};
}

// Fills an array the attachment already owns, so a failure part way frees it.
void floats(const Value& array, float scale, float*& out, int& count) {
  // Overwrites out without freeing what it held, so each array is to be filled once. An empty list
  // leaves out null and count 0, as newArray gives null for no elements.
  count = static_cast<int>(array.Size());
  out = newArray<float>(count);
  for (int i = 0; i < count; ++i) {
    if (!array[i].IsNumber()) fail("vertex value is not a number");
    out[i] = times(toFloat(array[i].GetDouble(), "vertex value"), scale, "vertex value");
  }
}

// After release the destructor hands null to spAttachment_dispose, so that call has to go on
// accepting null.
struct AttachmentGuard {  // frees an attachment no skin owns yet
  spAttachment* a = nullptr;
  ~AttachmentGuard() { spAttachment_dispose(a); }
  spAttachment* release() {
    spAttachment* out = a;
    a = nullptr;
    return out;
  }
};

// Owns a timeline until the animation has it. After addTimeline the holder sets t to null; without
// that the timeline would be deleted here while the animation still points to it. A timeline that
// got no frames is left in the guard on purpose and goes with it.
struct TimelineGuard {
  Timeline* t;
  ~TimelineGuard() { delete t; }
};

// Reads one skeleton into data_, once per Reader. Sections name each other's items by text, so
// each section adds its names to an index and later ones look them up there; an index gives the
// position in the matching list of data_. Items go into data_ as soon as they have a name, before
// the fields that can refuse the file, so a half-read item is already reachable from data_ when
// fail leaves.
class Reader {
 public:
  Reader(spSkeletonJson* json, spSkeletonData* data) : json_(json), data_(data), scale_(json->scale) {}

  // The order of the calls is what counts, not the order in the file. Slots name bones,
  // constraints name bones and slots, skins name all of these, and animations name everything
  // before them. Moving a section up makes its lookups miss names that are in the file.
  void read(const Value& root) {
    checkScale(scale_);
    if (!root.IsObject()) fail("the top level is not an object");
    if (const Value* header = objectField(root, "skeleton")) readHeader(*header);
    if (const Value* bones = arrayField(root, "bones")) readBones(*bones);
    if (const Value* slots = arrayField(root, "slots")) readSlots(*slots);
    if (const Value* ik = arrayField(root, "ik")) readIk(*ik);
    if (const Value* transform = arrayField(root, "transform")) readTransform(*transform);
    if (const Value* path = arrayField(root, "path")) readPath(*path);
    // Taken with member, not objectField, because skins may be an object or a list; readSkins
    // tells them apart.
    if (const Value* skins = member(root, "skins")) readSkins(*skins);
    // Waits for all the skins, as a linked mesh may name a parent that comes later in the file or
    // in another skin. It must also precede the animations: readAttachment leaves linked meshes
    // unfinished, and readDeform makes timelines for the attachments it finds.
    resolveLinkedMeshes(data_, json_->attachmentLoader, linked_);
    if (const Value* events = objectField(root, "events")) readEvents(*events);
    if (const Value* animations = objectField(root, "animations"))
      for (auto it = animations->MemberBegin(); it != animations->MemberEnd(); ++it)
        readAnimation(it->name.GetString(), it->value);
  }

 private:
  spSkeletonJson* json_;
  spSkeletonData* data_;
  float scale_;
  std::vector<LinkedMesh> linked_;

  // What has been read so far, by name.
  NameIndex bones_, slots_, skins_, events_, ik_, transforms_, paths_;

  // A length at the reader's scale.
  float scaled(float v, const char* key) const { return times(v, scale_, key); }

  // Null when no bone read so far has the name. The name itself may be null (a slot that gives no
  // bone) and goes to find as it is. The index found is the position in data_->bones, since
  // readBones adds each bone under its place in that list.
  spBoneData* boneAt(const char* name) const {
    int i = bones_.find(name);
    return i < 0 ? nullptr : data_->bones[i];
  }
  spSlotData* slotAt(const char* name) const {
    int i = slots_.find(name);
    return i < 0 ? nullptr : data_->slots[i];
  }

  // The version is checked before anything else is taken from the header; a header without one is
  // read on, and dupString then keeps a null.
  void readHeader(const Value& h) {
    const char* version = string(h, "spine", nullptr);
    if (version) {
      int major = std::atoi(version);
      // The minor number starts after "3.", so "3.8.75" gives 8 and passes, while "3.9" and "3.10"
      // are refused. Without a dot in second place, as in "3", the number is read again from the
      // start, gives 3 and passes. Versions below 3 aren't refused here.
      if (major >= 4 || (major == 3 && std::atoi(version + (version[1] == '.' ? 2 : 0)) >= 9))
        fail(std::string("unsupported editor version ") + version + " (3.5 to 3.8 are read)");
    }
    data_->version = dupString(version);
    data_->hash = dupString(string(h, "hash", nullptr));
    data_->width = scaled(number(h, "width", 0), "width");
    data_->height = scaled(number(h, "height", 0), "height");
  }

  // A parent is looked up among the bones read so far, so it must stand before its children, and
  // its index is always below theirs. The first bone can't find a parent and so has to be the
  // root; any later bone without one is refused, which leaves exactly one root, at index 0.
  void readBones(const Value& bones) {
    if (bones.Size() > static_cast<unsigned>(kMaxItems)) fail("too many bones");
    for (const Value& b : bones.GetArray()) {
      const char* name = string(b, "name", nullptr);
      if (!name) fail("bone without a name");
      if (bones_.find(name) >= 0) fail(std::string("duplicate bone: ") + name);
      spBoneData* parent = nullptr;
      if (const char* parentName = string(b, "parent", nullptr)) {
        parent = boneAt(parentName);
        if (!parent) fail(std::string("Parent bone not found: ") + parentName);
      } else if (data_->bonesCount > 0) {
        fail(std::string("second root bone: ") + name);
      }
      // Zeroed, so that whatever isn't read yet is null or 0 if a later field refuses the file.
      spBoneData* d = static_cast<spBoneData*>(std::calloc(1, sizeof(spBoneData)));
      d->index = data_->bonesCount;
      d->name = dupString(name);
      d->parent = parent;
      // Goes into the list before its numbers are read, so that data_ holds it when one of them
      // fails. The index above was taken first, since push raises the count.
      push(data_->bones, data_->bonesCount, d);
      bones_.add(d->name, d->index);
      d->length = scaled(number(b, "length", 0), "length");
      d->x = scaled(number(b, "x", 0), "x");
      d->y = scaled(number(b, "y", 0), "y");
      d->rotation = number(b, "rotation", 0);
      d->scaleX = number(b, "scaleX", 1);
      d->scaleY = number(b, "scaleY", 1);
      d->shearX = number(b, "shearX", 0);
      d->shearY = number(b, "shearY", 0);
      // In the order of spTransformMode, because the position found is cast to it: "noScale" stops
      // at m = 3. A mode added to one must go to the same place in the other.
      static const char* const kModes[] = {"normal", "onlyTranslation", "noRotationOrReflection", "noScale",
                                           "noScaleOrReflection"};
      const char* mode = string(b, "transform", "normal");
      int m = 0;
      while (m < 5 && std::strcmp(kModes[m], mode) != 0) ++m;
      if (m == 5) fail(std::string("unknown bone transform: ") + mode);
      d->transformMode = static_cast<spTransformMode>(m);
      d->skinRequired = boolean(b, "skin", false);
      // The older spelling of the same choices.
      if (!boolean(b, "inheritRotation", true)) d->transformMode = SP_TRANSFORMMODE_NOROTATIONORREFLECTION;
      // Comes last, so it wins over both lines above: a bone with inheritRotation and inheritScale
      // both false ends as SP_TRANSFORMMODE_NOSCALE.
      if (!boolean(b, "inheritScale", true)) d->transformMode = SP_TRANSFORMMODE_NOSCALE;
    }
  }

  // Slots keep the file's order, and their index is their place in it. Skins, clipping ends, path
  // targets and draw order frames find slots through slots_, so a name may stand only once.
  void readSlots(const Value& slots) {
    if (slots.Size() > static_cast<unsigned>(kMaxItems)) fail("too many slots");
    for (const Value& s : slots.GetArray()) {
      const char* name = string(s, "name", nullptr);
      if (!name) fail("slot without a name");
      if (slots_.find(name) >= 0) fail(std::string("duplicate slot: ") + name);
      const char* boneName = string(s, "bone", nullptr);
      spBoneData* bone = boneAt(boneName);
      if (!bone) fail(std::string("Slot bone not found: ") + (boneName ? boneName : "(none)"));
      spSlotData* d = static_cast<spSlotData*>(std::calloc(1, sizeof(spSlotData)));
      d->index = data_->slotsCount;
      d->name = dupString(name);
      d->boneData = bone;
      push(data_->slots, data_->slotsCount, d);
      slots_.add(d->name, d->index);
      d->color = color(s, "color", {1, 1, 1, 1});
      // Kept as a name only: the skins that hold the attachment aren't read yet.
      d->attachmentName = dupString(string(s, "attachment", nullptr));
      // In the order of spBlendMode, as the position found is cast to it: "multiply" is 2.
      static const char* const kBlends[] = {"normal", "additive", "multiply", "screen"};
      const char* blend = string(s, "blend", "normal");
      int m = 0;
      while (m < 4 && std::strcmp(kBlends[m], blend) != 0) ++m;
      if (m == 4) fail(std::string("unknown blend mode: ") + blend);
      d->blendMode = static_cast<spBlendMode>(m);
      // Asks only whether there is text; null, a number or a boolean counts as no dark colour and
      // leaves hasDarkColor at 0. The text is then parsed by color, which refuses a bad one.
      if (string(s, "dark", nullptr)) {
        d->hasDarkColor = 1;
        d->darkColor = color(s, "dark", {0, 0, 0, 1});
        // Eight digits would have set an alpha; the dark colour keeps only its rgb.
        d->darkColor.a = 1;
      }
    }
  }

  // boneAt for a bone that must exist: it never returns null, so callers use the result unchecked.
  // what goes into the message, to tell which section named the bone.
  spBoneData* boneNamed(const char* name, const char* what) {
    spBoneData* bone = boneAt(name);
    if (!bone) fail(std::string(what) + " bone not found: " + (name ? name : "(none)"));
    return bone;
  }

  // name, order, skin flag and constrained bones: what every constraint has.
  template <typename D>
  D* constraintHead(const Value& map, D**& list, int& count, NameIndex& index, const char* what) {
    const char* name = string(map, "name", nullptr);
    if (!name) fail(std::string(what) + " constraint without a name");
    if (count >= kMaxItems) fail(std::string("too many ") + what + " constraints");
    D* d = static_cast<D*>(std::calloc(1, sizeof(D)));
    d->name = dupString(name);
    // From here on data_ reaches the constraint and its name, so the bones and fields below may
    // fail freely. push has raised count when the name is added, hence count - 1 for its index.
    push(list, count, d);
    index.add(d->name, count - 1);
    d->order = integerField(map, "order", 0);
    d->skinRequired = boolean(map, "skin", false);
    const Value* bones = arrayField(map, "bones");
    if (!bones || bones->Size() == 0) fail(std::string(what) + " constraint without bones: " + name);
    for (const Value& b : bones->GetArray()) {
      if (!b.IsString()) fail(std::string(what) + " constraint bone is not a name");
      // Bones keep the order of the list, repeats included. How many a constraint may have is for
      // the caller to check, as readIk does.
      push(d->bones, d->bonesCount, boneNamed(b.GetString(), what));
    }
    return d;
  }

  void readIk(const Value& list) {
    for (const Value& map : list.GetArray()) {
      spIkConstraintData* d = constraintHead(map, data_->ikConstraints, data_->ikConstraintsCount, ik_, "IK");
      // Tested only once the bones are in the constraint. That leaks nothing, as data_ already
      // holds it. constraintHead has refused an empty list, so one or two bones remain.
      if (d->bonesCount > 2) fail(std::string("IK constraint with more than two bones: ") + d->name);
      d->target = boneNamed(string(map, "target", nullptr), "IK target");
      d->mix = number(map, "mix", 1);
      d->softness = scaled(number(map, "softness", 0), "softness");
      // Kept as a sign, 1 or -1, not as 1 or 0 like the flags below; a missing key bends positive.
      // The IK timeline's bendPositive field follows the same rule.
      d->bendDirection = boolean(map, "bendPositive", true) ? 1 : -1;
      d->compress = boolean(map, "compress", false);
      d->stretch = boolean(map, "stretch", false);
      d->uniform = boolean(map, "uniform", false);
    }
  }

  void readTransform(const Value& list) {
    for (const Value& map : list.GetArray()) {
      spTransformConstraintData* d =
          constraintHead(map, data_->transformConstraints, data_->transformConstraintsCount, transforms_, "transform");
      d->target = boneNamed(string(map, "target", nullptr), "transform target");
      d->local = boolean(map, "local", false);
      d->relative = boolean(map, "relative", false);
      // Offsets are added amounts, so they start from 0, scaleX and scaleY included, where a
      // bone's own scale starts from 1. Only x and y are lengths and take the reader's scale. The
      // mixes below start from 1, the full effect.
      d->offsetRotation = number(map, "rotation", 0);
      d->offsetX = scaled(number(map, "x", 0), "x");
      d->offsetY = scaled(number(map, "y", 0), "y");
      d->offsetScaleX = number(map, "scaleX", 0);
      d->offsetScaleY = number(map, "scaleY", 0);
      d->offsetShearY = number(map, "shearY", 0);
      d->rotateMix = number(map, "rotateMix", 1);
      d->translateMix = number(map, "translateMix", 1);
      d->scaleMix = number(map, "scaleMix", 1);
      d->shearMix = number(map, "shearMix", 1);
    }
  }

  // Gives the position of value among the names as an E, so the names must stand in the order of
  // the enum: "percent" among length, fixed, percent gives 2. value must not be null, which the
  // callers ensure by giving string a default.
  template <typename E>
  static E modeNamed(const char* value, std::initializer_list<const char*> names, const char* what) {
    int i = 0;
    for (const char* n : names) {
      if (std::strcmp(n, value) == 0) return static_cast<E>(i);
      ++i;
    }
    fail(std::string("unknown ") + what + ": " + value);
  }

  void readPath(const Value& list) {
    for (const Value& map : list.GetArray()) {
      spPathConstraintData* d =
          constraintHead(map, data_->pathConstraints, data_->pathConstraintsCount, paths_, "path");
      const char* target = string(map, "target", nullptr);
      // A path constraint follows a slot, not a bone as the other two kinds do, because the path
      // is the attachment the slot shows.
      d->target = slotAt(target);
      if (!d->target) fail(std::string("Path target slot not found: ") + (target ? target : "(none)"));
      d->positionMode =
          modeNamed<spPositionMode>(string(map, "positionMode", "percent"), {"fixed", "percent"}, "position mode");
      d->spacingMode = modeNamed<spSpacingMode>(string(map, "spacingMode", "length"), {"length", "fixed", "percent"},
                                                "spacing mode");
      d->rotateMode = modeNamed<spRotateMode>(string(map, "rotateMode", "tangent"), {"tangent", "chain", "chainScale"},
                                              "rotate mode");
      d->offsetRotation = number(map, "rotation", 0);
      d->position = number(map, "position", 0);
      // Only a fixed position is a distance and takes the scale; a percent one is a share of the
      // path, which is the same at any scale. So the mode has to be read before the position.
      // readConstraintTimelines makes the same choice for keyed positions.
      if (d->positionMode == SP_POSITION_MODE_FIXED) d->position = scaled(d->position, "position");
      d->spacing = number(map, "spacing", 0);
      // Spacing is a length in both the length and the fixed mode, so here the one mode left
      // unscaled is percent.
      if (d->spacingMode != SP_SPACING_MODE_PERCENT) d->spacing = scaled(d->spacing, "spacing");
      d->rotateMix = number(map, "rotateMix", 1);
      d->translateMix = number(map, "translateMix", 1);
    }
  }

  // What a skin switches on: its bones and constraints by name.
  void readSkinParts(spSkin* skin, const Value& map) {
    // Anything but text is passed as a null name, which boneNamed reports as "(none)".
    if (const Value* bones = arrayField(map, "bones"))
      for (const Value& b : bones->GetArray())
        push(skin->bones, skin->bonesCount, boneNamed(b.IsString() ? b.GetString() : nullptr, "skin"));
    // Looks up each name in index and pushes the pointer at that place of all, so the skin shares
    // the constraints of data_ and copies none. index and all must belong together: a position
    // from ik_ means nothing in the list of transform constraints.
    auto names = [&](const char* key, const NameIndex& index, auto* all, auto& list, int& count) {
      if (const Value* items = arrayField(map, key))
        for (const Value& n : items->GetArray()) {
          int i = n.IsString() ? index.find(n.GetString()) : -1;
          if (i < 0) fail(std::string("Skin ") + key + " constraint not found");
          push(list, count, all[i]);
        }
    };
    names("ik", ik_, data_->ikConstraints, skin->ikConstraints, skin->ikConstraintsCount);
    names("transform", transforms_, data_->transformConstraints, skin->transformConstraints,
          skin->transformConstraintsCount);
    names("path", paths_, data_->pathConstraints, skin->pathConstraints, skin->pathConstraintsCount);
  }

  // Skins come as {name: {slot: {attachment: {...}}}} or, later, as an
  // array of {name, attachments}.
  void readSkins(const Value& skins) {
    if (skins.IsObject()) {
      for (auto it = skins.MemberBegin(); it != skins.MemberEnd(); ++it) readSkin(it->name.GetString(), it->value);
    } else if (skins.IsArray()) {
      for (const Value& s : skins.GetArray()) {
        const char* name = string(s, "name", nullptr);
        if (!name) fail("skin without a name");
        const Value* attachments = objectField(s, "attachments");
        // Stands in for a skin without attachments, so that readSkin still makes the skin and
        // readSkinParts has one to fill.
        static const Value kEmpty(rapidjson::kObjectType);
        readSkin(name, attachments ? *attachments : kEmpty);
        // readSkin pushes exactly one skin, at the end, so the last one is the skin of s.
        readSkinParts(data_->skins[data_->skinsCount - 1], s);
      }
    } else {
      fail("skins is neither an object nor an array");
    }
  }

  void readSkin(const char* name, const Value& slots) {
    if (!slots.IsObject()) fail(std::string("skin is not an object: ") + name);
    if (skins_.find(name) >= 0) fail(std::string("duplicate skin: ") + name);
    spSkin* skin = static_cast<spSkin*>(std::calloc(1, sizeof(spSkin)));
    skin->name = dupString(name);
    push(data_->skins, data_->skinsCount, skin);
    skins_.add(skin->name, data_->skinsCount - 1);
    // The default skin also stays in the list of skins like any other; defaultSkin only points to
    // it.
    if (std::strcmp(name, "default") == 0) data_->defaultSkin = skin;
    for (auto s = slots.MemberBegin(); s != slots.MemberEnd(); ++s) {
      int slotIndex = slots_.find(s->name.GetString());
      if (slotIndex < 0) fail(std::string("Skin slot not found: ") + s->name.GetString());
      if (!s->value.IsObject()) fail("skin slot is not an object");
      for (auto a = s->value.MemberBegin(); a != s->value.MemberEnd(); ++a) {
        // Counted per skin, up to 65536 * 4 = 262144 attachments, and tested before the attachment
        // is made, while there is nothing to free.
        if (skin->entriesCount >= kMaxItems * 4) fail("too many attachments");
        spAttachment* attachment = readAttachment(a->value, skin, slotIndex, a->name.GetString());
        if (!attachment) continue;
        // The entry goes under the key in the file, not under the attachment's own name, which a
        // "name" field may set apart from it. readDeform looks attachments up by the same key.
        // From here the skin's entries hold the attachment that readAttachment let go.
        push(skin->entries, skin->entriesCount, spSkinEntry{slotIndex, dupString(a->name.GetString()), attachment});
      }
    }
  }

  // The skinned and weighted spellings give a plain mesh, since readVertices sees from the array
  // itself whether there are weights.
  spAttachmentType attachmentType(const char* type, const char* name) {
    static const struct {
      const char* name;
      spAttachmentType type;
    } kTypes[] = {{"region", SP_ATTACHMENT_REGION},
                  {"mesh", SP_ATTACHMENT_MESH},
                  {"skinnedmesh", SP_ATTACHMENT_MESH},
                  {"weightedmesh", SP_ATTACHMENT_MESH},
                  {"linkedmesh", SP_ATTACHMENT_LINKED_MESH},
                  {"boundingbox", SP_ATTACHMENT_BOUNDING_BOX},
                  {"path", SP_ATTACHMENT_PATH},
                  {"point", SP_ATTACHMENT_POINT},
                  {"clipping", SP_ATTACHMENT_CLIPPING}};
    for (const auto& t : kTypes)
      if (std::strcmp(t.name, type) == 0) return t.type;
    fail(std::string("unknown attachment type ") + type + " of " + name);
  }

  // Makes one attachment through the loader and fills it; the caller takes it over. The name falls
  // back on the key and the path on the name: key "head" with name "img/head" and no path looks
  // for "img/head".
  spAttachment* readAttachment(const Value& map, spSkin* skin, int slotIndex, const char* key) {
    const char* name = string(map, "name", key);
    const char* path = string(map, "path", name);
    spAttachmentType type = attachmentType(string(map, "type", "region"), name);
    AttachmentGuard guard;
    spAttachmentLoader* loader = json_->attachmentLoader;
    // Into the guard at once, as nearly every field read below can refuse the file. The loader is
    // given the attachment again, through configureAttachment, only when its fields are filled.
    guard.a = spAttachmentLoader_createAttachment(loader, skin, type, name, path);
    if (!guard.a) failFromLoader(loader, name);
    spAttachment* a = guard.a;
    switch (type) {
      case SP_ATTACHMENT_REGION: {
        spRegionAttachment* r = reinterpret_cast<spRegionAttachment*>(a);
        r->x = scaled(number(map, "x", 0), "x");
        r->y = scaled(number(map, "y", 0), "y");
        r->scaleX = number(map, "scaleX", 1);
        r->scaleY = number(map, "scaleY", 1);
        r->rotation = number(map, "rotation", 0);
        r->width = scaled(number(map, "width", 32), "width");
        r->height = scaled(number(map, "height", 32), "height");
        r->color = color(map, "color", {1, 1, 1, 1});
        // After the position, size, scale and rotation, which it works from.
        spRegionAttachment_updateOffset(r);
        spAttachmentLoader_configureAttachment(loader, a);
        break;
      }
      case SP_ATTACHMENT_MESH:
      case SP_ATTACHMENT_LINKED_MESH: {
        spMeshAttachment* m = reinterpret_cast<spMeshAttachment*>(a);
        m->color = color(map, "color", {1, 1, 1, 1});
        m->width = scaled(number(map, "width", 32), "width");
        m->height = scaled(number(map, "height", 32), "height");
        if (type == SP_ATTACHMENT_LINKED_MESH) {
          const char* parent = string(map, "parent", nullptr);
          if (!parent) fail(std::string("linked mesh without a parent: ") + name);
          m->inheritDeform = boolean(map, "deform", true);
          // Only noted here, with its slot, for resolveLinkedMeshes. The pointer stays good
          // because the attachment ends up in the skin's entries when this returns.
          linked_.push_back({m, string(map, "skin", ""), parent, slotIndex});
          break;  // configured once its parent is known
        }
        readMesh(map, m, name);
        spMeshAttachment_updateUVs(m);
        spAttachmentLoader_configureAttachment(loader, a);
        break;
      }
      case SP_ATTACHMENT_POINT: {
        spPointAttachment* p = reinterpret_cast<spPointAttachment*>(a);
        p->x = scaled(number(map, "x", 0), "x");
        p->y = scaled(number(map, "y", 0), "y");
        p->rotation = number(map, "rotation", 0);
        // The colour the attachment was created with is the default here and for clipping, where
        // regions and meshes start from white.
        p->color = color(map, "color", p->color);
        spAttachmentLoader_configureAttachment(loader, a);
        break;
      }
      case SP_ATTACHMENT_CLIPPING: {
        spClippingAttachment* c = reinterpret_cast<spClippingAttachment*>(a);
        if (const char* end = string(map, "end", nullptr)) {
          // Possible only because all slots are read before the skins.
          c->endSlot = slotAt(end);
          if (!c->endSlot) fail(std::string("Clipping end slot not found: ") + end);
        }
        int vertexCount = integerField(map, "vertexCount", 0);
        if (vertexCount < 0 || vertexCount > kMaxMeshVertices) fail(std::string("bad vertexCount of ") + name);
        // The count is in vertices and readVertices wants floats, two for each. The check above
        // keeps the product at 131072 or less.
        readVertices(map, &c->super, vertexCount * 2, name);
        c->color = color(map, "color", c->color);
        spAttachmentLoader_configureAttachment(loader, a);
        break;
      }
      case SP_ATTACHMENT_BOUNDING_BOX:
      case SP_ATTACHMENT_PATH: {
        spVertexAttachment* v = reinterpret_cast<spVertexAttachment*>(a);
        int vertexCount = integerField(map, "vertexCount", 0);
        if (vertexCount < 0 || vertexCount > kMaxMeshVertices) fail(std::string("bad vertexCount of ") + name);
        readVertices(map, v, vertexCount * 2, name);
        if (type == SP_ATTACHMENT_PATH) {
          spPathAttachment* p = reinterpret_cast<spPathAttachment*>(a);
          p->closed = boolean(map, "closed", false);
          p->constantSpeed = boolean(map, "constantSpeed", true);
          // Distances along the path, hence scaled like the vertices.
          if (const Value* lengths = arrayField(map, "lengths")) floats(*lengths, scale_, p->lengths, p->lengthsLength);
        }
        spAttachmentLoader_configureAttachment(loader, a);
        break;
      }
      default:
        break;
    }
    // Emptied only now that nothing can fail any more; a return before this would free the
    // attachment.
    return guard.release();
  }

  // The uvs come first because they tell how many vertices there are; the vertices, triangle
  // indices and hull are all checked against that number.
  void readMesh(const Value& map, spMeshAttachment* m, const char* name) {
    const Value* uvs = arrayField(map, "uvs");
    const Value* triangles = arrayField(map, "triangles");
    if (!uvs || !triangles) fail(std::string("mesh without uvs or triangles: ") + name);
    int uvCount = 0;
    // Scale 1, as uvs are places on the texture and not lengths.
    floats(*uvs, 1, m->regionUVs, uvCount);
    if (uvCount % 2 || uvCount / 2 > kMaxMeshVertices) fail(std::string("bad uvs of mesh ") + name);
    readVertices(map, &m->super, uvCount, name);
    int vertexCount = uvCount / 2;
    m->trianglesCount = static_cast<int>(triangles->Size());
    // Each index must lie below vertexCount, so none points past the vertices. A mesh without
    // vertices allows 0 to -1, that is, no index at all.
    m->triangles = newArray<unsigned short>(m->trianglesCount);
    for (int i = 0; i < m->trianglesCount; ++i)
      m->triangles[i] = static_cast<unsigned short>(integer((*triangles)[i], "triangle index", 0, vertexCount - 1));
    const int hull = integerField(map, "hull", 0);
    if (hull < 0 || hull > uvCount / 2) fail(std::string("bad hull of mesh ") + name);
    // The file counts hull vertices, the attachment floats: a hull of 4 is kept as 8.
    m->hullLength = hull * 2;
    if (const Value* edges = arrayField(map, "edges")) {
      m->edgesCount = static_cast<int>(edges->Size());
      m->edges = newArray<int>(m->edgesCount);
      // Checked against the number of uv floats, twice the number of vertices.
      for (int i = 0; i < m->edgesCount; ++i) m->edges[i] = integer((*edges)[i], "edge", 0, uvCount);
    }
  }

  // Unweighted when the array holds exactly the x,y pairs; else per vertex
  // a bone count and (bone, x, y, weight) per bone.
  void readVertices(const Value& map, spVertexAttachment* v, int length, const char* name) {
    const Value* vertices = arrayField(map, "vertices");
    // length is the number of floats the posed vertices take, two per vertex, weighted or not.
    v->worldVerticesLength = length;
    if (!vertices) {
      if (length) fail(std::string("missing vertices of ") + name);
      return;
    }
    int n = static_cast<int>(vertices->Size());
    // The two forms can't be mixed up: a weighted vertex takes at least five numbers (the count
    // and one bone's four) against the two of an unweighted one. Four vertices make 8 numbers
    // unweighted and at least 20 weighted.
    if (n == length) {
      floats(*vertices, scale_, v->vertices, v->verticesCount);
      return;
    }
    // The list is split in two: bones gets the count and then the bone indices, weights gets x, y
    // and weight per bone. At scale 1, the vertex 2, 0, 10, 0, 0.5, 1, -5, 0, 0.5 gives bones 2,
    // 0, 1 and weights 10, 0, 0.5, -5, 0, 0.5.
    std::vector<int> bones;
    std::vector<float> weights;
    int found = 0;
    for (int i = 0; i < n;) {
      int count =
          integer((*vertices)[i++], (std::string("vertex bone count of ") + name).c_str(), 1, data_->bonesCount);
      // Keeps the inner loop, which reads i to i + 3 for each bone, inside the array. A count of 2
      // needs 8 more numbers. The count is already no more than the number of bones, so the
      // product can't overflow.
      if (count * 4 > n - i) fail(std::string("vertices of ") + name + " are cut short");
      bones.push_back(count);
      for (int k = 0; k < count; ++k, i += 4) {
        bones.push_back(
            integer((*vertices)[i], (std::string("vertex bone of ") + name).c_str(), 0, data_->bonesCount - 1));
        for (int c = 1; c < 4; ++c)
          if (!(*vertices)[i + c].IsNumber()) fail("vertex value is not a number");
        weights.push_back(scaled(toFloat((*vertices)[i + 1].GetDouble(), "vertex value"), "vertex value"));
        weights.push_back(scaled(toFloat((*vertices)[i + 2].GetDouble(), "vertex value"), "vertex value"));
        // A weight is a share, not a length, so it takes no scale, unlike x and y.
        weights.push_back(toFloat((*vertices)[i + 3].GetDouble(), "vertex weight"));
      }
      ++found;
    }
    // The list gives no total of its own, so the vertices found are held against the number the
    // caller expects from the uvs or vertexCount.
    if (found * 2 != length) fail(std::string("vertex count mismatch in ") + name);
    setWeightedVertices(v, bones, weights);
  }

  // The values read here are defaults: readEventFrames falls back on them for what a frame leaves
  // out.
  void readEvents(const Value& events) {
    for (auto it = events.MemberBegin(); it != events.MemberEnd(); ++it) {
      if (data_->eventsCount >= kMaxItems) fail("too many events");
      spEventData* e = static_cast<spEventData*>(std::calloc(1, sizeof(spEventData)));
      e->name = dupString(it->name.GetString());
      push(data_->events, data_->eventsCount, e);
      events_.add(e->name, data_->eventsCount - 1);
      if (!it->value.IsObject()) fail(std::string("event is not an object: ") + e->name);
      e->intValue = integerField(it->value, "int", 0);
      e->floatValue = number(it->value, "float", 0);
      e->stringValue = dupString(string(it->value, "string", nullptr));
      if (member(it->value, "audio")) spLog("Skeleton: audio of event %s skipped", e->name);
    }
  }

  // ---------------------------------------------------------------- animations

  static void readCurve(const Value& frame, CurveKind* kind, float* bezier) {
    *kind = kCurveLinear;
    // No curve means linear. bezier is written only when the kind comes out as kCurveBezier; the
    // callers pass it uninitialised, so it must not be read for the other kinds.
    const Value* curve = member(frame, "curve");
    if (!curve) return;
    if (curve->IsString()) {
      if (std::strcmp(curve->GetString(), "stepped") == 0)
        *kind = kCurveStepped;
      else if (std::strcmp(curve->GetString(), "linear") != 0)
        fail(std::string("unknown curve: ") + curve->GetString());
      return;
    }
    if (curve->IsArray()) {
      if (curve->Size() != 4) fail("curve needs four numbers");
      for (int i = 0; i < 4; ++i) {
        if (!(*curve)[i].IsNumber()) fail("curve value is not a number");
        bezier[i] = toFloat((*curve)[i].GetDouble(), "curve");
      }
    } else if (curve->IsNumber()) {  // the later spelling: curve, c2, c3, c4
      // Here the numbers that may be left out have defaults: "curve": 0.25 alone gives 0.25, 0, 1,
      // 1. The list form above must give all four.
      bezier[0] = toFloat(curve->GetDouble(), "curve");
      bezier[1] = number(frame, "c2", 0);
      bezier[2] = number(frame, "c3", 1);
      bezier[3] = number(frame, "c4", 1);
    } else {
      fail("curve has the wrong type");
    }
    *kind = kCurveBezier;
  }

  // Compares with the last time in the timeline, so it has to run before this frame's time is
  // added. Equal times are allowed. A missing time is 0, which is refused once a frame lies after
  // 0.
  static float frameTime(const Value& frame, const Timeline& t) {
    float time = number(frame, "time", 0);
    if (time < 0 || (!t.times.empty() && time < t.times.back())) fail("frame times out of order");
    return time;
  }

  static const Value& frames(const Value& v, const char* what) {
    if (!v.IsArray()) fail(std::string(what) + " frames are not an array");
    return v;
  }

  // For one or two values sharing a default and a scale; a null k1 means one value. addFrames
  // takes over t, whatever comes of it.
  void addCurveFrames(AnimationImpl* anim, CurveTimeline* t, const Value& list, const char* k0, const char* k1,
                      float def, float scale) {
    if (k1)
      addFrames(anim, t, list, k0, {{k0, def, scale}, {k1, def, scale}});
    else
      addFrames(anim, t, list, k0, {{k0, def, scale}});
  }

  void readBoneTimelines(AnimationImpl* anim, const Value& bones) {
    for (auto b = bones.MemberBegin(); b != bones.MemberEnd(); ++b) {
      int boneIndex = bones_.find(b->name.GetString());
      if (boneIndex < 0) fail(std::string("Bone not found: ") + b->name.GetString());
      if (!b->value.IsObject()) fail("bone timelines are not an object");
      for (auto t = b->value.MemberBegin(); t != b->value.MemberEnd(); ++t) {
        const char* kind = t->name.GetString();
        // Nobody guards the timeline until addFrames takes it, so nothing that can fail belongs
        // between here and those calls. The branch for unknown kinds deletes it by hand.
        BoneTimeline* timeline = new BoneTimeline();
        timeline->index = boneIndex;
        if (std::strcmp(kind, "rotate") == 0) {
          timeline->type = SP_TIMELINE_ROTATE;
          addCurveFrames(anim, timeline, t->value, "angle", nullptr, 0, 1);
          continue;
        }
        timeline->stride = 2;
        if (std::strcmp(kind, "translate") == 0) {
          timeline->type = SP_TIMELINE_TRANSLATE;
          // Of the four kinds only translate holds lengths and takes the scale. Scale is the one
          // whose missing values are 1, not 0.
          addCurveFrames(anim, timeline, t->value, "x", "y", 0, scale_);
        } else if (std::strcmp(kind, "scale") == 0) {
          timeline->type = SP_TIMELINE_SCALE;
          addCurveFrames(anim, timeline, t->value, "x", "y", 1, 1);
        } else if (std::strcmp(kind, "shear") == 0) {
          timeline->type = SP_TIMELINE_SHEAR;
          addCurveFrames(anim, timeline, t->value, "x", "y", 0, 1);
        } else {
          delete timeline;
          spLog("Skeleton: %s timeline of bone %s skipped", kind, b->name.GetString());
        }
      }
    }
  }

  void readSlotTimelines(AnimationImpl* anim, const Value& slots) {
    for (auto s = slots.MemberBegin(); s != slots.MemberEnd(); ++s) {
      int slotIndex = slots_.find(s->name.GetString());
      if (slotIndex < 0) fail(std::string("Slot not found: ") + s->name.GetString());
      if (!s->value.IsObject()) fail("slot timelines are not an object");
      for (auto t = s->value.MemberBegin(); t != s->value.MemberEnd(); ++t) {
        const char* kind = t->name.GetString();
        if (std::strcmp(kind, "attachment") == 0) {
          TimelineGuard guard{new AttachmentTimeline()};
          AttachmentTimeline* timeline = static_cast<AttachmentTimeline*>(guard.t);
          timeline->type = SP_TIMELINE_ATTACHMENT;
          timeline->index = slotIndex;
          for (const Value& f : frames(t->value, kind).GetArray()) {
            // Read before anything is pushed, so names and times grow together, one of each per
            // frame.
            float time = frameTime(f, *timeline);
            // A missing or null name is stored as null, and the frame still counts.
            timeline->names.push_back(dupString(string(f, "name", nullptr)));
            timeline->times.push_back(time);
          }
          // Without frames the timeline isn't added, and the guard deletes it on the way to the
          // next one.
          if (timeline->times.empty()) continue;
          addTimeline(anim, timeline);
          guard.t = nullptr;
        } else if (std::strcmp(kind, "color") == 0 || std::strcmp(kind, "twoColor") == 0) {
          // Light rgba; two-colour frames add the dark rgb after it.
          bool two = kind[0] == 't';
          TimelineGuard guard{new ColorTimeline()};
          ColorTimeline* timeline = static_cast<ColorTimeline*>(guard.t);
          timeline->type = two ? SP_TIMELINE_TWOCOLOR : SP_TIMELINE_COLOR;
          timeline->index = slotIndex;
          timeline->stride = two ? 7 : 4;
          for (const Value& f : frames(t->value, kind).GetArray()) {
            spColor light = color(f, two ? "light" : "color", {1, 1, 1, 1});
            spColor dark = two ? color(f, "dark", {0, 0, 0, 1}) : spColor{0, 0, 0, 1};
            // Room for the longer stride of 7; with stride 4 the dark values at the end are just
            // the defaults set above. The alpha of a dark colour isn't stored.
            float v[7] = {light.r, light.g, light.b, light.a, dark.r, dark.g, dark.b};
            CurveKind curve;
            float bezier[4];
            readCurve(f, &curve, bezier);
            // The time is worked out before addFrame runs, so it is still compared with the frame
            // before.
            timeline->addFrame(frameTime(f, *timeline), v, curve, bezier);
          }
          if (timeline->times.empty()) continue;
          addTimeline(anim, timeline);
          guard.t = nullptr;
        } else {
          spLog("Skeleton: %s timeline of slot %s skipped", kind, s->name.GetString());
        }
      }
    }
  }

  // Frames of named values (with their defaults and scales) into one curve timeline.
  struct Field {
    const char* key;
    float def, scale;
    // For a flag, def also picks what false is written as: 1 gives the pair 1 and -1, 0 the pair 1
    // and 0.
    bool flag = false;  // a boolean: 1 or 0, or for bendPositive 1 or -1
  };
  void addFrames(AnimationImpl* anim, CurveTimeline* t, const Value& list, const char* what,
                 std::initializer_list<Field> fields) {
    // Owns t from the first line, so callers must not delete it or touch it after the call: it may
    // be gone if there were no frames.
    TimelineGuard guard{t};
    t->stride = static_cast<int>(fields.size());
    for (const Value& f : frames(list, what).GetArray()) {
      // Five is the length of the longest field list, that of the IK timeline. A longer one needs
      // more room here.
      float v[5] = {};
      int i = 0;
      for (const Field& field : fields) {
        // With bendPositive (def 1) false gives -1 and a missing key 1; with stretch (def 0) false
        // and a missing key both give 0. The field's scale isn't used for flags.
        if (field.flag)
          v[i] = boolean(f, field.key, field.def != 0) ? 1.f : (field.def == 1 ? -1.f : 0.f);
        else
          v[i] = times(number(f, field.key, field.def), field.scale, field.key);
        ++i;
      }
      CurveKind kind;
      float bezier[4];
      readCurve(f, &kind, bezier);
      t->addFrame(frameTime(f, *t), v, kind, bezier);
    }
    if (t->times.empty()) return;
    addTimeline(anim, guard.t);
    guard.t = nullptr;
  }

  // key picks the index and the kind of timeline; anything other than ik and transform is taken as
  // path. Those two have their frames right under the constraint's name, while a path has one more
  // level, for position, spacing and mix.
  void readConstraintTimelines(AnimationImpl* anim, const char* key, const Value& map) {
    if (!map.IsObject()) fail(std::string(key) + " timelines are not an object");
    for (auto c = map.MemberBegin(); c != map.MemberEnd(); ++c) {
      const char* name = c->name.GetString();
      if (std::strcmp(key, "ik") == 0) {
        const int index = ik_.find(name);
        if (index < 0) fail(std::string("IK constraint not found: ") + name);
        IkTimeline* t = new IkTimeline();
        t->type = SP_TIMELINE_IKCONSTRAINT;
        t->index = index;
        // The values of a frame are stored in the order of this list, softness, as the one length
        // among them, at the reader's scale.
        addFrames(anim, t, c->value, key,
                  {{"mix", 1, 1},
                   {"softness", 0, scale_},
                   {"bendPositive", 1, 1, true},
                   {"compress", 0, 1, true},
                   {"stretch", 0, 1, true}});
      } else if (std::strcmp(key, "transform") == 0) {
        const int index = transforms_.find(name);
        if (index < 0) fail(std::string("Transform constraint not found: ") + name);
        TransformTimeline* t = new TransformTimeline();
        t->type = SP_TIMELINE_TRANSFORMCONSTRAINT;
        t->index = index;
        addFrames(anim, t, c->value, key,
                  {{"rotateMix", 1, 1}, {"translateMix", 1, 1}, {"scaleMix", 1, 1}, {"shearMix", 1, 1}});
      } else {
        const int index = paths_.find(name);
        if (index < 0) fail(std::string("Path constraint not found: ") + name);
        const spPathConstraintData* d = data_->pathConstraints[index];
        if (!c->value.IsObject()) fail("path timelines are not an object");
        for (auto t = c->value.MemberBegin(); t != c->value.MemberEnd(); ++t) {
          const char* kind = t->name.GetString();
          PathTimeline* timeline = new PathTimeline();
          timeline->index = index;
          if (std::strcmp(kind, "position") == 0) {
            timeline->type = SP_TIMELINE_PATHCONSTRAINTPOSITION;
            // The same rule as in readPath, so that keyed positions are in the same unit as the
            // constraint's own.
            float s = d->positionMode == SP_POSITION_MODE_FIXED ? scale_ : 1;
            addFrames(anim, timeline, t->value, kind, {{"position", 0, s}});
          } else if (std::strcmp(kind, "spacing") == 0) {
            timeline->type = SP_TIMELINE_PATHCONSTRAINTSPACING;
            float s = d->spacingMode != SP_SPACING_MODE_PERCENT ? scale_ : 1;
            addFrames(anim, timeline, t->value, kind, {{"spacing", 0, s}});
          } else if (std::strcmp(kind, "mix") == 0) {
            timeline->type = SP_TIMELINE_PATHCONSTRAINTMIX;
            addFrames(anim, timeline, t->value, kind, {{"rotateMix", 1, 1}, {"translateMix", 1, 1}});
          } else {
            delete timeline;
            spLog("Skeleton: %s timeline of path %s skipped", kind, name);
          }
        }
      }
    }
  }

  // Each frame names only the slots that moved and by how much; the whole order is made from these
  // offsets and the number of slots.
  void readDrawOrder(AnimationImpl* anim, const Value& list) {
    TimelineGuard guard{new DrawOrderTimeline()};
    DrawOrderTimeline* timeline = static_cast<DrawOrderTimeline*>(guard.t);
    timeline->type = SP_TIMELINE_DRAWORDER;
    for (const Value& f : frames(list, "drawOrder").GetArray()) {
      float time = frameTime(f, *timeline);
      std::vector<std::pair<int, int>> offsets;
      if (const Value* list = arrayField(f, "offsets")) {
        for (const Value& o : list->GetArray()) {
          const char* slotName = string(o, "slot", nullptr);
          int slotIndex = slots_.find(slotName);
          if (slotIndex < 0) fail(std::string("Slot not found: ") + (slotName ? slotName : "(none)"));
          offsets.emplace_back(slotIndex, integerField(o, "offset", 0));
        }
      }
      // A frame without offsets stores an empty order, not a list of all slots, so whatever reads
      // orders has to take an empty one as a case of its own.
      std::vector<int> order = offsets.empty() ? std::vector<int>() : drawOrderFromOffsets(data_->slotsCount, offsets);
      timeline->orders.push_back(std::move(order));
      timeline->times.push_back(time);
    }
    if (timeline->times.empty()) return;
    addTimeline(anim, timeline);
    guard.t = nullptr;
  }

  void readEventFrames(AnimationImpl* anim, const Value& list) {
    TimelineGuard guard{new EventTimeline()};
    EventTimeline* timeline = static_cast<EventTimeline*>(guard.t);
    timeline->type = SP_TIMELINE_EVENT;
    for (const Value& f : frames(list, "events").GetArray()) {
      float time = frameTime(f, *timeline);
      const char* name = string(f, "name", nullptr);
      const int index = events_.find(name);
      spEventData* d = index < 0 ? nullptr : data_->events[index];
      if (!d) fail(std::string("Event not found: ") + (name ? name : "(none)"));
      spEvent* e = static_cast<spEvent*>(std::calloc(1, sizeof(spEvent)));
      e->data = d;
      e->time = time;
      // Into the timeline before its values are read, so that the event isn't left without a
      // holder if one of them fails.
      timeline->events.push_back(e);
      timeline->times.push_back(time);
      // What the frame leaves out comes from the event's own data. The string is copied even then,
      // so each frame has its own.
      e->intValue = integerField(f, "int", d->intValue);
      e->floatValue = number(f, "float", d->floatValue);
      e->stringValue = dupString(string(f, "string", d->stringValue));
    }
    if (timeline->times.empty()) return;
    addTimeline(anim, timeline);
    guard.t = nullptr;
  }

  void readDeform(AnimationImpl* anim, const Value& skins) {
    if (!skins.IsObject()) fail("deform is not an object");
    for (auto sk = skins.MemberBegin(); sk != skins.MemberEnd(); ++sk) {
      const int skinIndex = skins_.find(sk->name.GetString());
      if (skinIndex < 0) fail(std::string("Skin not found: ") + sk->name.GetString());
      spSkin* skin = data_->skins[skinIndex];
      if (!sk->value.IsObject()) fail("deform skin is not an object");
      for (auto sl = sk->value.MemberBegin(); sl != sk->value.MemberEnd(); ++sl) {
        int slotIndex = slots_.find(sl->name.GetString());
        if (slotIndex < 0) fail(std::string("Slot not found: ") + sl->name.GetString());
        if (!sl->value.IsObject()) fail("deform slot is not an object");
        for (auto at = sl->value.MemberBegin(); at != sl->value.MemberEnd(); ++at) {
          const spAttachment* a = spSkin_getAttachment(skin, slotIndex, at->name.GetString());
          // Covers both a missing attachment, which is null, and one without vertices to deform,
          // such as a region.
          if (!isVertexAttachment(a)) fail(std::string("Deform attachment not found: ") + at->name.GetString());
          std::unique_ptr<DeformTimeline> t = newDeformTimeline(slotIndex, a);
          // One buffer for all the frames of this attachment, as long as one frame's values.
          std::vector<float> frame(static_cast<size_t>(t->stride));
          for (const Value& f : frames(at->value, "deform").GetArray()) {
            float time = frameTime(f, *t);
            const Value* values = arrayField(f, "vertices");
            int offset = integerField(f, "offset", 0);
            // A frame lists only a run of values from offset on; the rest must be 0 and not what
            // the frame before left in the buffer.
            std::fill(frame.begin(), frame.end(), 0.f);
            // The sign is tested first, as a negative offset would turn into a huge size_t. With a
            // stride of 8, offset 6 takes two values (6 + 2 = 8) and refuses three. Without values
            // the offset isn't used, so it isn't checked.
            if (values && (offset < 0 || static_cast<size_t>(offset) + values->Size() > frame.size()))
              fail(std::string("deform vertices out of range in ") + at->name.GetString());
            for (unsigned i = 0; values && i < values->Size(); ++i) {
              if (!(*values)[i].IsNumber()) fail("deform value is not a number");
              frame[offset + i] = scaled(toFloat((*values)[i].GetDouble(), "deform value"), "deform value");
            }
            CurveKind kind;
            float bezier[4];
            readCurve(f, &kind, bezier);
            addDeformFrame(t.get(), time, frame, kind, bezier);
          }
          // The animation takes the timeline over only if it has frames; otherwise the unique_ptr
          // deletes it.
          if (!t->times.empty()) addTimeline(anim, t.release());
        }
      }
    }
  }

  // Goes through the keys in the file's order, taking older and newer spellings alike. An unknown
  // key is only logged, while a known one with the wrong structure refuses the file.
  void readAnimation(const char* name, const Value& map) {
    if (!map.IsObject()) fail(std::string("animation is not an object: ") + name);
    if (data_->animationsCount >= kMaxItems) fail("too many animations");
    AnimationImpl* anim = newAnimation(name);
    // The type is spelled out because the list holds spAnimation* and anim is an AnimationImpl*,
    // from which push couldn't deduce one T. Pushed before its timelines are read, so that data_
    // holds it if one fails.
    push<spAnimation*>(data_->animations, data_->animationsCount, anim);
    for (auto it = map.MemberBegin(); it != map.MemberEnd(); ++it) {
      const char* key = it->name.GetString();
      const Value& v = it->value;
      if (std::strcmp(key, "bones") == 0) {
        if (!v.IsObject()) fail("bones is not an object");
        readBoneTimelines(anim, v);
      } else if (std::strcmp(key, "slots") == 0) {
        if (!v.IsObject()) fail("slots is not an object");
        readSlotTimelines(anim, v);
      } else if (std::strcmp(key, "drawOrder") == 0 || std::strcmp(key, "draworder") == 0) {
        readDrawOrder(anim, v);
      } else if (std::strcmp(key, "events") == 0) {
        readEventFrames(anim, v);
      } else if (std::strcmp(key, "deform") == 0 || std::strcmp(key, "ffd") == 0) {
        readDeform(anim, v);
      } else if (std::strcmp(key, "ik") == 0 || std::strcmp(key, "transform") == 0) {
        readConstraintTimelines(anim, key, v);
      } else if (std::strcmp(key, "paths") == 0 || std::strcmp(key, "path") == 0) {
        readConstraintTimelines(anim, "path", v);
      } else {
        spLog("Skeleton: %s timelines of animation %s skipped", key, name);
      }
    }
    // Only after the loop, when all the timelines have been added.
    finishAnimation(anim);
  }
};

// Both entry points end here. A parse error goes through fail like any other, so it reaches the
// caller in the same way as a wrong structure.
spSkeletonData* readData(spSkeletonJson* self, const char* json, size_t length, const char* path) {
  return readGuarded(&self->error, path, [&](spSkeletonData* data) {
    rapidjson::Document doc;
    std::string problem;
    if (!mxjson::parse(doc, json, length, &problem)) fail(problem);
    // The document outlives the Reader but not this lambda, so nothing put into data may point
    // into the JSON text.
    Reader(self, data).read(doc);
  });
}

}  // namespace

spSkeletonJson* spSkeletonJson_create(spAttachmentLoader* loader) {
  return createReader<spSkeletonJson>(loader, nullptr);
}
spSkeletonJson* spSkeletonJson_createWithAtlas(spAtlas* atlas) { return createReader<spSkeletonJson>(nullptr, atlas); }
void spSkeletonJson_dispose(spSkeletonJson* self) { disposeReader(self); }

spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* self, const char* json) {
  // A null argument gives null at once, without an error text being set.
  if (!self || !json) return nullptr;
  return readData(self, json, std::strlen(json), nullptr);
}

spSkeletonData* spSkeletonJson_readSkeletonDataFile(spSkeletonJson* self, const char* path) {
  if (!self || !path) return nullptr;
  // The path goes along to readData as well, so that errors in the content are reported with it
  // too; reading from memory passes null there.
  return readFileWith(&self->error, path,
                      [&](const char* json, size_t length) { return readData(self, json, length, path); });
}
