// The natives of mxui.Layout and its boxes, the layout parameters, the
// layout component and mxui.Helper: one declaration each, in the common shape.

#include <cmath>
#include <limits>

#include "mx/jsb_mirelx_tables.h"
#include "mxui/jsb_mirelx_ui_auto.h"
#include "mxui/jsb_mirelx_ui_shapes.h"
#include "ui/UIHelper.h"
#include "ui/UILayout.h"
#include "ui/UILayoutComponent.h"

// Binds natives for script to the engine's layout classes and gathers them in JSFunctionSpec
// tables. For the larger classes one macro list of rows is expanded twice, first for the bindings
// and then with UI_ROW for the table, so a row added to the list reaches both. Rows marked H are
// passed to UI_DECLARE and get a binding written by hand, because they have overloads, a default
// argument or a special point conversion. Two wrapper types, LoosePoint and CodePoints, extend
// jsb_shape::Arg with conversions of their own. The class rows of the registration code point at
// the finished tables.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_layout"

using mirel2d::Vec2;
using namespace mirel2d::ui;

namespace {

// A point taken without the NaN test.
struct LoosePoint {
  // Wrapping the Vec2 makes a distinct type, so a native that names LoosePoint in its signature
  // picks the conversion below, while natives that take a plain Vec2 are not affected.
  Vec2 v;
};

// A count of code points: ToNumber, truncated; NaN or negative fails, huge values clamp.
struct CodePoints {
  // Has the string's own size type, so utf8_substring can hand it on to Helper without another
  // conversion. The range is set by Arg<CodePoints>, not by this type.
  std::string::size_type n = 0;
};

}  // namespace

// The parameter type of a bound function selects this converter. The specialization has to stand
// before the first binding that uses LoosePoint, since C++ does not allow specializing a template
// after it was instantiated implicitly for the same type.
template <>
struct jsb_shape::Arg<LoosePoint> : SimpleArg<LoosePoint> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, LoosePoint& out) {
    // The result of jsval_to_Point is the whole verdict: no check of the coordinates is added
    // here, which is what sets this type apart.
    return jsval_to_Point(f.cx, v, &out.v) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// Converts a script number to a count in three steps: reject, clamp, truncate. Like the point
// converter it has to precede the binding that uses it, here getSubStringOfUTF8String at the end.
template <>
struct jsb_shape::Arg<CodePoints> : SimpleArg<CodePoints> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, CodePoints& out) {
    double d;
    // The order of the two tests matters, as d has no value until jsval_to_number succeeds. The
    // sign is tested before truncation, so -0.5 fails although it would truncate to 0, while -0
    // passes and gives 0. NaN < 0 is false, so only jsval_to_number can turn NaN away.
    if (!jsval_to_number(f.cx, v, &d) || d < 0) return ArgStatus::Failed;
    // The limit is 4294967295, which a double holds exactly. It also fits a 32-bit size_type, so
    // the clamp gives the same result on 32-bit and 64-bit platforms.
    constexpr double kMax = static_cast<double>(std::numeric_limits<uint32_t>::max());
    // The clamp must come before the cast, because casting a double that is out of range for the
    // integer type is undefined behaviour. So 2.9 gives 2, and both 1e12 and Infinity give
    // 4294967295.
    out.n = static_cast<std::string::size_type>(std::trunc(std::min(d, kMax)));
    return ArgStatus::Ok;
  }
};

