/*
 * Gives each physics native that script can reach a numeric id and an entry, and decides when an
 * owned native may be freed. One map owns the entries by id, and a second finds the id from the
 * native's address. References are counted as script objects attach and detach and as spaces,
 * shapes and constraints hold and release. An owned entry that reaches zero is only queued;
 * cp_drain frees it later, once no argument conversion is under way and no space is locked. The
 * collector reaches the same entries through trace and sweep.
 */
#include "bindings/cp/cp_ids.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "bindings/cp/cp_objects.h"
#include "bindings/cp/cp_space.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_weak_table.h"

namespace {

struct ClassInfo {
  const char* name;
  CpClass parent;
};
// Indexed by the enum's value, so the rows must stay in the order of CpClass. Base is its own
// parent, which is why a walk up the parents has to stop at Base itself.
constexpr ClassInfo kClassInfo[kCpClassCount] = {
    {"Base", CpClass::Base},
    {"Constraint", CpClass::Base},
    {"GrooveJoint", CpClass::Constraint},
    {"SimpleMotor", CpClass::Constraint},
    {"PivotJoint", CpClass::Constraint},
    {"PinJoint", CpClass::Constraint},
    {"SlideJoint", CpClass::Constraint},
    {"GearJoint", CpClass::Constraint},
    {"DampedRotarySpring", CpClass::Constraint},
    {"DampedSpring", CpClass::Constraint},
    {"RatchetJoint", CpClass::Constraint},
    {"RotaryLimitJoint", CpClass::Constraint},
    {"Arbiter", CpClass::Base},
    {"Space", CpClass::Base},
    {"Body", CpClass::Base},
    {"Shape", CpClass::Base},
    {"CircleShape", CpClass::Shape},
    {"SegmentShape", CpClass::Shape},
    {"PolyShape", CpClass::Shape},
};

// The values are compared as numbers by cp_drain: the lower one is freed first. Shapes and
// constraints come first because freeing them releases the bodies they hold.
enum class Order { ShapeOrConstraint, Body, Space, Other };
Order order_of(CpClass c) {
  if (cp_class_is(c, CpClass::Shape) || cp_class_is(c, CpClass::Constraint)) return Order::ShapeOrConstraint;
  if (c == CpClass::Body) return Order::Body;
  if (c == CpClass::Space) return Order::Space;
  return Order::Other;
}

class Registry : public TracedHolder {
 public:
  std::unordered_map<int32_t, std::unique_ptr<CpEntry>> byId;
  std::unordered_map<const void*, int32_t> byNative;
  std::vector<int32_t> queued;
  // Retired arbiter ids, given to later arbiters: every contact of every
  // callback would otherwise spend one for good.
  std::vector<int32_t> spareArbiterIds;
  int32_t lastId = 0;

  // Makes an entry without looking for an earlier one of the same native. Ids are counted up
  // before use, so the first is 1 and 0 names nothing. With lastId 41 and 7 spare, an arbiter gets
  // 7 and a body gets 42. Returns null for a null native or when the ids have run out, though a
  // spare arbiter id still works then.
  CpEntry* make(void* native, CpClass cls, bool owned) {
    bool reuse = cls == CpClass::Arbiter && !spareArbiterIds.empty();
    if (!native || (!reuse && lastId == INT32_MAX)) return nullptr;
    auto e = std::make_unique<CpEntry>();
    if (reuse) {
      e->id = spareArbiterIds.back();
      spareArbiterIds.pop_back();
    } else {
      e->id = ++lastId;
    }
    e->cls = cls;
    e->native = native;
    e->owned = owned;
    CpEntry* raw = e.get();
    byNative[native] = raw->id;
    byId.emplace(raw->id, std::move(e));
    return raw;
  }

  void erase(CpEntry* e) {
    // The address is read from the entry here, before the next line destroys the entry.
    byNative.erase(e->native);
    byId.erase(e->id);
  }

