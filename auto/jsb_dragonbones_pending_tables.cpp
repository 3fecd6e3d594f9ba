// Placeholder tables of the `dragonBones` classes. They are weak: the binding
// file of a class defines its full tables under the same names, and those win.

#include "jsb_dragonbones_auto.h"

#include "js/PropertySpec.h"

#define DB_PLACEHOLDER extern __attribute__((weak))

#define DB_PLACEHOLDER_TABLES(Cls)                                                           \
  DB_PLACEHOLDER const JSFunctionSpec js_mirelx_dragonbones_##Cls##_methods[] = {JS_FS_END}; \
  DB_PLACEHOLDER const JSFunctionSpec js_mirelx_dragonbones_##Cls##_statics[] = {JS_FS_END}; \
  DB_PLACEHOLDER const JSPropertySpec js_mirelx_dragonbones_##Cls##_properties[] = {JS_PS_END};
DB_SCRIPT_CLASSES(DB_PLACEHOLDER_TABLES)
