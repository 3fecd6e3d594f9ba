// Styled glyph images: growing by a disc is the largest coverage within the
// radius (checked against the definition, pixel by pixel), and blurring
// spreads a glyph by its radius, keeping its middle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "2d/GlyphAtlas.h"

using namespace mirel2d;

namespace {

// A deterministic scatter of coverage: lone pixels, runs, and empty rows.
GlyphCoverage scatter(int w, int h, uint32_t seed) {
  GlyphCoverage c;
  c.left = -3;
  c.top = 7;
  c.resize(w, h);
  for (auto& v : c.a) {
    // Unsigned arithmetic wraps at 32 bits, so a seed gives the same pixels on every run.
    seed = seed * 1664525u + 1013904223u;
    // The top byte decides whether a pixel is lit, about 40 times in 256; a lower byte gives its
    // coverage.
    v = (seed >> 24) < 40 ? static_cast<unsigned char>(seed >> 8) : 0;
  }
  return c;
}

// x and y are in the grown image, whose origin lies r pixels outside the source on both axes,
// hence the - r. Many lookups fall outside the source, so at() has to read as 0 there. With r = 1,
// pixel 0,0 is centred on source -1,-1; source 0,0 is at squared distance 2, past 1, so the result
// is 0.
unsigned char disc_max(const GlyphCoverage& in, int r, int x, int y) {
  unsigned char m = 0;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (dx * dx + dy * dy <= r * r) m = std::max(m, in.at(x - r + dx, y - r + dy));
  return m;
}

}  // namespace

TEST(GlyphStyle, GrowingTakesTheLargestCoverageUnderADiscOfTheRadius) {
  const int sizes[][2] = {{1, 1}, {7, 3}, {12, 19}, {30, 5}};
  for (int r : {0, 1, 2, 3, 5, 8, 12, 17})
    for (const auto& size : sizes) {
      SCOPED_TRACE("radius " + std::to_string(r) + ", " + std::to_string(size[0]) + " x " + std::to_string(size[1]));
      // Widths differ by less than 131, so each radius and size pair has its own seed: radius 2,
      // width 7 gives 269.
      const GlyphCoverage in = scatter(size[0], size[1], uint32_t(r * 131 + size[0]));
      const GlyphCoverage out = glyph_dilated(in, r);
      ASSERT_EQ(out.width, in.width + 2 * r);
      ASSERT_EQ(out.height, in.height + 2 * r);
      EXPECT_EQ(out.left, in.left - r);
      // top counts upwards, so it rises by r while left falls: at radius 2, from -3 and 7 to -5
      // and 9.
      EXPECT_EQ(out.top, in.top + r);
      int wrong = 0;
      // Every mismatch is counted, but only the first three are printed.
      for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
          if (out.at(x, y) != disc_max(in, r, x, y) && ++wrong <= 3)
            ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(out.at(x, y)) << " not "
                          << int(disc_max(in, r, x, y));
      EXPECT_EQ(wrong, 0);
    }
}

TEST(GlyphStyle, ACornerGrowsRoundNotSquare) {
  GlyphCoverage dot;
  dot.resize(1, 1);
  dot.a[0] = 255;
  const GlyphCoverage out = glyph_dilated(dot, 8);
  EXPECT_EQ(out.at(8, 0), 255) << "straight up, at the radius";
  EXPECT_EQ(out.at(0, 8), 255) << "straight left";
  EXPECT_EQ(out.at(0, 0), 0) << "the square's corner is past the radius";
  // The dot sits at 8,8: here 36 + 36 = 72 is past 64, while 3,3 gives 25 + 25 = 50.
  EXPECT_EQ(out.at(2, 2), 0);
  EXPECT_EQ(out.at(3, 3), 255) << "5 and 5 from the centre: within 8";
}

TEST(GlyphStyle, BlurringSpreadsByItsRadiusAndKeepsTheMiddle) {
  GlyphCoverage block;
  block.resize(20, 20);
  std::fill(block.a.begin(), block.a.end(), 255);
  const GlyphCoverage out = glyph_blurred(block, 4);
  ASSERT_EQ(out.width, 28);
  // The block covers 4 to 23, so this pixel is further than the radius from every edge.
  EXPECT_EQ(out.at(14, 14), 255) << "the middle";
  EXPECT_GT(out.at(3, 14), 0) << "spread past the edge";
  EXPECT_LT(out.at(3, 14), out.at(4, 14));
  EXPECT_LT(out.at(4, 14), 255) << "a soft edge";
  EXPECT_LT(out.at(0, 14), 8) << "faded at the radius";
}
