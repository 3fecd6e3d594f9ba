// Hand-written physics natives: cp.Base and ids, constructors, destroy and
// init, space membership and iteration, queries, user data, polygon maths.

#include "bindings/cp/cp_manual.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "base/Log.h"
#include "bindings/cp/cp_native.h"
#include "bindings/cp/cp_space.h"
#include "bindings/runtime/js_value_records.h"
#include "bindings/runtime/jsb_errors.h"
#include "js/Array.h"
#include "js/CallAndConstruct.h"
#include "js/Object.h"
#include "jsapi.h"

#define MX_SOURCE_PATH "manual/physics/cp_manual"

namespace {

// Ids start at 1, so 0 tells script that the native has no entry.
JS::Value id_value(const void* native) {
  CpEntry* e = cp_entry_for(native);
  return e ? JS::Int32Value(e->id) : JS::Int32Value(0);
}

void hold_native(void* native) {
  if (CpEntry* e = cp_entry_for(native)) cp_hold(e);
}

// destroy(): only a native we made, held by nothing but script objects.
bool destroy(JSContext* cx, const JS::CallArgs& args, CpClass cls) {
  CpEntry* e = cp_method_this(cx, args, cls, 0);
  if (!e) return false;
  // This refuses natives made by the flat functions and a space's static body, neither of which is
  // marked as owned.
  if (!e->owned) return cp_fail_native(cx, args, cls, "Only a native made by a script can be destroyed");
  // A hold means a space still contains the native, or a shape or constraint still sits on the
  // body. The busy test covers script that runs while another native converts its arguments and
  // may already have this one in hand.
  if (e->holdRefs > 0 || cp_busy()) return cp_fail_native(cx, args, cls, "The native is still in use");
  if (cls == CpClass::Space) {
    cpSpace* space = static_cast<cpSpace*>(e->native);
    if (cpSpaceIsLocked(space)) return cp_fail_native(cx, args, cls, "The space is locked during a step or query");
    CpEntry* staticBody = cp_entry_for(cpSpaceGetStaticBody(space));
    // Checked here because freeing would otherwise empty the space and then leave it standing,
    // while script was told that it had been destroyed.
    if (staticBody && staticBody->holdRefs > 0)
      return cp_fail_native(cx, args, cls, "The space's static body is still in use");
  }
  // The script object is not changed here. The id it carries no longer finds an entry, because ids
  // of these classes are not given out again.
  cp_free_now(e);
  args.rval().setUndefined();
  return true;
}

// Space iterators call back with the item and the data pointer, which must be a vector of const
// void pointers. The body iterators pass the body first as well, hence the second form below.
template <class Item>
void collect(Item* item, void* data) {
  static_cast<std::vector<const void*>*>(data)->push_back(item);
}
template <class Owner, class Item>
void collect2(Owner*, Item* item, void* data) {
  static_cast<std::vector<const void*>*>(data)->push_back(item);
}

// Calls fn(object) for each item that has a live script object; the items
// are gathered first, so the function may change the space or body freely.
bool call_each(JSContext* cx, const JS::CallArgs& args, const std::vector<const void*>& items) {
  // Ids are kept rather than pointers, since the function may free items that are still to come. A
  // freed one then finds no entry and is skipped, where its pointer could be dangling or belong to
  // something new.
  std::vector<int32_t> ids;
  for (const void* item : items)
    if (CpEntry* e = cp_entry_for(item)) ids.push_back(e->id);
  JS::RootedValue fn(cx, args[0]), item(cx), rval(cx);
  for (int32_t id : ids) {
    CpEntry* e = cp_entry(id);
    JSObject* obj = e ? e->object.get() : nullptr;
    if (!obj) continue;
    item.setObject(*obj);
    // An exception from the function ends the iteration at once and is passed on to the caller;
    // the remaining items are not visited.
    if (!JS::Call(cx, JS::NullHandleValue, fn, JS::HandleValueArray(item), &rval)) return false;
  }
  args.rval().setUndefined();
  return true;
}

// Shared by the space and body iterators: checks the object and the argument count, lets gather
// fill the list, then calls the script function. Script runs after Chipmunk's own iteration has
// ended, so the walk's lock on the space is no longer held.
template <class Fn>
bool iterate(JSContext* cx, const JS::CallArgs& args, CpClass cls, Fn gather) {
  CpEntry* e = cp_method_this(cx, args, cls, 1);
  if (!e) return false;
  std::vector<const void*> items;
  gather(e->native, &items);
  return call_each(cx, args, items);
}

// Adds a member (the space then holds it and keeps its object) or removes
// one (letting both go); adding returns the argument.
template <auto Change, CpClass Member, bool Adding>
bool space_member(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr CpClass cls = CpClass::Space;
  CpEntry* space = cp_method_this(cx, args, cls, 1);
  if (!space) return false;
  CpEntry* member = cp_value_entry(args[0], Member);
  if (!member) return cp_fail_args(cx, args, cls);
  using M = std::tuple_element_t<1, typename CpTail<decltype(Change), 0>::Args>;
  // M is the second parameter type of Change, so the untyped native is cast to just what the
  // library call takes.
  auto* s = static_cast<cpSpace*>(space->native);
  auto* m = static_cast<M>(member->native);
  // The rule is asked before anything changes, so a refusal leaves both the space and the counts
  // as they were.
  if (const char* why = CpRule<Change>::check(s, m)) return cp_fail_native(cx, args, cls, why);
  Change(s, m);
  // The pin keeps the member's script object alive, and the hold keeps its native from being
  // queued. Both must stay paired between adding and removing, and emptying a space drops the same
  // two.
  cp_pin(member, Adding);
  if (Adding) {
    cp_hold(member);
    args.rval().set(args[0]);
  } else {
    // Released after the library has let the member go. This may queue it for freeing, but the
    // freeing itself waits for a later drain.
    cp_release(member);
    args.rval().setUndefined();
  }
  return true;
}

// Reads a vertex list, failing with message when it cannot be read.
bool read_verts(JSContext* cx, JS::HandleValue v, std::vector<cpVect>* verts) {
  return jsval_to_array_of_cpvect(cx, v, verts);
}

// A new object of class cls carrying e's id, as the call's result; false
// when the object cannot be made.
bool attach_new_object(JSContext* cx, const JS::CallArgs& args, CpClass cls, CpEntry* e) {
  JS::RootedObject obj(cx, cp_new_object(cx, cls));
  if (!obj) return false;
  cp_attach(obj, e);
  args.rval().setObject(*obj);
  return true;
}

// A method of cp.Base: `this` given and exactly `count` arguments; false
// after reporting.
bool base_method(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, unsigned count) {
  if (args.thisv().isNullOrUndefined()) return native_fail_message(cx, site, "Invalid jsthis object");
  if (args.length() != count) return native_fail_message(cx, site, "Invalid number of arguments");
  return true;
}

// Goes by the number of arguments: with index 3, three arguments give the fallback and a fourth is
// converted. An explicit undefined counts as given, so it is converted rather than replaced.
bool optional_radius(JSContext* cx, const JS::CallArgs& args, unsigned index, cpFloat fallback, cpFloat* r) {
  if (args.length() <= index) {
    *r = fallback;
    return true;
  }
  return jsval_to_cpFloat(cx, args[index], r);
}

}  // namespace

