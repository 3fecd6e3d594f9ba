#pragma once
// The static table of a class whose only static function is create.

#include "jsb_table_rows.h"

#define MX_CREATE_TABLE(Cls, n) const JSFunctionSpec js_mirelx_##Cls##_statics[] = {MX_FN(Cls, create, n), JS_FS_END};
