// The natives of mxui.TextField and mxui.UIMXTextField: one declaration each,
// in the common shape. Lengths and cursor positions are whole numbers (NaN or
// negative refused); a text length never reaches past its text nor into the
// middle of a character; text-field node arguments are checked for their class.

#include <algorithm>

#include "base/StringUTF8.h"
#include "jsb_color_try.h"
#include "jsb_mirelx_tables.h"
#include "jsb_mirelx_ui_auto.h"
#include "jsb_mirelx_ui_shapes.h"
#include "jsb_native_shape.h"
#include "ui/UITextField.h"

// Exposes the two text field classes to scripts, mostly by binding engine members directly with
// UI_M. Where a script value needs shaping first, a small adapter that takes the object as its
// first parameter is bound in the member's place through UI_M_AS or the overload macro: colours
// with or without alpha, a character code, and pairs of text and length. The three adapters that
// take a length share text_length, so they obey one limit. Unlike the rich text classes, the
// method tables are written out by hand, so a new native needs both its definition and its own
// UI_FN row.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_textfield"

using mirel2d::TextFieldTTF;
using namespace mirel2d::ui;
using Str = const std::string&;

namespace {

// The bytes of text the engine may read: at most its length, whole characters.
size_t text_length(const std::string& text, size_t len) {
  // Both lengths count bytes, not characters. The clamp has to come first, because the helper
  // receives only a pointer and a count and could not tell where the string really ends. Take
  // "aé", which is 3 bytes in UTF-8: a len of 10 is clamped to 3 and keeps everything, while a len
  // of 2 would split the "é" and so drops back to 1, leaving "a". An empty text or a len of 0
  // gives 0.
  return mirel2d::utf8_whole_prefix(text.data(), std::min(len, text.size()));
}

// One adapter covers both engine forms of setPlaceHolderColor, choosing between them at run time
// by whether the colour carries an alpha. That is why it is the only candidate given to
// MX_NAMED_METHOD_OVERLOADS, although the engine member has two forms.
void field_set_placeholder_color(TextField* self, const ColorTry& c) {
  if (c.hasAlpha) {
    // The script gave an alpha, so the full colour goes through with it.
    self->setPlaceHolderColor(c.color);
  } else {
    // rgb() leaves the alpha out, so the engine's own form for plain colours decides the opacity.
    // Passing c.color here instead would hand over an alpha that the script never set.
    self->setPlaceHolderColor(c.rgb());
  }
}
// Here hasAlpha is not consulted: the full colour is passed either way, so for a colour given
// without alpha the text takes whatever value ColorTry holds in that place. This differs from the
// placeholder colour above.
void field_set_text_color(TextField* self, const ColorTry& c) { self->setTextColor(c.color); }
// The cursor is a single byte, so only the low eight bits of the code survive. 42 gives '*', and
// 298 (0x12A) gives '*' as well, because 0x12A & 0xff is 0x2A. A code beyond one byte does not
// yield its character: 8226 (0x2022), the bullet, ends up as 0x22, a double quote. Masking before
// the cast keeps the value within 0 to 255.
void field_set_cursor_char(TextField* self, int c) { self->setCursorChar(static_cast<char>(c & 0xff)); }

// Scripts pass a text and a length, while the engine takes a pointer and a byte count, so the
// adapter joins the two. The table row says 2 because self is the object the method is called on
// and not an argument.
void node_insert_text(UIMXTextField* self, Str text, size_t len) {
  // data() always points at the whole string, so the count alone limits what is read. With "abc",
  // a length of 10 passes 3 bytes and a length of 2 passes "ab".
  self->insertText(text.data(), text_length(text, len));
}
// sender is an argument from the script and is separate from self, the field whose handler runs.
// With the text and the length that makes the 3 arguments stated in the table row.
bool node_on_insert(UIMXTextField* self, TextFieldTTF* sender, Str text, size_t len) {
  // The engine's answer goes back to the script unchanged. The text is not copied, so the pointer
  // is good only as long as the string behind the reference.
  return self->onTextFieldInsertText(sender, text.data(), text_length(text, len));
}
// Takes the same arguments as node_on_insert, and the text is cut by the same rule, so a script
// sees one meaning of length in both handlers.
bool node_on_delete(UIMXTextField* self, TextFieldTTF* sender, Str text, size_t len) {
  // The count can come out as 0 even when the script asked for more: "é" is 2 bytes, so a length
  // of 1 holds no whole character. The engine is still called in that case, with a count of 0, and
  // its result is returned.
  return self->onTextFieldDeleteBackward(sender, text.data(), text_length(text, len));
}

}  // namespace

// ---------------------------------------------------------------------------
// mxui.TextField

MX_STATIC_OVERLOADS(ui_TextField, create, MX_STATIC_MEMBER(TextField, create, TextField*()),
                    MX_STATIC_MEMBER(TextField, create, TextField*(Str, Str, int)))
