// Value records: points, sizes, rectangles, colours, vectors, matrices and
// vertices as plain script objects with named number properties.

#include "bindings/runtime/js_manual_conversions_values.h"

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_value_records.h"
#include "bindings/runtime/jsb_errors.h"

using namespace jsb_records;
using mirel2d::Vec2;

namespace {

// Layouts serve both directions: the same names are read from script objects and written to new
// ones. number_record pairs names with values by position, so reordering a layout means reordering
// the value list in each X_to_jsval that uses it.
const RecordLayout kXY{"x", "y"};
const RecordLayout kXYZ{"x", "y", "z"};
const RecordLayout kXYZW{"x", "y", "z", "w"};
const RecordLayout kSizeNames{"width", "height"};
const RecordLayout kRectNames{"x", "y", "width", "height"};
const RecordLayout kRGB{"r", "g", "b"};
const RecordLayout kRGBA{"r", "g", "b", "a"};
const RecordLayout kBlendNames{"src", "dst"};
const RecordLayout kAccelerationNames{"x", "y", "z", "timestamp"};
const RecordLayout kAffineNames{"a", "b", "c", "d", "tx", "ty"};
const RecordLayout kAlpha{"a"};
const RecordLayout kVertexNames{"v3f", "c4b", "t2f"};
// This order must match the slots array in jsval_to_V3F_C4B_T2F_Quad, which pairs corners by
// index.
const RecordLayout kQuadNames{"tl", "bl", "tr", "br"};

// A missing component reads as undefined, which becomes NaN, so this flag also decides whether
// incomplete records are accepted: {x: 3} fails as a Vec2 but gives (3, NaN) as a Point.
constexpr bool kNaNFails = true;
constexpr bool kNaNPasses = false;

double as_double(double d) { return d; }
// Maps 0..255 to 0..1, so 51 gives 0.2. Nothing is clamped: 510 gives 2.0.
float as_unit(double d) { return to_float(d) / 255.0f; }

// Floats widen to double exactly, so a component set to 0.1f reaches scripts as
// 0.10000000149011612.
JS::Value xy_record(JSContext* cx, const Vec2& v) {
  return number_record(cx, kXY, {JS::DoubleValue(v.x), JS::DoubleValue(v.y)});
}

}  // namespace

bool jsval_to_Point(JSContext* cx, JS::HandleValue v, Vec2* ret) {
  return read_record_as(cx, v, kXY, ret, to_float, kNaNPasses);
}

bool jsval_to_Vec2(JSContext* cx, JS::HandleValue v, Vec2* ret) {
  return read_record_as(cx, v, kXY, ret, to_float, kNaNFails);
}

bool jsval_to_Vec3(JSContext* cx, JS::HandleValue v, mirel2d::Vec3* ret) {
  return read_record_as(cx, v, kXYZ, ret, to_float, kNaNFails);
}

bool jsval_to_Vec4(JSContext* cx, JS::HandleValue v, mirel2d::Vec4* ret) {
  return read_record_as(cx, v, kXYZW, ret, to_float, kNaNFails);
}

bool jsval_to_Quaternion(JSContext* cx, JS::HandleValue v, mirel2d::Quaternion* ret) {
  return read_record_as(cx, v, kXYZW, ret, to_float, kNaNFails);
}

bool jsval_to_T2F(JSContext* cx, JS::HandleValue v, mirel2d::Tex2F* ret) {
  return read_record_as(cx, v, kXY, ret, to_float, kNaNFails);  // u from x, v from y
}

bool jsval_to_Size(JSContext* cx, JS::HandleValue v, mirel2d::Size* ret) {
  return read_record_as(cx, v, kSizeNames, ret, to_float, kNaNPasses);
}

bool jsval_to_Rect(JSContext* cx, JS::HandleValue v, mirel2d::Rect* ret) {
  return read_record_as(cx, v, kRectNames, ret, to_float, kNaNPasses);
}

bool jsval_to_Color3B(JSContext* cx, JS::HandleValue v, mirel2d::Color3B* ret) {
  return read_record_as(cx, v, kRGB, ret, low_byte, kNaNPasses);
}

// Integer components turn NaN into 0, so {r: 255, g: 0, b: 0} without a is accepted with alpha 0,
// not 255.
bool jsval_to_Color4B(JSContext* cx, JS::HandleValue v, mirel2d::Color4B* ret) {
  return read_record_as(cx, v, kRGBA, ret, low_byte, kNaNPasses);
}

// Unlike in the byte colours, a missing component stays NaN here, because the division by 255
// carries NaN through.
bool jsval_to_Color4F(JSContext* cx, JS::HandleValue v, mirel2d::Color4F* ret) {
  return read_record_as(cx, v, kRGBA, ret, as_unit, kNaNPasses);
}

