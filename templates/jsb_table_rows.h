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

// A binding file's natives are <MX_BIND_PREFIX><Cls>_<name> and bind members
// of MX_BIND_NAMESPACE: js_mirelx_ and mirel2d unless the file's module says
// otherwise (the widget module's header: js_mirelx_ui_ and mirel2d::ui).
#define MX_BIND_PREFIX js_mirelx_
#define MX_BIND_NAMESPACE mirel2d
#define MX_LIST_CAT(a, b, c) MX_LIST_CAT_(a, b, c)
#define MX_LIST_CAT_(a, b, c) a##b##c
#define MX_LIST_NATIVE(Cls, name) MX_LIST_CAT(MX_BIND_PREFIX, Cls, _##name)
#define MX_LIST_TYPE_NAME(Cls) MX_STRINGIFY(MX_BIND_NAMESPACE) "::" #Cls

// A class's method list, in table order, written once and expanded twice:
// #define <CLASS>_METHODS(M, B, R) with rows
//   M(Cls, name)        the member Cls::name under its own name, its parameter
//                       count as its length (MX_BIND's method);
//   B(Cls, name, kind)  a native of any MX_BIND kind, its length the kind's:
//                       the engine function's parameter count, or N where a
//                       kind is written counted<N>(kind);
//   R(row)              any other table row, its native declared beside the list.
// MX_METHOD_TABLE(Cls, LIST) declares the M and B natives and defines the
// table <prefix><Cls>_methods.
//
// A class's static list: #define <CLASS>_STATICS(S, F, B, R) with rows
// S(Cls, name), the static Cls::name (MX_BIND's static_function), F(Cls, name),
// the create function of a counted class (MX_BIND's factory), and B and R as
// above; MX_STATIC_TABLE(Cls, LIST) defines <prefix><Cls>_statics.
//
// Modules whose natives have names of their own write named lists: rows
// N(prefix, name, F), S(prefix, name, F), F(prefix, name, typeName, F) and
// B(prefix, name, kind) bind the callable F or the kind as <prefix><name>;
// MX_NAMED_METHOD_TABLE(table, LIST) and MX_NAMED_STATIC_TABLE(table, LIST)
// define the table named.
#define MX_METHOD_TABLE(Cls, LIST)                           \
  LIST(MX_LIST_DECLARE, MX_LIST_BOUND_DECLARE, MX_LIST_SKIP) \
  const JSFunctionSpec MX_LIST_CAT(MX_BIND_PREFIX, Cls,      \
                                   _methods)[] = {LIST(MX_LIST_ROW, MX_LIST_BOUND_ROW, MX_LIST_RAW) JS_FS_END};
#define MX_STATIC_TABLE(Cls, LIST)                                                           \
  LIST(MX_LIST_STATIC_DECLARE, MX_LIST_FACTORY_DECLARE, MX_LIST_BOUND_DECLARE, MX_LIST_SKIP) \
  const JSFunctionSpec MX_LIST_CAT(MX_BIND_PREFIX, Cls, _statics)[] = {                      \
      LIST(MX_LIST_STATIC_ROW, MX_LIST_STATIC_ROW, MX_LIST_BOUND_ROW, MX_LIST_RAW) JS_FS_END};
#define MX_NAMED_METHOD_TABLE(table, LIST)                               \
  LIST(MX_LIST_NAMED_DECLARE, MX_LIST_NAMED_BOUND_DECLARE, MX_LIST_SKIP) \
  const JSFunctionSpec table[] = {LIST(MX_LIST_NAMED_ROW, MX_LIST_NAMED_BOUND_ROW, MX_LIST_RAW) JS_FS_END};
#define MX_NAMED_STATIC_TABLE(table, LIST)                                                                     \
  LIST(MX_LIST_NAMED_STATIC_DECLARE, MX_LIST_NAMED_FACTORY_DECLARE, MX_LIST_NAMED_BOUND_DECLARE, MX_LIST_SKIP) \
  const JSFunctionSpec table[] = {                                                                             \
      LIST(MX_LIST_NAMED_STATIC_ROW, MX_LIST_NAMED_FACTORY_ROW, MX_LIST_NAMED_BOUND_ROW, MX_LIST_RAW) JS_FS_END};

