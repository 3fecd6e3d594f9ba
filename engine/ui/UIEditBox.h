#pragma once
// A one-box text input edited in place: a nine-slice background with a text
// label and a placeholder label. A tap on the box attaches it to the input
// method (editing begins), each accepted change reports the whole text, the
// return key reports return and then ends editing, a tap elsewhere ends it.
// The input mode filters characters; the maximum length counts characters.

#include <string>

#include "base/IMEDispatcher.h"
#include "base/Types.h"
#include "ui/UIWidget.h"

namespace mirel2d {

class EventListenerTouchOneByOne;
class Label;

namespace ui {

class EditBox;
class Scale9Sprite;

// What the edit box tells while it is edited. The box does not own it.
class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox*) {}
  virtual void editBoxEditingDidEnd(EditBox*) {}
  virtual void editBoxTextChanged(EditBox*, const std::string&) {}
  virtual void editBoxReturn(EditBox*) {}
};

class EditBox : public Widget, public IMEDelegate {
 public:
  enum class InputMode { ANY = 0, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
  enum class InputFlag {
    PASSWORD = 0,
    SENSITIVE,
    INITIAL_CAPS_WORD,
    INITIAL_CAPS_SENTENCE,
    INITIAL_CAPS_ALL_CHARACTERS,
    LOWERCASE_ALL_CHARACTERS
  };
  enum class KeyboardReturnType { DEFAULT = 0, DONE, SEND, SEARCH, GO, NEXT };

  MX_UI_WIDGET(EditBox)
  static EditBox* create(const Size& size, const std::string& normalImage, TextureResType type = TextureResType::LOCAL);
  static EditBox* create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
                         Scale9Sprite* disabled = nullptr);
  EditBox();
  ~EditBox() override;

  bool init() override;
  // A null sprite keeps an empty background.
  bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal);
  bool initWithSizeAndBackgroundSprite(const Size& size, const std::string& normalImage,
                                       TextureResType type = TextureResType::LOCAL);

  // Null is the empty text; a text longer than the maximum length is kept whole.
  void setText(const char* text);
  const char* getText() const { return _text.c_str(); }
  void setPlaceHolder(const char* text);
  const char* getPlaceHolder() const { return _placeHolder.c_str(); }
  // In characters; 0 or less: no limit.
  void setMaxLength(int maxLength) { _maxLength = maxLength; }
  int getMaxLength() const { return _maxLength; }

  void setFont(const char* fontName, int fontSize);
  void setFontName(const char* fontName);
  void setFontSize(int fontSize);
  void setFontColor(const Color3B& color) { setFontColor(Color4B(color)); }
  void setFontColor(const Color4B& color);
  const Color4B& getFontColor() const { return _fontColor; }
  void setPlaceholderFont(const char* fontName, int fontSize);
  void setPlaceholderFontName(const char* fontName);
  void setPlaceholderFontSize(int fontSize);
  void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color)); }
  void setPlaceholderFontColor(const Color4B& color);
  const Color4B& getPlaceholderFontColor() const { return _placeholderColor; }

  void setInputMode(InputMode mode) { _inputMode = mode; }
  InputMode getInputMode() const { return _inputMode; }
  void setInputFlag(InputFlag flag);
  InputFlag getInputFlag() const { return _inputFlag; }
  void setReturnType(KeyboardReturnType type) { _returnType = type; }
  KeyboardReturnType getReturnType() const { return _returnType; }

  Scale9Sprite* getBackgroundSprite() const { return _backgroundSprite; }
  void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
  EditBoxDelegate* getDelegate() const { return _delegate; }
  // A new user object that replaces the delegate drops it from the box too.
  void setUserObject(Ref* userObject) override;

  // Begins and ends editing (attach to and detach from the input method).
  void openKeyboard();
  void closeKeyboard();
  bool isEditing() const { return _editing; }
  // What the text label shows: the text, or one mark per character for a password.
  const std::string& getDisplayedText() const;
  bool isPlaceholderShown() const;

  // The text label.
  Node* getVirtualRenderer() override;
  void setEnabled(bool enabled) override;
  void onExit() override;
  void onTouchEnded(Touch* touch, Event* event) override;

  // Input method side.
  bool canAttachWithIME() override { return _enabled; }
  bool canDetachWithIME() override { return true; }
  void didAttachWithIME() override;
  void didDetachWithIME() override;
  void insertText(const char* text, size_t len) override;
  void deleteBackward() override;
  void keyboardReturn() override;
  const std::string& getContentText() override { return _text; }

 protected:
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override;
  // Whether the input mode takes c.
  bool accepts(char32_t c) const;
  void refreshLabels();
  void textChanged();
  void setLabelFont(Label* label, const std::string& name, int size);

  Scale9Sprite* _backgroundSprite = nullptr;               // a protected child
  Label* _textLabel = nullptr;                             // a protected child
  Label* _placeholderLabel = nullptr;                      // a protected child
  EventListenerTouchOneByOne* _outsideListener = nullptr;  // retained; registered while editing
  EditBoxDelegate* _delegate = nullptr;
  std::string _text;
  std::string _placeHolder;
  std::string _fontName;
  int _fontSize = 20;
  std::string _placeholderFontName;
  int _placeholderFontSize = 20;
  Color4B _fontColor = Color4B::WHITE;
  Color4B _placeholderColor{127, 127, 127, 255};
  int _maxLength = 0;
  InputMode _inputMode = InputMode::SINGLE_LINE;
  InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
  KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
  bool _editing = false;
};

}  // namespace ui
}  // namespace mirel2d