namespace {

// Stands in for the member function in MX_BIND_METHOD: the first parameter takes the object, the
// second names LoosePoint and thereby chooses the converter. Binding
// &LayoutComponent::setAnchorPosition directly would lose that choice, which is why the row is
// marked H in the list.
void component_set_anchor(LayoutComponent* self, LoosePoint p) { self->setAnchorPosition(p.v); }
// Same pattern as component_set_anchor. Changing the parameter to Vec2 would still compile against
// setPosition but would change which script values are accepted.
void component_set_position(LayoutComponent* self, LoosePoint p) { self->setPosition(p.v); }
// Bound as the static getSubStringOfUTF8String in place of the Helper function, so that start and
// length are converted as CodePoints. A script call with (text, 1.9, 3) reaches Helper with start
// 1 and length 3; a negative start or length fails in the conversion and never gets here.
std::string utf8_substring(const std::string& text, CodePoints start, CodePoints length) {
  // Both counts are whole numbers from 0 to 4294967295 at this point. They are not compared with
  // the length of the text, so a range past its end is left to Helper to handle.
  return Helper::getSubStringOfUTF8String(text, start.n, length.n);
}

}  // namespace

// ---------------------------------------------------------------------------
// mxui.Layout

MX_METHOD_OVERLOADS(ui_Layout, setBackGroundColor,
                    MX_MEMBER(Layout, setBackGroundColor, void(const mirel2d::Color3B&, const mirel2d::Color3B&)),
                    MX_MEMBER(Layout, setBackGroundColor, void(const mirel2d::Color3B&)))
MX_METHOD_DEFAULTS(ui_Layout, setBackGroundImage, &Layout::setBackGroundImage, 1, TextureResType::LOCAL)
MX_NAMED_FACTORY(js_mirelx_ui_Layout_create, &Layout::create, "mirel2d::ui::Layout")

// Opacities take the low 8 bits of the 16-bit conversion (300 gives 44, -1 gives 255).
// clang-format off
#define LAYOUT_METHODS(M, H) \
  M(Layout, setBackGroundColorVector, 1) \
  M(Layout, setClippingType, 1) \
  M(Layout, setBackGroundColorType, 1) \
  M(Layout, setLoopFocus, 1) \
  M(Layout, setBackGroundImageColor, 1) \
  M(Layout, getBackGroundColorVector, 0) \
  M(Layout, getClippingType, 0) \
  M(Layout, getRenderFile, 0) \
  M(Layout, isLoopFocus, 0) \
  M(Layout, removeBackGroundImage, 0) \
  M(Layout, getBackGroundColorOpacity, 0) \
  M(Layout, isClippingEnabled, 0) \
  M(Layout, setBackGroundImageOpacity, 1) \
  H(Layout, setBackGroundImage, 1) \
  H(Layout, setBackGroundColor, 1) \
  M(Layout, requestDoLayout, 0) \
  M(Layout, getBackGroundImageCapInsets, 0) \
  M(Layout, getBackGroundColor, 0) \
  M(Layout, setClippingEnabled, 1) \
  M(Layout, getBackGroundImageColor, 0) \
  M(Layout, isBackGroundImageScale9Enabled, 0) \
  M(Layout, getBackGroundColorType, 0) \
  M(Layout, getBackGroundEndColor, 0) \
  M(Layout, setBackGroundColorOpacity, 1) \
  M(Layout, getBackGroundImageOpacity, 0) \
  M(Layout, isPassFocusToChild, 0) \
  M(Layout, setBackGroundImageCapInsets, 1) \
  M(Layout, getBackGroundImageTextureSize, 0) \
  M(Layout, forceDoLayout, 0) \
  M(Layout, getLayoutType, 0) \
  M(Layout, setPassFocusToChild, 1) \
  M(Layout, getBackGroundStartColor, 0) \
  M(Layout, setBackGroundImageScale9Enabled, 1) \
  M(Layout, setLayoutType, 1)
// clang-format on
LAYOUT_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_Layout_methods[] = {LAYOUT_METHODS(UI_ROW, UI_ROW) MX_FN(ui_Layout, ctor, 0),
                                                      JS_FS_END};

// The argument count 0 goes with a create that takes nothing. The class row of Layout refers to
// js_mirelx_ui_Layout_statics; only classes with further statics, such as LayoutComponent, have
// that table written out in this code.
MX_CREATE_TABLE(ui_Layout, 0)

