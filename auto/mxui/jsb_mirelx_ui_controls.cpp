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

// Connects script calls on the widget objects to the C++ members of the mirel2d::ui classes. For
// each class, MX_BIND first defines the natives that need an exact signature, default values or a
// choice between overloads. A list macro then names the instance methods and is expanded twice:
// once for the natives and once for the JSFunctionSpec rows, so a method cannot be in one and not
// the other. Factories go into a separate statics table. The order within a class matters, because
// a table row can only name a native that is already declared. The code here keeps no state of its
// own; the tables are constant.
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
  // A function pointer does not carry default arguments, so &T::create could only be bound with
  // its full parameter list. This wrapper has exactly the parameters in P, and the call inside it
  // lets the compiler add the engine's own defaults. make_with<Button, Str, Str>, for example, is
  // a two-parameter function that calls Button::create(a, b). P is spelled out at each use, so Str
  // stays a const reference; deduced from the arguments it would become a string copied by value.
  return T::create(p...);
}

}  // namespace

// ---------------------------------------------------------------------------
// mxui.AbstractCheckButton, mxui.CheckBox, mxui.RadioButton, mxui.RadioButtonGroup

#define CHECK_NAMES Str, Str, Str, Str, Str
// The number given to method_defaults is how many arguments the script must pass, and the values
// in parentheses fill the rest. Here five names are required and a missing sixth becomes
// Kind::LOCAL. These values are written out by hand, so a changed default in the engine has to be
// copied here too. MX_MEMBER picks one overload by its signature; a plain &Class::name works only
// while that name has a single overload. In the list below, M entries carry just a class and a
// name, while H marks methods bound by hand, with their smallest argument count.
MX_BIND(js_mirelx_ui_AbstractCheckButton_init,
        method_defaults<MX_MEMBER(AbstractCheckButton, init, bool(CHECK_NAMES, Kind)), 5>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_AbstractCheckButton_loadTextures,
        method_defaults<&AbstractCheckButton::loadTextures, 5>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_AbstractCheckButton_loadTextureBackGround,
        method_defaults<&AbstractCheckButton::loadTextureBackGround, 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_AbstractCheckButton_loadTextureBackGroundSelected,
        method_defaults<&AbstractCheckButton::loadTextureBackGroundSelected, 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_AbstractCheckButton_loadTextureBackGroundDisabled,
        method_defaults<&AbstractCheckButton::loadTextureBackGroundDisabled, 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_AbstractCheckButton_loadTextureFrontCross,
        method_defaults<&AbstractCheckButton::loadTextureFrontCross, 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_AbstractCheckButton_loadTextureFrontCrossDisabled,
        method_defaults<&AbstractCheckButton::loadTextureFrontCrossDisabled, 1>(Kind::LOCAL))

// clang-format off
#define ABSTRACT_CHECK_BUTTON_METHODS(M, H) \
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
  H(AbstractCheckButton, init, 5) \
  H(AbstractCheckButton, loadTextures, 5) \
  H(AbstractCheckButton, loadTextureBackGround, 1) \
  H(AbstractCheckButton, loadTextureBackGroundSelected, 1) \
  H(AbstractCheckButton, loadTextureBackGroundDisabled, 1) \
  H(AbstractCheckButton, loadTextureFrontCross, 1) \
  H(AbstractCheckButton, loadTextureFrontCrossDisabled, 1)
// clang-format on
ABSTRACT_CHECK_BUTTON_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_AbstractCheckButton_methods[] = {ABSTRACT_CHECK_BUTTON_METHODS(UI_MEMBER_ROW, UI_ROW)
                                                                       JS_FS_END};

