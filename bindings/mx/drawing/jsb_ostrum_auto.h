#pragma once
// The editor components: mx.GraphicsNode and mx.Scale9SpriteV2.

#include "bindings/runtime/jsb_class_list.h"
#include "js/TypeDecls.h"

// The classes of ostrum on mx (the row's form is in jsb_class_registration.h).
// clang-format off
#define MX_OSTRUM_CLASSES(C, N, T) \
  C(GraphicsNode, Node, Own, Extendable, Both) \
  C(Scale9SpriteV2, Node, Own, Extendable, Methods)
// clang-format on
#define MX_CLASS_LIST_PREFIX js_ostrum_
MX_CLASS_EXTERNS_OF(MX_OSTRUM_CLASSES)
#undef MX_CLASS_LIST_PREFIX

void js_ostrum_register_module(JSContext* cx, JS::HandleObject global);
