// The natives of the widget controls (buttons, check buttons, radio groups,
// tabs, image view, loading bar, slider, text widgets) and mxui.Scale9Sprite:
// one declaration each, in the common shape. Object arguments are checked
// against the class the engine expects (one of another class is refused).

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_tables.h"
#include "mxui/jsb_mirelx_ui_auto.h"
#include "mxui/jsb_mirelx_ui_shapes.h"
#include "ui/UIControls.h"
#include "ui/UILayout.h"
#include "ui/UIText.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_controls"

using mirel2d::Color4B;
using mirel2d::LabelEffect;
using mirel2d::Rect;
using mirel2d::Size;
using namespace mirel2d::ui;
using Kind = mirel2d::ui::TextureResType;
using Str = const std::string&;

namespace {

// One fixed-count try of a factory whose trailing parameters have engine defaults.
template <class T, class... P>
T* make_with(P... p) {
  return T::create(p...);
}

}  // namespace

// ---------------------------------------------------------------------------
// mxui.AbstractCheckButton, mxui.CheckBox, mxui.RadioButton, mxui.RadioButtonGroup

#define CHECK_NAMES Str, Str, Str, Str, Str
MX_METHOD_DEFAULTS(ui_AbstractCheckButton, init, MX_MEMBER(AbstractCheckButton, init, bool(CHECK_NAMES, Kind)), 5,
                   Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_AbstractCheckButton, loadTextures, &AbstractCheckButton::loadTextures, 5, Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_AbstractCheckButton, loadTextureBackGround, &AbstractCheckButton::loadTextureBackGround, 1,
                   Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_AbstractCheckButton, loadTextureBackGroundSelected,
                   &AbstractCheckButton::loadTextureBackGroundSelected, 1, Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_AbstractCheckButton, loadTextureBackGroundDisabled,
                   &AbstractCheckButton::loadTextureBackGroundDisabled, 1, Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_AbstractCheckButton, loadTextureFrontCross, &AbstractCheckButton::loadTextureFrontCross, 1,
                   Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_AbstractCheckButton, loadTextureFrontCrossDisabled,
                   &AbstractCheckButton::loadTextureFrontCrossDisabled, 1, Kind::LOCAL)

// clang-format off
#define ABSTRACT_CHECK_BUTTON_METHODS(M, H) \
  M(AbstractCheckButton, getBackNormalFile, 0) \
  M(AbstractCheckButton, getBackPressedFile, 0) \
  M(AbstractCheckButton, getBackDisabledFile, 0) \
  M(AbstractCheckButton, getCrossNormalFile, 0) \
  M(AbstractCheckButton, getCrossDisabledFile, 0) \
  M(AbstractCheckButton, getRendererBackground, 0) \
  M(AbstractCheckButton, getRendererBackgroundSelected, 0) \
  M(AbstractCheckButton, getRendererBackgroundDisabled, 0) \
  M(AbstractCheckButton, getRendererFrontCross, 0) \
  M(AbstractCheckButton, getRendererFrontCrossDisabled, 0) \
  M(AbstractCheckButton, getZoomScale, 0) \
  M(AbstractCheckButton, setZoomScale, 1) \
  M(AbstractCheckButton, isSelected, 0) \
  M(AbstractCheckButton, setSelected, 1) \
  H(AbstractCheckButton, init, 5) \
  H(AbstractCheckButton, loadTextures, 5) \
  H(AbstractCheckButton, loadTextureBackGround, 1) \
  H(AbstractCheckButton, loadTextureBackGroundSelected, 1) \
  H(AbstractCheckButton, loadTextureBackGroundDisabled, 1) \
  H(AbstractCheckButton, loadTextureFrontCross, 1) \
  H(AbstractCheckButton, loadTextureFrontCrossDisabled, 1)
// clang-format on
ABSTRACT_CHECK_BUTTON_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_AbstractCheckButton_methods[] = {ABSTRACT_CHECK_BUTTON_METHODS(UI_ROW, UI_ROW)
                                                                       JS_FS_END};

