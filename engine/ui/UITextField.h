#pragma once
// The text-field widget and the input node it drives. The node edits whole
// UTF-8 characters, counts its maximum length in characters and tells each
// change through its four hooks and flags; the widget turns each change into
// one event for its listener.

#include <functional>
#include <string>

#include "2d/TextFieldTTF.h"
#include "ui/UIWidget.h"

namespace mirel2d {
namespace ui {

class UIMXTextField : public TextFieldTTF {
 public:
  MX_UI_CREATE(UIMXTextField)
  static UIMXTextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
  UIMXTextField() = default;
  ~UIMXTextField() override = default;
  bool init() override;

  void openIME() { attachWithIME(); }
  void closeIME() { detachWithIME(); }

  // Input method side: each change goes through its hook first.
  bool attachWithIME() override;
  bool detachWithIME() override;
  void didAttachWithIME() override;
  void didDetachWithIME() override;
  void insertText(const char* text, size_t len) override;
  void deleteBackward() override;

  // The hooks: true refuses the change (an insert hook may also have done it
  // itself). Each sets the flag of its change.
  virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender);
  virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender);
  virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, size_t len);
  virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* deleted, size_t len);

  // Text set from outside is cut to the maximum length too.
  void setString(const std::string& text) override;

  void setMaxLengthEnabled(bool enabled);
  bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
  void setMaxLength(int length);
  int getMaxLength() const { return _maxLength; }
  void setPasswordEnabled(bool enabled) { setSecureTextEntry(enabled); }
  bool isPasswordEnabled() const { return isSecureTextEntry(); }
  void setPasswordStyleText(const std::string& styleText) { setPasswordTextStyle(styleText); }
  // Shows text in password marks (the real text is unchanged).
  void setPasswordText(const std::string& text);

  void setAttachWithIME(bool value) { _attachWithIMEFlag = value; }
  bool getAttachWithIME() const { return _attachWithIMEFlag; }
  void setDetachWithIME(bool value) { _detachWithIMEFlag = value; }
  bool getDetachWithIME() const { return _detachWithIMEFlag; }
  void setInsertText(bool value) { _insertTextFlag = value; }
  bool getInsertText() const { return _insertTextFlag; }
  void setDeleteBackward(bool value) { _deleteBackwardFlag = value; }
  bool getDeleteBackward() const { return _deleteBackwardFlag; }

  // Called after each change whose flag is set (the owning widget's hook).
  void setChangeHandler(std::function<void()> handler) { _changeHandler = std::move(handler); }

 protected:
  void changed();
  // The characters of text that still fit under the maximum length.
  std::string fitting(const std::string& text) const;

  bool _maxLengthEnabled = false;
  int _maxLength = 10;
  bool _attachWithIMEFlag = false;
  bool _detachWithIMEFlag = false;
  bool _insertTextFlag = false;
  bool _deleteBackwardFlag = false;
  std::function<void()> _changeHandler;
};

class TextField : public Widget {
 public:
  enum class EventType { ATTACH_WITH_IME = 0, DETACH_WITH_IME = 1, INSERT_TEXT = 2, DELETE_BACKWARD = 3 };
  using TextFieldCallback = std::function<void(Ref*, EventType)>;

  MX_UI_WIDGET(TextField)
  static TextField* create(const std::string& placeholder, const std::string& fontName, int fontSize);
  TextField();
  ~TextField() override;
  bool init() override;

  void attachWithIME() { _renderer->attachWithIME(); }
  // A touch elsewhere: the field lets the input method go.
  void didNotSelectSelf() { _renderer->detachWithIME(); }
  void addEventListener(const TextFieldCallback& callback) { _eventCallback = callback; }

