// The natives of mxui.Layout and its boxes, the layout parameters, the
// layout component and mxui.Helper: one declaration each, in the common form.

#include <cmath>
#include <limits>

#include "bindings/mxui/jsb_mirelx_ui_auto.h"
#include "bindings/mxui/jsb_mirelx_ui_binding.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "ui/UIHelper.h"
#include "ui/UILayout.h"
#include "ui/UILayoutComponent.h"

// Script natives for layouts, boxes, layout parameters, the layout component and the Helper
// statics are tabulated here from macro lists. Most rows bind an engine member directly. Where the
// usual argument conversion doesn't fit, a small wrapper type selects another one: the script
// value goes through Arg<...>::convert, then a free adaptor function unwraps it and calls the
// engine. The wrapper types, their Arg specialisations and the adaptors must therefore stand
// before the tables that use them. The three boxes share one pair of lists, and rows after
// MX_LATER_STAGE belong to the later registration stage.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_auto"

using mirel2d::Vec2;
using namespace mirel2d::ui;

namespace {

// A point taken without the NaN test.
struct LoosePoint {
  // The point itself, unwrapped by the two component setters below. Wrapping it gives the value a
  // C++ type of its own, so the argument machinery picks Arg<LoosePoint> and the conversion of
  // plain Vec2 arguments elsewhere stays as it is.
  Vec2 v;
};

// A count of code points: ToNumber, truncated; NaN or negative fails, huge values clamp.
struct CodePoints {
  // Unsigned, so a negative number has to be refused before it is stored: converting one from
  // double would be undefined behaviour.
  std::string::size_type n = 0;
};

}  // namespace

// Specialisations of jsb_native::Arg have to be written in a namespace that encloses jsb_native,
// which is why the unnamed namespace is closed above and opened again after them. Each must also
// be declared before the first use that would instantiate it, so keep them ahead of the tables.
// Only convert is replaced; the rest comes from SimpleArg.
template <>
struct jsb_native::Arg<LoosePoint> : SimpleArg<LoosePoint> {
  // The result of jsval_to_Point alone decides the status. The coordinates are not looked at
  // afterwards, so whatever that call accepts reaches the component's setter unchanged.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, LoosePoint& out) {
    return jsval_to_Point(f.cx, v, &out.v) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// Used for both the start and the length of utf8_substring, so each of the two is checked and
// clamped on its own, and a bad value in either one fails its conversion.
template <>
struct jsb_native::Arg<CodePoints> : SimpleArg<CodePoints> {
  // The steps depend on their order: convert to a number, refuse negatives, clamp, truncate, and
  // only then cast to the unsigned type. On failure, out keeps the value it came in with.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, CodePoints& out) {
    // Left unset on purpose of the order below: it is read only after jsval_to_number has returned
    // true, because || stops at the first true operand.
    double d;
    // The sign is tested before truncation, so -0.5 fails although it would truncate to 0, while
    // -0.0 is not below zero and gives 0. A NaN also compares false with d < 0, so its refusal has
    // to come from jsval_to_number; keep that in mind when replacing the call.
    if (!jsval_to_number(f.cx, v, &d) || d < 0) return ArgStatus::Failed;
    // 4294967295, which a double holds exactly, so the limit isn't rounded up past the 32-bit
    // range. It also fits a std::string::size_type of 32 bits, which keeps the cast below defined
    // on such platforms.
    constexpr double kMax = static_cast<double>(std::numeric_limits<uint32_t>::max());
    // Clamping comes before the cast because converting a double that is too large for the target
    // type is undefined behaviour. For example, 2.9 gives 2, while 5000000000 and Infinity both
    // give 4294967295.
    out.n = static_cast<std::string::size_type>(std::trunc(std::min(d, kMax)));
    // Ok means only that the number is usable as a count. It has not been compared with the length
    // of any string, since this conversion sees one argument at a time.
    return ArgStatus::Ok;
  }
};

