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

JSObject* js_mirelx_extension_Control_prototype = nullptr;
JSObject* js_mirelx_extension_ControlButton_prototype = nullptr;
JSObject* js_mirelx_extension_ControlSlider_prototype = nullptr;
JSObject* js_mirelx_extension_ControlStepper_prototype = nullptr;
JSObject* js_mirelx_extension_ControlPotentiometer_prototype = nullptr;
JSObject* js_mirelx_extension_ControlSwitch_prototype = nullptr;
JSObject* js_mirelx_extension_ControlColourPicker_prototype = nullptr;
JSObject* js_mirelx_extension_ControlHuePicker_prototype = nullptr;
JSObject* js_mirelx_extension_ControlSaturationBrightnessPicker_prototype = nullptr;

MX_NAMED_METHOD(js_mirelx_extension_Control_getState, &Control::getState)
MX_NAMED_METHOD(js_mirelx_extension_Control_getTouchLocation, &Control::getTouchLocation)
MX_NAMED_METHOD(js_mirelx_extension_Control_hasVisibleParents, &Control::hasVisibleParents)
MX_NAMED_METHOD(js_mirelx_extension_Control_isEnabled, &Control::isEnabled)
MX_NAMED_METHOD(js_mirelx_extension_Control_isHighlighted, &Control::isHighlighted)
MX_NAMED_METHOD(js_mirelx_extension_Control_isSelected, &Control::isSelected)
MX_NAMED_METHOD(js_mirelx_extension_Control_isTouchInside, &Control::isTouchInside)
MX_NAMED_METHOD(js_mirelx_extension_Control_needsLayout, &Control::needsLayout)
MX_NAMED_METHOD(js_mirelx_extension_Control_sendActionsForControlEvents, &Control::sendActionsForControlEvents)
MX_NAMED_METHOD(js_mirelx_extension_Control_setEnabled, &Control::setEnabled)
MX_NAMED_METHOD(js_mirelx_extension_Control_setHighlighted, &Control::setHighlighted)
MX_NAMED_METHOD(js_mirelx_extension_Control_setSelected, &Control::setSelected)

MX_NAMED_FACTORY(js_mirelx_extension_Control_create, &Control::create, "mirel2d::extension::Control")

MX_NAMED_DEFAULT_CONSTRUCTOR(js_mirelx_extension_Control_constructor, Control, "mirel2d::extension::Control")

MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setTitleForState, &ControlButton::setTitleForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getTitleForState, &ControlButton::getTitleForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setTitleColorForState, &ControlButton::setTitleColorForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getTitleColorForState, &ControlButton::getTitleColorForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setTitleLabelForState, &ControlButton::setTitleLabelForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getTitleLabelForState, &ControlButton::getTitleLabelForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setTitleTTFForState, &ControlButton::setTitleTTFForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getTitleTTFForState, &ControlButton::getTitleTTFForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setTitleTTFSizeForState, &ControlButton::setTitleTTFSizeForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getTitleTTFSizeForState, &ControlButton::getTitleTTFSizeForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setTitleBMFontForState, &ControlButton::setTitleBMFontForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getTitleBMFontForState, &ControlButton::getTitleBMFontForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setBackgroundSpriteForState,
                &ControlButton::setBackgroundSpriteForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getBackgroundSpriteForState,
                &ControlButton::getBackgroundSpriteForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setBackgroundSpriteFrameForState,
                &ControlButton::setBackgroundSpriteFrameForState)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_doesAdjustBackgroundImage, &ControlButton::doesAdjustBackgroundImage)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getBackgroundSprite, &ControlButton::getBackgroundSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getCurrentTitleColor, &ControlButton::getCurrentTitleColor)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getHorizontalOrigin, &ControlButton::getHorizontalOrigin)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getLabelAnchorPoint, &ControlButton::getLabelAnchorPoint)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getPreferredSize, &ControlButton::getPreferredSize)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getScaleRatio, &ControlButton::getScaleRatio)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getTitleLabel, &ControlButton::getTitleLabel)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getVerticalMargin, &ControlButton::getVerticalMargin)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_getZoomOnTouchDown, &ControlButton::getZoomOnTouchDown)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_initWithBackgroundSprite, &ControlButton::initWithBackgroundSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_initWithLabelAndBackgroundSprite,
                &ControlButton::initWithLabelAndBackgroundSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_initWithTitleAndFontNameAndFontSize,
                &ControlButton::initWithTitleAndFontNameAndFontSize)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_isPushed, &ControlButton::isPushed)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setAdjustBackgroundImage, &ControlButton::setAdjustBackgroundImage)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setBackgroundSprite, &ControlButton::setBackgroundSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setLabelAnchorPoint, &ControlButton::setLabelAnchorPoint)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setMargins, &ControlButton::setMargins)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setPreferredSize, &ControlButton::setPreferredSize)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setScaleRatio, &ControlButton::setScaleRatio)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setTitleLabel, &ControlButton::setTitleLabel)
