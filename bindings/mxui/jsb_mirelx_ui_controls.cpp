// The natives of the widget controls (buttons, check buttons, radio groups,
// tabs, image view, loading bar, slider, text widgets) and mxui.Scale9Sprite:
// one declaration each, in the common form. Object arguments are checked
// against the class the engine expects (one of another class is refused).

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "bindings/mxui/jsb_mirelx_ui_auto.h"
#include "bindings/mxui/jsb_mirelx_ui_binding.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "ui/UIControls.h"
#include "ui/UILayout.h"
#include "ui/UIText.h"

// Tables of script natives for the widget controls are built here from macro lists. An M row binds
// one engine member as it stands, while a B row spells out its binding: method_defaults supplies
// the trailing arguments a script leaves out, and the overload forms name each accepted signature.
// The N in counted<N> equals the smallest argument count among the row's forms, so both must
// change together. Each list is passed to a table macro for its class, and the class also needs
// its row in MX_UI_CLASSES. CheckBox and RadioButton share one pair of lists, with the class as a
// parameter.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_auto"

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
  // A pointer to an engine factory carries its full parameter list and loses the default
  // arguments, so an overload list can't use it for a shorter call. Calling create by name here
  // lets the compiler fill in the rest: make_with<Button, Str, Str> takes exactly two strings,
  // calls Button::create with them and leaves the third string and the Kind to the engine. The
  // types in P also pick the overload: for TabHeader, three strings and six strings reach
  // different factories. Str is a reference type, so strings pass through without a copy, and the
  // factory's result is returned unchanged, null included.
  return T::create(p...);
}

}  // namespace

// ---------------------------------------------------------------------------
// mxui.AbstractCheckButton, mxui.CheckBox, mxui.RadioButton, mxui.RadioButtonGroup

#define CHECK_NAMES Str, Str, Str, Str, Str

// clang-format off
#define ABSTRACT_CHECK_BUTTON_METHODS(M, B, R) \
  M(AbstractCheckButton, getBackNormalFile) \
  M(AbstractCheckButton, getBackPressedFile) \
  M(AbstractCheckButton, getBackDisabledFile) \
  M(AbstractCheckButton, getCrossNormalFile) \
  M(AbstractCheckButton, getCrossDisabledFile) \
  M(AbstractCheckButton, getRendererBackground) \
  M(AbstractCheckButton, getRendererBackgroundSelected) \
  M(AbstractCheckButton, getRendererBackgroundDisabled) \
  M(AbstractCheckButton, getRendererFrontCross) \
  M(AbstractCheckButton, getRendererFrontCrossDisabled) \
  M(AbstractCheckButton, getZoomScale) \
  M(AbstractCheckButton, setZoomScale) \
  M(AbstractCheckButton, isSelected) \
  M(AbstractCheckButton, setSelected) \
  B(AbstractCheckButton, init, counted<5>(method_defaults<MX_MEMBER(AbstractCheckButton, init, bool(CHECK_NAMES, Kind)), 5>(Kind::LOCAL))) \
  B(AbstractCheckButton, loadTextures, counted<5>(method_defaults<&AbstractCheckButton::loadTextures, 5>(Kind::LOCAL))) \
  B(AbstractCheckButton, loadTextureBackGround, counted<1>(method_defaults<&AbstractCheckButton::loadTextureBackGround, 1>(Kind::LOCAL))) \
  B(AbstractCheckButton, loadTextureBackGroundSelected, counted<1>(method_defaults<&AbstractCheckButton::loadTextureBackGroundSelected, 1>(Kind::LOCAL))) \
  B(AbstractCheckButton, loadTextureBackGroundDisabled, counted<1>(method_defaults<&AbstractCheckButton::loadTextureBackGroundDisabled, 1>(Kind::LOCAL))) \
  B(AbstractCheckButton, loadTextureFrontCross, counted<1>(method_defaults<&AbstractCheckButton::loadTextureFrontCross, 1>(Kind::LOCAL))) \
  B(AbstractCheckButton, loadTextureFrontCrossDisabled, counted<1>(method_defaults<&AbstractCheckButton::loadTextureFrontCrossDisabled, 1>(Kind::LOCAL)))
