// Natives of the interval actions that change one property of a node.

#include "actions/ActionTypes.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"

// Builds the script tables for actions that move, turn, scale, tint, fade or otherwise animate a
// node over a duration, and for the Bezier and spline paths. Classes with one create and one
// initWithDuration share a pair of list macros. ScaleTo, ScaleBy, RotateBy, RotateTo and TintTo
// have overloaded members and spell out the signatures. Bezier and spline classes point their rows
// at natives written by hand, which are declared before the tables that use them. A result
// conversion for point arrays comes ahead of the tables, since the getPoints row relies on it.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::Color3B;
using mirel2d::RotateBy;
using mirel2d::RotateTo;
using mirel2d::ScaleBy;
using mirel2d::ScaleTo;
using mirel2d::TintTo;

namespace {

// No script class stands for a point array: scripts get its points as an
// array of {x, y}.
JS::Value points_of(JSContext* cx, mirel2d::PointArray* points) {
  // A null array reaches the script as null, not as an empty array, so a script can tell the two
  // apart. The test has to come first because the next statement calls through the pointer.
  if (!points) return JS::NullValue();
  // Only the control points cross over to the script; no script object is made for the PointArray
  // itself, so nothing here takes ownership of it.
  return Vec2_vector_to_jsval(cx, points->getControlPoints());
}
}  // namespace

namespace jsb_native {
// Makes the generic invokers convert a PointArray* result with points_of, which is what lets
// getPoints of CardinalSplineTo be a plain M row below. It has to stand in the namespace of the
// Result template and ahead of the tables: C++ requires an explicit specialization to be declared
// before the first use that would instantiate it. The specialization is visible in this source
// file only, so a native bound elsewhere that returns a PointArray* does not pick it up from here.
template <>
struct Result<mirel2d::PointArray*> {
  static JS::Value to(JSContext* cx, mirel2d::PointArray* v) { return points_of(cx, v); }
};
}  // namespace jsb_native

// The common case: a create factory and an initWithDuration of the same
// arguments.
// clang-format off
#define INTERVAL_METHODS(Cls, M, B, R) \
  M(Cls, initWithDuration) \
  R(MX_FN(Cls, ctor, 0))
// Fits only classes with one create signature: MoveBy becomes the row F(MoveBy, create). RotateTo
// shows the limit, as its initWithDuration is a plain row but its create has a two-float and a
// three-float form, so it needs its own list further down.
#define INTERVAL_STATICS(Cls, S, F, B, R) \
  F(Cls, create)
// clang-format on
MX_FAMILY_TABLES(MoveBy, INTERVAL_METHODS, INTERVAL_STATICS)
MX_FAMILY_TABLES(MoveTo, INTERVAL_METHODS, INTERVAL_STATICS)
MX_FAMILY_TABLES(JumpBy, INTERVAL_METHODS, INTERVAL_STATICS)
MX_FAMILY_TABLES(JumpTo, INTERVAL_METHODS, INTERVAL_STATICS)
MX_FAMILY_TABLES(SkewTo, INTERVAL_METHODS, INTERVAL_STATICS)
MX_FAMILY_TABLES(SkewBy, INTERVAL_METHODS, INTERVAL_STATICS)
MX_FAMILY_TABLES(TintBy, INTERVAL_METHODS, INTERVAL_STATICS)
MX_FAMILY_TABLES(FadeTo, INTERVAL_METHODS, INTERVAL_STATICS)
MX_FAMILY_TABLES(Blink, INTERVAL_METHODS, INTERVAL_STATICS)
MX_FAMILY_TABLES(ProgressTo, INTERVAL_METHODS, INTERVAL_STATICS)
MX_FAMILY_TABLES(ProgressFromTo, INTERVAL_METHODS, INTERVAL_STATICS)

