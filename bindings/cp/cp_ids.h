#pragma once
// Physics natives as ids: every native a script can reach has one entry,
// named by an id from 1 upward that is never given out twice in a run,
// but for an arbiter's: it names the arbiter only during the callback that
// hands it out, and is given to a later arbiter once retired. An
// entry counts its references (script objects, the space it is in, the
// shapes and constraints on a body); an owned native whose count reaches zero
// is queued and freed at a safe moment, never from a finalizer and never
// while a space is locked.

#include <cstdint>

#include "js/RootingAPI.h"
#include "js/TypeDecls.h"

// Script classes, parents before children; a native's class is its most
// specific one.
enum class CpClass : uint8_t {
  Base,
  Constraint,
  GrooveJoint,
  SimpleMotor,
  PivotJoint,
  PinJoint,
  SlideJoint,
  GearJoint,
  DampedRotarySpring,
  DampedSpring,
  RatchetJoint,
  RotaryLimitJoint,
  Arbiter,
  Space,
  Body,
  Shape,
  CircleShape,
  SegmentShape,
  PolyShape,
  Count
};
constexpr int kCpClassCount = static_cast<int>(CpClass::Count);

const char* cp_class_name(CpClass c);
CpClass cp_class_parent(CpClass c);
// Whether c is k or one of its descendants.
bool cp_class_is(CpClass c, CpClass k);
// The class of a native constraint or shape, by asking Chipmunk.
CpClass cp_class_of_constraint(const void* constraint);
CpClass cp_class_of_shape(const void* shape);

struct CpEntry {
  int32_t id = 0;
  CpClass cls = CpClass::Base;
  void* native = nullptr;
  bool owned = false;      // freed by us when no reference is left
  bool flat = false;       // made by a flat function: lives until its flat free
  int32_t objectRefs = 0;  // script objects carrying the id
  int32_t holdRefs = 0;    // spaces, shapes and constraints holding it
  int32_t memberships = 0;
  JS::Heap<JSObject*> object;    // the latest script object; weak unless pinned
  JS::Heap<JSObject*> userData;  // bodies only
  void* spaceOf = nullptr;       // the space a space's static body belongs to
  uint32_t persistence = 0;      // spaces: the collision persistence last set
};

// The live entry of id, or null (unknown, freed or retired).
CpEntry* cp_entry(int32_t id);
// The live entry of a native, or null.
CpEntry* cp_entry_for(const void* native);
// The entry of a native, made (not owned) when it has none.
CpEntry* cp_entry_ensure(void* native, CpClass cls);
// A new entry for a native we made and will free.
CpEntry* cp_entry_owned(void* native, CpClass cls);
// A new entry for a native a flat function made (owner state "flat").
CpEntry* cp_entry_flat(void* native, CpClass cls);

void cp_hold(CpEntry* e);
void cp_release(CpEntry* e);
// cp_release of a native's entry, if it has one.
void cp_release_native(void* native);
// A script object's reference; dropping it never calls into Chipmunk.
void cp_object_attach(CpEntry* e, JSObject* obj);
void cp_object_detach(int32_t id, JSObject* obj);
void cp_pin(CpEntry* e, bool pinned);

// While converting a native's arguments (which may run script), nothing is
// freed, so the natives already converted stay valid.
class CpBusy {
 public:
  CpBusy();
  ~CpBusy();
  CpBusy(const CpBusy&) = delete;
  CpBusy& operator=(const CpBusy&) = delete;
};
bool cp_busy();

// Frees what is queued when no space is locked. Called at entry to physics
// natives and after each step.
void cp_drain();
// Frees a native now with the bookkeeping of the queue (destroy()); the
// caller has checked that nothing else holds it.
void cp_free_now(CpEntry* e);
// An arbiter's id ends with the callback that handed it out: its script
// object stops carrying it, and a later arbiter is given it.
void cp_retire(int32_t id);

// Number of live entries (tests).
size_t cp_live_count();