// ---- The native form's helpers.

namespace {
// The name a class method's failures are logged under: JSB_cp<Class>_<script name>.
std::string method_name(JSContext* cx, const JS::CallArgs& args, CpClass cls) {
  // Builds the name from the class and the called function's own name, so one helper serves every
  // method. On a body, eachShape gives JSB_cpBody_eachShape, while a function named Body is its
  // constructor and gives JSB_cpBody_constructor. A function without a name leaves the part after
  // the underscore empty.
  std::string name = std::string("JSB_cp") + cp_class_name(cls) + "_";
  if (JSFunction* f = JS_ValueToFunction(cx, args.calleev())) {
    JS::RootedString id(cx, JS_GetFunctionId(f));
    if (id) {
      if (JS::UniqueChars chars = JS_EncodeStringToUTF8(cx, id))
        name += std::strcmp(chars.get(), cp_class_name(cls)) ? chars.get() : "constructor";
    }
  }
  return name;
}
}  // namespace

bool cp_fail_native(JSContext* cx, const JS::CallArgs& args, CpClass cls, const char* message) {
  // Kept in a local because the site holds only a pointer to its characters, which must last until
  // the failure has been reported.
  std::string name = method_name(cx, args, cls);
  return native_fail_message(cx, NativeSite{name.c_str(), "manual/physics/cp_classes", __LINE__, true}, message);
}

bool cp_fail_args(JSContext* cx, const JS::CallArgs& args, CpClass cls) {
  std::string name = method_name(cx, args, cls);
  return native_fail_args(cx, NativeSite{name.c_str(), "manual/physics/cp_classes", __LINE__, true});
}

CpEntry* cp_this(JSContext*, const JS::CallArgs& args, CpClass cls) {
  // Draining has to come before the lookup. The other way round, the entry just found could be
  // freed before the caller uses it.
  cp_drain();
  return cp_value_entry(args.thisv(), cls);
}

// Takes from least to most arguments; when most is below least, exactly least. With 2 and 3, a
// call may pass two or three. Both failures are reported here, so a caller that gets null just
// returns false.
CpEntry* cp_method_this(JSContext* cx, const JS::CallArgs& args, CpClass cls, unsigned least, unsigned most) {
  if (args.length() < least || args.length() > std::max(least, most)) {
    cp_fail_native(cx, args, cls, "Invalid number of arguments");
    return nullptr;
  }
  CpEntry* e = cp_this(cx, args, cls);
  if (!e) cp_fail_native(cx, args, cls, "Invalid private object");
  return e;
}

// During the step the space is locked and cp_drain does nothing. This call frees what was let go
// meanwhile.
void cp_after_step() { cp_drain(); }

// The id is converted first and looked up afterwards, because the conversion may run script.
// Returns null for an unknown id or one of another class and reports neither, which is left to the
// caller.
CpEntry* cp_id_arg(JSContext* cx, JS::HandleValue v, CpClass want) {
  int32_t id;
  if (!jsval_to_int32(cx, v, &id)) return nullptr;
  CpEntry* e = cp_entry(id);
  return e && cp_class_is(e->cls, want) ? e : nullptr;
}

