// mx.math: 4x4 matrix and quaternion arithmetic for scripts.

#include "core/js_manual_conversions_values.h"
#include "core/jsb_errors.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "jsb_native_shape.h"
#include "mx/actions/jsb_actions_manual.h"

using mirel2d::Mat4;
using mirel2d::Quaternion;
using mirel2d::Vec3;
using mirel2d::Vec4;

// The same value as in mirel2d_specifics.cpp, not a path of this file.
#define MX_SOURCE_PATH "manual/mirel2d_specifics"

namespace {

// The one shape of these functions: a count test (`exact`, or at least
// `atLeast` with `expected` named in the message), every conversion run,
// then one computation whose value is the result.
template <class... V, class Compute>
bool math_function(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, unsigned expected, bool exact,
                   bool (*const... convert)(JSContext*, JS::HandleValue, V*), Compute compute) {
  // Callers spell out V, because the converter pack is followed by compute and so cannot be
  // deduced. The converters must be passed in the order of the script arguments, one for each type
  // in V.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  constexpr unsigned needed = sizeof...(V);
  // This test also keeps args[index] below within the arguments passed. `expected` only feeds the
  // message: with two types, `exact` false and `expected` 3, a call with two arguments passes, one
  // with a single argument fails and is told 3, and extra arguments are never read.
  if (exact ? argc != needed : argc < needed) return native_fail_count(cx, site, argc, expected);
  std::tuple<V...> values;
  bool ok = true;
  unsigned index = 0;
  // The comma fold runs left to right, so index++ pairs argument 0 with the first type, argument 1
  // with the second. convert stands before `&& ok`, so a failure does not stop the later
  // conversions, and a later success cannot turn ok back to true.
  std::apply([&](auto&... value) { ((ok = convert(cx, args[index++], &value) && ok), ...); }, values);
  // After a failed conversion some values may not be filled, so compute must not run on them.
  if (!ok) return native_fail_args(cx, site);
  // compute gets the values in argument order and hands back a finished script value; it has no
  // way to report failure of its own.
  args.rval().set(std::apply([&](auto&... value) { return compute(cx, value...); }, values));
  return true;
}

bool js_mirelx_mxmat4CreateTranslation(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_mxmat4CreateTranslation");
  return math_function<Vec3>(cx, argc, vp, site, 1, true, jsval_to_Vec3,
                             [](JSContext* c, const Vec3& v) { return Mat4_to_jsval(c, Mat4::createTranslation(v)); });
}

bool js_mirelx_mxmat4CreateRotation(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_mxmat4CreateRotation");
  return math_function<Quaternion>(
      cx, argc, vp, site, 1, true, jsval_to_Quaternion,
      [](JSContext* c, const Quaternion& q) { return Mat4_to_jsval(c, Mat4::createRotation(q)); });
}

bool js_mirelx_mxmat4GetInversed(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_mxmat4GetInversed");
  return math_function<Mat4>(cx, argc, vp, site, 1, true, jsval_to_Mat4,
                             [](JSContext* c, const Mat4& m) { return Mat4_to_jsval(c, m.getInversed()); });
}

// The operands keep the script's order, a * b. Matrix products do not commute, so swapping them
// would change the result.
bool js_mirelx_mxmat4Multiply(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_mxmat4Multiply");
  return math_function<Mat4, Mat4>(cx, argc, vp, site, 2, true, jsval_to_Mat4, jsval_to_Mat4,
                                   [](JSContext* c, const Mat4& a, const Mat4& b) { return Mat4_to_jsval(c, a * b); });
}

// Hands the three-component vector straight to the engine. mat4TransformPoint below differs in
// that it sets the fourth component itself.
bool js_mirelx_mxmat4MultiplyVec3(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_mxmat4MultiplyVec3");
  return math_function<Mat4, Vec3>(
      cx, argc, vp, site, 2, true, jsval_to_Mat4, jsval_to_Vec3,
      [](JSContext* c, const Mat4& m, const Vec3& v) { return Vec3_to_jsval(c, m.transformVector(v)); });
}

// Takes two arguments or more, though the count message names 3.
bool js_mirelx_mxmat4TransformPoint(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_mxmat4TransformPoint");
  return math_function<Mat4, Vec3>(cx, argc, vp, site, 3, false, jsval_to_Mat4, jsval_to_Vec3,
                                   [](JSContext* c, const Mat4& m, const Vec3& v) {
                                     // w is 1 so that the matrix's translation applies to the
                                     // point. With a translation by (10, 0, 0), the point (1, 2,
                                     // 3) goes in as (1, 2, 3, 1) and comes out as (11, 2, 3).
                                     const Vec4 out = m.transformVector(Vec4(v.x, v.y, v.z, 1.0f));
                                     // w is dropped without dividing by it, so a matrix that
                                     // yields a w other than 1 gives undivided coordinates.
                                     return Vec3_to_jsval(c, Vec3(out.x, out.y, out.z));
                                   });
}

// Unlike the point variant, the script supplies w itself and gets all four components back.
bool js_mirelx_mxmat4TransformVector(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_mxmat4TransformVector");
  return math_function<Mat4, Vec4>(
      cx, argc, vp, site, 3, false, jsval_to_Mat4, jsval_to_Vec4,
      [](JSContext* c, const Mat4& m, const Vec4& v) { return Vec4_to_jsval(c, m.transformVector(v)); });
}

bool js_mirelx_mxquatMultiply(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_mxquatMultiply");
  return math_function<Quaternion, Quaternion>(
      cx, argc, vp, site, 2, true, jsval_to_Quaternion, jsval_to_Quaternion,
      [](JSContext* c, const Quaternion& p, const Quaternion& q) { return Quaternion_to_jsval(c, p * q); });
}

}  // namespace

// Puts the natives above on `math`, which must be an object. The numbers are the script-visible
// `length` only; the count test is in math_function, which is why the two transform functions show
// 3 and still accept 2.
void define_math_functions(JSContext* cx, JS::HandleObject math) {
  JS_DefineFunction(cx, math, "mat4CreateTranslation", js_mirelx_mxmat4CreateTranslation, 1, kStaticFlags);
  JS_DefineFunction(cx, math, "mat4CreateRotation", js_mirelx_mxmat4CreateRotation, 1, kStaticFlags);
  JS_DefineFunction(cx, math, "mat4Multiply", js_mirelx_mxmat4Multiply, 2, kStaticFlags);
  JS_DefineFunction(cx, math, "mat4MultiplyVec3", js_mirelx_mxmat4MultiplyVec3, 2, kStaticFlags);
  JS_DefineFunction(cx, math, "mat4GetInversed", js_mirelx_mxmat4GetInversed, 1, kStaticFlags);
  JS_DefineFunction(cx, math, "mat4TransformVector", js_mirelx_mxmat4TransformVector, 3, kStaticFlags);
  JS_DefineFunction(cx, math, "mat4TransformPoint", js_mirelx_mxmat4TransformPoint, 3, kStaticFlags);
  JS_DefineFunction(cx, math, "quatMultiply", js_mirelx_mxquatMultiply, 2, kStaticFlags);
}