MX_NAMED_METHOD(js_mirelx_extension_ControlButton_setZoomOnTouchDown, &ControlButton::setZoomOnTouchDown)
// Any argument at all is the plain count message.
MX_NAMED_METHOD_OVERLOADS(js_mirelx_extension_ControlButton_getCurrentTitle, &ControlButton::getCurrentTitle)
namespace {
using N = mirel2d::Node*;
using N9 = mirel2d::ui::Scale9Sprite*;
using Str = const std::string&;
}  // namespace
// By count, and for three arguments title and font before label and background.
MX_NAMED_STATIC_OVERLOADS(js_mirelx_extension_ControlButton_create,
                          MX_STATIC_MEMBER(ControlButton, create, ControlButton*(N9)),
                          MX_STATIC_MEMBER(ControlButton, create, ControlButton*()),
                          MX_STATIC_MEMBER(ControlButton, create, ControlButton*(N, N9)),
                          MX_STATIC_MEMBER(ControlButton, create, ControlButton*(Str, Str, float)),
                          MX_STATIC_MEMBER(ControlButton, create, ControlButton*(N, N9, bool)))
MX_NAMED_DEFAULT_CONSTRUCTOR(js_mirelx_extension_ControlButton_constructor, ControlButton,
                             "mirel2d::extension::ControlButton")
MX_NAMED_CTOR(js_mirelx_extension_ControlButton_ctor, ControlButton, "mirel2d::extension::ControlButton")

MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_getValue, &ControlSlider::getValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_setValue, &ControlSlider::setValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_getMinimumValue, &ControlSlider::getMinimumValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_setMinimumValue, &ControlSlider::setMinimumValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_getMaximumValue, &ControlSlider::getMaximumValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_setMaximumValue, &ControlSlider::setMaximumValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_getMinimumAllowedValue, &ControlSlider::getMinimumAllowedValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_setMinimumAllowedValue, &ControlSlider::setMinimumAllowedValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_getMaximumAllowedValue, &ControlSlider::getMaximumAllowedValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_setMaximumAllowedValue, &ControlSlider::setMaximumAllowedValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_getBackgroundSprite, &ControlSlider::getBackgroundSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_setBackgroundSprite, &ControlSlider::setBackgroundSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_getProgressSprite, &ControlSlider::getProgressSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_setProgressSprite, &ControlSlider::setProgressSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_getThumbSprite, &ControlSlider::getThumbSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_setThumbSprite, &ControlSlider::setThumbSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_getSelectedThumbSprite, &ControlSlider::getSelectedThumbSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_setSelectedThumbSprite, &ControlSlider::setSelectedThumbSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlSlider_locationFromTouch, &ControlSlider::locationFromTouch)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_extension_ControlSlider_initWithSprites,
                          MX_MEMBER(ControlSlider, initWithSprites, bool(Sprite*, Sprite*, Sprite*)),
                          MX_MEMBER(ControlSlider, initWithSprites, bool(Sprite*, Sprite*, Sprite*, Sprite*)))
// Three arguments: sprites before file names; four: file names before sprites.
namespace {
using S = Sprite*;
using F = const char*;
}  // namespace
MX_NAMED_STATIC_OVERLOADS(js_mirelx_extension_ControlSlider_create,
                          MX_STATIC_MEMBER(ControlSlider, create, ControlSlider*(S, S, S)),
                          MX_STATIC_MEMBER(ControlSlider, create, ControlSlider*(F, F, F)),
                          MX_STATIC_MEMBER(ControlSlider, create, ControlSlider*(F, F, F, F)),
                          MX_STATIC_MEMBER(ControlSlider, create, ControlSlider*(S, S, S, S)))
MX_NAMED_DEFAULT_CONSTRUCTOR(js_mirelx_extension_ControlSlider_constructor, ControlSlider,
                             "mirel2d::extension::ControlSlider")
MX_NAMED_CTOR(js_mirelx_extension_ControlSlider_ctor, ControlSlider, "mirel2d::extension::ControlSlider")

MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_getValue, &ControlStepper::getValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_setValue, &ControlStepper::setValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_setMinimumValue, &ControlStepper::setMinimumValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_setMaximumValue, &ControlStepper::setMaximumValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_setStepValue, &ControlStepper::setStepValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_setValueWithSendingEvent, &ControlStepper::setValueWithSendingEvent)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_setWraps, &ControlStepper::setWraps)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_isContinuous, &ControlStepper::isContinuous)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_getMinusLabel, &ControlStepper::getMinusLabel)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_setMinusLabel, &ControlStepper::setMinusLabel)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_getPlusLabel, &ControlStepper::getPlusLabel)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_setPlusLabel, &ControlStepper::setPlusLabel)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_getMinusSprite, &ControlStepper::getMinusSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_setMinusSprite, &ControlStepper::setMinusSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_getPlusSprite, &ControlStepper::getPlusSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_setPlusSprite, &ControlStepper::setPlusSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_initWithMinusSpriteAndPlusSprite,
                &ControlStepper::initWithMinusSpriteAndPlusSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_startAutorepeat, &ControlStepper::startAutorepeat)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_stopAutorepeat, &ControlStepper::stopAutorepeat)