// Takes one hold for each link that freeing will release. A constraint with the same body at both
// ends holds it twice and later releases it twice. Entries of other classes hold nothing here.
void cp_hold_bodies_of(CpEntry* e) {
  if (cp_class_is(e->cls, CpClass::Shape)) {
    hold_native(cpShapeGetBody(static_cast<cpShape*>(e->native)));
  } else if (cp_class_is(e->cls, CpClass::Constraint)) {
    auto* c = static_cast<cpConstraint*>(e->native);
    hold_native(cpConstraintGetBodyA(c));
    hold_native(cpConstraintGetBodyB(c));
  }
}

// Takes charge of a native that must not be null. If no entry can be made, the native is freed by
// the call that suits its class, and no body has been held yet, so there is nothing to release.
CpEntry* cp_adopt_new(void* native, CpClass cls, bool owned) {
  CpEntry* e = owned ? cp_entry_owned(native, cls) : cp_entry_flat(native, cls);
  if (!e) {
    // Out of ids: the native cannot be named, so it goes at once.
    if (cls == CpClass::Space)
      cpSpaceFree(static_cast<cpSpace*>(native));
    else if (cls == CpClass::Body)
      cpBodyFree(static_cast<cpBody*>(native));
    else if (cp_class_is(cls, CpClass::Shape))
      cpShapeFree(static_cast<cpShape*>(native));
    else
      cpConstraintFree(static_cast<cpConstraint*>(native));
    return nullptr;
  }
  cp_hold_bodies_of(e);
  if (cls == CpClass::Space) {
    cpBody* staticBody = cpSpaceGetStaticBody(static_cast<cpSpace*>(native));
    // The static body gets an entry that is not owned, marked with its space. The mark lets the
    // last release on the body queue the space, and lets the entry be erased when the space is
    // freed.
    if (CpEntry* s = cp_entry_ensure(staticBody, CpClass::Body)) s->spaceOf = native;
  }
  return e;
}

bool cp_finish_construct(JSContext* cx, const JS::CallArgs& args, CpClass cls, void* native) {
  if (!native) return cp_fail_args(cx, args, cls);
  CpEntry* e = cp_adopt_new(native, cls, true);
  if (!e) return cp_fail_native(cx, args, cls, "No ids left");
  // Attaching the object gives the new entry its first script reference. If no object could be
  // made, the entry is freed below, which also releases the bodies it held.
  if (attach_new_object(cx, args, cls, e)) return true;
  cp_free_now(e);
  return false;
}

// ---- cp.Base

MX_NATIVE(JSB_cpBase_constructor) {
  MX_SITE_UNNAMED("JSB_cpBase_constructor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  cp_drain();
  if (argc != 1) return native_fail_message(cx, site, "Invalid arguments. Expecting 1");
  // Any live native will do, because every class descends from Base. Id 0 and ids of freed natives
  // fail.
  CpEntry* e = cp_id_arg(cx, args[0], CpClass::Base);
  if (!e) return native_fail_message(cx, site, "Error converting arguments for JSB_cpBase_constructor");
  return attach_new_object(cx, args, CpClass::Base, e);
}

MX_NATIVE(JSB_cpBase_getHandle) {
  MX_SITE_UNNAMED("JSB_cpBase_getHandle");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!base_method(cx, args, site, 0)) return false;
  CpEntry* e = cp_this(cx, args, CpClass::Base);
  if (!e) return native_fail_message(cx, site, "Invalid private object");
  args.rval().setInt32(e->id);
  return true;
}

MX_NATIVE(JSB_cpBase_setHandle) {
  MX_SITE_UNNAMED("JSB_cpBase_setHandle");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!base_method(cx, args, site, 1)) return false;
  cp_drain();
  // Rooted: converting the id may run script, which may move the object.
  JS::RootedObject self(cx, args.thisv().isObject() ? &args.thisv().toObject() : nullptr);
  // Count stands for an object that is not one of these classes. It has to be refused before the
  // class is used to look up a prototype or a parent.
  CpClass cls = self ? cp_object_class(self) : CpClass::Count;
  if (cls == CpClass::Count || self == cp_prototype(cls)) return native_fail_message(cx, site, "Invalid jsthis object");
  // The native must be of the object's class or a descendant: a Shape object accepts the id of a
  // circle, while a CircleShape object refuses that of a polygon. A Base object takes any.
  CpEntry* e = cp_id_arg(cx, args[0], cls == CpClass::Base ? CpClass::Base : cls);
  if (!e || (cls != CpClass::Base && !cp_class_is(e->cls, cls)))
    return native_fail_message(cx, site, "Invalid parsing arguments");
  // An object that carries a live native keeps it: re-pointing it would
  // leave that native without the reference it counts on.
  if (cp_entry(cp_object_id(self))) return native_fail_message(cx, site, "The object already carries a native");
  // Only an object with no live native gets this far. The dead id it may still carry is dropped
  // before the new one is attached.
  cp_detach(self);
  cp_attach(self, e);
  args.rval().setUndefined();
  return true;
}

