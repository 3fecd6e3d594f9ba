#pragma once
// sys.localStorage: getItem, setItem, removeItem and clear over the engine's
// store in the writable path.

#include "js/TypeDecls.h"

void register_local_storage_bindings(JSContext* cx, JS::HandleObject global);
