/*
 * Implements three text widgets, each drawing through one Label that it creates in its constructor
 * and owns. Setters pass the font or text to the label, then size the widget: to the label's own
 * size when _ignoreSize is set, otherwise to _customSize. onSizeChanged then leads to
 * adaptRenderers, where followLabel centres the label and scales it to fit. The label must
 * therefore have its new content before the widget is measured. init attaches the label as a
 * protected child, and copySpecialProperties rebuilds a copy by running the same setters on the
 * model's values.
 */
#include <algorithm>
#include <cmath>

#include "2d/Label.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "ui/UIText.h"

namespace mirel2d {
namespace ui {

namespace {

constexpr int kTextLabelZ = -1;
// How much a pressed text with touch scaling grows.
constexpr float kPressedScaleOffset = 0.1f;

Color4B bytes(const Color4F& c) {
  // Clamping comes first so that the cast stays within a byte, and adding 0.5 rounds to the
  // nearest value: 0.5 becomes 127.5, then 128, while 1.7 becomes 255.
  const auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return Color4B(b(c.r), b(c.g), b(c.b), b(c.a));
}

bool endsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  // Compares backwards from the last character without regard to case, so "Arial.TTF" ends with
  // ".ttf". The length test must come first, or a short name would be read past its beginning.
  return s.size() >= t.size() && std::equal(t.rbegin(), t.rend(), s.rbegin(),
                                            [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// A widget as big as its label unless it has a size of its own.
void followLabel(Label* label, const Size& contentSize, bool ignoreSize) {
  if (!label) return;
  const Size& s = label->getContentSize();
  label->setPosition(Vec2(contentSize.width / 2, contentSize.height / 2));
  // A widget that took its size from the label needs no scaling. An empty label also stays at
  // scale 1, as its zero width or height would be a divisor below.
  if (ignoreSize || s.width <= 0 || s.height <= 0) {
    label->setScale(1.0f);
  } else {
    // The axes scale separately, so text may be stretched: an 80 by 20 label in a 200 by 30 widget
    // gets 2.5 across and 1.5 up.
    label->setScaleX(contentSize.width / s.width);
    label->setScaleY(contentSize.height / s.height);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Text

Text* Text::create(const std::string& textContent, const std::string& fontName, float fontSize) {
  return createAutoreleased<Text>([&](Text* t) { return t->init(textContent, fontName, fontSize); });
}

// The label exists from construction, so a widget made without init is still safe to use.
Text::Text() : _labelRenderer(new Label()) {}
// Gives back the reference that came with new in the constructor.
Text::~Text() { _labelRenderer->release(); }

bool Text::init() {
  if (!Widget::init()) return false;
  // The parent check lets init run again without adding the label twice.
  if (!_labelRenderer->getParent()) addProtectedChild(_labelRenderer, kTextLabelZ);
  // Applying the stored name also settles _type, which setFontSize needs to choose its branch.
  setFontName(_fontName);
  setFontSize(_fontSize);
  return true;
}

bool Text::init(const std::string& textContent, const std::string& fontName, float fontSize) {
  if (!init()) return false;
  // The name goes first, opened at the size stored so far; setFontSize then changes the size of
  // the font that was picked.
  setFontName(fontName);
  setFontSize(fontSize);
  setString(textContent);
  return true;
}

void Text::labelChanged() {
  // With a label of 80 by 20 and a custom size of 200 by 50, the widget becomes 80 by 20 when
  // _ignoreSize is set, otherwise 200 by 50 with the label scaled by 2.5.
  ProtectedNode::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
  onSizeChanged();
}

void Text::setString(const std::string& text) {
  _labelRenderer->setString(text);
  labelChanged();
}

const std::string& Text::getString() const { return _labelRenderer->getString(); }

ssize_t Text::getStringLength() const { return _labelRenderer->getStringLength(); }

// The size is kept only when the font opens at it, so that it is the size drawn.
void Text::setFontSize(float size) {
  bool opened = false;
  if (_type == Type::SYSTEM) {
    _labelRenderer->setSystemFontSize(size);
    // Reading the size back tells whether the label took it; a system font gives no result to test
    // here.
    opened = _labelRenderer->getSystemFontSize() == size;
  } else {
    // The configuration is a copy of the label's own, so the font file stays the same and just the
    // size changes.
    TTFConfig config = _labelRenderer->getTTFConfig();
    config.fontSize = size;
    opened = _labelRenderer->setTTFConfig(config);
  }
  // After a failure _fontSize keeps its earlier value, which a later setFontName will use.
  if (opened) _fontSize = size;
  labelChanged();
}

void Text::setFontName(const std::string& name) {
  // The requested name is kept even when the label falls back to another font, and it is the name
  // a copy of this widget will ask for.
  _fontName = name;
  // A name of a .ttf file that exists is a TrueType font; anything else a
  // system font (which the label opens as a file when there is one, and
  // draws in its default font when nothing opens).
  if (endsWith(name, ".ttf") && FileUtils::getInstance()->isFileExist(name)) {
    TTFConfig config = _labelRenderer->getTTFConfig();
    config.fontFilePath = name;
    config.fontSize = _fontSize;
    if (_labelRenderer->setTTFConfig(config)) {
      // Set only once the label has accepted the file; until then setFontSize must go on treating
      // the font as it was before.
      _type = Type::TTF;
      labelChanged();
      return;
    }
    // A .ttf file that exists but does not open carries on into the system font path below.
    log("Text: cannot open the font '%s'; a system font is used", name.c_str());
  }
  _labelRenderer->setSystemFontName(name);  // no name: the label's default face
  _labelRenderer->setSystemFontSize(_fontSize);
  _type = Type::SYSTEM;
  labelChanged();
}

Size Text::getAutoRenderSize() {
  const Size area = _textAreaSize;
  // Zero dimensions lift the text area so the label takes its natural size. The area is restored
  // before returning and labelChanged is not called, so the widget's own size does not move.
  _labelRenderer->setDimensions(0, 0);
  const Size size = _labelRenderer->getContentSize();
  _labelRenderer->setDimensions(area.width, area.height);
  return size;
}

void Text::setTextAreaSize(const Size& size) {
  // Remembered apart from the label because getAutoRenderSize has to put it back.
  _textAreaSize = size;
  _labelRenderer->setDimensions(size.width, size.height);
  labelChanged();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { _labelRenderer->setHorizontalAlignment(alignment); }
TextHAlignment Text::getTextHorizontalAlignment() const { return _labelRenderer->getHorizontalAlignment(); }
void Text::setTextVerticalAlignment(TextVAlignment alignment) { _labelRenderer->setVerticalAlignment(alignment); }
TextVAlignment Text::getTextVerticalAlignment() const { return _labelRenderer->getVerticalAlignment(); }
void Text::setTextColor(const Color4B& color) { _labelRenderer->setTextColor(color); }
const Color4B& Text::getTextColor() const { return _labelRenderer->getTextColor(); }

void Text::enableShadow(const Color4B& shadowColor, const Size& offset, int blurRadius) {
  _labelRenderer->enableShadow(shadowColor, offset, blurRadius);
}
void Text::enableOutline(const Color4B& outlineColor, int outlineSize) {
  _labelRenderer->enableOutline(outlineColor, outlineSize);
  // The label is measured again in case the outline changes its size.
  labelChanged();
}
void Text::enableGlow(const Color4B& glowColor) { _labelRenderer->enableGlow(glowColor); }
void Text::disableEffect() {
  _labelRenderer->disableEffect();
  labelChanged();
}
void Text::disableEffect(LabelEffect effect) {
  _labelRenderer->disableEffect(effect);
  labelChanged();
}
bool Text::isShadowEnabled() const { return _labelRenderer->isShadowEnabled(); }
Size Text::getShadowOffset() const { return _labelRenderer->getShadowOffset(); }
float Text::getShadowBlurRadius() const { return _labelRenderer->getShadowBlurRadius(); }
// The label holds its effect colours as floats, so they are converted to bytes on the way out.
Color4B Text::getShadowColor() const { return bytes(_labelRenderer->getShadowColor()); }
int Text::getOutlineSize() const { return _labelRenderer->getOutlineSize(); }
LabelEffect Text::getLabelEffectType() const { return _labelRenderer->getLabelEffectType(); }
Color4B Text::getEffectColor() const { return bytes(_labelRenderer->getEffectColor()); }

Size Text::getVirtualRendererSize() const { return _labelRenderer->getContentSize(); }
Node* Text::getVirtualRenderer() { return _labelRenderer; }

void Text::onPressStateChangedToNormal() {
  // Puts back the scale saved on press instead of 1, because followLabel may have scaled the label
  // to fit a custom size.
  if (_touchScaleChangeEnabled) _labelRenderer->setScale(_normalScaleValueX, _normalScaleValueY);
}

void Text::onPressStateChangedToPressed() {
  if (!_touchScaleChangeEnabled) return;
  // The scale must be saved before it is changed, as the return to normal relies on it. The offset
  // is added, not multiplied: a scale of 1 becomes 1.1 and a scale of 2 becomes 2.1.
  _normalScaleValueX = _labelRenderer->getScaleX();
  _normalScaleValueY = _labelRenderer->getScaleY();
  _labelRenderer->setScale(_normalScaleValueX + kPressedScaleOffset, _normalScaleValueY + kPressedScaleOffset);
}

void Text::onSizeChanged() {
  Widget::onSizeChanged();
  adaptRenderers();
}

void Text::adaptRenderers() { followLabel(_labelRenderer, _contentSize, _ignoreSize); }

void Text::copySpecialProperties(const Widget* model) {
  auto* t = dynamic_cast<const Text*>(model);
  // A model of another type leaves this widget as it is.
  if (!t) return;
  // The same order as in init: the name picks the font type, then the size is applied to it.
  setFontName(t->_fontName);
  setFontSize(t->_fontSize);
  setString(t->getString());
  setTouchScaleChangeEnabled(t->_touchScaleChangeEnabled);
  setTextAreaSize(t->_textAreaSize);
  setTextHorizontalAlignment(t->getTextHorizontalAlignment());
  setTextVerticalAlignment(t->getTextVerticalAlignment());
  setTextColor(t->getTextColor());
}

// ---------------------------------------------------------------------------
// TextAtlas

TextAtlas* TextAtlas::create(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
  return createAutoreleased<TextAtlas>([&](TextAtlas* t) {
    if (!t->init()) return false;
    t->setProperty(stringValue, charMapFile, itemWidth, itemHeight, startCharMap);
    return true;
  });
}

TextAtlas::TextAtlas() : _labelAtlasRenderer(new Label()) {}
TextAtlas::~TextAtlas() { _labelAtlasRenderer->release(); }

bool TextAtlas::init() {
  if (!Widget::init()) return false;
  if (!_labelAtlasRenderer->getParent()) addProtectedChild(_labelAtlasRenderer, kTextLabelZ);
  return true;
}

void TextAtlas::setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap) {
  // The arguments are stored even if the map fails to load, since copySpecialProperties passes
  // them on to a copy.
  _stringValue = stringValue;
  _charMapFileName = charMapFile;
  _itemWidth = itemWidth;
  _itemHeight = itemHeight;
  _startCharMap = startCharMap;
  // The first byte is read as unsigned so that it cannot turn negative: "0" gives 48, and a byte
  // of 0xC3 gives 195, not -61. With no start character the map begins at 0.
  const int start = startCharMap.empty() ? 0 : static_cast<unsigned char>(startCharMap[0]);
  // A cell size of zero or less is turned down before the label is asked to load anything.
  if (itemWidth <= 0 || itemHeight <= 0 ||
      !_labelAtlasRenderer->setCharMap(charMapFile, itemWidth, itemHeight, start)) {
    log("TextAtlas: cannot use the character map '%s'", charMapFile.c_str());
  }
  // Comes after the map so that the text is measured with the new cells. It runs after a failure
  // too, which keeps the string and the widget's size in step.
  setString(stringValue);
}

void TextAtlas::setString(const std::string& value) {
  _stringValue = value;
  _labelAtlasRenderer->setString(value);
  ProtectedNode::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
  onSizeChanged();
}

const std::string& TextAtlas::getString() const { return _stringValue; }
// Counts bytes, not characters: "é" in UTF-8 counts as 2.
ssize_t TextAtlas::getStringLength() const { return static_cast<ssize_t>(_stringValue.size()); }
Size TextAtlas::getVirtualRendererSize() const { return _labelAtlasRenderer->getContentSize(); }
Node* TextAtlas::getVirtualRenderer() { return _labelAtlasRenderer; }

void TextAtlas::onSizeChanged() {
  Widget::onSizeChanged();
  adaptRenderers();
}

void TextAtlas::adaptRenderers() { followLabel(_labelAtlasRenderer, _contentSize, _ignoreSize); }

void TextAtlas::copySpecialProperties(const Widget* model) {
  if (auto* t = dynamic_cast<const TextAtlas*>(model))
    setProperty(t->_stringValue, t->_charMapFileName, t->_itemWidth, t->_itemHeight, t->_startCharMap);
}

// ---------------------------------------------------------------------------
// TextBMFont

TextBMFont* TextBMFont::create(const std::string& text, const std::string& filename) {
  return createAutoreleased<TextBMFont>([&](TextBMFont* t) {
    if (!t->init()) return false;
    // The font goes in before the text, so the final measurement is made with both in place.
    t->setFntFile(filename);
    t->setString(text);
    return true;
  });
}

TextBMFont::TextBMFont() : _labelBMFontRenderer(new Label()) {}
TextBMFont::~TextBMFont() { _labelBMFontRenderer->release(); }

bool TextBMFont::init() {
  if (!Widget::init()) return false;
  if (!_labelBMFontRenderer->getParent()) addProtectedChild(_labelBMFontRenderer, kTextLabelZ);
  return true;
}

void TextBMFont::setFntFile(const std::string& fileName) {
  _fntFileName = fileName;
  // An empty name is never tried; it counts as a failure and is logged like one.
  _fntFileHasInit = !fileName.empty() && _labelBMFontRenderer->setBMFontFilePath(fileName, nullptr, Vec2(), 0);
  if (!_fntFileHasInit) log("TextBMFont: cannot read the font '%s'", fileName.c_str());
  // The text comes from _stringValue because the label may be a new one from resetRender that has
  // none yet.
  _labelBMFontRenderer->setString(_stringValue);
  labelChanged();
}

void TextBMFont::setString(const std::string& value) {
  _stringValue = value;
  _labelBMFontRenderer->setString(value);
  labelChanged();
}

ssize_t TextBMFont::getStringLength() const { return _labelBMFontRenderer->getStringLength(); }

// The new label is in place before the old one leaves: its exit handlers may
// reset the widget again.
void TextBMFont::resetRender() {
  Label* old = _labelBMFontRenderer;
  // Noted before anything changes, since removing the old label below clears its parent.
  const bool shown = old->getParent() != nullptr;
  _labelBMFontRenderer = new Label();
  if (shown) removeProtectedChild(old);
  old->release();
  // Suppose A is being replaced by B and removing A resets the widget again. The nested call swaps
  // B for C and does not add it, as B has no parent yet; this line then adds C. The parent check
  // covers a label that was attached in the meantime.
  if (shown && !_labelBMFontRenderer->getParent()) addProtectedChild(_labelBMFontRenderer, kTextLabelZ);
  // Loading the font again also restores the text and resizes the widget.
  if (!_fntFileName.empty()) setFntFile(_fntFileName);
}

void TextBMFont::labelChanged() {
  ProtectedNode::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
  onSizeChanged();
}

Size TextBMFont::getVirtualRendererSize() const { return _labelBMFontRenderer->getContentSize(); }
Node* TextBMFont::getVirtualRenderer() { return _labelBMFontRenderer; }

void TextBMFont::onSizeChanged() {
  Widget::onSizeChanged();
  adaptRenderers();
}

void TextBMFont::adaptRenderers() { followLabel(_labelBMFontRenderer, _contentSize, _ignoreSize); }

void TextBMFont::copySpecialProperties(const Widget* model) {
  auto* t = dynamic_cast<const TextBMFont*>(model);
  if (!t) return;
  // Stored directly because setFntFile passes it to the label, which saves measuring the text once
  // in the old font.
  _stringValue = t->_stringValue;
  setFntFile(t->_fntFileName);
}

}  // namespace ui
}  // namespace mirel2d
