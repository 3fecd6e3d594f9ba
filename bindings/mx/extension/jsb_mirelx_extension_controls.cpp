// Natives of mx.Control, the base of the extension controls, its class
// registration, and the targets through which scripts hear control events.

#include "2d/Label.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/Log.h"
#include "bindings/mx/extension/jsb_mirelx_assets_manager.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_schedule_wrappers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "event/Touch.h"
#include "extension/Control.h"
#include "extension/ControlButton.h"
#include "extension/ControlColourPicker.h"
#include "extension/ControlPotentiometer.h"
#include "extension/ControlSlider.h"
#include "extension/ControlStepper.h"
#include "extension/ControlSwitch.h"
#include "js/PropertySpec.h"
#include "ui/UIScale9Sprite.h"

// Exposes native control classes to scripts through X-macro lists: each METHODS or STATICS macro
// names the rows of one class, MX_BIND defines natives that need chosen overloads or a
// constructor, and the table macros at the end expand the lists. Event targets are written by
// hand, since a script function must be turned into something a control can call. Adding one
// checks the arguments, finds or makes the control's record of targets, stores a wrapper there and
// registers it with the control; an event then runs from the control through the wrapper into
// script. Removing undoes the same steps, matching on target object, function and mask. Both
// depend on the control's user object slot, which holds that record and cannot be shared with
// another user.
#define MX_SOURCE_PATH "auto/jsb_mirelx_extension_auto"
#undef MX_BIND_PREFIX
#undef MX_BIND_NAMESPACE
// The #undef lines above let these values replace any that an included header has set. The prefix
// matches the start of the names that the MX_BIND lines spell out in full, such as
// js_mirelx_extension_Control_constructor, so the two have to change together.
#define MX_BIND_PREFIX js_mirelx_extension_
#define MX_BIND_NAMESPACE mirel2d::extension

using mirel2d::Sprite;

// clang-format off
#define CONTROL_METHODS(M, B, R) \
  M(Control, getState) \
  M(Control, getTouchLocation) \
  M(Control, hasVisibleParents) \
  M(Control, isEnabled) \
  M(Control, isHighlighted) \
  M(Control, isSelected) \
  M(Control, isTouchInside) \
  M(Control, needsLayout) \
  M(Control, sendActionsForControlEvents) \
  M(Control, setEnabled) \
  M(Control, setHighlighted) \
  M(Control, setSelected) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("addTargetWithActionForControlEvents", js_control_add_target, 3)) \
  R(MX_FN_AS("removeTargetWithActionForControlEvents", js_control_remove_target, 3))
// clang-format on

// clang-format off
#define CONTROL_STATICS(S, F, B, R) \
  F(Control, create)
// clang-format on

MX_BIND(js_mirelx_extension_Control_constructor, default_constructor<Control>("mirel2d::extension::Control"))

// clang-format off
#define BUTTON_METHODS(M, B, R) \
  M(ControlButton, setTitleForState) \
  M(ControlButton, getTitleForState) \
  M(ControlButton, setTitleColorForState) \
  M(ControlButton, getTitleColorForState) \
  M(ControlButton, setTitleLabelForState) \
  M(ControlButton, getTitleLabelForState) \
  M(ControlButton, setTitleTTFForState) \
  M(ControlButton, getTitleTTFForState) \
  M(ControlButton, setTitleTTFSizeForState) \
  M(ControlButton, getTitleTTFSizeForState) \
  M(ControlButton, setTitleBMFontForState) \
  M(ControlButton, getTitleBMFontForState) \
  M(ControlButton, setBackgroundSpriteForState) \
  M(ControlButton, getBackgroundSpriteForState) \
  M(ControlButton, setBackgroundSpriteFrameForState) \
  M(ControlButton, doesAdjustBackgroundImage) \
  M(ControlButton, getBackgroundSprite) \
  B(ControlButton, getCurrentTitle, method_overloads<&ControlButton::getCurrentTitle>()) \
  M(ControlButton, getCurrentTitleColor) \
  M(ControlButton, getHorizontalOrigin) \
  M(ControlButton, getLabelAnchorPoint) \
  M(ControlButton, getPreferredSize) \
  M(ControlButton, getScaleRatio) \
  M(ControlButton, getTitleLabel) \
  M(ControlButton, getVerticalMargin) \
  M(ControlButton, getZoomOnTouchDown) \
  M(ControlButton, initWithBackgroundSprite) \
  M(ControlButton, initWithLabelAndBackgroundSprite) \
  M(ControlButton, initWithTitleAndFontNameAndFontSize) \
  M(ControlButton, isPushed) \
  M(ControlButton, setAdjustBackgroundImage) \
  M(ControlButton, setBackgroundSprite) \
  M(ControlButton, setLabelAnchorPoint) \
  M(ControlButton, setMargins) \
  M(ControlButton, setPreferredSize) \
  M(ControlButton, setScaleRatio) \
  M(ControlButton, setTitleLabel) \
  M(ControlButton, setZoomOnTouchDown) \
  B(ControlButton, ctor, ctor<ControlButton>("mirel2d::extension::ControlButton"))
