/*
 * Turns a string into textured quads for several font kinds: TrueType files, bitmap fonts,
 * character maps and system fonts. The setters store a value and call contentChanged().
 * updateContent() later opens a system font if needed, lets layout() place the letters, lets
 * buildQuads() turn them into per-page quads, and then moves the letters taken out as sprites.
 * Both steps see the font through FontSource alone, whose glyphs must be prepared before they are
 * asked for. Font pages and styled pages can be shared between labels, so draw() compares them
 * with the held textures and rebuilds the quads when they differ.
 */
#include "2d/Label.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "2d/FontFNT.h"
#include "2d/FontFreeType.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Value.h"
#include "platform/FileUtils.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace mirel2d {

// ---------------------------------------------------------------------------
// Font sources: glyph metrics in points (y up from the baseline) and where
// each glyph sits in the source's texture (pixels, rows top to bottom).

struct Label::Glyph : FreeTypeGlyph {
  Glyph() = default;
  // Carries FreeType metrics over unchanged, so that TrueType and picture glyphs reach layout() as
  // one type.
  explicit Glyph(const FreeTypeGlyph& g) : FreeTypeGlyph(g) {}
};

// What layout() and buildQuads() need from a font of whatever kind. Call prepare() before glyph(),
// and prepareStyled() before styledGlyph() or the styled pages: a picture font has no styled pages
// until then.
struct Label::FontSource {
  virtual ~FontSource() = default;
  // Makes sure the glyphs of `text` are in the textures.
  virtual void prepare(const std::u32string& text) { (void)text; }
  // The glyphs' textures, by the page a glyph names (null past the last).
  virtual int pageCount() { return 1; }
  virtual Texture2D* texture(int page) = 0;
  // A glyph whose found is false is not drawn.
  virtual Glyph glyph(char32_t code) = 0;
  // Extra distance between two neighbours, added before the second one. Fonts without such pairs
  // keep the zero.
  virtual float kerning(char32_t, char32_t) { return 0; }
  virtual float lineHeight() = 0;
  // Distance from the top of a line down to its baseline, in the same units as lineHeight().
  virtual float ascender() = 0;
  // Judged by the first page, and false when there is none. setFontSource() passes the answer on
  // to the blend function.
  virtual bool premultiplied() {
    Texture2D* first = texture(0);
    return first && first->hasPremultipliedAlpha();
  }
  // Effects are glyphs of their own (grown, blurred), white in the styled
  // textures, placed from the plain glyph's box.
  virtual void prepareStyled(const std::u32string& text, GlyphStyle style) = 0;
  // When found is false, buildQuads() leaves out the effect of that letter and still draws its
  // plain glyph.
  virtual Glyph styledGlyph(char32_t code, GlyphStyle style) = 0;
  // Styled pages are numbered apart from the plain ones, so a page number from styledGlyph() is
  // valid for styledTexture() and not for texture().
  virtual int styledPageCount() = 0;
  virtual Texture2D* styledTexture(int page) = 0;
};

namespace {

// What a system font label with no font name draws with, and one whose font
// cannot be opened.
constexpr const char* kDefaultFace = "sans-serif";

// Labels of one font and size share its glyphs and textures.
class TrueTypeSource : public Label::FontSource {
 public:
  explicit TrueTypeSource(std::shared_ptr<FreeTypeFont> font) : _font(std::move(font)) {}
  void prepare(const std::u32string& text) override { _font->prepare(text); }
  void prepareStyled(const std::u32string& text, GlyphStyle style) override { _font->prepare(text, style); }
  int pageCount() override { return _font->pageCount(); }
  Texture2D* texture(int page) override { return _font->texture(page); }
  // Plain and styled glyphs sit in the same pages here, so both page lists name the same textures.
  int styledPageCount() override { return _font->pageCount(); }
  Texture2D* styledTexture(int page) override { return _font->texture(page); }
  // A plain glyph is the styled one with neither outline nor blur.
  Label::Glyph glyph(char32_t code) override { return styledGlyph(code, GlyphStyle()); }
  Label::Glyph styledGlyph(char32_t code, GlyphStyle style) override { return Label::Glyph(_font->glyph(code, style)); }
  float kerning(char32_t a, char32_t b) override { return _font->kerning(a, b); }
  float lineHeight() override { return _font->lineHeight(); }
  float ascender() override { return _font->ascender(); }
  // Answered without looking at a texture, so it holds before any page has been made.
  bool premultiplied() override { return true; }

 private:
  // Shared with the other labels of this font and size; this source's share ends when the label
  // changes its font or goes.
  std::shared_ptr<FreeTypeFont> _font;
};

// Null when the font cannot be opened; callers then keep the font they had or try the default
// face.
std::shared_ptr<Label::FontSource> shared_font(const std::string& fileOrName, float size) {
  auto font = FreeTypeFont::shared(fileOrName, size);
  return font ? std::make_shared<TrueTypeSource>(std::move(font)) : nullptr;
}

// The styled glyphs of a picture (the pages of bitmap fonts, character
// maps): each glyph's alpha, read from the picture's pixels, grown and
// blurred into an atlas of their own. One per picture, shared by the labels
// drawing it, so that a label whose text changes styles only letters no
// label styled before.
class PictureStyles {
 public:
  static std::shared_ptr<PictureStyles> shared(Texture2D* picture, bool premultiplied) {
    using Key = std::pair<Texture2D*, bool>;
    // Kept for the whole run: styles may outlive static destruction in labels not yet freed.
    static auto* all = new std::map<Key, std::weak_ptr<PictureStyles>>();
    // The alpha kind is part of the key because the atlas is set up for one kind when it is
    // constructed.
    const Key key(picture, premultiplied);
    auto it = all->find(key);
    // An entry whose styles are already gone fails to lock, and a new object takes its place
    // below.
    if (it != all->end())
      if (auto styles = it->second.lock()) return styles;
    // The deleter removes the map entry along with the last user, so the map does not collect dead
    // entries.
    std::shared_ptr<PictureStyles> styles(new PictureStyles(picture, premultiplied), [key](PictureStyles* gone) {
      auto entry = all->find(key);
      // The entry may already hold newer styles for the same key; those have not expired and must
      // stay.
      if (entry != all->end() && entry->second.expired()) all->erase(entry);
      // Deleted after the entry is erased: the destructor releases the picture, and until then no
      // other texture can have the address used in the key.
      delete gone;
    });
    (*all)[key] = styles;
    return styles;
  }
  // Gives back the reference taken in the constructor.
  ~PictureStyles() { _picture->release(); }
  PictureStyles(const PictureStyles&) = delete;
  PictureStyles& operator=(const PictureStyles&) = delete;

  struct Cell {
    Rect rect;  // width 0: not drawn
    int page = 0;
  };
  // The cell of the picture's pixels `rect` in `style` (picture pixels),
  // grown by outline and blur on every side; null when the picture's pixels
  // cannot be read or the atlas is full.
  const Cell* cell(const Rect& rect, GlyphStyle style) {
    // Not a number becomes 0, and huge values are clamped before rounding, because converting an
    // out-of-range float to int is undefined.
    auto px = [](float v) { return v == v ? int(std::lround(std::clamp(v, -1e6f, 1e6f))) : 0; };  // any file's
    const int x = px(rect.x), y = px(rect.y), w = px(rect.width), h = px(rect.height);
    // Whole pixels and both style values name a cell, so the same letter with outline 2 and with
    // outline 3 takes two cells.
    const std::array<int, 6> key{x, y, w, h, style.outline, style.blur};
    auto it = _cells.find(key);
    // Failed cells are stored as well, with width 0, so a letter that cannot be styled is tried
    // once and not at every rebuild.
    if (it == _cells.end()) it = _cells.emplace(key, styled(x, y, w, h, style)).first;
    // The pointer stays valid while other cells are added, since std::map does not move its
    // elements.
    return it->second.rect.width > 0 ? &it->second : nullptr;
  }
  int pageCount() const { return _atlas.pageCount(); }
  Texture2D* texture(int page) { return _atlas.texture(page); }

