// The natives of mxui.Widget: one declaration each, in the common shape.

#include "jsb_mirelx_ui_auto.h"

#include <typeinfo>

#include "base/Log.h"
#include "event/Touch.h"
#include "jsb_mirelx_tables.h"
#include "jsb_native_shape.h"
#include "ui/UILayout.h"
#include "ui/UIWidget.h"

// Gives script access to the engine's Widget through native functions and two tables that list
// them. Most natives are built straight from a member pointer, while the three listener setters go
// through small free functions. Those take a SenderListener, so the Arg specialization wraps the
// script function on registration and the Result specialization turns the sender into a script
// value when the event fires. Both specializations have to stand before the natives, because a
// template may not be specialized after its first implicit use. Names tie the parts together: a
// table entry finds its native by the pasted name js_mirelx_ui_Widget_ plus member.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_auto"

using mirel2d::ui::Widget;

namespace {

// The engine object that sent a widget event.
struct Sender {
  // A borrowed pointer, held just for the listener call that builds this struct. It is wrapped in
  // a type of its own so that the sender conversion is chosen by type and plain Ref pointers
  // elsewhere are unaffected.
  mirel2d::Ref* ref;
};

// A listener whose first parameter is the sender.
template <class Sig>
struct SenderListener;
// Splits off the sender and keeps the rest in A: void(Ref*, int) gives A = int, and void(Ref*)
// gives an empty pack. The primary template has no body, so a signature without a leading Ref*
// does not compile.
template <class... A>
struct SenderListener<void(mirel2d::Ref*, A...)> {
  // Empty when script passed something that is not a function; the setters below hand it to the
  // engine in that state.
  std::function<void(mirel2d::Ref*, A...)> fn;
};

}  // namespace

// The sender's own script object; null, with a log line, for an engine class
// that has no script class (its listener still runs).
template <>
struct jsb_shape::Result<Sender> {
  // A null sender gives null silently; the log line is kept for a real object that could not be
  // wrapped.
  static JS::Value to(JSContext* cx, const Sender& sender) {
    // Has to come first: the log line below applies typeid to the dereferenced pointer, which
    // throws std::bad_typeid for null.
    if (!sender.ref) return JS::NullValue();
    // The raw object pointer is not rooted. It becomes a value straight away, and the log call in
    // between runs just when it is null, so nothing can collect it on the way.
    JSObject* obj = wrap_native_object<mirel2d::Ref>(cx, sender.ref);
    // The name is whatever the compiler's type_info gives. With GCC or Clang it is mangled, so
    // mirel2d::ui::Widget would print as N7mirel2d2ui6WidgetE.
    if (!obj)
      mirel2d::log("mxui: a %s has no script class; its listener gets a null sender", typeid(*sender.ref).name());
    return JS::ObjectOrNullValue(obj);
  }
};

// As any callback (anything but a function clears it), with the sender converted as above.
template <class... A>
struct jsb_shape::Arg<SenderListener<void(mirel2d::Ref*, A...)>> {
  using storage = SenderListener<void(mirel2d::Ref*, A...)>;
  // Passes the storage on by reference, so the std::function is not copied at this step and the
  // storage must outlive the engine call.
  static const storage& get(storage& s) { return s; }
  // Both exits return Ok, so the type of this argument cannot make the script call fail.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, storage& out) {
    // Cleared before the check, so the early return leaves an empty listener whatever the storage
    // held.
    out.fn = nullptr;
    // A value such as null or 5 leaves here with fn empty and still counts as converted.
    if (!value_is_callable(v)) return ArgStatus::Ok;
    // Shared ownership is needed because std::function copies its target: the copies then refer to
    // one wrapper, which lives until the last of them is destroyed.
    std::shared_ptr<JSFunctionWrapper> wrapper = make_callback_wrapper(f, v);
    // Captures the wrapper by value and nothing else. The frame, the handle and the storage belong
    // to the registering call and may be gone when the event fires.
    out.fn = [wrapper](mirel2d::Ref* sender, A... a) {
      // Sender takes the place of Ref* in the type list, which is what selects the conversion
      // above. For a touch listener the list is Sender, TouchEventType. The lambda returns nothing
      // to the engine.
      callback_body<void, Sender, A...>(*wrapper, Sender{sender}, a...);
    };
    return ArgStatus::Ok;
  }
};

namespace {

// Exists for its parameter type: SenderListener selects the Arg specialization above, which the
// engine setter's own parameter type would not. Script gets the sender and the touch event type.
void add_touch_listener(Widget* self, const SenderListener<void(mirel2d::Ref*, Widget::TouchEventType)>& l) {
  self->addTouchEventListener(l.fn);
}
// Here A is empty, so script gets the sender alone.
void add_click_listener(Widget* self, const SenderListener<void(mirel2d::Ref*)>& l) {
  self->addClickEventListener(l.fn);
}
// Here A is int, so script gets the sender and a number.
void add_mxt_listener(Widget* self, const SenderListener<void(mirel2d::Ref*, int)>& l) {
  self->addMXTEventListener(l.fn);
}

}  // namespace