MX_NAMED_METHOD_OVERLOADS(js_mirelx_ui_TextField_setPlaceHolderColor, &field_set_placeholder_color)
UI_M_AS(TextField, setTextColor, &field_set_text_color)
UI_M_AS(TextField, setCursorChar, &field_set_cursor_char)
UI_M(TextField, addEventListener)
UI_M(TextField, attachWithIME)
UI_M(TextField, didNotSelectSelf)
UI_M(TextField, getAttachWithIME)
UI_M(TextField, getDeleteBackward)
UI_M(TextField, getDetachWithIME)
UI_M(TextField, getInsertText)
UI_M(TextField, isMaxLengthEnabled)
UI_M(TextField, isPasswordEnabled)
UI_M(TextField, setAttachWithIME)
UI_M(TextField, setCursorEnabled)
UI_M(TextField, setDeleteBackward)
UI_M(TextField, setDetachWithIME)
UI_M(TextField, setInsertText)
UI_M(TextField, setMaxLengthEnabled)
UI_M(TextField, setPasswordEnabled)
UI_M(TextField, setTouchAreaEnabled)
UI_M(TextField, getFontSize)
UI_M(TextField, getMaxLength)
UI_M(TextField, getStringLength)
UI_M(TextField, setFontSize)
UI_M(TextField, setMaxLength)
UI_M(TextField, getFontName)
UI_M(TextField, getPlaceHolder)
UI_M(TextField, getString)
UI_M(TextField, setFontName)
UI_M(TextField, setPlaceHolder)
UI_M(TextField, setString)
UI_M(TextField, getPlaceHolderColor)
UI_M(TextField, getTextColor)
UI_M(TextField, getAutoRenderSize)
UI_M(TextField, getTouchSize)
UI_M(TextField, setTextAreaSize)
UI_M(TextField, setTouchSize)
UI_M(TextField, getTextHorizontalAlignment)
UI_M(TextField, getTextVerticalAlignment)
UI_M(TextField, setTextHorizontalAlignment)
UI_M(TextField, setTextVerticalAlignment)
UI_M(TextField, setPasswordStyleText)
UI_M(TextField, getPasswordStyleText)
UI_M(TextField, setCursorPosition)
UI_M(TextField, setCursorFromPoint)

const JSFunctionSpec js_mirelx_ui_TextField_methods[] = {UI_FN(TextField, addEventListener, 1),
                                                         UI_FN(TextField, attachWithIME, 0),
                                                         UI_FN(TextField, didNotSelectSelf, 0),
                                                         UI_FN(TextField, getAttachWithIME, 0),
                                                         UI_FN(TextField, getDeleteBackward, 0),
                                                         UI_FN(TextField, getDetachWithIME, 0),
                                                         UI_FN(TextField, getInsertText, 0),
                                                         UI_FN(TextField, isMaxLengthEnabled, 0),
                                                         UI_FN(TextField, isPasswordEnabled, 0),
                                                         UI_FN(TextField, setAttachWithIME, 1),
                                                         UI_FN(TextField, setCursorEnabled, 1),
                                                         UI_FN(TextField, setDeleteBackward, 1),
                                                         UI_FN(TextField, setDetachWithIME, 1),
                                                         UI_FN(TextField, setInsertText, 1),
                                                         UI_FN(TextField, setMaxLengthEnabled, 1),
                                                         UI_FN(TextField, setPasswordEnabled, 1),
                                                         UI_FN(TextField, setTouchAreaEnabled, 1),
                                                         UI_FN(TextField, getFontSize, 0),
                                                         UI_FN(TextField, getMaxLength, 0),
                                                         UI_FN(TextField, getStringLength, 0),
                                                         UI_FN(TextField, setFontSize, 1),
                                                         UI_FN(TextField, setMaxLength, 1),
                                                         UI_FN(TextField, getFontName, 0),
                                                         UI_FN(TextField, getPlaceHolder, 0),
                                                         UI_FN(TextField, getString, 0),
                                                         UI_FN(TextField, setFontName, 1),
                                                         UI_FN(TextField, setPlaceHolder, 1),
                                                         UI_FN(TextField, setString, 1),
                                                         UI_FN(TextField, getPlaceHolderColor, 0),
                                                         UI_FN(TextField, getTextColor, 0),
                                                         UI_FN(TextField, getAutoRenderSize, 0),
                                                         UI_FN(TextField, getTouchSize, 0),
                                                         UI_FN(TextField, setTextAreaSize, 1),
                                                         UI_FN(TextField, setTouchSize, 1),
                                                         UI_FN(TextField, getTextHorizontalAlignment, 0),
                                                         UI_FN(TextField, getTextVerticalAlignment, 0),
                                                         UI_FN(TextField, setTextHorizontalAlignment, 1),
                                                         UI_FN(TextField, setTextVerticalAlignment, 1),
                                                         UI_FN(TextField, setPlaceHolderColor, 1),
                                                         UI_FN(TextField, setTextColor, 1),
                                                         UI_FN(TextField, setPasswordStyleText, 1),
                                                         UI_FN(TextField, getPasswordStyleText, 0),
                                                         UI_FN(TextField, setCursorChar, 1),
                                                         UI_FN(TextField, setCursorPosition, 1),
                                                         UI_FN(TextField, setCursorFromPoint, 1),
                                                         MX_CTOR_ENTRY(ui_TextField),
                                                         JS_FS_END};
