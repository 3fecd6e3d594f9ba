// The natives of mxui.TextField and mxui.UIMXTextField: one declaration each,
// in the common form. Lengths and cursor positions are whole numbers (NaN or
// negative refused); a text length never reaches past its text nor into the
// middle of a character; text-field node arguments are checked for their class.

#include <algorithm>

#include "base/StringUTF8.h"
#include "bindings/mxui/jsb_mirelx_ui_auto.h"
#include "bindings/mxui/jsb_mirelx_ui_binding.h"
#include "bindings/runtime/jsb_color_try.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "ui/UITextField.h"

// Builds the script tables of the two text-field classes, with small adapter functions where an
// engine method can't be bound as it is. An adapter takes the widget as its first parameter and is
// bound in a B row like a method of that widget. The adapters that receive text with a length pass
// it through text_length before the engine gets a raw pointer; others pick a colour overload or
// narrow a number to a character. TextField.create accepts either no arguments or two strings and
// a number, while UIMXTextField is made through a create that takes three arguments and has no
// ctor row.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_auto"

using mirel2d::TextFieldTTF;
using namespace mirel2d::ui;
using Str = const std::string&;

namespace {

// The bytes of text the engine may read: at most its length, whole characters.
size_t text_length(const std::string& text, size_t len) {
  // The clamp must come first, because the prefix helper sees only a pointer and a count and can't
  // know where the text ends. For "aé", 3 bytes in UTF-8, a len of 10 is clamped to 3 and keeps
  // both characters, while a len of 2 would split the é and gives 1.
  return mirel2d::utf8_whole_prefix(text.data(), std::min(len, text.size()));
}

// Chooses between two engine overloads, so a colour given without alpha reaches the three-part
// setter instead of being sent with an alpha the script did not supply.
void field_set_placeholder_color(TextField* self, const ColorTry& c) {
  if (c.hasAlpha) {
    self->setPlaceHolderColor(c.color);
  } else {
    self->setPlaceHolderColor(c.rgb());
  }
}
// Unlike the placeholder colour, there is no branch on hasAlpha: the full colour is passed in both
// cases, so the alpha used is whatever ColorTry holds in color.
void field_set_text_color(TextField* self, const ColorTry& c) { self->setTextColor(c.color); }
// Keeps the low byte only: 42 gives '*', and so does 298, which is 0x12A. A character code above
// 255 therefore can't be set as the cursor.
void field_set_cursor_char(TextField* self, int c) { self->setCursorChar(static_cast<char>(c & 0xff)); }

void node_insert_text(UIMXTextField* self, Str text, size_t len) {
  // The length counts bytes, not characters: for "éa" a len of 2 inserts just the é.
  self->insertText(text.data(), text_length(text, len));
}
// The sender is an argument of its own, separate from self, and the engine's bool answer is
// returned unchanged.
bool node_on_insert(UIMXTextField* self, TextFieldTTF* sender, Str text, size_t len) {
  return self->onTextFieldInsertText(sender, text.data(), text_length(text, len));
}
// Has the same signature as node_on_insert, so swapping the two in the table below would still
// compile; only the engine method called tells them apart.
bool node_on_delete(UIMXTextField* self, TextFieldTTF* sender, Str text, size_t len) {
  // A len that ends inside the first character is cut to 0, and the engine method is still called,
  // with an empty range.
  return self->onTextFieldDeleteBackward(sender, text.data(), text_length(text, len));
}

}  // namespace

// ---------------------------------------------------------------------------
// mxui.TextField