// The two check-button kinds: the same natives and tables each.
#define CHECK_KIND(Cls)                                                                                          \
  MX_BIND(js_mirelx_##ui_##Cls##_addEventListener, method<&Cls::addEventListener>())                             \
  MX_BIND(js_mirelx_##ui_##Cls##_create,                                                                         \
          static_overloads<&make_with<Cls, CHECK_NAMES>, MX_STATIC_MEMBER(Cls, create, Cls*(CHECK_NAMES, Kind)), \
                           MX_STATIC_MEMBER(Cls, create, Cls*()), &make_with<Cls, Str, Str>,                     \
                           MX_STATIC_MEMBER(Cls, create, Cls*(Str, Str, Kind))>())                               \
  const JSFunctionSpec js_mirelx_ui_##Cls##_methods[] = {MX_FN(ui_##Cls, addEventListener, 1),                   \
                                                         MX_FN(ui_##Cls, ctor, 0), JS_FS_END};                   \
  const JSFunctionSpec js_mirelx_ui_##Cls##_statics[] = {MX_FN(ui_##Cls, create, 0), JS_FS_END};
// Each use writes two natives and both tables for one class, so CheckBox and RadioButton accept
// the same calls. The create forms take five, six, zero, two and three arguments, so the count
// alone tells them apart; one or four arguments fit none. create("a", "b") goes through
// make_with<CheckBox, Str, Str>, which leaves the kind to the engine's default, while create("a",
// "b", kind) calls the engine's three-parameter overload directly. Cls is pasted into the names of
// the natives, so it must be the bare class name, without a namespace.
CHECK_KIND(CheckBox)
CHECK_KIND(RadioButton)

MX_BIND(js_mirelx_ui_RadioButtonGroup_create, factory<&RadioButtonGroup::create>("mirel2d::ui::RadioButtonGroup"))
MX_BIND(js_mirelx_ui_RadioButtonGroup_setSelectedButton,
        method_overloads<MX_MEMBER(RadioButtonGroup, setSelectedButton, void(RadioButton*)),
                         MX_MEMBER(RadioButtonGroup, setSelectedButton, void(int))>())
MX_BIND(js_mirelx_ui_RadioButtonGroup_setSelectedButtonWithoutEvent,
        method_overloads<MX_MEMBER(RadioButtonGroup, setSelectedButtonWithoutEvent, void(RadioButton*)),
                         MX_MEMBER(RadioButtonGroup, setSelectedButtonWithoutEvent, void(int))>())

// clang-format off
#define RADIO_BUTTON_GROUP_METHODS(M, H) \
  M(RadioButtonGroup, addEventListener) \
  M(RadioButtonGroup, addRadioButton) \
  M(RadioButtonGroup, removeRadioButton) \
  M(RadioButtonGroup, removeAllRadioButtons) \
  M(RadioButtonGroup, getNumberOfRadioButtons) \
  M(RadioButtonGroup, getRadioButtonByIndex) \
  M(RadioButtonGroup, getSelectedButtonIndex) \
  H(RadioButtonGroup, setSelectedButton, 1) \
  H(RadioButtonGroup, setSelectedButtonWithoutEvent, 1) \
  M(RadioButtonGroup, isAllowedNoSelection) \
  M(RadioButtonGroup, setAllowedNoSelection)
// clang-format on
RADIO_BUTTON_GROUP_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_RadioButtonGroup_methods[] = {
    RADIO_BUTTON_GROUP_METHODS(UI_MEMBER_ROW, UI_ROW) MX_FN(ui_RadioButtonGroup, ctor, 0), JS_FS_END};
// Stands where CheckBox and RadioButton write out a statics table; the 0 matches create, which
// takes no arguments. Both setSelectedButton natives have two forms with one argument each, so
// only the type can decide: a RadioButton object selects that button, a number selects by index.
// The ctor row is added after the list instead of being an entry in it, because the list is also
// expanded into natives for engine methods and ctor is not one of those.
MX_CREATE_TABLE(ui_RadioButtonGroup, 0)

// ---------------------------------------------------------------------------
// mxui.Button

MX_BIND(js_mirelx_ui_Button_create,
        static_overloads<&make_with<Button, Str>, &make_with<Button, Str, Str>, &make_with<Button, Str, Str, Str>,
                         MX_STATIC_MEMBER(Button, create, Button*(Str, Str, Str, Kind)),
                         MX_STATIC_MEMBER(Button, create, Button*())>())
MX_BIND(js_mirelx_ui_Button_init,
        method_defaults<MX_MEMBER(Button, init, bool(Str, Str, Str, Kind)), 1>("", "", Kind::LOCAL))
MX_BIND(js_mirelx_ui_Button_loadTextures, method_defaults<&Button::loadTextures, 2>("", Kind::LOCAL))
MX_BIND(js_mirelx_ui_Button_loadTextureNormal, method_defaults<&Button::loadTextureNormal, 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_Button_loadTexturePressed, method_defaults<&Button::loadTexturePressed, 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_Button_loadTextureDisabled, method_defaults<&Button::loadTextureDisabled, 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_Button_setTitleAlignment,
        method_overloads<MX_MEMBER(Button, setTitleAlignment, void(mirel2d::TextHAlignment, mirel2d::TextVAlignment)),
                         MX_MEMBER(Button, setTitleAlignment, void(mirel2d::TextHAlignment))>())

// clang-format off
#define BUTTON_METHODS(M, H) \
  H(Button, init, 1) \
  H(Button, loadTextures, 2) \
  H(Button, loadTextureNormal, 1) \
  H(Button, loadTexturePressed, 1) \
  H(Button, loadTextureDisabled, 1) \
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
  H(Button, setTitleAlignment, 1)
// clang-format on
BUTTON_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_Button_methods[] = {BUTTON_METHODS(UI_MEMBER_ROW, UI_ROW) MX_FN(ui_Button, ctor, 0),
                                                      JS_FS_END};
// Button.create takes zero to four arguments, one form for each count; only the four-argument form
// can name the kind. The init and loadTextures natives fill missing arguments from the right-hand
// end: init("n") supplies two empty names and Kind::LOCAL, while loadTextures needs two names and
// adds an empty third one. To pass a kind, a script therefore has to pass all the names before it.
// setTitleAlignment is different: its one-argument form is a separate engine overload, so no
// vertical alignment is made up here.
MX_CREATE_TABLE(ui_Button, 0)

// ---------------------------------------------------------------------------
// mxui.TabControl, mxui.TabHeader

MX_BIND(js_mirelx_ui_TabControl_create, factory<&TabControl::create>("mirel2d::ui::TabControl"))
MX_BIND(js_mirelx_ui_TabControl_setSelectTab, method_overloads<MX_MEMBER(TabControl, setSelectTab, void(TabHeader*)),
                                                               MX_MEMBER(TabControl, setSelectTab, void(int))>())

// clang-format off
#define TAB_CONTROL_METHODS(M, H) \
  M(TabControl, insertTab) \
  M(TabControl, removeTab) \
  M(TabControl, getTabCount) \
  M(TabControl, getTabHeader) \
  M(TabControl, getTabContainer) \
  M(TabControl, indexOfTabHeader) \
  M(TabControl, getSelectedTabIndex) \
  H(TabControl, setSelectTab, 1) \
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
TAB_CONTROL_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_TabControl_methods[] = {TAB_CONTROL_METHODS(UI_MEMBER_ROW, UI_ROW) JS_FS_END};
// TabControl has a single create, so factory can take its address without a signature.
// setSelectTab accepts a TabHeader or a number, and since both forms have one argument the type
// decides. It has to be an H entry because an M entry gives only class and name, which cannot say
// which overload is meant. If the engine gains a second overload of another method in this list,
// that entry needs the same change: a binding with signatures above the list, and H in place of M.
MX_CREATE_TABLE(ui_TabControl, 0)

MX_BIND(js_mirelx_ui_TabHeader_create,
        static_overloads<
            &make_with<TabHeader, Str, Str, Str>, MX_STATIC_MEMBER(TabHeader, create, TabHeader*(Str, Str, Str, Kind)),
            MX_STATIC_MEMBER(TabHeader, create, TabHeader*()), &make_with<TabHeader, Str, Str, Str, Str, Str, Str>,
            MX_STATIC_MEMBER(TabHeader, create, TabHeader*(Str, Str, Str, Str, Str, Str, Kind))>())

// clang-format off
#define TAB_HEADER_METHODS(M, H) \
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
TAB_HEADER_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_TabHeader_methods[] = {TAB_HEADER_METHODS(UI_MEMBER_ROW, UI_ROW) JS_FS_END};
// The create forms take three, four, zero, six and seven arguments. The fourth or seventh argument
// is the kind, so four strings do not fit the four-argument form, and five arguments match
// nothing. The three-name and six-name forms use make_with and so get the engine's default kind.
// The list has no H entries, yet its macro still takes H so that it can be expanded in the same
// way as the others. Unlike most of the tables here, this one and TabControl's have no ctor row.
MX_CREATE_TABLE(ui_TabHeader, 0)

// ---------------------------------------------------------------------------
// mxui.ImageView, mxui.LoadingBar, mxui.Slider

MX_BIND(js_mirelx_ui_ImageView_create,
        static_overloads<&make_with<ImageView, Str>, MX_STATIC_MEMBER(ImageView, create, ImageView*(Str, Kind)),
                         MX_STATIC_MEMBER(ImageView, create, ImageView*())>())
MX_BIND(js_mirelx_ui_ImageView_init, method_defaults<MX_MEMBER(ImageView, init, bool(Str, Kind)), 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_ImageView_loadTexture, method_defaults<&ImageView::loadTexture, 1>(Kind::LOCAL))

// clang-format off
#define IMAGE_VIEW_METHODS(M, H) \
  H(ImageView, loadTexture, 1) \
  M(ImageView, getRenderFile) \
  M(ImageView, setTextureRect) \
  M(ImageView, isScale9Enabled) \
  M(ImageView, setScale9Enabled) \
  M(ImageView, getCapInsets) \
  M(ImageView, setCapInsets)
// clang-format on
IMAGE_VIEW_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_ImageView_methods[] = {
    MX_FN_AS("_init", js_mirelx_ui_ImageView_init, 1),
    IMAGE_VIEW_METHODS(UI_MEMBER_ROW, UI_ROW) MX_FN(ui_ImageView, ctor, 0), JS_FS_END};
// The init native is reached from script as _init, not init. That is why it is missing from the
// list, whose rows use the engine's method name, and why its row is written with MX_FN_AS, which
// takes the script name and the native separately. Adding init to the list would expose it under a
// second name. Its single required argument is the file name; a missing kind becomes Kind::LOCAL.
// create takes none, one or two arguments, and with one the kind is the engine's default.
MX_CREATE_TABLE(ui_ImageView, 0)

// With two arguments a number is the percentage; the kind needs all three.
MX_BIND(js_mirelx_ui_LoadingBar_create,
        static_overloads<&make_with<LoadingBar, Str>, &make_with<LoadingBar, Str, float>,
                         &make_with<LoadingBar, Str, Kind>, MX_STATIC_MEMBER(LoadingBar, create, LoadingBar*()),
                         MX_STATIC_MEMBER(LoadingBar, create, LoadingBar*(Str, Kind, float))>())
MX_BIND(js_mirelx_ui_LoadingBar_loadTexture, method_defaults<&LoadingBar::loadTexture, 1>(Kind::LOCAL))

// clang-format off
#define LOADING_BAR_METHODS(M, H) \
  H(LoadingBar, loadTexture, 1) \
  M(LoadingBar, getRenderFile) \
  M(LoadingBar, getPercent) \
  M(LoadingBar, setPercent) \
  M(LoadingBar, getDirection) \
  M(LoadingBar, setDirection) \
  M(LoadingBar, isScale9Enabled) \
  M(LoadingBar, setScale9Enabled) \
  M(LoadingBar, getCapInsets) \
  M(LoadingBar, setCapInsets)
// clang-format on
LOADING_BAR_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_LoadingBar_methods[] = {
    LOADING_BAR_METHODS(UI_MEMBER_ROW, UI_ROW) MX_FN(ui_LoadingBar, ctor, 0), JS_FS_END};
// The order of the forms in create matters. Script has one number type, so a second argument of 50
// could be read either as a float or as a Kind, and the count does not help because both forms
// have two arguments. The float form is listed first, so create("bar", 50) calls
// LoadingBar::create("bar", 50.0f) and the kind is left to the engine. Moving the Kind form ahead
// of it would change what existing scripts mean. With three arguments the kind comes second and
// the percentage last.
MX_CREATE_TABLE(ui_LoadingBar, 0)

MX_BIND(js_mirelx_ui_Slider_create,
        static_overloads<&make_with<Slider, Str, Str>, MX_STATIC_MEMBER(Slider, create, Slider*(Str, Str, Kind)),
                         MX_STATIC_MEMBER(Slider, create, Slider*())>())
MX_BIND(js_mirelx_ui_Slider_loadBarTexture, method_defaults<&Slider::loadBarTexture, 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_Slider_loadProgressBarTexture, method_defaults<&Slider::loadProgressBarTexture, 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_Slider_loadSlidBallTextureNormal,
        method_defaults<&Slider::loadSlidBallTextureNormal, 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_Slider_loadSlidBallTexturePressed,
        method_defaults<&Slider::loadSlidBallTexturePressed, 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_Slider_loadSlidBallTextureDisabled,
        method_defaults<&Slider::loadSlidBallTextureDisabled, 1>(Kind::LOCAL))
MX_BIND(js_mirelx_ui_Slider_loadSlidBallTextures,
        method_defaults<&Slider::loadSlidBallTextures, 1>("", "", Kind::LOCAL))

// clang-format off
#define SLIDER_METHODS(M, H) \
  M(Slider, addEventListener) \
  H(Slider, loadBarTexture, 1) \
  H(Slider, loadProgressBarTexture, 1) \
  H(Slider, loadSlidBallTextureNormal, 1) \
  H(Slider, loadSlidBallTexturePressed, 1) \
  H(Slider, loadSlidBallTextureDisabled, 1) \
  H(Slider, loadSlidBallTextures, 1) \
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
  M(Slider, getCapInsetsProgressBarRenderer)
// clang-format on
SLIDER_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_Slider_methods[] = {SLIDER_METHODS(UI_MEMBER_ROW, UI_ROW) MX_FN(ui_Slider, ctor, 0),
                                                      JS_FS_END};
// loadSlidBallTextures requires only the first of its four parameters: a call with "a" and "b"
// reaches the engine as "a", "b", an empty name and Kind::LOCAL. Slider.create needs two names, or
// none at all; a single name fits no form. setCapInsetProgressBarRenderer has no "s" after Inset
// although its getter does. The entry must keep the engine's spelling, since the same word names
// the C++ member and the script method, and correcting it would break the build as well as the
// scripts.
MX_CREATE_TABLE(ui_Slider, 0)

// ---------------------------------------------------------------------------
// mxui.Text, mxui.TextAtlas, mxui.TextBMFont

MX_BIND(
    js_mirelx_ui_Text_create,
    static_overloads<MX_STATIC_MEMBER(Text, create, Text*(Str, Str, float)), MX_STATIC_MEMBER(Text, create, Text*())>())
MX_BIND(js_mirelx_ui_Text_disableEffect,
        method_overloads<MX_MEMBER(Text, disableEffect, void(LabelEffect)), MX_MEMBER(Text, disableEffect, void())>())
MX_BIND(js_mirelx_ui_Text_enableOutline, method_defaults<&Text::enableOutline, 1>(1))
MX_BIND(js_mirelx_ui_Text_enableShadow, method_defaults<&Text::enableShadow, 0>(Color4B::BLACK, Size(2, -2), 0))
MX_BIND(js_mirelx_ui_Text_init, method<MX_MEMBER(Text, init, bool(Str, Str, float))>())

// clang-format off
#define TEXT_METHODS(M, H) \
  H(Text, disableEffect, 0) \
  M(Text, enableGlow) \
  H(Text, enableOutline, 1) \
  H(Text, enableShadow, 0) \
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
  H(Text, init, 3) \
  M(Text, isShadowEnabled) \
  M(Text, isTouchScaleChangeEnabled) \
  M(Text, setFontName) \
  M(Text, setFontSize) \
  M(Text, setString) \
  M(Text, setTextAreaSize) \
  M(Text, setTextColor) \
  M(Text, setTextHorizontalAlignment) \
  M(Text, setTextVerticalAlignment) \
  M(Text, setTouchScaleChangeEnabled)
// clang-format on
TEXT_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_Text_methods[] = {TEXT_METHODS(UI_MEMBER_ROW, UI_ROW) MX_FN(ui_Text, ctor, 0),
                                                    JS_FS_END};
// enableShadow can be called with nothing, and gets black, an offset of 2 and -2 and a blur of 0;
// passing only a colour replaces the first value and keeps the other two. enableOutline needs a
// colour and uses a size of 1 if none is given. disableEffect without arguments is an engine
// overload of its own, not a default, so its row says 0. init has no optional arguments, but it is
// still bound by hand because its signature has to be spelled out. create takes the same three
// arguments, or none.
MX_CREATE_TABLE(ui_Text, 0)

MX_BIND(js_mirelx_ui_TextAtlas_create,
        static_overloads<MX_STATIC_MEMBER(TextAtlas, create, TextAtlas*(Str, Str, int, int, Str)),
                         MX_STATIC_MEMBER(TextAtlas, create, TextAtlas*())>())

// clang-format off
#define TEXT_ATLAS_METHODS(M, H) \
  M(TextAtlas, adaptRenderers) \
  M(TextAtlas, getRenderFile) \
  M(TextAtlas, getString) \
  M(TextAtlas, getStringLength) \
  M(TextAtlas, setProperty) \
  M(TextAtlas, setString)
// clang-format on
TEXT_ATLAS_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_TextAtlas_methods[] = {
    TEXT_ATLAS_METHODS(UI_MEMBER_ROW, UI_ROW) MX_FN(ui_TextAtlas, ctor, 0), JS_FS_END};
// create takes all five arguments or none; any count in between fits neither form. Both forms are
// spelled with their signatures, because a bare &TextAtlas::create would be ambiguous between
// them. In the methods table above, no comma stands between the list and the ctor row: the row
// macros end each entry with their own comma. A replacement row macro has to do the same, or the
// last listed method would run into the ctor row and the table would not compile.
MX_CREATE_TABLE(ui_TextAtlas, 0)

MX_BIND(js_mirelx_ui_TextBMFont_create, static_overloads<MX_STATIC_MEMBER(TextBMFont, create, TextBMFont*(Str, Str)),
                                                         MX_STATIC_MEMBER(TextBMFont, create, TextBMFont*())>())

// clang-format off
#define TEXT_BMFONT_METHODS(M, H) \
  M(TextBMFont, getRenderFile) \
  M(TextBMFont, getString) \
  M(TextBMFont, getStringLength) \
  M(TextBMFont, resetRender) \
  M(TextBMFont, setFntFile) \
  M(TextBMFont, setString)
// clang-format on
TEXT_BMFONT_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_TextBMFont_methods[] = {
    TEXT_BMFONT_METHODS(UI_MEMBER_ROW, UI_ROW) MX_FN(ui_TextBMFont, ctor, 0), JS_FS_END};
// create needs both strings or nothing, so one string alone matches no form. The 0 here is the
// smallest count that create accepts, the same rule the numbers in the H entries follow. JS_FS_END
// has to remain the last element of the methods table above: the engine gets no length and walks
// the rows until it meets that end marker, so a row placed after it would never be registered, and
// a table without it would be read past its end.
MX_CREATE_TABLE(ui_TextBMFont, 0)

// ---------------------------------------------------------------------------
// mxui.Scale9Sprite

using mirel2d::Sprite;
using mirel2d::SpriteFrame;
using mirel2d::Vec2;
// Two of the create forms, and two of initWithFile, have two arguments in opposite order: a
// rectangle then a name, or a name then a rectangle. The type of the first argument separates
// them, so neither hides the other. The init forms take three, four or six arguments: the
// four-argument one adds a bool before the last rectangle, and the six-argument one also adds a
// Vec2 and a Size after that bool. updateWithSprite has only the four- and six-argument forms,
// hence the 4 in its row. setSpriteFrame is one method with a default, so a missing rectangle
// becomes Rect::ZERO.
MX_BIND(js_mirelx_ui_Scale9Sprite_create,
        static_overloads<MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*()),
                         MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(Str)),
                         MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(const Rect&, Str)),
                         MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(Str, const Rect&)),
                         MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(Str, const Rect&, const Rect&))>())
