// Bitmap fonts of one page or several, in the text and the binary form of
// the .fnt format: every letter shows the pixels of its own page (drawn in a
// GL window under a virtual X server). The fonts are written here (their
// descriptions by bmfont_fixture.h): each page holds its glyph in its own
// colour, white around it.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "2d/FontFNT.h"
#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Configuration.h"
#include "base/Director.h"
#include "bmfont_fixture.h"
#include "renderer/Renderer.h"
#include "test_png.h"
#include "window_test.h"

using namespace mirel2d;
namespace fs = std::filesystem;

namespace {

using RGB = std::array<int, 3>;
const RGB kPageColours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
const RGB kWhite{255, 255, 255};
constexpr int kGlyph = 8, kPageSide = bmfont_fixture::pageSide(kGlyph);

using bmfont_fixture::fntFile;
using bmfont_fixture::Form;
using bmfont_fixture::glyphX;
using bmfont_fixture::glyphY;

struct Case {
  const char* name;
  int pages;
  Form form;
};

const Case kCases[] = {
    {"one page, text form", 1, Form::Text},     {"two pages, text form", 2, Form::Text},
    {"three pages, text form", 3, Form::Text},  {"five pages, text form", 5, Form::Text},
    {"one page, binary form", 1, Form::Binary}, {"three pages, binary form", 3, Form::Binary},
};

class BitmapFontPixels : public mirel2d_test::WindowTest<> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (unready()) return;
    root = fs::temp_directory_path() / ("mx_bmfont_pages_" + std::to_string(getpid()));
  }
  void TearDown() override {
    WindowTest::TearDown();
    if (!root.empty()) fs::remove_all(root);
  }
  // The font in a folder of its own; returns the .fnt path.
  std::string writeFont(const std::string& name, int pages, Form form) {
    const fs::path dir = root / name;
    fs::create_directories(dir);
    for (int k = 0; k < pages; ++k) {
      const RGB c = kPageColours[k];
      const bool ok = mirel2d_test::writePng(
          (dir / ("page" + std::to_string(k) + ".png")).string(), kPageSide, kPageSide, [&](int x, int y) {
            const bool glyph = x >= glyphX(k) && x < glyphX(k) + kGlyph && y >= glyphY(k) && y < glyphY(k) + kGlyph;
            const RGB p = glyph ? c : kWhite;
            return mirel2d_test::Rgba8{(unsigned char)p[0], (unsigned char)p[1], (unsigned char)p[2], 255};
          });
      EXPECT_TRUE(ok);
    }
    const fs::path fnt = dir / "font.fnt";
    std::ofstream(fnt, std::ios::binary) << fntFile(pages, form);
    return fnt.string();
  }
  // The letters' texel centres that do not show their page's colour (the
  // label at (10, 10), 3 times its size).
  int wrongTexels(Label* label, const std::u32string& text) {
    std::vector<unsigned char> rgba;
    EXPECT_TRUE(Renderer::readPixels(0, 0, 200, 100, &rgba));
    rgba.resize(200 * 100 * 4);
    int wrong = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const Rect r = label->getLetterRect(int(i));
      EXPECT_EQ(r.size(), Size(kGlyph, kGlyph)) << "letter " << i;
      const RGB want = kPageColours[text[i] - U'A'];
      for (int ty = 0; ty < kGlyph; ++ty)
        for (int tx = 0; tx < kGlyph; ++tx) {
          const int x = int(10 + 3 * (r.x + tx + 0.5f)), y = int(10 + 3 * (r.y + ty + 0.5f));
          const unsigned char* p = &rgba[(size_t(y) * 200 + size_t(x)) * 4];
          bool same = true;
          for (int k = 0; k < 3; ++k) same = same && std::abs(p[k] - want[size_t(k)]) <= 2;
          if (!same && ++wrong <= 3)
            ADD_FAILURE() << "letter " << i << " texel " << tx << "," << ty << ": " << int(p[0]) << "," << int(p[1])
                          << "," << int(p[2]);
        }
    }
    return wrong;
  }
  fs::path root;
};

}  // namespace