// clang-format on
// Any argument at all is the plain count message.
namespace {
using N = mirel2d::Node*;
using N9 = mirel2d::ui::Scale9Sprite*;
using Str = const std::string&;
}  // namespace
// By count, and for three arguments title and font before label and background.
MX_BIND(js_mirelx_extension_ControlButton_create,
        static_overloads<MX_STATIC_MEMBER(ControlButton, create, ControlButton*(N9)),
                         MX_STATIC_MEMBER(ControlButton, create, ControlButton*()),
                         MX_STATIC_MEMBER(ControlButton, create, ControlButton*(N, N9)),
                         MX_STATIC_MEMBER(ControlButton, create, ControlButton*(Str, Str, float)),
                         MX_STATIC_MEMBER(ControlButton, create, ControlButton*(N, N9, bool))>())
MX_BIND(js_mirelx_extension_ControlButton_constructor,
        default_constructor<ControlButton>("mirel2d::extension::ControlButton"))

// clang-format off
#define SLIDER_METHODS(M, B, R) \
  M(ControlSlider, getValue) \
  M(ControlSlider, setValue) \
  M(ControlSlider, getMinimumValue) \
  M(ControlSlider, setMinimumValue) \
  M(ControlSlider, getMaximumValue) \
  M(ControlSlider, setMaximumValue) \
  M(ControlSlider, getMinimumAllowedValue) \
  M(ControlSlider, setMinimumAllowedValue) \
  M(ControlSlider, getMaximumAllowedValue) \
  M(ControlSlider, setMaximumAllowedValue) \
  M(ControlSlider, getBackgroundSprite) \
  M(ControlSlider, setBackgroundSprite) \
  M(ControlSlider, getProgressSprite) \
  M(ControlSlider, setProgressSprite) \
  M(ControlSlider, getThumbSprite) \
  M(ControlSlider, setThumbSprite) \
  M(ControlSlider, getSelectedThumbSprite) \
  M(ControlSlider, setSelectedThumbSprite) \
  M(ControlSlider, locationFromTouch) \
  B(ControlSlider, initWithSprites, counted<3>(method_overloads<MX_MEMBER(ControlSlider, initWithSprites, bool(Sprite*, Sprite*, Sprite*)), MX_MEMBER(ControlSlider, initWithSprites, bool(Sprite*, Sprite*, Sprite*, Sprite*))>())) \
  B(ControlSlider, ctor, ctor<ControlSlider>("mirel2d::extension::ControlSlider"))
// clang-format on
// Three arguments: sprites before file names; four: file names before sprites.
namespace {
using S = Sprite*;
using F = const char*;
}  // namespace
// The order of this list matters wherever an argument could convert both to a sprite and to a
// string. With three arguments the (S, S, S) form is listed ahead of (F, F, F), but with four (F,
// F, F, F) is ahead of (S, S, S, S), so regrouping the entries by type would change which overload
// such a call reaches.
MX_BIND(js_mirelx_extension_ControlSlider_create,
        static_overloads<MX_STATIC_MEMBER(ControlSlider, create, ControlSlider*(S, S, S)),
                         MX_STATIC_MEMBER(ControlSlider, create, ControlSlider*(F, F, F)),
                         MX_STATIC_MEMBER(ControlSlider, create, ControlSlider*(F, F, F, F)),
                         MX_STATIC_MEMBER(ControlSlider, create, ControlSlider*(S, S, S, S))>())
