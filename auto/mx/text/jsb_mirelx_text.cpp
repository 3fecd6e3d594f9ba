// Natives of mx.Label, mx.LabelTTF, mx.TextFieldTTF, mx.Menu, the menu items,
// mx.AtlasNode and mx.TileMapAtlas.

#include <string>

#include "2d/NodeTypes.h"
#include "2d/SpriteFrame.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

// Exposes engine objects to scripts in two layers. The binding macros turn an engine member, or a
// small wrapper function, into a native named after the pattern js_mirelx_Class_name. The
// JSFunctionSpec tables at the end then give those natives their script names and argument counts,
// with instance methods and statics in separate tables. Wrappers serve members that are not bound
// directly: trailing defaults, char parameters, arrays of items, a result withheld from scripts.
// Arrays arrive through ItemsOf, whose Arg specialization filters the elements before the wrapper
// runs. A name must agree between macro and table, and each table must end with JS_FS_END.
#define MX_SOURCE_PATH "auto/jsb_mirelx_text"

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
  // Holds no null pointers when filled by Arg::convert below, so wrappers can hand it to the
  // engine without checking the elements. Positions are not those of the script array: with [a,
  // null, b] the list is a, b, and b moves from index 2 to index 1.
  mirel2d::Vector<T*> items;
};

namespace jsb_shape {
// Teaches the argument conversion about ItemsOf, so a wrapper can simply declare a const
// ItemsOf<MenuItem>& parameter and be bound like any other function. The specialization has to
// stay above the first binding that needs it, because C++ does not allow specializing a template
// after it has been implicitly instantiated for the same type.
template <class T>
struct Arg<ItemsOf<T>> {
  using storage = ItemsOf<T>;
  // Returns a reference into the storage, not a copy of the list, so the result is usable only
  // while that storage is alive. The wrappers below use it during their own call and keep no
  // reference to it.
  static const storage& get(storage& s) { return s; }
  // Works in two passes: first the engine pointers of all elements are collected, then those of
  // class T are appended in array order. An unsuitable element is dropped without failing the
  // call, so Ok does not mean that every element was accepted. An array made up solely of
  // unsuitable elements still converts, to an empty list.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, storage& out) {
    // Untyped pointers, since the class of each element is not known until native_as checks it in
    // the loop below. An entry may be null, and the vector owns none of the objects it points to.
    std::vector<void*> natives;
    // The one path that fails the conversion. It returns before out is touched, so on Failed the
    // storage still has whatever it held before and must not be read as a result.
    if (!array_element_natives(f.cx, v, natives)) return ArgStatus::Failed;
    // Makes the result depend on this array alone. Without it, storage that had been filled before
    // would keep its old items in front of the new ones.
    out.items.clear();
    // The null test comes first so that native_as is not asked about an element without an engine
    // object. The second test, on item, drops objects of another class. Nothing removes
    // duplicates: an item that appears twice in the array is appended twice.
    for (void* native : natives)
      if (T* item = native ? native_as<T>(native) : nullptr) out.items.pushBack(item);
    // Reached with an empty list too, so the wrappers and the engine calls behind them have to
    // cope with zero items.
    return ArgStatus::Ok;
  }
};
}  // namespace jsb_shape

