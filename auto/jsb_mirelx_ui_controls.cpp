// The natives of the widget controls (buttons, check buttons, radio groups,
// tabs, image view, loading bar, slider, text widgets) and mxui.Scale9Sprite:
// one declaration each, in the common shape. Object arguments are checked
// against the class the engine expects (one of another class is refused).

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "jsb_mirelx_tables.h"
#include "jsb_mirelx_ui_auto.h"
#include "jsb_mirelx_ui_shapes.h"
#include "jsb_native_shape.h"
#include "ui/UIControls.h"
#include "ui/UILayout.h"
#include "ui/UIText.h"

// Lets script build and drive the widget controls and Scale9Sprite by pairing native functions
// with tables of their script names. A script call enters a native made by one of the UI_ macros,
// which converts the arguments, calls the engine member or factory and returns the result. Members
// with optional trailing arguments carry their defaults here, and overloaded ones carry a list of
// candidate signatures. Natives and tables meet through the pasted name js_mirelx_ui_, class,
// member, so a table entry without a matching native does not compile. In the tables, the number
// is the smallest argument count the native is declared for.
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
  // A function pointer carries no default arguments, so the address of an engine factory could be
  // called just with its full parameter list. Calling create by name inside this wrapper lets the
  // compiler choose the overload and fill in what is left out. make_with<Button, Str, Str> takes
  // two names and calls Button::create(a, b), with the engine's own defaults for the rest. The
  // types in P are written out at each use; as Str is a const reference, the strings pass through
  // without a copy. The returned pointer is handed back as create gave it, null included.
  return T::create(p...);
}

}  // namespace

// Defines one native that chooses between several static functions. The candidates are template
// arguments, so they must be constant function pointers, and an overloaded factory needs
// MX_STATIC_MEMBER with a signature to single out one version. The list has to be variadic: the
// preprocessor does not treat angle brackets as grouping, so &make_with<Button, Str, Str> arrives
// as three pieces, and __VA_ARGS__ puts them back together with their commas. The names cx, argc
// and vp come from MX_NATIVE and site from MX_SITE, so both must precede the call. The text given
// to MX_SITE repeats the native's own name.
#define UI_S_OVERLOADS(Cls, m, ...)                                  \
  MX_NATIVE(js_mirelx_ui_##Cls##_##m) {                              \
    MX_SITE("js_mirelx_ui_" #Cls "_" #m);                            \
    return invoke_static_overloads<__VA_ARGS__>(cx, argc, vp, site); \
  }
// A texture loader of one name and an optional kind.
#define UI_LOADER(Cls, m) UI_M_DEFAULTS(Cls, m, &Cls::m, 1, Kind::LOCAL)

// ---------------------------------------------------------------------------
// mxui.AbstractCheckButton, mxui.CheckBox, mxui.RadioButton, mxui.RadioButtonGroup

#define CHECK_NAMES Str, Str, Str, Str, Str
// Natives of the base that both check-button kinds build on. The number in UI_M_DEFAULTS is how
// many arguments script must give, and the values after it fill the rest: init and loadTextures
// need five names and take LOCAL as the sixth argument if it is left out, while the single loaders
// need one name and take LOCAL as the second. The init entry spells out its signature to pick one
// overload, where loadTextures can use a plain member pointer. The table below has no ctor entry
// and no statics table goes with it, so create and ctor are found on the two kinds alone.
UI_M(AbstractCheckButton, getBackNormalFile)
UI_M(AbstractCheckButton, getBackPressedFile)
UI_M(AbstractCheckButton, getBackDisabledFile)
UI_M(AbstractCheckButton, getCrossNormalFile)
UI_M(AbstractCheckButton, getCrossDisabledFile)
UI_M(AbstractCheckButton, getRendererBackground)
UI_M(AbstractCheckButton, getRendererBackgroundSelected)
UI_M(AbstractCheckButton, getRendererBackgroundDisabled)
UI_M(AbstractCheckButton, getRendererFrontCross)
UI_M(AbstractCheckButton, getRendererFrontCrossDisabled)
UI_M(AbstractCheckButton, getZoomScale)
UI_M(AbstractCheckButton, setZoomScale)
UI_M(AbstractCheckButton, isSelected)
UI_M(AbstractCheckButton, setSelected)
UI_M_DEFAULTS(AbstractCheckButton, init, MX_MEMBER(AbstractCheckButton, init, bool(CHECK_NAMES, Kind)), 5, Kind::LOCAL)
UI_M_DEFAULTS(AbstractCheckButton, loadTextures, &AbstractCheckButton::loadTextures, 5, Kind::LOCAL)
UI_LOADER(AbstractCheckButton, loadTextureBackGround)
UI_LOADER(AbstractCheckButton, loadTextureBackGroundSelected)
UI_LOADER(AbstractCheckButton, loadTextureBackGroundDisabled)
UI_LOADER(AbstractCheckButton, loadTextureFrontCross)
UI_LOADER(AbstractCheckButton, loadTextureFrontCrossDisabled)

const JSFunctionSpec js_mirelx_ui_AbstractCheckButton_methods[] = {
    UI_FN(AbstractCheckButton, getBackNormalFile, 0),
    UI_FN(AbstractCheckButton, getBackPressedFile, 0),
    UI_FN(AbstractCheckButton, getBackDisabledFile, 0),
    UI_FN(AbstractCheckButton, getCrossNormalFile, 0),
    UI_FN(AbstractCheckButton, getCrossDisabledFile, 0),
    UI_FN(AbstractCheckButton, getRendererBackground, 0),
    UI_FN(AbstractCheckButton, getRendererBackgroundSelected, 0),
    UI_FN(AbstractCheckButton, getRendererBackgroundDisabled, 0),
    UI_FN(AbstractCheckButton, getRendererFrontCross, 0),
    UI_FN(AbstractCheckButton, getRendererFrontCrossDisabled, 0),
    UI_FN(AbstractCheckButton, getZoomScale, 0),
    UI_FN(AbstractCheckButton, setZoomScale, 1),
    UI_FN(AbstractCheckButton, isSelected, 0),
    UI_FN(AbstractCheckButton, setSelected, 1),
    UI_FN(AbstractCheckButton, init, 5),
    UI_FN(AbstractCheckButton, loadTextures, 5),
    UI_FN(AbstractCheckButton, loadTextureBackGround, 1),
    UI_FN(AbstractCheckButton, loadTextureBackGroundSelected, 1),
    UI_FN(AbstractCheckButton, loadTextureBackGroundDisabled, 1),
    UI_FN(AbstractCheckButton, loadTextureFrontCross, 1),
    UI_FN(AbstractCheckButton, loadTextureFrontCrossDisabled, 1),
    JS_FS_END};

// The two check-button kinds share their natives' shape.
#define UI_CHECK_KIND(Cls)                                                                                          \
  UI_M(Cls, addEventListener)                                                                                       \
  UI_S_OVERLOADS(Cls, create, &make_with<Cls, CHECK_NAMES>, MX_STATIC_MEMBER(Cls, create, Cls*(CHECK_NAMES, Kind)), \
                 MX_STATIC_MEMBER(Cls, create, Cls*()), &make_with<Cls, Str, Str>,                                  \
                 MX_STATIC_MEMBER(Cls, create, Cls*(Str, Str, Kind)))                                               \
  const JSFunctionSpec js_mirelx_ui_##Cls##_methods[] = {UI_FN(Cls, addEventListener, 1), MX_CTOR_ENTRY(ui_##Cls),  \
                                                         JS_FS_END};                                                \
  const JSFunctionSpec js_mirelx_ui_##Cls##_statics[] = {UI_FN(Cls, create, 0), JS_FS_END};
