// Natives of mx.Control, the base of the extension controls, its class
// registration, and the targets through which scripts hear control events.

#include "2d/Label.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/Log.h"
#include "core/ScriptingCore.h"
#include "core/jsb_errors.h"
#include "core/jsb_holders.h"
#include "core/jsb_schedule_wrappers.h"
#include "event/Touch.h"
#include "extension/Control.h"
#include "extension/ControlButton.h"
#include "extension/ControlColourPicker.h"
#include "extension/ControlPotentiometer.h"
#include "extension/ControlSlider.h"
#include "extension/ControlStepper.h"
#include "extension/ControlSwitch.h"
#include "js/PropertySpec.h"
#include "jsb_class_registration.h"
#include "jsb_native_shape.h"
#include "mx/extension/jsb_mirelx_assets_manager.h"
#include "mx/jsb_mirelx_auto.h"
#include "ui/UIScale9Sprite.h"

// Binds the extension controls to script classes on mx and carries control events from native code
// back into script functions. The method and static lists are macros, expanded into function
// tables near the end, and register_extension_control_classes hands those tables to the class
// registration with Control ahead of its subclasses. register_control_target_natives must run
// after that, because it adds the two target functions to the finished mx.Control prototype. A
// script's add call creates a ControlTarget, stores it in the ControlTargets list kept as the
// control's user object, and registers it with the native control. When an event fires, that
// target calls the script function.
#define MX_SOURCE_PATH "auto/jsb_mirelx_extension_controls"

using mirel2d::Sprite;
using mirel2d::extension::Control;
using mirel2d::extension::ControlButton;
using mirel2d::extension::ControlColourPicker;
using mirel2d::extension::ControlHuePicker;
using mirel2d::extension::ControlPotentiometer;
using mirel2d::extension::ControlSaturationBrightnessPicker;
using mirel2d::extension::ControlSlider;
using mirel2d::extension::ControlStepper;
using mirel2d::extension::ControlSwitch;

// The prototype pointers stay null until register_extension_control_classes runs, which passes the
// address of each one in its class spec. Code that reads them has to come after that call. A new
// control class needs a pointer here as well as its tables and its spec.
JSObject* js_mirelx_extension_Control_prototype = nullptr;
JSObject* js_mirelx_extension_ControlButton_prototype = nullptr;
JSObject* js_mirelx_extension_ControlSlider_prototype = nullptr;
JSObject* js_mirelx_extension_ControlStepper_prototype = nullptr;
JSObject* js_mirelx_extension_ControlPotentiometer_prototype = nullptr;
JSObject* js_mirelx_extension_ControlSwitch_prototype = nullptr;
JSObject* js_mirelx_extension_ControlColourPicker_prototype = nullptr;
JSObject* js_mirelx_extension_ControlHuePicker_prototype = nullptr;
JSObject* js_mirelx_extension_ControlSaturationBrightnessPicker_prototype = nullptr;

// clang-format off
#define CONTROL_METHODS(N, B, R) \
  N(js_mirelx_extension_Control_, getState, &Control::getState) \
  N(js_mirelx_extension_Control_, getTouchLocation, &Control::getTouchLocation) \
  N(js_mirelx_extension_Control_, hasVisibleParents, &Control::hasVisibleParents) \
  N(js_mirelx_extension_Control_, isEnabled, &Control::isEnabled) \
  N(js_mirelx_extension_Control_, isHighlighted, &Control::isHighlighted) \
  N(js_mirelx_extension_Control_, isSelected, &Control::isSelected) \
  N(js_mirelx_extension_Control_, isTouchInside, &Control::isTouchInside) \
  N(js_mirelx_extension_Control_, needsLayout, &Control::needsLayout) \
  N(js_mirelx_extension_Control_, sendActionsForControlEvents, &Control::sendActionsForControlEvents) \
  N(js_mirelx_extension_Control_, setEnabled, &Control::setEnabled) \
  N(js_mirelx_extension_Control_, setHighlighted, &Control::setHighlighted) \
  N(js_mirelx_extension_Control_, setSelected, &Control::setSelected)
// clang-format on

// clang-format off
#define CONTROL_STATICS(S, F, B, R) \
  F(js_mirelx_extension_Control_, create, "mirel2d::extension::Control", &Control::create)
// clang-format on

MX_BIND(js_mirelx_extension_Control_constructor, default_constructor<Control>("mirel2d::extension::Control"))

