// The natives of mxui.TextField and mxui.UIMXTextField: one declaration each,
// in the common shape. Lengths and cursor positions are whole numbers (NaN or
// negative refused); a text length never reaches past its text nor into the
// middle of a character; text-field node arguments are checked for their class.

#include <algorithm>

#include "base/StringUTF8.h"
#include "jsb_color_try.h"
#include "mx/jsb_mirelx_tables.h"
#include "mxui/jsb_mirelx_ui_auto.h"
#include "mxui/jsb_mirelx_ui_shapes.h"
#include "ui/UITextField.h"

// Binds two text entry classes, the widget TextField and the node UIMXTextField, to script
// natives. Most methods go straight from the lists to the engine member. Small adapter functions
// stand in between where the engine wants something scripts do not pass directly: a raw pointer
// with a byte count, a single char, or one of two colour types. An adapter takes the native object
// as its first parameter, is bound as a method of the class, and appears in the list as an H row.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_textfield"

using mirel2d::TextFieldTTF;
using namespace mirel2d::ui;
using Str = const std::string&;

namespace {

// The bytes of text the engine may read: at most its length, whole characters.
size_t text_length(const std::string& text, size_t len) {
  // The length is cut to the size of the text first, so that the character check stays inside the
  // buffer, and is then reduced to the end of a whole UTF-8 character. Lengths count bytes: for
  // the 3-byte text "aé", a len of 10 gives 3, and a len of 2, which ends inside the é, gives 1.
  return mirel2d::utf8_whole_prefix(text.data(), std::min(len, text.size()));
}

// The engine has one setter for colours with alpha and one for colours without. hasAlpha decides
// which is called, so a colour given without alpha reaches the engine as plain RGB and no alpha
// value is made up for it here.
void field_set_placeholder_color(TextField* self, const ColorTry& c) {
  if (c.hasAlpha) {
    self->setPlaceHolderColor(c.color);
  } else {
    self->setPlaceHolderColor(c.rgb());
  }
}
// There is no branch on hasAlpha here: whatever alpha c.color holds is passed on with the colour.
void field_set_text_color(TextField* self, const ColorTry& c) { self->setTextColor(c.color); }
// Keeps the low 8 bits of the number: 65 gives 'A', 321 (0x141) also gives 'A', and 256 gives the
// zero char. A character that takes several UTF-8 bytes therefore cannot be set as the cursor.
void field_set_cursor_char(TextField* self, int c) { self->setCursorChar(static_cast<char>(c & 0xff)); }

// The pointer leads into text, which lives for the duration of this call. The count may be shorter
// than the string, so it must be passed along with the pointer.
void node_insert_text(UIMXTextField* self, Str text, size_t len) {
  self->insertText(text.data(), text_length(text, len));
}
// The script gives sender, text and len; self comes from the script's `this`, which is why the row
// reports length 3 for four parameters. The engine's bool answer is returned to the script.
bool node_on_insert(UIMXTextField* self, TextFieldTTF* sender, Str text, size_t len) {
  return self->onTextFieldInsertText(sender, text.data(), text_length(text, len));
}
// len is a byte count here as well: for a deleted "é", which has two bytes, the script must give
// 2, while 1 is cut to 0 and passes an empty text.
bool node_on_delete(UIMXTextField* self, TextFieldTTF* sender, Str text, size_t len) {
  return self->onTextFieldDeleteBackward(sender, text.data(), text_length(text, len));
}

}  // namespace

// ---------------------------------------------------------------------------
// mxui.TextField

MX_STATIC_OVERLOADS(ui_TextField, create, MX_STATIC_MEMBER(TextField, create, TextField*()),
                    MX_STATIC_MEMBER(TextField, create, TextField*(Str, Str, int)))
MX_METHOD_OVERLOADS(ui_TextField, setPlaceHolderColor, &field_set_placeholder_color)
MX_BIND_METHOD(ui_TextField, setTextColor, &field_set_text_color)
MX_BIND_METHOD(ui_TextField, setCursorChar, &field_set_cursor_char)

