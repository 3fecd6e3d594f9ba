#pragma once
// Makes the global `gl` and registers mx.GLNode (a module registration callback).

#include "js/TypeDecls.h"

void register_opengl_bindings(JSContext* cx, JS::HandleObject global);
