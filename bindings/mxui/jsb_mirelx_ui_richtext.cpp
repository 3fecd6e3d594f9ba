// The natives of mxui.RichText and its elements: one declaration each, in the
// common form. Element and node arguments are checked against the class the
// engine expects (one of another class is refused with the argument error);
// a null element reaches the engine, which logs and ignores it.

#include "2d/Node.h"
#include "bindings/mxui/jsb_mirelx_ui_auto.h"
#include "bindings/mxui/jsb_mirelx_ui_binding.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "ui/UIRichText.h"

// Builds the method and static tables that expose rich text and its elements to scripts. Each list
// is a macro that takes the row makers as parameters and is handed to a table macro. Plain rows
// name just a class and a method, while B rows spell out a binding where a signature, an argument
// count or default values are needed. Defaults fill the tail of the parameter list, so both
// numbers must add up: a text element has 14 parameters, init asks for 8 and supplies 6, create
// asks for 6 and supplies 8. A parameter added to TEXT_PARAMS needs both rows adjusted.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_auto"

using mirel2d::Color3B;
using mirel2d::Size;
using namespace mirel2d::ui;
using Str = const std::string&;
using Byte = uint8_t;

// ---------------------------------------------------------------------------
// mxui.RichElement and its four kinds

// clang-format off
#define RICH_ELEMENT_METHODS(M, B, R) \
  M(RichElement, equalType) \
  M(RichElement, setColor) \
  B(RichElement, init, method<MX_MEMBER(RichElement, init, bool(int, const Color3B&, Byte))>()) \
  R(MX_FN(RichElement, ctor, 0))
// clang-format on
MX_METHOD_TABLE(RichElement, RICH_ELEMENT_METHODS)

// The element-text list: the colour, offset and blur of the anchor effects
// default as the rich text's setters do.
#define TEXT_PARAMS                                                                                                 \
  int, const Color3B&, Byte, Str, Str, float, uint32_t, Str, const Color3B&, int, const Color3B&, const Size&, int, \
      const Color3B&
#define TEXT_EFFECT_DEFAULTS Color3B::WHITE, -1, Color3B::BLACK, Size(2, -2), 0, Color3B::WHITE
// clang-format off
#define RICH_ELEMENT_TEXT_METHODS(M, B, R) \
  B(RichElementText, init, counted<8>(method_defaults<MX_MEMBER(RichElementText, init, bool(TEXT_PARAMS)), 8>(TEXT_EFFECT_DEFAULTS))) \
  R(MX_FN(RichElementText, ctor, 0))
// clang-format on
MX_METHOD_TABLE(RichElementText, RICH_ELEMENT_TEXT_METHODS)
// clang-format off
#define RICH_ELEMENT_TEXT_STATICS(S, F, B, R) \
  B(RichElementText, create, counted<6>(factory_defaults<MX_STATIC_MEMBER(RichElementText, create, RichElementText*(TEXT_PARAMS)), 6>( "mirel2d::ui::RichElementText", 0u, std::string(), TEXT_EFFECT_DEFAULTS)))
// clang-format on
MX_STATIC_TABLE(RichElementText, RICH_ELEMENT_TEXT_STATICS)

#define IMAGE_PARAMS int, const Color3B&, Byte, Str, Str
// clang-format off
#define RICH_ELEMENT_IMAGE_METHODS(M, B, R) \
  M(RichElementImage, setHeight) \
  M(RichElementImage, setUrl) \
  M(RichElementImage, setWidth) \
  B(RichElementImage, init, counted<4>(method_defaults<MX_MEMBER(RichElementImage, init, bool(IMAGE_PARAMS)), 4>(std::string()))) \
  R(MX_FN(RichElementImage, ctor, 0))
// clang-format on
MX_METHOD_TABLE(RichElementImage, RICH_ELEMENT_IMAGE_METHODS)
// clang-format off
#define RICH_ELEMENT_IMAGE_STATICS(S, F, B, R) \
  B(RichElementImage, create, counted<4>(factory_defaults<MX_STATIC_MEMBER(RichElementImage, create, RichElementImage*(IMAGE_PARAMS)), 4>( "mirel2d::ui::RichElementImage", std::string())))
// clang-format on
MX_STATIC_TABLE(RichElementImage, RICH_ELEMENT_IMAGE_STATICS)

#define CUSTOM_PARAMS int, const Color3B&, Byte, mirel2d::Node*
// clang-format off
#define RICH_ELEMENT_CUSTOM_NODE_METHODS(M, B, R) \
  B(RichElementCustomNode, init, method<MX_MEMBER(RichElementCustomNode, init, bool(CUSTOM_PARAMS))>()) \
  R(MX_FN(RichElementCustomNode, ctor, 0))
