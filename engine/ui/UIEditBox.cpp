/*
 * Keeps an edited text as UTF-8 in _text and derives what the two labels show from it. A touch
 * released inside the box attaches the input method, whose callbacks then start editing, insert or
 * delete characters and end editing. Changes to text or flags go through refreshLabels(), which
 * needs the labels made by init(). Delegate calls may drop the last reference to the box, so the
 * methods that make them hold a RefPtr to it until they finish.
 */
#include "ui/UIEditBox.h"

#include "2d/Label.h"
#include "base/Log.h"
#include "base/StringUTF8.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerTouch.h"
#include "event/Touch.h"
#include "platform/FileUtils.h"
#include "ui/UIScale9Sprite.h"
#include "ui/UITextureLoading.h"

namespace mirel2d {
namespace ui {

namespace {

// Lower than the label order, so the background is drawn behind the text.
constexpr int kBackgroundZ = -2;
constexpr int kLabelZ = -1;
constexpr float kPadding = 5;
const char kPasswordMark[] = "\xe2\x97\x8f";

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The set must be plain ASCII, because each byte is compared as a whole code point.
bool one_of(char32_t c, const char* set) {
  for (const char* p = set; *p; ++p) {
    if (c == static_cast<char32_t>(*p)) return true;
  }
  return false;
}

}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType type) {
  return createAutoreleased<EditBox>(
      [&](EditBox* box) { return box->initWithSizeAndBackgroundSprite(size, normalImage, type); });
}

// The pressed and disabled looks are accepted for the factory's shape; the box shows the normal one.
EditBox* EditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite*, Scale9Sprite*) {
  return createAutoreleased<EditBox>([&](EditBox* box) { return box->initWithSizeAndBackgroundSprite(size, normal); });
}

EditBox::EditBox() = default;

// The listener is registered only while editing, so it is removed only then. Its callback captures
// a plain this and must not outlive the box. The release balances the retain in
// didAttachWithIME().
EditBox::~EditBox() {
  if (_outsideListener) {
    if (_editing) getEventDispatcher()->removeEventListener(_outsideListener);
    _outsideListener->release();
  }
}

bool EditBox::init() {
  // The label doubles as the sign that init has run, so a repeated call does not add a second pair
  // of labels.
  if (_textLabel) return true;
  if (!Widget::init()) return false;
  // The box keeps the size it is given, whatever its labels measure.
  ignoreContentAdaptWithSize(false);
  _placeholderLabel = Label::create();
  _textLabel = Label::create();
  for (Label* label : {_placeholderLabel, _textLabel}) {
    // Anchored at the middle of the left edge, so text starts at the padding and grows to the
    // right.
    label->setAnchorPoint(Vec2(0, 0.5f));
    addProtectedChild(label, kLabelZ);
  }
  setLabelFont(_textLabel, _fontName, _fontSize);
  setLabelFont(_placeholderLabel, _placeholderFontName, _placeholderFontSize);
  setTouchEnabled(true);
  refreshLabels();
  return true;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal) {
  if (!init()) return false;
  // Passing the current sprite again leaves it in place. A sprite that already has a parent is
  // refused, because a node can have only one; the box then works without a background and still
  // reports success.
  if (normal != _backgroundSprite) {
    if (_backgroundSprite) removeProtectedChild(_backgroundSprite);
    _backgroundSprite = normal;
    if (normal && normal->getParent()) {
      log("EditBox: the background sprite is already shown by another node; none is used");
      _backgroundSprite = nullptr;
    } else if (normal) {
      addProtectedChild(normal, kBackgroundZ);
    }
  }
  // Comes after the background is attached, so the layout for the new size includes it.
  setContentSize(size);
  return true;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, const std::string& normalImage, TextureResType type) {
  Scale9Sprite* background = Scale9Sprite::create();
  if (!background) return false;
  if (!normalImage.empty()) textures::load(background, normalImage, type, Rect::ZERO);
  return initWithSizeAndBackgroundSprite(size, background);
}

void EditBox::onSizeChanged() {
  Widget::onSizeChanged();
  // The checks are needed because a size can arrive before the labels or a background exist.
  if (_backgroundSprite) {
    _backgroundSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    _backgroundSprite->setContentSize(_contentSize);
    _backgroundSprite->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
  }
  for (Label* label : {_placeholderLabel, _textLabel}) {
    if (label) label->setPosition(Vec2(kPadding, _contentSize.height / 2));
  }
}

void EditBox::setText(const char* text) {
  // The trip through UTF-32 leaves text that decodes into whole code points, which
  // deleteBackward() relies on. The length limit and the character filter apply to typed input and
  // not here, and the delegate is not told.
  _text = utf32_to_utf8(utf8_to_utf32(text ? text : ""));
  refreshLabels();
}

void EditBox::setPlaceHolder(const char* text) {
  _placeHolder = text ? text : "";
  refreshLabels();
}

