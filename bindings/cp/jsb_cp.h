#pragma once
// The physics module: a new `cp` namespace on each start of the script world.

#include "js/TypeDecls.h"

struct JSFunctionSpec;

void register_chipmunk_bindings(JSContext* cx, JS::HandleObject global);

// The flat functions, defined on `cp` before the hand-written ones.
extern const JSFunctionSpec cp_flat_functions[];
