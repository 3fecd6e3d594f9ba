#pragma once
// The rows of the function tables that bind natives to script names.

#include "bindings/runtime/jsb_native_entry.h"
#include "js/PropertySpec.h"

// Table rows. Every bound function and accessor is enumerable and permanent.
inline constexpr unsigned kNativeFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
// Static functions and class-level definitions: read-only and permanent.
inline constexpr unsigned kStaticFlags = JSPROP_READONLY | JSPROP_PERMANENT;
// Constants and fixed functions that scripts also enumerate.
inline constexpr unsigned kConstantFlags = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;
// Table rows:
//   MX_FN(Cls, name)              the file's native <MX_BIND_PREFIX><Cls>_<name>
//                                 under its own name, its length the native's
//                                 (MX_BIND, or MX_BIND_DECLARE for a native
//                                 bound in another file);
//   MX_FN(Cls, name, n)           the same with `length` n (a native written
//                                 out under MX_NATIVE, or a count the script
//                                 sees that differs from the native's);
//   MX_FN_AS(script, native[, n]) any native under a script name of its own;
//   MX_FN_AS_FLAGS(script, native, flags) the same with other attributes than
//                                 a method's.
#define MX_FN(...) MX_ROW_PICK(__VA_ARGS__, MX_FN_COUNTED, MX_FN_OWN, )(__VA_ARGS__)
#define MX_FN_AS(...) MX_ROW_PICK(__VA_ARGS__, MX_FN_AS_COUNTED, MX_FN_AS_OWN, )(__VA_ARGS__)
#define MX_FN_AS_FLAGS(script, native, flags) JS_FN(script, MX_NATIVE_ENTRY(native), MX_LIST_LENGTH(native), flags)
#define MX_ROW_PICK(a, b, c, pick, ...) pick
#define MX_FN_OWN(Cls, name) MX_FN_AS_OWN(#name, MX_LIST_NATIVE(Cls, name))
#define MX_FN_COUNTED(Cls, name, n) MX_FN_AS_COUNTED(#name, MX_LIST_NATIVE(Cls, name), n)
#define MX_FN_AS_OWN(script, native) MX_FN_AS_FLAGS(script, native, kNativeFlags)
#define MX_FN_AS_COUNTED(script, native, n) JS_FN(script, MX_NATIVE_ENTRY(native), n, kNativeFlags)

#include "bindings/runtime/jsb_bind_defaults.h"
#define MX_LIST_CAT(a, b, c) MX_LIST_CAT_(a, b, c)
#define MX_LIST_CAT_(a, b, c) a##b##c
#define MX_LIST_NATIVE(Cls, name) MX_LIST_CAT(MX_BIND_PREFIX, Cls, _##name)
#define MX_LIST_TYPE_NAME(Cls) MX_STRINGIFY(MX_BIND_NAMESPACE) "::" #Cls

