// Hand-written natives of the widget bindings: the margins of layout
// parameters, as plain {left, top, right, bottom} objects.

#include "bindings/mxui/jsb_ui_manual.h"

#include "bindings/mxui/jsb_mirelx_ui_auto.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "ui/UILayout.h"

#define MX_SOURCE_PATH "manual/jsb_ui_manual"

using mirel2d::ui::LayoutParameter;
using mirel2d::ui::Margin;

namespace {

const char* const kSides[] = {"left", "top", "right", "bottom"};
constexpr unsigned kEnumPermanent = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// A side given as a script value: ToNumber, as the four-number form does; absent is 0.
bool side_value(JSContext* cx, JS::HandleValue v, double* out) {
  if (v.isUndefined()) {
    *out = 0;
    return true;
  }
  return JS::ToNumber(cx, v, out);
}

// Their count message is a plain one of their own.
bool get_margin(JSContext* cx, const JS::CallArgs& args, LayoutParameter* parameter, const NativeSite&) {
  if (args.length() != 0) return jsb_fail_reported(cx, "Invalid number of arguments");
  JS::RootedObject margin(cx, JS_NewPlainObject(cx));
  if (!margin) return false;
  const Margin& m = parameter->getMargin();
  const float values[] = {m.left, m.top, m.right, m.bottom};
  for (int i = 0; i < 4; ++i) {
    if (!JS_DefineProperty(cx, margin, kSides[i], static_cast<double>(values[i]), kEnumPermanent)) return false;
  }
  args.rval().setObject(*margin);
  return true;
}

bool set_margin(JSContext* cx, const JS::CallArgs& args, LayoutParameter* parameter, const NativeSite&) {
  const unsigned argc = args.length();
  double sides[4] = {0, 0, 0, 0};
  if (argc == 1) {
    // A catchable failure, not a silent stop: the margin stays as it was.
    if (!args[0].isObject()) return jsb_fail_reported(cx, "Error processing arguments");
    JS::RootedObject source(cx, &args[0].toObject());
    JS::RootedValue side(cx);
    for (int i = 0; i < 4; ++i) {
      if (!JS_GetProperty(cx, source, kSides[i], &side) || !side_value(cx, side, &sides[i])) return false;
    }
  } else if (argc == 4) {
    for (unsigned i = 0; i < 4; ++i) {
      if (!JS::ToNumber(cx, args[i], &sides[i])) return false;
    }
  } else {
    return jsb_fail_reported(cx, "Invalid number of arguments");
  }
  parameter->setMargin(Margin(static_cast<float>(sides[0]), static_cast<float>(sides[1]), static_cast<float>(sides[2]),
                              static_cast<float>(sides[3])));
  args.rval().setUndefined();
  return true;
}

}  // namespace

MX_BIND(js_mirelx_LayoutParameter_getMargin, unnamed(on_this<get_margin>()))
MX_BIND(js_mirelx_LayoutParameter_setMargin, unnamed(on_this<set_margin>()))

void register_ui_manual_bindings(JSContext* cx, JS::HandleObject) { js_mirelx_ui_define_later_rows(cx); }