// Expands to the listener native, the create native and both tables of CheckBox. The create
// candidates take 5, 6, 0, 2 and 3 arguments, so the count alone tells them apart:
// CheckBox.create(a, b) goes to make_with with two names, and a third argument is read as the
// kind. No candidate takes 1 or 4. The methods table holds just addEventListener and ctor; the
// natives of AbstractCheckButton are not repeated in it. A factory form added to the macro reaches
// both kinds, so CheckBox and RadioButton must both have an engine create that fits.
UI_CHECK_KIND(CheckBox)
UI_CHECK_KIND(RadioButton)

UI_FACTORY(RadioButtonGroup)
UI_M(RadioButtonGroup, addEventListener)
UI_M(RadioButtonGroup, addRadioButton)
UI_M(RadioButtonGroup, removeRadioButton)
UI_M(RadioButtonGroup, removeAllRadioButtons)
UI_M(RadioButtonGroup, getNumberOfRadioButtons)
UI_M(RadioButtonGroup, getRadioButtonByIndex)
UI_M(RadioButtonGroup, getSelectedButtonIndex)
UI_M(RadioButtonGroup, isAllowedNoSelection)
UI_M(RadioButtonGroup, setAllowedNoSelection)
UI_M_OVERLOADS(RadioButtonGroup, setSelectedButton, MX_MEMBER(RadioButtonGroup, setSelectedButton, void(RadioButton*)),
               MX_MEMBER(RadioButtonGroup, setSelectedButton, void(int)))
UI_M_OVERLOADS(RadioButtonGroup, setSelectedButtonWithoutEvent,
               MX_MEMBER(RadioButtonGroup, setSelectedButtonWithoutEvent, void(RadioButton*)),
               MX_MEMBER(RadioButtonGroup, setSelectedButtonWithoutEvent, void(int)))

const JSFunctionSpec js_mirelx_ui_RadioButtonGroup_methods[] = {
    UI_FN(RadioButtonGroup, addEventListener, 1),
    UI_FN(RadioButtonGroup, addRadioButton, 1),
    UI_FN(RadioButtonGroup, removeRadioButton, 1),
    UI_FN(RadioButtonGroup, removeAllRadioButtons, 0),
    UI_FN(RadioButtonGroup, getNumberOfRadioButtons, 0),
    UI_FN(RadioButtonGroup, getRadioButtonByIndex, 1),
    UI_FN(RadioButtonGroup, getSelectedButtonIndex, 0),
    UI_FN(RadioButtonGroup, setSelectedButton, 1),
    UI_FN(RadioButtonGroup, setSelectedButtonWithoutEvent, 1),
    UI_FN(RadioButtonGroup, isAllowedNoSelection, 0),
    UI_FN(RadioButtonGroup, setAllowedNoSelection, 1),
    MX_CTOR_ENTRY(ui_RadioButtonGroup),
    JS_FS_END};
// Lists the create native that UI_FACTORY defined for this class. The argument carries the ui_
// prefix, as it does in MX_CTOR_ENTRY, because these macros paste it directly after js_mirelx_,
// whereas UI_FN takes the bare class name. Of the natives above, setSelectedButton and
// setSelectedButtonWithoutEvent have two candidates with one argument each, so the count cannot
// decide and the type must: setSelectedButton(2) fits the int version, and
// setSelectedButton(button) fits the RadioButton one. Their entries in the methods table still say
// 1, as both versions take a single argument.
MX_CREATE_TABLE(ui_RadioButtonGroup, 0)

// ---------------------------------------------------------------------------
// mxui.Button

UI_S_OVERLOADS(Button, create, &make_with<Button, Str>, &make_with<Button, Str, Str>, &make_with<Button, Str, Str, Str>,
               MX_STATIC_MEMBER(Button, create, Button*(Str, Str, Str, Kind)),
               MX_STATIC_MEMBER(Button, create, Button*()))