// clang-format on
MX_METHOD_TABLE(AbstractCheckButton, ABSTRACT_CHECK_BUTTON_METHODS)

// The two check-button kinds: the same natives and tables each.
// clang-format off
#define CHECK_KIND_METHODS(Cls, M, B, R) \
  M(Cls, addEventListener) \
  R(MX_FN(Cls, ctor, 0))
#define CHECK_KIND_STATICS(Cls, S, F, B, R) \
  B(Cls, create, counted<0>(static_overloads<&make_with<Cls, CHECK_NAMES>, MX_STATIC_MEMBER(Cls, create, Cls*(CHECK_NAMES, Kind)), MX_STATIC_MEMBER(Cls, create, Cls*()), &make_with<Cls, Str, Str>, MX_STATIC_MEMBER(Cls, create, Cls*(Str, Str, Kind))>()))
// clang-format on
MX_FAMILY_TABLES(CheckBox, CHECK_KIND_METHODS, CHECK_KIND_STATICS)
MX_FAMILY_TABLES(RadioButton, CHECK_KIND_METHODS, CHECK_KIND_STATICS)

// clang-format off
#define RADIO_BUTTON_GROUP_METHODS(M, B, R) \
  M(RadioButtonGroup, addEventListener) \
  M(RadioButtonGroup, addRadioButton) \
  M(RadioButtonGroup, removeRadioButton) \
  M(RadioButtonGroup, removeAllRadioButtons) \
  M(RadioButtonGroup, getNumberOfRadioButtons) \
  M(RadioButtonGroup, getRadioButtonByIndex) \
  M(RadioButtonGroup, getSelectedButtonIndex) \
  B(RadioButtonGroup, setSelectedButton, method_overloads<MX_MEMBER(RadioButtonGroup, setSelectedButton, void(RadioButton*)), MX_MEMBER(RadioButtonGroup, setSelectedButton, void(int))>()) \
  B(RadioButtonGroup, setSelectedButtonWithoutEvent, method_overloads<MX_MEMBER(RadioButtonGroup, setSelectedButtonWithoutEvent, void(RadioButton*)), MX_MEMBER(RadioButtonGroup, setSelectedButtonWithoutEvent, void(int))>()) \
  M(RadioButtonGroup, isAllowedNoSelection) \
  M(RadioButtonGroup, setAllowedNoSelection) \
  R(MX_FN(RadioButtonGroup, ctor, 0))
// clang-format on
MX_METHOD_TABLE(RadioButtonGroup, RADIO_BUTTON_GROUP_METHODS)
// clang-format off
#define RADIO_BUTTON_GROUP_STATICS(S, F, B, R) \
  F(RadioButtonGroup, create)
// clang-format on
MX_STATIC_TABLE(RadioButtonGroup, RADIO_BUTTON_GROUP_STATICS)

// ---------------------------------------------------------------------------
// mxui.Button

