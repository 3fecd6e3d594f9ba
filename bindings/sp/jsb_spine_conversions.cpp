// Snapshots of the runtime's records as plain script objects: nothing ties
// them to the records afterwards.

#include "bindings/sp/jsb_spine_conversions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "js/PropertyAndElement.h"
#include "jsapi.h"

namespace {

// Not read-only: a script may overwrite a property of its snapshot but can't delete it, and the
// write never reaches the runtime's record.
constexpr unsigned kProps = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// A new plain object filled property by property; null once any step failed.
class Snapshot {
 public:
  // The object is rooted for as long as the snapshot lives, because nested converters allocate and
  // may run a collection. Rooted members also mean a Snapshot must stay a local variable,
  // destroyed in reverse order of creation.
  explicit Snapshot(JSContext* cx) : _cx(cx), _obj(cx, JS_NewPlainObject(cx)), _ok(_obj != nullptr) {}
  // After the first failure the && skips every later definition, so a chain needs no checks
  // between its calls and done() reports the outcome.
  Snapshot& value(const char* name, const JS::Value& v) {
    JS::RootedValue rooted(_cx, v);
    _ok = _ok && JS_DefineProperty(_cx, _obj, name, rooted, kProps);
    return *this;
  }
  // Canonicalized because a float from the runtime may be a NaN whose bits would otherwise read as
  // a tagged value.
  Snapshot& number(const char* name, double v) { return value(name, JS::CanonicalizedDoubleValue(v)); }
  Snapshot& integer(const char* name, int v) { return value(name, JS::Int32Value(v)); }
  Snapshot& string(const char* name, const char* v) { return value(name, charptr_to_jsval(_cx, v)); }
  // The four channels go straight onto the object as r, g, b and a, not into a nested colour
  // object.
  Snapshot& colour(const spColor& c) { return number("r", c.r).number("g", c.g).number("b", c.b).number("a", c.a); }
  // The returned value is no longer rooted: hand it on or root it before anything else allocates.
  // A nested snapshot that failed arrives as null, which its outer object stores like any other
  // value.
  JS::Value done() const { return _ok ? JS::ObjectValue(*_obj) : JS::NullValue(); }

 private:
  JSContext* _cx;
  JS::RootedObject _obj;
  bool _ok;
};

// The name alone is enough: a bone called "root" ends the chain even if it has a parent. The data
// must not be null.
bool is_root(const spBoneData* data) { return !data->parent || (data->name && std::string(data->name) == "root"); }

}  // namespace

JS::Value SpineBoneData_to_jsval(JSContext* cx, const spBoneData* data) {
  if (!data) return JS::NullValue();
  Snapshot s(cx);
  s.string("name", data->name);
  // The ancestors nest up to the root, whose parent is undefined.
  s.value("parent", is_root(data) ? JS::UndefinedValue() : SpineBoneData_to_jsval(cx, data->parent));
  s.number("length", data->length).number("x", data->x).number("y", data->y).number("rotation", data->rotation);
  s.number("scaleX", data->scaleX).number("scaleY", data->scaleY);
  return s.done();
}

// Each level copies its own data chain as well, and nothing is shared. For root, hip, leg,
// converting leg makes 3 bone objects and 3 + 2 + 1 = 6 data objects.
JS::Value SpineBone_to_jsval(JSContext* cx, const spBone* bone) {
  if (!bone) return JS::NullValue();
  Snapshot s(cx);
  s.value("data", SpineBoneData_to_jsval(cx, bone->data));
  s.value("parent", is_root(bone->data) || !bone->parent ? JS::UndefinedValue() : SpineBone_to_jsval(cx, bone->parent));
  s.number("x", bone->x).number("y", bone->y).number("rotation", bone->rotation);
  s.number("scaleX", bone->scaleX).number("scaleY", bone->scaleY);
  s.number("shearX", bone->shearX).number("shearY", bone->shearY);
  // The world transform by rows: a, b, worldX, then c, d, worldY. A local point (1, 0) lands at
  // (m00 + worldX, m10 + worldY).
  s.number("m00", bone->a).number("m01", bone->b).number("worldX", bone->worldX);
  s.number("m10", bone->c).number("m11", bone->d).number("worldY", bone->worldY);
  return s.done();
}

JS::Value SpineSlotData_to_jsval(JSContext* cx, const spSlotData* data) {
  if (!data) return JS::NullValue();
  Snapshot s(cx);
  s.string("name", data->name).string("attachmentName", data->attachmentName).colour(data->color);
  s.integer("blendMode", data->blendMode);
  s.value("boneData", SpineBoneData_to_jsval(cx, data->boneData));
  return s.done();
}

JS::Value SpineSlot_to_jsval(JSContext* cx, const spSlot* slot) {
  if (!slot) return JS::NullValue();
  Snapshot s(cx);
  s.colour(slot->color);
  s.value("bone", SpineBone_to_jsval(cx, slot->bone));
  s.value("attachment", SpineAttachmentByKind_to_jsval(cx, slot->attachment));
  s.value("data", SpineSlotData_to_jsval(cx, slot->data));
  return s.done();
}

