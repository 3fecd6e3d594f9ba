#pragma once
// Rich text: a widget that lays out text runs, images, custom nodes and line
// breaks, wrapped at its width per word or per character, built from
// elements or from a small XML dialect (docs/rich-text.md).

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Types.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "ui/UIWidget.h"

namespace mirel2d {

class Label;

namespace ui {

// The effects of a text run, with the values their setters default to.
struct RichTextEffects {
  Color3B outlineColor = Color3B::WHITE;
  int outlineSize = -1;
  Color3B shadowColor = Color3B::BLACK;
  Size shadowOffset{2, -2};
  int shadowBlurRadius = 0;
  Color3B glowColor = Color3B::WHITE;
};

class RichElement : public Ref {
 public:
  enum class Type { TEXT = 0, IMAGE = 1, CUSTOM = 2, NEWLINE = 3 };
  MX_UI_CREATE(RichElement)
  virtual bool init() { return true; }
  bool init(int tag, const Color3B& color, uint8_t opacity);
  bool equalType(Type type) const { return _type == type; }
  void setColor(const Color3B& color) { _color = color; }
  Type getType() const { return _type; }
  int getTag() const { return _tag; }
  const Color3B& getColor() const { return _color; }
  uint8_t getOpacity() const { return _opacity; }

 protected:
  Type _type = Type::TEXT;
  int _tag = 0;
  Color3B _color = Color3B::WHITE;
  uint8_t _opacity = 255;
};

class RichElementText : public RichElement {
 public:
  enum : uint32_t {
    ITALICS_FLAG = 1 << 0,
    BOLD_FLAG = 1 << 1,
    UNDERLINE_FLAG = 1 << 2,
    STRIKETHROUGH_FLAG = 1 << 3,
    URL_FLAG = 1 << 4,
    OUTLINE_FLAG = 1 << 5,
    SHADOW_FLAG = 1 << 6,
    GLOW_FLAG = 1 << 7,
  };
  MX_UI_CREATE(RichElementText)
  static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                 const std::string& fontName, float fontSize, uint32_t flags = 0,
                                 const std::string& url = "", const Color3B& outlineColor = Color3B::WHITE,
                                 int outlineSize = -1, const Color3B& shadowColor = Color3B::BLACK,
                                 const Size& shadowOffset = Size(2, -2), int shadowBlurRadius = 0,
                                 const Color3B& glowColor = Color3B::WHITE);
  using RichElement::init;
  bool init(int tag, const Color3B& color, uint8_t opacity, const std::string& text, const std::string& fontName,
            float fontSize, uint32_t flags, const std::string& url, const Color3B& outlineColor, int outlineSize,
            const Color3B& shadowColor, const Size& shadowOffset, int shadowBlurRadius, const Color3B& glowColor);

  const std::string& getText() const { return _text; }
  const std::string& getFontName() const { return _fontName; }
  float getFontSize() const { return _fontSize; }
  uint32_t getFlags() const { return _flags; }
  const std::string& getUrl() const { return _url; }
  const RichTextEffects& getEffects() const { return _effects; }

 protected:
  friend class RichText;
  std::string _text;
  std::string _fontName;
  float _fontSize = 0;
  uint32_t _flags = 0;
  std::string _url;
  RichTextEffects _effects;
};

class RichElementImage : public RichElement {
 public:
  MX_UI_CREATE(RichElementImage)
  RichElementImage() { _type = Type::IMAGE; }
  static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath,
                                  const std::string& url = "");
  using RichElement::init;
  bool init(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath, const std::string& url);
  // A negative size keeps the image's own.
  void setWidth(int width) { _width = width; }
  void setHeight(int height) { _height = height; }
  void setUrl(const std::string& url) { _url = url; }
  int getWidth() const { return _width; }
  int getHeight() const { return _height; }
  const std::string& getFilePath() const { return _filePath; }
  const std::string& getUrl() const { return _url; }

 protected:
  std::string _filePath;
  std::string _url;
  int _width = -1;
  int _height = -1;
};

