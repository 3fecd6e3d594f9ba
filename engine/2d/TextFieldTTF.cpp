/*
 * Keeps the typed text in UTF-8 in _inputText, apart from what the label draws. An edit decodes it
 * to UTF-32, so that counts and cursor positions are in code points and not bytes, then encodes it
 * again, updates _charCount and _cursorPosition and calls refreshDisplay. That method alone
 * decides whether the label shows the placeholder, the text or password marks, and whether a
 * cursor is added. The input method drives the field through insertText and deleteBackward, and
 * its attach and detach callbacks set _attached, on which the visible cursor depends.
 */
#include "2d/TextFieldTTF.h"

#include "base/Log.h"

namespace mirel2d {

// The field is handed over autoreleased: a caller that neither retains it nor adds it to a parent
// loses it.
TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
  auto* field = new TextFieldTTF();
  field->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize);
  field->autorelease();
  return field;
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize) {
  auto* field = new TextFieldTTF();
  field->initWithPlaceHolder(placeholder, fontName, fontSize);
  field->autorelease();
  return field;
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                                       const std::string& fontName, float fontSize) {
  setDimensions(dimensions.width, dimensions.height);
  setAlignment(alignment, TextVAlignment::CENTER);
  return initWithPlaceHolder(placeholder, fontName, fontSize);
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize) {
  _placeHolder = placeholder;
  TTFConfig config;
  config.fontFilePath = fontName;
  config.fontSize = fontSize;
  // When the name cannot be loaded as a TTF file, the same string and size are used as a system
  // font, so a bad path does not make initialisation fail.
  if (!setTTFConfig(config)) {
    setSystemFontName(fontName);
    setSystemFontSize(fontSize);
  }
  refreshDisplay();
  return true;
}

// Held while the dispatcher tells the other field it lost the input method:
// that field's handlers may let this one go.
bool TextFieldTTF::attachWithIME() {
  const RefPtr<TextFieldTTF> hold(this);
  return IMEDelegate::attachWithIME();
}

bool TextFieldTTF::detachWithIME() {
  // A handler run by the detach may drop the last other reference; the hold keeps the field alive
  // until the call returns.
  const RefPtr<TextFieldTTF> hold(this);
  return IMEDelegate::detachWithIME();
}

void TextFieldTTF::didAttachWithIME() {
  // Set before the refresh, which reads it: with the cursor enabled, an empty field now changes
  // from the placeholder to a bare cursor.
  _attached = true;
  refreshDisplay();
}

void TextFieldTTF::didDetachWithIME() {
  _attached = false;
  refreshDisplay();
}

void TextFieldTTF::setString(const std::string& text) {
  // Stores the text as the encoder writes it, so that the count below agrees with what later edits
  // decode. Unlike insertText, newlines are kept here.
  _inputText = utf32_to_utf8(utf8_to_utf32(text));
  _charCount = utf8_to_utf32(_inputText).size();
  _cursorPosition = _charCount;
  refreshDisplay();
}

void TextFieldTTF::appendString(const std::string& text) { insertText(text.data(), text.size()); }

void TextFieldTTF::insertText(const char* text, size_t len) {
  if (!text || !len) return;
  std::u32string inserted = utf8_to_utf32(std::string(text, len));
  size_t newline = inserted.find(U'\n');
  // A newline ends the input: "ab\ncd" inserts "ab", drops "cd" and detaches, and a lone newline
  // only detaches.
  bool finish = newline != std::u32string::npos;
  if (finish) inserted.resize(newline);
  if (!inserted.empty()) {
    std::u32string current = utf8_to_utf32(_inputText);
    // With the cursor enabled at 1, inserting "XY" into "abc" gives "aXYbc" and moves the cursor
    // to 3. With it disabled, text goes to the end.
    size_t at = _cursorEnabled ? std::min(_cursorPosition, current.size()) : current.size();
    current.insert(at, inserted);
    _inputText = utf32_to_utf8(current);
    _charCount = current.size();
    _cursorPosition = at + inserted.size();
    refreshDisplay();
  }
  // Comes last: once the hold inside detachWithIME ends, the field may be gone, so no member may
  // be touched after it.
  if (finish) detachWithIME();
}

void TextFieldTTF::deleteBackward() {
  std::u32string current = utf8_to_utf32(_inputText);
  size_t at = _cursorEnabled ? std::min(_cursorPosition, current.size()) : current.size();
  if (at == 0) return;
  // Removes one code point: "abc" with the cursor at 2 becomes "ac" with the cursor at 1. A symbol
  // made of several code points takes several calls.
  current.erase(at - 1, 1);
  _inputText = utf32_to_utf8(current);
  _charCount = current.size();
  _cursorPosition = at - 1;
  refreshDisplay();
}