namespace {

Snapshot& named(Snapshot& s, const spAttachment* a) { return s.string("name", a->name).integer("type", a->type); }

JS::Value region_to_jsval(JSContext* cx, const spRegionAttachment* a) {
  Snapshot s(cx);
  named(s, &a->super).number("x", a->x).number("y", a->y).number("scaleX", a->scaleX).number("scaleY", a->scaleY);
  s.number("rotation", a->rotation).number("width", a->width).number("height", a->height).colour(a->color);
  return s.done();
}

JS::Value mesh_to_jsval(JSContext* cx, const spMeshAttachment* a) {
  Snapshot s(cx);
  // The common part lies two levels down, since a mesh embeds a vertex attachment, which embeds
  // the attachment. The mesh's vertices are not copied.
  named(s, &a->super.super).integer("regionOffsetX", a->regionOffsetX).integer("regionOffsetY", a->regionOffsetY);
  s.integer("regionWidth", a->regionWidth).integer("regionHeight", a->regionHeight);
  s.integer("regionOriginalWidth", a->regionOriginalWidth).integer("regionOriginalHeight", a->regionOriginalHeight);
  s.number("width", a->width).number("height", a->height).colour(a->color);
  return s.done();
}

JS::Value vertex_to_jsval(JSContext* cx, const spVertexAttachment* a) {
  Snapshot s(cx);
  named(s, &a->super);
  // The smaller count keeps the copy inside the stored array: lengths 8 and 6 copy 6 floats. A
  // null array gives 0, and a negative count is raised to 0 below, so the range never runs
  // backwards.
  const int length = a->vertices ? std::min(a->worldVerticesLength, a->verticesCount) : 0;
  std::vector<float> vertices(a->vertices, a->vertices + std::max(length, 0));
  // The length is reported as the record has it, so it can exceed the size of the copied array.
  s.value("vertices", float_vector_to_jsval(cx, vertices)).integer("worldVerticesLength", a->worldVerticesLength);
  return s.done();
}

}  // namespace

JS::Value SpineAttachmentByKind_to_jsval(JSContext* cx, const spAttachment* a) {
  if (!a) return JS::NullValue();
  // The casts hold because each of these structs begins with its base, so type must be checked
  // before choosing one.
  switch (a->type) {
    case SP_ATTACHMENT_REGION:
      return region_to_jsval(cx, reinterpret_cast<const spRegionAttachment*>(a));
    case SP_ATTACHMENT_BOUNDING_BOX:
      return vertex_to_jsval(cx, reinterpret_cast<const spVertexAttachment*>(a));
    case SP_ATTACHMENT_MESH:
    case SP_ATTACHMENT_LINKED_MESH:
      return mesh_to_jsval(cx, reinterpret_cast<const spMeshAttachment*>(a));
    default: {
      Snapshot s(cx);
      return named(s, a).done();
    }
  }
}

JS::Value SpineSkeleton_to_jsval(JSContext* cx, const spSkeleton* skeleton) {
  if (!skeleton) return JS::NullValue();
  Snapshot s(cx);
  // The flips are passed as integers, so a script sees numbers and not booleans.
  s.number("x", skeleton->x).number("y", skeleton->y).integer("flipX", skeleton->flipX);
  s.integer("flipY", skeleton->flipY).number("time", skeleton->time);
  s.integer("boneCount", skeleton->bonesCount).integer("slotCount", skeleton->slotsCount);
  return s.done();
}

JS::Value SpineEventData_to_jsval(JSContext* cx, const spEventData* data) {
  if (!data) return JS::NullValue();
  Snapshot s(cx);
  s.string("name", data->name).integer("intValue", data->intValue).number("floatValue", data->floatValue);
  s.string("stringValue", data->stringValue);
  return s.done();
}

JS::Value SpineEvent_to_jsval(JSContext* cx, const spEvent* event) {
  if (!event) return JS::NullValue();
  Snapshot s(cx);
  // The nested data carries the event's defaults, while the values beside it belong to this
  // occurrence and may differ.
  s.value("data", SpineEventData_to_jsval(cx, event->data));
  s.integer("intValue", event->intValue).number("floatValue", event->floatValue);
  s.string("stringValue", event->stringValue);
  return s.done();
}

JS::Value SpineTimeline_to_jsval(JSContext* cx, const spTimeline* timeline) {
  if (!timeline) return JS::NullValue();
  Snapshot s(cx);
  return s.integer("type", timeline->type).done();
}

JS::Value SpineAnimation_to_jsval(JSContext* cx, const spAnimation* animation) {
  if (!animation) return JS::NullValue();
  Snapshot s(cx);
  s.number("duration", animation->duration).integer("timelineCount", animation->timelinesCount);
  s.string("name", animation->name);
  // No timelines: null rather than a first timeline that is not there.
  const bool any = animation->timelinesCount > 0 && animation->timelines;
  // Despite the plural name this is one object, the first timeline: with 5 timelines,
  // timelineCount is 5 and the other four are left out.
  s.value("timelines", any ? SpineTimeline_to_jsval(cx, animation->timelines[0]) : JS::NullValue());
  return s.done();
}

JS::Value SpineAnimationState_to_jsval(JSContext* cx, const spAnimationState* state) {
  if (!state) return JS::NullValue();
  Snapshot s(cx);
  // The count is the length of the track array, gaps included: with only track 2 in use it is 3.
  return s.number("timeScale", state->timeScale).integer("trackCount", state->tracksCount).done();
}
