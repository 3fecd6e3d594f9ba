// Script collision handlers: one record per (space, lesser type, greater
// type) and one default per space, the trampolines Chipmunk calls, and the
// two script forms (objects, or ids in the flat form).

#include <chipmunk/chipmunk_structs.h>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "bindings/cp/cp_manual.h"
#include "bindings/cp/cp_native.h"
#include "bindings/cp/cp_space.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_holders.h"
#include "jsapi.h"

namespace {

enum Phase { kBegin, kPreSolve, kPostSolve, kSeparate, kPhases };

struct Record {
  int32_t spaceId = 0;
  cpSpace* space = nullptr;
  bool objectForm = true;
  std::unique_ptr<CpCallback> fns[kPhases];
};

// (space id, lesser type, greater type, default?) exactly: no folding of
// the pair into one number, so no two pairs can meet.
using Key = std::tuple<int32_t, uint32_t, uint32_t, bool>;

class Records : public TracedHolder {
 public:
  std::map<Key, std::unique_ptr<Record>> byKey;
  // Replaced or removed while a trampoline may still be using them.
  std::vector<std::unique_ptr<Record>> retired;
  void trace(JSTracer*) override {}
  void sweep(JSTracer*) override {}
  void forgetWorld() override;
};

Records& records() {
  static auto* instance = new Records;  // outlives every holder walk, even at exit
  return *instance;
}

// Letting a record go drops its functions' references, which runs script
// (jsb.unregisterNativeRef): callers hand it over last, when they no longer
// hold anything of the table.
void retire(std::unique_ptr<Record> r) {
  if (r && cp_in_callback()) records().retired.push_back(std::move(r));
  // otherwise r goes here, dropping its references
}

void flush_retired() {
  if (cp_in_callback()) return;
  // Taken out first: the script run as they go may retire or flush again.
  std::vector<std::unique_ptr<Record>> gone;
  gone.swap(records().retired);
}

// The record of key becomes rec; the one it replaces is retired after.
void replace_record(const Key& key, std::unique_ptr<Record> rec) {
  auto& slot = records().byKey[key];
  std::unique_ptr<Record> old = std::move(slot);
  slot = std::move(rec);
  retire(std::move(old));
}

cpBool accept(cpArbiter*, cpSpace*, cpDataPointer) { return cpTrue; }
void nothing(cpArbiter*, cpSpace*, cpDataPointer) {}

void set_inert(cpCollisionHandler* h) {
  h->beginFunc = accept;
  h->preSolveFunc = accept;
  h->postSolveFunc = nothing;
  h->separateFunc = nothing;
  h->userData = nullptr;
}

// A removed pair behaves as if it had never had a handler: it forwards to
// the space's current default (which calls the wildcards when there are
// any). The default's types are wildcards, so its shapes are never swapped.
struct Unswapped {
  cpArbiter* arb;
  cpBool was;
  explicit Unswapped(cpArbiter* a) : arb(a), was(a->swapped) { a->swapped = cpFalse; }
  ~Unswapped() { arb->swapped = was; }
};
template <auto Phase>
auto forward(cpArbiter* arb, cpSpace* space, cpDataPointer) {
  Unswapped u(arb);
  return (space->defaultHandler.*Phase)(arb, space, space->defaultHandler.userData);
}

void set_forwarding(cpCollisionHandler* h) {
  h->beginFunc = forward<&cpCollisionHandler::beginFunc>;
  h->preSolveFunc = forward<&cpCollisionHandler::preSolveFunc>;
  h->postSolveFunc = forward<&cpCollisionHandler::postSolveFunc>;
  h->separateFunc = forward<&cpCollisionHandler::separateFunc>;
  h->userData = nullptr;
}

// What an arbiter's wildcard calls reach when Chipmunk gave it none: an
// arbiter last updated while the space had no handler keeps null ones, and
// a default handler set since may hand it to script (its separation).
cpCollisionHandler& no_wildcards() {
  static cpCollisionHandler inert{
      CP_WILDCARD_COLLISION_TYPE, CP_WILDCARD_COLLISION_TYPE, accept, accept, nothing, nothing, nullptr};
  return inert;
}

// Calls the record's function of the phase with (arbiter, space), `this`
// its owner. The arbiter's id, when made here, retires on return: a kept
// arbiter object is refused from then on (a kept number may name a later
// arbiter, as retired ids are given out again).
bool call_phase(Record* rec, Phase phase, cpArbiter* arb, cpSpace* space) {
  CpCallback* fn = rec ? rec->fns[phase].get() : nullptr;
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (!fn || !fn->present() || !core) return true;
  JSContext* cx = core->scriptContext();
  if (!arb->handlerA) arb->handlerA = &no_wildcards();
  if (!arb->handlerB) arb->handlerB = &no_wildcards();
  bool fresh = cp_entry_for(arb) == nullptr;
  CpEntry* arbEntry = cp_entry_ensure(arb, CpClass::Arbiter);
  CpEntry* spaceEntry = cp_entry_for(space);
  if (!arbEntry || !spaceEntry) return true;
  int32_t arbId = arbEntry->id;
  bool result = true;
  {
    JS::RootedObject global(cx, ScriptingCore::peekInstance()->mainGlobalObject());
    JSAutoRealm ar(cx, global);
    JS::RootedValueArray<2> args(cx);
    if (rec->objectForm) {
      args[0].set(cp_object_for(cx, arbEntry));
      args[1].set(cp_object_for(cx, spaceEntry));
    } else {
      args[0].setInt32(arbId);
      args[1].setInt32(spaceEntry->id);
    }
    JS::RootedValue rval(cx);
    std::optional<CpWakesHeld> held;
    if (phase == kBegin || phase == kPreSolve) held.emplace(space);
    CpCall outcome = cp_call_script(fn, args, &rval);
    result = outcome != CpCall::Failed && !(rval.isBoolean() && !rval.toBoolean());
  }
  if (fresh) cp_retire(arbId);
  flush_retired();
  return result;
}

template <Phase P>
cpBool decide(cpArbiter* arb, cpSpace* space, cpDataPointer data) {
  return call_phase(static_cast<Record*>(data), P, arb, space) ? cpTrue : cpFalse;
}
template <Phase P>
void notify(cpArbiter* arb, cpSpace* space, cpDataPointer data) {
  call_phase(static_cast<Record*>(data), P, arb, space);
}

void install(cpCollisionHandler* h, Record* rec) {
  h->beginFunc = rec->fns[kBegin] ? decide<kBegin> : accept;
  h->preSolveFunc = rec->fns[kPreSolve] ? decide<kPreSolve> : accept;
  h->postSolveFunc = rec->fns[kPostSolve] ? notify<kPostSolve> : nothing;
  h->separateFunc = rec->fns[kSeparate] ? notify<kSeparate> : nothing;
  h->userData = rec;
}

Key pair_key(int32_t spaceId, uint32_t a, uint32_t b) { return Key{spaceId, a < b ? a : b, a < b ? b : a, false}; }

// Functions from args[first..first+3]; a function is present when it is an
// object. Method form: native references of the space object, watched
// weakly.
std::unique_ptr<Record> make_record(JSContext* cx, const JS::CallArgs& args, unsigned first, CpEntry* space,
                                    bool objectForm) {
  auto rec = std::make_unique<Record>();
  rec->spaceId = space->id;
  rec->space = static_cast<cpSpace*>(space->native);
  rec->objectForm = objectForm;
  JS::RootedObject self(cx);
  JS::RootedValue owner(cx);
  if (objectForm) {
    self = &args.thisv().toObject();
    owner = args.thisv();
  } else {
    if (!JS_ValueToObject(cx, args[0], &self)) return nullptr;
    // A space whose life its script object governs keeps the functions as
    // that object's references, so functions closing over the space do
    // not pin it; a space the flat functions made and free keeps them
    // itself until the record goes.
    JSObject* current = space->owned ? space->object.get() : nullptr;
    if (current) owner.setObject(*current);
  }
  JS::RootedValue selfValue(cx, JS::ObjectValue(*self));
  for (int p = 0; p < kPhases; ++p) {
    JS::HandleValue fn = args[first + p];
    if (!fn.isObject()) continue;
    rec->fns[p] = std::make_unique<CpCallback>(cx, selfValue, fn, owner);
  }
  return rec;
}

bool read_types(JSContext* cx, const JS::CallArgs& args, unsigned first, uint32_t* a, uint32_t* b) {
  bool ok = jsval_to_uint32(cx, args[first], a);
  ok = jsval_to_uint32(cx, args[first + 1], b) && ok;
  return ok;
}

#define MX_SOURCE_PATH "manual/physics/cp_handlers"

// Where adding and removing a handler fail (both forms log these names).
const NativeSite kAddSite{"__jsb_cpSpace_addCollisionHandler", MX_SOURCE_PATH, __LINE__, true};
const NativeSite kRemoveSite{"__jsb_cpSpace_removeCollisionHandler", MX_SOURCE_PATH, __LINE__, true};

bool add_handler(JSContext* cx, const JS::CallArgs& args, unsigned first, CpEntry* space, bool objectForm) {
  const NativeSite& site = kAddSite;
  flush_retired();
  int32_t spaceId = space->id;
  uint32_t a, b;
  {
    CpBusy busy;
    // The types are judged before anything is kept or referenced.
    if (!read_types(cx, args, first, &a, &b)) return native_fail_message(cx, site, "Error parsing arguments");
  }
  std::unique_ptr<Record> rec = make_record(cx, args, first + 2, space, objectForm);
  if (!rec) return native_fail_message(cx, site, "Error parsing arguments");
  space = cp_entry(spaceId);  // making references may have run script
  if (!space) return native_fail_message(cx, site, "Invalid private object");
  cpCollisionHandler* h = cpSpaceAddCollisionHandler(rec->space, a, b);
  install(h, rec.get());
  replace_record(pair_key(spaceId, a, b), std::move(rec));
  args.rval().setUndefined();
  return true;
}

bool remove_handler(JSContext* cx, const JS::CallArgs& args, unsigned first, CpEntry* space) {
  const NativeSite& site = kRemoveSite;
  flush_retired();
  uint32_t a, b;
  {
    CpBusy busy;
    if (!read_types(cx, args, first, &a, &b)) return native_fail_message(cx, site, "Error parsing arguments");
  }
  if (!cp_entry(space->id)) return native_fail_message(cx, site, "Invalid private object");
  set_forwarding(cpSpaceAddCollisionHandler(static_cast<cpSpace*>(space->native), a, b));
  auto& byKey = records().byKey;
  auto it = byKey.find(pair_key(space->id, a, b));
  if (it != byKey.end()) {
    std::unique_ptr<Record> old = std::move(it->second);
    byKey.erase(it);
    retire(std::move(old));
  }
  args.rval().setUndefined();
  return true;
}

// The method forms' space: `this` given, then the count and `this` checked
// as every space method's; null after reporting.
CpEntry* method_space(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, unsigned count) {
  if (args.thisv().isNullOrUndefined()) {
    native_fail_message(cx, site, "Invalid jsthis object");
    return nullptr;
  }
  return cp_method_this(cx, args, CpClass::Space, count);
}

// The flat forms: the space id, then the types and functions.
bool add_flat(JSContext* cx, const JS::CallArgs& args, const NativeSite&, CpEntry* space) {
  return add_handler(cx, args, 1, space, false);
}
bool remove_flat(JSContext* cx, const JS::CallArgs& args, const NativeSite&, CpEntry* space) {
  return remove_handler(cx, args, 1, space);
}

}  // namespace