// clang-format off
#define BUTTON_METHODS(N, B, R) \
  N(js_mirelx_extension_ControlButton_, setTitleForState, &ControlButton::setTitleForState) \
  N(js_mirelx_extension_ControlButton_, getTitleForState, &ControlButton::getTitleForState) \
  N(js_mirelx_extension_ControlButton_, setTitleColorForState, &ControlButton::setTitleColorForState) \
  N(js_mirelx_extension_ControlButton_, getTitleColorForState, &ControlButton::getTitleColorForState) \
  N(js_mirelx_extension_ControlButton_, setTitleLabelForState, &ControlButton::setTitleLabelForState) \
  N(js_mirelx_extension_ControlButton_, getTitleLabelForState, &ControlButton::getTitleLabelForState) \
  N(js_mirelx_extension_ControlButton_, setTitleTTFForState, &ControlButton::setTitleTTFForState) \
  N(js_mirelx_extension_ControlButton_, getTitleTTFForState, &ControlButton::getTitleTTFForState) \
  N(js_mirelx_extension_ControlButton_, setTitleTTFSizeForState, &ControlButton::setTitleTTFSizeForState) \
  N(js_mirelx_extension_ControlButton_, getTitleTTFSizeForState, &ControlButton::getTitleTTFSizeForState) \
  N(js_mirelx_extension_ControlButton_, setTitleBMFontForState, &ControlButton::setTitleBMFontForState) \
  N(js_mirelx_extension_ControlButton_, getTitleBMFontForState, &ControlButton::getTitleBMFontForState) \
  B(js_mirelx_extension_ControlButton_, setBackgroundSpriteForState, method<&ControlButton::setBackgroundSpriteForState>()) \
  B(js_mirelx_extension_ControlButton_, getBackgroundSpriteForState, method<&ControlButton::getBackgroundSpriteForState>()) \
  B(js_mirelx_extension_ControlButton_, setBackgroundSpriteFrameForState, method<&ControlButton::setBackgroundSpriteFrameForState>()) \
  N(js_mirelx_extension_ControlButton_, doesAdjustBackgroundImage, &ControlButton::doesAdjustBackgroundImage) \
  N(js_mirelx_extension_ControlButton_, getBackgroundSprite, &ControlButton::getBackgroundSprite) \
  B(js_mirelx_extension_ControlButton_, getCurrentTitle, method_overloads<&ControlButton::getCurrentTitle>()) \
  N(js_mirelx_extension_ControlButton_, getCurrentTitleColor, &ControlButton::getCurrentTitleColor) \
  N(js_mirelx_extension_ControlButton_, getHorizontalOrigin, &ControlButton::getHorizontalOrigin) \
  N(js_mirelx_extension_ControlButton_, getLabelAnchorPoint, &ControlButton::getLabelAnchorPoint) \
  N(js_mirelx_extension_ControlButton_, getPreferredSize, &ControlButton::getPreferredSize) \
  N(js_mirelx_extension_ControlButton_, getScaleRatio, &ControlButton::getScaleRatio) \
  N(js_mirelx_extension_ControlButton_, getTitleLabel, &ControlButton::getTitleLabel) \
  N(js_mirelx_extension_ControlButton_, getVerticalMargin, &ControlButton::getVerticalMargin) \
  N(js_mirelx_extension_ControlButton_, getZoomOnTouchDown, &ControlButton::getZoomOnTouchDown) \
  N(js_mirelx_extension_ControlButton_, initWithBackgroundSprite, &ControlButton::initWithBackgroundSprite) \
  B(js_mirelx_extension_ControlButton_, initWithLabelAndBackgroundSprite, method<&ControlButton::initWithLabelAndBackgroundSprite>()) \
  B(js_mirelx_extension_ControlButton_, initWithTitleAndFontNameAndFontSize, method<&ControlButton::initWithTitleAndFontNameAndFontSize>()) \
  N(js_mirelx_extension_ControlButton_, isPushed, &ControlButton::isPushed) \
  N(js_mirelx_extension_ControlButton_, setAdjustBackgroundImage, &ControlButton::setAdjustBackgroundImage) \
  N(js_mirelx_extension_ControlButton_, setBackgroundSprite, &ControlButton::setBackgroundSprite) \
  N(js_mirelx_extension_ControlButton_, setLabelAnchorPoint, &ControlButton::setLabelAnchorPoint) \
  N(js_mirelx_extension_ControlButton_, setMargins, &ControlButton::setMargins) \
  N(js_mirelx_extension_ControlButton_, setPreferredSize, &ControlButton::setPreferredSize) \
  N(js_mirelx_extension_ControlButton_, setScaleRatio, &ControlButton::setScaleRatio) \
  N(js_mirelx_extension_ControlButton_, setTitleLabel, &ControlButton::setTitleLabel) \
  N(js_mirelx_extension_ControlButton_, setZoomOnTouchDown, &ControlButton::setZoomOnTouchDown) \
  B(js_mirelx_extension_ControlButton_, ctor, ctor<ControlButton>("mirel2d::extension::ControlButton"))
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
#define SLIDER_METHODS(N, B, R) \
  N(js_mirelx_extension_ControlSlider_, getValue, &ControlSlider::getValue) \
  N(js_mirelx_extension_ControlSlider_, setValue, &ControlSlider::setValue) \
  N(js_mirelx_extension_ControlSlider_, getMinimumValue, &ControlSlider::getMinimumValue) \
  N(js_mirelx_extension_ControlSlider_, setMinimumValue, &ControlSlider::setMinimumValue) \
  N(js_mirelx_extension_ControlSlider_, getMaximumValue, &ControlSlider::getMaximumValue) \
  N(js_mirelx_extension_ControlSlider_, setMaximumValue, &ControlSlider::setMaximumValue) \
  N(js_mirelx_extension_ControlSlider_, getMinimumAllowedValue, &ControlSlider::getMinimumAllowedValue) \
  N(js_mirelx_extension_ControlSlider_, setMinimumAllowedValue, &ControlSlider::setMinimumAllowedValue) \
  N(js_mirelx_extension_ControlSlider_, getMaximumAllowedValue, &ControlSlider::getMaximumAllowedValue) \
  N(js_mirelx_extension_ControlSlider_, setMaximumAllowedValue, &ControlSlider::setMaximumAllowedValue) \
  N(js_mirelx_extension_ControlSlider_, getBackgroundSprite, &ControlSlider::getBackgroundSprite) \
  N(js_mirelx_extension_ControlSlider_, setBackgroundSprite, &ControlSlider::setBackgroundSprite) \
  N(js_mirelx_extension_ControlSlider_, getProgressSprite, &ControlSlider::getProgressSprite) \
  N(js_mirelx_extension_ControlSlider_, setProgressSprite, &ControlSlider::setProgressSprite) \
  N(js_mirelx_extension_ControlSlider_, getThumbSprite, &ControlSlider::getThumbSprite) \
  N(js_mirelx_extension_ControlSlider_, setThumbSprite, &ControlSlider::setThumbSprite) \
  N(js_mirelx_extension_ControlSlider_, getSelectedThumbSprite, &ControlSlider::getSelectedThumbSprite) \
  N(js_mirelx_extension_ControlSlider_, setSelectedThumbSprite, &ControlSlider::setSelectedThumbSprite) \
  N(js_mirelx_extension_ControlSlider_, locationFromTouch, &ControlSlider::locationFromTouch) \
  B(js_mirelx_extension_ControlSlider_, initWithSprites, counted<3>(method_overloads<MX_MEMBER(ControlSlider, initWithSprites, bool(Sprite*, Sprite*, Sprite*)), MX_MEMBER(ControlSlider, initWithSprites, bool(Sprite*, Sprite*, Sprite*, Sprite*))>())) \
  B(js_mirelx_extension_ControlSlider_, ctor, ctor<ControlSlider>("mirel2d::extension::ControlSlider"))