MX_NATIVE(JSB_cp_noConstructor) {
  MX_SITE_UNNAMED("JSB_cp_noConstructor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  (void)args;
  return native_fail_message(cx, site, argc ? "Invalid number of arguments" : "No constructor");
}

// ---- Constructors

MX_NATIVE(JSB_cpSpace_constructor) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // A constructor has no existing object to look up through cp_this, so it drains the queue
  // itself.
  cp_drain();
  if (argc != 0) return cp_fail_native(cx, args, CpClass::Space, "Invalid number of arguments");
  return cp_finish_construct(cx, args, CpClass::Space, cpSpaceNew());
}

MX_NATIVE(JSB_cpBody_constructor) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr CpClass cls = CpClass::Body;
  cp_drain();
  if (argc != 2) return cp_fail_native(cx, args, cls, "Invalid number of arguments");
  double m, i;
  bool ok = jsb_records::to_number(cx, args[0], &m);
  // The conversion stands to the left of the test, so the second argument is converted even when
  // the first has failed. The other natives here read their arguments in the same way.
  ok = jsb_records::to_number(cx, args[1], &i) && ok;
  if (!ok) return cp_fail_args(cx, args, cls);
  // A static body: both infinite as given, before narrowing.
  if (m == INFINITY && i == INFINITY) return cp_finish_construct(cx, args, cls, cpBodyNewStatic());
  // Only both values infinite make a static body. An infinite mass with a moment of 5 goes on to
  // the rule check like any other pair.
  m = cp_narrow(m);
  i = cp_narrow(i);
  if (const char* why = CpRule<&cpBodyNew>::check(m, i)) return cp_fail_native(cx, args, cls, why);
  return cp_finish_construct(cx, args, cls, cpBodyNew(m, i));
}

MX_NATIVE(JSB_cpPolyShape_constructor) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr CpClass cls = CpClass::PolyShape;
  cp_drain();
  if (argc != 3 && argc != 4) return cp_fail_native(cx, args, cls, "Invalid number of arguments");
  // Reading the vertices may run script after the body has been looked up. This guard lasts until
  // the function returns, so the body is still there when the shape is made on it.
  CpBusy busy;
  CpEntry* body = cp_value_entry(args[0], CpClass::Body);
  bool ok = body != nullptr;
  std::vector<cpVect> verts;
  ok = read_verts(cx, args[1], &verts) && ok;
  cpTransform t = cpTransformIdentity;
  cpFloat r = 0;
  // Four arguments are body, vertices, transform and radius. Three are body, vertices and offset,
  // with radius 0 and the offset turned into a plain translation.
  if (argc == 4) {
    ok = jsval_to_cpTransform(cx, args[2], &t) && ok;
    ok = jsval_to_cpFloat(cx, args[3], &r) && ok;
  } else {
    cpVect offset;
    ok = jsval_to_cpVect(cx, args[2], &offset) && ok;
    // Done only when all went well, since a failed conversion may leave the offset without a
    // value.
    if (ok) t = cpTransformTranslate(offset);
  }
  if (!ok) return cp_fail_args(cx, args, cls);
  auto* b = static_cast<cpBody*>(body->native);
  int count = static_cast<int>(verts.size());
  if (const char* why = CpRule<&cpPolyShapeNew>::check(b, count, verts.data(), t, r))
    return cp_fail_native(cx, args, cls, why);
  return cp_finish_construct(cx, args, cls, cpPolyShapeNew(b, count, verts.data(), t, r));
}

// ---- destroy, init

MX_NATIVE(JSB_cpBody_destroy) { return destroy(cx, JS::CallArgsFromVp(argc, vp), CpClass::Body); }
// The class given is the parent one, so this serves circles, segments and polygons alike; the
// constraint form below does the same for every joint.
MX_NATIVE(JSB_cpShape_destroy) { return destroy(cx, JS::CallArgsFromVp(argc, vp), CpClass::Shape); }
MX_NATIVE(JSB_cpConstraint_destroy) { return destroy(cx, JS::CallArgsFromVp(argc, vp), CpClass::Constraint); }
MX_NATIVE(JSB_cpSpace_destroy) { return destroy(cx, JS::CallArgsFromVp(argc, vp), CpClass::Space); }

MX_NATIVE(JSB_cpBody_init) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr CpClass cls = CpClass::Body;
  CpEntry* e = cp_method_this(cx, args, cls, 2);
  std::tuple<cpFloat, cpFloat> a;
  if (!e || !cp_method_args<std::tuple<cp_key::Float, cp_key::Float>>(cx, args, cls, a)) return false;
  auto [m, i] = a;
  auto* body = static_cast<cpBody*>(e->native);
  // Initialising clears the body's own links to its space, shapes and constraints. Were any of
  // them still attached, they would go on pointing at a body that no longer knew them.
  if (!e->owned || e->holdRefs > 0 || cpBodyGetSpace(body) || cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC)
    return cp_fail_native(cx, args, cls, "Only a free-standing dynamic body can be initialised again");
  if (const char* why = CpRule<&cpBodyInit>::check(body, m, i)) return cp_fail_native(cx, args, cls, why);
  cpBodyInit(body, m, i);
  args.rval().set(cp_object_for(cx, e));
  return true;
}

MX_NATIVE(JSB_cpSpace_init) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr CpClass cls = CpClass::Space;
  if (!cp_method_this(cx, args, cls, 0)) return false;
  // Re-initialising a space sets the mass of its static body, which the
  // library refuses by ending the process.
  return cp_fail_native(cx, args, cls, "A space cannot be initialised again");
}