void cp_handlers_teardown(cpSpace* space) {
  CpEntry* e = cp_entry_for(space);
  if (!e) return;
  auto& byKey = records().byKey;
  auto it = byKey.lower_bound(Key{e->id, 0, 0, false});
  std::vector<std::unique_ptr<Record>> gone;
  while (it != byKey.end() && std::get<0>(it->first) == e->id) {
    const Key& k = it->first;
    set_inert(std::get<3>(k) ? cpSpaceAddDefaultCollisionHandler(space)
                             : cpSpaceAddCollisionHandler(space, std::get<1>(k), std::get<2>(k)));
    // Teardown runs no script: the functions are let go without dropping
    // the references (the space object, if alive, keeps them till it goes).
    for (auto& fn : it->second->fns)
      if (fn) fn->abandon();
    gone.push_back(std::move(it->second));
    it = byKey.erase(it);
  }
  for (auto& rec : gone) retire(std::move(rec));
}

// The world ends: Chipmunk's handlers still pointing at records are made
// inert before the records go.
void Records::forgetWorld() {
  for (auto& item : byKey) {
    const Key& k = item.first;
    CpEntry* e = cp_entry(std::get<0>(k));
    if (e) {
      auto* space = static_cast<cpSpace*>(e->native);
      set_inert(std::get<3>(k) ? cpSpaceAddDefaultCollisionHandler(space)
                               : cpSpaceAddCollisionHandler(space, std::get<1>(k), std::get<2>(k)));
    }
    for (auto& fn : item.second->fns)
      if (fn) fn->abandon();
  }
  byKey.clear();
  retired.clear();
}