 private:
  PictureStyles(Texture2D* picture, bool premultiplied) : _picture(picture), _atlas(premultiplied) {
    // Keeps the pixels readable for letters styled later, even if the font that asked first is
    // gone.
    _picture->retain();
  }
  // Reads the letter's alpha, grows it, blurs it and places the result in the atlas. Any failure
  // returns a cell of width 0.
  Cell styled(int x, int y, int w, int h, GlyphStyle style) {
    GlyphCoverage alpha;
    Cell where;
    // Rectangles come from font files: one past the picture, or one whose
    // styled cell the atlas cannot take whole, is not styled.
    const int grown = 2 * (style.outline + style.blur);
    // The size is checked before the buffer is made, so a wild rectangle from a font file does not
    // cause a huge allocation. A 20 by 30 letter with outline 2 and blur 3 grows by 10 and needs a
    // cell of 30 by 40.
    const bool fits = w > 0 && h > 0 && w <= _picture->getPixelsWide() && h <= _picture->getPixelsHigh() &&
                      w + grown <= GlyphAtlas::kMaxWidth && h + grown <= GlyphAtlas::kMaxHeight;
    if (fits) alpha.resize(w, h);
    // Read only when the size fits, because the buffer was not resized otherwise.
    if (!fits || !_picture->readAlpha(x, y, w, h, alpha.a.data())) {
      // Told once per picture, however many of its letters fail.
      if (!_toldUnstyled)
        log("Label: a letter too large for its effects, or a font picture whose pixels cannot be read: the "
            "effects of such letters are not drawn");
      _toldUnstyled = true;
      return where;
    }
    // Grown first and blurred second, so that the soft edge surrounds the stroke. If the atlas has
    // no room, the cell is left at width 0, which cell() reports as null.
    if (!_atlas.place(glyph_blurred(glyph_dilated(alpha, style.outline), style.blur), &where.rect, &where.page))
      where.rect = Rect();
    return where;
  }

  Texture2D* _picture;
  GlyphAtlas _atlas;
  // Grows with each new combination of letter rectangle and style, and is freed with the object.
  std::map<std::array<int, 6>, Cell> _cells;
  bool _toldUnstyled = false;
};

// Fonts whose glyphs are rectangles of a picture, drawn `scale` times their
// size in pixels.
class PictureSource : public Label::FontSource {
 public:
  // A picture font is a single texture. Bitmap fonts of several pages reach it through their page
  // origins.
  Texture2D* texture(int page) override { return page == 0 ? _picture : nullptr; }
  void prepareStyled(const std::u32string& text, GlyphStyle style) override {
    // Made at the first effect, so a font drawn plain needs no atlas. The styles take the alpha
    // kind of the picture because one blend function draws both.
    if (!_styles) _styles = PictureStyles::shared(_picture, premultiplied());
    const GlyphStyle inPicture = pictureStyle(style);
    for (char32_t c : text) {
      const Label::Glyph g = glyph(c);
      // Called for its side effect: the cell is rendered now, before buildQuads() lists the styled
      // pages.
      if (g.found) _styles->cell(g.texRect, inPicture);
    }
  }
  // Starts from the plain glyph and widens its box by the growth on every side; the advance stays
  // as it was, so effects do not move the text. With scale 0.5 and outline 4, the picture's
  // outline is 8 pixels and grow is 4. A letter 20 pixels wide gets a 36 pixel cell drawn 18 wide,
  // against 10 for the plain one.
  Label::Glyph styledGlyph(char32_t code, GlyphStyle style) override {
    Label::Glyph g = glyph(code);
    const GlyphStyle inPicture = pictureStyle(style);
    const PictureStyles::Cell* cell = g.found && _styles ? _styles->cell(g.texRect, inPicture) : nullptr;
    // Not found also covers a call before prepareStyled(), when there are no styles yet.
    if (!cell) return Label::Glyph();
    const float grow = float(inPicture.outline + inPicture.blur) * _scale;
    g.texRect = cell->rect;
    g.page = cell->page;
    g.bearingX -= grow;
    g.top += grow;
    g.width = cell->rect.width * _scale;
    g.height = cell->rect.height * _scale;
    return g;
  }
  // Zero until an effect has been prepared, so the page list must be read after prepareStyled().
  int styledPageCount() override { return _styles ? _styles->pageCount() : 0; }
  Texture2D* styledTexture(int page) override { return _styles ? _styles->texture(page) : nullptr; }

 protected:
  // The picture is held for as long as the source, whoever made it.
  PictureSource(Texture2D* picture, float scale) : _picture(picture), _scale(scale) { _picture->retain(); }
  ~PictureSource() override { _picture->release(); }

  Texture2D* _picture;
  float _scale;

 private:
  // Effects are sized in the label's pixels: in the picture's, as many as
  // its scale shrinks them to (at least one, and no more than would fit the atlas).
  GlyphStyle pictureStyle(GlyphStyle style) const {
    // With scale 0.5 an outline of 3 becomes 6 picture pixels. With scale 4 it would be 0.75 and
    // is raised to 1, so the effect does not vanish. Zero stays zero, which means no such effect.
    auto inPicture = [this](int n) {
      return n > 0 ? int(std::lround(std::clamp(double(n) / _scale, 1.0, double(kMaxPictureStyle)))) : 0;
    };
    return GlyphStyle{inPicture(style.outline), inPicture(style.blur)};
  }
  static constexpr int kMaxPictureStyle = 255;
  std::shared_ptr<PictureStyles> _styles;
};

// Glyphs of a bitmap font description, scaled from the font's own size to the size asked for: size
// 24 from a font made at 48 gives a scale of 0.5. A size of 0, or a font that states none, gives
// 1.
class BitmapFontSource : public PictureSource {
 public:
  // `origins` places each page in the texture; glyphs of pages it leaves out are not drawn.
  BitmapFontSource(const BMFontConfiguration* config, Texture2D* texture, std::map<int, Vec2> origins, float fontSize)
      : PictureSource(texture, fontSize > 0 && config->fontSize > 0 ? fontSize / config->fontSize : 1.0f),
        _config(config),
        _origins(std::move(origins)) {}
  Label::Glyph glyph(char32_t code) override {
    Label::Glyph g;
    const BMFontGlyph* d = _config->glyph(code);
    auto page = d ? _origins.find(d->page) : _origins.end();
    // Covers both an unknown letter and a letter whose page has no place in the texture.
    if (page == _origins.end()) return g;
    g.found = true;
    // The description gives positions within a page; the origin moves them to where that page lies
    // in the texture. The rectangle stays in picture pixels and is not scaled.
    g.texRect = Rect(d->rect.x + page->second.x, d->rect.y + page->second.y, d->rect.width, d->rect.height);
    g.bearingX = d->xOffset * _scale;
    // yOffset counts down from the top of the line and base is the baseline's depth, so the
    // difference is the height above the baseline: base 26 and yOffset 6 give 20 before scaling.
    g.top = (_config->base - d->yOffset) * _scale;
    g.width = d->rect.width * _scale;
    g.height = d->rect.height * _scale;
    g.advance = d->xAdvance * _scale;
    return g;
  }
  float kerning(char32_t a, char32_t b) override { return _config->kerning(a, b) * _scale; }
  float lineHeight() override { return _config->lineHeight * _scale; }
  float ascender() override { return _config->base * _scale; }

 private:
  const BMFontConfiguration* _config;  // kept by the configuration cache for the whole run
  std::map<int, Vec2> _origins;
};

// Equal cells of a picture, read row by row from the top left, one for each code from the start
// code on.
class CharMapSource : public PictureSource {
 public:
  CharMapSource(Texture2D* texture, int w, int h, int start) : PictureSource(texture, 1), _w(w), _h(h), _start(start) {}
  Label::Glyph glyph(char32_t code) override {
    Label::Glyph g;
    // Signed, so that codes below the start give a negative index and are rejected below.
    long index = long(code) - _start;
    // Counts whole cells; a strip left over at the right or bottom edge is not used. Neither
    // divisor is zero, since setCharMap() refuses such sizes.
    int cols = _picture->getPixelsWide() / _w, rows = _picture->getPixelsHigh() / _h;
    if (index < 0 || index >= long(cols) * rows) return g;
    g.found = true;
    // With 16 columns of 16 by 24 cells starting at 32, code 65 has index 33: column 1, row 2, so
    // the cell lies at (16, 48).
    g.texRect = Rect(float(index % cols * _w), float(index / cols * _h), float(_w), float(_h));
    // The cell stands on the baseline at full height, which matches ascender() and lineHeight().
    g.top = g.height = float(_h);
    g.width = g.advance = float(_w);
    return g;
  }
  float lineHeight() override { return float(_h); }
  float ascender() override { return float(_h); }