bool jsval_to_BlendFunc(JSContext* cx, JS::HandleValue v, mirel2d::BlendFunc* ret) {
  return read_record_as(cx, v, kBlendNames, ret, to_uint32, kNaNPasses);
}

bool jsval_to_Acceleration(JSContext* cx, JS::HandleValue v, mirel2d::Acceleration* ret) {
  // Reading into a local keeps ret untouched when the record is refused.
  mirel2d::Acceleration read;
  if (!read_record_as(cx, v, kAccelerationNames, &read, as_double, kNaNPasses)) return false;
  ret->x = read.x;  // the fields only: ret may be a subclass
  ret->y = read.y;
  ret->z = read.z;
  ret->timestamp = read.timestamp;
  return true;
}

// Wrapping and kNaNPasses work together: the number 5 becomes an object without any of the six
// properties, each reads as NaN, and the conversion still succeeds.
bool jsval_to_AffineTransform(JSContext* cx, JS::HandleValue v, mirel2d::AffineTransform* ret) {
  return read_record_as(cx, v, kAffineNames, ret, to_float, kNaNPasses, ObjectRule::kWrapPrimitives);
}

bool jsval_to_MXPoint(JSContext* cx, JS::HandleValue v, Vec2* ret) {
  // Checked before the read because wrapping cannot make an object of null or undefined. The
  // failure is logged through the ScriptingCore context, not through cx.
  if (v.isNullOrUndefined()) {
    JSContext* own = ScriptingCore::getInstance()->scriptContext();
    return jsb_fail_logged(own, kConversionsSourcePath, __LINE__, "jsval_to_MXPoint", "Not a valid JS object");
  }
  return read_record_as(cx, v, kXY, ret, to_float, kNaNPasses, ObjectRule::kWrapPrimitives);
}

bool jsval_to_alpha(JSContext* cx, JS::HandleValue v, int32_t* ret) {
  JS::RootedObject obj(cx);
  if (!value_to_object(cx, v, ObjectRule::kObjectOnly, &obj)) return false;
  // Rooted because reading a property or converting it to a number can run script, and with it a
  // garbage collection.
  JS::RootedValueArray<1> a(cx);
  double n;
  // The undefined test must come before to_number: undefined would otherwise become NaN and then
  // 0, making a missing alpha look like a valid one. An explicit null does pass and gives 0.
  if (!read_properties(cx, obj, kAlpha, a) || a[0].isUndefined() || !to_number(cx, a[0], &n)) return false;
  *ret = to_int32(n);
  return true;
}

bool jsval_to_V3F_C4B_T2F(JSContext* cx, JS::HandleValue v, mirel2d::V3F_C4B_T2F* ret) {
  JS::RootedObject obj(cx);
  JS::RootedValueArray<3> parts(cx);
  if (!value_to_object(cx, v, ObjectRule::kObjectOnly, &obj) || !read_properties(cx, obj, kVertexNames, parts))
    return false;
  mirel2d::V3F_C4B_T2F vertex;
  // Parts follow the order of kVertexNames. The NaN rule differs by part: a position or texture
  // coordinate with a NaN component fails the whole vertex, while a NaN colour component becomes
  // 0.
  if (!jsval_to_Vec3(cx, parts[0], &vertex.vertices) || !jsval_to_Color4B(cx, parts[1], &vertex.colors) ||
      !jsval_to_T2F(cx, parts[2], &vertex.texCoords))
    return false;
  *ret = vertex;
  return true;
}

bool jsval_to_V3F_C4B_T2F_Quad(JSContext* cx, JS::HandleValue v, mirel2d::V3F_C4B_T2F_Quad* ret) {
  JS::RootedObject obj(cx);
  JS::RootedValueArray<4> corners(cx);
  if (!value_to_object(cx, v, ObjectRule::kObjectOnly, &obj) || !read_properties(cx, obj, kQuadNames, corners))
    return false;
  // Filled corner by corner and copied to ret only after all four convert, so a bad last corner
  // cannot leave a half-written quad.
  mirel2d::V3F_C4B_T2F_Quad quad;
  mirel2d::V3F_C4B_T2F* slots[] = {&quad.tl, &quad.bl, &quad.tr, &quad.br};
  for (size_t i = 0; i < 4; ++i)
    if (!jsval_to_V3F_C4B_T2F(cx, corners[i], slots[i])) return false;
  *ret = quad;
  return true;
}

