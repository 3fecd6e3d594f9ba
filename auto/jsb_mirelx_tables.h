#pragma once
// Entries of the function tables of a binding file: a native of the class
// under its script name, the class's ctor, and a static table of create alone.

#include "js/PropertySpec.h"

#define MX_TABLE_FLAGS (JSPROP_ENUMERATE | JSPROP_PERMANENT)
#define MX_FN(Cls, name, n) JS_FN(#name, js_mirelx_##Cls##_##name, n, MX_TABLE_FLAGS)
#define MX_CTOR_ENTRY(Cls) JS_FN("ctor", js_mirelx_##Cls##_ctor, 0, MX_TABLE_FLAGS)
#define MX_CREATE_TABLE(Cls, n) const JSFunctionSpec js_mirelx_##Cls##_statics[] = {MX_FN(Cls, create, n), JS_FS_END};
