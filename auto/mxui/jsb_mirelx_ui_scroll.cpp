// The natives of mxui.ScrollView, mxui.ScrollViewBar, mxui.ListView and
// mxui.PageView: one declaration each, in the common shape. Widget and scroll
// view arguments are checked against the class the engine expects (one of
// another class is refused with the native's argument error).

#include "mx/jsb_mirelx_tables.h"
#include "mxui/jsb_mirelx_ui_auto.h"
#include "mxui/jsb_mirelx_ui_shapes.h"
#include "ui/UIScrollView.h"

// Binds the scroll view, its bar, the list view and the page view to script natives. A list macro
// holds the method names of a class and is expanded twice, first to produce the natives and then
// to fill the JSFunctionSpec table, so a name added to the list reaches both. Names whose engine
// member is overloaded, needs its signature spelled out or gets a default argument are bound by
// hand before the list and entered there as H rows. The ctor row and the terminator are written
// after the list, followed by the class's factory and create table.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_scroll"

using mirel2d::Vec2;
using namespace mirel2d::ui;

// ---------------------------------------------------------------------------
// mxui.ScrollView. The scroll-to family takes exactly (time, attenuated) or
// (percent, time, attenuated); the opacity is a byte: the low 8 bits of the
// 16-bit conversion (256 gives 0).

// clang-format off
#define SCROLL_VIEW_METHODS(M, H) \
  M(ScrollView, addEventListener, 1) \
  M(ScrollView, jumpToTop, 0) \
  M(ScrollView, jumpToBottom, 0) \
  M(ScrollView, jumpToLeft, 0) \
  M(ScrollView, jumpToRight, 0) \
  M(ScrollView, jumpToTopLeft, 0) \
  M(ScrollView, jumpToTopRight, 0) \
  M(ScrollView, jumpToBottomLeft, 0) \
  M(ScrollView, jumpToBottomRight, 0) \
  M(ScrollView, jumpToPercentVertical, 1) \
  M(ScrollView, jumpToPercentHorizontal, 1) \
  M(ScrollView, jumpToPercentBothDirection, 1) \
  M(ScrollView, scrollToTop, 2) \
  M(ScrollView, scrollToBottom, 2) \
  M(ScrollView, scrollToLeft, 2) \
  M(ScrollView, scrollToRight, 2) \
  M(ScrollView, scrollToTopLeft, 2) \
  M(ScrollView, scrollToTopRight, 2) \
  M(ScrollView, scrollToBottomLeft, 2) \
  M(ScrollView, scrollToBottomRight, 2) \
  M(ScrollView, scrollToPercentVertical, 3) \
  M(ScrollView, scrollToPercentHorizontal, 3) \
  M(ScrollView, scrollToPercentBothDirection, 3) \
  M(ScrollView, stopAutoScroll, 0) \
  M(ScrollView, getDirection, 0) \
  M(ScrollView, setDirection, 1) \
  M(ScrollView, getInnerContainer, 0) \
  M(ScrollView, getInnerContainerPosition, 0) \
  M(ScrollView, setInnerContainerPosition, 1) \
  M(ScrollView, getInnerContainerSize, 0) \
  M(ScrollView, setInnerContainerSize, 1) \
  M(ScrollView, isBounceEnabled, 0) \
  M(ScrollView, setBounceEnabled, 1) \
  M(ScrollView, isInertiaScrollEnabled, 0) \
  M(ScrollView, setInertiaScrollEnabled, 1) \
  M(ScrollView, isScrollBarEnabled, 0) \
  M(ScrollView, setScrollBarEnabled, 1) \
  M(ScrollView, isScrollBarAutoHideEnabled, 0) \
  M(ScrollView, setScrollBarAutoHideEnabled, 1) \
  M(ScrollView, getScrollBarAutoHideTime, 0) \
  M(ScrollView, setScrollBarAutoHideTime, 1) \
  M(ScrollView, getScrollBarColor, 0) \
  M(ScrollView, setScrollBarColor, 1) \
  M(ScrollView, getScrollBarOpacity, 0) \
  M(ScrollView, setScrollBarOpacity, 1) \
  M(ScrollView, getScrollBarWidth, 0) \
  M(ScrollView, setScrollBarWidth, 1) \
  M(ScrollView, getTouchTotalTimeThreshold, 0) \
  M(ScrollView, setTouchTotalTimeThreshold, 1) \
  M(ScrollView, getScrollBarPositionFromCornerForHorizontal, 0) \
  M(ScrollView, getScrollBarPositionFromCornerForVertical, 0) \
  M(ScrollView, setScrollBarPositionFromCorner, 1) \
  M(ScrollView, setScrollBarPositionFromCornerForHorizontal, 1) \
  M(ScrollView, setScrollBarPositionFromCornerForVertical, 1)
// clang-format on
SCROLL_VIEW_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_ScrollView_methods[] = {
    SCROLL_VIEW_METHODS(UI_ROW, UI_ROW) MX_FN(ui_ScrollView, ctor, 0), JS_FS_END};
