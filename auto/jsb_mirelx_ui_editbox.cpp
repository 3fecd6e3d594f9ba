// The natives of mxui.EditBox: one declaration each, in the common shape.
// A colour object without an "a" of its own is an opaque Color3B; background
// sprite arguments are checked for their class. setDelegate is hand-written
// (manual/jsb_ui_editbox_manual.cpp).

#include "jsb_color_try.h"
#include "jsb_mirelx_tables.h"
#include "jsb_mirelx_ui_auto.h"
#include "jsb_native_shape.h"
#include "ui/UIEditBox.h"
#include "ui/UIScale9Sprite.h"

// Exposes the edit box widget to scripts by generating one native per member and listing those
// natives in the tables that register them. Plain members bind straight from their member
// pointers. Colour setters, factories and initialisers have several accepted argument shapes, so
// each binds a set of signatures, some of them small wrappers from the anonymous namespace. A call
// passes from a table entry to its native, then to a wrapper or directly to EditBox.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_editbox"

using mirel2d::Size;
using mirel2d::ui::EditBox;
using mirel2d::ui::Scale9Sprite;
using Kind = mirel2d::ui::TextureResType;
using Str = const std::string&;

namespace {

// Picks the C++ overload by what the script object held: {r, g, b, a} passes the full colour,
// while {r, g, b} passes c.rgb().
void set_font_color(EditBox* self, const ColorTry& c) {
  if (c.hasAlpha) {
    self->setFontColor(c.color);
  } else {
    self->setFontColor(c.rgb());
  }
}
void set_placeholder_color(EditBox* self, const ColorTry& c) {
  if (c.hasAlpha) {
    self->setPlaceholderFontColor(c.color);
  } else {
    self->setPlaceholderFontColor(c.rgb());
  }
}

// The factory and init tries whose trailing parameters the script leaves out.
EditBox* create_from_file(const Size& size, Str file) { return EditBox::create(size, file); }
EditBox* create_from_sprite(const Size& size, Scale9Sprite* normal) { return EditBox::create(size, normal); }
// A function pointer type carries no default arguments, so a shorter call needs a wrapper like
// this one, where the compiler completes the C++ call.
EditBox* create_from_two(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed) {
  return EditBox::create(size, normal, pressed);
}
bool init_from_file(EditBox* self, const Size& size, Str file) {
  return self->initWithSizeAndBackgroundSprite(size, file);
}

}  // namespace

#define EB_M(m) MX_BIND_METHOD(ui_EditBox, m, &EditBox::m)

// The native keeps the C++ name getText, but the table publishes it as getString; setText likewise
// becomes setString.
EB_M(getText)
EB_M(setText)
EB_M(getPlaceHolder)
EB_M(setPlaceHolder)
EB_M(getMaxLength)
EB_M(setMaxLength)
EB_M(getBackgroundSprite)
EB_M(setFont)
EB_M(setFontName)
EB_M(setFontSize)
EB_M(setPlaceholderFont)
EB_M(setPlaceholderFontName)
EB_M(setPlaceholderFontSize)
EB_M(setInputFlag)
EB_M(setInputMode)
EB_M(setReturnType)
MX_METHOD_OVERLOADS(ui_EditBox, setFontColor, &set_font_color)
MX_METHOD_OVERLOADS(ui_EditBox, setPlaceholderFontColor, &set_placeholder_color)
MX_METHOD_OVERLOADS(ui_EditBox, initWithSizeAndBackgroundSprite,
                    MX_MEMBER(EditBox, initWithSizeAndBackgroundSprite, bool(const Size&, Scale9Sprite*)),
                    &init_from_file, MX_MEMBER(EditBox, initWithSizeAndBackgroundSprite, bool(const Size&, Str, Kind)))
MX_STATIC_OVERLOADS(ui_EditBox, create, &create_from_file, &create_from_sprite,
                    MX_STATIC_MEMBER(EditBox, create, EditBox*(const Size&, Str, Kind)), &create_from_two,
                    MX_STATIC_MEMBER(EditBox, create,
                                     EditBox*(const Size&, Scale9Sprite*, Scale9Sprite*, Scale9Sprite*)))

const JSFunctionSpec js_mirelx_ui_EditBox_methods[] = {
    JS_FN("getString", js_mirelx_ui_EditBox_getText, 0, kNativeFlags),
    JS_FN("setString", js_mirelx_ui_EditBox_setText, 1, kNativeFlags),
    MX_FN(ui_EditBox, getPlaceHolder, 0),
    MX_FN(ui_EditBox, setPlaceHolder, 1),
    MX_FN(ui_EditBox, getMaxLength, 0),
    MX_FN(ui_EditBox, setMaxLength, 1),
    MX_FN(ui_EditBox, getBackgroundSprite, 0),
    MX_FN(ui_EditBox, setFont, 2),
    MX_FN(ui_EditBox, setFontName, 1),
    MX_FN(ui_EditBox, setFontSize, 1),
    MX_FN(ui_EditBox, setFontColor, 1),
    MX_FN(ui_EditBox, setPlaceholderFont, 2),
    MX_FN(ui_EditBox, setPlaceholderFontName, 1),
    MX_FN(ui_EditBox, setPlaceholderFontSize, 1),
    MX_FN(ui_EditBox, setPlaceholderFontColor, 1),
    MX_FN(ui_EditBox, setInputFlag, 1),
    MX_FN(ui_EditBox, setInputMode, 1),
    MX_FN(ui_EditBox, setReturnType, 1),
    MX_FN(ui_EditBox, initWithSizeAndBackgroundSprite, 2),
    MX_CTOR_ENTRY(ui_EditBox),
    JS_FS_END};
// The 2 matches the shortest create shapes above, a size plus a file name or sprite.
MX_CREATE_TABLE(ui_EditBox, 2)