namespace {

// Bound through method<> as a free function whose first parameter is the component. Taking
// LoosePoint rather than Vec2 is what selects the looser conversion, so an M row for
// setAnchorPosition would not be equivalent.
void component_set_anchor(LayoutComponent* self, LoosePoint p) { self->setAnchorPosition(p.v); }
// Same arrangement as for the anchor: the parameter type chooses the conversion, and the setter
// receives the bare Vec2.
void component_set_position(LayoutComponent* self, LoosePoint p) { self->setPosition(p.v); }
// Start and length are counts of code points, not bytes: in UTF-8 an "é" takes two bytes but
// counts as one. The CodePoints parameters bring in the checks above, so a negative start or
// length fails in conversion and this function isn't entered with it.
std::string utf8_substring(const std::string& text, CodePoints start, CodePoints length) {
  // Nothing here compares the counts with the text, so a start past the end or a length longer
  // than the remainder goes to the helper as given. A script that passes a huge length to mean
  // "the rest" arrives here with 4294967295.
  return Helper::getSubStringOfUTF8String(text, start.n, length.n);
}

}  // namespace

// ---------------------------------------------------------------------------
// mxui.Layout

// Opacities take the low 8 bits of the 16-bit conversion (300 gives 44, -1 gives 255).
// clang-format off
#define LAYOUT_METHODS(M, B, R) \
  M(Layout, setBackGroundColorVector) \
  M(Layout, setClippingType) \
  M(Layout, setBackGroundColorType) \
  M(Layout, setLoopFocus) \
  M(Layout, setBackGroundImageColor) \
  M(Layout, getBackGroundColorVector) \
  M(Layout, getClippingType) \
  M(Layout, getRenderFile) \
  M(Layout, isLoopFocus) \
  M(Layout, removeBackGroundImage) \
  M(Layout, getBackGroundColorOpacity) \
  M(Layout, isClippingEnabled) \
  M(Layout, setBackGroundImageOpacity) \
  B(Layout, setBackGroundImage, counted<1>(method_defaults<&Layout::setBackGroundImage, 1>(TextureResType::LOCAL))) \
  B(Layout, setBackGroundColor, counted<1>(method_overloads<MX_MEMBER(Layout, setBackGroundColor, void(const mirel2d::Color3B&, const mirel2d::Color3B&)), MX_MEMBER(Layout, setBackGroundColor, void(const mirel2d::Color3B&))>())) \
  M(Layout, requestDoLayout) \
  M(Layout, getBackGroundImageCapInsets) \
  M(Layout, getBackGroundColor) \
  M(Layout, setClippingEnabled) \
  M(Layout, getBackGroundImageColor) \
  M(Layout, isBackGroundImageScale9Enabled) \
  M(Layout, getBackGroundColorType) \
  M(Layout, getBackGroundEndColor) \
  M(Layout, setBackGroundColorOpacity) \
  M(Layout, getBackGroundImageOpacity) \
  M(Layout, isPassFocusToChild) \
  M(Layout, setBackGroundImageCapInsets) \
  M(Layout, getBackGroundImageTextureSize) \
  M(Layout, forceDoLayout) \
  M(Layout, getLayoutType) \
  M(Layout, setPassFocusToChild) \
  M(Layout, getBackGroundStartColor) \
  M(Layout, setBackGroundImageScale9Enabled) \
  M(Layout, setLayoutType) \
  R(MX_FN(Layout, ctor, 0))
// clang-format on
MX_METHOD_TABLE(Layout, LAYOUT_METHODS)

// clang-format off
#define LAYOUT_STATICS(S, F, B, R) \
  F(Layout, create)
// clang-format on
MX_STATIC_TABLE(Layout, LAYOUT_STATICS)

// ---------------------------------------------------------------------------
// mxui.HBox, mxui.VBox, mxui.RelativeBox: the same three natives each.

// clang-format off
#define BOX_METHODS(Cls, M, B, R) \
  M(Cls, initWithSize) \
  R(MX_FN_AS("ctor", MX_LIST_NATIVE(Cls, ctor), 0))