// The count is 0 because the shorter of the two bound create forms takes no arguments; the other
// takes two strings and an int. It has to follow the form with the fewest arguments if these
// change.
MX_CREATE_TABLE(ui_TextField, 0)

// ---------------------------------------------------------------------------
// mxui.UIMXTextField

MX_NAMED_FACTORY(js_mirelx_ui_UIMXTextField_create,
                 MX_STATIC_MEMBER(UIMXTextField, create, UIMXTextField*(Str, Str, float)), "mirel2d::ui::UIMXTextField")
UI_M_AS(UIMXTextField, insertText, &node_insert_text)
UI_M_AS(UIMXTextField, onTextFieldInsertText, &node_on_insert)
UI_M_AS(UIMXTextField, onTextFieldDeleteBackward, &node_on_delete)
UI_M(UIMXTextField, closeIME)
UI_M(UIMXTextField, deleteBackward)
UI_M(UIMXTextField, getAttachWithIME)
UI_M(UIMXTextField, getCharCount)
UI_M(UIMXTextField, getDeleteBackward)
UI_M(UIMXTextField, getDetachWithIME)
UI_M(UIMXTextField, getInsertText)
UI_M(UIMXTextField, getMaxLength)
UI_M(UIMXTextField, isMaxLengthEnabled)
UI_M(UIMXTextField, isPasswordEnabled)
UI_M(UIMXTextField, onTextFieldAttachWithIME)
UI_M(UIMXTextField, onTextFieldDetachWithIME)
UI_M(UIMXTextField, openIME)
UI_M(UIMXTextField, setAttachWithIME)
UI_M(UIMXTextField, setDeleteBackward)
UI_M(UIMXTextField, setDetachWithIME)
UI_M(UIMXTextField, setInsertText)
UI_M(UIMXTextField, setMaxLength)
UI_M(UIMXTextField, setMaxLengthEnabled)
UI_M(UIMXTextField, setPasswordEnabled)
UI_M(UIMXTextField, setPasswordStyleText)
UI_M(UIMXTextField, setPasswordText)

const JSFunctionSpec js_mirelx_ui_UIMXTextField_methods[] = {UI_FN(UIMXTextField, closeIME, 0),
                                                             UI_FN(UIMXTextField, deleteBackward, 0),
                                                             UI_FN(UIMXTextField, getAttachWithIME, 0),
                                                             UI_FN(UIMXTextField, getCharCount, 0),
                                                             UI_FN(UIMXTextField, getDeleteBackward, 0),
                                                             UI_FN(UIMXTextField, getDetachWithIME, 0),
                                                             UI_FN(UIMXTextField, getInsertText, 0),
                                                             UI_FN(UIMXTextField, getMaxLength, 0),
                                                             UI_FN(UIMXTextField, insertText, 2),
                                                             UI_FN(UIMXTextField, isMaxLengthEnabled, 0),
                                                             UI_FN(UIMXTextField, isPasswordEnabled, 0),
                                                             UI_FN(UIMXTextField, onTextFieldAttachWithIME, 1),
                                                             UI_FN(UIMXTextField, onTextFieldDeleteBackward, 3),
                                                             UI_FN(UIMXTextField, onTextFieldDetachWithIME, 1),
                                                             UI_FN(UIMXTextField, onTextFieldInsertText, 3),
                                                             UI_FN(UIMXTextField, openIME, 0),
                                                             UI_FN(UIMXTextField, setAttachWithIME, 1),
                                                             UI_FN(UIMXTextField, setDeleteBackward, 1),
                                                             UI_FN(UIMXTextField, setDetachWithIME, 1),
                                                             UI_FN(UIMXTextField, setInsertText, 1),
                                                             UI_FN(UIMXTextField, setMaxLength, 1),
                                                             UI_FN(UIMXTextField, setMaxLengthEnabled, 1),
                                                             UI_FN(UIMXTextField, setPasswordEnabled, 1),
                                                             UI_FN(UIMXTextField, setPasswordStyleText, 1),
                                                             UI_FN(UIMXTextField, setPasswordText, 1),
                                                             JS_FS_END};
// Only one create form is bound for this class, taking two strings and a float, hence 3. There is
// no form without arguments as TextField has, and the method table above has no ctor entry, so
// `create` is the way to make one from a script. The number is written separately from the
// signature given to MX_NAMED_FACTORY, so a change to one needs the same change to the other.
MX_CREATE_TABLE(ui_UIMXTextField, 3)
