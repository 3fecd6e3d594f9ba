// The widget module's natives are js_mirelx_ui_<Cls>_<name> and bind members
// of mirel2d::ui: its lists and class rows take the shared forms
// (jsb_table_rows.h, jsb_class_registration.h) under this prefix. No include
// guard: each file compiled in the same unity batch includes it again and so
// sets the prefix again, after the file before it has reset the defaults.

#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"

#undef MX_BIND_PREFIX
#undef MX_BIND_NAMESPACE
#define MX_BIND_PREFIX js_mirelx_ui_
#define MX_BIND_NAMESPACE mirel2d::ui