#define BOX_STATICS(Cls, S, F, B, R) \
  B(Cls, create, counted<0>(static_overloads<MX_STATIC_MEMBER(Cls, create, Cls*(const mirel2d::Size&)), MX_STATIC_MEMBER(Cls, create, Cls*())>()))
// clang-format on
MX_FAMILY_TABLES(HBox, BOX_METHODS, BOX_STATICS)
MX_FAMILY_TABLES(VBox, BOX_METHODS, BOX_STATICS)
MX_FAMILY_TABLES(RelativeBox, BOX_METHODS, BOX_STATICS)

// ---------------------------------------------------------------------------
// Layout parameters

// The margins, as plain objects (manual/mxui/jsb_ui_manual.cpp).
MX_NATIVE(js_mirelx_LayoutParameter_setMargin);
// Both margin natives are declared by their full names because they lack the js_mirelx_ui_ prefix
// that this module sets for its lists; that is also why their rows use MX_FN_AS with an explicit
// script name. The rows stand after MX_LATER_STAGE, so they belong to the stage run by
// js_mirelx_ui_define_later_rows, and moving them above that marker would change when they are
// defined. Only LayoutParameter lists them: the linear and relative parameters name it as their
// parent in MX_UI_CLASSES and have no margin rows of their own.
MX_NATIVE(js_mirelx_LayoutParameter_getMargin);
// clang-format off
#define LAYOUT_PARAMETER_METHODS(M, B, R) \
  M(LayoutParameter, clone) \
  M(LayoutParameter, getLayoutType) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("setMargin", js_mirelx_LayoutParameter_setMargin, 1)) \
  R(MX_FN_AS("getMargin", js_mirelx_LayoutParameter_getMargin, 0))
// clang-format on
MX_METHOD_TABLE(LayoutParameter, LAYOUT_PARAMETER_METHODS)
// clang-format off
#define LAYOUT_PARAMETER_STATICS(S, F, B, R) \
  F(LayoutParameter, create)
// clang-format on
MX_STATIC_TABLE(LayoutParameter, LAYOUT_PARAMETER_STATICS)

// clang-format off
#define LINEAR_LAYOUT_PARAMETER_METHODS(M, B, R) \
  M(LinearLayoutParameter, setGravity) \
  M(LinearLayoutParameter, getGravity)
// clang-format on
MX_METHOD_TABLE(LinearLayoutParameter, LINEAR_LAYOUT_PARAMETER_METHODS)
// clang-format off
#define LINEAR_LAYOUT_PARAMETER_STATICS(S, F, B, R) \
  F(LinearLayoutParameter, create)
// clang-format on
MX_STATIC_TABLE(LinearLayoutParameter, LINEAR_LAYOUT_PARAMETER_STATICS)

// clang-format off
#define RELATIVE_LAYOUT_PARAMETER_METHODS(M, B, R) \
  M(RelativeLayoutParameter, setAlign) \
  M(RelativeLayoutParameter, setRelativeToWidgetName) \
  M(RelativeLayoutParameter, getRelativeName) \
  M(RelativeLayoutParameter, getRelativeToWidgetName) \
  M(RelativeLayoutParameter, setRelativeName) \
  M(RelativeLayoutParameter, getAlign)
// clang-format on
MX_METHOD_TABLE(RelativeLayoutParameter, RELATIVE_LAYOUT_PARAMETER_METHODS)
// clang-format off
#define RELATIVE_LAYOUT_PARAMETER_STATICS(S, F, B, R) \
  F(RelativeLayoutParameter, create)
// clang-format on
MX_STATIC_TABLE(RelativeLayoutParameter, RELATIVE_LAYOUT_PARAMETER_STATICS)

// ---------------------------------------------------------------------------
// mxui.LayoutComponent