// clang-format on
// Three arguments: sprites before file names; four: file names before sprites.
namespace {
using S = Sprite*;
using F = const char*;
}  // namespace
// Two signatures take three arguments and two take four, so the count narrows a call to a pair and
// the argument types settle the rest. The order of the list is the order of preference within a
// pair and has to stay as it is. The aliases S and F work here because this is outside the STATICS
// lists, where the same letters are macro parameters and would be replaced.
MX_BIND(js_mirelx_extension_ControlSlider_create,
        static_overloads<MX_STATIC_MEMBER(ControlSlider, create, ControlSlider*(S, S, S)),
                         MX_STATIC_MEMBER(ControlSlider, create, ControlSlider*(F, F, F)),
                         MX_STATIC_MEMBER(ControlSlider, create, ControlSlider*(F, F, F, F)),
                         MX_STATIC_MEMBER(ControlSlider, create, ControlSlider*(S, S, S, S))>())
MX_BIND(js_mirelx_extension_ControlSlider_constructor,
        default_constructor<ControlSlider>("mirel2d::extension::ControlSlider"))

// clang-format off
#define STEPPER_METHODS(N, B, R) \
  N(js_mirelx_extension_ControlStepper_, getValue, &ControlStepper::getValue) \
  N(js_mirelx_extension_ControlStepper_, setValue, &ControlStepper::setValue) \
  N(js_mirelx_extension_ControlStepper_, setMinimumValue, &ControlStepper::setMinimumValue) \
  N(js_mirelx_extension_ControlStepper_, setMaximumValue, &ControlStepper::setMaximumValue) \
  N(js_mirelx_extension_ControlStepper_, setStepValue, &ControlStepper::setStepValue) \
  N(js_mirelx_extension_ControlStepper_, setValueWithSendingEvent, &ControlStepper::setValueWithSendingEvent) \
  N(js_mirelx_extension_ControlStepper_, setWraps, &ControlStepper::setWraps) \
  N(js_mirelx_extension_ControlStepper_, isContinuous, &ControlStepper::isContinuous) \
  N(js_mirelx_extension_ControlStepper_, getMinusLabel, &ControlStepper::getMinusLabel) \
  N(js_mirelx_extension_ControlStepper_, setMinusLabel, &ControlStepper::setMinusLabel) \
  N(js_mirelx_extension_ControlStepper_, getPlusLabel, &ControlStepper::getPlusLabel) \
  N(js_mirelx_extension_ControlStepper_, setPlusLabel, &ControlStepper::setPlusLabel) \
  N(js_mirelx_extension_ControlStepper_, getMinusSprite, &ControlStepper::getMinusSprite) \
  N(js_mirelx_extension_ControlStepper_, setMinusSprite, &ControlStepper::setMinusSprite) \
  N(js_mirelx_extension_ControlStepper_, getPlusSprite, &ControlStepper::getPlusSprite) \
  N(js_mirelx_extension_ControlStepper_, setPlusSprite, &ControlStepper::setPlusSprite) \
  B(js_mirelx_extension_ControlStepper_, initWithMinusSpriteAndPlusSprite, method<&ControlStepper::initWithMinusSpriteAndPlusSprite>()) \
  N(js_mirelx_extension_ControlStepper_, startAutorepeat, &ControlStepper::startAutorepeat) \
  N(js_mirelx_extension_ControlStepper_, stopAutorepeat, &ControlStepper::stopAutorepeat) \
  B(js_mirelx_extension_ControlStepper_, updateLayoutUsingTouchLocation, method<&ControlStepper::updateLayoutUsingTouchLocation>()) \
  B(js_mirelx_extension_ControlStepper_, ctor, ctor<ControlStepper>("mirel2d::extension::ControlStepper"))
// clang-format on
// clang-format off
#define STEPPER_STATICS(S, F, B, R) \
  F(js_mirelx_extension_ControlStepper_, create, "mirel2d::extension::ControlStepper", &ControlStepper::create)
// clang-format on
MX_BIND(js_mirelx_extension_ControlStepper_constructor,
        default_constructor<ControlStepper>("mirel2d::extension::ControlStepper"))

