#pragma once
// A label that takes text from the input method: a placeholder shown while
// empty (in its own colour), a secure mode that shows one password mark per
// character, and a cursor placed in characters.

#include <string>

#include "2d/Label.h"
#include "base/IMEDispatcher.h"

namespace mirel2d {

class TextFieldTTF : public Label, public IMEDelegate {
 public:
  static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                TextHAlignment alignment, const std::string& fontName, float fontSize);
  static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                float fontSize);
  TextFieldTTF() = default;
  ~TextFieldTTF() override = default;

  bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                           const std::string& fontName, float fontSize);
  bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize);

  bool attachWithIME() override;
  bool detachWithIME() override;

  void setString(const std::string& text) override;
  const std::string& getString() const override { return _inputText; }
  void setTextColor(const Color4B& color) override;
  const Color4B& getColorSpaceHolder() const { return _colorSpaceHolder; }
  virtual void setColorSpaceHolder(const Color3B& color);
  virtual void setColorSpaceHolder(const Color4B& color);
  virtual void setPlaceHolder(const std::string& text);
  virtual const std::string& getPlaceHolder() const { return _placeHolder; }
  virtual void appendString(const std::string& text);
  virtual void setSecureTextEntry(bool value);
  virtual bool isSecureTextEntry() const { return _secureTextEntry; }
  // The mark shown for each character in secure mode; empty marks and marks
  // longer than kMaxPasswordMarkLength characters are refused.
  static constexpr size_t kMaxPasswordMarkLength = 16;
  virtual void setPasswordTextStyle(const std::string& text);
  std::string getPasswordTextStyle() const { return _passwordStyleText; }
  size_t getCharCount() const { return _charCount; }

  void setCursorEnabled(bool enabled);
  void setCursorChar(char cursor);
  // Clamped to the character count.
  void setCursorPosition(size_t position);
  size_t getCursorPosition() const { return _cursorPosition; }
  // The letter boundary nearest to a point in world space.
  void setCursorFromPoint(const Vec2& point);
  // What the label shows (placeholder, marks, cursor included).
  const std::string& getDisplayedString() const { return Label::getString(); }

  // Input method side.
  bool canAttachWithIME() override { return true; }
  bool canDetachWithIME() override { return true; }
  void didAttachWithIME() override;
  void didDetachWithIME() override;
  void insertText(const char* text, size_t len) override;
  void deleteBackward() override;
  const std::string& getContentText() override { return _inputText; }

 protected:
  void refreshDisplay();

  std::string _inputText;
  std::string _placeHolder;
  Color4B _colorText = Color4B::WHITE;
  Color4B _colorSpaceHolder{127, 127, 127, 255};
  bool _secureTextEntry = false;
  std::string _passwordStyleText = "\xe2\x97\x8f";
  size_t _charCount = 0;
  bool _cursorEnabled = false;
  bool _attached = false;
  char32_t _cursorChar = '|';
  size_t _cursorPosition = 0;
};

}  // namespace mirel2d