 private:
  int _w, _h, _start;
};

// Null when there is no director or cache; setCharMap() takes that as failure.
Texture2D* texture_of_file(const std::string& path) {
  Director* director = Director::getInstance();
  TextureCache* cache = director ? director->getTextureCache() : nullptr;
  return cache ? cache->addImage(path) : nullptr;
}

// Keeps the slash, so a file name can be appended: "fonts/digits.plist" gives "fonts/". A path
// without a slash gives an empty string.
std::string directory_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Where a line may wrap. Blanks do not count towards a line's width by themselves and do not start
// a wrap when they run past the edge.
bool is_blank(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == 0x3000; }

// Takes no room and draws nothing: "\r\n" ends a line as "\n" does.
bool is_line_end(char32_t c) { return c == '\n' || c == '\r'; }

// Lengths and sizes from scripts and files, checked where they enter.
constexpr float kMaxLabelLength = 65536;
constexpr float kMaxSystemFontSize = 1024;
constexpr float kMaxBitmapFontSize = 4096;

// A length of the label's box: NaN and negative lengths are none; huge ones the largest.
float box_length(float v) { return v > 0 ? std::min(v, kMaxLabelLength) : 0; }
// A signed distance (spacing, kerning): NaN is none.
float signed_length(float v) { return v == v ? std::clamp(v, -kMaxLabelLength, kMaxLabelLength) : 0; }
// A whole number of pixels from a float: clamped while it is still one.
int whole_pixels(float v, int most) { return v > 0 ? int(std::lround(std::min(v, float(most)))) : 0; }

// A font size a label can draw: false (said once per kind) for NaN, zero,
// negative and more than `most`.
bool usable_font_size(float size, float most, const char* what) {
  // Both comparisons are false for a NaN, so it takes the failing path without a test of its own.
  if (size > 0 && size <= most) return true;
  static std::unordered_set<std::string> told;
  // Keyed by the kind alone: a second bad size of the same kind is refused without a message.
  if (told.insert(what).second)
    log("Label: %s %g is not a font size (more than 0, at most %g); the size is kept", what, double(size),
        double(most));
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

Label::Label(TextHAlignment hAlignment, TextVAlignment vAlignment) : _hAlignment(hAlignment), _vAlignment(vAlignment) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  // A system-font label until told otherwise; its glyphs, made when first
  // drawn, are premultiplied (a blend set before then stays).
  _opacityModifyRGB = true;
}

Label::~Label() {
  // Gives back the label's own reference, taken in getLetter().
  for (auto& entry : _letterSprites) entry.second.sprite->release();  // the children go with the node
  // Replacing the held list with an empty one releases every texture in it.
  holdTextures(_fontTextures, {});
  holdTextures(_styledTextures, {});
  if (_lineTexture) _lineTexture->release();
  if (_bmFontFrame) _bmFontFrame->release();
}

// Builds a label, runs the setup expression and hands the label out autoreleased. If the
// expression is false, the label is released and the result is null. Both branches return, so
// nothing placed after it in a function would run.
#define MX_LABEL_FACTORY(expr) \
  auto* label = new Label();   \
  if (expr) {                  \
    label->autorelease();      \
    return label;              \
  }                            \
  label->release();            \
  return nullptr;

Label* Label::create() {
  auto* label = new Label();
  label->autorelease();
  return label;
}

// Has no failing path: the font is opened at the first layout, and a name that does not open falls
// back to the default face there.
Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  auto* label = new Label(hAlignment, vAlignment);
  label->autorelease();
  label->setSystemFontName(font);
  label->setSystemFontSize(fontSize);
  label->setDimensions(dimensions.width, dimensions.height);
  label->setString(text);
  return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment){
    MX_LABEL_FACTORY(label->initWithTTF(text, fontFilePath, fontSize, dimensions, hAlignment, vAlignment))}

Label* Label::createWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth){
    MX_LABEL_FACTORY(label->initWithTTF(ttfConfig, text, hAlignment, maxLineWidth))}

Label* Label::createWithBMFont(const std::string& bmfontPath, const std::string& text, SpriteFrame* frame,
                               const TextHAlignment& hAlignment, int maxLineWidth, const Vec2& imageOffset){
    // Loading the font alone decides success; the comma expression applies the remaining settings
    // and ends in true. Size 0 asks for the font's own size.
    MX_LABEL_FACTORY(label->setBMFontFilePath(bmfontPath, frame, imageOffset, 0) &&
                     (label->setMaxLineWidth(float(maxLineWidth)), label->setAlignment(hAlignment),
                      label->setString(text), true))}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap){
    MX_LABEL_FACTORY(label->setCharMap(charMapFile, itemWidth, itemHeight, startCharMap))}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap){
    MX_LABEL_FACTORY(label->setCharMap(texture, itemWidth, itemHeight, startCharMap))}

Label* Label::createWithCharMap(const std::string& plistFile){MX_LABEL_FACTORY(label->setCharMap(plistFile))}
#undef MX_LABEL_FACTORY

size_t Label::sharedFontCount() {
  return FreeTypeFont::sharedCount();
}

// The one place where the kind of font changes. A null source stands for a system font that
// updateContent() opens later.
void Label::setFontSource(std::shared_ptr<FontSource> source, LabelType type) {
  _font = std::move(source);
  _currentLabelType = type;
  // A system font not opened yet counts as premultiplied, which is what TrueTypeSource reports
  // once it is open.
  followTextureAlpha(!_font || _font->premultiplied(), &_blendFunc);
  contentChanged();
}

// The font comes first, so if it cannot be opened, the text, box and alignment remain as they
// were.
bool Label::initWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  TTFConfig config;
  config.fontFilePath = fontFilePath;
  config.fontSize = fontSize;
  if (!setTTFConfig(config)) return false;
  setDimensions(dimensions.width, dimensions.height);
  setAlignment(hAlignment, vAlignment);
  setString(text);
  return true;
}

bool Label::initWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment,
                        int maxLineWidth) {
  if (!setTTFConfig(ttfConfig)) return false;
  setMaxLineWidth(float(maxLineWidth));
  setAlignment(hAlignment);
  setString(text);
  return true;
}

bool Label::setTTFConfig(const TTFConfig& ttfConfig) {
  // Opened before any member changes: on failure the label keeps its old font and configuration.
  auto source = shared_font(ttfConfig.fontFilePath, ttfConfig.fontSize);
  if (!source) {
    log("Label: cannot open the font \"%s\" at size %g", ttfConfig.fontFilePath.c_str(), double(ttfConfig.fontSize));
    return false;
  }
  _ttfConfig = ttfConfig;
  _ttfConfig.customGlyphs = nullptr;  // the caller's text; not kept
  // A size of 0 leaves an outline set earlier as it is. A positive one keeps the current effect
  // colour.
  if (ttfConfig.outlineSize > 0) {
    _outlineSize = ttfConfig.outlineSize;
    _currLabelEffect = LabelEffect::OUTLINE;
  }
  setFontSource(std::move(source), LabelType::TTF);
  return true;
}

