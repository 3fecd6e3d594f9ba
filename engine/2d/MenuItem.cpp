/*
 * Implements activatable nodes that show their selected and disabled states by scale and colour,
 * by switching images, or by passing the state on to a sub-item. An owner such as Menu calls
 * selected, unselected and activate; the overrides update the look and rely on the base class for
 * the flags and the callback. Every init method here ends up in initWithCallback, which enables
 * the item and so has to come before work that depends on _enabled. Labels, images and sub-items
 * are children whose enter and exit handlers can call back into the item, so the setters store the
 * new pointer before they add or remove anything. The content size follows the shown child,
 * because Menu tests touches against it.
 */
#include "2d/MenuItem.h"

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"

namespace mirel2d {

namespace {
constexpr int kNormalTag = 0x8001;
constexpr int kSelectedTag = 0x8002;
constexpr int kDisabledTag = 0x8003;
constexpr int kCurrentItemTag = 0x5001;

// Shared defaults that initWithString copies into each font item; changing them later leaves
// existing items as they are.
std::string g_fontName = "Marker Felt";
int g_fontSize = 32;
}  // namespace

// ---- MenuItem
MenuItem* MenuItem::create(const MenuCallback& callback) {
  auto* item = new MenuItem();
  item->initWithCallback(callback);
  item->autorelease();
  return item;
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
  // The centre anchor matters to Menu's alignment methods, which set the position of each item's
  // centre.
  setAnchorPoint(Vec2(0.5f, 0.5f));
  _callback = callback;
  _enabled = true;
  _selected = false;
  return true;
}

Rect MenuItem::rect() const {
  const Size& size = getContentSize();
  const Vec2& anchor = getAnchorPoint();
  // The item's own scale is not applied. At position (100, 50) with size 40x20 and a centred
  // anchor, the result starts at (80, 40).
  return Rect(getPositionX() - size.width * anchor.x, getPositionY() - size.height * anchor.y, size.width, size.height);
}

void MenuItem::activate() {
  if (!_enabled || !_callback) return;
  // Held until after the callback returns, since the final release may delete this item.
  retain();
  MenuCallback callback = _callback;  // the callback may replace itself
  callback(this);
  release();
}

// ---- MenuItemLabel
MenuItemLabel::~MenuItemLabel() {
  // Balances the retain in setLabel, which is separate from the parent's hold on its child.
  if (_label) _label->release();
}

bool MenuItemLabel::initWithLabel(Node* label, const MenuCallback& callback) {
  initWithCallback(callback);
  _originalScale = 1.0f;
  _colorBackup = Color3B::WHITE;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  // Comes last because it adds the label as a child and takes over its size.
  setLabel(label);
  return true;
}

void MenuItemLabel::setLabel(Node* label) {
  if (label == _label) return;
  // The new label is the item's before its enter and the old one's exit
  // handlers run: they may set yet another, which then wins.
  RefPtr<Node> keep(label);
  Node* old = _label;
  if (label) {
    label->retain();
    // Anchoring the label's corner at the item's origin makes it fill exactly the box that the
    // content size describes.
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(0, 0);
  }
  _label = label;
  if (label) addChild(label);
  if (old) {
    removeChild(old, true);
    old->release();
  }
  // Skipped when a handler has set another label meanwhile, as that call has already set the size.
  // A null label leaves the old size in place.
  if (label && _label == label) setContentSize(label->getContentSize());
}

std::string MenuItemLabel::getString() const {
  auto* protocol = dynamic_cast<LabelProtocol*>(_label);
  return protocol ? protocol->getString() : std::string();
}

void MenuItemLabel::setString(const std::string& text) {
  if (auto* protocol = dynamic_cast<LabelProtocol*>(_label)) protocol->setString(text);
  // A new text changes the label's size, and the touch area has to follow it.
  if (_label) setContentSize(_label->getContentSize());
}

void MenuItemLabel::activate() {
  if (!_enabled) return;
  // Puts the scale back before the callback, also for a caller that activates without calling
  // unselected() first.
  setScale(_originalScale);
  MenuItem::activate();
}

void MenuItemLabel::selected() {
  if (!_enabled) return;
  MenuItem::selected();
  // The scale is saved at each selection, so one set by the owner survives: 2.0 grows to 2.4 and
  // returns to 2.0. Calls must alternate with unselected(), or the enlarged scale is saved as the
  // original.
  _originalScale = getScale();
  setScale(_originalScale * 1.2f);
}

void MenuItemLabel::unselected() {
  if (!_enabled) return;
  MenuItem::unselected();
  setScale(_originalScale);
}

void MenuItemLabel::setEnabled(bool enabled) {
  // Colours are swapped only on a real change. Disabling twice would otherwise back up the
  // disabled colour and lose the item's own.
  if (_enabled != enabled) {
    if (!enabled) {
      _colorBackup = getColor();
      setColor(_disabledColor);
    } else {
      setColor(_colorBackup);
    }
  }
  MenuItem::setEnabled(enabled);
}

// ---- MenuItemAtlasFont
bool MenuItemAtlasFont::initWithString(const std::string& value, const std::string& charMapFile, int itemWidth,
                                       int itemHeight, char startCharMap, const MenuCallback& callback) {
  // The cast keeps a start character above 127 from turning negative where char is signed.
  Label* label = Label::createWithCharMap(charMapFile, itemWidth, itemHeight, static_cast<unsigned char>(startCharMap));
  if (!label) return false;
  label->setString(value);
  return initWithLabel(label, callback);
}

// ---- MenuItemFont
void MenuItemFont::setFontSize(int size) { g_fontSize = size; }
int MenuItemFont::getFontSize() { return g_fontSize; }
void MenuItemFont::setFontName(const std::string& name) { g_fontName = name; }
const std::string& MenuItemFont::getFontName() { return g_fontName; }

bool MenuItemFont::initWithString(const std::string& value, const MenuCallback& callback) {
  _fontName = g_fontName;
  _fontSize = g_fontSize;
  Label* label = Label::createWithSystemFont(value, _fontName, float(_fontSize));
  return initWithLabel(label, callback);
}

void MenuItemFont::recreateLabel() {
  // The text has to be read before setLabel drops the label that holds it.
  std::string text = getString();
  setLabel(Label::createWithSystemFont(text, _fontName, float(_fontSize)));
}

void MenuItemFont::setFontSizeObj(int size) {
  _fontSize = size;
  recreateLabel();
}

void MenuItemFont::setFontNameObj(const std::string& name) {
  _fontName = name;
  recreateLabel();
}

// ---- MenuItemSprite
MenuItemSprite::~MenuItemSprite() = default;

bool MenuItemSprite::initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                          const MenuCallback& callback) {
  // Sets _enabled and _selected first, because each image setter below decides visibility from
  // them.
  initWithCallback(callback);
  setNormalImage(normalSprite);
  setSelectedImage(selectedSprite);
  setDisabledImage(disabledSprite);
  if (_normalImage) setContentSize(_normalImage->getContentSize());
  setCascadeColorEnabled(true);
  return true;
}