// The rows' expansions.
#define MX_LIST_SKIP(...)
#define MX_LIST_RAW(...) __VA_ARGS__,
#define MX_LIST_DECLARE(Cls, name) MX_BIND(MX_LIST_NATIVE(Cls, name), method<&MX_BIND_NAMESPACE::Cls::name>())
#define MX_LIST_ROW(Cls, name)                                                                                 \
  JS_FN(#name, MX_LIST_NATIVE(Cls, name), jsb_shape::Callable<decltype(&MX_BIND_NAMESPACE::Cls::name)>::arity, \
        kNativeFlags),
#define MX_LIST_STATIC_DECLARE(Cls, name) \
  MX_BIND(MX_LIST_NATIVE(Cls, name), static_function<&MX_BIND_NAMESPACE::Cls::name>())
#define MX_LIST_FACTORY_DECLARE(Cls, name) \
  MX_BIND(MX_LIST_NATIVE(Cls, name), factory<&MX_BIND_NAMESPACE::Cls::name>(MX_LIST_TYPE_NAME(Cls)))
#define MX_LIST_STATIC_ROW(Cls, name)                                                                                \
  JS_FN(#name, MX_LIST_NATIVE(Cls, name), jsb_shape::StaticCallable<decltype(&MX_BIND_NAMESPACE::Cls::name)>::arity, \
        kNativeFlags),
#define MX_LIST_BOUND_DECLARE(Cls, name, ...) MX_LIST_KIND_DECLARE(MX_LIST_NATIVE(Cls, name), __VA_ARGS__)
#define MX_LIST_BOUND_ROW(Cls, name, ...) MX_LIST_KIND_ROW(name, MX_LIST_NATIVE(Cls, name))
#define MX_LIST_NAMED_DECLARE(prefix, name, ...) MX_BIND(prefix##name, method<__VA_ARGS__>())
#define MX_LIST_NAMED_ROW(prefix, name, ...) \
  JS_FN(#name, prefix##name, jsb_shape::Callable<std::decay_t<decltype(__VA_ARGS__)>>::arity, kNativeFlags),
#define MX_LIST_NAMED_STATIC_DECLARE(prefix, name, ...) MX_BIND(prefix##name, static_function<__VA_ARGS__>())
#define MX_LIST_NAMED_FACTORY_DECLARE(prefix, name, typeName, ...) MX_BIND(prefix##name, factory<__VA_ARGS__>(typeName))
#define MX_LIST_NAMED_STATIC_ROW(prefix, name, ...) \
  JS_FN(#name, prefix##name, jsb_shape::StaticCallable<decltype(__VA_ARGS__)>::arity, kNativeFlags),
#define MX_LIST_NAMED_FACTORY_ROW(prefix, name, typeName, ...) MX_LIST_NAMED_STATIC_ROW(prefix, name, __VA_ARGS__)
#define MX_LIST_NAMED_BOUND_DECLARE(prefix, name, ...) MX_LIST_KIND_DECLARE(prefix##name, __VA_ARGS__)
#define MX_LIST_NAMED_BOUND_ROW(prefix, name, ...) MX_LIST_KIND_ROW(name, prefix##name)
// A B row's native and its length, <native>_length().
#define MX_LIST_KIND_DECLARE(native, ...) MX_LIST_KIND_DECLARE_(native, __VA_ARGS__)
#define MX_LIST_KIND_DECLARE_(native, ...)                                                 \
  MX_BIND(native, __VA_ARGS__)                                                             \
  constexpr unsigned native##_length() {                                                   \
    using namespace jsb_bind;                                                              \
    constexpr unsigned n = decltype(__VA_ARGS__)::length;                                  \
    static_assert(n != kNoLength, "this kind has no length of its own: counted<N>(kind)"); \
    return n;                                                                              \
  }
#define MX_LIST_KIND_ROW(name, native) JS_FN(#name, native, MX_LIST_CAT(native, _length, )(), kNativeFlags),
