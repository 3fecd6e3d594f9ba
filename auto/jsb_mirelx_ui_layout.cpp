// The natives of mxui.Layout and its boxes, the layout parameters, the
// layout component and mxui.Helper: one declaration each, in the common shape.

#include <cmath>
#include <limits>

#include "jsb_mirelx_tables.h"
#include "jsb_mirelx_ui_auto.h"
#include "jsb_native_shape.h"
#include "ui/UIHelper.h"
#include "ui/UILayout.h"
#include "ui/UILayoutComponent.h"

// Binds layout containers, their parameters, the layout component and the static helper functions
// to script. Macros turn member pointers into natives, and JSFunctionSpec tables ending in
// JS_FS_END publish them under script names. Two local argument types, LoosePoint and CodePoints,
// carry their own conversion rules: a wrapper that names one in its signature gets that
// conversion, then hands the unwrapped value to the engine. Their Arg specializations therefore
// have to stand before the natives that use them.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_layout"

using mirel2d::Vec2;
using namespace mirel2d::ui;

namespace {

// A point taken without the NaN test.
struct LoosePoint {
  // Filled by Arg<LoosePoint>::convert and read by the two component setters; the struct exists so
  // that its type can select that conversion in place of the one for a plain Vec2.
  Vec2 v;
};

// A count of code points: ToNumber, truncated; NaN or negative fails, huge values clamp.
struct CodePoints {
  // Holds a value already checked and clamped by Arg<CodePoints>::convert, so it lies between 0
  // and 4294967295 and its readers need no range test.
  std::string::size_type n = 0;
};

}  // namespace

// The anonymous namespace is closed before this point because C++ allows an explicit
// specialization only in a namespace that encloses the primary template. It must also come before
// the first use that would instantiate Arg<LoosePoint>, or the program is ill-formed.
template <>
struct jsb_shape::Arg<LoosePoint> : SimpleArg<LoosePoint> {
  // Success rests entirely on jsval_to_Point; its coordinates are passed on with no further test
  // here, so a caller must not assume that they are finite numbers.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, LoosePoint& out) {
    return jsval_to_Point(f.cx, v, &out.v) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// Gives script numbers used as string offsets and lengths one shared rule, so that start and
// length in utf8_substring cannot drift apart in how they treat fractions or large values.
template <>
struct jsb_shape::Arg<CodePoints> : SimpleArg<CodePoints> {
  // Checks the sign, then clamps, then truncates, and writes out only on success. Examples: 2.9
  // gives 2, 5000000000 gives 4294967295, and -1 returns Failed with out.n still at its initial 0.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, CodePoints& out) {
    // Left uninitialised on purpose of order: it may be read only once jsval_to_number has
    // returned true.
    double d;
    // The || order matters, since d is compared only after a successful conversion. The sign is
    // tested before truncation, so -0.5 fails even though truncating it would give 0; negative
    // zero is not less than 0 and passes as 0.
    if (!jsval_to_number(f.cx, v, &d) || d < 0) return ArgStatus::Failed;
    // The largest 32-bit unsigned value is exactly representable in a double, so the limit is not
    // rounded up past the integer range. It also fits size_type on both 32-bit and 64-bit builds,
    // which keeps the clamp the same on each.
    constexpr double kMax = static_cast<double>(std::numeric_limits<uint32_t>::max());
    // The clamp has to come before the cast, because converting a double that is outside the
    // target integer's range is undefined behaviour in C++. Positive infinity is caught by it too
    // and becomes 4294967295.
    out.n = static_cast<std::string::size_type>(std::trunc(std::min(d, kMax)));
    return ArgStatus::Ok;
  }
};

namespace {

// Bound in place of &LayoutComponent::setAnchorPosition so that the parameter type selects the
// LoosePoint conversion. For this reason the setter stays out of COMPONENT_MEMBERS, although its
// getter is in that list; adding it there as well would define the same native twice.
void component_set_anchor(LayoutComponent* self, LoosePoint p) { self->setAnchorPosition(p.v); }
// Follows the same route as component_set_anchor: changing the parameter to Vec2 would still
// compile against setPosition but would switch the script argument to a different conversion.
void component_set_position(LayoutComponent* self, LoosePoint p) { self->setPosition(p.v); }
// Both counts arrive already converted, so this only unwraps them. They count code points, not
// bytes: for a text of three two-byte characters, start 1 and length 1 ask for the second
// character, not for its second byte.
std::string utf8_substring(const std::string& text, CodePoints start, CodePoints length) {
  return Helper::getSubStringOfUTF8String(text, start.n, length.n);
}

}  // namespace

