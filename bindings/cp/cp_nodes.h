#pragma once
// The two engine classes of the physics module, registered into `mx` at the
// end of the module's registration.

#include "bindings/runtime/jsb_class_list.h"

// clang-format off
#define CP_NODE_CLASSES(C, N, T) \
  T(mirel2d::extension, PhysicsSprite, mirel2d::Sprite, MadeCtor, Extendable, Both) \
  T(mirel2d::extension, PhysicsDebugNode, mirel2d::DrawNode, Made, Counted, Both)
// clang-format on
#define MX_CLASS_LIST_PREFIX js_mirelx_
MX_CLASS_EXTERNS_OF(CP_NODE_CLASSES)
#undef MX_CLASS_LIST_PREFIX

void register_physics_node_bindings(JSContext* cx, JS::HandleObject global);