  void trace(JSTracer* trc) override {
    for (auto& item : byId) {
      CpEntry& e = *item.second;
      if (e.memberships > 0) JS::TraceEdge(trc, &e.object, "cp member");
      // User data is kept alive while the body is in a space or has no script object left.
      // Otherwise this edge is left out, and sweep clears the field if nothing else kept the data.
      if (e.memberships > 0 || e.objectRefs == 0) JS::TraceEdge(trc, &e.userData, "cp user data");
    }
  }
  void sweep(JSTracer* trc) override {
    for (auto& item : byId) {
      CpEntry& e = *item.second;
      // The unbarriered read matters during a collection: a normal read would mark the object as
      // in use just as its survival is being judged.
      if (e.object.unbarrieredGet() && !weak_object_survives(trc, &e.object)) e.object = nullptr;
      if (e.userData.unbarrieredGet() && !weak_object_survives(trc, &e.userData)) e.userData = nullptr;
    }
  }
  void forgetWorld() override;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

bool any_space_locked() {
  for (auto& item : registry().byId)
    if (item.second->cls == CpClass::Space && cpSpaceIsLocked(static_cast<cpSpace*>(item.second->native))) return true;
  return false;
}

// The count is not checked again here, and an id may be queued twice. That does no harm: cp_drain
// looks the id up and tests its counts before it frees anything.
void queue_if_unreferenced(CpEntry* e) {
  if (e->objectRefs + e->holdRefs > 0 || !e->owned) return;
  registry().queued.push_back(e->id);
}

void collect_shape(cpShape* s, void* data) { static_cast<std::vector<void*>*>(data)->push_back(s); }
void collect_constraint(cpConstraint* c, void* data) { static_cast<std::vector<void*>*>(data)->push_back(c); }
void collect_body(cpBody* b, void* data) { static_cast<std::vector<void*>*>(data)->push_back(b); }

// Takes every member out of the space, dropping the space's references.
void empty_space(cpSpace* space) {
  std::vector<void*> shapes, constraints, bodies;
  // A sleeping body's constraints are off the space's list until it wakes,
  // and removing its shape would wake it and put them back after the list
  // was taken: wake every sleeping group first, so one list holds them all.
  // The bodies are listed asleep or awake, so the list stays whole.
  cpSpaceEachBody(space, collect_body, &bodies);
  for (void* b : bodies)
    if (cpBodyIsSleeping(static_cast<cpBody*>(b))) cpBodyActivate(static_cast<cpBody*>(b));
  cpSpaceEachShape(space, collect_shape, &shapes);
  cpSpaceEachConstraint(space, collect_constraint, &constraints);
  // Undoes what adding a member did, one pin and one hold. A member without an entry is passed
  // over.
  auto leave = [](void* native) {
    if (CpEntry* m = cp_entry_for(native)) {
      cp_pin(m, false);
      cp_release(m);
    }
  };
  for (void* s : shapes) {
    cpSpaceRemoveShape(space, static_cast<cpShape*>(s));
    leave(s);
  }
  for (void* c : constraints) {
    cpSpaceRemoveConstraint(space, static_cast<cpConstraint*>(c));
    leave(c);
  }
  for (void* b : bodies) {
    cpSpaceRemoveBody(space, static_cast<cpBody*>(b));
    leave(b);
  }
}

// The native goes; what it held is released (and may be queued in turn).
void free_entry(CpEntry* e, bool force = false) {
  Registry& r = registry();
  void* native = e->native;
  if (e->cls == CpClass::Space) {
    cpSpace* space = static_cast<cpSpace*>(native);
    cp_space_teardown(space);  // no script runs while its members go
    empty_space(space);
    // Shapes or constraints outside the space still use its static body:
    // the space waits for them (the last one to go queues it again).
    CpEntry* staticBody = cp_entry_for(cpSpaceGetStaticBody(space));
    // Returns with the space emptied but its entry and native intact, so a later drain can come
    // back to it.
    if (!force && staticBody && staticBody->holdRefs > 0) return;
  }
  CpClass cls = e->cls;
  // The entry goes before the native, so no lookup can reach a freed native or match a new one
  // given the same address. From here on e is gone, and only the copies of its class and native
  // may be used.
  r.erase(e);
  if (cp_class_is(cls, CpClass::Shape)) {
    cpShape* shape = static_cast<cpShape*>(native);
    // The body is read before the shape is freed. Releasing it only queues it, so freeing does not
    // recurse into the body.
    cpBody* body = cpShapeGetBody(shape);
    cpShapeFree(shape);
    cp_release_native(body);
  } else if (cp_class_is(cls, CpClass::Constraint)) {
    cpConstraint* c = static_cast<cpConstraint*>(native);
    cpBody* a = cpConstraintGetBodyA(c);
    cpBody* b = cpConstraintGetBodyB(c);
    cpConstraintFree(c);
    cp_release_native(a);
    cp_release_native(b);
  } else if (cls == CpClass::Body) {
    cpBodyFree(static_cast<cpBody*>(native));
  } else if (cls == CpClass::Space) {
    cpSpace* space = static_cast<cpSpace*>(native);
    // The static body and whatever else the space made go with it.
    std::vector<int32_t> dependants;
    for (auto& item : r.byId)
      if (item.second->spaceOf == space) dependants.push_back(item.first);
    // The lookup comes first because indexing the map with a missing id would insert an empty
    // entry.
    for (int32_t id : dependants) r.byId.count(id) ? r.erase(r.byId[id].get()) : void();
    cpSpaceFree(space);
  }
}

void Registry::forgetWorld() {
  // Nothing script-side is left: every owned or flat native goes, members first.
  queued.clear();
  spareArbiterIds.clear();
  // Spaces are only emptied in the first pass, then shapes and constraints are freed, then bodies.
  // The ids are gathered before each pass because freeing erases from the map being walked.
  for (Order pass : {Order::Space, Order::ShapeOrConstraint, Order::Body}) {
    std::vector<int32_t> ids;
    for (auto& item : byId)
      if ((item.second->owned || item.second->flat) && order_of(item.second->cls) == pass) ids.push_back(item.first);
    for (int32_t id : ids) {
      auto it = byId.find(id);
      if (it == byId.end()) continue;
      CpEntry* e = it->second.get();
      if (pass == Order::Space) {
        cp_space_teardown(static_cast<cpSpace*>(e->native));
        empty_space(static_cast<cpSpace*>(e->native));
        continue;  // freed after its former members
      }
      free_entry(e);
    }
  }
  std::vector<int32_t> spaces;
  for (auto& item : byId)
    if ((item.second->owned || item.second->flat) && item.second->cls == CpClass::Space) spaces.push_back(item.first);
  // Forced, because whatever still counts as a hold on the static body must not keep a space alive
  // past this point.
  for (int32_t id : spaces)
    if (byId.count(id)) free_entry(byId[id].get(), true);
  byId.clear();
  byNative.clear();
}

}  // namespace

const char* cp_class_name(CpClass c) { return kClassInfo[static_cast<int>(c)].name; }
CpClass cp_class_parent(CpClass c) { return kClassInfo[static_cast<int>(c)].parent; }

// Climbs from c towards Base. PolyShape against Shape matches on the second turn; CircleShape
// against Body goes through Shape to Base and fails. Asking for Base matches every class. c must
// be a real class, not Count, which has no row in the table.
bool cp_class_is(CpClass c, CpClass k) {
  for (;;) {
    if (c == k) return true;
    if (c == CpClass::Base) return false;
    c = cp_class_parent(c);
  }
}

CpClass cp_class_of_constraint(const void* native) {
  auto* c = static_cast<const cpConstraint*>(native);
  if (cpConstraintIsPinJoint(c)) return CpClass::PinJoint;
  if (cpConstraintIsSlideJoint(c)) return CpClass::SlideJoint;
  if (cpConstraintIsPivotJoint(c)) return CpClass::PivotJoint;
  if (cpConstraintIsGrooveJoint(c)) return CpClass::GrooveJoint;
  if (cpConstraintIsDampedSpring(c)) return CpClass::DampedSpring;
  if (cpConstraintIsDampedRotarySpring(c)) return CpClass::DampedRotarySpring;
  if (cpConstraintIsRotaryLimitJoint(c)) return CpClass::RotaryLimitJoint;
  if (cpConstraintIsRatchetJoint(c)) return CpClass::RatchetJoint;
  if (cpConstraintIsGearJoint(c)) return CpClass::GearJoint;
  if (cpConstraintIsSimpleMotor(c)) return CpClass::SimpleMotor;
  return CpClass::Constraint;
}

CpClass cp_class_of_shape(const void* native) {
  // The shape's kind is the first field of its class record, which the
  // public accessors do not expose.
  auto* s = static_cast<const cpShape*>(native);
  switch (s->klass->type) {
    case CP_CIRCLE_SHAPE:
      return CpClass::CircleShape;
    case CP_SEGMENT_SHAPE:
      return CpClass::SegmentShape;
    case CP_POLY_SHAPE:
      return CpClass::PolyShape;
    default:
      return CpClass::Shape;
  }
}

CpEntry* cp_entry(int32_t id) {
  auto& byId = registry().byId;
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second.get();
}

CpEntry* cp_entry_for(const void* native) {
  auto& byNative = registry().byNative;
  auto it = byNative.find(native);
  return it == byNative.end() ? nullptr : cp_entry(it->second);
}

// An entry that already exists is returned as it is, and cls is then ignored. A new one is not
// owned, so it is never queued for freeing.
CpEntry* cp_entry_ensure(void* native, CpClass cls) {
  if (CpEntry* e = cp_entry_for(native)) return e;
  return registry().make(native, cls, false);
}

// Starts with no references and is not queued for that. The caller must attach an object or free
// it, or nothing will ever trigger its release.
CpEntry* cp_entry_owned(void* native, CpClass cls) { return registry().make(native, cls, true); }

CpEntry* cp_entry_flat(void* native, CpClass cls) {
  CpEntry* e = registry().make(native, cls, false);
  if (e) e->flat = true;
  return e;
}

void cp_hold(CpEntry* e) { ++e->holdRefs; }

void cp_release(CpEntry* e) {
  if (e->holdRefs > 0) --e->holdRefs;
  queue_if_unreferenced(e);
  // A static body is not owned, so its own release queues nothing. Its space may have been waiting
  // for this last hold, so the space is queued instead when it has no references either.
  if (e->spaceOf && e->holdRefs == 0)
    if (CpEntry* space = cp_entry_for(e->spaceOf)) queue_if_unreferenced(space);
}

void cp_release_native(void* native) {
  if (CpEntry* e = cp_entry_for(native)) cp_release(e);
}

void cp_object_attach(CpEntry* e, JSObject* obj) {
  ++e->objectRefs;
  e->object = obj;
}

// Takes the id, not the entry, because the native may already have been freed. An unknown id is
// then ignored.
void cp_object_detach(int32_t id, JSObject*) {
  CpEntry* e = cp_entry(id);
  if (!e || e->objectRefs <= 0) return;
  --e->objectRefs;
  queue_if_unreferenced(e);
}

void cp_pin(CpEntry* e, bool pinned) {
  if (pinned)
    ++e->memberships;
  else if (e->memberships > 0)
    --e->memberships;
}

namespace {
int busyDepth = 0;
}
CpBusy::CpBusy() { ++busyDepth; }
CpBusy::~CpBusy() { --busyDepth; }
bool cp_busy() { return busyDepth > 0; }

void cp_drain() {
  Registry& r = registry();
  if (r.queued.empty() || busyDepth > 0 || any_space_locked()) return;
  // Freeing can add to the queue, so the loop runs until it is empty. If shape 5 is the last
  // holder of body 4, the queue goes from 5 to 4 to empty in one call.
  while (!r.queued.empty()) {
    // Shapes and constraints, then bodies, then spaces.
    size_t pick = 0;
    Order best = Order::Other;
    for (size_t i = 0; i < r.queued.size(); ++i) {
      CpEntry* e = cp_entry(r.queued[i]);
      Order o = e ? order_of(e->cls) : Order::ShapeOrConstraint;
      // The first item is taken whatever its order, so pick is always a valid index. An id whose
      // entry is gone ranks lowest, and is picked and dropped early.
      if (static_cast<int>(o) < static_cast<int>(best) || i == 0) {
        best = o;
        pick = i;
      }
    }
    int32_t id = r.queued[pick];
    r.queued.erase(r.queued.begin() + static_cast<long>(pick));
    CpEntry* e = cp_entry(id);
    // Referenced again since it was queued (a new script object): it stays.
    if (!e || e->objectRefs + e->holdRefs > 0) continue;
    free_entry(e);
  }
}

void cp_free_now(CpEntry* e) { free_entry(e); }

void cp_retire(int32_t id) {
  CpEntry* e = cp_entry(id);
  if (!e) return;
  // Its object no longer names it, so the id can name the next arbiter.
  if (JSObject* obj = e->object.get()) cp_detach(obj);
  bool arbiter = e->cls == CpClass::Arbiter;
  registry().erase(e);
  // Only an arbiter's id goes back for reuse; other ids stay retired for the rest of the run.
  if (arbiter) registry().spareArbiterIds.push_back(id);
}

size_t cp_live_count() { return registry().byId.size(); }