// ---------------------------------------------------------------------------
// mxui.Layout

#define LAYOUT_METHOD(m) MX_NAMED_METHOD(js_mirelx_ui_Layout_##m, &Layout::m)

// Each line defines a native but does not publish it; a new member also needs a LAYOUT_FN entry in
// the table below. The macro takes &Layout::m without a signature, which works only for a member
// that is not overloaded. That is why setBackGroundColor is bound separately with its two
// signatures spelled out, and setBackGroundImage with LOCAL as the default for its resource type.
LAYOUT_METHOD(forceDoLayout)
LAYOUT_METHOD(getBackGroundColor)
LAYOUT_METHOD(getBackGroundColorOpacity)
LAYOUT_METHOD(getBackGroundColorType)
LAYOUT_METHOD(getBackGroundColorVector)
LAYOUT_METHOD(getBackGroundEndColor)
LAYOUT_METHOD(getBackGroundImageCapInsets)
LAYOUT_METHOD(getBackGroundImageColor)
LAYOUT_METHOD(getBackGroundImageOpacity)
LAYOUT_METHOD(getBackGroundImageTextureSize)
LAYOUT_METHOD(getBackGroundStartColor)
LAYOUT_METHOD(getClippingType)
LAYOUT_METHOD(getLayoutType)
LAYOUT_METHOD(getRenderFile)
LAYOUT_METHOD(isBackGroundImageScale9Enabled)
LAYOUT_METHOD(isClippingEnabled)
LAYOUT_METHOD(isLoopFocus)
LAYOUT_METHOD(isPassFocusToChild)
LAYOUT_METHOD(removeBackGroundImage)
LAYOUT_METHOD(requestDoLayout)
// Opacities take the low 8 bits of the 16-bit conversion (300 gives 44, -1 gives 255).
LAYOUT_METHOD(setBackGroundColorOpacity)
LAYOUT_METHOD(setBackGroundColorType)
LAYOUT_METHOD(setBackGroundColorVector)
LAYOUT_METHOD(setBackGroundImageCapInsets)
LAYOUT_METHOD(setBackGroundImageColor)
LAYOUT_METHOD(setBackGroundImageOpacity)
LAYOUT_METHOD(setBackGroundImageScale9Enabled)
LAYOUT_METHOD(setClippingEnabled)
LAYOUT_METHOD(setClippingType)
LAYOUT_METHOD(setLayoutType)
LAYOUT_METHOD(setLoopFocus)
LAYOUT_METHOD(setPassFocusToChild)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_ui_Layout_setBackGroundColor,
                          MX_MEMBER(Layout, setBackGroundColor, void(const mirel2d::Color3B&, const mirel2d::Color3B&)),
                          MX_MEMBER(Layout, setBackGroundColor, void(const mirel2d::Color3B&)))
MX_METHOD_DEFAULTS(ui_Layout, setBackGroundImage, &Layout::setBackGroundImage, 1, TextureResType::LOCAL)
MX_NAMED_FACTORY(js_mirelx_ui_Layout_create, &Layout::create, "mirel2d::ui::Layout")

#define LAYOUT_FN(name, n) MX_FN(ui_Layout, name, n)

