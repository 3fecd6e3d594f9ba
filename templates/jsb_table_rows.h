#pragma once
// The rows of the function tables that bind natives to script names.

#include "js/PropertySpec.h"

// Table rows. Every bound function and accessor is enumerable and permanent.
inline constexpr unsigned kNativeFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
// Static functions and class-level definitions: read-only and permanent.
inline constexpr unsigned kStaticFlags = JSPROP_READONLY | JSPROP_PERMANENT;
// Constants and fixed functions that scripts also enumerate.
inline constexpr unsigned kConstantFlags = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;
// The script function `name` of `length` n: the native js_mirelx_<Cls>_<name>
// (MX_FN), <prefix><name> for modules with a prefix of their own (MX_FN_OF),
// or any native under a script name of its own (MX_FN_AS).
#define MX_FN(Cls, name, n) JS_FN(#name, js_mirelx_##Cls##_##name, n, kNativeFlags)
#define MX_FN_OF(prefix, name, n) JS_FN(#name, prefix##name, n, kNativeFlags)
#define MX_FN_AS(script, native, n) JS_FN(script, native, n, kNativeFlags)

// A class's method list, in table order, written once and expanded twice.
// Its rows are M(Cls, name), the engine member Cls::name bound under its own
// name with the member's parameter count as its length (MX_BIND's method), and
// R(row), any other table row, whose native is declared beside the list.
// LIST(MX_LIST_DECLARE, MX_LIST_SKIP) declares the M natives;
// LIST(MX_LIST_ROW, MX_LIST_RAW) gives the table's rows.
#define MX_LIST_DECLARE(Cls, name) MX_BIND(js_mirelx_##Cls##_##name, method<&mirel2d::Cls::name>())
#define MX_LIST_SKIP(...)
#define MX_LIST_ROW(Cls, name) \
  JS_FN(#name, js_mirelx_##Cls##_##name, jsb_shape::Callable<decltype(&mirel2d::Cls::name)>::arity, kNativeFlags),
#define MX_LIST_RAW(...) __VA_ARGS__,
// The same for modules whose natives have names of their own: rows
// N(prefix, name, F) declare the native <prefix><name> over the callable F
// (MX_BIND's method) and bind it under `name` with F's parameter count.
#define MX_LIST_NAMED_DECLARE(prefix, name, ...) MX_BIND(prefix##name, method<__VA_ARGS__>())
#define MX_LIST_NAMED_ROW(prefix, name, ...) \
  JS_FN(#name, prefix##name, jsb_shape::Callable<std::decay_t<decltype(__VA_ARGS__)>>::arity, kNativeFlags),

// A class's static list, in table order, written once and expanded twice:
// rows S(Cls, name), the engine static Cls::name (MX_BIND's static_function),
// F(Cls, name), the create function Cls::name of a counted class (MX_BIND's
// factory, of type "mirel2d::Cls"), both bound under their own name with the
// static's parameter count as length, and R(row) as above.
// LIST(MX_LIST_STATIC_DECLARE, MX_LIST_FACTORY_DECLARE, MX_LIST_SKIP) declares
// the S and F natives; LIST(MX_LIST_STATIC_ROW, MX_LIST_STATIC_ROW, MX_LIST_RAW)
// gives the table's rows.
#define MX_LIST_STATIC_DECLARE(Cls, name) MX_BIND(js_mirelx_##Cls##_##name, static_function<&mirel2d::Cls::name>())
#define MX_LIST_FACTORY_DECLARE(Cls, name) \
  MX_BIND(js_mirelx_##Cls##_##name, factory<&mirel2d::Cls::name>("mirel2d::" #Cls))
#define MX_LIST_STATIC_ROW(Cls, name) \
  JS_FN(#name, js_mirelx_##Cls##_##name, jsb_shape::StaticCallable<decltype(&mirel2d::Cls::name)>::arity, kNativeFlags),

// The same for modules whose natives have names of their own: rows
// S(prefix, name, F), the static F, and F(prefix, name, typeName, F), the
// create function F of a counted class of type typeName.
#define MX_LIST_NAMED_STATIC_DECLARE(prefix, name, ...) MX_BIND(prefix##name, static_function<__VA_ARGS__>())
#define MX_LIST_NAMED_FACTORY_DECLARE(prefix, name, typeName, ...) MX_BIND(prefix##name, factory<__VA_ARGS__>(typeName))
#define MX_LIST_NAMED_STATIC_ROW(prefix, name, ...) \
  JS_FN(#name, prefix##name, jsb_shape::StaticCallable<decltype(__VA_ARGS__)>::arity, kNativeFlags),
#define MX_LIST_NAMED_FACTORY_ROW(prefix, name, typeName, ...) MX_LIST_NAMED_STATIC_ROW(prefix, name, __VA_ARGS__)

// A row whose native is any MX_BIND kind: B(Cls, name, kind) in a list, or
// B(prefix, name, kind) in a named list. The row's length is the kind's, which
// the engine function fixes; a kind that has none takes counted<N>(kind).
#define MX_LIST_BOUND_DECLARE(Cls, name, ...) MX_LIST_NAMED_BOUND_DECLARE(js_mirelx_##Cls##_, name, __VA_ARGS__)
#define MX_LIST_NAMED_BOUND_DECLARE(prefix, name, ...)                                     \
  MX_BIND(prefix##name, __VA_ARGS__)                                                       \
  constexpr unsigned prefix##name##_length() {                                             \
    using namespace jsb_bind;                                                              \
    constexpr unsigned n = decltype(__VA_ARGS__)::length;                                  \
    static_assert(n != kNoLength, "this kind has no length of its own: counted<N>(kind)"); \
    return n;                                                                              \
  }
#define MX_LIST_BOUND_ROW(Cls, name, ...) MX_LIST_NAMED_BOUND_ROW(js_mirelx_##Cls##_, name)
#define MX_LIST_NAMED_BOUND_ROW(prefix, name, ...) JS_FN(#name, prefix##name, prefix##name##_length(), kNativeFlags),

// A class's tables from its lists: LIST(M, B, R) of methods and LIST(S, F, B, R)
// of statics declare their natives and define js_mirelx_<Cls>_methods and
// js_mirelx_<Cls>_statics; the named forms, whose rows are N(prefix, name, F),
// S(prefix, name, F) and F(prefix, name, typeName, F), define the table named.
#define MX_METHOD_TABLE(Cls, LIST)                           \
  LIST(MX_LIST_DECLARE, MX_LIST_BOUND_DECLARE, MX_LIST_SKIP) \
  const JSFunctionSpec js_mirelx_##Cls##_methods[] = {LIST(MX_LIST_ROW, MX_LIST_BOUND_ROW, MX_LIST_RAW) JS_FS_END};
#define MX_STATIC_TABLE(Cls, LIST)                                                           \
  LIST(MX_LIST_STATIC_DECLARE, MX_LIST_FACTORY_DECLARE, MX_LIST_BOUND_DECLARE, MX_LIST_SKIP) \
  const JSFunctionSpec js_mirelx_##Cls##_statics[] = {                                       \
      LIST(MX_LIST_STATIC_ROW, MX_LIST_STATIC_ROW, MX_LIST_BOUND_ROW, MX_LIST_RAW) JS_FS_END};
#define MX_NAMED_METHOD_TABLE(table, LIST)                               \
  LIST(MX_LIST_NAMED_DECLARE, MX_LIST_NAMED_BOUND_DECLARE, MX_LIST_SKIP) \
  const JSFunctionSpec table[] = {LIST(MX_LIST_NAMED_ROW, MX_LIST_NAMED_BOUND_ROW, MX_LIST_RAW) JS_FS_END};
#define MX_NAMED_STATIC_TABLE(table, LIST)                                                                     \
  LIST(MX_LIST_NAMED_STATIC_DECLARE, MX_LIST_NAMED_FACTORY_DECLARE, MX_LIST_NAMED_BOUND_DECLARE, MX_LIST_SKIP) \
  const JSFunctionSpec table[] = {                                                                             \
      LIST(MX_LIST_NAMED_STATIC_ROW, MX_LIST_NAMED_FACTORY_ROW, MX_LIST_NAMED_BOUND_ROW, MX_LIST_RAW) JS_FS_END};