// clang-format off
#define BUTTON_METHODS(M, B, R) \
  B(Button, init, counted<1>(method_defaults<MX_MEMBER(Button, init, bool(Str, Str, Str, Kind)), 1>("", "", Kind::LOCAL))) \
  B(Button, loadTextures, counted<2>(method_defaults<&Button::loadTextures, 2>("", Kind::LOCAL))) \
  B(Button, loadTextureNormal, counted<1>(method_defaults<&Button::loadTextureNormal, 1>(Kind::LOCAL))) \
  B(Button, loadTexturePressed, counted<1>(method_defaults<&Button::loadTexturePressed, 1>(Kind::LOCAL))) \
  B(Button, loadTextureDisabled, counted<1>(method_defaults<&Button::loadTextureDisabled, 1>(Kind::LOCAL))) \
  M(Button, getNormalFile) \
  M(Button, getPressedFile) \
  M(Button, getDisabledFile) \
  M(Button, getNormalTextureSize) \
  M(Button, getRendererNormal) \
  M(Button, getRendererClicked) \
  M(Button, getRendererDisabled) \
  M(Button, resetNormalRender) \
  M(Button, resetPressedRender) \
  M(Button, resetDisabledRender) \
  M(Button, isScale9Enabled) \
  M(Button, setScale9Enabled) \
  M(Button, setCapInsets) \
  M(Button, setCapInsetsNormalRenderer) \
  M(Button, setCapInsetsPressedRenderer) \
  M(Button, setCapInsetsDisabledRenderer) \
  M(Button, getCapInsetsNormalRenderer) \
  M(Button, getCapInsetsPressedRenderer) \
  M(Button, getCapInsetsDisabledRenderer) \
  M(Button, setPressedActionEnabled) \
  M(Button, getZoomScale) \
  M(Button, setZoomScale) \
  M(Button, getTitleRenderer) \
  M(Button, getTitleText) \
  M(Button, setTitleText) \
  M(Button, getTitleFontName) \
  M(Button, setTitleFontName) \
  M(Button, getTitleFontSize) \
  M(Button, setTitleFontSize) \
  M(Button, getTitleColor) \
  M(Button, setTitleColor) \
  B(Button, setTitleAlignment, counted<1>(method_overloads<MX_MEMBER(Button, setTitleAlignment, void(mirel2d::TextHAlignment, mirel2d::TextVAlignment)), MX_MEMBER(Button, setTitleAlignment, void(mirel2d::TextHAlignment))>())) \
  R(MX_FN(Button, ctor, 0))
// clang-format on
MX_METHOD_TABLE(Button, BUTTON_METHODS)
// clang-format off
#define BUTTON_STATICS(S, F, B, R) \
  B(Button, create, counted<0>(static_overloads<&make_with<Button, Str>, &make_with<Button, Str, Str>, &make_with<Button, Str, Str, Str>, MX_STATIC_MEMBER(Button, create, Button*(Str, Str, Str, Kind)), MX_STATIC_MEMBER(Button, create, Button*())>()))
// clang-format on
MX_STATIC_TABLE(Button, BUTTON_STATICS)

// ---------------------------------------------------------------------------
// mxui.TabControl, mxui.TabHeader

// clang-format off
#define TAB_CONTROL_METHODS(M, B, R) \
  M(TabControl, insertTab) \
  M(TabControl, removeTab) \
  M(TabControl, getTabCount) \
  M(TabControl, getTabHeader) \
  M(TabControl, getTabContainer) \
  M(TabControl, indexOfTabHeader) \
  M(TabControl, getSelectedTabIndex) \
  B(TabControl, setSelectTab, method_overloads<MX_MEMBER(TabControl, setSelectTab, void(TabHeader*)), MX_MEMBER(TabControl, setSelectTab, void(int))>()) \
  M(TabControl, setTabChangedEventListener) \
  M(TabControl, getHeaderDockPlace) \
  M(TabControl, setHeaderDockPlace) \
  M(TabControl, getHeaderWidth) \
  M(TabControl, setHeaderWidth) \
  M(TabControl, getHeaderHeight) \
  M(TabControl, setHeaderHeight) \
  M(TabControl, getHeaderSelectedZoom) \
  M(TabControl, setHeaderSelectedZoom) \
  M(TabControl, isIgnoreHeadersTextureSize) \
  M(TabControl, ignoreHeadersTextureSize)
// clang-format on
MX_METHOD_TABLE(TabControl, TAB_CONTROL_METHODS)
// clang-format off
#define TAB_CONTROL_STATICS(S, F, B, R) \
  F(TabControl, create)
// clang-format on
MX_STATIC_TABLE(TabControl, TAB_CONTROL_STATICS)