const JSFunctionSpec js_mirelx_ui_Layout_methods[] = {LAYOUT_FN(setBackGroundColorVector, 1),
                                                      LAYOUT_FN(setClippingType, 1),
                                                      LAYOUT_FN(setBackGroundColorType, 1),
                                                      LAYOUT_FN(setLoopFocus, 1),
                                                      LAYOUT_FN(setBackGroundImageColor, 1),
                                                      LAYOUT_FN(getBackGroundColorVector, 0),
                                                      LAYOUT_FN(getClippingType, 0),
                                                      LAYOUT_FN(getRenderFile, 0),
                                                      LAYOUT_FN(isLoopFocus, 0),
                                                      LAYOUT_FN(removeBackGroundImage, 0),
                                                      LAYOUT_FN(getBackGroundColorOpacity, 0),
                                                      LAYOUT_FN(isClippingEnabled, 0),
                                                      LAYOUT_FN(setBackGroundImageOpacity, 1),
                                                      LAYOUT_FN(setBackGroundImage, 1),
                                                      LAYOUT_FN(setBackGroundColor, 1),
                                                      LAYOUT_FN(requestDoLayout, 0),
                                                      LAYOUT_FN(getBackGroundImageCapInsets, 0),
                                                      LAYOUT_FN(getBackGroundColor, 0),
                                                      LAYOUT_FN(setClippingEnabled, 1),
                                                      LAYOUT_FN(getBackGroundImageColor, 0),
                                                      LAYOUT_FN(isBackGroundImageScale9Enabled, 0),
                                                      LAYOUT_FN(getBackGroundColorType, 0),
                                                      LAYOUT_FN(getBackGroundEndColor, 0),
                                                      LAYOUT_FN(setBackGroundColorOpacity, 1),
                                                      LAYOUT_FN(getBackGroundImageOpacity, 0),
                                                      LAYOUT_FN(isPassFocusToChild, 0),
                                                      LAYOUT_FN(setBackGroundImageCapInsets, 1),
                                                      LAYOUT_FN(getBackGroundImageTextureSize, 0),
                                                      LAYOUT_FN(forceDoLayout, 0),
                                                      LAYOUT_FN(getLayoutType, 0),
                                                      LAYOUT_FN(setPassFocusToChild, 1),
                                                      LAYOUT_FN(getBackGroundStartColor, 0),
                                                      LAYOUT_FN(setBackGroundImageScale9Enabled, 1),
                                                      LAYOUT_FN(setLayoutType, 1),
                                                      MX_CTOR_ENTRY(ui_Layout),
                                                      JS_FS_END};

// The 0 agrees with Layout::create taking no arguments. In a function spec this number becomes the
// script function's length property; it does not itself reject calls with more or fewer arguments.
MX_CREATE_TABLE(ui_Layout, 0)

// ---------------------------------------------------------------------------
// mxui.HBox, mxui.VBox, mxui.RelativeBox: the same three natives each.

