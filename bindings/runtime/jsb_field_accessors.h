#pragma once
// Data members as script properties, each field written once in its class's
// field list: #define <CLASS>_FIELDS(P, G, R) with rows
//   P(Cls, field)  Cls::field read and written under its own name;
//   G(Cls, field)  the same, read only;
//   R(row)         any other property row, its natives declared beside the list.
// MX_PROPERTY_TABLE(table, LIST) declares the accessors and defines `table`.
// The accessors are <MX_BIND_PREFIX><Cls>_get_<field> and _set_<field> of
// MX_BIND_NAMESPACE::Cls (jsb_table_rows.h), unless the file names them
// otherwise with MX_FIELD_NATIVE(Cls, op, field). A field of another name
// binds its accessors with MX_BIND(native, field_getter<&C::m>()) and
// MX_BIND(native, field_setter<&C::m>()); &C::m may also be a function
// `F& f(C*)` that gives the field (to keep it current first).
//
// What differs between modules (how a value converts, what a failure says)
// is the module's field rules, a struct found from the owner class's own
// namespace: that namespace declares `Rules jsb_field_rules(C*)` (a template
// over C serves every class there). The rules give
//   static bool invalid_this(JSContext*, const NativeSite&);
//   template <class F> static bool get(JSContext*, const JS::CallArgs&, const NativeSite&, F& field);
//   template <class F> static bool set(JSContext*, const JS::CallArgs&, const NativeSite&, F& field);
// get and set are false after reporting.

#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"

#define MX_PROPERTY_TABLE(table, LIST)                 \
  LIST(MX_LIST_FIELD, MX_LIST_FIELD_GET, MX_LIST_SKIP) \
  const JSPropertySpec table[] = {LIST(MX_LIST_FIELD_ROW, MX_LIST_FIELD_GET_ROW, MX_LIST_RAW) JS_PS_END};
#define MX_FIELD_NATIVE(Cls, op, field) MX_LIST_CAT(MX_BIND_PREFIX, Cls, _##op##_##field)
#define MX_LIST_FIELD_MEMBER(Cls, field) &MX_BIND_NAMESPACE::Cls::field
#define MX_LIST_FIELD_GET(Cls, field) \
  MX_BIND(MX_FIELD_NATIVE(Cls, get, field), field_getter<MX_LIST_FIELD_MEMBER(Cls, field)>())
#define MX_LIST_FIELD(Cls, field) \
  MX_LIST_FIELD_GET(Cls, field)   \
  MX_BIND(MX_FIELD_NATIVE(Cls, set, field), field_setter<MX_LIST_FIELD_MEMBER(Cls, field)>())
#define MX_LIST_FIELD_ROW(Cls, field) \
  MX_PSGS(#field, MX_FIELD_NATIVE(Cls, get, field), MX_FIELD_NATIVE(Cls, set, field), kNativeFlags),
#define MX_LIST_FIELD_GET_ROW(Cls, field) MX_PSG(#field, MX_FIELD_NATIVE(Cls, get, field), kNativeFlags),

template <class M>
struct FieldMember;
template <class C, class F>
struct FieldMember<F C::*> {
  using Owner = C;
  static F& of(C* self, F C::*m) { return self->*m; }
};
// A field reached through a function of its owner (one that keeps it current).
template <class C, class F>
struct FieldMember<F& (*)(C*)> {
  using Owner = C;
  static F& of(C* self, F& (*access)(C*)) { return access(self); }
};

namespace jsb_bind {

template <class C>
using FieldRulesOf = decltype(jsb_field_rules(static_cast<C*>(nullptr)));

// The accessor of the member M: the engine object of `this`, then the rules'
// read (Set false) or write (Set true) of its field.
template <auto M, bool Set>
bool invoke_field(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  using Owner = typename FieldMember<decltype(M)>::Owner;
  using Rules = FieldRulesOf<Owner>;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Owner* self = jsb_native::this_native<Owner>(cx, args);
  if (!self) return Rules::invalid_this(cx, site);
  auto& field = FieldMember<decltype(M)>::of(self, M);
  if constexpr (Set) {
    // Converting the value may run script that lets go of the owner.
    auto hold = jsb_native::held(self);
    return Rules::set(cx, args, site, field);
  } else {
    return Rules::get(cx, args, site, field);
  }
}

template <auto M>
constexpr auto field_getter() {
  return bound<invoke_field<M, false>, 0>();
}
template <auto M>
constexpr auto field_setter() {
  return bound<invoke_field<M, true>, 1>();
}

}  // namespace jsb_bind