// clang-format off
#define TEXT_FIELD_METHODS(M, B, R) \
  M(TextField, addEventListener) \
  M(TextField, attachWithIME) \
  M(TextField, didNotSelectSelf) \
  M(TextField, getAttachWithIME) \
  M(TextField, getDeleteBackward) \
  M(TextField, getDetachWithIME) \
  M(TextField, getInsertText) \
  M(TextField, isMaxLengthEnabled) \
  M(TextField, isPasswordEnabled) \
  M(TextField, setAttachWithIME) \
  M(TextField, setCursorEnabled) \
  M(TextField, setDeleteBackward) \
  M(TextField, setDetachWithIME) \
  M(TextField, setInsertText) \
  M(TextField, setMaxLengthEnabled) \
  M(TextField, setPasswordEnabled) \
  M(TextField, setTouchAreaEnabled) \
  M(TextField, getFontSize) \
  M(TextField, getMaxLength) \
  M(TextField, getStringLength) \
  M(TextField, setFontSize) \
  M(TextField, setMaxLength) \
  M(TextField, getFontName) \
  M(TextField, getPlaceHolder) \
  M(TextField, getString) \
  M(TextField, setFontName) \
  M(TextField, setPlaceHolder) \
  M(TextField, setString) \
  M(TextField, getPlaceHolderColor) \
  M(TextField, getTextColor) \
  M(TextField, getAutoRenderSize) \
  M(TextField, getTouchSize) \
  M(TextField, setTextAreaSize) \
  M(TextField, setTouchSize) \
  M(TextField, getTextHorizontalAlignment) \
  M(TextField, getTextVerticalAlignment) \
  M(TextField, setTextHorizontalAlignment) \
  M(TextField, setTextVerticalAlignment) \
  B(TextField, setPlaceHolderColor, method_overloads<&field_set_placeholder_color>()) \
  B(TextField, setTextColor, method<&field_set_text_color>()) \
  M(TextField, setPasswordStyleText) \
  M(TextField, getPasswordStyleText) \
  B(TextField, setCursorChar, method<&field_set_cursor_char>()) \
  M(TextField, setCursorPosition) \
  M(TextField, setCursorFromPoint) \
  R(MX_FN(TextField, ctor, 0))
// clang-format on
MX_METHOD_TABLE(TextField, TEXT_FIELD_METHODS)
// clang-format off
#define TEXT_FIELD_STATICS(S, F, B, R) \
  B(TextField, create, counted<0>(static_overloads<MX_STATIC_MEMBER(TextField, create, TextField*()), MX_STATIC_MEMBER(TextField, create, TextField*(Str, Str, int))>()))
// clang-format on
MX_STATIC_TABLE(TextField, TEXT_FIELD_STATICS)

// ---------------------------------------------------------------------------
// mxui.UIMXTextField

// clang-format off
#define UIMX_TEXT_FIELD_METHODS(M, B, R) \
  M(UIMXTextField, closeIME) \
  M(UIMXTextField, deleteBackward) \
  M(UIMXTextField, getAttachWithIME) \
  M(UIMXTextField, getCharCount) \
  M(UIMXTextField, getDeleteBackward) \
  M(UIMXTextField, getDetachWithIME) \
  M(UIMXTextField, getInsertText) \
  M(UIMXTextField, getMaxLength) \
  B(UIMXTextField, insertText, method<&node_insert_text>()) \
  M(UIMXTextField, isMaxLengthEnabled) \
  M(UIMXTextField, isPasswordEnabled) \
  M(UIMXTextField, onTextFieldAttachWithIME) \
  B(UIMXTextField, onTextFieldDeleteBackward, method<&node_on_delete>()) \
  M(UIMXTextField, onTextFieldDetachWithIME) \
  B(UIMXTextField, onTextFieldInsertText, method<&node_on_insert>()) \
  M(UIMXTextField, openIME) \
  M(UIMXTextField, setAttachWithIME) \
  M(UIMXTextField, setDeleteBackward) \
  M(UIMXTextField, setDetachWithIME) \
  M(UIMXTextField, setInsertText) \
  M(UIMXTextField, setMaxLength) \
  M(UIMXTextField, setMaxLengthEnabled) \
  M(UIMXTextField, setPasswordEnabled) \
  M(UIMXTextField, setPasswordStyleText) \
  M(UIMXTextField, setPasswordText)
// clang-format on
MX_METHOD_TABLE(UIMXTextField, UIMX_TEXT_FIELD_METHODS)
// clang-format off
#define U_I_M_X_TEXT_FIELD_STATICS(S, F, B, R) \
  B(UIMXTextField, create, factory<MX_STATIC_MEMBER(UIMXTextField, create, UIMXTextField*(Str, Str, float))>("mirel2d::ui::UIMXTextField"))
// clang-format on
MX_STATIC_TABLE(UIMXTextField, U_I_M_X_TEXT_FIELD_STATICS)
