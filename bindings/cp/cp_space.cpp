// What a step needs first, post-step callbacks, the space queries, the
// callback path into script and a space's teardown.

#include "bindings/cp/cp_space.h"

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "bindings/cp/cp_manual.h"
#include "bindings/cp/cp_native.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_holders.h"
#include "js/Array.h"
#include "jsapi.h"

namespace {

constexpr CpClass kSpace = CpClass::Space;

int callbackDepth = 0;

// A script function to call once after the next step of its space. The
// function is a native reference of the space object until it has run.
struct PostStep {
  int32_t spaceId;
  std::unique_ptr<CpCallback> fn;
};

class PostSteps : public TracedHolder {
 public:
  std::vector<PostStep> queued;
  void trace(JSTracer*) override {}
  void sweep(JSTracer*) override {}
  void forgetWorld() override { queued.clear(); }
};

// Never destroyed: it must outlive every holder walk, even at exit.
PostSteps& post_steps() {
  static auto* instance = new PostSteps;
  return *instance;
}

// The space's queued callbacks, taken out in order.
std::vector<PostStep> take_queued(int32_t spaceId) {
  std::vector<PostStep> taken;
  auto& queued = post_steps().queued;
  for (auto it = queued.begin(); it != queued.end();) {
    if (it->spaceId == spaceId) {
      taken.push_back(std::move(*it));
      it = queued.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

// A space query's parameters: the space, the arguments, and last the info
// it fills on a hit.
template <class F>
struct Query;
template <class... P>
struct Query<cpShape* (*)(cpSpace*, P...)> {
  using Params = std::tuple<P...>;
  static constexpr size_t n = sizeof...(P) - 1;
  using Info = std::remove_pointer_t<std::tuple_element_t<n, Params>>;
  template <size_t... I>
  static std::tuple<cp_key_t<std::tuple_element_t<I, Params>>...> keys(std::index_sequence<I...>);
  using Keys = decltype(keys(std::make_index_sequence<n>()));
};

// A query method of the space: every argument converted by its Chipmunk
// type, the query's rule, then the info of the shape found, or null.
template <auto Fn, auto ToScript>
bool space_query(JSContext* cx, unsigned argc, JS::Value* vp) {
  using Q = Query<decltype(Fn)>;
  using Keys = typename Q::Keys;
  constexpr auto seq = std::make_index_sequence<Q::n>();
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CpEntry* e = cp_this(cx, args, kSpace);
  if (!e) return cp_fail_native(cx, args, kSpace, "Invalid private object");
  cp_storage_t<Keys> a{};
  if (!cp_method_args<Keys>(cx, args, kSpace, a)) return false;
  auto* space = static_cast<cpSpace*>(e->native);
  if (const char* why = cp_check<Fn, Keys>(a, seq, space)) return cp_fail_native(cx, args, kSpace, why);
  typename Q::Info info;
  cpShape* hit = std::apply([&](const auto&... v) { return Fn(space, v..., &info); }, a);
  args.rval().set(hit ? ToScript(cx, info) : JS::NullValue());
  return true;
}

}  // namespace

CpCallback::CpCallback(JSContext* cx, JS::HandleValue self, JS::HandleValue fn, JS::HandleValue owner) {
  _self.set(self);
  _fn.set(fn);
  if (!owner.isObject()) return;
  JS::RootedObject box(cx, JS::NewArrayObject(cx, JS::HandleValueArray(fn)));
  if (!box) {
    JS_ClearPendingException(cx);
    return;  // kept by the callback itself
  }
  _box.set(JS::ObjectValue(*box));
  _owner.set(owner);
  _owned = true;
  _selfIsOwner = self.isObject() && &self.toObject() == &owner.toObject();
  JS::RootedValue boxValue(cx, JS::ObjectValue(*box));
  add_native_ref(owner, boxValue);
}

CpCallback::~CpCallback() {
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (!_owned || !live() || !core || core->ownerBeingFinalized() || !_owner.isSet() || !_box.isSet()) return;
  JSContext* cx = core->scriptContext();
  JS::RootedValue owner(cx, _owner.get()), box(cx, _box.get());
  remove_native_ref(owner, box);
}

bool CpCallback::invoke(JSContext* cx, const JS::HandleValueArray& args, JS::MutableHandleValue rval) {
  JS::RootedValue fn(cx, _fn.get());
  JS::RootedObject self(cx, _self.get().isObject() ? &_self.get().toObject() : nullptr);
  return JS_CallFunctionValue(cx, self, fn, args, rval);
}

void CpCallback::trace(JSTracer* trc) {
  _self.trace(trc, !_owned || !_selfIsOwner, "cp callback this");
  _fn.trace(trc, !_owned, "cp callback function");
}

void CpCallback::sweep(JSTracer* trc) {
  for (HeldValue* held : values()) held->sweep(trc);
}

void CpCallback::forgetWorld() {
  for (HeldValue* held : values()) held->set(JS::UndefinedValue());
  _world = 0;
}

bool cp_in_callback() { return callbackDepth > 0; }

CpCall cp_call_script(CpCallback* fn, const JS::HandleValueArray& args, JS::MutableHandleValue rval) {
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (!fn || !fn->present() || !core) return CpCall::Absent;
  JSContext* cx = core->scriptContext();
  JS::RootedObject global(cx, core->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  CpBusy busy;  // a collection in the call only queues frees
  ++callbackDepth;
  bool ok = fn->invoke(cx, args, rval);
  --callbackDepth;
  if (ok) return CpCall::Done;
  if (JS_IsExceptionPending(cx)) report_pending_exception(cx);
  return CpCall::Failed;
}

void cp_space_run_post_steps(int32_t spaceId) {
  CpEntry* space = cp_entry(spaceId);
  if (!space || cp_in_callback() || cpSpaceIsLocked(static_cast<cpSpace*>(space->native))) return;
  // Those queued by the callbacks themselves wait for the next step.
  std::vector<PostStep> due = take_queued(spaceId);
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (!core || !core->scriptContext()) return;
  JSContext* cx = core->scriptContext();
  JS::RootedObject global(cx, core->mainGlobalObject());
  if (!global) return;
  JSAutoRealm ar(cx, global);
  JS::RootedValue rval(cx);
  for (PostStep& item : due) {
    if (!cp_entry(spaceId)) break;  // the space went in an earlier callback
    cp_call_script(item.fn.get(), JS::HandleValueArray::empty(), &rval);
    item.fn.reset();  // drops the space's reference to the function
  }
}

// Chipmunk's array push: exported, declared in its private header.
extern "C" void cpArrayPush(cpArray* arr, void* object);

namespace {

// Calls see(other) for each contact of the body (at `shape` only, when one
// is given) and, without a shape, each joint.
template <class See>
void each_partner(cpBody* body, cpShape* shape, See see) {
  struct Scan {
    cpShape* shape;
    See* see;
  } scan{shape, &see};
  cpBodyEachArbiter(
      body,
      [](cpBody* b, cpArbiter* arb, void* data) {
        auto* scan = static_cast<Scan*>(data);
        cpShape *sa, *sb;
        cpArbiterGetShapes(arb, &sa, &sb);
        if (scan->shape && scan->shape != sa && scan->shape != sb) return;
        cpBody *x, *y;
        cpArbiterGetBodies(arb, &x, &y);
        (*scan->see)(x == b ? y : x);
      },
      &scan);
  if (shape) return;
  cpBodyEachConstraint(
      body,
      [](cpBody* b, cpConstraint* c, void* data) {
        cpBody* a = cpConstraintGetBodyA(c);
        (*static_cast<Scan*>(data)->see)(a == b ? cpConstraintGetBodyB(c) : a);
      },
      &scan);
}

// Whether a sleeping body touches or is jointed to a body that is neither
// static nor asleep in its own group.
bool sleeps_apart(cpBody* body) {
  bool apart = false;
  each_partner(body, nullptr, [&](cpBody* other) {
    apart |= cpBodyGetType(other) != CP_BODY_TYPE_STATIC && other->sleeping.root != body->sleeping.root;
  });
  return apart;
}

// The steps under way, innermost last, with the bodies to wake after each.
struct Stepping {
  cpSpace* space;
  std::vector<cpBody*> wakeAfter;
};
std::vector<Stepping>& steppings() {
  static auto* instance = new std::vector<Stepping>;  // outlives every exit path
  return *instance;
}

Stepping* stepping_of(cpSpace* space) {
  for (auto it = steppings().rbegin(); it != steppings().rend(); ++it)
    if (it->space == space) return &*it;
  return nullptr;
}

}  // namespace

void cp_wake_partners(cpBody* body, cpShape* shape) {
  std::vector<cpBody*> asleep;
  each_partner(body, shape, [&](cpBody* other) {
    if (cpBodyIsSleeping(other)) asleep.push_back(other);
  });
  for (cpBody* b : asleep) cpBodyActivate(b);
}

void cp_space_step_begins(cpSpace* space) {
  std::vector<cpBody*> apart;
  cpSpaceEachBody(
      space,
      [](cpBody* b, void* data) {
        if (cpBodyIsSleeping(b) && sleeps_apart(b)) static_cast<std::vector<cpBody*>*>(data)->push_back(b);
      },
      &apart);
  for (cpBody* b : apart) cpBodyActivate(b);
  steppings().push_back(Stepping{space, {}});
}

void cp_space_step_ends(cpSpace* space) {
  Stepping* s = stepping_of(space);
  if (!s) return;
  std::vector<cpBody*> woken = std::move(s->wakeAfter);
  steppings().erase(steppings().begin() + (s - steppings().data()));
  // Nothing could take a body out of the space while it was locked.
  for (cpBody* b : woken) cpBodyActivate(b);
}

CpWakesHeld::CpWakesHeld(cpSpace* space) : _space(space), _roused(space->rousedBodies->num) {
  cpArray* roots = space->sleepingComponents;
  _roots.assign(roots->arr, roots->arr + roots->num);
}

CpWakesHeld::~CpWakesHeld() {
  Stepping* s = stepping_of(_space);
  cpArray* roused = _space->rousedBodies;
  if (!s || roused->num <= _roused) return;
  // A wake took a sleeping group's root out of the space's list and queued
  // the group, root first and in order, to be listed again as the space
  // unlocks: the group is put back as it was.
  auto wasRoot = [this](void* b) { return std::find(_roots.begin(), _roots.end(), b) != _roots.end(); };
  cpBody* root = nullptr;
  for (int i = _roused; i < roused->num; ++i) {
    auto* b = static_cast<cpBody*>(roused->arr[i]);
    if (wasRoot(b) || !root) {
      root = b;
      cpArrayPush(_space->sleepingComponents, b);
    }
    bool last = i + 1 == roused->num || wasRoot(roused->arr[i + 1]);
    b->sleeping.root = root;
    b->sleeping.next = last ? nullptr : static_cast<cpBody*>(roused->arr[i + 1]);
    s->wakeAfter.push_back(b);
  }
  roused->num = _roused;
}

void cp_space_teardown(cpSpace* space) {
  cp_handlers_teardown(space);
  CpEntry* e = cp_entry_for(space);
  if (!e) return;
  for (PostStep& item : take_queued(e->id)) item.fn->abandon();  // no script in teardown
}

MX_NATIVE(JSB_cpSpace_addPostStepCallback) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CpEntry* e = cp_method_this(cx, args, kSpace, 1);
  if (!e) return false;
  int32_t id = e->id;
  auto fn = std::make_unique<CpCallback>(cx, JS::NullHandleValue, args[0], args.thisv());
  if (!cp_entry(id)) return cp_fail_native(cx, args, kSpace, "Invalid private object");  // the reference ran script
  post_steps().queued.push_back(PostStep{id, std::move(fn)});
  args.rval().setUndefined();
  return true;
}

MX_NATIVE(JSB_cpSpace_pointQueryNearest) {
  return space_query<&cpSpacePointQueryNearest, cpPointQueryInfo_to_jsval>(cx, argc, vp);
}
MX_NATIVE(JSB_cpSpace_segmentQueryFirst) {
  return space_query<&cpSpaceSegmentQueryFirst, cpSegmentQueryInfo_to_jsval>(cx, argc, vp);
}
