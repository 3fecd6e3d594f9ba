/*
 * Picks the conversion for a script colour by an own-property test, then fills a ColorTry, with
 * alpha 255 when the value brings none.
 */
#include "bindings/runtime/jsb_color_try.h"

#include "js/PropertyAndElement.h"

ArgStatus jsb_native::Arg<ColorTry>::convert(const CallFrame& f, JS::HandleValue v, ColorTry& out) {
  // Stays false for a non-object, which then goes to jsval_to_Color3B to accept or refuse.
  bool own = false;
  if (v.isObject()) {
    JS::RootedObject obj(f.cx, &v.toObject());
    if (!JS_HasOwnProperty(f.cx, obj, "a", &own)) return ArgStatus::Failed;
  }
  out.hasAlpha = own;
  if (own) return jsval_to_Color4B(f.cx, v, &out.color) ? ArgStatus::Ok : ArgStatus::Failed;
  mirel2d::Color3B rgb;
  if (!jsval_to_Color3B(f.cx, v, &rgb)) return ArgStatus::Failed;
  out.color = mirel2d::Color4B(rgb, 255);
  return ArgStatus::Ok;
}
