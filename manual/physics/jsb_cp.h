#pragma once
// The physics module: a new `cp` namespace on each start of the script world.

#include "js/TypeDecls.h"

struct JSFunctionSpec;

void register_chipmunk_bindings(JSContext* cx, JS::HandleObject global);

// The generated flat functions, defined on `cp` before the hand-written
// ones; a weak empty table until they are bound (a variable, not a
// constant, so that the weak default is never folded into its reader).
extern const JSFunctionSpec* cp_generated_flat_functions;