MX_BIND(
    js_mirelx_ui_Scale9Sprite_createWithSpriteFrame,
    static_overloads<MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrame, Scale9Sprite*(SpriteFrame*)),
                     MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrame, Scale9Sprite*(SpriteFrame*, const Rect&))>())
MX_BIND(js_mirelx_ui_Scale9Sprite_createWithSpriteFrameName,
        static_overloads<MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrameName, Scale9Sprite*(Str)),
                         MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrameName, Scale9Sprite*(Str, const Rect&))>())
MX_BIND(js_mirelx_ui_Scale9Sprite_init,
        method_overloads<MX_MEMBER(Scale9Sprite, init, bool(Sprite*, const Rect&, const Rect&)),
                         MX_MEMBER(Scale9Sprite, init, bool(Sprite*, const Rect&, bool, const Rect&)),
                         MX_MEMBER(Scale9Sprite, init,
                                   bool(Sprite*, const Rect&, bool, const Vec2&, const Size&, const Rect&))>())
MX_BIND(js_mirelx_ui_Scale9Sprite_initWithFile,
        method_overloads<MX_MEMBER(Scale9Sprite, initWithFile, bool(Str)),
                         MX_MEMBER(Scale9Sprite, initWithFile, bool(Str, const Rect&)),
                         MX_MEMBER(Scale9Sprite, initWithFile, bool(const Rect&, Str)),
                         MX_MEMBER(Scale9Sprite, initWithFile, bool(Str, const Rect&, const Rect&))>())