UI_M_DEFAULTS(Button, init, MX_MEMBER(Button, init, bool(Str, Str, Str, Kind)), 1, "", "", Kind::LOCAL)
UI_M_DEFAULTS(Button, loadTextures, &Button::loadTextures, 2, "", Kind::LOCAL)
UI_LOADER(Button, loadTextureNormal)
UI_LOADER(Button, loadTexturePressed)
UI_LOADER(Button, loadTextureDisabled)
UI_M(Button, getNormalFile)
UI_M(Button, getPressedFile)
UI_M(Button, getDisabledFile)
UI_M(Button, getNormalTextureSize)
UI_M(Button, getRendererNormal)
UI_M(Button, getRendererClicked)
UI_M(Button, getRendererDisabled)
UI_M(Button, resetNormalRender)
UI_M(Button, resetPressedRender)
UI_M(Button, resetDisabledRender)
UI_M(Button, isScale9Enabled)
UI_M(Button, setScale9Enabled)
UI_M(Button, setCapInsets)
UI_M(Button, setCapInsetsNormalRenderer)
UI_M(Button, setCapInsetsPressedRenderer)
UI_M(Button, setCapInsetsDisabledRenderer)
UI_M(Button, getCapInsetsNormalRenderer)
UI_M(Button, getCapInsetsPressedRenderer)
UI_M(Button, getCapInsetsDisabledRenderer)
UI_M(Button, setPressedActionEnabled)
UI_M(Button, getZoomScale)
UI_M(Button, setZoomScale)
UI_M(Button, getTitleRenderer)
UI_M(Button, getTitleText)
UI_M(Button, setTitleText)
UI_M(Button, getTitleFontName)
UI_M(Button, setTitleFontName)
UI_M(Button, getTitleFontSize)
UI_M(Button, setTitleFontSize)
UI_M(Button, getTitleColor)
UI_M(Button, setTitleColor)
UI_M_OVERLOADS(Button, setTitleAlignment,
               MX_MEMBER(Button, setTitleAlignment, void(mirel2d::TextHAlignment, mirel2d::TextVAlignment)),
               MX_MEMBER(Button, setTitleAlignment, void(mirel2d::TextHAlignment)))

const JSFunctionSpec js_mirelx_ui_Button_methods[] = {UI_FN(Button, init, 1),
                                                      UI_FN(Button, loadTextures, 2),
                                                      UI_FN(Button, loadTextureNormal, 1),
                                                      UI_FN(Button, loadTexturePressed, 1),
                                                      UI_FN(Button, loadTextureDisabled, 1),
                                                      UI_FN(Button, getNormalFile, 0),
                                                      UI_FN(Button, getPressedFile, 0),
                                                      UI_FN(Button, getDisabledFile, 0),
                                                      UI_FN(Button, getNormalTextureSize, 0),
                                                      UI_FN(Button, getRendererNormal, 0),
                                                      UI_FN(Button, getRendererClicked, 0),
                                                      UI_FN(Button, getRendererDisabled, 0),
                                                      UI_FN(Button, resetNormalRender, 0),
                                                      UI_FN(Button, resetPressedRender, 0),
                                                      UI_FN(Button, resetDisabledRender, 0),
                                                      UI_FN(Button, isScale9Enabled, 0),
                                                      UI_FN(Button, setScale9Enabled, 1),
                                                      UI_FN(Button, setCapInsets, 1),
                                                      UI_FN(Button, setCapInsetsNormalRenderer, 1),
                                                      UI_FN(Button, setCapInsetsPressedRenderer, 1),
                                                      UI_FN(Button, setCapInsetsDisabledRenderer, 1),
                                                      UI_FN(Button, getCapInsetsNormalRenderer, 0),
                                                      UI_FN(Button, getCapInsetsPressedRenderer, 0),
                                                      UI_FN(Button, getCapInsetsDisabledRenderer, 0),
                                                      UI_FN(Button, setPressedActionEnabled, 1),
                                                      UI_FN(Button, getZoomScale, 0),
                                                      UI_FN(Button, setZoomScale, 1),
                                                      UI_FN(Button, getTitleRenderer, 0),
                                                      UI_FN(Button, getTitleText, 0),
                                                      UI_FN(Button, setTitleText, 1),
                                                      UI_FN(Button, getTitleFontName, 0),
                                                      UI_FN(Button, setTitleFontName, 1),
                                                      UI_FN(Button, getTitleFontSize, 0),
                                                      UI_FN(Button, setTitleFontSize, 1),
                                                      UI_FN(Button, getTitleColor, 0),
                                                      UI_FN(Button, setTitleColor, 1),
                                                      UI_FN(Button, setTitleAlignment, 1),
                                                      MX_CTOR_ENTRY(ui_Button),
                                                      JS_FS_END};
// The table says 0 because create has a form without arguments; the other candidates take 1, 2, 3
// and 4, and the fourth argument is the kind. The forms with one to three names use make_with, so
// the engine supplies what is missing there. For init and loadTextures the defaults are written in
// this binding instead: init needs one name and adds three defaults, which makes its four
// parameters, and loadTextures needs two names and adds two. A changed default in the engine
// header would therefore reach create but not those two. setTitleAlignment takes the horizontal
// alignment alone or followed by the vertical one.
MX_CREATE_TABLE(ui_Button, 0)

// ---------------------------------------------------------------------------
// mxui.TabControl, mxui.TabHeader

UI_FACTORY(TabControl)
UI_M(TabControl, insertTab)
UI_M(TabControl, removeTab)
UI_M(TabControl, getTabCount)
UI_M(TabControl, getTabHeader)
UI_M(TabControl, getTabContainer)
UI_M(TabControl, indexOfTabHeader)
UI_M(TabControl, getSelectedTabIndex)
UI_M_OVERLOADS(TabControl, setSelectTab, MX_MEMBER(TabControl, setSelectTab, void(TabHeader*)),
               MX_MEMBER(TabControl, setSelectTab, void(int)))