MX_NAMED_METHOD(js_mirelx_extension_ControlStepper_updateLayoutUsingTouchLocation,
                &ControlStepper::updateLayoutUsingTouchLocation)
MX_NAMED_FACTORY(js_mirelx_extension_ControlStepper_create, &ControlStepper::create,
                 "mirel2d::extension::ControlStepper")
MX_NAMED_DEFAULT_CONSTRUCTOR(js_mirelx_extension_ControlStepper_constructor, ControlStepper,
                             "mirel2d::extension::ControlStepper")
MX_NAMED_CTOR(js_mirelx_extension_ControlStepper_ctor, ControlStepper, "mirel2d::extension::ControlStepper")

MX_NAMED_METHOD(
    js_mirelx_extension_ControlPotentiometer_angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint,
    &ControlPotentiometer::angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_distanceBetweenPointAndPoint,
                &ControlPotentiometer::distanceBetweenPointAndPoint)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_getValue, &ControlPotentiometer::getValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_setValue, &ControlPotentiometer::setValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_getMinimumValue, &ControlPotentiometer::getMinimumValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_setMinimumValue, &ControlPotentiometer::setMinimumValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_getMaximumValue, &ControlPotentiometer::getMaximumValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_setMaximumValue, &ControlPotentiometer::setMaximumValue)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_getPreviousLocation,
                &ControlPotentiometer::getPreviousLocation)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_setPreviousLocation,
                &ControlPotentiometer::setPreviousLocation)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_getProgressTimer, &ControlPotentiometer::getProgressTimer)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_setProgressTimer, &ControlPotentiometer::setProgressTimer)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_getThumbSprite, &ControlPotentiometer::getThumbSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_setThumbSprite, &ControlPotentiometer::setThumbSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_initWithTrackSprite_ProgressTimer_ThumbSprite,
                &ControlPotentiometer::initWithTrackSprite_ProgressTimer_ThumbSprite)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_potentiometerBegan, &ControlPotentiometer::potentiometerBegan)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_potentiometerMoved, &ControlPotentiometer::potentiometerMoved)
MX_NAMED_METHOD(js_mirelx_extension_ControlPotentiometer_potentiometerEnded, &ControlPotentiometer::potentiometerEnded)
MX_NAMED_FACTORY(js_mirelx_extension_ControlPotentiometer_create, &ControlPotentiometer::create,
                 "mirel2d::extension::ControlPotentiometer")
MX_NAMED_DEFAULT_CONSTRUCTOR(js_mirelx_extension_ControlPotentiometer_constructor, ControlPotentiometer,
                             "mirel2d::extension::ControlPotentiometer")
MX_NAMED_CTOR(js_mirelx_extension_ControlPotentiometer_ctor, ControlPotentiometer,
              "mirel2d::extension::ControlPotentiometer")

MX_NAMED_METHOD(js_mirelx_extension_ControlSwitch_isOn, &ControlSwitch::isOn)
MX_NAMED_METHOD(js_mirelx_extension_ControlSwitch_hasMoved, &ControlSwitch::hasMoved)
MX_NAMED_METHOD(js_mirelx_extension_ControlSwitch_locationFromTouch, &ControlSwitch::locationFromTouch)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_extension_ControlSwitch_setOn, MX_MEMBER(ControlSwitch, setOn, void(bool)),
                          MX_MEMBER(ControlSwitch, setOn, void(bool, bool)))
namespace {
using L = mirel2d::Label*;
}  // namespace
MX_NAMED_METHOD_OVERLOADS(js_mirelx_extension_ControlSwitch_initWithMaskSprite,
                          MX_MEMBER(ControlSwitch, initWithMaskSprite, bool(S, S, S, S, L, L)),
                          MX_MEMBER(ControlSwitch, initWithMaskSprite, bool(S, S, S, S)))
MX_NAMED_STATIC_OVERLOADS(js_mirelx_extension_ControlSwitch_create,
                          MX_STATIC_MEMBER(ControlSwitch, create, ControlSwitch*(S, S, S, S)),
                          MX_STATIC_MEMBER(ControlSwitch, create, ControlSwitch*(S, S, S, S, L, L)))
MX_NAMED_DEFAULT_CONSTRUCTOR(js_mirelx_extension_ControlSwitch_constructor, ControlSwitch,
                             "mirel2d::extension::ControlSwitch")
MX_NAMED_CTOR(js_mirelx_extension_ControlSwitch_ctor, ControlSwitch, "mirel2d::extension::ControlSwitch")

MX_NAMED_METHOD(js_mirelx_extension_ControlColourPicker_colourSliderValueChanged,
                &ControlColourPicker::colourSliderValueChanged)
MX_NAMED_METHOD(js_mirelx_extension_ControlColourPicker_hueSliderValueChanged,
                &ControlColourPicker::hueSliderValueChanged)