// clang-format off
#define LAYOUT_COMPONENT_METHODS(M, B, R) \
  M(LayoutComponent, refreshLayout) \
  M(LayoutComponent, getBottomMargin) \
  M(LayoutComponent, getLeftMargin) \
  M(LayoutComponent, getRightMargin) \
  M(LayoutComponent, getTopMargin) \
  M(LayoutComponent, getPercentHeight) \
  M(LayoutComponent, getPercentWidth) \
  M(LayoutComponent, getPositionPercentX) \
  M(LayoutComponent, getPositionPercentY) \
  M(LayoutComponent, getSizeHeight) \
  M(LayoutComponent, getSizeWidth) \
  M(LayoutComponent, setBottomMargin) \
  M(LayoutComponent, setLeftMargin) \
  M(LayoutComponent, setRightMargin) \
  M(LayoutComponent, setTopMargin) \
  M(LayoutComponent, setPercentHeight) \
  M(LayoutComponent, setPercentWidth) \
  M(LayoutComponent, setPositionPercentX) \
  M(LayoutComponent, setPositionPercentY) \
  M(LayoutComponent, setSizeHeight) \
  M(LayoutComponent, setSizeWidth) \
  M(LayoutComponent, getUsingPercentContentSize) \
  M(LayoutComponent, isPercentHeightEnabled) \
  M(LayoutComponent, isPercentWidthEnabled) \
  M(LayoutComponent, isPositionPercentXEnabled) \
  M(LayoutComponent, isPositionPercentYEnabled) \
  M(LayoutComponent, isStretchHeightEnabled) \
  M(LayoutComponent, isStretchWidthEnabled) \
  M(LayoutComponent, setActiveEnabled) \
  M(LayoutComponent, setPercentHeightEnabled) \
  M(LayoutComponent, setPercentOnlyEnabled) \
  M(LayoutComponent, setPercentWidthEnabled) \
  M(LayoutComponent, setPositionPercentXEnabled) \
  M(LayoutComponent, setPositionPercentYEnabled) \
  M(LayoutComponent, setStretchHeightEnabled) \
  M(LayoutComponent, setStretchWidthEnabled) \
  M(LayoutComponent, setUsingPercentContentSize) \
  M(LayoutComponent, getAnchorPosition) \
  M(LayoutComponent, getPosition) \
  M(LayoutComponent, getPercentContentSize) \
  M(LayoutComponent, setPercentContentSize) \
  M(LayoutComponent, getSize) \
  M(LayoutComponent, setSize) \
  M(LayoutComponent, getHorizontalEdge) \
  M(LayoutComponent, getVerticalEdge) \
  M(LayoutComponent, setHorizontalEdge) \
  M(LayoutComponent, setVerticalEdge) \
  B(LayoutComponent, setAnchorPosition, method<&component_set_anchor>()) \
  B(LayoutComponent, setPosition, method<&component_set_position>()) \
  R(MX_FN(LayoutComponent, ctor, 0))
// clang-format on
// clang-format off
#define LAYOUT_COMPONENT_STATICS(S, F, B, R) \
  F(LayoutComponent, create) \
  S(LayoutComponent, bindLayoutComponent)
// clang-format on

MX_METHOD_TABLE(LayoutComponent, LAYOUT_COMPONENT_METHODS)

MX_STATIC_TABLE(LayoutComponent, LAYOUT_COMPONENT_STATICS)

// ---------------------------------------------------------------------------
// mxui.Helper: statics only

// clang-format off
#define HELPER_STATICS(S, F, B, R) \
  B(Helper, getSubStringOfUTF8String, static_function<&utf8_substring>()) \
  S(Helper, seekWidgetByTag) \
  S(Helper, doLayout) \
  S(Helper, seekActionWidgetByActionTag) \
  S(Helper, seekWidgetByName) \
  S(Helper, convertBoundingBoxToScreen) \
  S(Helper, restrictCapInsetRect) \
  S(Helper, changeLayoutSystemActiveState)
// clang-format on
MX_STATIC_TABLE(Helper, HELPER_STATICS)