MX_BIND(js_mirelx_extension_ControlSlider_constructor,
        default_constructor<ControlSlider>("mirel2d::extension::ControlSlider"))

// clang-format off
#define STEPPER_METHODS(M, B, R) \
  M(ControlStepper, getValue) \
  M(ControlStepper, setValue) \
  M(ControlStepper, setMinimumValue) \
  M(ControlStepper, setMaximumValue) \
  M(ControlStepper, setStepValue) \
  M(ControlStepper, setValueWithSendingEvent) \
  M(ControlStepper, setWraps) \
  M(ControlStepper, isContinuous) \
  M(ControlStepper, getMinusLabel) \
  M(ControlStepper, setMinusLabel) \
  M(ControlStepper, getPlusLabel) \
  M(ControlStepper, setPlusLabel) \
  M(ControlStepper, getMinusSprite) \
  M(ControlStepper, setMinusSprite) \
  M(ControlStepper, getPlusSprite) \
  M(ControlStepper, setPlusSprite) \
  M(ControlStepper, initWithMinusSpriteAndPlusSprite) \
  M(ControlStepper, startAutorepeat) \
  M(ControlStepper, stopAutorepeat) \
  M(ControlStepper, updateLayoutUsingTouchLocation) \
  B(ControlStepper, ctor, ctor<ControlStepper>("mirel2d::extension::ControlStepper"))
// clang-format on
// clang-format off
#define STEPPER_STATICS(S, F, B, R) \
  F(ControlStepper, create)
// clang-format on
MX_BIND(js_mirelx_extension_ControlStepper_constructor,
        default_constructor<ControlStepper>("mirel2d::extension::ControlStepper"))

// clang-format off
#define POTENTIOMETER_METHODS(M, B, R) \
  M(ControlPotentiometer, angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint) \
  M(ControlPotentiometer, distanceBetweenPointAndPoint) \
  M(ControlPotentiometer, getValue) \
  M(ControlPotentiometer, setValue) \
  M(ControlPotentiometer, getMinimumValue) \
  M(ControlPotentiometer, setMinimumValue) \
  M(ControlPotentiometer, getMaximumValue) \
  M(ControlPotentiometer, setMaximumValue) \
  M(ControlPotentiometer, getPreviousLocation) \
  M(ControlPotentiometer, setPreviousLocation) \
  M(ControlPotentiometer, getProgressTimer) \
  M(ControlPotentiometer, setProgressTimer) \
  M(ControlPotentiometer, getThumbSprite) \
  M(ControlPotentiometer, setThumbSprite) \
  M(ControlPotentiometer, initWithTrackSprite_ProgressTimer_ThumbSprite) \
  M(ControlPotentiometer, potentiometerBegan) \
  M(ControlPotentiometer, potentiometerMoved) \
  M(ControlPotentiometer, potentiometerEnded) \
  B(ControlPotentiometer, ctor, ctor<ControlPotentiometer>("mirel2d::extension::ControlPotentiometer"))
// clang-format on
// clang-format off
#define POTENTIOMETER_STATICS(S, F, B, R) \
  F(ControlPotentiometer, create)
// clang-format on
MX_BIND(js_mirelx_extension_ControlPotentiometer_constructor,
        default_constructor<ControlPotentiometer>("mirel2d::extension::ControlPotentiometer"))

// clang-format off
#define SWITCH_METHODS(M, B, R) \
  M(ControlSwitch, isOn) \
  M(ControlSwitch, hasMoved) \
  B(ControlSwitch, setOn, counted<1>(method_overloads<MX_MEMBER(ControlSwitch, setOn, void(bool)), MX_MEMBER(ControlSwitch, setOn, void(bool, bool))>())) \
  M(ControlSwitch, locationFromTouch) \
  B(ControlSwitch, initWithMaskSprite, counted<4>(method_overloads<MX_MEMBER(ControlSwitch, initWithMaskSprite, bool(S, S, S, S, L, L)), MX_MEMBER(ControlSwitch, initWithMaskSprite, bool(S, S, S, S))>())) \
  B(ControlSwitch, ctor, ctor<ControlSwitch>("mirel2d::extension::ControlSwitch"))