MX_NAMED_METHOD(js_mirelx_extension_ControlColourPicker_getBackground, &ControlColourPicker::getBackground)
MX_NAMED_METHOD(js_mirelx_extension_ControlColourPicker_setBackground, &ControlColourPicker::setBackground)
MX_NAMED_METHOD(js_mirelx_extension_ControlColourPicker_getHuePicker, &ControlColourPicker::getHuePicker)
MX_NAMED_METHOD(js_mirelx_extension_ControlColourPicker_setHuePicker, &ControlColourPicker::setHuePicker)
MX_NAMED_METHOD(js_mirelx_extension_ControlColourPicker_getcolourPicker, &ControlColourPicker::getcolourPicker)
MX_NAMED_METHOD(js_mirelx_extension_ControlColourPicker_setcolourPicker, &ControlColourPicker::setcolourPicker)
MX_NAMED_FACTORY(js_mirelx_extension_ControlColourPicker_create, &ControlColourPicker::create,
                 "mirel2d::extension::ControlColourPicker")
MX_NAMED_DEFAULT_CONSTRUCTOR(js_mirelx_extension_ControlColourPicker_constructor, ControlColourPicker,
                             "mirel2d::extension::ControlColourPicker")
MX_NAMED_CTOR(js_mirelx_extension_ControlColourPicker_ctor, ControlColourPicker,
              "mirel2d::extension::ControlColourPicker")

MX_NAMED_METHOD(js_mirelx_extension_ControlHuePicker_getBackground, &ControlHuePicker::getBackground)
MX_NAMED_METHOD(js_mirelx_extension_ControlHuePicker_setBackground, &ControlHuePicker::setBackground)
MX_NAMED_METHOD(js_mirelx_extension_ControlHuePicker_getSlider, &ControlHuePicker::getSlider)
MX_NAMED_METHOD(js_mirelx_extension_ControlHuePicker_setSlider, &ControlHuePicker::setSlider)
MX_NAMED_METHOD(js_mirelx_extension_ControlHuePicker_getHue, &ControlHuePicker::getHue)
MX_NAMED_METHOD(js_mirelx_extension_ControlHuePicker_setHue, &ControlHuePicker::setHue)
MX_NAMED_METHOD(js_mirelx_extension_ControlHuePicker_getHuePercentage, &ControlHuePicker::getHuePercentage)
MX_NAMED_METHOD(js_mirelx_extension_ControlHuePicker_setHuePercentage, &ControlHuePicker::setHuePercentage)
MX_NAMED_METHOD(js_mirelx_extension_ControlHuePicker_getStartPos, &ControlHuePicker::getStartPos)
MX_NAMED_METHOD(js_mirelx_extension_ControlHuePicker_initWithTargetAndPos, &ControlHuePicker::initWithTargetAndPos)
MX_NAMED_FACTORY(js_mirelx_extension_ControlHuePicker_create, &ControlHuePicker::create,
                 "mirel2d::extension::ControlHuePicker")
MX_NAMED_DEFAULT_CONSTRUCTOR(js_mirelx_extension_ControlHuePicker_constructor, ControlHuePicker,
                             "mirel2d::extension::ControlHuePicker")

MX_NAMED_METHOD(js_mirelx_extension_ControlSaturationBrightnessPicker_getBackground,
                &ControlSaturationBrightnessPicker::getBackground)
MX_NAMED_METHOD(js_mirelx_extension_ControlSaturationBrightnessPicker_getOverlay,
                &ControlSaturationBrightnessPicker::getOverlay)
MX_NAMED_METHOD(js_mirelx_extension_ControlSaturationBrightnessPicker_getShadow,
                &ControlSaturationBrightnessPicker::getShadow)
MX_NAMED_METHOD(js_mirelx_extension_ControlSaturationBrightnessPicker_getSlider,
                &ControlSaturationBrightnessPicker::getSlider)
MX_NAMED_METHOD(js_mirelx_extension_ControlSaturationBrightnessPicker_getBrightness,
                &ControlSaturationBrightnessPicker::getBrightness)
MX_NAMED_METHOD(js_mirelx_extension_ControlSaturationBrightnessPicker_getSaturation,
                &ControlSaturationBrightnessPicker::getSaturation)
MX_NAMED_METHOD(js_mirelx_extension_ControlSaturationBrightnessPicker_getStartPos,
                &ControlSaturationBrightnessPicker::getStartPos)
MX_NAMED_METHOD(js_mirelx_extension_ControlSaturationBrightnessPicker_initWithTargetAndPos,
                &ControlSaturationBrightnessPicker::initWithTargetAndPos)
MX_NAMED_FACTORY(js_mirelx_extension_ControlSaturationBrightnessPicker_create,
                 &ControlSaturationBrightnessPicker::create, "mirel2d::extension::ControlSaturationBrightnessPicker")
MX_NAMED_DEFAULT_CONSTRUCTOR(js_mirelx_extension_ControlSaturationBrightnessPicker_constructor,
                             ControlSaturationBrightnessPicker, "mirel2d::extension::ControlSaturationBrightnessPicker")