// ---- Space

MX_NATIVE(JSB_cpSpace_step) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr CpClass cls = CpClass::Space;
  CpEntry* e = cp_method_this(cx, args, cls, 1);
  std::tuple<cpFloat> a;
  if (!e || !cp_method_args<std::tuple<cp_key::Float>>(cx, args, cls, a)) return false;
  auto* space = static_cast<cpSpace*>(e->native);
  cpFloat dt = std::get<0>(a);
  if (const char* why = CpRule<&cpSpaceStep>::check(space, dt)) return cp_fail_native(cx, args, cls, why);
  // The id is kept because the functions run after the step may free the space. Past that point
  // neither e nor space may be used.
  int32_t id = e->id;
  cp_space_step_begins(space);
  // Collision callbacks run script inside this call. The space is locked meanwhile, so natives
  // they let go of stay queued until the drain at the end.
  cpSpaceStep(space, dt);
  cp_space_step_ends(space);
  cp_space_run_post_steps(id);
  cp_after_step();
  args.rval().setUndefined();
  return true;
}

// Chipmunk's spatial hash walks every cell that a shape, a move or a query
// spans, with the cell numbers in plain ints: a small cell, a far body or a
// long segment query hangs the frame, and a large cell count stops the
// process. The space keeps its bounding-box tree, which finds the same
// contacts and answers the same queries without a walk of that kind.
void cp_space_use_spatial_hash(cpSpace*, cpFloat, int) {
  // Shared by all spaces, so the message appears once in a run however many spaces ask.
  static bool told = false;
  if (told) return;
  told = true;
  mirel2d::log("physics: useSpatialHash keeps the space's bounding-box tree");
}

void cp_body_sleep_with_group(cpBody* body, cpBody* group) {
  // A second sleep does nothing.
  if (cpBodyIsSleeping(body) && !group) return;
  cpBodySleepWithGroup(body, group);
}
void cp_body_sleep(cpBody* body) { cp_body_sleep_with_group(body, nullptr); }

void cp_body_set_type(cpBody* body, cpBodyType type) {
  if (cpBodyIsSleeping(body)) cpBodyActivate(body);
  // A body put to sleep kept its contacts and joints with this one off the
  // space's lists, or left them there, by whether this one was static; it
  // puts them back by whether it is static when it wakes. Woken now, it
  // puts back what it took (a contact is not freed twice, a joint not
  // listed twice or lost).
  bool staticBefore = cpBodyGetType(body) == CP_BODY_TYPE_STATIC;
  // Compares being static before and after. Dynamic to kinematic is false on both sides and wakes
  // no one; dynamic to static differs and wakes the partners. A body outside any space has no such
  // lists to put right.
  if (cpBodyGetSpace(body) && staticBefore != (type == CP_BODY_TYPE_STATIC)) cp_wake_partners(body);
  cpBodySetType(body, type);
}

void cp_space_remove_shape(cpSpace* space, cpShape* shape) {
  // The partners are woken while the shape is still in the space, since removing it drops the
  // contacts it shares with them.
  cp_wake_partners(cpShapeGetBody(shape), shape);
  cpSpaceRemoveShape(space, shape);
}

namespace {
cpTimestamp persistence_given(cpTimestamp value) {
  return std::clamp(value, cp_rules::kMinCollisionPersistence, cp_rules::kMaxCollisionPersistence);
}
}  // namespace

void cp_space_set_collision_persistence(cpSpace* space, cpTimestamp value) {
  // Keeps the value as script gave it, while the library gets the clamped one, so that the getter
  // can hand back what was set.
  if (CpEntry* e = cp_entry_for(space)) e->persistence = value;
  cpSpaceSetCollisionPersistence(space, persistence_given(value));
}

cpTimestamp cp_space_get_collision_persistence(const cpSpace* space) {
  cpTimestamp used = cpSpaceGetCollisionPersistence(space);
  CpEntry* e = cp_entry_for(space);
  // Gives back script's own value when clamping it yields what the library is using: a value set
  // above the maximum reads back unchanged although the maximum is in force. If the two disagree,
  // the library's value is returned.
  return e && persistence_given(e->persistence) == used ? e->persistence : used;
}

void cp_space_set_sleep_time_threshold(cpSpace* space, cpFloat threshold) {
  if (threshold == INFINITY) {
    // The sleepers are gathered before any is woken, because waking moves bodies between the lists
    // being walked.
    std::vector<cpBody*> asleep;
    cpSpaceEachBody(
        space,
        [](cpBody* b, void* data) {
          if (cpBodyIsSleeping(b)) static_cast<std::vector<cpBody*>*>(data)->push_back(b);
        },
        &asleep);
    // During a step the space wakes them as it unlocks, before it next
    // builds its contact graph.
    for (cpBody* b : asleep) cpBodyActivate(b);
  }
  // A group sleeps once none of its bodies has idled less than the
  // threshold: at 0 a kinematic body, whose idle time stays 0, would be put
  // to sleep by the next step, which ends the process. The smallest positive
  // time sleeps a group at its first idle step and reads back as 0 (single
  // precision).
  cpSpaceSetSleepTimeThreshold(space, threshold > 0 ? threshold : DBL_MIN);
}

