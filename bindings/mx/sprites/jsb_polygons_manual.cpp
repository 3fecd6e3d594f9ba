// The classes jsb.PolygonInfo (a sprite's polygon: rectangle, file, area and
// counts) and jsb.AutoPolygon (polygons traced from an image).

#include "bindings/mx/sprites/jsb_polygons_manual.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "2d/AutoPolygon.h"
#include "2d/PolygonInfo.h"
#include "base/Log.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_object_life.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "bindings/runtime/jsb_type_registry.h"
#include "bindings/runtime/jsb_wrap.h"
#include "js/Class.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "js/PropertySpec.h"
#include "jsapi.h"

// Gives script a polygon object with readable counts, an area and two settable fields, and a
// tracer that makes such polygons from an image file. Calls on a polygon first go through
// polygon_info_of, which checks the object's class before its native pointer is used. Natives
// created by the AutoPolygon functions belong to the creating function until the script object
// exists, and are then handed over together with a deleter. Registration has to run before any
// polygon can be recognised, since the class check relies on the type record.
#define MX_SOURCE_PATH "manual/mirel2d_specifics"

namespace {

// Shared body of the getters without arguments. The receiver is checked before the argument count,
// so a call on a foreign object reports the invalid receiver even if it also passes arguments.
// Value selects the conversion at compile time: float becomes a double, anything else goes through
// the unsigned 32-bit path.
template <class Value>
bool polygon_info_query(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site,
                        Value (*query)(mirel2d::PolygonInfo&)) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  mirel2d::PolygonInfo* info = args.thisv().isObject() ? polygon_info_of(&args.thisv().toObject()) : nullptr;
  if (!info) return native_fail_invalid_this(cx, site);
  if (argc != 0) return native_fail_count(cx, site, argc, 0);
  if constexpr (std::is_same_v<Value, float>) {
    // NaN is brought to its canonical form first, because the engine packs type tags into NaN bit
    // patterns and an arbitrary one could be read as another kind of value.
    args.rval().set(JS::CanonicalizedDoubleValue(static_cast<double>(query(*info))));
  } else {
    args.rval().set(uint32_to_jsval(cx, query(*info)));
  }
  return true;
}

bool js_mirelx_PolygonInfo_getArea(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_PolygonInfo_getArea");
  return polygon_info_query<float>(cx, argc, vp, site, [](mirel2d::PolygonInfo& p) { return p.getArea(); });
}
bool js_mirelx_PolygonInfo_getTrianglesCount(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_PolygonInfo_getTrianglesCount");
  return polygon_info_query<uint32_t>(cx, argc, vp, site,
                                      [](mirel2d::PolygonInfo& p) { return p.getTrianglesCount(); });
}
bool js_mirelx_PolygonInfo_getVertCount(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_PolygonInfo_getVertCount");
  return polygon_info_query<uint32_t>(cx, argc, vp, site, [](mirel2d::PolygonInfo& p) { return p.getVertCount(); });
}

// A null result means the error has already been reported under the accessor's name, so callers
// just return false.
mirel2d::PolygonInfo* accessor_target(JSContext* cx, const JS::CallArgs& args, const char* name) {
  mirel2d::PolygonInfo* info = args.thisv().isObject() ? polygon_info_of(&args.thisv().toObject()) : nullptr;
  if (!info) jsb_fail_reported(cx, "%s : Invalid native object.", name);
  return info;
}

// The accessors of a field: its script value, and a new value that leaves the
// field as it was when it does not convert.
template <auto Field>
struct PolygonField;
// Takes the field type apart from the member pointer, so an accessor names only the field: with
// &PolygonInfo::rect, T becomes Rect and the matching conversions follow.
template <class T, T mirel2d::PolygonInfo::*Field>
struct PolygonField<Field> {
  static bool get(JSContext* cx, unsigned argc, JS::Value* vp, const char* name) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    mirel2d::PolygonInfo* info = accessor_target(cx, args, name);
    if (!info) return false;
    JS::Value v = jsb_native::to_script(cx, info->*Field);
    // Null is the sign of a failed conversion here, so it must not be stored as the property's
    // value.
    if (v.isNull()) return false;
    args.rval().set(v);
    return true;
  }
  static bool set(JSContext* cx, unsigned argc, JS::Value* vp, const char* name) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    mirel2d::PolygonInfo* info = accessor_target(cx, args, name);
    if (!info) return false;
    T value;
    // args.get(0) yields undefined when no argument was passed, so the read stays within bounds.
    // Converting into a local first means that a half-finished conversion cannot reach the field.
    if (jsb_native::Arg<T>::convert(CallFrame{cx, args}, args.get(0), value) == ArgStatus::Ok) info->*Field = value;
    // The setter reports success even when the value was refused, and a native must not return
    // true with an exception pending. Script therefore sees no error and reads the old value back.
    JS_ClearPendingException(cx);
    args.rval().setUndefined();
    return true;
  }
};

bool js_get_PolygonInfo_rect(JSContext* cx, unsigned argc, JS::Value* vp) {
  return PolygonField<&mirel2d::PolygonInfo::rect>::get(cx, argc, vp, "js_get_PolygonInfo_rect");
}
bool js_set_PolygonInfo_rect(JSContext* cx, unsigned argc, JS::Value* vp) {
  return PolygonField<&mirel2d::PolygonInfo::rect>::set(cx, argc, vp, "js_set_PolygonInfo_rect");
}
bool js_get_PolygonInfo_filename(JSContext* cx, unsigned argc, JS::Value* vp) {
  return PolygonField<&mirel2d::PolygonInfo::filename>::get(cx, argc, vp, "js_get_PolygonInfo_filename");
}
bool js_set_PolygonInfo_filename(JSContext* cx, unsigned argc, JS::Value* vp) {
  return PolygonField<&mirel2d::PolygonInfo::filename>::set(cx, argc, vp, "js_set_PolygonInfo_filename");
}