// clang-format on
namespace {
using L = mirel2d::Label*;
}  // namespace
// Four and six arguments are told apart by count alone; no entry takes five. S comes from the
// slider's aliases further up. SWITCH_METHODS mentions L before the alias is declared, which
// compiles because a macro body is only looked up where it is expanded, in the table at the end.
// The same holds for the js_control_ functions named in CONTROL_METHODS.
MX_BIND(js_mirelx_extension_ControlSwitch_create,
        static_overloads<MX_STATIC_MEMBER(ControlSwitch, create, ControlSwitch*(S, S, S, S)),
                         MX_STATIC_MEMBER(ControlSwitch, create, ControlSwitch*(S, S, S, S, L, L))>())
MX_BIND(js_mirelx_extension_ControlSwitch_constructor,
        default_constructor<ControlSwitch>("mirel2d::extension::ControlSwitch"))

// clang-format off
#define COLOUR_PICKER_METHODS(M, B, R) \
  M(ControlColourPicker, colourSliderValueChanged) \
  M(ControlColourPicker, hueSliderValueChanged) \
  M(ControlColourPicker, getBackground) \
  M(ControlColourPicker, setBackground) \
  M(ControlColourPicker, getHuePicker) \
  M(ControlColourPicker, setHuePicker) \
  M(ControlColourPicker, getcolourPicker) \
  M(ControlColourPicker, setcolourPicker) \
  B(ControlColourPicker, ctor, ctor<ControlColourPicker>("mirel2d::extension::ControlColourPicker"))
// clang-format on
// clang-format off
#define COLOUR_PICKER_STATICS(S, F, B, R) \
  F(ControlColourPicker, create)
// clang-format on
MX_BIND(js_mirelx_extension_ControlColourPicker_constructor,
        default_constructor<ControlColourPicker>("mirel2d::extension::ControlColourPicker"))

// clang-format off
#define HUE_PICKER_METHODS(M, B, R) \
  M(ControlHuePicker, getBackground) \
  M(ControlHuePicker, setBackground) \
  M(ControlHuePicker, getSlider) \
  M(ControlHuePicker, setSlider) \
  M(ControlHuePicker, getHue) \
  M(ControlHuePicker, setHue) \
  M(ControlHuePicker, getHuePercentage) \
  M(ControlHuePicker, setHuePercentage) \
  M(ControlHuePicker, getStartPos) \
  M(ControlHuePicker, initWithTargetAndPos)
// clang-format on
// clang-format off
#define HUE_PICKER_STATICS(S, F, B, R) \
  F(ControlHuePicker, create)
// clang-format on
MX_BIND(js_mirelx_extension_ControlHuePicker_constructor,
        default_constructor<ControlHuePicker>("mirel2d::extension::ControlHuePicker"))

// clang-format off
#define FIELD_PICKER_METHODS(M, B, R) \
  M(ControlSaturationBrightnessPicker, getBackground) \
  M(ControlSaturationBrightnessPicker, getOverlay) \
  M(ControlSaturationBrightnessPicker, getShadow) \
  M(ControlSaturationBrightnessPicker, getSlider) \
  M(ControlSaturationBrightnessPicker, getBrightness) \
  M(ControlSaturationBrightnessPicker, getSaturation) \
  M(ControlSaturationBrightnessPicker, getStartPos) \
  M(ControlSaturationBrightnessPicker, initWithTargetAndPos)
// clang-format on
// clang-format off
#define FIELD_PICKER_STATICS(S, F, B, R) \
  F(ControlSaturationBrightnessPicker, create)
// clang-format on
MX_BIND(js_mirelx_extension_ControlSaturationBrightnessPicker_constructor,
        default_constructor<ControlSaturationBrightnessPicker>("mirel2d::extension::ControlSaturationBrightnessPicker"))

