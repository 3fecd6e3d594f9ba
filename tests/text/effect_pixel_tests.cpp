// Outlines are a stroke around the glyph, under its fill, at every size, in
// TrueType fonts and in fonts of pictures (bitmap fonts, character maps);
// glows of pictures fade outward; CJK
// text through a Latin system font name has ink in every letter; a texture
// of text draws its ink where its alignment put it (read back from a real
// GL context under a virtual X server).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "2d/Label.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "bmfont_fixture.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "test_png.h"
#include "window_test.h"

using namespace mirel2d;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 200, kH = 160;
using Pixel = std::array<int, 4>;

class EffectPixels : public mirel2d_test::WindowTest<> {
 protected:
  // The node drawn on black, rows bottom to top.
  std::vector<Pixel> draw(Node* node) {
    RenderTexture* rt = RenderTexture::create(kW, kH);
    rt->beginWithClear(0, 0, 0, 1);
    node->visit();
    rt->end();
    Image* image = rt->newImage(false);
    std::vector<Pixel> out(size_t(kW) * kH);
    for (size_t i = 0; i < out.size(); ++i)
      for (int k = 0; k < 4; ++k) out[i][k] = image->getData()[i * 4 + k];
    if (const char* dir = std::getenv("MX_SHOT_DIR")) {  // a look at what was drawn
      static int shot = 0;
      rt->newImage(true)->saveToFile(std::string(dir) + "/effect_" + std::to_string(shot++) + ".png", false);
    }
    return out;
  }
};

Label* red_label(const char* text, float size) {
  TTFConfig config;
  config.fontFilePath = MX_DEJAVU;
  config.fontSize = size;
  Label* label = Label::createWithTTF(config, text);
  label->setAnchorPoint(Vec2(0, 0));
  label->setPosition(50, 40);
  label->setTextColor(Color4B(255, 0, 0, 255));
  return label;
}

// Distance from each pixel to the nearest pixel of `set` (brute force: small images).
std::vector<float> distance_to(const std::vector<bool>& set) {
  std::vector<std::pair<int, int>> members;
  for (int i = 0; i < kW * kH; ++i)
    if (set[size_t(i)]) members.emplace_back(i % kW, i / kW);
  std::vector<float> d(size_t(kW) * kH, 1e9f);
  for (int i = 0; i < kW * kH; ++i)
    for (const auto& m : members) {
      const float dx = float(i % kW - m.first), dy = float(i / kW - m.second);
      d[size_t(i)] = std::min(d[size_t(i)], std::sqrt(dx * dx + dy * dy));
    }
  return d;
}

// How an outline of `size` drawn in green (px) rings the red fill drawn alone
// (plain): every pixel within `inside` of the fill is fully green, nothing
// lies beyond `beyond`, and the fill keeps its red on top.
void expect_ring(const std::vector<Pixel>& plain, const std::vector<Pixel>& px, int size, float inside, float beyond) {
  std::vector<bool> touched(plain.size()), solid(plain.size());  // any fill; fill over half the pixel
  for (size_t i = 0; i < plain.size(); ++i) {
    touched[i] = plain[i][0] > 0;
    solid[i] = plain[i][0] >= 128;
  }
  const std::vector<float> toSolid = distance_to(solid), toTouched = distance_to(touched);
  int holes = 0, background = 0, ghosts = 0, fillChanged = 0, band = 0;
  for (size_t i = 0; i < px.size(); ++i) {
    const Pixel& p = px[i];
    // The outline's colour never has red: red is the fill's alone, as without an outline.
    if (std::abs(p[0] - plain[i][0]) > 2) ++fillChanged;
    if (touched[i]) continue;
    if (toSolid[i] <= inside) {
      ++band;
      if (p[1] < 250 || p[2] > 2) ++holes;
    }
    if (toSolid[i] <= 1.0f && p[1] == 0) ++background;  // right next to the fill: some stroke
    if (toTouched[i] > beyond && (p[0] > 2 || p[1] > 2 || p[2] > 2)) ++ghosts;
  }
  if (size >= 4) {
    EXPECT_GT(band, 40);
  }
  EXPECT_EQ(holes, 0) << "pixels of the ring band not in the outline colour (of " << band << ")";
  EXPECT_EQ(background, 0) << "background right next to the fill";
  EXPECT_EQ(ghosts, 0) << "ink farther than the outline reaches";
  EXPECT_EQ(fillChanged, 0) << "the fill is drawn over the outline";
}

}  // namespace

