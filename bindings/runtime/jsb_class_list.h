#pragma once
// What a module's class list declares for every file that uses its classes:
// per class, its prototype, its function tables and its constructor natives.
// A class without a table or a made constructor leaves that name undefined;
// naming it is then a link error.

#include "js/TypeDecls.h"

struct JSFunctionSpec;

// The header writes MX_CLASS_EXTERNS_OF(LIST) while MX_CLASS_LIST_PREFIX
// names its natives' prefix.
#define MX_CLASS_EXTERNS_OF(LIST) LIST(MX_CLASS_EXTERN, MX_CLASS_EXTERN_NAMED, MX_CLASS_EXTERN_IN)
#define MX_CLASS_EXTERN(Cls, ...) MX_CLASS_EXTERNS(MX_CLASS_LIST_PREFIX, Cls)
#define MX_CLASS_EXTERN_NAMED(script, Cls, ...) MX_CLASS_EXTERNS(MX_CLASS_LIST_PREFIX, Cls)
#define MX_CLASS_EXTERN_IN(ns, Cls, ...) MX_CLASS_EXTERNS(MX_CLASS_LIST_PREFIX, Cls)
#define MX_CLASS_EXTERNS(prefix, Cls) MX_CLASS_EXTERNS_CAT(prefix, Cls)
#define MX_CLASS_EXTERNS_CAT(prefix, Cls) MX_CLASS_EXTERNS_(prefix##Cls)
#define MX_CLASS_EXTERNS_(p)                                         \
  extern JSObject* p##_prototype;                                    \
  extern const JSFunctionSpec p##_methods[];                         \
  extern const JSFunctionSpec p##_statics[];                         \
  bool p##_constructor(JSContext* cx, unsigned argc, JS::Value* vp); \
  bool p##_ctor(JSContext* cx, unsigned argc, JS::Value* vp);
