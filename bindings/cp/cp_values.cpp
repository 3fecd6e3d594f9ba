/*
 * Converts between script values and Chipmunk's value types, in both directions. Inbound, a layout
 * names the properties to read, read_numbers fills a plain array of doubles from them, and the
 * components are narrowed (filter words become 32-bit integers) before the Chipmunk value is
 * built. Outbound, the components go into an array in the same layout order and come back as a
 * record, or as undefined if it could not be made. A false return means the output must not be
 * used.
 */
#include "bindings/cp/cp_values.h"

#include "bindings/cp/cp_objects.h"
#include "bindings/runtime/js_value_records.h"
#include "bindings/runtime/jsb_errors.h"

using namespace jsb_records;

namespace {

const char* const kSource = "manual/physics/cp_values";

// A name's position is its index in the number array: x is n[0] and y is n[1]. Reordering names in
// a layout would swap components silently, both in and out.
const RecordLayout kVect{"x", "y"};
const RecordLayout kBB{"l", "b", "r", "t"};
const RecordLayout kTransform{"a", "b", "c", "d", "tx", "ty"};
const RecordLayout kFilter{"group", "categories", "mask"};
const RecordLayout kPointInfo{"shape", "point", "distance", "gradient", "p", "d"};
// p, n and t are short names for point, normal and alpha, and repeat their values.
const RecordLayout kSegmentInfo{"shape", "point", "normal", "alpha", "p", "n", "t"};

// null and undefined are refused with a message; other primitives become
// their wrappers, whose properties read as undefined (NaN).
template <size_t N>
bool read_numbers(JSContext* cx, JS::HandleValue v, const RecordLayout<N>& layout, double (&n)[N],
                  const char* function) {
  // The line logged is this one whichever converter called, so the function name is what tells
  // them apart.
  if (v.isNullOrUndefined()) return cp_fail(cx, __LINE__, function, "Not a valid JS object");
  return read_number_record(cx, v, layout, n, false, ObjectRule::kWrapPrimitives);
}

// A record that could not be made reads as undefined.
JS::Value or_undefined(const JS::Value& record) { return record.isNull() ? JS::UndefinedValue() : record; }

}  // namespace

// The trip through float drops the extra bits: 0.1 becomes about 0.100000001. Narrowing again
// changes nothing, so a value read in and sent back out stays the same.
double cp_narrow(double x) { return static_cast<double>(to_float(x)); }

// The message is passed as an argument to "%s", so a percent sign in it is printed as text.
bool cp_fail(JSContext* cx, int line, const char* function, const char* message) {
  return jsb_fail_logged(cx, kSource, line, function, "%s", message);
}

bool jsval_to_cpFloat(JSContext* cx, JS::HandleValue v, cpFloat* out) {
  double d;
  if (!to_number(cx, v, &d)) return false;
  *out = cp_narrow(d);
  return true;
}

bool jsval_to_cpVect(JSContext* cx, JS::HandleValue v, cpVect* out) {
  double n[2];
  if (!read_numbers(cx, v, kVect, n, "jsval_to_cpVect")) return false;
  *out = cpv(cp_narrow(n[0]), cp_narrow(n[1]));
  return true;
}

bool jsval_to_cpBB(JSContext* cx, JS::HandleValue v, cpBB* out) {
  double n[4];
  if (!read_numbers(cx, v, kBB, n, "jsval_to_cpBB")) {
    // An exception already pending, such as one thrown by a property getter, is kept; this message
    // only covers a read that failed without one.
    if (!JS_IsExceptionPending(cx)) cp_fail(cx, __LINE__, "jsval_to_cpBB", "Error converting value to numbers");
    return false;
  }
  *out = cpBBNew(cp_narrow(n[0]), cp_narrow(n[1]), cp_narrow(n[2]), cp_narrow(n[3]));
  return true;
}

bool jsval_to_cpTransform(JSContext* cx, JS::HandleValue v, cpTransform* out) {
  double n[6];
  if (!read_numbers(cx, v, kTransform, n, "jsval_to_cpTransform")) return false;
  *out = cpTransformNew(cp_narrow(n[0]), cp_narrow(n[1]), cp_narrow(n[2]), cp_narrow(n[3]), cp_narrow(n[4]),
                        cp_narrow(n[5]));
  return true;
}

bool jsval_to_cpShapeFilter(JSContext* cx, JS::HandleValue v, cpShapeFilter* out) {
  double n[3];
  if (!read_numbers(cx, v, kFilter, n, "jsval_to_cpShapeFilter")) return false;
  // Groups, categories and masks are 32-bit words here.
  *out = cpShapeFilterNew(to_uint32(n[0]), to_uint32(n[1]), to_uint32(n[2]));
  return true;
}