TEST_F(EffectPixels, AnOutlineIsARingWithoutHolesUnderTheFillAtEverySize) {
  for (const char* text : {"I", "O"})
    for (int size : {1, 4, 8, 12}) {
      SCOPED_TRACE(std::string(text) + " outline " + std::to_string(size));
      const std::vector<Pixel> plain = draw(red_label(text, 48));
      Label* outlined = red_label(text, 48);
      outlined->enableOutline(Color4B(0, 255, 0, 255), size);
      // Antialiased glyphs: pixels whose whole square is within the stroke
      // of a solid pixel's glyph edge.
      expect_ring(plain, draw(outlined), size, size - 1.5f, size + 2.0f);
    }
}

namespace {

// Fonts of pictures, written for the test: letter 'A' is an "I" (a bar),
// 'B' an "O" (a ring), white on transparent pixels in 28 x 28 cells, in a
// bitmap font (a page each) and in a character map.
constexpr int kCell = 28;

bool picture_ink(char letter, int x, int y) {
  if (letter == 'A') return x >= 11 && x < 17 && y >= 2 && y < 26;
  const float dx = x + 0.5f - kCell / 2.0f, dy = y + 0.5f - kCell / 2.0f, d = std::sqrt(dx * dx + dy * dy);
  return d >= 6 && d <= 12;
}

mirel2d_test::Rgba8 picture_pixel(bool ink) {
  return ink ? mirel2d_test::Rgba8{255, 255, 255, 255} : mirel2d_test::Rgba8{0, 0, 0, 0};
}

class PictureFontEffects : public EffectPixels {
 protected:
  void SetUp() override {
    EffectPixels::SetUp();
    if (unready()) return;
    dir = fs::temp_directory_path() / ("mx_picture_effects_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const int side = bmfont_fixture::pageSide(kCell);
    for (int k = 0; k < 2; ++k) {
      const int gx = bmfont_fixture::glyphX(k), gy = bmfont_fixture::glyphY(k);
      ASSERT_TRUE(mirel2d_test::writePng(
          (dir / ("page" + std::to_string(k) + ".png")).string(), side, side,
          [&](int x, int y) { return picture_pixel(picture_ink(char('A' + k), x - gx, y - gy)); }));
    }
    std::ofstream(dir / "font.fnt", std::ios::binary) << bmfont_fixture::fntFile(2, bmfont_fixture::Form::Text, kCell);
    ASSERT_TRUE(mirel2d_test::writePng((dir / "charmap.png").string(), 2 * kCell, kCell, [](int x, int y) {
      return picture_pixel(picture_ink(char('A' + x / kCell), x % kCell, y));
    }));
  }
  void TearDown() override {
    EffectPixels::TearDown();
    if (!dir.empty()) fs::remove_all(dir);
  }
  // A red label of `text` at (50, 40) in the bitmap font or the character map.
  Label* label(bool charMap, const std::string& text) {
    Label* made = charMap ? Label::createWithCharMap((dir / "charmap.png").string(), kCell, kCell, 'A')
                          : Label::createWithBMFont((dir / "font.fnt").string(), "", nullptr);
    EXPECT_NE(made, nullptr);
    made->setString(text);
    made->setAnchorPoint(Vec2(0, 0));
    made->setPosition(50, 40);
    made->setTextColor(Color4B(255, 0, 0, 255));
    return made;
  }
  fs::path dir;
};

}  // namespace

TEST_F(PictureFontEffects, AnOutlineIsARoundRingWithoutHolesUnderTheFillAtEverySize) {
  for (bool charMap : {false, true})
    for (const char* text : {"A", "B", "AB"})
      for (int size : {1, 4, 8, 12}) {
        SCOPED_TRACE(std::string(charMap ? "character map " : "bitmap font ") + text + " outline " +
                     std::to_string(size));
        const std::vector<Pixel> plain = draw(label(charMap, text));
        Label* outlined = label(charMap, text);
        outlined->enableOutline(Color4B(0, 255, 0, 255), size);
        // The glyphs' pixels are whole: the disc reaches `size` pixels, one
        // more at most. Letters side by side: every fill over every outline.
        expect_ring(plain, draw(outlined), size, std::max(1.0f, size - 1.0f), size + 1.0f);
      }
}

TEST_F(PictureFontEffects, AGlowIsTheGlowColourAroundTheGlyphFadingOutward) {
  for (bool charMap : {false, true}) {
    SCOPED_TRACE(charMap ? "character map" : "bitmap font");
    Label* glow = label(charMap, "A");
    glow->enableGlow(Color4B(0, 255, 0, 255));
    const std::vector<Pixel> g = draw(glow);
    const int row = 40 + kCell / 2, stemLeft = 50 + 11, stemRight = 50 + 17;
    const Pixel* line = &g[size_t(row) * kW];
    EXPECT_EQ(line[stemLeft][0], 255) << "the fill on top";
    EXPECT_EQ(line[stemLeft][1], 0);
    EXPECT_GT(line[stemLeft - 1][1], 64) << "glow next to the stem";
    EXPECT_GT(line[stemRight][1], 64) << "on both sides";
    // Fading outward on both sides, only the glow's colour, gone a few pixels out.
    for (int x = stemLeft - 1; x > 0; --x) {
      EXPECT_LE(line[x - 1][1], line[x][1]) << "x " << x;
      EXPECT_EQ(line[x][0] + line[x][2], 0) << "x " << x;
    }
    for (int x = stemRight; x + 1 < kW; ++x) {
      EXPECT_LE(line[x + 1][1], line[x][1]) << "x " << x;
      EXPECT_EQ(line[x][0] + line[x][2], 0) << "x " << x;
    }
    // Blurred, not a hard ring: partial steps on each side.
    int leftSteps = 0, rightSteps = 0;
    for (int d = 1; d <= 8; ++d) {
      leftSteps += line[stemLeft - d][1] > 0 && line[stemLeft - d][1] < 200;
      rightSteps += line[stemRight - 1 + d][1] > 0 && line[stemRight - 1 + d][1] < 200;
    }
    EXPECT_GE(leftSteps, 2) << "it fades";
    EXPECT_GE(rightSteps, 2);
    EXPECT_EQ(line[stemLeft - 10][1], 0) << "and ends";
    EXPECT_EQ(line[stemRight + 9][1], 0);
  }
}

TEST_F(EffectPixels, ABlurredShadowSpreadsAndFadesAndAGlowHugsTheGlyph) {
  Label* sharp = red_label("I", 48);
  sharp->enableShadow(Color4B(0, 0, 255, 255), Size(20, 0), 0);
  Label* soft = red_label("I", 48);
  soft->enableShadow(Color4B(0, 0, 255, 255), Size(20, 0), 6);
  const std::vector<Pixel> a = draw(sharp), b = draw(soft);
  auto blueSpan = [](const std::vector<Pixel>& px, int row, int* peak) {
    int first = -1, last = -1;
    *peak = 0;
    for (int x = 0; x < kW; ++x) {
      const int blue = px[size_t(row) * kW + x][2];
      *peak = std::max(*peak, blue);
      if (blue > 8) {
        if (first < 0) first = x;
        last = x;
      }
    }
    return last - first + 1;
  };
  const Rect r = sharp->getLetterRect(0);
  const int row = int(40 + r.y + r.height / 2);
  int peakA = 0, peakB = 0;
  const int spanA = blueSpan(a, row, &peakA), spanB = blueSpan(b, row, &peakB);
  EXPECT_EQ(peakA, 255) << "an unblurred shadow is solid";
  EXPECT_GE(spanB, spanA + 6) << "the blur spreads the shadow";
  EXPECT_LT(peakB, 255) << "and fades it";

  Label* glow = red_label("I", 48);
  glow->enableGlow(Color4B(0, 255, 0, 255));
  const std::vector<Pixel> g = draw(glow);
  int left = -1;
  for (int x = 0; x < kW && left < 0; ++x)
    if (g[size_t(row) * kW + x][1] > 8) left = x;
  const int stem = int(50 + r.x);
  EXPECT_GE(left, stem - 10) << "a glow hugs the glyph";
  EXPECT_LT(left, stem) << "a glow shows around the glyph";
  // No gaps: green rises steadily from the glow's edge to the stem.
  for (int x = left + 1; x < stem; ++x)
    EXPECT_GE(g[size_t(row) * kW + x][1] + 2, g[size_t(row) * kW + x - 1][1]) << "x " << x;
}

TEST_F(EffectPixels, CjkTextThroughALatinSystemFontNameHasInkInEveryLetter) {
  Label* label = Label::createWithSystemFont("\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c", "Arial", 24);
  label->setAnchorPoint(Vec2(0, 0));
  label->setPosition(10, 60);
  const std::vector<Pixel> px = draw(label);
  for (int i = 0; i < 4; ++i) {
    const Rect r = label->getLetterRect(i);
    ASSERT_GT(r.width, 10) << "letter " << i;
    int ink = 0;
    for (int y = int(60 + r.y); y < int(60 + r.getMaxY()); ++y)
      for (int x = int(10 + r.x); x < int(10 + r.getMaxX()); ++x)
        if (px[size_t(y) * kW + x][0] > 128) ++ink;
    EXPECT_GT(ink, r.width * r.height / 8) << "letter " << i;
  }
  int outside = 0;  // below and above the line
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if ((y < 50 || y > 100) && px[size_t(y) * kW + x][0] > 0) ++outside;
  EXPECT_EQ(outside, 0);
}

TEST_F(EffectPixels, ATextureOfTextDrawsItsInkWhereItsAlignmentPutIt) {
  auto* texture = new Texture2D();
  ASSERT_TRUE(texture->initWithString("Ab", "sans-serif", 30, Size(160, 80), TextHAlignment::RIGHT,
                                      TextVAlignment::BOTTOM, true, 0));
  Sprite* sprite = Sprite::createWithTexture(texture);
  sprite->setAnchorPoint(Vec2(0, 0));
  sprite->setPosition(20, 40);
  const std::vector<Pixel> px = draw(sprite);
  auto inkIn = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (px[size_t(y) * kW + x][0] > 128) ++n;
    return n;
  };
  // Right and bottom of the 160 x 80 box at (20, 40): its lower right quarter.
  EXPECT_GT(inkIn(100, 40, 180, 80), 100);
  EXPECT_EQ(inkIn(20, 40, 90, 120), 0) << "left half";
  EXPECT_EQ(inkIn(20, 85, 180, 120), 0) << "top half";
  EXPECT_EQ(inkIn(0, 0, kW, 40) + inkIn(180, 0, kW, kH), 0) << "outside the box";