bool jsval_to_Mat4(JSContext* cx, JS::HandleValue v, mirel2d::Mat4* ret) {
  if (!v.isObject()) return false;
  JS::RootedObject arr(cx, &v.toObject());
  bool isArray = false;
  uint32_t length = 0;
  if (!JS::IsArrayObject(cx, arr, &isArray) || !isArray || !JS::GetArrayLength(cx, arr, &length)) return false;
  // A value that is not an array fails above without a report; from here on, wrong lengths and
  // element types are reported.
  if (length != 16) return jsb_fail_reported(cx, "array length error: %u, was expecting 16", length);
  // Starts from the caller's matrix, so elements that cannot be read keep their old floats, and a
  // later failure leaves ret unchanged.
  mirel2d::Mat4 m = *ret;
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < 16; ++i) {
    if (!read_element(cx, arr, i, &element)) continue;  // that float stays as it was
    // Stricter than the records, which apply ToNumber: the string "1" is refused here, and so is a
    // hole that reads as undefined.
    if (!element.isNumber()) return jsb_fail_reported(cx, "not supported type in matrix");
    m.m[i] = to_float(element.toNumber());
  }
  *ret = m;
  return true;
}

JS::Value Point_to_jsval(JSContext* cx, const Vec2& v) { return xy_record(cx, v); }
JS::Value Vec2_to_jsval(JSContext* cx, const Vec2& v) { return xy_record(cx, v); }

JS::Value Vec3_to_jsval(JSContext* cx, const mirel2d::Vec3& v) {
  return number_record(cx, kXYZ, {JS::DoubleValue(v.x), JS::DoubleValue(v.y), JS::DoubleValue(v.z)});
}

JS::Value Vec4_to_jsval(JSContext* cx, const mirel2d::Vec4& v) {
  return number_record(cx, kXYZW,
                       {JS::DoubleValue(v.x), JS::DoubleValue(v.y), JS::DoubleValue(v.z), JS::DoubleValue(v.w)});
}

// Uses the same layout as Vec4, so scripts see the same property names for both.
JS::Value Quaternion_to_jsval(JSContext* cx, const mirel2d::Quaternion& q) {
  return number_record(cx, kXYZW,
                       {JS::DoubleValue(q.x), JS::DoubleValue(q.y), JS::DoubleValue(q.z), JS::DoubleValue(q.w)});
}

JS::Value Size_to_jsval(JSContext* cx, const mirel2d::Size& v) {
  return number_record(cx, kSizeNames, {JS::DoubleValue(v.width), JS::DoubleValue(v.height)});
}

JS::Value Rect_to_jsval(JSContext* cx, const mirel2d::Rect& v) {
  return number_record(
      cx, kRectNames,
      {JS::DoubleValue(v.x), JS::DoubleValue(v.y), JS::DoubleValue(v.width), JS::DoubleValue(v.height)});
}

JS::Value Color3B_to_jsval(JSContext* cx, const mirel2d::Color3B& v) {
  return number_record(cx, kRGB, {JS::Int32Value(v.r), JS::Int32Value(v.g), JS::Int32Value(v.b)});
}

JS::Value Color4B_to_jsval(JSContext* cx, const mirel2d::Color4B& v) {
  return number_record(cx, kRGBA, {JS::Int32Value(v.r), JS::Int32Value(v.g), JS::Int32Value(v.b), JS::Int32Value(v.a)});
}

JS::Value Color4F_to_jsval(JSContext* cx, const mirel2d::Color4F& v) {
  // Reverses as_unit, with ToInt32 dropping the fraction: 1.0 gives 255 and 0.5 gives 127 (from
  // 127.5). Values outside 0..1 are not clamped, so 2.0 gives 510.
  auto component = [](float f) { return JS::Int32Value(to_int32(f * 255.0f)); };
  return number_record(cx, kRGBA, {component(v.r), component(v.g), component(v.b), component(v.a)});
}

JS::Value BlendFunc_to_jsval(JSContext* cx, const mirel2d::BlendFunc& v) {
  // NumberValue stores an int32 when the value fits and a double otherwise, so large unsigned
  // factors do not turn negative.
  return number_record(cx, kBlendNames, {JS::NumberValue(v.src), JS::NumberValue(v.dst)});
}

JS::Value Acceleration_to_jsval(JSContext* cx, const mirel2d::Acceleration& v) {
  // The final true selects the main global's realm; the other records here omit that argument.
  return number_record(cx, kAccelerationNames,
                       {JS::DoubleValue(v.x), JS::DoubleValue(v.y), JS::DoubleValue(v.z), JS::DoubleValue(v.timestamp)},
                       true);
}

JS::Value AffineTransform_to_jsval(JSContext* cx, const mirel2d::AffineTransform& v) {
  return number_record(cx, kAffineNames,
                       {JS::DoubleValue(v.a), JS::DoubleValue(v.b), JS::DoubleValue(v.c), JS::DoubleValue(v.d),
                        JS::DoubleValue(v.tx), JS::DoubleValue(v.ty)});
}

JS::Value Mat4_to_jsval(JSContext* cx, const mirel2d::Mat4& v) {
  // Index i maps straight to m[i], as in jsval_to_Mat4, so a matrix passed to scripts and back
  // keeps its element order.
  return make_array(cx, 16, [&](size_t i, JS::MutableHandleValue out) {
    out.setDouble(v.m[i]);
    return true;
  });
}
