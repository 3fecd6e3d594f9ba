#pragma once
// The two engine classes of the physics module, registered into `mx` at the
// end of the module's registration.

#include "js/TypeDecls.h"

void register_physics_sprite_bindings(JSContext* cx, JS::HandleObject global);
void register_physics_debug_node_bindings(JSContext* cx, JS::HandleObject global);
