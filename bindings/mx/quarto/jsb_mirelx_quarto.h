#pragma once
// The scene-reader module: mx.QuartoAnimationManager and mx._Reader, then
// the hand-written reader functions that extend them.

#include "bindings/runtime/jsb_class_list.h"
#include "bindings/runtime/jsb_stage_rows.h"
#include "js/TypeDecls.h"

// The scene reader's classes on mx (the row's form is in
// jsb_class_registration.h).
// clang-format off
#define MX_QUARTO_CLASSES(C, N, T) \
  N("QuartoAnimationManager", QRTAnimationManager, NoParent, Own, Counted, Methods) \
  N("_Reader", QRTReader, NoParent, Own, Counted, Both)
// clang-format on
#define MX_CLASS_LIST_PREFIX js_mirelx_quarto_
MX_CLASS_EXTERNS_OF(MX_QUARTO_CLASSES)
#undef MX_CLASS_LIST_PREFIX

void js_mirelx_quarto_register_module(JSContext* cx, JS::HandleObject global);
// The module's later stage: the rows of its classes' lists after
// MX_LATER_STAGE.
void js_mirelx_quarto_define_later_rows(JSContext* cx);
void register_quarto_manual_bindings(JSContext* cx, JS::HandleObject global);
