/*
 * Links script objects and physics natives in both directions. An object stores just an id in its
 * reserved slot, while the id's entry remembers one current object; cp_attach sets up both sides,
 * and cp_detach or the finalizer takes them down. Lookups from script go from object to id to
 * entry, so a missing entry shows that the native is gone. Lookups from a native go through its
 * entry to the current object, or to a new one.
 */
#include "bindings/cp/cp_objects.h"

#include "js/Class.h"
#include "js/Object.h"
#include "js/TracingAPI.h"
#include "jsapi.h"

namespace {

constexpr uint32_t kIdSlot = 0;

void finalize(JS::GCContext*, JSObject* obj) {
  JS::Value id = JS::GetReservedSlot(obj, kIdSlot);
  // The slot holds no int32 if the object was never attached or was detached earlier, so its
  // reference is not dropped twice.
  if (id.isInt32()) cp_object_detach(id.toInt32(), obj);
}

// A body's user data lives as long as the body's script objects do.
void trace(JSTracer* trc, JSObject* obj) {
  JS::Value id = JS::GetReservedSlot(obj, kIdSlot);
  if (!id.isInt32()) return;
  if (CpEntry* e = cp_entry(id.toInt32())) JS::TraceEdge(trc, &e->userData, "cp user data");
}

const JSClassOps kOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalize, nullptr, nullptr, trace};

// Foreground finalization keeps finalize, which changes the shared entries, off the collector's
// background threads.
constexpr uint32_t kFlags = JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE;

#define CP_JSCLASS(name) \
  JSClass { #name, kFlags, &kOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS }
// The order must match CpClass: cp_jsclass indexes by the enum value, and cp_object_class turns a
// record's position back into it. The second record, Constraint, has to be value 1.
const JSClass kClasses[kCpClassCount] = {
    CP_JSCLASS(Base),         CP_JSCLASS(Constraint),   CP_JSCLASS(GrooveJoint),
    CP_JSCLASS(SimpleMotor),  CP_JSCLASS(PivotJoint),   CP_JSCLASS(PinJoint),
    CP_JSCLASS(SlideJoint),   CP_JSCLASS(GearJoint),    CP_JSCLASS(DampedRotarySpring),
    CP_JSCLASS(DampedSpring), CP_JSCLASS(RatchetJoint), CP_JSCLASS(RotaryLimitJoint),
    CP_JSCLASS(Arbiter),      CP_JSCLASS(Space),        CP_JSCLASS(Body),
    CP_JSCLASS(Shape),        CP_JSCLASS(CircleShape),  CP_JSCLASS(SegmentShape),
    CP_JSCLASS(PolyShape),
};
#undef CP_JSCLASS

}  // namespace

const JSClass* cp_jsclass(CpClass c) { return &kClasses[static_cast<int>(c)]; }

JSObject* cp_new_object(JSContext* cx, CpClass c) {
  JS::RootedObject proto(cx, cp_prototype(c));
  if (!proto) return nullptr;
  return JS_NewObjectWithGivenProto(cx, cp_jsclass(c), proto);
}

CpClass cp_object_class(JSObject* obj) {
  const JSClass* k = JS::GetClass(obj);
  if (k < &kClasses[0] || k >= &kClasses[kCpClassCount]) return CpClass::Count;
  return static_cast<CpClass>(k - &kClasses[0]);
}

int32_t cp_object_id(JSObject* obj) {
  if (cp_object_class(obj) == CpClass::Count) return 0;
  JS::Value id = JS::GetReservedSlot(obj, kIdSlot);
  return id.isInt32() ? id.toInt32() : 0;
}

void cp_attach(JSObject* obj, CpEntry* e) {
  JS::SetReservedSlot(obj, kIdSlot, JS::Int32Value(e->id));
  // Getters hand out an object of the native's own class when there is one,
  // not a cp.Base borrower of it.
  bool keep = cp_object_class(obj) == CpClass::Base && e->object.get();
  JSObject* current = keep ? e->object.get() : obj;
  cp_object_attach(e, current);
}

void cp_detach(JSObject* obj) {
  int32_t id = cp_object_id(obj);
  if (!id) return;
  // Cleared before the detach, so the finalizer later finds no id and does not detach again.
  JS::SetReservedSlot(obj, kIdSlot, JS::UndefinedValue());
  cp_object_detach(id, obj);
}

CpEntry* cp_value_entry(JS::HandleValue v, CpClass want) {
  if (!v.isObject()) return nullptr;
  JSObject* obj = &v.toObject();
  CpClass cls = cp_object_class(obj);
  if (cls == CpClass::Count) return nullptr;
  // cp.Base objects may carry any id; the others only their own kind.
  if (cls != CpClass::Base && !cp_class_is(cls, want)) return nullptr;
  CpEntry* e = cp_entry(cp_object_id(obj));
  // The entry's class is tested as well, since a cp.Base object passes the first check whatever it
  // carries: one holding a body's id is refused here when a shape is wanted.
  return e && cp_class_is(e->cls, want) ? e : nullptr;
}

JS::Value cp_object_for(JSContext* cx, CpEntry* e) {
  if (JSObject* existing = e->object.get()) return JS::ObjectValue(*existing);
  JS::RootedObject obj(cx, cp_new_object(cx, e->cls));
  if (!obj) return JS::UndefinedValue();
  cp_attach(obj, e);
  return JS::ObjectValue(*obj);
}

JS::Value cp_object_for_native(JSContext* cx, void* native, CpClass kind) {
  if (!native) return JS::NullValue();
  if (kind == CpClass::Shape) kind = cp_class_of_shape(native);
  if (kind == CpClass::Constraint) kind = cp_class_of_constraint(native);
  // The kind is refined first because the entry's class decides which prototype a new object gets.
  CpEntry* e = cp_entry_ensure(native, kind);
  return e ? cp_object_for(cx, e) : JS::UndefinedValue();
}