void EditBox::setLabelFont(Label* label, const std::string& name, int size) {
  if (!label) return;
  // A size of zero or less becomes 1 point for the label, while the field keeps the number it was
  // given.
  float points = size > 0 ? static_cast<float>(size) : 1.0f;
  // A name of a .ttf file that exists is a TrueType font; anything else a system font.
  if (ends_with(name, ".ttf") && FileUtils::getInstance()->isFileExist(name)) {
    // Starts from the label's present config, so settings other than path and size are kept. If
    // the font cannot be opened, control falls through to the system font below.
    TTFConfig config = label->getTTFConfig();
    config.fontFilePath = name;
    config.fontSize = points;
    if (label->setTTFConfig(config)) return;
    log("EditBox: cannot open the font '%s'; a system font is used", name.c_str());
  }
  label->setSystemFontName(name);  // an empty name is the default face
  label->setSystemFontSize(points);
}

// Stores the values first, so a call before init() is not lost: init() applies the same fields
// once the labels exist.
void EditBox::setFont(const char* fontName, int fontSize) {
  _fontName = fontName ? fontName : "";
  _fontSize = fontSize;
  setLabelFont(_textLabel, _fontName, _fontSize);
}

void EditBox::setFontName(const char* fontName) { setFont(fontName, _fontSize); }
void EditBox::setFontSize(int fontSize) { setFont(_fontName.c_str(), fontSize); }

void EditBox::setFontColor(const Color4B& color) {
  _fontColor = color;
  if (_textLabel) _textLabel->setTextColor(color);
}

void EditBox::setPlaceholderFont(const char* fontName, int fontSize) {
  _placeholderFontName = fontName ? fontName : "";
  _placeholderFontSize = fontSize;
  setLabelFont(_placeholderLabel, _placeholderFontName, _placeholderFontSize);
}

void EditBox::setPlaceholderFontName(const char* fontName) { setPlaceholderFont(fontName, _placeholderFontSize); }
void EditBox::setPlaceholderFontSize(int fontSize) { setPlaceholderFont(_placeholderFontName.c_str(), fontSize); }

void EditBox::setPlaceholderFontColor(const Color4B& color) {
  _placeholderColor = color;
  if (_placeholderLabel) _placeholderLabel->setTextColor(color);
}

void EditBox::setInputFlag(InputFlag flag) {
  _inputFlag = flag;
  refreshLabels();
}

void EditBox::setUserObject(Ref* userObject) {
  // The delegate is a plain pointer. If it is the same object as the old user object, it may be
  // freed once the base lets go, so it is dropped. The test runs before the base call, while the
  // old object still exists.
  if (_delegate && userObject != _userObject && dynamic_cast<EditBoxDelegate*>(_userObject) == _delegate)
    _delegate = nullptr;
  Widget::setUserObject(userObject);
}

void EditBox::openKeyboard() { attachWithIME(); }
void EditBox::closeKeyboard() { detachWithIME(); }

const std::string& EditBox::getDisplayedText() const {
  // A reference is returned, so the empty result needs storage that outlives the call.
  static const std::string empty;
  return _textLabel ? _textLabel->getString() : empty;
}

bool EditBox::isPlaceholderShown() const { return _text.empty(); }

Node* EditBox::getVirtualRenderer() { return _textLabel ? static_cast<Node*>(_textLabel) : this; }

void EditBox::setEnabled(bool enabled) {
  Widget::setEnabled(enabled);
  // Without this a disabled box would go on taking input from the open keyboard.
  if (!enabled && _editing) closeKeyboard();
}

void EditBox::onExit() {
  // Editing ends before the base class handles the exit, so the outside listener is gone by then.
  if (_editing) closeKeyboard();
  Widget::onExit();
}

void EditBox::onTouchEnded(Touch* touch, Event* event) {
  RefPtr<EditBox> keep(this);
  // Read before the base call, which may clear the highlight. _enabled is read after it, so a
  // touch callback that disables the box also keeps the keyboard closed.
  const bool inside = _highlight;
  Widget::onTouchEnded(touch, event);
  if (inside && _enabled) openKeyboard();
}