// The method table above has no comma between the list and its ctor row because UI_ROW ends a row
// with its own comma. JS_FS_END has to stay last, since the script engine reads the array up to
// that terminator. The factory names create without a signature, which works while the name has
// one meaning; if the engine class gained an overload, the address would need a signature, as
// TextField's create has.
MX_NAMED_FACTORY(js_mirelx_ui_ScrollView_create, &ScrollView::create, "mirel2d::ui::ScrollView")
MX_CREATE_TABLE(ui_ScrollView, 0)

// ---------------------------------------------------------------------------
// mxui.ScrollViewBar: made from (scroll view, direction), with no count test
// in the constructor and ctor.

using BarArgs = std::tuple<ScrollView*, ScrollView::Direction>;

// The argument types written here are the same pair as in BarArgs, which the ctor native below
// converts. The two are not linked, so a change to one must be made in the other, or `new` and
// ctor would accept different arguments.
MX_NAMED_CONSTRUCTOR(js_mirelx_ui_ScrollViewBar_constructor, ScrollViewBar, "mirel2d::ui::ScrollViewBar", ScrollView*,
                     ScrollView::Direction)

MX_NATIVE(js_mirelx_ui_ScrollViewBar_ctor) {
  // Supplies the `site` that is passed on below for error reports. The string repeats the native's
  // name and has to be changed with it.
  MX_SITE("js_mirelx_ui_ScrollViewBar_ctor");
  using namespace jsb_shape;
  // The object is made in a callback, so no argument is converted and no bar exists until
  // ctor_native_made runs it. The callback captures cx, argc, vp and site by reference and may
  // therefore run only while this native is still active. Its return type is written out because
  // one return gives nullptr and the other a ScrollViewBar*, which the compiler could not deduce
  // as a single type.
  return ctor_native_made<ScrollViewBar>(cx, argc, vp, "mirel2d::ui::ScrollViewBar", site, [&]() -> ScrollViewBar* {
    // CallArgsFromVp wraps the same argc and vp that this native was given; it copies no values.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CallFrame f{cx, args};
    // Holds the converted values, one slot for each type in BarArgs. It has to stay alive until
    // the constructor call below has read both slots.
    Storages<BarArgs>::type s;
    // The 2 must equal the number of types in BarArgs: with 1, only the scroll view would be
    // converted and the direction slot would be read without having been filled. A failed
    // conversion returns null here, so the constructor is not reached with half of its arguments.
    if (!finish_conversion(cx, convert_all<BarArgs>(f, s, std::make_index_sequence<2>{}), site)) return nullptr;
    // Slot 0 is the scroll view and slot 1 the direction, in BarArgs order, which is also the
    // order of the constructor's parameters.
    return new ScrollViewBar(std::get<0>(s), std::get<1>(s));
  });
}

// clang-format off
#define SCROLL_VIEW_BAR_METHODS(M, H) \
  M(ScrollViewBar, getAutoHideTime, 0) \
  M(ScrollViewBar, getPositionFromCorner, 0) \
  M(ScrollViewBar, getWidth, 0) \
  M(ScrollViewBar, isAutoHideEnabled, 0) \
  M(ScrollViewBar, onScrolled, 1) \
  M(ScrollViewBar, setAutoHideEnabled, 1) \
  M(ScrollViewBar, setAutoHideTime, 1) \
  M(ScrollViewBar, setPositionFromCorner, 1) \
  M(ScrollViewBar, setWidth, 1)
// clang-format on
SCROLL_VIEW_BAR_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_ScrollViewBar_methods[] = {
    SCROLL_VIEW_BAR_METHODS(UI_ROW, UI_ROW) MX_FN(ui_ScrollViewBar, ctor, 0), JS_FS_END};
// The factory takes its parameters from the engine's create function and not from BarArgs, so an
// edit to BarArgs changes ctor but leaves create as it is.
MX_NAMED_FACTORY(js_mirelx_ui_ScrollViewBar_create, &ScrollViewBar::create, "mirel2d::ui::ScrollViewBar")
MX_CREATE_TABLE(ui_ScrollViewBar, 2)

// ---------------------------------------------------------------------------
// mxui.ListView

MX_BIND_METHOD(ui_ListView, addEventListener,
               MX_MEMBER(ListView, addEventListener, void(const ListView::ccListViewCallback&)))
MX_METHOD_OVERLOADS(ui_ListView, scrollToItem,
                    MX_MEMBER(ListView, scrollToItem, void(ssize_t, const Vec2&, const Vec2&, float)),
                    MX_MEMBER(ListView, scrollToItem, void(ssize_t, const Vec2&, const Vec2&)))