  void setString(const std::string& text);
  const std::string& getString() const { return _renderer->getString(); }
  int getStringLength() const { return static_cast<int>(_renderer->getCharCount()); }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return _renderer->getPlaceHolder(); }
  void setPlaceHolderColor(const Color3B& color) { _renderer->setColorSpaceHolder(color); }
  void setPlaceHolderColor(const Color4B& color) { _renderer->setColorSpaceHolder(color); }
  const Color4B& getPlaceHolderColor() const { return _renderer->getColorSpaceHolder(); }
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return _textColor; }
  void setFontSize(int size);
  int getFontSize() const { return _fontSize; }
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return _fontName; }

  void setMaxLengthEnabled(bool enabled) { _renderer->setMaxLengthEnabled(enabled); }
  bool isMaxLengthEnabled() const { return _renderer->isMaxLengthEnabled(); }
  void setMaxLength(int length) { _renderer->setMaxLength(length); }
  int getMaxLength() const { return _renderer->getMaxLength(); }
  void setPasswordEnabled(bool enabled) { _renderer->setPasswordEnabled(enabled); }
  bool isPasswordEnabled() const { return _renderer->isPasswordEnabled(); }
  // Null or empty keeps the style in use.
  void setPasswordStyleText(const char* styleText);
  const char* getPasswordStyleText() const { return _passwordStyleText.c_str(); }

  void setAttachWithIME(bool v) { _renderer->setAttachWithIME(v); }
  bool getAttachWithIME() const { return _renderer->getAttachWithIME(); }
  void setDetachWithIME(bool v) { _renderer->setDetachWithIME(v); }
  bool getDetachWithIME() const { return _renderer->getDetachWithIME(); }
  void setInsertText(bool v) { _renderer->setInsertText(v); }
  bool getInsertText() const { return _renderer->getInsertText(); }
  void setDeleteBackward(bool v) { _renderer->setDeleteBackward(v); }
  bool getDeleteBackward() const { return _renderer->getDeleteBackward(); }

  void setCursorEnabled(bool enabled) { _renderer->setCursorEnabled(enabled); }
  void setCursorChar(char cursor) { _renderer->setCursorChar(cursor); }
  void setCursorPosition(size_t position) { _renderer->setCursorPosition(position); }
  size_t getCursorPosition() const { return _renderer->getCursorPosition(); }
  void setCursorFromPoint(const Vec2& point) { _renderer->setCursorFromPoint(point); }

  void setTouchAreaEnabled(bool enabled) { _useTouchArea = enabled; }
  void setTouchSize(const Size& size) { _touchSize = size; }
  Size getTouchSize() const { return _touchSize; }
  void setTextAreaSize(const Size& size);
  Size getAutoRenderSize();
  void setTextHorizontalAlignment(TextHAlignment alignment) { _renderer->setHorizontalAlignment(alignment); }
  TextHAlignment getTextHorizontalAlignment() const { return _renderer->getHorizontalAlignment(); }
  void setTextVerticalAlignment(TextVAlignment alignment) { _renderer->setVerticalAlignment(alignment); }
  TextVAlignment getTextVerticalAlignment() const { return _renderer->getVerticalAlignment(); }

  bool hitTest(const Vec2& pt) const override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  // Changes told by the node's flags alone (a script driving its hooks) fire here.
  void update(float delta) override;
  Size getVirtualRendererSize() const override { return _renderer->getContentSize(); }
  Node* getVirtualRenderer() override { return _renderer; }

 protected:
  void onSizeChanged() override;
  void adaptRenderers() override;
  void copySpecialProperties(const Widget* model) override;
  void rendererChanged();
  // One event for each change flag the node has set, then the flag is cleared.
  void dispatchChanges();

  UIMXTextField* _renderer;  // owned; a protected child once initialised
  TextFieldCallback _eventCallback;
  std::string _fontName = "Thonburi";
  int _fontSize = 10;
  Color4B _textColor = Color4B::WHITE;
  std::string _passwordStyleText;
  bool _dispatching = false;
  bool _useTouchArea = false;
  Size _touchSize;
};

}  // namespace ui
}  // namespace mirel2d