// clang-format off
#define POTENTIOMETER_METHODS(N, B, R) \
  B(js_mirelx_extension_ControlPotentiometer_, angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint, method<&ControlPotentiometer::angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint>()) \
  B(js_mirelx_extension_ControlPotentiometer_, distanceBetweenPointAndPoint, method<&ControlPotentiometer::distanceBetweenPointAndPoint>()) \
  N(js_mirelx_extension_ControlPotentiometer_, getValue, &ControlPotentiometer::getValue) \
  N(js_mirelx_extension_ControlPotentiometer_, setValue, &ControlPotentiometer::setValue) \
  N(js_mirelx_extension_ControlPotentiometer_, getMinimumValue, &ControlPotentiometer::getMinimumValue) \
  N(js_mirelx_extension_ControlPotentiometer_, setMinimumValue, &ControlPotentiometer::setMinimumValue) \
  N(js_mirelx_extension_ControlPotentiometer_, getMaximumValue, &ControlPotentiometer::getMaximumValue) \
  N(js_mirelx_extension_ControlPotentiometer_, setMaximumValue, &ControlPotentiometer::setMaximumValue) \
  B(js_mirelx_extension_ControlPotentiometer_, getPreviousLocation, method<&ControlPotentiometer::getPreviousLocation>()) \
  B(js_mirelx_extension_ControlPotentiometer_, setPreviousLocation, method<&ControlPotentiometer::setPreviousLocation>()) \
  N(js_mirelx_extension_ControlPotentiometer_, getProgressTimer, &ControlPotentiometer::getProgressTimer) \
  N(js_mirelx_extension_ControlPotentiometer_, setProgressTimer, &ControlPotentiometer::setProgressTimer) \
  N(js_mirelx_extension_ControlPotentiometer_, getThumbSprite, &ControlPotentiometer::getThumbSprite) \
  N(js_mirelx_extension_ControlPotentiometer_, setThumbSprite, &ControlPotentiometer::setThumbSprite) \
  B(js_mirelx_extension_ControlPotentiometer_, initWithTrackSprite_ProgressTimer_ThumbSprite, method<&ControlPotentiometer::initWithTrackSprite_ProgressTimer_ThumbSprite>()) \
  N(js_mirelx_extension_ControlPotentiometer_, potentiometerBegan, &ControlPotentiometer::potentiometerBegan) \
  N(js_mirelx_extension_ControlPotentiometer_, potentiometerMoved, &ControlPotentiometer::potentiometerMoved) \
  N(js_mirelx_extension_ControlPotentiometer_, potentiometerEnded, &ControlPotentiometer::potentiometerEnded) \
  B(js_mirelx_extension_ControlPotentiometer_, ctor, ctor<ControlPotentiometer>("mirel2d::extension::ControlPotentiometer"))
// clang-format on
// clang-format off
#define POTENTIOMETER_STATICS(S, F, B, R) \
  F(js_mirelx_extension_ControlPotentiometer_, create, "mirel2d::extension::ControlPotentiometer", &ControlPotentiometer::create)
// clang-format on
MX_BIND(js_mirelx_extension_ControlPotentiometer_constructor,
        default_constructor<ControlPotentiometer>("mirel2d::extension::ControlPotentiometer"))

// clang-format off
#define SWITCH_METHODS(N, B, R) \
  N(js_mirelx_extension_ControlSwitch_, isOn, &ControlSwitch::isOn) \
  N(js_mirelx_extension_ControlSwitch_, hasMoved, &ControlSwitch::hasMoved) \
  B(js_mirelx_extension_ControlSwitch_, setOn, counted<1>(method_overloads<MX_MEMBER(ControlSwitch, setOn, void(bool)), MX_MEMBER(ControlSwitch, setOn, void(bool, bool))>())) \
  N(js_mirelx_extension_ControlSwitch_, locationFromTouch, &ControlSwitch::locationFromTouch) \
  B(js_mirelx_extension_ControlSwitch_, initWithMaskSprite, counted<4>(method_overloads<MX_MEMBER(ControlSwitch, initWithMaskSprite, bool(S, S, S, S, L, L)), MX_MEMBER(ControlSwitch, initWithMaskSprite, bool(S, S, S, S))>())) \
  B(js_mirelx_extension_ControlSwitch_, ctor, ctor<ControlSwitch>("mirel2d::extension::ControlSwitch"))
// clang-format on
namespace {
using L = mirel2d::Label*;
}  // namespace
// The two signatures differ in length, four sprites or four sprites and two labels, so the
// argument count alone tells them apart. S comes from the slider section above and L from the
// lines just before, so moving this section ahead of the slider's would break the build.
MX_BIND(js_mirelx_extension_ControlSwitch_create,
        static_overloads<MX_STATIC_MEMBER(ControlSwitch, create, ControlSwitch*(S, S, S, S)),
                         MX_STATIC_MEMBER(ControlSwitch, create, ControlSwitch*(S, S, S, S, L, L))>())
MX_BIND(js_mirelx_extension_ControlSwitch_constructor,
        default_constructor<ControlSwitch>("mirel2d::extension::ControlSwitch"))

// clang-format off
#define COLOUR_PICKER_METHODS(N, B, R) \
  B(js_mirelx_extension_ControlColourPicker_, colourSliderValueChanged, method<&ControlColourPicker::colourSliderValueChanged>()) \
  B(js_mirelx_extension_ControlColourPicker_, hueSliderValueChanged, method<&ControlColourPicker::hueSliderValueChanged>()) \
  N(js_mirelx_extension_ControlColourPicker_, getBackground, &ControlColourPicker::getBackground) \
  N(js_mirelx_extension_ControlColourPicker_, setBackground, &ControlColourPicker::setBackground) \
  N(js_mirelx_extension_ControlColourPicker_, getHuePicker, &ControlColourPicker::getHuePicker) \
  N(js_mirelx_extension_ControlColourPicker_, setHuePicker, &ControlColourPicker::setHuePicker) \
  N(js_mirelx_extension_ControlColourPicker_, getcolourPicker, &ControlColourPicker::getcolourPicker) \
  N(js_mirelx_extension_ControlColourPicker_, setcolourPicker, &ControlColourPicker::setcolourPicker) \
  B(js_mirelx_extension_ControlColourPicker_, ctor, ctor<ControlColourPicker>("mirel2d::extension::ControlColourPicker"))
