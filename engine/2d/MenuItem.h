#pragma once
// Menu items: an enabled and a selected state and a callback run on
// activation; label, sprite, image and toggle kinds.

#include <functional>
#include <string>

#include "2d/Node.h"
#include "base/Types.h"
#include "base/Vector.h"

namespace mirel2d {

class Label;
class SpriteFrame;

using MenuCallback = std::function<void(Ref*)>;

class MenuItem : public Node {
 public:
  static MenuItem* create(const MenuCallback& callback = nullptr);
  MenuItem() = default;
  bool initWithCallback(const MenuCallback& callback);
  // The item's bounds in its parent's space.
  Rect rect() const;
  // Runs the callback when enabled; the callback may remove the item, so it is kept alive.
  virtual void activate();
  virtual void selected() { _selected = true; }
  virtual void unselected() { _selected = false; }
  virtual bool isEnabled() const { return _enabled; }
  virtual void setEnabled(bool value) { _enabled = value; }
  virtual bool isSelected() const { return _selected; }
  void setCallback(const MenuCallback& callback) { _callback = callback; }

 protected:
  bool _selected = false;
  bool _enabled = false;
  MenuCallback _callback;
};

class MenuItemLabel : public MenuItem {
 public:
  MenuItemLabel() = default;
  ~MenuItemLabel() override;
  bool initWithLabel(Node* label, const MenuCallback& callback);
  const Color3B& getDisabledColor() const { return _disabledColor; }
  void setDisabledColor(const Color3B& color) { _disabledColor = color; }
  Node* getLabel() const { return _label; }
  // Retained; the item takes the label's size.
  void setLabel(Node* label);
  // The text of a Label (or a label protocol node); empty otherwise.
  std::string getString() const;
  void setString(const std::string& text);
  void activate() override;
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 protected:
  Color3B _colorBackup = Color3B::WHITE;
  Color3B _disabledColor{126, 126, 126};
  float _originalScale = 1;
  Node* _label = nullptr;
};

class MenuItemAtlasFont : public MenuItemLabel {
 public:
  MenuItemAtlasFont() = default;
  bool initWithString(const std::string& value, const std::string& charMapFile, int itemWidth, int itemHeight,
                      char startCharMap, const MenuCallback& callback);
};

class MenuItemFont : public MenuItemLabel {
 public:
  MenuItemFont() = default;
  bool initWithString(const std::string& value, const MenuCallback& callback);
  static void setFontSize(int size);
  static int getFontSize();
  static void setFontName(const std::string& name);
  static const std::string& getFontName();
  void setFontSizeObj(int size);
  int getFontSizeObj() const { return _fontSize; }
  void setFontNameObj(const std::string& name);
  const std::string& getFontNameObj() const { return _fontName; }

 protected:
  void recreateLabel();
  int _fontSize = 0;
  std::string _fontName;
};

class MenuItemSprite : public MenuItem {
 public:
  MenuItemSprite() = default;
  ~MenuItemSprite() override;
  bool initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                            const MenuCallback& callback);
  Node* getNormalImage() const { return _normalImage; }
  Node* getSelectedImage() const { return _selectedImage; }
  Node* getDisabledImage() const { return _disabledImage; }
  // Each image is a child of the item (one with another parent is refused),
  // forgotten when it leaves; the item takes the normal image's size.
  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

 protected:
  void replaceImage(Node*& slot, Node* image, int tag);
  void forgetImage(const Node* child);
  void updateImagesVisibility();
  Node* _normalImage = nullptr;
  Node* _selectedImage = nullptr;
  Node* _disabledImage = nullptr;
};

class MenuItemImage : public MenuItemSprite {
 public:
  MenuItemImage() = default;
  bool init() override;
  bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                           const std::string& disabledImage, const MenuCallback& callback);
  void setNormalSpriteFrame(SpriteFrame* frame);
  void setSelectedSpriteFrame(SpriteFrame* frame);
  void setDisabledSpriteFrame(SpriteFrame* frame);
};

class MenuItemToggle : public MenuItem {
 public:
  MenuItemToggle() = default;
  ~MenuItemToggle() override;
  bool initWithItem(MenuItem* item);
  void addSubItem(MenuItem* item);
  void setSubItems(const Vector<MenuItem*>& items);
  const Vector<MenuItem*>& getSubItems() const { return _subItems; }
  unsigned int getSelectedIndex() const { return _selectedIndex; }
  // An index past the sub-items is ignored.
  void setSelectedIndex(unsigned int index);
  MenuItem* getSelectedItem() const;
  // Shows the next sub-item, then runs the callback.
  void activate() override;
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 protected:
  unsigned int _selectedIndex = 0;
  MenuItem* _selectedItem = nullptr;
  Vector<MenuItem*> _subItems;
};

}  // namespace mirel2d
