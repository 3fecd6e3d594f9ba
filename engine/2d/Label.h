#pragma once
// A node that lays out and draws a string: TrueType fonts (FreeType, system
// fonts found through fontconfig), bitmap fonts (.fnt text form) and
// character maps. Letters are quads cut from one font texture; layout runs
// lazily, when something reads the result or the label's transform is made
// (a visit makes it before the label is drawn).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/StringUTF8.h"
#include "base/Types.h"

namespace mirel2d {

class Sprite;
class SpriteFrame;
class Texture2D;
class BMFontConfiguration;

enum class LabelEffect { NORMAL, OUTLINE, SHADOW, GLOW, ITALICS, BOLD, UNDERLINE, STRIKETHROUGH, ALL };

class LabelProtocol {
 public:
  virtual ~LabelProtocol() = default;
  virtual void setString(const std::string& label) = 0;
  virtual const std::string& getString() const = 0;
};

class Label : public Node, public LabelProtocol {
 public:
  enum class Overflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };
  enum class LabelType { TTF, BMFONT, CHARMAP, STRING_TEXTURE };

  static Label* create();
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                     TextVAlignment vAlignment = TextVAlignment::TOP);
  static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                              const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  static Label* createWithTTF(const TTFConfig& ttfConfig, const std::string& text,
                              TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
  static Label* createWithBMFont(const std::string& bmfontPath, const std::string& text, SpriteFrame* frame,
                                 const TextHAlignment& hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                 const Vec2& imageOffset = Vec2());
  static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
  static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
  static Label* createWithCharMap(const std::string& plistFile);

  explicit Label(TextHAlignment hAlignment = TextHAlignment::LEFT, TextVAlignment vAlignment = TextVAlignment::TOP);
  ~Label() override;

  // False (and the label unchanged) when the font cannot be opened.
  virtual bool initWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
  virtual bool initWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment,
                           int maxLineWidth);
  virtual bool setTTFConfig(const TTFConfig& ttfConfig);
  virtual const TTFConfig& getTTFConfig() const { return _ttfConfig; }

  // A frame places the font's page inside a bigger texture (its rectangle plus imageOffset).
  virtual bool setBMFontFilePath(const std::string& bmfontFilePath, SpriteFrame* frame, const Vec2& imageOffset,
                                 float fontSize);
  const std::string& getBMFontFilePath() const { return _bmFontPath; }
  // Opens the label's bitmap font again (from its file or its frame) at
  // another size; the size drawn, -1 without a bitmap font.
  void setBMFontSize(float fontSize);
  float getBMFontSize() const { return _bmFontSize; }

  virtual bool setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
  virtual bool setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
  virtual bool setCharMap(const std::string& plistFile);

  // Makes the label a system-font label. A name that opens no font (a
  // missing file) draws in the default font, with one log line.
  virtual void setSystemFontName(const std::string& systemFont);
  virtual const std::string& getSystemFontName() const { return _systemFont; }
  virtual void setSystemFontSize(float fontSize);
  virtual float getSystemFontSize() const { return _systemFontSize; }
  virtual void requestSystemFontRefresh() { contentChanged(); }

  void setString(const std::string& text) override;
  const std::string& getString() const override { return _utf8Text; }
  int getStringNumLines();
  int getStringLength();

  virtual void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return _textColor; }

  virtual void enableShadow(const Color4B& shadowColor = Color4B::BLACK, const Size& offset = Size(2, -2),
                            int blurRadius = 0);
  // A negative size keeps the current one (1 when there is none).
  virtual void enableOutline(const Color4B& outlineColor, int outlineSize = -1);
  virtual void enableGlow(const Color4B& glowColor);
  virtual void enableItalics();
  virtual void enableBold();
  virtual void enableUnderline();
  virtual void enableStrikethrough();
  virtual void disableEffect();
  virtual void disableEffect(LabelEffect effect);
  bool isShadowEnabled() const { return _shadowEnabled; }
  Size getShadowOffset() const { return _shadowOffset; }
  float getShadowBlurRadius() const { return _shadowBlurRadius; }
  Color4F getShadowColor() const { return _shadowColor4F; }
  int getOutlineSize() const { return _outlineSize; }
  LabelEffect getLabelEffectType() const { return _currLabelEffect; }
  Color4F getEffectColor() const { return _effectColorF; }

  void setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
  void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
  TextHAlignment getTextAlignment() const { return _hAlignment; }
  void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
  TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
  void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_hAlignment, vAlignment); }
  TextVAlignment getVerticalAlignment() const { return _vAlignment; }

  void setLineBreakWithoutSpace(bool breakWithoutSpace);
  void setMaxLineWidth(float maxLineWidth);
  float getMaxLineWidth() const { return _maxLineWidth; }
  void setWidth(float width) { setDimensions(width, _labelHeight); }
  float getWidth() const { return _labelWidth; }
  void setHeight(float height) { setDimensions(_labelWidth, height); }
  float getHeight() const { return _labelHeight; }
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return _labelDimensions; }

  void enableWrap(bool enable);
  bool isWrapEnabled() const { return _enableWrap; }
  void setOverflow(Overflow overflow);
  Overflow getOverflow() const { return _overflow; }

  // A custom line height (bitmap and TrueType fonts); 0 or less restores the font's.
  void setLineHeight(float height);
  float getLineHeight();
  void setLineSpacing(float height);
  float getLineSpacing() const { return _lineSpacing; }
  void setAdditionalKerning(float space);
  float getAdditionalKerning() const { return _additionalKerning; }

  void setClipMarginEnabled(bool clipEnabled) { _clipEnabled = clipEnabled; }
  bool isClipMarginEnabled() const { return _clipEnabled; }

  virtual void setFontDefinition(const FontDefinition& textDefinition);
  virtual FontDefinition getFontDefinition() const;

  virtual BlendFunc getBlendFunc() const { return _blendFunc; }
  virtual void setBlendFunc(const BlendFunc& blendFunc);

  // A sprite standing for letter `index` (in characters); null for blanks
  // and indices out of range. The label stops drawing that letter itself;
  // the sprite follows its letter through every later layout (hidden while
  // no letter is drawn at its index), its box in the label's units.
  virtual Sprite* getLetter(int index);

  virtual void updateContent();
  LabelType getLabelType() const { return _currentLabelType; }
  // The texture of the first page of the label's font as it is now (a
  // shared font's textures are replaced when other labels add glyphs to them).
  Texture2D* getFontTexture() const;
  // Where letter `index` is drawn (label space), zero for letters not drawn.
  Rect getLetterRect(int index);
  // Where each letter of `text` ends on one unwrapped line in this label's
  // font, as its layout places letters (empty when there is no font), and
  // the kerning before each letter.
  std::vector<float> measureLetterEnds(const std::u32string& text, std::vector<float>* kernBefore = nullptr);

  const Size& getContentSize() const override;
  // Follows the current layout, and so does the bounding box, which
  // Node::getBoundingBox makes from this before it reads the content size: a
  // label laid out only when drawn would be placed by the anchor offset of
  // its old size for that frame (and a cull by its bounding box would test
  // the old box).
  const Mat4& getNodeToParentTransform() const override;
  using Node::getNodeToParentTransform;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  std::string getDescription() const override;

  struct Glyph;
  struct FontSource;
  struct LineBreaks;
  // TrueType and system fonts of one file and size are one source, shared by
  // their labels: the number of such sources alive.
  static size_t sharedFontCount();

 protected:
  void updateColor() override { _contentDirty = true; }
  void ensureContent() const {
    if (_contentDirty) const_cast<Label*>(this)->updateContent();
  }
  void contentChanged();
  struct Letter;
  struct LetterSprite;
  void setFontSource(std::shared_ptr<FontSource> source, LabelType type);
  void openSystemFontIfNeeded();
  void layout();
  void buildQuads();
  void followFontTexture();
  Texture2D* letterTexture(const Letter& letter) const;
  void followLetter(int index, LetterSprite& entry);
  void followLetterTextures();
  void placeLetterSprites();
  static void holdTextures(std::vector<Texture2D*>& held, const std::vector<Texture2D*>& now);

  std::shared_ptr<FontSource> _font;
  LabelType _currentLabelType = LabelType::STRING_TEXTURE;
  // Retained, by page: the font's glyphs, and those of outlines, glows and
  // shadows (the same for TrueType).
  std::vector<Texture2D*> _fontTextures;
  std::vector<Texture2D*> _styledTextures;
  Texture2D* _lineTexture = nullptr;

  std::string _utf8Text;
  std::u32string _text;
  TTFConfig _ttfConfig;
  std::string _bmFontPath;
  float _bmFontSize = -1;
  SpriteFrame* _bmFontFrame = nullptr;  // retained: the picture of a font drawn from a frame
  Vec2 _bmFontOffset;
  std::string _systemFont = "Thonburi";
  float _systemFontSize = 12;

  TextHAlignment _hAlignment;
  TextVAlignment _vAlignment;
  float _maxLineWidth = 0;
  float _labelWidth = 0;
  float _labelHeight = 0;
  Size _labelDimensions;
  bool _lineBreakWithoutSpaces = false;
  bool _enableWrap = true;
  Overflow _overflow = Overflow::NONE;
  float _lineHeight = 0;  // custom; 0 uses the font's
  float _lineSpacing = 0;
  float _additionalKerning = 0;
  bool _clipEnabled = false;

  Color4B _textColor = Color4B::WHITE;
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  LabelEffect _currLabelEffect = LabelEffect::NORMAL;
  Color4B _effectColor = Color4B::BLACK;
  Color4F _effectColorF = Color4F::BLACK;
  int _outlineSize = 0;
  bool _glowEnabled = false;
  bool _shadowEnabled = false;
  Size _shadowOffset;
  float _shadowBlurRadius = 0;
  Color4B _shadowColor = Color4B::BLACK;
  Color4F _shadowColor4F = Color4F::BLACK;
  bool _italics = false;
  bool _bold = false;
  bool _underline = false;
  bool _strikethrough = false;

  // Layout results.
  struct Letter {
    bool drawn = false;
    Rect rect;     // label space
    Rect texRect;  // font texture, pixels
    int page = 0;  // of the font's textures
    int line = 0;
  };
  struct LetterSprite {
    Sprite* sprite = nullptr;  // retained
    Rect placed;               // the letter's box when last placed
    Color3B color;             // the text colour last given
    bool shown = false;        // placed on a drawn letter (else hidden)
  };
  std::vector<Letter> _letters;
  std::vector<float> _lineBaselines;  // label space
  std::vector<Rect> _lineExtents;     // drawn letters of each line, label space
  int _numberOfLines = 0;
  float _layoutScale = 1;
  mutable bool _contentDirty = true;
  std::map<int, LetterSprite> _letterSprites;

  // By page of their textures; the styled ones are drawn first, under _quads.
  std::vector<std::vector<V3F_C4B_T2F_Quad>> _styledQuads;
  std::vector<std::vector<V3F_C4B_T2F_Quad>> _quads;
  std::vector<V3F_C4B_T2F_Quad> _lineQuads;
};

// A node that owns a label as its render label.
class LabelTTF : public Node {
 public:
  LabelTTF();
  ~LabelTTF() override;
  Label* getRenderLabel() const { return _renderLabel; }

 private:
  Label* _renderLabel = nullptr;
};

}  // namespace mirel2d
