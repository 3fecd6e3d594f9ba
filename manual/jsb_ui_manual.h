#pragma once
// The hand-written part of the widget bindings, registered right after the
// widget classes.

#include "js/TypeDecls.h"

void register_ui_manual_bindings(JSContext* cx, JS::HandleObject global);

bool js_mirelx_LayoutParameter_getMargin(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_LayoutParameter_setMargin(JSContext* cx, unsigned argc, JS::Value* vp);