// ---------------------------------------------------------------------------
// Targets: one per (target object, callback, mask) added to a control. The
// control's script object owns the callback and the target object as native
// references, so neither dies while the control can call them, and no cycle
// through the control is rooted.

namespace {

// Adapter between a control's native target-and-handler call and one script function. The base
// class holds the function and the target object; this class adds the mask, which is part of the
// target's identity. Instances are reference counted and kept in the ControlTargets list of their
// control.
class ControlTarget : public JSCallbackWrapper {
 public:
  // The owner is the script object of the control, not the target object passed by the script. The
  // target object is set separately with setCallbackThis, and only when there is one.
  ControlTarget(JS::HandleValue owner, int mask) : JSCallbackWrapper(owner), _mask(mask) {}
  // Read by same_target to tell apart registrations of the same function and object under
  // different masks.
  int mask() const { return _mask; }

  // Calls the script function with the target object as this, and the
  // control's object and the event as arguments.
  void handleControlEvent(mirel2d::Ref* sender, Control::EventType event) {
    ScriptingCore* core = ScriptingCore::peekInstance();
    JSContext* cx = core ? core->scriptContext() : nullptr;
    // Nothing can be delivered without a script context, or once the wrapper is no longer live, so
    // the event is dropped quietly. This comes before any rooting, which needs a valid context.
    if (!cx || !live()) return;
    // The script receives the control's script object as its first argument, so a sender without a
    // proxy cannot be reported to it. The event is logged and dropped, and no new script object is
    // made for it.
    JSProxy* proxy = proxy_for_native(sender);
    if (!proxy) {
      mirel2d::log("Failed to get proxy for control button %p", static_cast<void*>(sender));
      return;
    }
    // The event arrives from native code, so the realm for the call has to be entered explicitly.
    // The global is tested first because JSAutoRealm needs a real object to enter.
    JS::RootedObject global(cx, core->mainGlobalObject());
    if (!global) return;
    JSAutoRealm ar(cx, global);
    // The function and target are copied into rooted locals. The garbage collector can then trace
    // them during the call, and the call does not rely on the wrapper's own fields if the script
    // removes this very target while it runs.
    JS::RootedValue fn(cx, callbackFunction()), thisv(cx, callbackThis()), rval(cx);
    if (!fn.isObject()) return;
    JS::RootedValueArray<2> argv(cx);
    argv[0].setObject(*proxy->obj.get());
    // This is the event the control passed in, not the stored mask. If a target was added with
    // mask 3 and the control reports event 2, the script gets 2 and can tell which event it was.
    argv[1].setInt32(static_cast<int32_t>(event));
    // The handler returns void, so a script exception cannot be handed back to the control. It is
    // reported here instead, and the script's return value is ignored.
    if (!JS::Call(cx, thisv, fn, argv, &rval)) report_callback_failure(cx);
  }

  // Converts the member pointer to the handler type that Control takes. Calling through it is
  // valid only on an object that really is a ControlTarget, which holds here because add passes
  // one together with it. Add and remove both use this function, so they name the same handler.
  static Control::Handler handler() { return static_cast<Control::Handler>(&ControlTarget::handleControlEvent); }