UI_M(TabControl, setTabChangedEventListener)
UI_M(TabControl, getHeaderDockPlace)
UI_M(TabControl, setHeaderDockPlace)
UI_M(TabControl, getHeaderWidth)
UI_M(TabControl, setHeaderWidth)
UI_M(TabControl, getHeaderHeight)
UI_M(TabControl, setHeaderHeight)
UI_M(TabControl, getHeaderSelectedZoom)
UI_M(TabControl, setHeaderSelectedZoom)
UI_M(TabControl, isIgnoreHeadersTextureSize)
UI_M(TabControl, ignoreHeadersTextureSize)

const JSFunctionSpec js_mirelx_ui_TabControl_methods[] = {UI_FN(TabControl, insertTab, 3),
                                                          UI_FN(TabControl, removeTab, 1),
                                                          UI_FN(TabControl, getTabCount, 0),
                                                          UI_FN(TabControl, getTabHeader, 1),
                                                          UI_FN(TabControl, getTabContainer, 1),
                                                          UI_FN(TabControl, indexOfTabHeader, 1),
                                                          UI_FN(TabControl, getSelectedTabIndex, 0),
                                                          UI_FN(TabControl, setSelectTab, 1),
                                                          UI_FN(TabControl, setTabChangedEventListener, 1),
                                                          UI_FN(TabControl, getHeaderDockPlace, 0),
                                                          UI_FN(TabControl, setHeaderDockPlace, 1),
                                                          UI_FN(TabControl, getHeaderWidth, 0),
                                                          UI_FN(TabControl, setHeaderWidth, 1),
                                                          UI_FN(TabControl, getHeaderHeight, 0),
                                                          UI_FN(TabControl, setHeaderHeight, 1),
                                                          UI_FN(TabControl, getHeaderSelectedZoom, 0),
                                                          UI_FN(TabControl, setHeaderSelectedZoom, 1),
                                                          UI_FN(TabControl, isIgnoreHeadersTextureSize, 0),
                                                          UI_FN(TabControl, ignoreHeadersTextureSize, 1),
                                                          JS_FS_END};
// The create native comes from UI_FACTORY. Unlike most classes here, TabControl has no
// MX_CTOR_ENTRY in its methods table, so ctor is not among the functions listed for script; the
// same holds for TabHeader below. In setSelectTab both candidates take one argument and the type
// decides: setSelectTab(0) fits the int version, and a header object fits the TabHeader one. The
// reading side uses two separate natives for the same pair, getSelectedTabIndex for the position
// and indexOfTabHeader to get from a header to its position. insertTab is listed with 3, the
// largest count in this table.
MX_CREATE_TABLE(ui_TabControl, 0)

UI_S_OVERLOADS(TabHeader, create, &make_with<TabHeader, Str, Str, Str>,
               MX_STATIC_MEMBER(TabHeader, create, TabHeader*(Str, Str, Str, Kind)),
               MX_STATIC_MEMBER(TabHeader, create, TabHeader*()), &make_with<TabHeader, Str, Str, Str, Str, Str, Str>,
               MX_STATIC_MEMBER(TabHeader, create, TabHeader*(Str, Str, Str, Str, Str, Str, Kind)))
UI_M(TabHeader, getIndexInTabControl)
UI_M(TabHeader, getTitleText)
UI_M(TabHeader, setTitleText)
UI_M(TabHeader, getTitleFontName)
UI_M(TabHeader, setTitleFontName)
UI_M(TabHeader, getTitleFontSize)
UI_M(TabHeader, setTitleFontSize)
UI_M(TabHeader, getTitleColor)
UI_M(TabHeader, setTitleColor)
UI_M(TabHeader, getTitleRenderer)

const JSFunctionSpec js_mirelx_ui_TabHeader_methods[] = {UI_FN(TabHeader, getIndexInTabControl, 0),
                                                         UI_FN(TabHeader, getTitleText, 0),
                                                         UI_FN(TabHeader, setTitleText, 1),
                                                         UI_FN(TabHeader, getTitleFontName, 0),
                                                         UI_FN(TabHeader, setTitleFontName, 1),
                                                         UI_FN(TabHeader, getTitleFontSize, 0),
                                                         UI_FN(TabHeader, setTitleFontSize, 1),
                                                         UI_FN(TabHeader, getTitleColor, 0),
                                                         UI_FN(TabHeader, setTitleColor, 1),
                                                         UI_FN(TabHeader, getTitleRenderer, 0),
                                                         JS_FS_END};
// The create candidates above take 3, 4, 0, 6 and 7 arguments: three names with an optional kind,
// nothing at all, or six names with an optional kind. As the counts differ, the order of the list
// does not matter for them. With four arguments the last is read as the kind and not as a fourth
// name, so a header with more than three textures has to give all six. No candidate takes 1, 2 or
// 5. The three-name and six-name forms go through make_with and leave the kind to the engine's
// default, while the longer forms name the full signature.
MX_CREATE_TABLE(ui_TabHeader, 0)

// ---------------------------------------------------------------------------
// mxui.ImageView, mxui.LoadingBar, mxui.Slider

UI_S_OVERLOADS(ImageView, create, &make_with<ImageView, Str>,
               MX_STATIC_MEMBER(ImageView, create, ImageView*(Str, Kind)),
               MX_STATIC_MEMBER(ImageView, create, ImageView*()))