// clang-format off
#define TAB_HEADER_METHODS(M, B, R) \
  M(TabHeader, getIndexInTabControl) \
  M(TabHeader, getTitleText) \
  M(TabHeader, setTitleText) \
  M(TabHeader, getTitleFontName) \
  M(TabHeader, setTitleFontName) \
  M(TabHeader, getTitleFontSize) \
  M(TabHeader, setTitleFontSize) \
  M(TabHeader, getTitleColor) \
  M(TabHeader, setTitleColor) \
  M(TabHeader, getTitleRenderer)
// clang-format on
MX_METHOD_TABLE(TabHeader, TAB_HEADER_METHODS)
// clang-format off
#define TAB_HEADER_STATICS(S, F, B, R) \
  B(TabHeader, create, counted<0>(static_overloads< &make_with<TabHeader, Str, Str, Str>, MX_STATIC_MEMBER(TabHeader, create, TabHeader*(Str, Str, Str, Kind)), MX_STATIC_MEMBER(TabHeader, create, TabHeader*()), &make_with<TabHeader, Str, Str, Str, Str, Str, Str>, MX_STATIC_MEMBER(TabHeader, create, TabHeader*(Str, Str, Str, Str, Str, Str, Kind))>()))
// clang-format on
MX_STATIC_TABLE(TabHeader, TAB_HEADER_STATICS)

// ---------------------------------------------------------------------------
// mxui.ImageView, mxui.LoadingBar, mxui.Slider

MX_BIND(js_mirelx_ui_ImageView_init, method_defaults<MX_MEMBER(ImageView, init, bool(Str, Kind)), 1>(Kind::LOCAL))

// clang-format off
#define IMAGE_VIEW_METHODS(M, B, R) \
  R(MX_FN_AS("_init", js_mirelx_ui_ImageView_init, 1)) \
  B(ImageView, loadTexture, counted<1>(method_defaults<&ImageView::loadTexture, 1>(Kind::LOCAL))) \
  M(ImageView, getRenderFile) \
  M(ImageView, setTextureRect) \
  M(ImageView, isScale9Enabled) \
  M(ImageView, setScale9Enabled) \
  M(ImageView, getCapInsets) \
  M(ImageView, setCapInsets) \
  R(MX_FN(ImageView, ctor, 0))
// clang-format on
MX_METHOD_TABLE(ImageView, IMAGE_VIEW_METHODS)
// clang-format off
#define IMAGE_VIEW_STATICS(S, F, B, R) \
  B(ImageView, create, counted<0>(static_overloads<&make_with<ImageView, Str>, MX_STATIC_MEMBER(ImageView, create, ImageView*(Str, Kind)), MX_STATIC_MEMBER(ImageView, create, ImageView*())>()))
// clang-format on
MX_STATIC_TABLE(ImageView, IMAGE_VIEW_STATICS)

// With two arguments a number is the percentage; the kind needs all three.

// clang-format off
#define LOADING_BAR_METHODS(M, B, R) \
  B(LoadingBar, loadTexture, counted<1>(method_defaults<&LoadingBar::loadTexture, 1>(Kind::LOCAL))) \
  M(LoadingBar, getRenderFile) \
  M(LoadingBar, getPercent) \
  M(LoadingBar, setPercent) \
  M(LoadingBar, getDirection) \
  M(LoadingBar, setDirection) \
  M(LoadingBar, isScale9Enabled) \
  M(LoadingBar, setScale9Enabled) \
  M(LoadingBar, getCapInsets) \
  M(LoadingBar, setCapInsets) \
  R(MX_FN(LoadingBar, ctor, 0))
// clang-format on
MX_METHOD_TABLE(LoadingBar, LOADING_BAR_METHODS)
// clang-format off
#define LOADING_BAR_STATICS(S, F, B, R) \
  B(LoadingBar, create, counted<0>(static_overloads<&make_with<LoadingBar, Str>, &make_with<LoadingBar, Str, float>, &make_with<LoadingBar, Str, Kind>, MX_STATIC_MEMBER(LoadingBar, create, LoadingBar*()), MX_STATIC_MEMBER(LoadingBar, create, LoadingBar*(Str, Kind, float))>()))
