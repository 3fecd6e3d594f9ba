#pragma once
// Text widgets, rich text and its elements, the edit box and the text field
// the text-field widget drives: the classes, ready for their behaviour.

#include "2d/TextFieldTTF.h"
#include "ui/ResourceData.h"
#include "ui/UIEditBox.h"
#include "ui/UIRichText.h"
#include "ui/UITextField.h"
#include "ui/UIWidget.h"

namespace mirel2d {
namespace ui {

// A label widget: a system or TrueType font (a font name naming a .ttf
// file), sized by the font unless an area size is set.
class Text : public Widget {
 public:
  enum class Type { SYSTEM = 0, TTF = 1 };
  MX_UI_WIDGET(Text)
  Text();
  ~Text() override;
  static Text* create(const std::string& textContent, const std::string& fontName, float fontSize);
  bool init() override;
  virtual bool init(const std::string& textContent, const std::string& fontName, float fontSize);
  void setString(const std::string& text);
  const std::string& getString() const;
  ssize_t getStringLength() const;
  void setFontSize(float size);
  float getFontSize() const { return _fontSize; }
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return _fontName; }
  Type getType() const { return _type; }
  void setTouchScaleChangeEnabled(bool enabled) { _touchScaleChangeEnabled = enabled; }
  bool isTouchScaleChangeEnabled() const { return _touchScaleChangeEnabled; }
  virtual Size getAutoRenderSize();
  void setTextAreaSize(const Size& size);
  const Size& getTextAreaSize() const { return _textAreaSize; }
  void setTextHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const;
  void setTextVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getTextVerticalAlignment() const;
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const;
  void enableShadow(const Color4B& shadowColor = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
  void enableOutline(const Color4B& outlineColor, int outlineSize = 1);
  void enableGlow(const Color4B& glowColor);
  void disableEffect();
  void disableEffect(LabelEffect effect);
  bool isShadowEnabled() const;
  Size getShadowOffset() const;
  float getShadowBlurRadius() const;
  Color4B getShadowColor() const;
  int getOutlineSize() const;
  LabelEffect getLabelEffectType() const;
  Color4B getEffectColor() const;
  Label* getLabel() const { return _labelRenderer; }
  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;

 protected:
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onSizeChanged() override;
  void adaptRenderers() override;
  void copySpecialProperties(const Widget* model) override;
  void labelChanged();

  Label* _labelRenderer;  // owned; a protected child once initialised
  std::string _fontName = "Thonburi";
  float _fontSize = 10;
  Type _type = Type::SYSTEM;
  bool _touchScaleChangeEnabled = false;
  float _normalScaleValueX = 1, _normalScaleValueY = 1;
  Size _textAreaSize;
};

// Digits (or any run of characters) drawn from a character map image.
class TextAtlas : public Widget {
 public:
  MX_UI_WIDGET(TextAtlas)
  TextAtlas();
  ~TextAtlas() override;
  static TextAtlas* create(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                           int itemHeight, const std::string& startCharMap);
  bool init() override;
  void setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth, int itemHeight,
                   const std::string& startCharMap);
  void setString(const std::string& value);
  const std::string& getString() const;
  ssize_t getStringLength() const;
  ResourceData getRenderFile() const { return ResourceData(0, _charMapFileName); }
  void adaptRenderers() override;
  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;

 protected:
  void onSizeChanged() override;
  void copySpecialProperties(const Widget* model) override;

  Label* _labelAtlasRenderer;  // owned; a protected child once initialised
  std::string _stringValue;
  std::string _charMapFileName;
  int _itemWidth = 0;
  int _itemHeight = 0;
  std::string _startCharMap;
};

// Text in a bitmap font read from its .fnt file.
class TextBMFont : public Widget {
 public:
  MX_UI_WIDGET(TextBMFont)
  TextBMFont();
  ~TextBMFont() override;
  static TextBMFont* create(const std::string& text, const std::string& filename);
  bool init() override;
  void setFntFile(const std::string& fileName);
  void setString(const std::string& value);
  const std::string& getString() const { return _stringValue; }
  ssize_t getStringLength() const;
  ResourceData getRenderFile() const { return ResourceData(0, _fntFileName); }
  void resetRender();
  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;

 protected:
  void onSizeChanged() override;
  void adaptRenderers() override;
  void copySpecialProperties(const Widget* model) override;
  void labelChanged();

  Label* _labelBMFontRenderer;  // owned; a protected child once initialised
  std::string _fntFileName;
  std::string _stringValue;
  bool _fntFileHasInit = false;
};

}  // namespace ui
}  // namespace mirel2d