// Checks and loads everything into locals first and stores it from _bmFontPath on, so a failure
// leaves the old font in use.
bool Label::setBMFontFilePath(const std::string& bmfontFilePath, SpriteFrame* frame, const Vec2& imageOffset,
                              float fontSize) {
  // Zero is let through because it means the font's own size.
  if (fontSize != 0 && !usable_font_size(fontSize, kMaxBitmapFontSize, "a bitmap font size")) return false;
  // The offset is added to glyph positions in the texture, which an infinite or NaN value would
  // spoil.
  if (!std::isfinite(imageOffset.x) || !std::isfinite(imageOffset.y)) {
    log("Label: the image offset of the bitmap font \"%s\" is not a point", bmfontFilePath.c_str());
    return false;
  }
  std::string full = FileUtils::getInstance()->fullPathForFilename(bmfontFilePath);
  const BMFontConfiguration* config = full.empty() ? nullptr : BMFontConfiguration::cached(full);
  if (!config) {
    log("Label: cannot read the bitmap font \"%s\"", bmfontFilePath.c_str());
    return false;
  }
  BMFontPages pages;
  if (frame) {
    // A frame holds one page: the first.
    pages.texture = frame->getTexture();
    // Glyph positions count from the page's corner, which lies at the frame's corner plus the
    // offset. For a frame at (128, 64) and no offset, a glyph at (10, 20) is read from (138, 84).
    pages.origins[config->pages.begin()->first] =
        Vec2(frame->getRect().x + imageOffset.x, frame->getRect().y + imageOffset.y);
    if (config->pages.size() > 1)
      log("Label: a sprite frame holds one page of \"%s\"; letters of its other pages are not drawn",
          bmfontFilePath.c_str());
  } else if (config->loadPages(full, &pages)) {
    for (auto& origin : pages.origins) origin.second += imageOffset;
  }
  // Reached with null when the pages could not be loaded, or when the frame has no texture.
  if (!pages.texture) return false;
  _bmFontPath = bmfontFilePath;
  // The size drawn: the font's own unless another is asked for.
  _bmFontSize = fontSize > 0 ? fontSize : config->fontSize;
  // Kept to open the font again at another size.
  if (frame) frame->retain();
  // Released after the new frame was retained: setBMFontSize() passes the very frame held here,
  // and the other order could free it.
  if (_bmFontFrame) _bmFontFrame->release();
  _bmFontFrame = frame;
  _bmFontOffset = imageOffset;
  setFontSource(std::make_unique<BitmapFontSource>(config, pages.texture, std::move(pages.origins), fontSize),
                LabelType::BMFONT);
  return true;
}

// Opens the font again from the stored path, frame and offset, since the scale is fixed when a
// source is made. Does nothing for labels of other kinds.
void Label::setBMFontSize(float fontSize) {
  if (_currentLabelType != LabelType::BMFONT) return;
  if (!usable_font_size(fontSize, kMaxBitmapFontSize, "a bitmap font size")) return;
  const std::string path = _bmFontPath;
  setBMFontFilePath(path, _bmFontFrame, _bmFontOffset, fontSize);
}

bool Label::setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
  return setCharMap(texture_of_file(charMapFile), itemWidth, itemHeight, startCharMap);
}

bool Label::setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
  // The cell sizes divide the picture's size in CharMapSource, so zero must not get through.
  if (!texture || itemWidth <= 0 || itemHeight <= 0) return false;
  setFontSource(std::make_unique<CharMapSource>(texture, itemWidth, itemHeight, startCharMap), LabelType::CHARMAP);
  return true;
}

// Reads the cell size, the first code and the image name from a property list. The image is looked
// up in the list's own directory.
bool Label::setCharMap(const std::string& plistFile) {
  FileUtils* files = FileUtils::getInstance();
  std::string full = files->fullPathForFilename(plistFile);
  ValueMap dict = files->getValueMapFromFile(full);
  // A missing key gives an empty Value instead of adding an entry to the map.
  auto field = [&](const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? Value() : it->second;
  };
  std::string image = field("textureFilename").asString();
  if (image.empty()) return false;
  return setCharMap(directory_of(full) + image, field("itemWidth").asInt(), field("itemHeight").asInt(),
                    field("firstChar").asInt());
}

// Naming a system font makes the label a system-font label, whatever font it had.
void Label::setSystemFontName(const std::string& systemFont) {
  _systemFont = systemFont;
  // Drops the current font; the named one is opened by the next updateContent() that has text to
  // show.
  setFontSource(nullptr, LabelType::STRING_TEXTURE);
}

void Label::setSystemFontSize(float fontSize) {
  if (!usable_font_size(fontSize, kMaxSystemFontSize, "a system font size")) return;
  _systemFontSize = fontSize;
  // An opened font has a fixed size, so it is dropped and opened again at the new one. Other kinds
  // of label keep their font and merely remember the size.
  if (_currentLabelType == LabelType::STRING_TEXTURE) _font.reset();
  contentChanged();
}

// ---------------------------------------------------------------------------
// Settings

void Label::setString(const std::string& text) {
  // Setting the same text again costs nothing. While the decoded text is empty, the call goes
  // through regardless.
  if (text == _utf8Text && !_text.empty()) return;
  _utf8Text = text;
  _text = utf8_to_utf32(text);
  contentChanged();
}

int Label::getStringNumLines() {
  ensureContent();
  return _numberOfLines;
}

// Counts code points, line ends included, and needs no layout.
int Label::getStringLength() { return int(_text.size()); }

void Label::setTextColor(const Color4B& color) {
  // The colour is written into the quads' vertices, so a new one needs a rebuild and not just a
  // redraw.
  _textColor = color;
  contentChanged();
}

void Label::enableShadow(const Color4B& shadowColor, const Size& offset, int blurRadius) {
  _shadowEnabled = true;
  _shadowColor = shadowColor;
  _shadowColor4F = Color4F(shadowColor);
  _shadowOffset = Size(signed_length(offset.width), signed_length(offset.height));
  _shadowBlurRadius = float(std::max(blurRadius, 0));
  contentChanged();
}

// A size of 0 or less keeps the outline size already set, or takes 1 if there is none. Outline and
// glow share the effect colour and the current effect, so the one enabled last is drawn.
void Label::enableOutline(const Color4B& outlineColor, int outlineSize) {
  _effectColor = outlineColor;
  _effectColorF = Color4F(outlineColor);
  if (outlineSize > 0)
    _outlineSize = outlineSize;
  else if (_outlineSize <= 0)
    _outlineSize = 1;
  _currLabelEffect = LabelEffect::OUTLINE;
  contentChanged();
}

// Makes glow the current effect; buildQuads() then ignores the outline size, though it stays
// stored.
void Label::enableGlow(const Color4B& glowColor) {
  _effectColor = glowColor;
  _effectColorF = Color4F(glowColor);
  _glowEnabled = true;
  _currLabelEffect = LabelEffect::GLOW;
  contentChanged();
}

void Label::enableItalics() {
  _italics = true;
  contentChanged();
}
void Label::enableBold() {
  _bold = true;
  contentChanged();
}
void Label::enableUnderline() {
  _underline = true;
  contentChanged();
}
void Label::enableStrikethrough() {
  _strikethrough = true;
  contentChanged();
}

void Label::disableEffect() { disableEffect(LabelEffect::ALL); }

// Clears the chosen effect, or every one for ALL. The current effect returns to NORMAL only if it
// is the one being removed, so disabling an outline does not end a glow enabled after it.
void Label::disableEffect(LabelEffect effect) {
  bool all = effect == LabelEffect::ALL;
  if (all || effect == LabelEffect::SHADOW) _shadowEnabled = false;
  if (all || effect == LabelEffect::OUTLINE) {
    _outlineSize = 0;
    if (_currLabelEffect == LabelEffect::OUTLINE) _currLabelEffect = LabelEffect::NORMAL;
  }
  if (all || effect == LabelEffect::GLOW) {
    _glowEnabled = false;
    if (_currLabelEffect == LabelEffect::GLOW) _currLabelEffect = LabelEffect::NORMAL;
  }
  if (all || effect == LabelEffect::ITALICS) _italics = false;
  if (all || effect == LabelEffect::BOLD) _bold = false;
  if (all || effect == LabelEffect::UNDERLINE) _underline = false;
  if (all || effect == LabelEffect::STRIKETHROUGH) _strikethrough = false;
  if (all) _currLabelEffect = LabelEffect::NORMAL;
  contentChanged();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
  _hAlignment = hAlignment;
  _vAlignment = vAlignment;
  contentChanged();
}

// Lets a line break before any letter instead of only after a blank. Such a break does not count
// as cutting a word when SHRINK looks for a scale.
void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
  _lineBreakWithoutSpaces = breakWithoutSpace;
  contentChanged();
}

