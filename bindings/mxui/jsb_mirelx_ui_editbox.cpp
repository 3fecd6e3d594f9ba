// The natives of mxui.EditBox: one declaration each, in the common form.
// A colour object without an "a" of its own is an opaque Color3B; background
// sprite arguments are checked for their class. setDelegate is hand-written
// (manual/jsb_ui_editbox_manual.cpp).

#include "bindings/mxui/jsb_mirelx_ui_auto.h"
#include "bindings/mxui/jsb_mirelx_ui_binding.h"
#include "bindings/runtime/jsb_color_try.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "ui/UIEditBox.h"
#include "ui/UIScale9Sprite.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_auto"

using mirel2d::Size;
using mirel2d::ui::EditBox;
using mirel2d::ui::Scale9Sprite;
using Kind = mirel2d::ui::TextureResType;
using Str = const std::string&;

namespace {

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
EditBox* create_from_two(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed) {
  return EditBox::create(size, normal, pressed);
}
bool init_from_file(EditBox* self, const Size& size, Str file) {
  return self->initWithSizeAndBackgroundSprite(size, file);
}

}  // namespace

// Scripts read and write the text as getString and setString.
MX_BIND(js_mirelx_ui_EditBox_getText, method<&EditBox::getText>())
MX_BIND(js_mirelx_ui_EditBox_setText, method<&EditBox::setText>())

// The delegate, held by the box (manual/mxui/jsb_ui_editbox_manual.cpp).
MX_NATIVE(js_mirelx_MXEditBox_setDelegate);
// clang-format off
#define EDIT_BOX_METHODS(M, B, R) \
  R(MX_FN_AS("getString", js_mirelx_ui_EditBox_getText)) \
  R(MX_FN_AS("setString", js_mirelx_ui_EditBox_setText)) \
  M(EditBox, getPlaceHolder) \
  M(EditBox, setPlaceHolder) \
  M(EditBox, getMaxLength) \
  M(EditBox, setMaxLength) \
  M(EditBox, getBackgroundSprite) \
  M(EditBox, setFont) \
  M(EditBox, setFontName) \
  M(EditBox, setFontSize) \
  B(EditBox, setFontColor, method_overloads<&set_font_color>()) \
  M(EditBox, setPlaceholderFont) \
  M(EditBox, setPlaceholderFontName) \
  M(EditBox, setPlaceholderFontSize) \
  B(EditBox, setPlaceholderFontColor, method_overloads<&set_placeholder_color>()) \
  M(EditBox, setInputFlag) \
  M(EditBox, setInputMode) \
  M(EditBox, setReturnType) \
  B(EditBox, initWithSizeAndBackgroundSprite, counted<2>(method_overloads<MX_MEMBER(EditBox, initWithSizeAndBackgroundSprite, bool(const Size&, Scale9Sprite*)), &init_from_file, MX_MEMBER(EditBox, initWithSizeAndBackgroundSprite, bool(const Size&, Str, Kind))>())) \
  R(MX_FN(EditBox, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("setDelegate", js_mirelx_MXEditBox_setDelegate, 1))
// clang-format on
MX_METHOD_TABLE(EditBox, EDIT_BOX_METHODS)
// clang-format off
#define EDIT_BOX_STATICS(S, F, B, R) \
  B(EditBox, create, counted<2>(static_overloads<&create_from_file, &create_from_sprite, MX_STATIC_MEMBER(EditBox, create, EditBox*(const Size&, Str, Kind)), &create_from_two, MX_STATIC_MEMBER(EditBox, create, EditBox*(const Size&, Scale9Sprite*, Scale9Sprite*, Scale9Sprite*))>()))
// clang-format on
MX_STATIC_TABLE(EditBox, EDIT_BOX_STATICS)