namespace {

using Callback = mirel2d::ccMenuCallback;

// Engine members with their default arguments spelled out, one per try.
bool ttf_config_text(Label* l, const TTFConfig& c, const std::string& t) {
  // Default arguments are not part of a function's type, so a pointer to the engine member would
  // demand all four arguments. This wrapper takes two from the script and fixes the alignment to
  // LEFT and the last argument to 0. The values are written out here, so a change of the engine's
  // defaults does not reach scripts until the wrappers are changed as well.
  return l->initWithTTF(c, t, TextHAlignment::LEFT, 0);
}
// Takes three script arguments, the same number as ttf_file. The two are told apart by the first
// argument, a TTFConfig here and a string there, not by the count.
bool ttf_config_text_align(Label* l, const TTFConfig& c, const std::string& t, TextHAlignment h) {
  // Only the last argument is still fixed, to the same 0 as in the two-argument form, so adding an
  // alignment to a script call changes nothing but the alignment.
  return l->initWithTTF(c, t, h, 0);
}
// The full configuration form with four script arguments, a count it shares with ttf_file_size.
// Here the fourth is an int and the first a TTFConfig; there the fourth is a Size and the first a
// string.
bool ttf_config_text_align_width(Label* l, const TTFConfig& c, const std::string& t, TextHAlignment h, int w) {
  // All four arguments come from the caller and none is filled in. The engine's bool is returned
  // unchanged, as in the other initWithTTF wrappers, so an engine result of false is not hidden.
  return l->initWithTTF(c, t, h, w);
}
// The shortest form that names a font file. The text comes first and the file second; both are
// strings, so swapping them compiles and shows up only at run time.
bool ttf_file(Label* l, const std::string& t, const std::string& f, float s) {
  // Three values are filled in: a default-constructed Size, LEFT and TOP. The longer file forms
  // below replace them one at a time from left to right, so a script cannot give a vertical
  // alignment without also giving the size and the horizontal alignment.
  return l->initWithTTF(t, f, s, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
}
// Adds the dimensions as the fourth script argument. The Size is taken by const reference and
// passed straight on, so the wrapper makes no copy of its own.
bool ttf_file_size(Label* l, const std::string& t, const std::string& f, float s, const Size& d) {
  // LEFT and TOP must stay equal to the values in ttf_file. Otherwise passing a
  // default-constructed Size explicitly would give a different label than leaving it out.
  return l->initWithTTF(t, f, s, d, TextHAlignment::LEFT, TextVAlignment::TOP);
}
// The only initWithTTF form with five script arguments, so the count alone identifies it.
bool ttf_file_size_align(Label* l, const std::string& t, const std::string& f, float s, const Size& d,
                         TextHAlignment h) {
  // Only the vertical alignment is still supplied here, as TOP. The two alignments have different
  // enum types, unlike the two strings in front.
  return l->initWithTTF(t, f, s, d, h, TextVAlignment::TOP);
}
// The longest form, with six script arguments. It sets the count given for initWithTTF in the
// Label method table; a longer wrapper would need that number raised as well.
bool ttf_file_all(Label* l, const std::string& t, const std::string& f, float s, const Size& d, TextHAlignment h,
                  TextVAlignment v) {
  // Passes everything through without defaults. It is still a wrapper, so that all the entries in
  // the overload list have the same shape: a Label pointer first, then the script's arguments.
  return l->initWithTTF(t, f, s, d, h, v);
}

// The configuration is not given to scripts.
void label_ttf_config(Label* l) { (void)l->getTTFConfig(); }

// `char` parameters take the low byte of an int.
void cursor_char(TextFieldTTF* t, int c) { t->setCursorChar(static_cast<char>(c)); }
// A free function bound as a method: the item is the object the script calls on, and the other six
// parameters are the script's arguments in order. The callback comes last and is passed by const
// reference.
bool atlas_font_item(MenuItemAtlasFont* item, const std::string& value, const std::string& file, int w, int h,
                     int start, const Callback& cb) {
  // The cast keeps only the low byte of start. A script that passes 48 gets the character '0', and
  // 304, which is 256 + 48, gives the same '0'. Where char is signed, a value such as 200 arrives
  // as -56. No range check is made, so an oversized number selects another character and does not
  // fail.
  return item->initWithString(value, file, w, h, static_cast<char>(start), cb);
}

// Unwraps the list, since the engine takes its own Vector and not ItemsOf. Elements dropped during
// conversion are already gone, so the bool tells how the engine's init went and says nothing about
// skipped elements.
bool menu_with_items(Menu* m, const ItemsOf<MenuItem>& a) { return m->initWithArray(a.items); }
// Unlike menu_with_items, this has no result to return. A script that passes an array with
// unsuitable elements gets a shorter list of sub items, and an index counted in its own array may
// then point at a different item or past the end.
void toggle_sub_items(MenuItemToggle* t, const ItemsOf<MenuItem>& a) { t->setSubItems(a.items); }

}  // namespace

// ---- Label
MX_METHOD(Label, enableBold)
MX_METHOD(Label, enableItalics)
MX_METHOD(Label, enableStrikethrough)
MX_METHOD(Label, enableUnderline)
MX_METHOD(Label, requestSystemFontRefresh)
MX_METHOD(Label, updateContent)
MX_METHOD(Label, isClipMarginEnabled)
MX_METHOD(Label, isShadowEnabled)
MX_METHOD(Label, isWrapEnabled)
MX_METHOD(Label, getOutlineSize)
MX_METHOD(Label, getStringLength)
MX_METHOD(Label, getStringNumLines)
MX_METHOD(Label, getHorizontalAlignment)
MX_METHOD(Label, getTextAlignment)
MX_METHOD(Label, getVerticalAlignment)
MX_METHOD(Label, getLabelEffectType)
MX_METHOD(Label, getOverflow)
MX_METHOD(Label, getAdditionalKerning)
MX_METHOD(Label, getBMFontSize)
MX_METHOD(Label, getHeight)
MX_METHOD(Label, getLineHeight)
MX_METHOD(Label, getLineSpacing)
MX_METHOD(Label, getMaxLineWidth)
MX_METHOD(Label, getShadowBlurRadius)
MX_METHOD(Label, getSystemFontSize)
MX_METHOD(Label, getWidth)
MX_METHOD(Label, getBMFontFilePath)
MX_METHOD(Label, getString)
MX_METHOD(Label, getSystemFontName)
MX_METHOD(Label, getDimensions)
MX_METHOD(Label, getShadowOffset)
MX_METHOD(Label, getTextColor)
MX_METHOD(Label, getEffectColor)
MX_METHOD(Label, getShadowColor)
MX_METHOD(Label, getBlendFunc)
MX_METHOD(Label, getFontDefinition)
MX_BIND_METHOD(Label, getTTFConfig, &label_ttf_config)
MX_METHOD(Label, getLetter)
MX_METHOD(Label, enableWrap)
MX_METHOD(Label, removeAllChildrenWithCleanup)
MX_METHOD(Label, setClipMarginEnabled)
MX_METHOD(Label, setLineBreakWithoutSpace)
MX_METHOD(Label, setAdditionalKerning)
MX_METHOD(Label, setBMFontSize)
MX_METHOD(Label, setHeight)
MX_METHOD(Label, setLineHeight)
MX_METHOD(Label, setLineSpacing)
MX_METHOD(Label, setMaxLineWidth)
MX_METHOD(Label, setSystemFontSize)
MX_METHOD(Label, setWidth)
MX_METHOD(Label, setDimensions)
MX_METHOD(Label, setHorizontalAlignment)
MX_METHOD(Label, setVerticalAlignment)
MX_METHOD(Label, setOverflow)
MX_METHOD(Label, setString)
MX_METHOD(Label, setSystemFontName)
MX_METHOD(Label, enableGlow)
MX_METHOD(Label, setTextColor)
MX_METHOD_DEFAULTS(Label, enableOutline, &Label::enableOutline, 1, -1)
MX_METHOD_DEFAULTS(Label, enableShadow, &Label::enableShadow, 0, Color4B::BLACK, Size(2, -2), 0)
MX_METHOD(Label, setBlendFunc)
MX_METHOD(Label, setFontDefinition)
MX_METHOD_DEFAULTS(Label, setBMFontFilePath, &Label::setBMFontFilePath, 2, Vec2(), 0.0f)
MX_METHOD_OVERLOADS(Label, disableEffect, MX_MEMBER(Label, disableEffect, void(LabelEffect)),
                    MX_MEMBER(Label, disableEffect, void()))
MX_METHOD_OVERLOADS(Label, setAlignment, MX_MEMBER(Label, setAlignment, void(TextHAlignment, TextVAlignment)),
                    MX_MEMBER(Label, setAlignment, void(TextHAlignment)))
MX_METHOD_OVERLOADS(Label, setCharMap, MX_MEMBER(Label, setCharMap, bool(Texture2D*, int, int, int)),
                    MX_MEMBER(Label, setCharMap, bool(const std::string&, int, int, int)),
                    MX_MEMBER(Label, setCharMap, bool(const std::string&)))
MX_METHOD_OVERLOADS(Label, initWithTTF, &ttf_config_text, &ttf_config_text_align, &ttf_file,
                    &ttf_config_text_align_width, &ttf_file_size, &ttf_file_size_align, &ttf_file_all)
MX_FACTORY(Label, create, MX_STATIC_MEMBER(Label, create, Label*()))
MX_FACTORY_DEFAULTS(Label, createWithBMFont, &Label::createWithBMFont, 3, TextHAlignment::LEFT, 0, Vec2())
MX_STATIC_OVERLOADS(Label, createWithCharMap,
                    MX_STATIC_MEMBER(Label, createWithCharMap, Label*(Texture2D*, int, int, int)),
                    MX_STATIC_MEMBER(Label, createWithCharMap, Label*(const std::string&, int, int, int)),
                    MX_STATIC_MEMBER(Label, createWithCharMap, Label*(const std::string&)))
MX_FACTORY_DEFAULTS(Label, createWithSystemFont, &Label::createWithSystemFont, 3, Size(), TextHAlignment::LEFT,
                    TextVAlignment::TOP)

// ---- LabelTTF
MX_METHOD(LabelTTF, getRenderLabel)

// ---- TextFieldTTF
MX_METHOD(TextFieldTTF, attachWithIME)
MX_METHOD(TextFieldTTF, detachWithIME)
MX_METHOD(TextFieldTTF, isSecureTextEntry)
MX_METHOD(TextFieldTTF, getCharCount)
MX_METHOD(TextFieldTTF, getColorSpaceHolder)
MX_METHOD(TextFieldTTF, getPasswordTextStyle)
MX_METHOD(TextFieldTTF, getPlaceHolder)
MX_METHOD(TextFieldTTF, appendString)
MX_METHOD(TextFieldTTF, setPasswordTextStyle)
MX_METHOD(TextFieldTTF, setPlaceHolder)
MX_METHOD(TextFieldTTF, setCursorEnabled)
MX_METHOD(TextFieldTTF, setSecureTextEntry)
MX_BIND_METHOD(TextFieldTTF, setCursorChar, &cursor_char)
MX_METHOD(TextFieldTTF, setCursorFromPoint)
MX_METHOD(TextFieldTTF, setCursorPosition)
MX_METHOD_OVERLOADS(TextFieldTTF, setColorSpaceHolder,
                    MX_MEMBER(TextFieldTTF, setColorSpaceHolder, void(const Color4B&)),
                    MX_MEMBER(TextFieldTTF, setColorSpaceHolder, void(const Color3B&)))
MX_METHOD_OVERLOADS(TextFieldTTF, initWithPlaceHolder,
                    MX_MEMBER(TextFieldTTF, initWithPlaceHolder, bool(const std::string&, const std::string&, float)),
                    MX_MEMBER(TextFieldTTF, initWithPlaceHolder,
                              bool(const std::string&, const Size&, TextHAlignment, const std::string&, float)))
MX_STATIC_OVERLOADS(TextFieldTTF, textFieldWithPlaceHolder,
                    MX_STATIC_MEMBER(TextFieldTTF, textFieldWithPlaceHolder,
                                     TextFieldTTF*(const std::string&, const std::string&, float)),
                    MX_STATIC_MEMBER(TextFieldTTF, textFieldWithPlaceHolder,
                                     TextFieldTTF*(const std::string&, const Size&, TextHAlignment, const std::string&,
                                                   float)))

// ---- MenuItem
MX_METHOD(MenuItem, activate)
MX_METHOD(MenuItem, selected)
MX_METHOD(MenuItem, unselected)
MX_METHOD(MenuItem, isEnabled)
MX_METHOD(MenuItem, isSelected)
MX_METHOD(MenuItem, rect)
MX_METHOD(MenuItem, setEnabled)
MX_METHOD(MenuItem, initWithCallback)
MX_METHOD(MenuItem, setCallback)

// ---- MenuItemLabel
MX_METHOD(MenuItemLabel, getDisabledColor)
MX_METHOD(MenuItemLabel, setDisabledColor)
MX_METHOD(MenuItemLabel, getLabel)
MX_METHOD(MenuItemLabel, setLabel)
MX_METHOD(MenuItemLabel, getString)
MX_METHOD(MenuItemLabel, setString)
MX_METHOD(MenuItemLabel, initWithLabel)

// ---- MenuItemAtlasFont
MX_BIND_METHOD(MenuItemAtlasFont, initWithString, &atlas_font_item)

// ---- MenuItemFont
MX_METHOD(MenuItemFont, getFontNameObj)
MX_METHOD(MenuItemFont, setFontNameObj)
MX_METHOD(MenuItemFont, getFontSizeObj)
MX_METHOD(MenuItemFont, setFontSizeObj)
MX_METHOD(MenuItemFont, initWithString)
MX_STATIC(MenuItemFont, getFontName, &MenuItemFont::getFontName)
MX_STATIC(MenuItemFont, setFontName, &MenuItemFont::setFontName)
MX_STATIC(MenuItemFont, getFontSize, &MenuItemFont::getFontSize)
MX_STATIC(MenuItemFont, setFontSize, &MenuItemFont::setFontSize)

// ---- MenuItemSprite
MX_METHOD(MenuItemSprite, selected)
MX_METHOD(MenuItemSprite, unselected)
MX_METHOD(MenuItemSprite, setEnabled)
MX_METHOD(MenuItemSprite, getDisabledImage)
MX_METHOD(MenuItemSprite, getNormalImage)
MX_METHOD(MenuItemSprite, getSelectedImage)
MX_METHOD(MenuItemSprite, setDisabledImage)
MX_METHOD(MenuItemSprite, setNormalImage)
MX_METHOD(MenuItemSprite, setSelectedImage)
MX_METHOD(MenuItemSprite, initWithNormalSprite)

// ---- MenuItemImage
MX_METHOD(MenuItemImage, init)
MX_METHOD(MenuItemImage, setDisabledSpriteFrame)
MX_METHOD(MenuItemImage, setNormalSpriteFrame)
MX_METHOD(MenuItemImage, setSelectedSpriteFrame)
MX_METHOD(MenuItemImage, initWithNormalImage)

// ---- MenuItemToggle
MX_METHOD(MenuItemToggle, getSelectedIndex)
MX_METHOD(MenuItemToggle, setSelectedIndex)
MX_METHOD(MenuItemToggle, getSelectedItem)
MX_METHOD(MenuItemToggle, addSubItem)
MX_METHOD(MenuItemToggle, initWithItem)
MX_BIND_METHOD(MenuItemToggle, setSubItems, &toggle_sub_items)

// ---- Menu
MX_METHOD(Menu, alignItemsHorizontally)
MX_METHOD(Menu, alignItemsVertically)
MX_METHOD(Menu, alignItemsHorizontallyWithPadding)
MX_METHOD(Menu, alignItemsVerticallyWithPadding)
MX_METHOD(Menu, isEnabled)
MX_METHOD(Menu, setEnabled)
MX_BIND_METHOD(Menu, initWithArray, &menu_with_items)

// ---- AtlasNode
MX_METHOD(AtlasNode, updateAtlasValues)
MX_METHOD(AtlasNode, getQuadsToDraw)
MX_METHOD(AtlasNode, setQuadsToDraw)
MX_METHOD(AtlasNode, getBlendFunc)
MX_METHOD(AtlasNode, setBlendFunc)
MX_METHOD(AtlasNode, getTexture)
MX_METHOD(AtlasNode, setTexture)
MX_METHOD(AtlasNode, getTextureAtlas)
MX_METHOD(AtlasNode, setTextureAtlas)
MX_METHOD(AtlasNode, initWithTexture)
MX_METHOD(AtlasNode, initWithTileFile)
MX_FACTORY(AtlasNode, create, &AtlasNode::create)

// ---- TileMapAtlas
MX_METHOD(TileMapAtlas, releaseMap)
MX_METHOD(TileMapAtlas, getTileAt)
MX_METHOD(TileMapAtlas, setTile)
MX_METHOD(TileMapAtlas, initWithTileFile)
MX_FACTORY(TileMapAtlas, create, &TileMapAtlas::create)

const JSFunctionSpec js_mirelx_Label_methods[] = {MX_FN(Label, enableBold, 0),
                                                  MX_FN(Label, enableItalics, 0),
                                                  MX_FN(Label, enableStrikethrough, 0),
                                                  MX_FN(Label, enableUnderline, 0),
                                                  MX_FN(Label, requestSystemFontRefresh, 0),
                                                  MX_FN(Label, updateContent, 0),
                                                  MX_FN(Label, isClipMarginEnabled, 0),
                                                  MX_FN(Label, isShadowEnabled, 0),
                                                  MX_FN(Label, isWrapEnabled, 0),
                                                  MX_FN(Label, getOutlineSize, 0),
                                                  MX_FN(Label, getStringLength, 0),
                                                  MX_FN(Label, getStringNumLines, 0),
                                                  MX_FN(Label, getHorizontalAlignment, 0),
                                                  MX_FN(Label, getTextAlignment, 0),
                                                  MX_FN(Label, getVerticalAlignment, 0),
                                                  MX_FN(Label, getLabelEffectType, 0),
                                                  MX_FN(Label, getOverflow, 0),
                                                  MX_FN(Label, getAdditionalKerning, 0),
                                                  MX_FN(Label, getBMFontSize, 0),
                                                  MX_FN(Label, getHeight, 0),
                                                  MX_FN(Label, getLineHeight, 0),
                                                  MX_FN(Label, getLineSpacing, 0),
                                                  MX_FN(Label, getMaxLineWidth, 0),
                                                  MX_FN(Label, getShadowBlurRadius, 0),
                                                  MX_FN(Label, getSystemFontSize, 0),
                                                  MX_FN(Label, getWidth, 0),
                                                  MX_FN(Label, getBMFontFilePath, 0),
                                                  MX_FN(Label, getString, 0),
                                                  MX_FN(Label, getSystemFontName, 0),
                                                  MX_FN(Label, getDimensions, 0),
                                                  MX_FN(Label, getShadowOffset, 0),
                                                  MX_FN(Label, getTextColor, 0),
                                                  MX_FN(Label, getEffectColor, 0),
                                                  MX_FN(Label, getShadowColor, 0),
                                                  MX_FN(Label, getBlendFunc, 0),
                                                  MX_FN(Label, getFontDefinition, 0),
                                                  MX_FN(Label, getTTFConfig, 0),
                                                  MX_FN(Label, getLetter, 1),
                                                  MX_FN(Label, enableWrap, 1),
                                                  MX_FN(Label, removeAllChildrenWithCleanup, 1),
                                                  MX_FN(Label, setClipMarginEnabled, 1),
                                                  MX_FN(Label, setLineBreakWithoutSpace, 1),
                                                  MX_FN(Label, setAdditionalKerning, 1),
                                                  MX_FN(Label, setBMFontSize, 1),
                                                  MX_FN(Label, setHeight, 1),
                                                  MX_FN(Label, setLineHeight, 1),
                                                  MX_FN(Label, setLineSpacing, 1),
                                                  MX_FN(Label, setMaxLineWidth, 1),
                                                  MX_FN(Label, setSystemFontSize, 1),
                                                  MX_FN(Label, setWidth, 1),
                                                  MX_FN(Label, setDimensions, 2),
                                                  MX_FN(Label, setHorizontalAlignment, 1),
                                                  MX_FN(Label, setVerticalAlignment, 1),
                                                  MX_FN(Label, setOverflow, 1),
                                                  MX_FN(Label, setString, 1),
                                                  MX_FN(Label, setSystemFontName, 1),
                                                  MX_FN(Label, enableGlow, 1),
                                                  MX_FN(Label, setTextColor, 1),
                                                  MX_FN(Label, enableOutline, 2),
                                                  MX_FN(Label, enableShadow, 3),
                                                  MX_FN(Label, setBlendFunc, 1),
                                                  MX_FN(Label, setFontDefinition, 1),
                                                  MX_FN(Label, setBMFontFilePath, 4),
                                                  MX_FN(Label, disableEffect, 1),
                                                  MX_FN(Label, setAlignment, 2),
                                                  MX_FN(Label, setCharMap, 4),
                                                  MX_FN(Label, initWithTTF, 6),
                                                  MX_FN(Label, ctor, 0),
                                                  JS_FS_END};
// Each count is that of the longest form. createWithBMFont has 3 required arguments and 3 defaults
// (LEFT, 0 and Vec2()), hence 6; createWithSystemFont adds up the same way. createWithCharMap
// takes either 4 arguments or 1, hence 4. In a JSFunctionSpec this number becomes the function's
// length property and does not limit a call, so shorter calls still reach the native, which looks
// at the arguments actually passed.
const JSFunctionSpec js_mirelx_Label_statics[] = {MX_FN(Label, create, 0), MX_FN(Label, createWithBMFont, 6),
                                                  MX_FN(Label, createWithCharMap, 4),
                                                  MX_FN(Label, createWithSystemFont, 6), JS_FS_END};

// JS_FS_END is what stops the engine's walk through a table, because no length is passed along
// with a JSFunctionSpec array. New entries go in front of it; anything placed after it would not
// be defined.
const JSFunctionSpec js_mirelx_LabelTTF_methods[] = {MX_FN(LabelTTF, getRenderLabel, 0), MX_FN(LabelTTF, ctor, 0),
                                                     JS_FS_END};

// setColorSpaceHolder is a single entry for two overloads, Color4B and Color3B. Both take one
// argument, so the count of 1 fits both and cannot tell them apart. setCursorChar goes through
// cursor_char and takes a number, not a string: 124 sets '|', and so does 380, which is 256 + 124.
// initWithPlaceHolder accepts 3 or 5 arguments and is listed with the larger number.
const JSFunctionSpec js_mirelx_TextFieldTTF_methods[] = {MX_FN(TextFieldTTF, attachWithIME, 0),
                                                         MX_FN(TextFieldTTF, detachWithIME, 0),
                                                         MX_FN(TextFieldTTF, isSecureTextEntry, 0),
                                                         MX_FN(TextFieldTTF, getCharCount, 0),
                                                         MX_FN(TextFieldTTF, getColorSpaceHolder, 0),
                                                         MX_FN(TextFieldTTF, getPasswordTextStyle, 0),
                                                         MX_FN(TextFieldTTF, getPlaceHolder, 0),
                                                         MX_FN(TextFieldTTF, appendString, 1),
                                                         MX_FN(TextFieldTTF, setPasswordTextStyle, 1),
                                                         MX_FN(TextFieldTTF, setPlaceHolder, 1),
                                                         MX_FN(TextFieldTTF, setCursorEnabled, 1),
                                                         MX_FN(TextFieldTTF, setSecureTextEntry, 1),
                                                         MX_FN(TextFieldTTF, setCursorChar, 1),
                                                         MX_FN(TextFieldTTF, setCursorFromPoint, 1),
                                                         MX_FN(TextFieldTTF, setCursorPosition, 1),
                                                         MX_FN(TextFieldTTF, setColorSpaceHolder, 1),
                                                         MX_FN(TextFieldTTF, initWithPlaceHolder, 5),
                                                         MX_FN(TextFieldTTF, ctor, 0),
                                                         JS_FS_END};
// The script name differs from the native's: scripts call create, while the native keeps the
// engine's name textFieldWithPlaceHolder. MX_FN_AS therefore gets the full native name, which must
// follow any renaming in the MX_STATIC_OVERLOADS line. The 5 counts the longer form: placeholder,
// size, alignment, font and font size; the shorter one leaves out size and alignment.
const JSFunctionSpec js_mirelx_TextFieldTTF_statics[] = {
    MX_FN_AS("create", js_mirelx_TextFieldTTF_textFieldWithPlaceHolder, 5), JS_FS_END};

// selected, unselected and setEnabled are also listed in the MenuItemSprite table, where they
// refer to natives of their own. A change to one of these entries here does not alter the entry
// there.
const JSFunctionSpec js_mirelx_MenuItem_methods[] = {MX_FN(MenuItem, activate, 0),
                                                     MX_FN(MenuItem, selected, 0),
                                                     MX_FN(MenuItem, unselected, 0),
                                                     MX_FN(MenuItem, isEnabled, 0),
                                                     MX_FN(MenuItem, isSelected, 0),
                                                     MX_FN(MenuItem, rect, 0),
                                                     MX_FN(MenuItem, setEnabled, 1),
                                                     MX_FN(MenuItem, initWithCallback, 1),
                                                     MX_FN(MenuItem, setCallback, 1),
                                                     MX_FN(MenuItem, ctor, 0),
                                                     JS_FS_END};

// The getters take no argument and the matching setters one. initWithLabel is the only entry that
// takes two.
const JSFunctionSpec js_mirelx_MenuItemLabel_methods[] = {MX_FN(MenuItemLabel, getDisabledColor, 0),
                                                          MX_FN(MenuItemLabel, setDisabledColor, 1),
                                                          MX_FN(MenuItemLabel, getLabel, 0),
                                                          MX_FN(MenuItemLabel, setLabel, 1),
                                                          MX_FN(MenuItemLabel, getString, 0),
                                                          MX_FN(MenuItemLabel, setString, 1),
                                                          MX_FN(MenuItemLabel, initWithLabel, 2),
                                                          MX_FN(MenuItemLabel, ctor, 0),
                                                          JS_FS_END};

// The 6 leaves out the item itself: atlas_font_item has seven parameters, but the first is the
// object the method is called on.
const JSFunctionSpec js_mirelx_MenuItemAtlasFont_methods[] = {MX_FN(MenuItemAtlasFont, initWithString, 6),
                                                              MX_FN(MenuItemAtlasFont, ctor, 0), JS_FS_END};

// On an instance, getFontName and its three companions run the natives whose names end in Obj,
// while the statics below use the same script names for the class-wide functions. Writing
// MX_FN(MenuItemFont, getFontName, 0) here would still compile, since a native of that name
// exists, but it would bind the static function to the instance. Hence the explicit native names.
const JSFunctionSpec js_mirelx_MenuItemFont_methods[] = {
    MX_FN_AS("getFontName", js_mirelx_MenuItemFont_getFontNameObj, 0),
    MX_FN_AS("setFontName", js_mirelx_MenuItemFont_setFontNameObj, 1),
    MX_FN_AS("getFontSize", js_mirelx_MenuItemFont_getFontSizeObj, 0),
    MX_FN_AS("setFontSize", js_mirelx_MenuItemFont_setFontSizeObj, 1),
    MX_FN(MenuItemFont, initWithString, 2),
    MX_FN(MenuItemFont, ctor, 0),
    JS_FS_END};
// Here the script name and the native name are the same, so plain MX_FN is enough. These entries
// call static members of MenuItemFont and need no item to exist.
const JSFunctionSpec js_mirelx_MenuItemFont_statics[] = {
    MX_FN(MenuItemFont, getFontName, 0), MX_FN(MenuItemFont, setFontName, 1), MX_FN(MenuItemFont, getFontSize, 0),
    MX_FN(MenuItemFont, setFontSize, 1), JS_FS_END};

// selected, unselected and setEnabled are bound here through MenuItemSprite and not reused from
// MenuItem. The image setters take one argument each, so the three images can be replaced
// separately after initWithNormalSprite.
const JSFunctionSpec js_mirelx_MenuItemSprite_methods[] = {MX_FN(MenuItemSprite, selected, 0),
                                                           MX_FN(MenuItemSprite, unselected, 0),
                                                           MX_FN(MenuItemSprite, setEnabled, 1),
                                                           MX_FN(MenuItemSprite, getDisabledImage, 0),
                                                           MX_FN(MenuItemSprite, getNormalImage, 0),
                                                           MX_FN(MenuItemSprite, getSelectedImage, 0),
                                                           MX_FN(MenuItemSprite, setDisabledImage, 1),
                                                           MX_FN(MenuItemSprite, setNormalImage, 1),
                                                           MX_FN(MenuItemSprite, setSelectedImage, 1),
                                                           MX_FN(MenuItemSprite, initWithNormalSprite, 4),
                                                           MX_FN(MenuItemSprite, ctor, 0),
                                                           JS_FS_END};

// The three setters here end in SpriteFrame, so their names do not clash with the image setters of
// MenuItemSprite. init takes no arguments, which allows an item to be initialized first and given
// its frames afterwards.
const JSFunctionSpec js_mirelx_MenuItemImage_methods[] = {MX_FN(MenuItemImage, init, 0),
                                                          MX_FN(MenuItemImage, setDisabledSpriteFrame, 1),
                                                          MX_FN(MenuItemImage, setNormalSpriteFrame, 1),
                                                          MX_FN(MenuItemImage, setSelectedSpriteFrame, 1),
                                                          MX_FN(MenuItemImage, initWithNormalImage, 4),
                                                          MX_FN(MenuItemImage, ctor, 0),
                                                          JS_FS_END};

// setSubItems counts one argument because it takes a single array, not the items one after
// another. It is also the only entry here that goes through the filtering of ItemsOf; addSubItem
// and initWithItem are bound to the engine members directly.
const JSFunctionSpec js_mirelx_MenuItemToggle_methods[] = {MX_FN(MenuItemToggle, getSelectedIndex, 0),
                                                           MX_FN(MenuItemToggle, setSelectedIndex, 1),
                                                           MX_FN(MenuItemToggle, getSelectedItem, 0),
                                                           MX_FN(MenuItemToggle, addSubItem, 1),
                                                           MX_FN(MenuItemToggle, initWithItem, 1),
                                                           MX_FN(MenuItemToggle, setSubItems, 1),
                                                           MX_FN(MenuItemToggle, ctor, 0),
                                                           JS_FS_END};

// The padding variants have names of their own and are not overloads, so alignItemsVertically
// takes no argument and alignItemsVerticallyWithPadding takes one. initWithArray expects one array
// of items, which menu_with_items receives already filtered.
const JSFunctionSpec js_mirelx_Menu_methods[] = {MX_FN(Menu, alignItemsHorizontally, 0),
                                                 MX_FN(Menu, alignItemsVertically, 0),
                                                 MX_FN(Menu, alignItemsHorizontallyWithPadding, 1),
                                                 MX_FN(Menu, alignItemsVerticallyWithPadding, 1),
                                                 MX_FN(Menu, isEnabled, 0),
                                                 MX_FN(Menu, setEnabled, 1),
                                                 MX_FN(Menu, initWithArray, 1),
                                                 MX_FN(Menu, ctor, 0),
                                                 JS_FS_END};

// Texture and texture atlas are separate properties, each with its own getter and setter. Both
// init methods take four arguments but have different names, so no overload has to be chosen
// between them.
const JSFunctionSpec js_mirelx_AtlasNode_methods[] = {
    MX_FN(AtlasNode, updateAtlasValues, 0), MX_FN(AtlasNode, getQuadsToDraw, 0),   MX_FN(AtlasNode, setQuadsToDraw, 1),
    MX_FN(AtlasNode, getBlendFunc, 0),      MX_FN(AtlasNode, setBlendFunc, 1),     MX_FN(AtlasNode, getTexture, 0),
    MX_FN(AtlasNode, setTexture, 1),        MX_FN(AtlasNode, getTextureAtlas, 0),  MX_FN(AtlasNode, setTextureAtlas, 1),
    MX_FN(AtlasNode, initWithTexture, 4),   MX_FN(AtlasNode, initWithTileFile, 4), JS_FS_END};
// create is bound by its plain address, which compiles only as long as the name is not overloaded.
// With a second overload the macro line would have to select a signature through MX_STATIC_MEMBER,
// as Label's create does.
const JSFunctionSpec js_mirelx_AtlasNode_statics[] = {MX_FN(AtlasNode, create, 4), JS_FS_END};

// getTileAt takes one argument and setTile two. releaseMap takes none and is an ordinary method,
// so a script decides when to call it.
const JSFunctionSpec js_mirelx_TileMapAtlas_methods[] = {
    MX_FN(TileMapAtlas, releaseMap, 0),       MX_FN(TileMapAtlas, getTileAt, 1), MX_FN(TileMapAtlas, setTile, 2),
    MX_FN(TileMapAtlas, initWithTileFile, 4), MX_FN(TileMapAtlas, ctor, 0),      JS_FS_END};
// This create is bound as a native separate from that of AtlasNode. The equal count of 4 is no
// sign of a shared function, and each table has to name the native of its own class.
const JSFunctionSpec js_mirelx_TileMapAtlas_statics[] = {MX_FN(TileMapAtlas, create, 4), JS_FS_END};