// clang-format on
// clang-format off
#define COLOUR_PICKER_STATICS(S, F, B, R) \
  F(js_mirelx_extension_ControlColourPicker_, create, "mirel2d::extension::ControlColourPicker", &ControlColourPicker::create)
// clang-format on
MX_BIND(js_mirelx_extension_ControlColourPicker_constructor,
        default_constructor<ControlColourPicker>("mirel2d::extension::ControlColourPicker"))

// clang-format off
#define HUE_PICKER_METHODS(N, B, R) \
  N(js_mirelx_extension_ControlHuePicker_, getBackground, &ControlHuePicker::getBackground) \
  N(js_mirelx_extension_ControlHuePicker_, setBackground, &ControlHuePicker::setBackground) \
  N(js_mirelx_extension_ControlHuePicker_, getSlider, &ControlHuePicker::getSlider) \
  N(js_mirelx_extension_ControlHuePicker_, setSlider, &ControlHuePicker::setSlider) \
  N(js_mirelx_extension_ControlHuePicker_, getHue, &ControlHuePicker::getHue) \
  N(js_mirelx_extension_ControlHuePicker_, setHue, &ControlHuePicker::setHue) \
  N(js_mirelx_extension_ControlHuePicker_, getHuePercentage, &ControlHuePicker::getHuePercentage) \
  N(js_mirelx_extension_ControlHuePicker_, setHuePercentage, &ControlHuePicker::setHuePercentage) \
  N(js_mirelx_extension_ControlHuePicker_, getStartPos, &ControlHuePicker::getStartPos) \
  N(js_mirelx_extension_ControlHuePicker_, initWithTargetAndPos, &ControlHuePicker::initWithTargetAndPos)
// clang-format on
// clang-format off
#define HUE_PICKER_STATICS(S, F, B, R) \
  F(js_mirelx_extension_ControlHuePicker_, create, "mirel2d::extension::ControlHuePicker", &ControlHuePicker::create)
// clang-format on
MX_BIND(js_mirelx_extension_ControlHuePicker_constructor,
        default_constructor<ControlHuePicker>("mirel2d::extension::ControlHuePicker"))

// clang-format off
#define FIELD_PICKER_METHODS(N, B, R) \
  N(js_mirelx_extension_ControlSaturationBrightnessPicker_, getBackground, &ControlSaturationBrightnessPicker::getBackground) \
  N(js_mirelx_extension_ControlSaturationBrightnessPicker_, getOverlay, &ControlSaturationBrightnessPicker::getOverlay) \
  N(js_mirelx_extension_ControlSaturationBrightnessPicker_, getShadow, &ControlSaturationBrightnessPicker::getShadow) \
  N(js_mirelx_extension_ControlSaturationBrightnessPicker_, getSlider, &ControlSaturationBrightnessPicker::getSlider) \
  N(js_mirelx_extension_ControlSaturationBrightnessPicker_, getBrightness, &ControlSaturationBrightnessPicker::getBrightness) \
  N(js_mirelx_extension_ControlSaturationBrightnessPicker_, getSaturation, &ControlSaturationBrightnessPicker::getSaturation) \
  N(js_mirelx_extension_ControlSaturationBrightnessPicker_, getStartPos, &ControlSaturationBrightnessPicker::getStartPos) \
  N(js_mirelx_extension_ControlSaturationBrightnessPicker_, initWithTargetAndPos, &ControlSaturationBrightnessPicker::initWithTargetAndPos)
// clang-format on
// clang-format off
#define FIELD_PICKER_STATICS(S, F, B, R) \
  F(js_mirelx_extension_ControlSaturationBrightnessPicker_, create, "mirel2d::extension::ControlSaturationBrightnessPicker", &ControlSaturationBrightnessPicker::create)
// clang-format on
MX_BIND(js_mirelx_extension_ControlSaturationBrightnessPicker_constructor,
        default_constructor<ControlSaturationBrightnessPicker>("mirel2d::extension::ControlSaturationBrightnessPicker"))

// ---------------------------------------------------------------------------
// Targets: one per (target object, callback, mask) added to a control. The
// control's script object owns the callback and the target object as native
// references, so neither dies while the control can call them, and no cycle
// through the control is rooted.

namespace {

// Receives events from the native control for one script callback. The native control knows it by
// pointer and handler, and ControlTargets holds the counted reference that keeps it alive between
// add and remove. The function and the this object are set after construction, by
// js_control_add_target, so a new target is not ready to be called until that has finished.
class ControlTarget : public JSCallbackWrapper {
 public:
  // The owner is the control's script object, the one that add and remove receive as this. The
  // references to the callback and target hang on it. The mask is kept as the plain integer the
  // script passed and is cast to an EventType only when it is handed to the control.
  ControlTarget(JS::HandleValue owner, int mask) : JSCallbackWrapper(owner), _mask(mask) {}
  int mask() const { return _mask; }

