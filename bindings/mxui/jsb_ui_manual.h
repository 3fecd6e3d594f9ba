#pragma once
// The hand-written part of the widget bindings, registered right after the
// widget classes: the later rows of the widget classes' lists, whose natives
// are these.

#include "js/TypeDecls.h"

void register_ui_manual_bindings(JSContext* cx, JS::HandleObject global);

bool js_mirelx_LayoutParameter_getMargin(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_LayoutParameter_setMargin(JSContext* cx, unsigned argc, JS::Value* vp);

// mxui.EditBox's setDelegate (manual/jsb_ui_editbox_manual.cpp).
bool js_mirelx_MXEditBox_setDelegate(JSContext* cx, unsigned argc, JS::Value* vp);