// ---------------------------------------------------------------------------
// Targets: one per (target object, callback, mask) added to a control. The
// control's script object owns the callback and the target object as native
// references, so neither dies while the control can call them, and no cycle
// through the control is rooted.

namespace {

class ControlTarget : public JSCallbackWrapper {
 public:
  ControlTarget(JS::HandleValue owner, int mask) : JSCallbackWrapper(owner), _mask(mask) {}
  int mask() const { return _mask; }

  // Calls the script function with the target object as this, and the
  // control's object and the event as arguments.
  void handleControlEvent(mirel2d::Ref* sender, Control::EventType event) {
    ScriptingCore* core = ScriptingCore::peekInstance();
    JSContext* cx = core ? core->scriptContext() : nullptr;
    if (!cx || !live()) return;
    JSProxy* proxy = proxy_for_native(sender);
    if (!proxy) {
      mirel2d::log("Failed to get proxy for control button %p", static_cast<void*>(sender));
      return;
    }
    JS::RootedObject global(cx, core->mainGlobalObject());
    if (!global) return;
    JSAutoRealm ar(cx, global);
    JS::RootedValue fn(cx, callbackFunction()), thisv(cx, callbackThis()), rval(cx);
    if (!fn.isObject()) return;
    JS::RootedValueArray<2> argv(cx);
    argv[0].setObject(*proxy->obj.get());
    argv[1].setInt32(static_cast<int32_t>(event));
    if (!JS::Call(cx, thisv, fn, argv, &rval)) report_callback_failure(cx);
  }

  static Control::Handler handler() { return static_cast<Control::Handler>(&ControlTarget::handleControlEvent); }

