#pragma once
// The rows of a module's later stage in its class tables (jsb_table_rows.h
// has the rows' forms).
//
// A module defines its classes in two stages that scripts can tell apart:
// its class table's stage, then its hand-written stage, which may redefine a
// name (a new function object, its own length, the property keeping its
// place). A class's table holds the rows of both, in the order each stage
// defines them: the first stage's rows, then after R(MX_LATER_STAGE) the
// later stage's. MX_LATER_STAGE ends the table for the first stage (and for
// anything else reading it) and marks it as followed by the later rows, which
// end at JS_FS_END. Both stages are run by the registration
// (jsb_class_registration.h).

#include "bindings/runtime/jsb_native_entry.h"
#include "js/PropertySpec.h"

inline constexpr char kLaterStageMark[] = "later stage";
#define MX_LATER_STAGE JS_FNSPEC(nullptr, nullptr, nullptr, 0, 0, kLaterStageMark)

// MX_FN_AS_FLAGS(script, native, flags) with the length n: a native written
// out under MX_NATIVE, or of another file, with other attributes than a
// method's (kStaticFlags for a read-only static).
#define MX_FN_AS_FLAGS_N(script, native, flags, n) JS_FN(script, MX_NATIVE_ENTRY(native), n, flags)
