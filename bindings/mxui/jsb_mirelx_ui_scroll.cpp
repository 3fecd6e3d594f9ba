// The natives of mxui.ScrollView, mxui.ScrollViewBar, mxui.ListView and
// mxui.PageView: one declaration each, in the common form. Widget and scroll
// view arguments are checked against the class the engine expects (one of
// another class is refused with the native's argument error).

#include "bindings/mxui/jsb_mirelx_ui_auto.h"
#include "bindings/mxui/jsb_mirelx_ui_binding.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "ui/UIScrollView.h"

// Builds the script tables of the scrolling widgets and makes scroll bars from script arguments.
// Plain rows name a class and a method; B rows name the exact signature where the list or page
// view has its own callback type, overloads or a default value. For example, the list view's
// scrollToItem is bound twice, with and without a fourth float, while the page view's takes an
// index alone. The bar differs from its neighbours because its C++ constructor needs two
// arguments: its constructor and ctor natives both convert a scroll view and a direction before a
// bar can exist, and its table picks up ctor through the R row.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_auto"

using mirel2d::Vec2;
using namespace mirel2d::ui;

// ---------------------------------------------------------------------------
// mxui.ScrollView. The scroll-to family takes exactly (time, attenuated) or
// (percent, time, attenuated); the opacity is a byte: the low 8 bits of the
// 16-bit conversion (256 gives 0).

// clang-format off
#define SCROLL_VIEW_METHODS(M, B, R) \
  M(ScrollView, addEventListener) \
  M(ScrollView, jumpToTop) \
  M(ScrollView, jumpToBottom) \
  M(ScrollView, jumpToLeft) \
  M(ScrollView, jumpToRight) \
  M(ScrollView, jumpToTopLeft) \
  M(ScrollView, jumpToTopRight) \
  M(ScrollView, jumpToBottomLeft) \
  M(ScrollView, jumpToBottomRight) \
  M(ScrollView, jumpToPercentVertical) \
  M(ScrollView, jumpToPercentHorizontal) \
  M(ScrollView, jumpToPercentBothDirection) \
  M(ScrollView, scrollToTop) \
  M(ScrollView, scrollToBottom) \
  M(ScrollView, scrollToLeft) \
  M(ScrollView, scrollToRight) \
  M(ScrollView, scrollToTopLeft) \
  M(ScrollView, scrollToTopRight) \
  M(ScrollView, scrollToBottomLeft) \
  M(ScrollView, scrollToBottomRight) \
  M(ScrollView, scrollToPercentVertical) \
  M(ScrollView, scrollToPercentHorizontal) \
  M(ScrollView, scrollToPercentBothDirection) \
  M(ScrollView, stopAutoScroll) \
  M(ScrollView, getDirection) \
  M(ScrollView, setDirection) \
  M(ScrollView, getInnerContainer) \
  M(ScrollView, getInnerContainerPosition) \
  M(ScrollView, setInnerContainerPosition) \
  M(ScrollView, getInnerContainerSize) \
  M(ScrollView, setInnerContainerSize) \
  M(ScrollView, isBounceEnabled) \
  M(ScrollView, setBounceEnabled) \
  M(ScrollView, isInertiaScrollEnabled) \
  M(ScrollView, setInertiaScrollEnabled) \
  M(ScrollView, isScrollBarEnabled) \
  M(ScrollView, setScrollBarEnabled) \
  M(ScrollView, isScrollBarAutoHideEnabled) \
  M(ScrollView, setScrollBarAutoHideEnabled) \
  M(ScrollView, getScrollBarAutoHideTime) \
  M(ScrollView, setScrollBarAutoHideTime) \
  M(ScrollView, getScrollBarColor) \
  M(ScrollView, setScrollBarColor) \
  M(ScrollView, getScrollBarOpacity) \
  M(ScrollView, setScrollBarOpacity) \
  M(ScrollView, getScrollBarWidth) \
  M(ScrollView, setScrollBarWidth) \
  M(ScrollView, getTouchTotalTimeThreshold) \
  M(ScrollView, setTouchTotalTimeThreshold) \
  M(ScrollView, getScrollBarPositionFromCornerForHorizontal) \
  M(ScrollView, getScrollBarPositionFromCornerForVertical) \
  M(ScrollView, setScrollBarPositionFromCorner) \
  M(ScrollView, setScrollBarPositionFromCornerForHorizontal) \
  M(ScrollView, setScrollBarPositionFromCornerForVertical) \
  R(MX_FN(ScrollView, ctor, 0))
