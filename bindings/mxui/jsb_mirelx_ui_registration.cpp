// Registration of the widget classes under `mxui`, in an order that puts
// parents first.

#include "bindings/mxui/jsb_mirelx_ui_auto.h"

#include "2d/Component.h"
#include "2d/ProtectedNode.h"
#include "2d/TextFieldTTF.h"
#include "base/Log.h"
#include "bindings/mxui/jsb_mirelx_ui_binding.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_invokers.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "ui/UIAll.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_auto"

using namespace mirel2d;
using namespace mirel2d::ui;

// The widget classes (their list is in jsb_mirelx_ui_auto.h).
MX_CLASS_TABLE(kUiClasses, MX_UI_CLASSES)

namespace {

// The namespace object: the one already there, or a new plain object, also
// in place of a value that is no object.
JSObject* ui_namespace(JSContext* cx, JS::HandleObject global) {
  JS::RootedValue existing(cx);
  if (JS_GetProperty(cx, global, "mxui", &existing) && !existing.isObject() && !existing.isUndefined()) {
    mirel2d::log("mxui: the global 'mxui' is no object; it is replaced");
    JS::RootedObject fresh(cx, JS_NewPlainObject(cx));
    JS::RootedValue value(cx, JS::ObjectOrNullValue(fresh));
    if (!fresh || !JS_SetProperty(cx, global, "mxui", value)) return nullptr;
    return fresh;
  }
  JS_ClearPendingException(cx);
  return get_or_create_child_object(cx, global, "mxui");
}

}  // namespace

void js_mirelx_ui_register_module(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject ns(cx, ui_namespace(cx, global));
  if (!ns) {
    JS_ClearPendingException(cx);
    mirel2d::log("mxui: no namespace object; the widget classes are not registered");
    return;
  }
  register_class_table(cx, ns, kUiClasses, "mxui");
}

void js_mirelx_ui_define_later_rows(JSContext* cx) { define_later_rows(cx, kUiClasses); }