TEST_F(BitmapFontPixels, EveryLetterShowsItsOwnPage) {
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string fnt = writeFont(std::to_string(n++), c.pages, c.form);
    std::u32string text;
    std::string utf8;
    for (int k = c.pages - 1; k >= 0; --k) text += char32_t(U'A' + k);
    text += U'A';
    for (char32_t ch : text) utf8 += char(ch);
    Label* label = Label::createWithBMFont(fnt, utf8, nullptr);
    ASSERT_NE(label, nullptr) << "the font loads";
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 10);
    label->setScale(3);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    scene->addChild(label);
    director->runWithScene(scene);
    director->mainLoop();
    director->drawScene();
    EXPECT_EQ(wrongTexels(label, text), 0) << "drawn by the label";

    // A letter taken out as a sprite keeps its page's pixels.
    Sprite* last = label->getLetter(int(text.size()) - 2);
    ASSERT_NE(last, nullptr);
    director->drawScene();
    EXPECT_EQ(wrongTexels(label, text), 0) << "with a letter as a sprite";
  }
}

TEST(BitmapFontBinaryForm, ReadsWhatTheTextFormSays) {
  BMFontConfiguration text, binary;
  ASSERT_TRUE(text.parse(fntFile(3, Form::Text)));
  ASSERT_TRUE(binary.parse(fntFile(3, Form::Binary)));
  EXPECT_EQ(binary.face, "pages");
  EXPECT_EQ(binary.fontSize, text.fontSize);
  EXPECT_EQ(binary.lineHeight, text.lineHeight);
  EXPECT_EQ(binary.base, text.base);
  EXPECT_EQ(binary.pages, text.pages);
  ASSERT_EQ(binary.glyphs.size(), 3u);
  for (char32_t c : {U'A', U'B', U'C'}) {
    const BMFontGlyph *a = text.glyph(c), *b = binary.glyph(c);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, a->rect);
    EXPECT_EQ(b->page, a->page);
    EXPECT_EQ(b->xAdvance, a->xAdvance);
  }
  EXPECT_EQ(binary.kerning('B', 'A'), -2);
  EXPECT_EQ(binary.kerning('A', 'B'), 0);
}

TEST(BitmapFontBinaryForm, CutShortOrOfAnotherVersionReadsNoMoreThanIsThere) {
  const std::string whole = fntFile(3, Form::Binary);
  for (size_t n = 0; n < whole.size(); ++n) {
    BMFontConfiguration cut;
    if (cut.parse(whole.substr(0, n))) {
      EXPECT_LE(cut.glyphs.size(), 3u) << n;
    }
  }
  std::string version2 = whole;
  version2[3] = 2;
  BMFontConfiguration other;
  EXPECT_FALSE(other.parse(version2)) << "only version 3 is read";
}

// ---------------------------------------------------------------- grey pages