  // Drawn at once at a point: the same pixels in the window's back buffer.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  texture->drawAtPoint(Vec2(20, 10));
  std::vector<unsigned char> window;
  glReadBuffer(GL_BACK);
  ASSERT_TRUE(Renderer::readPixels(0, 0, 200, 100, &window));
  int ink = 0, stray = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool inQuarter = x >= 100 && x < 180 && y >= 10 && y < 50;
      if (window[(size_t(y) * 200 + x) * 4] > 128) ++(inQuarter ? ink : stray);
    }
  EXPECT_GT(ink, 100);
  EXPECT_EQ(stray, 0);
  texture->release();
}

TEST_F(PictureFontEffects, AShadowIsTheGlyphsShapeInTheShadowColour) {
  for (bool charMap : {false, true}) {
    SCOPED_TRACE(charMap ? "character map" : "bitmap font");
    const std::vector<Pixel> plain = draw(label(charMap, "B"));
    Label* shadowed = label(charMap, "B");
    shadowed->enableShadow(Color4B(0, 0, 255, 255), Size(40, 0), 0);
    const std::vector<Pixel> px = draw(shadowed);
    int shape = 0, wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool under = x >= 40 && plain[size_t(y) * kW + size_t(x - 40)][0] > 0;
        shape += under;
        const int blue = px[size_t(y) * kW + size_t(x)][2];
        if (std::abs(blue - (under ? 255 : 0)) > 2) ++wrong;
      }
    EXPECT_GT(shape, 200);
    EXPECT_EQ(wrong, 0) << "pixels off the glyph's shape moved by the offset";
  }
}