  // Calls the script function with the target object as this, and the
  // control's object and the event as arguments.
  void handleControlEvent(mirel2d::Ref* sender, Control::EventType event) {
    // Events can arrive with no script caller on the stack, so the context is fetched from the
    // engine each time instead of being passed in. A missing core gives a null context, and the
    // check below covers both cases at once.
    ScriptingCore* core = ScriptingCore::peekInstance();
    JSContext* cx = core ? core->scriptContext() : nullptr;
    // An event is dropped silently when there is no context or the wrapper is no longer live. This
    // has to come before the first rooted value, since rooting needs a valid context.
    if (!cx || !live()) return;
    // The sender is a native pointer, and the script must be given the object that stands for it.
    // With no such object there is nothing to pass as first argument, so the event is logged and
    // dropped, and the callback does not run.
    JSProxy* proxy = proxy_for_native(sender);
    if (!proxy) {
      mirel2d::log("Failed to get proxy for control button %p", static_cast<void*>(sender));
      return;
    }
    // The global is rooted first and its realm entered next, because the native caller may have no
    // realm active. The values rooted below and the call itself then belong to the main global.
    JS::RootedObject global(cx, core->mainGlobalObject());
    if (!global) return;
    JSAutoRealm ar(cx, global);
    // The function and its this are copied into rooted locals before the call. The callback may
    // remove this very target from the control, and the locals keep both values alive until the
    // call returns. For the same reason no member is read after JS::Call, and code added below it
    // should keep to that.
    JS::RootedValue fn(cx, callbackFunction()), thisv(cx, callbackThis()), rval(cx);
    // A callback that is no longer an object cannot be called, so the event ends here without an
    // error.
    if (!fn.isObject()) return;
    JS::RootedValueArray<2> argv(cx);
    // The control's script object is the first argument even when a target object is bound as
    // this, so a function shared between several controls can tell which one fired.
    argv[0].setObject(*proxy->obj.get());
    // This is the event value the control passed in, not the stored mask. A function added with a
    // mask of several bits therefore learns of the event from this argument.
    argv[1].setInt32(static_cast<int32_t>(event));
    // No script frame is waiting for the result, so an exception is reported here instead of being
    // returned to a caller. The function's return value is ignored.
    if (!JS::Call(cx, thisv, fn, argv, &rval)) report_callback_failure(cx);
  }

  // A member function of a derived class does not convert to a base class handler type by itself,
  // hence the static_cast. The resulting handler may be called only on an object that really is a
  // ControlTarget. Add and remove both take it from here, so the control sees the same handler in
  // each call.
  static Control::Handler handler() { return static_cast<Control::Handler>(&ControlTarget::handleControlEvent); }