#define BOX_NATIVES(Box)                                                                                            \
  MX_NAMED_METHOD(js_mirelx_ui_##Box##_initWithSize, &Box::initWithSize)                                            \
  MX_STATIC_OVERLOADS(ui_##Box, create, MX_STATIC_MEMBER(Box, create, Box*(const mirel2d::Size&)),                  \
                      MX_STATIC_MEMBER(Box, create, Box*()))                                                        \
  const JSFunctionSpec js_mirelx_ui_##Box##_methods[] = {MX_FN(ui_##Box, initWithSize, 1), MX_CTOR_ENTRY(ui_##Box), \
                                                         JS_FS_END};                                                \
  MX_CREATE_TABLE(ui_##Box, 0)

BOX_NATIVES(HBox)
BOX_NATIVES(VBox)
BOX_NATIVES(RelativeBox)

// ---------------------------------------------------------------------------
// Layout parameters (the margins are hand-written)

MX_NAMED_FACTORY(js_mirelx_ui_LayoutParameter_create, &LayoutParameter::create, "mirel2d::ui::LayoutParameter")
MX_NAMED_METHOD(js_mirelx_ui_LayoutParameter_clone, &LayoutParameter::clone)
MX_NAMED_METHOD(js_mirelx_ui_LayoutParameter_getLayoutType, &LayoutParameter::getLayoutType)
MX_NAMED_FACTORY(js_mirelx_ui_LinearLayoutParameter_create, &LinearLayoutParameter::create,
                 "mirel2d::ui::LinearLayoutParameter")
MX_NAMED_METHOD(js_mirelx_ui_LinearLayoutParameter_getGravity, &LinearLayoutParameter::getGravity)
MX_NAMED_METHOD(js_mirelx_ui_LinearLayoutParameter_setGravity, &LinearLayoutParameter::setGravity)
MX_NAMED_FACTORY(js_mirelx_ui_RelativeLayoutParameter_create, &RelativeLayoutParameter::create,
                 "mirel2d::ui::RelativeLayoutParameter")
#define RELATIVE_METHOD(m) MX_NAMED_METHOD(js_mirelx_ui_RelativeLayoutParameter_##m, &RelativeLayoutParameter::m)
RELATIVE_METHOD(getAlign)
RELATIVE_METHOD(getRelativeName)
RELATIVE_METHOD(getRelativeToWidgetName)
RELATIVE_METHOD(setAlign)
RELATIVE_METHOD(setRelativeName)
RELATIVE_METHOD(setRelativeToWidgetName)

const JSFunctionSpec js_mirelx_ui_LayoutParameter_methods[] = {MX_FN(ui_LayoutParameter, clone, 0),
                                                               MX_FN(ui_LayoutParameter, getLayoutType, 0), JS_FS_END};
// Unlike the tables of Layout and the boxes, the parameter tables have no MX_CTOR_ENTRY line.
// Instances are offered to script through the create factory and through clone.
MX_CREATE_TABLE(ui_LayoutParameter, 0)

const JSFunctionSpec js_mirelx_ui_LinearLayoutParameter_methods[] = {
    MX_FN(ui_LinearLayoutParameter, setGravity, 1), MX_FN(ui_LinearLayoutParameter, getGravity, 0), JS_FS_END};
// This table holds only the gravity pair; clone and getLayoutType are listed once, in the
// LayoutParameter table, and are not repeated here or for the relative parameter.
MX_CREATE_TABLE(ui_LinearLayoutParameter, 0)

#define RELATIVE_FN(name, n) MX_FN(ui_RelativeLayoutParameter, name, n)
const JSFunctionSpec js_mirelx_ui_RelativeLayoutParameter_methods[] = {RELATIVE_FN(setAlign, 1),
                                                                       RELATIVE_FN(setRelativeToWidgetName, 1),
                                                                       RELATIVE_FN(getRelativeName, 0),
                                                                       RELATIVE_FN(getRelativeToWidgetName, 0),
                                                                       RELATIVE_FN(setRelativeName, 1),
                                                                       RELATIVE_FN(getAlign, 0),
                                                                       JS_FS_END};
// RELATIVE_METHOD and RELATIVE_FN are separate lists that must name the same members, whereas the
// component below feeds both its natives and its entries from a single list.
MX_CREATE_TABLE(ui_RelativeLayoutParameter, 0)

// ---------------------------------------------------------------------------
// mxui.LayoutComponent

#define COMPONENT_METHOD(m) MX_NAMED_METHOD(js_mirelx_ui_LayoutComponent_##m, &LayoutComponent::m)
#define COMPONENT_FN(name, n) MX_FN(ui_LayoutComponent, name, n)
// Each member: its native and its table entry, from one list.
// clang-format off
#define COMPONENT_MEMBERS(X)                                                                                  \
  X(refreshLayout, 0) X(getBottomMargin, 0) X(getLeftMargin, 0) X(getRightMargin, 0) X(getTopMargin, 0)      \
  X(getPercentHeight, 0) X(getPercentWidth, 0) X(getPositionPercentX, 0) X(getPositionPercentY, 0)            \
  X(getSizeHeight, 0) X(getSizeWidth, 0) X(setBottomMargin, 1) X(setLeftMargin, 1) X(setRightMargin, 1)       \
  X(setTopMargin, 1) X(setPercentHeight, 1) X(setPercentWidth, 1) X(setPositionPercentX, 1)                   \
  X(setPositionPercentY, 1) X(setSizeHeight, 1) X(setSizeWidth, 1) X(getUsingPercentContentSize, 0)           \
  X(isPercentHeightEnabled, 0) X(isPercentWidthEnabled, 0) X(isPositionPercentXEnabled, 0)                    \
  X(isPositionPercentYEnabled, 0) X(isStretchHeightEnabled, 0) X(isStretchWidthEnabled, 0)                    \
  X(setActiveEnabled, 1) X(setPercentHeightEnabled, 1) X(setPercentOnlyEnabled, 1)                            \
  X(setPercentWidthEnabled, 1) X(setPositionPercentXEnabled, 1) X(setPositionPercentYEnabled, 1)              \
  X(setStretchHeightEnabled, 1) X(setStretchWidthEnabled, 1) X(setUsingPercentContentSize, 1)                 \
  X(getAnchorPosition, 0) X(getPosition, 0) X(getPercentContentSize, 0) X(setPercentContentSize, 1)           \
  X(getSize, 0) X(setSize, 1) X(getHorizontalEdge, 0) X(getVerticalEdge, 0) X(setHorizontalEdge, 1)           \
  X(setVerticalEdge, 1)
// clang-format on
#define COMPONENT_NATIVE(m, n) COMPONENT_METHOD(m)
#define COMPONENT_ENTRY(m, n) COMPONENT_FN(m, n),

COMPONENT_MEMBERS(COMPONENT_NATIVE)
MX_NAMED_METHOD(js_mirelx_ui_LayoutComponent_setAnchorPosition, &component_set_anchor)
MX_NAMED_METHOD(js_mirelx_ui_LayoutComponent_setPosition, &component_set_position)
MX_NAMED_FACTORY(js_mirelx_ui_LayoutComponent_create, &LayoutComponent::create, "mirel2d::ui::LayoutComponent")
MX_NAMED_STATIC(js_mirelx_ui_LayoutComponent_bindLayoutComponent, &LayoutComponent::bindLayoutComponent)

const JSFunctionSpec js_mirelx_ui_LayoutComponent_methods[] = {
    COMPONENT_MEMBERS(COMPONENT_ENTRY) COMPONENT_FN(setAnchorPosition, 1), COMPONENT_FN(setPosition, 1),
    MX_CTOR_ENTRY(ui_LayoutComponent), JS_FS_END};

// Spelled out because this class has a second static beside create. COMPONENT_FN serves here too,
// since it only pairs a script name with the native of that name; whether the entry is static
// depends on the table holding it. Neither function belongs in COMPONENT_MEMBERS, which would bind
// it as a member and place it in the methods table.
const JSFunctionSpec js_mirelx_ui_LayoutComponent_statics[] = {COMPONENT_FN(create, 0),
                                                               COMPONENT_FN(bindLayoutComponent, 1), JS_FS_END};

// ---------------------------------------------------------------------------
// mxui.Helper: statics only

#define HELPER_STATIC(f) MX_NAMED_STATIC(js_mirelx_ui_Helper_##f, &Helper::f)
// These bind directly because the default conversions suit their arguments.
// getSubStringOfUTF8String goes through utf8_substring instead, so that its start and length
// follow the CodePoints rule; its table entry still uses the public name and a count of 3 for
// text, start and length.
HELPER_STATIC(seekWidgetByTag)
HELPER_STATIC(seekWidgetByName)
HELPER_STATIC(seekActionWidgetByActionTag)
HELPER_STATIC(doLayout)
HELPER_STATIC(convertBoundingBoxToScreen)
HELPER_STATIC(restrictCapInsetRect)
HELPER_STATIC(changeLayoutSystemActiveState)
MX_NAMED_STATIC(js_mirelx_ui_Helper_getSubStringOfUTF8String, &utf8_substring)

#define HELPER_FN(name, n) MX_FN(ui_Helper, name, n)
const JSFunctionSpec js_mirelx_ui_Helper_statics[] = {HELPER_FN(getSubStringOfUTF8String, 3),
                                                      HELPER_FN(seekWidgetByTag, 2),
                                                      HELPER_FN(doLayout, 1),
                                                      HELPER_FN(seekActionWidgetByActionTag, 2),
                                                      HELPER_FN(seekWidgetByName, 2),
                                                      HELPER_FN(convertBoundingBoxToScreen, 1),
                                                      HELPER_FN(restrictCapInsetRect, 2),
                                                      HELPER_FN(changeLayoutSystemActiveState, 1),
                                                      JS_FS_END};