namespace {

// A PNG of one grey channel (channels 1) or grey and alpha (2), pixel (x, y)
// rows top down giving {grey, alpha}.
bool writeGreyPng(const std::string& path, int w, int h, int channels,
                  const std::function<std::array<unsigned char, 2>(int, int)>& pixel) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8,
               channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<unsigned char> row(size_t(w) * size_t(channels));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto p = pixel(x, y);
      for (int k = 0; k < channels; ++k) row[size_t(x * channels + k)] = p[size_t(k)];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// Three small fonts drawn from their glyphs' coverage: a large one, a pixel
// font with padding and spacing, and one with negative offsets and kerning.
// Letters 'A' to 'C', each a glyph x glyph square of coverage at (x0, y0) of
// its single page.
struct CoverageFont {
  const char* name;
  int glyph;
  int page;                // side of the page
  const char* infoExtras;  // padding, spacing...
  int xoffset, yoffset;
  int kerning;          // of "AB"
  bool binaryCoverage;  // a pixel font: none or all
};
const CoverageFont kCoverageFonts[] = {
    {"a large display font", 20, 72, "", 0, 0, 0, false},
    {"a pixel font with padding and spacing", 6, 32, " padding=1,1,1,1 spacing=2,2", 1, 1, 0, true},
    {"a font with negative offsets and kerning", 9, 40, "", -2, -3, -3, false},
};

int glyphLeft(const CoverageFont& f, int letter) { return 1 + letter * (f.glyph + 2); }

// Coverage of a page texel: a different level at nearly every texel of a
// glyph (clear at its rim), nothing between glyphs.
unsigned char coverageAt(const CoverageFont& f, int x, int y) {
  for (int letter = 0; letter < 3; ++letter) {
    const int gx = x - glyphLeft(f, letter), gy = y - 1;
    if (gx < 0 || gy < 0 || gx >= f.glyph || gy >= f.glyph) continue;
    if (gx == 0 || gy == 0 || gx == f.glyph - 1 || gy == f.glyph - 1) return 0;
    if (f.binaryCoverage) return (gx + gy + letter) % 3 ? 255 : 0;
    return static_cast<unsigned char>((gx * 37 + gy * 91 + letter * 53) % 256);
  }
  return 0;
}

// How a font's page holds the coverage.
enum class PageKind { Grey, GreyAlphaOpaque, WhiteWithAlpha, GreyAlphaOfGlyph };

std::string coverageFnt(const CoverageFont& f, int alphaChannel) {
  std::string text = "info face=\"cover\" size=" + std::to_string(f.glyph) + f.infoExtras +
                     "\ncommon lineHeight=" + std::to_string(f.glyph + 3) + " base=" + std::to_string(f.glyph) +
                     " scaleW=" + std::to_string(f.page) + " scaleH=" + std::to_string(f.page) + " pages=1 packed=0";
  if (alphaChannel >= 0) text += " alphaChnl=" + std::to_string(alphaChannel) + " redChnl=0 greenChnl=0 blueChnl=0";
  text += "\npage id=0 file=\"page.png\"\nchars count=3\n";
  for (int letter = 0; letter < 3; ++letter)
    text += "char id=" + std::to_string('A' + letter) + " x=" + std::to_string(glyphLeft(f, letter)) +
            " y=1 width=" + std::to_string(f.glyph) + " height=" + std::to_string(f.glyph) +
            " xoffset=" + std::to_string(f.xoffset) + " yoffset=" + std::to_string(f.yoffset) +
            " xadvance=" + std::to_string(f.glyph + 1) + " page=0 chnl=15\n";
  if (f.kerning) text += "kernings count=1\nkerning first=65 second=66 amount=" + std::to_string(f.kerning) + "\n";
  return text;
}

}  // namespace