 private:
  // Compared as a whole number, not bit by bit. A target added with mask 3 is a different entry
  // from one added with mask 1, and removing with mask 1 leaves it in place.
  int _mask;
};

// A control's targets, kept as its user object.
class ControlTargets : public mirel2d::Ref {
 public:
  // Holds one counted reference per target, in the order they were added. js_control_add_target
  // refuses duplicates, so no two entries share the same target object, function and mask.
  std::vector<mirel2d::RefPtr<ControlTarget>> list;
};

// What target_call has worked out for its caller. The values are meant to be read only after it
// has returned true, and control is then never null. The callback and the target object are not
// copied here and are read from the call's arguments.
struct TargetCall {
  Control* control = nullptr;
  int mask = 0;
};

// The shared steps of add and remove: the control, three arguments, a
// function as callback and an integer mask. The target may be null.
bool target_call(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, TargetCall* out) {
  // The checks run from the receiver to the count to the types, and the first that fails decides
  // the error the script sees. A call on the wrong kind of object with two arguments thus reports
  // the invalid this and not the count.
  out->control = jsb_shape::this_native<Control>(cx, args);
  if (!out->control) return native_fail_invalid_this(cx, site);
  // Exactly three arguments are required. A script with no target object must still pass null in
  // first place, otherwise the callback and the mask would be read from the wrong positions.
  if (args.length() != 3) return native_fail_count(cx, site, args.length(), 3);
  // The isObject test must come first, since toObject may be used only on a value that holds an
  // object. The first argument is left unchecked on purpose of the callers, which treat anything
  // but an object as no target.
  if (!args[1].isObject() || !JS::IsCallable(&args[1].toObject())) return native_fail_args(cx, site);
  // The mask is converted last, after the callback has been accepted. A failed conversion has its
  // own message, which sets it apart from the argument error above.
  if (!jsval_to_int32(cx, args[2], &out->mask)) {
    return native_fail_message(cx, site, "Error processing control event");
  }
  return true;
}

// Decides whether a stored target is the one a call describes, for the duplicate check in add and
// the search in remove. All three parts must agree. Functions are compared by identity, so two
// closures made from the same source text are different callbacks, and a script must keep the
// function it added in order to remove it.
bool same_target(const ControlTarget& t, const JS::CallArgs& args, int mask) {
  // Anything that is not an object is folded into undefined, so null, undefined and a number all
  // mean no target. This matches add, which stores a this only for an object.
  const JS::Value target = args[0].isObject() ? args[0] : JS::UndefinedValue();
  const JS::Value held = t.callbackThis();
  // When the stored this is an object, the argument must be that same object. When it is not, the
  // argument must not be an object either. A target added as (null, f, 1) is therefore found again
  // by (undefined, f, 1), but not by (obj, f, 1) or (null, f, 2).
  return t.mask() == mask && same_value_bits(t.callbackFunction(), args[1]) &&
         (held.isObject() ? same_value_bits(held, target) : !target.isObject());
}

// Adds a script callback to a control. The steps are to check the call, find or create the
// control's target list, look for a duplicate, then build the target, store it and register it.
// Nothing is changed on the control until the arguments and the user object have been accepted.
bool js_control_add_target(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE_UNNAMED("js_mirelx_MXControl_addTargetWithActionForControlEvents");
  TargetCall call;
  if (!target_call(cx, args, site, &call)) return false;
  // Set before the early exits below, so the new target and the duplicate both return undefined to
  // the script.
  args.rval().setUndefined();
  // The control has a single user object, and this binding needs it for its list. There are three
  // cases: empty, where a list is created; a list from an earlier add, which is reused; and an
  // object of some other kind, which is an error.
  mirel2d::Ref* user = call.control->getUserObject();
  auto* targets = dynamic_cast<ControlTargets*>(user);
  // Storing the list over a foreign user object would take that object away from whoever put it
  // there, so the call fails and leaves it alone.
  if (!targets && user) {
    return jsb_fail_logged(cx, site.file, site.line, site.name, "%s : the control's user object is in use", site.name);
  }
  // Reached only when the user object is empty, so the first add on a control creates the list and
  // later ones find it.
  if (!targets) {
    targets = new ControlTargets();
    call.control->setUserObject(targets);
    // Gives up the creator's reference now that the control holds the list as its user object, so
    // the list goes when the control lets go of it. The release must follow setUserObject, since
    // before it there is no other holder.
    targets->release();
  }
  // Adding the same target object, function and mask twice succeeds but changes nothing. Without
  // this check one event would call the function twice, and a single remove would leave the second
  // entry behind. A list that was just created is empty and falls straight through.
  for (const auto& t : targets->list)
    if (same_target(*t.get(), args, call.mask)) return true;
  // The control's script object is passed as owner, so the callback lives as long as that object
  // needs it. Making the control's object a root instead would keep it from being collected.
  auto* target = new ControlTarget(args.thisv(), call.mask);
  target->setCallbackFunction(args[1]);
  // Left unset when the script gave no target object. same_target relies on this to recognise such
  // an entry by a held value that is not an object.
  if (args[0].isObject()) target->setCallbackThis(args[0]);
  // The list takes its own counted reference before the release below drops the creator's. In the
  // other order the target would be destroyed before it was stored.
  targets->list.emplace_back(target);
  target->release();
  // Registration comes last, when the function, the this and the list entry are all in place, so
  // an event cannot reach a half-built target. Remove has to repeat the same pointer, handler and
  // mask.
  call.control->addTargetWithActionForControlEvents(target, ControlTarget::handler(),
                                                    static_cast<Control::EventType>(call.mask));
  return true;
}

// Undoes one add. A call that matches nothing is not an error and returns undefined like a
// successful one, so scripts may remove without first knowing whether the target was added.
bool js_control_remove_target(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE_UNNAMED("js_mirelx_MXControl_removeTargetWithActionForControlEvents");
  TargetCall call;
  if (!target_call(cx, args, site, &call)) return false;
  args.rval().setUndefined();
  // Both an empty user object and one of another kind give null here. Neither can hold a target
  // from this binding, so there is nothing to remove. Add differs on the second case and reports
  // an error.
  auto* targets = dynamic_cast<ControlTargets*>(call.control->getUserObject());
  if (!targets) return true;
  for (auto it = targets->list.begin(); it != targets->list.end(); ++it) {
    if (!same_target(*it->get(), args, call.mask)) continue;
    // Copies the counted reference out of the list before the entry is erased. The erase would
    // otherwise drop the list's reference while the pointer is still needed for the native call
    // below.
    mirel2d::RefPtr<ControlTarget> removed = *it;
    // The erase invalidates the iterator, so it must not be used or advanced from here on. The
    // break at the end of this block makes sure of that.
    targets->list.erase(it);
    // The control is given the pointer, handler and mask that add registered. same_target has
    // already shown that this mask equals the stored one.
    call.control->removeTargetWithActionForControlEvents(removed.get(), ControlTarget::handler(),
                                                         static_cast<Control::EventType>(call.mask));
    // The target is let go before the loop below, not after it. Its going takes its references off
    // the control's object, and the loop then restores those that remaining targets share. In the
    // other order the restored references would be taken away again.
    removed.reset();
    // Native references are a set: another target of the same function or
    // object keeps its own.
    for (const auto& t : targets->list) {
      // Take a function f added with masks 1 and 2. Removing the entry for mask 1 also drops the
      // only reference to f, and this pass puts it back for mask 2. Adding a reference that is
      // still there changes nothing, as they form a set, so every remaining target can be handled
      // alike.
      JS::RootedValue fn(cx, t->callbackFunction()), thisv(cx, t->callbackThis());
      add_native_ref(args.thisv(), fn);
      add_native_ref(args.thisv(), thisv);
    }
    // One match is all there can be, because add refuses duplicates.
    break;
  }
  return true;
}

// The lists above are macro definitions, and the compiler sees their contents only where they are
// expanded here. Names used in a list must be declared before this point, not before the list
// itself. That is why SWITCH_METHODS can use L although the alias follows it. The tables in turn
// must precede the registration function that refers to them.
MX_NAMED_METHOD_TABLE(kControlMethods, CONTROL_METHODS)
MX_NAMED_STATIC_TABLE(kControlStatics, CONTROL_STATICS)
MX_NAMED_METHOD_TABLE(kButtonMethods, BUTTON_METHODS)
const JSFunctionSpec kButtonStatics[] = {MX_FN_OF(js_mirelx_extension_ControlButton_, create, 0), JS_FS_END};
// The number given with a create entry is the fewest arguments its signatures accept: 0 for the
// button, 3 for the slider and 4 for the switch. It is the declared length and not a limit, so a
// slider call with four file names still reaches the overloads.
MX_NAMED_METHOD_TABLE(kSliderMethods, SLIDER_METHODS)
const JSFunctionSpec kSliderStatics[] = {MX_FN_OF(js_mirelx_extension_ControlSlider_, create, 3), JS_FS_END};
// The stepper's create has a single signature, so it sits in a STATICS list and needs no overload
// binding or hand-written table. The same holds for the potentiometer and the three pickers.
MX_NAMED_METHOD_TABLE(kStepperMethods, STEPPER_METHODS)
MX_NAMED_STATIC_TABLE(kStepperStatics, STEPPER_STATICS)
MX_NAMED_METHOD_TABLE(kPotentiometerMethods, POTENTIOMETER_METHODS)
MX_NAMED_STATIC_TABLE(kPotentiometerStatics, POTENTIOMETER_STATICS)
MX_NAMED_METHOD_TABLE(kSwitchMethods, SWITCH_METHODS)
const JSFunctionSpec kSwitchStatics[] = {MX_FN_OF(js_mirelx_extension_ControlSwitch_, create, 4), JS_FS_END};
// Of the three pickers, only ControlColourPicker has a ctor entry in its method list. The hue and
// the saturation and brightness pickers have none, and their class specs below differ to match.
MX_NAMED_METHOD_TABLE(kColourPickerMethods, COLOUR_PICKER_METHODS)
MX_NAMED_STATIC_TABLE(kColourPickerStatics, COLOUR_PICKER_STATICS)
MX_NAMED_METHOD_TABLE(kHuePickerMethods, HUE_PICKER_METHODS)
MX_NAMED_STATIC_TABLE(kHuePickerStatics, HUE_PICKER_STATICS)
MX_NAMED_METHOD_TABLE(kFieldPickerMethods, FIELD_PICKER_METHODS)
MX_NAMED_STATIC_TABLE(kFieldPickerStatics, FIELD_PICKER_STATICS)
}  // namespace