// An image is held as a child only: the slot is set before its enter and
// the old image's exit handlers run, and is cleared whenever the image
// leaves (removeChild, removeAllChildrenWithCleanup).
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
  if (image == slot) return;
  if (image && !canAdopt(image)) return;  // one with another parent would not be ours to hold
  // Keeps the old image alive through its removal, after the slot has stopped pointing to it.
  RefPtr<Node> old(slot);
  slot = image;
  if (image) {
    image->setAnchorPoint(Vec2(0, 0));
    addChild(image, 0, tag);
  }
  // By now the slot holds the new image, so the forgetImage call within removeChild does not clear
  // it.
  if (old) removeChild(old.get(), true);
  updateImagesVisibility();
}

void MenuItemSprite::forgetImage(const Node* child) {
  for (Node** slot : {&_normalImage, &_selectedImage, &_disabledImage})
    if (*slot == child) *slot = nullptr;
}

void MenuItemSprite::removeChild(Node* child, bool cleanup) {
  // The slots are plain pointers, so they are cleared before the removal, which may free the
  // image.
  if (child) forgetImage(child);
  MenuItem::removeChild(child, cleanup);
}

void MenuItemSprite::removeAllChildrenWithCleanup(bool cleanup) {
  // All slots are emptied first, so handlers run by the removal find no image that is on its way
  // out.
  _normalImage = _selectedImage = _disabledImage = nullptr;
  MenuItem::removeAllChildrenWithCleanup(cleanup);
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(_normalImage, image, kNormalTag);
  if (_normalImage) setContentSize(_normalImage->getContentSize());
}
void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image, kSelectedTag); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(_disabledImage, image, kDisabledTag); }

