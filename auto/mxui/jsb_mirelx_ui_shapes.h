#pragma once
// The method lists of mxui classes. Each class has one list, in table order,
// of rows M(Cls, name) and H(Cls, name, n): an M row binds the engine member
// of that name, with the member's parameter count as its length; an H row's
// native is written beside the list in one of the common shapes (defaults,
// overloads, adaptations), with the length n. Expanded with (UI_METHOD,
// UI_DECLARE) the list defines the M natives and declares the H ones, so it
// names every native of its class; with (UI_MEMBER_ROW, UI_ROW) it gives the
// method table's rows.

#include "jsb_native_shape.h"
#include "jsb_table_rows.h"

#define UI_METHOD(Cls, name) MX_BIND(js_mirelx_##ui_##Cls##_##name, method<&Cls::name>())
#define UI_MEMBER_ROW(Cls, name) \
  JS_FN(#name, js_mirelx_ui_##Cls##_##name, jsb_shape::Callable<decltype(&Cls::name)>::arity, kNativeFlags),
#define UI_ROW(Cls, name, n) MX_FN(ui_##Cls, name, n),
#define UI_DECLARE(Cls, name, n) MX_NATIVE(js_mirelx_ui_##Cls##_##name);