// clang-format off
#define LIST_VIEW_METHODS(M, H) \
  M(ListView, doLayout, 0) \
  M(ListView, getBottommostItemInCurrentView, 0) \
  M(ListView, getCenterItemInCurrentView, 0) \
  M(ListView, getLeftmostItemInCurrentView, 0) \
  M(ListView, getRightmostItemInCurrentView, 0) \
  M(ListView, getTopmostItemInCurrentView, 0) \
  M(ListView, getClosestItemToPosition, 2) \
  M(ListView, getClosestItemToPositionInCurrentView, 2) \
  M(ListView, getCurSelectedIndex, 0) \
  M(ListView, setCurSelectedIndex, 1) \
  M(ListView, getIndex, 1) \
  M(ListView, getItem, 1) \
  M(ListView, getItems, 0) \
  M(ListView, getItemsMargin, 0) \
  M(ListView, setItemsMargin, 1) \
  M(ListView, getMagneticAllowedOutOfBoundary, 0) \
  M(ListView, setMagneticAllowedOutOfBoundary, 1) \
  M(ListView, getMagneticType, 0) \
  M(ListView, setMagneticType, 1) \
  M(ListView, getScrollDuration, 0) \
  M(ListView, setScrollDuration, 1) \
  M(ListView, insertCustomItem, 2) \
  M(ListView, insertDefaultItem, 1) \
  M(ListView, jumpToItem, 3) \
  M(ListView, pushBackCustomItem, 1) \
  M(ListView, pushBackDefaultItem, 0) \
  M(ListView, removeAllItems, 0) \
  M(ListView, removeLastItem, 0) \
  M(ListView, removeItem, 1) \
  M(ListView, setGravity, 1) \
  M(ListView, setItemModel, 1) \
  H(ListView, addEventListener, 1) \
  H(ListView, scrollToItem, 3)
// clang-format on
LIST_VIEW_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_ListView_methods[] = {LIST_VIEW_METHODS(UI_ROW, UI_ROW) MX_FN(ui_ListView, ctor, 0),
                                                        JS_FS_END};
// In the list above, scrollToItem covers two engine forms under one script name: (index, position,
// anchor) selects the form with three parameters, and a fourth argument, the float, selects the
// longer one. The length 3 in its row is what the script function reports as its length and does
// not limit a call to three arguments. addEventListener spells out its signature so that the
// binding takes the callback type of ListView itself.
MX_NAMED_FACTORY(js_mirelx_ui_ListView_create, &ListView::create, "mirel2d::ui::ListView")
MX_CREATE_TABLE(ui_ListView, 0)

// ---------------------------------------------------------------------------
// mxui.PageView

MX_BIND_METHOD(ui_PageView, addEventListener,
               MX_MEMBER(PageView, addEventListener, void(const PageView::ccPageViewCallback&)))
MX_BIND_METHOD(ui_PageView, scrollToItem, MX_MEMBER(PageView, scrollToItem, void(ssize_t)))
MX_BIND_METHOD(ui_PageView, scrollToPage, MX_MEMBER(PageView, scrollToPage, void(ssize_t)))
MX_METHOD_DEFAULTS(ui_PageView, setIndicatorIndexNodesTexture, &PageView::setIndicatorIndexNodesTexture, 1,
                   TextureResType::LOCAL)
// clang-format off
#define PAGE_VIEW_METHODS(M, H) \
  M(PageView, addPage, 1) \
  M(PageView, insertPage, 2) \
  M(PageView, removePage, 1) \
  M(PageView, removePageAtIndex, 1) \
  M(PageView, removeAllPages, 0) \
  M(PageView, getCurrentPageIndex, 0) \
  M(PageView, setCurrentPageIndex, 1) \
  M(PageView, setAutoScrollStopEpsilon, 1) \
  M(PageView, getIndicatorEnabled, 0) \
  M(PageView, setIndicatorEnabled, 1) \
  M(PageView, getIndicatorIndexNodesColor, 0) \
  M(PageView, setIndicatorIndexNodesColor, 1) \
  M(PageView, getIndicatorSelectedIndexColor, 0) \
  M(PageView, setIndicatorSelectedIndexColor, 1) \
  M(PageView, getIndicatorIndexNodesScale, 0) \
  M(PageView, setIndicatorIndexNodesScale, 1) \
  M(PageView, getIndicatorSpaceBetweenIndexNodes, 0) \
  M(PageView, setIndicatorSpaceBetweenIndexNodes, 1) \
  M(PageView, getIndicatorPosition, 0) \
  M(PageView, setIndicatorPosition, 1) \
  M(PageView, getIndicatorPositionAsAnchorPoint, 0) \
  M(PageView, setIndicatorPositionAsAnchorPoint, 1) \
  H(PageView, addEventListener, 1) \
  H(PageView, scrollToItem, 1) \
  H(PageView, scrollToPage, 1) \
  H(PageView, setIndicatorIndexNodesTexture, 1)
// clang-format on
PAGE_VIEW_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_PageView_methods[] = {PAGE_VIEW_METHODS(UI_ROW, UI_ROW) MX_FN(ui_PageView, ctor, 0),
                                                        JS_FS_END};
// PageView's scrollToItem is bound to the form that takes an index alone, unlike the ListView
// native of the same name, which has two longer forms. For setIndicatorIndexNodesTexture one
// argument is required: a call with one is completed with TextureResType::LOCAL, and a call with
// two gives its own resource type. That is why its row reports length 1 although the engine member
// takes two parameters.
MX_NAMED_FACTORY(js_mirelx_ui_PageView_create, &PageView::create, "mirel2d::ui::PageView")
MX_CREATE_TABLE(ui_PageView, 0)