void MenuItemSprite::updateImagesVisibility() {
  // At most one image shows. The selected image needs an enabled item, and the normal one stands
  // in for a missing selected or disabled image, so a disabled item without a disabled image looks
  // normal.
  bool showSelected = _enabled && _selected && _selectedImage;
  bool showDisabled = !_enabled && _disabledImage;
  if (_normalImage) _normalImage->setVisible(!showSelected && !showDisabled);
  if (_selectedImage) _selectedImage->setVisible(showSelected);
  if (_disabledImage) _disabledImage->setVisible(showDisabled);
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

// ---- MenuItemImage
bool MenuItemImage::init() { return initWithNormalImage("", "", "", nullptr); }

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const MenuCallback& callback) {
  // An empty path leaves its slot null, and updateImagesVisibility then falls back on the normal
  // image.
  Node* normal = normalImage.empty() ? nullptr : Sprite::create(normalImage);
  Node* selected = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
  Node* disabled = disabledImage.empty() ? nullptr : Sprite::create(disabledImage);
  return initWithNormalSprite(normal, selected, disabled, callback);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
  // A null frame is ignored and the current image stays.
  if (frame) setNormalImage(Sprite::createWithSpriteFrame(frame));
}
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
  if (frame) setSelectedImage(Sprite::createWithSpriteFrame(frame));
}
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
  if (frame) setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

// ---- MenuItemToggle
MenuItemToggle::~MenuItemToggle() = default;

bool MenuItemToggle::initWithItem(MenuItem* item) {
  initWithCallback(nullptr);
  _subItems.clear();
  _selectedItem = nullptr;
  if (item) _subItems.pushBack(item);
  // Stands for no selection until setSelectedIndex(0) takes the first sub-item; with no sub-items
  // it stays.
  _selectedIndex = 0xffffffffu;
  setSelectedIndex(0);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
  _subItems.pushBack(item);
  // The first sub-item added to an empty toggle is shown at once; later ones wait for activate or
  // setSelectedIndex.
  if (_subItems.size() == 1) {
    _selectedIndex = 0xffffffffu;
    setSelectedIndex(0);
  }
}

void MenuItemToggle::setSubItems(const Vector<MenuItem*>& items) {
  if (MenuItem* old = _selectedItem) {
    // Cleared before the removal so that setSelectedIndex below does not try to remove the same
    // child again.
    _selectedItem = nullptr;
    removeChild(old, false);
  }
  _subItems = items;
  _selectedIndex = 0xffffffffu;
  setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
  // Choosing the shown sub-item again does nothing, which spares its exit and enter handlers.
  if (index >= _subItems.size() || (index == _selectedIndex && _selectedItem)) return;
  // The sub-items' exit and enter handlers may select again or replace the
  // sub-items: the selection made last stands, and this one stops there.
  RefPtr<MenuItem> item(_subItems.at(index));
  MenuItem* old = _selectedItem;
  _selectedIndex = index;
  _selectedItem = item.get();
  // Removed without cleanup, because the old sub-item stays in _subItems and may be shown again.
  if (old) removeChild(old, false);
  if (_selectedItem != item.get()) return;
  addChild(item.get(), 0, kCurrentItemTag);
  if (_selectedItem != item.get()) return;
  const Size& size = item->getContentSize();
  setContentSize(size);
  // The toggle takes the sub-item's size and puts it in the middle, which fits a sub-item with a
  // centred anchor.
  item->setPosition(size.width / 2, size.height / 2);
}

MenuItem* MenuItemToggle::getSelectedItem() const { return _subItems.at(_selectedIndex); }

void MenuItemToggle::activate() {
  if (!_enabled) return;
  // Wraps round at the end: with three sub-items, index 2 goes to 0. With a single one the index
  // stays at 0 and the callback still runs. The change comes first, so the callback reads the new
  // index.
  if (!_subItems.empty()) setSelectedIndex(unsigned((_selectedIndex + 1) % _subItems.size()));
  MenuItem::activate();
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
  MenuItem::unselected();
  if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
  // Stopping when nothing changes leaves sub-items alone that were enabled or disabled
  // individually.
  if (_enabled == enabled) return;
  MenuItem::setEnabled(enabled);
  for (MenuItem* item : _subItems) item->setEnabled(enabled);
}

}  // namespace mirel2d
