// The flat functions' shared pieces: ids both ways, the "flat" owner state,
// counted membership, and the rows written by hand (free, destroy, init,
// message).

#include "bindings/cp/cp_flat.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "bindings/cp/cp_space.h"

namespace cpf {

namespace {

// Ids of natives a *Destroy freed: only a *Free of the same kind, which
// retires the id, is accepted for them.
std::unordered_map<int32_t, CpClass>& destroyed() {
  static std::unordered_map<int32_t, CpClass> ids;
  return ids;
}

CpClass refine(void* native, CpClass kind) {
  if (kind == CpClass::Shape) return cp_class_of_shape(native);
  if (kind == CpClass::Constraint) return cp_class_of_constraint(native);
  return kind;
}

bool in_callback() { return cp_in_callback(); }

// Why a flat free or destroy of e is refused, or null.
const char* refuse_end(CpEntry* e) {
  if (!e->flat) return "Only a native made by a flat function can be freed by one";
  auto* space = e->cls == CpClass::Space ? static_cast<cpSpace*>(e->native) : nullptr;
  if (space && (cpSpaceIsLocked(space) || in_callback())) return "The space is locked during a step or query";
  if (e->objectRefs > 0) return "A script object still holds the native";
  if (e->holdRefs > 0 || e->memberships > 0 || cp_busy()) return "The native is still in use";
  if (!space) return nullptr;
  CpEntry* staticBody = cp_entry_for(cpSpaceGetStaticBody(space));
  if (staticBody && (staticBody->holdRefs > 0 || staticBody->objectRefs > 0))
    return "The space's static body is still in use";
  return nullptr;
}

}  // namespace

bool id_of(JSContext* cx, JS::HandleValue v, int32_t* id) {
  if (v.isInt32()) {
    *id = v.toInt32();
    return true;
  }
  double d;
  if (!jsval_to_number(cx, v, &d)) return false;  // NaN too
  d = std::trunc(d);
  if (!(d >= INT32_MIN && d <= INT32_MAX)) return false;
  *id = static_cast<int32_t>(d);
  return true;
}

JS::Value id_value(void* native, CpClass kind) {
  if (!native) return JS::Int32Value(0);
  CpEntry* e = cp_entry_ensure(native, refine(native, kind));
  return JS::Int32Value(e ? e->id : 0);
}

bool adopt(void* native, CpClass kind, JS::MutableHandleValue out) {
  if (!native) return false;
  CpEntry* e = cp_adopt_new(native, refine(native, kind), false);
  if (!e) return false;
  out.setInt32(e->id);
  return true;
}

void member_added(void* member) {
  if (CpEntry* e = cp_entry_for(member)) cp_hold(e);
}

void member_removed(void* member, bool leftSpace) {
  CpEntry* e = cp_entry_for(member);
  if (!e) return;
  if (leftSpace && e->memberships > 0) cp_pin(e, false);  // added by the class form
  cp_release(e);
}

void stepped(cpSpace* space) {
  cp_space_step_ends(space);
  CpEntry* e = cp_entry_for(space);
  if (e) cp_space_run_post_steps(e->id);
  cp_after_step();
}

template <CpClass K, bool Retire>
bool end(JSContext* cx, unsigned argc, JS::Value* vp, const char* native) {
  const NativeSite site = flat_site(native, __LINE__);
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  cp_storage_t<std::tuple<AnyId>> a{};
  if (!read_args<std::tuple<AnyId>, true>(cx, args, site, a)) return false;
  int32_t id = std::get<0>(a);
  auto gone = destroyed().find(id);
  if (gone != destroyed().end() && cp_class_is(gone->second, K)) {
    if (!Retire) return native_fail_args(cx, site);
    destroyed().erase(gone);
    args.rval().setUndefined();
    return true;
  }
  CpEntry* e = cp_entry(id);
  if (!e || !cp_class_is(e->cls, K)) return native_fail_args(cx, site);
  if (const char* why = refuse_end(e)) return native_fail_message(cx, site, why);
  CpClass cls = e->cls;
  // A space lets its members go first (they stay, with their ids), with its
  // handlers silenced; its static body's id goes with it.
  if (cls == CpClass::Space) cp_space_teardown(static_cast<cpSpace*>(e->native));
  cp_free_now(e);
  if (!Retire) destroyed()[id] = cls;
  args.rval().setUndefined();
  return true;
}

template bool end<CpClass::Body, true>(JSContext*, unsigned, JS::Value*, const char*);
template bool end<CpClass::Body, false>(JSContext*, unsigned, JS::Value*, const char*);
template bool end<CpClass::Shape, true>(JSContext*, unsigned, JS::Value*, const char*);
template bool end<CpClass::Shape, false>(JSContext*, unsigned, JS::Value*, const char*);
template bool end<CpClass::Constraint, true>(JSContext*, unsigned, JS::Value*, const char*);
template bool end<CpClass::Constraint, false>(JSContext*, unsigned, JS::Value*, const char*);
template bool end<CpClass::Space, true>(JSContext*, unsigned, JS::Value*, const char*);
template bool end<CpClass::Space, false>(JSContext*, unsigned, JS::Value*, const char*);

bool body_init(JSContext* cx, unsigned argc, JS::Value* vp, const char* native) {
  using Keys = KeysOf<Plain, std::tuple<cpBody*, cpFloat, cpFloat>>::type;
  const NativeSite site = flat_site(native, __LINE__);
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  cp_storage_t<Keys> a{};
  if (!read_args<Keys, true>(cx, args, site, a)) return false;
  cpBody* body = std::get<0>(a);
  CpEntry* e = cp_entry_for(body);
  // Initialising drops the body's lists of shapes, constraints and arbiters.
  if (!e || !e->flat || e->holdRefs > 0 || e->memberships > 0 || cpBodyGetSpace(body) ||
      cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC)
    return native_fail_message(cx, site, "Only a free-standing dynamic body can be initialised again");
  if (const char* why = CpRule<&cpBodyInit>::check(body, std::get<1>(a), std::get<2>(a)))
    return native_fail_message(cx, site, why);
  cpBodyInit(body, std::get<1>(a), std::get<2>(a));
  args.rval().setInt32(e->id);
  return true;
}

bool space_init(JSContext* cx, unsigned argc, JS::Value* vp, const char* native) {
  using Keys = KeysOf<Plain, std::tuple<cpSpace*>>::type;
  const NativeSite site = flat_site(native, __LINE__);
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  cp_storage_t<Keys> a{};
  if (!read_args<Keys, true>(cx, args, site, a)) return false;
  // Initialising a space again sets the mass of its static body, which the
  // library answers by ending the process.
  return native_fail_message(cx, site, "A space cannot be initialised again");
}

bool message(JSContext* cx, unsigned argc, JS::Value* vp, const char* native) {
  using Keys = std::tuple<std::string, std::string, int, int, int, std::string>;
  const NativeSite site = flat_site(native, __LINE__);
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  cp_storage_t<Keys> a{};
  if (!read_args<Keys, false>(cx, args, site, a)) return false;
  const auto& [condition, file, line, isError, isHardError, text] = a;
  // The text is data, never a format.
  cpMessage(condition.c_str(), file.c_str(), line, isError, isHardError, "%s", text.c_str());
  args.rval().setUndefined();
  return true;
}

}  // namespace cpf

namespace jsb_native {
ArgStatus Arg<cpf::Word>::convert(const CallFrame& f, JS::HandleValue v, uintptr_t& out) {
  uintptr_t word;
  if (!jsval_to_uintptr(f.cx, v, &word) || word > UINT32_MAX) return ArgStatus::Failed;
  out = word;
  return ArgStatus::Ok;
}
}  // namespace jsb_native