// The shared constructor is enough here, as a polygon starts out default-built; AutoPolygon has
// its own below because it takes a file name.
MX_BIND(js_mirelx_PolygonInfo_constructor, default_constructor<mirel2d::PolygonInfo>("mirel2d::PolygonInfo"))

bool js_mirelx_AutoPolygon_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_AutoPolygon_constructor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string filename;
  // The file name is optional: without arguments the tracer is built with an empty string.
  if (argc > 0 && !jsval_to_std_string(cx, args[0], &filename)) return native_fail_args(cx, site);
  auto* native = new mirel2d::AutoPolygon(filename);
  JS::RootedObject obj(cx, create_plain_object(cx, native, native_type_lookup(native), "mirel2d::AutoPolygon"));
  if (!obj) {
    delete native;
    args.rval().setNull();
    return true;
  }
  // Adoption comes after the object exists; doing it earlier would leave two owners on the failure
  // path above. The deleter restores the type, since deleting through a void pointer would not run
  // the destructor.
  adopt_plain_native(native, [](void* p) { delete static_cast<mirel2d::AutoPolygon*>(p); });
  args.rval().setObject(*obj);
  // The script-side constructor runs last, on a finished object and with the same arguments.
  return call_script_ctor(cx, obj, args);
}

bool js_mirelx_AutoPolygon_generatePolygon(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_AutoPolygon_generatePolygon");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc < 1 || argc > 4) return native_fail_count_plain(cx, site);
  std::string filename;
  mirel2d::Rect rect = mirel2d::Rect::ZERO;
  double epsilon = 2.0, threshold = 0.05;
  // Each conversion runs only if the ones before it succeeded, and omitted arguments keep their
  // initial values. A call with a name and a rectangle traces with epsilon 2.0 and threshold 0.05.
  // An explicit undefined for epsilon counts as an argument, turns into NaN and is refused instead
  // of selecting the default.
  bool ok = jsval_to_std_string(cx, args[0], &filename);
  if (ok && argc >= 2) ok = jsval_to_Rect(cx, args[1], &rect);
  if (ok && argc >= 3) ok = JS::ToNumber(cx, args[2], &epsilon) && !std::isnan(epsilon);
  if (ok && argc >= 4) ok = JS::ToNumber(cx, args[3], &threshold) && !std::isnan(threshold);
  if (!ok) return native_fail_args(cx, site);
  // The result is moved to the heap because the script object outlives this call.
  auto* info = new mirel2d::PolygonInfo(mirel2d::AutoPolygon::generatePolygon(
      filename, rect, static_cast<float>(epsilon), static_cast<float>(threshold)));
  // Until wrapping succeeds this function owns info, so the two branches below either hand it over
  // or delete it.
  JSObject* obj = wrap_native_object<mirel2d::PolygonInfo>(cx, info);
  if (obj) {
    adopt_plain_native(info, [](void* p) { delete static_cast<mirel2d::PolygonInfo*>(p); });
  } else {
    delete info;
  }
  args.rval().setObjectOrNull(obj);
  return true;
}

// Permanent keeps script from deleting or redefining these accessors; enumerable makes them show
// up in for-in loops.
constexpr unsigned kAccessorFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

const JSPropertySpec js_mirelx_AutoPolygon_properties[] = {
    MX_PSG("__nativeObj", js_native_object_getter, kAccessorFlags), JS_PS_END};
const JSPropertySpec js_mirelx_PolygonInfo_properties[] = {
    MX_PSG("__nativeObj", js_native_object_getter, kAccessorFlags),
    MX_PSGS("rect", js_get_PolygonInfo_rect, js_set_PolygonInfo_rect, kAccessorFlags),
    MX_PSGS("filename", js_get_PolygonInfo_filename, js_set_PolygonInfo_filename, kAccessorFlags), JS_PS_END};
// getTriaglesCount is a second key for the same native, so scripts using either spelling get the
// same count. Removing it would break those that use this one.
const JSFunctionSpec js_mirelx_PolygonInfo_methods[] = {
    MX_FN(PolygonInfo, getArea, 0), MX_FN(PolygonInfo, getTrianglesCount, 0),
    MX_FN_AS("getTriaglesCount", js_mirelx_PolygonInfo_getTrianglesCount, 0), MX_FN(PolygonInfo, getVertCount, 0),
    JS_FS_END};
// The 1 is the length script sees on the function, not a limit; the native itself accepts one to
// four arguments.
const JSFunctionSpec js_mirelx_AutoPolygon_statics[] = {MX_FN(AutoPolygon, generatePolygon, 1), JS_FS_END};

MX_CLASS_TABLE(kClasses, POLYGON_CLASSES)

}  // namespace

// Returns null for a null object, for a type not yet recorded and for an object of another class.
// The class pointer must match exactly before the cast, because the stored native pointer carries
// no type of its own.
mirel2d::PolygonInfo* polygon_info_of(JSObject* obj) {
  const NativeTypeRecord* record = native_type_find(native_type_name<mirel2d::PolygonInfo>());
  if (!obj || !record || JS::GetClass(obj) != record->jsClass) return nullptr;
  return static_cast<mirel2d::PolygonInfo*>(native_of_object(obj));
}

// Reuses the global's jsb object if there is one, so classes already placed on it by other code
// stay. Without that object nothing is registered.
void register_core_manual_polygons(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject jsb(cx, get_or_create_child_object(cx, global, "jsb"));
  if (!jsb) return;
  register_class_table(cx, jsb, kClasses, "jsb");
}