// clang-format on
MX_STATIC_TABLE(LoadingBar, LOADING_BAR_STATICS)

// clang-format off
#define SLIDER_METHODS(M, B, R) \
  M(Slider, addEventListener) \
  B(Slider, loadBarTexture, counted<1>(method_defaults<&Slider::loadBarTexture, 1>(Kind::LOCAL))) \
  B(Slider, loadProgressBarTexture, counted<1>(method_defaults<&Slider::loadProgressBarTexture, 1>(Kind::LOCAL))) \
  B(Slider, loadSlidBallTextureNormal, counted<1>(method_defaults<&Slider::loadSlidBallTextureNormal, 1>(Kind::LOCAL))) \
  B(Slider, loadSlidBallTexturePressed, counted<1>(method_defaults<&Slider::loadSlidBallTexturePressed, 1>(Kind::LOCAL))) \
  B(Slider, loadSlidBallTextureDisabled, counted<1>(method_defaults<&Slider::loadSlidBallTextureDisabled, 1>(Kind::LOCAL))) \
  B(Slider, loadSlidBallTextures, counted<1>(method_defaults<&Slider::loadSlidBallTextures, 1>("", "", Kind::LOCAL))) \
  M(Slider, getBackFile) \
  M(Slider, getProgressBarFile) \
  M(Slider, getBallNormalFile) \
  M(Slider, getBallPressedFile) \
  M(Slider, getBallDisabledFile) \
  M(Slider, getPercent) \
  M(Slider, setPercent) \
  M(Slider, getMaxPercent) \
  M(Slider, setMaxPercent) \
  M(Slider, getZoomScale) \
  M(Slider, setZoomScale) \
  M(Slider, isScale9Enabled) \
  M(Slider, setScale9Enabled) \
  M(Slider, setCapInsets) \
  M(Slider, setCapInsetsBarRenderer) \
  M(Slider, getCapInsetsBarRenderer) \
  M(Slider, setCapInsetProgressBarRenderer) \
  M(Slider, getCapInsetsProgressBarRenderer) \
  R(MX_FN(Slider, ctor, 0))
// clang-format on
MX_METHOD_TABLE(Slider, SLIDER_METHODS)
// clang-format off
#define SLIDER_STATICS(S, F, B, R) \
  B(Slider, create, counted<0>(static_overloads<&make_with<Slider, Str, Str>, MX_STATIC_MEMBER(Slider, create, Slider*(Str, Str, Kind)), MX_STATIC_MEMBER(Slider, create, Slider*())>()))
// clang-format on
MX_STATIC_TABLE(Slider, SLIDER_STATICS)

// ---------------------------------------------------------------------------
// mxui.Text, mxui.TextAtlas, mxui.TextBMFont

// clang-format off
#define TEXT_METHODS(M, B, R) \
  B(Text, disableEffect, counted<0>(method_overloads<MX_MEMBER(Text, disableEffect, void(LabelEffect)), MX_MEMBER(Text, disableEffect, void())>())) \
  M(Text, enableGlow) \
  B(Text, enableOutline, counted<1>(method_defaults<&Text::enableOutline, 1>(1))) \
  B(Text, enableShadow, counted<0>(method_defaults<&Text::enableShadow, 0>(Color4B::BLACK, Size(2, -2), 0))) \
  M(Text, getAutoRenderSize) \
  M(Text, getEffectColor) \
  M(Text, getFontName) \
  M(Text, getFontSize) \
  M(Text, getLabelEffectType) \
  M(Text, getOutlineSize) \
  M(Text, getShadowBlurRadius) \
  M(Text, getShadowColor) \
  M(Text, getShadowOffset) \
  M(Text, getString) \
  M(Text, getStringLength) \
  M(Text, getTextAreaSize) \
  M(Text, getTextColor) \
  M(Text, getTextHorizontalAlignment) \
  M(Text, getTextVerticalAlignment) \
  M(Text, getType) \
  B(Text, init, method<MX_MEMBER(Text, init, bool(Str, Str, float))>()) \
  M(Text, isShadowEnabled) \
  M(Text, isTouchScaleChangeEnabled) \
  M(Text, setFontName) \
  M(Text, setFontSize) \
  M(Text, setString) \
  M(Text, setTextAreaSize) \
  M(Text, setTextColor) \
  M(Text, setTextHorizontalAlignment) \
  M(Text, setTextVerticalAlignment) \
  M(Text, setTouchScaleChangeEnabled) \
  R(MX_FN(Text, ctor, 0))