// Describes each control class in one spec and registers them in turn. The parent is named by its
// native type, so the Layer class has to be registered before this is called. The second of the
// two flags is true for exactly those classes whose method list has a ctor entry, and the two
// should be changed together.
void register_extension_control_classes(JSContext* cx, JS::HandleObject mx) {
  // Parents first: each class's prototype is its children's parent.
  const CoreClassSpec specs[] = {
      {"Control", "Control", js_mirelx_extension_Control_constructor, kControlMethods, kControlStatics, true, false,
       &js_mirelx_extension_Control_prototype, &native_type_name<mirel2d::Layer>, &register_native_type<Control>},
      {"ControlButton", "ControlButton", js_mirelx_extension_ControlButton_constructor, kButtonMethods, kButtonStatics,
       true, true, &js_mirelx_extension_ControlButton_prototype, &native_type_name<Control>,
       &register_native_type<ControlButton>},
      {"ControlSlider", "ControlSlider", js_mirelx_extension_ControlSlider_constructor, kSliderMethods, kSliderStatics,
       true, true, &js_mirelx_extension_ControlSlider_prototype, &native_type_name<Control>,
       &register_native_type<ControlSlider>},
      {"ControlStepper", "ControlStepper", js_mirelx_extension_ControlStepper_constructor, kStepperMethods,
       kStepperStatics, true, true, &js_mirelx_extension_ControlStepper_prototype, &native_type_name<Control>,
       &register_native_type<ControlStepper>},
      {"ControlPotentiometer", "ControlPotentiometer", js_mirelx_extension_ControlPotentiometer_constructor,
       kPotentiometerMethods, kPotentiometerStatics, true, true, &js_mirelx_extension_ControlPotentiometer_prototype,
       &native_type_name<Control>, &register_native_type<ControlPotentiometer>},
      {"ControlSwitch", "ControlSwitch", js_mirelx_extension_ControlSwitch_constructor, kSwitchMethods, kSwitchStatics,
       true, true, &js_mirelx_extension_ControlSwitch_prototype, &native_type_name<Control>,
       &register_native_type<ControlSwitch>},
      {"ControlColourPicker", "ControlColourPicker", js_mirelx_extension_ControlColourPicker_constructor,
       kColourPickerMethods, kColourPickerStatics, true, true, &js_mirelx_extension_ControlColourPicker_prototype,
       &native_type_name<Control>, &register_native_type<ControlColourPicker>},
      {"ControlHuePicker", "ControlHuePicker", js_mirelx_extension_ControlHuePicker_constructor, kHuePickerMethods,
       kHuePickerStatics, true, false, &js_mirelx_extension_ControlHuePicker_prototype, &native_type_name<Control>,
       &register_native_type<ControlHuePicker>},
      {"ControlSaturationBrightnessPicker", "ControlSaturationBrightnessPicker",
       js_mirelx_extension_ControlSaturationBrightnessPicker_constructor, kFieldPickerMethods, kFieldPickerStatics,
       true, false, &js_mirelx_extension_ControlSaturationBrightnessPicker_prototype, &native_type_name<Control>,
       &register_native_type<ControlSaturationBrightnessPicker>},
  };
  // Runs in array order. Control is the first entry and the parent of the other eight, so a new
  // spec belongs after the one for its parent.
  for (const CoreClassSpec& spec : specs) register_core_class(cx, mx, spec);
}

// Adds the two hand-written functions that the generated-style lists do not cover, as they keep
// script callbacks alive and need more than a plain method call.
void register_control_target_natives(JSContext* cx, JS::HandleObject mx) {
  // The last argument asks for the prototype and not the constructor. If mx has no Control, the
  // result is null and the function returns without defining anything, so calling it too early
  // leaves scripts without these two functions and gives no error here.
  JS::RootedObject proto(cx, mx_class_part(cx, mx, "Control", true));
  if (!proto) return;
  // Defined on the base prototype, so the button, slider and other derived controls inherit it
  // through their prototype chain. The 3 is only the declared length, and target_call is what
  // enforces the count.
  JS_DefineFunction(cx, proto, "addTargetWithActionForControlEvents", js_control_add_target, 3, kNativeFlags);
  JS_DefineFunction(cx, proto, "removeTargetWithActionForControlEvents", js_control_remove_target, 3, kNativeFlags);
}