 private:
  int _mask;
};

// A control's targets, kept as its user object.
class ControlTargets : public mirel2d::Ref {
 public:
  std::vector<mirel2d::RefPtr<ControlTarget>> list;
};

struct TargetCall {
  Control* control = nullptr;
  int mask = 0;
};

// The shared steps of add and remove: the control, three arguments, a
// function as callback and an integer mask. The target may be null.
bool target_call(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, TargetCall* out) {
  out->control = jsb_shape::this_native<Control>(cx, args);
  if (!out->control) return native_fail_invalid_this(cx, site);
  if (args.length() != 3) return native_fail_count(cx, site, args.length(), 3);
  if (!args[1].isObject() || !JS::IsCallable(&args[1].toObject())) return native_fail_args(cx, site);
  if (!jsval_to_int32(cx, args[2], &out->mask)) {
    return native_fail_message(cx, site, "Error processing control event");
  }
  return true;
}

bool same_target(const ControlTarget& t, const JS::CallArgs& args, int mask) {
  const JS::Value target = args[0].isObject() ? args[0] : JS::UndefinedValue();
  const JS::Value held = t.callbackThis();
  return t.mask() == mask && same_value_bits(t.callbackFunction(), args[1]) &&
         (held.isObject() ? same_value_bits(held, target) : !target.isObject());
}

bool js_control_add_target(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE_UNNAMED("js_mirelx_MXControl_addTargetWithActionForControlEvents");
  TargetCall call;
  if (!target_call(cx, args, site, &call)) return false;
  args.rval().setUndefined();
  mirel2d::Ref* user = call.control->getUserObject();
  auto* targets = dynamic_cast<ControlTargets*>(user);
  if (!targets && user) {
    return jsb_fail_logged(cx, site.file, site.line, site.name, "%s : the control's user object is in use", site.name);
  }
  if (!targets) {
    targets = new ControlTargets();
    call.control->setUserObject(targets);
    targets->release();
  }
  for (const auto& t : targets->list)
    if (same_target(*t.get(), args, call.mask)) return true;
  auto* target = new ControlTarget(args.thisv(), call.mask);
  target->setCallbackFunction(args[1]);
  if (args[0].isObject()) target->setCallbackThis(args[0]);
  targets->list.emplace_back(target);
  target->release();
  call.control->addTargetWithActionForControlEvents(target, ControlTarget::handler(),
                                                    static_cast<Control::EventType>(call.mask));
  return true;
}

bool js_control_remove_target(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE_UNNAMED("js_mirelx_MXControl_removeTargetWithActionForControlEvents");
  TargetCall call;
  if (!target_call(cx, args, site, &call)) return false;
  args.rval().setUndefined();
  auto* targets = dynamic_cast<ControlTargets*>(call.control->getUserObject());
  if (!targets) return true;
  for (auto it = targets->list.begin(); it != targets->list.end(); ++it) {
    if (!same_target(*it->get(), args, call.mask)) continue;
    mirel2d::RefPtr<ControlTarget> removed = *it;
    targets->list.erase(it);
    call.control->removeTargetWithActionForControlEvents(removed.get(), ControlTarget::handler(),
                                                         static_cast<Control::EventType>(call.mask));
    removed.reset();
    // Native references are a set: another target of the same function or
    // object keeps its own.
    for (const auto& t : targets->list) {
      JS::RootedValue fn(cx, t->callbackFunction()), thisv(cx, t->callbackThis());
      add_native_ref(args.thisv(), fn);
      add_native_ref(args.thisv(), thisv);
    }
    break;
  }
  return true;
}

const JSFunctionSpec kControlMethods[] = {MX_FN_OF(js_mirelx_extension_Control_, getState, 0),
                                          MX_FN_OF(js_mirelx_extension_Control_, getTouchLocation, 1),
                                          MX_FN_OF(js_mirelx_extension_Control_, hasVisibleParents, 0),
                                          MX_FN_OF(js_mirelx_extension_Control_, isEnabled, 0),
                                          MX_FN_OF(js_mirelx_extension_Control_, isHighlighted, 0),
                                          MX_FN_OF(js_mirelx_extension_Control_, isSelected, 0),
                                          MX_FN_OF(js_mirelx_extension_Control_, isTouchInside, 1),
                                          MX_FN_OF(js_mirelx_extension_Control_, needsLayout, 0),
                                          MX_FN_OF(js_mirelx_extension_Control_, sendActionsForControlEvents, 1),
                                          MX_FN_OF(js_mirelx_extension_Control_, setEnabled, 1),
                                          MX_FN_OF(js_mirelx_extension_Control_, setHighlighted, 1),
                                          MX_FN_OF(js_mirelx_extension_Control_, setSelected, 1),
                                          JS_FS_END};
const JSFunctionSpec kControlStatics[] = {MX_FN_OF(js_mirelx_extension_Control_, create, 0), JS_FS_END};
const JSFunctionSpec kButtonMethods[] = {
    MX_FN_OF(js_mirelx_extension_ControlButton_, setTitleForState, 2),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getTitleForState, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setTitleColorForState, 2),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getTitleColorForState, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setTitleLabelForState, 2),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getTitleLabelForState, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setTitleTTFForState, 2),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getTitleTTFForState, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setTitleTTFSizeForState, 2),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getTitleTTFSizeForState, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setTitleBMFontForState, 2),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getTitleBMFontForState, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setBackgroundSpriteForState, 2),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getBackgroundSpriteForState, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setBackgroundSpriteFrameForState, 2),
    MX_FN_OF(js_mirelx_extension_ControlButton_, doesAdjustBackgroundImage, 0),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getBackgroundSprite, 0),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getCurrentTitle, 0),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getCurrentTitleColor, 0),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getHorizontalOrigin, 0),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getLabelAnchorPoint, 0),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getPreferredSize, 0),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getScaleRatio, 0),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getTitleLabel, 0),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getVerticalMargin, 0),
    MX_FN_OF(js_mirelx_extension_ControlButton_, getZoomOnTouchDown, 0),
    MX_FN_OF(js_mirelx_extension_ControlButton_, initWithBackgroundSprite, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, initWithLabelAndBackgroundSprite, 3),
    MX_FN_OF(js_mirelx_extension_ControlButton_, initWithTitleAndFontNameAndFontSize, 3),
    MX_FN_OF(js_mirelx_extension_ControlButton_, isPushed, 0),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setAdjustBackgroundImage, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setBackgroundSprite, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setLabelAnchorPoint, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setMargins, 2),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setPreferredSize, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setScaleRatio, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setTitleLabel, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, setZoomOnTouchDown, 1),
    MX_FN_OF(js_mirelx_extension_ControlButton_, ctor, 0),
    JS_FS_END};
const JSFunctionSpec kButtonStatics[] = {MX_FN_OF(js_mirelx_extension_ControlButton_, create, 0), JS_FS_END};
const JSFunctionSpec kSliderMethods[] = {MX_FN_OF(js_mirelx_extension_ControlSlider_, getValue, 0),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, setValue, 1),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, getMinimumValue, 0),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, setMinimumValue, 1),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, getMaximumValue, 0),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, setMaximumValue, 1),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, getMinimumAllowedValue, 0),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, setMinimumAllowedValue, 1),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, getMaximumAllowedValue, 0),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, setMaximumAllowedValue, 1),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, getBackgroundSprite, 0),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, setBackgroundSprite, 1),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, getProgressSprite, 0),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, setProgressSprite, 1),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, getThumbSprite, 0),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, setThumbSprite, 1),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, getSelectedThumbSprite, 0),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, setSelectedThumbSprite, 1),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, locationFromTouch, 1),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, initWithSprites, 3),
                                         MX_FN_OF(js_mirelx_extension_ControlSlider_, ctor, 0),
                                         JS_FS_END};