UI_M_DEFAULTS(ImageView, init, MX_MEMBER(ImageView, init, bool(Str, Kind)), 1, Kind::LOCAL)
UI_LOADER(ImageView, loadTexture)
UI_M(ImageView, getRenderFile)
UI_M(ImageView, setTextureRect)
UI_M(ImageView, isScale9Enabled)
UI_M(ImageView, setScale9Enabled)
UI_M(ImageView, getCapInsets)
UI_M(ImageView, setCapInsets)

const JSFunctionSpec js_mirelx_ui_ImageView_methods[] = {JS_FN("_init", js_mirelx_ui_ImageView_init, 1, kNativeFlags),
                                                         UI_FN(ImageView, loadTexture, 1),
                                                         UI_FN(ImageView, getRenderFile, 0),
                                                         UI_FN(ImageView, setTextureRect, 1),
                                                         UI_FN(ImageView, isScale9Enabled, 0),
                                                         UI_FN(ImageView, setScale9Enabled, 1),
                                                         UI_FN(ImageView, getCapInsets, 0),
                                                         UI_FN(ImageView, setCapInsets, 1),
                                                         MX_CTOR_ENTRY(ui_ImageView),
                                                         JS_FS_END};
// Offers create with no argument, one name, or a name and a kind. The methods table above treats
// init differently from Button: it is listed as _init with kNativeFlags through a direct JS_FN,
// while its native is still js_mirelx_ui_ImageView_init. UI_FN cannot express that, since it makes
// the script name and the native's name from one token, so turning the line into a UI_FN entry
// would rename the function for script. It needs one name and fills the kind with LOCAL, so
// _init(name) calls init(name, LOCAL), the same pattern as loadTexture.
MX_CREATE_TABLE(ui_ImageView, 0)

// With two arguments a number is the percentage; the kind needs all three.
UI_S_OVERLOADS(LoadingBar, create, &make_with<LoadingBar, Str>, &make_with<LoadingBar, Str, float>,
               &make_with<LoadingBar, Str, Kind>, MX_STATIC_MEMBER(LoadingBar, create, LoadingBar*()),
               MX_STATIC_MEMBER(LoadingBar, create, LoadingBar*(Str, Kind, float)))
UI_LOADER(LoadingBar, loadTexture)
UI_M(LoadingBar, getRenderFile)
UI_M(LoadingBar, getPercent)
UI_M(LoadingBar, setPercent)
UI_M(LoadingBar, getDirection)
UI_M(LoadingBar, setDirection)
UI_M(LoadingBar, isScale9Enabled)
UI_M(LoadingBar, setScale9Enabled)
UI_M(LoadingBar, getCapInsets)
UI_M(LoadingBar, setCapInsets)

const JSFunctionSpec js_mirelx_ui_LoadingBar_methods[] = {
    UI_FN(LoadingBar, loadTexture, 1),     UI_FN(LoadingBar, getRenderFile, 0),    UI_FN(LoadingBar, getPercent, 0),
    UI_FN(LoadingBar, setPercent, 1),      UI_FN(LoadingBar, getDirection, 0),     UI_FN(LoadingBar, setDirection, 1),
    UI_FN(LoadingBar, isScale9Enabled, 0), UI_FN(LoadingBar, setScale9Enabled, 1), UI_FN(LoadingBar, getCapInsets, 0),
    UI_FN(LoadingBar, setCapInsets, 1),    MX_CTOR_ENTRY(ui_LoadingBar),           JS_FS_END};
// Two of the candidates behind this entry have two arguments, a name with a float and a name with
// a kind, so here the order of the list matters: the float version stands first.
// LoadingBar.create(name, 50) therefore calls LoadingBar::create(name, 50.0f), and 50 is not read
// as a kind. In the form with three arguments the kind sits in the middle and the percentage moves
// to the end, so create(name, kind, 50) is the way to give both. Putting a new candidate of two
// arguments ahead of the float one could change what existing script calls mean.
MX_CREATE_TABLE(ui_LoadingBar, 0)

UI_S_OVERLOADS(Slider, create, &make_with<Slider, Str, Str>, MX_STATIC_MEMBER(Slider, create, Slider*(Str, Str, Kind)),
               MX_STATIC_MEMBER(Slider, create, Slider*()))
UI_M(Slider, addEventListener)
UI_LOADER(Slider, loadBarTexture)
UI_LOADER(Slider, loadProgressBarTexture)
UI_LOADER(Slider, loadSlidBallTextureNormal)
UI_LOADER(Slider, loadSlidBallTexturePressed)
UI_LOADER(Slider, loadSlidBallTextureDisabled)
UI_M_DEFAULTS(Slider, loadSlidBallTextures, &Slider::loadSlidBallTextures, 1, "", "", Kind::LOCAL)
UI_M(Slider, getBackFile)
UI_M(Slider, getProgressBarFile)
UI_M(Slider, getBallNormalFile)
UI_M(Slider, getBallPressedFile)
UI_M(Slider, getBallDisabledFile)
UI_M(Slider, getPercent)
UI_M(Slider, setPercent)
UI_M(Slider, getMaxPercent)
UI_M(Slider, setMaxPercent)
UI_M(Slider, getZoomScale)
UI_M(Slider, setZoomScale)
UI_M(Slider, isScale9Enabled)
UI_M(Slider, setScale9Enabled)
UI_M(Slider, setCapInsets)
UI_M(Slider, setCapInsetsBarRenderer)
UI_M(Slider, getCapInsetsBarRenderer)
UI_M(Slider, setCapInsetProgressBarRenderer)
UI_M(Slider, getCapInsetsProgressBarRenderer)

