#pragma once
// The rows of the function tables that bind natives to script names.

#include "js/PropertySpec.h"

// Table rows. Every bound function and accessor is enumerable and permanent.
inline constexpr unsigned kNativeFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
// The script function `name` of `length` n: the native js_mirelx_<Cls>_<name>
// (MX_FN), <prefix><name> for modules with a prefix of their own (MX_FN_OF),
// or any native under a script name of its own (MX_FN_AS).
#define MX_FN(Cls, name, n) JS_FN(#name, js_mirelx_##Cls##_##name, n, kNativeFlags)
#define MX_FN_OF(prefix, name, n) JS_FN(#name, prefix##name, n, kNativeFlags)
#define MX_FN_AS(script, native, n) JS_FN(script, native, n, kNativeFlags)