// The two check-button kinds: the same natives and tables each.
#define CHECK_KIND(Cls)                                                                                              \
  MX_BIND_METHOD(ui_##Cls, addEventListener, &Cls::addEventListener)                                                 \
  MX_STATIC_OVERLOADS(ui_##Cls, create, &make_with<Cls, CHECK_NAMES>,                                                \
                      MX_STATIC_MEMBER(Cls, create, Cls*(CHECK_NAMES, Kind)), MX_STATIC_MEMBER(Cls, create, Cls*()), \
                      &make_with<Cls, Str, Str>, MX_STATIC_MEMBER(Cls, create, Cls*(Str, Str, Kind)))                \
  const JSFunctionSpec js_mirelx_ui_##Cls##_methods[] = {MX_FN(ui_##Cls, addEventListener, 1),                       \
                                                         MX_FN(ui_##Cls, ctor, 0), JS_FS_END};                       \
  const JSFunctionSpec js_mirelx_ui_##Cls##_statics[] = {MX_FN(ui_##Cls, create, 0), JS_FS_END};
CHECK_KIND(CheckBox)
CHECK_KIND(RadioButton)

MX_NAMED_FACTORY(js_mirelx_ui_RadioButtonGroup_create, &RadioButtonGroup::create, "mirel2d::ui::RadioButtonGroup")
MX_METHOD_OVERLOADS(ui_RadioButtonGroup, setSelectedButton,
                    MX_MEMBER(RadioButtonGroup, setSelectedButton, void(RadioButton*)),
                    MX_MEMBER(RadioButtonGroup, setSelectedButton, void(int)))
MX_METHOD_OVERLOADS(ui_RadioButtonGroup, setSelectedButtonWithoutEvent,
                    MX_MEMBER(RadioButtonGroup, setSelectedButtonWithoutEvent, void(RadioButton*)),
                    MX_MEMBER(RadioButtonGroup, setSelectedButtonWithoutEvent, void(int)))

// clang-format off
#define RADIO_BUTTON_GROUP_METHODS(M, H) \
  M(RadioButtonGroup, addEventListener, 1) \
  M(RadioButtonGroup, addRadioButton, 1) \
  M(RadioButtonGroup, removeRadioButton, 1) \
  M(RadioButtonGroup, removeAllRadioButtons, 0) \
  M(RadioButtonGroup, getNumberOfRadioButtons, 0) \
  M(RadioButtonGroup, getRadioButtonByIndex, 1) \
  M(RadioButtonGroup, getSelectedButtonIndex, 0) \
  H(RadioButtonGroup, setSelectedButton, 1) \
  H(RadioButtonGroup, setSelectedButtonWithoutEvent, 1) \
  M(RadioButtonGroup, isAllowedNoSelection, 0) \
  M(RadioButtonGroup, setAllowedNoSelection, 1)
// clang-format on
RADIO_BUTTON_GROUP_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_RadioButtonGroup_methods[] = {
    RADIO_BUTTON_GROUP_METHODS(UI_ROW, UI_ROW) MX_FN(ui_RadioButtonGroup, ctor, 0), JS_FS_END};
MX_CREATE_TABLE(ui_RadioButtonGroup, 0)

// ---------------------------------------------------------------------------
// mxui.Button

MX_STATIC_OVERLOADS(ui_Button, create, &make_with<Button, Str>, &make_with<Button, Str, Str>,
                    &make_with<Button, Str, Str, Str>, MX_STATIC_MEMBER(Button, create, Button*(Str, Str, Str, Kind)),
                    MX_STATIC_MEMBER(Button, create, Button*()))
MX_METHOD_DEFAULTS(ui_Button, init, MX_MEMBER(Button, init, bool(Str, Str, Str, Kind)), 1, "", "", Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_Button, loadTextures, &Button::loadTextures, 2, "", Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_Button, loadTextureNormal, &Button::loadTextureNormal, 1, Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_Button, loadTexturePressed, &Button::loadTexturePressed, 1, Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_Button, loadTextureDisabled, &Button::loadTextureDisabled, 1, Kind::LOCAL)
MX_METHOD_OVERLOADS(ui_Button, setTitleAlignment,
                    MX_MEMBER(Button, setTitleAlignment, void(mirel2d::TextHAlignment, mirel2d::TextVAlignment)),
                    MX_MEMBER(Button, setTitleAlignment, void(mirel2d::TextHAlignment)))

// clang-format off
#define BUTTON_METHODS(M, H) \
  H(Button, init, 1) \
  H(Button, loadTextures, 2) \
  H(Button, loadTextureNormal, 1) \
  H(Button, loadTexturePressed, 1) \
  H(Button, loadTextureDisabled, 1) \
  M(Button, getNormalFile, 0) \
  M(Button, getPressedFile, 0) \
  M(Button, getDisabledFile, 0) \
  M(Button, getNormalTextureSize, 0) \
  M(Button, getRendererNormal, 0) \
  M(Button, getRendererClicked, 0) \
  M(Button, getRendererDisabled, 0) \
  M(Button, resetNormalRender, 0) \
  M(Button, resetPressedRender, 0) \
  M(Button, resetDisabledRender, 0) \
  M(Button, isScale9Enabled, 0) \
  M(Button, setScale9Enabled, 1) \
  M(Button, setCapInsets, 1) \
  M(Button, setCapInsetsNormalRenderer, 1) \
  M(Button, setCapInsetsPressedRenderer, 1) \
  M(Button, setCapInsetsDisabledRenderer, 1) \
  M(Button, getCapInsetsNormalRenderer, 0) \
  M(Button, getCapInsetsPressedRenderer, 0) \
  M(Button, getCapInsetsDisabledRenderer, 0) \
  M(Button, setPressedActionEnabled, 1) \
  M(Button, getZoomScale, 0) \
  M(Button, setZoomScale, 1) \
  M(Button, getTitleRenderer, 0) \
  M(Button, getTitleText, 0) \
  M(Button, setTitleText, 1) \
  M(Button, getTitleFontName, 0) \
  M(Button, setTitleFontName, 1) \
  M(Button, getTitleFontSize, 0) \
  M(Button, setTitleFontSize, 1) \
  M(Button, getTitleColor, 0) \
  M(Button, setTitleColor, 1) \
  H(Button, setTitleAlignment, 1)
// clang-format on
BUTTON_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_Button_methods[] = {BUTTON_METHODS(UI_ROW, UI_ROW) MX_FN(ui_Button, ctor, 0),
                                                      JS_FS_END};
MX_CREATE_TABLE(ui_Button, 0)

// ---------------------------------------------------------------------------
// mxui.TabControl, mxui.TabHeader

MX_NAMED_FACTORY(js_mirelx_ui_TabControl_create, &TabControl::create, "mirel2d::ui::TabControl")
MX_METHOD_OVERLOADS(ui_TabControl, setSelectTab, MX_MEMBER(TabControl, setSelectTab, void(TabHeader*)),
                    MX_MEMBER(TabControl, setSelectTab, void(int)))

// clang-format off
#define TAB_CONTROL_METHODS(M, H) \
  M(TabControl, insertTab, 3) \
  M(TabControl, removeTab, 1) \
  M(TabControl, getTabCount, 0) \
  M(TabControl, getTabHeader, 1) \
  M(TabControl, getTabContainer, 1) \
  M(TabControl, indexOfTabHeader, 1) \
  M(TabControl, getSelectedTabIndex, 0) \
  H(TabControl, setSelectTab, 1) \
  M(TabControl, setTabChangedEventListener, 1) \
  M(TabControl, getHeaderDockPlace, 0) \
  M(TabControl, setHeaderDockPlace, 1) \
  M(TabControl, getHeaderWidth, 0) \
  M(TabControl, setHeaderWidth, 1) \
  M(TabControl, getHeaderHeight, 0) \
  M(TabControl, setHeaderHeight, 1) \
  M(TabControl, getHeaderSelectedZoom, 0) \
  M(TabControl, setHeaderSelectedZoom, 1) \
  M(TabControl, isIgnoreHeadersTextureSize, 0) \
  M(TabControl, ignoreHeadersTextureSize, 1)
// clang-format on
TAB_CONTROL_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_TabControl_methods[] = {TAB_CONTROL_METHODS(UI_ROW, UI_ROW) JS_FS_END};
MX_CREATE_TABLE(ui_TabControl, 0)

MX_STATIC_OVERLOADS(ui_TabHeader, create, &make_with<TabHeader, Str, Str, Str>,
                    MX_STATIC_MEMBER(TabHeader, create, TabHeader*(Str, Str, Str, Kind)),
                    MX_STATIC_MEMBER(TabHeader, create, TabHeader*()),
                    &make_with<TabHeader, Str, Str, Str, Str, Str, Str>,
                    MX_STATIC_MEMBER(TabHeader, create, TabHeader*(Str, Str, Str, Str, Str, Str, Kind)))

// clang-format off
#define TAB_HEADER_METHODS(M, H) \
  M(TabHeader, getIndexInTabControl, 0) \
  M(TabHeader, getTitleText, 0) \
  M(TabHeader, setTitleText, 1) \
  M(TabHeader, getTitleFontName, 0) \
  M(TabHeader, setTitleFontName, 1) \
  M(TabHeader, getTitleFontSize, 0) \
  M(TabHeader, setTitleFontSize, 1) \
  M(TabHeader, getTitleColor, 0) \
  M(TabHeader, setTitleColor, 1) \
  M(TabHeader, getTitleRenderer, 0)
// clang-format on
TAB_HEADER_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_TabHeader_methods[] = {TAB_HEADER_METHODS(UI_ROW, UI_ROW) JS_FS_END};
MX_CREATE_TABLE(ui_TabHeader, 0)

// ---------------------------------------------------------------------------
// mxui.ImageView, mxui.LoadingBar, mxui.Slider

MX_STATIC_OVERLOADS(ui_ImageView, create, &make_with<ImageView, Str>,
                    MX_STATIC_MEMBER(ImageView, create, ImageView*(Str, Kind)),
                    MX_STATIC_MEMBER(ImageView, create, ImageView*()))
MX_METHOD_DEFAULTS(ui_ImageView, init, MX_MEMBER(ImageView, init, bool(Str, Kind)), 1, Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_ImageView, loadTexture, &ImageView::loadTexture, 1, Kind::LOCAL)

// clang-format off
#define IMAGE_VIEW_METHODS(M, H) \
  H(ImageView, loadTexture, 1) \
  M(ImageView, getRenderFile, 0) \
  M(ImageView, setTextureRect, 1) \
  M(ImageView, isScale9Enabled, 0) \
  M(ImageView, setScale9Enabled, 1) \
  M(ImageView, getCapInsets, 0) \
  M(ImageView, setCapInsets, 1)
// clang-format on
IMAGE_VIEW_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_ImageView_methods[] = {
    MX_FN_AS("_init", js_mirelx_ui_ImageView_init, 1), IMAGE_VIEW_METHODS(UI_ROW, UI_ROW) MX_FN(ui_ImageView, ctor, 0),
    JS_FS_END};
MX_CREATE_TABLE(ui_ImageView, 0)

// With two arguments a number is the percentage; the kind needs all three.
MX_STATIC_OVERLOADS(ui_LoadingBar, create, &make_with<LoadingBar, Str>, &make_with<LoadingBar, Str, float>,
                    &make_with<LoadingBar, Str, Kind>, MX_STATIC_MEMBER(LoadingBar, create, LoadingBar*()),
                    MX_STATIC_MEMBER(LoadingBar, create, LoadingBar*(Str, Kind, float)))
MX_METHOD_DEFAULTS(ui_LoadingBar, loadTexture, &LoadingBar::loadTexture, 1, Kind::LOCAL)

// clang-format off
#define LOADING_BAR_METHODS(M, H) \
  H(LoadingBar, loadTexture, 1) \
  M(LoadingBar, getRenderFile, 0) \
  M(LoadingBar, getPercent, 0) \
  M(LoadingBar, setPercent, 1) \
  M(LoadingBar, getDirection, 0) \
  M(LoadingBar, setDirection, 1) \
  M(LoadingBar, isScale9Enabled, 0) \
  M(LoadingBar, setScale9Enabled, 1) \
  M(LoadingBar, getCapInsets, 0) \
  M(LoadingBar, setCapInsets, 1)
// clang-format on
LOADING_BAR_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_LoadingBar_methods[] = {
    LOADING_BAR_METHODS(UI_ROW, UI_ROW) MX_FN(ui_LoadingBar, ctor, 0), JS_FS_END};
MX_CREATE_TABLE(ui_LoadingBar, 0)

MX_STATIC_OVERLOADS(ui_Slider, create, &make_with<Slider, Str, Str>,
                    MX_STATIC_MEMBER(Slider, create, Slider*(Str, Str, Kind)),
                    MX_STATIC_MEMBER(Slider, create, Slider*()))
MX_METHOD_DEFAULTS(ui_Slider, loadBarTexture, &Slider::loadBarTexture, 1, Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_Slider, loadProgressBarTexture, &Slider::loadProgressBarTexture, 1, Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_Slider, loadSlidBallTextureNormal, &Slider::loadSlidBallTextureNormal, 1, Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_Slider, loadSlidBallTexturePressed, &Slider::loadSlidBallTexturePressed, 1, Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_Slider, loadSlidBallTextureDisabled, &Slider::loadSlidBallTextureDisabled, 1, Kind::LOCAL)
MX_METHOD_DEFAULTS(ui_Slider, loadSlidBallTextures, &Slider::loadSlidBallTextures, 1, "", "", Kind::LOCAL)

// clang-format off
#define SLIDER_METHODS(M, H) \
  M(Slider, addEventListener, 1) \
  H(Slider, loadBarTexture, 1) \
  H(Slider, loadProgressBarTexture, 1) \
  H(Slider, loadSlidBallTextureNormal, 1) \
  H(Slider, loadSlidBallTexturePressed, 1) \
  H(Slider, loadSlidBallTextureDisabled, 1) \
  H(Slider, loadSlidBallTextures, 1) \
  M(Slider, getBackFile, 0) \
  M(Slider, getProgressBarFile, 0) \
  M(Slider, getBallNormalFile, 0) \
  M(Slider, getBallPressedFile, 0) \
  M(Slider, getBallDisabledFile, 0) \
  M(Slider, getPercent, 0) \
  M(Slider, setPercent, 1) \
  M(Slider, getMaxPercent, 0) \
  M(Slider, setMaxPercent, 1) \
  M(Slider, getZoomScale, 0) \
  M(Slider, setZoomScale, 1) \
  M(Slider, isScale9Enabled, 0) \
  M(Slider, setScale9Enabled, 1) \
  M(Slider, setCapInsets, 1) \
  M(Slider, setCapInsetsBarRenderer, 1) \
  M(Slider, getCapInsetsBarRenderer, 0) \
  M(Slider, setCapInsetProgressBarRenderer, 1) \
  M(Slider, getCapInsetsProgressBarRenderer, 0)
// clang-format on
SLIDER_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_Slider_methods[] = {SLIDER_METHODS(UI_ROW, UI_ROW) MX_FN(ui_Slider, ctor, 0),
                                                      JS_FS_END};
MX_CREATE_TABLE(ui_Slider, 0)

// ---------------------------------------------------------------------------
// mxui.Text, mxui.TextAtlas, mxui.TextBMFont

MX_STATIC_OVERLOADS(ui_Text, create, MX_STATIC_MEMBER(Text, create, Text*(Str, Str, float)),
                    MX_STATIC_MEMBER(Text, create, Text*()))
MX_METHOD_OVERLOADS(ui_Text, disableEffect, MX_MEMBER(Text, disableEffect, void(LabelEffect)),
                    MX_MEMBER(Text, disableEffect, void()))
MX_METHOD_DEFAULTS(ui_Text, enableOutline, &Text::enableOutline, 1, 1)
MX_METHOD_DEFAULTS(ui_Text, enableShadow, &Text::enableShadow, 0, Color4B::BLACK, Size(2, -2), 0)
MX_BIND_METHOD(ui_Text, init, MX_MEMBER(Text, init, bool(Str, Str, float)))

// clang-format off
#define TEXT_METHODS(M, H) \
  H(Text, disableEffect, 0) \
  M(Text, enableGlow, 1) \
  H(Text, enableOutline, 1) \
  H(Text, enableShadow, 0) \
  M(Text, getAutoRenderSize, 0) \
  M(Text, getEffectColor, 0) \
  M(Text, getFontName, 0) \
  M(Text, getFontSize, 0) \
  M(Text, getLabelEffectType, 0) \
  M(Text, getOutlineSize, 0) \
  M(Text, getShadowBlurRadius, 0) \
  M(Text, getShadowColor, 0) \
  M(Text, getShadowOffset, 0) \
  M(Text, getString, 0) \
  M(Text, getStringLength, 0) \
  M(Text, getTextAreaSize, 0) \
  M(Text, getTextColor, 0) \
  M(Text, getTextHorizontalAlignment, 0) \
  M(Text, getTextVerticalAlignment, 0) \
  M(Text, getType, 0) \
  H(Text, init, 3) \
  M(Text, isShadowEnabled, 0) \
  M(Text, isTouchScaleChangeEnabled, 0) \
  M(Text, setFontName, 1) \
  M(Text, setFontSize, 1) \
  M(Text, setString, 1) \
  M(Text, setTextAreaSize, 1) \
  M(Text, setTextColor, 1) \
  M(Text, setTextHorizontalAlignment, 1) \
  M(Text, setTextVerticalAlignment, 1) \
  M(Text, setTouchScaleChangeEnabled, 1)
// clang-format on
TEXT_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_Text_methods[] = {TEXT_METHODS(UI_ROW, UI_ROW) MX_FN(ui_Text, ctor, 0), JS_FS_END};
MX_CREATE_TABLE(ui_Text, 0)

MX_STATIC_OVERLOADS(ui_TextAtlas, create, MX_STATIC_MEMBER(TextAtlas, create, TextAtlas*(Str, Str, int, int, Str)),
                    MX_STATIC_MEMBER(TextAtlas, create, TextAtlas*()))

// clang-format off
#define TEXT_ATLAS_METHODS(M, H) \
  M(TextAtlas, adaptRenderers, 0) \
  M(TextAtlas, getRenderFile, 0) \
  M(TextAtlas, getString, 0) \
  M(TextAtlas, getStringLength, 0) \
  M(TextAtlas, setProperty, 5) \
  M(TextAtlas, setString, 1)
// clang-format on
TEXT_ATLAS_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_TextAtlas_methods[] = {
    TEXT_ATLAS_METHODS(UI_ROW, UI_ROW) MX_FN(ui_TextAtlas, ctor, 0), JS_FS_END};
MX_CREATE_TABLE(ui_TextAtlas, 0)

MX_STATIC_OVERLOADS(ui_TextBMFont, create, MX_STATIC_MEMBER(TextBMFont, create, TextBMFont*(Str, Str)),
                    MX_STATIC_MEMBER(TextBMFont, create, TextBMFont*()))

// clang-format off
#define TEXT_BMFONT_METHODS(M, H) \
  M(TextBMFont, getRenderFile, 0) \
  M(TextBMFont, getString, 0) \
  M(TextBMFont, getStringLength, 0) \
  M(TextBMFont, resetRender, 0) \
  M(TextBMFont, setFntFile, 1) \
  M(TextBMFont, setString, 1)
// clang-format on
TEXT_BMFONT_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_TextBMFont_methods[] = {
    TEXT_BMFONT_METHODS(UI_ROW, UI_ROW) MX_FN(ui_TextBMFont, ctor, 0), JS_FS_END};
MX_CREATE_TABLE(ui_TextBMFont, 0)

// ---------------------------------------------------------------------------
// mxui.Scale9Sprite

using mirel2d::Sprite;
using mirel2d::SpriteFrame;
using mirel2d::Vec2;
MX_STATIC_OVERLOADS(ui_Scale9Sprite, create, MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*()),
                    MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(Str)),
                    MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(const Rect&, Str)),
                    MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(Str, const Rect&)),
                    MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(Str, const Rect&, const Rect&)))
