// mx.math: 4x4 matrix and quaternion arithmetic for scripts.

#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"

using mirel2d::Mat4;
using mirel2d::Quaternion;
using mirel2d::Vec3;
using mirel2d::Vec4;

// The same text as in mirel2d_specifics.cpp, not this file's own path. It must be defined before
// the MX_BIND lines below are expanded.
#define MX_SOURCE_PATH "manual/mirel2d_specifics"

namespace {

// The one form of these functions: a count test (exactly F's parameters, or
// at least them with `expected` named in the message), every conversion
// run, then F, whose value is the result.
template <auto F>
bool math_function(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, unsigned expected, bool exact) {
  using namespace jsb_native;
  using Tr = StaticCallable<decltype(F)>;
  // The result shares its slot with the callee, vp[0], while the arguments start at vp[2], so
  // writing the result does not overwrite an argument.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // With `exact`, multiply has arity 2, so 2 arguments pass and 1 or 3 fail. Without it,
  // transform_point also has arity 2 but `expected` 3: 2 arguments pass, 1 fails with 3 in the
  // message, and extra ones are never converted.
  if (exact ? argc != Tr::arity : argc < Tr::arity) return native_fail_count(cx, site, argc, expected);
  CallFrame f{cx, args};
  // Holds the converted arguments for the whole call. The functions below take const references,
  // so these values must outlive the call to F.
  typename Storages<typename Tr::Args>::type s;
  constexpr auto seq = std::make_index_sequence<Tr::arity>{};
  // A failed conversion returns before F runs, so F never sees a half-filled set of arguments.
  if (convert_all<typename Tr::Args>(f, s, seq) != ArgStatus::Ok) return native_fail_args(cx, site);
  // Nothing else here sets the return value: it is stored through `f`, which carries the call's
  // arguments and result slot.
  call_static<F, Tr>(f, s, seq);
  return true;
}

// The kinds: exactly F's parameters, its length theirs; or at least them,
// the length and the message's count `Expected`.
template <auto F>
constexpr auto exact_math() {
  // Taken from F's signature, so adding a parameter to multiply would change its script length and
  // its count test from 2 to 3 together.
  constexpr unsigned arity = jsb_bind::static_arity<F>;
  return jsb_bind::bound<math_function<F>, arity>(arity, true);
}
template <auto F, unsigned Expected>
constexpr auto math_at_least() {
  // Expected sets only the length and the message; the test in math_function still uses F's arity.
  // For transform_point, scripts read a length of 3 while two arguments are enough.
  return jsb_bind::bound<math_function<F>, Expected>(Expected, false);
}

// These wrappers give math_function one plain function address each, where the engine offers
// members and operators. Their parameter types choose the conversions, so changing one changes
// what scripts must pass.
Mat4 create_translation(const Vec3& v) { return Mat4::createTranslation(v); }
Mat4 create_rotation(const Quaternion& q) { return Mat4::createRotation(q); }
Mat4 inversed(const Mat4& m) { return m.getInversed(); }
// Keeps the script's argument order; matrix products do not commute, so swapping a and b gives
// another transform. The same holds for quat_multiply.
Mat4 multiply(const Mat4& a, const Mat4& b) { return a * b; }
Vec3 multiply_vec3(const Mat4& m, const Vec3& v) { return m.transformVector(v); }
// Sets w to 1 so that the matrix's translation applies: a translation by (10, 0, 0) takes (1, 2,
// 3) to (11, 2, 3). The resulting w is dropped without dividing by it, which is exact for affine
// matrices, where w stays 1.
Vec3 transform_point(const Mat4& m, const Vec3& v) {
  const Vec4 out = m.transformVector(Vec4(v.x, v.y, v.z, 1.0f));
  return Vec3(out.x, out.y, out.z);
}
// The script supplies w itself: 0 leaves translation out, 1 applies it in full.
Vec4 transform_vector(const Mat4& m, const Vec4& v) { return m.transformVector(v); }
Quaternion quat_multiply(const Quaternion& p, const Quaternion& q) { return p * q; }

// These natives sit in the unnamed namespace, so js_mirelx_math_functions is their only way out of
// this file. A new function needs a wrapper, a line here and a row in that table.
MX_BIND(js_mirelx_mxmat4CreateTranslation, unnamed(exact_math<&create_translation>()))
MX_BIND(js_mirelx_mxmat4CreateRotation, unnamed(exact_math<&create_rotation>()))
MX_BIND(js_mirelx_mxmat4GetInversed, unnamed(exact_math<&inversed>()))
MX_BIND(js_mirelx_mxmat4Multiply, unnamed(exact_math<&multiply>()))
MX_BIND(js_mirelx_mxmat4MultiplyVec3, unnamed(exact_math<&multiply_vec3>()))
MX_BIND(js_mirelx_mxmat4TransformPoint, unnamed(math_at_least<&transform_point, 3>()))
MX_BIND(js_mirelx_mxmat4TransformVector, unnamed(math_at_least<&transform_vector, 3>()))
MX_BIND(js_mirelx_mxquatMultiply, unnamed(exact_math<&quat_multiply>()))

}  // namespace

// Read-only functions of mx.math, each with its native's length.
const JSFunctionSpec js_mirelx_math_functions[] = {
    MX_FN_AS_FLAGS("mat4CreateTranslation", js_mirelx_mxmat4CreateTranslation, kStaticFlags),
    MX_FN_AS_FLAGS("mat4CreateRotation", js_mirelx_mxmat4CreateRotation, kStaticFlags),
    MX_FN_AS_FLAGS("mat4Multiply", js_mirelx_mxmat4Multiply, kStaticFlags),
    MX_FN_AS_FLAGS("mat4MultiplyVec3", js_mirelx_mxmat4MultiplyVec3, kStaticFlags),
    MX_FN_AS_FLAGS("mat4GetInversed", js_mirelx_mxmat4GetInversed, kStaticFlags),
    MX_FN_AS_FLAGS("mat4TransformVector", js_mirelx_mxmat4TransformVector, kStaticFlags),
    MX_FN_AS_FLAGS("mat4TransformPoint", js_mirelx_mxmat4TransformPoint, kStaticFlags),
    MX_FN_AS_FLAGS("quatMultiply", js_mirelx_mxquatMultiply, kStaticFlags),
    JS_FS_END};