bool jsval_to_array_of_cpvect(JSContext* cx, JS::HandleValue v, std::vector<cpVect>* out) {
  const char* function = "jsval_to_array_of_cpvect";
  JS::RootedObject arr(cx);
  uint32_t length = 0;
  if (!array_of(cx, v, &arr, &length)) {
    // A throw while the array was examined goes on as it is; otherwise the value simply was no
    // array.
    if (JS_IsExceptionPending(cx)) return false;
    return cp_fail(cx, __LINE__, function, "Object must be an array");
  }
  if (length % 2) return cp_fail(cx, __LINE__, function, "Array length should be even");
  // Old contents are replaced before any element is read, so a failure further down leaves a
  // partly filled list. For [1, 2, 3, 4] two vectors are made, and i = 3 writes the y of vector 1.
  // An empty array gives an empty list and succeeds.
  out->assign(length / 2, cpvzero);
  JS::RootedValue item(cx);
  for (uint32_t i = 0; i < length; ++i) {
    if (!JS_GetElement(cx, arr, i, &item)) return false;
    double d;
    if (!to_number(cx, item, &d)) return cp_fail(cx, __LINE__, function, "Error converting value to nsobject");
    (i % 2 ? (*out)[i / 2].y : (*out)[i / 2].x) = cp_narrow(d);
  }
  return true;
}

JS::Value cpFloat_to_jsval(cpFloat f) { return JS::DoubleValue(cp_narrow(f)); }

JS::Value cpVect_to_jsval(JSContext* cx, cpVect v) {
  // Doubles are not garbage-collected things, so this array needs no rooting while the record is
  // allocated.
  JS::Value n[2] = {cpFloat_to_jsval(v.x), cpFloat_to_jsval(v.y)};
  return or_undefined(number_record(cx, kVect, n));
}

JS::Value cpBB_to_jsval(JSContext* cx, cpBB bb) {
  JS::Value n[4] = {cpFloat_to_jsval(bb.l), cpFloat_to_jsval(bb.b), cpFloat_to_jsval(bb.r), cpFloat_to_jsval(bb.t)};
  return or_undefined(number_record(cx, kBB, n));
}

JS::Value cpTransform_to_jsval(JSContext* cx, const cpTransform& t) {
  JS::Value n[6] = {cpFloat_to_jsval(t.a), cpFloat_to_jsval(t.b),  cpFloat_to_jsval(t.c),
                    cpFloat_to_jsval(t.d), cpFloat_to_jsval(t.tx), cpFloat_to_jsval(t.ty)};
  return or_undefined(number_record(cx, kTransform, n));
}

JS::Value cpShapeFilter_to_jsval(JSContext* cx, cpShapeFilter f) {
  // The unsigned cast makes a full mask go out as 4294967295, not -1, and drops any bits of a
  // wider group above the 32nd.
  JS::Value n[3] = {JS::NumberValue(static_cast<uint32_t>(f.group)),
                    JS::NumberValue(static_cast<uint32_t>(f.categories)),
                    JS::NumberValue(static_cast<uint32_t>(f.mask))};
  return or_undefined(number_record(cx, kFilter, n));
}

JS::Value cpVerts_to_jsval(JSContext* cx, const std::vector<cpVect>& verts) {
  return make_array(cx, verts.size() * 2, [&](size_t i, JS::MutableHandleValue out) {
    // Even indexes are x and odd ones y: with vertices (1, 2) and (3, 4), i = 2 gives 3.
    out.set(cpFloat_to_jsval(i % 2 ? verts[i / 2].y : verts[i / 2].x));
    return true;
  });
}

namespace {
// A query's answer: the shape found, its point, a vector (the gradient or the
// normal) and a number (the distance or the alpha), in the record's order.
enum QueryPart { kShape, kPoint, kVector, kNumber };
// Each part is made once and then placed wherever the order asks for it, so point and p are one
// script object, and a change through either shows in both. N is taken from both the layout and
// the order, so differing lengths do not compile.
template <size_t N>
JS::Value query_record(JSContext* cx, const RecordLayout<N>& record, const QueryPart (&order)[N], const cpShape* shape,
                       cpVect point, cpVect vector, cpFloat number) {
  // Rooted because it holds objects, and making each later part may trigger a collection.
  JS::RootedValueArray<4> parts(cx);
  parts[kShape].set(cp_object_for_native(cx, const_cast<cpShape*>(shape), CpClass::Shape));
  parts[kPoint].set(cpVect_to_jsval(cx, point));
  parts[kVector].set(cpVect_to_jsval(cx, vector));
  parts[kNumber].set(cpFloat_to_jsval(number));
  RecordBuilder builder(cx, record);
  for (QueryPart part : order) builder.add(parts[part].get());
  return or_undefined(builder.result());
}
}  // namespace

JS::Value cpPointQueryInfo_to_jsval(JSContext* cx, const cpPointQueryInfo& info) {
  // Must follow kPointInfo name by name: distance comes before gradient here, while the segment
  // record puts its vector before its number.
  static const QueryPart order[] = {kShape, kPoint, kNumber, kVector, kPoint, kNumber};
  return query_record(cx, kPointInfo, order, info.shape, info.point, info.gradient, info.distance);
}

JS::Value cpSegmentQueryInfo_to_jsval(JSContext* cx, const cpSegmentQueryInfo& info) {
  static const QueryPart order[] = {kShape, kPoint, kVector, kNumber, kPoint, kVector, kNumber};
  return query_record(cx, kSegmentInfo, order, info.shape, info.point, info.normal, info.alpha);
}