MX_NATIVE(JSB_cpSpace_addBody) { return space_member<&cpSpaceAddBody, CpClass::Body, true>(cx, argc, vp); }
MX_NATIVE(JSB_cpSpace_addShape) { return space_member<&cpSpaceAddShape, CpClass::Shape, true>(cx, argc, vp); }
MX_NATIVE(JSB_cpSpace_addConstraint) {
  return space_member<&cpSpaceAddConstraint, CpClass::Constraint, true>(cx, argc, vp);
}
MX_NATIVE(JSB_cpSpace_removeBody) { return space_member<&cpSpaceRemoveBody, CpClass::Body, false>(cx, argc, vp); }
// Goes through cp_space_remove_shape so that the partners are woken first. Bodies and constraints
// are removed by the library's own calls.
MX_NATIVE(JSB_cpSpace_removeShape) { return space_member<&cp_space_remove_shape, CpClass::Shape, false>(cx, argc, vp); }
MX_NATIVE(JSB_cpSpace_removeConstraint) {
  return space_member<&cpSpaceRemoveConstraint, CpClass::Constraint, false>(cx, argc, vp);
}

MX_NATIVE(JSB_cpSpace_eachBody) {
  return iterate(cx, JS::CallArgsFromVp(argc, vp), CpClass::Space, [](void* s, std::vector<const void*>* out) {
    cpSpaceEachBody(static_cast<cpSpace*>(s), collect<cpBody>, out);
  });
}
MX_NATIVE(JSB_cpSpace_eachShape) {
  return iterate(cx, JS::CallArgsFromVp(argc, vp), CpClass::Space, [](void* s, std::vector<const void*>* out) {
    cpSpaceEachShape(static_cast<cpSpace*>(s), collect<cpShape>, out);
  });
}
MX_NATIVE(JSB_cpSpace_eachConstraint) {
  return iterate(cx, JS::CallArgsFromVp(argc, vp), CpClass::Space, [](void* s, std::vector<const void*>* out) {
    cpSpaceEachConstraint(static_cast<cpSpace*>(s), collect<cpConstraint>, out);
  });
}

// ---- Body iteration

MX_NATIVE(JSB_cpBody_eachShape) {
  return iterate(cx, JS::CallArgsFromVp(argc, vp), CpClass::Body, [](void* b, std::vector<const void*>* out) {
    cpBodyEachShape(static_cast<cpBody*>(b), collect2<cpBody, cpShape>, out);
  });
}
MX_NATIVE(JSB_cpBody_eachConstraint) {
  return iterate(cx, JS::CallArgsFromVp(argc, vp), CpClass::Body, [](void* b, std::vector<const void*>* out) {
    cpBodyEachConstraint(static_cast<cpBody*>(b), collect2<cpBody, cpConstraint>, out);
  });
}
MX_NATIVE(JSB_cpBody_eachArbiter) {
  // Only arbiters that have an entry and a script object at this moment reach the function; the
  // others are passed over.
  return iterate(cx, JS::CallArgsFromVp(argc, vp), CpClass::Body, [](void* b, std::vector<const void*>* out) {
    cpBodyEachArbiter(static_cast<cpBody*>(b), collect2<cpBody, cpArbiter>, out);
  });
}

// ---- Shapes

MX_NATIVE(JSB_cpShape_filterNew) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr CpClass cls = CpClass::Shape;
  // Chipmunk never lets two shapes of the same non-zero group collide. Ids start at 1 and differ
  // between shapes, so a filter made by shape 7 has group 7, which no other shape's id matches.
  CpEntry* e = cp_method_this(cx, args, cls, 2);
  if (!e) return false;
  uint32_t categories, mask;
  bool ok = jsval_to_uint32(cx, args[0], &categories);
  ok = jsval_to_uint32(cx, args[1], &mask) && ok;
  if (!ok) return cp_fail_args(cx, args, cls);
  // The group is the shape's own id.
  args.rval().set(cpShapeFilter_to_jsval(cx, cpShapeFilterNew(static_cast<uint32_t>(e->id), categories, mask)));
  return true;
}

MX_NATIVE(JSB_cpShape_setBody) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr CpClass cls = CpClass::Shape;
  CpEntry* e = cp_method_this(cx, args, cls, 1);
  if (!e) return false;
  CpEntry* body = cp_value_entry(args[0], CpClass::Body);
  if (!body) return cp_fail_args(cx, args, cls);
  auto* shape = static_cast<cpShape*>(e->native);
  auto* b = static_cast<cpBody*>(body->native);
  if (const char* why = CpRule<&cpShapeSetBody>::check(shape, b)) return cp_fail_native(cx, args, cls, why);
  // Read before the change, as it is the body whose hold must be released.
  cpBody* old = cpShapeGetBody(shape);
  cpShapeSetBody(shape, b);
  // The new body is held before the old one is released. When both are the same body, a count of 1
  // goes to 2 and back to 1, and never touches zero, which could queue the body.
  cp_hold(body);
  cp_release_native(old);
  args.rval().setUndefined();
  return true;
}