 private:
  // Set at construction and not changed afterwards. Listening to a different mask means adding
  // another target.
  int _mask;
};

// A control's targets, kept as its user object.
class ControlTargets : public mirel2d::Ref {
 public:
  // Strong references, in the order the targets were added. No two entries match under
  // same_target, because add returns early when it finds a match.
  std::vector<mirel2d::RefPtr<ControlTarget>> list;
};

// What target_call works out for its caller. It lives in the frame of the add or remove native, so
// the hold taken during checking also covers the changes made to the control afterwards.
struct TargetCall {
  Control* control = nullptr;
  // The mask's conversion may run script that lets go of the control.
  jsb_native::Hold<Control> hold;
  int mask = 0;
};

// The shared steps of add and remove: the control, three arguments, a
// function as callback and an integer mask. The target may be null.
bool target_call(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, TargetCall* out) {
  // Resolved before the arguments are checked, so a wrong this is reported ahead of a wrong count
  // or type.
  out->control = jsb_native::this_native<Control>(cx, args);
  if (!out->control) return native_fail_invalid_this(cx, site);
  out->hold.take(out->control);
  // The count must be exact: a null target still has to be passed explicitly. This also guarantees
  // that the reads of args[1] and args[2] below, and of args[0] in the callers, refer to arguments
  // that were really given.
  if (args.length() != 3) return native_fail_count(cx, site, args.length(), 3);
  // The isObject test has to come first, because toObject may only be used on a value that holds
  // an object. Callable objects that are not plain functions pass as well.
  if (!args[1].isObject() || !JS::IsCallable(&args[1].toObject())) return native_fail_args(cx, site);
  // Done last, as converting an object to a number can call its valueOf. Whatever callers need
  // from the control's current state, such as its user object, must therefore be read after
  // target_call returns.
  if (!jsval_to_int32(cx, args[2], &out->mask)) {
    return native_fail_message(cx, site, "Error processing control event");
  }
  return true;
}

// Decides whether a stored target is the one described by the arguments. Function and object are
// compared by identity, and the mask must be equal, not merely overlap: a target added with mask 3
// is not found with mask 1, so one event cannot be taken out of a combined registration.
bool same_target(const ControlTarget& t, const JS::CallArgs& args, int mask) {
  // Anything that is not an object counts as no target, just as add stores it. A target added with
  // null is therefore also matched by undefined or by a number.
  const JS::Value target = args[0].isObject() ? args[0] : JS::UndefinedValue();
  const JS::Value held = t.callbackThis();
  return t.mask() == mask && same_value_bits(t.callbackFunction(), args[1]) &&
         (held.isObject() ? same_value_bits(held, target) : !target.isObject());
}

// Registers a script function on a control. Adding the same function, object and mask again
// succeeds without a second registration, so a repeated add does not make the function run twice
// and one remove is enough to undo it.
bool js_control_add_target(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE_UNNAMED("js_mirelx_MXControl_addTargetWithActionForControlEvents");
  TargetCall call;
  if (!target_call(cx, args, site, &call)) return false;
  // In this calling convention the return value shares its slot with the callee, not with this or
  // the arguments. Setting it early therefore covers every successful return below while args[0],
  // args[1] and thisv stay readable.
  args.rval().setUndefined();
  mirel2d::Ref* user = call.control->getUserObject();
  auto* targets = dynamic_cast<ControlTargets*>(user);
  // The cast gives null both for an empty slot and for an object of another type. Only the second
  // case fails: overwriting it would release an object that other code stored on the control.
  if (!targets && user) {
    return jsb_fail_logged(cx, site.file, site.line, site.name, "%s : the control's user object is in use", site.name);
  }
  if (!targets) {
    targets = new ControlTargets();
    call.control->setUserObject(targets);
    // Gives up the creator's reference and leaves the control as the holder. The local pointer
    // stays usable below because the user object slot now keeps the record alive.
    targets->release();
  }
  // Checked before anything is created, so a duplicate leaves both the list and the control
  // untouched.
  for (const auto& t : targets->list)
    if (same_target(*t.get(), args, call.mask)) return true;
  // The wrapper is filled in completely before the control learns of it, so an event can never
  // reach a target that has no function yet.
  auto* target = new ControlTarget(args.thisv(), call.mask);
  target->setCallbackFunction(args[1]);
  // Without an object the callback's this is left as the wrapper starts it. same_target relies on
  // that to recognise targets that were added without one.
  if (args[0].isObject()) target->setCallbackThis(args[0]);
  targets->list.emplace_back(target);
  // The list took its own reference on the line above, so dropping the creator's leaves the list
  // as the owner until remove erases the entry.
  target->release();
  call.control->addTargetWithActionForControlEvents(target, ControlTarget::handler(),
                                                    static_cast<Control::EventType>(call.mask));
  return true;
}

// Takes a registration off a control, given the same three arguments that added it. Asking for one
// that does not exist is not an error: the call returns undefined and changes nothing.
bool js_control_remove_target(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE_UNNAMED("js_mirelx_MXControl_removeTargetWithActionForControlEvents");
  TargetCall call;
  if (!target_call(cx, args, site, &call)) return false;
  args.rval().setUndefined();
  auto* targets = dynamic_cast<ControlTargets*>(call.control->getUserObject());
  // No record means no target was added from script. A foreign user object ends here too, without
  // the error that add gives, as there is nothing to store in the slot.
  if (!targets) return true;
  for (auto it = targets->list.begin(); it != targets->list.end(); ++it) {
    if (!same_target(*it->get(), args, call.mask)) continue;
    // A copy is taken before the erase, which would otherwise drop the list's reference and could
    // destroy the target while its pointer is still needed to unregister it from the control.
    mirel2d::RefPtr<ControlTarget> removed = *it;
    targets->list.erase(it);
    call.control->removeTargetWithActionForControlEvents(removed.get(), ControlTarget::handler(),
                                                         static_cast<Control::EventType>(call.mask));
    // The wrapper must go before the references are put back, since its going is what can drop
    // them. Say function f was added with masks 1 and 2: removing mask 1 can take away the
    // control's only reference to f, and the loop below restores it for the mask 2 target. In the
    // opposite order the restored reference would be lost again.
    removed.reset();
    // Native references are a set: another target of the same function or
    // object keeps its own.
    for (const auto& t : targets->list) {
      // Rooted copies keep both values valid across the two calls, even if the first one should
      // cause a garbage collection.
      JS::RootedValue fn(cx, t->callbackFunction()), thisv(cx, t->callbackThis());
      add_native_ref(args.thisv(), fn);
      add_native_ref(args.thisv(), thisv);
    }
    // The erase made the iterator invalid, so the loop must end here and not advance it. Stopping
    // at one match is enough because add keeps the list free of duplicates.
    break;
  }
  return true;
}

}  // namespace