MX_NATIVE(JSB_cpSpace_addCollisionHandler) {
  MX_SITE_UNNAMED("JSB_cpSpace_addCollisionHandler");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CpEntry* space = method_space(cx, args, site, 6);
  return space && add_handler(cx, args, 0, space, true);
}

MX_NATIVE(JSB_cpSpace_removeCollisionHandler) {
  MX_SITE_UNNAMED("JSB_cpSpace_removeCollisionHandler");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CpEntry* space = method_space(cx, args, site, 2);
  return space && remove_handler(cx, args, 0, space);
}

MX_NATIVE(JSB_cpSpace_setDefaultCollisionHandler) {
  MX_SITE_UNNAMED("JSB_cpSpace_setDefaultCollisionHandler");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CpEntry* space = cp_method_this(cx, args, CpClass::Space, 4);
  if (!space) return false;
  int32_t spaceId = space->id;
  std::unique_ptr<Record> rec = make_record(cx, args, 0, space, true);
  if (!rec || !cp_entry(spaceId)) return native_fail_message(cx, site, "Invalid private object");
  install(cpSpaceAddDefaultCollisionHandler(rec->space), rec.get());
  replace_record(Key{spaceId, 0, 0, true}, std::move(rec));
  args.rval().setUndefined();
  return true;
}

MX_BIND(JSB_cpSpaceAddCollisionHandler, cp_id_first<add_flat, 7, CpClass::Space>("Error parsing arguments"))
MX_BIND(JSB_cpSpaceRemoveCollisionHandler, cp_id_first<remove_flat, 3, CpClass::Space>("Error parsing arguments"))
