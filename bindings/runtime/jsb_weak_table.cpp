#include "bindings/runtime/jsb_weak_table.h"

#include "js/HeapAPI.h"
#include "js/shadow/Zone.h"

namespace {
// Sweeping goes zone group by zone group, and each group's weak pointers are
// judged by its own mark bits: a thing of a zone that is not being swept or
// compacted now (swept earlier in this collection, later, or not collected at
// all) is left as it is, or a live object would be taken for dead.
bool judged_now(js::gc::Cell* cell) {
  if (js::gc::IsInsideNursery(cell)) return false;
  JS::Zone* zone = js::gc::detail::GetTenuredGCThingZone(reinterpret_cast<uintptr_t>(cell));
  return JS::shadow::Zone::from(zone)->isGCSweepingOrCompacting();
}
}  // namespace

bool weak_object_survives(JSTracer* trc, JS::Heap<JSObject*>* object) {
  JSObject* obj = object->unbarrieredGet();
  if (!obj) return false;
  if (!judged_now(reinterpret_cast<js::gc::Cell*>(obj))) return true;
  return JS_UpdateWeakPointerAfterGC(trc, object);
}

bool weak_value_survives(JSTracer* trc, JS::Heap<JS::Value>* value) {
  const JS::Value& v = value->unbarrieredGet();
  if (!v.isGCThing()) return true;
  if (!judged_now(static_cast<js::gc::Cell*>(v.toGCThing()))) return true;
  return js::gc::TraceWeakEdge(trc, value);
}
