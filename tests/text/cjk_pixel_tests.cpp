// A text of 2,000 distinct CJK letters at 64 pixels: more glyphs than one
// texture of a font holds, every one drawn (its box has ink), read back tile
// by tile from a real GL context under a virtual X server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "2d/Label.h"
#include "2d/RenderTexture.h"
#include "base/Director.h"
#include "base/StringUTF8.h"
#include "platform/Image.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

constexpr int kLetters = 2000, kPerLine = 40;
constexpr int kTileW = 1280, kTileH = 1024;

class ManyLetters : public mirel2d_test::WindowTest<> {};

}  // namespace

TEST_F(ManyLetters, EveryLetterOfTwoThousandDistinctCJKLettersIsDrawn) {
  std::u32string text;
  for (int i = 0; i < kLetters; ++i) {
    if (i > 0 && i % kPerLine == 0) text += U'\n';
    text += char32_t(0x4E00 + i);
  }
  TTFConfig config;
  config.fontFilePath = MX_WQY;
  config.fontSize = 64;
  Label* label = Label::createWithTTF(config, utf32_to_utf8(text));
  ASSERT_NE(label, nullptr);
  label->setAnchorPoint(Vec2(0, 0));
  label->setTextColor(Color4B(255, 255, 255, 255));
  const Size size = label->getContentSize();
  ASSERT_GT(size.width, kTileW) << "several tiles across";

  // Ink (bright pixels) inside each letter's box, gathered over the tiles.
  std::vector<int> ink(text.size(), 0);
  int tile = 0;
  for (int ty = 0; ty < int(size.height); ty += kTileH)
    for (int tx = 0; tx < int(size.width); tx += kTileW, ++tile) {
      RenderTexture* rt = RenderTexture::create(kTileW, kTileH);
      ASSERT_NE(rt, nullptr);
      label->setPosition(float(-tx), float(-ty));
      rt->beginWithClear(0, 0, 0, 1);
      label->visit();
      rt->end();
      Image* image = rt->newImage(false);  // rows bottom to top; autoreleased
      ASSERT_NE(image, nullptr);
      const unsigned char* px = image->getData();
      for (size_t i = 0; i < text.size(); ++i) {
        const Rect r = label->getLetterRect(int(i));
        const int x0 = std::max(int(r.x) - tx, 0), x1 = std::min(int(r.getMaxX()) - tx, kTileW);
        const int y0 = std::max(int(r.y) - ty, 0), y1 = std::min(int(r.getMaxY()) - ty, kTileH);
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x)
            if (px[(size_t(y) * kTileW + size_t(x)) * 4] > 128) ++ink[i];
      }
      if (tile == 0 || (tx + kTileW >= int(size.width) && ty + kTileH >= int(size.height))) {
        std::vector<unsigned char> rgba(px, px + size_t(kTileW) * kTileH * 4);
        mirel2d_test::keepShot(rgba, kTileW, kTileH, "cjk_tile_" + std::to_string(tile));
      }
    }
  int undrawn = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\n') continue;
    if (ink[i] < 20 && ++undrawn <= 5)
      ADD_FAILURE() << "letter " << i << " (U+" << std::hex << unsigned(text[i]) << std::dec << ") has " << ink[i]
                    << " inked pixels at " << label->getLetterRect(int(i)).x << "," << label->getLetterRect(int(i)).y;
  }
  EXPECT_EQ(undrawn, 0) << "of " << kLetters << " letters";
}