// clang-format off
#define TEXT_FIELD_METHODS(M, H) \
  M(TextField, addEventListener, 1) \
  M(TextField, attachWithIME, 0) \
  M(TextField, didNotSelectSelf, 0) \
  M(TextField, getAttachWithIME, 0) \
  M(TextField, getDeleteBackward, 0) \
  M(TextField, getDetachWithIME, 0) \
  M(TextField, getInsertText, 0) \
  M(TextField, isMaxLengthEnabled, 0) \
  M(TextField, isPasswordEnabled, 0) \
  M(TextField, setAttachWithIME, 1) \
  M(TextField, setCursorEnabled, 1) \
  M(TextField, setDeleteBackward, 1) \
  M(TextField, setDetachWithIME, 1) \
  M(TextField, setInsertText, 1) \
  M(TextField, setMaxLengthEnabled, 1) \
  M(TextField, setPasswordEnabled, 1) \
  M(TextField, setTouchAreaEnabled, 1) \
  M(TextField, getFontSize, 0) \
  M(TextField, getMaxLength, 0) \
  M(TextField, getStringLength, 0) \
  M(TextField, setFontSize, 1) \
  M(TextField, setMaxLength, 1) \
  M(TextField, getFontName, 0) \
  M(TextField, getPlaceHolder, 0) \
  M(TextField, getString, 0) \
  M(TextField, setFontName, 1) \
  M(TextField, setPlaceHolder, 1) \
  M(TextField, setString, 1) \
  M(TextField, getPlaceHolderColor, 0) \
  M(TextField, getTextColor, 0) \
  M(TextField, getAutoRenderSize, 0) \
  M(TextField, getTouchSize, 0) \
  M(TextField, setTextAreaSize, 1) \
  M(TextField, setTouchSize, 1) \
  M(TextField, getTextHorizontalAlignment, 0) \
  M(TextField, getTextVerticalAlignment, 0) \
  M(TextField, setTextHorizontalAlignment, 1) \
  M(TextField, setTextVerticalAlignment, 1) \
  H(TextField, setPlaceHolderColor, 1) \
  H(TextField, setTextColor, 1) \
  M(TextField, setPasswordStyleText, 1) \
  M(TextField, getPasswordStyleText, 0) \
  H(TextField, setCursorChar, 1) \
  M(TextField, setCursorPosition, 1) \
  M(TextField, setCursorFromPoint, 1)
// clang-format on
TEXT_FIELD_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_TextField_methods[] = {
    TEXT_FIELD_METHODS(UI_ROW, UI_ROW) MX_FN(ui_TextField, ctor, 0), JS_FS_END};
// create answers two forms, one without arguments and one with two strings and an int. H rows
// stand between M rows in the list above, which is harmless because the rows are expanded one by
// one; what matters is that the natives named in H rows are bound under exactly the same name.
MX_CREATE_TABLE(ui_TextField, 0)

// ---------------------------------------------------------------------------
// mxui.UIMXTextField

MX_NAMED_FACTORY(js_mirelx_ui_UIMXTextField_create,
                 MX_STATIC_MEMBER(UIMXTextField, create, UIMXTextField*(Str, Str, float)), "mirel2d::ui::UIMXTextField")
MX_BIND_METHOD(ui_UIMXTextField, insertText, &node_insert_text)
MX_BIND_METHOD(ui_UIMXTextField, onTextFieldInsertText, &node_on_insert)
MX_BIND_METHOD(ui_UIMXTextField, onTextFieldDeleteBackward, &node_on_delete)

// clang-format off
#define UIMX_TEXT_FIELD_METHODS(M, H) \
  M(UIMXTextField, closeIME, 0) \
  M(UIMXTextField, deleteBackward, 0) \
  M(UIMXTextField, getAttachWithIME, 0) \
  M(UIMXTextField, getCharCount, 0) \
  M(UIMXTextField, getDeleteBackward, 0) \
  M(UIMXTextField, getDetachWithIME, 0) \
  M(UIMXTextField, getInsertText, 0) \
  M(UIMXTextField, getMaxLength, 0) \
  H(UIMXTextField, insertText, 2) \
  M(UIMXTextField, isMaxLengthEnabled, 0) \
  M(UIMXTextField, isPasswordEnabled, 0) \
  M(UIMXTextField, onTextFieldAttachWithIME, 1) \
  H(UIMXTextField, onTextFieldDeleteBackward, 3) \
  M(UIMXTextField, onTextFieldDetachWithIME, 1) \
  H(UIMXTextField, onTextFieldInsertText, 3) \
  M(UIMXTextField, openIME, 0) \
  M(UIMXTextField, setAttachWithIME, 1) \
  M(UIMXTextField, setDeleteBackward, 1) \
  M(UIMXTextField, setDetachWithIME, 1) \
  M(UIMXTextField, setInsertText, 1) \
  M(UIMXTextField, setMaxLength, 1) \
  M(UIMXTextField, setMaxLengthEnabled, 1) \
  M(UIMXTextField, setPasswordEnabled, 1) \
  M(UIMXTextField, setPasswordStyleText, 1) \
  M(UIMXTextField, setPasswordText, 1)
// clang-format on
UIMX_TEXT_FIELD_METHODS(UI_METHOD, UI_DECLARE)
const JSFunctionSpec js_mirelx_ui_UIMXTextField_methods[] = {UIMX_TEXT_FIELD_METHODS(UI_ROW, UI_ROW) JS_FS_END};
// This method table has no ctor row, unlike TextField's. The 3 equals the parameter count of the
// create signature bound above, two strings and a float.
MX_CREATE_TABLE(ui_UIMXTextField, 3)
