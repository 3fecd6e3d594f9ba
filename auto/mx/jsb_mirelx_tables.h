#pragma once
// Entries of the function tables of a binding file: a native of the class
// under its script name, the class's ctor, and a static table of create alone.

#include "jsb_table_rows.h"

#define MX_CTOR_ENTRY(Cls) JS_FN("ctor", js_mirelx_##Cls##_ctor, 0, kNativeFlags)
#define MX_CREATE_TABLE(Cls, n) const JSFunctionSpec js_mirelx_##Cls##_statics[] = {MX_FN(Cls, create, n), JS_FS_END};
