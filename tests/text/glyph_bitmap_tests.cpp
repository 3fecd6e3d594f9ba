// Glyph bitmaps as FreeType hands them back, in every pixel mode: the
// coverage read from each, and nothing read outside its rows (each buffer is
// exactly rows times the pitch, so the sanitizer build sees a byte too far).

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "2d/FontFreeType.h"

using namespace mirel2d;

namespace {

struct BitmapCase {
  const char* name;
  int mode;
  unsigned width, rows;  // in the bitmap's own units (LCD: subpixels)
  int pitch;             // negative: the bottom row comes first in memory
  int grays;
  std::vector<unsigned char> bytes;  // as laid out in memory
  int expectedWidth, expectedHeight;
  std::vector<unsigned char> expected;  // rows top to bottom
};

const BitmapCase kCases[] = {
    {"mono, 10 wide in 2-byte rows",
     FT_PIXEL_MODE_MONO,
     10,
     2,
     2,
     2,
     {0b10100000, 0b01000000, 0b11111111, 0b11000000},
     10,
     2,
     {255, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
    {"gray2, four pixels a byte",
     FT_PIXEL_MODE_GRAY2,
     5,
     2,
     2,
     4,
     {0b00011011, 0b11000000, 0b11100100, 0b01000000},
     5,
     2,
     {0, 85, 170, 255, 255, 255, 170, 85, 0, 85}},
    {"gray2, rows padded to 4 bytes",
     FT_PIXEL_MODE_GRAY2,
     3,
     2,
     4,
     4,
     {0b01101100, 0xFF, 0xFF, 0xFF, 0b11000000, 0xFF, 0xFF, 0xFF},
     3,
     2,
     {85, 170, 255, 255, 0, 0}},
    {"gray4, two pixels a byte",
     FT_PIXEL_MODE_GRAY4,
     3,
     2,
     2,
     16,
     {0x0F, 0x80, 0x51, 0x00},
     3,
     2,
     {0, 255, 136, 85, 17, 0}},
    {"gray, 256 levels", FT_PIXEL_MODE_GRAY, 3, 1, 3, 256, {0, 128, 255}, 3, 1, {0, 128, 255}},
    {"gray, 5 levels", FT_PIXEL_MODE_GRAY, 3, 1, 3, 5, {0, 2, 4}, 3, 1, {0, 127, 255}},
    {"gray, bottom row first", FT_PIXEL_MODE_GRAY, 2, 2, -2, 256, {1, 2, 3, 4}, 2, 2, {3, 4, 1, 2}},
    {"lcd, three subpixels across", FT_PIXEL_MODE_LCD, 6, 1, 6, 256, {255, 255, 255, 0, 30, 60}, 2, 1, {255, 30}},
    {"lcd_v, three subpixels down", FT_PIXEL_MODE_LCD_V, 2, 3, 2, 256, {90, 0, 90, 0, 90, 3}, 2, 1, {90, 1}},
    {"bgra, the alpha", FT_PIXEL_MODE_BGRA, 2, 1, 8, 256, {0, 0, 128, 128, 10, 20, 30, 255}, 2, 1, {128, 255}},
    {"bgra, bottom row first", FT_PIXEL_MODE_BGRA, 1, 2, -4, 256, {0, 0, 0, 7, 0, 0, 0, 9}, 1, 2, {9, 7}},
    // Refused: nothing is read.
    {"no pixel mode", FT_PIXEL_MODE_NONE, 2, 1, 2, 256, {1, 2}, 0, 0, {}},
    {"a mode FreeType may add", FT_PIXEL_MODE_MAX + 3, 2, 1, 2, 256, {1, 2}, 0, 0, {}},
    {"gray2 rows shorter than their pixels", FT_PIXEL_MODE_GRAY2, 9, 1, 2, 4, {0xFF, 0xFF}, 0, 0, {}},
    {"bgra rows shorter than their pixels", FT_PIXEL_MODE_BGRA, 2, 1, -7, 256, {1, 2, 3, 4, 5, 6, 7}, 0, 0, {}},
};

TEST(GlyphBitmap, EveryPixelModeIsReadWithinItsRows) {
  for (const BitmapCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.bytes.size(), size_t(c.rows) * size_t(std::abs(c.pitch)));
    // A buffer of its own, exactly as long as the rows.
    std::vector<unsigned char> buffer(c.bytes);
    FT_Bitmap bitmap{};
    bitmap.width = c.width;
    bitmap.rows = c.rows;
    bitmap.pitch = c.pitch;
    bitmap.num_grays = static_cast<unsigned short>(c.grays);
    bitmap.pixel_mode = static_cast<unsigned char>(c.mode);
    bitmap.buffer = buffer.data();
    const GlyphCoverage coverage = ftf_coverage_of(bitmap, -2, 11);
    EXPECT_EQ(coverage.width, c.expectedWidth);
    EXPECT_EQ(coverage.height, c.expectedHeight);
    EXPECT_EQ(coverage.a, c.expected);
    EXPECT_EQ(coverage.left, -2);
    EXPECT_EQ(coverage.top, 11);
  }
}

TEST(GlyphBitmap, AnEmptyBitmapIsAnEmptyImage) {
  for (int mode = FT_PIXEL_MODE_MONO; mode < FT_PIXEL_MODE_MAX; ++mode) {
    SCOPED_TRACE(mode);
    FT_Bitmap bitmap{};
    bitmap.pixel_mode = static_cast<unsigned char>(mode);
    bitmap.num_grays = 256;
    const GlyphCoverage coverage = ftf_coverage_of(bitmap, 0, 0);
    EXPECT_EQ(coverage.width * coverage.height, 0);
    EXPECT_TRUE(coverage.a.empty());
  }
}

}  // namespace