MX_STATIC_OVERLOADS(ui_Scale9Sprite, createWithSpriteFrame,
                    MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrame, Scale9Sprite*(SpriteFrame*)),
                    MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrame, Scale9Sprite*(SpriteFrame*, const Rect&)))
MX_STATIC_OVERLOADS(ui_Scale9Sprite, createWithSpriteFrameName,
                    MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrameName, Scale9Sprite*(Str)),
                    MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrameName, Scale9Sprite*(Str, const Rect&)))
MX_METHOD_OVERLOADS(ui_Scale9Sprite, init, MX_MEMBER(Scale9Sprite, init, bool(Sprite*, const Rect&, const Rect&)),
                    MX_MEMBER(Scale9Sprite, init, bool(Sprite*, const Rect&, bool, const Rect&)),
                    MX_MEMBER(Scale9Sprite, init,
                              bool(Sprite*, const Rect&, bool, const Vec2&, const Size&, const Rect&)))
MX_METHOD_OVERLOADS(ui_Scale9Sprite, initWithFile, MX_MEMBER(Scale9Sprite, initWithFile, bool(Str)),
                    MX_MEMBER(Scale9Sprite, initWithFile, bool(Str, const Rect&)),
                    MX_MEMBER(Scale9Sprite, initWithFile, bool(const Rect&, Str)),
                    MX_MEMBER(Scale9Sprite, initWithFile, bool(Str, const Rect&, const Rect&)))