// clang-format on
MX_METHOD_TABLE(Text, TEXT_METHODS)
// clang-format off
#define TEXT_STATICS(S, F, B, R) \
  B(Text, create, counted<0>(static_overloads<MX_STATIC_MEMBER(Text, create, Text*(Str, Str, float)), MX_STATIC_MEMBER(Text, create, Text*())>()))
// clang-format on
MX_STATIC_TABLE(Text, TEXT_STATICS)

// clang-format off
#define TEXT_ATLAS_METHODS(M, B, R) \
  M(TextAtlas, adaptRenderers) \
  M(TextAtlas, getRenderFile) \
  M(TextAtlas, getString) \
  M(TextAtlas, getStringLength) \
  M(TextAtlas, setProperty) \
  M(TextAtlas, setString) \
  R(MX_FN(TextAtlas, ctor, 0))
// clang-format on
MX_METHOD_TABLE(TextAtlas, TEXT_ATLAS_METHODS)
// clang-format off
#define TEXT_ATLAS_STATICS(S, F, B, R) \
  B(TextAtlas, create, counted<0>(static_overloads<MX_STATIC_MEMBER(TextAtlas, create, TextAtlas*(Str, Str, int, int, Str)), MX_STATIC_MEMBER(TextAtlas, create, TextAtlas*())>()))
// clang-format on
MX_STATIC_TABLE(TextAtlas, TEXT_ATLAS_STATICS)

// clang-format off
#define TEXT_BMFONT_METHODS(M, B, R) \
  M(TextBMFont, getRenderFile) \
  M(TextBMFont, getString) \
  M(TextBMFont, getStringLength) \
  M(TextBMFont, resetRender) \
  M(TextBMFont, setFntFile) \
  M(TextBMFont, setString) \
  R(MX_FN(TextBMFont, ctor, 0))
// clang-format on
MX_METHOD_TABLE(TextBMFont, TEXT_BMFONT_METHODS)
// clang-format off
#define TEXT_B_M_FONT_STATICS(S, F, B, R) \
  B(TextBMFont, create, counted<0>(static_overloads<MX_STATIC_MEMBER(TextBMFont, create, TextBMFont*(Str, Str)), MX_STATIC_MEMBER(TextBMFont, create, TextBMFont*())>()))
// clang-format on
MX_STATIC_TABLE(TextBMFont, TEXT_B_M_FONT_STATICS)

// ---------------------------------------------------------------------------
// mxui.Scale9Sprite

using mirel2d::Sprite;
using mirel2d::SpriteFrame;
using mirel2d::Vec2;