class RichElementCustomNode : public RichElement {
 public:
  MX_UI_CREATE(RichElementCustomNode)
  RichElementCustomNode() { _type = Type::CUSTOM; }
  ~RichElementCustomNode() override;
  static RichElementCustomNode* create(int tag, const Color3B& color, uint8_t opacity, Node* customNode);
  using RichElement::init;
  bool init(int tag, const Color3B& color, uint8_t opacity, Node* customNode);
  Node* getCustomNode() const { return _customNode; }

 protected:
  Node* _customNode = nullptr;  // retained
};

class RichElementNewLine : public RichElement {
 public:
  MX_UI_CREATE(RichElementNewLine)
  RichElementNewLine() { _type = Type::NEWLINE; }
  static RichElementNewLine* create(int tag, const Color3B& color, uint8_t opacity);
};

class RichText : public Widget {
 public:
  enum class WrapMode { WRAP_PER_WORD = 0, WRAP_PER_CHAR = 1 };
  using OpenUrlHandler = std::function<void(const std::string&)>;

  // The keys of the defaults map (docs/rich-text.md).
  static const char* const KEY_VERTICAL_SPACE;
  static const char* const KEY_WRAP_MODE;
  static const char* const KEY_FONT_COLOR;
  static const char* const KEY_FONT_SIZE;
  static const char* const KEY_FONT_FACE;
  static const char* const KEY_ANCHOR_FONT_COLOR;
  static const char* const KEY_ANCHOR_BOLD;
  static const char* const KEY_ANCHOR_ITALIC;
  static const char* const KEY_ANCHOR_DEL;
  static const char* const KEY_ANCHOR_UNDERLINE;
  static const char* const KEY_ANCHOR_OUTLINE;
  static const char* const KEY_ANCHOR_OUTLINE_COLOR;
  static const char* const KEY_ANCHOR_OUTLINE_SIZE;
  static const char* const KEY_ANCHOR_SHADOW;
  static const char* const KEY_ANCHOR_SHADOW_COLOR;
  static const char* const KEY_ANCHOR_SHADOW_OFFSET_WIDTH;
  static const char* const KEY_ANCHOR_SHADOW_OFFSET_HEIGHT;
  static const char* const KEY_ANCHOR_SHADOW_BLUR_RADIUS;
  static const char* const KEY_ANCHOR_GLOW;
  static const char* const KEY_ANCHOR_GLOW_COLOR;

  MX_UI_WIDGET(RichText)
  RichText();
  ~RichText() override;
  bool init() override;
  // Null (and nothing made) when the XML is malformed.
  static RichText* createWithXML(const std::string& xml, const ValueMap& defaults = ValueMap(),
                                 const OpenUrlHandler& handleOpenUrl = nullptr);
  // False, with the elements unchanged, when the XML is malformed.
  bool initWithXML(const std::string& xml, const ValueMap& defaults = ValueMap(),
                   const OpenUrlHandler& handleOpenUrl = nullptr);

  // A null element or an index out of range is logged and ignored.
  void insertElement(RichElement* element, int index);
  void pushBackElement(RichElement* element);
  void removeElement(int index);
  void removeElement(RichElement* element);
  const Vector<RichElement*>& getElements() const { return _richElements; }

  void setVerticalSpace(float space);
  float getVerticalSpace() const { return _verticalSpace; }
  void setWrapMode(WrapMode mode);
  WrapMode getWrapMode() const { return _wrapMode; }

  void setFontColor(const std::string& color);
  std::string getFontColor() const;
  Color3B getFontColor3B() const;
  void setFontSize(float size);
  float getFontSize() const { return _fontSize; }
  void setFontFace(const std::string& face);
  const std::string& getFontFace() const { return _fontFace; }