// clang-format on
MX_METHOD_TABLE(RichElementCustomNode, RICH_ELEMENT_CUSTOM_NODE_METHODS)
// clang-format off
#define RICH_ELEMENT_CUSTOM_NODE_STATICS(S, F, B, R) \
  B(RichElementCustomNode, create, factory<MX_STATIC_MEMBER(RichElementCustomNode, create, RichElementCustomNode*(CUSTOM_PARAMS))>( "mirel2d::ui::RichElementCustomNode"))
// clang-format on
MX_STATIC_TABLE(RichElementCustomNode, RICH_ELEMENT_CUSTOM_NODE_STATICS)

const JSFunctionSpec js_mirelx_ui_RichElementNewLine_methods[] = {MX_FN(RichElementNewLine, ctor, 0), JS_FS_END};
// clang-format off
#define RICH_ELEMENT_NEW_LINE_STATICS(S, F, B, R) \
  B(RichElementNewLine, create, factory<MX_STATIC_MEMBER(RichElementNewLine, create, RichElementNewLine*(int, const Color3B&, Byte))>( "mirel2d::ui::RichElementNewLine"))
// clang-format on
MX_STATIC_TABLE(RichElementNewLine, RICH_ELEMENT_NEW_LINE_STATICS)

// ---------------------------------------------------------------------------
// mxui.RichText

// clang-format off
#define RICH_TEXT_METHODS(M, B, R) \
  M(RichText, color3BWithString) \
  M(RichText, formatText) \
  M(RichText, getAnchorFontColor) \
  M(RichText, getAnchorFontColor3B) \
  M(RichText, getAnchorTextGlowColor3B) \
  M(RichText, getAnchorTextOutlineColor3B) \
  M(RichText, getAnchorTextOutlineSize) \
  M(RichText, getAnchorTextShadowBlurRadius) \
  M(RichText, getAnchorTextShadowColor3B) \
  M(RichText, getAnchorTextShadowOffset) \
  M(RichText, getDefaults) \
  M(RichText, getFontColor) \
  M(RichText, getFontColor3B) \
  M(RichText, getFontFace) \
  M(RichText, getFontSize) \
  M(RichText, getWrapMode) \
  M(RichText, insertElement) \
  M(RichText, isAnchorTextBoldEnabled) \
  M(RichText, isAnchorTextDelEnabled) \
  M(RichText, isAnchorTextGlowEnabled) \
  M(RichText, isAnchorTextItalicEnabled) \
  M(RichText, isAnchorTextOutlineEnabled) \
  M(RichText, isAnchorTextShadowEnabled) \
  M(RichText, isAnchorTextUnderlineEnabled) \
  M(RichText, openUrl) \
  M(RichText, pushBackElement) \
  M(RichText, setAnchorFontColor) \
  M(RichText, setAnchorTextBold) \
  M(RichText, setAnchorTextDel) \
  M(RichText, setAnchorTextItalic) \
  M(RichText, setAnchorTextUnderline) \
  M(RichText, setDefaults) \
  M(RichText, setFontColor) \
  M(RichText, setFontFace) \
  M(RichText, setFontSize) \
  M(RichText, setVerticalSpace) \
  M(RichText, setWrapMode) \
  M(RichText, stringWithColor3B) \
  M(RichText, stringWithColor4B) \
  B(RichText, initWithXML, counted<2>(method_defaults<&RichText::initWithXML, 2>(RichText::OpenUrlHandler()))) \
  B(RichText, removeElement, method_overloads<MX_MEMBER(RichText, removeElement, void(RichElement*)), MX_MEMBER(RichText, removeElement, void(int))>()) \
  B(RichText, setAnchorTextGlow, counted<1>(method_defaults<&RichText::setAnchorTextGlow, 1>(Color3B::WHITE))) \
  B(RichText, setAnchorTextOutline, counted<1>(method_defaults<&RichText::setAnchorTextOutline, 1>(Color3B::WHITE, -1))) \
  B(RichText, setAnchorTextShadow, counted<1>(method_defaults<&RichText::setAnchorTextShadow, 1>(Color3B::BLACK, Size(2, -2), 0))) \
  R(MX_FN(RichText, ctor, 0))
// clang-format on
MX_METHOD_TABLE(RichText, RICH_TEXT_METHODS)

// clang-format off
#define RICH_TEXT_STATICS(S, F, B, R) \
  B(RichText, create, factory<MX_STATIC_MEMBER(RichText, create, RichText*())>("mirel2d::ui::RichText")) \
  B(RichText, createWithXML, counted<2>(factory_defaults<&RichText::createWithXML, 2>("mirel2d::ui::RichText", RichText::OpenUrlHandler())))
// clang-format on
MX_STATIC_TABLE(RichText, RICH_TEXT_STATICS)
