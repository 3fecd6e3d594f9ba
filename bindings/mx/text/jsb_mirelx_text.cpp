// Natives of mx.Label, mx.LabelTTF, mx.TextFieldTTF, mx.Menu, the menu items,
// mx.AtlasNode and mx.TileMapAtlas.

#include <string>

#include "2d/NodeTypes.h"
#include "2d/SpriteFrame.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

// Exposes the text, menu and atlas-node classes to scripts as tables of native functions. Each
// class has a list macro whose rows name an engine member, a small adapter defined here, or a
// native declared with MX_NATIVE or MX_BIND. The lists produce nothing until MX_METHOD_TABLE or
// MX_STATIC_TABLE expands them near the end, so what a row names has to be declared before the
// table, not before the list. Adapters take the receiver as their first parameter and the script's
// arguments after it. Rows behind MX_LATER_STAGE name natives written by hand elsewhere.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::AtlasNode;
using mirel2d::Color3B;
using mirel2d::Color4B;
using mirel2d::Label;
using mirel2d::LabelEffect;
using mirel2d::LabelTTF;
using mirel2d::Menu;
using mirel2d::MenuItem;
using mirel2d::MenuItemAtlasFont;
using mirel2d::MenuItemFont;
using mirel2d::MenuItemImage;
using mirel2d::MenuItemLabel;
using mirel2d::MenuItemSprite;
using mirel2d::MenuItemToggle;
using mirel2d::Size;
using mirel2d::TextFieldTTF;
using mirel2d::TextHAlignment;
using mirel2d::Texture2D;
using mirel2d::TextVAlignment;
using mirel2d::TileMapAtlas;
using mirel2d::TTFConfig;
using mirel2d::Vec2;

// The engine items of an array: elements that are not items of the class
// (no engine object, or one of another class) are left out.
template <class T>
struct ItemsOf {
  // Holds the accepted items in script order. It is a type of its own so that Arg can be
  // specialised for the filtering conversion without touching how a plain Vector parameter is
  // converted.
  mirel2d::Vector<T*> items;
};

namespace jsb_native {
// Teaches the invokers to accept an ItemsOf parameter: convert fills a storage object from the
// script value, and get then hands that object to the adapter. menu_with_items and
// toggle_sub_items are the adapters that depend on it, so a change in the filtering rule here
// reaches both Menu.initWithArray and MenuItemToggle.setSubItems.
template <class T>
struct Arg<ItemsOf<T>> {
  using storage = ItemsOf<T>;
  // Returns a reference into the storage rather than a copy, so the storage has to stay alive
  // until the adapter has returned.
  static const storage& get(storage& s) { return s; }
  // Works in two passes: first the engine pointers of the array's elements are collected, then
  // those that are a T are kept. Only the first pass can fail; an array with no suitable element
  // still converts, to an empty list.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, storage& out) {
    std::vector<void*> natives;
    // A false result here fails the whole conversion, unlike a single unsuitable element, which
    // just drops out below. out has not been touched yet at this point.
    if (!array_element_natives(f.cx, v, natives)) return ArgStatus::Failed;
    // Makes the result replace whatever the storage held. Without it, converting into the same
    // storage twice would append the second list to the first.
    out.items.clear();
    // A null entry stands for an element without an engine object and is tested before native_as
    // sees it. Order is kept but positions close up: for [itemA, 5, itemB] the list becomes itemA,
    // itemB, so itemB moves from index 2 to index 1. An item that appears twice is added twice.
    for (void* native : natives)
      if (T* item = native ? native_as<T>(native) : nullptr) out.items.pushBack(item);
    // Reached also when elements were left out, so the script gets no sign that the engine
    // received a shorter list than it passed.
    return ArgStatus::Ok;
  }
};
}  // namespace jsb_native