// ---------------------------------------------------------------------------
// mxui.HBox, mxui.VBox, mxui.RelativeBox: the same three natives each.

MX_BIND_METHOD(ui_HBox, initWithSize, &HBox::initWithSize)
MX_STATIC_OVERLOADS(ui_HBox, create, MX_STATIC_MEMBER(HBox, create, HBox*(const mirel2d::Size&)),
                    MX_STATIC_MEMBER(HBox, create, HBox*()))
const JSFunctionSpec js_mirelx_ui_HBox_methods[] = {MX_FN(ui_HBox, initWithSize, 1), MX_FN(ui_HBox, ctor, 0),
                                                    JS_FS_END};
// The count stays 0 although create also has an overload that takes a Size: both forms sit behind
// the one name create, and the shorter one needs no argument.
MX_CREATE_TABLE(ui_HBox, 0)
MX_BIND_METHOD(ui_VBox, initWithSize, &VBox::initWithSize)
MX_STATIC_OVERLOADS(ui_VBox, create, MX_STATIC_MEMBER(VBox, create, VBox*(const mirel2d::Size&)),
                    MX_STATIC_MEMBER(VBox, create, VBox*()))
const JSFunctionSpec js_mirelx_ui_VBox_methods[] = {MX_FN(ui_VBox, initWithSize, 1), MX_FN(ui_VBox, ctor, 0),
                                                    JS_FS_END};
// VBox repeats the HBox block with its own type. A native added to one box has to be added to the
// others by hand, since no shared row list ties the three together.
MX_CREATE_TABLE(ui_VBox, 0)
MX_BIND_METHOD(ui_RelativeBox, initWithSize, &RelativeBox::initWithSize)
MX_STATIC_OVERLOADS(ui_RelativeBox, create, MX_STATIC_MEMBER(RelativeBox, create, RelativeBox*(const mirel2d::Size&)),
                    MX_STATIC_MEMBER(RelativeBox, create, RelativeBox*()))
const JSFunctionSpec js_mirelx_ui_RelativeBox_methods[] = {MX_FN(ui_RelativeBox, initWithSize, 1),
                                                           MX_FN(ui_RelativeBox, ctor, 0), JS_FS_END};
// RelativeBox has the same shape too, and like the other boxes it lists ctor, which script
// subclasses need. Its parent row is Layout, so the Layout methods come by inheritance and are not
// repeated in the box tables.
MX_CREATE_TABLE(ui_RelativeBox, 0)

// ---------------------------------------------------------------------------
// Layout parameters

MX_NAMED_FACTORY(js_mirelx_ui_LayoutParameter_create, &LayoutParameter::create, "mirel2d::ui::LayoutParameter")
MX_NAMED_FACTORY(js_mirelx_ui_LinearLayoutParameter_create, &LinearLayoutParameter::create,
                 "mirel2d::ui::LinearLayoutParameter")
MX_NAMED_FACTORY(js_mirelx_ui_RelativeLayoutParameter_create, &RelativeLayoutParameter::create,
                 "mirel2d::ui::RelativeLayoutParameter")

MX_BIND_METHOD(ui_LayoutParameter, clone, &LayoutParameter::clone)
MX_BIND_METHOD(ui_LayoutParameter, getLayoutType, &LayoutParameter::getLayoutType)
const JSFunctionSpec js_mirelx_ui_LayoutParameter_methods[] = {MX_FN(ui_LayoutParameter, clone, 0),
                                                               MX_FN(ui_LayoutParameter, getLayoutType, 0), JS_FS_END};
// The three parameter classes have no ctor row in their method tables. This agrees with their
// class rows, where extend is false and only a constructor is bound; adding a ctor row here would
// need a matching native there.
MX_CREATE_TABLE(ui_LayoutParameter, 0)