class GreyPagePixels : public BitmapFontPixels {
 protected:
  // The font with its page of that kind; returns the .fnt path.
  std::string writeCoverageFont(const CoverageFont& f, PageKind kind, const std::string& name) {
    const fs::path dir = root / name;
    fs::create_directories(dir);
    const std::string page = (dir / "page.png").string();
    auto cov = [&](int x, int y) { return coverageAt(f, x, y); };
    bool ok = false;
    int alphaChannel = -1;
    switch (kind) {
      case PageKind::Grey:
        ok = writeGreyPng(page, f.page, f.page, 1, [&](int x, int y) {
          return std::array<unsigned char, 2>{cov(x, y), 0};
        });
        break;
      case PageKind::GreyAlphaOpaque:  // the font says its alpha is one
        alphaChannel = 4;
        ok = writeGreyPng(page, f.page, f.page, 2, [&](int x, int y) {
          return std::array<unsigned char, 2>{cov(x, y), 255};
        });
        break;
      case PageKind::GreyAlphaOfGlyph:  // white, the glyph in the alpha
        alphaChannel = 0;
        ok = writeGreyPng(page, f.page, f.page, 2, [&](int x, int y) {
          return std::array<unsigned char, 2>{255, cov(x, y)};
        });
        break;
      case PageKind::WhiteWithAlpha:
        ok = mirel2d_test::writePng(page, f.page, f.page, [&](int x, int y) {
          return mirel2d_test::Rgba8{255, 255, 255, cov(x, y)};
        });
        break;
    }
    EXPECT_TRUE(ok) << page;
    const fs::path fnt = dir / "font.fnt";
    std::ofstream(fnt, std::ios::binary) << coverageFnt(f, alphaChannel);
    return fnt.string();
  }
  // The label of "ABC" in that font, tinted, 3 times its size at (10, 10) over blue.
  Label* show(const std::string& fnt) {
    Label* label = Label::createWithBMFont(fnt, "ABC", nullptr);
    if (!label) return nullptr;
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 10);
    label->setScale(3);
    label->setColor(kTint);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(kBlue[0], kBlue[1], kBlue[2], 255)));
    scene->addChild(label);
    if (director->getRunningScene()) {
      director->replaceScene(scene);
    } else {
      director->runWithScene(scene);
    }
    director->mainLoop();
    director->drawScene();
    return label;
  }
  std::vector<unsigned char> window() {
    std::vector<unsigned char> rgba;
    EXPECT_TRUE(Renderer::readPixels(0, 0, 200, 100, &rgba));
    rgba.resize(200 * 100 * 4);
    return rgba;
  }
  // Colour channels of the window that differ from the twin's by more than one.
  static int differingPixels(const std::vector<unsigned char>& got, const std::vector<unsigned char>& want) {
    int differ = 0;
    for (size_t k = 0; k < got.size(); ++k)
      if (k % 4 != 3 && std::abs(int(got[k]) - int(want[k])) > 1 && ++differ <= 3)
        ADD_FAILURE() << "pixel " << (k / 4) % 200 << "," << (k / 4) / 200 << ": " << int(got[k]) << ", twin "
                      << int(want[k]);
    return differ;
  }
  static constexpr std::array<int, 3> kBlue{20, 30, 90};
  const Color3B kTint{255, 160, 40};
};

// A font whose page is grey coverage draws as its twin whose page is white
// with that coverage as alpha: the same letters in the same places, the same
// pixels, each texel the tint over the background by its coverage.
TEST_F(GreyPagePixels, AGreyPageDrawsAsItsWhiteTwinWithTheGreyAsAlpha) {
  int n = 0;
  for (const CoverageFont& f : kCoverageFonts) {
    SCOPED_TRACE(f.name);
    const std::string twin = writeCoverageFont(f, PageKind::WhiteWithAlpha, "twin" + std::to_string(n));
    Label* white = show(twin);
    ASSERT_NE(white, nullptr);
    const std::vector<unsigned char> want = window();
    std::vector<Rect> letters;
    for (int i = 0; i < 3; ++i) letters.push_back(white->getLetterRect(i));
    const Size size = white->getContentSize();
    if (n == 0) mirel2d_test::keepShot(want, 200, 100, "bmfont_white_twin");
    // Each texel centre: the tint over blue by the texel's coverage.
    int off = 0;
    const char* text = "ABC";
    for (int i = 0; i < 3; ++i)
      for (int ty = 1; ty < f.glyph - 1; ++ty)
        for (int tx = 1; tx < f.glyph - 1; ++tx) {
          const double a = coverageAt(f, glyphLeft(f, text[i] - 'A') + tx, 1 + ty) / 255.0;
          const int x = int(10 + 3 * (letters[size_t(i)].x + tx + 0.5f));
          const int y = int(10 + 3 * (letters[size_t(i)].getMaxY() - ty - 0.5f));
          const unsigned char* p = &want[(size_t(y) * 200 + size_t(x)) * 4];
          const int tint[3] = {kTint.r, kTint.g, kTint.b};
          for (int k = 0; k < 3; ++k) {
            const double expected = tint[k] * a + kBlue[size_t(k)] * (1 - a);
            if (std::abs(p[k] - expected) > 2 && ++off <= 3)
              ADD_FAILURE() << "letter " << i << " texel " << tx << "," << ty << " channel " << k << ": " << int(p[k])
                            << ", want " << expected;
          }
        }
    EXPECT_EQ(off, 0) << "the twin draws its coverage";

    const PageKind kinds[] = {PageKind::Grey, PageKind::GreyAlphaOpaque, PageKind::GreyAlphaOfGlyph};
    for (PageKind kind : kinds) {
      SCOPED_TRACE(static_cast<int>(kind));
      Label* grey = show(writeCoverageFont(f, kind, "grey" + std::to_string(n) + "_" + std::to_string(int(kind))));
      ASSERT_NE(grey, nullptr);
      EXPECT_EQ(grey->getContentSize(), size);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(grey->getLetterRect(i), letters[size_t(i)]) << "letter " << i;
      const std::vector<unsigned char> got = window();
      if (n == 0 && kind == PageKind::Grey) mirel2d_test::keepShot(got, 200, 100, "bmfont_grey_page");
      EXPECT_EQ(differingPixels(got, want), 0);
    }
    ++n;
  }
}