const JSFunctionSpec kSliderStatics[] = {MX_FN_OF(js_mirelx_extension_ControlSlider_, create, 3), JS_FS_END};
const JSFunctionSpec kStepperMethods[] = {
    MX_FN_OF(js_mirelx_extension_ControlStepper_, getValue, 0),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, setValue, 1),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, setMinimumValue, 1),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, setMaximumValue, 1),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, setStepValue, 1),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, setValueWithSendingEvent, 2),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, setWraps, 1),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, isContinuous, 0),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, getMinusLabel, 0),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, setMinusLabel, 1),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, getPlusLabel, 0),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, setPlusLabel, 1),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, getMinusSprite, 0),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, setMinusSprite, 1),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, getPlusSprite, 0),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, setPlusSprite, 1),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, initWithMinusSpriteAndPlusSprite, 2),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, startAutorepeat, 0),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, stopAutorepeat, 0),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, updateLayoutUsingTouchLocation, 1),
    MX_FN_OF(js_mirelx_extension_ControlStepper_, ctor, 0),
    JS_FS_END};
const JSFunctionSpec kStepperStatics[] = {MX_FN_OF(js_mirelx_extension_ControlStepper_, create, 2), JS_FS_END};
const JSFunctionSpec kPotentiometerMethods[] = {
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_,
             angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint, 4),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, distanceBetweenPointAndPoint, 2),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, getValue, 0),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, setValue, 1),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, getMinimumValue, 0),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, setMinimumValue, 1),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, getMaximumValue, 0),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, setMaximumValue, 1),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, getPreviousLocation, 0),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, setPreviousLocation, 1),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, getProgressTimer, 0),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, setProgressTimer, 1),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, getThumbSprite, 0),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, setThumbSprite, 1),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, initWithTrackSprite_ProgressTimer_ThumbSprite, 3),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, potentiometerBegan, 1),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, potentiometerMoved, 1),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, potentiometerEnded, 1),
    MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, ctor, 0),
    JS_FS_END};
const JSFunctionSpec kPotentiometerStatics[] = {MX_FN_OF(js_mirelx_extension_ControlPotentiometer_, create, 3),
                                                JS_FS_END};
const JSFunctionSpec kSwitchMethods[] = {MX_FN_OF(js_mirelx_extension_ControlSwitch_, isOn, 0),
                                         MX_FN_OF(js_mirelx_extension_ControlSwitch_, hasMoved, 0),
                                         MX_FN_OF(js_mirelx_extension_ControlSwitch_, setOn, 1),
                                         MX_FN_OF(js_mirelx_extension_ControlSwitch_, locationFromTouch, 1),
                                         MX_FN_OF(js_mirelx_extension_ControlSwitch_, initWithMaskSprite, 4),
                                         MX_FN_OF(js_mirelx_extension_ControlSwitch_, ctor, 0),
                                         JS_FS_END};
const JSFunctionSpec kSwitchStatics[] = {MX_FN_OF(js_mirelx_extension_ControlSwitch_, create, 4), JS_FS_END};
const JSFunctionSpec kColourPickerMethods[] = {
    MX_FN_OF(js_mirelx_extension_ControlColourPicker_, colourSliderValueChanged, 2),
    MX_FN_OF(js_mirelx_extension_ControlColourPicker_, hueSliderValueChanged, 2),
    MX_FN_OF(js_mirelx_extension_ControlColourPicker_, getBackground, 0),
    MX_FN_OF(js_mirelx_extension_ControlColourPicker_, setBackground, 1),
    MX_FN_OF(js_mirelx_extension_ControlColourPicker_, getHuePicker, 0),
    MX_FN_OF(js_mirelx_extension_ControlColourPicker_, setHuePicker, 1),
    MX_FN_OF(js_mirelx_extension_ControlColourPicker_, getcolourPicker, 0),
    MX_FN_OF(js_mirelx_extension_ControlColourPicker_, setcolourPicker, 1),
    MX_FN_OF(js_mirelx_extension_ControlColourPicker_, ctor, 0),
    JS_FS_END};
const JSFunctionSpec kColourPickerStatics[] = {MX_FN_OF(js_mirelx_extension_ControlColourPicker_, create, 0),
                                               JS_FS_END};
const JSFunctionSpec kHuePickerMethods[] = {MX_FN_OF(js_mirelx_extension_ControlHuePicker_, getBackground, 0),
                                            MX_FN_OF(js_mirelx_extension_ControlHuePicker_, setBackground, 1),
                                            MX_FN_OF(js_mirelx_extension_ControlHuePicker_, getSlider, 0),
                                            MX_FN_OF(js_mirelx_extension_ControlHuePicker_, setSlider, 1),
                                            MX_FN_OF(js_mirelx_extension_ControlHuePicker_, getHue, 0),
                                            MX_FN_OF(js_mirelx_extension_ControlHuePicker_, setHue, 1),
                                            MX_FN_OF(js_mirelx_extension_ControlHuePicker_, getHuePercentage, 0),
                                            MX_FN_OF(js_mirelx_extension_ControlHuePicker_, setHuePercentage, 1),
                                            MX_FN_OF(js_mirelx_extension_ControlHuePicker_, getStartPos, 0),
                                            MX_FN_OF(js_mirelx_extension_ControlHuePicker_, initWithTargetAndPos, 2),
                                            JS_FS_END};
