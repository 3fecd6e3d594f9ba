// The bytes GL touches for client pixel and index data, as the gl natives
// compare them with the memory a script hands over.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "renderer/GLPixelSizes.h"

using mirel2d::GL::imageByteCount;
using mirel2d::GL::indexByteSize;
using mirel2d::GL::pixelByteSize;
using mirel2d::GL::PixelStore;

namespace {

PixelStore store(int alignment, int rowLength = 0, int skipPixels = 0, int skipRows = 0) {
  PixelStore s;
  s.alignment = alignment;
  s.rowLength = rowLength;
  s.skipPixels = skipPixels;
  s.skipRows = skipRows;
  return s;
}

TEST(GLPixelSizes, ImageBytesFollowFormatTypeAndStore) {
  struct Case {
    const char* what;
    int w, h;
    unsigned format, type;
    PixelStore store;
    int64_t bytes;
  };
  const Case cases[] = {
      {"RGBA bytes, rows already aligned", 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, store(4), 16},
      {"RGB rows padded to 4", 3, 2, GL_RGB, GL_UNSIGNED_BYTE, store(4), 12 + 9},
      {"RGB rows unpadded at alignment 1", 3, 2, GL_RGB, GL_UNSIGNED_BYTE, store(1), 18},
      {"alpha rows padded to 8", 1, 3, GL_ALPHA, GL_UNSIGNED_BYTE, store(8), 8 * 2 + 1},
      {"the last row is not padded", 5, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE, store(4), 5},
      {"packed 565", 3, 3, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, store(4), 8 * 2 + 6},
      {"float RGBA", 2, 1, GL_RGBA, GL_FLOAT, store(4), 32},
      {"row length longer than the width", 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, store(4, 10), 40 + 8},
      {"skipped pixels and rows", 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, store(4, 0, 1, 2), 2 * 8 + 4 + 8 + 8},
      {"empty width", 0, 5, GL_RGBA, GL_UNSIGNED_BYTE, store(4), 0},
      {"negative height", 4, -1, GL_RGBA, GL_UNSIGNED_BYTE, store(4), 0},
      {"unknown format", 2, 2, 0x1234, GL_UNSIGNED_BYTE, store(4), -1},
      {"unknown type", 2, 2, GL_RGBA, 0x1234, store(4), -1},
      {"invalid alignment", 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, store(3), -1},
      {"negative row length", 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, store(4, -1), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(imageByteCount(c.w, c.h, c.format, c.type, c.store), c.bytes) << c.what;
}

TEST(GLPixelSizes, HugeImagesDoNotWrap) {
  const int64_t bytes = imageByteCount(0x7fffffff, 0x7fffffff, GL_RGBA, GL_FLOAT, store(8));
  EXPECT_GT(bytes, int64_t{1} << 62);
}

TEST(GLPixelSizes, PixelAndIndexSizes) {
  EXPECT_EQ(pixelByteSize(GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE), 2);
  EXPECT_EQ(pixelByteSize(GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4), 2);
  EXPECT_EQ(pixelByteSize(GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV), 4);
  EXPECT_EQ(indexByteSize(GL_UNSIGNED_BYTE), 1);
  EXPECT_EQ(indexByteSize(GL_UNSIGNED_SHORT), 2);
  EXPECT_EQ(indexByteSize(GL_UNSIGNED_INT), 4);
  EXPECT_EQ(indexByteSize(GL_FLOAT), 0);
}

}  // namespace