const JSFunctionSpec js_mirelx_ui_Slider_methods[] = {UI_FN(Slider, addEventListener, 1),
                                                      UI_FN(Slider, loadBarTexture, 1),
                                                      UI_FN(Slider, loadProgressBarTexture, 1),
                                                      UI_FN(Slider, loadSlidBallTextureNormal, 1),
                                                      UI_FN(Slider, loadSlidBallTexturePressed, 1),
                                                      UI_FN(Slider, loadSlidBallTextureDisabled, 1),
                                                      UI_FN(Slider, loadSlidBallTextures, 1),
                                                      UI_FN(Slider, getBackFile, 0),
                                                      UI_FN(Slider, getProgressBarFile, 0),
                                                      UI_FN(Slider, getBallNormalFile, 0),
                                                      UI_FN(Slider, getBallPressedFile, 0),
                                                      UI_FN(Slider, getBallDisabledFile, 0),
                                                      UI_FN(Slider, getPercent, 0),
                                                      UI_FN(Slider, setPercent, 1),
                                                      UI_FN(Slider, getMaxPercent, 0),
                                                      UI_FN(Slider, setMaxPercent, 1),
                                                      UI_FN(Slider, getZoomScale, 0),
                                                      UI_FN(Slider, setZoomScale, 1),
                                                      UI_FN(Slider, isScale9Enabled, 0),
                                                      UI_FN(Slider, setScale9Enabled, 1),
                                                      UI_FN(Slider, setCapInsets, 1),
                                                      UI_FN(Slider, setCapInsetsBarRenderer, 1),
                                                      UI_FN(Slider, getCapInsetsBarRenderer, 0),
                                                      UI_FN(Slider, setCapInsetProgressBarRenderer, 1),
                                                      UI_FN(Slider, getCapInsetsProgressBarRenderer, 0),
                                                      MX_CTOR_ENTRY(ui_Slider),
                                                      JS_FS_END};
// The create candidates take 2, 3 and 0 arguments, so a bar name on its own fits none of them; the
// ball textures are loaded afterwards through their own natives. loadSlidBallTextures needs one
// name and adds three defaults for its four parameters, where the single loaders need one name and
// add the kind. The script names follow the engine's spelling exactly: the setter is
// setCapInsetProgressBarRenderer, without the s that its getter getCapInsetsProgressBarRenderer
// has. One token serves as engine member, native and script name, so correcting the spelling in
// one place alone would break the match.
MX_CREATE_TABLE(ui_Slider, 0)

// ---------------------------------------------------------------------------
// mxui.Text, mxui.TextAtlas, mxui.TextBMFont

UI_S_OVERLOADS(Text, create, MX_STATIC_MEMBER(Text, create, Text*(Str, Str, float)),
               MX_STATIC_MEMBER(Text, create, Text*()))
UI_M_OVERLOADS(Text, disableEffect, MX_MEMBER(Text, disableEffect, void(LabelEffect)),
               MX_MEMBER(Text, disableEffect, void()))
UI_M(Text, enableGlow)
UI_M_DEFAULTS(Text, enableOutline, &Text::enableOutline, 1, 1)
UI_M_DEFAULTS(Text, enableShadow, &Text::enableShadow, 0, Color4B::BLACK, Size(2, -2), 0)
UI_M(Text, getAutoRenderSize)
UI_M(Text, getEffectColor)
UI_M(Text, getFontName)
UI_M(Text, getFontSize)
UI_M(Text, getLabelEffectType)
UI_M(Text, getOutlineSize)
UI_M(Text, getShadowBlurRadius)
UI_M(Text, getShadowColor)
UI_M(Text, getShadowOffset)
UI_M(Text, getString)
UI_M(Text, getStringLength)
UI_M(Text, getTextAreaSize)
UI_M(Text, getTextColor)
UI_M(Text, getTextHorizontalAlignment)
UI_M(Text, getTextVerticalAlignment)
UI_M(Text, getType)
UI_M_SIG(Text, init, bool(Str, Str, float))
UI_M(Text, isShadowEnabled)
UI_M(Text, isTouchScaleChangeEnabled)
UI_M(Text, setFontName)
UI_M(Text, setFontSize)
UI_M(Text, setString)
UI_M(Text, setTextAreaSize)
UI_M(Text, setTextColor)
UI_M(Text, setTextHorizontalAlignment)
UI_M(Text, setTextVerticalAlignment)
UI_M(Text, setTouchScaleChangeEnabled)

const JSFunctionSpec js_mirelx_ui_Text_methods[] = {UI_FN(Text, disableEffect, 0),
                                                    UI_FN(Text, enableGlow, 1),
                                                    UI_FN(Text, enableOutline, 1),
                                                    UI_FN(Text, enableShadow, 0),
                                                    UI_FN(Text, getAutoRenderSize, 0),
                                                    UI_FN(Text, getEffectColor, 0),
                                                    UI_FN(Text, getFontName, 0),
                                                    UI_FN(Text, getFontSize, 0),
                                                    UI_FN(Text, getLabelEffectType, 0),
                                                    UI_FN(Text, getOutlineSize, 0),
                                                    UI_FN(Text, getShadowBlurRadius, 0),
                                                    UI_FN(Text, getShadowColor, 0),
                                                    UI_FN(Text, getShadowOffset, 0),
                                                    UI_FN(Text, getString, 0),
                                                    UI_FN(Text, getStringLength, 0),
                                                    UI_FN(Text, getTextAreaSize, 0),
                                                    UI_FN(Text, getTextColor, 0),
                                                    UI_FN(Text, getTextHorizontalAlignment, 0),
                                                    UI_FN(Text, getTextVerticalAlignment, 0),
                                                    UI_FN(Text, getType, 0),
                                                    UI_FN(Text, init, 3),
                                                    UI_FN(Text, isShadowEnabled, 0),
                                                    UI_FN(Text, isTouchScaleChangeEnabled, 0),
                                                    UI_FN(Text, setFontName, 1),
                                                    UI_FN(Text, setFontSize, 1),
                                                    UI_FN(Text, setString, 1),
                                                    UI_FN(Text, setTextAreaSize, 1),
                                                    UI_FN(Text, setTextColor, 1),
                                                    UI_FN(Text, setTextHorizontalAlignment, 1),
                                                    UI_FN(Text, setTextVerticalAlignment, 1),
                                                    UI_FN(Text, setTouchScaleChangeEnabled, 1),
                                                    MX_CTOR_ENTRY(ui_Text),
                                                    JS_FS_END};