// Used for wrapping only while the label has no width of its own; 0 sets no limit.
void Label::setMaxLineWidth(float maxLineWidth) {
  _maxLineWidth = box_length(maxLineWidth);
  contentChanged();
}

// A length of 0 leaves that side open, and layout() then takes it from the text.
void Label::setDimensions(float width, float height) {
  _labelWidth = box_length(width);
  _labelHeight = box_length(height);
  _labelDimensions = Size(_labelWidth, _labelHeight);
  contentChanged();
}

void Label::enableWrap(bool enable) {
  _enableWrap = enable;
  contentChanged();
}

void Label::setOverflow(Overflow overflow) {
  _overflow = overflow;
  contentChanged();
}

void Label::setLineHeight(float height) {
  _lineHeight = box_length(height);
  contentChanged();
}

// Brings the content up to date first, since a system font opens only then. With no line height
// set and no font open, as for an empty system-font label, the result is 0.
float Label::getLineHeight() {
  ensureContent();
  if (_lineHeight > 0) return _lineHeight;
  return _font ? _font->lineHeight() : 0;
}

void Label::setLineSpacing(float height) {
  _lineSpacing = signed_length(height);
  contentChanged();
}

void Label::setAdditionalKerning(float space) {
  _additionalKerning = signed_length(space);
  contentChanged();
}

// Needs no rebuild, because draw() reads the blend function for each command.
void Label::setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }

void Label::setFontDefinition(const FontDefinition& def) {
  _systemFont = def.fontName;
  // An unusable size is skipped without a message and the old one stays.
  if (def.fontSize > 0 && def.fontSize <= kMaxSystemFontSize) _systemFontSize = float(def.fontSize);
  _hAlignment = static_cast<TextHAlignment>(def.alignment);
  _vAlignment = static_cast<TextVAlignment>(def.vertAlignment);
  setDimensions(def.dimensions.width, def.dimensions.height);
  // The definition's fill colour has no alpha, so the label's current alpha is kept.
  _textColor = Color4B(def.fontFillColor, _textColor.a);
  if (def.shadow.shadowEnabled) {
    // Only a NaN differs from itself; it becomes fully transparent. An opacity of 0.5 gives 127
    // after truncation.
    const float opacity = def.shadow.shadowOpacity == def.shadow.shadowOpacity ? def.shadow.shadowOpacity : 0.0f;
    enableShadow(Color4B(0, 0, 0, uint8_t(std::clamp(opacity, 0.0f, 1.0f) * 255)), def.shadow.shadowOffset,
                 whole_pixels(def.shadow.shadowBlur, 255));
  } else {
    _shadowEnabled = false;
  }
  if (def.stroke.strokeEnabled && def.stroke.strokeSize > 0) {
    // A thin stroke still shows: 0.3 rounds to 0 and is raised to 1.
    enableOutline(Color4B(def.stroke.strokeColor), std::max(1, whole_pixels(def.stroke.strokeSize, 255)));
  }
  // The name or size may have changed, so the system font must be opened again.
  if (_currentLabelType == LabelType::STRING_TEXTURE) _font.reset();
  contentChanged();
}

FontDefinition Label::getFontDefinition() const {
  FontDefinition def;
  def.fontName = _systemFont;
  def.fontSize = int(_systemFontSize);
  def.alignment = static_cast<int>(_hAlignment);
  def.vertAlignment = static_cast<int>(_vAlignment);
  def.dimensions = _labelDimensions;
  def.fontFillColor = Color3B(_textColor);
  def.shadow.shadowEnabled = _shadowEnabled;
  def.shadow.shadowOffset = _shadowOffset;
  def.shadow.shadowBlur = _shadowBlurRadius;
  def.shadow.shadowOpacity = _shadowColor.a / 255.0f;
  def.stroke.strokeEnabled = _currLabelEffect == LabelEffect::OUTLINE && _outlineSize > 0;
  def.stroke.strokeColor = Color3B(_effectColor);
  def.stroke.strokeSize = float(_outlineSize);
  return def;
}

// ---------------------------------------------------------------------------
// Layout

const Size& Label::getContentSize() const {
  // The size results from the layout, so pending changes are applied before it is read.
  ensureContent();
  return Node::getContentSize();
}

const Mat4& Label::getNodeToParentTransform() const {
  // The transform depends on the content size through the anchor point, so the layout must be
  // current here too.
  ensureContent();
  return Node::getNodeToParentTransform();
}

// A name that opens nothing (a missing file, say) draws in the default face:
// said once per name.
void Label::openSystemFontIfNeeded() {
  if (_font || _currentLabelType != LabelType::STRING_TEXTURE) return;
  // A copy in either case, since the two branches are not both references to a member; the const
  // reference keeps it alive to the end of the function.
  const std::string& name = _systemFont.empty() ? std::string(kDefaultFace) : _systemFont;
  auto source = shared_font(name, _systemFontSize);
  if (!source && name != kDefaultFace) {
    static std::unordered_set<std::string> told;
    if (told.insert(name).second)
      log("Label: cannot open the font \"%s\"; the default font is used instead", name.c_str());
    source = shared_font(kDefaultFace, _systemFontSize);
  }
  // If the default face fails as well, the font stays null: layout() places no letters, and the
  // next update tries again.
  if (source) _font = std::move(source);
}

// Letters taken out as sprites show the new layout at once (a script may read
// them); otherwise it waits until something reads the label or draws it.
void Label::contentChanged() {
  _contentDirty = true;
  if (!_letterSprites.empty()) updateContent();
}

// The order matters: layout() places letters, buildQuads() needs those places and fetches the
// current textures, and the sprites take their texture from that list.
void Label::updateContent() {
  // Cleared first, so that a change made while the steps run marks the label again and is not lost
  // at the end.
  _contentDirty = false;
  // An empty label opens no font.
  if (!_text.empty()) openSystemFontIfNeeded();
  layout();
  buildQuads();
  placeLetterSprites();
}

// Measures the text as one unwrapped, unscaled line and returns where each letter's advance ends.
// Advances of 10 and 8 with a kerning of -1 give 10 and 17. Empty when there is no text or no
// font.
std::vector<float> Label::measureLetterEnds(const std::u32string& text, std::vector<float>* kernBefore) {
  std::vector<float> ends;
  if (kernBefore) kernBefore->assign(text.size(), 0);
  openSystemFontIfNeeded();
  if (!_font || text.empty()) return ends;
  _font->prepare(text);
  ends.resize(text.size());
  float x = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // The same sum as in layout(), additional kerning included, so that measured and drawn
    // positions agree.
    const float kern = i > 0 ? _font->kerning(text[i - 1], text[i]) + _additionalKerning : 0;
    if (kernBefore) (*kernBefore)[i] = kern;
    x += kern + _font->glyph(text[i]).advance;
    ends[i] = x;
  }
  return ends;
}

// Where each letter goes on its line when lines wrap at `wrapWidth` (0: only
// at line ends), from the letters' advances and the kerning before each.
struct Label::LineBreaks {
  // Pen position of each letter on its own line, kerning included, before alignment and scaling.
  std::vector<float> penX;
  std::vector<int> lineOf;
  // Right edge of the last letters on each line; trailing blanks are left out, so they do not push
  // centred or right-aligned text aside.
  std::vector<float> lineWidth;
  int lines = 1;
  float widest = 0;
  bool brokeWord = false;  // a word wider than the wrap width was cut