void EditBox::didAttachWithIME() {
  RefPtr<EditBox> keep(this);
  _editing = true;
  // A touch that begins outside the box ends editing; it goes on to whatever it hits.
  if (!_outsideListener) {
    // Made once and reused for later editing sessions, which is why it is retained across
    // removals.
    _outsideListener = EventListenerTouchOneByOne::create();
    _outsideListener->retain();
    _outsideListener->onTouchBegan = [this](Touch* touch, Event*) {
      if (_editing && touch && !hitTest(touch->getLocation())) {
        RefPtr<EditBox> alive(this);
        closeKeyboard();
      }
      return false;
    };
  }
  // Paired with the removal in didDetachWithIME(), so the listener hears touches only during
  // editing.
  getEventDispatcher()->addEventListenerWithFixedPriority(_outsideListener, -1);
  if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::didDetachWithIME() {
  RefPtr<EditBox> keep(this);
  // Cleared before the delegate call, so disabling or removing the box from there does not close
  // the keyboard a second time.
  _editing = false;
  if (_outsideListener) getEventDispatcher()->removeEventListener(_outsideListener);
  if (_delegate) _delegate->editBoxEditingDidEnd(this);
}

// Judges one character without its neighbours, so "+-" passes in NUMERIC mode. Order and count are
// not checked, and a caller who needs a number still has to parse the text.
bool EditBox::accepts(char32_t c) const {
  switch (_inputMode) {
    case InputMode::NUMERIC:
      return is_digit(c) || one_of(c, "+-");
    case InputMode::DECIMAL:
      return is_digit(c) || one_of(c, "+-.");
    case InputMode::PHONE_NUMBER:
      return is_digit(c) || one_of(c, "+-*#(), ");
    case InputMode::ANY:
      return c >= 0x20 || c == U'\n';
    default:
      return c >= 0x20 && c != 0x7F;
  }
}

// Takes characters until a return or the length limit. In a NUMERIC box holding "7", the input
// "12\n34" adds 1 and 2, stops at the line break and drops the rest: the text becomes "712",
// textChanged() runs, then keyboardReturn().
void EditBox::insertText(const char* text, size_t len) {
  if (!text) return;
  std::u32string typed = utf8_to_utf32(std::string(text, utf8_whole_prefix(text, len)));
  std::u32string current = utf8_to_utf32(_text);
  bool changed = false;
  bool returned = false;
  for (char32_t c : typed) {
    if (c == U'\r') c = U'\n';
    // Only a multi-line box keeps line breaks; elsewhere one is the return key.
    if (c == U'\n' && _inputMode != InputMode::ANY) {
      returned = true;
      break;
    }
    if (!accepts(c)) continue;
    // The limit counts code points and not bytes. Zero or a negative limit means no limit.
    if (_maxLength > 0 && current.size() >= static_cast<size_t>(_maxLength)) break;
    current.push_back(c);
    changed = true;
  }
  // Two delegate calls may follow, and either could release the box.
  RefPtr<EditBox> keep(this);
  if (changed) {
    _text = utf32_to_utf8(current);
    refreshLabels();
    textChanged();
  }
  if (returned) keyboardReturn();
}

void EditBox::deleteBackward() {
  std::u32string current = utf8_to_utf32(_text);
  if (current.empty()) return;
  // Removes one whole code point, however many bytes it takes in _text. An empty text returned
  // earlier, so the delegate hears only of real changes.
  current.pop_back();
  _text = utf32_to_utf8(current);
  RefPtr<EditBox> keep(this);
  refreshLabels();
  textChanged();
}

void EditBox::keyboardReturn() {
  RefPtr<EditBox> keep(this);
  // The delegate gets the return event while the box is still editing. Closing the keyboard comes
  // after it.
  if (_delegate) _delegate->editBoxReturn(this);
  closeKeyboard();
}

void EditBox::textChanged() {
  // A copy: the delegate may set another text while it reads this one.
  const std::string text = _text;
  if (_delegate) _delegate->editBoxTextChanged(this, text);
}

// Does nothing before init(), so setters called early just store their values. Exactly one label
// is visible afterwards, depending on whether _text is empty.
void EditBox::refreshLabels() {
  if (!_textLabel || !_placeholderLabel) return;
  std::string shown;
  if (_inputFlag == InputFlag::PASSWORD) {
    // Adds one mark per code point, so a three-character password shows three marks even if it
    // takes more bytes.
    for (size_t i = 0, n = utf8_to_utf32(_text).size(); i < n; ++i) shown += kPasswordMark;
  } else {
    shown = _text;
  }
  _textLabel->setString(shown);
  _textLabel->setTextColor(_fontColor);
  _textLabel->setVisible(!_text.empty());
  _placeholderLabel->setString(_placeHolder);
  _placeholderLabel->setTextColor(_placeholderColor);
  _placeholderLabel->setVisible(_text.empty());
}

void EditBox::copySpecialProperties(const Widget* model) {
  auto* box = dynamic_cast<const EditBox*>(model);
  if (!box) return;
  setFont(box->_fontName.c_str(), box->_fontSize);
  setPlaceholderFont(box->_placeholderFontName.c_str(), box->_placeholderFontSize);
  setFontColor(box->_fontColor);
  setPlaceholderFontColor(box->_placeholderColor);
  _maxLength = box->_maxLength;
  _inputMode = box->_inputMode;
  _inputFlag = box->_inputFlag;
  _returnType = box->_returnType;
  _placeHolder = box->_placeHolder;
  // Comes last because setText() refreshes the labels, and by then the placeholder and input flag
  // assigned directly above are in place.
  setText(box->_text.c_str());
}

}  // namespace ui
}  // namespace mirel2d