MX_METHOD_OVERLOADS(ui_Scale9Sprite, initWithSpriteFrame,
                    MX_MEMBER(Scale9Sprite, initWithSpriteFrame, bool(SpriteFrame*)),
                    MX_MEMBER(Scale9Sprite, initWithSpriteFrame, bool(SpriteFrame*, const Rect&)))
MX_METHOD_OVERLOADS(ui_Scale9Sprite, initWithSpriteFrameName,
                    MX_MEMBER(Scale9Sprite, initWithSpriteFrameName, bool(Str)),
                    MX_MEMBER(Scale9Sprite, initWithSpriteFrameName, bool(Str, const Rect&)))
MX_METHOD_OVERLOADS(ui_Scale9Sprite, updateWithSprite,
                    MX_MEMBER(Scale9Sprite, updateWithSprite, bool(Sprite*, const Rect&, bool, const Rect&)),
                    MX_MEMBER(Scale9Sprite, updateWithSprite,
                              bool(Sprite*, const Rect&, bool, const Vec2&, const Size&, const Rect&)))
MX_METHOD_DEFAULTS(ui_Scale9Sprite, setSpriteFrame, &Scale9Sprite::setSpriteFrame, 1, Rect::ZERO)

// clang-format off
#define SCALE9_SPRITE_METHODS(M, H) \
  M(Scale9Sprite, disableCascadeColor, 0) \
  M(Scale9Sprite, disableCascadeOpacity, 0) \
  M(Scale9Sprite, getBlendFunc, 0) \
  M(Scale9Sprite, getCapInsets, 0) \
  M(Scale9Sprite, getInsetBottom, 0) \
  M(Scale9Sprite, getInsetLeft, 0) \
  M(Scale9Sprite, getInsetRight, 0) \
  M(Scale9Sprite, getInsetTop, 0) \
  M(Scale9Sprite, getOriginalSize, 0) \
  M(Scale9Sprite, getPreferredSize, 0) \
  M(Scale9Sprite, getRenderingType, 0) \
  M(Scale9Sprite, getSprite, 0) \
  M(Scale9Sprite, getState, 0) \
  H(Scale9Sprite, init, 3) \
  H(Scale9Sprite, initWithFile, 1) \
  H(Scale9Sprite, initWithSpriteFrame, 1) \
  H(Scale9Sprite, initWithSpriteFrameName, 1) \
  M(Scale9Sprite, isFlippedX, 0) \
  M(Scale9Sprite, isFlippedY, 0) \
  M(Scale9Sprite, isScale9Enabled, 0) \
  M(Scale9Sprite, resetRender, 0) \
  M(Scale9Sprite, resizableSpriteWithCapInsets, 1) \
  M(Scale9Sprite, setBlendFunc, 1) \
  M(Scale9Sprite, setCapInsets, 1) \
  M(Scale9Sprite, setFlippedX, 1) \
  M(Scale9Sprite, setFlippedY, 1) \
  M(Scale9Sprite, setInsetBottom, 1) \
  M(Scale9Sprite, setInsetLeft, 1) \
  M(Scale9Sprite, setInsetRight, 1) \
  M(Scale9Sprite, setInsetTop, 1) \
  M(Scale9Sprite, setPreferredSize, 1) \
  M(Scale9Sprite, setRenderingType, 1) \
  M(Scale9Sprite, setScale9Enabled, 1) \
  H(Scale9Sprite, setSpriteFrame, 1) \
  M(Scale9Sprite, setState, 1) \
  H(Scale9Sprite, updateWithSprite, 4)
// clang-format on
SCALE9_SPRITE_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_Scale9Sprite_methods[] = {
    SCALE9_SPRITE_METHODS(UI_ROW, UI_ROW) MX_FN(ui_Scale9Sprite, ctor, 0), JS_FS_END};

const JSFunctionSpec js_mirelx_ui_Scale9Sprite_statics[] = {
    MX_FN(ui_Scale9Sprite, create, 0), MX_FN(ui_Scale9Sprite, createWithSpriteFrame, 1),
    MX_FN(ui_Scale9Sprite, createWithSpriteFrameName, 1), JS_FS_END};