MX_BIND_METHOD(ui_LinearLayoutParameter, setGravity, &LinearLayoutParameter::setGravity)
MX_BIND_METHOD(ui_LinearLayoutParameter, getGravity, &LinearLayoutParameter::getGravity)
const JSFunctionSpec js_mirelx_ui_LinearLayoutParameter_methods[] = {
    MX_FN(ui_LinearLayoutParameter, setGravity, 1), MX_FN(ui_LinearLayoutParameter, getGravity, 0), JS_FS_END};
// clone and getLayoutType are absent from this table because the class row names LayoutParameter
// as the parent, and its prototype supplies them.
MX_CREATE_TABLE(ui_LinearLayoutParameter, 0)

// clang-format off
#define RELATIVE_LAYOUT_PARAMETER_METHODS(M, H) \
  M(RelativeLayoutParameter, setAlign, 1) \
  M(RelativeLayoutParameter, setRelativeToWidgetName, 1) \
  M(RelativeLayoutParameter, getRelativeName, 0) \
  M(RelativeLayoutParameter, getRelativeToWidgetName, 0) \
  M(RelativeLayoutParameter, setRelativeName, 1) \
  M(RelativeLayoutParameter, getAlign, 0)
// clang-format on
RELATIVE_LAYOUT_PARAMETER_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_RelativeLayoutParameter_methods[] = {RELATIVE_LAYOUT_PARAMETER_METHODS(UI_ROW, UI_ROW)
                                                                           JS_FS_END};
// All six rows of the list above are M rows, so UI_DECLARE is passed only to fit the common
// two-parameter form and expands to nothing for this class.
MX_CREATE_TABLE(ui_RelativeLayoutParameter, 0)

// ---------------------------------------------------------------------------
// mxui.LayoutComponent

// clang-format off
#define LAYOUT_COMPONENT_METHODS(M, H) \
  M(LayoutComponent, refreshLayout, 0) \
  M(LayoutComponent, getBottomMargin, 0) \
  M(LayoutComponent, getLeftMargin, 0) \
  M(LayoutComponent, getRightMargin, 0) \
  M(LayoutComponent, getTopMargin, 0) \
  M(LayoutComponent, getPercentHeight, 0) \
  M(LayoutComponent, getPercentWidth, 0) \
  M(LayoutComponent, getPositionPercentX, 0) \
  M(LayoutComponent, getPositionPercentY, 0) \
  M(LayoutComponent, getSizeHeight, 0) \
  M(LayoutComponent, getSizeWidth, 0) \
  M(LayoutComponent, setBottomMargin, 1) \
  M(LayoutComponent, setLeftMargin, 1) \
  M(LayoutComponent, setRightMargin, 1) \
  M(LayoutComponent, setTopMargin, 1) \
  M(LayoutComponent, setPercentHeight, 1) \
  M(LayoutComponent, setPercentWidth, 1) \
  M(LayoutComponent, setPositionPercentX, 1) \
  M(LayoutComponent, setPositionPercentY, 1) \
  M(LayoutComponent, setSizeHeight, 1) \
  M(LayoutComponent, setSizeWidth, 1) \
  M(LayoutComponent, getUsingPercentContentSize, 0) \
  M(LayoutComponent, isPercentHeightEnabled, 0) \
  M(LayoutComponent, isPercentWidthEnabled, 0) \
  M(LayoutComponent, isPositionPercentXEnabled, 0) \
  M(LayoutComponent, isPositionPercentYEnabled, 0) \
  M(LayoutComponent, isStretchHeightEnabled, 0) \
  M(LayoutComponent, isStretchWidthEnabled, 0) \
  M(LayoutComponent, setActiveEnabled, 1) \
  M(LayoutComponent, setPercentHeightEnabled, 1) \
  M(LayoutComponent, setPercentOnlyEnabled, 1) \
  M(LayoutComponent, setPercentWidthEnabled, 1) \
  M(LayoutComponent, setPositionPercentXEnabled, 1) \
  M(LayoutComponent, setPositionPercentYEnabled, 1) \
  M(LayoutComponent, setStretchHeightEnabled, 1) \
  M(LayoutComponent, setStretchWidthEnabled, 1) \
  M(LayoutComponent, setUsingPercentContentSize, 1) \
  M(LayoutComponent, getAnchorPosition, 0) \
  M(LayoutComponent, getPosition, 0) \
  M(LayoutComponent, getPercentContentSize, 0) \
  M(LayoutComponent, setPercentContentSize, 1) \
  M(LayoutComponent, getSize, 0) \
  M(LayoutComponent, setSize, 1) \
  M(LayoutComponent, getHorizontalEdge, 0) \
  M(LayoutComponent, getVerticalEdge, 0) \
  M(LayoutComponent, setHorizontalEdge, 1) \
  M(LayoutComponent, setVerticalEdge, 1) \
  H(LayoutComponent, setAnchorPosition, 1) \
  H(LayoutComponent, setPosition, 1)
