#pragma once
// Data members as script properties: MX_BIND(native, field_getter<&C::m>())
// and MX_BIND(native, field_setter<&C::m>()) declare the accessors of C::m.
//
// What differs between modules (how a value converts, what a failure says)
// is the module's field rules, a struct found from the owner class's own
// namespace: that namespace declares `Rules jsb_field_rules(C*)` (a template
// over C serves every class there). The rules give
//   static bool invalid_this(JSContext*, const NativeSite&);
//   template <class F> static bool get(JSContext*, const JS::CallArgs&, const NativeSite&, F& field);
//   template <class F> static bool set(JSContext*, const JS::CallArgs&, const NativeSite&, F& field);
// get and set are false after reporting.

#include "jsb_native_shape.h"

template <class M>
struct FieldMember;
template <class C, class F>
struct FieldMember<F C::*> {
  using Owner = C;
  using Field = F;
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
  Owner* self = jsb_shape::this_native<Owner>(cx, args);
  if (!self) return Rules::invalid_this(cx, site);
  if constexpr (Set) {
    return Rules::set(cx, args, site, self->*M);
  } else {
    return Rules::get(cx, args, site, self->*M);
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
