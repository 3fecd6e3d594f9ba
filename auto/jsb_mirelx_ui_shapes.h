#pragma once
// The shapes of mxui natives, shared by every widget binding file: a native
// named js_mirelx_ui_<Class>_<name> over an engine member, and class method
// tables built from one list of rows M(class, script name, count). A plain
// row binds the engine member of that name; the rows of a class's "own" list
// are declared by hand. Both lists fill the method table.

#include "jsb_native_shape.h"

#define UI_M(Cls, m) MX_NAMED_METHOD(js_mirelx_ui_##Cls##_##m, &Cls::m)
#define UI_M_AS(Cls, m, F) MX_NAMED_METHOD(js_mirelx_ui_##Cls##_##m, F)
#define UI_M_SIG(Cls, m, ...) MX_NAMED_METHOD(js_mirelx_ui_##Cls##_##m, MX_MEMBER(Cls, m, __VA_ARGS__))
#define UI_M_OVERLOADS(Cls, m, ...) MX_NAMED_METHOD_OVERLOADS(js_mirelx_ui_##Cls##_##m, __VA_ARGS__)
#define UI_M_DEFAULTS(Cls, m, F, Required, ...)                                  \
  MX_NATIVE(js_mirelx_ui_##Cls##_##m) {                                          \
    MX_SITE("js_mirelx_ui_" #Cls "_" #m);                                        \
    return invoke_method_defaults<F, Required>(cx, argc, vp, site, __VA_ARGS__); \
  }
#define UI_FACTORY(Cls) MX_NAMED_FACTORY(js_mirelx_ui_##Cls##_create, &Cls::create, "mirel2d::ui::" #Cls)
#define UI_FN(Cls, name, n) MX_FN(ui_##Cls, name, n)

#define UI_DECLARE(Cls, m, n) UI_M(Cls, m)
#define UI_ENTRY(Cls, m, n) UI_FN(Cls, m, n),
#define UI_NONE(M)
#define UI_CLASS_TABLE(Cls, PLAIN, OWN)                                                                         \
  PLAIN(UI_DECLARE)                                                                                             \
  const JSFunctionSpec js_mirelx_ui_##Cls##_methods[] = {PLAIN(UI_ENTRY) OWN(UI_ENTRY) MX_CTOR_ENTRY(ui_##Cls), \
                                                         JS_FS_END};
