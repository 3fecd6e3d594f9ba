/*
 * Shows a button as one of three stacked nine-slice renderers, for normal, pressed and disabled,
 * with an optional title label over them. The normal image, or the title when there is no such
 * image, decides the natural size; size changes go through onSizeChanged to adaptRenderers, which
 * keeps all three renderers and the title aligned. The press-state handlers choose the visible
 * renderer through showOnly and fall back to the normal one, zoomed or gray, when a texture is
 * absent. init must run before the load methods, while the label is made on first use by a title
 * setter.
 */
#include <algorithm>

#include "2d/Label.h"
#include "ui/UIControls.h"
#include "ui/UITextureLoading.h"

namespace mirel2d {
namespace ui {

namespace {
// All three backgrounds share one z, as only one is visible at a time; the title's higher z keeps
// it above them.
constexpr int kButtonRendererZ = -2;
constexpr int kTitleZ = -1;
}  // namespace

Button* Button::create(const std::string& normal, const std::string& selected, const std::string& disabled,
                       TextureResType type) {
  return createAutoreleased<Button>([&](Button* b) { return b->init(normal, selected, disabled, type); });
}

bool Button::init() {
  if (!Widget::init()) return false;
  // Pointers to the members are listed, so the loop fills the fields themselves.
  Scale9Sprite** renderers[] = {&_normalRenderer, &_clickedRenderer, &_disabledRenderer};
  for (Scale9Sprite** r : renderers) {
    *r = Scale9Sprite::create();
    (*r)->setScale9Enabled(false);
    addProtectedChild(*r, kButtonRendererZ);
  }
  _clickedRenderer->setVisible(false);
  _disabledRenderer->setVisible(false);
  setTouchEnabled(true);
  return true;
}

bool Button::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                  TextureResType type) {
  // Creates the renderers that loadTextures then fills.
  if (!init()) return false;
  loadTextures(normal, selected, disabled, type);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType type) {
  loadTextureNormal(normal, type);
  loadTexturePressed(selected, type);
  loadTextureDisabled(disabled, type);
}

// The only one of the three loads that changes the button's size. _normalLoaded and
// _normalTextureSize are set first because getVirtualRendererSize reads them. At the end the
// current bright value is set again, so a load does not enable or disable the button.
void Button::loadTextureNormal(const std::string& name, TextureResType type) {
  _normalFile = ResourceData(static_cast<int>(type), name);
  _normalLoaded = textures::load(_normalRenderer, name, type, _capInsetsNormal);
  _normalTextureSize = _normalRenderer ? _normalRenderer->getOriginalSize() : Size();
  ProtectedNode::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
  onSizeChanged();
  setBrightStyle(BrightStyle::NONE);
  setBright(_bright);
}

// Leaves the content size alone: the pressed image is stretched to the button. _pressedLoaded is
// consulted at the next press to choose between this image and a zoomed normal one.
void Button::loadTexturePressed(const std::string& name, TextureResType type) {
  _pressedFile = ResourceData(static_cast<int>(type), name);
  _pressedLoaded = textures::load(_clickedRenderer, name, type, _capInsetsPressed);
  adaptRenderers();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
  _disabledFile = ResourceData(static_cast<int>(type), name);
  _disabledLoaded = textures::load(_disabledRenderer, name, type, _capInsetsDisabled);
  adaptRenderers();
}

// The resets go through the ordinary loads with the recorded type, so file record, loaded flag and
// layout are updated together.
void Button::resetNormalRender() { loadTextureNormal("", static_cast<TextureResType>(_normalFile.type)); }
void Button::resetPressedRender() { loadTexturePressed("", static_cast<TextureResType>(_pressedFile.type)); }
void Button::resetDisabledRender() { loadTextureDisabled("", static_cast<TextureResType>(_disabledFile.type)); }

void Button::setScale9Enabled(bool enabled) {
  _scale9Enabled = enabled;
  for (Scale9Sprite* r : {_normalRenderer, _clickedRenderer, _disabledRenderer})
    if (r) r->setScale9Enabled(enabled);
  if (enabled && _ignoreSize) {
    // A nine-slice button takes the size it is given.
    _customSize = _contentSize;
    // From here on ignoreContentAdaptWithSize(true) is refused until slicing is turned off, and
    // turning it off does not restore the flag.
    _ignoreSize = false;
  }
  adaptRenderers();
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
  if (_scale9Enabled && ignore) return;  // a nine-slice button keeps its size
  Widget::ignoreContentAdaptWithSize(ignore);
}

void Button::setCapInsets(const Rect& capInsets) {
  setCapInsetsNormalRenderer(capInsets);
  setCapInsetsPressedRenderer(capInsets);
  setCapInsetsDisabledRenderer(capInsets);
}

void Button::setCapInsetsNormalRenderer(const Rect& capInsets) {
  // The insets are stored as well as applied, because the next load of this texture passes the
  // stored ones on.
  _capInsetsNormal = capInsets;
  if (_normalRenderer) _normalRenderer->setCapInsets(capInsets);
}
void Button::setCapInsetsPressedRenderer(const Rect& capInsets) {
  _capInsetsPressed = capInsets;
  if (_clickedRenderer) _clickedRenderer->setCapInsets(capInsets);
}
void Button::setCapInsetsDisabledRenderer(const Rect& capInsets) {
  _capInsetsDisabled = capInsets;
  if (_disabledRenderer) _disabledRenderer->setCapInsets(capInsets);
}

// An image wins over the title even if the title is larger. With neither, the size is zero.
Size Button::getVirtualRendererSize() const {
  if (_normalLoaded) return _normalTextureSize;
  return _titleRenderer ? _titleRenderer->getContentSize() : Size();
}

Node* Button::getVirtualRenderer() {
  if (!_bright) return _disabledRenderer;
  return _brightStyle == BrightStyle::HIGHLIGHT ? _clickedRenderer : _normalRenderer;
}

void Button::onSizeChanged() {
  Widget::onSizeChanged();
  adaptRenderers();
}

// The hidden renderers are laid out too, so a change of press state only has to switch visibility.
void Button::adaptRenderers() {
  if (!_normalRenderer) return;
  const Vec2 centre(_contentSize.width / 2, _contentSize.height / 2);
  for (Scale9Sprite* r : {_normalRenderer, _clickedRenderer, _disabledRenderer}) {
    r->setPreferredSize(_contentSize);
    r->setPosition(centre);
    r->setFlippedX(_flippedX);
    r->setFlippedY(_flippedY);
  }
  if (_titleRenderer) {
    // The label gets the whole button as its box, and the alignment then places the text inside
    // it.
    _titleRenderer->setDimensions(_contentSize.width, _contentSize.height);
    _titleRenderer->setAlignment(_titleH, _titleV);
    _titleRenderer->setPosition(centre);
  }
}

// Clears what the previous state left behind, namely zoom and gray, on all renderers and the
// title. A handler that wants either has to set it after this call.
void Button::showOnly(Scale9Sprite* shown) {
  for (Scale9Sprite* r : {_normalRenderer, _clickedRenderer, _disabledRenderer}) {
    r->setVisible(r == shown);
    r->setScale(1.0f);
    r->setState(Scale9Sprite::State::NORMAL);
  }
  if (_titleRenderer) _titleRenderer->setScale(1.0f);
}

void Button::onPressStateChangedToNormal() {
  if (!_normalRenderer) return;
  showOnly(_normalRenderer);
}

void Button::onPressStateChangedToPressed() {
  if (!_normalRenderer) return;
  // Without a pressed texture, the pressed look is the normal one zoomed.
  Scale9Sprite* shown = _pressedLoaded ? _clickedRenderer : _normalRenderer;
  showOnly(shown);
  // With a pressed texture the zoom is added only if _pressedActionEnabled asks for it. A
  // _zoomScale of 0.1 scales background and title alike to 1.1.
  if (_pressedActionEnabled || !_pressedLoaded) {
    shown->setScale(1.0f + _zoomScale);
    if (_titleRenderer) _titleRenderer->setScale(1.0f + _zoomScale);
  }
}

void Button::onPressStateChangedToDisabled() {
  if (!_normalRenderer) return;
  if (_disabledLoaded) {
    showOnly(_disabledRenderer);
  } else {
    showOnly(_normalRenderer);
    // Set after showOnly, which puts every renderer back to NORMAL.
    _normalRenderer->setState(Scale9Sprite::State::GRAY);
  }
}

void Button::createTitleRenderer() {
  // Title setters call this first and may come in any order; only the first call builds the label,
  // from the font and alignment fields as they are then.
  if (_titleRenderer) return;
  _titleRenderer = Label::createWithSystemFont("", _titleFontName, _titleFontSize, Size(), _titleH, _titleV);
  addProtectedChild(_titleRenderer, kTitleZ);
  adaptRenderers();
}

void Button::setTitleText(const std::string& text) {
  createTitleRenderer();
  _titleRenderer->setString(text);
  if (_ignoreSize && !_normalLoaded) {
    // A button without an image is as big as its title.
    _titleRenderer->setDimensions(0, 0);
    // The dimensions were cleared just before, since a box left by an earlier layout would
    // otherwise be measured in place of the text. onSizeChanged below gives the label a fixed box
    // again.
    ProtectedNode::setContentSize(_titleRenderer->getContentSize());
  }
  onSizeChanged();
}

std::string Button::getTitleText() const { return _titleRenderer ? _titleRenderer->getString() : std::string(); }

void Button::setTitleFontName(const std::string& name) {
  createTitleRenderer();
  _titleFontName = name;
  _titleRenderer->setSystemFontName(name);
}

void Button::setTitleFontSize(float size) {
  createTitleRenderer();
  _titleFontSize = size;
  _titleRenderer->setSystemFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
  createTitleRenderer();
  _titleRenderer->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const {
  // Without a label there is no colour to ask for, and asking does not create one. The alpha is
  // dropped, matching setTitleColor, which always sets 255.
  if (!_titleRenderer) return Color3B::WHITE;
  const Color4B& c = _titleRenderer->getTextColor();
  return Color3B(c.r, c.g, c.b);
}

void Button::setTitleAlignment(TextHAlignment h) { setTitleAlignment(h, _titleV); }

void Button::setTitleAlignment(TextHAlignment h, TextVAlignment v) {
  // The label is created before the fields change; adaptRenderers then hands it the new alignment.
  createTitleRenderer();
  _titleH = h;
  _titleV = v;
  adaptRenderers();
}

void Button::copySpecialProperties(const Widget* model) {
  auto* b = dynamic_cast<const Button*>(model);
  if (!b) return;
  // The insets are assigned before the loads that use them, and slicing is switched on only after
  // the normal image has set the size it may freeze.
  _capInsetsNormal = b->_capInsetsNormal;
  _capInsetsPressed = b->_capInsetsPressed;
  _capInsetsDisabled = b->_capInsetsDisabled;
  loadTextureNormal(b->_normalFile.file, static_cast<TextureResType>(b->_normalFile.type));
  loadTexturePressed(b->_pressedFile.file, static_cast<TextureResType>(b->_pressedFile.type));
  loadTextureDisabled(b->_disabledFile.file, static_cast<TextureResType>(b->_disabledFile.type));
  setScale9Enabled(b->_scale9Enabled);
  setPressedActionEnabled(b->_pressedActionEnabled);
  setZoomScale(b->_zoomScale);
  // A model without a title leaves this button without a label. The font fields precede
  // setTitleText, because creating the label reads them.
  if (b->_titleRenderer) {
    _titleFontName = b->_titleFontName;
    _titleFontSize = b->_titleFontSize;
    setTitleText(b->getTitleText());
    setTitleColor(b->getTitleColor());
    setTitleAlignment(b->_titleH, b->_titleV);
  }
}

}  // namespace ui
}  // namespace mirel2d
