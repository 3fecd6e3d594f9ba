// Bitmap fonts of one page or several, in the text and the binary form of
// the .fnt format: every letter shows the pixels of its own page (drawn in a
// GL window under a virtual X server). The fonts are written here (their
// descriptions by bmfont_fixture.h): each page holds its glyph in its own
// colour, white around it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "2d/FontFNT.h"
#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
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