// Uses one token for both the native's name and the member pointer. It suits members with a single
// signature; an overloaded one, such as updateSizeAndPosition, needs its signatures spelled out
// with MX_MEMBER.
#define UI_WIDGET_METHOD(member) MX_NAMED_METHOD(js_mirelx_ui_Widget_##member, &Widget::member)

// This native keeps the pasted name, but the table lists it as _init through a direct JS_FN, since
// UI_FN would derive the script name init from the same token. For the others, a new member needs
// both a line here and a UI_FN entry; without the entry the methods table does not offer it to
// script.
UI_WIDGET_METHOD(init)
UI_WIDGET_METHOD(isBright)
UI_WIDGET_METHOD(isEnabled)
UI_WIDGET_METHOD(isFlippedX)
UI_WIDGET_METHOD(isFlippedY)
UI_WIDGET_METHOD(isFocusEnabled)
UI_WIDGET_METHOD(isFocused)
UI_WIDGET_METHOD(isHighlighted)
UI_WIDGET_METHOD(isIgnoreContentAdaptWithSize)
UI_WIDGET_METHOD(isLayoutComponentEnabled)
UI_WIDGET_METHOD(isPropagateTouchEvents)
UI_WIDGET_METHOD(isSwallowTouches)
UI_WIDGET_METHOD(isTouchEnabled)
UI_WIDGET_METHOD(isUnifySizeEnabled)
UI_WIDGET_METHOD(getActionTag)
UI_WIDGET_METHOD(getPositionType)
UI_WIDGET_METHOD(getSizeType)
UI_WIDGET_METHOD(getBottomBoundary)
UI_WIDGET_METHOD(getLeftBoundary)
UI_WIDGET_METHOD(getRightBoundary)
UI_WIDGET_METHOD(getTopBoundary)
UI_WIDGET_METHOD(getCallbackName)
UI_WIDGET_METHOD(getCallbackType)
UI_WIDGET_METHOD(getPositionPercent)
UI_WIDGET_METHOD(getSizePercent)
UI_WIDGET_METHOD(getTouchBeganPosition)
UI_WIDGET_METHOD(getTouchEndPosition)
UI_WIDGET_METHOD(getTouchMovePosition)
UI_WIDGET_METHOD(getWorldPosition)
UI_WIDGET_METHOD(getCustomSize)
UI_WIDGET_METHOD(getLayoutSize)
UI_WIDGET_METHOD(getVirtualRendererSize)
UI_WIDGET_METHOD(clone)
UI_WIDGET_METHOD(getLayoutParameter)
UI_WIDGET_METHOD(getVirtualRenderer)
UI_WIDGET_METHOD(requestFocus)
UI_WIDGET_METHOD(ignoreContentAdaptWithSize)
UI_WIDGET_METHOD(setBright)
UI_WIDGET_METHOD(setEnabled)
UI_WIDGET_METHOD(setFlippedX)
UI_WIDGET_METHOD(setFlippedY)
UI_WIDGET_METHOD(setFocusEnabled)
UI_WIDGET_METHOD(setFocused)
UI_WIDGET_METHOD(setHighlighted)
UI_WIDGET_METHOD(setLayoutComponentEnabled)
UI_WIDGET_METHOD(setPropagateTouchEvents)
UI_WIDGET_METHOD(setSwallowTouches)
UI_WIDGET_METHOD(setTouchEnabled)
UI_WIDGET_METHOD(setUnifySizeEnabled)
UI_WIDGET_METHOD(setActionTag)
UI_WIDGET_METHOD(setBrightStyle)
UI_WIDGET_METHOD(setPositionType)
UI_WIDGET_METHOD(setSizeType)
UI_WIDGET_METHOD(setCallbackName)
UI_WIDGET_METHOD(setCallbackType)
UI_WIDGET_METHOD(setPositionPercent)
UI_WIDGET_METHOD(setSizePercent)
UI_WIDGET_METHOD(hitTest)
UI_WIDGET_METHOD(isClippingParentContainsPoint)
UI_WIDGET_METHOD(setLayoutParameter)
UI_WIDGET_METHOD(dispatchFocusEvent)
UI_WIDGET_METHOD(onFocusChange)
UI_WIDGET_METHOD(findNextFocusedWidget)
UI_WIDGET_METHOD(interceptTouchEvent)
UI_WIDGET_METHOD(propagateTouchEvent)
MX_NAMED_METHOD(js_mirelx_ui_Widget_addTouchEventListener, &add_touch_listener)
MX_NAMED_METHOD(js_mirelx_ui_Widget_addClickEventListener, &add_click_listener)
MX_NAMED_METHOD(js_mirelx_ui_Widget_addMXTEventListener, &add_mxt_listener)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_ui_Widget_updateSizeAndPosition,
                          MX_MEMBER(Widget, updateSizeAndPosition, void(const mirel2d::Size&)),
                          MX_MEMBER(Widget, updateSizeAndPosition, void()))