MX_NATIVE(JSB_cpShape_pointQuery) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr CpClass cls = CpClass::Shape;
  CpEntry* e = cp_method_this(cx, args, cls, 1);
  std::tuple<cpVect> p;
  if (!e || !cp_method_args<std::tuple<cpVect>>(cx, args, cls, p)) return false;
  cpPointQueryInfo info;
  cpShapePointQuery(static_cast<cpShape*>(e->native), std::get<0>(p), &info);
  args.rval().set(cpPointQueryInfo_to_jsval(cx, info));
  return true;
}

MX_NATIVE(JSB_cpShape_segmentQuery) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr CpClass cls = CpClass::Shape;
  CpEntry* e = cp_method_this(cx, args, cls, 2, 3);
  if (!e) return false;
  cpVect a, b;
  cpFloat r;
  {
    // Converting the points may run script, and the shape was looked up beforehand. The guard
    // keeps it from being freed until all three values are read.
    CpBusy busy;
    bool ok = jsval_to_cpVect(cx, args[0], &a);
    ok = jsval_to_cpVect(cx, args[1], &b) && ok;
    // Without a third argument the query uses a radius of 10, not 0 as in the polygon and segment
    // maths.
    ok = optional_radius(cx, args, 2, 10, &r) && ok;
    if (!ok) return cp_fail_args(cx, args, cls);
  }
  cpSegmentQueryInfo info;
  cpShapeSegmentQuery(static_cast<cpShape*>(e->native), a, b, r, &info);
  args.rval().set(cpSegmentQueryInfo_to_jsval(cx, info));
  return true;
}

MX_NATIVE(JSB_cpPolyShape_getVerts) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr CpClass cls = CpClass::PolyShape;
  // Looks up the object without checking the argument count, so extra arguments are ignored here.
  CpEntry* e = cp_this(cx, args, cls);
  if (!e) return cp_fail_native(cx, args, cls, "Invalid private object");
  auto* shape = static_cast<cpShape*>(e->native);
  std::vector<cpVect> verts(static_cast<size_t>(cpPolyShapeGetCount(shape)));
  for (size_t i = 0; i < verts.size(); ++i) verts[i] = cpPolyShapeGetVert(shape, static_cast<int>(i));
  args.rval().set(cpVerts_to_jsval(cx, verts));
  return true;
}

// ---- Arbiters

namespace {
// Builds the two-item array for all four arbiter getters: pair fetches bodies or shapes, and asIds
// chooses between ids and script objects. The order is the one Chipmunk reports, a before b.
template <class Pair>
bool arbiter_pair(JSContext* cx, const JS::CallArgs& args, void* arb, Pair pair, bool asIds, CpClass kind) {
  void* a = nullptr;
  void* b = nullptr;
  pair(static_cast<cpArbiter*>(arb), &a, &b);
  // Rooted, because making the second object or the array may start a collection while the first
  // object is held nowhere else.
  JS::RootedValueArray<2> items(cx);
  for (int i = 0; i < 2; ++i) {
    void* native = i ? b : a;
    items[i].set(asIds ? id_value(native) : cp_object_for_native(cx, native, kind));
  }
  JSObject* arr = JS::NewArrayObject(cx, items);
  if (!arr) return false;
  args.rval().setObject(*arr);
  return true;
}
void bodies_of(cpArbiter* arb, void** a, void** b) {
  // The library needs pointers to typed body pointers, so they are fetched into locals and then
  // handed on untyped.
  cpBody *x, *y;
  cpArbiterGetBodies(arb, &x, &y);
  *a = x;
  *b = y;
}
void shapes_of(cpArbiter* arb, void** a, void** b) {
  cpShape *x, *y;
  cpArbiterGetShapes(arb, &x, &y);
  *a = x;
  *b = y;
}
bool arbiter_method(JSContext* cx, unsigned argc, JS::Value* vp, bool bodies) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr CpClass cls = CpClass::Arbiter;
  if (args.thisv().isNullOrUndefined()) return cp_fail_native(cx, args, cls, "Invalid jsthis object");
  CpEntry* e = cp_method_this(cx, args, cls, 0);
  if (!e) return false;
  return bodies ? arbiter_pair(cx, args, e->native, bodies_of, false, CpClass::Body)
                : arbiter_pair(cx, args, e->native, shapes_of, false, CpClass::Shape);
}
template <bool Bodies>
bool arbiter_flat(JSContext* cx, const JS::CallArgs& args, const NativeSite&, CpEntry* e) {
  return Bodies ? arbiter_pair(cx, args, e->native, bodies_of, true, CpClass::Body)
                : arbiter_pair(cx, args, e->native, shapes_of, true, CpClass::Shape);
}
}  // namespace

MX_NATIVE(JSB_cpArbiter_getBodies) { return arbiter_method(cx, argc, vp, true); }
MX_NATIVE(JSB_cpArbiter_getShapes) { return arbiter_method(cx, argc, vp, false); }
MX_BIND(JSB_cpArbiterGetBodies, cp_id_first<arbiter_flat<true>, 1, CpClass::Arbiter>())
MX_BIND(JSB_cpArbiterGetShapes, cp_id_first<arbiter_flat<false>, 1, CpClass::Arbiter>())

// ---- User data: a body's script object of choice, traced, never dangling.