  LineBreaks(const std::u32string& text, const std::vector<float>& advance, const std::vector<float>& kern,
             float wrapWidth, bool breakWithoutSpaces) {
    const size_t n = text.size();
    penX.assign(n, 0);
    lineOf.assign(n, 0);
    int line = 0;
    float x = 0;
    size_t lineStart = 0;
    for (size_t i = 0; i < n;) {
      const char32_t c = text[i];
      // Written before the wrap test. If the line breaks before this letter, a later pass over it
      // overwrites both values.
      lineOf[i] = line;
      penX[i] = x;
      // The line end belongs to the line it closes. Text that ends with one has an empty last
      // line, which is counted.
      if (c == '\n') {
        ++line;
        x = 0;
        lineStart = ++i;
        continue;
      }
      if (c == '\r') {
        ++i;
        continue;
      }
      // Kerning is skipped for the first letter of a line, since its neighbour stands on another
      // line.
      const float letterX = x + (i > lineStart ? kern[i] : 0);
      // The test on lineStart lets a first letter stay even when it is wider than the line;
      // without it the loop would break before the same letter forever.
      if (wrapWidth > 0 && !is_blank(c) && i > lineStart && letterX + advance[i] > wrapWidth) {
        size_t breakAt = i;
        if (!breakWithoutSpaces) {
          size_t j = i;
          while (j > lineStart && !is_blank(text[j - 1])) --j;
          if (j > lineStart)
            breakAt = j;
          else
            brokeWord = true;
        }
        ++line;
        x = 0;
        // Goes back to the break, so the letters of the moved word are placed again on the new
        // line.
        lineStart = i = breakAt;
        continue;
      }
      penX[i] = letterX;
      x = letterX + advance[i];
      ++i;
    }
    lines = line + 1;
    lineWidth.assign(size_t(lines), 0);
    for (size_t i = 0; i < n; ++i)
      if (!is_blank(text[i]) && !is_line_end(text[i]))
        lineWidth[size_t(lineOf[i])] = std::max(lineWidth[size_t(lineOf[i])], penX[i] + advance[i]);
    for (float w : lineWidth) widest = std::max(widest, w);
  }
};

// Places every letter in the label's units, y up from the bottom of the box, and sets the content
// size. Breaks lines, finds a scale for SHRINK, aligns, and lastly drops letters that CLAMP cuts
// off.
void Label::layout() {
  const size_t n = _text.size();
  _letters.assign(n, Letter());
  _lineBaselines.clear();
  _lineExtents.clear();
  _layoutScale = 1;
  // Without letters to place, the size is the given box, with no height when the height follows
  // the text. Text without a font counts as one line.
  if (!_font || n == 0) {
    _numberOfLines = n == 0 ? 0 : 1;
    setContentSize(Size(_labelWidth, _overflow == Overflow::RESIZE_HEIGHT ? 0 : _labelHeight));
    return;
  }
  _font->prepare(_text);
  std::vector<Glyph> glyphs(n);
  std::vector<float> advance(n, 0), kern(n, 0);
  for (size_t i = 0; i < n; ++i) {
    // Line ends keep an empty glyph and no advance, so a font's picture for them is not drawn.
    if (is_line_end(_text[i])) continue;
    glyphs[i] = _font->glyph(_text[i]);
    advance[i] = glyphs[i].advance;
    if (i > 0) kern[i] = _font->kerning(_text[i - 1], _text[i]) + _additionalKerning;
  }

  const float lineH = _lineHeight > 0 ? _lineHeight : _font->lineHeight();
  const float ascender = _font->ascender();
  // Spacing lies between lines and not after the last: three lines of 20 with a spacing of 5 are
  // 70 high.
  auto textHeight = [&](const LineBreaks& b) { return b.lines * lineH + (b.lines - 1) * _lineSpacing; };
  // The label's width takes precedence over the maximum line width; 0 means lines break at line
  // ends alone.
  const float wrapWidth = _enableWrap ? (_labelWidth > 0 ? _labelWidth : _maxLineWidth) : 0;
  LineBreaks breaks(_text, advance, kern, wrapWidth, _lineBreakWithoutSpaces);
  if (_overflow == Overflow::SHRINK && _labelWidth > 0 && _labelHeight > 0) {
    // The largest scale at which the text fits its box without cutting a word:
    // wrapped at the box's width in the scaled text's units.
    constexpr float kSlack = 1e-3f;
    // The slack accepts text that matches its box exactly but misses by rounding.
    auto fits = [&](float scale, const LineBreaks& b) {
      return !b.brokeWord && b.widest * scale <= _labelWidth + kSlack && textHeight(b) * scale <= _labelHeight + kSlack;
    };
    if (!fits(1, breaks)) {
      // Unwrapped, shrunk until its widest line and all its lines fit, it fits.
      const LineBreaks flat(_text, advance, kern, 0, _lineBreakWithoutSpaces);
      float low = std::min(flat.widest > 0 ? _labelWidth / flat.widest : 1.0f,
                           textHeight(flat) > 0 ? _labelHeight / textHeight(flat) : 1.0f);
      // Also catches a NaN. The search below does not run at 0.
      if (!(low > 0)) low = 0;
      low = std::min(low, 1.0f);
      float high = 1;
      // The scaled box's width in the text's units (a hair wider, so that the
      // widest line at exactly its scale is not cut by rounding).
      auto wrapAt = [&](float scale) { return wrapWidth > 0 && scale > 0 ? wrapWidth / scale + kSlack : 0; };
      LineBreaks best(_text, advance, kern, wrapAt(low), _lineBreakWithoutSpaces);
      // Halves the range between a scale known to work and one that is too large. From 0.25 to 1
      // it takes 13 halvings to get below 1e-4; the limit of 20 bounds it in any case.
      for (int step = 0; step < 20 && high - low > 1e-4f && low > 0; ++step) {
        const float mid = (low + high) / 2;
        // Wrapped afresh at every scale, because lines break at other places as the text shrinks.
        LineBreaks trial(_text, advance, kern, wrapAt(mid), _lineBreakWithoutSpaces);
        if (fits(mid, trial)) {
          low = mid;
          best = std::move(trial);
        } else {
          high = mid;
        }
      }
      _layoutScale = low;
      // The line breaks must be those found for this scale; the first ones were made for full
      // size.
      breaks = std::move(best);
    }
  }
  const float s = _layoutScale;
  const float textH = textHeight(breaks);
  const float width = _labelWidth > 0 ? _labelWidth : breaks.widest;
  const float height = _labelHeight > 0 && _overflow != Overflow::RESIZE_HEIGHT ? _labelHeight : textH * s;
  float top = height;
  // For a box 100 high and text 60 high, the text starts at 100 when aligned to the top, at 80
  // when centred and at 60 when aligned to the bottom.
  if (_vAlignment == TextVAlignment::CENTER) top = height - (height - textH * s) / 2;
  if (_vAlignment == TextVAlignment::BOTTOM) top = textH * s;

  const int lines = breaks.lines;
  _numberOfLines = lines;
  _lineExtents.assign(size_t(lines), Rect());
  for (int l = 0; l < lines; ++l) {
    // With top 80, line height 20, spacing 5, ascender 15 and scale 1, the first baseline lies at
    // 65 and the second at 40.
    _lineBaselines.push_back(top - (l * (lineH + _lineSpacing) + ascender) * s);
  }
  const bool wrapped = wrapWidth > 0;
  for (size_t i = 0; i < n; ++i) {
    const Glyph& g = glyphs[i];
    Letter& letter = _letters[i];
    const int line = breaks.lineOf[i];
    letter.line = line;
    // Blanks and unknown letters keep their line number but get no rectangle and are not drawn.
    if (!g.found || g.width <= 0 || g.height <= 0 || is_line_end(_text[i])) continue;
    const float lw = breaks.lineWidth[size_t(line)] * s;
    const float offset = _hAlignment == TextHAlignment::CENTER  ? (width - lw) / 2
                         : _hAlignment == TextHAlignment::RIGHT ? width - lw
                                                                : 0;
    const float baseline = _lineBaselines[size_t(line)];
    // The lower edge is the baseline plus top minus height: a top of 12 and a height of 15 reach 3
    // below the baseline.
    letter.rect =
        Rect(offset + (breaks.penX[i] + g.bearingX) * s, baseline + (g.top - g.height) * s, g.width * s, g.height * s);
    letter.texRect = g.texRect;
    letter.page = g.page;
    letter.drawn = true;
    // CLAMP drops a letter whole when it sticks out by more than half a unit. The width is tested
    // for unwrapped text alone.
    if (_overflow == Overflow::CLAMP && _labelHeight > 0 &&
        (letter.rect.y < -0.5f || letter.rect.y + letter.rect.height > height + 0.5f))
      letter.drawn = false;
    if (_overflow == Overflow::CLAMP && _labelWidth > 0 && !wrapped &&
        (letter.rect.x < -0.5f || letter.rect.x + letter.rect.width > width + 0.5f))
      letter.drawn = false;
    if (letter.drawn) {
      Rect& e = _lineExtents[size_t(line)];
      // The first drawn letter starts the extent, so that the empty rectangle at the origin is not
      // joined in.
      e = e.width <= 0 ? letter.rect : e.unionWithRect(letter.rect);
    }
  }
  setContentSize(Size(width, height));
}