// The Bezier and spline classes' create and initWithDuration are written in
// manual/mx/actions.
MX_NATIVE(js_mirelx_BezierBy_create);
// The names of these declarations matter: the lists below build them from the class and the
// member, so BezierBy with initWithDuration must come out as js_mirelx_BezierBy_initWithDuration.
// Renaming one side alone breaks the build.
MX_NATIVE(js_mirelx_BezierBy_initWithDuration);
MX_NATIVE(js_mirelx_BezierTo_create);
MX_NATIVE(js_mirelx_BezierTo_initWithDuration);
// clang-format off
#define BEZIER_METHODS(Cls, M, B, R) \
  R(MX_FN(Cls, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN(Cls, initWithDuration, 2))
// Shared by the Bezier, CardinalSpline and CatmullRom classes. MX_LIST_NATIVE forms the native's
// name from Cls, so for BezierTo the script name "create" leads to js_mirelx_BezierTo_create. A
// class can join only if a native of that name is declared before its table.
#define HAND_CREATE_STATICS(Cls, S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("create", MX_LIST_NATIVE(Cls, create), kStaticFlags, 2))
// clang-format on
MX_FAMILY_TABLES(BezierBy, BEZIER_METHODS, HAND_CREATE_STATICS)
MX_FAMILY_TABLES(BezierTo, BEZIER_METHODS, HAND_CREATE_STATICS)

// clang-format off
#define SCALE_TO_METHODS(M, B, R) \
  B(ScaleTo, initWithDuration, counted<2>(method_overloads<MX_MEMBER(ScaleTo, initWithDuration, bool(float, float, float)), MX_MEMBER(ScaleTo, initWithDuration, bool(float, float)), MX_MEMBER(ScaleTo, initWithDuration, bool(float, float, float, float))>())) \
  R(MX_FN(ScaleTo, ctor, 0))
#define SCALE_TO_STATICS(S, F, B, R) \
  B(ScaleTo, create, counted<2>(static_overloads<MX_STATIC_MEMBER(ScaleTo, create, ScaleTo*(float, float, float)), MX_STATIC_MEMBER(ScaleTo, create, ScaleTo*(float, float)), MX_STATIC_MEMBER(ScaleTo, create, ScaleTo*(float, float, float, float))>()))
// clang-format on
MX_METHOD_TABLE(ScaleTo, SCALE_TO_METHODS)
MX_STATIC_TABLE(ScaleTo, SCALE_TO_STATICS)

const JSFunctionSpec js_mirelx_ScaleBy_methods[] = {MX_FN(ScaleBy, ctor, 0), JS_FS_END};
// clang-format off
#define SCALE_BY_STATICS(S, F, B, R) \
  B(ScaleBy, create, counted<2>(static_overloads<MX_STATIC_MEMBER(ScaleBy, create, ScaleBy*(float, float, float)), MX_STATIC_MEMBER(ScaleBy, create, ScaleBy*(float, float)), MX_STATIC_MEMBER(ScaleBy, create, ScaleBy*(float, float, float, float))>()))
// clang-format on
MX_STATIC_TABLE(ScaleBy, SCALE_BY_STATICS)

// clang-format off
#define ROTATE_BY_METHODS(M, B, R) \
  B(RotateBy, initWithDuration, counted<2>(method_overloads<MX_MEMBER(RotateBy, initWithDuration, bool(float, float, float)), MX_MEMBER(RotateBy, initWithDuration, bool(float, float))>())) \
  R(MX_FN(RotateBy, ctor, 0))
#define ROTATE_BY_STATICS(S, F, B, R) \
  B(RotateBy, create, counted<2>(static_overloads<MX_STATIC_MEMBER(RotateBy, create, RotateBy*(float, float, float)), MX_STATIC_MEMBER(RotateBy, create, RotateBy*(float, float))>()))
#define ROTATE_TO_METHODS(M, B, R) \
  M(RotateTo, initWithDuration) \
  R(MX_FN(RotateTo, ctor, 0))
#define ROTATE_TO_STATICS(S, F, B, R) \
  B(RotateTo, create, counted<2>(static_overloads<MX_STATIC_MEMBER(RotateTo, create, RotateTo*(float, float)), MX_STATIC_MEMBER(RotateTo, create, RotateTo*(float, float, float))>()))
#define TINT_TO_METHODS(M, B, R) \
  M(TintTo, initWithDuration) \
  R(MX_FN(TintTo, ctor, 0))
#define TINT_TO_STATICS(S, F, B, R) \
  B(TintTo, create, counted<2>(static_overloads<MX_STATIC_MEMBER(TintTo, create, TintTo*(float, const Color3B&)), MX_STATIC_MEMBER(TintTo, create, TintTo*(float, unsigned char, unsigned char, unsigned char))>()))
// clang-format on
MX_METHOD_TABLE(RotateBy, ROTATE_BY_METHODS)
MX_STATIC_TABLE(RotateBy, ROTATE_BY_STATICS)
MX_METHOD_TABLE(RotateTo, ROTATE_TO_METHODS)
MX_STATIC_TABLE(RotateTo, ROTATE_TO_STATICS)
MX_METHOD_TABLE(TintTo, TINT_TO_METHODS)
MX_STATIC_TABLE(TintTo, TINT_TO_STATICS)

// FadeIn and FadeOut inherit FadeTo's initWithDuration.
// clang-format off
#define FADE_IN_STATICS(S, F, B, R) \
  F(FadeIn, create)
// clang-format on
// clang-format off
#define FADE_IN_METHODS(M, B, R) \
  M(FadeIn, setReverseAction) \
  R(MX_FN(FadeIn, ctor, 0))
// clang-format on
MX_METHOD_TABLE(FadeIn, FADE_IN_METHODS)
MX_STATIC_TABLE(FadeIn, FADE_IN_STATICS)

// clang-format off
#define FADE_OUT_STATICS(S, F, B, R) \
  F(FadeOut, create)
// clang-format on
// clang-format off
#define FADE_OUT_METHODS(M, B, R) \
  M(FadeOut, setReverseAction) \
  R(MX_FN(FadeOut, ctor, 0))
// clang-format on
MX_METHOD_TABLE(FadeOut, FADE_OUT_METHODS)
MX_STATIC_TABLE(FadeOut, FADE_OUT_STATICS)

MX_NATIVE(js_mirelx_CardinalSplineTo_initWithDuration);
// clang-format off
#define CARDINAL_SPLINE_TO_METHODS(M, B, R) \
  M(CardinalSplineTo, getPoints) \
  M(CardinalSplineTo, updatePosition) \
  R(MX_LATER_STAGE) \
  R(MX_FN(CardinalSplineTo, initWithDuration, 3))
// clang-format on
MX_METHOD_TABLE(CardinalSplineTo, CARDINAL_SPLINE_TO_METHODS)
MX_NATIVE(js_mirelx_CardinalSplineBy_create);
// CardinalSplineTo_create is reached through HAND_CREATE_STATICS, whereas its initWithDuration is
// declared above, next to the method table that needs it.
MX_NATIVE(js_mirelx_CardinalSplineTo_create);
MX_NATIVE(js_mirelx_CatmullRomTo_create);
MX_NATIVE(js_mirelx_CatmullRomBy_create);
// Picked up by CATMULL_ROM_METHODS, which inserts the class name for both CatmullRom classes.
MX_NATIVE(js_mirelx_CatmullRomTo_initWithDuration);
MX_NATIVE(js_mirelx_CatmullRomBy_initWithDuration);
// clang-format off
#define CATMULL_ROM_METHODS(Cls, M, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN(Cls, initWithDuration, 2))
// Binds the class name so that the family list takes the four parameters MX_STATIC_TABLE works
// with: CARDINAL_SPLINE_BY_STATICS(S, F, B, R) ends in a row for
// js_mirelx_CardinalSplineBy_create. MX_FAMILY_TABLES would build a method table from a shared
// list as well, which does not suit the two CardinalSpline classes.
#define CARDINAL_SPLINE_BY_STATICS(S, F, B, R) HAND_CREATE_STATICS(CardinalSplineBy, S, F, B, R)
// CardinalSplineTo has its own method list above, with getPoints and updatePosition, so only its
// statics come from the shared list.
#define CARDINAL_SPLINE_TO_STATICS(S, F, B, R) HAND_CREATE_STATICS(CardinalSplineTo, S, F, B, R)
// clang-format on
MX_STATIC_TABLE(CardinalSplineBy, CARDINAL_SPLINE_BY_STATICS)
MX_STATIC_TABLE(CardinalSplineTo, CARDINAL_SPLINE_TO_STATICS)
MX_FAMILY_TABLES(CatmullRomTo, CATMULL_ROM_METHODS, HAND_CREATE_STATICS)
MX_FAMILY_TABLES(CatmullRomBy, CATMULL_ROM_METHODS, HAND_CREATE_STATICS)
