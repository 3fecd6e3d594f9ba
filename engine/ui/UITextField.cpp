/*
 * Takes edits from the input method into a text node and reports them to a widget's listener. A
 * call such as insertText runs a hook that sets a flag, then the base class edit, then changed(),
 * whose handler is dispatchChanges in the widget. That function fits the widget to the node,
 * clears the flags it finds and sends their events; update runs it again for flags raised without
 * the handler. Text set through setString raises no flag. The handler points back at the widget,
 * so it must be cleared before the widget dies.
 */
#include "ui/UITextField.h"

#include <algorithm>
#include <cmath>

#include "base/StringUTF8.h"
#include "platform/FileUtils.h"

namespace mirel2d {
namespace ui {

namespace {

constexpr int kFieldRendererZ = -1;
constexpr float kDefaultFontSize = 12;

// The first `count` characters of text.
std::string leadingChars(const std::string& text, size_t count) {
  // The cut is made on UTF-32 characters, so a multi-byte character is never split: "né!" with a
  // count of 2 gives "né", which is 3 bytes.
  std::u32string chars = utf8_to_utf32(text);
  if (chars.size() <= count) return text;
  chars.resize(count);
  return utf32_to_utf8(chars);
}

// A name of a font file that opens is a TrueType font; anything else a system
// font (no name: the default face). True for a TrueType font.
bool applyFont(Label* label, const std::string& name, float size) {
  if (!name.empty() && FileUtils::getInstance()->isFileExist(name)) {
    // Starting from the label's present configuration keeps its other font settings; a file that
    // exists but does not load falls through to the system font below.
    TTFConfig config = label->getTTFConfig();
    config.fontFilePath = name;
    config.fontSize = size;
    if (label->setTTFConfig(config)) return true;
  }
  label->setSystemFontName(name);  // an empty name is the default face
  label->setSystemFontSize(size);
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// UIMXTextField

UIMXTextField* UIMXTextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
  return createAutoreleased<UIMXTextField>([&](UIMXTextField* f) {
    if (!f->init()) return false;
    applyFont(f, fontName, fontSize);
    f->setPlaceHolder(placeholder);
    return true;
  });
}

bool UIMXTextField::init() {
  if (!TextFieldTTF::init()) return false;
  applyFont(this, "", kDefaultFontSize);
  refreshDisplay();
  return true;
}

// Each entry that may reach the widget's listeners holds the node: a
// listener may let the widget go, and the widget holds the node's last
// reference, while the node still has work to do after the call.

bool UIMXTextField::attachWithIME() {
  // Already attached counts as success, with no hook call and no event; detachWithIME answers
  // false in the matching case.
  if (_attached) return true;
  const RefPtr<UIMXTextField> hold(this);
  bool ok = !onTextFieldAttachWithIME(this) && TextFieldTTF::attachWithIME();
  // The hook has set the flag by now. A refused or failed attach takes it back, or the next
  // dispatch would report an attach that never happened.
  if (!ok) _attachWithIMEFlag = false;
  return ok;
}

bool UIMXTextField::detachWithIME() {
  if (!_attached) return false;
  const RefPtr<UIMXTextField> hold(this);
  bool ok = !onTextFieldDetachWithIME(this) && TextFieldTTF::detachWithIME();
  if (!ok) _detachWithIMEFlag = false;
  return ok;
}

// The dispatcher may attach or detach without asking (another field took the
// input method): the flag is set here as well.
void UIMXTextField::didAttachWithIME() {
  const RefPtr<UIMXTextField> hold(this);
  // The base runs first and changed() last, so a listener told of the attach sees the node's
  // finished state.
  TextFieldTTF::didAttachWithIME();
  _attachWithIMEFlag = true;
  changed();
}

void UIMXTextField::didDetachWithIME() {
  const RefPtr<UIMXTextField> hold(this);
  TextFieldTTF::didDetachWithIME();
  _detachWithIMEFlag = true;
  changed();
}

void UIMXTextField::insertText(const char* text, size_t len) {
  // From here on len counts whole characters' bytes only. When nothing is left, neither the hook
  // nor the change handler runs.
  len = utf8_whole_prefix(text, len);
  if (!len) return;
  const RefPtr<UIMXTextField> hold(this);
  // False from the hook passes the text on, any newline included, to the base insert; true means
  // the hook has dealt with it.
  if (!onTextFieldInsertText(this, text, len)) TextFieldTTF::insertText(text, len);
  changed();
}

void UIMXTextField::deleteBackward() {
  std::u32string chars = utf8_to_utf32(_inputText);
  // The cursor counts characters, not bytes, and is clamped because it may lie past the end. With
  // "abc" and the cursor at 1, "a" is the character deleted; at 0 there is nothing before it and
  // the call ends. Without a cursor the last character goes.
  size_t at = _cursorEnabled ? std::min(_cursorPosition, chars.size()) : chars.size();
  if (at == 0) return;
  // This copy is made for the hook; the base class does its own removal.
  const std::string deleted = utf32_to_utf8(chars.substr(at - 1, 1));
  const RefPtr<UIMXTextField> hold(this);
  if (onTextFieldDeleteBackward(this, deleted.data(), deleted.size())) return;
  TextFieldTTF::deleteBackward();
  changed();
}

// A copy runs: the handler's owner may go (and clear it) while it runs.
void UIMXTextField::changed() {
  if (!_changeHandler) return;
  std::function<void()> handler = _changeHandler;
  handler();
}

bool UIMXTextField::onTextFieldAttachWithIME(TextFieldTTF*) {
  _attachWithIMEFlag = true;
  return false;
}

bool UIMXTextField::onTextFieldDetachWithIME(TextFieldTTF*) {
  _detachWithIMEFlag = true;
  return false;
}

bool UIMXTextField::onTextFieldInsertText(TextFieldTTF*, const char* text, size_t len) {
  if (!text) return true;
  // Trimmed again here because the hook is public and can be called without going through
  // insertText.
  const std::string given(text, utf8_whole_prefix(text, len));
  const size_t newline = given.find('\n');
  // With no newline, find gives npos and substr takes the whole text.
  const std::string body = given.substr(0, newline);
  // A lone return only lets the input method go; the base insert does that.
  if (body.empty()) return false;
  // Without a limit the base does the whole insert, so the hook just records it.
  if (!_maxLengthEnabled) {
    _insertTextFlag = true;
    return false;
  }
  // Under a limit the hook inserts the text itself. With a maximum of 10 and 8 characters present,
  // "hello" is cut to "he"; a full field inserts nothing and raises no insert flag.
  const std::string fit = fitting(body);
  if (!fit.empty()) {
    _insertTextFlag = true;
    // The qualified call goes straight to the base; the node's own insertText would enter this
    // hook again.
    TextFieldTTF::insertText(fit.data(), fit.size());
  }
  // The base was handed only the part before the newline, so the return must end input here. What
  // follows the newline is dropped.
  if (newline != std::string::npos) detachWithIME();
  return true;
}

bool UIMXTextField::onTextFieldDeleteBackward(TextFieldTTF*, const char*, size_t) {
  _deleteBackwardFlag = true;
  return false;
}

std::string UIMXTextField::fitting(const std::string& text) const {
  // A negative maximum counts as zero. The comparison below comes before the subtraction, which is
  // unsigned and would wrap to a huge number with, say, 8 characters and a limit of 5.
  const size_t limit = static_cast<size_t>(std::max(_maxLength, 0));
  return _charCount >= limit ? std::string() : leadingChars(text, limit - _charCount);
}

void UIMXTextField::setString(const std::string& text) {
  TextFieldTTF::setString(_maxLengthEnabled ? leadingChars(text, static_cast<size_t>(std::max(_maxLength, 0))) : text);
}

void UIMXTextField::setMaxLengthEnabled(bool enabled) {
  _maxLengthEnabled = enabled;
  // Setting the present text again cuts it if it is already too long.
  if (enabled) setString(_inputText);
}

void UIMXTextField::setMaxLength(int length) {
  _maxLength = length;
  if (_maxLengthEnabled) setString(_inputText);
}

void UIMXTextField::setPasswordText(const std::string& text) {
  std::string marks;
  // One mark string is added per character, so 3 characters with the mark "##" show as "######".
  // Label::setString changes what is drawn and bypasses the field's own setString, leaving the
  // input text alone.
  for (size_t n = utf8_to_utf32(text).size(); n > 0; --n) marks += _passwordStyleText;
  Label::setString(marks);
}

// ---------------------------------------------------------------------------
// TextField

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, int fontSize) {
  return createAutoreleased<TextField>([&](TextField* t) {
    if (!t->init()) return false;
    // Set before setFontName, which applies whatever size is stored.
    t->_fontSize = fontSize;
    t->setFontName(fontName);
    t->setPlaceHolder(placeholder);
    return true;
  });
}

// The node exists from construction, so a field made without init is still safe to use.
TextField::TextField() : _renderer(new UIMXTextField()) {
  _passwordStyleText = _renderer->getPasswordTextStyle();
  _renderer->setChangeHandler([this] { dispatchChanges(); });
}

TextField::~TextField() {
  // The node can outlive the widget while one of its own calls holds it; a handler left in place
  // would then run on a destroyed widget.
  _renderer->setChangeHandler(nullptr);
  _renderer->release();
}

bool TextField::init() {
  if (!Widget::init()) return false;
  // A second init finds the node already in place and does not add it twice.
  if (!_renderer->getParent()) {
    _renderer->init();
    addProtectedChild(_renderer, kFieldRendererZ);
  }
  setTouchEnabled(true);
  scheduleUpdate();
  rendererChanged();
  return true;
}

void TextField::dispatchChanges() {
  rendererChanged();
  if (_dispatching) return;  // a listener's own change: told by the loop below
  using Getter = bool (UIMXTextField::*)() const;
  using Setter = void (UIMXTextField::*)(bool);
  // The table gives the order of events, which differs from the enum's values: when one insert
  // both adds text and ends input, INSERT_TEXT comes before DETACH_WITH_IME if both flags are
  // waiting.
  static const struct {
    Getter pending;
    Setter clear;
    EventType type;
  } kOrder[] = {
      {&UIMXTextField::getAttachWithIME, &UIMXTextField::setAttachWithIME, EventType::ATTACH_WITH_IME},
      {&UIMXTextField::getInsertText, &UIMXTextField::setInsertText, EventType::INSERT_TEXT},
      {&UIMXTextField::getDeleteBackward, &UIMXTextField::setDeleteBackward, EventType::DELETE_BACKWARD},
      {&UIMXTextField::getDetachWithIME, &UIMXTextField::setDetachWithIME, EventType::DETACH_WITH_IME},
  };
  retain();  // a listener may drop the last other reference
  _dispatching = true;
  // Bounded: listeners that change the field each time cannot loop forever.
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    for (const auto& e : kOrder) {
      // The flag is cleared before the listener runs, so a change the listener makes raises it
      // anew and is told later. It is cleared without a listener too, so old changes do not reach
      // one added afterwards.
      if (!(_renderer->*e.pending)()) continue;
      (_renderer->*e.clear)(false);
      any = true;
      if (_eventCallback) {
        TextFieldCallback callback = _eventCallback;  // the listener may replace itself
        callback(this, e.type);
      }
    }
    if (!any) break;
  }
  // Flags still set after the eighth round wait for the next dispatch. The release comes last
  // because it may destroy this widget.
  _dispatching = false;
  release();
}

void TextField::update(float delta) {
  // Running the dispatch here also refits the widget after node setters that do not call
  // rendererChanged, such as setMaxLength.
  Widget::update(delta);
  dispatchChanges();
}

void TextField::setString(const std::string& text) {
  _renderer->setString(text);
  rendererChanged();
}

void TextField::setPlaceHolder(const std::string& text) {
  _renderer->setPlaceHolder(text);
  rendererChanged();
}

void TextField::setTextColor(const Color4B& color) {
  _textColor = color;
  _renderer->setTextColor(color);
}

void TextField::setFontSize(int size) {
  _fontSize = size;
  applyFont(_renderer, _fontName, static_cast<float>(size));
  rendererChanged();
}

void TextField::setFontName(const std::string& name) {
  _fontName = name;
  applyFont(_renderer, name, static_cast<float>(_fontSize));
  rendererChanged();
}

void TextField::setPasswordStyleText(const char* styleText) {
  if (!styleText || !*styleText) return;
  _renderer->setPasswordStyleText(styleText);
  _passwordStyleText = _renderer->getPasswordTextStyle();
}

void TextField::setTextAreaSize(const Size& size) {
  _renderer->setDimensions(size.width, size.height);
  rendererChanged();
}

Size TextField::getAutoRenderSize() {
  const float width = _renderer->getDimensions().width, height = _renderer->getDimensions().height;
  _renderer->setDimensions(0, 0);
  // Measured with the dimensions lifted, and copied before they are put back, since restoring them
  // changes the content size.
  const Size size = _renderer->getContentSize();
  _renderer->setDimensions(width, height);
  return size;
}

bool TextField::hitTest(const Vec2& pt) const {
  if (!_useTouchArea) return Widget::hitTest(pt);
  // The touch area sits at the anchor point the way the content does.
  const Vec2 local = convertToNodeSpace(pt);
  const Vec2& anchor = getAnchorPoint();
  // With a content width of 100, an anchor of 0.5 and a touch width of 40, the area runs from 50 -
  // 20 = 30 to 70. A point that converts to NaN or infinity is a miss.
  const Rect area(_contentSize.width * anchor.x - _touchSize.width * anchor.x,
                  _contentSize.height * anchor.y - _touchSize.height * anchor.y, _touchSize.width, _touchSize.height);
  return std::isfinite(local.x) && std::isfinite(local.y) && area.containsPoint(local);
}

bool TextField::onTouchBegan(Touch* touch, Event* event) {
  // Kept in a local, so the return does not read the widget after listeners have run.
  const bool inside = Widget::onTouchBegan(touch, event);
  if (inside) {
    attachWithIME();
  } else {
    didNotSelectSelf();
  }
  return inside;
}

void TextField::rendererChanged() {
  // A widget with a size of its own keeps it, whatever the node measures.
  if (_ignoreSize) {
    ProtectedNode::setContentSize(getVirtualRendererSize());
    onSizeChanged();
  }
}

void TextField::onSizeChanged() {
  Widget::onSizeChanged();
  adaptRenderers();
}

// Centres the node without scaling it: a 200 by 50 widget puts it at (100, 25).
void TextField::adaptRenderers() { _renderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2)); }

void TextField::copySpecialProperties(const Widget* model) {
  auto* t = dynamic_cast<const TextField*>(model);
  if (!t) return;
  _fontSize = t->_fontSize;
  setFontName(t->_fontName);
  setPlaceHolder(t->getPlaceHolder());
  setPlaceHolderColor(t->getPlaceHolderColor());
  setTextColor(t->_textColor);
  setPasswordEnabled(t->isPasswordEnabled());
  setPasswordStyleText(t->getPasswordStyleText());
  // The limit goes in before the text. If this field had a limit of 3 and the model one of 10 with
  // "abcdef", setting the text first would leave "abc".
  setMaxLength(t->getMaxLength());
  setMaxLengthEnabled(t->isMaxLengthEnabled());
  setString(t->getString());
  setTextHorizontalAlignment(t->getTextHorizontalAlignment());
  setTextVerticalAlignment(t->getTextVerticalAlignment());
  setTouchAreaEnabled(t->_useTouchArea);
  setTouchSize(t->_touchSize);
}

}  // namespace ui
}  // namespace mirel2d