  void setAnchorFontColor(const std::string& color);
  std::string getAnchorFontColor() const;
  Color3B getAnchorFontColor3B() const;
  void setAnchorTextBold(bool enable) { _anchorBold = enable; }
  bool isAnchorTextBoldEnabled() const { return _anchorBold; }
  void setAnchorTextItalic(bool enable) { _anchorItalic = enable; }
  bool isAnchorTextItalicEnabled() const { return _anchorItalic; }
  void setAnchorTextDel(bool enable) { _anchorDel = enable; }
  bool isAnchorTextDelEnabled() const { return _anchorDel; }
  void setAnchorTextUnderline(bool enable) { _anchorUnderline = enable; }
  bool isAnchorTextUnderlineEnabled() const { return _anchorUnderline; }
  void setAnchorTextOutline(bool enable, const Color3B& color = Color3B::WHITE, int size = -1);
  bool isAnchorTextOutlineEnabled() const { return _anchorOutline; }
  Color3B getAnchorTextOutlineColor3B() const { return _anchorEffects.outlineColor; }
  int getAnchorTextOutlineSize() const { return _anchorEffects.outlineSize; }
  void setAnchorTextShadow(bool enable, const Color3B& color = Color3B::BLACK, const Size& offset = Size(2, -2),
                           int blurRadius = 0);
  bool isAnchorTextShadowEnabled() const { return _anchorShadow; }
  Color3B getAnchorTextShadowColor3B() const { return _anchorEffects.shadowColor; }
  Size getAnchorTextShadowOffset() const { return _anchorEffects.shadowOffset; }
  int getAnchorTextShadowBlurRadius() const { return _anchorEffects.shadowBlurRadius; }
  void setAnchorTextGlow(bool enable, const Color3B& color = Color3B::WHITE);
  bool isAnchorTextGlowEnabled() const { return _anchorGlow; }
  Color3B getAnchorTextGlowColor3B() const { return _anchorEffects.glowColor; }
  const RichTextEffects& getAnchorTextEffects() const { return _anchorEffects; }

  void setDefaults(const ValueMap& defaults);
  ValueMap getDefaults() const;

  // "#RRGGBB" or "#RRGGBBAA" (the alpha is dropped); anything else is white.
  Color3B color3BWithString(const std::string& color) const;
  std::string stringWithColor3B(const Color3B& color) const;
  std::string stringWithColor4B(const Color4B& color) const;
  // "#RRGGBB" or "#RRGGBBAA" into colour and opacity; false for anything else.
  static bool parseColor(const std::string& text, Color3B* color, uint8_t* opacity);

  // Calls the handler given with the XML, when there is one.
  void openUrl(const std::string& url);
  void setOpenUrlHandler(const OpenUrlHandler& handler) { _handleOpenUrl = handler; }

  // Lays the elements out again when they or the width changed since the last time.
  void formatText();
  void ignoreContentAdaptWithSize(bool ignore) override;
  void setContentSize(const Size& size) override;
  // The size of the elements as they are now: a layout placing this widget
  // by its size must not use that of its previous elements.
  const Size& getContentSize() const override;
  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

  // The nodes of the last layout, line by line (for inspection; each is held
  // until the next layout).
  const std::vector<std::vector<Node*>>& getRenderedLines() const { return _lines; }

 protected:
  void copySpecialProperties(const Widget* model) override;
  struct LineBuilder;
  void addText(LineBuilder& builder, RichElementText* element);
  void addNode(LineBuilder& builder, Node* node, const std::string& url);
  void placeLines(LineBuilder& builder);
  void attachLink(Node* node, const std::string& url);
  void clearRenders();
  Label* measureLabel(const RichElementText* element);

  Vector<RichElement*> _richElements;
  std::vector<std::vector<Node*>> _lines;
  Vector<Node*> _renders;                             // every node of the last layout
  std::unordered_map<std::string, Label*> _measures;  // retained, one per face and size
  bool _formatTextDirty = true;
  bool _formatting = false;  // a layout is running (a custom node's onEnter may ask for another)
  float _verticalSpace = 0;
  WrapMode _wrapMode = WrapMode::WRAP_PER_WORD;
  Color3B _fontColor = Color3B::WHITE;
  uint8_t _fontOpacity = 255;
  float _fontSize = 12;
  std::string _fontFace = "Helvetica";
  Color3B _anchorColor = Color3B(0, 0, 255);
  uint8_t _anchorOpacity = 255;
  bool _anchorBold = false, _anchorItalic = false, _anchorDel = false, _anchorUnderline = true;
  bool _anchorOutline = false, _anchorShadow = false, _anchorGlow = false;
  RichTextEffects _anchorEffects;
  OpenUrlHandler _handleOpenUrl;
};

}  // namespace ui
}  // namespace mirel2d