// clang-format on
MX_METHOD_TABLE(ScrollView, SCROLL_VIEW_METHODS)
// clang-format off
#define SCROLL_VIEW_STATICS(S, F, B, R) \
  F(ScrollView, create)
// clang-format on
MX_STATIC_TABLE(ScrollView, SCROLL_VIEW_STATICS)

// ---------------------------------------------------------------------------
// mxui.ScrollViewBar: made from (scroll view, direction), with no count test
// in the constructor and ctor.

using BarArgs = std::tuple<ScrollView*, ScrollView::Direction>;

// The template list gives the class to build and then its constructor's parameter types in order.
// BarArgs repeats the same two types for the ctor native below, so a change to the bar's C++
// constructor has to be made in both places, or the two ways of making a bar accept different
// arguments.
MX_BIND(js_mirelx_ui_ScrollViewBar_constructor,
        constructor<ScrollViewBar, ScrollView*, ScrollView::Direction>("mirel2d::ui::ScrollViewBar"))

MX_NATIVE(js_mirelx_ui_ScrollViewBar_ctor) {
  // The name given here is the native's own, and the site it sets up is what both ctor_native_made
  // and finish_conversion receive below. It therefore has to come before them, and the text should
  // follow the function if that is renamed.
  MX_SITE("js_mirelx_ui_ScrollViewBar_ctor");
  using namespace jsb_native;
  // The making of the bar is passed in as a lambda, so that this native supplies just the
  // conversion and construction steps. It captures by reference, which ties it to this call: it
  // must not be kept and run after the native returns. The return type is written out because one
  // path returns nullptr and the other a bar pointer, two types from which none could be deduced.
  return ctor_native_made<ScrollViewBar>(cx, argc, vp, "mirel2d::ui::ScrollViewBar", site, [&]() -> ScrollViewBar* {
    // The lambda is given no parameters, so it rebuilds the argument view from the captured argc
    // and vp. This copies no values: args[0] is the slot vp[2] and args[1] is vp[3], after the
    // callee and the this value.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // Joins the context and the arguments into the one object convert_all reads from. It is
    // declared after args, so args outlives it.
    CallFrame f{cx, args};
    // Holds the converted form of both arguments between the two steps: convert_all fills it and
    // construct_from reads it. It has to stay in scope until the bar is built, since the
    // constructor's arguments are taken from here.
    Storages<BarArgs>::type s;
    // Gives the positions 0 and 1: 0 pairs with ScrollView* and 1 with the direction in BarArgs.
    // The count must match the tuple, so a third type there needs a 3 here. Conversion and
    // construction share this one sequence, which keeps their positions in step.
    constexpr auto seq = std::make_index_sequence<2>{};
    // convert_all runs first, as an argument, and finish_conversion then judges its result. On
    // failure the lambda returns null before construct_from is reached, so no bar is ever built
    // from storage that was filled only in part, for instance when the first argument converts and
    // the second does not.
    if (!finish_conversion(cx, convert_all<BarArgs>(f, s, seq), site)) return nullptr;
    // Reached only once both conversions have succeeded. The tuple order becomes the constructor's
    // argument order, scroll view first and direction second, so reordering BarArgs would also
    // change which script argument goes where.
    return construct_from<ScrollViewBar, BarArgs>(s, seq);
  });
}

// clang-format off
#define SCROLL_VIEW_BAR_METHODS(M, B, R) \
  M(ScrollViewBar, getAutoHideTime) \
  M(ScrollViewBar, getPositionFromCorner) \
  M(ScrollViewBar, getWidth) \
  M(ScrollViewBar, isAutoHideEnabled) \
  M(ScrollViewBar, onScrolled) \
  M(ScrollViewBar, setAutoHideEnabled) \
  M(ScrollViewBar, setAutoHideTime) \
  M(ScrollViewBar, setPositionFromCorner) \
  M(ScrollViewBar, setWidth) \
  R(MX_FN(ScrollViewBar, ctor, 0))
// clang-format on
MX_METHOD_TABLE(ScrollViewBar, SCROLL_VIEW_BAR_METHODS)
// clang-format off
#define SCROLL_VIEW_BAR_STATICS(S, F, B, R) \
  F(ScrollViewBar, create)
// clang-format on
MX_STATIC_TABLE(ScrollViewBar, SCROLL_VIEW_BAR_STATICS)

// ---------------------------------------------------------------------------
// mxui.ListView

