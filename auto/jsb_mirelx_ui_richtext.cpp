// The natives of mxui.RichText and its elements: one declaration each, in the
// common shape. Element and node arguments are checked against the class the
// engine expects (one of another class is refused with the argument error);
// a null element reaches the engine, which logs and ignores it.

#include "2d/Node.h"
#include "jsb_mirelx_tables.h"
#include "jsb_mirelx_ui_auto.h"
#include "jsb_mirelx_ui_shapes.h"
#include "jsb_native_shape.h"
#include "ui/UIRichText.h"

// Builds the natives and function tables of the rich text classes from lists of macro rows.
// UI_CLASS_TABLE expands a class's plain list twice, first to define a native over each engine
// member and then to enter it in the table. The own list is expanded only for entries, so each of
// its rows needs a hand-written definition, which is where default arguments, chosen signatures
// and overloads such as the two forms of removeElement are spelled out. Static creators take a
// separate path, through RT_FACTORY or RT_FACTORY_DEFAULTS, and are listed by RT_STATICS or
// MX_CREATE_TABLE.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_richtext"

using mirel2d::Color3B;
using mirel2d::Size;
using namespace mirel2d::ui;
using Str = const std::string&;
using Byte = uint8_t;

// For a `create` with no defaults to fill in. F comes wrapped in MX_STATIC_MEMBER with its full
// signature, which settles which overload is meant where a bare member name could be ambiguous.
// The class name is used twice, pasted into the native's name and turned into a string: RichText
// gives js_mirelx_ui_RichText_create and "mirel2d::ui::RichText".
#define RT_FACTORY(Cls, F) MX_NAMED_FACTORY(js_mirelx_ui_##Cls##_create, F, "mirel2d::ui::" #Cls)
// Required is how many arguments the script must pass, and the values after it supply the
// remaining parameters in order, so the two together must cover the whole signature. For
// RichElementText.create, TEXT_PARAMS has 14 parameters: 6 are required, and 0u, an empty string
// and the six values of TEXT_EFFECT_DEFAULTS make up the other 8. Its init requires 8 and needs
// only those six. Adding a parameter to the shared list therefore means adding a default for both.
#define RT_FACTORY_DEFAULTS(Cls, m, F, Required, ...)                                                   \
  MX_NATIVE(js_mirelx_ui_##Cls##_##m) {                                                                 \
    MX_SITE("js_mirelx_ui_" #Cls "_" #m);                                                               \
    return invoke_factory_defaults<F, Required>(cx, argc, vp, site, "mirel2d::ui::" #Cls, __VA_ARGS__); \
  }
// JS_FS_END follows the rows with no comma of its own, so a caller must end its list with one, as
// in `MX_FN(ui_RichText, create, 0), )`. The empty last argument this leaves expands to nothing;
// without that comma the last row would run straight into the terminator. The count in a row
// should agree with the factory's Required value, as 6 does for RichElementText and 4 for
// RichElementImage.
#define RT_STATICS(Cls, ...) const JSFunctionSpec js_mirelx_ui_##Cls##_statics[] = {__VA_ARGS__ JS_FS_END};

// ---------------------------------------------------------------------------
// mxui.RichElement and its four kinds

// clang-format off
#define ELEMENT_METHODS(M) \
  M(RichElement, equalType, 1) \
  M(RichElement, setColor, 1)
// clang-format on
#define ELEMENT_OWN(M) M(RichElement, init, 3)
// The native behind the single row of ELEMENT_OWN, with the three parameters of the signature
// matching the count 3 in that row. A row in an own list without such a line would put an
// undefined native in the table, and moving the row to the plain list while keeping this line
// would define the native twice. The signature is written out so that exactly this form of init is
// bound.
UI_M_SIG(RichElement, init, bool(int, const Color3B&, Byte))
UI_CLASS_TABLE(RichElement, ELEMENT_METHODS, ELEMENT_OWN)

// The element-text list: the colour, offset and blur of the anchor effects
// default as the rich text's setters do.
#define TEXT_PARAMS                                                                                                 \
  int, const Color3B&, Byte, Str, Str, float, uint32_t, Str, const Color3B&, int, const Color3B&, const Size&, int, \
      const Color3B&
#define TEXT_EFFECT_DEFAULTS Color3B::WHITE, -1, Color3B::BLACK, Size(2, -2), 0, Color3B::WHITE
#define TEXT_OWN(M) M(RichElementText, init, 8)
UI_M_DEFAULTS(RichElementText, init, MX_MEMBER(RichElementText, init, bool(TEXT_PARAMS)), 8, TEXT_EFFECT_DEFAULTS)
RT_FACTORY_DEFAULTS(RichElementText, create, MX_STATIC_MEMBER(RichElementText, create, RichElementText*(TEXT_PARAMS)),
                    6, 0u, std::string(), TEXT_EFFECT_DEFAULTS)
UI_CLASS_TABLE(RichElementText, UI_NONE, TEXT_OWN)
RT_STATICS(RichElementText, MX_FN(ui_RichElementText, create, 6), )

// clang-format off
#define IMAGE_METHODS(M)            \
  M(RichElementImage, setHeight, 1) \
  M(RichElementImage, setUrl, 1)    \
  M(RichElementImage, setWidth, 1)
// clang-format on
#define IMAGE_OWN(M) M(RichElementImage, init, 4)
#define IMAGE_PARAMS int, const Color3B&, Byte, Str, Str
UI_M_DEFAULTS(RichElementImage, init, MX_MEMBER(RichElementImage, init, bool(IMAGE_PARAMS)), 4, std::string())
RT_FACTORY_DEFAULTS(RichElementImage, create,
                    MX_STATIC_MEMBER(RichElementImage, create, RichElementImage*(IMAGE_PARAMS)), 4, std::string())
UI_CLASS_TABLE(RichElementImage, IMAGE_METHODS, IMAGE_OWN)
RT_STATICS(RichElementImage, MX_FN(ui_RichElementImage, create, 4), )

#define CUSTOM_OWN(M) M(RichElementCustomNode, init, 4)
#define CUSTOM_PARAMS int, const Color3B&, Byte, mirel2d::Node*
UI_M_SIG(RichElementCustomNode, init, bool(CUSTOM_PARAMS))
RT_FACTORY(RichElementCustomNode,
           MX_STATIC_MEMBER(RichElementCustomNode, create, RichElementCustomNode*(CUSTOM_PARAMS)))
UI_CLASS_TABLE(RichElementCustomNode, UI_NONE, CUSTOM_OWN)
MX_CREATE_TABLE(ui_RichElementCustomNode, 4)

RT_FACTORY(RichElementNewLine,
           MX_STATIC_MEMBER(RichElementNewLine, create, RichElementNewLine*(int, const Color3B&, Byte)))
UI_CLASS_TABLE(RichElementNewLine, UI_NONE, UI_NONE)
MX_CREATE_TABLE(ui_RichElementNewLine, 3)

// ---------------------------------------------------------------------------
// mxui.RichText

// clang-format off
#define RICH_TEXT_METHODS(M)                          \
  M(RichText, color3BWithString, 1)                   \
  M(RichText, formatText, 0)                          \
  M(RichText, getAnchorFontColor, 0)                  \
  M(RichText, getAnchorFontColor3B, 0)                \
  M(RichText, getAnchorTextGlowColor3B, 0)            \
  M(RichText, getAnchorTextOutlineColor3B, 0)         \
  M(RichText, getAnchorTextOutlineSize, 0)            \
  M(RichText, getAnchorTextShadowBlurRadius, 0)       \
  M(RichText, getAnchorTextShadowColor3B, 0)          \
  M(RichText, getAnchorTextShadowOffset, 0)           \
  M(RichText, getDefaults, 0)                         \
  M(RichText, getFontColor, 0)                        \
  M(RichText, getFontColor3B, 0)                      \
  M(RichText, getFontFace, 0)                         \
  M(RichText, getFontSize, 0)                         \
  M(RichText, getWrapMode, 0)                         \
  M(RichText, insertElement, 2)                       \
  M(RichText, isAnchorTextBoldEnabled, 0)             \
  M(RichText, isAnchorTextDelEnabled, 0)              \
  M(RichText, isAnchorTextGlowEnabled, 0)             \
  M(RichText, isAnchorTextItalicEnabled, 0)           \
  M(RichText, isAnchorTextOutlineEnabled, 0)          \
  M(RichText, isAnchorTextShadowEnabled, 0)           \
  M(RichText, isAnchorTextUnderlineEnabled, 0)        \
  M(RichText, openUrl, 1)                             \
  M(RichText, pushBackElement, 1)                     \
  M(RichText, setAnchorFontColor, 1)                  \
  M(RichText, setAnchorTextBold, 1)                   \
  M(RichText, setAnchorTextDel, 1)                    \
  M(RichText, setAnchorTextItalic, 1)                 \
  M(RichText, setAnchorTextUnderline, 1)              \
  M(RichText, setDefaults, 1)                         \
  M(RichText, setFontColor, 1)                        \
  M(RichText, setFontFace, 1)                         \
  M(RichText, setFontSize, 1)                         \
  M(RichText, setVerticalSpace, 1)                    \
  M(RichText, setWrapMode, 1)                         \
  M(RichText, stringWithColor3B, 1)                   \
  M(RichText, stringWithColor4B, 1)
// clang-format on
// clang-format off
#define RICH_TEXT_OWN(M)               \
  M(RichText, initWithXML, 2)          \
  M(RichText, removeElement, 1)        \
  M(RichText, setAnchorTextGlow, 1)    \
  M(RichText, setAnchorTextOutline, 1) \
  M(RichText, setAnchorTextShadow, 1)
// clang-format on

UI_M_DEFAULTS(RichText, initWithXML, &RichText::initWithXML, 2, RichText::OpenUrlHandler())
MX_NAMED_METHOD_OVERLOADS(js_mirelx_ui_RichText_removeElement, MX_MEMBER(RichText, removeElement, void(RichElement*)),
                          MX_MEMBER(RichText, removeElement, void(int)))
UI_M_DEFAULTS(RichText, setAnchorTextGlow, &RichText::setAnchorTextGlow, 1, Color3B::WHITE)
UI_M_DEFAULTS(RichText, setAnchorTextOutline, &RichText::setAnchorTextOutline, 1, Color3B::WHITE, -1)
UI_M_DEFAULTS(RichText, setAnchorTextShadow, &RichText::setAnchorTextShadow, 1, Color3B::BLACK, Size(2, -2), 0)
UI_CLASS_TABLE(RichText, RICH_TEXT_METHODS, RICH_TEXT_OWN)

RT_FACTORY(RichText, MX_STATIC_MEMBER(RichText, create, RichText*()))
RT_FACTORY_DEFAULTS(RichText, createWithXML, &RichText::createWithXML, 2, RichText::OpenUrlHandler())
RT_STATICS(RichText, MX_FN(ui_RichText, create, 0), MX_FN(ui_RichText, createWithXML, 2), )