const JSFunctionSpec kHuePickerStatics[] = {MX_FN_OF(js_mirelx_extension_ControlHuePicker_, create, 2), JS_FS_END};
const JSFunctionSpec kFieldPickerMethods[] = {
    MX_FN_OF(js_mirelx_extension_ControlSaturationBrightnessPicker_, getBackground, 0),
    MX_FN_OF(js_mirelx_extension_ControlSaturationBrightnessPicker_, getOverlay, 0),
    MX_FN_OF(js_mirelx_extension_ControlSaturationBrightnessPicker_, getShadow, 0),
    MX_FN_OF(js_mirelx_extension_ControlSaturationBrightnessPicker_, getSlider, 0),
    MX_FN_OF(js_mirelx_extension_ControlSaturationBrightnessPicker_, getBrightness, 0),
    MX_FN_OF(js_mirelx_extension_ControlSaturationBrightnessPicker_, getSaturation, 0),
    MX_FN_OF(js_mirelx_extension_ControlSaturationBrightnessPicker_, getStartPos, 0),
    MX_FN_OF(js_mirelx_extension_ControlSaturationBrightnessPicker_, initWithTargetAndPos, 2),
    JS_FS_END};
const JSFunctionSpec kFieldPickerStatics[] = {
    MX_FN_OF(js_mirelx_extension_ControlSaturationBrightnessPicker_, create, 2), JS_FS_END};
}  // namespace

void register_extension_control_classes(JSContext* cx, JS::HandleObject mx) {
  // Parents first: each class's prototype is its children's parent.
  const CoreClassSpec specs[] = {
      {"Control", "Control", js_mirelx_extension_Control_constructor, kControlMethods, kControlStatics, true, false,
       &js_mirelx_extension_Control_prototype, &js_mirelx_Layer_prototype, &register_native_type<Control>},
      {"ControlButton", "ControlButton", js_mirelx_extension_ControlButton_constructor, kButtonMethods, kButtonStatics,
       true, true, &js_mirelx_extension_ControlButton_prototype, &js_mirelx_extension_Control_prototype,
       &register_native_type<ControlButton>},
      {"ControlSlider", "ControlSlider", js_mirelx_extension_ControlSlider_constructor, kSliderMethods, kSliderStatics,
       true, true, &js_mirelx_extension_ControlSlider_prototype, &js_mirelx_extension_Control_prototype,
       &register_native_type<ControlSlider>},
      {"ControlStepper", "ControlStepper", js_mirelx_extension_ControlStepper_constructor, kStepperMethods,
       kStepperStatics, true, true, &js_mirelx_extension_ControlStepper_prototype,
       &js_mirelx_extension_Control_prototype, &register_native_type<ControlStepper>},
      {"ControlPotentiometer", "ControlPotentiometer", js_mirelx_extension_ControlPotentiometer_constructor,
       kPotentiometerMethods, kPotentiometerStatics, true, true, &js_mirelx_extension_ControlPotentiometer_prototype,
       &js_mirelx_extension_Control_prototype, &register_native_type<ControlPotentiometer>},
      {"ControlSwitch", "ControlSwitch", js_mirelx_extension_ControlSwitch_constructor, kSwitchMethods, kSwitchStatics,
       true, true, &js_mirelx_extension_ControlSwitch_prototype, &js_mirelx_extension_Control_prototype,
       &register_native_type<ControlSwitch>},
      {"ControlColourPicker", "ControlColourPicker", js_mirelx_extension_ControlColourPicker_constructor,
       kColourPickerMethods, kColourPickerStatics, true, true, &js_mirelx_extension_ControlColourPicker_prototype,
       &js_mirelx_extension_Control_prototype, &register_native_type<ControlColourPicker>},
      {"ControlHuePicker", "ControlHuePicker", js_mirelx_extension_ControlHuePicker_constructor, kHuePickerMethods,
       kHuePickerStatics, true, false, &js_mirelx_extension_ControlHuePicker_prototype,
       &js_mirelx_extension_Control_prototype, &register_native_type<ControlHuePicker>},
      {"ControlSaturationBrightnessPicker", "ControlSaturationBrightnessPicker",
       js_mirelx_extension_ControlSaturationBrightnessPicker_constructor, kFieldPickerMethods, kFieldPickerStatics,
       true, false, &js_mirelx_extension_ControlSaturationBrightnessPicker_prototype,
       &js_mirelx_extension_Control_prototype, &register_native_type<ControlSaturationBrightnessPicker>},
  };
  for (const CoreClassSpec& spec : specs) register_core_class(cx, mx, spec);
}

void register_control_target_natives(JSContext* cx, JS::HandleObject mx) {
  JS::RootedObject proto(cx, mx_class_part(cx, mx, "Control", true));
  if (!proto) return;
  JS_DefineFunction(cx, proto, "addTargetWithActionForControlEvents", js_control_add_target, 3, kNativeFlags);
  JS_DefineFunction(cx, proto, "removeTargetWithActionForControlEvents", js_control_remove_target, 3, kNativeFlags);
}
