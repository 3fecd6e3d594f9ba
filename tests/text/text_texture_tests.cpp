// Text in any script from a system font name (letters the matched face lacks
// come from the faces fontconfig sorts after it), glyphs drawn in a style
// (stroked, blurred), and textures of rendered text in each argument form,
// read from the pixels the texture keeps (no GL context needed).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "2d/FontFreeType.h"
#include "2d/Label.h"
#include "base/Log.h"
#include "renderer/Texture2D.h"

using namespace mirel2d;

namespace {

// Log lines while alive.
class LogCapture {
 public:
  LogCapture() {
    setLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { setLogSink(nullptr); }
  int count(const std::string& part) const {
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  std::vector<std::string> lines;
};

// Pixels of ink (alpha over half) of a texture and their bounding box, rows top to bottom.
struct Ink {
  int count = 0;
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  float centreX() const { return (left + right + 1) / 2.0f; }
  float centreY() const { return (top + bottom + 1) / 2.0f; }
};

Ink ink_of(const Texture2D* texture) {
  Ink ink;
  const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
  const auto& pixels = texture->getPixelData();
  if (pixels.size() < size_t(w) * h * 4) return ink;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixels[(size_t(y) * w + x) * 4 + 3] > 128) {
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

}  // namespace

TEST(SystemFontFallback, LettersTheMatchedFaceLacksComeFromTheNextFaceThatHasThem) {
  // Every script through a Latin name, each letter with a box of its own.
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"Arial", "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c"},  // four CJK ideographs
      {"sans-serif",
       "A\xe4\xbd\xa0"
       "B"},                 // Latin around one
      {"", "\xe4\xb8\x96"},  // the default face
  };
  for (const auto& c : cases) {
    Label* label = Label::createWithSystemFont(c.text, c.name, 24);
    ASSERT_NE(label, nullptr);
    ASSERT_GT(label->getStringLength(), 0);
    for (int i = 0; i < label->getStringLength(); ++i) {
      const Rect r = label->getLetterRect(i);
      EXPECT_GT(r.width, 4) << c.name << " letter " << i;
      EXPECT_GT(r.height, 4) << c.name << " letter " << i;
      if (i > 0) {
        EXPECT_GE(r.x, label->getLetterRect(i - 1).getMaxX() - 1) << "letters do not overlap";
      }
    }
  }
}

TEST(SystemFontFallback, ALetterNoFaceHasIsNotDrawnAndToldOncePerFont) {
  LogCapture log;
  // A size no other test uses: a font of its own, which has told nothing yet.
  Label* first = Label::createWithSystemFont(
      "a\xcd\xb8"
      "b\xcd\xb9",
      "sans-serif", 27);  // U+0378, U+0379: unassigned
  EXPECT_GT(first->getLetterRect(0).width, 0);
  EXPECT_EQ(first->getLetterRect(1).width, 0);
  EXPECT_GT(first->getLetterRect(2).width, 0);
  EXPECT_EQ(log.count("U+0378"), 1) << "the first missing letter of the font";
  Label* again = Label::createWithSystemFont("\xcd\xb8", "sans-serif", 27);
  again->getContentSize();
  EXPECT_EQ(log.count("no installed font"), 1) << "once per font";
  Label* other = Label::createWithSystemFont("\xcd\xb8", "sans-serif", 28);
  other->getContentSize();
  EXPECT_EQ(log.count("no installed font"), 2) << "another size is another font";
}

TEST(GlyphStyles, AStrokeGrowsTheGlyphByItsSizeAndABlurByItsRadius) {
  auto font = FreeTypeFont::shared(MX_DEJAVU, 40);
  ASSERT_NE(font, nullptr);
  const std::u32string text = U"O";
  font->prepare(text);
  const FreeTypeGlyph plain = font->glyph('O');
  ASSERT_TRUE(plain.found);
  for (int size : {1, 4, 8, 12, 30}) {
    font->prepare(text, GlyphStyle{size, 0});
    const FreeTypeGlyph stroked = font->glyph('O', GlyphStyle{size, 0});
    ASSERT_TRUE(stroked.found) << size;
    // Round joins: the box grows by the stroke on each side, give or take a pixel of anti-aliasing.
    EXPECT_NEAR(stroked.width, plain.width + 2 * size, 2) << size;
    EXPECT_NEAR(stroked.height, plain.height + 2 * size, 2) << size;
    EXPECT_NEAR(stroked.bearingX, plain.bearingX - size, 1) << size;
    EXPECT_NEAR(stroked.top, plain.top + size, 1) << size;
    EXPECT_EQ(stroked.advance, plain.advance);
  }
  font->prepare(text, GlyphStyle{0, 5});
  const FreeTypeGlyph blurred = font->glyph('O', GlyphStyle{0, 5});
  EXPECT_EQ(blurred.width, plain.width + 10);
  EXPECT_EQ(blurred.top, plain.top + 5);
  EXPECT_FALSE(font->glyph('Q', GlyphStyle{3, 0}).found) << "a style not prepared";
}

TEST(TextTexture, EachArgumentFormGivesTextOfItsSizeWhereItsAlignmentPutsIt) {
  // What the script's forms of 2 to 8 arguments pass on (the binding fills in
  // the rest: no dimensions, centred, top, wrapped, no overflow rule).
  const Size box(240, 90);
  const char kText[] = "Hi there";
  struct Expect {
    bool boxed;  // the texture is the box, else the text
    int h, v;    // -1 left/top, 0 centre, 1 right/bottom (in a box)
  };
  struct Form {
    const char* name;
    bool (*make)(Texture2D*);
    Expect expect;
  };
  static const char* text = kText;
  const Form forms[] = {
      {"definition",
       [](Texture2D* t) {
         FontDefinition d;
         d.fontName = "sans-serif";
         d.fontSize = 24;
         d.dimensions = Size(240, 90);
         d.alignment = 2;
         d.vertAlignment = 1;
         return t->initWithString(text, d);
       },
       {true, 1, 0}},
      {"font and size",
       [](Texture2D* t) {
         return t->initWithString(text, "sans-serif", 24, Size(), TextHAlignment::CENTER, TextVAlignment::TOP, true, 0);
       },
       {false, 0, 0}},
      {"dimensions",
       [](Texture2D* t) {
         return t->initWithString(text, "sans-serif", 24, Size(240, 90), TextHAlignment::CENTER, TextVAlignment::TOP,
                                  true, 0);
       },
       {true, 0, -1}},
      {"horizontal alignment",
       [](Texture2D* t) {
         return t->initWithString(text, "sans-serif", 24, Size(240, 90), TextHAlignment::LEFT, TextVAlignment::TOP,
                                  true, 0);
       },
       {true, -1, -1}},
      {"vertical alignment",
       [](Texture2D* t) {
         return t->initWithString(text, "sans-serif", 24, Size(240, 90), TextHAlignment::RIGHT, TextVAlignment::BOTTOM,
                                  true, 0);
       },
       {true, 1, 1}},
      {"no wrapping",
       [](Texture2D* t) {
         return t->initWithString(text, "Arial", 24, Size(240, 90), TextHAlignment::CENTER, TextVAlignment::CENTER,
                                  false, 0);
       },
       {true, 0, 0}},
      {"overflow rule",
       [](Texture2D* t) {
         return t->initWithString(text, MX_DEJAVU, 24, Size(240, 90), TextHAlignment::LEFT, TextVAlignment::BOTTOM,
                                  true, 1);
       },
       {true, -1, 1}},
  };
  for (const Form& form : forms) {
    auto* texture = new Texture2D();
    ASSERT_TRUE(form.make(texture)) << form.name;
    EXPECT_TRUE(texture->hasPremultipliedAlpha()) << form.name;
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const Ink ink = ink_of(texture);
    ASSERT_GT(ink.count, 100) << form.name;
    if (form.expect.boxed) {
      EXPECT_EQ(w, int(box.width)) << form.name;
      EXPECT_EQ(h, int(box.height)) << form.name;
      const float x = ink.centreX(), y = ink.centreY();
      // Where the ink's middle is, across and down, for each alignment.
      const float wantX[] = {3, w / 2.0f, w - 3.0f}, wantY[] = {h / 6.0f, h / 2.0f, h * 5 / 6.0f};
      const float gotX[] = {float(ink.left), x, float(ink.right)};
      EXPECT_NEAR(gotX[form.expect.h + 1], wantX[form.expect.h + 1], 4) << form.name;
      EXPECT_NEAR(y, wantY[form.expect.v + 1], h / 6.0f) << form.name;
    } else {
      // The text's own size: ink from edge to edge across, one line high.
      EXPECT_LT(ink.left, 5) << form.name;
      EXPECT_GT(ink.right, w - 4) << form.name;
      EXPECT_GT(h, 20) << form.name;
      EXPECT_LT(h, 40) << form.name;
    }
    texture->release();
  }
}

TEST(TextTexture, WrappingShrinkingAndEffectsShapeTheText) {
  const char kLong[] = "one two three four five six";
  auto inkOf = [&](bool wrap, int overflow) {
    auto* t = new Texture2D();
    EXPECT_TRUE(t->initWithString(kLong, "sans-serif", 20, Size(120, 100), TextHAlignment::LEFT, TextVAlignment::TOP,
                                  wrap, overflow));
    Ink ink = ink_of(t);
    t->release();
    return ink;
  };
  const Ink wrapped = inkOf(true, 0), oneLine = inkOf(false, 0), shrunk = inkOf(false, 2);
  EXPECT_GT(wrapped.bottom - wrapped.top, 45) << "three lines or more";
  EXPECT_LT(oneLine.bottom - oneLine.top, 25) << "one line";
  EXPECT_GT(oneLine.right, 115) << "cut at the box";
  EXPECT_LT(shrunk.bottom - shrunk.top, (oneLine.bottom - oneLine.top) * 2 / 3) << "the line shrunk to fit";
  EXPECT_LT(shrunk.right, 120);

  // A stroke from the definition grows the text's own texture by its size on each side.
  FontDefinition plain;
  plain.fontName = MX_DEJAVU;
  plain.fontSize = 30;
  FontDefinition stroked = plain;
  stroked.stroke.strokeEnabled = true;
  stroked.stroke.strokeSize = 5;
  stroked.stroke.strokeColor = Color3B(0, 0, 255);
  auto* a = new Texture2D();
  auto* b = new Texture2D();
  ASSERT_TRUE(a->initWithString("I", plain));
  ASSERT_TRUE(b->initWithString("I", stroked));
  const Ink inkA = ink_of(a), inkB = ink_of(b);
  EXPECT_NEAR(inkB.right - inkB.left, inkA.right - inkA.left + 10, 2);
  // The fill is white over a blue stroke.
  const auto& px = b->getPixelData();
  const size_t mid = (size_t(inkB.centreY()) * b->getPixelsWide() + size_t(inkB.centreX())) * 4;
  const size_t edge = (size_t(inkB.centreY()) * b->getPixelsWide() + size_t(inkB.left + 1)) * 4;
  EXPECT_EQ(px[mid], 255);
  EXPECT_EQ(px[mid + 2], 255);
  EXPECT_LT(px[edge], 10);
  EXPECT_GT(px[edge + 2], 240);
  a->release();
  b->release();

  auto* none = new Texture2D();
  EXPECT_TRUE(
      none->initWithString("x", "no-such-file.ttf", 20, Size(), TextHAlignment::LEFT, TextVAlignment::TOP, true, 0))
      << "a missing font file draws in the default font";
  EXPECT_FALSE(none->initWithString("", "sans-serif", 20, Size(), TextHAlignment::LEFT, TextVAlignment::TOP, true, 0))
      << "no text and no box: nothing to draw";
  // Boxes no texture can have: refused before any pixel is sized.
  for (const Size& box : {Size(1e30f, 40), Size(40, 1e30f), Size(3e9f, 3e9f), Size(9000, 40)}) {
    SCOPED_TRACE(std::to_string(box.width) + " x " + std::to_string(box.height));
    EXPECT_FALSE(none->initWithString("x", "sans-serif", 20, box, TextHAlignment::LEFT, TextVAlignment::TOP, true, 0));
  }
  none->release();
}