void TextFieldTTF::setTextColor(const Color4B& color) {
  _colorText = color;
  // While the field is empty the colour is only stored, so the placeholder keeps its own;
  // refreshDisplay applies it once there is text.
  if (!_inputText.empty()) Label::setTextColor(color);
}

void TextFieldTTF::setColorSpaceHolder(const Color3B& color) { setColorSpaceHolder(Color4B(color, 255)); }

void TextFieldTTF::setColorSpaceHolder(const Color4B& color) {
  _colorSpaceHolder = color;
  if (_inputText.empty()) Label::setTextColor(color);
}

void TextFieldTTF::setPlaceHolder(const std::string& text) {
  _placeHolder = text;
  refreshDisplay();
}

void TextFieldTTF::setSecureTextEntry(bool value) {
  _secureTextEntry = value;
  refreshDisplay();
}

void TextFieldTTF::setPasswordTextStyle(const std::string& text) {
  if (text.empty()) return;
  // Shown once per character of the text: a long mark would multiply it.
  const size_t length = utf8_to_utf32(text).size();
  if (length > kMaxPasswordMarkLength) {
    log("TextFieldTTF::setPasswordTextStyle: a mark of %zu characters is refused (at most %zu); the mark is kept",
        length, kMaxPasswordMarkLength);
    return;
  }
  _passwordStyleText = text;
  refreshDisplay();
}

void TextFieldTTF::setCursorEnabled(bool enabled) {
  _cursorEnabled = enabled;
  refreshDisplay();
}

void TextFieldTTF::setCursorChar(char cursor) {
  // Where char is signed, a byte above 0x7F would otherwise widen to a huge code point; this way
  // 0xE9 becomes U+00E9.
  _cursorChar = static_cast<unsigned char>(cursor);
  refreshDisplay();
}

void TextFieldTTF::setCursorPosition(size_t position) {
  _cursorPosition = std::min(position, _charCount);
  refreshDisplay();
}

void TextFieldTTF::setCursorFromPoint(const Vec2& point) {
  if (_inputText.empty()) return setCursorPosition(0);
  ensureContent();
  Vec2 local = convertToNodeSpace(point);
  // Letters shown before the cursor index equal input indices; those after it are shifted by the cursor mark.
  bool cursorShown = _cursorEnabled && _attached;
  size_t best = 0;
  float bestDistance = -1;
  // Runs up to and including _charCount, since a text of n characters has n + 1 boundaries.
  for (size_t i = 0; i <= _charCount; ++i) {
    size_t shown = cursorShown && i > _cursorPosition ? i + 1 : i;
    float x;
    // A boundary lies at the left edge of the letter that follows it or, when that letter is
    // missing or not drawn, as at the end of the text, at the right edge of the one before. With
    // neither, it is passed over.
    if (shown < _letters.size() && _letters[shown].drawn) {
      x = _letters[shown].rect.x;
    } else if (shown > 0 && shown - 1 < _letters.size() && _letters[shown - 1].drawn) {
      x = _letters[shown - 1].rect.getMaxX();
    } else {
      continue;
    }
    float d = x > local.x ? x - local.x : local.x - x;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  setCursorPosition(best);
}

// Calls the Label versions by name: this class's own setString would store the shown text as input
// and call back here without end.
void TextFieldTTF::refreshDisplay() {
  if (_inputText.empty() && !(_cursorEnabled && _attached)) {
    Label::setTextColor(_colorSpaceHolder);
    Label::setString(_placeHolder);
    return;
  }
  std::u32string shown;
  if (_secureTextEntry) {
    std::u32string mark = utf8_to_utf32(_passwordStyleText);
    for (size_t i = 0; i < _charCount; ++i) shown += mark;
  } else {
    shown = utf8_to_utf32(_inputText);
  }
  if (_cursorEnabled && _attached) {
    // The cursor counts characters, but each may be shown as several: position 2 with a mark of 3
    // code points puts the cursor at index 6.
    size_t markLength = _secureTextEntry ? utf8_to_utf32(_passwordStyleText).size() : 1;
    size_t at = std::min(_cursorPosition * markLength, shown.size());
    shown.insert(at, 1, _cursorChar);
  }
  Label::setTextColor(_colorText);
  Label::setString(utf32_to_utf8(shown));
}

}  // namespace mirel2d