// A class's method list, in table order, written once and expanded twice:
// #define <CLASS>_METHODS(M, B, R) with rows
//   M(Cls, name)        the member Cls::name under its own name (MX_BIND's
//                       method), its parameter count as its length;
//   B(Cls, name, kind)  a native of any MX_BIND kind, its length the kind's:
//                       the engine function's parameter count, or N where a
//                       kind is written counted<N>(kind);
//   R(row)              any other table row (MX_FN, MX_FN_AS), its native
//                       declared beside the list or by the class list.
// MX_METHOD_TABLE(Cls, LIST) declares the M and B natives and defines the
// table <prefix><Cls>_methods.
//
// A class's static list: #define <CLASS>_STATICS(S, F, B, R) with rows
// S(Cls, name), the static Cls::name (MX_BIND's static_function), F(Cls, name),
// the create function of a counted class (MX_BIND's factory), and B and R as
// above; MX_STATIC_TABLE(Cls, LIST) defines <prefix><Cls>_statics.
#define MX_METHOD_TABLE(Cls, LIST)                      \
  LIST(MX_LIST_MEMBER, MX_LIST_BOUND, MX_LIST_SKIP)     \
  const JSFunctionSpec MX_LIST_CAT(MX_BIND_PREFIX, Cls, \
                                   _methods)[] = {LIST(MX_LIST_ROW, MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
#define MX_STATIC_TABLE(Cls, LIST)                                   \
  LIST(MX_LIST_STATIC, MX_LIST_FACTORY, MX_LIST_BOUND, MX_LIST_SKIP) \
  const JSFunctionSpec MX_LIST_CAT(MX_BIND_PREFIX, Cls,              \
                                   _statics)[] = {LIST(MX_LIST_ROW, MX_LIST_ROW, MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};

// A family of classes with one script surface writes its lists once, taking
// the class first: #define <FAMILY>_METHODS(Cls, M, B, R) and
// #define <FAMILY>_STATICS(Cls, S, F, B, R). MX_FAMILY_TABLES(Cls, METHODS,
// STATICS) declares one class's natives and defines both its tables.
#define MX_FAMILY_TABLES(Cls, METHODS, STATICS)                                                                   \
  METHODS(Cls, MX_LIST_MEMBER, MX_LIST_BOUND, MX_LIST_SKIP)                                                       \
  STATICS(Cls, MX_LIST_STATIC, MX_LIST_FACTORY, MX_LIST_BOUND, MX_LIST_SKIP)                                      \
  const JSFunctionSpec MX_LIST_CAT(MX_BIND_PREFIX, Cls,                                                           \
                                   _methods)[] = {METHODS(Cls, MX_LIST_ROW, MX_LIST_ROW, MX_LIST_RAW) JS_FS_END}; \
  const JSFunctionSpec MX_LIST_CAT(                                                                               \
      MX_BIND_PREFIX, Cls, _statics)[] = {STATICS(Cls, MX_LIST_ROW, MX_LIST_ROW, MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};

// The functions of a namespace object, each native named after what it calls
// (gl, the flat functions of cp): #define <NS>_FUNCTIONS(N) with rows
// N(script, native, kind), `native` declared with MX_BIND as `kind`, its
// length the kind's. MX_FUNCTION_TABLE(table, LIST) declares the natives and
// defines `table`; the functions are enumerable, read-only and permanent.
#define MX_FUNCTION_TABLE(table, LIST) \
  LIST(MX_LIST_NAMED)                  \
  const JSFunctionSpec table[] = {LIST(MX_LIST_NAMED_ROW) JS_FS_END};

// The rows' expansions: every M, S and F row is the B row of its kind.
#define MX_LIST_SKIP(...)
#define MX_LIST_RAW(...) __VA_ARGS__,
#define MX_LIST_MEMBER(Cls, name) MX_LIST_BOUND(Cls, name, method<MX_BIND_MEMBER(&MX_BIND_NAMESPACE::Cls::name)>())
#define MX_LIST_STATIC(Cls, name) MX_LIST_BOUND(Cls, name, static_function<&MX_BIND_NAMESPACE::Cls::name>())
#define MX_LIST_FACTORY(Cls, name) \
  MX_LIST_BOUND(Cls, name, factory<&MX_BIND_NAMESPACE::Cls::name>(MX_LIST_TYPE_NAME(Cls)))
#define MX_LIST_BOUND(Cls, name, ...) MX_BIND(MX_LIST_NATIVE(Cls, name), __VA_ARGS__)
// A row's length is its native's, <native>_length() (MX_BIND).
#define MX_LIST_LENGTH(native) jsb_bind::row_length<MX_PASTE(native, _length)()>()
#define MX_LIST_ROW(Cls, name, ...) MX_FN(Cls, name),
#define MX_LIST_NAMED(script, native, ...) MX_BIND(native, __VA_ARGS__)
#define MX_LIST_NAMED_ROW(script, native, ...) MX_FN_AS_FLAGS(#script, native, kConstantFlags),
