// The bytes GL touches for pixel, index and vertex data, as the gl natives
// compare them with the memory a script hands over or the buffers it binds.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "renderer/GLPixelSizes.h"

using mirel2d::GL::imageByteCount;
using mirel2d::GL::indexByteSize;
using mirel2d::GL::pixelByteSize;
using mirel2d::GL::PixelStore;
using mirel2d::GL::vertexArrayByteCount;

namespace {

// Only the alignment has to be given. A row length of 0 means rows as long as the image is wide,
// as in GL.
PixelStore store(int alignment, int rowLength = 0, int skipPixels = 0, int skipRows = 0) {
  PixelStore s;
  s.alignment = alignment;
  s.rowLength = rowLength;
  s.skipPixels = skipPixels;
  s.skipRows = skipRows;
  return s;
}

// The expected count is skipRows * stride + skipPixels * pixel size + (h - 1) * stride + w * pixel
// size, where the stride is a row rounded up to the alignment. The last row counts only its own
// pixels.
TEST(GLPixelSizes, ImageBytesFollowFormatTypeAndStore) {
  struct Case {
    const char* what;
    int w, h;
    unsigned format, type;
    PixelStore store;
    // 0 when the image is empty or a side is negative, -1 when the format, type or store values
    // cannot be sized.
    int64_t bytes;
  };
  // A 3 x 2 RGB image at alignment 4 has 9-byte rows with a stride of 12, so 12 + 9 = 21. With two
  // rows and one pixel skipped, the 2 x 2 RGBA image starts 2 * 8 + 4 = 20 bytes in and takes 8 +
  // 8 more, 36 in all.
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

// The true size is about 2^62 pixels of 16 bytes, or 2^66, more than 64 bits hold. Wrapped
// arithmetic would give a negative count, which would pass a check against the size of a buffer.
TEST(GLPixelSizes, HugeImagesDoNotWrap) {
  const int64_t bytes = imageByteCount(0x7fffffff, 0x7fffffff, GL_RGBA, GL_FLOAT, store(8));
  EXPECT_GT(bytes, int64_t{1} << 62);
}

// Packed types hold a whole pixel in one value, so 4_4_4_4 RGBA takes 2 bytes and not 4 * 2. A
// type that cannot be an index has size 0.
TEST(GLPixelSizes, PixelAndIndexSizes) {
  EXPECT_EQ(pixelByteSize(GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE), 2);
  EXPECT_EQ(pixelByteSize(GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4), 2);
  EXPECT_EQ(pixelByteSize(GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV), 4);
  EXPECT_EQ(indexByteSize(GL_UNSIGNED_BYTE), 1);
  EXPECT_EQ(indexByteSize(GL_UNSIGNED_SHORT), 2);
  EXPECT_EQ(indexByteSize(GL_UNSIGNED_INT), 4);
  EXPECT_EQ(indexByteSize(GL_FLOAT), 0);
}

// The reach is offset + last * stride + element size, with a stride of 0 standing for the element
// size.
TEST(GLPixelSizes, VertexArrayReach) {
  struct Case {
    const char* what;
    // The highest vertex index read, not a count: 2 means three vertices, -1 none.
    int64_t last;
    int size;
    unsigned type;
    int stride;
    uint64_t offset;
    int64_t bytes;
  };
  // With stride 16, vertex 2 of a vec2 float starts at 32 and ends at 40. With stride 4, a vec4
  // starts at 8 and ends at 24, so the full element counts even where vertices overlap. GL_BGRA in
  // the size field stands for four components.
  const Case cases[] = {
      {"three packed vec2 floats", 2, 2, GL_FLOAT, 0, 0, 24},
      {"from an offset", 2, 2, GL_FLOAT, 0, 8, 32},
      {"a stride wider than the element", 2, 2, GL_FLOAT, 16, 0, 40},
      {"a stride narrower than the element (overlapping)", 2, 4, GL_FLOAT, 4, 0, 24},
      {"one vertex", 0, 3, GL_FLOAT, 0, 4, 16},
      {"nothing read", -1, 2, GL_FLOAT, 0, 0, 0},
      {"normalised bytes", 9, 4, GL_UNSIGNED_BYTE, 0, 0, 40},
      {"shorts", 1, 3, GL_SHORT, 0, 0, 12},
      {"BGRA bytes", 1, GL_BGRA, GL_UNSIGNED_BYTE, 0, 0, 8},
      {"packed 2_10_10_10 holds four components", 1, 4, GL_INT_2_10_10_10_REV, 0, 0, 8},
      {"doubles", 0, 2, GL_DOUBLE, 0, 0, 16},
      {"size 0", 2, 0, GL_FLOAT, 0, 0, -1},
      {"size 5", 2, 5, GL_FLOAT, 0, 0, -1},
      {"unknown type", 2, 2, 0x1234, 0, 0, -1},
      {"negative stride", 2, 2, GL_FLOAT, -4, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vertexArrayByteCount(c.last, c.size, c.type, c.stride, c.offset), c.bytes) << c.what;
  // The last vertex of a 32-bit draw over the widest stride, from the highest offset: no wrap.
  EXPECT_GT(vertexArrayByteCount(0xfffffffeLL, 4, GL_DOUBLE, 0x7fffffff, 0), int64_t{1} << 40);
  // A sum past the int64 range stops at INT64_MAX, which stays larger than a real buffer and
  // cannot be mistaken for the -1 of bad arguments.
  EXPECT_EQ(vertexArrayByteCount(1, 2, GL_FLOAT, 0, UINT64_MAX), INT64_MAX);
}

}  // namespace