// Text has a create form without arguments and one with all three, two strings and a float; no
// candidate takes one or two, so the float cannot be left out. For the effects the defaults are
// fixed in this binding: enableShadow() passes BLACK, Size(2, -2) and 0, enableShadow(color)
// replaces just the first, and enableOutline(color) passes 1 as its second argument. Defaults fill
// from the right, so the offset cannot be given without the colour. disableEffect without an
// argument calls the engine's own version for that, not the other one with a default. init is
// bound by signature to the form with three parameters.
MX_CREATE_TABLE(ui_Text, 0)

UI_S_OVERLOADS(TextAtlas, create, MX_STATIC_MEMBER(TextAtlas, create, TextAtlas*(Str, Str, int, int, Str)),
               MX_STATIC_MEMBER(TextAtlas, create, TextAtlas*()))
UI_M(TextAtlas, adaptRenderers)
UI_M(TextAtlas, getRenderFile)
UI_M(TextAtlas, getString)
UI_M(TextAtlas, getStringLength)
UI_M(TextAtlas, setProperty)
UI_M(TextAtlas, setString)

const JSFunctionSpec js_mirelx_ui_TextAtlas_methods[] = {
    UI_FN(TextAtlas, adaptRenderers, 0), UI_FN(TextAtlas, getRenderFile, 0),
    UI_FN(TextAtlas, getString, 0),      UI_FN(TextAtlas, getStringLength, 0),
    UI_FN(TextAtlas, setProperty, 5),    UI_FN(TextAtlas, setString, 1),
    MX_CTOR_ENTRY(ui_TextAtlas),         JS_FS_END};
// The full form of create takes five arguments in the order string, string, int, int, string.
// Nothing between zero and five is offered, so script either gives them all or makes an empty
// object and completes it later with setProperty, which is listed with 5 as well. The last
// argument is a string in the C++ signature even where its content is a digit or another single
// character. Both candidates name an engine overload by its signature, so make_with is not needed:
// no default has to be filled in.
MX_CREATE_TABLE(ui_TextAtlas, 0)

UI_S_OVERLOADS(TextBMFont, create, MX_STATIC_MEMBER(TextBMFont, create, TextBMFont*(Str, Str)),
               MX_STATIC_MEMBER(TextBMFont, create, TextBMFont*()))
UI_M(TextBMFont, getRenderFile)
UI_M(TextBMFont, getString)
UI_M(TextBMFont, getStringLength)
UI_M(TextBMFont, resetRender)
UI_M(TextBMFont, setFntFile)
UI_M(TextBMFont, setString)

const JSFunctionSpec js_mirelx_ui_TextBMFont_methods[] = {
    UI_FN(TextBMFont, getRenderFile, 0),   UI_FN(TextBMFont, getString, 0),
    UI_FN(TextBMFont, getStringLength, 0), UI_FN(TextBMFont, resetRender, 0),
    UI_FN(TextBMFont, setFntFile, 1),      UI_FN(TextBMFont, setString, 1),
    MX_CTOR_ENTRY(ui_TextBMFont),          JS_FS_END};
// create takes either two strings or nothing, told apart by count. There is no form with one
// string, so a script that has just one of the two values starts from the empty form and then uses
// setFntFile or setString. As with the other text classes, getString and getStringLength are
// separate natives, and the length is the engine's own answer, not the length of the script
// string. The table above packs two entries on a line; the order of entries has no effect, apart
// from JS_FS_END, which has to stay at the end because entries after it would not be read.
MX_CREATE_TABLE(ui_TextBMFont, 0)

// ---------------------------------------------------------------------------
// mxui.Scale9Sprite

#define S9_M(m) UI_M(Scale9Sprite, m)
using mirel2d::Sprite;
using mirel2d::SpriteFrame;
using mirel2d::Vec2;
// create has two candidates with two arguments, a rectangle then a name and a name then a
// rectangle, so those are told apart by the types in each position. create(name, rect) and
// create(rect, name) are both accepted, but they reach different engine overloads, and the
// rectangle need not mean the same in both. With three arguments the name comes first and two
// rectangles follow. initWithFile below repeats these forms except the empty one. All candidates
// name full signatures, so none relies on an engine default. The using lines above serve to keep
// these signatures short and also apply to the rest of the file.
UI_S_OVERLOADS(Scale9Sprite, create, MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*()),
               MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(Str)),
               MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(const Rect&, Str)),
               MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(Str, const Rect&)),
               MX_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(Str, const Rect&, const Rect&)))
UI_S_OVERLOADS(Scale9Sprite, createWithSpriteFrame,
               MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrame, Scale9Sprite*(SpriteFrame*)),
               MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrame, Scale9Sprite*(SpriteFrame*, const Rect&)))
UI_S_OVERLOADS(Scale9Sprite, createWithSpriteFrameName,
               MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrameName, Scale9Sprite*(Str)),
               MX_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrameName, Scale9Sprite*(Str, const Rect&)))
UI_M_OVERLOADS(Scale9Sprite, init, MX_MEMBER(Scale9Sprite, init, bool(Sprite*, const Rect&, const Rect&)),
               MX_MEMBER(Scale9Sprite, init, bool(Sprite*, const Rect&, bool, const Rect&)),
               MX_MEMBER(Scale9Sprite, init, bool(Sprite*, const Rect&, bool, const Vec2&, const Size&, const Rect&)))