MX_NAMED_FACTORY(js_mirelx_ui_Widget_create, &Widget::create, "mirel2d::ui::Widget")
MX_NAMED_STATIC(js_mirelx_ui_Widget_enableDpadNavigation, &Widget::enableDpadNavigation)
MX_NAMED_STATIC(js_mirelx_ui_Widget_getCurrentFocusedWidget, &Widget::getCurrentFocusedWidget)

#define UI_FN(name, n) MX_FN(ui_Widget, name, n)

const JSFunctionSpec js_mirelx_ui_Widget_methods[] = {UI_FN(setLayoutComponentEnabled, 1),
                                                      UI_FN(setSizePercent, 1),
                                                      UI_FN(getCustomSize, 0),
                                                      UI_FN(getLeftBoundary, 0),
                                                      UI_FN(setBright, 1),
                                                      UI_FN(setFlippedX, 1),
                                                      UI_FN(getVirtualRenderer, 0),
                                                      UI_FN(setPropagateTouchEvents, 1),
                                                      UI_FN(isUnifySizeEnabled, 0),
                                                      UI_FN(getSizePercent, 0),
                                                      UI_FN(setPositionPercent, 1),
                                                      UI_FN(isSwallowTouches, 0),
                                                      UI_FN(getLayoutSize, 0),
                                                      UI_FN(setHighlighted, 1),
                                                      UI_FN(setPositionType, 1),
                                                      UI_FN(isIgnoreContentAdaptWithSize, 0),
                                                      UI_FN(getVirtualRendererSize, 0),
                                                      UI_FN(isHighlighted, 0),
                                                      UI_FN(getLayoutParameter, 0),
                                                      UI_FN(addMXTEventListener, 1),
                                                      UI_FN(getPositionType, 0),
                                                      UI_FN(getTopBoundary, 0),
                                                      UI_FN(ignoreContentAdaptWithSize, 1),
                                                      UI_FN(findNextFocusedWidget, 2),
                                                      UI_FN(isEnabled, 0),
                                                      UI_FN(isFocused, 0),
                                                      UI_FN(getTouchBeganPosition, 0),
                                                      UI_FN(isTouchEnabled, 0),
                                                      UI_FN(getCallbackName, 0),
                                                      UI_FN(getActionTag, 0),
                                                      UI_FN(getWorldPosition, 0),
                                                      UI_FN(isFocusEnabled, 0),
                                                      UI_FN(setFocused, 1),
                                                      UI_FN(setActionTag, 1),
                                                      UI_FN(setTouchEnabled, 1),
                                                      UI_FN(setFlippedY, 1),
                                                      JS_FN("_init", js_mirelx_ui_Widget_init, 0, kNativeFlags),
                                                      UI_FN(setEnabled, 1),
                                                      UI_FN(getRightBoundary, 0),
                                                      UI_FN(setBrightStyle, 1),
                                                      UI_FN(setLayoutParameter, 1),
                                                      UI_FN(clone, 0),
                                                      UI_FN(setFocusEnabled, 1),
                                                      UI_FN(getBottomBoundary, 0),
                                                      UI_FN(isBright, 0),
                                                      UI_FN(dispatchFocusEvent, 2),
                                                      UI_FN(setUnifySizeEnabled, 1),
                                                      UI_FN(isPropagateTouchEvents, 0),
                                                      UI_FN(hitTest, 1),
                                                      UI_FN(isLayoutComponentEnabled, 0),
                                                      UI_FN(requestFocus, 0),
                                                      UI_FN(updateSizeAndPosition, 0),
                                                      UI_FN(onFocusChange, 2),
                                                      UI_FN(getTouchMovePosition, 0),
                                                      UI_FN(getSizeType, 0),
                                                      UI_FN(getCallbackType, 0),
                                                      UI_FN(addTouchEventListener, 1),
                                                      UI_FN(getTouchEndPosition, 0),
                                                      UI_FN(getPositionPercent, 0),
                                                      UI_FN(propagateTouchEvent, 3),
                                                      UI_FN(addClickEventListener, 1),
                                                      UI_FN(isFlippedX, 0),
                                                      UI_FN(isFlippedY, 0),
                                                      UI_FN(isClippingParentContainsPoint, 1),
                                                      UI_FN(setSizeType, 1),
                                                      UI_FN(interceptTouchEvent, 3),
                                                      UI_FN(setCallbackName, 1),
                                                      UI_FN(setCallbackType, 1),
                                                      UI_FN(setSwallowTouches, 1),
                                                      MX_CTOR_ENTRY(ui_Widget),
                                                      JS_FS_END};

// Written out by hand because MX_CREATE_TABLE holds create alone and this class has two more
// statics. The numbers become the functions' length in script and do not limit the arguments.
// JS_FS_END must stay last, as it is how a reader of the table finds the end.
const JSFunctionSpec js_mirelx_ui_Widget_statics[] = {UI_FN(create, 0), UI_FN(enableDpadNavigation, 1),
                                                      UI_FN(getCurrentFocusedWidget, 0), JS_FS_END};