// A single grey page is laid out with no gap around it: one as large as the
// GPU takes (a limit lowered here) loads and draws as its white twin; one a
// pixel larger is refused.
TEST_F(GreyPagePixels, ASingleGreyPageAsLargeAsTheGPUTakesLoads) {
  const CoverageFont& f = kCoverageFonts[0];
  ASSERT_NE(show(writeCoverageFont(f, PageKind::WhiteWithAlpha, "at_limit_twin")), nullptr);
  const std::vector<unsigned char> want = window();
  Configuration* configuration = Configuration::getInstance();
  configuration->setMaxTextureSize(f.page);
  EXPECT_NE(show(writeCoverageFont(f, PageKind::Grey, "at_limit")), nullptr) << "a page at the limit loads";
  const std::vector<unsigned char> got = window();
  mirel2d_test::keepShot(got, 200, 100, "bmfont_grey_page_at_limit");
  EXPECT_EQ(differingPixels(got, want), 0);
  configuration->setMaxTextureSize(f.page - 1);
  EXPECT_EQ(Label::createWithBMFont(writeCoverageFont(f, PageKind::Grey, "over_limit"), "ABC", nullptr), nullptr)
      << "a page over the limit";
  configuration->setMaxTextureSize(0);
}

TEST(BitmapFontChannels, TheAlphaChannelsContentIsRead) {
  struct Case {
    const char* common;
    int alpha;
  };
  const Case cases[] = {{"", -1}, {" alphaChnl=4", 4}, {" alphaChnl=0 redChnl=4", 0}, {" alphaChnl=9", -1}};
  for (const Case& c : cases) {
    BMFontConfiguration config;
    ASSERT_TRUE(config.parse(std::string("common lineHeight=10 base=8") + c.common + "\npage id=0 file=\"p.png\"\n"));
    EXPECT_EQ(config.alphaChannel, c.alpha) << c.common;
  }
  // The binary form: the alpha channel's byte follows the common block's bit field.
  std::string binary = fntFile(1, Form::Binary);
  const size_t common = binary.find(std::string("\x02\x0f\x00\x00\x00", 5));
  ASSERT_NE(common, std::string::npos);
  binary[common + 5 + 11] = 4;
  BMFontConfiguration config;
  ASSERT_TRUE(config.parse(binary));
  EXPECT_EQ(config.alphaChannel, 4);
  EXPECT_TRUE(config.coverageInGrey(1)) << "grey alone";
  EXPECT_TRUE(config.coverageInGrey(2)) << "grey with opaque alpha";
  EXPECT_FALSE(config.coverageInGrey(4)) << "colour";
  config.alphaChannel = 0;
  EXPECT_FALSE(config.coverageInGrey(2)) << "grey with the glyph in its alpha";
}