MX_BIND(js_mirelx_ui_Scale9Sprite_initWithSpriteFrame,
        method_overloads<MX_MEMBER(Scale9Sprite, initWithSpriteFrame, bool(SpriteFrame*)),
                         MX_MEMBER(Scale9Sprite, initWithSpriteFrame, bool(SpriteFrame*, const Rect&))>())
MX_BIND(js_mirelx_ui_Scale9Sprite_initWithSpriteFrameName,
        method_overloads<MX_MEMBER(Scale9Sprite, initWithSpriteFrameName, bool(Str)),
                         MX_MEMBER(Scale9Sprite, initWithSpriteFrameName, bool(Str, const Rect&))>())
MX_BIND(js_mirelx_ui_Scale9Sprite_updateWithSprite,
        method_overloads<MX_MEMBER(Scale9Sprite, updateWithSprite, bool(Sprite*, const Rect&, bool, const Rect&)),
                         MX_MEMBER(Scale9Sprite, updateWithSprite,
                                   bool(Sprite*, const Rect&, bool, const Vec2&, const Size&, const Rect&))>())
MX_BIND(js_mirelx_ui_Scale9Sprite_setSpriteFrame, method_defaults<&Scale9Sprite::setSpriteFrame, 1>(Rect::ZERO))

// clang-format off
#define SCALE9_SPRITE_METHODS(M, H) \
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
  H(Scale9Sprite, init, 3) \
  H(Scale9Sprite, initWithFile, 1) \
  H(Scale9Sprite, initWithSpriteFrame, 1) \
  H(Scale9Sprite, initWithSpriteFrameName, 1) \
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
  H(Scale9Sprite, setSpriteFrame, 1) \
  M(Scale9Sprite, setState) \
  H(Scale9Sprite, updateWithSprite, 4)
// clang-format on
SCALE9_SPRITE_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_Scale9Sprite_methods[] = {
    SCALE9_SPRITE_METHODS(UI_MEMBER_ROW, UI_ROW) MX_FN(ui_Scale9Sprite, ctor, 0), JS_FS_END};

// Written out by hand because this class has three factories, while MX_CREATE_TABLE is given just
// a class and one count. Each number is the fewest arguments that factory accepts: create has a
// form without any, and the other two need at least the frame or its name. A new factory needs
// both a binding above and a row here, before JS_FS_END. Tables declared const at namespace scope
// are private to their source file unless an included header has already declared them extern, so
// a renamed table must be renamed in its declaration too.
const JSFunctionSpec js_mirelx_ui_Scale9Sprite_statics[] = {
    MX_FN(ui_Scale9Sprite, create, 0), MX_FN(ui_Scale9Sprite, createWithSpriteFrame, 1),
    MX_FN(ui_Scale9Sprite, createWithSpriteFrameName, 1), JS_FS_END};