// The tables of the classes of mx.Control's family (their list is in
// mx/extension/jsb_mirelx_assets_manager.h).
MX_METHOD_TABLE(Control, CONTROL_METHODS)
MX_STATIC_TABLE(Control, CONTROL_STATICS)
MX_METHOD_TABLE(ControlButton, BUTTON_METHODS)
// clang-format off
#define BUTTON_STATICS(S, F, B, R) \
  R(MX_FN(ControlButton, create, 0))
// clang-format on
MX_STATIC_TABLE(ControlButton, BUTTON_STATICS)
MX_METHOD_TABLE(ControlSlider, SLIDER_METHODS)
// clang-format off
#define SLIDER_STATICS(S, F, B, R) \
  R(MX_FN(ControlSlider, create, 3))
// clang-format on
MX_STATIC_TABLE(ControlSlider, SLIDER_STATICS)
MX_METHOD_TABLE(ControlStepper, STEPPER_METHODS)
MX_STATIC_TABLE(ControlStepper, STEPPER_STATICS)
MX_METHOD_TABLE(ControlPotentiometer, POTENTIOMETER_METHODS)
MX_STATIC_TABLE(ControlPotentiometer, POTENTIOMETER_STATICS)
MX_METHOD_TABLE(ControlSwitch, SWITCH_METHODS)
// clang-format off
#define SWITCH_STATICS(S, F, B, R) \
  R(MX_FN(ControlSwitch, create, 4))
// clang-format on
MX_STATIC_TABLE(ControlSwitch, SWITCH_STATICS)
MX_METHOD_TABLE(ControlColourPicker, COLOUR_PICKER_METHODS)
MX_STATIC_TABLE(ControlColourPicker, COLOUR_PICKER_STATICS)
MX_METHOD_TABLE(ControlHuePicker, HUE_PICKER_METHODS)
MX_STATIC_TABLE(ControlHuePicker, HUE_PICKER_STATICS)
MX_METHOD_TABLE(ControlSaturationBrightnessPicker, FIELD_PICKER_METHODS)
MX_STATIC_TABLE(ControlSaturationBrightnessPicker, FIELD_PICKER_STATICS)
