#pragma once
// The scene-reader module: mx.QuartoAnimationManager and mx._Reader, then
// the hand-written reader functions that extend them.

#include "js/TypeDecls.h"

void js_mirelx_quarto_register_module(JSContext* cx, JS::HandleObject global);
void register_quarto_manual_bindings(JSContext* cx, JS::HandleObject global);
