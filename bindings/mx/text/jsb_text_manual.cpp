// Hand-written natives of menus and labels: menus and toggles made from any
// number of items, menu alignment by a list of counts, labels made from a
// font-configuration object: rows of their classes' lists (auto/mx/text).

#include <string>

#include "2d/NodeTypes.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_arg_conversions.h"
#include "bindings/runtime/jsb_bind.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_object_life.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"

using mirel2d::Label;
using mirel2d::Menu;
using mirel2d::MenuItem;
using mirel2d::MenuItemToggle;

// Builds menus, toggles and labels from variable argument lists and applies menu alignment and
// font configurations. The creating natives make the engine object with new, initialise it and
// pass it to return_new_object, which ties it to a script object or releases it. Until that call
// the native holds the creation reference. The natives that work on an existing object resolve
// `this` first and hold it while arguments are converted.
#define MX_SOURCE_PATH "manual/mirel2d_specifics"

namespace {

// The item of an argument: false (after reporting) for an object without
// engine object; a value that is not an item of the class gives null.
bool item_argument(JSContext* cx, JS::HandleValue v, MenuItem** out) {
  *out = nullptr;
  // A primitive, null or undefined also leaves native null, so it is reported just like an object
  // without an engine object.
  void* native = v.isObject() ? native_of_object(&v.toObject()) : nullptr;
  if (!native) return native_fail_invalid_this_plain(cx);
  *out = object_native_as<MenuItem>(&v.toObject(), native);
  return true;
}

// Takes over the creation reference of native. If no script object could be made, that reference
// is dropped here and the script receives null, with the native still returning true; callers must
// not use native afterwards.
template <class T>
bool return_new_object(JSContext* cx, const JS::CallArgs& args, T* native, const char* typeName) {
  JSObject* obj = create_ref_object_owned(cx, native, native_type_lookup(native), typeName);
  if (!obj) native->release();
  args.rval().setObjectOrNull(obj);
  return true;
}

// The new engine object of a native that made it with `new`.
template <class T>
T* fresh() {
  return new T();
}

}  // namespace

// The arguments are checked before the menu exists, so a bad one can return at once: the vector
// releases its items by itself and there is no menu to free.
bool js_mirelx_MXMenu_create(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXMenu_create");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  mirel2d::Vector<MenuItem*> items;  // retains; released when it goes
  for (unsigned i = 0; i < argc; ++i) {
    MenuItem* item = nullptr;
    if (!item_argument(cx, args[i], &item)) return false;
    items.pushBack(item);
  }
  Menu* menu = fresh<Menu>();
  bool ok = menu->initWithArray(items);
  items.clear();
  if (!ok) {
    menu->release();
    return native_fail_count_plain(cx, site);
  }
  return return_new_object(cx, args, menu, "mirel2d::Menu");
}

bool js_mirelx_MXMenuItemToggle_create(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXMenuItemToggle_create");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc == 0) return native_fail_count_plain(cx, site);
  MenuItemToggle* toggle = fresh<MenuItemToggle>();
  // Initialising with a null item gives an empty toggle; the loop below then adds each argument in
  // the same way, the first included.
  if (!toggle->initWithItem(nullptr)) {
    toggle->release();
    return native_fail_count_plain(cx, site);
  }
  for (unsigned i = 0; i < argc; ++i) {
    MenuItem* item = nullptr;
    if (!item_argument(cx, args[i], &item)) {
      // Unlike in the menu native, the toggle already exists while arguments are checked, so each
      // early exit has to release it.
      toggle->release();
      return false;
    }
    toggle->addSubItem(item);
  }
  toggle->setSelectedIndex(0);
  return return_new_object(cx, args, toggle, "mirel2d::MenuItemToggle");
}

namespace {
// Shared body of the two alignment natives; columns picks the engine call and the error text. The
// arguments themselves are the list: alignItemsInColumns(2, 3) yields the counts 2 and 3.
bool align_items(JSContext* cx, unsigned argc, JS::Value* vp, bool columns) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Menu* menu = jsb_native::this_native<Menu>(cx, args);
  if (!menu) return native_fail_invalid_this_plain(cx);
  auto hold = jsb_native::held(menu);  // the counts' conversions may run script
  mirel2d::ValueVector counts;
  if (!jsvals_to_ValueVector(cx, args.array(), int(argc), &counts))
    return jsb_fail_reported(
        cx, columns ? "Error in js_mirelx_MXMenu_alignItemsInColumns" : "Error in js_mirelx_MXMenu_alignItemsInRows");
  if (columns) {
    menu->alignItemsInColumnsWithArray(counts);
  } else {
    menu->alignItemsInRowsWithArray(counts);
  }
  args.rval().setUndefined();
  return true;
}
}  // namespace

bool js_mirelx_MXMenu_alignItemsInColumns(JSContext* cx, unsigned argc, JS::Value* vp) {
  return align_items(cx, argc, vp, true);
}

bool js_mirelx_MXMenu_alignItemsInRows(JSContext* cx, unsigned argc, JS::Value* vp) {
  return align_items(cx, argc, vp, false);
}

bool js_mirelx_Label_createWithTTF(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_Label_createWithTTF");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Must come before the conversions, which read args[0] and args[1] unconditionally.
  if (argc < 2 || argc > 4) return native_fail_count_plain(cx, site);
  mirel2d::TTFConfig config;
  std::string text;
  int32_t alignment = 0, maxLineWidth = 0;
  bool ok = jsval_to_TTFConfig(cx, args[0], &config);
  ok = jsval_to_std_string(cx, args[1], &text) && ok;
  // Optional arguments: with two given, alignment and maxLineWidth both stay 0; with three, only
  // the width does.
  if (argc >= 3) ok = jsval_to_int32(cx, args[2], &alignment) && ok;
  if (argc == 4) ok = jsval_to_int32(cx, args[3], &maxLineWidth) && ok;
  if (!ok) return native_fail_args(cx, site);
  Label* label = fresh<Label>();
  label->initWithTTF(config, text, static_cast<mirel2d::TextHAlignment>(alignment), maxLineWidth);
  return return_new_object(cx, args, label, "mirel2d::Label");
}

bool js_mirelx_Label_setTTFConfig(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_Label_setTTFConfig");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Label* label = jsb_native::this_native<Label>(cx, args);
  if (!label) return native_fail_invalid_this(cx, site);
  if (argc != 1) return native_fail_count_plain(cx, site);
  auto hold = jsb_native::held(label);  // the config's getters may run script
  mirel2d::TTFConfig config;
  // The object test comes first, so a primitive is refused without reaching the conversion.
  if (!args[0].isObject() || !jsval_to_TTFConfig(cx, args[0], &config)) return native_fail_args(cx, site);
  label->setTTFConfig(config);
  args.rval().setUndefined();
  return true;
}