// clang-format off
#define SCALE9_SPRITE_METHODS(M, B, R) \
  M(Scale9Sprite, disableCascadeColor) \
  M(Scale9Sprite, disableCascadeOpacity) \
  M(Scale9Sprite, getBlendFunc) \
  M(Scale9Sprite, getCapInsets) \
  M(Scale9Sprite, getInsetBottom) \
  M(Scale9Sprite, getInsetLeft) \
  M(Scale9Sprite, getInsetRight) \
  M(Scale9Sprite, getInsetTop) \
  M(Scale9Sprite, getOriginalSize) \
  M(Scale9Sprite, getPreferredSize) \
  M(Scale9Sprite, getRenderingType) \
  M(Scale9Sprite, getSprite) \
  M(Scale9Sprite, getState) \
  B(Scale9Sprite, init, counted<3>(method_overloads<MX_MEMBER(Scale9Sprite, init, bool(Sprite*, const Rect&, const Rect&)), MX_MEMBER(Scale9Sprite, init, bool(Sprite*, const Rect&, bool, const Rect&)), MX_MEMBER(Scale9Sprite, init, bool(Sprite*, const Rect&, bool, const Vec2&, const Size&, const Rect&))>())) \
  B(Scale9Sprite, initWithFile, counted<1>(method_overloads<MX_MEMBER(Scale9Sprite, initWithFile, bool(Str)), MX_MEMBER(Scale9Sprite, initWithFile, bool(Str, const Rect&)), MX_MEMBER(Scale9Sprite, initWithFile, bool(const Rect&, Str)), MX_MEMBER(Scale9Sprite, initWithFile, bool(Str, const Rect&, const Rect&))>())) \
  B(Scale9Sprite, initWithSpriteFrame, counted<1>(method_overloads<MX_MEMBER(Scale9Sprite, initWithSpriteFrame, bool(SpriteFrame*)), MX_MEMBER(Scale9Sprite, initWithSpriteFrame, bool(SpriteFrame*, const Rect&))>())) \
  B(Scale9Sprite, initWithSpriteFrameName, counted<1>(method_overloads<MX_MEMBER(Scale9Sprite, initWithSpriteFrameName, bool(Str)), MX_MEMBER(Scale9Sprite, initWithSpriteFrameName, bool(Str, const Rect&))>())) \
  M(Scale9Sprite, isFlippedX) \
  M(Scale9Sprite, isFlippedY) \
  M(Scale9Sprite, isScale9Enabled) \
  M(Scale9Sprite, resetRender) \
  M(Scale9Sprite, resizableSpriteWithCapInsets) \
  M(Scale9Sprite, setBlendFunc) \
  M(Scale9Sprite, setCapInsets) \
  M(Scale9Sprite, setFlippedX) \
  M(Scale9Sprite, setFlippedY) \
  M(Scale9Sprite, setInsetBottom) \
  M(Scale9Sprite, setInsetLeft) \
  M(Scale9Sprite, setInsetRight) \
  M(Scale9Sprite, setInsetTop) \
  M(Scale9Sprite, setPreferredSize) \
  M(Scale9Sprite, setRenderingType) \
  M(Scale9Sprite, setScale9Enabled) \
  B(Scale9Sprite, setSpriteFrame, counted<1>(method_defaults<&Scale9Sprite::setSpriteFrame, 1>(Rect::ZERO))) \
  M(Scale9Sprite, setState) \
  B(Scale9Sprite, updateWithSprite, counted<4>(method_overloads<MX_MEMBER(Scale9Sprite, updateWithSprite, bool(Sprite*, const Rect&, bool, const Rect&)), MX_MEMBER(Scale9Sprite, updateWithSprite, bool(Sprite*, const Rect&, bool, const Vec2&, const Size&, const Rect&))>())) \
  R(MX_FN(Scale9Sprite, ctor, 0))
// clang-format on
MX_METHOD_TABLE(Scale9Sprite, SCALE9_SPRITE_METHODS)

// clang-format off
#define SCALE9_SPRITE_STATICS(S, F, B, R) \
  B(Scale9Sprite, create, counted<0>(static_overloads<MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*()), MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(Str)), MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(const Rect&, Str)), MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(Str, const Rect&)), MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(Str, const Rect&, const Rect&))>())) \
  B(Scale9Sprite, createWithSpriteFrame, counted<1>(static_overloads<MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrame, Scale9Sprite*(SpriteFrame*)), MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrame, Scale9Sprite*(SpriteFrame*, const Rect&))>())) \
  B(Scale9Sprite, createWithSpriteFrameName, counted<1>(static_overloads<MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrameName, Scale9Sprite*(Str)), MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrameName, Scale9Sprite*(Str, const Rect&))>()))
// clang-format on
MX_STATIC_TABLE(Scale9Sprite, SCALE9_SPRITE_STATICS)