TEST_F(PictureFontEffects, ALetterLargerThanItsPictureIsNotStyledAndTheOthersAre) {
  // The rectangle of 'A' says 60000 pixels a side on a page of 36 (placed
  // far off to the right); 'B' is the ring.
  std::ofstream(dir / "huge.fnt") << "info face=\"huge\" size=28\ncommon lineHeight=30 base=28 pages=1\n"
                                     "page id=0 file=\"page1.png\"\n"
                                     "char id=65 x=0 y=0 width=60000 height=60000 xoffset=10000 yoffset=0 "
                                     "xadvance=30 page=0\n"
                                     "char id=66 x=1 y=1 width=28 height=28 xoffset=0 yoffset=0 xadvance=30 page=0\n";
  Label* huge = Label::createWithBMFont((dir / "huge.fnt").string(), "BA", nullptr);
  ASSERT_NE(huge, nullptr);
  huge->setAnchorPoint(Vec2(0, 0));
  huge->setPosition(50, 40);
  huge->setTextColor(Color4B(255, 0, 0, 255));
  huge->enableOutline(Color4B(0, 255, 0, 255), 4);
  const std::vector<Pixel> px = draw(huge);
  int green = 0;
  for (const Pixel& p : px) green += p[1] == 255 && p[0] == 0;
  EXPECT_GT(green, 400) << "the ring's outline";
}