// clang-format on
LAYOUT_COMPONENT_METHODS(UI_METHOD, UI_DECLARE)
MX_BIND_METHOD(ui_LayoutComponent, setAnchorPosition, &component_set_anchor)
MX_BIND_METHOD(ui_LayoutComponent, setPosition, &component_set_position)
MX_NAMED_FACTORY(js_mirelx_ui_LayoutComponent_create, &LayoutComponent::create, "mirel2d::ui::LayoutComponent")
MX_STATIC(ui_LayoutComponent, bindLayoutComponent, &LayoutComponent::bindLayoutComponent)

const JSFunctionSpec js_mirelx_ui_LayoutComponent_methods[] = {
    LAYOUT_COMPONENT_METHODS(UI_ROW, UI_ROW) MX_FN(ui_LayoutComponent, ctor, 0), JS_FS_END};

// Written out in full because there is a second static beside create. The tables carry no length,
// so JS_FS_END must remain the last entry: rows placed after it would be ignored, and without it
// the reader would run past the end of the array.
const JSFunctionSpec js_mirelx_ui_LayoutComponent_statics[] = {
    MX_FN(ui_LayoutComponent, create, 0), MX_FN(ui_LayoutComponent, bindLayoutComponent, 1), JS_FS_END};

// ---------------------------------------------------------------------------
// mxui.Helper: statics only

MX_STATIC(ui_Helper, seekWidgetByTag, &Helper::seekWidgetByTag)
MX_STATIC(ui_Helper, seekWidgetByName, &Helper::seekWidgetByName)
MX_STATIC(ui_Helper, seekActionWidgetByActionTag, &Helper::seekActionWidgetByActionTag)
MX_STATIC(ui_Helper, doLayout, &Helper::doLayout)
MX_STATIC(ui_Helper, convertBoundingBoxToScreen, &Helper::convertBoundingBoxToScreen)
MX_STATIC(ui_Helper, restrictCapInsetRect, &Helper::restrictCapInsetRect)
MX_STATIC(ui_Helper, changeLayoutSystemActiveState, &Helper::changeLayoutSystemActiveState)
MX_STATIC(ui_Helper, getSubStringOfUTF8String, &utf8_substring)

const JSFunctionSpec js_mirelx_ui_Helper_statics[] = {MX_FN(ui_Helper, getSubStringOfUTF8String, 3),
                                                      MX_FN(ui_Helper, seekWidgetByTag, 2),
                                                      MX_FN(ui_Helper, doLayout, 1),
                                                      MX_FN(ui_Helper, seekActionWidgetByActionTag, 2),
                                                      MX_FN(ui_Helper, seekWidgetByName, 2),
                                                      MX_FN(ui_Helper, convertBoundingBoxToScreen, 1),
                                                      MX_FN(ui_Helper, restrictCapInsetRect, 2),
                                                      MX_FN(ui_Helper, changeLayoutSystemActiveState, 1),
                                                      JS_FS_END};