// Holds `now` (retained) in place of what `held` held.
void Label::holdTextures(std::vector<Texture2D*>& held, const std::vector<Texture2D*>& now) {
  // The usual case when only the text changed: the same pages, with no reference counts to touch.
  if (held == now) return;
  // The new textures are retained before the old ones are released, since a texture in both lists
  // could otherwise be freed in between.
  for (Texture2D* t : now)
    if (t) t->retain();
  for (Texture2D* t : held)
    if (t) t->release();
  held = now;
}

// Turns the placed letters into quads, one list for each texture page, plus the underline and
// strikethrough bars. Needs a finished layout() and does not move letters, so followFontTexture()
// can call it when just the pages changed.
void Label::buildQuads() {
  _lineQuads.clear();
  // An outline is the glyph grown by a stroke; a glow, grown a little and
  // blurred; a shadow, the outlined glyph blurred by its radius.
  const int outline = _currLabelEffect == LabelEffect::OUTLINE ? std::max(_outlineSize, 0) : 0;
  // Glow is sized from the line height: 48 gives a growth of 2 and a blur of 5. The lower limits
  // of 1 and 2 keep it visible on small text.
  const float em = _font ? _font->lineHeight() : 0;
  const GlyphStyle effectStyle =
      outline > 0    ? GlyphStyle{outline, 0}
      : _glowEnabled ? GlyphStyle{std::max(1, whole_pixels(em / 24, 255)), std::max(2, whole_pixels(em / 10, 255))}
                     : GlyphStyle();
  const GlyphStyle shadowStyle{outline, whole_pixels(_shadowBlurRadius, 255)};
  const bool effect = effectStyle.outline > 0;
  // Both styles are prepared before the pages are listed, because preparing is what creates the
  // styled pages of a picture font.
  if (_font && effect) _font->prepareStyled(_text, effectStyle);
  if (_font && _shadowEnabled) _font->prepareStyled(_text, shadowStyle);
  std::vector<Texture2D*> textures, styledTextures;
  if (_font) {
    for (int p = 0; p < _font->pageCount(); ++p) textures.push_back(_font->texture(p));
    if (effect || _shadowEnabled)
      for (int p = 0; p < _font->styledPageCount(); ++p) styledTextures.push_back(_font->styledTexture(p));
  }
  holdTextures(_fontTextures, textures);
  holdTextures(_styledTextures, styledTextures);
  // Emptied, not freed: a label whose text changes often keeps its room.
  _quads.resize(textures.size());
  _styledQuads.resize(styledTextures.size());
  for (auto* pages : {&_quads, &_styledQuads})
    for (auto& quads : *pages) quads.clear();
  auto usable = [](const std::vector<Texture2D*>& pages, int page) {
    Texture2D* t = page >= 0 && size_t(page) < pages.size() ? pages[size_t(page)] : nullptr;
    // A texture without a size is refused, since quadOf() divides by its width and height.
    return t && t->getPixelsWide() > 0 && t->getPixelsHigh() > 0 ? t : nullptr;
  };
  auto quadOf = [&](const Rect& r, const Rect& t, const Texture2D* texture, const Color4B& color, float skew) {
    const float texW = float(texture->getPixelsWide()), texH = float(texture->getPixelsHigh());
    V3F_C4B_T2F_Quad q;
    float x0 = r.x, y0 = r.y, x1 = x0 + r.width, y1 = y0 + r.height;
    float u0 = t.x / texW, u1 = (t.x + t.width) / texW;
    float v0 = t.y / texH, v1 = (t.y + t.height) / texH;
    // Texture rows run from top to bottom while y runs up, so the upper corners take v0. The skew
    // moves just the upper corners, which slants the letter.
    q.tl = {Vec3(x0 + skew, y1, 0), color, Tex2F(u0, v0)};
    q.tr = {Vec3(x1 + skew, y1, 0), color, Tex2F(u1, v0)};
    q.bl = {Vec3(x0, y0, 0), color, Tex2F(u0, v1)};
    q.br = {Vec3(x1, y0, 0), color, Tex2F(u1, v1)};
    return q;
  };
  // Styled letters (placed from their plain glyph's box) go to the styled
  // textures, drawn before the fill; a letter without its styled glyph has no effect.
  auto pass = [&](float dx, float dy, const Color4B& color, const GlyphStyle* style = nullptr) {
    for (size_t i = 0; i < _letters.size(); ++i) {
      const Letter& l = _letters[i];
      // Letters taken out as sprites draw themselves and would otherwise appear twice.
      if (!l.drawn || _letterSprites.count(int(i))) continue;
      Rect r(l.rect.x + dx, l.rect.y + dy, l.rect.width, l.rect.height), t = l.texRect;
      int page = l.page;
      if (style) {
        const Glyph g = _font->glyph(_text[i]), e = _font->styledGlyph(_text[i], *style);
        if (!e.found) continue;
        // How far the styled box reaches below the plain one. For a plain glyph with bearing 1,
        // top 12 and height 12, an outline of 2 gives bearing -1, top 14 and height 16, so the box
        // moves by (-2, -2).
        const float k = _layoutScale, below = ((e.top - e.height) - (g.top - g.height)) * k;
        // For italics the lower edge also moves along the slant, so that the effect stays aligned
        // with the slanted fill.
        r = Rect(r.x + (e.bearingX - g.bearingX) * k + (_italics ? below * 0.2f : 0), r.y + below, e.width * k,
                 e.height * k);
        t = e.texRect;
        page = e.page;
      }
      const Texture2D* from = usable(style ? styledTextures : textures, page);
      if (!from) continue;
      (style ? _styledQuads : _quads)[size_t(page)].push_back(
          quadOf(r, t, from, vertexColor(color), _italics ? r.height * 0.2f : 0));
    }
  };
  // The order of the passes sets what lies on top within a page: the shadow at the bottom, then
  // the outline or glow. The fill has its own lists, drawn later.
  if (_shadowEnabled) pass(_shadowOffset.width, _shadowOffset.height, _shadowColor, &shadowStyle);
  if (effect) pass(0, 0, _effectColor, &effectStyle);
  pass(0, 0, _textColor);
  // Bold is the fill drawn a second time, one unit to the right.
  if (_bold) pass(1, 0, _textColor);
  // The held textures may have changed above, so the letter sprites are switched to them as well.
  followLetterTextures();

  if ((!_underline && !_strikethrough) || !_font) return;
  // A white 2 by 2 texture, made at the first need and kept until the destructor; the vertex
  // colour tints it.
  if (!_lineTexture) {
    const unsigned char white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    _lineTexture = new Texture2D();
    _lineTexture->initWithData(white, 16, Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2));
  }
  // A sixteenth of the scaled line height, but at least 1: a height of 32 gives bars 2 thick, and
  // the underline then fills the space from 4 to 2 below the baseline.
  const float thickness = std::max(1.0f, _font->lineHeight() * _layoutScale / 16);
  const float ascender = _font->ascender() * _layoutScale;
  const Color4B lineColor = vertexColor(_textColor);
  for (size_t l = 0; l < _lineExtents.size(); ++l) {
    const Rect& e = _lineExtents[l];
    // Lines with no drawn letter get no bars.
    if (e.width <= 0) continue;
    if (_underline)
      _lineQuads.push_back(quadOf(Rect(e.x, _lineBaselines[l] - thickness * 2, e.width, thickness), Rect(0, 0, 2, 2),
                                  _lineTexture, lineColor, 0));
    if (_strikethrough)
      _lineQuads.push_back(quadOf(Rect(e.x, _lineBaselines[l] + ascender * 0.3f, e.width, thickness), Rect(0, 0, 2, 2),
                                  _lineTexture, lineColor, 0));
  }
}

// In the label's own units. An index out of range and a letter that is not drawn both give an
// empty rectangle.
Rect Label::getLetterRect(int index) {
  ensureContent();
  if (index < 0 || size_t(index) >= _letters.size() || !_letters[index].drawn) return Rect();
  return _letters[index].rect;
}