namespace {
bool get_user_data(JSContext*, const JS::CallArgs& args, const NativeSite&, CpEntry* e) {
  // Null covers both a body that was never given data and one whose data was cleared by a
  // collection.
  JSObject* data = e->userData.get();
  args.rval().set(data ? JS::ObjectValue(*data) : JS::NullValue());
  return true;
}

bool set_user_data(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, CpEntry* e) {
  JS::RootedObject data(cx);
  // Null and undefined leave data empty, which clears the field. A primitive such as 5 is stored
  // as its wrapper object.
  if (!args[1].isNullOrUndefined() && !JS_ValueToObject(cx, args[1], &data))
    return native_fail_message(cx, site, "Error parsing arguments");
  e = cp_id_arg(cx, args[0], CpClass::Body);  // ToObject runs no script, but stay safe
  if (!e) return native_fail_message(cx, site, "Error parsing arguments");
  e->userData = data;
  args.rval().setUndefined();
  return true;
}
}  // namespace

MX_BIND(JSB_cpBodyGetUserData, cp_id_first<get_user_data, 1, CpClass::Body>())
MX_BIND(JSB_cpBodySetUserData, cp_id_first<set_user_data, 2, CpClass::Body>("Error parsing arguments"))

// ---- Polygon and segment maths

namespace {

// Unlike the centroid, this accepts an empty list: the sums are then zero, and with radius 0 the
// area is 0.
bool area_for_poly(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  std::vector<cpVect> verts;
  cpFloat r;
  bool ok = read_verts(cx, args[0], &verts);
  ok = optional_radius(cx, args, 1, 0, &r) && ok;
  if (!ok) return native_fail_message(cx, site, "Error parsing array");
  args.rval().set(cpFloat_to_jsval(cpAreaForPoly(static_cast<int>(verts.size()), verts.data(), r)));
  return true;
}

// The vertices of a polygon's one argument: at least one; false after reporting.
bool read_polygon(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, std::vector<cpVect>* verts) {
  if (!read_verts(cx, args[0], verts)) return native_fail_message(cx, site, "Error parsing args");
  // The centroid divides by a sum taken over the vertices, which is zero when there are none.
  if (verts->empty()) return native_fail_message(cx, site, "A polygon needs at least one vertex");
  return true;
}

bool centroid_for_poly(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  std::vector<cpVect> verts;
  if (!read_polygon(cx, args, site, &verts)) return false;
  args.rval().set(cpVect_to_jsval(cx, cpCentroidForPoly(static_cast<int>(verts.size()), verts.data())));
  return true;
}

bool moment_for_poly(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  cpFloat m, r;
  std::vector<cpVect> verts;
  cpVect offset;
  // The arguments are mass, vertices, offset and an optional radius. All are converted before any
  // failure is reported, so one message covers them all.
  bool ok = jsval_to_cpFloat(cx, args[0], &m);
  ok = read_verts(cx, args[1], &verts) && ok;
  ok = jsval_to_cpVect(cx, args[2], &offset) && ok;
  ok = optional_radius(cx, args, 3, 0, &r) && ok;
  if (!ok) return native_fail_message(cx, site, "Error parsing args");
  args.rval().set(cpFloat_to_jsval(cpMomentForPoly(m, static_cast<int>(verts.size()), verts.data(), offset, r)));
  return true;
}

// The vertices moved so that their centroid is the origin, as a new list.
bool recenter_poly(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  std::vector<cpVect> verts;
  if (!read_polygon(cx, args, site, &verts)) return false;
  cpVect centroid = cpCentroidForPoly(static_cast<int>(verts.size()), verts.data());
  // The square (0,0), (4,0), (4,4), (0,4) has its centroid at (2,2) and becomes (-2,-2), (2,-2),
  // (2,2), (-2,2). The array script passed in is left as it was.
  for (cpVect& v : verts) v = cpvsub(v, centroid);
  JS::Value result = cpVerts_to_jsval(cx, verts);
  // A null result means the list could not be made, so the call fails instead of returning null to
  // script.
  if (result.isNull()) return false;
  args.rval().set(result);
  return true;
}

bool moment_for_segment(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  cpFloat m, r;
  cpVect a, b;
  bool ok = jsval_to_cpFloat(cx, args[0], &m);
  ok = jsval_to_cpVect(cx, args[1], &a) && ok;
  ok = jsval_to_cpVect(cx, args[2], &b) && ok;
  // The radius is half the segment's thickness, so leaving it out treats the segment as a thin
  // line.
  ok = optional_radius(cx, args, 3, 0, &r) && ok;
  if (!ok) return native_fail_args(cx, site);
  args.rval().set(cpFloat_to_jsval(cpMomentForSegment(m, a, b, r)));
  return true;
}

}  // namespace

// The numbers are the argument counts each function accepts. Where there are two, the larger makes
// room for the optional radius, which optional_radius finds by counting the arguments.
MX_BIND(JSB_cpAreaForPoly, cp_counted<area_for_poly, 1, 2>())
MX_BIND(JSB_cpCentroidForPoly, cp_counted<centroid_for_poly, 1>())
MX_BIND(JSB_cpMomentForPoly, cp_counted<moment_for_poly, 3, 4>())
MX_BIND(JSB_cpRecenterPoly, cp_counted<recenter_poly, 1>())
MX_BIND(JSB_cpMomentForSegment, cp_counted<moment_for_segment, 3, 4>())