// clang-format off
#define LIST_VIEW_METHODS(M, B, R) \
  M(ListView, doLayout) \
  M(ListView, getBottommostItemInCurrentView) \
  M(ListView, getCenterItemInCurrentView) \
  M(ListView, getLeftmostItemInCurrentView) \
  M(ListView, getRightmostItemInCurrentView) \
  M(ListView, getTopmostItemInCurrentView) \
  M(ListView, getClosestItemToPosition) \
  M(ListView, getClosestItemToPositionInCurrentView) \
  M(ListView, getCurSelectedIndex) \
  M(ListView, setCurSelectedIndex) \
  M(ListView, getIndex) \
  M(ListView, getItem) \
  M(ListView, getItems) \
  M(ListView, getItemsMargin) \
  M(ListView, setItemsMargin) \
  M(ListView, getMagneticAllowedOutOfBoundary) \
  M(ListView, setMagneticAllowedOutOfBoundary) \
  M(ListView, getMagneticType) \
  M(ListView, setMagneticType) \
  M(ListView, getScrollDuration) \
  M(ListView, setScrollDuration) \
  M(ListView, insertCustomItem) \
  M(ListView, insertDefaultItem) \
  M(ListView, jumpToItem) \
  M(ListView, pushBackCustomItem) \
  M(ListView, pushBackDefaultItem) \
  M(ListView, removeAllItems) \
  M(ListView, removeLastItem) \
  M(ListView, removeItem) \
  M(ListView, setGravity) \
  M(ListView, setItemModel) \
  B(ListView, addEventListener, method<MX_MEMBER(ListView, addEventListener, void(const ListView::ListViewCallback&))>()) \
  B(ListView, scrollToItem, counted<3>(method_overloads<MX_MEMBER(ListView, scrollToItem, void(ssize_t, const Vec2&, const Vec2&, float)), MX_MEMBER(ListView, scrollToItem, void(ssize_t, const Vec2&, const Vec2&))>())) \
  R(MX_FN(ListView, ctor, 0))
// clang-format on
MX_METHOD_TABLE(ListView, LIST_VIEW_METHODS)
// clang-format off
#define LIST_VIEW_STATICS(S, F, B, R) \
  F(ListView, create)
// clang-format on
MX_STATIC_TABLE(ListView, LIST_VIEW_STATICS)

// ---------------------------------------------------------------------------
// mxui.PageView

// clang-format off
#define PAGE_VIEW_METHODS(M, B, R) \
  M(PageView, addPage) \
  M(PageView, insertPage) \
  M(PageView, removePage) \
  M(PageView, removePageAtIndex) \
  M(PageView, removeAllPages) \
  M(PageView, getCurrentPageIndex) \
  M(PageView, setCurrentPageIndex) \
  M(PageView, setAutoScrollStopEpsilon) \
  M(PageView, getIndicatorEnabled) \
  M(PageView, setIndicatorEnabled) \
  M(PageView, getIndicatorIndexNodesColor) \
  M(PageView, setIndicatorIndexNodesColor) \
  M(PageView, getIndicatorSelectedIndexColor) \
  M(PageView, setIndicatorSelectedIndexColor) \
  M(PageView, getIndicatorIndexNodesScale) \
  M(PageView, setIndicatorIndexNodesScale) \
  M(PageView, getIndicatorSpaceBetweenIndexNodes) \
  M(PageView, setIndicatorSpaceBetweenIndexNodes) \
  M(PageView, getIndicatorPosition) \
  M(PageView, setIndicatorPosition) \
  M(PageView, getIndicatorPositionAsAnchorPoint) \
  M(PageView, setIndicatorPositionAsAnchorPoint) \
  B(PageView, addEventListener, method<MX_MEMBER(PageView, addEventListener, void(const PageView::PageViewCallback&))>()) \
  B(PageView, scrollToItem, method<MX_MEMBER(PageView, scrollToItem, void(ssize_t))>()) \
  B(PageView, scrollToPage, method<MX_MEMBER(PageView, scrollToPage, void(ssize_t))>()) \
  B(PageView, setIndicatorIndexNodesTexture, counted<1>(method_defaults<&PageView::setIndicatorIndexNodesTexture, 1>(TextureResType::LOCAL))) \
  R(MX_FN(PageView, ctor, 0))
// clang-format on
MX_METHOD_TABLE(PageView, PAGE_VIEW_METHODS)
// clang-format off
#define PAGE_VIEW_STATICS(S, F, B, R) \
  F(PageView, create)
// clang-format on
MX_STATIC_TABLE(PageView, PAGE_VIEW_STATICS)