// ---------------------------------------------------------------------------
// Letters as sprites: each stands for the letter at its index, whatever the
// text, font and layout become (hidden while no letter is drawn there).

Sprite* Label::getLetter(int index) {
  ensureContent();
  // Makes the held textures current, because the sprite takes its texture from them.
  followFontTexture();
  auto it = _letterSprites.find(index);
  if (it != _letterSprites.end()) return it->second.sprite;
  if (index < 0 || size_t(index) >= _letters.size() || !_letters[size_t(index)].drawn) return nullptr;
  Texture2D* texture = letterTexture(_letters[size_t(index)]);
  if (!texture) return nullptr;
  Sprite* sprite = Sprite::createWithTexture(texture);
  if (!sprite) return nullptr;
  // The label's own reference, apart from the one held as a child; it ends in the destructor or in
  // removeAllChildrenWithCleanup().
  sprite->retain();
  LetterSprite& entry = _letterSprites[index];
  entry.sprite = sprite;
  followLetter(index, entry);
  // Not drawn by the label from now on.
  buildQuads();
  addChild(sprite);
  return sprite;
}

Texture2D* Label::letterTexture(const Letter& letter) const {
  return letter.page >= 0 && size_t(letter.page) < _fontTextures.size() ? _fontTextures[size_t(letter.page)] : nullptr;
}

// The sprite shows its letter's glyph at the letter's place and size: its
// box, in the label's units, is the letter's.
void Label::followLetter(int index, LetterSprite& entry) {
  Sprite* sprite = entry.sprite;
  const Letter* letter = index >= 0 && size_t(index) < _letters.size() ? &_letters[size_t(index)] : nullptr;
  Texture2D* texture = letter && letter->drawn ? letterTexture(*letter) : nullptr;
  // No letter is drawn at this index now. The sprite is hidden and kept, so it can return when the
  // text is long enough again.
  if (!texture) {
    sprite->setVisible(false);
    entry.shown = false;
    return;
  }
  // The sprite samples the glyph at its size in the texture, and the scale below brings it to the
  // laid-out size.
  if (sprite->getTexture() != texture) sprite->setTexture(texture);
  sprite->setTextureRect(letter->texRect, false, letter->texRect.size());
  // Placed and coloured again only when the letter moved or the text's colour
  // changed: a script may move or tint its sprite meanwhile.
  const Color3B color(_textColor);
  if (!entry.shown || entry.color != color) sprite->setColor(color);
  entry.color = color;
  if (entry.shown && entry.placed == letter->rect) return;
  // A glyph 20 pixels wide in the texture with a rectangle 10 wide gives a scale of 0.5. An empty
  // glyph rectangle would divide by zero and gets 1.
  sprite->setScaleX(letter->texRect.width > 0 ? letter->rect.width / letter->texRect.width : 1.0f);
  sprite->setScaleY(letter->texRect.height > 0 ? letter->rect.height / letter->texRect.height : 1.0f);
  // Placed by the centre of the letter's rectangle.
  sprite->setPosition(letter->rect.x + letter->rect.width / 2, letter->rect.y + letter->rect.height / 2);
  // Only when the letter comes back, so a sprite that a script has hidden stays hidden while its
  // letter merely moves.
  if (!entry.shown) sprite->setVisible(true);
  entry.placed = letter->rect;
  entry.shown = true;
}

// After the font's textures changed: each sprite samples its glyph where it is now.
void Label::followLetterTextures() {
  for (auto& entry : _letterSprites) {
    const int index = entry.first;
    if (!entry.second.shown || index < 0 || size_t(index) >= _letters.size()) continue;
    const Letter& letter = _letters[size_t(index)];
    Texture2D* texture = letterTexture(letter);
    if (texture && entry.second.sprite->getTexture() != texture) {
      entry.second.sprite->setTexture(texture);
      entry.second.sprite->setTextureRect(letter.texRect, false, letter.texRect.size());
    }
  }
}

void Label::placeLetterSprites() {
  for (auto& entry : _letterSprites) followLetter(entry.first, entry.second);
}

// The map is taken first: the removal runs the sprites' exit handlers, which
// may ask for letters again or change the text.
void Label::removeAllChildrenWithCleanup(bool cleanup) {
  std::map<int, LetterSprite> letters;
  letters.swap(_letterSprites);
  Node::removeAllChildrenWithCleanup(cleanup);
  // The references are given back after the removal, so the sprites outlive their exit handlers.
  for (auto& entry : letters) entry.second.sprite->release();
  // Letters asked for meanwhile went with the other children.
  std::vector<Sprite*> gone;
  for (auto it = _letterSprites.begin(); it != _letterSprites.end();) {
    // A sprite still parented here was made during the removal and stays registered.
    if (it->second.sprite->getParent() == this) {
      ++it;
      continue;
    }
    // Collected and released after the loop, so that nothing a release sets off can change the map
    // while it is being walked.
    gone.push_back(it->second.sprite);
    it = _letterSprites.erase(it);
  }
  for (Sprite* sprite : gone) sprite->release();
  // Letters that were sprites must be drawn by the label again, which takes a rebuild.
  _contentDirty = true;
}

Texture2D* Label::getFontTexture() const {
  ensureContent();
  // Pages may have changed since the last build, so the list is checked before its first texture
  // is returned.
  const_cast<Label*>(this)->followFontTexture();
  return _fontTextures.empty() ? nullptr : _fontTextures[0];
}

// Compares the font's pages with those the quads were built for and rebuilds on a difference.
// Another label that shares the font or its styles can change the pages without this label being
// told.
void Label::followFontTexture() {
  if (!_font) return;
  const int pages = _font->pageCount();
  bool changed = size_t(pages) != _fontTextures.size();
  for (int p = 0; p < pages && !changed; ++p) changed = _font->texture(p) != _fontTextures[size_t(p)];
  // Labels without styled textures skip this part, so effects drawn by other labels do not make
  // them rebuild.
  if (!changed && !_styledTextures.empty()) {
    const int styled = _font->styledPageCount();
    changed = size_t(styled) != _styledTextures.size();
    for (int p = 0; p < styled && !changed; ++p) changed = _font->styledTexture(p) != _styledTextures[size_t(p)];
  }
  if (changed) buildQuads();
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
  // Pending changes come first and the page check second, since a rebuild fetches the pages anyway
  // and the check then finds nothing to do.
  ensureContent();
  followFontTexture();
  if (!renderer) return;
  GLProgramState* state = GLProgramState::forNode(this, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  auto add = [&](Texture2D* texture, const std::vector<V3F_C4B_T2F_Quad>& quads) {
    // Skips pages this label has no letters on, and the bars when there are none.
    if (!texture || quads.empty()) return;
    QuadCommand command;
    command.init(_globalZOrder, texture->getName(), state, _blendFunc, quads.data(), ssize_t(quads.size()), transform);
    renderer->addCommand(&command);
  };
  // Effects of all pages go before the fills of all pages, so no shadow covers a letter. The bars
  // come last, on top.
  for (size_t p = 0; p < _styledQuads.size() && p < _styledTextures.size(); ++p)
    add(_styledTextures[p], _styledQuads[p]);
  for (size_t p = 0; p < _quads.size() && p < _fontTextures.size(); ++p) add(_fontTextures[p], _quads[p]);
  add(_lineTexture, _lineQuads);
}

std::string Label::getDescription() const {
  char text[160];
  // The precision keeps a long text within the buffer: at most 100 bytes of it, with about 40 for
  // the rest.
  std::snprintf(text, sizeof text, "<Label | Tag = %d, Label = '%.100s'>", _tag, _utf8Text.c_str());
  return text;
}

// ---------------------------------------------------------------------------

LabelTTF::LabelTTF() {
  // The reference from new stays with this object, and addChild() adds the one of the node tree.
  _renderLabel = new Label();
  addChild(_renderLabel);
}

LabelTTF::~LabelTTF() {
  // Gives back that first reference; the other one goes with the children of the node.
  if (_renderLabel) _renderLabel->release();
}

}  // namespace mirel2d