UI_M_OVERLOADS(Scale9Sprite, initWithFile, MX_MEMBER(Scale9Sprite, initWithFile, bool(Str)),
               MX_MEMBER(Scale9Sprite, initWithFile, bool(Str, const Rect&)),
               MX_MEMBER(Scale9Sprite, initWithFile, bool(const Rect&, Str)),
               MX_MEMBER(Scale9Sprite, initWithFile, bool(Str, const Rect&, const Rect&)))
UI_M_OVERLOADS(Scale9Sprite, initWithSpriteFrame, MX_MEMBER(Scale9Sprite, initWithSpriteFrame, bool(SpriteFrame*)),
               MX_MEMBER(Scale9Sprite, initWithSpriteFrame, bool(SpriteFrame*, const Rect&)))
UI_M_OVERLOADS(Scale9Sprite, initWithSpriteFrameName, MX_MEMBER(Scale9Sprite, initWithSpriteFrameName, bool(Str)),
               MX_MEMBER(Scale9Sprite, initWithSpriteFrameName, bool(Str, const Rect&)))
UI_M_OVERLOADS(Scale9Sprite, updateWithSprite,
               MX_MEMBER(Scale9Sprite, updateWithSprite, bool(Sprite*, const Rect&, bool, const Rect&)),
               MX_MEMBER(Scale9Sprite, updateWithSprite,
                         bool(Sprite*, const Rect&, bool, const Vec2&, const Size&, const Rect&)))
UI_M_DEFAULTS(Scale9Sprite, setSpriteFrame, &Scale9Sprite::setSpriteFrame, 1, Rect::ZERO)
S9_M(disableCascadeColor)
S9_M(disableCascadeOpacity)
S9_M(getBlendFunc)
S9_M(getCapInsets)
S9_M(getInsetBottom)
S9_M(getInsetLeft)
S9_M(getInsetRight)
S9_M(getInsetTop)
S9_M(getOriginalSize)
S9_M(getPreferredSize)
S9_M(getRenderingType)
S9_M(getSprite)
S9_M(getState)
S9_M(isFlippedX)
S9_M(isFlippedY)
S9_M(isScale9Enabled)
S9_M(resetRender)
S9_M(resizableSpriteWithCapInsets)
S9_M(setBlendFunc)
S9_M(setCapInsets)
S9_M(setFlippedX)
S9_M(setFlippedY)
S9_M(setInsetBottom)
S9_M(setInsetLeft)
S9_M(setInsetRight)
S9_M(setInsetTop)
S9_M(setPreferredSize)
S9_M(setRenderingType)
S9_M(setScale9Enabled)
S9_M(setState)

#define S9_FN(name, n) UI_FN(Scale9Sprite, name, n)
const JSFunctionSpec js_mirelx_ui_Scale9Sprite_methods[] = {S9_FN(disableCascadeColor, 0),
                                                            S9_FN(disableCascadeOpacity, 0),
                                                            S9_FN(getBlendFunc, 0),
                                                            S9_FN(getCapInsets, 0),
                                                            S9_FN(getInsetBottom, 0),
                                                            S9_FN(getInsetLeft, 0),
                                                            S9_FN(getInsetRight, 0),
                                                            S9_FN(getInsetTop, 0),
                                                            S9_FN(getOriginalSize, 0),
                                                            S9_FN(getPreferredSize, 0),
                                                            S9_FN(getRenderingType, 0),
                                                            S9_FN(getSprite, 0),
                                                            S9_FN(getState, 0),
                                                            S9_FN(init, 3),
                                                            S9_FN(initWithFile, 1),
                                                            S9_FN(initWithSpriteFrame, 1),
                                                            S9_FN(initWithSpriteFrameName, 1),
                                                            S9_FN(isFlippedX, 0),
                                                            S9_FN(isFlippedY, 0),
                                                            S9_FN(isScale9Enabled, 0),
                                                            S9_FN(resetRender, 0),
                                                            S9_FN(resizableSpriteWithCapInsets, 1),
                                                            S9_FN(setBlendFunc, 1),
                                                            S9_FN(setCapInsets, 1),
                                                            S9_FN(setFlippedX, 1),
                                                            S9_FN(setFlippedY, 1),
                                                            S9_FN(setInsetBottom, 1),
                                                            S9_FN(setInsetLeft, 1),
                                                            S9_FN(setInsetRight, 1),
                                                            S9_FN(setInsetTop, 1),
                                                            S9_FN(setPreferredSize, 1),
                                                            S9_FN(setRenderingType, 1),
                                                            S9_FN(setScale9Enabled, 1),
                                                            S9_FN(setSpriteFrame, 1),
                                                            S9_FN(setState, 1),
                                                            S9_FN(updateWithSprite, 4),
                                                            MX_CTOR_ENTRY(ui_Scale9Sprite),
                                                            JS_FS_END};

// Three statics, so the table is written out in place of MX_CREATE_TABLE, which holds create
// alone. The frame factories are listed with 1 because their rectangle is optional. In the methods
// table, init says 3 and updateWithSprite 4, their shortest forms. init takes 3, 4 or 6 arguments
// and updateWithSprite 4 or 6; none takes 5, since the offset and the size are added together,
// between the bool and the last rectangle. The last rectangle therefore moves from third to fourth
// to sixth place. setSpriteFrame needs the frame alone and passes Rect::ZERO when no rectangle is
// given.
const JSFunctionSpec js_mirelx_ui_Scale9Sprite_statics[] = {S9_FN(create, 0), S9_FN(createWithSpriteFrame, 1),
                                                            S9_FN(createWithSpriteFrameName, 1), JS_FS_END};
