#pragma once
// The widget library as scripts see it under `mxui`: one list, from which
// each class's prototype, function tables and constructor natives are
// declared here and registered by js_mirelx_ui_register_module.

#include "bindings/runtime/jsb_class_list.h"
#include "bindings/runtime/jsb_stage_rows.h"

// The widget classes, each parent before its children, one row a class (the
// row's form is in jsb_class_registration.h).
// clang-format off
#define MX_UI_CLASSES(C, N, T) \
  C(Widget, ProtectedNode, MadeNamedCtor, Extendable, Both) \
  C(Layout, Widget, MadeNamedCtor, Extendable, Both) \
  C(RelativeBox, Layout, MadeNamedCtor, Extendable, Both) \
  C(AbstractCheckButton, Widget, Abstract, Counted, Methods) \
  C(CheckBox, AbstractCheckButton, MadeNamedCtor, Extendable, Both) \
  C(TextAtlas, Widget, MadeNamedCtor, Extendable, Both) \
  C(TextBMFont, Widget, MadeNamedCtor, Extendable, Both) \
  C(LoadingBar, Widget, MadeNamedCtor, Extendable, Both) \
  C(TextField, Widget, MadeNamedCtor, Extendable, Both) \
  C(RichText, Widget, MadeNamedCtor, Extendable, Both) \
  C(Scale9Sprite, Node, MadeNamedCtor, Extendable, Both) \
  C(RichElement, NoParent, MadeNamedCtor, Extendable, Methods) \
  C(RichElementCustomNode, RichElement, MadeNamedCtor, Extendable, Both) \
  C(VBox, Layout, MadeNamedCtor, Extendable, Both) \
  C(Slider, Widget, MadeNamedCtor, Extendable, Both) \
  C(RadioButtonGroup, Widget, MadeNamedCtor, Extendable, Both) \
  C(TabControl, Widget, Unavailable, Extendable, Both) \
  C(ScrollView, Layout, MadeNamedCtor, Extendable, Both) \
  C(ListView, ScrollView, MadeNamedCtor, Extendable, Both) \
  C(TabHeader, AbstractCheckButton, Unavailable, Extendable, Both) \
  C(RichElementNewLine, RichElement, MadeNamedCtor, Extendable, Both) \
  C(LayoutComponent, Component, MadeNamedCtor, Extendable, Both) \
  C(Button, Widget, MadeNamedCtor, Extendable, Both) \
  C(LayoutParameter, NoParent, Made, Counted, Both) \
  C(LinearLayoutParameter, LayoutParameter, Made, Counted, Both) \
  C(RadioButton, AbstractCheckButton, MadeNamedCtor, Extendable, Both) \
  C(ImageView, Widget, MadeNamedCtor, Extendable, Both) \
  C(ScrollViewBar, ProtectedNode, Own, Extendable, Both) \
  C(HBox, Layout, MadeNamedCtor, Extendable, Both) \
  C(RichElementText, RichElement, MadeNamedCtor, Extendable, Both) \
  C(PageView, ListView, MadeNamedCtor, Extendable, Both) \
  C(Helper, NoParent, Abstract, Plain, Statics) \
  C(EditBox, Widget, MadeNamedCtor, Extendable, Both) \
  C(Text, Widget, MadeNamedCtor, Extendable, Both) \
  C(RichElementImage, RichElement, MadeNamedCtor, Extendable, Both) \
  C(RelativeLayoutParameter, LayoutParameter, Made, Counted, Both) \
  C(UIMXTextField, TextFieldTTF, Made, Counted, Both)
// clang-format on
#define MX_CLASS_LIST_PREFIX js_mirelx_ui_
MX_CLASS_EXTERNS_OF(MX_UI_CLASSES)
#undef MX_CLASS_LIST_PREFIX

void js_mirelx_ui_register_module(JSContext* cx, JS::HandleObject global);
// The later stage of the widget classes (run by the manual registration).
void js_mirelx_ui_define_later_rows(JSContext* cx);
