// The natives of mxui.Widget: one declaration each, in the common form.

#include "bindings/mxui/jsb_mirelx_ui_auto.h"

#include <typeinfo>

#include "base/Log.h"
#include "bindings/mxui/jsb_mirelx_ui_binding.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "event/Touch.h"
#include "ui/UILayout.h"
#include "ui/UIWidget.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_auto"

using mirel2d::ui::Widget;

namespace {

// The engine object that sent a widget event.
struct Sender {
  mirel2d::Ref* ref;
};

// A listener whose first parameter is the sender.
template <class Sig>
struct SenderListener;
template <class... A>
struct SenderListener<void(mirel2d::Ref*, A...)> {
  std::function<void(mirel2d::Ref*, A...)> fn;
};

}  // namespace

// The sender's own script object; null, with a log line, for an engine class
// that has no script class (its listener still runs).
template <>
struct jsb_native::Result<Sender> {
  static JS::Value to(JSContext* cx, const Sender& sender) {
    if (!sender.ref) return JS::NullValue();
    JSObject* obj = wrap_native_object<mirel2d::Ref>(cx, sender.ref);
    if (!obj)
      mirel2d::log("mxui: a %s has no script class; its listener gets a null sender", typeid(*sender.ref).name());
    return JS::ObjectOrNullValue(obj);
  }
};

// As any callback (anything but a function clears it), with the sender converted as above.
template <class... A>
struct jsb_native::Arg<SenderListener<void(mirel2d::Ref*, A...)>> {
  using storage = SenderListener<void(mirel2d::Ref*, A...)>;
  static const storage& get(storage& s) { return s; }
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, storage& out) {
    out.fn = nullptr;
    if (!value_is_callable(v)) return ArgStatus::Ok;
    std::shared_ptr<JSFunctionWrapper> wrapper = make_callback_wrapper(f, v);
    out.fn = [wrapper](mirel2d::Ref* sender, A... a) {
      callback_body<void, Sender, A...>(*wrapper, Sender{sender}, a...);
    };
    return ArgStatus::Ok;
  }
};

namespace {

void add_touch_listener(Widget* self, const SenderListener<void(mirel2d::Ref*, Widget::TouchEventType)>& l) {
  self->addTouchEventListener(l.fn);
}
void add_click_listener(Widget* self, const SenderListener<void(mirel2d::Ref*)>& l) {
  self->addClickEventListener(l.fn);
}
void add_mxt_listener(Widget* self, const SenderListener<void(mirel2d::Ref*, int)>& l) {
  self->addMXTEventListener(l.fn);
}

}  // namespace

// Scripts call the engine init as _init (their own init is the subclass ctor).
MX_BIND(js_mirelx_ui_Widget_init, method<&Widget::init>())

// clang-format off
#define WIDGET_STATICS(S, F, B, R) \
  F(Widget, create) \
  S(Widget, enableDpadNavigation) \
  S(Widget, getCurrentFocusedWidget)
// clang-format on

// The table in its order: the Widget rows, _init, then the rest.
// clang-format off
#define WIDGET_METHODS(M, B, R) \
  M(Widget, setLayoutComponentEnabled) \
  M(Widget, setSizePercent) \
  M(Widget, getCustomSize) \
  M(Widget, getLeftBoundary) \
  M(Widget, setBright) \
  M(Widget, setFlippedX) \
  M(Widget, getVirtualRenderer) \
  M(Widget, setPropagateTouchEvents) \
  M(Widget, isUnifySizeEnabled) \
  M(Widget, getSizePercent) \
  M(Widget, setPositionPercent) \
  M(Widget, isSwallowTouches) \
  M(Widget, getLayoutSize) \
  M(Widget, setHighlighted) \
  M(Widget, setPositionType) \
  M(Widget, isIgnoreContentAdaptWithSize) \
  M(Widget, getVirtualRendererSize) \
  M(Widget, isHighlighted) \
  M(Widget, getLayoutParameter) \
  B(Widget, addMXTEventListener, method<&add_mxt_listener>()) \
  M(Widget, getPositionType) \
  M(Widget, getTopBoundary) \
  M(Widget, ignoreContentAdaptWithSize) \
  M(Widget, findNextFocusedWidget) \
  M(Widget, isEnabled) \
  M(Widget, isFocused) \
  M(Widget, getTouchBeganPosition) \
  M(Widget, isTouchEnabled) \
  M(Widget, getCallbackName) \
  M(Widget, getActionTag) \
  M(Widget, getWorldPosition) \
  M(Widget, isFocusEnabled) \
  M(Widget, setFocused) \
  M(Widget, setActionTag) \
  M(Widget, setTouchEnabled) \
  M(Widget, setFlippedY) \
  R(MX_FN_AS("_init", js_mirelx_ui_Widget_init)) \
  M(Widget, setEnabled) \
  M(Widget, getRightBoundary) \
  M(Widget, setBrightStyle) \
  M(Widget, setLayoutParameter) \
  M(Widget, clone) \
  M(Widget, setFocusEnabled) \
  M(Widget, getBottomBoundary) \
  M(Widget, isBright) \
  M(Widget, dispatchFocusEvent) \
  M(Widget, setUnifySizeEnabled) \
  M(Widget, isPropagateTouchEvents) \
  M(Widget, hitTest) \
  M(Widget, isLayoutComponentEnabled) \
  M(Widget, requestFocus) \
  B(Widget, updateSizeAndPosition, counted<0>(method_overloads<MX_MEMBER(Widget, updateSizeAndPosition, void(const mirel2d::Size&)), MX_MEMBER(Widget, updateSizeAndPosition, void())>())) \
  M(Widget, onFocusChange) \
  M(Widget, getTouchMovePosition) \
  M(Widget, getSizeType) \
  M(Widget, getCallbackType) \
  B(Widget, addTouchEventListener, method<&add_touch_listener>()) \
  M(Widget, getTouchEndPosition) \
  M(Widget, getPositionPercent) \
  M(Widget, propagateTouchEvent) \
  B(Widget, addClickEventListener, method<&add_click_listener>()) \
  M(Widget, isFlippedX) \
  M(Widget, isFlippedY) \
  M(Widget, isClippingParentContainsPoint) \
  M(Widget, setSizeType) \
  M(Widget, interceptTouchEvent) \
  M(Widget, setCallbackName) \
  M(Widget, setCallbackType) \
  M(Widget, setSwallowTouches) \
  R(MX_FN(Widget, ctor, 0))
// clang-format on
MX_METHOD_TABLE(Widget, WIDGET_METHODS)

MX_STATIC_TABLE(Widget, WIDGET_STATICS)