namespace {

using Callback = mirel2d::MenuCallback;

// Engine members with their default arguments spelled out, one per try.
bool ttf_config_text(Label* l, const TTFConfig& c, const std::string& t) {
  // Two script arguments, a configuration and a text, become a call with left alignment and a
  // width of 0. The Label pointer is the receiver and does not count as a script argument, here or
  // in the adapters below.
  return l->initWithTTF(c, t, TextHAlignment::LEFT, 0);
}
// Takes three script arguments, the same number as ttf_file, so the count alone cannot tell the
// two apart: here the first argument is a configuration, there it is the text. The initWithTTF row
// in LABEL_METHODS lists this one ahead of ttf_file.
bool ttf_config_text_align(Label* l, const TTFConfig& c, const std::string& t, TextHAlignment h) {
  return l->initWithTTF(c, t, h, 0);
}
// The longest configuration form, with four script arguments. ttf_file_size takes four as well,
// and again the kind of the first argument separates them.
bool ttf_config_text_align_width(Label* l, const TTFConfig& c, const std::string& t, TextHAlignment h, int w) {
  return l->initWithTTF(c, t, h, w);
}
// The shortest form that names a font file: a call such as initWithTTF("Hi", "a.ttf", 24) fits
// here. It supplies a default-constructed Size and left and top alignment. Note the order: text
// first, then file, both strings, so swapped arguments would still convert.
bool ttf_file(Label* l, const std::string& t, const std::string& f, float s) {
  return l->initWithTTF(t, f, s, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
}
// Adds the dimensions as a fourth argument and keeps left and top alignment.
bool ttf_file_size(Label* l, const std::string& t, const std::string& f, float s, const Size& d) {
  return l->initWithTTF(t, f, s, d, TextHAlignment::LEFT, TextVAlignment::TOP);
}
// Five script arguments: the horizontal alignment now comes from the script, the vertical one
// stays at TOP.
bool ttf_file_size_align(Label* l, const std::string& t, const std::string& f, float s, const Size& d,
                         TextHAlignment h) {
  return l->initWithTTF(t, f, s, d, h, TextVAlignment::TOP);
}
// Six script arguments, with nothing left to fill in. An adapter added for another form also needs
// its place in the initWithTTF row, where the list runs from two arguments up to six.
bool ttf_file_all(Label* l, const std::string& t, const std::string& f, float s, const Size& d, TextHAlignment h,
                  TextVAlignment v) {
  return l->initWithTTF(t, f, s, d, h, v);
}

// The configuration is not given to scripts.
void label_ttf_config(Label* l) { (void)l->getTTFConfig(); }

// `char` parameters take the low byte of an int.
void cursor_char(TextFieldTTF* t, int c) { t->setCursorChar(static_cast<char>(c)); }
// Takes the first character of the font map as a number, not as a string. The cast keeps the low
// byte: 48 gives the character '0', and 304, which is 256 + 48, gives the same one. The result of
// initWithString is passed back to the script.
bool atlas_font_item(MenuItemAtlasFont* item, const std::string& value, const std::string& file, int w, int h,
                     int start, const Callback& cb) {
  return item->initWithString(value, file, w, h, static_cast<char>(start), cb);
}

// Unwraps the filtered list for the engine and returns its success flag. An array in which nothing
// was a MenuItem still reaches initWithArray, with an empty list.
bool menu_with_items(Menu* m, const ItemsOf<MenuItem>& a) { return m->initWithArray(a.items); }
// The same unwrapping for toggles. The setter has no result, so the script cannot learn from it
// whether elements were dropped.
void toggle_sub_items(MenuItemToggle* t, const ItemsOf<MenuItem>& a) { t->setSubItems(a.items); }

}  // namespace

// ---- Label
// Written in manual/mx/text.
MX_NATIVE(js_mirelx_Label_setTTFConfig);
// clang-format off
#define LABEL_METHODS(M, B, R) \
  M(Label, enableBold) \
  M(Label, enableItalics) \
  M(Label, enableStrikethrough) \
  M(Label, enableUnderline) \
  M(Label, requestSystemFontRefresh) \
  M(Label, updateContent) \
  M(Label, isClipMarginEnabled) \
  M(Label, isShadowEnabled) \
  M(Label, isWrapEnabled) \
  M(Label, getOutlineSize) \
  M(Label, getStringLength) \
  M(Label, getStringNumLines) \
  M(Label, getHorizontalAlignment) \
  M(Label, getTextAlignment) \
  M(Label, getVerticalAlignment) \
  M(Label, getLabelEffectType) \
  M(Label, getOverflow) \
  M(Label, getAdditionalKerning) \
  M(Label, getBMFontSize) \
  M(Label, getHeight) \
  M(Label, getLineHeight) \
  M(Label, getLineSpacing) \
  M(Label, getMaxLineWidth) \
  M(Label, getShadowBlurRadius) \
  M(Label, getSystemFontSize) \
  M(Label, getWidth) \
  M(Label, getBMFontFilePath) \
  M(Label, getString) \
  M(Label, getSystemFontName) \
  M(Label, getDimensions) \
  M(Label, getShadowOffset) \
  M(Label, getTextColor) \
  M(Label, getEffectColor) \
  M(Label, getShadowColor) \
  M(Label, getBlendFunc) \
  M(Label, getFontDefinition) \
  B(Label, getTTFConfig, method<&label_ttf_config>()) \
  M(Label, getLetter) \
  M(Label, enableWrap) \
  M(Label, removeAllChildrenWithCleanup) \
  M(Label, setClipMarginEnabled) \
  M(Label, setLineBreakWithoutSpace) \
  M(Label, setAdditionalKerning) \
  M(Label, setBMFontSize) \
  M(Label, setHeight) \
  M(Label, setLineHeight) \
  M(Label, setLineSpacing) \
  M(Label, setMaxLineWidth) \
  M(Label, setSystemFontSize) \
  M(Label, setWidth) \
  M(Label, setDimensions) \
  M(Label, setHorizontalAlignment) \
  M(Label, setVerticalAlignment) \
  M(Label, setOverflow) \
  M(Label, setString) \
  M(Label, setSystemFontName) \
  M(Label, enableGlow) \
  M(Label, setTextColor) \
  B(Label, enableOutline, method_defaults<&Label::enableOutline, 1>(-1)) \
  B(Label, enableShadow, method_defaults<&Label::enableShadow, 0>(Color4B::BLACK, Size(2, -2), 0)) \
  M(Label, setBlendFunc) \
  M(Label, setFontDefinition) \
  B(Label, setBMFontFilePath, method_defaults<&Label::setBMFontFilePath, 2>(Vec2(), 0.0f)) \
  B(Label, disableEffect, method_overloads<MX_MEMBER(Label, disableEffect, void(LabelEffect)), MX_MEMBER(Label, disableEffect, void())>()) \
  B(Label, setAlignment, method_overloads<MX_MEMBER(Label, setAlignment, void(TextHAlignment, TextVAlignment)), MX_MEMBER(Label, setAlignment, void(TextHAlignment))>()) \
  B(Label, setCharMap, method_overloads<MX_MEMBER(Label, setCharMap, bool(Texture2D*, int, int, int)), MX_MEMBER(Label, setCharMap, bool(const std::string&, int, int, int)), MX_MEMBER(Label, setCharMap, bool(const std::string&))>()) \
  B(Label, initWithTTF, method_overloads<&ttf_config_text, &ttf_config_text_align, &ttf_file, &ttf_config_text_align_width, &ttf_file_size, &ttf_file_size_align, &ttf_file_all>()) \
  R(MX_FN(Label, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN(Label, setTTFConfig, 1))
// clang-format on

// ---- LabelTTF
// clang-format off
#define LABEL_TTF_METHODS(M, B, R) \
  M(LabelTTF, getRenderLabel) \
  R(MX_FN(LabelTTF, ctor, 0))
// clang-format on

// ---- TextFieldTTF
// clang-format off
#define TEXT_FIELD_TTF_METHODS(M, B, R) \
  M(TextFieldTTF, attachWithIME) \
  M(TextFieldTTF, detachWithIME) \
  M(TextFieldTTF, isSecureTextEntry) \
  M(TextFieldTTF, getCharCount) \
  M(TextFieldTTF, getColorSpaceHolder) \
  M(TextFieldTTF, getPasswordTextStyle) \
  M(TextFieldTTF, getPlaceHolder) \
  M(TextFieldTTF, appendString) \
  M(TextFieldTTF, setPasswordTextStyle) \
  M(TextFieldTTF, setPlaceHolder) \
  M(TextFieldTTF, setCursorEnabled) \
  M(TextFieldTTF, setSecureTextEntry) \
  B(TextFieldTTF, setCursorChar, method<&cursor_char>()) \
  M(TextFieldTTF, setCursorFromPoint) \
  M(TextFieldTTF, setCursorPosition) \
  B(TextFieldTTF, setColorSpaceHolder, method_overloads<MX_MEMBER(TextFieldTTF, setColorSpaceHolder, void(const Color4B&)), MX_MEMBER(TextFieldTTF, setColorSpaceHolder, void(const Color3B&))>()) \
  B(TextFieldTTF, initWithPlaceHolder, method_overloads<MX_MEMBER(TextFieldTTF, initWithPlaceHolder, bool(const std::string&, const std::string&, float)), MX_MEMBER(TextFieldTTF, initWithPlaceHolder, bool(const std::string&, const Size&, TextHAlignment, const std::string&, float))>()) \
  R(MX_FN(TextFieldTTF, ctor, 0))
// clang-format on
MX_BIND(js_mirelx_TextFieldTTF_textFieldWithPlaceHolder,
        static_overloads<MX_STATIC_MEMBER(TextFieldTTF, textFieldWithPlaceHolder,
                                          TextFieldTTF*(const std::string&, const std::string&, float)),
                         MX_STATIC_MEMBER(TextFieldTTF, textFieldWithPlaceHolder,
                                          TextFieldTTF*(const std::string&, const Size&, TextHAlignment,
                                                        const std::string&, float))>())

// ---- MenuItem
// Written in manual/mx/text.
MX_NATIVE(js_mirelx_MenuItem_setCallback);
// clang-format off
#define MENU_ITEM_METHODS(M, B, R) \
  M(MenuItem, activate) \
  M(MenuItem, selected) \
  M(MenuItem, unselected) \
  M(MenuItem, isEnabled) \
  M(MenuItem, isSelected) \
  M(MenuItem, rect) \
  M(MenuItem, setEnabled) \
  M(MenuItem, initWithCallback) \
  M(MenuItem, setCallback) \
  R(MX_FN(MenuItem, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN(MenuItem, setCallback, 2))
// clang-format on

// ---- MenuItemLabel
// clang-format off
#define MENU_ITEM_LABEL_METHODS(M, B, R) \
  M(MenuItemLabel, getDisabledColor) \
  M(MenuItemLabel, setDisabledColor) \
  M(MenuItemLabel, getLabel) \
  M(MenuItemLabel, setLabel) \
  M(MenuItemLabel, getString) \
  M(MenuItemLabel, setString) \
  M(MenuItemLabel, initWithLabel) \
  R(MX_FN(MenuItemLabel, ctor, 0))
// clang-format on

// ---- MenuItemFont
MX_BIND(js_mirelx_MenuItemFont_getFontNameObj, method<&mirel2d::MenuItemFont::getFontNameObj>())
MX_BIND(js_mirelx_MenuItemFont_setFontNameObj, method<&mirel2d::MenuItemFont::setFontNameObj>())
MX_BIND(js_mirelx_MenuItemFont_getFontSizeObj, method<&mirel2d::MenuItemFont::getFontSizeObj>())
MX_BIND(js_mirelx_MenuItemFont_setFontSizeObj, method<&mirel2d::MenuItemFont::setFontSizeObj>())
// clang-format off
#define MENU_ITEM_FONT_METHODS(M, B, R) \
  R(MX_FN_AS("getFontName", js_mirelx_MenuItemFont_getFontNameObj)) \
  R(MX_FN_AS("setFontName", js_mirelx_MenuItemFont_setFontNameObj)) \
  R(MX_FN_AS("getFontSize", js_mirelx_MenuItemFont_getFontSizeObj)) \
  R(MX_FN_AS("setFontSize", js_mirelx_MenuItemFont_setFontSizeObj)) \
  M(MenuItemFont, initWithString) \
  R(MX_FN(MenuItemFont, ctor, 0))
// clang-format on
// clang-format off
#define MENU_ITEM_FONT_STATICS(S, F, B, R) \
  S(MenuItemFont, getFontName) \
  S(MenuItemFont, setFontName) \
  S(MenuItemFont, getFontSize) \
  S(MenuItemFont, setFontSize)
// clang-format on

// ---- MenuItemSprite
// clang-format off
#define MENU_ITEM_SPRITE_METHODS(M, B, R) \
  M(MenuItemSprite, selected) \
  M(MenuItemSprite, unselected) \
  M(MenuItemSprite, setEnabled) \
  M(MenuItemSprite, getDisabledImage) \
  M(MenuItemSprite, getNormalImage) \
  M(MenuItemSprite, getSelectedImage) \
  M(MenuItemSprite, setDisabledImage) \
  M(MenuItemSprite, setNormalImage) \
  M(MenuItemSprite, setSelectedImage) \
  M(MenuItemSprite, initWithNormalSprite) \
  R(MX_FN(MenuItemSprite, ctor, 0))
// clang-format on

// ---- MenuItemImage
// clang-format off
#define MENU_ITEM_IMAGE_METHODS(M, B, R) \
  M(MenuItemImage, init) \
  M(MenuItemImage, setDisabledSpriteFrame) \
  M(MenuItemImage, setNormalSpriteFrame) \
  M(MenuItemImage, setSelectedSpriteFrame) \
  M(MenuItemImage, initWithNormalImage) \
  R(MX_FN(MenuItemImage, ctor, 0))
// clang-format on

// ---- MenuItemToggle
// clang-format off
#define MENU_ITEM_TOGGLE_METHODS(M, B, R) \
  M(MenuItemToggle, getSelectedIndex) \
  M(MenuItemToggle, setSelectedIndex) \
  M(MenuItemToggle, getSelectedItem) \
  M(MenuItemToggle, addSubItem) \
  M(MenuItemToggle, initWithItem) \
  B(MenuItemToggle, setSubItems, method<&toggle_sub_items>()) \
  R(MX_FN(MenuItemToggle, ctor, 0))
// clang-format on

// ---- Menu
// Written in manual/mx/text.
MX_NATIVE(js_mirelx_MXMenu_alignItemsInColumns);
// Its row sits in MENU_METHODS, so scripts call it on a Menu in spite of the MXMenu in the
// native's name. The row gives a count of 1, though the native accepts a whole list of counts as
// separate arguments.
MX_NATIVE(js_mirelx_MXMenu_alignItemsInRows);
// Scripts see this as the static "_create", through MENU_STATICS. The row's count of 0 fits a
// native that takes any number of items, none included.
MX_NATIVE(js_mirelx_MXMenu_create);
// Also a static named "_create", but in MENU_ITEM_TOGGLE_STATICS and with a count of 1, as the
// native reports an error when called without arguments.
MX_NATIVE(js_mirelx_MXMenuItemToggle_create);
// clang-format off
#define MENU_METHODS(M, B, R) \
  M(Menu, alignItemsHorizontally) \
  M(Menu, alignItemsVertically) \
  M(Menu, alignItemsHorizontallyWithPadding) \
  M(Menu, alignItemsVerticallyWithPadding) \
  M(Menu, isEnabled) \
  M(Menu, setEnabled) \
  B(Menu, initWithArray, method<&menu_with_items>()) \
  R(MX_FN(Menu, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN(MXMenu, alignItemsInColumns, 1)) \
  R(MX_FN(MXMenu, alignItemsInRows, 1))
// clang-format on

// ---- AtlasNode
// clang-format off
#define ATLAS_NODE_METHODS(M, B, R) \
  M(AtlasNode, updateAtlasValues) \
  M(AtlasNode, getQuadsToDraw) \
  M(AtlasNode, setQuadsToDraw) \
  M(AtlasNode, getBlendFunc) \
  M(AtlasNode, setBlendFunc) \
  M(AtlasNode, getTexture) \
  M(AtlasNode, setTexture) \
  M(AtlasNode, getTextureAtlas) \
  M(AtlasNode, setTextureAtlas) \
  M(AtlasNode, initWithTexture) \
  M(AtlasNode, initWithTileFile)
// clang-format on
// clang-format off
#define ATLAS_NODE_STATICS(S, F, B, R) \
  F(AtlasNode, create)
// clang-format on

// ---- TileMapAtlas
// clang-format off
#define TILE_MAP_ATLAS_METHODS(M, B, R) \
  M(TileMapAtlas, releaseMap) \
  M(TileMapAtlas, getTileAt) \
  M(TileMapAtlas, setTile) \
  M(TileMapAtlas, initWithTileFile) \
  R(MX_FN(TileMapAtlas, ctor, 0))
// clang-format on
// clang-format off
#define TILE_MAP_ATLAS_STATICS(S, F, B, R) \
  F(TileMapAtlas, create)
// clang-format on
MX_METHOD_TABLE(Label, LABEL_METHODS)
// Written in manual/mx/text.
MX_NATIVE(js_mirelx_Label_createWithTTF);
// clang-format off
#define LABEL_STATICS(S, F, B, R) \
  B(Label, create, factory<MX_STATIC_MEMBER(Label, create, Label*())>("mirel2d::Label")) \
  B(Label, createWithBMFont, factory_defaults<&Label::createWithBMFont, 3>("mirel2d::Label", TextHAlignment::LEFT, 0, Vec2())) \
  B(Label, createWithCharMap, static_overloads<MX_STATIC_MEMBER(Label, createWithCharMap, Label*(Texture2D*, int, int, int)), MX_STATIC_MEMBER(Label, createWithCharMap, Label*(const std::string&, int, int, int)), MX_STATIC_MEMBER(Label, createWithCharMap, Label*(const std::string&))>()) \
  B(Label, createWithSystemFont, factory_defaults<&Label::createWithSystemFont, 3>("mirel2d::Label", Size(), TextHAlignment::LEFT, TextVAlignment::TOP)) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("createWithTTF", js_mirelx_Label_createWithTTF, kStaticFlags, 4))
// clang-format on
MX_STATIC_TABLE(Label, LABEL_STATICS)

MX_METHOD_TABLE(LabelTTF, LABEL_TTF_METHODS)

MX_METHOD_TABLE(TextFieldTTF, TEXT_FIELD_TTF_METHODS)
const JSFunctionSpec js_mirelx_TextFieldTTF_statics[] = {
    MX_FN_AS("create", js_mirelx_TextFieldTTF_textFieldWithPlaceHolder), JS_FS_END};

// MENU_ITEM_METHODS names setCallback twice: once among the M rows and once, with a count of 2, as
// an R row behind MX_LATER_STAGE. Anyone renaming or removing the method has to deal with both
// rows, and with the MX_NATIVE declaration above the list.
MX_METHOD_TABLE(MenuItem, MENU_ITEM_METHODS)

MX_METHOD_TABLE(MenuItemLabel, MENU_ITEM_LABEL_METHODS)

// clang-format off
#define MENU_ITEM_ATLAS_FONT_METHODS(M, B, R) \
  B(MenuItemAtlasFont, initWithString, method<&atlas_font_item>()) \
  R(MX_FN(MenuItemAtlasFont, ctor, 0))
// clang-format on
MX_METHOD_TABLE(MenuItemAtlasFont, MENU_ITEM_ATLAS_FONT_METHODS)

MX_METHOD_TABLE(MenuItemFont, MENU_ITEM_FONT_METHODS)
MX_STATIC_TABLE(MenuItemFont, MENU_ITEM_FONT_STATICS)

MX_METHOD_TABLE(MenuItemSprite, MENU_ITEM_SPRITE_METHODS)

MX_METHOD_TABLE(MenuItemImage, MENU_ITEM_IMAGE_METHODS)

MX_METHOD_TABLE(MenuItemToggle, MENU_ITEM_TOGGLE_METHODS)

MX_METHOD_TABLE(Menu, MENU_METHODS)
// clang-format off
#define MENU_STATICS(S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("_create", js_mirelx_MXMenu_create, kStaticFlags, 0))
#define MENU_ITEM_TOGGLE_STATICS(S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("_create", js_mirelx_MXMenuItemToggle_create, kStaticFlags, 1))
// clang-format on
MX_STATIC_TABLE(Menu, MENU_STATICS)
MX_STATIC_TABLE(MenuItemToggle, MENU_ITEM_TOGGLE_STATICS)

MX_METHOD_TABLE(AtlasNode, ATLAS_NODE_METHODS)
MX_STATIC_TABLE(AtlasNode, ATLAS_NODE_STATICS)

MX_METHOD_TABLE(TileMapAtlas, TILE_MAP_ATLAS_METHODS)
MX_STATIC_TABLE(TileMapAtlas, TILE_MAP_ATLAS_STATICS)
